#ifndef KLN3_NODES_BOND_END_RELOCATOR_H
#define KLN3_NODES_BOND_END_RELOCATOR_H

// Moves one end of a dimension from the node it was made on to another
// node (a partition's copy of fixed geometry) and back again. The end is
// a half-bond, or the link of a third or fourth node.

#include "common/utility/managed_ptr.h"
#include "kln3/include/kln3_export.h"

class KLN3_basic_g_node;
class KLN3_h_node;
class KLN3_hx_node;

class KLN3_API KLN3_i_original_bond_end_relocator {
public:
    virtual ~KLN3_i_original_bond_end_relocator() {}
    // The end moves to the node.
    virtual void relocate(KLN3_basic_g_node* node) = 0;
    // The end moves back to the node it stood on when the relocator was
    // made.
    virtual void reset() = 0;
};

using KLN3_bond_end_relocator_ptr = Orvane::kln3::utility::v1::managed_ptr<KLN3_i_original_bond_end_relocator>;

// The relocator of a half-bond: the half-bond moves to the node's geometry
// node, its type classes following.
class KLN3_API KLN3_h_node_original_bond_end_relocator : public KLN3_i_original_bond_end_relocator {
public:
    explicit KLN3_h_node_original_bond_end_relocator(KLN3_h_node* h);
    void relocate(KLN3_basic_g_node* node) override;
    void reset() override;

private:
    KLN3_h_node* h_;
    KLN3_basic_g_node* original_;
};

// The relocator of a third-node (or fourth-node) link: the link moves to
// the node's third-node (fourth-node) list.
class KLN3_API KLN3_hx_node_original_bond_end_relocator : public KLN3_i_original_bond_end_relocator {
public:
    KLN3_hx_node_original_bond_end_relocator(KLN3_hx_node* h, bool fourth);
    void relocate(KLN3_basic_g_node* node) override;
    void reset() override;

private:
    KLN3_hx_node* h_;
    bool fourth_;
    KLN3_basic_g_node* original_;
};

#endif
