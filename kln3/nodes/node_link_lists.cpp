#include "kln3/nodes/node_link_lists.h"

#include "kln3/nodes/g_node.h"
#include "kln3/nodes/star_node.h"

KLN3_gl_node::KLN3_gl_node(KLN3_g_node* node, KLN3_node_list* list)
    : KLN3_node(node->globals(), list, nullptr), node_(node)
{
    move_to_tail();
}

KLN3_eff_node::KLN3_eff_node(KLN3_g_node* node)
    : KLN3_node(node->globals(), node->verify_eff_list(), nullptr), node_(node->geom_gn())
{
    move_to_tail();
}

void KLN3_eff_node::set_effectively_fixed_active()
{
    status_ = KLN3_EF_ACTIVE;
    if (other_)
        other_->status_ = KLN3_EF_PASSIVE;
}

bool KLN3_eff_node::effectively_fixed_active_passive() const
{
    return status_ == KLN3_EF_ACTIVE && other_ && other_->status_ == KLN3_EF_PASSIVE;
}

KLN3_snl_node::KLN3_snl_node(KLN3_star_node* star, KLN3_node_list* list)
    : KLN3_node(star->globals(), list, nullptr), star_(star)
{
    star_->set_snl_node(this);
}

void KLN3_snl_node::erase()
{
    if (star_ && star_->snl_node() == this)
        star_->set_snl_node(nullptr);
    KLN3_node::erase();
}
