// Searches of the graph around a geometry node: whether it is tied to a
// fixed geometry, which fixed line gives a line its direction, which bonds
// form a path to another node, how deep a node lies below the fixed and
// dimensioned geometry, whether anything driving it has moved, and which
// nodes a failure spreads to. The walks run over explicit stacks; searches
// that clear their own mark before returning mark only the current path.

#include "kln2/nodes/g_node.h"

#include "kln2/evaluate/connected_search.h"
#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/geometry.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/flag.h"
#include "kln2/nodes/g_node_walk.h"
#include "kln2/nodes/node_lists.h"
#include "kln2/nodes/r_node.h"
#include "kln2_types.h"

using namespace kln2_g_node_walk;

namespace {

KLN2_flag_pool* pool_of(const KLN2_g_node* node) { return &node->manager_globals->flag_pool(); }

bool has_kind_bit(const KLN2_d_node* d, int k) { return k >= 0 && k < 32 && (d->kind_mask & (1u << k)) != 0; }

bool is_dependence(const KLN2_d_node* d) { return d->type == KLN_DEPENDENCE || d->type == KLN_SIMPLE_DEPENDENCE; }

// A depth-first walk with marks that persist: `found` is asked of every
// node entered and ends the walk with that node; `follow` answers the node
// an entry leads to, or null. The walk marks with the flag.
template <class Found, class Follow>
KLN2_g_node* find_first(KLN2_g_node* start, bool ring, KLN2_flag& flag, Found&& found, Follow&& follow) {
    if (flag.bit() == 0)
        return nullptr;
    KLN2_g_node* answer = nullptr;
    auto enter = [&](KLN2_g_node* node) {
        if (answer != nullptr || flag.is_marked(node))
            return false;
        flag.set_mark(node);
        if (found(node)) {
            answer = node;
            return false;
        }
        return true;
    };
    auto step = [&](KLN2_g_node* node, KLN2_h_node* e) -> KLN2_g_node* {
        if (answer != nullptr)
            return nullptr;
        KLN2_g_node* far = e->far_node();
        if (far == nullptr || flag.is_marked(far))
            return nullptr;
        return follow(node, e);
    };
    depth_first(start, ring, enter, step);
    return answer;
}

// One node of a walk that keeps its path.
struct path_frame {
    KLN2_g_node* node;
    KLN2_h_node* arrived_by;
    KLN2_node* entry;
    int remaining;
    int phase;
};

path_frame open_frame(KLN2_g_node* node, KLN2_h_node* by, bool ring) {
    const KLN2_h_node_list* b = node->bonds;
    const int n = b == nullptr ? 0 : (ring ? b->total_count : b->active_count);
    return path_frame{node, by, b != nullptr ? b->head() : nullptr, n, 0};
}

KLN2_h_node* next_of(path_frame& f) {
    if (f.remaining <= 0 || f.entry == nullptr)
        return nullptr;
    auto* e = static_cast<KLN2_h_node*>(f.entry);
    f.entry = f.entry->next();
    --f.remaining;
    return e;
}

using frame_stack = Orvane::kln2::zq_stl::v1::X1::stack<path_frame, 64>;

} // namespace

// --- Searches for a fixed node -------------------------------------------------------------

bool KLN2_g_node::can_reach_fixed_node() {
    KLN2_auto_reset_flag flag(pool_of(this));
    auto found = [](KLN2_g_node* node) { return node->fixed_state == 0; };
    auto follow = [](KLN2_g_node*, KLN2_h_node* e) -> KLN2_g_node* {
        const KLN2_d_node* d = e->d_node();
        KLN2_g_node* own = e->owner();
        KLN2_g_node* far = e->far_node();
        if (d->is_set_membership())
            return far;
        if (own->geometry_type() == 1 && far->geometry_type() == 1 && d->type == KLN_DISTANCE &&
            !d->is_equal_d_node() && d->value_node == nullptr)
            return far;
        return nullptr;
    };
    return find_first(this, false, flag, found, follow) != nullptr;
}

bool KLN2_g_node::is_anchored_parametric() {
    const int t = geometry_type();
    if (t < 4 || t > 6)
        return false;
    if (can_reach_fixed_node())
        return true;
    KLN2_auto_reset_flag flag(pool_of(this));
    if (flag.bit() == 0)
        return false;
    bool anchored = true;
    each_entry(bonds, true, [&](KLN2_h_node* e) {
        KLN2_d_node* d = e->d_node();
        if (!is_dependence(d) || d->dependence_g_node1() != this)
            return false;
        KLN2_g_node* far = e->far_node();
        if (far == nullptr || flag.is_marked(far))
            return false;
        far->flag_through_sets(&flag, nullptr, nullptr);
        if (!far->can_reach_fixed_node()) {
            anchored = false;
            return true;
        }
        return false;
    });
    return anchored;
}

KLN2_g_node* KLN2_g_node::find_fixed_node_by_kind(int k, KLN2_flag* flag) {
    if (flag == nullptr || flag->bit() == 0 || flag->is_marked(this))
        return nullptr;
    if (fixed_state == 0)
        return this;
    // Only the current path is marked. Phase 0 walks the bonds; for kind 3,
    // phase 1 offers the offset base and phase 2 its member links; phase 3
    // leaves the node.
    frame_stack frames;
    flag->set_mark(this);
    frames.push(open_frame(this, nullptr, false));
    KLN2_g_node* found = nullptr;
    while (found == nullptr && frames.size() > 0) {
        path_frame& f = frames.top();
        KLN2_g_node* next = nullptr;
        if (f.phase == 0) {
            while (next == nullptr) {
                KLN2_h_node* e = next_of(f);
                if (e == nullptr)
                    break;
                if (has_kind_bit(e->d_node(), k) && e->far_node() != nullptr && !flag->is_marked(e->far_node()))
                    next = e->far_node();
            }
            if (next == nullptr)
                f.phase = k == 3 ? 1 : 3;
        } else if (f.phase == 1) {
            f.phase = 2;
            KLN2_g_node* base = f.node->offset_base();
            f.entry = base != nullptr && base->member_links != nullptr ? base->member_links->head() : nullptr;
            f.remaining = base != nullptr && base->member_links != nullptr
                              ? KLN2_count_circular_list(base->member_links)
                              : 0;
            if (base != nullptr && !flag->is_marked(base))
                next = base;
        } else if (f.phase == 2) {
            while (next == nullptr && f.remaining > 0 && f.entry != nullptr) {
                KLN2_g_node* g = f.entry->as_g_node();
                f.entry = f.entry->next();
                --f.remaining;
                if (g != nullptr && !flag->is_marked(g))
                    next = g;
            }
            if (next == nullptr)
                f.phase = 3;
        } else {
            flag->clear_mark(f.node);
            frames.pop(nullptr);
            continue;
        }
        if (next == nullptr)
            continue;
        if (next->fixed_state == 0) {
            found = next;
            break;
        }
        flag->set_mark(next);
        frames.push(open_frame(next, nullptr, false));
    }
    for (int i = 0; i < frames.size(); ++i)
        flag->clear_mark(frames[static_cast<std::uint64_t>(i)].node);
    return found;
}

KLN2_g_node* KLN2_g_node::find_fixed_node_of_kind(int k, bool also_sets) {
    if (fixed_state == 0)
        return this;
    KLN2_auto_reset_flag flag(pool_of(this));
    auto found = [](KLN2_g_node* node) { return node->fixed_state == 0; };
    auto follow = [k, also_sets](KLN2_g_node*, KLN2_h_node* e) -> KLN2_g_node* {
        const KLN2_d_node* d = e->d_node();
        return has_kind_bit(d, k) || (also_sets && d->is_set_membership()) ? e->far_node() : nullptr;
    };
    return find_first(this, false, flag, found, follow);
}

KLN2_g_node* KLN2_g_node::fixed_node_through_sets(KLN2_h_node* arrived_by, const KLN2_g_node* rejected) {
    if (fixed_state == 0)
        return this;
    // Set memberships nest shallowly; no marks, the entry arrived by is
    // skipped and the depth is bounded.
    struct step {
        KLN2_g_node* node;
        KLN2_h_node* by;
        int depth;
    };
    Orvane::kln2::zq_stl::v1::X1::stack<step, 32> pending;
    pending.push(step{this, arrived_by, 0});
    step s{};
    while (pending.pop(&s)) {
        if (s.node->fixed_state == 0)
            return s.node;
        if (s.depth >= 256)
            continue;
        Orvane::kln2::zq_stl::v1::X1::stack<step, 16> next;
        each_entry(s.node->bonds, false, [&](KLN2_h_node* e) {
            if (e == s.by || !e->d_node()->is_set_membership())
                return false;
            KLN2_g_node* far = e->far_node();
            if (far != nullptr && far != rejected)
                next.push(step{far, e->partner, s.depth + 1});
            return false;
        });
        step n{};
        while (next.pop(&n))
            pending.push(n);
    }
    return nullptr;
}

bool KLN2_g_node::find_fixed_direction(QTW_vec2* out) {
    if (geometry_type() != 1)
        return false;
    KLN2_g_node* source = nullptr;
    if (fixed_state == 0) {
        source = this;
    } else {
        KLN2_auto_flag flag(pool_of(this));
        if (flag.bit() == 0)
            return false;
        flag.set_mark(this);
        each_entry(bonds, false, [&](KLN2_h_node* e) {
            const KLN2_d_node* d = e->d_node();
            const bool kind = d->type == KLN_ANGLE || d->type == KLN_PARALLEL || d->type == KLN_PERPENDICULAR ||
                              d->is_set_membership();
            KLN2_g_node* far = e->far_node();
            if (!kind || far == nullptr || flag.is_marked(far))
                return false;
            source = far->find_related_node(nullptr, false);
            return source != nullptr;
        });
        flag.clear_mark(this);
    }
    const KLN2_geometry* g = source != nullptr ? source->full_geometry() : nullptr;
    if (g == nullptr)
        return false;
    const QTW_vec2 d = g->direction(true, true);
    if (source->is_parallel_class_with(this)) {
        *out = d;
        return true;
    }
    if (source->is_perpendicular_class_with(this)) {
        *out = QTW_vec2(d.y, -d.x);
        return true;
    }
    return false;
}

// --- Paths -------------------------------------------------------------------------------------

bool KLN2_g_node::set_membership_path_to(KLN2_g_node* target, KLN2_h_node_stack* path, KLN2_h_node* arrived_by) {
    frame_stack frames;
    frames.push(open_frame(this, arrived_by, false));
    while (frames.size() > 0) {
        path_frame& f = frames.top();
        KLN2_h_node* e = next_of(f);
        if (e == nullptr) {
            frames.pop(nullptr);
            continue;
        }
        // The first frame's arrived_by is the caller's; deeper frames keep
        // the partner of the bond they came through.
        KLN2_h_node* skip = f.arrived_by;
        if (e == skip || !e->d_node()->is_set_membership())
            continue;
        KLN2_g_node* far = e->far_node();
        if (far == nullptr)
            continue;
        if (far == target) {
            if (path != nullptr) {
                path->push(e);
                for (int i = 0; i < frames.size() - 1; ++i) {
                    // The bond each deeper frame was entered through, from
                    // the target end back.
                    path->push(frames[static_cast<std::uint64_t>(i)].arrived_by->partner);
                }
            }
            return true;
        }
        if (frames.size() < 256)
            frames.push(open_frame(far, e->partner, false));
    }
    return false;
}

bool KLN2_g_node::find_bond_path_to(KLN2_g_node* target, int k, KLN2_d_node_stack* path, KLN2_flag* flag,
                                    KLN2_h_node* arrived_by, bool skip_fixed_pairs, bool include_disabled) {
    if (flag == nullptr || flag->bit() == 0 || flag->is_marked(this))
        return false;
    frame_stack frames;
    flag->set_mark(this);
    frames.push(open_frame(this, arrived_by, true));
    bool found = false;
    while (!found && frames.size() > 0) {
        path_frame& f = frames.top();
        KLN2_h_node* e = next_of(f);
        if (e == nullptr) {
            flag->clear_mark(f.node);
            const bool entered_by_bond = frames.size() > 1;
            frames.pop(nullptr);
            if (entered_by_bond && path != nullptr)
                path->pop(nullptr);
            continue;
        }
        KLN2_d_node* d = e->d_node();
        if (e == f.arrived_by || both_halves_passive(e) || !has_kind_bit(d, k) ||
            (!include_disabled && d->is_disabled()))
            continue;
        KLN2_g_node* far = e->far_node();
        if (far == nullptr || (skip_fixed_pairs && f.node->fixed_state == 0 && far->fixed_state == 0))
            continue;
        if (far == target) {
            if (path != nullptr)
                path->push(d);
            found = true;
            break;
        }
        if (flag->is_marked(far))
            continue;
        if (path != nullptr)
            path->push(d);
        flag->set_mark(far);
        frames.push(open_frame(far, e->partner, true));
    }
    for (int i = 0; i < frames.size(); ++i)
        flag->clear_mark(frames[static_cast<std::uint64_t>(i)].node);
    return found;
}

bool KLN2_g_node::has_relation_path_to(KLN2_g_node* target, int relations, KLN2_h_node_stack* path) {
    if (target == nullptr)
        return false;
    KLN2_auto_reset_flag flag(pool_of(this));
    if (flag.bit() == 0)
        return false;
    auto follows = [relations](const KLN2_d_node* d) {
        if ((relations & 0x2) != 0 && (d->type == KLN_PARALLEL || d->type == KLN_PERPENDICULAR))
            return true;
        if ((relations & 0x4) != 0 && d->type == KLN_CONCENTRIC)
            return true;
        if ((relations & 0x8) != 0 && d->type == KLN_EQUAL_RADIUS)
            return true;
        return (relations & 0x1) != 0 && d->is_set_membership();
    };
    const bool identity = (relations & 0x11) != 0;
    frame_stack frames;
    flag.set_mark(this);
    frames.push(open_frame(this, nullptr, false));
    while (frames.size() > 0) {
        path_frame& f = frames.top();
        KLN2_h_node* e = next_of(f);
        if (e == nullptr) {
            frames.pop(nullptr);
            continue;
        }
        KLN2_g_node* far = e->far_node();
        if (far == nullptr || flag.is_marked(far) || !follows(e->d_node()))
            continue;
        const bool reached = identity ? far == target : far->shares_coincidence_class(target);
        if (reached) {
            if (path != nullptr) {
                path->push(e);
                for (int i = 0; i < frames.size() - 1; ++i)
                    path->push(frames[static_cast<std::uint64_t>(i)].arrived_by);
            }
            return true;
        }
        flag.set_mark(far);
        frames.push(open_frame(far, e, false));
    }
    return false;
}

void KLN2_g_node::collect_line_family(KLN2_g_node_stack* out, bool parallel, int depth_limit, bool all_bonds) {
    if (geometry_type() != 1)
        return;
    KLN2_auto_reset_flag flag(pool_of(this));
    if (flag.bit() == 0)
        return;
    flag.set_mark(this);
    if (parallel)
        out->push(this);
    struct family_frame {
        KLN2_g_node* node;
        bool same;
        int depth;
        KLN2_node* entry;
        int remaining;
    };
    Orvane::kln2::zq_stl::v1::X1::stack<family_frame, 64> frames;
    auto open = [&](KLN2_g_node* node, bool same, int depth) {
        if ((depth_limit >= 0 && depth_limit < depth) || node->geometry_type() != 1)
            return;
        const KLN2_h_node_list* b = node->bonds;
        const int n = b == nullptr ? 0 : (all_bonds ? b->total_count : b->active_count);
        frames.push(family_frame{node, same, depth, b != nullptr ? b->head() : nullptr, n});
    };
    open(this, parallel, 0);
    while (frames.size() > 0) {
        family_frame& f = frames.top();
        if (f.remaining <= 0 || f.entry == nullptr) {
            frames.pop(nullptr);
            continue;
        }
        auto* e = static_cast<KLN2_h_node*>(f.entry);
        f.entry = f.entry->next();
        --f.remaining;
        KLN2_g_node* far = e->far_node();
        if (far == nullptr || flag.is_marked(far) || far->geometry_type() != 1)
            continue;
        const KLN2_d_node* d = e->d_node();
        bool relation = false;
        if (d->type == KLN_PARALLEL || d->is_set_membership())
            relation = f.same;
        else if (d->type == KLN_PERPENDICULAR)
            relation = !f.same;
        else
            continue;
        if (relation)
            out->push(far);
        flag.set_mark(far);
        open(far, relation, f.depth + 1);
    }
}

bool KLN2_g_node::line_reaches_through_offsets(KLN2_g_node* target, KLN2_d_node_stack* distances) {
    if (geometry_type() != 1)
        return false;
    KLN2_auto_reset_flag flag(pool_of(this));
    auto found = [target](KLN2_g_node* node) { return node == target; };
    auto follow = [distances](KLN2_g_node*, KLN2_h_node* e) -> KLN2_g_node* {
        KLN2_d_node* d = e->d_node();
        if (d->type != KLN_COINCIDENT && d->type != KLN_DISTANCE)
            return nullptr;
        KLN2_g_node* far = e->far_node();
        if (far->geometry_type() != 1)
            return nullptr;
        if (d->type == KLN_DISTANCE && distances != nullptr)
            distances->push(d);
        return far;
    };
    return find_first(this, false, flag, found, follow) != nullptr;
}

// --- Markings over parallel and perpendicular bonds ------------------------------------------------

bool KLN2_g_node::mark_parallel_component(KLN2_flag* flag, bool clear, KLN2_h_node* arrived_by) {
    if (flag == nullptr || flag->bit() == 0)
        return false;
    struct step {
        KLN2_g_node* node;
        KLN2_h_node* by;
    };
    Orvane::kln2::zq_stl::v1::X1::stack<step, 64> pending;
    pending.push(step{this, arrived_by});
    bool twice = false;
    step s{};
    while (pending.pop(&s)) {
        if (!clear) {
            if (flag->is_marked(s.node)) {
                twice = true;
                continue;
            }
            flag->set_mark(s.node);
        } else {
            if (!flag->is_marked(s.node)) {
                twice = true;
                continue;
            }
            flag->clear_mark(s.node);
        }
        each_entry(s.node->bonds, true, [&](KLN2_h_node* e) {
            if (e == s.by)
                return false;
            const KLN2_d_node* d = e->d_node();
            if (!(d->is_disabled() || e->passive == 0))
                return false;
            if (d->type != KLN_PARALLEL && d->type != KLN_PERPENDICULAR)
                return false;
            if (d->is_renormalise_d_node() && !d->renormalise_perpendicular_test())
                return false;
            if (KLN2_g_node* far = e->far_node())
                pending.push(step{far, e->partner});
            return false;
        });
    }
    return twice;
}

void KLN2_g_node::mark_dependents(KLN2_flag* flag, KLN2_g_node_stack* visited) {
    if (flag == nullptr || flag->bit() == 0)
        return;
    auto enter = [&](KLN2_g_node* node) {
        if (flag->is_marked(node))
            return false;
        if (!node->is_internal_kind())
            if (KLN2_geometry* g = node->full_geometry())
                g->refresh_extension();
        flag->set_mark(node);
        if (visited != nullptr)
            visited->push(node);
        return true;
    };
    auto follow = [](KLN2_g_node*, KLN2_h_node* e) -> KLN2_g_node* {
        const KLN2_d_node* d = e->d_node();
        if (!is_dependence(d) && d->type != 63)
            return nullptr;
        return d->dependence_g_node1();
    };
    depth_first(this, false, enter, follow);
}

// --- Depth levels ----------------------------------------------------------------------------------

void KLN2_g_node::propagate_depth(int start_level, KLN2_flag* flag) {
    // The levels only ever fall; a worklist reaches the same levels as the
    // recursive formulation.
    struct step {
        KLN2_g_node* node;
        int level;
    };
    Orvane::kln2::zq_stl::v1::X1::stack<step, 64> pending;
    pending.push(step{this, start_level});
    step s{};
    while (pending.pop(&s)) {
        KLN2_g_node* node = s.node;
        int level = s.level;
        if (node->work_value != 0 && node->work_value <= level)
            continue;
        if (node->fixed_state == 0) {
            level = 1;
        } else if (level > 1) {
            bool valued = node->reference_count() > 0;
            each_entry(node->bonds, false, [&valued](KLN2_h_node* e) {
                valued = valued || e->d_node()->is_valued_type();
                return valued;
            });
            if (valued)
                level = 1;
        }
        if (node->work_value != 0 && node->work_value <= level)
            continue;
        node->work_value = level;
        const bool carries = flag != nullptr && flag->is_marked(node);
        each_entry(node->bonds, false, [&](KLN2_h_node* e) {
            const KLN2_d_node* d = e->d_node();
            KLN2_g_node* far = e->far_node();
            if (far == nullptr)
                return false;
            int pass = level + 1;
            switch (d->type) {
            case KLN_DISTANCE:
            case KLN_ANGLE: pass = level; break;
            case KLN_COINCIDENT:
                if (d->is_set_membership())
                    pass = carries ? level + 1 : level;
                break;
            case KLN_PARALLEL:
            case KLN_PERPENDICULAR:
            case KLN_SYMMETRIC:
            case KLN_EQUAL_RADIUS:
            case KLN_PATTERNED:
            case 26:
            case 37:
            case 38:
            case 39:
            case 41:
            case 42:
            case 59:
            case 60: return false;
            default: break;
            }
            pending.push(step{far, pass});
            return false;
        });
    }
}

// --- Change detection ------------------------------------------------------------------------------

namespace {

bool has_moved_within(KLN2_g_node* start, int depth) {
    KLN2_auto_flag flag(&start->manager_globals->flag_pool());
    if (flag.bit() == 0)
        return !start->geometry_unmoved();
    KLN2_g_node_stack visited;
    bool moved = false;
    KLN2_g_node_stack pending;
    pending.push(start);
    KLN2_g_node* node = nullptr;
    while (!moved && pending.pop(&node)) {
        if (flag.is_marked(node))
            continue;
        flag.set_mark(node);
        visited.push(node);
        if (!node->is_internal_kind() && !node->geometry_unmoved()) {
            moved = true;
            break;
        }
        each_entry(node->bonds, true, [&](KLN2_h_node* e) {
            const KLN2_d_node* d = e->d_node();
            if (is_dependence(d) && d->dependence_g_node1() == node)
                if (KLN2_g_node* far = e->far_node(); far != nullptr && !flag.is_marked(far))
                    pending.push(far);
            return false;
        });
        for (int i = 0; !moved && depth < 64; ++i) {
            KLN2_g_node* member = node->member_g_node(i);
            if (member == nullptr)
                break;
            moved = has_moved_within(member, depth + 1);
        }
    }
    KLN2_mark_stack_nodes(&visited, &flag, false);
    return moved;
}

} // namespace

bool KLN2_g_node::has_moved() { return has_moved_within(this, 0); }

// --- Searches with a visitor -----------------------------------------------------------------------

bool KLN2_g_node::search_visit(KLN2_g_node_stack* found, KLN2_g_node* arrived_from, KLN2_flag* flag,
                               KLN2_g_node_stack* visited, bool restart, KLN2_h_node_stack* bonds_out) {
    flag->set_mark(this);
    visited->push(this);
    if (geometry_type() != 13 && !restart && is_fixed_or_placed()) {
        found->push(this);
        return true;
    }
    // The native recursion of the node kinds is bounded by the system's
    // budget; a search that runs out of it fails.
    KLN2_idimension_system* s = system();
    std::int32_t local_budget = 400000;
    bool local_flag = false;
    KLN2_recursion_charge charge(s != nullptr ? &s->recursion_budget : &local_budget,
                                 s != nullptr ? &s->budget_exhausted : &local_flag, 50);
    if (!charge.within())
        return false;
    bool answer = true;
    each_entry(bonds, false, [&](KLN2_h_node* e) {
        KLN2_g_node* far = e->far_node();
        if (far == nullptr || far == arrived_from || flag->is_marked(far))
            return false;
        if (bonds_out != nullptr)
            bonds_out->push(e);
        if (!far->search_visit(found, this, flag, visited, restart, bonds_out)) {
            answer = false;
            return true;
        }
        KLN2_d_node* d = e->d_node();
        if (d->is_equal_d_node()) {
            KLN2_d_node* group = d->stored_d_node();
            KLN2_g_node* value = group != nullptr ? group->value_node : nullptr;
            if (value == nullptr || !value->is_fixed_or_placed()) {
                answer = false;
                return true;
            }
            found->push(value);
        }
        return false;
    });
    return answer;
}

bool KLN2_g_node::search(KLN2_g_node_stack* found, bool restart, KLN2_h_node_stack* bonds_out) {
    KLN2_auto_flag flag(pool_of(this));
    if (flag.bit() == 0)
        return false;
    KLN2_g_node_stack visited;
    const bool answer = search_visit(found, nullptr, &flag, &visited, restart, bonds_out);
    KLN2_mark_stack_nodes(&visited, &flag, false);
    return answer;
}

int KLN2_g_node::member_count() const {
    KLN2_node_list* members = member_list();
    return members != nullptr ? KLN2_count_circular_list(members) : 0;
}

void KLN2_g_node::visit_filtered(KLN2_g_node_stack* visited, int kind, KLN2_flag* flag, KLN2_d_node* skip_d_node,
                                 const KLN2_g_node* rejected) {
    if (flag == nullptr || flag->bit() == 0 || flag->is_marked(this))
        return;
    KLN2_g_node_stack pending;
    pending.push(this);
    KLN2_g_node* node = nullptr;
    while (pending.pop(&node)) {
        if (flag->is_marked(node))
            continue;
        flag->set_mark(node);
        visited->push(node);
        KLN2_g_node_stack next;
        each_entry(node->bonds, false, [&](KLN2_h_node* e) {
            KLN2_d_node* d = e->d_node();
            KLN2_g_node* far = e->far_node();
            if (d != skip_d_node && far != nullptr && far != rejected && d->test_end_configuration(kind) &&
                !flag->is_marked(far))
                next.push(far);
            return false;
        });
        if (node->is_offset_node() || node->member_count() > 0) {
            KLN2_g_node* base = node->offset_base();
            if (KLN2_node_list* members = base != nullptr ? base->member_list() : nullptr)
                members->for_each([&](KLN2_node* m) {
                    KLN2_g_node* g = m->as_g_node();
                    if (g != nullptr && g != node && !flag->is_marked(g))
                        next.push(g);
                    return 0;
                });
        }
        // Reversed, so that the neighbours are visited in their order.
        while (next.size() > 0) {
            KLN2_g_node* g = nullptr;
            next.pop(&g);
            pending.push(g);
        }
    }
}

// --- Special rules -----------------------------------------------------------------------------------

KLN2_g_node* KLN2_g_node::sole_unplaced_line(KLN2_g_node* reference) {
    KLN2_h_node_stack all;
    collect_all_bonds(&all, nullptr);
    KLN2_g_node* line = nullptr;
    int count = 0;
    for (int i = all.size() - 1; i >= 0; --i) {
        KLN2_g_node* far = all[static_cast<std::uint64_t>(i)]->far_node();
        if (far == nullptr || (reference != nullptr && far->shares_coincidence_class(reference)))
            continue;
        if (far->status != WELL_DEF && far->fixed_state != 0)
            continue;
        if (far->geometry_type() != 1)
            return nullptr;
        line = far;
        ++count;
    }
    return count == 1 ? line : nullptr;
}

void KLN2_g_node::mark_extent_circle() {
    const int t = geometry_type();
    if ((t != 2 && t != 10) || status != WELL_DEF || fixed_state == 0)
        return;
    if (chain_node != nullptr && !chain_node->chain_test())
        return;
    if (fixed_node_through_sets(nullptr, nullptr) != nullptr)
        return;
    KLN2_h_node_stack all;
    collect_all_bonds(&all, nullptr);
    KLN2_g_node* points[2] = {nullptr, nullptr};
    int n_points = 0;
    for (int i = all.size() - 1; i >= 0; --i) {
        KLN2_h_node* e = all[static_cast<std::uint64_t>(i)];
        KLN2_g_node* far = e->far_node();
        if (far == nullptr || far->status != WELL_DEF)
            continue;
        if (e->d_node()->type == KLN_COINCIDENT && far->geometry_type() == 0) {
            if (n_points < 2)
                points[n_points] = far;
            ++n_points;
            continue;
        }
        break;
    }
    if (n_points != 2)
        return;
    for (KLN2_g_node* p : points)
        if (p->sole_unplaced_line(this) == nullptr)
            return;
    KLN2_g_node_stack partners;
    each_entry(bonds, false, [&](KLN2_h_node* e) {
        if (e->d_node()->type == KLN_CONCENTRIC && e->far_node() != nullptr)
            partners.push(e->far_node());
        return false;
    });
    for (int i = 0; i < partners.size(); ++i) {
        bool fits = true;
        each_entry(partners[static_cast<std::uint64_t>(i)]->bonds, true, [&](KLN2_h_node* e) {
            KLN2_g_node* far = e->far_node();
            if (far == nullptr || far->shares_coincidence_class(this))
                return false;
            if (far->status == WELL_DEF || far->fixed_state == 0) {
                fits = false;
                return true;
            }
            return false;
        });
        if (!fits)
            return;
    }
    mark_component_under_defined(16);
    for (KLN2_g_node* p : points)
        p->mark_component_under_defined(16);
    for (int i = 0; i < partners.size(); ++i)
        partners[static_cast<std::uint64_t>(i)]->mark_component_under_defined(16);
}

namespace {

// The freedoms that a bond leaves along the far geometry: none for a point
// (or a circle that acts as one), one for a line or a circle, two for the
// curve kinds.
int KLN2_bond_freedom_answer(const KLN2_geometry* g, const KLN2_h_node* e) {
    switch (g->type) {
    case 0: return 0;
    case 1: return 1;
    case 2:
    case 10: return e->far_node()->acts_as_point() ? 0 : 1;
    default: return 2;
    }
}

} // namespace

int KLN2_triple_case_code_of(KLN2_g_node* node, KLN2_h_node* const* entries, int count) {
    if (count < 3)
        return 1;
    const int t = node->geometry_type();
    const bool circle = t == 2 || t == 10;
    static const int c_weights[3] = {4, 2, 1};
    static const int d_weights[3] = {8, 16, 32};
    int sum = 0;
    for (int i = 0; i < 3; ++i) {
        KLN2_h_node* e = entries[i];
        const int type = e->d_node()->type;
        if (type == 45) {
            sum += c_weights[i] + (circle ? d_weights[i] : 0);
            continue;
        }
        if (type == 44) {
            sum += circle ? d_weights[i] : 0;
            continue;
        }
        KLN2_g_node* far = e->far_node();
        if (far == nullptr || far->is_internal_kind())
            return 1;
        const KLN2_geometry* g = far->full_geometry();
        const int freedom = g != nullptr ? KLN2_bond_freedom_answer(g, e) : 0;
        if (freedom > 1)
            return 1;
        sum += c_weights[i] * freedom;
        if (KLN2_bond_is_point_like_end(e, node))
            sum += d_weights[i];
    }
    switch (sum) {
    case 9:
    case 10:
    case 17:
    case 20:
    case 34:
    case 36: return -5;
    case 12:
    case 18:
    case 33: return 0;
    case 15:
    case 23:
    case 39: return -3;
    default: return 1;
    }
}

int KLN2_g_node::triple_case_code() {
    const std::uint32_t kind = resolve_kind;
    if (kind == 5 && !resolve_kind_5_test())
        return 1;
    if (kind != 5 && kind != 6)
        return 1;
    KLN2_h_node_stack entries;
    collect_resolve_entries(&entries);
    if (entries.size() < 3)
        return 1;
    KLN2_h_node* first_three[3];
    for (int i = 0; i < 3; ++i)
        first_three[i] = entries[static_cast<std::uint64_t>(entries.size() - 1 - i)];
    return KLN2_triple_case_code_of(this, first_three, 3);
}

void KLN2_g_node::chain_direction(QTW_vec2* out, KLN2_g_node* node, KLN2_h_node* const* chain, int count) {
    const KLN2_geometry* g = node != nullptr ? node->full_geometry() : nullptr;
    QTW_vec2 d = g != nullptr ? g->direction(true, true) : QTW_vec2(1.0, 0.0);
    for (int i = 0; chain != nullptr && i < count; ++i) {
        KLN2_h_node* e = chain[i];
        if (e == nullptr)
            break;
        KLN2_d_node* dn = e->d_node();
        if (dn->type != KLN_PARALLEL)
            d = QTW_vec2(d.y, -d.x);
        if (dn->end_alignment(0) == 2)
            d = QTW_vec2(-d.x, -d.y);
    }
    *out = d;
}

bool KLN2_g_node::pair_link(KLN2_d_node** out, KLN2_g_node* first, KLN2_g_node* second) {
    if (first == second) {
        if (out != nullptr)
            *out = nullptr;
        return true;
    }
    KLN2_d_node* link = first->bond_between_groups(second, true);
    if (out != nullptr)
        *out = link;
    if (link != nullptr)
        return !(first->radius_driven_circle() || second->radius_driven_circle());
    return first->is_held() && second->is_held();
}

void KLN2_g_node::mark_not_consistent(KLN2_g_node* other, int status_code) {
    set_inconsistent_status(status_code);
    {
        KLN2_not_consistent_data data(pool_of(this), status_code);
        KLN2_g_node_stack visited;
        expand_search(&data, &visited, true, nullptr);
    }
    if (other != nullptr) {
        other->set_inconsistent_status(status_code);
        KLN2_not_consistent_data data(pool_of(other), status_code);
        KLN2_g_node_stack visited;
        other->expand_search(&data, &visited, true, nullptr);
    }
}

void KLN2_g_node::mark_not_consistent_group(KLN2_h_node_stack* entries, int status_code) {
    const int n = entries != nullptr ? entries->size() : 0;
    if (n == 0)
        return;
    KLN2_not_consistent_data data(pool_of(this), status_code);
    auto entry_at = [&](int i) { return (*entries)[static_cast<std::uint64_t>(n - 1 - i)]; };
    auto run_from = [&](KLN2_g_node* node) {
        if (node == nullptr)
            return;
        KLN2_g_node_stack visited;
        node->expand_search(&data, &visited, false, nullptr);
    };
    auto take = [&](KLN2_g_node* node) {
        if (node == nullptr)
            return;
        node->set_inconsistent_status(status_code);
        data.mark(node);
    };
    if (n == 1) {
        take(entry_at(0)->far_node());
    } else if (n == 2) {
        KLN2_g_node* a = nullptr;
        KLN2_g_node* b = nullptr;
        KLN2_d_node* link = nullptr;
        if (common_chain_ends(entry_at(0), entry_at(1), &a, &b) && pair_link(&link, a, b)) {
            take(a);
            take(b);
            if (link != nullptr)
                run_from(link->first_node);
        }
    } else {
        KLN2_g_node* ends[3] = {entry_at(0)->far_node(), entry_at(1)->far_node(), entry_at(2)->far_node()};
        for (KLN2_g_node* end : ends)
            take(end);
        for (int i = 0; i < 3; ++i) {
            KLN2_d_node* link = nullptr;
            if (ends[i] != nullptr && ends[(i + 1) % 3] != nullptr && pair_link(&link, ends[i], ends[(i + 1) % 3]) &&
                link != nullptr)
                run_from(link->first_node);
        }
    }
    for (int i = 0; i < n; ++i)
        run_from(entry_at(i)->far_node());
}
