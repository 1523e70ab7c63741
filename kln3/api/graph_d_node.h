#ifndef KLN3_API_GRAPH_D_NODE_H
#define KLN3_API_GRAPH_D_NODE_H

// Some walks of the solver (the ladder analysis of pre-resolving, the
// merging of rigid mates) see the dimensions of the model as the edges of
// an undirected graph whose vertices are the basic geometry nodes. A graph
// d node is one such edge: it stands for one dimension node and owns a
// graph h node at each end, kept in the graph h list of the geometry node
// at that end. The two ends are each other's partner. The ladder kinds
// derive from these classes and answer the casts below with themselves.

#include "kln3/analysis/apr_node.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_basic_g_node;
class KLN3_d_node;
class KLN3_graph_d_node;
class KLN3_h_node;
class KLN3_ladder_graph_d_node;
class KLN3_ladder_graph_h_node;

// The graph h nodes at one basic geometry node.
class KLN3_API KLN3_graph_h_node_list : public KLN3_ap_node_list {
public:
    explicit KLN3_graph_h_node_list(KLN3_basic_g_node* owner) : KLN3_ap_node_list(nullptr), m_owner(owner) {}

    KLN3_basic_g_node* owner_node() const { return m_owner; }

private:
    KLN3_basic_g_node* m_owner;
};

// The graph d nodes of one walk.
class KLN3_API KLN3_graph_d_node_list : public KLN3_node_list {
public:
    explicit KLN3_graph_d_node_list(const char* name = nullptr) : KLN3_node_list(name) {}
};

// One end of a graph d node.
class KLN3_API KLN3_graph_h_node : public KLN3_ap_node {
public:
    // Joins the graph h list of the h node's end (made when missing), with no
    // partner yet.
    KLN3_graph_h_node(KLN3_h_node* h, KLN3_graph_d_node* owner);

    int creation_number() const override { return 0; }
    void set_creation_number(int) override {}
    virtual KLN3_ladder_graph_h_node* ladder_graph_h_node() { return nullptr; }

    KLN3_h_node* h_node() const { return m_h; }
    KLN3_graph_h_node* partner() const { return m_partner; }
    void set_partner(KLN3_graph_h_node* p) { m_partner = p; }
    KLN3_graph_d_node* owner_node() const { return m_owner; }

private:
    KLN3_h_node* m_h;
    KLN3_graph_h_node* m_partner = nullptr;
    KLN3_graph_d_node* m_owner;
};

class KLN3_API KLN3_graph_d_node : public KLN3_node {
public:
    // Joins the list, makes a graph h node at each end of the dimension in
    // the graph h list of that end's geometry node, and records itself in
    // the dimension node.
    KLN3_graph_d_node(KLN3_kln3_globals& g, KLN3_d_node* d, KLN3_graph_d_node_list* list);

    // Clears the dimension's record of the node, erases the partner end,
    // then the first end, then the node.
    void erase() override;
    int creation_number() const override { return 0; }
    void set_creation_number(int) override {}
    virtual KLN3_ladder_graph_d_node* ladder_graph_d_node() { return nullptr; }

    KLN3_d_node* d_node() const { return m_d; }
    // The end at the dimension's first h node; the other end is its partner.
    KLN3_graph_h_node* first() const { return m_first; }

private:
    KLN3_d_node* m_d;
    KLN3_graph_h_node* m_first = nullptr;
};

#endif
