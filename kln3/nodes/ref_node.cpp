#include "kln3/nodes/ref_node.h"

#include "kln3/graph/i_partition.h"

#include "kln3/base/i_graph.h"
#include "kln3/graph/cached_data.h"
#include "kln3/graph/g_node_data.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/v_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/nodes/variable_g_node.h"

// References of geometry-like nodes.

KLN3_ref_bg_node::KLN3_ref_bg_node(KLN3_ref_bg_node_list* list, KLN3_basic_g_node* node)
    : KLN3_ap_node(node->kln3_globals(), list, false), node_(node)
{
    node->set_ref_node(this);
    list->owner()->add(node);
}

KLN3_ref_bg_node* KLN3_ref_bg_node::make(KLN3_basic_g_node* node)
{
    KLN3_ref_bg_node_list* list = node->my_ref_node_list();
    return list ? new KLN3_ref_bg_node(list, node) : nullptr;
}

void KLN3_ref_bg_node::erase()
{
    if (auto* list = dynamic_cast<KLN3_ref_bg_node_list*>(KLN3_node::owner()))
        list->owner()->remove(node_);
    if (node_->ref_node() == this)
        node_->set_ref_node(nullptr);
    KLN3_ap_node::erase();
}

KLN3_g_node* KLN3_ref_bg_node::g_node() const
{
    return node_->gnode();
}

KLN3_variable_g_node* KLN3_ref_bg_node::variable_g_node() const
{
    return node_->variable_gnode();
}

KLN3_set_g_node* KLN3_ref_bg_node::set_gnode() const
{
    return node_->set_gnode();
}

KLN3_generated_surface_g_node* KLN3_ref_bg_node::generated_surface_g_node() const
{
    return node_->generated_surface_g_node();
}

void KLN3_ref_bg_node_list::load_stack(Orvane::kln3::zq_stl::v1::X1::stack<KLN3_basic_g_node*, 128>& out, bool all)
{
    for (KLN3_node_iter it(this); KLN3_node* x = it.cur(); it.next()) {
        auto* r = static_cast<KLN3_ref_bg_node*>(x);
        if (!all && !r->active())
            return;
        out.push(r->bgnode());
    }
}

// References of value nodes.

void KLN3_ref_v_node_list::load_stack(Orvane::kln3::zq_stl::v1::X1::stack<KLN3_v_node*, 128>& out, bool all)
{
    for (KLN3_node_iter it(this); KLN3_node* x = it.cur(); it.next()) {
        auto* r = static_cast<KLN3_ref_v_node*>(x);
        if (!all && r->passive())
            return;
        out.push(r->v_node());
    }
}

KLN3_ref_v_node_list::KLN3_ref_v_node_list(KLN3_ref_v_node_container* owner)
    : KLN3_apr_simple_list(owner, "ref_v_node_list"), container_(owner)
{
}

void KLN3_ref_v_node_container::verify_list()
{
    if (!list())
        set_list(new KLN3_ref_v_node_list(this));
}

void KLN3_ref_v_node_container::verify_pruned_list()
{
    if (!pruned_list())
        set_pruned_list(new KLN3_apr_simple_list(this, "ref_v_node_pruned_list"));
}

void KLN3_ref_v_node_container::verify_dormant_list()
{
    if (!dormant_list())
        set_dormant_list(new KLN3_apr_simple_list(this, "ref_v_node_dormant_list"));
}

KLN3_ref_v_node::KLN3_ref_v_node(KLN3_ref_v_node_list* list, KLN3_v_node* node)
    : KLN3_apr_node(list->container()->owner()->kln3_globals(), list), node_(node)
{
    node->set_ref_node(this);
    list->container()->owner()->add(node);
}

KLN3_ref_v_node* KLN3_ref_v_node::make(KLN3_v_node* node)
{
    KLN3_ref_v_node_list* list = node->my_ref_node_list();
    return list ? new KLN3_ref_v_node(list, node) : nullptr;
}

void KLN3_ref_v_node::erase()
{
    auto* list = dynamic_cast<KLN3_apr_simple_list*>(KLN3_node::owner());
    if (auto* container = list ? dynamic_cast<KLN3_ref_v_node_container*>(list->apr_container()) : nullptr)
        container->owner()->remove(node_);
    if (node_->ref_node() == this)
        node_->set_ref_node(nullptr);
    KLN3_apr_node::erase();
}

KLN3_d_node* KLN3_ref_v_node::d_node() const
{
    return node_->dnode();
}

KLN3_e_node* KLN3_ref_v_node::e_node() const
{
    return node_->enode();
}

KLN3_r_node* KLN3_ref_v_node::r_node() const
{
    return node_->rnode();
}

// The lists the nodes pick.

namespace {

KLN3_cached_data* cached_data_of(KLN3_i_partition* p)
{
    return p ? p->cached_data() : nullptr;
}

} // namespace

KLN3_ref_bg_node_list* KLN3_g_node::my_ref_node_list()
{
    KLN3_cached_data* data = cached_data_of(partition());
    return data ? data->g_node_ref_list(type()) : nullptr;
}

KLN3_ref_bg_node_list* KLN3_variable_g_node::my_ref_node_list()
{
    KLN3_cached_data* data = cached_data_of(partition());
    return data ? data->variable_g_node_ref_list() : nullptr;
}

KLN3_ref_v_node_list* KLN3_v_node::my_ref_node_list()
{
    // The partition of the list that holds the node, or else of the
    // geometry it sizes or its first end.
    KLN3_i_partition* partition = nullptr;
    if (auto* list = dynamic_cast<KLN3_v_node_list*>(owner()))
        partition = list->owner();
    if (!partition) {
        KLN3_basic_g_node* end = nullptr;
        if (KLN3_d_node* d = dnode())
            end = d->active() ? d->active()->basic_gnode() : nullptr;
        else if (KLN3_r_node* r = rnode())
            end = r->bgnode();
        partition = end ? end->partition() : nullptr;
    }
    KLN3_cached_data* data = cached_data_of(partition);
    if (!data)
        return nullptr;
    if (KLN3_d_node* d = dnode())
        return data->d_node_ref_list(d->type());
    if (KLN3_e_node* e = enode())
        return e->inequality() ? data->inequality_ref_list() : data->equation_ref_list();
    if (rnode())
        return data->r_node_ref_list();
    return nullptr;
}
