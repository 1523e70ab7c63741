#ifndef KLN2_NODES_NODE_LISTS_H
#define KLN2_NODES_NODE_LISTS_H

// The typed working lists of a node-graph system. Each holds one family of
// nodes: geometry nodes (with the walks that descend into set members),
// dimension nodes, relation nodes, equation nodes, pending chirality flips,
// soft references and the profile library's high-level dimensions. The
// lists add nothing yet to the plain node list; the operations that walk
// one family of nodes join them with the node kinds they walk.

#include "kln2/nodes/node.h"

class KLN2_ds_g_node_list : public KLN2_node_list {
public:
    explicit KLN2_ds_g_node_list(const char* name) : KLN2_node_list(name), name_(name) {}
    bool is_g_node_list() const override { return true; }
    // The list's name: "unknown_list", "level_1_list", "resolved_list",
    // "unresolved_list", "unresolvable_list" or "chain_list".
    const char* name() const { return name_; }

private:
    const char* name_;
};

class KLN2_d_node_list : public KLN2_node_list {};
class KLN2_r_node_list : public KLN2_node_list {};
class KLN2_e_node_list : public KLN2_node_list {};
class KLN2_f_node_list : public KLN2_node_list {};
class KLN2_soft_ref_list : public KLN2_node_list {};
class KLN2_high_level_txb_d_node_list : public KLN2_node_list {};

#endif
