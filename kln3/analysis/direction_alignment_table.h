#ifndef KLN3_ANALYSIS_DIRECTION_ALIGNMENT_TABLE_H
#define KLN3_ANALYSIS_DIRECTION_ALIGNMENT_TABLE_H

// Direction alignment classes: direction-bearing geometry nodes whose
// directions are known to be parallel, each membership carrying a sign (+1
// or -1) so that two members point the same way exactly when their signs
// agree. A partition keeps one table per table family (0, 1 and 2), a rigid
// set a local one (family 5). While a partition table writes signs, every
// member's geometry carries its class number times its sign for the table's
// family.

#include "kln3/analysis/tt_type.h"
#include "kln3/base/globals.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_direction_alignment_class;
class KLN3_direction_alignment_node;
class KLN3_g_node;
class KLN3_set_g_node;

class KLN3_API KLN3_direction_alignment_node_list : public KLN3_node_list {
public:
    explicit KLN3_direction_alignment_node_list(KLN3_direction_alignment_class* owner)
        : KLN3_node_list(""), m_owner(owner)
    {
    }
    KLN3_direction_alignment_class* owner() const { return m_owner; }
    KLN3_direction_alignment_node* head() const;

private:
    KLN3_direction_alignment_class* m_owner;
};

class KLN3_API KLN3_direction_alignment_table : public KLN3_node_list {
public:
    KLN3_direction_alignment_table(int family, KLN3_set_g_node* owner)
        : KLN3_node_list(""), m_owner(owner), m_tt_type(family)
    {
    }
    KLN3_direction_alignment_table(const KLN3_direction_alignment_table&) = default;
    KLN3_direction_alignment_table& operator=(const KLN3_direction_alignment_table&) = default;
    ~KLN3_direction_alignment_table() override {}

    void initialise()
    {
        m_max_class = 0;
        m_updates_enabled = true;
    }
    // Erases every class; counter 0.
    void clean_up();
    // Erases the passive members of every class and the classes left empty.
    void erase_empty_classes();
    // Erases the empty classes and stops writing signs onto geometries.
    void disable_updates();
    // Makes dest a copy of this table's classes that have members.
    void copy_to(KLN3_direction_alignment_table* dest);
    // The family whose holders keep alignment memberships for a family.
    static int map_to_created(const KLN3_g3_globals& g, int family);

    KLN3_direction_alignment_class* classes() const;
    KLN3_set_g_node* owner() const { return m_owner; }
    int tt_type() const { return m_tt_type; }
    int max_class() const { return m_max_class; }
    int next_class() { return ++m_max_class; }
    bool update_geometry_signs() const { return m_updates_enabled && !m_owner; }

private:
    KLN3_set_g_node* m_owner;
    int m_tt_type;
    int m_max_class = 0;
    bool m_updates_enabled = true;
};

class KLN3_API KLN3_direction_alignment_class : public KLN3_node, public KLN3_GLOBALS_ACCESSOR {
public:
    KLN3_direction_alignment_class(KLN3_kln3_globals& g, KLN3_direction_alignment_table* table);
    // A copy of source in table, with its number, mark and members.
    KLN3_direction_alignment_class(KLN3_kln3_globals& g, KLN3_direction_alignment_table* table,
                                   KLN3_direction_alignment_class* source);
    // Erases every member, then the class.
    void erase() override;

    KLN3_direction_alignment_node_list* members() { return &m_members; }
    const KLN3_direction_alignment_node_list* cmembers() const { return &m_members; }
    int class_number() const { return m_class_number; }
    bool not_resolvable() const { return m_not_resolvable; }
    void set_not_resolvable() { m_not_resolvable = true; }
    KLN3_direction_alignment_table* table() const { return m_table; }
    bool local() const { return m_table->owner() != nullptr; }
    int tt_type() const { return m_table->tt_type(); }
    bool update_geometry_signs() const { return m_table->update_geometry_signs() && !local(); }
    KLN3_direction_alignment_class* next() const
    {
        return static_cast<KLN3_direction_alignment_class*>(KLN3_node::next());
    }

    // Takes in other's members, negating their signs when flip is set.
    void include(KLN3_direction_alignment_class* other, bool flip);
    // Erases the members that are passive in their sets; true when none is left.
    bool clear_passives();

private:
    KLN3_direction_alignment_node_list m_members;
    int m_class_number;
    bool m_not_resolvable = false;
    KLN3_direction_alignment_table* m_table;
};

class KLN3_API KLN3_direction_alignment_node : public KLN3_node {
public:
    // Sign +1, recorded in the geometry's holder for the current family (the
    // local holder for a local class).
    KLN3_direction_alignment_node(KLN3_direction_alignment_class* c, KLN3_g_node* g);
    // A copy of source in c, with its sign.
    KLN3_direction_alignment_node(KLN3_direction_alignment_class* c, KLN3_direction_alignment_node* source);
    // Appends the node to another class's list, negating the sign when flip.
    void move_to_list(KLN3_direction_alignment_node_list* list, bool flip);
    void erase() override;

    KLN3_g_node* gnode() const { return m_gnode; }
    int sign() const { return m_sign; }
    void set_sign(int s) { m_sign = s; }
    KLN3_direction_alignment_class* direction_alignment_class() const;
    int tt_type() const { return direction_alignment_class()->tt_type(); }
    KLN3_direction_alignment_node* next() const { return static_cast<KLN3_direction_alignment_node*>(KLN3_node::next()); }
    // The geometry's number for the class's table family: sign times number.
    void update_geometry();

private:
    void join(KLN3_direction_alignment_class* c);

    KLN3_g_node* m_gnode;
    int m_sign;
};

#endif
