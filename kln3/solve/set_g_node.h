#ifndef KLN3_SOLVE_SET_G_NODE_H
#define KLN3_SOLVE_SET_G_NODE_H

// The node of a rigid set, and the set-instance nodes that record each
// member's membership. The active memberships and the dormant ones are kept
// in two lists of the set.
//
// Only the part that the transmit writer uses is declared so far; the
// classes grow with the rigid sets.

#include "kln3/base/vec_3d.h"
#include "kln3/graph/proto_graph.h"
#include "kln3/nodes/g_node.h"

#include <memory>

#include <vector>

class KLN3_direction_alignment_table;
class KLN3_split_marker_g_node;
class KLN3_directions_table;
class KLN3_same_centres_table;
class KLN3_types_table;
class KLN3_types_tables;
class KLN3_set_g_node;
class KLN3_angularly_rigid_class;
class KLN3_defined_set;
class KLN3_hwk_constraint;
class KLN3_super_set;
class RNV_ds_node;

// A list of memberships that knows the rigid set holding it.
class KLN3_API KLN3_si_node_list : public KLN3_node_list {
public:
    explicit KLN3_si_node_list(KLN3_set_g_node* set) : set_(set) {}

    KLN3_set_g_node* set_gnode() const { return set_; }

private:
    KLN3_set_g_node* set_;
};

class KLN3_resolve_case;

class KLN3_API KLN3_set_g_node : public KLN3_g_node {
public:
    KLN3_set_g_node(KLN3_kln3_globals& g, KLN3_node_list* owner, KLN3_geometry_type_bp type_bp, KLN3_geometry* geometry)
        : KLN3_g_node(g, geometry, owner)
    {
        set_geometry_type(KLN3_GT_SET);
        set_type_bp(type_bp);
    }

    // A rigid-set node in the list, for a host set (or an internal set
    // geometry), reaching the host through the frustum.
    KLN3_set_g_node(KLN3_kln3_globals& g, KLN3_application_geometry* application, KLN3_basic_g_node_list* list,
                    KLN3_internal_geometry* internal, KLN3_geometry_type type, bool refresh_cache,
                    KLN3_base_frustum* frustum)
        : KLN3_g_node(g, application, list, type, internal, refresh_cache, true, frustum)
    {
    }

    // Ends the memberships that the set holds.
    ~KLN3_set_g_node() override;

    KLN3_set_g_node* set_gnode() override { return this; }
    // Ends the memberships of its members, then erases the node.
    void erase() override;

    // The assembly library's dynamic-set node, kept in the set's assembly
    // data (made on first use).
    RNV_ds_node* ds_node();
    void set_ds_node(RNV_ds_node* node);

    // Puts the set inside a super set (null: in none); inside_super_set,
    // among the services of the graph walks, answers it.
    void set_inside_super_set(KLN3_super_set* s) { inside_super_set_ = s; }

    // The number of the class of sets that ended the last evaluation with
    // the same rigid transform (0: not moved).
    int transform_class_number() const { return transform_class_number_; }
    void set_transform_class_number(int n) { transform_class_number_ = n; }
    void reset_transform_class_number() { transform_class_number_ = -1; }

    // Plain fields of the set that the assembly groups and the set's own
    // solving read and write.
    KLN3_angularly_rigid_class* angularly_rigid_class() const { return angularly_rigid_class_; }
    void set_angularly_rigid_class(KLN3_angularly_rigid_class* c) { angularly_rigid_class_ = c; }
    KLN3_defined_set* defined_set() const { return defined_set_; }
    void set_defined_set(KLN3_defined_set* d) { defined_set_ = d; }
    KLN3_hwk_constraint* hwk_constraint() const { return hwk_constraint_; }
    void set_hwk_constraint(KLN3_hwk_constraint* c) { hwk_constraint_ = c; }
    // The set holds a geometry that is not centred.
    bool contains_not_centred() const { return contains_not_centred_; }
    void set_contains_not_centred(bool b) { contains_not_centred_ = b; }
    // A well-defined set counts as fixed.
    bool well_def_to_fixed() const { return well_def_to_fixed_; }
    void set_well_def_to_fixed(bool b) { well_def_to_fixed_ = b; }
    const KLN3_vec_3d& foa_centre() const { return foa_centre_; }
    void set_foa_centre(const KLN3_vec_3d& c) { foa_centre_ = c; }
    int jig_som_factor() const { return jig_som_factor_; }
    void set_jig_som_factor(int f) { jig_som_factor_ = f; }
    void zero_jig_som_factor() { jig_som_factor_ = 0; }
    int n_subsets() const { return n_subsets_; }
    void set_n_subsets(int n) { n_subsets_ = n; }
    // The active members, and the active and redundant ones (the dormant
    // members are kept apart).
    int n_active_si() { return n_si_up_to_state(0); }
    int n_si_non_passive() { return n_si_up_to_state(1); }
    // The rigid passengers of the set.
    int n_rigid_passengers() const { return static_cast<int>(rigid_passengers_.size()); }
    KLN3_g_node* rigid_passenger(int i) const
    {
        return i >= 0 && i < n_rigid_passengers() ? rigid_passengers_[static_cast<std::size_t>(i)] : nullptr;
    }
    void add_rigid_passenger(KLN3_g_node* g) { rigid_passengers_.push_back(g); }
    // The split markers of the set, the i-th counted from the most recently
    // added; null for an index outside the stored count.
    int n_marker() const { return static_cast<int>(split_markers_.size()); }
    KLN3_g_node* split_marker(int i) const
    {
        if (i < 0 || i >= n_marker())
            return nullptr;
        return split_markers_[split_markers_.size() - 1 - static_cast<std::size_t>(i)];
    }
    void add_split_marker(KLN3_g_node* marker) { split_markers_.push_back(marker); }
    // Adds a user resolve bias of the type with the weight to the set.
    bool add_user_bias(KLN3_res_bias_type type, double weight)
    {
        return KLN3_g_node::add_user_bias(type, weight, 0);
    }

    KLN3_si_node_list* sinodes() { return &sinodes_; }
    // A member still in the set that lies along def, or none.
    KLN3_g_node* constrained_parallel(const KLN3_direction_def& def);
    KLN3_si_node_list* dormant_sinodes() { return &dormant_sinodes_; }

    // Services of the graph walks. The super set this set belongs to, the
    // transform sets of its rigid mates (a super set's), and whether it is
    // tied to fixed geometry outside itself.
    virtual KLN3_set_g_node* inside_super_set();
    virtual int n_rigid_mates() { return 0; }
    virtual KLN3_set_g_node* mate_transform_set(int i)
    {
        (void)i;
        return nullptr;
    }
    // The set breaks a symmetry of the model.
    virtual bool symmetry_break() { return false; }
    // A set that another library owns, outside this system's own sets.
    virtual bool an_external_set_g_node() { return false; }
    // The set resolves a member that is still in it.
    virtual bool resolve_in_set(KLN3_g_node* member, const KLN3_resolve_case* c)
    {
        (void)member, (void)c;
        return false;
    }
    // Whether the (fixed) set is tied to fixed geometry outside itself:
    // walks from each member still in the set whose status is not 16.
    bool fixed_conflict(bool skip_angular, KLN3_g_node* reference);

    // Services read by the type classes and the implied classes. The base
    // answers as a set that is not constrained and whose members stand for
    // themselves.
    virtual bool constrained() { return false; }
    // Activates a member's local classes.
    virtual void activate_node(KLN3_g_node* g) { (void)g; }
    // The set's geometry equivalent to a member for a code.
    virtual KLN3_g_node* equivalent_in_set(KLN3_g_node* g, int code)
    {
        (void)code;
        return g;
    }

    // The set's local type-class tables (family 5) and implied-class tables;
    // the set does not own them here.
    KLN3_types_tables* local_types_tables() const { return local_types_tables_; }
    void set_local_types_tables(KLN3_types_tables* t) { local_types_tables_ = t; }
    KLN3_types_table* equivalence_table(int code);
    KLN3_types_table* local_types_table(int code) { return equivalence_table(code); }
    KLN3_directions_table* dir_table() const { return dir_table_; }
    void set_dir_table(KLN3_directions_table* t) { dir_table_ = t; }
    KLN3_same_centres_table* same_centres_table() const { return same_centres_table_; }
    void set_same_centres_table(KLN3_same_centres_table* t) { same_centres_table_ = t; }
    KLN3_direction_alignment_table* direction_alignment_table() const { return direction_alignment_table_; }
    void set_direction_alignment_table(KLN3_direction_alignment_table* t) { direction_alignment_table_ = t; }

    // Whether the members follow the set's transform (the set is rigid).
    bool rigid_set() const { return rigid_set_; }
    void set_rigid_set(bool on) { rigid_set_ = on; }
    // Computes a member of the set: a computation status. Solving a set's
    // members comes with the rigid-set solving; until then the set answers
    // that it cannot compute the member.
    int compute_in_set(KLN3_g_node* member, bool keep_root);
    // Ends the member's memberships of this set.
    void remove_g_node(KLN3_g_node* member);
    // The graph splitting's bookkeeping: a split child becomes a split
    // member of the set (a membership in the set's list), and the set
    // records the markers of its cuts.
    void add_split_node(KLN3_g_node* node);
    void add_marker(KLN3_split_marker_g_node* m) { markers_.push_back(m); }
    void remove_marker(KLN3_split_marker_g_node* m);
    const std::vector<KLN3_split_marker_g_node*>& markers() const { return markers_; }
    // How accurately the set was computed (lowered by its markers).
    int compute_accuracy() const { return compute_accuracy_; }
    void set_compute_accuracy(int a) { compute_accuracy_ = a; }
    // The set's edge for the partitioner (made on first request).
    KLN3_i_edge* edge() override;

private:
    // The memberships of the main list whose state is at most the given one.
    int n_si_up_to_state(int state);

    bool rigid_set_ = true;
    int transform_class_number_ = 0;
    KLN3_si_node_list sinodes_{this};
    KLN3_si_node_list dormant_sinodes_{this};
    std::unique_ptr<KLN3_i_edge> edge_;
    KLN3_super_set* inside_super_set_ = nullptr;
    KLN3_angularly_rigid_class* angularly_rigid_class_ = nullptr;
    KLN3_defined_set* defined_set_ = nullptr;
    KLN3_hwk_constraint* hwk_constraint_ = nullptr;
    bool contains_not_centred_ = false;
    bool well_def_to_fixed_ = false;
    KLN3_vec_3d foa_centre_;
    int jig_som_factor_ = 0;
    int n_subsets_ = 0;
    std::vector<KLN3_g_node*> rigid_passengers_;
    std::vector<KLN3_g_node*> split_markers_;
    KLN3_types_tables* local_types_tables_ = nullptr;
    KLN3_directions_table* dir_table_ = nullptr;
    KLN3_same_centres_table* same_centres_table_ = nullptr;
    KLN3_direction_alignment_table* direction_alignment_table_ = nullptr;
    std::vector<KLN3_split_marker_g_node*> markers_;
    int compute_accuracy_ = 5;
};

// A super set: a rigid set made of rigid sets (geometry kind 18).
class KLN3_API KLN3_super_set : public KLN3_set_g_node {
public:
    using KLN3_set_g_node::KLN3_set_g_node;
};

inline KLN3_set_g_node* KLN3_set_g_node::inside_super_set()
{
    return inside_super_set_;
}

// One member's membership of a rigid set: an entry of the set's member
// list with the state word of the relation nodes (0 active, 1
// active-redundant, 2 passive, 3 pruned, 4 dormant), a removed flag (the
// member left the set), a split flag (the member was split from the set)
// and the set it was first made in.
class KLN3_API KLN3_si_node : public KLN3_node {
public:
    KLN3_si_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_g_node* member, bool dormant)
        : KLN3_node(g, owner, nullptr), gnode_(member), state_(dormant ? 4 : 0)
    {
        auto* list = dynamic_cast<KLN3_si_node_list*>(owner);
        original_set_ = list ? list->set_gnode() : nullptr;
    }

    KLN3_g_node* gnode() const { return gnode_; }
    // The membership's state, the states of a half-bond: 0 active, 1
    // active redundant (the member's item resolved with its set), 2
    // passive (passive memberships stand at the tail of the list), 3
    // removed, 4 dormant.
    int state() const { return state_; }
    void set_state(int s) { state_ = s; }
    bool active() const { return state_ == 0; }
    bool active_redundant() const { return state_ == 1; }
    bool passive() const { return state_ == 2; }
    bool removed() const { return state_ == 3; }
    bool dormant() const { return state_ == 4; }
    void set_dormant(bool d) { state_ = d ? 4 : 0; }
    void set_passive(bool p) { state_ = p ? 2 : 0; }
    void set_removed(bool r) { state_ = r ? 3 : 0; }
    // The state changes of the membership.
    void make_redundant()
    {
        if (state_ == 0)
            state_ = 1;
    }
    void activate() { state_ = 0; }
    void make_dormant() { state_ = 4; }
    // The member's item becomes redundant: resolved with its set.
    void make_resolved() { make_redundant(); }
    bool redundant() const { return state_ == 1; }
    // The member is split from its set.
    bool split_from_set() const { return split_; }
    void set_split_from_set(bool s) { split_ = s; }
    // A mark that member searches skip.
    bool mark() const { return mark_; }
    void set_mark(bool m) { mark_ = m; }
    // The rigid set whose member list holds the membership, and the set in
    // which the membership was made.
    KLN3_set_g_node* set_gnode() const
    {
        auto* list = dynamic_cast<KLN3_si_node_list*>(owner());
        return list ? list->set_gnode() : nullptr;
    }
    KLN3_set_g_node* original_set() const { return original_set_ ? original_set_ : set_gnode(); }

private:
    KLN3_g_node* gnode_;
    int state_;
    bool split_ = false;
    bool mark_ = false;
    KLN3_set_g_node* original_set_ = nullptr;
};

inline int KLN3_set_g_node::n_si_up_to_state(int state)
{
    int n = 0;
    for (KLN3_node_iter it(&sinodes_); it.cur(); it.next())
        if (static_cast<KLN3_si_node*>(it.cur())->state() <= state)
            ++n;
    return n;
}

#endif
