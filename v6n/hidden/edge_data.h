#ifndef V6N_HIDDEN_EDGE_DATA_H
#define V6N_HIDDEN_EDGE_DATA_H

// The hidden-line data of an edge: the interval set of the stretches the
// edge hides itself (made when the edge's self-occlusion is segmented) and
// the stored self-intersections in view (a count, -1 while nothing is
// stored, and the two points of each crossing).

#include "v6n_export.h"

class VZ_cvec;
class VZ_cvec_stack;
class VZ_enter_leave;

class V6N_API VZ_edge_data {
public:
    VZ_edge_data() = default;
    ~VZ_edge_data();
    VZ_edge_data(const VZ_edge_data&) = delete;
    VZ_edge_data& operator=(const VZ_edge_data&) = delete;

    // The self-occluded interval set, owned; null when there is none.
    VZ_enter_leave* self_occluded() const { return self_occluded_; }
    void set_self_occluded(VZ_enter_leave* set);

    // Whether self-intersections are stored.
    bool has_self_intersections() const { return sinx_count_ >= 0; }
    // Pushes copies of the stored points pairwise onto the two stacks (new
    // core-memory points that the stacks' owner frees); the stored count,
    // -1 when nothing is stored.
    int restore_self_intersections(VZ_cvec_stack* first, VZ_cvec_stack* second) const;
    // Replaces the record by copies of the points of the two stacks.
    void store_self_intersections(VZ_cvec_stack* first, VZ_cvec_stack* second);

private:
    void free_self_intersections();

    VZ_enter_leave* self_occluded_ = nullptr;
    int sinx_count_ = -1;
    VZ_cvec* sinx_first_ = nullptr;
    VZ_cvec* sinx_second_ = nullptr;
};

#endif
