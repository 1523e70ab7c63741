#ifndef KLN3_ANALYSIS_RELATIONSHIP_NODE_H
#define KLN3_ANALYSIS_RELATIONSHIP_NODE_H

// Relations between type classes. Each relation is a pair of partner nodes,
// one in a relationship list of each class: angles, rigid angles and
// perpendicularities between direction classes (angled nodes);
// coincidences between position classes (a coincidence node in the smaller
// class, a coi node in the bigger one) and distances (distance nodes). A
// relation is usually carried by the two ends of a dimension, one end on
// each node; without a dimension it is implied by fixed geometry or by a
// rigid set. Erasing one node of a pair erases its partner.

#include "kln3/analysis/apr_node.h"
#include "kln3/include/kln3_export.h"

class KLN3_angled_node;
class KLN3_coi_node;
class KLN3_coincidence_node;
class KLN3_d_node;
class KLN3_distance_node;
class KLN3_h_node;
class KLN3_rel_node_list;
class KLN3_set_g_node;
class KLN3_type_class;

// How a relation holds: 0 carried by a dimension, 1 implied by fixed
// geometry, 2 implied by a rigid set, 3 implied by nothing.
enum KLN3_relationship_imp_status : int {
    KLN3_REL_DIRECT = 0,
    KLN3_REL_IMPLIED_BY_FIXED = 1,
    KLN3_REL_IMPLIED_BY_SET = 2,
    KLN3_REL_IMPLIED_BY_NOTHING = 3
};

// The kind of an angled relation.
enum KLN3_tc_angle_type : int { KLN3_TC_ANGLE = 0, KLN3_TC_RIGID_ANGLE = 1, KLN3_TC_PERPENDICULAR = 2 };

class KLN3_API KLN3_relationship_node : public KLN3_ap_node {
public:
    // An active node in the list, carried by the end (or by none).
    KLN3_relationship_node(KLN3_kln3_globals& g, KLN3_rel_node_list* list, KLN3_h_node* h);

protected:
    void do_move_to_list(KLN3_node_list* list, KLN3_node* before) override;

public:
    ~KLN3_relationship_node() override;
    // The end forgets the node, the partner is erased too, the node leaves
    // its list.
    void erase() override;
    void activate() override;
    void passify() override;
    virtual KLN3_angled_node* angled_node() { return nullptr; }
    virtual KLN3_distance_node* distance_node() { return nullptr; }
    virtual KLN3_coi_node* coi_node() { return nullptr; }
    virtual KLN3_coincidence_node* coincidence_node() { return nullptr; }

    KLN3_h_node* h_node() const { return m_h_node; }
    void set_h_node(KLN3_h_node* h) { m_h_node = h; }
    KLN3_d_node* d_node() const;
    KLN3_set_g_node* implying_set() const { return m_implying_set; }
    void set_implying_set(KLN3_set_g_node* s) { m_implying_set = s; }
    bool implied_by_fixed() const { return m_implied_by_fixed; }
    void set_implied_by_fixed(bool b) { m_implied_by_fixed = b; }
    KLN3_relationship_node* other() const { return m_other; }
    void set_other(KLN3_relationship_node* n) { m_other = n; }
    KLN3_relationship_imp_status implied_by_status() const;

    KLN3_rel_node_list* list() const;
    KLN3_type_class* my_class() const;
    KLN3_type_class* my_other_class() const;
    KLN3_relationship_node* next() const { return static_cast<KLN3_relationship_node*>(KLN3_node::next()); }

    // Adds the node to its class's cache of its kind.
    void update_caching();
    // The kind of the relation for a lookup: a dimension type and whether
    // rigid (from the bond, or from the list of a bond-less node).
    void relation_kind(int* type, bool* rigid) const;
    // Moves the node into a class, unless the class already has a better
    // relation of the same kind with the partner class.
    void merge_into(KLN3_type_class* c);

private:
    // Takes the node (and its partner) out of the caches of its kind.
    void remove_from_caches();
    void add_to_caches();

    KLN3_h_node* m_h_node;
    KLN3_set_g_node* m_implying_set = nullptr;
    bool m_implied_by_fixed = false;
    KLN3_relationship_node* m_other = nullptr;
};

// A relationship list of a class, with the component code of the classes it
// relates to (1 for angled lists, 0 for distance lists).
class KLN3_API KLN3_rel_node_list : public KLN3_ap_node_list {
public:
    KLN3_rel_node_list(KLN3_type_class* owner, int code, const char* name)
        : KLN3_ap_node_list(name), m_owner(owner), m_code(code)
    {
    }

    KLN3_type_class* owner() const { return m_owner; }
    int g_comp() const { return m_code; }
    KLN3_relationship_node* head() const { return static_cast<KLN3_relationship_node*>(KLN3_node_list::head()); }

    // Moves direct relationship nodes to the classes that now hold their
    // bonds' ends.
    void fix_up_relationships();
    // Erases implied nodes: status 1 when no set is given, status 2 when one
    // is, status 3 always.
    void remove_implied_relationships(KLN3_set_g_node* set);
    // The first node whose partner lies in the class, searching all nodes or
    // only the active ones.
    KLN3_relationship_node* find_partner_in(const KLN3_type_class* c, bool active_only) const;

private:
    KLN3_type_class* m_owner;
    int m_code;
};

class KLN3_API KLN3_angled_node_list : public KLN3_rel_node_list {
public:
    explicit KLN3_angled_node_list(KLN3_type_class* owner) : KLN3_rel_node_list(owner, 1, "angled_node_list") {}
};

class KLN3_API KLN3_coi_node_list : public KLN3_rel_node_list {
public:
    KLN3_coi_node_list(KLN3_type_class* owner, int code) : KLN3_rel_node_list(owner, code, "coi_node_list") {}
};

class KLN3_API KLN3_coincidence_node_list : public KLN3_rel_node_list {
public:
    KLN3_coincidence_node_list(KLN3_type_class* owner, int code)
        : KLN3_rel_node_list(owner, code, "coincidence_node_list")
    {
    }
};

class KLN3_API KLN3_distance_node_list : public KLN3_rel_node_list {
public:
    explicit KLN3_distance_node_list(KLN3_type_class* owner) : KLN3_rel_node_list(owner, 0, "distance_node_list") {}
};

class KLN3_API KLN3_angled_node : public KLN3_relationship_node {
public:
    KLN3_angled_node(KLN3_kln3_globals& g, KLN3_angled_node_list* list, KLN3_tc_angle_type type)
        : KLN3_relationship_node(g, list, nullptr), m_angle_type(type)
    {
    }

    KLN3_angled_node* angled_node() override { return this; }
    KLN3_tc_angle_type angle_type() const { return m_angle_type; }
    bool is_angle() const { return m_angle_type == KLN3_TC_ANGLE; }
    bool is_rigid_angle() const { return m_angle_type == KLN3_TC_RIGID_ANGLE; }
    bool is_perpendicular() const { return m_angle_type == KLN3_TC_PERPENDICULAR; }

private:
    KLN3_tc_angle_type m_angle_type;
};

class KLN3_API KLN3_coi_node : public KLN3_relationship_node {
public:
    KLN3_coi_node(KLN3_kln3_globals& g, KLN3_coi_node_list* list, KLN3_h_node* h)
        : KLN3_relationship_node(g, list, h)
    {
    }

    KLN3_coi_node* coi_node() override { return this; }
    KLN3_coincidence_node* coincidence_node() override;
};

class KLN3_API KLN3_coincidence_node : public KLN3_relationship_node {
public:
    KLN3_coincidence_node(KLN3_kln3_globals& g, KLN3_coi_node* partner, KLN3_coincidence_node_list* list,
                          KLN3_h_node* h);

    KLN3_coincidence_node* coincidence_node() override { return this; }
    KLN3_coi_node* coi_node() override;
};

class KLN3_API KLN3_distance_node : public KLN3_relationship_node {
public:
    KLN3_distance_node(KLN3_kln3_globals& g, KLN3_distance_node_list* list, KLN3_h_node* h)
        : KLN3_relationship_node(g, list, h)
    {
    }

    KLN3_distance_node* distance_node() override { return this; }
};

// Whether the existing end keeps a relation that the new end would also make
// (true), or the new end takes it over (false).
KLN3_API bool KLN3_prefer_bond(KLN3_h_node* existing, KLN3_h_node* fresh);

#endif
