#ifndef KLN3_GRAPH_SPLIT_GRAPH_H
#define KLN3_GRAPH_SPLIT_GRAPH_H

// The split graph of one connected piece of a stuck partition, on which the
// graph splitting looks for articulation vertices and separation pairs.
//
// A vertex stands for one geometry node together with the nodes that are
// splitting-equivalent to it; an arc stands for a constraint between two
// vertices (its half-bond), for a link between two dependees of one
// dependent, for a link between two members of a rigid set, or for half of
// a virtual edge made while the graph is decomposed. Components collect the
// arcs of one piece of the decomposition through wrapper entries.
//
// Every record is a node of a list of its own kind. A record made without a
// position becomes the head of its list, so a list read from the head's
// predecessor backwards gives the records in the order they were made.

#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_basic_g_node;
class KLN3_g_node;
class KLN3_h_node;
class KLN3_set_g_node;
class KLN3_split_component;
class KLN3_split_edge;
class KLN3_split_edge_wrapper_node;
class KLN3_split_vertex;

class KLN3_API KLN3_split_vertex_list : public KLN3_node_list {
public:
    using KLN3_node_list::KLN3_node_list;
};

class KLN3_API KLN3_split_edge_list : public KLN3_node_list {
public:
    using KLN3_node_list::KLN3_node_list;
};

class KLN3_API KLN3_split_component_list : public KLN3_node_list {
public:
    using KLN3_node_list::KLN3_node_list;
};

class KLN3_API KLN3_split_edge_wrapper_node_list : public KLN3_node_list {
public:
    using KLN3_node_list::KLN3_node_list;
};

// One vertex of the split graph with its depth-first data.
class KLN3_API KLN3_split_vertex : public KLN3_node {
public:
    // A new vertex at the head of the list. The lowpoints and the children
    // start as the vertex itself.
    KLN3_split_vertex(KLN3_kln_globals& g, KLN3_split_vertex_list* list, KLN3_basic_g_node* node, int number,
                      bool splittable);
    // Erases every arc that leaves the vertex.
    ~KLN3_split_vertex() override;

    // The parent vertex (the source of the parent arc); the root is its own.
    KLN3_split_vertex* parent();
    // Whether the vertex lies in the depth-first subtree of v.
    bool in_subtree_of(const KLN3_split_vertex* v) const
    {
        return v->number <= number && number <= v->number + v->descendants - 1;
    }

    bool splittable;
    KLN3_basic_g_node* node;
    int number;
    KLN3_split_vertex* lowpt1;
    KLN3_split_vertex* lowpt2;
    KLN3_split_vertex* highpoint = nullptr;
    KLN3_split_vertex* first_child;
    KLN3_split_vertex* last_child;
    KLN3_split_edge* parent_arc = nullptr;
    int degree = 0;
    int descendants = 1;
    int arc_count = 0;
    KLN3_split_edge_list arcs;
};

// An arc of the split graph, or one half of a virtual edge.
class KLN3_API KLN3_split_edge : public KLN3_node {
public:
    // A new arc at the head of the list; every other field is cleared.
    KLN3_split_edge(KLN3_kln_globals& g, KLN3_split_vertex* source, KLN3_split_vertex* target,
                    KLN3_split_edge_list* list);
    // A copy of an arc at the head of the list, without its wrapper,
    // component and replacement. The copy takes the arc's twin over (the
    // twin then points to the copy and the arc loses it); an arc without a
    // twin is replaced by the copy instead.
    KLN3_split_edge(KLN3_split_edge* arc, KLN3_split_edge_list* list);
    // Erases the wrapper of the arc.
    ~KLN3_split_edge() override;

    // Makes the two arcs each other's twin.
    static void make_twins(KLN3_split_edge* a, KLN3_split_edge* b)
    {
        a->twin = b;
        b->twin = a;
    }
    // The arc that currently stands for this one (the end of the chain of
    // replacements).
    KLN3_split_edge* current();
    // Half of a virtual edge.
    bool is_virtual() const { return twin != nullptr; }
    // A tree arc of the depth-first search (its source numbered below its
    // target).
    bool is_tree_arc() const;

    KLN3_h_node* bond = nullptr;
    KLN3_h_node* bond2 = nullptr;
    KLN3_h_node* bond3 = nullptr;
    bool starts_path = false;
    KLN3_set_g_node* set = nullptr;
    KLN3_g_node* member_a = nullptr;
    KLN3_g_node* member_b = nullptr;
    KLN3_split_vertex* source;
    KLN3_split_vertex* target;
    KLN3_split_edge* twin = nullptr;
    KLN3_split_edge_wrapper_node* wrapper = nullptr;
    KLN3_split_component* component = nullptr;
    KLN3_split_edge* replaced_by = nullptr;
    int dependence_link = 0;
};

// The entry of one arc in a component.
class KLN3_API KLN3_split_edge_wrapper_node : public KLN3_node {
public:
    KLN3_split_edge_wrapper_node(KLN3_kln_globals& g, KLN3_split_edge_wrapper_node_list* list,
                                 KLN3_split_edge* edge, KLN3_node* before = nullptr);
    // Clears the arc's wrapper.
    ~KLN3_split_edge_wrapper_node() override;

    KLN3_split_edge* edge;
};

// The kinds of component and of cut.
enum KLN3_split_component_type : int {
    KLN3_SPLIT_BOND = 0,
    KLN3_SPLIT_POLYGON = 1,
    KLN3_SPLIT_TRICONNECTED = 2
};
enum KLN3_split_cut : int { KLN3_SPLIT_ONE_POINT = 0, KLN3_SPLIT_TWO_POINT = 1, KLN3_SPLIT_ROOT = 2 };

// One component of the decomposition.
class KLN3_API KLN3_split_component : public KLN3_node {
public:
    KLN3_split_component(KLN3_kln_globals& g, KLN3_split_component_list* list, int type, int cut);
    // Erases the component's entries.
    ~KLN3_split_component() override;

    // Adds an arc: a new entry at the head, the arc's wrapper and component
    // set. A polygon that then holds more than three entries becomes
    // triconnected.
    void add(KLN3_split_edge* arc);
    // The arc of the first entry, or null.
    KLN3_split_edge* first_arc() const;
    // The parent component: none for a root cut; the component of the twin
    // of the first entry's arc for a two-point cut; the component of the
    // parent arc for a one-point cut.
    KLN3_split_component* parent() const;
    int n_edges() const { return edges.count(); }

    KLN3_split_edge_wrapper_node_list edges;
    int type;
    int cut;
    KLN3_split_edge* parent_arc = nullptr;
};

#endif
