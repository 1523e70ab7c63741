#include "kln3/solve/preproc.h"

#include "kln3/graph/status_walk_data.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/solve/set_g_node.h"

#include <algorithm>

namespace {

bool real_geometry(const KLN3_basic_g_node* g)
{
    const int t = g->type();
    return (t >= 0 && t <= 10) || (t >= 12 && t <= 16) || t == 20 || t == 21;
}

KLN3_basic_g_node* end_node(KLN3_h_node* h)
{
    if (!h)
        return nullptr;
    if (KLN3_g_node* g = h->geometry_node())
        return g;
    return h->basic_gnode();
}

} // namespace

int KLN3_preproc::number_graph_partitions(KLN3_node_list* list)
{
    int number = 0;
    for (KLN3_node_iter it(list); it.cur(); it.next()) {
        auto* n = static_cast<KLN3_basic_g_node*>(it.cur());
        if (n->graph_num() != 0)
            continue;
        KLN3_set_graph_numbers_data data(kln3_globals(), ++number);
        n->breadth_first(&data);
    }
    n_graph_partitions_ = number;
    for (KLN3_node_iter it(list); it.cur(); it.next()) {
        KLN3_g_node* g = static_cast<KLN3_basic_g_node*>(it.cur())->gnode();
        if (g && real_geometry(g) && g->passive_in_set())
            if (KLN3_set_g_node* s = g->set())
                g->set_graph_num(s->graph_num());
    }
    return number;
}

int KLN3_renumber_graph_partitions(KLN3_kln3_globals& g, KLN3_node_list* dimensions)
{
    constexpr KLN3_node_status renumber_across = 21;
    int largest = 0;
    for (KLN3_node_iter it(dimensions); it.cur(); it.next()) {
        auto* d = static_cast<KLN3_v_node*>(it.cur())->dnode();
        if (!d || d->status() != renumber_across || !d->active())
            continue;
        KLN3_basic_g_node* ends[3] = {end_node(d->active()), end_node(d->active()->other()), d->third_bgnode()};
        int number = 0;
        bool agree = true;
        for (KLN3_basic_g_node* e : ends) {
            const int n = e ? e->graph_num() : 0;
            largest = std::max(largest, n);
            if (n <= 0)
                continue;
            if (number == 0)
                number = n;
            else if (n != number)
                agree = false;
        }
        if (number == 0 || agree || !ends[0])
            continue;
        KLN3_set_graph_numbers_data data(g, number);
        ends[0]->breadth_first(&data);
    }
    return largest;
}
