#ifndef KLN3_NODES_HR_NODE_H
#define KLN3_NODES_HR_NODE_H

// The links of a geometry node to the dimension and radius nodes that size
// it: one link per node, active links first and counted.
//
// Only the part that the type classes use is declared so far; the classes
// grow with the node kinds.

#include "kln3/analysis/apr_node.h"

class KLN3_basic_g_node;
class KLN3_v_node;

class KLN3_API KLN3_hr_node_list : public KLN3_ap_node_list {
public:
    KLN3_hr_node_list() : KLN3_ap_node_list("hr_node_list") {}
    // The radius links of a basic node (its owner).
    explicit KLN3_hr_node_list(KLN3_basic_g_node* owner) : KLN3_ap_node_list("hr_node_list"), owner_(owner) {}
    KLN3_basic_g_node* owner_node() const { return owner_; }

private:
    KLN3_basic_g_node* owner_ = nullptr;
};

class KLN3_API KLN3_hr_node : public KLN3_ap_node {
public:
    KLN3_hr_node(KLN3_kln3_globals& g, KLN3_hr_node_list* list, KLN3_v_node* v, bool passive = false)
        : KLN3_ap_node(g, list, passive), v_node_(v)
    {
    }
    KLN3_v_node* v_node() const { return v_node_; }

private:
    KLN3_v_node* v_node_;
};

#endif
