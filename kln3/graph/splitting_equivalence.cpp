// Splitting equivalence: geometries that a chain of same-centre relations
// ties to one centre cannot be separated by a cut, so the splitting treats
// each such group as one vertex and splits its members together. These
// operations of the geometry node find the groups, and repair the implied
// classes of a node and its new split child after a cut.
//
// Every walk keeps its own stack of frames; each reproduces the order of
// visits of the depth-first form.

#include "kln3/analysis/directions_table.h"
#include "kln3/analysis/identities_table.h"
#include "kln3/analysis/same_centres_table.h"
#include "kln3/geometry/geometry.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/place/perpendicular_table.h"
#include "kln3/solve/set_g_node.h"

#include <vector>

namespace {

constexpr int type_parallel = 4;
constexpr int type_perpendicular = 5;
constexpr int alias_whole = 4;

KLN3_h_node* bond_at(KLN3_node* n)
{
    return static_cast<KLN3_h_node*>(n);
}

KLN3_g_node* far_of(KLN3_h_node* h)
{
    return h->other() ? h->other()->gnode() : nullptr;
}

bool same_centre_link(KLN3_h_node* h)
{
    return h->d_node() && h->d_node()->splitting_equivalence();
}

// A frame of a walk over a node's bonds: the node, the next half-bond and
// how many of the node's bonds may still be looked at.
struct bond_frame {
    KLN3_g_node* node;
    KLN3_node* next;
    int left;
    KLN3_h_node* from;
};

bond_frame frame_over(KLN3_g_node* n, int left, KLN3_h_node* from = nullptr)
{
    return {n, n->h_list()->head(), left, from};
}

// The next half-bond of a frame, or null at its end.
KLN3_h_node* step(bond_frame& f)
{
    if (!f.next || f.left == 0)
        return nullptr;
    KLN3_h_node* h = bond_at(f.next);
    f.next = f.next->next();
    if (f.next == f.node->h_list()->head())
        f.next = nullptr;
    if (f.left > 0)
        --f.left;
    return h;
}

} // namespace

bool KLN3_g_node::splitting_equivalent(KLN3_g_node* node)
{
    if (!node)
        return false;
    if (type() == 27 || node->type() == 27)
        return false;
    const auto apart = [](KLN3_g_node* n) {
        return n->symmetries_of_circle() || n->type() == KLN3_GT_LINEAR_PATTERN ||
               n->type() == KLN3_GT_CIRCULAR_PATTERN;
    };
    if (apart(this) || apart(node))
        return node == this;
    return connected_same_centre(node);
}

void KLN3_g_node::get_splitting_equivalent(KLN3_flag& mark, g_node_stack* out)
{
    if (flag(mark))
        return;
    std::vector<bond_frame> stack;
    const auto enter = [&](KLN3_g_node* n) {
        if (out)
            out->push(n);
        n->set_flag(mark);
        stack.push_back(frame_over(n, n->n_active()));
    };
    enter(this);
    while (!stack.empty()) {
        KLN3_h_node* h = step(stack.back());
        if (!h) {
            stack.pop_back();
            continue;
        }
        if (!same_centre_link(h))
            continue;
        KLN3_g_node* far = far_of(h);
        if (far && !far->flag(mark))
            enter(far);
    }
}

void KLN3_g_node::get_splitting_equivalent(g_node_stack* out)
{
    KLN3_auto_flag mark(globals());
    g_node_stack own;
    g_node_stack* collected = out ? out : &own;
    const int before = collected->size();
    get_splitting_equivalent(mark, collected);
    for (int i = 0; i < collected->size() - before; ++i)
        (*collected)[static_cast<std::uint64_t>(i)]->reset_flag(mark);
}

void KLN3_g_node::collect_splitting_equivalent(KLN3_flag& mark, int level, g_node_stack* out)
{
    // With a stack the walk marks and collects; without one it clears the
    // marks of an earlier walk.
    const auto stops = [&](KLN3_g_node* n) { return out ? n->flag(mark) : !n->flag(mark); };
    if (stops(this))
        return;
    std::vector<bond_frame> stack;
    const auto enter = [&](KLN3_g_node* n) {
        if (out) {
            out->push(n);
            n->set_flag(mark);
        } else {
            n->reset_flag(mark);
        }
        stack.push_back(frame_over(n, -1));
    };
    enter(this);
    while (!stack.empty()) {
        KLN3_h_node* h = step(stack.back());
        if (!h) {
            stack.pop_back();
            continue;
        }
        KLN3_h_node* other = h->other();
        if (!other || (h->state() == 2 && other->state() == 2))
            continue;
        KLN3_g_node* far = other->gnode();
        if (!far || !same_centre_link(h))
            continue;
        const int r = far->resolve_number();
        if ((r >= level || r == -1) && !stops(far))
            enter(far);
    }
}

bool KLN3_g_node::flood_equivalence_angles(KLN3_flag& mark, bool clear, KLN3_h_node* from)
{
    // Every arrival at a node already in the target state makes the answer
    // true; each node, once reached, floods on over its active parallel
    // bonds to directed nodes, except the one it arrived by.
    struct arrival {
        KLN3_g_node* node;
        KLN3_h_node* from;
    };
    bool result = false;
    std::vector<arrival> todo{{this, from}};
    while (!todo.empty()) {
        const arrival a = todo.back();
        todo.pop_back();
        const bool in_state = clear ? !a.node->flag(mark) : a.node->flag(mark);
        if (in_state) {
            result = true;
            continue;
        }
        if (clear)
            a.node->reset_flag(mark);
        else
            a.node->set_flag(mark);
        bond_frame f = frame_over(a.node, a.node->n_active());
        std::vector<arrival> next;
        while (KLN3_h_node* h = step(f)) {
            if (h == a.from || h->d_node()->type() != type_parallel)
                continue;
            KLN3_g_node* far = far_of(h);
            if (far && far->directed())
                next.push_back({far, h->other()});
        }
        // The first bond's flood is taken first.
        todo.insert(todo.end(), next.rbegin(), next.rend());
    }
    return result;
}

int KLN3_g_node::add_parallels_between_equivalents(KLN3_d_node_list* list, d_node_stack* out)
{
    g_node_stack e;
    get_splitting_equivalent(&e);
    if (e.size() <= 1)
        return 0;
    KLN3_auto_flag mark(globals());
    // e[0] is the node collected last.
    e[0]->flood_equivalence_angles(mark, false, nullptr);
    int added = 0;
    for (int i = 1; i < e.size(); ++i) {
        KLN3_g_node* n = e[static_cast<std::uint64_t>(i)];
        if (n->flag(mark))
            continue;
        KLN3_d_node* d =
            n->add_constraint(e[static_cast<std::uint64_t>(i - 1)], type_parallel, list, false, 0, alias_whole,
                              alias_whole);
        if (d) {
            if (out)
                out->push(d);
            d->set_no_progress_bond(true, false);
            ++added;
        }
        n->flood_equivalence_angles(mark, false, nullptr);
    }
    // Every mark goes again; the marks reach past the group through the
    // parallel bonds, so each marked member clears its own flood.
    if (flag(mark))
        flood_equivalence_angles(mark, true, nullptr);
    for (int i = 0; i < e.size(); ++i) {
        KLN3_g_node* n = e[static_cast<std::uint64_t>(i)];
        if (n->flag(mark))
            n->flood_equivalence_angles(mark, true, nullptr);
    }
    return added;
}

int KLN3_g_node::collect_split_parallels(d_node_stack* found, g_node_stack* visited, KLN3_flag& mark,
                                         KLN3_h_node* from)
{
    if (flag(mark))
        return 0;
    int count = 0;
    std::vector<bond_frame> stack;
    const auto enter = [&](KLN3_g_node* n, KLN3_h_node* arrived) {
        n->set_flag(mark);
        if (visited)
            visited->push(n);
        stack.push_back(frame_over(n, n->n_active(), arrived));
    };
    enter(this, from);
    while (!stack.empty()) {
        bond_frame& f = stack.back();
        KLN3_h_node* h = step(f);
        if (!h) {
            stack.pop_back();
            continue;
        }
        if (h == f.from)
            continue;
        KLN3_g_node* far = far_of(h);
        if (!far || !f.node->same_centre(far))
            continue;
        KLN3_d_node* d = h->d_node();
        if (d->system() && d->type() == type_parallel && d->active() == h) {
            if (found)
                found->push(d);
            ++count;
        } else if (same_centre_link(h) && !far->flag(mark)) {
            enter(far, h->other());
        }
    }
    return count;
}

void KLN3_g_node::check_graph_parallels(d_node_stack* out, bool after_split)
{
    g_node_stack e;
    get_splitting_equivalent(&e);
    if (e.size() < 2)
        return;
    KLN3_i_partition* p = partition();
    if (!after_split) {
        KLN3_auto_flag mark(globals());
        d_node_stack found;
        g_node_stack visited;
        collect_split_parallels(&found, &visited, mark, nullptr);
        for (KLN3_g_node* n : visited)
            n->reset_flag(mark);
        KLN3_d_node* d = nullptr;
        while (found.pop(&d))
            d->erase();
    }
    add_parallels_between_equivalents(p ? p->dimension_list() : nullptr, out);
    if (after_split)
        if (KLN3_g_node* c = child(0))
            c->add_parallels_between_equivalents(p ? p->dimension_list() : nullptr, out);
}

void KLN3_g_node::check_split_equivalents(bool ignored, KLN3_split_marker_g_node* marker, d_node_stack* out)
{
    (void)ignored;
    if (directed())
        check_graph_parallels(out, true);
    KLN3_g_node* c = child(0);
    if (!c)
        return;
    // The class with the higher number takes the other as its parent.
    KLN3_same_centre_class* a = same_centre_class();
    KLN3_same_centre_class* b = c->same_centre_class();
    if (a && b && a != b) {
        if (a->class_number() > b->class_number()) {
            if (!a->parent())
                a->set_parent(b, marker);
        } else if (!b->parent()) {
            b->set_parent(a, marker);
        }
    }
    KLN3_identity_class* ia = identity_class();
    KLN3_identity_class* ib = c->identity_class();
    if (ia && ib && ia != ib) {
        if (ia->class_number() > ib->class_number()) {
            if (!ia->parent())
                ia->set_parent(ib, marker);
        } else if (!ib->parent()) {
            ib->set_parent(ia, marker);
        }
    }
    // The child's new coplanar class is made on the partition's coplanar
    // table, which the implied classes keep when they keep one.
}

KLN3_parallel_class* KLN3_g_node::parallel_class_reached(KLN3_flagged<KLN3_g_node*>* visited, KLN3_d_node* from)
{
    if (visited->contains(this))
        return nullptr;
    struct frame {
        bond_frame bonds;
        KLN3_d_node* from;
    };
    std::vector<frame> stack;
    const auto enter = [&](KLN3_g_node* n, KLN3_d_node* arrived) {
        visited->add(n);
        stack.push_back({frame_over(n, -1), arrived});
    };
    enter(this, from);
    while (!stack.empty()) {
        frame& f = stack.back();
        KLN3_h_node* h = step(f.bonds);
        if (!h || h->state() == 2) {
            stack.pop_back();
            continue;
        }
        KLN3_d_node* d = h->d_node();
        if (d->type() != type_parallel || d == f.from)
            continue;
        KLN3_g_node* far = far_of(h);
        if (!far)
            continue;
        if (KLN3_parallel_class* pc = far->parallel_class())
            return pc;
        if (!visited->contains(far))
            enter(far, d);
    }
    return nullptr;
}

void KLN3_g_node::assign_split_parallel_class(KLN3_parallel_class* pc, bool perpendiculars,
                                              KLN3_flagged<KLN3_g_node*>* visited, KLN3_d_node* from)
{
    if (visited->contains(this))
        return;
    KLN3_i_partition* p = partition();
    struct frame {
        bond_frame bonds;
        KLN3_d_node* from;
    };
    std::vector<frame> stack;
    const auto enter = [&](KLN3_g_node* n, KLN3_d_node* arrived) {
        visited->add(n);
        if (KLN3_parallel_node* member = n->parallel_node()) {
            if (n->parallel_class() != pc) {
                member->move_to_list(pc->members());
                n->set_parallel_class_number(pc->class_number());
            }
        } else {
            new KLN3_parallel_node(pc, n);
        }
        stack.push_back({frame_over(n, -1), arrived});
    };
    enter(this, from);
    while (!stack.empty()) {
        frame& f = stack.back();
        KLN3_h_node* h = step(f.bonds);
        if (!h) {
            stack.pop_back();
            continue;
        }
        if (h->state() == 2)
            continue;
        if (h->state() == 1 && f.bonds.node->fixed_type(false) <= 2)
            continue;
        KLN3_d_node* d = h->d_node();
        if (d == f.from)
            continue;
        KLN3_g_node* far = far_of(h);
        if (!far)
            continue;
        if (d->type() == type_parallel) {
            if (!visited->contains(far))
                enter(far, d);
        } else if (d->type() == type_perpendicular && perpendiculars) {
            KLN3_parallel_class* other = far->parallel_class();
            if (!other)
                continue;
            if (!pc->perpendicular(other))
                pc->make_perp_relation(other);
            if (KLN3_perpendicular_table* table = p ? p->perpendicular_table() : nullptr) {
                KLN3_geometry* g = far->geometry();
                table->set_perpendicular(pc->class_number(), g ? g->parallel_class() : other->class_number());
            }
        }
    }
}

void KLN3_g_node::assign_parallel_class_after_split()
{
    KLN3_i_partition* p = partition();
    const auto assign = [p](KLN3_g_node* n) {
        if (n->parallel_class())
            return;
        KLN3_parallel_class* pc = nullptr;
        {
            KLN3_flagged<KLN3_g_node*> reached(n->globals());
            pc = n->parallel_class_reached(&reached, nullptr);
        }
        if (!pc && p && p->directions_table())
            pc = p->directions_table()->create_parallel_class(n->kln3_globals(), p->perpendicular_table());
        if (!pc)
            return;
        KLN3_flagged<KLN3_g_node*> visited(n->globals());
        n->assign_split_parallel_class(pc, true, &visited, nullptr);
    };
    if (parallel_class())
        return;
    assign(this);
    if (KLN3_g_node* c = child(0))
        assign(c);
}

void KLN3_g_node::return_splitting_equivalents_to_list(KLN3_g_node_list* list)
{
    update_unknown(list, true);
    KLN3_auto_flag mark(globals());
    g_node_stack collected;
    if (!flag(mark)) {
        collected.push(this);
        set_flag(mark);
    }
    bond_frame f = frame_over(this, n_active());
    while (KLN3_h_node* h = step(f))
        if (same_centre_link(h))
            if (KLN3_g_node* far = far_of(h))
                far->get_splitting_equivalent(mark, &collected);
    if (position_only_partner())
        stack_resolving_equivalents(true, nullptr, &collected, nullptr);
    for (KLN3_g_node* n : collected)
        n->reset_flag(mark);
    for (KLN3_g_node* n : collected) {
        if (n == this)
            continue;
        n->move_to_list(list, nullptr);
        KLN3_set_g_node* s = n->set();
        if (s && !s->resolved() && s->owner() != list)
            s->move_to_list(list, nullptr);
    }
}
