#ifndef KLN3_NODES_FIXED_PARTITIONED_COPY_G_NODE_H
#define KLN3_NODES_FIXED_PARTITIONED_COPY_G_NODE_H

// The fixed copy of a geometry node that partitioning puts into every
// partition that uses fixed geometry of another: it stands for the same
// host geometry, keeps the original's solver geometry (fixed geometry does
// not move), and is fixed. It is made while partitioning and so neither
// listed to the host nor moved again between partitions.
//
// Only what partitioning uses is declared so far.

#include "kln3/nodes/g_node.h"

#include <memory>

class KLN3_i_vertex;

class KLN3_API KLN3_fixed_partitioned_copy_g_node : public KLN3_g_node {
public:
    // A copy of the original at the head of the list, with a vertex of its
    // own.
    KLN3_fixed_partitioned_copy_g_node(KLN3_kln3_globals& g, KLN3_g_node* original, KLN3_node_list* list);
    ~KLN3_fixed_partitioned_copy_g_node() override;

    bool created_in_partitioning() override { return true; }
    int fixed_type(bool own_only) override
    {
        (void)own_only;
        return 7;
    }
    void* application_pointer() override { return original_->application_pointer(); }
    KLN3_g_node* my_original_g_node() const { return original_; }

private:
    KLN3_g_node* original_;
    std::unique_ptr<KLN3_i_vertex> own_vertex_;
};

#endif
