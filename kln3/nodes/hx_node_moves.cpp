// Moving the extra-end links of three- and four-ended dimensions onto other
// nodes.

#include "kln3/nodes/hx_node.h"

#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"

void KLN3_hx_node::move_to_original_g_node(KLN3_basic_g_node* node)
{
    if (!node)
        return;
    KLN3_basic_g_node* from = basic_gnode();
    const bool third = from && owner() && (owner() == from->h3_list() || owner() == from->dormant_h3_list());
    if (third) {
        KLN3_node::move_to_list(node->verify_h3_list(), nullptr);
        if (dimension_)
            dimension_->set_third_bgnode(node);
    } else {
        KLN3_node::move_to_list(node->verify_h4_list(), nullptr);
    }
}

std::shared_ptr<KLN3_hx_node_shared_relocator> KLN3_hx_node::original_bond_end_relocator()
{
    return std::make_shared<KLN3_hx_node_shared_relocator>(this);
}

void KLN3_hx_node_shared_relocator::relocate(KLN3_basic_g_node* node)
{
    if (link_ && node)
        link_->move_to_original_g_node(node->original());
}

void KLN3_hx_node_shared_relocator::relocate(KLN3_g_node* node)
{
    relocate(static_cast<KLN3_basic_g_node*>(node));
}
