#include "kln3/nodes/e_node.h"

#include "kln3/api/base_frustum.h"
#include "kln3/nodes/node_support.h"

void KLN3_cf_node::erase()
{
    if (equation_) {
        equation_->remove_reference(this);
        equation_ = nullptr;
    }
    KLN3_node::erase();
}

void KLN3_e_node::erase()
{
    KLN3_cf_node* term = nullptr;
    while (!terms_.empty()) {
        term = terms_.top();
        term->erase();
    }
    if (application_ && !system())
        if (KLN3_base_frustum* f = KLN3_frustum_or_system(frustum(), globals()))
            f->erased_node(KLN3_E_NODE, this, application_);
    KLN3_v_node::erase();
}
