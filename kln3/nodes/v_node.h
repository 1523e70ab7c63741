#ifndef KLN3_NODES_V_NODE_H
#define KLN3_NODES_V_NODE_H

// The value nodes of the 3D graph: the base of dimension, equation and
// radius nodes, and the term that binds a value node to a variable.
//
// A value node keeps the working status of the solver (one copy per
// transform switch), the status reported to the host (with its undo
// copies), and the relation lists to other value nodes: the bonds along
// which its reported status spreads with their dependees, the implication
// lists and the replacement lists of the assembly-motion library.

#include <string>

#include "kln3/base/flag.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"
#include "kln3/nodes/node_status.h"
#include "kln3/analysis/at_status.h"
#include "kln3/base/abort_controller_factory.h"
#include "common/stl/stack.h"

class KLN3_all_connected_data;
class KLN3_base_frustum;
class KLN3_basic_g_node;
class KLN3_checksum_data;
class KLN3_d_node;
class KLN3_dimension_jiggler;
class KLN3_e_node;
struct KLN3_od_piece_data;
class KLN3_equal_size;
class KLN3_growable_subdiagram;
class KLN3_hes_node;
class KLN3_motor;
class KLN3_ref_v_node;
class KLN3_ref_v_node_list;
class KLN3_r_node;
class KLN3_g_node;
class KLN3_v_node;
class KLN3_base_frustum;
class KLN3_e_node;
class KLN3_i_edge;
class KLN3_variable_g_node;
class KLN3_dimension_data;
class KLN3_numeric_v;
class KLN3_hwk_constraint;
class KLN3_defining_object;
class KLN3_i_partition;
class KLN3_inequality_d_node;
class KLN3_array_pattern_d_node;
class KLN3_h_node;
class KLN3_transform_3d;
class KLN3_transform_signature;
class KLN3_subdiagram;
class KLN3_lc_support_stacking_info;

// One term of an equation: it belongs to the list of its variable.
class KLN3_API KLN3_cf_node : public KLN3_node {
public:
    KLN3_cf_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_variable_g_node* variable)
        : KLN3_node(g, owner, nullptr), variable_(variable)
    {
    }
    // The term of an equation over the variable, with the host's
    // coefficient object or with a coefficient value.
    KLN3_cf_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_variable_g_node* variable, KLN3_e_node* equation,
                 void* coefficient);
    KLN3_cf_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_variable_g_node* variable, KLN3_e_node* equation,
                 double value);

    // Leaves its equation's terms, then goes.
    void erase() override;

    // The variable node that holds the term.
    KLN3_variable_g_node* variable_g() const { return variable_; }
    // The value node (equation, dimension or radius node) the term belongs
    // to, or null.
    KLN3_v_node* vnode() const { return vnode_; }
    void set_vnode(KLN3_v_node* v) { vnode_ = v; }
    // The equation of the term, or null.
    KLN3_e_node* equation() const;
    void* coefficient() const { return coefficient_; }
    bool has_value() const { return has_value_; }
    double value() const { return value_; }
    // --- Coefficient and variable values -----------------------------------
    // The coefficient: the given number (a host coefficient is read into it
    // by set_coefficient_value), plus the jiggle offset.
    double coefficient_value() const { return value_ + jiggle_offset_; }
    void set_coefficient_value(double c) { value_ = c; }
    void set_jiggle_offset(double d) { jiggle_offset_ = d; }
    // The variable's current value.
    double variable_value() const;
    // True when the coefficient is a given number, not the host's.
    bool number_given() const { return coefficient_ == nullptr; }
    // The coefficient is not the host's and the variable is fixed, or the
    // variable's own value node is between rigid.
    bool between_rigid() const;
    // Numeric derivatives of the equation's residual by the variable: the
    // step (sqrt of the resolution, scaled by |x| when larger), the first
    // derivative by a forward difference (backward when the forward
    // evaluation fails) and the second by differences of first ones.
    double step_in_variable() const;
    void take_step_in_variable(double h) const;
    bool derivative_value(double* d) const;
    double derivative_value() const;
    bool second_derivative(const KLN3_cf_node* other, double* d) const;
    double second_derivative(const KLN3_cf_node* other) const;
    // A host coefficient takes the jiggler's next angle offset (0 without a
    // jiggler); a given number keeps its offset.
    void jiggle(KLN3_dimension_jiggler* jiggler);
    // ----------------------------------------------------------------------

    // The term's state in its variable's list, the states of a half-bond:
    // 0 active, 1 active redundant, 2 passive, 3 removed, 4 dormant
    // (passive terms stand at the tail of the list).
    int state() const { return state_; }
    void set_state(int s) { state_ = s; }
    bool active() const { return state_ == 0; }
    bool passive() const { return state_ == 2; }
    bool dormant() const { return state_ == 4; }

private:
    KLN3_variable_g_node* variable_;
    KLN3_v_node* vnode_ = nullptr;
    void* coefficient_ = nullptr;
    double value_ = 0.0;
    bool has_value_ = false;
    double jiggle_offset_ = 0.0;
    int state_ = 0;
};

// The public dimension status ranked for competing statuses: the lower
// rank wins (1 between set members ... 10 solved, 11 unknown and any value
// outside the enumeration).
KLN3_API int KLN3_d_node_status_rank(KLN3_d_node_status d);
// The worse of two reported statuses; on a tie the second.
KLN3_API KLN3_d_node_status KLN3_worse_d_node_status(KLN3_d_node_status a, KLN3_d_node_status b);
// The detailed public status of a node status (the status a value node
// reports before the detail level of the globals applies).
KLN3_API KLN3_d_node_status KLN3_detailed_d_node_status(KLN3_node_status s);
// A node status converted for reporting at a status detail level.
KLN3_API KLN3_d_node_status KLN3_node_to_d_node_status(KLN3_node_status s, int level);
// The worst of two aborted statuses: 1, then 2, then 3, then 0.
KLN3_API KLN3_backdoor_node_aborted_status KLN3_worst_aborted_status(KLN3_backdoor_node_aborted_status a,
                                                                     KLN3_backdoor_node_aborted_status b);

// The kinds of a relation list of value nodes.
enum KLN3_implication_list_type : int { KLN3_REPLACEMENT_LIST = 0, KLN3_IMPLICATION_LIST = 1 };

class KLN3_implication_list;
class KLN3_status_dependent_bond_list;
class KLN3_dependee;

// An entry of an implication or replacement list: it names a value node and
// is paired with the entry in that node's mirror list that names the list's
// owner. Erasing one entry erases its partner.
class KLN3_API KLN3_implication_node : public KLN3_node {
public:
    KLN3_implication_node(KLN3_kln_globals& g, KLN3_implication_list* list, KLN3_v_node* node);
    void erase() override;
    KLN3_implication_node* partner() const { return partner_; }
    void set_partner(KLN3_implication_node* p) { partner_ = p; }
    KLN3_v_node* node() const { return node_; }

private:
    KLN3_implication_node* partner_ = nullptr;
    KLN3_v_node* node_;
};

// The implication lists ("implies", "implied_by") and the replacement lists
// of the assembly-motion library ("replacements", "replaces") of a value
// node. Destroying the list erases its entries (and their partners).
class KLN3_API KLN3_implication_list : public KLN3_node_list {
public:
    KLN3_implication_list(KLN3_v_node* owner, KLN3_implication_list_type type, const char* name)
        : KLN3_node_list(name), owner_(owner), type_(type)
    {
    }
    KLN3_implication_list(const KLN3_implication_list&) = delete;
    KLN3_implication_list& operator=(const KLN3_implication_list&) = delete;
    ~KLN3_implication_list() override;

    KLN3_v_node* owner_node() const { return owner_; }
    KLN3_implication_list_type type() const { return type_; }
    KLN3_implication_node* head() const { return static_cast<KLN3_implication_node*>(KLN3_node_list::head()); }
    // The entry that names n, or null.
    KLN3_implication_node* find(const KLN3_v_node* n) const;
    // Adds n (and the owner to n's mirror list, made when missing); false
    // when n is null or already named.
    bool add(KLN3_v_node* n);

private:
    KLN3_v_node* owner_;
    KLN3_implication_list_type type_;
};

// A bond that makes the reported status of its node follow the status of
// the owner of its list; its dependee mirrors it in that node's dependee
// list. Erasing one erases the other.
class KLN3_API KLN3_status_dependent_bond : public KLN3_node {
public:
    KLN3_status_dependent_bond(KLN3_kln_globals& g, KLN3_node_list* list, KLN3_v_node* node, bool flag)
        : KLN3_node(g, list, nullptr), node_(node), flag_(flag)
    {
    }
    void erase() override;
    KLN3_v_node* node() const { return node_; }
    KLN3_dependee* dependee() const { return dependee_; }
    void set_dependee(KLN3_dependee* d) { dependee_ = d; }
    // The bond counts for partial over-definition.
    bool flag() const { return flag_; }

private:
    KLN3_v_node* node_;
    KLN3_dependee* dependee_ = nullptr;
    bool flag_;
};

class KLN3_API KLN3_status_dependent_bond_list : public KLN3_node_list {
public:
    explicit KLN3_status_dependent_bond_list(KLN3_v_node* owner) : KLN3_node_list("status_dependent_bonds"), owner_(owner)
    {
    }
    KLN3_status_dependent_bond_list(const KLN3_status_dependent_bond_list&) = delete;
    KLN3_status_dependent_bond_list& operator=(const KLN3_status_dependent_bond_list&) = delete;
    ~KLN3_status_dependent_bond_list() override;

    KLN3_v_node* owner_node() const { return owner_; }
    KLN3_status_dependent_bond* head() const
    {
        return static_cast<KLN3_status_dependent_bond*>(KLN3_node_list::head());
    }
    // One bond per distinct node: a bond to n (with its dependee in n's
    // list) unless one is there already; the owner is added to n's
    // "implies" list first.
    void add_bonds_of(KLN3_v_node* n, bool flag);

private:
    KLN3_v_node* owner_;
};

// The mirror of a status-dependent bond in the dependee list of the bond's
// node.
class KLN3_API KLN3_dependee : public KLN3_node {
public:
    KLN3_dependee(KLN3_kln_globals& g, KLN3_node_list* list, KLN3_status_dependent_bond* bond)
        : KLN3_node(g, list, nullptr), bond_(bond)
    {
    }
    void erase() override;
    KLN3_status_dependent_bond* bond() const { return bond_; }
    void set_bond(KLN3_status_dependent_bond* b) { bond_ = b; }

private:
    KLN3_status_dependent_bond* bond_;
};

// The dependee list of a value node; destroying it erases its entries.
class KLN3_API KLN3_dependee_list : public KLN3_node_list {
public:
    KLN3_dependee_list() : KLN3_node_list("") {}
    KLN3_dependee_list(const KLN3_dependee_list&) = delete;
    KLN3_dependee_list& operator=(const KLN3_dependee_list&) = delete;
    ~KLN3_dependee_list() override;
    KLN3_dependee* head() const { return static_cast<KLN3_dependee*>(KLN3_node_list::head()); }
};

class KLN3_API KLN3_v_node : public KLN3_node {
public:
    using v_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_v_node*, 128>;
    using g_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128>;

    // Joins the list; the creation number is the system's next one (0
    // without a system); status 21 in all three copies, reported status
    // unknown in all four.
    KLN3_v_node(KLN3_kln_globals& g, KLN3_node_list* owner);

    // --- The virtual operations, in the order every kind of value node and
    // the assembly-motion library share. -------------------------------
    //
    // Takes the node's reference out of its partition's cached data (erase
    // does it first, while the node still answers as its kind).
    ~KLN3_v_node() override;
    // Destroys the relation lists, the dimension data and the label, erases
    // the reference node, then the node.
    void erase() override;
    int creation_number() const override { return creation_number_; }
    void set_creation_number(int n) override { creation_number_ = n; }
    virtual KLN3_d_node* original_directed_distance() { return nullptr; }
    // Before each solve: status 6 in all copies, the reference activated.
    virtual void initialise();
    // Erases (makes) the reference node of the node.
    virtual void make_dormant();
    virtual void make_non_dormant();
    // A dormant node stays in the graph without taking part in solving.
    virtual bool dormant() { return dormant_; }
    // The node as each of its kinds, or null.
    virtual KLN3_d_node* dnode() { return nullptr; }
    virtual KLN3_d_node* rnv_contact_d_node() { return nullptr; }
    virtual KLN3_r_node* rnode() { return nullptr; }
    virtual KLN3_e_node* enode() { return nullptr; }
    // Enters the node in a depth-first walk: a dimension visits its ends,
    // a radius node its geometry, an equation (marked once) its variables.
    virtual void all_connected(KLN3_all_connected_data* data, bool include_passive);
    // Destroys the status-dependent bonds and the implication and
    // replacement lists; the dependee list stays.
    virtual void clean_up();
    // The dimension data's cache update; false without data.
    virtual bool update_cache(bool a, bool b);
    virtual void turn_off_locking_on_cache() {}
    virtual KLN3_d_node* bounded_dnode() { return nullptr; }
    virtual KLN3_d_node* equal_d_node() { return nullptr; }
    virtual KLN3_r_node* equal_r_node() { return nullptr; }
    virtual bool an_equal_r_node() { return false; }
    virtual KLN3_d_node* equal_radius_d_node() { return nullptr; }
    virtual bool signed_value() { return true; }
    virtual bool an_rnv_contact_d_node() { return false; }
    virtual bool equal_derivative() { return false; }
    virtual bool component_of_planar_angle() { return false; }
    // The geometry nodes the node rests on.
    virtual void supporting_g_nodes(g_node_stack& out) { (void)out; }
    // The node as a piece of an over-defined region; false when the host
    // cannot be told about it (it did not make it).
    virtual bool populate(KLN3_od_piece_data& data);
    virtual void set_output_status(KLN3_d_node_status s) { output_status_ = s; }
    // Keeps the better ranked of d and the reported status, and passes d on
    // along the status-dependent bonds unless it was passed on before.
    virtual void set_worse_output_status(KLN3_d_node_status d, KLN3_status_dependent_bond* bond);
    virtual void set_intra_pf_bond_status(KLN3_d_node_status d) { (void)d; }
    virtual bool jiggle(KLN3_dimension_jiggler* jiggler)
    {
        (void)jiggler;
        return false;
    }
    virtual bool can_jiggle() { return false; }
    virtual void set_external_pointer(void* pointer) { (void)pointer; }
    // Forwarded to the dimension data.
    virtual void set_variable_value(double x);
    virtual void reset_variable_values(double x);
    virtual void allocate_foa_data(void* foa, KLN3_g_node* g)
    {
        (void)foa, (void)g;
    }
    // The owned dimension data, or null.
    virtual KLN3_dimension_data* dimension_data() { return dimension_data_; }
    // The host's object behind the node, or null.
    virtual void* application_pointer();
    // The detailed public status of the current copy.
    virtual KLN3_d_node_status kln_status();
    virtual bool an_angle() { return false; }
    virtual bool a_distance() { return false; }
    virtual bool a_bounded_dimension() { return false; }
    virtual KLN3_inequality_d_node* inequality_d_node() { return nullptr; }
    virtual KLN3_array_pattern_d_node* array_pattern_d_node() { return nullptr; }
    virtual void apply_positioning_transform(KLN3_h_node* h, KLN3_transform_3d* t)
    {
        (void)h, (void)t;
    }
    // The measured value into out; true for an angle whatever the
    // measurement gave.
    virtual bool required_value(const KLN3_cf_node* term, double* out);
    // The dimension data's value (0 without data).
    virtual double desired_value();
    // The node's reference in its partition's cached data: the list its
    // kind picks there (null when it has none).
    virtual KLN3_ref_v_node_list* my_ref_node_list();
    virtual KLN3_v_node* implied_by_single_external() { return nullptr; }
    virtual void toggle_with_start();
    virtual void toggle_with_inter();
    // The pair (old, current) through the reporting filter to the host, by
    // the dimension data; nothing for a system node.
    virtual void apply_output_status(KLN3_undo_mode mode);
    virtual void apply_transform(KLN3_transform_signature* signature) { (void)signature; }
    virtual void set_inter_from_current() { inter_output_status_ = output_status_; }
    virtual void reset_all_transforms() {}
    virtual void update_help_points() {}
    // Whether the reported status must change, with the start status in out.
    virtual bool update_start_status(KLN3_node_status& out);
    // Tells the host a status change without a full evaluation.
    virtual void output_instant_status();
    // Gets the node ready for a numerical computation: 16 when it was 16
    // or 7 to 13, and a compute-time aborted status dropped.
    virtual void reset_for_compute();
    virtual void reset_for_resolve() {}
    virtual void set_at_identity() {}
    // The reported status of other follows this node's: one bond per node.
    virtual void will_imply_status_of(KLN3_v_node* other, bool flag);
    virtual void unresolve();
    // A variable node's status agrees with this node's reported status.
    virtual bool check_status();
    virtual void restore() {}
    virtual void prune(KLN3_node_status status, bool flag)
    {
        (void)status, (void)flag;
    }
    // A node that the system made for itself: no dimension data (and no
    // host object), or an internal dimension that was not made persistent.
    virtual bool system();
    // A node the host made: dimension data with a host dimension and no
    // internal dimension (without data: a host object on a non-system node).
    virtual bool user();
    // Instant status output asks whether the node is to be ignored.
    virtual bool ignorable(bool flag)
    {
        (void)flag;
        return false;
    }
    virtual bool can_i_add(KLN3_variable_g_node* v)
    {
        (void)v;
        return false;
    }
    virtual bool pruned() { return false; }
    virtual bool check_satisfied() { return true; }
    // Whether the node holds at the current positions. A kind that cannot
    // measure itself is never taken as satisfied.
    virtual bool satisfied(bool flag)
    {
        (void)flag;
        return false;
    }
    virtual bool valid_planar_angle() { return false; }
    // A constraint between parts that are rigid among themselves.
    virtual bool between_rigid() { return false; }
    virtual bool between_fixed() { return false; }
    // False when ignored, a variable, rigid or of an equal size.
    virtual bool exciting();
    virtual void make_variable() {}
    // Tells the dimension data to stop being variable.
    virtual void make_not_variable();
    // The node's value measured at the current positions (its value when
    // it cannot measure itself).
    virtual double measured_value();
    virtual void make_readout() { set_status(16); }
    virtual void passify() {}
    virtual void activate() {}
    virtual void make_redundant() {}
    virtual void move_supports(KLN3_node_list* list) { (void)list; }
    virtual void move_dependent(KLN3_node_list* list) { (void)list; }
    // Clears the variable's term when it is cf; true then.
    virtual bool remove_reference(KLN3_cf_node* cf);
    virtual double numerical_desired_value() { return 0.0; }
    virtual void numerical_resolve();
    virtual void numerical_passify_all_active();
    virtual void numerical_move_dependent() {}
    virtual void numerical_move_supports(KLN3_subdiagram* subdiagram, KLN3_node_list* list)
    {
        (void)subdiagram, (void)list;
    }
    virtual bool fixed_value(double* v) { (void)v; return false; }
    virtual bool rigid() { return false; }
    // The equal-size group the node belongs to, or null.
    virtual KLN3_equal_size* equal_size() { return nullptr; }
    // The node's link into its equal-size class, or null.
    virtual KLN3_hes_node* hes_node() const { return hes_node_; }
    // Lowers the status of this node and of every node behind its bonds,
    // each once (the flagged stack marks them).
    virtual void set_status_for_rnv(KLN3_node_status s, KLN3_flagged<KLN3_v_node*>& flagged);
    virtual void apply_satisfied_status(KLN3_satisfied_status s) { (void)s; }
    // Adds the node's share to a model checksum: value nodes add nothing.
    virtual void add_to_checksum(KLN3_checksum_data* data) const { (void)data; }
    virtual bool lc_stack_as_support(const KLN3_lc_support_stacking_info& info)
    {
        (void)info;
        return false;
    }
    virtual bool lc_suitable() { return true; }
    virtual bool identical_dimension() { return false; }
    virtual void store_solved_value() {}
    virtual bool can_be_made_satisfied() { return false; }
    virtual bool set_at_satisfied_value() { return false; }
    virtual void reset_satisfied_value() {}
    virtual bool already_made_satisfied() { return false; }
    virtual int excitation_int() { return 0; }
    // Pulls into a growable subdiagram the geometries that the constraint
    // depends on; true when something became a member. The base pulls
    // nothing.
    virtual bool grow_from(KLN3_growable_subdiagram* sd, KLN3_flagged<KLN3_basic_g_node*>* visited)
    {
        (void)sd, (void)visited;
        return false;
    }
    // Keeps the type classes current after the node was added (dimension,
    // equation and star kinds override it).
    virtual void update_type_classes() {}

    // --- Further operations of the kinds in this library ---------------
    //
    // Services read by the type classes; the base answers as a value node
    // of no kind with no value.
    // The dimension type of the node's dimension data (-1 for none).
    virtual int dimension_type() { return -1; }
    virtual bool value(double* v) { (void)v; return false; }
    // Made while an ambiguous decision stood (the system's watermark at
    // construction).
    virtual bool function_of_ambiguous_decision() { return function_of_ambiguous_decision_; }
    // The current copy is 16 or 7 to 13.
    virtual bool resolved();
    // The node takes part in solving.
    virtual bool active_node() { return true; }
    // An equation that makes its first two variables equal.
    virtual bool equivalence() { return false; }
    // The geometry the node sizes (radius nodes) or its first end's.
    virtual KLN3_g_node* sized_gnode() { return nullptr; }
    // Set while the instant status output ignores the node.
    virtual bool ignore() { return ignore_; }
    virtual void set_ignore(bool on) { ignore_ = on; }
    // Chooses the roots of the node's geometric relation.
    virtual void set_roots() {}
    virtual void set_application_pointer(void* pointer) { (void)pointer; }
    // The status output of the node lists (apply_output_status).
    virtual void output_status(KLN3_undo_mode mode) { apply_output_status(mode); }
    // The working status: three copies, the globals' transform switch picks
    // the jiggled copy (2), the alternate copy (3) or the normal one.
    virtual KLN3_node_status status() const;
    virtual void set_status(KLN3_node_status s);
    // Lowers the current copy to s (lower is worse).
    virtual void set_worse_status(KLN3_node_status s)
    {
        if (s < status())
            set_status(s);
    }
    virtual void record_previous_output_status();
    virtual void restore_previous_output_status();
    // Host dimension data: the data's host dimension.
    virtual void* frustum_pointer();
    // A node that stands for a host dimension.
    virtual bool external();
    // The nodes that imply this one (the "implied_by" list), or null.
    virtual KLN3_node_list* implied_by_list() { return implied_by_list_; }
    // Implied by exactly two nodes, an equation and a variable among them.
    virtual bool implied_by_equation();
    // The motor that drives the node, or null.
    virtual KLN3_motor* motor() { return nullptr; }

    // --- Plain members ---------------------------------------------------
    void set_function_of_ambiguous_decision(bool on) { function_of_ambiguous_decision_ = on; }
    // The node's dimension type is the given one; in addition type 3 matches
    // type 10 on a torus, and type 10 matches any type on a circle.
    bool applies_to_dimension_type(int type);
    // The table through which the node reaches the host, or null.
    KLN3_base_frustum* frustum() const { return frustum_; }
    void set_frustum(KLN3_base_frustum* f) { frustum_ = f; }
    // The status the host was last told (the current reported status).
    KLN3_d_node_status current_output_status() const { return output_status_; }
    void set_current_output_status(KLN3_d_node_status s) { output_status_ = s; }
    void set_dormant(bool on) { dormant_ = on; }
    const std::string& text_label() const { return text_label_; }
    void set_text_label(const char* label) { text_label_ = label ? label : ""; }
    // The variable that drives the node's value (set directly, or through
    // the term that drives the node), or null.
    KLN3_variable_g_node* variable_g() const;
    void set_variable_g(KLN3_variable_g_node* v) { variable_g_ = v; }
    // The node is a variable of an equation.
    bool a_variable() const { return cf_of_variable_g_ != nullptr || variable_g_ != nullptr; }
    bool a_d_node() { return dnode() != nullptr; }
    bool an_e_node() { return enode() != nullptr; }
    bool an_r_node() { return rnode() != nullptr; }
    KLN3_d_node* actual_d_node() { return dnode(); }
    KLN3_e_node* actual_e_node() { return enode(); }
    KLN3_r_node* actual_r_node() { return rnode(); }
    // The edge that stands for the node in the graph algorithms.
    KLN3_i_edge* edge() const { return edge_; }
    operator KLN3_i_edge*() const { return edge_; }
    void set_edge(KLN3_i_edge* e) { edge_ = e; }
    // The term that drives the node from a variable, or null.
    KLN3_cf_node* cf_of_variable_g() const { return cf_of_variable_g_; }
    void set_cf_of_variable_g(KLN3_cf_node* cf) { cf_of_variable_g_ = cf; }

    // Working status.
    // The copy of switch a (1 normal, 2 jiggled, 3 alternate), written into
    // the normal copy when it is lower.
    void use_this_status(KLN3_at_status a);
    void copy_normal_status_to_jiggled();
    void copy_jiggled_status_to_normal();
    // 16 when the current copy is 16 or 7 to 13.
    void reset_status();
    bool not_resolvable() const { return status() == 3; }
    bool promoted() const { return status() == 20; }
    bool computed() const { return status() == 16; }
    // The node status converted for reporting at the globals' status
    // detail level.
    KLN3_d_node_status node_to_d_node_status(KLN3_node_status s) const;

    // Reported status.
    KLN3_d_node_status output_status() const { return output_status_; }
    KLN3_d_node_status previous_output_status() const { return previous_output_status_; }
    KLN3_d_node_status inter_output_status() const { return inter_output_status_; }
    KLN3_d_node_status propagated_output_status() const { return propagated_output_status_; }
    void set_propagated_output_status(KLN3_d_node_status d) { propagated_output_status_ = d; }
    void set_worse_output_status(KLN3_d_node_status d) { set_worse_output_status(d, nullptr); }
    void toggle_status(KLN3_undo_mode mode);
    // The reported status is better than over-defined.
    bool ylt_resolved() const { return output_status_ > 1; }
    // The bits of partial over-definition (1 other, 2 parallel, 4
    // perpendicular) of this node and of the nodes whose status it follows.
    int partial_overdefined_status();
    // Whether the node is satisfied at the resolutions the caller gives
    // (linear, and linear / size for angles), tested on the enquiry copy
    // of the transforms from the identity; invalid resolutions answer so.
    KLN3_satisfied_status external_satisfied(double linear, double size);

    // Aborted status.
    KLN3_backdoor_node_aborted_status aborted_status() const { return aborted_status_; }
    void reset_aborted_status() { aborted_status_ = KLN3_NODE_NOT_ABORTED; }
    void set_worst_aborted_status(KLN3_backdoor_node_aborted_status s)
    {
        aborted_status_ = KLN3_worst_aborted_status(aborted_status_, s);
    }

    // Relations.
    void will_imply_status_of(const v_node_stack& nodes);
    // Takes over the bonds of L (duplicates are destroyed); L ends empty.
    void will_imply_status_of(KLN3_status_dependent_bond_list* bonds);
    void status_implied_by(const v_node_stack& nodes);
    void status_implied_by(KLN3_status_dependent_bond_list* bonds);
    KLN3_dependee* add_dependee(KLN3_status_dependent_bond* bond);
    void add_to_all_implies(KLN3_v_node* n);
    KLN3_status_dependent_bond_list* status_dependent_bond_list() const { return status_dependent_bond_list_; }
    KLN3_dependee_list* dependee_list() const { return dependee_list_; }
    // The implication list (kind 1) or the replacement list (kind 0), made
    // on first use.
    KLN3_implication_list* implies_list(KLN3_implication_list_type kind);
    KLN3_implication_list* implied_by_list(KLN3_implication_list_type kind);
    // The lists as they are (null when not made).
    KLN3_implication_list* existing_implies_list() const { return implies_list_; }
    KLN3_implication_list* existing_implied_by_list() const { return implied_by_list_; }
    KLN3_implication_list* rnv_replacements_list() const { return rnv_replacements_list_; }
    KLN3_implication_list* rnv_replaces_list() const { return rnv_replaces_list_; }
    // Assembly motion: n replaces this contact; the replacement lists.
    void contact_replaced_by(KLN3_v_node* n);
    void contact_replaced_by(const v_node_stack& nodes);
    void replacement_for_rnv(KLN3_v_node* n);
    void replaces_for_rnv(const v_node_stack& nodes);
    void replaces_for_rnv(KLN3_status_dependent_bond_list* bonds);
    void replaces_for_rnv(KLN3_implication_node* entry);
    void gather_replacement_bonds(v_node_stack& out, bool only_coincident);
    void gather_replaces_bonds(v_node_stack& out, bool only_coincident);

    // Data.
    // Takes the data (the old one is deleted).
    void set_dimension_data(KLN3_dimension_data* data);
    void set_hes_node(KLN3_hes_node* h) { hes_node_ = h; }
    KLN3_ref_v_node* ref_node() const { return ref_node_; }
    void set_ref_node(KLN3_ref_v_node* r) { ref_node_ = r; }
    KLN3_numeric_v* numeric_v() const { return numeric_v_; }
    void set_numeric_v(KLN3_numeric_v* n) { numeric_v_ = n; }
    KLN3_hwk_constraint* hwk_constraint() const { return hwk_constraint_; }
    void set_hwk_constraint(KLN3_hwk_constraint* c) { hwk_constraint_ = c; }
    KLN3_defining_object* defining_object() const { return defining_object_; }
    void set_defining_object(KLN3_defining_object* o) { defining_object_ = o; }
    bool am_i_a_tether() const { return tether_; }
    void set_as_tether(bool on) { tether_ = on; }
    bool external_copy() const { return external_copy_; }
    void set_external_copy(bool on) { external_copy_ = on; }
    // The partition of the list that holds the node, or null.
    KLN3_i_partition* partition() const;

private:
    // The copy of the working status that the transform switch picks.
    KLN3_node_status& current_copy();

    int creation_number_ = 0;
    KLN3_dimension_data* dimension_data_ = nullptr;
    bool ignore_ = false;
    KLN3_node_status status_ = 21;
    KLN3_node_status jiggled_status_ = 21;
    KLN3_node_status alternate_status_ = 21;
    KLN3_backdoor_node_aborted_status aborted_status_ = KLN3_NODE_NOT_ABORTED;
    KLN3_cf_node* cf_of_variable_g_ = nullptr;
    KLN3_numeric_v* numeric_v_ = nullptr;
    KLN3_status_dependent_bond_list* status_dependent_bond_list_ = nullptr;
    KLN3_dependee_list* dependee_list_ = nullptr;
    KLN3_implication_list* rnv_replacements_list_ = nullptr;
    KLN3_implication_list* rnv_replaces_list_ = nullptr;
    KLN3_implication_list* implies_list_ = nullptr;
    KLN3_implication_list* implied_by_list_ = nullptr;
    std::string text_label_;
    KLN3_hwk_constraint* hwk_constraint_ = nullptr;
    bool function_of_ambiguous_decision_ = false;
    KLN3_defining_object* defining_object_ = nullptr;
    bool tether_ = false;
    bool external_copy_ = false;
    KLN3_d_node_status previous_output_status_ = KLN3_D_UNKNOWN;
    KLN3_d_node_status inter_output_status_ = KLN3_D_UNKNOWN;
    KLN3_d_node_status output_status_ = KLN3_D_UNKNOWN;
    KLN3_d_node_status propagated_output_status_ = KLN3_D_UNKNOWN;
    KLN3_ref_v_node* ref_node_ = nullptr;
    KLN3_i_edge* edge_ = nullptr;
    KLN3_base_frustum* frustum_ = nullptr;
    bool dormant_ = false;
    KLN3_variable_g_node* variable_g_ = nullptr;
    KLN3_hes_node* hes_node_ = nullptr;
};

#endif
