#include "kln3/nodes/basic_g_node.h"
#include "kln3/solve/solver.h"

int KLN3_solver::compute_node(KLN3_basic_g_node* node, KLN3_compute_args* args)
{
    if (!node)
        return 0;
    const int result = node->compute(args);
    if (result == 1) {
        node->set_status(KLN3_NS_UNDER_DEFINED);
    } else if (result == -1) {
        node->set_not_changed();
        node->not_consistent(false);
    } else if (result == -2) {
        node->set_not_changed();
    }
    return result;
}
