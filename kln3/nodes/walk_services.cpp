// Small services of the graph nodes that the graph walks, the checksum and
// the growable subdiagrams read: list states of half-bonds and the least
// answers of node kinds that are not built yet.

#include "kln3/geometry/geometry.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/v_node.h"
#include "kln3/nodes/variable_g_node.h"

KLN3_variable_g_node* KLN3_h_node::variable_gnode() const
{
    return basic_gnode_ ? basic_gnode_->variable_gnode() : nullptr;
}

bool KLN3_h_node::first_half_bond() const
{
    return dimension_ && dimension_->active() == this;
}

double KLN3_v_node::measured_value()
{
    double v = 0.0;
    return value(&v) ? v : 0.0;
}

void KLN3_d_node::numerical_passify_all_active()
{
    KLN3_h_node* first_end = active();
    KLN3_h_node* second_end = first_end ? first_end->other() : nullptr;
    if (first_end && first_end->state() == 0)
        first_end->passify();
    if (second_end && second_end->state() == 0)
        second_end->passify();
}

