#ifndef KLN2_NODES_SPLINE_G_NODE_H
#define KLN2_NODES_SPLINE_G_NODE_H

// The geometry node of a spline together with the nodes it is built from:
// its control point nodes, and for an interpolating spline the nodes of its
// interpolation conditions, each with its interpolation type.

#include "kln2/nodes/g_node.h"

#include <vector>

class KLN2_interp_condition {
public:
    KLN2_interp_condition(int itype, KLN2_g_node* node) : type_(itype), node(node) {}
    // The condition's interpolation type (KLN_BS_ITYPE_*).
    int itype() const { return type_; }

private:
    int type_;

public:
    KLN2_g_node* node;
};

class KLN2_spline_g_node : public KLN2_g_node {
public:
    // A node keeping the given spline geometry (type 5), at the head of the
    // list.
    KLN2_spline_g_node(KLN2_geometry* spline, KLN2_node_list* list, KLN2_model_counts* global_data,
                       KLN2_manager_globals* manager_globals);

    KLN2_spline_g_node* as_spline_node() override { return this; }
    // The index of node among the control points; -1 and false when it is
    // none of them.
    bool control_point_index(KLN2_g_node* node, int* out) override;
    // The index of node (or, with by_class, of a node of its coincidence
    // class) among the interpolation conditions.
    bool interpolation_point_index(KLN2_g_node* node, bool by_class, int* out) override;

    void add_control_point(KLN2_g_node* node) { control_points_.push_back(node); }
    void add_interpolation_condition(int itype, KLN2_g_node* node) { conditions_.emplace_back(itype, node); }
    bool is_interpolating() const { return !conditions_.empty(); }

    // The number of control points, or, when this spline and other (when
    // given) are both interpolating, of interpolation conditions.
    int n_items(const KLN2_spline_g_node* other) const;
    // The i-th item under the same choice: a control point node, or the
    // node of an interpolation condition with the condition written to
    // out_condition (null for control points). Null, with a null condition,
    // when i is out of range.
    KLN2_g_node* item_node(int i, const KLN2_interp_condition** out_condition, const KLN2_spline_g_node* other,
                           bool flag) const;
    // The knots at index + 1 to index + order - 1 all denote the parameter
    // t (the spline is clamped there).
    bool is_clamped_at(int index, double t) const;

private:
    bool uses_conditions(const KLN2_spline_g_node* other) const {
        return is_interpolating() && (other == nullptr || other->is_interpolating());
    }

    std::vector<KLN2_g_node*> control_points_;
    std::vector<KLN2_interp_condition> conditions_;
};

// Whether two spline nodes are built from items that mirror each other
// about the axis node: the same number of items, conditions of the same
// types, and each pair of items either one point lying on the axis or a
// symmetric pair about it.
bool KLN2_splines_mirror_about(KLN2_g_node* spline1, KLN2_g_node* spline2, KLN2_g_node* axis);

#endif
