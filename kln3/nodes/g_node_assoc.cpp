// The host's enquiries of the geometries, dimensions, parameters and rigid
// set associated with one of its geometries.

#include "kln3/nodes/relation_support.h"

#include "kln3/graph/g_node_data.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/hx_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/p_node.h"
#include "kln3/numeric/subdiagram.h"
#include "kln3/solve/set_g_node.h"

namespace {

// The partition's dimension, pruned-dimension and dormant-dimension lists,
// in that order (null where the partition has none).
void dimension_lists(KLN3_g_node* n, KLN3_node_list* out[3])
{
    KLN3_i_partition* p = n->partition();
    out[0] = p ? p->dimension_list() : nullptr;
    out[1] = p ? p->pruned_dimension_list() : nullptr;
    out[2] = p ? p->dormant_d_list() : nullptr;
}

KLN3_g_node* end_node(KLN3_h_node* h)
{
    return h ? h->geometry_node() : nullptr;
}

KLN3_g_node* third_node(KLN3_d_node* d)
{
    return d->third_bgnode() ? d->third_bgnode()->gnode() : nullptr;
}

// The dimension touches the node: the node holds its first or second end,
// or is its third or fourth end.
bool touches(KLN3_d_node* d, KLN3_g_node* n)
{
    KLN3_h_node* a = d->active();
    if (a && (end_node(a) == n || end_node(a->other()) == n))
        return true;
    if (third_node(d) == n)
        return true;
    KLN3_hx_node* h4 = d->h4_node();
    return h4 && h4->geometry_node() == n;
}

} // namespace

int KLN3_g_node::get_assoc_d_nodes(int n, KLN3_d_node** dimensions, void** pointers)
{
    if (type() == KLN3_GT_SET)
        return 0;
    KLN3_node_list* lists[3];
    dimension_lists(this, lists);
    int count = 0;
    for (KLN3_node_list* list : lists) {
        if (!list)
            continue;
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            auto* d = static_cast<KLN3_d_node*>(it.cur());
            if (d->system() || d->type() == 17 || !touches(d, this))
                continue;
            if (count < n) {
                if (dimensions)
                    dimensions[count] = d;
                if (pointers)
                    pointers[count] = d->frustum_pointer();
            }
            ++count;
        }
    }
    return count;
}

int KLN3_g_node::get_assoc_g_nodes(int n, KLN3_g_node** nodes, void** pointers, bool flag)
{
    int count = 0;
    auto record = [&](KLN3_g_node* g) {
        if (count < n) {
            if (nodes)
                nodes[count] = g;
            if (pointers)
                pointers[count] = g->application_pointer();
        }
        ++count;
    };
    KLN3_node_list* lists[3];
    dimension_lists(this, lists);
    for (KLN3_node_list* list : lists) {
        if (!list)
            continue;
        KLN3_flagged<KLN3_g_node*> marked(globals());
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            auto* d = static_cast<KLN3_d_node*>(it.cur());
            if (d->system() || !touches(d, this) || d->equal_parameter_d_node())
                continue;
            KLN3_h_node* a = d->active();
            if (!a || !a->other())
                continue;
            KLN3_g_node* first = a->original_geometry_node();
            KLN3_g_node* second = a->other()->original_geometry_node();
            KLN3_g_node* associated;
            KLN3_g_node* extra;
            if (first == this) {
                associated = second;
                extra = third_node(d);
            } else {
                associated = first;
                extra = second == this ? third_node(d) : second;
            }
            if (!associated || marked.contains(associated))
                continue;
            marked.add(associated);
            record(associated);
            if (extra && !marked.contains(extra)) {
                marked.add(extra);
                record(extra);
            }
        }
    }
    // The node data adds its own associations after those counted so far.
    const int room = count < n ? n - count : 0;
    count += data()->get_assoc_g_nodes(room, nodes && room > 0 ? nodes + count : nullptr,
                                       pointers && room > 0 ? pointers + count : nullptr, flag);
    return count;
}

int KLN3_g_node::get_assoc_p_nodes(int n, KLN3_p_node** parameters, void** pointers)
{
    int count = 0;
    for (KLN3_h_node* h = KLN3_first_bond(this); h; h = KLN3_next_bond(this, h)) {
        KLN3_p_node* p = h->p_node();
        if (!p || !p->application_pointer())
            continue;
        if (count < n) {
            if (parameters)
                parameters[count] = p;
            if (pointers)
                pointers[count] = p->application_pointer();
        }
        ++count;
    }
    return count;
}

int KLN3_g_node::get_assoc_set(KLN3_set_g_node** set, void** pointer)
{
    KLN3_set_g_node* s = original_set(true);
    if (!s || s->system() || !s->application_pointer())
        return 0;
    if (set)
        *set = s;
    if (pointer)
        *pointer = s->application_pointer();
    return 1;
}

void KLN3_g_node::clear_local_sub()
{
    delete local_subdiagram_;
    local_subdiagram_ = nullptr;
}

bool KLN3_g_node::a_ladder_third_end()
{
    for (KLN3_h_node* h = KLN3_first_bond(this); h; h = KLN3_next_bond(this, h)) {
        KLN3_d_node* d = h->dimension_node();
        if (d && d->ladder_cen_bond())
            return true;
    }
    return false;
}
