#ifndef KLN3_NODES_VARIABLE_G_NODE_H
#define KLN3_NODES_VARIABLE_G_NODE_H

// The node of a variable (geometry kind 22), the unknown of equations.
//
// Only the part that the transmit writer uses is declared so far; the class
// grows with the node kinds.

#include "kln3/nodes/basic_g_node.h"

class KLN3_variable_type_class;
class KLN3_cf_node;
class KLN3_e_node;
class KLN3_v_node;

class KLN3_API KLN3_variable_g_node : public KLN3_basic_g_node {
public:
    static constexpr KLN3_geometry_type variable_geometry_type = static_cast<KLN3_geometry_type>(22);

    KLN3_variable_g_node(KLN3_kln3_globals& g, KLN3_node_list* owner, int kind)
        : KLN3_basic_g_node(g, owner), kind_(kind)
    {
        set_geometry_type(variable_geometry_type);
    }

    // The node of a host variable in the list, reaching the host through
    // the frustum; with a value node, the variable drives that node's value.
    KLN3_variable_g_node(KLN3_kln3_globals& g, void* application, KLN3_node_list* owner, KLN3_v_node* value_node,
                         KLN3_base_frustum* frustum)
        : KLN3_basic_g_node(g, owner), kind_(2), application_(application), frustum_(frustum),
          variable_v_(value_node)
    {
        set_geometry_type(variable_geometry_type);
    }

    // The solving operations of this kind: nothing to resolve or compute
    // here yet (its resolving and computation come with the node kinds of
    // the solver), statuses and output as a plain unknown.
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
    void set_solved_status() override {}
    bool rigid_to_fixed() override { return false; }
    void use_dynamic_undo() override {}
    int compute(KLN3_compute_args* args) override
    {
        (void)args;
        return KLN3_COMPUTATION_NOT_SOLVED;
    }
    void set_failed_ancestor(bool flag) override { (void)flag; }
    void not_consistent(bool during_drag) override { (void)during_drag; }
    void apply_output_status(KLN3_undo_mode mode) override { (void)mode; }
    void apply_transform(KLN3_transform_signature* signature) override { (void)signature; }

    KLN3_variable_g_node* variable_gnode() override { return this; }
    const KLN3_variable_g_node* variable_gnode() const override { return this; }
    KLN3_ref_bg_node_list* my_ref_node_list() override;
    void* application_pointer() override { return application_; }
    void set_application_pointer(void* pointer) override { application_ = pointer; }
    void set_frustum(KLN3_base_frustum* frustum) override { frustum_ = frustum; }
    KLN3_base_frustum* frustum() const { return frustum_; }
    // Erases its terms, frees the value node it drives, tells the host (for
    // a host variable), then goes.
    void erase() override;

    // A new term of the equation over the variable, with the host's
    // coefficient object or a coefficient value.
    KLN3_cf_node* add_reference(KLN3_e_node* equation, void* coefficient);
    KLN3_cf_node* add_reference(KLN3_e_node* equation, double value);
    // Ties the variable to the value node it drives, through a term in its
    // relation list that the value node knows.
    void tie_to(KLN3_v_node* value_node);
    // The value node the variable drives, or null.
    KLN3_v_node* variable_v() const { return variable_v_; }
    void set_variable_v(KLN3_v_node* v) { variable_v_ = v; }
    // The variable's current value, and the host's start value read into it.
    double value() const { return value_; }
    void set_value(double v) { value_ = v; }
    bool update_cache();

    // What the variable stands for; only kind 2 is written as a variable
    // record of its own.
    int variable_kind() const { return kind_; }
    // The terms of the variable (its uses by dimensions, radius nodes and
    // equations), active first and passive last.
    KLN3_node_list* cf_list() { return &cf_list_; }
    // The variable's value goes to the variable sum of a checksum.
    void add_to_checksum(KLN3_checksum_data* data) const override;
    // The not-consistent mark of the variable.
    void set_not_consistent(KLN3_node_status s) override
    {
        set_worse_status(s);
        not_consistent_ = true;
    }
    bool marked_not_consistent() const { return not_consistent_; }
    // Marks the region around the unchanged variable (status 12, and 19
    // when resolved) by a not-changed walk.
    void not_changed(bool flag) override;

    // Services read by the type classes: the variable's current value and
    // its type (1 an angle).
    virtual double enquire_value() { return value_; }
    // The variable's bounds and whether it has each; false for a variable
    // without bounds.
    virtual bool bounds(bool* has_lower, double* lower, bool* has_upper, double* upper)
    {
        (void)has_lower, (void)lower, (void)has_upper, (void)upper;
        return false;
    }
    virtual int variable_type() { return kind_; }

    // Membership of the variable classes (code 0x10000, families 0 to 2).
    using KLN3_basic_g_node::set_type_node;
    using KLN3_basic_g_node::type_class;
    using KLN3_basic_g_node::type_node;
    KLN3_type_node* type_node(int code, int family) override;
    void set_type_node(int code, KLN3_type_node* node, int family) override;
    KLN3_type_node* make_new_type_class();
    void create_new_type_classes(int family);
    void create_new_type_classes();
    // The variable's class in the current family, or null.
    KLN3_variable_type_class* variable_type_class();
    // The two variables' classes merge (the one with fewer active members is
    // included into the other; on a tie the other's includes this one's).
    void merge_type_classes(KLN3_variable_g_node* other);

private:
    int kind_;
    bool not_consistent_ = false;
    KLN3_node_list cf_list_;
    KLN3_type_node* type_nodes_[3] = {};
    void* application_ = nullptr;
    KLN3_base_frustum* frustum_ = nullptr;
    KLN3_v_node* variable_v_ = nullptr;
    double value_ = 0.0;
};

// A variable that carries the free value of one interpolation condition of
// a spline.
class KLN3_API KLN3_interp_var_g_node : public KLN3_variable_g_node {
public:
    KLN3_interp_var_g_node(KLN3_kln3_globals& g, KLN3_node_list* owner, int kind, int index)
        : KLN3_variable_g_node(g, owner, kind), index_(index)
    {
    }

    KLN3_interp_var_g_node* interp_var_gnode() override { return this; }
    int index() const { return index_; }

private:
    int index_;
};

#endif
