#ifndef KLN3_NODES_P_NODE_H
#define KLN3_NODES_P_NODE_H

// The parameter node: the help parameters at which a dimension meets a
// curve or surface, solved for as an unknown of their own. The node keeps no
// value: it reads and writes the help point that the dimension's data keeps
// for the end of its half-bond. Radius nodes of the types PARAMETER1 and
// PARAMETER2 on the node give its first or second parameter a value.

#include "common/utility/vector.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/dimension_type.h"
#include "kln3/include/kln3_types.h"
#include "kln3/nodes/basic_g_node.h"

class KLN3_d_node;
class KLN3_dimension_data;
class KLN3_equal_size;
class KLN3_geometry;
class KLN3_h_node;
class KLN3_help_point;

// The two help parameters of a parameter node: the first (u) and the
// second (v).
enum KLN3_parameter_id : int { KLN3_PARAMETER_U = 0, KLN3_PARAMETER_V = 1 };

// The dimension types that give a parameter node's parameters a value.
constexpr int KLN3_PARAMETER1_TYPE = 105;
constexpr int KLN3_PARAMETER2_TYPE = 106;

// PARAMETER2 names the second parameter, every other type the first; and
// back: the second parameter is PARAMETER2, any other PARAMETER1.
KLN3_API KLN3_parameter_id KLN3_parameter_id_of(dimension_type type);
KLN3_API dimension_type KLN3_dimension_type_of(KLN3_parameter_id id);

class KLN3_API KLN3_p_node : public KLN3_basic_g_node {
public:
    // The node of the help parameters of the end of h, in the list, for the
    // host (system false, with its handle) or for the solver's own use. A
    // pruned dimension makes the node effectively fixed at once.
    KLN3_p_node(KLN3_kln3_globals& g, void* application, KLN3_h_node* h, KLN3_node_list* list, bool system);
    // A host node on the geometry `on` for the end of h (h may be missing:
    // the node then answers from `on` alone, without a help point).
    KLN3_p_node(KLN3_kln3_globals& g, KLN3_node_list* owner, KLN3_g_node* on, KLN3_h_node* h);

    // --- Virtual operations of the basic node ---------------------------
    // Tells the host (for a host node), unlocks the help points, leaves the
    // half-bond, erases the curve lengths that use the node, then goes.
    void erase() override;
    // The resolve case of the node is the solver's; nothing to offer here.
    bool anything_resolvable(bool flag) override
    {
        (void)flag;
        return false;
    }
    int n_resolves() const override { return 0; }
    const KLN3_resolve_case* resolve_case(int i) const override
    {
        (void)i;
        return nullptr;
    }
    // With bit 0 of the mode also unlocks u and v for compute and clears the
    // read-out flag.
    void initialise(KLN3_g_initialisation kind) override;
    void re_initialise() override;
    KLN3_p_node* pnode() override { return this; }
    int graph_num() const override;
    void update_unknown(KLN3_g_node_list* list, bool flag) override;
    void* application_pointer() override { return application_; }
    void set_application_pointer(void* pointer) override { application_ = pointer; }
    bool toggle_fix() override;
    // Tells the host a change between fixed and unknown.
    void output_instant_status() override;
    void fix() override;
    void unfix() override;
    double measured_internal_freedom(int i) override { return value(i); }
    void set_internal_freedom(int i, double v) override { set_value(i, v); }
    KLN3_g_node_status kln_status() override;
    void set_solved_status() override;
    bool rigid_to_fixed() override;
    void use_dynamic_undo() override;
    bool system() override { return system_; }
    void set_fixed_status(KLN3_fixed_type t) override { fixed_type_ = t; }
    int fixed_type(bool own_only) override
    {
        (void)own_only;
        return fixed_type_;
    }
    void clean_up() override;
    bool resolve(const KLN3_resolve_case* c, KLN3_g_node_list* resolved, KLN3_g_node_list* unknown,
                 KLN3_d_node_list* dimensions, int* count, bool flag) override;
    int compute(KLN3_compute_args* args) override;
    void set_failed_ancestor(bool flag) override;
    void not_changed(bool flag) override;
    void not_consistent(bool during_drag) override;
    void apply_output_status(KLN3_undo_mode mode) override;
    void apply_transform(KLN3_transform_signature* signature) override { (void)signature; }
    void canonical_transform(const KLN3_transform_3d* t, double* const steps, KLN3_subdiagram* sd,
                             bool numeric_only) override;
    int degrees_of_freedom() override { return fixed_type_ <= 2 ? n_freedoms() : 0; }
    int total_dof() override { return degrees_of_freedom(); }
    int internal_dof() override { return degrees_of_freedom(); }
    // Parameter value, and the second one when there is a second freedom.
    void add_to_checksum(KLN3_checksum_data* data) const override;

    // --- References ------------------------------------------------------
    KLN3_h_node* h_node() const { return h_node_; }
    KLN3_d_node* d_node() const;
    KLN3_g_node* geometry_node() const;
    KLN3_g_node* original_geometry_node() const;
    void* frustum_pointer() const { return application_; }
    void set_frustum_pointer(void* p) { application_ = p; }
    void set_application_node() { system_ = false; }
    bool read_out() const { return read_out_; }
    void set_read_out(bool r) { read_out_ = r; }
    // The node's half-bond is its dimension's active one.
    bool end_flag() const;
    // The number of help parameters of the node's geometry (0 to 2).
    int n_freedoms() const;

    // --- Values ------------------------------------------------------------
    // The parameter id (the second only on a geometry of two parameters);
    // with resolution also the parameter-space resolution there.
    double value(KLN3_parameter_id id, double* resolution) const;
    double value(dimension_type type, double* resolution) const;
    // Parameter 0 or 1 without resolution; 0 for any other i.
    double value(int i) const;
    void value(double* u, double* v) const;
    void uv_value(double* u, double* v) const;
    // A copy of the help point at this end (the caller owns it), and its
    // position.
    KLN3_help_point* help_point() const;
    KLN3_vec_3d vector() const;
    void set_value(KLN3_parameter_id id, double x);
    void set_value(dimension_type type, double x);
    void set_value(double u, double v);
    // Parameter 0 or 1; any other i does nothing.
    void set_value(int i, double x);
    KLN3_parametric_type limits(dimension_type type, double* lower, double* upper) const;
    bool at_parameter_limit(dimension_type type, double* limit) const;
    // The fraction of a numeric step that stays within the parameter's
    // limits; 2.0 when the whole step does.
    double check_step(double step, double current, dimension_type type, bool* unused) const;
    double check_step(const Orvane::kln3::utility::v1::vector<double, 16>& steps, dimension_type type,
                      bool* unused) const;

    // --- Fixing ------------------------------------------------------------
    void do_fix();
    void effectively_fix();
    void lock_help_points();
    void unlock_help_points();
    // The node itself when it has no freedom; else, for one freedom, the
    // first member without freedom of the equal-size group of a PARAMETER1
    // value on it; else null.
    const KLN3_p_node* fixed_equivalent() const;
    // The dimension is not resolved, not dormant, and not pruned while the
    // node is fixed.
    bool active_bond() const;

    // --- Comparison --------------------------------------------------------
    bool equal_to(const KLN3_p_node* other) const;
    bool identical(const KLN3_p_node* other) const;
    bool cannot_be_equal(KLN3_p_node* other);
    KLN3_equal_size* equal_size(KLN3_parameter_id id) const;
    KLN3_equal_size* equal_size(dimension_type type) const;
    // The value nodes on the node for the parameter.
    int n_con(KLN3_parameter_id id) const;

    // --- Numeric solving support -----------------------------------------
    bool can_remove_numerical_parameter(dimension_type type) const;
    bool is_matrix_row_variable(int i) const;
    bool numeric_parameter_fixed(dimension_type type) const;

    // --- Host enquiries ----------------------------------------------------
    int get_assoc_g_nodes(KLN3_g_node** g, void** application) const;
    int get_assoc_d_nodes(int n, KLN3_d_node** d_nodes, void** applications) const;

private:
    void init_p_node();
    KLN3_dimension_data* data() const;
    KLN3_geometry* geometry() const;
    // The geometries of the dimension's active and other ends.
    KLN3_geometry* end_geometry(bool active_end) const;
    // A new help point of the geometry filled from the dimension data at
    // this end (null without dimension data or help point); read inside a
    // jiggled compute when jiggled.
    KLN3_help_point* read_help_point(bool jiggled) const;
    static void parameters_of(const KLN3_help_point* h, double* u, double* v);
    // Writes the parameters into the help point and stores it at this end.
    void store(KLN3_help_point* h, double u, double v) const;
    void do_unfix();
    void erase_referencing_curve_lengths();

    bool system_ = false;
    KLN3_h_node* h_node_ = nullptr;
    void* application_ = nullptr;
    bool read_out_ = false;
    KLN3_fixed_type fixed_type_ = 0;
    // The geometry given to a node made without a half-bond.
    KLN3_g_node* geometry_node_ = nullptr;
    // The values of a node whose end has no help point to hold them.
    double held_[2] = {0.0, 0.0};
};

#endif
