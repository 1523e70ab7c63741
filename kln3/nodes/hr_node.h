#ifndef KLN3_NODES_HR_NODE_H
#define KLN3_NODES_HR_NODE_H

// The links of a geometry node to the dimension and radius nodes that size
// it: one link per node, active links first and counted.
//
// Only the part that the type classes use is declared so far; the classes
// grow with the node kinds.

#include "kln3/analysis/apr_node.h"
#include "kln3/nodes/h_node.h"

class KLN3_basic_g_node;
class KLN3_v_node;
class KLN3_r_node;
class KLN3_g_node;
class KLN3_p_node;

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
    // The end of the radius node r on b, active in b's list; b is its
    // original node and the node the application attached it to.
    KLN3_hr_node(KLN3_r_node* r, KLN3_basic_g_node* b);
    KLN3_v_node* v_node() const { return v_node_; }

    KLN3_r_node* radius_node() const { return radius_node_; }
    KLN3_basic_g_node* original_node() const { return original_node_; }
    KLN3_basic_g_node* original_application_bgnode() const { return original_application_bgnode_; }
    bool effectively_fixes() const { return effectively_fixes_; }
    void set_effectively_fixes(bool on) { effectively_fixes_ = on; }
    // The basic node of the list the end lives in, and that node as a
    // geometry or parameter node (null otherwise); the same of the original
    // node.
    KLN3_basic_g_node* bgnode() const;
    KLN3_g_node* gnode() const;
    KLN3_p_node* pnode() const;
    KLN3_g_node* original_g_node() const;
    KLN3_p_node* original_p_node() const;
    // Moves the end into b's list (made when missing); the second also
    // makes b the original node.
    void move_to_bg_node(KLN3_basic_g_node* b);
    void move_to_original_end(KLN3_basic_g_node* b);
    // A relocator bound to this end, in a fresh counted pointer.
    KLN3_bond_end_relocator_ptr original_bond_end_relocator();

private:
    KLN3_v_node* v_node_;
    KLN3_r_node* radius_node_ = nullptr;
    KLN3_basic_g_node* original_node_ = nullptr;
    KLN3_basic_g_node* original_application_bgnode_ = nullptr;
    bool effectively_fixes_ = false;
};

// The relocator of a radius node's end.
class KLN3_API KLN3_hr_node_original_bond_end_relocator : public KLN3_i_original_bond_end_relocator {
public:
    explicit KLN3_hr_node_original_bond_end_relocator(KLN3_hr_node* end) : end_(end) {}
    void relocate(KLN3_basic_g_node* b) override { end_->move_to_original_end(b); }
    void reset() override { end_->move_to_original_end(end_->original_application_bgnode()); }

private:
    KLN3_hr_node* end_;
};

#endif
