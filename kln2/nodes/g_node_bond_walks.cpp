// Bond walks and collections of a geometry node: the bonds of a node, of the
// sets it belongs to and of its dependence closure, collected by type, by
// predicate or by kind mask.
//
// A rigid set is joined to each member by a set-membership bond, so the
// plain collections pass through those bonds: a constraint placed on a member
// is found when the set is asked, and a constraint on the set when a member
// is asked; the membership bond itself is never collected. Their recursion
// follows the nesting of sets, which is shallow; it is bounded all the same.
// The walks over components of unbounded size run iteratively over an
// explicit stack and mark what they visit with a borrowed flag.

#include "kln2/nodes/g_node.h"

#include "kln2/nodes/d_node.h"
#include "kln2/nodes/flag.h"
#include "kln2/nodes/g_node_walk.h"
#include "kln2/nodes/r_node.h"
#include "kln2_types.h"

using namespace kln2_g_node_walk;

namespace {

// Deeper set nesting than this is not followed.
constexpr int max_set_depth = 256;

bool is_dependence(const KLN2_d_node* d) { return d->type == KLN_DEPENDENCE || d->type == KLN_SIMPLE_DEPENDENCE; }

bool has_kind_bit(const KLN2_d_node* d, int k) { return k >= 0 && k < 32 && (d->kind_mask & (1u << k)) != 0; }

// The shape shared by the plain collections.
struct collection {
    bool ring = false;                 // ring walk (else active walk)
    bool inert_test = false;           // skip inert dimension nodes first
    bool through_set_coincidences = false;
    // Whether an entry's dimension node is pushed.
    bool (*accepts)(const KLN2_h_node* entry, const collection& c) = nullptr;
    int t1 = -1;
    int t2 = -1;
    int t3 = -1;
    KLN2_g_node::bond_predicate predicate = nullptr;
    void* data = nullptr;
    bool class_test = true;
    bool recurse = true;
};

bool accepts_any(const KLN2_h_node*, const collection&) { return true; }
bool accepts_types(const KLN2_h_node* e, const collection& c) {
    const int t = e->d_node()->type;
    return t == c.t1 || t == c.t2 || t == c.t3;
}
bool accepts_equal_family(const KLN2_h_node* e, const collection&) { return e->d_node()->is_equal_d_node(); }
bool accepts_predicate(const KLN2_h_node* e, const collection& c) { return c.predicate(e, c.data); }

void collect(KLN2_g_node* node, const collection& c, KLN2_h_node_stack* out, KLN2_d_node* skip, int depth) {
    if (depth > max_set_depth)
        return;
    each_entry(node->bonds, c.ring, [&](KLN2_h_node* entry) {
        KLN2_d_node* d = entry->d_node();
        if (d == skip)
            return false;
        if (c.inert_test && d->is_inert())
            return false;
        KLN2_g_node* far = entry->far_node();
        bool follow = c.recurse && d->is_set_membership();
        // Along a ring walk a membership whose two halves are both passive
        // counts as an ordinary bond.
        if (follow && c.ring && both_halves_passive(entry))
            follow = false;
        if (c.recurse && c.through_set_coincidences && d->type == KLN_COINCIDENT &&
            (d->flags & KLN2_d_node::ENDS_IN_ONE_SET) != 0)
            follow = true;
        if (follow) {
            if (far != nullptr)
                collect(far, c, out, d, depth + 1);
            return false;
        }
        if (c.accepts(entry, c) && !(c.class_test && far != nullptr && node->shares_coincidence_class(far)))
            out->push(entry);
        return false;
    });
}

collection of_types(int t1, int t2, int t3) {
    collection c;
    c.accepts = accepts_types;
    c.t1 = t1;
    c.t2 = t2;
    c.t3 = t3;
    return c;
}

collection active_of_types(int t1, int t2) {
    collection c = of_types(t1, t2, -1);
    c.ring = true;
    c.inert_test = true;
    return c;
}

} // namespace

// --- The plain collections ----------------------------------------------------------------

void KLN2_g_node::collect_all_bonds(KLN2_h_node_stack* out, KLN2_d_node* skip) {
    collection c;
    c.accepts = accepts_any;
    collect(this, c, out, skip, 0);
}

void KLN2_g_node::collect_bonds_of_type(int type, KLN2_h_node_stack* out, KLN2_d_node* skip) {
    collect(this, of_types(type, -1, -1), out, skip, 0);
}

void KLN2_g_node::collect_bonds_of_two_types(int t1, int t2, KLN2_h_node_stack* out, KLN2_d_node* skip) {
    collect(this, of_types(t1, t2, -1), out, skip, 0);
}

void KLN2_g_node::collect_bonds_of_three_types(int t1, int t2, int t3, KLN2_h_node_stack* out, KLN2_d_node* skip) {
    collect(this, of_types(t1, t2, t3), out, skip, 0);
}

void KLN2_g_node::collect_selected_bonds(KLN2_h_node_stack* out, KLN2_d_node* skip) {
    collection c;
    c.accepts = accepts_equal_family;
    collect(this, c, out, skip, 0);
}

void KLN2_g_node::collect_bonds_through_set_coincidences(KLN2_h_node_stack* out, KLN2_d_node* skip) {
    collection c;
    c.accepts = accepts_any;
    c.through_set_coincidences = true;
    collect(this, c, out, skip, 0);
}

void KLN2_g_node::collect_active_bonds(KLN2_h_node_stack* out, KLN2_d_node* skip) {
    collection c;
    c.accepts = accepts_any;
    c.ring = true;
    c.inert_test = true;
    collect(this, c, out, skip, 0);
}

void KLN2_g_node::collect_active_bonds_of_type(int type, KLN2_h_node_stack* out, KLN2_d_node* skip) {
    collect(this, active_of_types(type, -1), out, skip, 0);
}

void KLN2_g_node::collect_active_bonds_of_two_types(int t1, int t2, KLN2_h_node_stack* out, KLN2_d_node* skip) {
    collect(this, active_of_types(t1, t2), out, skip, 0);
}

void KLN2_g_node::collect_matching_bonds(bond_predicate predicate, void* data, KLN2_h_node_stack* out,
                                         KLN2_d_node* skip) {
    collection c;
    c.accepts = accepts_predicate;
    c.predicate = predicate;
    c.data = data;
    c.ring = true;
    collect(this, c, out, skip, 0);
}

void KLN2_g_node::collect_own_active_bonds_of_type(int type, KLN2_h_node_stack* out) {
    collection c = active_of_types(type, -1);
    c.recurse = false;
    c.class_test = false;
    collect(this, c, out, nullptr, 0);
}

void KLN2_g_node::collect_references_through_sets(Orvane::kln2::zq_stl::v1::X1::stack<KLN2_hr_node*, 128>* out,
                                                  KLN2_d_node* skip) {
    // Set nesting is shallow: an explicit stack of (node, arrived-by) pairs.
    struct step {
        KLN2_g_node* node;
        KLN2_d_node* skip;
        int depth;
    };
    Orvane::kln2::zq_stl::v1::X1::stack<step, 16> pending;
    pending.push(step{this, skip, 0});
    step s{};
    while (pending.pop(&s)) {
        if (s.node->references != nullptr) {
            KLN2_node* entry = s.node->references->head();
            for (int i = 0, n = s.node->references->active_count; i < n && entry != nullptr; ++i) {
                out->push(static_cast<KLN2_hr_node*>(entry));
                entry = entry->next();
            }
        }
        if (s.depth >= max_set_depth)
            continue;
        // Pushed in reverse so that the far nodes are handled in bond order.
        Orvane::kln2::zq_stl::v1::X1::stack<step, 16> next;
        each_entry(s.node->bonds, false, [&](KLN2_h_node* entry) {
            KLN2_d_node* d = entry->d_node();
            if (d != s.skip && d->is_set_membership() && entry->far_node() != nullptr)
                next.push(step{entry->far_node(), d, s.depth + 1});
            return false;
        });
        step n{};
        while (next.pop(&n))
            pending.push(n);
    }
}

// --- Kind-mask walks ---------------------------------------------------------------------------------

namespace {

// The shared shape of the kind walks: with out the marking pass, without it
// the clearing pass; `push_scan` pushes the bonds that leave the component.
template <class Push>
void kind_walk(KLN2_g_node* start, int k, KLN2_h_node_stack* out, KLN2_flag* flag, Push&& push_scan) {
    if (flag == nullptr || flag->bit() == 0)
        return;
    auto enter = [&](KLN2_g_node* node) {
        if (out != nullptr) {
            if (flag->is_marked(node))
                return false;
            flag->set_mark(node);
            push_scan(node);
        } else {
            if (!flag->is_marked(node))
                return false;
            flag->clear_mark(node);
        }
        return true;
    };
    auto follow = [k](KLN2_g_node*, KLN2_h_node* entry) -> KLN2_g_node* {
        return has_kind_bit(entry->d_node(), k) ? entry->far_node() : nullptr;
    };
    depth_first(start, false, enter, follow);
}

template <class Accept>
void push_leaving(KLN2_g_node* node, int k, KLN2_h_node_stack* out, KLN2_flag* flag, bool ring, Accept&& accept) {
    each_entry(node->bonds, ring, [&](KLN2_h_node* entry) {
        KLN2_d_node* d = entry->d_node();
        if (ring && d->is_inert())
            return false;
        KLN2_g_node* far = entry->far_node();
        if (far != nullptr && !flag->is_marked(far) && !has_kind_bit(d, k) && accept(d))
            out->push(entry);
        return false;
    });
}

} // namespace

void KLN2_g_node::walk_kind_component(int k, KLN2_h_node_stack* out, KLN2_flag* flag) {
    kind_walk(this, k, out, flag,
              [&](KLN2_g_node* n) { push_leaving(n, k, out, flag, false, [](const KLN2_d_node*) { return true; }); });
}

void KLN2_g_node::walk_kind_component_of_type(int k, int type, KLN2_h_node_stack* out, KLN2_flag* flag) {
    kind_walk(this, k, out, flag, [&](KLN2_g_node* n) {
        push_leaving(n, k, out, flag, false, [type](const KLN2_d_node* d) { return d->type == type; });
    });
}

void KLN2_g_node::walk_kind_component_matching(int k, d_node_predicate predicate, void* data,
                                               KLN2_h_node_stack* out, KLN2_flag* flag) {
    kind_walk(this, k, out, flag, [&](KLN2_g_node* n) {
        push_leaving(n, k, out, flag, false, [&](const KLN2_d_node* d) { return predicate(d, data); });
    });
}

void KLN2_g_node::walk_kind_component_active_of_type(int k, int type, KLN2_h_node_stack* out, KLN2_flag* flag) {
    kind_walk(this, k, out, flag, [&](KLN2_g_node* n) {
        push_leaving(n, k, out, flag, true, [type](const KLN2_d_node* d) { return d->type == type; });
    });
}

void KLN2_g_node::collect_kind_component_bonds(int k, KLN2_h_node_stack* out) {
    KLN2_auto_flag flag(&manager_globals->flag_pool());
    walk_kind_component(k, out, &flag);
    walk_kind_component(k, nullptr, &flag);
}

void KLN2_g_node::collect_kind_component_matching(int k, d_node_predicate predicate, void* data,
                                                  KLN2_h_node_stack* out) {
    KLN2_auto_flag flag(&manager_globals->flag_pool());
    walk_kind_component_matching(k, predicate, data, out, &flag);
    walk_kind_component_matching(k, predicate, data, nullptr, &flag);
}

void KLN2_g_node::collect_bond_walk_and_clear(int k, int type, KLN2_h_node_stack* out) {
    KLN2_auto_flag flag(&manager_globals->flag_pool());
    walk_kind_component_of_type(k, type, out, &flag);
    walk_kind_component_of_type(k, type, nullptr, &flag);
}

void KLN2_g_node::collect_and_clear(int k, int type, KLN2_h_node_stack* out) {
    KLN2_auto_flag flag(&manager_globals->flag_pool());
    walk_kind_component_active_of_type(k, type, out, &flag);
    walk_kind_component_active_of_type(k, type, nullptr, &flag);
}

// --- Marking through set memberships -------------------------------------------------------------------

namespace {

// The far node of an active set-membership entry other than `arrived_by`,
// with the far entry through `far_entry`.
KLN2_g_node* set_neighbour(KLN2_h_node* entry, KLN2_h_node* arrived_by) {
    if (entry == arrived_by || !entry->d_node()->is_set_membership())
        return nullptr;
    return entry->far_node();
}

} // namespace

void KLN2_g_node::flag_through_sets(KLN2_flag* flag, KLN2_g_node_stack* out, KLN2_h_node* arrived_by) {
    if (flag == nullptr || flag->bit() == 0 || flag->is_marked(this))
        return;
    // Each frame remembers the entry it arrived by, to skip it.
    struct arrival {
        KLN2_g_node* node;
        KLN2_h_node* by;
    };
    Orvane::kln2::zq_stl::v1::X1::stack<arrival, 64> pending;
    pending.push(arrival{this, arrived_by});
    arrival a{};
    while (pending.pop(&a)) {
        if (flag->is_marked(a.node))
            continue;
        flag->set_mark(a.node);
        if (out != nullptr)
            out->push(a.node);
        Orvane::kln2::zq_stl::v1::X1::stack<arrival, 16> next;
        each_entry(a.node->bonds, false, [&](KLN2_h_node* entry) {
            if (KLN2_g_node* far = set_neighbour(entry, a.by))
                next.push(arrival{far, entry->partner});
            return false;
        });
        arrival n{};
        while (next.pop(&n))
            pending.push(n);
    }
}

void KLN2_g_node::unflag_through_sets(KLN2_flag* flag, KLN2_h_node* arrived_by) {
    if (flag == nullptr || flag->bit() == 0 || !flag->is_marked(this))
        return;
    struct arrival {
        KLN2_g_node* node;
        KLN2_h_node* by;
    };
    Orvane::kln2::zq_stl::v1::X1::stack<arrival, 64> pending;
    pending.push(arrival{this, arrived_by});
    arrival a{};
    while (pending.pop(&a)) {
        if (!flag->is_marked(a.node))
            continue;
        flag->clear_mark(a.node);
        each_entry(a.node->bonds, false, [&](KLN2_h_node* entry) {
            if (KLN2_g_node* far = set_neighbour(entry, a.by))
                pending.push(arrival{far, entry->partner});
            return false;
        });
    }
}

void KLN2_g_node::walk_simple_rigid_component(KLN2_flag* flag, KLN2_g_node_stack* out) {
    if (flag == nullptr || flag->bit() == 0)
        return;
    auto enter = [&](KLN2_g_node* node) {
        if (out != nullptr) {
            if (flag->is_marked(node))
                return false;
            out->push(node);
            flag->set_mark(node);
        } else {
            if (!flag->is_marked(node))
                return false;
            flag->clear_mark(node);
        }
        return true;
    };
    auto follow = [](KLN2_g_node*, KLN2_h_node* entry) -> KLN2_g_node* {
        return entry->d_node()->end_types_supported() ? entry->far_node() : nullptr;
    };
    depth_first(this, false, enter, follow);
}

bool KLN2_g_node::collect_loop_hubs(KLN2_g_node_stack* out, bool active_only) {
    if (global_data == nullptr || global_data->internal_20_nodes <= 0 || geometry_type() == 20)
        return true;
    each_entry(bonds, true, [&](KLN2_h_node* entry) {
        if (active_only && entry->passive != 0)
            return false;
        KLN2_g_node* far = entry->far_node();
        if (far != nullptr && far->geometry_type() == 20 && entry->d_node()->is_loop_spoke())
            out->push(far);
        return false;
    });
    return true;
}

// --- A type through set memberships and angular nodes ----------------------------------------------

void KLN2_g_node::walk_bonds_of_type_through_sets(int type, KLN2_h_node_stack* out, KLN2_flag* flag,
                                                  KLN2_g_node_stack* visited) {
    if (flag == nullptr || flag->bit() == 0)
        return;
    auto enter = [&](KLN2_g_node* node) {
        if (flag->is_marked(node))
            return false;
        flag->set_mark(node);
        if (visited != nullptr)
            visited->push(node);
        return true;
    };
    auto follow = [&](KLN2_g_node* node, KLN2_h_node* entry) -> KLN2_g_node* {
        KLN2_d_node* d = entry->d_node();
        KLN2_g_node* far = entry->far_node();
        if (d->is_inert() || far == nullptr || flag->is_marked(far))
            return nullptr;
        if (d->is_set_membership() && !both_halves_passive(entry))
            return far;
        if (d->type == KLN_PARALLEL && (node->is_angular_node() || far->is_angular_node())) {
            KLN2_g_node* a = node->is_angular_node() ? node->source_node() : node;
            KLN2_g_node* b = far->is_angular_node() ? far->source_node() : far;
            if (a != nullptr && b != nullptr && a->shares_coincidence_class(b))
                return far;
        }
        if (d->type == type && !node->shares_coincidence_class(far))
            out->push(entry);
        return nullptr;
    };
    depth_first(this, true, enter, follow);
}

void KLN2_g_node::collect_bonds_of_type_through_sets(int type, KLN2_h_node_stack* out) {
    KLN2_auto_reset_flag flag(this);
    KLN2_g_node_stack visited;
    walk_bonds_of_type_through_sets(type, out, &flag, &visited);
}

// --- Dependence closure -------------------------------------------------------------------------------

void KLN2_g_node::collect_dependence_nodes(KLN2_g_node_stack* out, bool all_bonds) {
    KLN2_auto_flag flag(&manager_globals->flag_pool());
    KLN2_g_node_stack kept;
    if (flag.bit() != 0) {
        // Depth first: a parametric curve that is reached has its own
        // dependence bonds followed at once (active walk).
        walk_stack frames;
        frames.push(frame_of(this, all_bonds));
        while (frames.size() > 0) {
            KLN2_h_node* entry = next_entry(frames.top());
            if (entry == nullptr) {
                frames.pop(nullptr);
                continue;
            }
            KLN2_d_node* d = entry->d_node();
            if (!is_dependence(d))
                continue;
            KLN2_g_node* driven = d->dependence_g_node1();
            if (driven == nullptr || driven == this || flag.is_marked(driven))
                continue;
            flag.set_mark(driven);
            kept.push(driven);
            if (driven->geometry_type() == 4)
                frames.push(frame_of(driven, false));
        }
    }
    while (out->size() > 0)
        out->pop(nullptr);
    for (std::uint64_t i = kept.size(); i-- > 0;) {
        KLN2_g_node* node = kept[i];
        flag.clear_mark(node);
        if (node->geometry_type() != 4)
            out->push(node);
    }
}

// --- Connected nodes through set membership -------------------------------------------------------------

void KLN2_g_node::collect_connected_nodes(KLN2_g_node_stack* nodes, KLN2_h_node_stack* bonds_out, bool skip_tested) {
    KLN2_auto_reset_flag flag(this);
    walk_set_bonds(&flag, nodes, bonds_out, false, false, skip_tested, false);
}

void KLN2_g_node::collect_connected_through_all(KLN2_g_node_stack* nodes) {
    KLN2_auto_reset_flag flag(this);
    walk_set_bonds(&flag, nodes, nullptr, true, true, false, false);
}
