#ifndef KLN3_SOLVE_SET_G_NODE_H
#define KLN3_SOLVE_SET_G_NODE_H

// The node of a rigid set, and the set-instance nodes that record each
// member's membership. The active memberships and the dormant ones are kept
// in two lists of the set.
//
// Only the part that the transmit writer uses is declared so far; the
// classes grow with the rigid sets.

#include "kln3/nodes/g_node.h"

#include <vector>

class KLN3_direction_alignment_table;
class KLN3_split_marker_g_node;
class KLN3_directions_table;
class KLN3_same_centres_table;
class KLN3_types_table;
class KLN3_types_tables;

class KLN3_API KLN3_set_g_node : public KLN3_g_node {
public:
    KLN3_set_g_node(KLN3_kln3_globals& g, KLN3_node_list* owner, KLN3_geometry_type_bp type_bp, KLN3_geometry* geometry)
        : KLN3_g_node(g, owner, KLN3_GT_SET, type_bp, geometry)
    {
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

    // The number of the class of sets that ended the last evaluation with
    // the same rigid transform (0: not moved).
    int transform_class_number() const { return transform_class_number_; }
    void set_transform_class_number(int n) { transform_class_number_ = n; }
    // Adds a user resolve bias of the type with the weight to the set.
    bool add_user_bias(KLN3_res_bias_type type, double weight)
    {
        return KLN3_g_node::add_user_bias(type, weight, 0);
    }

    KLN3_node_list* sinodes() { return &sinodes_; }
    KLN3_node_list* dormant_sinodes() { return &dormant_sinodes_; }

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

private:
    int transform_class_number_ = 0;
    KLN3_node_list sinodes_;
    KLN3_node_list dormant_sinodes_;
    KLN3_types_tables* local_types_tables_ = nullptr;
    KLN3_directions_table* dir_table_ = nullptr;
    KLN3_same_centres_table* same_centres_table_ = nullptr;
    KLN3_direction_alignment_table* direction_alignment_table_ = nullptr;
    std::vector<KLN3_split_marker_g_node*> markers_;
    int compute_accuracy_ = 5;
};

// One member's membership of a rigid set.
class KLN3_API KLN3_si_node : public KLN3_node {
public:
    KLN3_si_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_g_node* member, bool dormant)
        : KLN3_node(g, owner, nullptr), gnode_(member), dormant_(dormant)
    {
    }

    KLN3_g_node* gnode() const { return gnode_; }
    bool dormant() const { return dormant_; }
    void set_dormant(bool d) { dormant_ = d; }
    // The member is split from its set.
    virtual bool split_from_set() { return split_from_set_; }
    void set_split_from_set(bool on) { split_from_set_ = on; }
    // A mark that member searches skip.
    bool mark() const { return mark_; }
    void set_mark(bool m) { mark_ = m; }

private:
    KLN3_g_node* gnode_;
    bool dormant_;
    bool mark_ = false;
    bool split_from_set_ = false;
};

#endif
