#ifndef KLN3_GRAPH_SOLVE_WALK_DATA_H
#define KLN3_GRAPH_SOLVE_WALK_DATA_H

// The walk data of the heavier walks of solving and dragging: gathering a
// numerical cluster (a subdiagram), gathering the geometry that a
// curve-length constraint drives, carrying a drag transform to everything
// that moves with a dragged geometry, and deciding which geometries move
// with the trial transform of a split marker. A kind answers like the base
// walk data for every question it does not name.

#include "common/stl/stack.h"
#include "kln3/base/transform_3d.h"
#include "kln3/base/vec_3d.h"
#include "kln3/graph/all_connected_data.h"
#include "kln3/graph/status_walk_data.h"
#include "kln3/include/kln3_export.h"

class KLN3_basic_g_node;
class KLN3_v_node;

using KLN3_basic_g_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_basic_g_node*, 128>;
using KLN3_v_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_v_node*, 128>;

// Gathers a numerical cluster from its start node: the unknowns it solves
// for, the rows (dimensions, equations, radius nodes) that constrain them
// and the known nodes that the rows refer to.
class KLN3_API KLN3_subdiagram_data : public KLN3_all_connected_data {
public:
    // follow_related: parents, children and renormalised partners are
    // followed; sets_as_members: parents and children are followed even
    // when still in a set.
    KLN3_subdiagram_data(KLN3_kln3_globals& g, bool follow_related, bool sets_as_members)
        : KLN3_all_connected_data(g), follow_related_(follow_related), sets_as_members_(sets_as_members)
    {
    }

    bool visit_g_node(KLN3_g_node* g) override;
    bool visit_p_node(KLN3_p_node* p) override;
    bool visit_variable(KLN3_variable_g_node* v) override;
    bool cross_bond(KLN3_h_node* h) override;
    bool visit_e_node(KLN3_e_node* e) override;
    bool follow_to_variable(KLN3_cf_node* term) override;
    bool follow_variable_use(KLN3_cf_node* use) override;
    void meet_r_node(KLN3_r_node* r) override;
    bool enter_set(KLN3_set_g_node*) override { return true; }
    bool follow_parent(KLN3_g_node* g) override;
    bool follow_child(KLN3_g_node* child) override;
    KLN3_g_node* renormalised_target(KLN3_h_node* h) override;
    bool enter_equal_size_class(KLN3_hes_node* hes) override;
    bool follow_equal_size_member(KLN3_hes_node*) override { return true; }
    bool cross_bond_to_variable(KLN3_h_node* h) override;
    bool cross_bond_from_variable(KLN3_h_node* h) override;

    // A geometry known to the subdiagram (a support rather than an unknown).
    static bool known(KLN3_basic_g_node* g);

    const KLN3_basic_g_node_stack& unknowns() const { return unknowns_; }
    const KLN3_v_node_stack& rows() const { return rows_; }
    const KLN3_basic_g_node_stack& supports() const { return supports_; }

private:
    // Pushes the value node on the rows unless it is there already (rows
    // are marked).
    bool add_row(KLN3_v_node* v);
    // Whether the subdiagram is related to the geometry through a parent or
    // child link.
    bool related(KLN3_g_node* g);
    // A use of a variable whose value node refers to known geometry only.
    bool usable(KLN3_cf_node* use);

    bool follow_related_;
    bool sets_as_members_;
    KLN3_basic_g_node_stack unknowns_;
    KLN3_v_node_stack rows_;
    KLN3_basic_g_node_stack supports_;
};

// Gathers the geometry that a curve-length constraint drives, from the
// curve. The flag marks the geometries that an earlier pass took.
class KLN3_API KLN3_curve_length_subdiagram_data : public KLN3_all_connected_data {
public:
    KLN3_curve_length_subdiagram_data(KLN3_kln3_globals& g, KLN3_basic_g_node* star, KLN3_g_node* curve,
                                      const KLN3_flag& taken, bool budget)
        : KLN3_all_connected_data(g), star_(star), curve_(curve), taken_(taken), budget_(budget)
    {
    }

    bool visit_g_node(KLN3_g_node* g) override;
    bool cross_bond(KLN3_h_node* h) override;
    bool enter_set(KLN3_set_g_node*) override { return true; }

    const KLN3_g_node_stack& collected() const { return collected_; }

private:
    KLN3_basic_g_node* star_;
    KLN3_g_node* curve_;
    KLN3_flag taken_;
    bool budget_;
    KLN3_g_node_stack collected_;
};

// Carries a drag transform from a dragged node to everything that moves
// with it. The thresholds (resolve numbers, by graph number minus 1) tell
// which geometries of each graph move; the moved stack collects the nodes
// moved (and keeps them from being moved twice).
class KLN3_API KLN3_transform_for_drag_data : public KLN3_all_connected_data {
public:
    KLN3_transform_for_drag_data(KLN3_kln3_globals& g, const KLN3_transform_3d* drag, const KLN3_transform_3d* start,
                                 bool include_angles, KLN3_basic_g_node* drag_node, const int* thresholds,
                                 int n_thresholds, const KLN3_flag* already_moved,
                                 KLN3_flagged<KLN3_g_node*>* moved);

    bool visit_g_node(KLN3_g_node* g) override;
    bool cross_bond(KLN3_h_node* h) override;
    bool follow_parent(KLN3_g_node* g) override;
    bool follow_child(KLN3_g_node*) override { return false; }
    KLN3_g_node* renormalised_target(KLN3_h_node* h) override;
    bool enter_set(KLN3_set_g_node*) override { return true; }
    bool follow_angular_base(KLN3_g_node*) override { return true; }
    bool follow_angular(KLN3_g_node*) override { return true; }

private:
    // The threshold of the node's graph; 0 when none applies.
    int threshold(KLN3_basic_g_node* n) const;
    // In no-propagation mode, a transform replaced by the one that carries
    // the geometry onto its image under it.
    void realign(KLN3_g_node* g, KLN3_transform_3d* t);

    const KLN3_transform_3d* drag_;
    const KLN3_transform_3d* start_;
    bool skip_angular_;
    KLN3_basic_g_node* drag_node_;
    const int* thresholds_;
    int n_thresholds_;
    const KLN3_flag* already_moved_;
    KLN3_flagged<KLN3_g_node*>* moved_;
};

// The common part of the marker walks: which geometries move with the
// trial transform, and whether the transform is valid (moves no fixed
// geometry, keeps same-centre geometry coincident).
class KLN3_API KLN3_marker_walk_data : public KLN3_all_connected_data {
public:
    KLN3_marker_walk_data(KLN3_kln3_globals& g, const KLN3_transform_3d* transform, bool rotation_only,
                          KLN3_g_node* axis, bool compute_translation, KLN3_g_node_stack* result);

    bool cross_bond(KLN3_h_node* h) override;
    bool follow_parent(KLN3_g_node* g) override;
    bool follow_child(KLN3_g_node* g) override;
    bool enter_set(KLN3_set_g_node*) override { return true; }

    bool valid() const { return valid_; }
    bool pure_translation() const { return pure_translation_; }
    const KLN3_vec_3d& translation() const { return translation_; }

protected:
    // A further test of the two-point kind before the positioned test.
    virtual bool stop_at(KLN3_d_node* d)
    {
        (void)d;
        return false;
    }
    // Whether the transform moves the geometry (a transformed copy is not
    // coincident with it).
    bool moved_by_transform(KLN3_g_node* g);
    bool directions_parallel(KLN3_g_node* a, KLN3_g_node* b);
    bool directions_perpendicular(KLN3_g_node* a, KLN3_g_node* b);
    // The fixed-geometry test shared by both kinds: true when g is a fixed
    // geometry other than a set (the transform must then leave it alone).
    bool fixed_stop(KLN3_g_node* g);

    const KLN3_transform_3d* transform_;
    bool rotation_only_;
    KLN3_g_node* axis_;
    KLN3_vec_3d translation_;
    bool pure_translation_ = false;
    bool valid_ = true;
    KLN3_g_node_stack* result_;
};

class KLN3_API KLN3_one_point_data : public KLN3_marker_walk_data {
public:
    KLN3_one_point_data(KLN3_kln3_globals& g, const KLN3_transform_3d* transform, bool rotation_only,
                        KLN3_g_node* axis, KLN3_g_node* same_centre, bool compute_translation,
                        KLN3_g_node_stack* result)
        : KLN3_marker_walk_data(g, transform, rotation_only, axis, compute_translation, result),
          same_centre_(same_centre)
    {
    }

    bool visit_g_node(KLN3_g_node* g) override;

private:
    KLN3_g_node* same_centre_;
};

class KLN3_API KLN3_two_point_data : public KLN3_marker_walk_data {
public:
    KLN3_two_point_data(KLN3_kln3_globals& g, const KLN3_transform_3d* transform, bool rotation_only,
                        KLN3_g_node* axis, KLN3_g_node* a, KLN3_g_node* b, bool compute_translation,
                        KLN3_g_node_stack* result)
        : KLN3_marker_walk_data(g, transform, rotation_only, axis, compute_translation, result), a_(a), b_(b)
    {
    }

    bool visit_g_node(KLN3_g_node* g) override;

private:
    bool stop_at(KLN3_d_node* d) override;

    KLN3_g_node* a_;
    KLN3_g_node* b_;
};

#endif
