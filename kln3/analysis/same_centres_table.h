#ifndef KLN3_ANALYSIS_SAME_CENTRES_TABLE_H
#define KLN3_ANALYSIS_SAME_CENTRES_TABLE_H

// The same-centre classes of a partition (or of a rigid set): each groups the
// geometry nodes whose centres are known to coincide. A partition class
// writes its number onto its members' geometries; a rigid set's classes are
// local. Emptied classes are not reused.

#include "kln3/analysis/tc_stack.h"
#include "kln3/base/globals.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_g_node;
class KLN3_same_centre_class;
class KLN3_same_centre_node;
class KLN3_set_g_node;
class KLN3_split_marker_g_node;

class KLN3_API KLN3_sc_node_list : public KLN3_node_list {
public:
    explicit KLN3_sc_node_list(KLN3_same_centre_class* owner) : KLN3_node_list(""), m_owner(owner) {}
    KLN3_same_centre_class* owner() const { return m_owner; }
    KLN3_same_centre_node* head() const;
    // The first member whose geometry node is not resolved, or null.
    KLN3_same_centre_node* non_resolved() const;

private:
    KLN3_same_centre_class* m_owner;
};

class KLN3_API KLN3_same_centres_table : public KLN3_node_list {
public:
    explicit KLN3_same_centres_table(KLN3_set_g_node* owner = nullptr) : KLN3_node_list(""), m_owner(owner) {}
    KLN3_same_centres_table(const KLN3_same_centres_table& other)
        : KLN3_node_list(other), m_owner(other.m_owner), m_max_class(other.m_max_class),
          m_distanced_centre_classes(other.m_distanced_centre_classes)
    {
    }
    KLN3_same_centres_table& operator=(const KLN3_same_centres_table& other)
    {
        KLN3_node_list::operator=(other);
        m_owner = other.m_owner;
        m_max_class = other.m_max_class;
        m_distanced_centre_classes = other.m_distanced_centre_classes;
        return *this;
    }
    ~KLN3_same_centres_table() override {}

    void initialise() { m_max_class = 0; }
    // Erases every class and restarts the numbers.
    void clean_up();
    // Merges another table's classes into this one.
    void merge(KLN3_same_centres_table* other);
    void erase_empty_classes();

    KLN3_same_centre_class* classes() const;
    KLN3_set_g_node* owner() const { return m_owner; }
    int max_class() const { return m_max_class; }
    int next_class() { return ++m_max_class; }
    KLN3_tc_stack<int>* distanced_centre_classes() { return &m_distanced_centre_classes; }

private:
    KLN3_set_g_node* m_owner;
    int m_max_class = 0;
    KLN3_tc_stack<int> m_distanced_centre_classes;
};

class KLN3_API KLN3_same_centre_class : public KLN3_node, public KLN3_GLOBALS_ACCESSOR {
public:
    // A new class at the end of the table's list, numbered from the table.
    KLN3_same_centre_class(KLN3_kln3_globals& g, KLN3_same_centres_table* table);
    // Erases every member, then the class.
    void erase() override;

    KLN3_sc_node_list* members() { return &m_members; }
    int class_number() const { return m_class_number; }
    KLN3_same_centre_class* parent() const { return m_parent; }
    void set_parent(KLN3_same_centre_class* parent, KLN3_split_marker_g_node* marker)
    {
        m_parent = parent;
        m_marker = marker;
    }
    bool local() const { return m_table->owner() != nullptr; }
    KLN3_same_centres_table* table() const { return m_table; }
    KLN3_same_centre_class* next() const { return static_cast<KLN3_same_centre_class*>(KLN3_node::next()); }

    // Takes in every member of other (which must not be this class).
    void include(KLN3_same_centre_class* other);
    // The first member that is fixed and not dragged, or null.
    KLN3_g_node* fixed_gn();
    KLN3_same_centre_class* positioned_ancestor();
    bool common_positioned_ancestor(KLN3_same_centre_class* other);

private:
    KLN3_sc_node_list m_members;
    int m_class_number;
    KLN3_same_centre_class* m_parent = nullptr;
    KLN3_split_marker_g_node* m_marker = nullptr;
    KLN3_same_centres_table* m_table;
};

class KLN3_API KLN3_same_centre_node : public KLN3_node {
public:
    KLN3_same_centre_node(KLN3_same_centre_class* c, KLN3_g_node* g);
    void move_to_list(KLN3_sc_node_list* list);
    void erase() override;
    KLN3_g_node* gnode() const { return m_gnode; }
    KLN3_same_centre_class* same_centre_class() const;
    KLN3_same_centre_node* next() const { return static_cast<KLN3_same_centre_node*>(KLN3_node::next()); }

private:
    KLN3_g_node* m_gnode;
};

#endif
