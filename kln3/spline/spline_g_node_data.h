#ifndef KLN3_SPLINE_SPLINE_G_NODE_DATA_H
#define KLN3_SPLINE_SPLINE_G_NODE_DATA_H

// The spline data that a spline-curve or spline-surface geometry node
// holds: here the sizes that the journal writers and the spline queries
// read (orders, periodicity, numbers of control points and of
// interpolation conditions). The queries on the data are in
// KLN3_spline_wrapper, the equations per condition in KLN3_n_dof.

#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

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
    void set_n_interp_conditions(int n) { n_interp_ = n; }
    void set_n_control_points(int n) { n_control_points_ = n; }

private:
    int order_ = 0;
    bool periodic_ = false;
    int n_interp_ = 0;
    int n_control_points_ = 0;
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
