#ifndef KLN3_GRAPH_SPLIT_G_NODE_H
#define KLN3_GRAPH_SPLIT_G_NODE_H

// The split geometry node: on the side of a cut that the graph splitting
// cuts off, every cut node (and every node splitting-equivalent to it) is
// replaced by a split child that stands for the same host geometry, owns a
// solver geometry of its own and takes over the bonds of that side. The
// node it replaces is its parent, which lists it first among its children.
// A marker later carries the solved side back onto the parents; a split
// that is not kept folds every child back into its parent.
//
// Also here: the angular entries that a geometry node keeps for the
// angular nodes made from it, and the record a split child may carry of
// its parent's pb data.

#include "kln3/base/node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/pb.h"

#include <memory>

class KLN3_geometry;

class KLN3_ag_node;

// The list of a geometry node's angular entries; it knows its owner.
class KLN3_API KLN3_ag_node_list : public KLN3_node_list {
public:
    explicit KLN3_ag_node_list(KLN3_g_node* owner) : owner_(owner) {}
    KLN3_g_node* owner() const { return owner_; }

private:
    KLN3_g_node* owner_;
};

// One angular node made from a geometry node.
class KLN3_API KLN3_ag_node : public KLN3_node {
public:
    KLN3_ag_node(KLN3_kln_globals& g, KLN3_ag_node_list* list, KLN3_g_node* node)
        : KLN3_node(g, list, nullptr), node_(node)
    {
    }
    // Clears the angular node's entry, then erases the entry.
    void erase() override;
    KLN3_g_node* node() const { return node_; }

private:
    KLN3_g_node* node_;
};

class KLN3_API KLN3_split_g_node : public virtual KLN3_g_node {
public:
    // Builds only the geometry-node part, on a geometry of its own made
    // from the geometry that the parent's geometry stands for; the creator
    // calls init_split_g_node at once.
    KLN3_split_g_node(KLN3_kln3_globals& g, KLN3_g_node* parent, KLN3_g_node_list* list);
    // Deletes the pb record, then the node and its own geometry.
    ~KLN3_split_g_node() override;

    // Initialises the node from its parent.
    void init_split_g_node(KLN3_g_node* parent, bool position_only);

    KLN3_g_node* marker() override { return marker_; }
    void set_marker(KLN3_g_node* m) override { marker_ = m; }
    void set_worse_output_status(int status) override;
    bool system() override { return true; }
    KLN3_pb* pb() override { return pb_; }
    void set_pb(KLN3_pb* p) override;
    int canonical_alias_type() override;
    KLN3_g_node* position_only_partner() override { return position_only_partner_; }
    KLN3_g_node* parent() override { return parent_; }
    KLN3_d_node* parallel_bond() override { return parallel_bond_; }
    void set_parallel_bond(KLN3_d_node* d) override { parallel_bond_ = d; }
    void set_parent(KLN3_g_node* node) override;
    void set_positioned() override { positioned_ = true; }
    void reset_positioned() override { positioned_ = false; }
    bool positioned() override { return positioned_; }
    void simple_unsplit(KLN3_g_node* into) override;
    // The components the node resolves: the direction alone when it carries
    // only a position, else the geometry node's own.
    KLN3_resolvable_component complete_resolve_components() override;
    KLN3_resolvable_component exterior_components() override;

private:
    KLN3_g_node* parent_ = nullptr;
    bool positioned_ = false;
    KLN3_d_node* parallel_bond_ = nullptr;
    KLN3_g_node* position_only_partner_ = nullptr;
    KLN3_g_node* marker_ = nullptr;
    KLN3_pb* pb_ = nullptr;
    std::unique_ptr<KLN3_geometry> own_geometry_;
};

#endif
