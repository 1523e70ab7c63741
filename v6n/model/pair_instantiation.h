#ifndef V6N_MODEL_PAIR_INSTANTIATION_H
#define V6N_MODEL_PAIR_INSTANTIATION_H

// The placing of a pair of instance sets for one collision or clearance
// computation: an instantiation scope on each, the caller's primitives
// translated to the placed copies, and a shift that moves both copies into
// the first copy's frame (mapping clearance results back when it unshifts),
// so that distant parts are computed close to the origin. The motion
// library derives its own pair record from this class.

#include "v6n/geometry/transforms/transform3.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

class V6N_instance_set;
class V6N_primitive;
class V6N_set;
class V6N_instantiation_scope;
class V6N_clap_info;

class V6N_API V6N_JX_pair_instantiation {
public:
    // Either instance set may be null; the outputs may be null.
    V6N_JX_pair_instantiation(V6N_instance_set* set1, V6N_instance_set* set2, V6N_primitive* prim1,
                              V6N_primitive* prim2, V6N_primitive** out1, V6N_primitive** out2);
    virtual ~V6N_JX_pair_instantiation();
    V6N_JX_pair_instantiation(const V6N_JX_pair_instantiation&) = delete;
    V6N_JX_pair_instantiation& operator=(const V6N_JX_pair_instantiation&) = delete;

    void shift_pair(V6N_instance_set* set1, V6N_instance_set* set2, V6N_clap_info* info);
    void unshift_pair();
    // Any coordinate differs by more than the smallest delta of the first
    // scope's instance.
    bool not_numerically_equal(const VZ_vec3& first, const VZ_vec3& second) const;
    VZ_transform3 set1tf() const { return shift_; }
    bool shifted() const { return shifted_; }
    V6N_instantiation_scope* first_scope() const { return first_scope_; }
    V6N_instantiation_scope* second_scope() const { return second_scope_; }

private:
    V6N_instantiation_scope* first_scope_;
    V6N_instantiation_scope* second_scope_;
    bool shifted_;
    VZ_transform3 saved_my_1_;
    VZ_transform3 saved_frustum_1_;
    VZ_transform3 saved_my_2_;
    VZ_transform3 saved_frustum_2_;
    V6N_set* first_copy_;
    V6N_set* second_copy_;
    VZ_transform3 shift_;
    V6N_clap_info* info_;
    int count_at_shift_;
    double distance_at_shift_;
    VZ_vec3 first_point_at_shift_;
    VZ_vec3 second_point_at_shift_;
};

#endif
