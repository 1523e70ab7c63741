#ifndef KLN3_NODES_VARIABLE_G_NODE_H
#define KLN3_NODES_VARIABLE_G_NODE_H

// The node of a variable (geometry kind 22), the unknown of equations: a
// host variable or one the solver made, simple or driving the value of a
// dimension or radius node. Its value is kept per transform copy; the
// inequalities among its equations bound it.

#include "common/stl/stack.h"
#include "kln3/geometry/number.h"
#include "kln3/nodes/basic_g_node.h"

class KLN3_variable_type_class;
class KLN3_g_node_list;
class KLN3_cf_node;
class KLN3_e_node;
class KLN3_v_node;

// What a variable stands for: 0 a distance, 1 an angle, 2 a simple
// variable.
typedef int KLN3_variable_type;

class KLN3_API KLN3_variable_g_node : public KLN3_basic_g_node {
public:
    static constexpr KLN3_geometry_type variable_geometry_type = static_cast<KLN3_geometry_type>(22);
    using equation_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_e_node*, 128>;

    KLN3_variable_g_node(KLN3_kln3_globals& g, KLN3_node_list* owner, int kind)
        : KLN3_basic_g_node(g, owner), kind_(kind), variable_data_(g, nullptr, nullptr)
    {
        init_var_g_node();
        if (kind == 1)
            variable_data_.set_angle();
        else if (kind == 2)
            variable_data_.set_simple();
    }

    // The node of a host variable in the list, reaching the host through
    // the frustum; with a value node, the variable drives that node's value.
    KLN3_variable_g_node(KLN3_kln3_globals& g, void* application, KLN3_node_list* owner, KLN3_v_node* value_node,
                         KLN3_base_frustum* frustum)
        : KLN3_basic_g_node(g, owner), kind_(2), application_(application), frustum_(frustum),
          variable_v_(value_node),
          variable_data_(g, static_cast<KLN3_application_variable*>(application), frustum)
    {
        init_var_g_node();
        if (value_node)
            tie_to(value_node);
        else
            variable_data_.set_simple();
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
    // Status 19 when the jiggled value moved away from the normal one by
    // more than the resolution (under the resolution for huge boxes), else
    // 17.
    void set_solved_status() override;
    // The normal and the jiggled-dimensions values agree.
    bool rigid_to_fixed() override;
    void use_dynamic_undo() override { variable_data_.use_dynamic_undo(kln3_globals()); }
    int compute(KLN3_compute_args* args) override;
    void set_failed_ancestor(bool flag) override { (void)flag; }
    // Worse status 8, or 7 when the first equation has another variable
    // that is not well defined, for a node computed on jiggled values;
    // else 9. The value node it drives gets worse status 12.
    void not_consistent(bool during_drag) override;
    // The host is told a changed status (host variables only).
    void apply_output_status(KLN3_undo_mode mode) override;
    // Hands a solved value to the host (a change counts among the
    // signature's variable changes); a system variable takes the value into
    // its cache.
    void apply_transform(KLN3_transform_signature* signature) override;
    // With bit 0 of the mode: every term active again, the value reset for
    // resolve and the node initialised; with bit 1 the value measured.
    void initialise(KLN3_g_initialisation kind) override;
    void re_initialise() override;
    void reset_for_resolve() override { variable_data_.reset_for_resolve(); }
    void set_at_identity() override { variable_data_.set_at_identity(kln3_globals()); }
    bool update_cache(bool a, bool b) override;
    void toggle_with_start() override;
    void toggle_with_inter() override;
    void set_inter_from_current() override;
    void reset_all_transforms() override { variable_data_.reset_all_transforms(); }
    // The freedom count of the resolve: none when fixed, the freedoms
    // without active terms, else what the equations leave; the terms of the
    // other variables of its equations become passive and those variables
    // unknowns again.
    bool resolve(const KLN3_resolve_case* c, KLN3_g_node_list* resolved, KLN3_g_node_list* unknown,
                 KLN3_d_node_list* dimensions, int* count, bool flag) override;

    // --- Values, bounds and statuses -------------------------------------
    // The value under another transform switch.
    double value_at(KLN3_at_status s) const;
    // The variable's own resolution: angular for an angle variable, else
    // linear.
    double res() const;
    // The variable drives a value node that is an angle.
    bool drives_angle();
    // Writes the value and gives a driven value node the same (and a reset
    // value also resets it).
    void reset_value(double x);
    // The bounds that the active inequalities put on the variable (only
    // those of its own with only_own); false when both exist and
    // contradict each other.
    bool bounds(double* upper, bool* has_upper, double* lower, bool* has_lower, bool only_own);
    double map_into_bound(double x);
    bool nearest_bound(double* out, bool keep_inside);
    void on_bound(bool* on_lower, bool* on_upper);
    void set_within_bounds();
    bool offset_from_bounds();
    // The representative of x (an angle) nearest the current value.
    void map_angular_variable_into_range(double* x);
    bool jiggle_variable(KLN3_jiggle_iterator* iterator);
    void jiggle_from_bounds();
    bool compute_value(KLN3_cf_node* entry, double* v);
    bool compute_from_inequalities(KLN3_compute_args* args, double* v);
    bool check_active();
    bool check_redundants();
    void set_to_measured();
    void set_to_normal_computed();
    void reset_geometry_transform();
    virtual void initialise_value();
    void initialise_variable() override;
    void initialise_variable(bool force);
    bool well_defined();
    bool solutions_differ(KLN3_at_status a, KLN3_at_status b) override;
    void set_within_bounds_status() override;
    bool verify_solved_status() override;
    bool moved_by_compute() override;
    int relative_rank(KLN3_basic_g_node* other) override;
    int type_class_excitation(int* out, int family) override;
    void fix() override;
    void unfix() override;
    KLN3_fixed_type fixed_type(bool own_only) override
    {
        (void)own_only;
        return fixed_type_;
    }
    void set_fixed_status(KLN3_fixed_type t) override;
    int degrees_of_freedom() override
    {
        return (fixed_type_ <= 2 || fixed_type_ == 6) ? 1 : 0;
    }
    bool save_transform() override;
    void restore_transform() override;
    void compute_effectively_fixed() override;
    void canonical_transform(const KLN3_transform_3d* t, double* const steps, KLN3_subdiagram* sd,
                             bool numeric_only) override;
    bool system() override { return !application_; }
    bool numerically_resolved() const { return numerically_resolved_; }
    void numerical_resolve(KLN3_subdiagram* sd, KLN3_basic_g_node_stack* stack) override;
    bool move_unresolved(KLN3_g_node_list* list);
    KLN3_basic_g_node* move_now_resolvable_to_unknown_list(KLN3_g_node_list* list);
    void update_unknown(KLN3_g_node_list* list, bool flag) override;

    // --- The equations of the variable -------------------------------------
    KLN3_cf_node* cf_of_variable_v() const { return cf_of_variable_v_; }
    void set_cf_of_variable_v(KLN3_cf_node* cf) { cf_of_variable_v_ = cf; }
    // The first redundant term and the number of active terms.
    KLN3_cf_node* cf_active_red();
    int n_cf_active();
    bool in_only_inequalities();
    bool in_only_non_rigid_inequalities();
    bool in_only_rigid_inequalities();
    void collect_rigid_inequalities(equation_stack& out);
    bool attached_to_a_forcing_equation();
    int n_effective_active_equations();
    bool has_equivalence();
    bool equivalent(KLN3_variable_g_node* other, equation_stack* path);
    // Rigid one-variable equations that contradict each other make the
    // variable and them not resolvable.
    void mark_over_defined();
    void restore_graph();
    // A fixed variable whose driven radius node lies between rigid nodes
    // and already has the variable's value: the radius node is read out
    // and the tie goes passive.
    void sack();
    // With the tie to the driven value node as its only active term, the
    // driven node goes passive, and active again.
    void passify_transient_bonds() override;
    void activate_transient_bonds() override;

    // --- Host enquiries ----------------------------------------------------
    int get_assoc_d_nodes(KLN3_d_node** d, void** application);
    int get_assoc_r_nodes(KLN3_r_node** r, void** application);
    int get_assoc_e_nodes(int n, KLN3_e_node** e, void** applications);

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
    // A term on a value node (an equation, dimension or radius node); with
    // a coefficient only for a node that takes terms (an equation), else
    // null.
    KLN3_cf_node* add_reference(KLN3_v_node* v);
    KLN3_cf_node* add_reference(KLN3_v_node* v, double coefficient);
    // An equation x - other = 0 in the list given (the partition's equation
    // list), or null when the two variables are of the same kind class.
    KLN3_e_node* make_equal(KLN3_variable_g_node* other, KLN3_node_list* equations);
    // Dormant without its reference node; the reference made again when it
    // wakes.
    void make_dormant() override;
    void make_non_dormant() override;
    // Ties the variable to the value node it drives, through a term in its
    // relation list that the value node knows.
    void tie_to(KLN3_v_node* value_node);
    // The value node the variable drives, or null.
    KLN3_v_node* variable_v() const { return variable_v_; }
    void set_variable_v(KLN3_v_node* v) { variable_v_ = v; }
    // The variable's current value (of the transform copy in force), and the
    // host's start value read into it.
    double value() const;
    void set_value(double v);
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
    void set_not_consistent(KLN3_node_status s) override;
    // The driven value node gets worse status 12 and the value goes back to
    // where it started.
    void set_not_changed() override;
    bool marked_not_consistent() const { return not_consistent_; }
    // Marks the region around the unchanged variable (status 12, and 19
    // when resolved) by a not-changed walk.
    void not_changed(bool flag) override;

    // Services read by the type classes: the variable's current value and
    // its type (1 an angle).
    virtual double enquire_value() { return value(); }
    // The variable's bounds and whether it has each (those of every active
    // inequality); false when they contradict each other.
    virtual bool bounds(bool* has_lower, double* lower, bool* has_upper, double* upper)
    {
        return bounds(upper, has_upper, lower, has_lower, false);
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
    // The geometry kind 22 and the node's reference in its partition's
    // cached data.
    void init_var_g_node();

    int kind_;
    bool not_consistent_ = false;
    KLN3_node_list cf_list_;
    KLN3_type_node* type_nodes_[3] = {};
    void* application_ = nullptr;
    KLN3_base_frustum* frustum_ = nullptr;
    KLN3_v_node* variable_v_ = nullptr;
    KLN3_variable variable_data_;
    KLN3_cf_node* cf_of_variable_v_ = nullptr;
    KLN3_fixed_type fixed_type_ = 0;
    bool numerically_resolved_ = false;
    double saved_value_ = 0.0;
    double effectively_fixed_value_ = 0.0;
};

// Stands on the variable nodes of a node list in turn.
class KLN3_API KLN3_variable_g_node_iter {
public:
    explicit KLN3_variable_g_node_iter(KLN3_node_list* list);
    KLN3_variable_g_node* first();
    KLN3_variable_g_node* next();
    KLN3_variable_g_node* cur() const { return current_; }

private:
    KLN3_variable_g_node* from(KLN3_node* n);
    KLN3_node_list* list_;
    KLN3_variable_g_node* first_ = nullptr;
    KLN3_variable_g_node* current_ = nullptr;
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
