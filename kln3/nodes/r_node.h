#ifndef KLN3_NODES_R_NODE_H
#define KLN3_NODES_R_NODE_H

// The radius node: a value on one internal freedom of a single node (a
// radius, major or minor radius, half angle, pattern value, a parameter of
// a parameter node, or the value of an equal-dimension group), joined to
// that node by its half-bond.

#include "kln3/nodes/v_node.h"

class KLN3_basic_g_node;
class KLN3_kln3_globals;
class KLN3_dimension_data;
class KLN3_internal_dimension;
class KLN3_p_node;
class KLN3_hr_node;
class KLN3_dimension_jiggler;
class KLN3_g_node_list;

class KLN3_API KLN3_r_node : public KLN3_v_node {
public:
    KLN3_r_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_basic_g_node* holder)
        : KLN3_v_node(g, owner), bgnode_(holder)
    {
    }
    // The host's radius-like dimension of the kind on the node.
    KLN3_r_node(KLN3_kln_globals& g, void* application, KLN3_basic_g_node* holder, KLN3_node_list* owner, int kind,
                KLN3_base_frustum* frustum)
        : KLN3_v_node(g, owner), bgnode_(holder), application_(application), type_(kind)
    {
        set_frustum(frustum);
    }

    // A radius node of the type on the node, in the list, with its half-bond
    // in the node's radius half-bond list and its dimension data: cached
    // data of the host's dimension when one is given, else plain data of
    // the internal dimension (which the data takes), else none.
    KLN3_r_node(KLN3_kln3_globals& g, KLN3_internal_dimension* internal, KLN3_basic_g_node* holder,
                KLN3_node_list* owner, int type, void* application, KLN3_base_frustum* frustum);
    ~KLN3_r_node() override;

    // Erases the variable that drives it, tells the host (for a host
    // dimension), then goes.
    void erase() override;
    void* application_pointer() override { return application_; }
    void set_application_pointer(void* pointer) override { application_ = pointer; }

    // The basic node that holds the radius node's half-bond.
    KLN3_basic_g_node* bgnode() const { return bgnode_; }

    KLN3_r_node* rnode() override { return this; }
    // The radius kind: a dimension type (radius, major or minor radius,
    // half angle, pattern value) or 128.
    int dimension_type() override { return type(); }
    void set_dimension_type(int t) { type_ = t; }
    KLN3_equal_size* equal_size() override { return equal_size_; }
    void set_equal_size(KLN3_equal_size* e) { equal_size_ = e; }
    KLN3_g_node* sized_gnode() override;
    // The node's first radius half-bond (at the geometry it sizes), or null.
    KLN3_hr_node* first_radius_bond() const { return first_radius_bond_; }
    void set_first_radius_bond(KLN3_hr_node* hr) { first_radius_bond_ = hr; }
    // Radius rule of the growable subdiagram.
    bool grow_from(KLN3_growable_subdiagram* sd, KLN3_flagged<KLN3_basic_g_node*>* visited) override;
    // The radius constraint as a piece of an over-defined region.
    bool populate(KLN3_od_piece_data& data) override;

    // --- Value, satisfaction and jiggling --------------------------------
    KLN3_dimension_data* dimension_data() const { return data_; }
    KLN3_hr_node* hrnode() const { return hr_; }
    KLN3_g_node* gnode() const;
    KLN3_p_node* pnode() const;
    int type() const;
    int n_constraints() const { return 1; }
    // The component the type constrains (2 radius and major radius, 4
    // minor radius, 8 half angle, 16 pattern value, 65536 type 128) and the
    // internal freedom (7 minor radius and second parameter, 6 otherwise).
    int applies_to() const;
    int internal_freedom_component() const;
    // The data's value; false for a radius-like value below the linear
    // resolution.
    bool value(double* v) override;
    // A half angle, or a pattern value on a circular pattern.
    bool an_angle() override;
    bool a_distance() { return !an_angle(); }
    // The node is rigid in the internal freedom the type constrains.
    bool on_rigid(bool flag);
    bool can_jiggle();
    // Upper bounds of the jiggle sizes: the radius (3) or minor radius (11),
    // and the half angle (51).
    bool max_distance_jiggle(double* out);
    bool max_angle_jiggle(double* out);
    bool rigid() override;
    bool fixed_value(double* out) override;
    bool pruned() override;
    bool satisfied(bool flag) override;
    // 0 accurate, 1 met, 2 not met, 3 not tested; pruned nodes only when
    // flag is set.
    int check_computation(bool flag);
    bool check_satisfied(int flag) { (void)flag; return check_computation(false) != 2; }
    // The quantity of the type measured on the node (always true; nothing
    // written for a type it does not know).
    bool measured_value(double* out);
    double measured_value() override;
    // Rigid and satisfied by the node's fixed internal freedom: the half-
    // bond passive and the node solved.
    void sack();
    bool between_rigid() override;
    bool between_fixed();
    bool can_be_made_satisfied() { return !rigid(); }
    // Whether the status given to the host agrees with its geometry's.
    bool check_status();
    int excitation_int(int family);
    // With an equal size: the node is fixed or a geometry without internal
    // freedom left, or this node's link defines the group's value.
    bool defining_equal_size();
    virtual bool make_interp_param_row() const { return false; }
    int get_assoc_g_nodes(KLN3_g_node** out, void** application);

    // --- States ------------------------------------------------------------
    // The half-bond active; a rigid radius-like node whose value is invalid
    // cannot be resolved (status 3).
    void initialise();
    // The reference node and the half-bond go passive (the reference first),
    // and active again (the half-bond first).
    void passify();
    void activate();
    // A node that is not pruned goes passive with the status given; a
    // pruned one is active again with status 21.
    void prune(KLN3_node_status status, bool flag);
    void restore();
    // The geometry is not preference-fixed, the node is rigid on it and its
    // value is no variable.
    bool ignorable(bool flag);
    void make_variable();
    // Jiggles the value when it can; true then.
    bool jiggle(KLN3_dimension_jiggler* jiggler);
    void set_external_pointer(void* p);
    void turn_off_locking_on_cache();
    // An unresolved node moves its node to the list.
    void move_supports(KLN3_g_node_list* list);
    // Makes the measured value the satisfied value when the node may be
    // moved; the value is taken back when it does not satisfy the node.
    bool set_at_satisfied_value();
    void reset_satisfied_value();
    bool already_made_satisfied();
    int get_assoc_v_nodes(KLN3_variable_g_node** out, void** application);

    // Solved with its node: status 16, the term of a variable value
    // passive, then the subgraph freed.
    void resolve();
    // A variable value's node moves to the list unless it is resolved.
    void move_dependent(KLN3_g_node_list* list);
    virtual void free_subgraph() {}

private:
    KLN3_kln3_globals* kln3_globals_ = nullptr;
    KLN3_dimension_data* data_ = nullptr;
    KLN3_hr_node* hr_ = nullptr;
    KLN3_basic_g_node* bgnode_;
    KLN3_equal_size* equal_size_ = nullptr;
    void* application_ = nullptr;
    int type_ = 3;
    KLN3_hr_node* first_radius_bond_ = nullptr;
};

#endif
