#ifndef KLN3_NODES_HX_NODE_H
#define KLN3_NODES_HX_NODE_H

// The link of a geometry to a three-ended dimension in which it is the
// third node: the entries of the geometry's third-node list.

#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

#include <memory>

class KLN3_basic_g_node;
class KLN3_d_node;
class KLN3_g_node;
class KLN3_hx_node_shared_relocator;

// The third-node or fourth-node links of one basic node (its owner).
class KLN3_API KLN3_hx_node_list : public KLN3_node_list {
public:
    explicit KLN3_hx_node_list(KLN3_basic_g_node* owner) : KLN3_node_list("hx_node_list"), owner_(owner) {}
    KLN3_basic_g_node* owner_node() const { return owner_; }

private:
    KLN3_basic_g_node* owner_;
};

class KLN3_API KLN3_hx_node : public KLN3_node {
public:
    KLN3_hx_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_d_node* dimension)
        : KLN3_node(g, owner, nullptr), dimension_(dimension)
    {
    }
    // A link for the dimension on the list; the list's owner is the link's
    // basic node.
    KLN3_hx_node(KLN3_d_node* dimension, KLN3_hx_node_list* list);
    // A link for the dimension on the node's third-node list (made when
    // missing).
    KLN3_hx_node(KLN3_d_node* dimension, KLN3_basic_g_node* node);

    // The three-ended dimension.
    KLN3_d_node* dimension_node() const { return dimension_; }
    // The owner of the link's list, and that owner as a geometry node.
    KLN3_basic_g_node* basic_gnode() const;
    KLN3_g_node* geometry_node() const;

    // Moves the link onto the node: a third-end link to the node's
    // third-end list (the dimension takes the node as its third end), any
    // other to its fourth-end list; the lists are made when missing.
    void move_to_original_g_node(KLN3_basic_g_node* node);
    // A shared handle that moves the link onto the original of a node.
    std::shared_ptr<KLN3_hx_node_shared_relocator> original_bond_end_relocator();

private:
    KLN3_d_node* dimension_;
};

// Moves one extra-end link onto the original node of the node it is given.
class KLN3_API KLN3_hx_node_shared_relocator {
public:
    explicit KLN3_hx_node_shared_relocator(KLN3_hx_node* link) : link_(link) {}
    void relocate(KLN3_basic_g_node* node);
    void relocate(KLN3_g_node* node);

private:
    KLN3_hx_node* link_;
};

#endif
