#ifndef KLN3_GRAPH_STATUS_WALK_DATA_H
#define KLN3_GRAPH_STATUS_WALK_DATA_H

// The walk data of the status and bookkeeping walks: each carries a status,
// a number or a transform from a start node to the region of the graph it
// affects, or collects what a question needs. A kind answers like the base
// walk data for every question it does not name.
//
// Terms: a geometry is fixed when its fixed type is above 2; statuses 9
// (not consistent), 12 (not changed), 16 (well defined) and 19 (under
// defined) are internal node statuses.

#include "common/stl/stack.h"
#include "kln3/base/transform_3d.h"
#include "kln3/graph/all_connected_data.h"
#include "kln3/include/kln3_export.h"
#include "kln3/nodes/node_status.h"

#include <memory>

class KLN3_basic_g_node;

using KLN3_g_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128>;
using KLN3_d_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_d_node*, 128>;

// Marks everything resolved after a failed geometry as computed from a
// failed ancestor (computation status 4).
class KLN3_API KLN3_accuracy_data : public KLN3_all_connected_data {
public:
    KLN3_accuracy_data(KLN3_kln3_globals& g, int failed_ancestor, int threshold);

    bool visit_g_node(KLN3_g_node* g) override;
    bool visit_variable(KLN3_variable_g_node* v) override;
    bool cross_bond(KLN3_h_node* h) override;
    bool follow_to_variable(KLN3_cf_node*) override { return true; }
    bool follow_variable_use(KLN3_cf_node*) override { return true; }
    bool enter_set(KLN3_set_g_node* s) override;
    bool follow_mate(KLN3_set_g_node*) override { return true; }
    KLN3_g_node* renormalised_target(KLN3_h_node* h) override;
    bool follow_angular_base(KLN3_g_node*) override { return true; }
    bool follow_angular(KLN3_g_node*) override { return true; }
    bool spare_query_1() override { return true; }
    bool follow_radial(KLN3_g_node*) override { return true; }
    bool spare_query_2() override { return true; }
    bool spare_query_3() override { return true; }
    bool enter_equal_size_class(KLN3_hes_node* hes) override;
    bool follow_equal_size_member(KLN3_hes_node*) override { return true; }

    int failed_ancestor() const { return failed_ancestor_; }
    int threshold() const { return threshold_; }

private:
    int failed_ancestor_;
    bool failed_ancestor_set_;
    int threshold_;
};

// Spreads the request for full accuracy (compute accuracy 2); does not go
// into rigid sets but marks them.
class KLN3_API KLN3_resolution_data : public KLN3_all_connected_data {
public:
    KLN3_resolution_data(KLN3_kln3_globals& g, int index) : KLN3_all_connected_data(g), index_(index) {}

    bool visit_g_node(KLN3_g_node* g) override;
    bool cross_bond(KLN3_h_node* h) override;
    bool enter_set(KLN3_set_g_node* s) override;
    bool follow_parent(KLN3_g_node*) override { return false; }

    int index() const { return index_; }

private:
    int index_;
};

// Marks the region around an unchanged geometry; with the mark-only flag
// it marks the dimensions around the start but crosses none.
class KLN3_API KLN3_not_changed_data : public KLN3_all_connected_data {
public:
    KLN3_not_changed_data(KLN3_kln3_globals& g, int mark_only) : KLN3_all_connected_data(g), mark_only_(mark_only) {}

    bool visit_g_node(KLN3_g_node* g) override;
    bool visit_variable(KLN3_variable_g_node* v) override;
    bool cross_bond(KLN3_h_node* h) override;
    bool visit_e_node(KLN3_e_node* e) override;
    bool follow_to_variable(KLN3_cf_node*) override { return true; }
    bool follow_variable_use(KLN3_cf_node*) override { return true; }
    bool enter_set(KLN3_set_g_node* s) override;
    bool follow_mate(KLN3_set_g_node*) override { return true; }
    bool follow_parent(KLN3_g_node* g) override;
    KLN3_g_node* renormalised_target(KLN3_h_node* h) override;
    bool follow_angular_base(KLN3_g_node*) override { return true; }
    bool follow_angular(KLN3_g_node*) override { return true; }
    bool spare_query_1() override { return true; }
    bool follow_radial(KLN3_g_node*) override { return true; }
    bool spare_query_2() override { return true; }
    bool spare_query_3() override { return true; }
    bool enter_equal_size_class(KLN3_hes_node* hes) override;
    bool follow_equal_size_member(KLN3_hes_node*) override { return true; }

private:
    int mark_only_;
};

// Spreads a not-consistent status over passive ends and renormalised pairs.
class KLN3_API KLN3_not_consistent_data : public KLN3_all_connected_data {
public:
    KLN3_not_consistent_data(KLN3_kln3_globals& g, KLN3_node_status status)
        : KLN3_all_connected_data(g), status_(status)
    {
    }

    bool visit_g_node(KLN3_g_node* g) override;
    bool visit_variable(KLN3_variable_g_node* v) override;
    bool cross_bond(KLN3_h_node* h) override;
    bool visit_e_node(KLN3_e_node* e) override;
    bool follow_to_variable(KLN3_cf_node* term) override;
    bool follow_variable_use(KLN3_cf_node* use) override;
    bool follow_mate(KLN3_set_g_node*) override { return true; }
    bool follow_parent(KLN3_g_node*) override { return false; }
    bool follow_child(KLN3_g_node*) override { return false; }
    KLN3_g_node* renormalised_target(KLN3_h_node* h) override;
    bool enter_equal_size_class(KLN3_hes_node* hes) override;
    bool follow_equal_size_member(KLN3_hes_node* hes) override;

    KLN3_node_status status() const { return status_; }

private:
    KLN3_node_status status_;
};

// Clears the scratch integers that the soft-reference walk leaves behind.
class KLN3_API KLN3_reset_int_data : public KLN3_all_connected_data {
public:
    // The further argument is accepted and ignored.
    explicit KLN3_reset_int_data(KLN3_kln3_globals& g, int unused = 0) : KLN3_all_connected_data(g)
    {
        (void)unused;
    }

    bool visit_g_node(KLN3_g_node* g) override;
    bool enter_set(KLN3_set_g_node*) override { return true; }
    bool follow_mate(KLN3_set_g_node*) override { return true; }
    bool follow_angular_base(KLN3_g_node*) override { return true; }
};

// Groups the free geometries that reach fixed geometry without passing
// through other fixed geometry; each visited geometry gets the group number
// in its scratch integer, and the fixed geometries (or fixed sets) reached
// are listed.
class KLN3_API KLN3_soft_reference_data : public KLN3_all_connected_data {
public:
    KLN3_soft_reference_data(KLN3_kln3_globals& g, bool include_angles, int group);

    bool visit_g_node(KLN3_g_node* g) override;
    bool cross_bond(KLN3_h_node* h) override;
    bool follow_parent(KLN3_g_node* g) override;
    bool visit_e_node(KLN3_e_node*) override { return false; }
    bool enter_set(KLN3_set_g_node*) override { return true; }
    bool follow_mate(KLN3_set_g_node*) override { return true; }
    bool follow_angular_base(KLN3_g_node*) override { return true; }

    // A new group between two start nodes: the number is stored and the
    // list of reached fixed geometries starts afresh.
    void restart(int group);
    int group() const { return group_; }
    const KLN3_g_node_stack& reached_fixed() const { return *reached_; }

private:
    // Whether to go on to the geometry across a bond (or to a parent).
    bool go_to(KLN3_g_node* far);

    bool skip_angles_;
    int group_;
    std::unique_ptr<KLN3_g_node_stack> reached_;
};

// Whether a rigid set is tied to fixed geometry outside itself: the first
// conflicting geometry is kept.
class KLN3_API KLN3_seek_fixed_data : public KLN3_all_connected_data {
public:
    KLN3_seek_fixed_data(KLN3_kln3_globals& g, KLN3_set_g_node* set, bool skip_angular, KLN3_g_node* reference,
                         int bias);

    bool visit_g_node(KLN3_g_node* g) override;
    bool cross_bond(KLN3_h_node* h) override;
    bool follow_parent(KLN3_g_node*) override { return false; }
    bool follow_child(KLN3_g_node*) override { return false; }
    bool enter_set(KLN3_set_g_node*) override { return true; }

    KLN3_g_node* found() const { return found_; }

private:
    KLN3_set_g_node* set_;
    bool skip_angular_;
    KLN3_g_node* reference_;
    int bias_;
    KLN3_g_node* found_ = nullptr;
};

// Collects the constraints that tie geometry to fixed geometry: the fixed
// geometries reached, the free real geometries reached and the constraints
// crossed (when a stack is lent for them), avoiding the geometries that
// share the centre of a centre geometry.
class KLN3_API KLN3_constraints_to_fixed_data : public KLN3_all_connected_data {
public:
    KLN3_constraints_to_fixed_data(KLN3_kln3_globals& g, KLN3_g_node_stack* fixed, KLN3_g_node_stack* free,
                                   KLN3_d_node_stack* constraints, KLN3_g_node* centre);

    bool visit_g_node(KLN3_g_node* g) override;
    bool visit_variable(KLN3_variable_g_node*) override { return false; }
    bool cross_bond(KLN3_h_node* h) override;
    bool visit_e_node(KLN3_e_node*) override { return false; }
    bool walk_inside_sets() override { return true; }
    bool follow_parent(KLN3_g_node*) override { return false; }
    bool follow_child(KLN3_g_node*) override { return false; }

private:
    // A geometry other than a star node that shares the centre geometry's
    // centre.
    bool shares_centre(KLN3_g_node* g);

    KLN3_g_node_stack* fixed_;
    KLN3_g_node_stack* free_;
    KLN3_d_node_stack* constraints_;
    KLN3_g_node* centre_;
};

// Numbers the independent parts of the graph: every node reached through
// any relation gets the number.
class KLN3_API KLN3_set_graph_numbers_data : public KLN3_hit_everything_data {
public:
    KLN3_set_graph_numbers_data(KLN3_kln3_globals& g, int number) : KLN3_hit_everything_data(g), number_(number) {}

    bool visit_g_node(KLN3_g_node* g) override;
    bool visit_p_node(KLN3_p_node* p) override;
    bool visit_variable(KLN3_variable_g_node* v) override;
    bool visit_equal_size(KLN3_equal_size* e) override;
    bool enter_set(KLN3_set_g_node* s) override;
    bool follow_third_node(KLN3_d_node* d) override;
    bool follow_third_node_bond(KLN3_hx_node* hx) override;

    int number() const { return number_; }

private:
    bool number_node(KLN3_basic_g_node* n);

    int number_;
};

// Moves everything that hangs on a moved soft reference by its transform.
class KLN3_API KLN3_transform_all_data : public KLN3_all_connected_data {
public:
    KLN3_transform_all_data(KLN3_kln3_globals& g, const KLN3_transform_3d* transform, bool include_angles)
        : KLN3_all_connected_data(g), transform_(transform), skip_angles_(!include_angles)
    {
    }

    bool visit_g_node(KLN3_g_node* g) override;
    bool cross_bond(KLN3_h_node* h) override;
    bool follow_parent(KLN3_g_node* g) override;
    bool visit_e_node(KLN3_e_node*) override { return false; }
    bool enter_set(KLN3_set_g_node*) override { return true; }
    bool follow_mate(KLN3_set_g_node*) override { return true; }
    bool follow_angular_base(KLN3_g_node*) override { return true; }

private:
    const KLN3_transform_3d* transform_;
    bool skip_angles_;
};

// The dimension type of equal radii, which the soft-reference and
// transform walks do not cross.
constexpr int KLN3_equal_radius_dimension_type = 12;

#endif
