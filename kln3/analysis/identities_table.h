#ifndef KLN3_ANALYSIS_IDENTITIES_TABLE_H
#define KLN3_ANALYSIS_IDENTITIES_TABLE_H

// Identity classes: the geometry nodes of a partition (or of a rigid set)
// that are the same geometry. A partition class writes its number onto its
// members' geometries. Only what the type-class upkeep uses is here: the
// table, the classes with their member and fixed-member lists, membership,
// merging and erasing.

#include "kln3/base/globals.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_g_node;
class KLN3_identity_class;
class KLN3_split_marker_g_node;
class KLN3_identity_node;
class KLN3_fixed_identity_node;
class KLN3_set_g_node;
class KLN3_split_marker_g_node;

class KLN3_API KLN3_iden_node_list : public KLN3_node_list {
public:
    explicit KLN3_iden_node_list(KLN3_identity_class* owner) : KLN3_node_list(""), m_owner(owner) {}
    KLN3_identity_class* owner() const { return m_owner; }
    KLN3_identity_node* head() const;

private:
    KLN3_identity_class* m_owner;
};

class KLN3_API KLN3_fixed_iden_node_list : public KLN3_node_list {
public:
    explicit KLN3_fixed_iden_node_list(KLN3_identity_class* owner) : KLN3_node_list(""), m_owner(owner) {}
    KLN3_identity_class* owner() const { return m_owner; }
    KLN3_fixed_identity_node* head() const;

private:
    KLN3_identity_class* m_owner;
};

class KLN3_API KLN3_identities_table : public KLN3_node_list {
public:
    explicit KLN3_identities_table(KLN3_set_g_node* owner = nullptr) : KLN3_node_list(""), m_owner(owner) {}
    KLN3_identities_table(const KLN3_identities_table&) = default;
    KLN3_identities_table& operator=(const KLN3_identities_table&) = default;
    ~KLN3_identities_table() override {}

    void initialise() { m_max_class = 0; }
    // Erases every class; counter 0.
    void clean_up();
    KLN3_identity_class* classes() const;
    KLN3_set_g_node* owner() const { return m_owner; }
    int max_class() const { return m_max_class; }
    int next_class() { return ++m_max_class; }

private:
    KLN3_set_g_node* m_owner;
    int m_max_class = 0;
};

class KLN3_API KLN3_identity_class : public KLN3_node, public KLN3_GLOBALS_ACCESSOR {
public:
    KLN3_identity_class(KLN3_kln3_globals& g, KLN3_identities_table* table);
    // Erases every member, then the class.
    void erase() override;

    KLN3_iden_node_list* members() { return &m_members; }
    KLN3_fixed_iden_node_list* fixed_members() { return &m_fixed_members; }
    int class_number() const { return m_class_number; }
    bool local() const { return m_table->owner() != nullptr; }
    // Takes in every member of other.
    void include(KLN3_identity_class* other);
    // The class a split made this one from, and the marker of that split.
    KLN3_identity_class* parent() const { return m_parent; }
    KLN3_split_marker_g_node* split_marker() const { return m_marker; }
    void set_parent(KLN3_identity_class* parent, KLN3_split_marker_g_node* marker)
    {
        m_parent = parent;
        m_marker = marker;
    }
    KLN3_identity_class* positioned_ancestor();
    bool common_positioned_ancestor(KLN3_identity_class* other);

private:
    KLN3_iden_node_list m_members;
    KLN3_fixed_iden_node_list m_fixed_members;
    int m_class_number;
    KLN3_identities_table* m_table;
    KLN3_identity_class* m_parent = nullptr;
    KLN3_split_marker_g_node* m_marker = nullptr;
};

class KLN3_API KLN3_identity_node : public KLN3_node {
public:
    KLN3_identity_node(KLN3_identity_class* c, KLN3_g_node* g);
    void erase() override;
    KLN3_g_node* gnode() const { return m_gnode; }
    KLN3_identity_class* identity_class() const;

private:
    KLN3_g_node* m_gnode;
};

class KLN3_API KLN3_fixed_identity_node : public KLN3_node {
public:
    KLN3_fixed_identity_node(KLN3_identity_class* c, KLN3_g_node* g)
        : KLN3_node(c->kln3_globals(), c->fixed_members(), nullptr), m_gnode(g)
    {
    }
    KLN3_g_node* gnode() const { return m_gnode; }

private:
    KLN3_g_node* m_gnode;
};

#endif
