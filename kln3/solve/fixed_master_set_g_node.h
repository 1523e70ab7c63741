#ifndef KLN3_SOLVE_FIXED_MASTER_SET_G_NODE_H
#define KLN3_SOLVE_FIXED_MASTER_SET_G_NODE_H

// The fixed master set of a partition: one fixed rigid set that holds the
// fixed copies which partitioning put into the partition for geometry of a
// fixed rigid set elsewhere, so that they stay rigid among themselves.
//
// Only what the partitions use is declared so far: a fixed set node that
// takes members.

#include "kln3/solve/set_g_node.h"

class KLN3_API KLN3_fixed_master_set_g_node : public KLN3_set_g_node {
public:
    KLN3_fixed_master_set_g_node(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_geometry* geometry)
        : KLN3_set_g_node(g, list, KLN3_geometry_type_bit(KLN3_GT_SET), geometry)
    {
    }
    ~KLN3_fixed_master_set_g_node() override;

    int fixed_type(bool own_only) override
    {
        (void)own_only;
        return 7;
    }
    bool system() override { return true; }
    // Makes the node a member; true when it is one afterwards.
    bool add_g_node(KLN3_g_node* node, bool flag);
};

#endif
