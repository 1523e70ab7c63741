#ifndef KLN2_NODES_SET_G_NODE_H
#define KLN2_NODES_SET_G_NODE_H

// A set node: a geometry node (scalable set, uniformly scalable set or rigid
// set, types 7 to 9) that owns the member list of its member geometry
// nodes. Each member is joined to the set by a set-membership bond.

#include "kln2/nodes/g_node.h"
#include "kln2/nodes/node_lists.h"

class KLN2_set_g_node : public KLN2_g_node {
public:
    // As the full geometry-node constructor; keep_given keeps a given
    // solver geometry.
    KLN2_set_g_node(void* host_geometry, KLN2_node_list* list, int geometry_type, KLN2_model_counts* global_data,
                    KLN2_manager_globals* manager_globals, bool keep_given = false);
    // Deletes the members still held.
    ~KLN2_set_g_node() override;

    KLN2_set_g_node_list* member_list() const override { return members_; }
    KLN2_set_g_node* as_set_g_node() override { return this; }
    // Recounts the free and frozen members.
    void count_free_members();

    int free_members = 0;
    int frozen_members = 0;

private:
    KLN2_set_g_node_list* members_;
};

#endif
