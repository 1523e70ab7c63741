#include "kln3/nodes/variable_g_node.h"

#include "kln3/api/base_frustum.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/node_support.h"
#include "kln3/nodes/v_node.h"

KLN3_cf_node* KLN3_variable_g_node::add_reference(KLN3_e_node* equation, void* coefficient)
{
    return equation ? new KLN3_cf_node(globals(), &cf_list_, this, equation, coefficient) : nullptr;
}

KLN3_cf_node* KLN3_variable_g_node::add_reference(KLN3_e_node* equation, double value)
{
    return equation ? new KLN3_cf_node(globals(), &cf_list_, this, equation, value) : nullptr;
}

bool KLN3_variable_g_node::update_cache()
{
    if (!application_)
        return false;
    KLN3_base_frustum* f = KLN3_frustum_or_system(frustum_, globals());
    if (!f)
        return false;
    const double v = f->variable_start_value(static_cast<KLN3_application_variable*>(application_));
    const bool changed = v != value();
    variable_data_.set_initial_value(v);
    set_value(v);
    return changed;
}

void KLN3_variable_g_node::tie_to(KLN3_v_node* value_node)
{
    variable_v_ = value_node;
    auto* tie = new KLN3_cf_node(globals(), &cf_list_, this);
    tie->set_vnode(value_node);
    value_node->set_cf_of_variable_g(tie);
    cf_of_variable_v_ = tie;
    // A variable that drives a value node is no simple variable: a distance,
    // or an angle when the value node is one.
    KLN3_variable fresh(kln3_globals(), static_cast<KLN3_application_variable*>(application_), frustum_);
    kind_ = value_node->an_angle() ? 1 : 0;
    if (kind_ == 1)
        fresh.set_angle();
    variable_data_ = fresh;
}

void KLN3_variable_g_node::erase()
{
    while (KLN3_node* term = cf_list_.head())
        term->erase();
    if (variable_v_) {
        variable_v_->set_cf_of_variable_g(nullptr);
        variable_v_ = nullptr;
    }
    if (application_ && !system())
        if (KLN3_base_frustum* f = KLN3_frustum_or_system(frustum_, globals()))
            f->erased_node(KLN3_V_NODE, static_cast<KLN3_basic_g_node*>(this), application_);
    KLN3_basic_g_node::erase();
}
