#ifndef KLN3_NODES_COPY_G_NODE_H
#define KLN3_NODES_COPY_G_NODE_H

// A second geometry node for the same geometry: its original is the copied
// node and it shares that node's move transform.

#include "kln3/nodes/g_node.h"

class KLN3_API KLN3_copy_g_node : public KLN3_g_node {
public:
    // A copy of the node on a copy of the given geometry (the geometry
    // itself when it has neither internal nor host data).
    KLN3_copy_g_node(KLN3_node_list* list, KLN3_g_node* node, KLN3_geometry* geometry);
    // A node of the copied node's type on its host geometry, with no
    // internal geometry, the cache refreshed when update_now is set, a
    // reference node, and the copied geometry's frustum.
    KLN3_copy_g_node(KLN3_basic_g_node_list* list, KLN3_g_node* node, bool update_now);

    // The copied node as a geometry node.
    KLN3_g_node* my_original_g_node() { return original_g(); }
};

// Saves the transforms of the nodes of a stack, in stack order up to the
// first null entry, and restores them in the same order when it goes.
class KLN3_API KLN3_temp_save_transforms {
public:
    explicit KLN3_temp_save_transforms(const KLN3_g_node_stack& nodes);
    ~KLN3_temp_save_transforms();
    KLN3_temp_save_transforms(const KLN3_temp_save_transforms&) = delete;
    KLN3_temp_save_transforms& operator=(const KLN3_temp_save_transforms&) = delete;

private:
    KLN3_g_node_stack nodes_;
};

#endif
