#include "kln3/nodes/r_node.h"

#include "kln3/api/base_frustum.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/nodes/node_support.h"
#include "kln3/nodes/variable_g_node.h"

void KLN3_r_node::erase()
{
    if (KLN3_variable_g_node* v = variable_g()) {
        set_cf_of_variable_g(nullptr);
        v->set_variable_v(nullptr);
        v->erase();
    }
    if (application_ && !system())
        if (KLN3_base_frustum* f = KLN3_frustum_or_system(frustum(), globals()))
            f->erased_node(KLN3_R_NODE, this, application_);
    if (KLN3_hr_node* hr = hr_) {
        hr_ = nullptr;
        hr->erase();
    }
    KLN3_v_node::erase();
}

void KLN3_r_node::resolve()
{
    set_status(KLN3_NS_SOLVED);
    if (KLN3_cf_node* cf = cf_of_variable_g())
        if (!cf->passive()) {
            cf->set_state(2);
            cf->move_to_tail();
        }
    free_subgraph();
}

void KLN3_r_node::move_dependent(KLN3_g_node_list* list)
{
    if (KLN3_variable_g_node* v = variable_g())
        v->update_unknown(list, true);
}
