#ifndef V6N_CLEARANCE_CLAP_INFO_H
#define V6N_CLEARANCE_CLAP_INFO_H

// The record of one closest-approach query: the best solution (the distance
// and the point on either side) and the list of solutions recorded, the
// most recent last.

#include "v6n/core/stack.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

class V6N_primitive;
class V6N_instance_set;
class VZ_transform3;

class V6N_API V6N_clap_solution {
public:
    V6N_clap_solution() = default;

    // Either end refers to a primitive or an instance set.
    bool has_primitives() const
    {
        return primitive[0] || primitive[1] || instance[0] || instance[1];
    }
    // Carries both points through the transform.
    void apply(const VZ_transform3& t);

    double distance = -1.0;
    VZ_vec3 point[2];
    V6N_primitive* primitive[2] = {nullptr, nullptr};
    V6N_instance_set* instance[2] = {nullptr, nullptr};
};

class V6N_API V6N_clap_info {
public:
    V6N_clap_info() = default;
    ~V6N_clap_info();
    V6N_clap_info(const V6N_clap_info&) = delete;
    V6N_clap_info& operator=(const V6N_clap_info&) = delete;

    V6N_clap_solution best;

    // Records a copy of a solution.
    void record(const V6N_clap_solution& solution);
    int count() const { return solutions_.size(); }
    // The solution recorded `depth` places before the most recent one.
    V6N_clap_solution* recent(int depth) const;
    // Carries the points of the n most recent solutions through the
    // transform.
    void map_recent(int n, const VZ_transform3& t);

private:
    VZ_stack solutions_;  // owned V6N_clap_solution records
};

#endif
