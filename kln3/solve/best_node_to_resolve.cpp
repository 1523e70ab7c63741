#include "kln3/solve/best_node_to_resolve.h"

KLN3_g_node* KLN3_best_node_to_resolve(Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128>& nodes, bool position)
{
    (void)position;
    return nodes.empty() ? nullptr : nodes.bottom();
}
