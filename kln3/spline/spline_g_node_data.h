#ifndef KLN3_SPLINE_SPLINE_G_NODE_DATA_H
#define KLN3_SPLINE_SPLINE_G_NODE_DATA_H

// The spline data that a spline-curve or spline-surface geometry node
// holds: here the sizes that the journal writers and the spline queries
// read (orders, periodicity, numbers of control points and of
// interpolation conditions). The queries on the data are in
// KLN3_spline_wrapper, the equations per condition in KLN3_n_dof.

#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

#include <cstddef>
#include <vector>

class KLN3_g_node;

class KLN3_API KLN3_spline_g_node_data {
public:
    KLN3_spline_g_node_data() = default;
    KLN3_spline_g_node_data(const KLN3_spline_g_node_data&) = delete;
    KLN3_spline_g_node_data& operator=(const KLN3_spline_g_node_data&) = delete;
    virtual ~KLN3_spline_g_node_data() = default;

    // The order (degree + 1) of the curve.
    int order() const { return order_; }
    bool periodic() const { return periodic_; }
    int n_interp_conditions() const { return n_interp_; }
    int n_control_points() const { return n_control_points_; }

    void set_order(int order) { order_ = order; }
    void set_periodic(bool periodic) { periodic_ = periodic; }
    void set_n_interp_conditions(int n)
    {
        n_interp_ = n;
        interp_kinds_.assign(static_cast<std::size_t>(n > 0 ? n : 0), 0);
    }
    void set_n_control_points(int n)
    {
        n_control_points_ = n;
        control_nodes_.assign(static_cast<std::size_t>(n > 0 ? n : 0), nullptr);
    }

    // The kind word of interpolation condition i (0 when none is known).
    int interp_condition_kind(int i) const
    {
        return i >= 0 && static_cast<std::size_t>(i) < interp_kinds_.size() ? interp_kinds_[i] : 0;
    }
    void set_interp_condition_kind(int i, int kind)
    {
        if (i >= 0 && static_cast<std::size_t>(i) < interp_kinds_.size())
            interp_kinds_[i] = kind;
    }
    // The node of control point i (possibly null).
    KLN3_g_node* control_node(int i) const
    {
        return i >= 0 && static_cast<std::size_t>(i) < control_nodes_.size() ? control_nodes_[i] : nullptr;
    }
    void set_control_node(int i, KLN3_g_node* node)
    {
        if (i >= 0 && static_cast<std::size_t>(i) < control_nodes_.size())
            control_nodes_[i] = node;
    }
    // Whether the node is one of the control points.
    bool is_control_node(const KLN3_g_node* node) const;
    // Replaces a control-point node by another wherever it stands.
    void replace_control_node(KLN3_g_node* old_node, KLN3_g_node* new_node);
    // Replaces a control-point node by its newest split child.
    void replace_control_node_by_child(KLN3_g_node* node);

private:
    int order_ = 0;
    bool periodic_ = false;
    int n_interp_ = 0;
    int n_control_points_ = 0;
    std::vector<int> interp_kinds_;
    std::vector<KLN3_g_node*> control_nodes_;
};

class KLN3_API KLN3_spline_surface_g_node_data {
public:
    KLN3_spline_surface_g_node_data() = default;
    KLN3_spline_surface_g_node_data(const KLN3_spline_surface_g_node_data&) = delete;
    KLN3_spline_surface_g_node_data& operator=(const KLN3_spline_surface_g_node_data&) = delete;
    virtual ~KLN3_spline_surface_g_node_data() = default;

    int u_order() const { return u_order_; }
    int v_order() const { return v_order_; }
    int n_u() const { return n_u_; }
    int n_v() const { return n_v_; }

    void set_orders(int u, int v)
    {
        u_order_ = u;
        v_order_ = v;
    }
    void set_counts(int n_u, int n_v)
    {
        n_u_ = n_u;
        n_v_ = n_v;
    }

private:
    int u_order_ = 0;
    int v_order_ = 0;
    int n_u_ = 0;
    int n_v_ = 0;
};

#endif
