// Cutting the components that the decomposition leaves: the cut node (or
// each node of a separation pair) is replaced on the component's side by a
// split child, the side's bonds move onto the children, and the bonds that
// keep the children tied as their parents were are made; a marker records
// the step.

#include "kln3/analysis/directions_table.h"
#include "kln3/analysis/identities_table.h"
#include "kln3/analysis/same_centres_table.h"
#include "kln3/analysis/types_table.h"
#include "kln3/geometry/geometry.h"
#include "kln3/graph/i_partition.h"
#include "kln3/graph/split.h"
#include "kln3/graph/split_marker_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/renormalise_d_node.h"
#include "kln3/solve/set_g_node.h"
#include "kln3/spline/spline_g_node_data.h"

namespace {

using namespace KLN3_split_types;

// The half-bond of a bond at a vertex's side of an arc.
KLN3_h_node* side_of(KLN3_h_node* bond, bool source_side)
{
    if (!bond)
        return nullptr;
    return source_side ? bond : bond->other();
}

// A point control point of a spline moves, with its dependence bond, to
// the point's child.
void replace_spline_control_point(KLN3_h_node* h)
{
    KLN3_d_node* d = h->d_node();
    KLN3_g_node* node = h->gnode();
    KLN3_g_node* far = h->other() ? h->other()->gnode() : nullptr;
    if (d && d->type() == dependence && far && far->type() == KLN3_GT_SPLINE_CURVE && node &&
        node->type() == KLN3_GT_POINT)
        if (KLN3_spline_g_node_data* data = far->spline_g_node())
            data->replace_control_node_by_child(node);
}

void move_to_child(KLN3_h_node* h)
{
    if (!h || !h->gnode())
        return;
    if (KLN3_g_node* c = h->gnode()->child(0))
        h->move_to_g_node(c, true);
}

KLN3_split::g_node_stack copy_of(KLN3_g_node_list& list)
{
    KLN3_split::g_node_stack s;
    for (KLN3_g_node_iter it(&list); it.cur(); it.next())
        s.push(it.cur());
    return s;
}

// The positional freedoms of a node's geometry as a whole; the geometry
// model counts them by kind, and a geometry that does not say has none.
int positional_dofs(KLN3_g_node* n)
{
    (void)n;
    return 0;
}

// The component code of a node under an alias selector: the whole plane
// for selector 2, its centre otherwise.
int component_of(KLN3_g_node* n, int selector)
{
    return selector == 2 ? n->g_comp() : n->g_comp_centre();
}

} // namespace

void KLN3_split::move_bonds_to_children(KLN3_split_edge* arc, KLN3_split_vertex* va, KLN3_split_vertex* vb)
{
    if (!arc->bond)
        return;
    const bool source = arc->source == va || arc->source == vb;
    const bool target = arc->target == va || arc->target == vb;
    if (source) {
        replace_spline_control_point(arc->bond);
        move_to_child(arc->bond);
        move_to_child(arc->bond2);
        move_to_child(arc->bond3);
    }
    if (target) {
        if (KLN3_h_node* far = arc->bond->other()) {
            replace_spline_control_point(far);
            move_to_child(far);
        }
        move_to_child(side_of(arc->bond2, false));
        move_to_child(side_of(arc->bond3, false));
    }
}

void KLN3_split::transfer_set_flags(KLN3_g_node* n, KLN3_split_component* c, KLN3_g_node* other, bool match_other)
{
    // n and the nodes reached from it through splitting equivalences.
    std::vector<KLN3_g_node*> collected;
    {
        KLN3_flagged<KLN3_g_node*> seen(globals());
        std::vector<KLN3_g_node*> todo{n};
        seen.add(n);
        while (!todo.empty()) {
            KLN3_g_node* x = todo.back();
            todo.pop_back();
            collected.push_back(x);
            const int active = x->n_active();
            int i = 0;
            for (KLN3_node_iter it(x->h_list()); it.cur() && i < active; it.next(), ++i) {
                auto* h = static_cast<KLN3_h_node*>(it.cur());
                if (!h->d_node()->splitting_equivalence())
                    continue;
                KLN3_g_node* far = h->other() ? h->other()->gnode() : nullptr;
                if (far && seen.add(far))
                    todo.push_back(far);
            }
        }
    }
    const auto arc_set = [](KLN3_split_edge* arc) -> KLN3_set_g_node* {
        if (arc->set)
            return arc->set;
        return arc->bond ? arc->bond->d_node()->still_inside_set() : nullptr;
    };
    // An arc of the component with the set that does not join the pair.
    const auto holds_set = [&](KLN3_split_component* comp, KLN3_g_node* x) {
        if (comp->type == KLN3_SPLIT_BOND)
            return false;
        for (KLN3_node_iter it(&comp->edges); it.cur(); it.next()) {
            KLN3_split_edge* arc = static_cast<KLN3_split_edge_wrapper_node*>(it.cur())->edge;
            if (!arc || arc_set(arc) != x->set())
                continue;
            if (!other || !arc_joins_pair(arc, x, other, true, match_other))
                return true;
        }
        return false;
    };
    std::vector<KLN3_g_node*> recorded;
    for (KLN3_g_node* x : collected) {
        if (!x->set() || (visited_ && visited_->contains(x)))
            continue;
        if (!holds_set(c, x))
            continue;
        bool ancestor_holds = false;
        for (KLN3_split_component* a = c->parent(); a && !ancestor_holds; a = a->parent())
            ancestor_holds = holds_set(a, x);
        if (!ancestor_holds)
            recorded.push_back(x);
    }
    for (KLN3_g_node* x : recorded) {
        if (KLN3_g_node* child = x->child(0))
            if (KLN3_si_node* si = child->si_node(true))
                si->set_split_from_set(false);
        if (KLN3_si_node* si = x->si_node(true))
            si->set_split_from_set(true);
    }
}

void KLN3_split::make_children(KLN3_g_node* n, bool keep_direction, marks& visited, g_node_stack& made)
{
    // The node's child, then each splitting equivalent reached through the
    // node's active bonds (from the last to the first), depth first.
    KLN3_i_partition* p = partition_;
    KLN3_same_centre_class* first_class = nullptr;
    struct frame {
        KLN3_g_node* node;
        std::vector<KLN3_h_node*> bonds;
        std::size_t next = 0;
    };
    const auto bonds_of = [](KLN3_g_node* x) {
        std::vector<KLN3_h_node*> out;
        const int active = x->n_active();
        int i = 0;
        for (KLN3_node_iter it(x->h_list()); it.cur() && i < active; it.next(), ++i)
            out.push_back(static_cast<KLN3_h_node*>(it.cur()));
        return std::vector<KLN3_h_node*>(out.rbegin(), out.rend());
    };
    std::vector<frame> stack;
    visited.add(n);
    {
        KLN3_g_node* c = n->make_split_child(radius_list_, &step_nodes_, false);
        originals_.push(n);
        children_.push(c);
        made.push(c);
        KLN3_parallel_class* pc = n->parallel_class();
        if (n->directed()) {
            if (keep_direction) {
                KLN3_d_node* d = n->add_constraint(c, parallel, dimension_list_, false, 0, 4, 4);
                if (d) {
                    created_bonds_.push(d);
                    d->set_no_progress_bond(true, false);
                    c->set_parallel_bond(d);
                }
            }
            if (pc)
                new KLN3_parallel_node(pc, c);
        }
        if (p && p->same_centres_table()) {
            first_class = new KLN3_same_centre_class(kln3_globals(), p->same_centres_table());
            new KLN3_same_centre_node(first_class, c);
        }
    }
    stack.push_back({n, bonds_of(n)});
    while (!stack.empty()) {
        frame& f = stack.back();
        if (f.next >= f.bonds.size()) {
            stack.pop_back();
            continue;
        }
        KLN3_h_node* h = f.bonds[f.next++];
        KLN3_d_node* d = h->d_node();
        if (!d->splitting_equivalence())
            continue;
        KLN3_g_node* x = h->other() ? h->other()->gnode() : nullptr;
        if (!x || visited.contains(x) || visited.contains(d))
            continue;
        visited.add(d);
        KLN3_g_node* y = x->make_split_child(radius_list_, &step_nodes_, false);
        children_.push(y);
        made.push(y);
        originals_.push(x);
        y->copy_flags(*x);
        KLN3_g_node* e1 = d->active() ? d->active()->gnode() : nullptr;
        KLN3_g_node* e2 = d->active() && d->active()->other() ? d->active()->other()->gnode() : nullptr;
        KLN3_g_node* c1 = e1 ? e1->child(0) : nullptr;
        KLN3_g_node* c2 = e2 ? e2->child(0) : nullptr;
        if (c1 && c2)
            if (KLN3_d_node* copy = d->copy_between(c1, c2, dimension_list_))
                created_bonds_.push(copy);
        if (x->directed()) {
            if (KLN3_d_node* q = d->parallel_as_well(false)) {
                KLN3_d_node* made_parallel = nullptr;
                KLN3_d_node* copy = nullptr;
                if (!created_bonds_.empty())
                    copy = created_bonds_.top();
                if (q->original()->system()) {
                    if (copy)
                        made_parallel = copy->add_implied_parallel(dimension_list_, true);
                } else if (copy && copy->active() && copy->active()->other()) {
                    made_parallel = q->original()->copy_between(copy->active()->gnode(),
                                                                copy->active()->other()->gnode(), dimension_list_);
                }
                if (made_parallel) {
                    made_parallel->set_no_progress_bond(true, false);
                    created_bonds_.push(made_parallel);
                }
            }
            if (KLN3_parallel_class* pc = n->parallel_class())
                new KLN3_parallel_node(pc, y);
        }
        if (first_class)
            new KLN3_same_centre_node(first_class, y);
        visited.add(x);
        stack.push_back({x, bonds_of(x)});
    }
    if (KLN3_g_node* c = n->child(0))
        c->copy_flags(*n);
}

int KLN3_split::split_node_with_classes(KLN3_g_node* n, bool keep_direction)
{
    marks visited(globals());
    g_node_stack made;
    make_children(n, keep_direction, visited, made);
    KLN3_i_partition* p = partition_;
    for (KLN3_g_node* c : made)
        if (!c->identity_class() && p && p->identities_table())
            new KLN3_identity_node(new KLN3_identity_class(kln3_globals(), p->identities_table()), c);
    return 0;
}

int KLN3_split::split_off_node(KLN3_g_node* n)
{
    split_node_with_classes(n, false);
    KLN3_g_node* c = n->child(0);
    return c ? c->degrees_of_freedom() : 0;
}

void KLN3_split::split_one_point_component(KLN3_split_component* c)
{
    KLN3_split_edge* first = c->first_arc();
    if (!first) {
        merge_into_parent(c);
        return;
    }
    KLN3_split_vertex* s = first->source->number < first->target->number ? first->source : first->target;
    KLN3_g_node* n = s->node ? s->node->gnode() : nullptr;
    if (!n || !one_point_splittable(n) || (!ignores_angles() && spline_direction_bond(c))) {
        merge_into_parent(c);
        return;
    }
    int f = 0;
    {
        KLN3_suspend_type_class_updates suspend(kln3_globals(), true);
        f = split_off_node(n);
        KLN3_g_node* child = n->child(0);
        if (!ignores_angles() && child && child->position_only_partner())
            f -= positional_dofs(child);
        transfer_set_flags(n, c, nullptr, true);
        // The bonds of the component at s move to the children of the nodes
        // they are attached to.
        std::vector<KLN3_split_edge*> arcs;
        for (KLN3_node_iter it(&c->edges); it.cur(); it.next())
            if (KLN3_split_edge* arc = static_cast<KLN3_split_edge_wrapper_node*>(it.cur())->edge)
                arcs.push_back(arc);
        for (KLN3_split_edge* arc : arcs) {
            if (!arc->bond || (arc->source != s && arc->target != s))
                continue;
            const bool at_source = arc->source == s;
            KLN3_h_node* h = side_of(arc->bond, at_source);
            KLN3_h_node* h2 = side_of(arc->bond2, at_source);
            if (h)
                replace_spline_control_point(h);
            move_to_child(h);
            move_to_child(h2);
        }
        c->edges.erase_list_members();
    }
    if (KLN3_g_node* child = n->child(0))
        child->update_type_classes_from_child(child_keeps_direction(n));
    g_node_stack pieces = copy_of(step_nodes_);
    g_node_stack none;
    auto* marker = new KLN3_one_point_marker(kln3_globals(), n->child(0), resolved_list_, split_kind(),
                                             reference_node(), f, pieces, none, nullptr);
    new_markers_->push(marker);
    n->check_split_equivalents(ignores_angles(), marker, &created_bonds_);
    marker->add_split_bonds(created_bonds_);
    marker->add_unsplit_pairs(originals_, children_);
    while (KLN3_node* head = step_nodes_.head())
        head->move_to_list(&split_nodes_, nullptr);
}

void KLN3_split::split_two_point_component(KLN3_split_component* p)
{
    cut_two_point_pair(p);
}

void KLN3_split::cut_two_point_pair(KLN3_split_component* p)
{
    KLN3_split_component* s = p->parent();
    KLN3_split_edge* g = p->first_arc();
    KLN3_split_edge* l = g ? g->twin : nullptr;
    if (!s || !l) {
        merge_into_parent(p);
        return;
    }
    KLN3_split_vertex* m = l->source;
    KLN3_split_vertex* o = l->target;
    const bool t = is_reference_vertex(m);
    const bool u = is_reference_vertex(o);
    if (t && u) {
        merge_into_parent(p);
        return;
    }
    KLN3_g_node* a = t ? reference_node() : (m->node ? m->node->gnode() : nullptr);
    KLN3_g_node* b = u ? reference_node() : (o->node ? o->node->gnode() : nullptr);
    if (!a || !b || !two_point_splittable(a, b) || set_spans_pair(p, a, b, !t, !u) ||
        (!ignores_angles() && spline_direction_bond(p))) {
        merge_into_parent(p);
        return;
    }
    // A measure of the pair in exactly one of the two components orients
    // the pair along its ends.
    KLN3_d_node* ws = pair_measure(s, a, b);
    KLN3_d_node* wp = pair_measure(p, a, b);
    KLN3_d_node* w = (ws != nullptr) != (wp != nullptr) ? (ws ? ws : wp) : nullptr;
    if (w && w->active() && w->active()->other()) {
        KLN3_g_node* e1 = w->active()->gnode();
        KLN3_g_node* e2 = w->active()->other()->gnode();
        if (e1 && e2) {
            if (e1->same_centre(a) || e2->same_centre(b)) {
                a = e1;
                b = e2;
            } else if (e1->same_centre(b) || e2->same_centre(a)) {
                a = e2;
                b = e1;
            }
        }
    }
    const bool dim = separation_pair_dimensioned(p, s, a, b);
    KLN3_g_node* A = a->fixed_set(false, nullptr) ? a->fixed_set(false, nullptr) : a;
    KLN3_g_node* B = b->fixed_set(false, nullptr) ? b->fixed_set(false, nullptr) : b;
    int sel_a = A->a_plane() ? 2 : 1;
    int sel_b = B->a_plane() ? 2 : 1;
    int out_kind = 0;
    int second_kind = 0;
    int second_type = 0;
    int rel = pair_relation(&out_kind, w, A, B, ignores_angles(), &second_kind, &second_type, nullptr, false, sel_a,
                            sel_b);
    if (rel == 0) {
        if (KLN3_split_vertex* va = A->split_vertex())
            for (KLN3_node_iter it(&va->arcs); it.cur(); it.next()) {
                auto* arc = static_cast<KLN3_split_edge*>(it.cur());
                if (arc->target != B->split_vertex() || !arc->bond)
                    continue;
                KLN3_d_node* d = arc->bond->d_node();
                if (d->effective_type() == distance) {
                    rel = d->relation_type(A, sel_a, B, sel_b);
                    break;
                }
            }
    }
    if (rel == angle) {
        sel_a = sel_b = 1;
    } else if (rel == tangent) {
        sel_a = A->canonical_alias_type();
        sel_b = B->canonical_alias_type();
    }

    int f = 0;
    KLN3_g_node* child_a = a;
    KLN3_g_node* child_b = b;
    {
        KLN3_suspend_type_class_updates suspend(kln3_globals(), true);
        if (!t) {
            f = split_off_node(a);
            child_a = A->child(0);
            transfer_set_flags(a, p, b, !u);
        } else {
            A = a;
        }
        if (!u) {
            f += split_off_node(b);
            child_b = B->child(0);
            transfer_set_flags(b, p, a, !t);
        } else {
            B = b;
        }
        if (g->wrapper)
            g->wrapper->erase();
        std::vector<KLN3_split_edge*> arcs;
        for (KLN3_node_iter it(&p->edges); it.cur(); it.next())
            if (KLN3_split_edge* arc = static_cast<KLN3_split_edge_wrapper_node*>(it.cur())->edge)
                arcs.push_back(arc);
        for (KLN3_split_edge* arc : arcs)
            move_bonds_to_children(arc, t ? nullptr : m, u ? nullptr : o);
        p->edges.erase_list_members();
    }
    if (!t && child_a)
        child_a->update_type_classes_from_child(child_keeps_direction(a));
    if (!u && child_b)
        child_b->update_type_classes_from_child(child_keeps_direction(b));

    KLN3_d_node* first_bond = nullptr;
    KLN3_d_node* second_bond = nullptr;
    const bool angular = rel == angle || rel == parallel || rel == perpendicular;
    if (rel == no_bond || (ignores_angles() && angular)) {
        l->bond = nullptr;
    } else if ((rel != concentric && rel != coincident) || component_of(A, sel_a) != component_of(B, sel_b)) {
        KLN3_d_node* parents = A->add_renormalised_bond(B, dimension_list_, rel, sel_a, sel_b);
        l->bond = parents ? parents->active() : nullptr;
        KLN3_d_node* children = child_a && child_b
                                    ? child_a->add_renormalised_bond(child_b, dimension_list_, rel, sel_a, sel_b)
                                    : nullptr;
        if (parents)
            created_bonds_.push(parents);
        if (children)
            created_bonds_.push(children);
        if (parents && children) {
            parents->link_partner(children);
            if (auto* r = parents->renormalise_d_node())
                r->set_primary(true);
        }
        if (children)
            f -= children->n_constraints();
        if (angular) {
            if (!t && a->position_only_partner())
                f -= positional_dofs(a);
            if (!u && b->position_only_partner())
                f -= positional_dofs(b);
        }
        first_bond = children;
    } else {
        int k = A->g_comp();
        if (A->directed())
            k &= ~1;
        if (!A->correct_connected(k, B, true))
            if (KLN3_d_node* d = A->add_equivalence(B, k, 1)) {
                d->set_no_progress_bond(true, false);
                created_bonds_.push(d);
                f -= d->n_constraints();
                l->bond = d->active();
            }
        if (child_a && child_b && !child_a->correct_connected(k, child_b, true))
            if (KLN3_d_node* d = child_a->add_equivalence(child_b, k, 1)) {
                d->set_no_progress_bond(true, false);
                created_bonds_.push(d);
                f -= d->n_constraints();
                g->bond = d->active();
            }
    }
    if (!ignores_angles() && second_kind != 0 && second_type != parallel) {
        KLN3_d_node* parents = A->add_renormalised_bond(B, dimension_list_, second_type);
        l->bond2 = parents ? parents->active() : nullptr;
        KLN3_d_node* children =
            child_a && child_b ? child_a->add_renormalised_bond(child_b, dimension_list_, second_type) : nullptr;
        if (parents)
            created_bonds_.push(parents);
        if (children)
            created_bonds_.push(children);
        if (parents && children)
            parents->link_partner(children);
        if (children)
            f -= children->n_constraints();
        second_bond = children;
    }
    g_node_stack pieces = copy_of(step_nodes_);
    g_node_stack none;
    auto* marker = new KLN3_two_point_marker(kln3_globals(), first_bond, second_bond, nullptr, w, child_a, !t,
                                             child_b, !u, resolved_list_, split_kind(), reference_node(), dim, f,
                                             pieces, none, nullptr, wp != nullptr, first_bond);
    new_markers_->push(marker);
    if (!t)
        a->check_split_equivalents(ignores_angles(), marker, &created_bonds_);
    if (!u)
        b->check_split_equivalents(ignores_angles(), marker, &created_bonds_);
    marker->add_split_bonds(created_bonds_);
    marker->add_unsplit_pairs(originals_, children_);
    while (KLN3_node* head = step_nodes_.head())
        head->move_to_list(&split_nodes_, nullptr);
}

KLN3_d_node* KLN3_d_node::copy_between(KLN3_g_node* a, KLN3_g_node* b, KLN3_d_node_list* list)
{
    KLN3_d_node* o = original();
    KLN3_d_node* made = new KLN3_copy_d_node(a->kln3_globals(), o, a, b, list);
    made->just_constructed(true);
    made->set_no_progress_bond(true, false);
    return made;
}
