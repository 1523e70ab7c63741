#ifndef KLN3_API_RNVG_NODE_H
#define KLN3_API_RNVG_NODE_H

// The assembly-motion library's pair nodes beside the solver's graph. A
// pair node (conveyor, motor, force, torque, spring, as the library derives
// it) is tied to one or two geometry nodes; each tie is a half-bond kept in
// the tie list of the geometry node's assembly data. The virtual operations
// of the pair node keep the node's five and add rnv_node_type after them:
// the library's classes rely on that order.

#include "kln3/base/globals.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_g_node;
class KLN3_hrnv_node_list;
class KLN3_rnvg_node;

// A list of pair nodes; the library derives its own lists from it.
class KLN3_API KLN3_rnvg_node_list : public KLN3_node_list {
public:
    explicit KLN3_rnvg_node_list(const char* name = nullptr) : KLN3_node_list(name) {}
};

// The tie of a pair node at one geometry node.
class KLN3_API KLN3_hrnv_node : public KLN3_node {
public:
    // Gives the geometry node its assembly data and tie list when it has
    // none, and joins that list.
    KLN3_hrnv_node(KLN3_rnvg_node* pair, KLN3_g_node* g);
    // A tie erased with its geometry node's data leaves its pair node
    // without that tie, so the pair never reaches a freed tie.
    ~KLN3_hrnv_node() override;

    KLN3_rnvg_node* pair_node() const { return m_pair; }
    // The tie list the tie is on, and the geometry node that owns it.
    KLN3_hrnv_node_list* owner() const;
    KLN3_g_node* geometry_node() const;

private:
    KLN3_rnvg_node* m_pair;
};

class KLN3_API KLN3_rnvg_node : public KLN3_node, public KLN3_GLOBALS_ACCESSOR {
public:
    // Joins the list and ties the node to each geometry node given (either
    // may be null); external is the library's own object.
    KLN3_rnvg_node(KLN3_kln3_globals& g, void* external, KLN3_g_node* g1, KLN3_g_node* g2,
                   KLN3_rnvg_node_list* list);

    // Tells the library, erases both ties, then the node.
    void erase() override;
    // The library's kind of node; -1 for a node of this library.
    virtual int rnv_node_type() { return -1; }

    KLN3_hrnv_node* hrnv1() const { return m_hrnv1; }
    KLN3_hrnv_node* hrnv2() const { return m_hrnv2; }
    void set_hrnv1(KLN3_hrnv_node* h) { m_hrnv1 = h; }
    void set_hrnv2(KLN3_hrnv_node* h) { m_hrnv2 = h; }
    // The geometry node of each tie, or null when the tie is absent.
    KLN3_g_node* g1() const;
    KLN3_g_node* g2() const;
    void* external() const { return m_external; }

private:
    KLN3_hrnv_node* m_hrnv1 = nullptr;
    KLN3_hrnv_node* m_hrnv2 = nullptr;
    void* m_external;
};

#endif
