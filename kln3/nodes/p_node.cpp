#include "kln3/nodes/p_node.h"

#include "kln3/api/base_frustum.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/node_support.h"

void KLN3_p_node::erase()
{
    if (application_ && !system())
        if (KLN3_base_frustum* f =
                KLN3_frustum_or_system(geometry_node_ ? geometry_node_->frustum() : nullptr, globals()))
            f->erased_node(KLN3_P_NODE, static_cast<KLN3_basic_g_node*>(this), application_);
    KLN3_basic_g_node::erase();
}

void KLN3_p_node::output_instant_status()
{
    const bool shown_fixed = current_output_status() == KLN3_G_FIXED;
    if (shown_fixed == fixed_ || system())
        return;
    const KLN3_g_node_status old_status = current_output_status();
    const KLN3_g_node_status new_status = fixed_ ? KLN3_G_FIXED : KLN3_G_UNKNOWN;
    set_current_output_status(new_status);
    if (application_)
        if (KLN3_base_frustum* f =
                KLN3_frustum_or_system(geometry_node_ ? geometry_node_->frustum() : nullptr, globals()))
            f->p_status(old_status, new_status, application_);
}
