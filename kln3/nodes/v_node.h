#ifndef KLN3_NODES_V_NODE_H
#define KLN3_NODES_V_NODE_H

// The value nodes of the 3D graph: the base of dimension, equation and
// radius nodes, and the term that binds a value node to a variable.
//
// Only the part that the transmit writer and the drag checks use is
// declared so far; the classes grow with the dimension and equation nodes.

#include <string>

#include "kln3/base/flag.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"
#include "kln3/nodes/node_status.h"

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

class KLN3_API KLN3_v_node : public KLN3_node {
public:
    KLN3_v_node(KLN3_kln_globals& g, KLN3_node_list* owner) : KLN3_node(g, owner, nullptr) {}
    // Takes the node's reference out of its partition's cached data (erase
    // does it first, while the node still answers as its kind).
    ~KLN3_v_node() override;
    void erase() override;

    int creation_number() const override { return creation_number_; }
    void set_creation_number(int n) override { creation_number_ = n; }

    // Keeps the type classes current after the node was added (dimension,
    // equation and star kinds override it).
    virtual void update_type_classes() {}

    // Services read by the type classes; the base answers as a value node
    // of no kind with no value.
    virtual KLN3_d_node* dnode() { return nullptr; }
    virtual KLN3_r_node* rnode() { return nullptr; }
    // The node's kind: a dimension, radius or equation node (the actual_
    // forms answer the node as that kind).
    bool a_d_node() { return dnode() != nullptr; }
    bool an_r_node() { return rnode() != nullptr; }
    bool an_e_node() { return enode() != nullptr; }
    KLN3_d_node* actual_d_node() { return dnode(); }
    KLN3_r_node* actual_r_node() { return rnode(); }
    KLN3_e_node* actual_e_node() { return enode(); }
    // Status 3 (not resolvable) and status 20 (promoted).
    bool not_resolvable() const { return status() == 3; }
    bool promoted() const { return status() == 20; }
    // The equal-size group the node belongs to, or null.
    virtual KLN3_equal_size* equal_size() { return nullptr; }
    // The dimension type of the node's dimension data (-1 for none).
    virtual int dimension_type() { return -1; }
    virtual bool rigid() { return false; }
    virtual bool fixed_value(double* v) { (void)v; return false; }
    virtual bool value(double* v) { (void)v; return false; }
    virtual bool an_angle() { return false; }
    virtual bool function_of_ambiguous_decision() { return false; }
    virtual bool resolved() { return false; }
    virtual bool pruned() { return false; }
    // The node takes part in solving.
    virtual bool active_node() { return true; }
    // An equation that makes its first two variables equal.
    virtual bool equivalence() { return false; }
    // The node's dimension type is the given one; in addition type 3 matches
    // type 10 on a torus, and type 10 matches any type on a circle.
    bool applies_to_dimension_type(int type);
    // The geometry the node sizes (radius nodes) or its first end's.
    virtual KLN3_g_node* sized_gnode() { return nullptr; }

    // A node that the system made for itself.
    virtual bool system() { return false; }
    // The host's object behind the node, or null.
    virtual void* application_pointer() { return nullptr; }
    // A node the host made.
    virtual bool user() { return !system() && application_pointer() != nullptr; }
    // A node left out of solving for now.
    virtual bool ignore() { return false; }
    virtual void set_ignore(bool on) { (void)on; }
    // Chooses the roots of the node's geometric relation.
    virtual void set_roots() {}
    // A constraint between parts that are rigid among themselves.
    virtual bool between_rigid() { return false; }
    // Whether the node holds at the current positions. A kind that cannot
    // measure itself is never taken as satisfied.
    virtual bool satisfied(bool flag)
    {
        (void)flag;
        return false;
    }
    virtual void set_application_pointer(void* pointer) { (void)pointer; }
    // The table through which the node reaches the host, or null.
    KLN3_base_frustum* frustum() const { return frustum_; }
    void set_frustum(KLN3_base_frustum* f) { frustum_ = f; }
    // The status the host was last told.
    KLN3_d_node_status current_output_status() const { return current_output_status_; }
    void set_current_output_status(KLN3_d_node_status s) { current_output_status_ = s; }
    // Sets the output status when it is worse than the current one: an
    // unknown status never overrides, and a lower status is worse (over
    // defined the worst, solved the best).
    void set_worse_output_status(KLN3_d_node_status s)
    {
        if (s != KLN3_D_UNKNOWN && (current_output_status_ == KLN3_D_UNKNOWN || s < current_output_status_))
            current_output_status_ = s;
    }
    // Tells the host the node's status at once (the kinds with a host
    // object do).
    virtual void output_instant_status() {}
    // A dormant node stays in the graph without taking part in solving.
    virtual bool dormant() { return dormant_; }
    void set_dormant(bool on) { dormant_ = on; }
    const std::string& text_label() const { return text_label_; }
    void set_text_label(const char* label) { text_label_ = label ? label : ""; }
    // The variable that drives the node's value (set directly, or through
    // the term that drives the node), or null.
    KLN3_variable_g_node* variable_g() const;
    void set_variable_g(KLN3_variable_g_node* v) { variable_g_ = v; }

    // The node's status as the host is told it, and the status recorded
    // before an evaluation.
    virtual void output_status(KLN3_undo_mode mode) { (void)mode; }
    virtual void record_previous_output_status() {}
    virtual void restore_previous_output_status() {}

    // The edge that stands for the node in the graph algorithms.
    KLN3_i_edge* edge() const { return edge_; }
    operator KLN3_i_edge*() const { return edge_; }
    void set_edge(KLN3_i_edge* e) { edge_ = e; }

    // The term that drives the node from a variable, or null.
    KLN3_cf_node* cf_of_variable_g() const { return cf_of_variable_g_; }
    void set_cf_of_variable_g(KLN3_cf_node* cf) { cf_of_variable_g_ = cf; }

    // Services of the graph walks, the checksum, the growable subdiagrams,
    // the partitions and the graph splitting. The base answers as a value
    // node of status 0 that no walk goes beyond, with an unknown output
    // status, made by the host when it has a host pointer.
    virtual KLN3_e_node* enode() { return nullptr; }
    // The node status of the current status mode; a worse (larger) status
    // replaces a better one.
    virtual KLN3_node_status status() const { return status_; }
    virtual void set_status(KLN3_node_status s) { status_ = s; }
    virtual void set_worse_status(KLN3_node_status s)
    {
        if (s > status_)
            status_ = s;
    }
    // The status the host is told, kept at its worst within one stage.
    virtual KLN3_d_node_status kln_status() { return current_output_status_; }
    virtual void set_output_status(KLN3_d_node_status s) { current_output_status_ = s; }
    // The host's object of the node as the frustum names it.
    virtual void* frustum_pointer() { return application_pointer(); }
    // A node that stands for a host constraint outside the solver's making.
    virtual bool external() { return !system(); }
    // The node as a piece of an over-defined region; false when the host
    // cannot be told about it (it did not make it).
    virtual bool populate(KLN3_od_piece_data& data);
    // The constraints that imply this one (a list of their entries), or
    // null; whether an equation implies it.
    virtual KLN3_node_list* implied_by_list() { return nullptr; }
    virtual bool implied_by_equation() { return false; }
    // The node's link into its equal-size class, or null.
    KLN3_hes_node* hes_node() const { return hes_node_; }
    void set_hes_node(KLN3_hes_node* h) { hes_node_ = h; }
    // The motor that drives the node, or null.
    virtual KLN3_motor* motor() { return nullptr; }
    // The node's value measured at the current positions (its value when
    // it cannot measure itself).
    virtual double measured_value();
    // Gets the node ready for a numerical computation.
    virtual void reset_for_compute() {}
    // Enters the node in a depth-first walk: a dimension visits its ends,
    // a radius node its geometry, an equation (marked once) its variables.
    virtual void all_connected(KLN3_all_connected_data* data, bool include_passive);
    // Adds the node's share to a model checksum: value nodes add nothing.
    virtual void add_to_checksum(KLN3_checksum_data* data) const { (void)data; }
    // The node's reference in its partition's cached data: the list its
    // kind picks there (null when it has none), and the reference made in it.
    virtual KLN3_ref_v_node_list* my_ref_node_list();
    KLN3_ref_v_node* ref_node() const { return ref_node_; }
    void set_ref_node(KLN3_ref_v_node* r) { ref_node_ = r; }
    // Pulls into a growable subdiagram the geometries that the constraint
    // depends on; true when something became a member. The base pulls
    // nothing.
    virtual bool grow_from(KLN3_growable_subdiagram* sd, KLN3_flagged<KLN3_basic_g_node*>* visited)
    {
        (void)sd, (void)visited;
        return false;
    }

private:
    int creation_number_ = 0;
    KLN3_i_edge* edge_ = nullptr;
    KLN3_cf_node* cf_of_variable_g_ = nullptr;
    KLN3_base_frustum* frustum_ = nullptr;
    KLN3_d_node_status current_output_status_ = KLN3_D_UNKNOWN;
    bool dormant_ = false;
    std::string text_label_;
    KLN3_variable_g_node* variable_g_ = nullptr;
    KLN3_node_status status_ = 0;
    KLN3_hes_node* hes_node_ = nullptr;
    KLN3_ref_v_node* ref_node_ = nullptr;
};

#endif
