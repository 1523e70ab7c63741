#ifndef KLN3_SPLINE_SPLINE_G_NODE_DATA_H
#define KLN3_SPLINE_SPLINE_G_NODE_DATA_H

// The spline data that a spline-curve or spline-surface geometry node
// holds: here the sizes that the journal writers and the spline queries
// read (orders, periodicity, numbers of control points and of
// interpolation conditions). The queries on the data are in
// KLN3_spline_wrapper, the equations per condition in KLN3_n_dof.

#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

#include "kln3/base/vec_3d.h"

#include <cstddef>
#include <vector>

class KLN3_g_node;
class KLN3_geometry;

// One interpolation condition of a spline curve: the vector it imposes at
// its parameter, its kind, weight, duration and status, and the point node
// that supplies it (null when the host gave the vector only).
struct KLN3_spline_interp_condition {
    KLN3_vec_3d vector;
    double parameter = 0.0;
    KLN3_bs_itype type = KLN3_BS_ITYPE_COI;
    double weight = 1.0;
    KLN3_bs_iduration duration = KLN3_BS_IDURATION_ALWAYS;
    KLN3_bs_istatus status = KLN3_BS_ISTATUS_SOLVED;
    KLN3_g_node* g_node = nullptr;
};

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
        conditions_.assign(static_cast<std::size_t>(n > 0 ? n : 0), KLN3_spline_interp_condition{});
    }
    void set_n_control_points(int n)
    {
        n_control_points_ = n;
        control_nodes_.assign(static_cast<std::size_t>(n > 0 ? n : 0), nullptr);
        freedoms_.assign(static_cast<std::size_t>(n > 0 ? n : 0), KLN3_BS_CP_FREEDOM_FREE);
    }

    // The spline's node and its geometry (null before the node is made).
    KLN3_g_node* g_node() const { return g_node_; }
    void set_g_node(KLN3_g_node* node) { g_node_ = node; }
    KLN3_geometry* geometry_data() const;

    // The items the host supplied (bits of KLN3_bs_mask) and the settings
    // of the spline.
    unsigned int mask() const { return mask_; }
    void set_mask(unsigned int mask) { mask_ = mask; }
    KLN3_bs_rigidity rigidity() const { return rigidity_; }
    void set_rigidity(KLN3_bs_rigidity value) { rigidity_ = value; }
    KLN3_bs_planarity planarity() const { return planarity_; }
    void set_planarity(KLN3_bs_planarity value) { planarity_ = value; }
    KLN3_bs_dependence dependence() const { return dependence_; }
    void set_dependence(KLN3_bs_dependence value) { dependence_ = value; }
    KLN3_bs_solving_mode solving_mode() const { return solving_mode_; }
    void set_solving_mode(KLN3_bs_solving_mode value) { solving_mode_ = value; }
    KLN3_bs_parameterisation parameterisation() const { return parameterisation_; }
    void set_parameterisation(KLN3_bs_parameterisation value) { parameterisation_ = value; }
    KLN3_bs_knot_generation knot_generation() const { return knot_generation_; }
    void set_knot_generation(KLN3_bs_knot_generation value) { knot_generation_ = value; }
    KLN3_bs_interp_magnitude interp_magnitude() const { return interp_magnitude_; }
    void set_interp_magnitude(KLN3_bs_interp_magnitude value) { interp_magnitude_ = value; }

    // The freedom of control point i (free when i is out of range).
    KLN3_bs_cp_freedom cp_freedom(int i) const
    {
        return i >= 0 && static_cast<std::size_t>(i) < freedoms_.size() ? freedoms_[i] : KLN3_BS_CP_FREEDOM_FREE;
    }
    void set_cp_freedom(int i, KLN3_bs_cp_freedom freedom)
    {
        if (i >= 0 && static_cast<std::size_t>(i) < freedoms_.size())
            freedoms_[i] = freedom;
    }

    // Interpolation condition i (0 <= i < n_interp_conditions()).
    const KLN3_spline_interp_condition& interp_condition(int i) const { return conditions_[i]; }
    void set_interp_condition(int i, const KLN3_spline_interp_condition& condition)
    {
        if (i >= 0 && static_cast<std::size_t>(i) < conditions_.size()) {
            conditions_[i] = condition;
            interp_kinds_[i] = condition.type;
        }
    }
    // A periodic spline keeps one more parameter after its last condition:
    // where the curve closes.
    double closing_parameter() const { return closing_parameter_; }
    void set_closing_parameter(double t) { closing_parameter_ = t; }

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
    KLN3_g_node* g_node_ = nullptr;
    unsigned int mask_ = 0;
    KLN3_bs_rigidity rigidity_ = KLN3_BS_RIGIDITY_FLEXIBLE;
    KLN3_bs_planarity planarity_ = KLN3_BS_PLANARITY_NON_PLA;
    KLN3_bs_dependence dependence_ = KLN3_BS_DEPENDENCE_CP;
    KLN3_bs_solving_mode solving_mode_ = KLN3_BS_SOLVING_MODE_STANDARD;
    KLN3_bs_parameterisation parameterisation_ = KLN3_BS_PARAMETERISATION_FIXED;
    KLN3_bs_knot_generation knot_generation_ = KLN3_BS_KNOT_GENERATION_MODE1;
    KLN3_bs_interp_magnitude interp_magnitude_ = KLN3_BS_INTERP_MAGNITUDE_FIXED;
    std::vector<KLN3_bs_cp_freedom> freedoms_;
    std::vector<KLN3_spline_interp_condition> conditions_;
    double closing_parameter_ = 0.0;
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

    // The surface's node and geometry, and its rigidity.
    KLN3_g_node* g_node() const { return g_node_; }
    void set_g_node(KLN3_g_node* node) { g_node_ = node; }
    KLN3_geometry* geometry_data() const;
    KLN3_bs_rigidity rigidity() const { return rigidity_; }
    void set_rigidity(KLN3_bs_rigidity value) { rigidity_ = value; }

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
    KLN3_g_node* g_node_ = nullptr;
    KLN3_bs_rigidity rigidity_ = KLN3_BS_RIGIDITY_FLEXIBLE;
};

#endif
