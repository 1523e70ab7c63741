// The nodes at the ends of a dimension node: current, original and as the
// application attached them, the nodes it rests on and the parameter nodes
// of its ends.

#include "kln3/nodes/d_node.h"

#include "kln3/geometry/alias_type.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hx_node.h"
#include "kln3/nodes/p_node.h"

namespace {

KLN3_h_node* other_of(KLN3_h_node* h)
{
    return h ? h->other() : nullptr;
}

} // namespace

KLN3_basic_g_node* KLN3_d_node::gact_node() const
{
    return active_ ? active_->graph_node() : nullptr;
}

KLN3_basic_g_node* KLN3_d_node::goth_node() const
{
    KLN3_h_node* o = other_of(active_);
    return o ? o->graph_node() : nullptr;
}

KLN3_basic_g_node* KLN3_d_node::bgact() const
{
    return active_ ? active_->basic_gnode() : nullptr;
}

KLN3_basic_g_node* KLN3_d_node::bgoth() const
{
    KLN3_h_node* o = other_of(active_);
    return o ? o->basic_gnode() : nullptr;
}

KLN3_g_node* KLN3_d_node::gorig_a() const
{
    return active_ ? active_->original_geometry_node() : nullptr;
}

KLN3_g_node* KLN3_d_node::gorig_o() const
{
    KLN3_h_node* o = other_of(active_);
    return o ? o->original_geometry_node() : nullptr;
}

KLN3_basic_g_node* KLN3_d_node::bgorig_a() const
{
    return active_ ? active_->original_basic_gnode() : nullptr;
}

KLN3_basic_g_node* KLN3_d_node::bgorig_o() const
{
    KLN3_h_node* o = other_of(active_);
    return o ? o->original_basic_gnode() : nullptr;
}

KLN3_basic_g_node* KLN3_d_node::original_application_bg_a() const
{
    return active_ ? active_->original_application_basic_gnode() : nullptr;
}

KLN3_basic_g_node* KLN3_d_node::original_application_bg_o() const
{
    KLN3_h_node* o = other_of(active_);
    return o ? o->original_application_basic_gnode() : nullptr;
}

void KLN3_d_node::supporting_g_nodes(g_node_stack& out)
{
    if (KLN3_g_node* third = third_gnode())
        out.push(third);
    for (KLN3_basic_g_node* b : {bgorig_a(), bgorig_o()})
        if (KLN3_g_node* g = b ? b->gnode() : nullptr)
            out.push(g);
}

int KLN3_d_node::get_assoc_p_nodes(int n, KLN3_p_node** nodes, void** pointers)
{
    int count = 0;
    for (KLN3_h_node* h : {active_, other_of(active_)}) {
        KLN3_p_node* p = h ? h->p_node() : nullptr;
        if (!p || p->h_node() != h || p->system())
            continue;
        if (count < n) {
            if (nodes)
                nodes[count] = p;
            if (pointers)
                pointers[count] = p->application_pointer();
        }
        ++count;
    }
    return count;
}

int KLN3_d_node::get_assoc_g_nodes(int n, KLN3_basic_g_node** nodes, void** pointers)
{
    KLN3_basic_g_node* found[4] = {original_application_bg_a(), original_application_bg_o(), nullptr, nullptr};
    int count = 2;
    if (KLN3_basic_g_node* third = h3_node_ ? h3_node_->basic_gnode() : nullptr)
        found[count++] = third;
    if (KLN3_basic_g_node* fourth = h4_node_ ? h4_node_->basic_gnode() : nullptr)
        found[count++] = fourth;
    for (int i = 0; i < count && i < n; ++i) {
        if (nodes)
            nodes[i] = found[i];
        if (pointers)
            pointers[i] = found[i] ? found[i]->application_pointer() : nullptr;
    }
    return count;
}

namespace {

KLN3_g_node* help_point_node(KLN3_h_node* h)
{
    if (!h)
        return nullptr;
    KLN3_g_node* current = h->geometry_node();
    KLN3_g_node* original = h->original_geometry_node();
    if (!current || !original || current == original)
        return current ? current : original;
    if (current->graph_node() == original->graph_node())
        return current;
    if (current->same_centre(original) && current->geometry() && original->geometry()) {
        KLN3_temp_apply_transforms host_positions(current->kln3_globals(), KLN3_AT_NONE);
        if (current->geometry()->coincident(KLN3_ALIAS_NONE, original->geometry(), KLN3_ALIAS_NONE))
            return current;
    }
    return original;
}

} // namespace

KLN3_g_node* KLN3_d_node::gact_hp()
{
    return help_point_node(active_);
}

KLN3_g_node* KLN3_d_node::goth_hp()
{
    return help_point_node(other_of(active_));
}
