#ifndef KLN3_ANALYSIS_DIRECTIONS_TABLE_H
#define KLN3_ANALYSIS_DIRECTIONS_TABLE_H

// The parallel classes of a partition (or of a rigid set): each groups the
// geometry nodes whose directions are known to be parallel, records which
// classes are perpendicular to it, and carries how many of its two angular
// freedoms are already removed. A partition class writes its number onto its
// members' geometries; a rigid set's classes are local and only mark the
// geometry node. Emptied partition classes wait in a spare list to be
// reused with their numbers.

#include "kln3/analysis/tc_stack.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/globals.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_d_node;
class KLN3_flagged_nodes;
class KLN3_g_node;
class KLN3_parallel_class;
class KLN3_parallel_node;
class KLN3_fixed_parallel_node;
class KLN3_perp_node;
class KLN3_perp_relation;
class KLN3_perpendicular_table;
class KLN3_set_g_node;
class KLN3_split_marker_g_node;
template <typename T>
class KLN3_flagged;

class KLN3_API KLN3_parallel_class_list : public KLN3_node_list {
public:
    explicit KLN3_parallel_class_list(KLN3_set_g_node* owner = nullptr) : m_owner(owner) {}

    KLN3_parallel_class* head() const;
    // The set that owns the table; null for a partition's table.
    KLN3_set_g_node* owner() const { return m_owner; }

private:
    KLN3_set_g_node* m_owner;
};

class KLN3_API KLN3_par_node_list : public KLN3_node_list {
public:
    explicit KLN3_par_node_list(KLN3_parallel_class* owner) : KLN3_node_list(""), m_owner(owner) {}
    KLN3_parallel_class* owner() const { return m_owner; }
    KLN3_parallel_node* head() const;
    // A class left without members and fixed members goes to the spare list
    // while it is reusable.
    void node_removed() override;

private:
    KLN3_parallel_class* m_owner;
};

class KLN3_API KLN3_fixed_par_node_list : public KLN3_node_list {
public:
    explicit KLN3_fixed_par_node_list(KLN3_parallel_class* owner) : KLN3_node_list(""), m_owner(owner) {}
    KLN3_parallel_class* owner() const { return m_owner; }
    KLN3_fixed_parallel_node* head() const;

private:
    KLN3_parallel_class* m_owner;
};

class KLN3_API KLN3_perp_node_list : public KLN3_node_list {
public:
    explicit KLN3_perp_node_list(KLN3_parallel_class* owner) : KLN3_node_list(""), m_owner(owner) {}
    KLN3_parallel_class* owner() const { return m_owner; }
    KLN3_perp_node* head() const;

private:
    KLN3_parallel_class* m_owner;
};

class KLN3_API KLN3_perp_rel_list : public KLN3_node_list {
public:
    KLN3_perp_rel_list() : KLN3_node_list("") {}
    KLN3_perp_relation* head() const;
};

class KLN3_API KLN3_directions_table : public KLN3_parallel_class_list {
public:
    explicit KLN3_directions_table(KLN3_set_g_node* owner = nullptr)
        : KLN3_parallel_class_list(owner), m_spare(owner)
    {
    }
    KLN3_directions_table(const KLN3_directions_table&) = delete;
    KLN3_directions_table& operator=(const KLN3_directions_table&) = delete;
    // Cleans up.
    ~KLN3_directions_table() override;

    void initialise() { m_max_class = 0; }
    // Erases all relations, then the spare classes, then the live ones.
    void clean_up();
    // A reused spare class (partition tables) or a new class.
    KLN3_parallel_class* create_parallel_class(KLN3_kln3_globals& g, KLN3_perpendicular_table* perp);
    // Merges another table's classes and relations into this one.
    void merge(KLN3_directions_table* other);
    // Moves a reusable class to the head of the spare list.
    void notify_of_empty_parallel_class(KLN3_parallel_class* c);
    // Erases every live class without members.
    void erase_empty_classes();
    bool check();

    // The first class, or null.
    KLN3_parallel_class* classes() const { return head(); }
    KLN3_perp_rel_list* perp_list() { return &m_perp_list; }
    KLN3_parallel_class_list* spare_list() { return &m_spare; }
    int max_class() const { return m_max_class; }
    int next_class() { return ++m_max_class; }

private:
    KLN3_perp_rel_list m_perp_list;
    int m_max_class = 0;
    KLN3_parallel_class_list m_spare;
};

class KLN3_API KLN3_parallel_class : public KLN3_node, public KLN3_GLOBALS_ACCESSOR {
public:
    // A new class at the end of the table's list, numbered from the table.
    KLN3_parallel_class(KLN3_kln3_globals& g, KLN3_directions_table* table);
    // Clears its reuse, erases its members and relations, leaves its list.
    void erase() override;

    KLN3_par_node_list* members() { return &m_members; }
    KLN3_fixed_par_node_list* fixed_members() { return &m_fixed_members; }
    KLN3_perp_node_list* perp_list() { return &m_perp_list; }
    int class_number() const { return m_class_number; }
    bool not_resolvable() const { return m_not_resolvable; }
    void set_not_resolvable(bool b = true) { m_not_resolvable = b; }
    bool contains_flip() const { return m_contains_flip; }
    void set_contains_flip() { m_contains_flip = true; }
    KLN3_parallel_class* parent() const { return m_parent; }
    KLN3_split_marker_g_node* split_marker() const { return m_marker; }
    void set_parent(KLN3_parallel_class* parent, KLN3_split_marker_g_node* marker)
    {
        m_parent = parent;
        m_marker = marker;
    }
    int angular_freedoms_removed() const { return m_angular_freedoms_removed; }
    void set_angular_freedoms_removed(int n) { m_angular_freedoms_removed = n; }
    bool angularly_well_defined() const { return m_angular_freedoms_removed == 2; }
    const KLN3_dir_3d& ang_freedoms_dir() const { return m_ang_freedoms_dir; }
    void set_ang_freedoms_dir(const KLN3_dir_3d& d) { m_ang_freedoms_dir = d; }
    KLN3_directions_table* directions_table() const { return m_table; }
    bool reusable_if_empty() const { return m_reusable_if_empty; }
    bool local() const { return m_table->owner() != nullptr; }
    KLN3_parallel_class* next() const { return static_cast<KLN3_parallel_class*>(KLN3_node::next()); }

    // Takes in every member, fixed member and perpendicular relation of
    // other (which must not be this class).
    void include(KLN3_parallel_class* other);
    KLN3_parallel_class* merge_perp_nodes(KLN3_parallel_class* other);
    void make_perp_relation(KLN3_parallel_class* other);
    bool perpendicular(KLN3_parallel_class* other);
    KLN3_parallel_class* mutual_perpendicular(KLN3_parallel_class* other, int graph);
    // The emptied class goes to the spare list while reusable.
    void member_removed();
    bool check();
    bool check_ang_freedoms_consistency(KLN3_parallel_class* other);
    void update_angularly_defined(KLN3_parallel_class* other);
    KLN3_parallel_class* positioned_ancestor();
    bool common_positioned_ancestor(KLN3_parallel_class* other);
    KLN3_g_node* fixed_gn();
    KLN3_g_node* fixed_gn_same_graph(KLN3_g_node* g);
    KLN3_g_node* unresolved_member();
    KLN3_g_node* unresolved_fixed_member();
    bool all_members_fixed();
    bool pure_direction_class();

    // Moves a fixed parallel node into this class's fixed list: at the tail
    // for a member of fixed status 5, at the head otherwise.
    void take_fixed_node(KLN3_fixed_parallel_node* f);

private:
    KLN3_par_node_list m_members;
    KLN3_fixed_par_node_list m_fixed_members;
    KLN3_perp_node_list m_perp_list;
    int m_class_number;
    bool m_not_resolvable = false;
    bool m_contains_flip = false;
    KLN3_parallel_class* m_parent = nullptr;
    KLN3_split_marker_g_node* m_marker = nullptr;
    int m_angular_freedoms_removed = 0;
    KLN3_dir_3d m_ang_freedoms_dir;
    KLN3_directions_table* m_table;
    bool m_reusable_if_empty = true;
};

class KLN3_API KLN3_parallel_node : public KLN3_node {
public:
    // Joins the class at the head of its members and records itself on the
    // geometry node.
    KLN3_parallel_node(KLN3_parallel_class* c, KLN3_g_node* g);
    // Appends the node to another class's member list.
    void move_to_list(KLN3_par_node_list* list);
    void erase() override;

    KLN3_g_node* gnode() const { return m_gnode; }
    KLN3_parallel_class* parallel_class() const;
    KLN3_parallel_node* next() const { return static_cast<KLN3_parallel_node*>(KLN3_node::next()); }

private:
    KLN3_g_node* m_gnode;
};

class KLN3_API KLN3_fixed_parallel_node : public KLN3_node {
public:
    KLN3_fixed_parallel_node(KLN3_parallel_class* c, KLN3_g_node* g);
    void erase() override;
    KLN3_g_node* gnode() const { return m_gnode; }
    KLN3_fixed_parallel_node* next() const { return static_cast<KLN3_fixed_parallel_node*>(KLN3_node::next()); }

private:
    KLN3_g_node* m_gnode;
};

class KLN3_API KLN3_perp_node : public KLN3_node {
public:
    KLN3_perp_node(KLN3_parallel_class* c, KLN3_perp_relation* relation);
    void erase() override;
    KLN3_perp_relation* relation() const { return m_relation; }
    KLN3_perp_node* partner() const { return m_partner; }
    void set_partner(KLN3_perp_node* p) { m_partner = p; }
    // The class across the relation.
    KLN3_parallel_class* other_class() const;
    KLN3_perp_node* next() const { return static_cast<KLN3_perp_node*>(KLN3_node::next()); }

private:
    KLN3_perp_relation* m_relation;
    KLN3_perp_node* m_partner = nullptr;
};

class KLN3_API KLN3_perp_relation : public KLN3_node {
public:
    KLN3_perp_relation(KLN3_parallel_class* a, KLN3_parallel_class* b);
    void erase() override;
    KLN3_perp_node* perp_node() const { return m_perp_node; }

private:
    KLN3_perp_node* m_perp_node = nullptr;
};

// Merges the parallel classes of two nodes for a new parallel constraint and
// makes the constraint (a's add_constraint, type 4); the new dimension.
KLN3_API KLN3_d_node* KLN3_add_parallel_and_merge_classes(KLN3_perpendicular_table* perp, KLN3_g_node* a,
                                                         KLN3_g_node* b, bool flag, int alignment);
// Spreads angular definition along perpendicular relations from the classes
// on the work stack; done marks the classes already handled.
KLN3_API void KLN3_propagate_angular_freedoms(KLN3_g3_globals& g, KLN3_tc_stack<KLN3_parallel_class*>& work,
                                              KLN3_flagged<KLN3_parallel_class*>& done);

#endif
