// Connected searches from a geometry node: the all-connected search over a
// policy with its iterative fallback once the recursion budget runs out,
// the source of a line's direction, the concentric group of a node, and the
// path searches of the reduction rules and the set code.

#include "kln2/nodes/g_node.h"

#include "kln2/evaluate/connected_search.h"
#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/geometry.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/flag.h"
#include "kln2/nodes/g_node_walk.h"
#include "kln2/nodes/node_lists.h"
#include "kln2/numeric/node_stack.h"
#include "kln2_types.h"

#include <cmath>

using namespace kln2_g_node_walk;

namespace {

KLN2_flag_pool* pool_of(const KLN2_g_node* node) { return &node->manager_globals->flag_pool(); }

} // namespace

// --- All-connected searches -------------------------------------------------------------------

bool KLN2_g_node::search_all_connected(KLN2_all_connected_data* data, KLN2_g_node_stack* out, bool clear_marks,
                                       bool release_flag) {
    KLN2_depth_first_recursive_search engine(data, system());
    engine.run(this, nullptr);
    const int n = engine.record.size();
    if (out != nullptr)
        for (int i = 0; i < n; ++i)
            out->push(engine.record[static_cast<std::uint64_t>(i)]);
    if (clear_marks)
        for (int i = 0; i < n; ++i)
            data->clear_mark(engine.record[static_cast<std::uint64_t>(i)]);
    if (release_flag)
        data->release_flag();
    return true;
}

void KLN2_g_node::expand_search(KLN2_all_connected_data* data, KLN2_g_node_stack* out, bool release_data_flag,
                                KLN2_h_node* entry) {
    KLN2_auto_flag local(pool_of(this));
    if (local.bit() == 0 || !data->has_bit())
        return;
    KLN2_next_depth_search engine(data, system());
    KLN2_g_node_stack visited;
    KLN2_g_node_stack pending_nodes;
    KLN2_h_node_stack pending_entries;
    pending_nodes.push(this);
    pending_entries.push(entry);
    KLN2_g_node* node = nullptr;
    while (pending_nodes.pop(&node)) {
        KLN2_h_node* e = nullptr;
        pending_entries.pop(&e);
        if (!local.is_marked(node)) {
            visited.push(node);
            local.set_mark(node);
        }
        node->accept_visitor(&engine, e, false);
        KLN2_g_node* found = nullptr;
        while (engine.found_nodes.pop(&found)) {
            KLN2_h_node* by = nullptr;
            engine.found_entries.pop(&by);
            pending_nodes.push(found);
            pending_entries.push(by);
        }
    }
    const int n = visited.size();
    for (int i = 0; i < n; ++i)
        local.clear_mark(visited[static_cast<std::uint64_t>(i)]);
    if (out != nullptr)
        for (int i = 0; i < n; ++i)
            out->push(visited[static_cast<std::uint64_t>(i)]);
    if (release_data_flag) {
        for (int i = 0; i < n; ++i)
            data->clear_mark(visited[static_cast<std::uint64_t>(i)]);
        data->release_flag();
    }
}

// --- Direction sources -------------------------------------------------------------------------

namespace {

constexpr std::int32_t direction_step_charge = 50;

int direction_source_step(KLN2_g_node* node, KLN2_auto_reset_flag& flag, KLN2_budget_ref& budget,
                          QTW_vec2* out_direction, double* out_tolerance) {
    KLN2_recursion_charge charge(budget.budget, budget.exhausted, direction_step_charge);
    if (!charge.within())
        return 0;
    flag.set_mark(node);
    KLN2_g_node* effective = node->effective_node();
    if (effective->fixed_state == 0 || (!effective->is_internal_kind() && effective->fixed_state == 1)) {
        const KLN2_geometry* g = node->full_geometry();
        if (g == nullptr)
            return 0;
        *out_direction = g->direction(true, true);
        *out_tolerance = node->manager_globals->res_angular;
        return 1;
    }
    if (node->direction_from_fixed_points(out_direction, out_tolerance))
        return 1;
    const KLN2_h_node_list* bonds = node->bonds;
    KLN2_node* entry = bonds != nullptr ? bonds->head() : nullptr;
    for (int i = 0, n = bonds != nullptr ? bonds->active_count : 0; i < n && entry != nullptr; ++i) {
        auto* e = static_cast<KLN2_h_node*>(entry);
        entry = entry->next();
        const KLN2_d_node* d = e->d_node();
        const bool angle = d->type == KLN_ANGLE && d->value_node == nullptr && (d->flags & 0x1000u) == 0;
        if (!(d->is_set_membership() || d->type == KLN_PARALLEL || d->type == KLN_PERPENDICULAR || angle))
            continue;
        KLN2_g_node* far = e->far_node();
        if (far == nullptr || flag.is_marked(far))
            continue;
        const int code = direction_source_step(far, flag, budget, out_direction, out_tolerance);
        if (code == 0)
            continue;
        if (d->type == KLN_PERPENDICULAR)
            *out_direction = QTW_vec2(out_direction->y, -out_direction->x);
        return d->type == KLN_ANGLE ? 2 : code;
    }
    return 0;
}

} // namespace

int KLN2_g_node::find_direction_source(QTW_vec2* out_direction, double* out_tolerance) {
    KLN2_auto_reset_flag flag(pool_of(this));
    if (flag.bit() == 0)
        return 0;
    std::int32_t own_budget = 400000;
    bool own_flag = false;
    KLN2_budget_ref budget(system(), &own_budget, &own_flag);
    return direction_source_step(this, flag, budget, out_direction, out_tolerance);
}

bool KLN2_g_node::direction_from_fixed_points(QTW_vec2* out_direction, double* out_tolerance) {
    if (geometry_type() != 1)
        return false;
    KLN2_h_node_stack coincident;
    collect_bonds_of_type(KLN_COINCIDENT, &coincident, nullptr);
    if (coincident.size() < 2)
        return false;
    const double lin = manager_globals->res_linear;
    KLN2_g_node* first = nullptr;
    for (int i = coincident.size() - 1; i >= 0; --i) {
        KLN2_g_node* far = coincident[static_cast<std::uint64_t>(i)]->far_node();
        if (far == nullptr || far->geometry_type() != 0)
            continue;
        KLN2_g_node* fixed = far->fixed_node_through_sets(nullptr, nullptr);
        if (fixed == nullptr)
            continue;
        if (first == nullptr) {
            first = fixed;
            continue;
        }
        if (fixed->shares_coincidence_class(first))
            continue;
        const KLN2_geometry* a = first->full_geometry();
        const KLN2_geometry* b = fixed->full_geometry();
        if (a == nullptr || b == nullptr)
            continue;
        const QTW_vec2 v = a->position() - b->position();
        const double length = v.length();
        if (length > lin) {
            *out_direction = QTW_vec2(v.x / length, v.y / length);
            *out_tolerance = lin / length;
            return true;
        }
    }
    return false;
}

// --- The concentric group ------------------------------------------------------------------------

void KLN2_g_node::collect_related_nodes(bool include_disabled, KLN2_g_node_stack* out) {
    KLN2_auto_flag flag(pool_of(this));
    if (flag.bit() == 0)
        return;
    KLN2_node_stack pending;
    Orvane::kln2::zq_stl::v1::X1::stack<int, 64> scopes;
    KLN2_g_node_stack collected;
    auto enter = [&](KLN2_g_node* node) {
        node->flag_through_sets(&flag, nullptr, nullptr);
        collected.push(node);
        out->push(node);
        scopes.push(pending.open_scope());
        KLN2_h_node_stack bonds_of;
        if (include_disabled)
            node->collect_bonds_of_type(KLN_CONCENTRIC, &bonds_of, nullptr);
        else
            node->collect_active_bonds_of_type(KLN_CONCENTRIC, &bonds_of, nullptr);
        for (int i = bonds_of.size() - 1; i >= 0; --i)
            pending.push(bonds_of[static_cast<std::uint64_t>(i)]);
    };
    enter(this);
    while (scopes.size() > 0) {
        if (pending.count() > pending.scope) {
            KLN2_node* n = nullptr;
            pending.pop(&n);
            KLN2_g_node* far = static_cast<KLN2_h_node*>(n)->far_node();
            if (far != nullptr && !flag.is_marked(far))
                enter(far);
            continue;
        }
        int previous = 0;
        scopes.pop(&previous);
        pending.close_scope(previous);
    }
    for (int i = 0; i < collected.size(); ++i)
        collected[static_cast<std::uint64_t>(i)]->unflag_through_sets(&flag, nullptr);
}

// --- Path searches ---------------------------------------------------------------------------------

namespace {

struct walk_frame {
    KLN2_g_node* node;
    KLN2_h_node* arrived_by;
    KLN2_node* entry;
    int remaining;
    bool any;
};

walk_frame frame_on(KLN2_g_node* node, KLN2_h_node* by) {
    const KLN2_h_node_list* b = node->bonds;
    return walk_frame{node, by, b != nullptr ? b->head() : nullptr, b != nullptr ? b->active_count : 0, false};
}

KLN2_h_node* next_active(walk_frame& f) {
    if (f.remaining <= 0 || f.entry == nullptr)
        return nullptr;
    auto* e = static_cast<KLN2_h_node*>(f.entry);
    f.entry = f.entry->next();
    --f.remaining;
    return e;
}

using walk_frames = Orvane::kln2::zq_stl::v1::X1::stack<walk_frame, 64>;

} // namespace

bool KLN2_g_node::has_dependence_cycle() {
    KLN2_auto_reset_flag flag(pool_of(this));
    if (flag.bit() == 0)
        return false;
    walk_frames frames;
    flag.set_mark(this);
    frames.push(frame_on(this, nullptr));
    while (frames.size() > 0) {
        walk_frame& f = frames.top();
        KLN2_h_node* e = next_active(f);
        if (e == nullptr) {
            flag.clear_mark(f.node);
            frames.pop(nullptr);
            continue;
        }
        KLN2_d_node* d = e->d_node();
        if (d->dependence_g_node1() != f.node)
            continue;
        KLN2_g_node* next = d->dependence_g_node2();
        if (next == nullptr)
            continue;
        if (flag.is_marked(next))
            return true;
        flag.set_mark(next);
        frames.push(frame_on(next, e));
    }
    return false;
}

bool KLN2_g_node::find_fixed_through_concentric(KLN2_g_node* target, KLN2_g_node_stack* out_nodes,
                                                KLN2_d_node_stack* out_bonds) {
    KLN2_auto_flag flag(pool_of(this));
    if (flag.bit() == 0)
        return false;
    KLN2_g_node_stack visited;
    walk_frames frames;
    bool found = fixed_state == 0;
    if (!found) {
        flag.set_mark(this);
        visited.push(this);
        frames.push(frame_on(this, nullptr));
    }
    while (!found && frames.size() > 0) {
        walk_frame& f = frames.top();
        KLN2_h_node* e = next_active(f);
        if (e == nullptr) {
            frames.pop(nullptr);
            continue;
        }
        KLN2_d_node* d = e->d_node();
        if (d->type != KLN_CONCENTRIC && !d->is_set_membership())
            continue;
        KLN2_g_node* far = e->far_node();
        if (far == nullptr || flag.is_marked(far))
            continue;
        frames.push(frame_on(far, e));
        if (far->fixed_state == 0) {
            found = true;
            break;
        }
        flag.set_mark(far);
        visited.push(far);
    }
    bool answer = false;
    if (found) {
        // The path: the frames above the start, nearest to the start first.
        answer = target == nullptr;
        const int n = frames.size();
        for (int i = n - 2; i >= 0; --i) {
            const walk_frame& f = frames[static_cast<std::uint64_t>(i)];
            if (f.node == target)
                answer = true;
            if (out_nodes != nullptr)
                out_nodes->push(f.node);
            if (out_bonds != nullptr)
                out_bonds->push(f.arrived_by->d_node());
        }
        if (out_nodes != nullptr)
            out_nodes->push(this);
    }
    KLN2_mark_stack_nodes(&visited, &flag, false);
    return answer;
}

KLN2_g_node* KLN2_g_node::find_anchor_outside_set(KLN2_g_node* set, KLN2_h_node* incoming) {
    struct step {
        KLN2_g_node* node;
        KLN2_h_node* incoming;
        int depth;
    };
    Orvane::kln2::zq_stl::v1::X1::stack<step, 32> pending;
    pending.push(step{this, incoming, 0});
    step s{};
    while (pending.pop(&s)) {
        KLN2_g_node* own = s.node->my_set(false);
        if (s.node->fixed_state == 0 || (own != nullptr && own != set))
            return s.node;
        if (s.depth >= 256)
            continue;
        Orvane::kln2::zq_stl::v1::X1::stack<step, 16> next;
        each_entry(s.node->bonds, false, [&](KLN2_h_node* e) {
            if (e == s.incoming || !e->d_node()->is_set_membership())
                return false;
            KLN2_g_node* far = e->far_node();
            if (far != nullptr && far->my_set(false) != set)
                next.push(step{far, e->partner, s.depth + 1});
            return false;
        });
        step n{};
        while (next.pop(&n))
            pending.push(n);
    }
    return nullptr;
}

bool KLN2_g_node::reaches_through_kind(KLN2_g_node* other, int kind, KLN2_d_node* excluded) {
    KLN2_auto_reset_flag flag(pool_of(this));
    if (flag.bit() == 0)
        return false;
    // Breadth first: a ring of pending nodes read from its oldest end.
    KLN2_g_node_stack queue;
    int head = 0;
    flag.set_mark(this);
    queue.push(this);
    while (head < queue.size()) {
        KLN2_g_node* node = queue[static_cast<std::uint64_t>(queue.size() - 1 - head)];
        ++head;
        if (node == other)
            return true;
        each_entry(node->bonds, false, [&](KLN2_h_node* e) {
            KLN2_d_node* d = e->d_node();
            KLN2_g_node* far = e->far_node();
            if (d != excluded && far != nullptr && !flag.is_marked(far) && d->joins_for_kind(kind)) {
                flag.set_mark(far);
                queue.push(far);
            }
            return false;
        });
    }
    return false;
}

bool KLN2_g_node::mark_conflicting_set_paths(KLN2_g_node* start, KLN2_flag* flag) {
    if (flag == nullptr || flag->bit() == 0 || start == nullptr)
        return false;
    const KLN2_geometry* sg = start->full_geometry();
    const double lin = manager_globals->res_linear;
    const double ang = manager_globals->res_angular;
    auto identical = [&](const KLN2_g_node* node) {
        const KLN2_geometry* g = node->full_geometry();
        return g != nullptr && sg != nullptr && g->is_identical_to(sg, lin, ang, false);
    };
    walk_frames frames;
    flag->set_mark(this);
    frames.push(frame_on(this, nullptr));
    bool result = false;
    while (frames.size() > 0) {
        walk_frame& f = frames.top();
        KLN2_h_node* e = nullptr;
        bool conflict = false;
        while (true) {
            e = next_active(f);
            if (e == nullptr)
                break;
            KLN2_d_node* d = e->d_node();
            if (!d->is_set_membership() || d->is_disabled())
                continue;
            KLN2_g_node* far = e->far_node();
            if (far == nullptr || flag->is_marked(far))
                continue;
            if (far->fixed_state != 0 || identical(far))
                break;
            // A fixed node that differs from the start: the conflict is here.
            f.node->set_status(NOT_RESOLVABLE, 0);
            d->set_status(NOT_RESOLVABLE, 0);
            conflict = true;
            break;
        }
        if (e != nullptr && !conflict) {
            flag->set_mark(e->far_node());
            frames.push(frame_on(e->far_node(), e));
            continue;
        }
        const bool answer = conflict || f.any;
        KLN2_h_node* by = f.arrived_by;
        frames.pop(nullptr);
        if (frames.size() == 0) {
            result = answer;
            break;
        }
        if (answer) {
            walk_frame& parent = frames.top();
            parent.node->set_status(NOT_RESOLVABLE, 0);
            by->d_node()->set_status(NOT_RESOLVABLE, 0);
            parent.any = true;
        }
    }
    return result;
}
