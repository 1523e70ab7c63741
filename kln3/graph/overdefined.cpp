#include "kln3/graph/overdefined.h"

#include "kln3/analysis/directions_table.h"
#include "kln3/graph/i_partition.h"
#include "kln3/graph/od_region.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"

#include <vector>

namespace {

// The status of a dimension on a contradicting path.
constexpr int status_not_resolvable = 3;
constexpr int component_direction = 1;
constexpr int component_plane = 129;

KLN3_h_node* as_h(KLN3_node* n)
{
    return static_cast<KLN3_h_node*>(n);
}

KLN3_h_node* next_h(KLN3_g_node* n, KLN3_h_node* h)
{
    KLN3_node* x = h->next();
    return x == n->h_list()->head() ? nullptr : as_h(x);
}

KLN3_h_node* first_h(KLN3_g_node* n)
{
    return n->h_list()->empty() ? nullptr : as_h(n->h_list()->head());
}

} // namespace

bool KLN3_overdefined::path_to_target(KLN3_g_node* start, int status, KLN3_flagged<KLN3_node*>& visited,
                                      KLN3_flagged<KLN3_node*>& targets, d_node_stack* out, KLN3_d_node* excluded)
{
    struct frame {
        KLN3_g_node* n;
        KLN3_h_node* next;
        KLN3_d_node* excluded;
        // The dimension through which the child frame was entered.
        KLN3_d_node* via = nullptr;
        KLN3_g_node* child = nullptr;
    };
    if (visited.contains(start))
        return false;
    visited.add(start);
    std::vector<frame> stack{{start, first_h(start), excluded}};
    bool found = false;
    while (!stack.empty()) {
        frame& f = stack.back();
        if (found) {
            // Back from a child that reached a target.
            f.via->set_status(status_not_resolvable);
            f.child->set_status(status);
            f.n->set_status(status);
            out->push(f.via);
            targets.add(f.child);
            stack.pop_back();
            continue;
        }
        KLN3_h_node* h = f.next;
        const bool stop = !h || h->state() == 2 || (h->state() == 1 && !f.n->fixed_not_dragged());
        if (stop) {
            stack.pop_back();
            continue;
        }
        f.next = next_h(f.n, h);
        KLN3_d_node* d = h->d_node();
        if (d == f.excluded || !d->correct_includes_equivalence(component_))
            continue;
        KLN3_g_node* m = h->other() ? h->other()->gnode() : nullptr;
        if (!m)
            continue;
        if (targets.contains(m)) {
            d->set_status(status_not_resolvable);
            out->push(d);
            m->set_status(status);
            found = true;
            stack.pop_back();
            continue;
        }
        if (visited.contains(m))
            continue;
        visited.add(m);
        f.via = d;
        f.child = m;
        stack.push_back({m, first_h(m), d});
    }
    return found;
}

bool KLN3_overdefined::extend_paths(KLN3_g_node* start, int status, KLN3_flagged<KLN3_node*>& visited,
                                    KLN3_flagged<KLN3_node*>& targets, KLN3_g_node* start_from, d_node_stack* out,
                                    KLN3_d_node* excluded)
{
    struct frame {
        KLN3_g_node* n;
        KLN3_g_node* from;
        KLN3_h_node* next;
        KLN3_d_node* excluded;
        bool success = false;
        // A pending child: the dimension it was entered by, whether its
        // answer counts and whether the dimension was marked already.
        KLN3_d_node* via = nullptr;
        KLN3_g_node* child = nullptr;
        bool take_answer = false;
    };
    const auto mark = [&](KLN3_d_node* d, KLN3_g_node* m, KLN3_g_node* n) {
        d->set_status(status_not_resolvable);
        out->push(d);
        m->set_status(status);
        n->set_status(status);
    };
    if (visited.contains(start))
        return false;
    visited.add(start);
    std::vector<frame> stack{{start, start_from, first_h(start), excluded}};
    bool answer = false;
    bool returning = false;
    while (!stack.empty()) {
        frame& f = stack.back();
        if (returning) {
            returning = false;
            if (f.take_answer && answer) {
                if (f.via->status() != status_not_resolvable)
                    mark(f.via, f.child, f.n);
                targets.add(f.child);
                f.success = true;
            }
            f.via = nullptr;
        }
        KLN3_h_node* h = f.next;
        if (!h || h->state() == 2) {
            answer = f.success;
            returning = true;
            stack.pop_back();
            continue;
        }
        f.next = next_h(f.n, h);
        KLN3_d_node* d = h->d_node();
        if (d == f.excluded || !d->correct_includes_equivalence(component_))
            continue;
        KLN3_g_node* m = h->other() ? h->other()->gnode() : nullptr;
        if (!m)
            continue;
        const bool m_target = targets.contains(m);
        const bool n_target = targets.contains(f.n);
        KLN3_g_node* child_from = f.from;
        bool take = true;
        if (m_target && !n_target) {
            if (m != f.from) {
                mark(d, m, f.n);
                f.success = true;
            }
            continue;
        }
        if (m_target && n_target) {
            if (d->status() == status_not_resolvable) {
                // Search on from m; its answer is not taken.
                child_from = m;
                take = false;
            } else {
                mark(d, m, f.n);
            }
        }
        if (visited.contains(m))
            continue;
        visited.add(m);
        f.via = d;
        f.child = m;
        f.take_answer = take;
        stack.push_back({m, child_from, first_h(m), d});
    }
    return answer;
}

void KLN3_overdefined::find_contradiction_paths(KLN3_g_node* a, KLN3_g_node* b, int status, d_node_stack* out,
                                                bool single_pass)
{
    if (component_ == component_direction)
        if (KLN3_parallel_class* pc = a->parallel_class())
            pc->set_not_resolvable();
    KLN3_kln_globals& g = a->globals();
    KLN3_flagged<KLN3_node*> targets(g);
    targets.add(a);
    if (b && !targets.contains(b))
        targets.add(b);
    bool found = false;
    {
        KLN3_flagged<KLN3_node*> visited(g);
        found = path_to_target(a, status, visited, targets, out, nullptr);
    }
    if (!found || single_pass)
        return;
    for (;;) {
        const int before = out->size();
        KLN3_flagged<KLN3_node*> visited(g);
        extend_paths(a, status, visited, targets, a, out, nullptr);
        if (out->size() <= before)
            break;
    }
}

void KLN3_overdefined::analyse(KLN3_g_node* a, KLN3_g_node* b, bool make_region, bool single_pass)
{
    if (!a || !b)
        return;
    const bool parallel = component_ == component_direction;
    const int status = parallel ? 5 : 3;
    d_node_stack stack;
    find_contradiction_paths(a, b, status, &stack, single_pass);
    KLN3_i_partition* partition = a->partition();
    if (!make_region || !partition || !partition->od_region_list())
        return;
    auto* region = new KLN3_od_analytic_region(
        a->kln3_globals(), partition,
        parallel ? KLN3_ORT_CLASS_CONTRADICTION_PARALLEL : KLN3_ORT_CLASS_CONTRADICTION_POSITION);
    const KLN3_piece_type class_type = component_ == component_plane ? KLN3_PT_CLASS_PLANAR
                                       : parallel                   ? KLN3_PT_CLASS_PARALLEL
                                                                    : KLN3_PT_CLASS_CONCENTRIC;
    KLN3_od_piece* class_piece = nullptr;
    int ca = component_;
    int cb = component_;
    if (KLN3_d_node* d = overdefined_d_node()) {
        region->add_constraint_piece(d);
        if (d->active())
            class_piece = region->add_half_bond_pair_piece(class_type, d->active(), d->active()->other());
    } else {
        region->add_geometry_pair_piece(parallel ? KLN3_PT_RIGID_ANGLE : KLN3_PT_RIGID_DISTANCE, a, ca, b, cb);
        class_piece = region->add_geometry_pair_piece(class_type, a, ca, b, cb);
    }
    if (class_piece)
        class_piece->add_class_dimensions(&stack);
    region->keep_or_erase();
}

void KLN3_d_node_overdefined::analyse_dimension()
{
    KLN3_d_node* d = overdefined_d_node();
    if (!d || !d->active())
        return;
    d->set_status(status_not_resolvable);
    KLN3_h_node* h = d->active();
    analyse(h->gnode(), h->other() ? h->other()->gnode() : nullptr, !d->between_rigid(), false);
}
