#include "kln3/analysis/equal_size.h"

KLN3_hes_node::KLN3_hes_node(KLN3_kln_globals& g, KLN3_equal_size* group, KLN3_d_node* dimension, KLN3_r_node* radius)
    : KLN3_node(g, group->hes_list(), nullptr), group_(group), dimension_(dimension), radius_(radius)
{
    // Links join at the tail, so the list keeps the order they were made in.
    move_to_tail();
}

KLN3_equal_size::~KLN3_equal_size()
{
    hes_list_.erase_list_members();
}

KLN3_hes_node* KLN3_equal_size::defining()
{
    for (KLN3_node_iter it(&hes_list_); it.cur(); it.next()) {
        auto* hes = static_cast<KLN3_hes_node*>(it.cur());
        if (hes->defining())
            return hes;
    }
    return nullptr;
}
