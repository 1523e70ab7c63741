#include "kln3/nodes/h_node.h"
#include "kln3/nodes/star_node.h"

int KLN3_rigid_star_node::n_third_angular_constraints()
{
    const int g = pair_g_comp_;
    const int t = g_comp_third_;
    if (g & 1)
        return 2;
    if (t == 17)
        return g == 32 ? 2 : (g == 64 || g == 128) ? 0 : 1;
    if (t == 81)
        return g == 32 ? 1 : (g == 64 || g == 128) ? 0 : 1;
    return 0;
}

int KLN3_rigid_star_node::n_third_positional_constraints()
{
    const int g = pair_g_comp_;
    if (g_comp_third_ == 17)
        return g == 32 ? 2 : (g == 64 || g == 128) ? 0 : 1;
    return n_pos_con(g);
}

void KLN3_rigid_star_node::reset_applies_to()
{
    for (KLN3_d_node* b : {first_bond(), second_bond(), third_bond()}) {
        KLN3_h_node* h = b ? b->active() : nullptr;
        if (h)
            h->reset_applies_to();
    }
}
