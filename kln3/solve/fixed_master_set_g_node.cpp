#include "kln3/solve/fixed_master_set_g_node.h"

KLN3_fixed_master_set_g_node::~KLN3_fixed_master_set_g_node() = default;

bool KLN3_fixed_master_set_g_node::add_g_node(KLN3_g_node* node, bool flag)
{
    (void)flag;
    if (!node)
        return false;
    if (KLN3_si_node* si = node->si_node(true))
        if (si->owner() == sinodes())
            return true;
    node->set_si_node(new KLN3_si_node(globals(), sinodes(), node, false));
    return true;
}
