#ifndef KLN3_ANALYSIS_TC_H_NODE_H
#define KLN3_ANALYSIS_TC_H_NODE_H

// The class-side records of a type class: a bond record (tc_h node) for each
// dimension end whose geometry is a member of the class, paired with the
// record of the dimension's other end in that end's class; star records
// that also hold the star's third geometry; ladder records of bond records;
// and the defining bonds, the dimensions that made members identical.

#include "kln3/analysis/apr_node.h"
#include "kln3/analysis/tc_stack.h"
#include "kln3/include/kln3_export.h"

class KLN3_d_node;
class KLN3_g_node;
class KLN3_h_node;
class KLN3_tc_h_node;
class KLN3_tc_ladder_node;
class KLN3_type_class;
class KLN3_type_node;
class KLN3_v_node;

class KLN3_API KLN3_tc_h_node_list : public KLN3_ap_node_list {
public:
    explicit KLN3_tc_h_node_list(KLN3_type_class* owner) : KLN3_ap_node_list("tc_h_node_list"), m_owner(owner) {}
    KLN3_type_class* owner() const { return m_owner; }
    KLN3_tc_h_node* head() const;

private:
    KLN3_type_class* m_owner;
};

class KLN3_API KLN3_tc_ladder_node_list : public KLN3_ap_node_list {
public:
    explicit KLN3_tc_ladder_node_list(KLN3_type_class* owner)
        : KLN3_ap_node_list("tc_ladder_node_list"), m_owner(owner)
    {
    }
    KLN3_type_class* owner() const { return m_owner; }

private:
    KLN3_type_class* m_owner;
};

class KLN3_API KLN3_tc_def_node_list : public KLN3_ap_node_list {
public:
    explicit KLN3_tc_def_node_list(KLN3_type_class* owner) : KLN3_ap_node_list("tc_def_list"), m_owner(owner) {}
    KLN3_type_class* owner() const { return m_owner; }

private:
    KLN3_type_class* m_owner;
};

class KLN3_API KLN3_tc_h_node : public KLN3_ap_node {
public:
    // An active record with no partner and no ladder node; the record of a
    // dimension's first end registers itself with the dimension.
    KLN3_tc_h_node(KLN3_kln3_globals& g, KLN3_h_node* h, KLN3_tc_h_node_list* list, KLN3_type_node* type_node);

protected:
    // Moves the ladder node along into the new class's ladder list.
    void do_move_to_list(KLN3_node_list* list, KLN3_node* before) override;

public:
    ~KLN3_tc_h_node() override;
    // Erases the partner first, unregisters from the dimension, erases the
    // ladder node, then itself.
    void erase() override;
    void activate() override;
    void passify() override;
    // The star's third geometry node for a star record, else null.
    virtual KLN3_g_node* star_third_node() const { return nullptr; }

    KLN3_h_node* h_node() const { return m_h_node; }
    void set_h_node(KLN3_h_node* h) { m_h_node = h; }
    KLN3_tc_h_node* partner() const { return m_partner; }
    void set_partner(KLN3_tc_h_node* p) { m_partner = p; }
    KLN3_type_node* type_node() const { return m_type_node; }
    void set_type_node(KLN3_type_node* t) { m_type_node = t; }
    KLN3_tc_ladder_node* ladder_node() const { return m_ladder_node; }
    void set_ladder_node(KLN3_tc_ladder_node* l) { m_ladder_node = l; }
    KLN3_d_node* d_node() const;
    KLN3_type_class* type_class() const;
    KLN3_tc_h_node* next() const { return static_cast<KLN3_tc_h_node*>(KLN3_node::next()); }

    // The dimensions of the record (a star's three), and the paths that tie
    // its other geometries to their classes' fixed members.
    void collect_fixing_bonds(KLN3_tc_stack<KLN3_v_node*>* out);

private:
    KLN3_h_node* m_h_node;
    KLN3_tc_h_node* m_partner = nullptr;
    KLN3_type_node* m_type_node;
    KLN3_tc_ladder_node* m_ladder_node = nullptr;
};

class KLN3_API KLN3_tc_star_h_node : public KLN3_tc_h_node {
public:
    KLN3_tc_star_h_node(KLN3_kln3_globals& g, KLN3_h_node* h, KLN3_tc_h_node_list* list, KLN3_type_node* type_node,
                        KLN3_g_node* third)
        : KLN3_tc_h_node(g, h, list, type_node), m_third(third)
    {
    }
    KLN3_g_node* star_third_node() const override { return m_third; }

private:
    KLN3_g_node* m_third;
};

class KLN3_API KLN3_tc_ladder_node : public KLN3_ap_node {
public:
    // In the ladder list of the record's class, passive when the record is.
    KLN3_tc_ladder_node(KLN3_kln3_globals& g, KLN3_tc_h_node* record);
    ~KLN3_tc_ladder_node() override;
    // Clears the record's pointer, then erases the node.
    void erase() override;
    KLN3_tc_h_node* tc_h_node() const { return m_record; }
    void detach() { m_record = nullptr; }

private:
    KLN3_tc_h_node* m_record;
};

class KLN3_API KLN3_tc_def_node : public KLN3_ap_node {
public:
    KLN3_tc_def_node(KLN3_kln3_globals& g, KLN3_tc_def_node_list* list, KLN3_d_node* d, int family);
    ~KLN3_tc_def_node() override;
    // Clears the dimension's record, then erases the node.
    void erase() override;
    KLN3_d_node* d_node() const { return m_d_node; }
    int family() const { return m_family; }
    void set_family(int f) { m_family = f; }
    KLN3_tc_def_node* next() const { return static_cast<KLN3_tc_def_node*>(KLN3_node::next()); }

private:
    KLN3_d_node* m_d_node;
    int m_family;
};

#endif
