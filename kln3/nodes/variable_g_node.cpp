#include "kln3/nodes/variable_g_node.h"

#include "kln3/api/base_frustum.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/ref_node.h"
#include "kln3/nodes/node_support.h"
#include "kln3/nodes/v_node.h"

void KLN3_variable_g_node::init_var_g_node()
{
    set_geometry_type(variable_geometry_type);
    numerically_resolved_ = false;
    set_ref_node(KLN3_ref_bg_node::make(this));
}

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
    // The value node's value becomes a variable.
    if (KLN3_d_node* d = value_node->dnode()) {
        if (KLN3_dimension_data* data = d->dimension_data())
            data->make_variable();
    } else if (KLN3_r_node* r = value_node->rnode()) {
        r->make_variable();
    }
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
    if (KLN3_ref_bg_node* ref = ref_node()) {
        ref->erase();
        null_ref_node();
    }
    while (KLN3_node* term = cf_list_.head())
        term->erase();
    cf_of_variable_v_ = nullptr;
    if (variable_v_) {
        // The value node's value is its own again.
        if (KLN3_d_node* d = variable_v_->dnode())
            if (KLN3_dimension_data* data = d->dimension_data())
                data->make_not_variable();
        if (KLN3_r_node* r = variable_v_->rnode())
            if (KLN3_dimension_data* data = r->dimension_data())
                data->make_not_variable();
        variable_v_->set_cf_of_variable_g(nullptr);
        variable_v_ = nullptr;
    }
    if (application_ && !system())
        if (KLN3_base_frustum* f = KLN3_frustum_or_system(frustum_, globals()))
            f->erased_node(KLN3_V_NODE, static_cast<KLN3_basic_g_node*>(this), application_);
    KLN3_basic_g_node::erase();
}
