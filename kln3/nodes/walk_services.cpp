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

void KLN3_h_node::activate()
{
    if (state_ == 0)
        return;
    state_ = 0;
    move_to_head();
}

void KLN3_h_node::passify()
{
    if (state_ == 2)
        return;
    state_ = 2;
    move_to_tail();
}

void KLN3_h_node::make_redundant()
{
    if (state_ == 1)
        return;
    state_ = 1;
    // Redundant ends follow the active and redundant ones: before the
    // first end of the list (other than this one) that is passive or
    // further out.
    KLN3_node_list* list = owner();
    if (!list)
        return;
    KLN3_node* before = nullptr;
    for (KLN3_node_iter it(list); it.cur(); it.next()) {
        if (it.cur() != this && static_cast<KLN3_h_node*>(it.cur())->state() >= 2) {
            before = it.cur();
            break;
        }
    }
    if (before)
        move_to_list(list, before);
    else
        move_to_tail();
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

void KLN3_h_node::initialise()
{
    effective_fixed_state_ = 0;
}
