// What can be reached from a geometry node through its bonds: the step that
// every all-connected search takes at a node, the nearest point or fixed
// node along chains of relations, class tests through bonds, tests between
// groups of nodes, and the implied parallels of a group of coincident
// lines. Every walk marks the nodes it visits with a bit borrowed from the
// solver context's pool, so that a node is entered once per walk, and
// clears its marks before it returns. Walks of unbounded depth run over
// explicit stacks.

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

#include <cmath>

using namespace kln2_g_node_walk;

namespace {

bool is_direction_bond(const KLN2_d_node* d) { return d->type == KLN_PARALLEL || d->type == KLN_PERPENDICULAR; }

bool same_positive_class(const KLN2_g_node* a, const KLN2_g_node* b) {
    return a != nullptr && b != nullptr && a->coincidence_class > 0 && a->coincidence_class == b->coincidence_class;
}

KLN2_flag_pool* pool_of(const KLN2_g_node* node) { return &node->manager_globals->flag_pool(); }

} // namespace

// --- The search step at a node ----------------------------------------------------------------

bool KLN2_g_node::accept_visitor(KLN2_node_search* search, KLN2_h_node* entry, bool flag) {
    KLN2_all_connected_data* data = search->data;
    if (data->skip(this) || data->is_marked(this))
        return false;
    data->mark(this);
    if (!data->enter_node(this)) {
        data->unexpanded(this);
        data->end_of_node(this, entry);
        return true;
    }
    KLN2_g_node* set = my_set(false);
    const bool in_non_rigid_set = set != nullptr && set->geometry_type() != 9;
    each_entry(bonds, true, [&](KLN2_h_node* e) {
        if (e == entry)
            return false;
        KLN2_d_node* d = e->d_node();
        if (!(in_non_rigid_set || d->value_node != nullptr || !d->holds_rigidly(e)))
            return false;
        if (!data->cross_bond(e))
            return false;
        KLN2_g_node* far = e->far_node();
        if (far == this && d->type == KLN_CURVE_LENGTH) {
            search->reach(d->named_end_node(e), nullptr, e);
        } else {
            search->reach(far, e->partner, e);
        }
        if (d->value_node != nullptr) {
            KLN2_g_node* source = d->value_node->value_source();
            if (source != nullptr && data->accepts_value_source(source))
                search->reach(source, nullptr, nullptr);
        } else if (KLN2_d_node* twin = d->twin()) {
            if (KLN2_h_node* twin_entry = twin->twin_entry(e))
                search->reach(twin_entry->far_node(), twin_entry->partner, nullptr);
        }
        return false;
    });
    if (data->follows_sub_items())
        for (int i = 0; KLN2_g_node* item = member_g_node(i); ++i)
            search->reach(item, nullptr, nullptr);
    if (data->follows_parent())
        if (KLN2_g_node* parent = parent_node())
            search->reach(parent, nullptr, nullptr);
    if (data->follows_linked_node())
        if (KLN2_g_node* linked = linked_node())
            search->reach(linked, nullptr, nullptr);
    if (data->follows_chain_node() && chain_node != nullptr)
        search->reach(chain_node, nullptr, nullptr);
    if (data->follows_owning_set() && set != nullptr)
        search->reach(set, nullptr, nullptr);
    if (references != nullptr)
        references->for_each([&](KLN2_node* n) {
            auto* hr = static_cast<KLN2_hr_node*>(n);
            if (!data->accepts_reference(hr))
                return 0;
            if (KLN2_g_node* owner = hr->r_node()->value_source_owner())
                search->reach(owner, nullptr, nullptr);
            if (KLN2_d_node* driving = hr->r_node()->driving_d_node())
                search->reach(driving->first_node, nullptr, nullptr);
            return 0;
        });
    each_entry(bonds, true, [&](KLN2_h_node* e) {
        if (e->d_node()->value_node != nullptr)
            if (KLN2_g_node* derived = data->derived_from_entry(e))
                search->reach(derived, nullptr, nullptr);
        return false;
    });
    if (data->follows_member_links() && member_links != nullptr)
        member_links->for_each([&](KLN2_node* link) {
            if (KLN2_g_node* g = link->as_g_node())
                search->reach(g, nullptr, nullptr);
            return 0;
        });
    if (cf_nodes != nullptr)
        cf_nodes->for_each([&](KLN2_node* n) {
            auto* cf = static_cast<KLN2_ap_node*>(n);
            if (data->accepts_cf_node(cf))
                data->computed_from(this, cf->target);
            return 0;
        });
    (void)flag;
    data->end_of_node(this, entry);
    return true;
}

// --- Point and fixed-node searches --------------------------------------------------------------

KLN2_g_node* KLN2_g_node::find_connected_point(bool open_only) {
    KLN2_auto_reset_flag flag(pool_of(this));
    if (flag.bit() == 0)
        return nullptr;
    KLN2_g_node* found = nullptr;
    auto enter = [&](KLN2_g_node* node) {
        if (found != nullptr || (node->flags & COUNTED) != 0 || flag.is_marked(node))
            return false;
        flag.set_mark(node);
        if (node->geometry_type() == 0) {
            found = node;
            return false;
        }
        return true;
    };
    auto follow = [&](KLN2_g_node*, KLN2_h_node* entry) -> KLN2_g_node* {
        if (found != nullptr)
            return nullptr;
        if (open_only && (entry->passive != 0 || (entry->partner != nullptr && entry->partner->passive != 0)))
            return nullptr;
        return (entry->d_node()->kind_mask & 2u) != 0 ? entry->far_node() : nullptr;
    };
    depth_first(this, true, enter, follow);
    return found;
}

namespace {

// One node of a path-keeping depth-first walk.
struct path_frame {
    KLN2_g_node* node;
    KLN2_h_node* arrived_by;  // the bond followed into the node (null at the start)
    KLN2_node* entry;         // the next entry of its walk
    int remaining;
    bool parent_done;
};

} // namespace

KLN2_g_node* KLN2_g_node::find_related_node(KLN2_h_node_stack* path, bool with_parent) {
    if (fixed_state == 0)
        return this;
    KLN2_auto_flag flag(pool_of(this));
    if (flag.bit() == 0)
        return nullptr;
    KLN2_g_node_stack visited;
    Orvane::kln2::zq_stl::v1::X1::stack<path_frame, 64> frames;
    auto open = [&](KLN2_g_node* node, KLN2_h_node* by) {
        flag.set_mark(node);
        visited.push(node);
        const int n = node->bonds != nullptr ? node->bonds->active_count : 0;
        frames.push(path_frame{node, by, node->bonds != nullptr ? node->bonds->head() : nullptr, n, !with_parent});
    };
    KLN2_g_node* found = nullptr;
    open(this, nullptr);
    while (found == nullptr && frames.size() > 0) {
        path_frame& f = frames.top();
        KLN2_g_node* next = nullptr;
        KLN2_h_node* by = nullptr;
        if (!f.parent_done) {
            f.parent_done = true;
            KLN2_g_node* parent = f.node->parent_node();
            if (parent != nullptr && !flag.is_marked(parent))
                next = parent;
        }
        while (next == nullptr && f.remaining > 0 && f.entry != nullptr) {
            auto* e = static_cast<KLN2_h_node*>(f.entry);
            f.entry = f.entry->next();
            --f.remaining;
            if (e->passive != 0) {
                f.remaining = 0;
                break;
            }
            KLN2_d_node* d = e->d_node();
            if (!(d->type == KLN_ANGLE || is_direction_bond(d) || d->is_set_membership()))
                continue;
            KLN2_g_node* far = e->far_node();
            if (far != nullptr && !flag.is_marked(far)) {
                next = far;
                by = e;
            }
        }
        if (next == nullptr) {
            // This node's search failed: its bond comes off the path.
            if (path != nullptr && f.arrived_by != nullptr)
                path->pop(nullptr);
            frames.pop(nullptr);
            continue;
        }
        if (path != nullptr && by != nullptr)
            path->push(by);
        if (next->fixed_state == 0) {
            found = next;
            break;
        }
        open(next, by);
    }
    for (int i = 0; i < visited.size(); ++i)
        flag.clear_mark(visited[static_cast<std::uint64_t>(i)]);
    return found;
}

KLN2_g_node* KLN2_g_node::find_fixed_through_parallels(KLN2_flag* flag, KLN2_h_node_stack* path) {
    if (fixed_state == 0)
        return this;
    if (flag == nullptr || flag->bit() == 0)
        return nullptr;
    Orvane::kln2::zq_stl::v1::X1::stack<path_frame, 64> frames;
    auto open = [&](KLN2_g_node* node, KLN2_h_node* by) {
        flag->set_mark(node);
        const int n = node->bonds != nullptr ? node->bonds->total_count : 0;
        frames.push(path_frame{node, by, node->bonds != nullptr ? node->bonds->head() : nullptr, n, true});
    };
    open(this, nullptr);
    while (frames.size() > 0) {
        path_frame& f = frames.top();
        KLN2_h_node* by = nullptr;
        KLN2_g_node* next = nullptr;
        while (next == nullptr && f.remaining > 0 && f.entry != nullptr) {
            auto* e = static_cast<KLN2_h_node*>(f.entry);
            f.entry = f.entry->next();
            --f.remaining;
            if (both_halves_passive(e) || !is_direction_bond(e->d_node()))
                continue;
            KLN2_g_node* far = e->far_node();
            if (far != nullptr && !flag->is_marked(far)) {
                next = far;
                by = e;
            }
        }
        if (next == nullptr) {
            frames.pop(nullptr);
            continue;
        }
        if (next->fixed_state == 0) {
            // Found: the bonds go on the path from the found end back here.
            if (path != nullptr) {
                path->push(by);
                for (int i = 0; i < frames.size(); ++i)
                    if (KLN2_h_node* b = frames[static_cast<std::uint64_t>(i)].arrived_by)
                        path->push(b);
            }
            return next;
        }
        open(next, by);
    }
    return nullptr;
}

KLN2_g_node* KLN2_g_node::find_opposed_line(KLN2_d_node** out_d_node, bool coincident_only) {
    const KLN2_geometry* g = full_geometry();
    if (geometry_type() != 1 || g == nullptr)
        return nullptr;
    const QTW_vec2 dir = g->line_direction(true, true);
    const double ang = manager_globals->res_angular;
    KLN2_g_node* found = nullptr;
    each_entry(bonds, false, [&](KLN2_h_node* e) {
        KLN2_g_node* far = e->far_node();
        const KLN2_geometry* fg = far != nullptr ? far->full_geometry() : nullptr;
        if (far == nullptr || far->geometry_type() != 1 || fg == nullptr)
            return false;
        const int t = e->d_node()->type;
        if (!(t == KLN_COINCIDENT || (!coincident_only && t == KLN_PARALLEL)))
            return false;
        if ((dir % fg->line_direction(true, true)) <= -ang) {
            found = far;
            if (out_d_node != nullptr)
                *out_d_node = e->d_node();
            return true;
        }
        return false;
    });
    return found;
}

// --- Class tests through bonds -------------------------------------------------------------------

bool KLN2_g_node::is_coincident_with(KLN2_g_node* other, KLN2_d_node** out_d_node,
                                     KLN2_h_node_stack* coincident_bonds) {
    if (other == nullptr || other->coincidence_class <= 0)
        return false;
    KLN2_h_node_stack collected;
    if (coincident_bonds == nullptr) {
        collect_bonds_of_type(KLN_COINCIDENT, &collected, nullptr);
        coincident_bonds = &collected;
    }
    for (int i = coincident_bonds->size() - 1; i >= 0; --i) {
        KLN2_h_node* e = (*coincident_bonds)[static_cast<std::uint64_t>(i)];
        if (same_positive_class(e->far_node(), other)) {
            if (out_d_node != nullptr)
                *out_d_node = e->d_node();
            return true;
        }
    }
    return false;
}

namespace {

bool has_class_partner(KLN2_g_node* node, KLN2_g_node* other, int type) {
    if (other == nullptr || other->coincidence_class <= 0)
        return false;
    KLN2_h_node_stack collected;
    node->collect_active_bonds_of_type(type, &collected, nullptr);
    for (int i = 0; i < collected.size(); ++i)
        if (same_positive_class(collected[static_cast<std::uint64_t>(i)]->far_node(), other))
            return true;
    return false;
}

} // namespace

bool KLN2_g_node::has_coincident_class_partner(KLN2_g_node* other) {
    return has_class_partner(this, other, KLN_COINCIDENT);
}

bool KLN2_g_node::has_tangent_class_partner(KLN2_g_node* other) { return has_class_partner(this, other, KLN_TANGENT); }

KLN2_g_node* KLN2_g_node::find_concentric_partner(KLN2_g_node* other, KLN2_d_node** out_d_node) {
    if (other == nullptr)
        return nullptr;
    KLN2_h_node_stack concentric;
    collect_bonds_of_type(KLN_CONCENTRIC, &concentric, nullptr);
    if (concentric.size() == 0)
        return nullptr;
    KLN2_h_node_stack coincident;
    other->collect_bonds_of_type(KLN_COINCIDENT, &coincident, nullptr);
    for (int i = coincident.size() - 1; i >= 0; --i) {
        KLN2_h_node* e = coincident[static_cast<std::uint64_t>(i)];
        KLN2_g_node* far = e->far_node();
        const int t = far != nullptr ? far->geometry_type() : -1;
        if (t == 2 || t == 10) {
            if (out_d_node != nullptr)
                *out_d_node = e->d_node();
            return far;
        }
    }
    return nullptr;
}

KLN2_d_node* KLN2_g_node::find_bond_to_other_than(KLN2_g_node* other, int type) {
    if (other == nullptr)
        return nullptr;
    KLN2_d_node* found = nullptr;
    each_entry(bonds, true, [&](KLN2_h_node* e) {
        if (e->d_node()->type != type && e->far_node() == other) {
            found = e->d_node();
            return true;
        }
        return false;
    });
    return found;
}

bool KLN2_g_node::points_on_opposite_sides(KLN2_g_node* point, KLN2_g_node* line2, KLN2_g_node* point2) {
    if (point == nullptr || line2 == nullptr || point2 == nullptr)
        return false;
    // The pairs as (line, point), whichever member of each is the line.
    auto side = [](KLN2_g_node* a, KLN2_g_node* b, double* out) {
        KLN2_g_node* line = a->geometry_type() == 1 ? a : b;
        KLN2_g_node* pt = line == a ? b : a;
        const KLN2_geometry* lg = line->full_geometry();
        const KLN2_geometry* pg = pt->full_geometry();
        if (line->geometry_type() != 1 || pt->geometry_type() != 0 || lg == nullptr || pg == nullptr)
            return false;
        *out = (pg->point_position(true) - lg->line_point(true)) * lg->line_direction(true, true);
        return true;
    };
    double s1 = 0.0;
    double s2 = 0.0;
    if (!side(this, point, &s1) || !side(line2, point2, &s2))
        return false;
    const double lin = manager_globals->res_linear;
    return std::fabs(s1) >= lin && std::fabs(s2) >= lin && ((s1 < 0.0) != (s2 < 0.0));
}

// --- Group tests ------------------------------------------------------------------------------------

void KLN2_g_node::collect_flagged_connected(KLN2_g_node_stack* list, KLN2_flag* flag) {
    flag_through_sets(flag, list, nullptr);
}

KLN2_d_node* KLN2_g_node::bond_between_groups(KLN2_g_node* other, bool both_ways) {
    if (other == nullptr)
        return nullptr;
    KLN2_auto_flag first_flag(pool_of(this));
    KLN2_auto_flag second_flag(pool_of(this));
    if (first_flag.bit() == 0 || second_flag.bit() == 0)
        return nullptr;
    KLN2_g_node_stack first_group;
    KLN2_g_node_stack second_group;
    collect_flagged_connected(&first_group, &first_flag);
    other->collect_flagged_connected(&second_group, &second_flag);
    auto look = [](KLN2_g_node_stack& from, KLN2_flag& into) -> KLN2_d_node* {
        for (int i = from.size() - 1; i >= 0; --i) {
            KLN2_d_node* found = nullptr;
            each_entry(from[static_cast<std::uint64_t>(i)]->bonds, false, [&](KLN2_h_node* e) {
                KLN2_g_node* far = e->far_node();
                if (far != nullptr && into.is_marked(far)) {
                    found = e->d_node();
                    return true;
                }
                return false;
            });
            if (found != nullptr)
                return found;
        }
        return nullptr;
    };
    KLN2_d_node* found = look(first_group, second_flag);
    if (found == nullptr && both_ways)
        found = look(second_group, first_flag);
    KLN2_mark_stack_nodes(&first_group, &first_flag, false);
    KLN2_mark_stack_nodes(&second_group, &second_flag, false);
    return found;
}

bool KLN2_g_node::common_chain_ends(KLN2_h_node* first, KLN2_h_node* second, KLN2_g_node** out_first,
                                   KLN2_g_node** out_second) {
    if (first == nullptr || second == nullptr)
        return false;
    // The chain of each entry, from its end back to the first node after it.
    auto chain_of = [](KLN2_h_node* entry, KLN2_g_node_stack& nodes) {
        KLN2_h_node* end = entry->chain_end();
        KLN2_h_node* current = entry->partner;
        // The nodes from the start of the chain up to its end.
        KLN2_g_node_stack forward;
        for (int guard = 0; current != nullptr && guard < 1 << 20; ++guard) {
            forward.push(current->owner());
            if (current == end)
                break;
            KLN2_g_node* node = current->owner();
            if (node == nullptr || node->bonds == nullptr || node->bonds->first() == nullptr)
                break;
            current = node->bonds->first()->partner;
        }
        nodes = forward;  // the end on top
    };
    KLN2_g_node_stack a;
    KLN2_g_node_stack b;
    chain_of(first, a);
    chain_of(second, b);
    for (int i = 0; i < a.size(); ++i)
        for (int k = 0; k < b.size(); ++k) {
            KLN2_g_node* x = a[static_cast<std::uint64_t>(i)];
            KLN2_g_node* y = b[static_cast<std::uint64_t>(k)];
            if (x != nullptr && y != nullptr && (x == y || x->bond_between_groups(y, true) != nullptr)) {
                if (out_first != nullptr)
                    *out_first = x;
                if (out_second != nullptr)
                    *out_second = y;
                return true;
            }
        }
    return false;
}

// --- Implied parallels of a line group --------------------------------------------------------

int KLN2_g_node::collect_parallels_in_class(KLN2_h_node_stack* list, KLN2_h_node* excluded_entry) {
    KLN2_auto_flag flag(pool_of(this));
    if (flag.bit() == 0)
        return 0;
    struct step {
        KLN2_g_node* node;
        KLN2_h_node* excluded;
    };
    Orvane::kln2::zq_stl::v1::X1::stack<step, 64> pending;
    KLN2_g_node_stack visited;
    pending.push(step{this, excluded_entry});
    flag.set_mark(this);
    visited.push(this);
    int count = 0;
    step s{};
    while (pending.pop(&s)) {
        Orvane::kln2::zq_stl::v1::X1::stack<step, 16> next;
        each_entry(s.node->bonds, false, [&](KLN2_h_node* e) {
            if (e == s.excluded)
                return false;
            KLN2_g_node* far = e->far_node();
            if (!same_positive_class(far, s.node))
                return false;
            KLN2_d_node* d = e->d_node();
            if (d->is_implied() && d->first_h == e) {
                list->push(e);
                ++count;
            } else if (d->end_types_supported() && !flag.is_marked(far)) {
                flag.set_mark(far);
                visited.push(far);
                next.push(step{far, e->partner});
            }
            return false;
        });
        step n{};
        while (next.pop(&n))
            pending.push(n);
    }
    KLN2_mark_stack_nodes(&visited, &flag, false);
    return count;
}

namespace {

// Marks the nodes reached from `start` through parallel and perpendicular
// bonds, recording them.
void mark_direction_component(KLN2_g_node* start, KLN2_flag& flag, KLN2_g_node_stack& marked) {
    auto enter = [&](KLN2_g_node* node) {
        if (flag.is_marked(node))
            return false;
        flag.set_mark(node);
        marked.push(node);
        return true;
    };
    auto follow = [](KLN2_g_node*, KLN2_h_node* e) -> KLN2_g_node* {
        return is_direction_bond(e->d_node()) ? e->far_node() : nullptr;
    };
    depth_first(start, false, enter, follow);
}

int cluster_of(KLN2_g_node* node) {
    KLN2_g_node* parent = node->parent_node();
    return parent != nullptr ? parent->cluster_bits : node->cluster_bits;
}

} // namespace

int KLN2_g_node::add_implied_parallels(KLN2_d_node_list* list) {
    KLN2_auto_flag group_flag(pool_of(this));
    if (group_flag.bit() == 0)
        return 0;
    KLN2_g_node_stack group;
    walk_simple_rigid_component(&group_flag, &group);
    walk_simple_rigid_component(&group_flag, nullptr);
    if (group.size() <= 1)
        return 0;
    KLN2_auto_flag flag(pool_of(this));
    if (flag.bit() == 0)
        return 0;
    KLN2_g_node_stack marked;
    // The group in its collection order.
    const int n = group.size();
    auto at = [&](int i) { return group[static_cast<std::uint64_t>(n - 1 - i)]; };
    mark_direction_component(at(0), flag, marked);
    int made = 0;
    for (int i = 1; i < n; ++i) {
        KLN2_g_node* later = at(i);
        if (flag.is_marked(later))
            continue;
        KLN2_g_node* earlier = at(i - 1);
        KLN2_d_node_list* target = list;
        if (target == nullptr)
            if (KLN2_idimension_system* s = earlier->system())
                target = s->d_node_list;
        auto* d = new KLN2_d_node(nullptr, earlier, later, target, KLN_PARALLEL);
        d->initialise_status(0);
        if (d->is_set_membership())
            later->set_group_id_recursive(earlier->coincidence_class);
        d->flags |= KLN2_d_node::IMPLIED;
        d->settle_implied_alignment();
        const int ca = cluster_of(earlier);
        const int cb = cluster_of(later);
        if (ca != 0 && cb != 0 && (ca >> 2) == (cb >> 2))
            d->set_alignment((ca & 3) == (cb & 3) ? 1 : 2);
        mark_direction_component(later, flag, marked);
        ++made;
    }
    KLN2_mark_stack_nodes(&marked, &flag, false);
    return made;
}

void KLN2_d_node::settle_implied_alignment() {
    KLN2_d_node* d = this;
    KLN2_g_node* a = d->first_node;
    KLN2_g_node* b = d->second_node;
    if (a->manager_globals->options().status_behaviour_index() != 4)
        return;
    KLN2_g_node* pa = a->parent_node() != nullptr ? a->parent_node() : a;
    KLN2_g_node* pb = b->parent_node() != nullptr ? b->parent_node() : b;
    KLN2_auto_reset_flag fa(pool_of(a));
    KLN2_auto_reset_flag fb(pool_of(a));
    KLN2_h_node_stack path_a;
    KLN2_h_node_stack path_b;
    KLN2_g_node* fixed_a = pa->find_fixed_through_parallels(&fa, &path_a);
    KLN2_g_node* fixed_b = pb->find_fixed_through_parallels(&fb, &path_b);
    if (fixed_a == nullptr || fixed_b == nullptr || fixed_a == fixed_b)
        return;
    const KLN2_geometry* ga = a->full_geometry();
    const KLN2_geometry* gb = b->full_geometry();
    if (ga == nullptr || gb == nullptr || a->geometry_type() != 1 || b->geometry_type() != 1)
        return;
    QTW_vec2 da(0.0, 0.0);
    QTW_vec2 db(0.0, 0.0);
    KLN2_h_node* const* chain_a = path_a.size() > 0 ? &path_a[0] : nullptr;
    KLN2_h_node* const* chain_b = path_b.size() > 0 ? &path_b[0] : nullptr;
    KLN2_g_node::chain_direction(&da, fixed_a, chain_a, path_a.size());
    KLN2_g_node::chain_direction(&db, fixed_b, chain_b, path_b.size());
    const int derived = (da % db) >= 0.0 ? 1 : 2;
    const int now = (ga->line_direction(true, true) % gb->line_direction(true, true)) >= 0.0 ? 1 : 2;
    if (derived != now)
        d->set_alignment(derived);
}

void KLN2_g_node::refresh_implied_parallels(bool also_first_item) {
    if (geometry_type() != 1)
        return;
    KLN2_auto_flag group_flag(pool_of(this));
    if (group_flag.bit() == 0)
        return;
    KLN2_g_node_stack group;
    walk_simple_rigid_component(&group_flag, &group);
    walk_simple_rigid_component(&group_flag, nullptr);
    if (group.size() <= 1)
        return;
    if (!also_first_item) {
        KLN2_h_node_stack implied;
        collect_parallels_in_class(&implied, nullptr);
        KLN2_h_node* e = nullptr;
        while (implied.pop(&e))
            if (!e->d_node()->is_disabled())
                e->d_node()->remove_and_delete();
    }
    KLN2_idimension_system* s = system();
    KLN2_d_node_list* list = s != nullptr ? s->d_node_list : nullptr;
    add_implied_parallels(list);
    if (also_first_item)
        if (KLN2_g_node* item = member_g_node(0))
            item->add_implied_parallels(list);
}

void KLN2_g_node::refresh_group_relations() {
    const int t = geometry_type();
    if (t == 1) {
        refresh_implied_parallels(true);
    } else if (t == 0 || t == 2 || t == 10) {
        KLN2_auto_flag flag(pool_of(this));
        merge_radius_references(&flag, nullptr);
    }
}

namespace {

// The radius reference (kind 3) of a node; null when none.
KLN2_r_node* radius_reference(const KLN2_g_node* node) {
    if (node->references == nullptr)
        return nullptr;
    KLN2_r_node* found = nullptr;
    node->references->for_each([&found](KLN2_node* n) {
        auto* r = static_cast<KLN2_hr_node*>(n)->r_node();
        if (found == nullptr && r != nullptr && r->kind == 3)
            found = r;
        return 0;
    });
    return found;
}

void keep_one_radius_reference(KLN2_g_node* circle) {
    KLN2_auto_flag flag(pool_of(circle));
    if (flag.bit() == 0)
        return;
    KLN2_g_node_stack group;
    circle->collect_flagged_connected(&group, &flag);
    KLN2_mark_stack_nodes(&group, &flag, false);
    if (group.size() <= 1)
        return;
    KLN2_g_node* winner = nullptr;
    for (int i = group.size() - 1; i >= 0; --i) {
        KLN2_g_node* node = group[static_cast<std::uint64_t>(i)];
        KLN2_r_node* r = radius_reference(node);
        if (r == nullptr)
            continue;
        if (winner == nullptr) {
            winner = node;
        } else if (r->node->reference_count() > 1) {
            winner = node;
        } else if (radius_reference(winner)->node->reference_count() <= 1) {
            winner = r->ranking(winner, node) < 3 ? winner : node;
        }
    }
    for (int i = 0; i < group.size(); ++i) {
        KLN2_g_node* node = group[static_cast<std::uint64_t>(i)];
        KLN2_r_node* r = radius_reference(node);
        if (node != winner && r != nullptr && r->node->reference_count() <= 1)
            r->release_reference();
    }
}

} // namespace

void KLN2_g_node::merge_radius_references(KLN2_flag* flag, KLN2_h_node* incoming) {
    if (flag == nullptr || flag->bit() == 0 || flag->is_marked(this))
        return;
    // Only the current path is marked: a frame per node, cleared on leaving.
    struct frame {
        KLN2_g_node* node;
        KLN2_h_node* incoming;
        KLN2_node* entry;
        int remaining;
    };
    Orvane::kln2::zq_stl::v1::X1::stack<frame, 64> frames;
    auto open = [&](KLN2_g_node* node, KLN2_h_node* by) {
        flag->set_mark(node);
        const int t = node->geometry_type();
        if ((t == 2 || t == 10) && !(by != nullptr && by->d_node()->is_set_membership()))
            keep_one_radius_reference(node);
        const int n = node->bonds != nullptr ? node->bonds->active_count : 0;
        frames.push(frame{node, by, node->bonds != nullptr ? node->bonds->head() : nullptr, n});
    };
    open(this, incoming);
    while (frames.size() > 0) {
        frame& f = frames.top();
        KLN2_h_node* next = nullptr;
        while (next == nullptr && f.remaining > 0 && f.entry != nullptr) {
            auto* e = static_cast<KLN2_h_node*>(f.entry);
            f.entry = f.entry->next();
            --f.remaining;
            if (e == f.incoming || !e->d_node()->end_types_supported())
                continue;
            KLN2_g_node* far = e->far_node();
            if (far != nullptr && !flag->is_marked(far))
                next = e;
        }
        if (next == nullptr) {
            flag->clear_mark(f.node);
            frames.pop(nullptr);
            continue;
        }
        open(next->far_node(), next->partner);
    }
}
