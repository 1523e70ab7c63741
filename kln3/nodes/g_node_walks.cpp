// Walks over the groups of geometry nodes that identity, same-centre and
// parallel dimensions tie together: the representative of a group, its fixed
// member, the chain of dimensions between two members and the half-bonds
// that leave the group.
//
// Every walk is depth first over the bond lists with a visited set, and runs
// on an explicit stack of frames so that long chains need no thread stack.

#include "kln3/analysis/directions_table.h"
#include "kln3/analysis/identities_table.h"
#include "kln3/geometry/geometry.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/relation_support.h"
#include "kln3/solve/preproc.h"
#include "kln3/solve/set_g_node.h"

#include <vector>

namespace {

using visited_set = KLN3_flagged<KLN3_g_node*>;

bool fixed_by(KLN3_g_node* n, bool not_moving_only)
{
    return not_moving_only ? n->fixed_not_dragged() : n->fixed_type(false) > 2;
}

// The far end of a half-bond is a star node.
bool far_is_star(const KLN3_h_node* h)
{
    const KLN3_h_node* o = h->other();
    const KLN3_basic_g_node* b = o ? o->basic_gnode() : nullptr;
    return b && b->type() == static_cast<KLN3_geometry_type>(27);
}

// The next active half-bond of n after h (the first when h is null).
KLN3_h_node* next_active(KLN3_g_node* n, KLN3_h_node* h)
{
    KLN3_h_node* x = h ? KLN3_next_bond(n, h) : KLN3_first_bond(n);
    return x && x->status() == 0 ? x : nullptr;
}

// A dimension matches type t: 6 also for a coincidence, 2 also for a
// concentricity; strictly, 6 and 2 only for those.
bool matches(KLN3_d_node* d, int t)
{
    return (t == 6 && d->coincident()) || (t == 2 && d->concentric()) || d->type() == t;
}

bool matches_strictly(KLN3_d_node* d, int t)
{
    if (t == 6)
        return d->coincident();
    if (t == 2)
        return d->concentric();
    return d->type() == t;
}

bool classes_assigned(KLN3_g_node* n)
{
    return n->geometry() && n->geometry()->centre_class() != 0;
}

// The representative of an identity or same-centre group.
struct group_rules {
    bool (*anchors)(KLN3_h_node* h, KLN3_g_node* n);
    bool (*in_group_dimension)(KLN3_d_node* d);
};

bool anchors_identity(KLN3_h_node* h, KLN3_g_node* n)
{
    KLN3_d_node* d = h->dimension_node();
    if (!d || !KLN3_preproc::can_reassign_id(h, n) || d->an_angle())
        return false;
    if (far_is_star(h))
        return true;
    KLN3_g_node* f = KLN3_far_node(h);
    return f && !f->true_identical(n);
}

bool anchors_same_centre(KLN3_h_node* h, KLN3_g_node* n)
{
    KLN3_d_node* d = h->dimension_node();
    if (!d || !KLN3_preproc::can_reassign_sc(h, n) || d->an_angle())
        return false;
    if (far_is_star(h))
        return true;
    KLN3_g_node* f = KLN3_far_node(h);
    return f && !f->same_centre(n);
}

bool identity_dimension(KLN3_d_node* d)
{
    return d->identity();
}

bool same_centre_dimension(KLN3_d_node* d)
{
    return d->same_centre();
}

KLN3_g_node* group_representative(KLN3_g_node* start, const group_rules& rules)
{
    struct frame {
        KLN3_g_node* node;
        KLN3_h_node* h;
        KLN3_g_node* best;
    };
    visited_set visited(start->globals());
    std::vector<frame> frames;
    // Entering a node either answers at once or leaves a frame.
    auto enter = [&](KLN3_g_node* n, KLN3_g_node** answer) -> bool {
        *answer = nullptr;
        if (!visited.add(n))
            return true;
        KLN3_g_node* best = nullptr;
        bool anchored = false;
        for (KLN3_h_node* h = next_active(n, nullptr); h; h = next_active(n, h)) {
            if (rules.anchors(h, n)) {
                anchored = true;
                if (n->fixed_not_dragged()) {
                    *answer = n;
                    return true;
                }
                best = n;
                break;
            }
        }
        if (!anchored && n->fixed_not_dragged())
            best = n;
        frames.push_back({n, nullptr, best});
        return false;
    };
    KLN3_g_node* r = nullptr;
    if (enter(start, &r))
        return r;
    bool returned = false;
    while (!frames.empty()) {
        frame& f = frames.back();
        if (returned) {
            returned = false;
            if (r) {
                if (r->fixed_not_dragged()) {
                    frames.pop_back();
                    returned = true;
                    continue;
                }
                // A member that can move replaces a best that can move too.
                if (!f.best || !f.best->fixed_not_dragged())
                    f.best = r;
            }
        }
        KLN3_h_node* h = next_active(f.node, f.h);
        while (h && !(h->dimension_node() && rules.in_group_dimension(h->dimension_node()) && KLN3_far_node(h)))
            h = next_active(f.node, h);
        if (!h) {
            r = f.best;
            frames.pop_back();
            returned = true;
            continue;
        }
        f.h = h;
        if (enter(KLN3_far_node(h), &r))
            returned = true;
    }
    return r;
}

// The representative of a parallel group: the first node with an angle to
// a geometry that is not parallel to it.
KLN3_g_node* parallel_representative(KLN3_g_node* start)
{
    struct frame {
        KLN3_g_node* node;
        KLN3_h_node* h;
    };
    visited_set visited(start->globals());
    std::vector<frame> frames;
    auto enter = [&](KLN3_g_node* n, KLN3_g_node** answer) -> bool {
        *answer = nullptr;
        if (!visited.add(n))
            return true;
        for (KLN3_h_node* h = next_active(n, nullptr); h; h = next_active(n, h)) {
            KLN3_d_node* d = h->dimension_node();
            if (d && d->an_angle() && !far_is_star(h)) {
                KLN3_g_node* f = KLN3_far_node(h);
                if (f && !n->parallel(f)) {
                    *answer = n;
                    return true;
                }
            }
        }
        frames.push_back({n, nullptr});
        return false;
    };
    KLN3_g_node* r = nullptr;
    if (enter(start, &r))
        return r;
    bool returned = false;
    while (!frames.empty()) {
        frame& f = frames.back();
        if (returned) {
            returned = false;
            if (r) {
                frames.pop_back();
                returned = true;
                continue;
            }
        }
        KLN3_h_node* h = next_active(f.node, f.h);
        while (h) {
            KLN3_d_node* d = h->dimension_node();
            if (d && (d->type() == 4 || d->same_centre()) && KLN3_far_node(h))
                break;
            h = next_active(f.node, h);
        }
        if (!h) {
            frames.pop_back();
            r = nullptr;
            returned = true;
            continue;
        }
        f.h = h;
        if (enter(KLN3_far_node(h), &r))
            returned = true;
    }
    return r;
}

// The first fixed node of a group reached over the dimensions that pass
// the test, depth first (the identity and same-centre walks without classes).
KLN3_g_node* fixed_member_walk(KLN3_g_node* start, bool not_moving_only, bool (*in_group)(KLN3_d_node*))
{
    struct frame {
        KLN3_g_node* node;
        KLN3_d_node* from;
        KLN3_h_node* h;
    };
    visited_set visited(start->globals());
    std::vector<frame> frames;
    auto enter = [&](KLN3_g_node* n, KLN3_d_node* from, KLN3_g_node** answer) -> bool {
        *answer = nullptr;
        if (fixed_by(n, not_moving_only)) {
            *answer = n;
            return true;
        }
        if (!visited.add(n))
            return true;
        frames.push_back({n, from, nullptr});
        return false;
    };
    KLN3_g_node* r = nullptr;
    if (enter(start, nullptr, &r))
        return r;
    bool returned = false;
    while (!frames.empty()) {
        frame& f = frames.back();
        if (returned) {
            returned = false;
            if (r) {
                frames.pop_back();
                returned = true;
                continue;
            }
        }
        KLN3_h_node* h = next_active(f.node, f.h);
        while (h) {
            KLN3_d_node* d = h->dimension_node();
            if (d && d != f.from && in_group(d) && KLN3_far_node(h))
                break;
            h = next_active(f.node, h);
        }
        if (!h) {
            frames.pop_back();
            r = nullptr;
            returned = true;
            continue;
        }
        f.h = h;
        if (enter(KLN3_far_node(h), h->dimension_node(), &r))
            returned = true;
    }
    return r;
}

// The fixed member of a parallel group without classes: over parallel
// dimensions, and within a rigid set over the members whose geometries are
// parallel.
KLN3_g_node* fixed_parallel_walk(KLN3_g_node* start, bool not_moving_only, bool same_graph)
{
    struct frame {
        KLN3_g_node* node;
        KLN3_d_node* from;
        KLN3_h_node* h;
        bool bonds_done;
        KLN3_node* member;  // the next set membership to look at
    };
    visited_set visited(start->globals());
    std::vector<frame> frames;
    auto enter = [&](KLN3_g_node* n, KLN3_d_node* from, KLN3_g_node** answer) -> bool {
        *answer = nullptr;
        if (visited.contains(n))
            return true;
        if (fixed_by(n, not_moving_only) && (!same_graph || n->graph_num() == start->graph_num())) {
            *answer = n;
            return true;
        }
        visited.add(n);
        frames.push_back({n, from, nullptr, false, nullptr});
        return false;
    };
    KLN3_g_node* r = nullptr;
    if (enter(start, nullptr, &r))
        return r;
    bool returned = false;
    while (!frames.empty()) {
        frame& f = frames.back();
        if (returned) {
            returned = false;
            if (r) {
                frames.pop_back();
                returned = true;
                continue;
            }
        }
        KLN3_g_node* next = nullptr;
        KLN3_d_node* via = nullptr;
        if (!f.bonds_done) {
            KLN3_h_node* h = next_active(f.node, f.h);
            while (h) {
                KLN3_d_node* d = h->dimension_node();
                if (d && d != f.from && d->type() == 4 && KLN3_far_node(h))
                    break;
                h = next_active(f.node, h);
            }
            if (h) {
                f.h = h;
                next = KLN3_far_node(h);
                via = h->dimension_node();
            } else {
                f.bonds_done = true;
                KLN3_set_g_node* s = f.node->still_in_set() ? f.node->set() : nullptr;
                f.member = s ? s->sinodes()->head() : nullptr;
            }
        }
        // Then the members of the node's rigid set whose geometries are
        // parallel to its geometry, in the order of the set's memberships.
        while (!next && f.bonds_done && f.member) {
            KLN3_node* m = f.member;
            KLN3_node_list* list = m->owner();
            f.member = m->next() == list->head() ? nullptr : m->next();
            KLN3_g_node* g = static_cast<KLN3_si_node*>(m)->gnode();
            if (g && g != f.node && g->directed() && g->geometry() && f.node->geometry() &&
                f.node->geometry()->parallel(g->geometry()))
                next = g;
        }
        if (!next) {
            frames.pop_back();
            r = nullptr;
            returned = true;
            continue;
        }
        if (enter(next, via, &r))
            returned = true;
    }
    return r;
}

// The chain of dimensions that pass the test from start to target.
bool chain_between(KLN3_g_node* start, KLN3_g_node* target, KLN3_d_node_ptr_stack* out,
                   bool (*in_chain)(KLN3_d_node*))
{
    struct frame {
        KLN3_g_node* node;
        KLN3_d_node* from;
        KLN3_h_node* h;
        bool redundant_run;
    };
    visited_set visited(start->globals());
    std::vector<frame> frames;
    if (!target || visited.contains(target))
        return false;
    visited.add(start);
    frames.push_back({start, nullptr, nullptr, false});
    while (!frames.empty()) {
        frame& f = frames.back();
        // The next candidate: the active half-bonds, then, out of a fixed
        // node, the run of redundant half-bonds that follows them.
        KLN3_h_node* h;
        if (!f.redundant_run) {
            h = next_active(f.node, f.h);
            if (!h) {
                KLN3_h_node* after = nullptr;
                for (KLN3_h_node* x = KLN3_first_bond(f.node); x; x = KLN3_next_bond(f.node, x))
                    if (x->status() != 0) {
                        after = x;
                        break;
                    }
                if (after && after->status() == 1 && f.node->fixed_type(false) > 2) {
                    f.redundant_run = true;
                    h = after;
                }
            }
        } else {
            h = KLN3_next_bond(f.node, f.h);
            if (h && h->status() != 1)
                h = nullptr;
        }
        f.h = h;
        if (!h) {
            frames.pop_back();
            continue;
        }
        KLN3_d_node* d = h->dimension_node();
        KLN3_g_node* far = KLN3_far_node(h);
        if (!d || !in_chain(d) || d == f.from || !far || visited.contains(far))
            continue;
        if (far == target) {
            // Push the chain from the target back to the start.
            for (auto it = frames.rbegin(); it != frames.rend(); ++it)
                out->push(it->h->dimension_node());
            return true;
        }
        visited.add(far);
        frames.push_back({far, d, nullptr, false});
    }
    return false;
}

bool parallel_dimension(KLN3_d_node* d)
{
    return d->type() == 4;
}

// The half-bonds that leave a group; visit decides for each half-bond of a
// node whether the walk continues at its far node (answer 1), pushes it
// (the callback pushes and answers 0), or stops the node's list (answer -1).
template <typename Visit>
void leave_group(KLN3_g_node* start, KLN3_d_node* from, Visit visit)
{
    struct frame {
        KLN3_g_node* node;
        KLN3_d_node* from;
        KLN3_h_node* h;
    };
    visited_set visited(start->globals());
    std::vector<frame> frames;
    visited.add(start);
    frames.push_back({start, from, nullptr});
    while (!frames.empty()) {
        frame& f = frames.back();
        KLN3_h_node* h = f.h ? KLN3_next_bond(f.node, f.h) : KLN3_first_bond(f.node);
        f.h = h;
        if (!h) {
            frames.pop_back();
            continue;
        }
        KLN3_d_node* d = h->dimension_node();
        if (!d)
            continue;
        if (d == f.from) {
            // The arriving dimension is never followed back, but the list
            // still ends where the visit would end it.
            if (visit(f.node, h, true) < 0)
                frames.pop_back();
            continue;
        }
        const int what = visit(f.node, h, false);
        if (what < 0) {
            frames.pop_back();
            continue;
        }
        if (what == 1) {
            KLN3_g_node* far = KLN3_far_node(h);
            if (far && visited.add(far))
                frames.push_back({far, d, nullptr});
        }
    }
}

} // namespace

// Representatives.

KLN3_g_node* KLN3_g_node::identical_with_bonds()
{
    KLN3_g_node* r = group_representative(this, {&anchors_identity, &identity_dimension});
    return r ? r : this;
}

KLN3_g_node* KLN3_g_node::same_centre_with_bonds()
{
    KLN3_g_node* r = group_representative(this, {&anchors_same_centre, &same_centre_dimension});
    return r ? r : this;
}

KLN3_g_node* KLN3_g_node::parallel_with_bonds()
{
    if (KLN3_g_node* r = parallel_representative(this))
        return r;
    if (KLN3_g_node* r = fixed_parallel(true, true))
        return r;
    return this;
}

KLN3_g_node* KLN3_g_node::with_bonds(KLN3_h_node* h)
{
    KLN3_d_node* d = h ? h->dimension_node() : nullptr;
    KLN3_i_partition* p = partition();
    if (d && d->an_angle())
        return p && p->evaluate_state_bit_3() ? parallel_with_bonds() : this;
    if (p && p->evaluate_state_bit_5()) {
        KLN3_g_node* n = same_centre_with_bonds();
        if (KLN3_preproc::can_reassign_sc(h, n))
            return n;
    }
    if (p && p->evaluate_state_bit_7())
        return identical_with_bonds();
    return this;
}

// Fixed members.

KLN3_g_node* KLN3_g_node::fixed_identical(bool not_moving_only)
{
    KLN3_identity_class* c = identity_class();
    if (!c)
        return fixed_member_walk(this, not_moving_only, &identity_dimension);
    if (fixed_by(this, not_moving_only))
        return this;
    KLN3_fixed_identity_node* head = c->fixed_members()->head();
    KLN3_g_node* m = head ? head->gnode() : nullptr;
    if (not_moving_only && m && !m->fixed_not_dragged())
        return nullptr;
    return m;
}

KLN3_g_node* KLN3_g_node::fixed_same_centre(bool not_moving_only)
{
    return fixed_member_walk(this, not_moving_only, &same_centre_dimension);
}

KLN3_g_node* KLN3_g_node::fixed_parallel(bool not_moving_only, bool same_graph)
{
    if (!directed())
        return nullptr;
    KLN3_parallel_class* c = parallel_class();
    if (!c)
        return fixed_parallel_walk(this, not_moving_only, same_graph);
    if (not_moving_only ? fixed_not_dragged() : fixed_type(false) > 2 && !pure_direction_node())
        return this;
    KLN3_g_node* m = nullptr;
    if (same_graph) {
        m = c->fixed_gn_same_graph(this);
    } else if (KLN3_fixed_parallel_node* head = c->fixed_members()->head()) {
        m = head->gnode();
    }
    if (not_moving_only && m && m->fixed_status() == 5)
        return nullptr;
    return m;
}

// Chains.

bool KLN3_g_node::stack_parallels_between(KLN3_g_node* target, KLN3_d_node_ptr_stack* out)
{
    return chain_between(this, target, out, &parallel_dimension);
}

bool KLN3_g_node::stack_same_centres_between(KLN3_g_node* target, KLN3_d_node_ptr_stack* out)
{
    return chain_between(this, target, out, &same_centre_dimension);
}

// The half-bonds that leave a same-centre group.

void KLN3_g_node::store_all_active(KLN3_h_node_stack* out)
{
    const bool normal = classes_assigned(this);
    leave_group(this, nullptr, [&](KLN3_g_node* n, KLN3_h_node* h, bool arriving) -> int {
        if (h->status() != 0)
            return -1;
        if (arriving)
            return 0;
        if (h->dimension_node()->same_centre())
            return 1;
        KLN3_g_node* far = KLN3_far_node(h);
        if (!normal || far_is_star(h) || !far || !n->same_centre(far))
            out->push(h);
        return 0;
    });
}

void KLN3_g_node::store_all_active(int t, int k, KLN3_h_node_stack* out)
{
    const bool normal = classes_assigned(this);
    leave_group(this, nullptr, [&](KLN3_g_node* n, KLN3_h_node* h, bool arriving) -> int {
        if (h->status() != 0)
            return -1;
        if (arriving)
            return 0;
        KLN3_d_node* d = h->dimension_node();
        if (d->same_centre())
            return 1;
        if (!matches(d, t) && !matches(d, k))
            return 0;
        KLN3_g_node* far = KLN3_far_node(h);
        if (!normal || far_is_star(h) || !far || !n->same_centre(far))
            out->push(h);
        return 0;
    });
}

void KLN3_g_node::store_all_active(int t, KLN3_h_node_stack* out, bool include_redundant)
{
    const bool normal = classes_assigned(this);
    leave_group(this, nullptr, [&](KLN3_g_node* n, KLN3_h_node* h, bool arriving) -> int {
        if (h->status() >= 2 || (!include_redundant && h->status() == 1))
            return -1;
        if (arriving)
            return 0;
        KLN3_d_node* d = h->dimension_node();
        if (h->status() == 0 && d->same_centre())
            return 1;
        if (!matches_strictly(d, t))
            return 0;
        KLN3_g_node* far = KLN3_far_node(h);
        if (!normal || far_is_star(h) || !far || !n->same_centre(far))
            out->push(h);
        return 0;
    });
}

// The half-bonds that leave an identity group.

void KLN3_g_node::store_all_active_identical(KLN3_h_node_stack* out, KLN3_h_node_stack* redundant_out)
{
    if (!classes_assigned(this)) {
        leave_group(this, nullptr, [&](KLN3_g_node*, KLN3_h_node* h, bool arriving) -> int {
            if (h->status() != 0 && !(redundant_out && h->status() == 1))
                return -1;
            if (arriving)
                return 0;
            KLN3_d_node* d = h->dimension_node();
            if (h->status() == 1) {
                redundant_out->push(h);
                return 0;
            }
            if (d->identity())
                return 1;
            out->push(h);
            return 0;
        });
        return;
    }
    leave_group(this, nullptr, [&](KLN3_g_node* n, KLN3_h_node* h, bool arriving) -> int {
        if (h->status() >= 2 || (!redundant_out && h->status() == 1))
            return -1;
        if (arriving)
            return 0;
        KLN3_d_node* d = h->dimension_node();
        if (h->status() == 0 && d->identity())
            return 1;
        KLN3_g_node* far = KLN3_far_node(h);
        if (d->star_d_node() || !far || !far->true_identical(n))
            (h->status() == 0 ? out : redundant_out)->push(h);
        return 0;
    });
}

// The half-bonds that leave a parallel group.

void KLN3_g_node::store_active_onto_parallel_tree(KLN3_h_node_stack* out, KLN3_d_node* from, const int* t)
{
    if (!classes_assigned(this)) {
        leave_group(this, from, [&](KLN3_g_node*, KLN3_h_node* h, bool arriving) -> int {
            if (h->status() != 0)
                return -1;
            if (arriving)
                return 0;
            KLN3_d_node* d = h->dimension_node();
            if (d->implies_parallel() || d->type() == 4)
                return 1;
            out->push(h);
            return 0;
        });
        return;
    }
    leave_group(this, from, [&](KLN3_g_node* n, KLN3_h_node* h, bool arriving) -> int {
        if (h->status() >= 2)
            return -1;
        if (arriving)
            return 0;
        KLN3_g_node* far = KLN3_far_node(h);
        if (h->status() == 1 && !(far && n->fixed_type(false) > 2 && far->fixed_type(false) > 2 &&
                                  n->graph_num() == far->graph_num()))
            return 0;
        KLN3_d_node* d = h->dimension_node();
        if (d->type() == 4)
            return 1;
        const bool keep = t ? matches(d, *t) : !(far && far->directed() && n->parallel(far));
        if (keep)
            out->push(h);
        return 0;
    });
}

void KLN3_g_node::store_active_onto_parallel_tree(KLN3_h_node_stack* out, bool include_redundant, KLN3_d_node* from,
                                                  const int* t)
{
    if (!classes_assigned(this)) {
        leave_group(this, from, [&](KLN3_g_node*, KLN3_h_node* h, bool arriving) -> int {
            if (h->status() >= 2 || (!include_redundant && h->status() == 1))
                return -1;
            if (arriving)
                return 0;
            KLN3_d_node* d = h->dimension_node();
            if (d->implies_parallel() || d->type() == 4)
                return 1;
            out->push(h);
            return 0;
        });
        return;
    }
    leave_group(this, from, [&](KLN3_g_node* n, KLN3_h_node* h, bool arriving) -> int {
        if (h->status() >= 2 || (!include_redundant && h->status() == 1))
            return -1;
        if (arriving)
            return 0;
        KLN3_d_node* d = h->dimension_node();
        if (d->type() == 4)
            return 1;
        KLN3_g_node* far = KLN3_far_node(h);
        const bool keep = t ? matches(d, *t) : !(!far_is_star(h) && far && n->parallel(far));
        if (keep)
            out->push(h);
        return 0;
    });
}

// The half-bonds of a node and of the planes at a distance from it.

void KLN3_g_node::store_active_onto_distanced_tree(KLN3_h_node_stack* out, KLN3_h_node_stack* redundant_out,
                                                   const int* t)
{
    leave_group(this, nullptr, [&](KLN3_g_node*, KLN3_h_node* h, bool arriving) -> int {
        if (redundant_out ? h->status() >= 2 : h->status() != 0)
            return -1;
        if (arriving)
            return 0;
        KLN3_d_node* d = h->dimension_node();
        KLN3_g_node* far = KLN3_far_node(h);
        if (d->type() == 0 && far && far->type() == KLN3_GT_PLANE)
            return 1;
        if (t) {
            if (matches(d, *t))
                out->push(h);
        } else {
            (h->status() == 1 ? redundant_out : out)->push(h);
        }
        return 0;
    });
}
