#ifndef KLN3_NODES_BOND_END_RELOCATOR_H
#define KLN3_NODES_BOND_END_RELOCATOR_H

// Moves one end of a dimension from the node it was made on to another
// node (a partition's copy of fixed geometry) and back again. A half-bond
// has its own relocator (h_node.h); here is that of the link of a third or
// fourth node.

#include "common/utility/managed_ptr.h"
#include "kln3/include/kln3_export.h"
#include "kln3/nodes/h_node.h"

class KLN3_basic_g_node;
class KLN3_h_node;
class KLN3_hx_node;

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
