// The triconnected decomposition of a built split graph: the adjacency
// lists are sorted, the vertices renumbered by a second depth-first walk,
// and a path search with an edge stack and a stack of triples splits off
// the components at articulation vertices (one-point cuts), multiple edges
// (bonds) and separation pairs (two-point cuts). The cuts the solver cannot
// use are then merged back into their parents.
//
// Both depth-first walks keep explicit frames; the work done before and
// after each child's walk is that of the recursive form, in its order.

#include "kln3/graph/split.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/solve/set_g_node.h"

#include <algorithm>

namespace {

KLN3_split_edge* as_arc(KLN3_node* n)
{
    return static_cast<KLN3_split_edge*>(n);
}

KLN3_split_edge* first_arc(KLN3_split_vertex* v)
{
    return v->arcs.empty() ? nullptr : as_arc(v->arcs.head());
}

KLN3_split_edge* next_arc(KLN3_split_vertex* v, KLN3_split_edge* e)
{
    KLN3_node* n = e->next();
    return n == v->arcs.head() ? nullptr : as_arc(n);
}

} // namespace

std::vector<KLN3_split_component*> KLN3_split::components_in_creation_order()
{
    std::vector<KLN3_split_component*> out;
    if (KLN3_node* head = components_.head()) {
        KLN3_node* n = head;
        do {
            n = n->last();
            out.push_back(static_cast<KLN3_split_component*>(n));
        } while (n != head);
    }
    return out;
}

KLN3_split_edge* KLN3_split::top_arc()
{
    return edge_stack_.empty() ? nullptr : edge_stack_.top();
}

bool KLN3_split::articulation_child(KLN3_split_vertex* v, KLN3_split_vertex* w)
{
    return w->lowpt1->number >= v->number;
}

void KLN3_split::sort_adjacency_lists()
{
    const int n = vertex_count_;
    std::vector<KLN3_split_edge_list> buckets(static_cast<std::size_t>(3 * n + 2));
    for (KLN3_node_iter vi(&vertices_); vi.cur(); vi.next()) {
        auto* v = static_cast<KLN3_split_vertex*>(vi.cur());
        while (KLN3_node* head = v->arcs.head()) {
            KLN3_split_edge* e = as_arc(head);
            KLN3_split_vertex* w = e->target;
            int key;
            if (e->source->number < w->number)
                key = 3 * w->lowpt1->number + (w->lowpt2->number >= v->number ? 2 : 0);
            else
                key = 3 * w->number + 1;
            e->move_to_list(&buckets[static_cast<std::size_t>(key - 1)], nullptr);
        }
    }
    for (std::size_t k = buckets.size(); k-- > 0;)
        while (KLN3_node* head = buckets[k].head()) {
            KLN3_split_edge* e = as_arc(head);
            e->move_to_list(&e->source->arcs, nullptr);
        }
}

void KLN3_split::set_last_child_if_not_articulation(KLN3_split_vertex* v, KLN3_split_vertex* w)
{
    if (!articulation_child(v, w))
        v->last_child = w;
}

void KLN3_split::number_for_path_search(KLN3_split_vertex* root)
{
    struct frame {
        KLN3_split_vertex* v;
        KLN3_split_edge* next;
        bool seen_non_parent;
    };
    std::vector<frame> stack;
    const auto enter = [&](KLN3_split_vertex* v) {
        if (v->arcs.empty())
            path_start_ = true;
        stack.push_back({v, first_arc(v), false});
    };
    enter(root);
    while (!stack.empty()) {
        frame& f = stack.back();
        KLN3_split_edge* e = f.next;
        if (!e) {
            f.v->number = vertex_count_--;
            stack.pop_back();
            continue;
        }
        KLN3_split_vertex* v = f.v;
        KLN3_split_vertex* w = e->target;
        f.next = next_arc(v, e);
        if (!f.seen_non_parent) {
            v->first_child = w;
            if (w != v->parent())
                f.seen_non_parent = true;
        }
        if (path_start_) {
            e->starts_path = true;
            path_start_ = false;
        }
        if (e->source->number < w->number) {
            set_last_child_if_not_articulation(v, w);
            enter(w);
        } else {
            if (!w->highpoint)
                w->highpoint = v;
            path_start_ = true;
        }
    }
}

void KLN3_split::push_end_of_stack()
{
    triple_h_.push(0);
    triple_a_.push(nullptr);
    triple_b_.push(nullptr);
}

void KLN3_split::pop_triple()
{
    int h;
    KLN3_split_vertex* a;
    KLN3_split_vertex* b;
    triple_h_.pop(&h);
    triple_a_.pop(&a);
    triple_b_.pop(&b);
}

void KLN3_split::update_triples(int h, KLN3_split_vertex* a, KLN3_split_vertex* b)
{
    int y = h;
    KLN3_split_vertex* b_new = b;
    while (!triple_stack_empty() && triple_a_.top() && triple_a_.top()->number > a->number) {
        y = std::max(y, triple_h_.top());
        b_new = triple_b_.top();
        pop_triple();
    }
    triple_h_.push(y);
    triple_a_.push(a);
    triple_b_.push(b_new);
}

void KLN3_split::push_triples_for_tree_arc(KLN3_split_edge* e, KLN3_split_vertex* v, KLN3_split_vertex* w)
{
    if (!e->starts_path)
        return;
    if (!articulation_child(v, w))
        update_triples(w->number + w->descendants - 1, w->lowpt1, v);
    push_end_of_stack();
}

void KLN3_split::update_triples_for_frond(KLN3_split_edge* e, KLN3_split_vertex* v, KLN3_split_vertex* w)
{
    if (e->starts_path)
        update_triples(v->number, w, v);
}

void KLN3_split::pop_triples_after_tree_arc(KLN3_split_edge* e, KLN3_split_vertex* v, KLN3_split_vertex* w)
{
    if (e->starts_path)
        while (!triple_stack_empty()) {
            const bool marker = !triple_a_.top();
            pop_triple();
            if (marker)
                break;
        }
    if (articulation_child(v, w))
        return;
    while (!triple_stack_empty() && triple_a_.top() && v->highpoint) {
        KLN3_split_vertex* a = triple_a_.top();
        KLN3_split_vertex* b = triple_b_.top();
        if (!(a->number < v->number && v->number < b->number && triple_h_.top() < v->highpoint->number))
            break;
        pop_triple();
    }
}

void KLN3_split::split_multiple_edges(KLN3_split_vertex* v, KLN3_split_vertex* w)
{
    auto* bond = new KLN3_split_component(globals(), &components_, KLN3_SPLIT_BOND, KLN3_SPLIT_TWO_POINT);
    while (KLN3_split_edge* e = top_arc()) {
        if (e->source != v || !same_vertex(e->target, w))
            break;
        edge_stack_.pop(nullptr);
        bond->add(e);
        --v->degree;
        --w->degree;
    }
    if (same_vertex(w, v->parent()) && v->parent_arc) {
        KLN3_split_edge* parent_arc = v->parent_arc;
        bond->add(new KLN3_split_edge(parent_arc, &virtual_arcs_));
        auto* back = new KLN3_split_edge(globals(), parent_arc->target, parent_arc->source, &virtual_arcs_);
        bond->add(back);
        KLN3_split_edge::make_twins(back, parent_arc);
    } else {
        auto* first = new KLN3_split_edge(globals(), v, w, &virtual_arcs_);
        auto* second = new KLN3_split_edge(globals(), v, w, &virtual_arcs_);
        KLN3_split_edge::make_twins(first, second);
        bond->add(first);
        edge_stack_.push(second);
        ++v->degree;
        ++w->degree;
    }
}

void KLN3_split::split_at_articulation(KLN3_split_vertex* v, KLN3_split_vertex* w)
{
    const bool root = v->number == 1 && w->number == 2;
    auto* c = new KLN3_split_component(globals(), &components_, KLN3_SPLIT_POLYGON,
                                       root ? KLN3_SPLIT_ROOT : KLN3_SPLIT_ONE_POINT);
    KLN3_split_edge* tree_arc = nullptr;
    edge_stack_.pop(&tree_arc);
    c->parent_arc = v->parent_arc;
    if (v->number == 1)
        for (KLN3_split_edge* e = first_arc(v); e; e = next_arc(v, e))
            if (e->target->number == 2) {
                c->parent_arc = e;
                break;
            }
    bool all_back = true;
    while (KLN3_split_edge* e = top_arc()) {
        if (!root && !e->source->in_subtree_of(w) && !e->target->in_subtree_of(w))
            break;
        edge_stack_.pop(nullptr);
        all_back = all_back && e->source == w && e->target == v;
        c->add(e);
        --e->source->degree;
        --e->target->degree;
    }
    if (tree_arc) {
        c->add(tree_arc);
        --tree_arc->source->degree;
        --tree_arc->target->degree;
    }
    if (all_back)
        c->type = KLN3_SPLIT_BOND;
}

void KLN3_split::find_separation_pairs(KLN3_split_vertex* v, KLN3_split_vertex* w)
{
    // Pairs {v, x} found from the triples or from a vertex of degree two.
    for (;;) {
        const bool degree_two = w->degree == 2 && w->number < w->first_child->number;
        if (!degree_two && (triple_stack_empty() || triple_a_.top() != v))
            break;
        if (!triple_stack_empty() && triple_a_.top() == v && triple_b_.top() &&
            triple_b_.top()->parent() == v) {
            pop_triple();
            continue;
        }
        auto* c = new KLN3_split_component(globals(), &components_, KLN3_SPLIT_POLYGON, KLN3_SPLIT_TWO_POINT);
        std::vector<KLN3_split_edge*> partners;
        KLN3_split_vertex* x = nullptr;
        KLN3_split_edge* e_prime = nullptr;
        if (degree_two) {
            KLN3_split_edge* first = nullptr;
            KLN3_split_edge* second = nullptr;
            edge_stack_.pop(&first);
            edge_stack_.pop(&second);
            if (first)
                c->add(first);
            if (!second) {
                // A vertex of degree two always has its second arc on the
                // stack; without it there is no pair.
                break;
            }
            c->add(second);
            x = second->target;
            --v->degree;
            --x->degree;
            auto* back = new KLN3_split_edge(globals(), x, v, &virtual_arcs_);
            e_prime = new KLN3_split_edge(globals(), v, x, &virtual_arcs_);
            KLN3_split_edge::make_twins(back, e_prime);
            c->add(back);
            if (KLN3_split_edge* e = top_arc())
                if (e->source == x && e->target == v) {
                    edge_stack_.pop(nullptr);
                    partners.push_back(e);
                }
        } else {
            const int h = triple_h_.top();
            KLN3_split_vertex* a = triple_a_.top();
            KLN3_split_vertex* b = triple_b_.top();
            pop_triple();
            while (KLN3_split_edge* e = top_arc()) {
                const int s = e->source->number;
                const int t = e->target->number;
                if (s < a->number || s > h || t < a->number || t > h)
                    break;
                edge_stack_.pop(nullptr);
                if ((e->source == a && e->target == b) || (e->source == b && e->target == a)) {
                    partners.push_back(e);
                } else {
                    c->add(e);
                    --e->source->degree;
                    --e->target->degree;
                }
            }
            auto* back = new KLN3_split_edge(globals(), b, a, &virtual_arcs_);
            e_prime = new KLN3_split_edge(globals(), a, b, &virtual_arcs_);
            KLN3_split_edge::make_twins(back, e_prime);
            c->add(back);
            x = b;
        }
        if (!partners.empty()) {
            // Several arcs joining the pair all go into the bond, so that no
            // constraint is lost from the decomposition.
            auto* bond = new KLN3_split_component(globals(), &components_, KLN3_SPLIT_BOND, KLN3_SPLIT_TWO_POINT);
            for (KLN3_split_edge* e : partners)
                bond->add(e);
            bond->add(e_prime);
            auto* back = new KLN3_split_edge(globals(), x, v, &virtual_arcs_);
            e_prime = new KLN3_split_edge(globals(), v, x, &virtual_arcs_);
            KLN3_split_edge::make_twins(back, e_prime);
            bond->add(back);
            for (std::size_t i = 0; i < partners.size(); ++i) {
                --v->degree;
                --x->degree;
            }
        }
        edge_stack_.push(e_prime);
        ++v->degree;
        ++x->degree;
        x->parent_arc = e_prime;
        if (v->first_child->in_subtree_of(v) && x->in_subtree_of(v->first_child))
            v->first_child = x;
        if (x->in_subtree_of(v->last_child))
            v->last_child = x;
        w = x;
    }

    // A pair {v, lowpt1(w)} that cuts off w's subtree.
    KLN3_split_vertex* p = v->parent();
    if (w->lowpt2->number < v->number)
        return;
    if (v->lowpt1->number >= p->number && v->first_child == v->last_child)
        return;
    auto* c = new KLN3_split_component(globals(), &components_, KLN3_SPLIT_POLYGON, KLN3_SPLIT_TWO_POINT);
    while (KLN3_split_edge* e = top_arc()) {
        if (!e->source->in_subtree_of(w) && !e->target->in_subtree_of(w))
            break;
        edge_stack_.pop(nullptr);
        c->add(e);
        --e->source->degree;
        --e->target->degree;
    }
    KLN3_split_vertex* l = w->lowpt1;
    auto* half = new KLN3_split_edge(globals(), v, l, &virtual_arcs_);
    KLN3_split_edge* e_prime = new KLN3_split_edge(globals(), v, l, &virtual_arcs_);
    KLN3_split_edge::make_twins(half, e_prime);
    c->add(half);
    if (v->first_child == w)
        v->first_child = l;
    if (v->lowpt1->number < p->number) {
        KLN3_split_edge* top = top_arc();
        if (top && top->source == v && top->target == l) {
            edge_stack_.pop(nullptr);
            auto* bond = new KLN3_split_component(globals(), &components_, KLN3_SPLIT_BOND, KLN3_SPLIT_TWO_POINT);
            bond->add(top);
            bond->add(e_prime);
            auto* bond_half = new KLN3_split_edge(globals(), v, l, &virtual_arcs_);
            e_prime = new KLN3_split_edge(globals(), v, l, &virtual_arcs_);
            KLN3_split_edge::make_twins(bond_half, e_prime);
            bond->add(bond_half);
            --v->degree;
            --l->degree;
        }
    }
    if (v->lowpt1->number < p->number && l == p && v->parent_arc) {
        KLN3_split_edge* parent_arc = v->parent_arc;
        auto* bond = new KLN3_split_component(globals(), &components_, KLN3_SPLIT_BOND, KLN3_SPLIT_TWO_POINT);
        bond->add(new KLN3_split_edge(parent_arc, &virtual_arcs_));
        bond->add(e_prime);
        auto* back = new KLN3_split_edge(globals(), parent_arc->target, parent_arc->source, &virtual_arcs_);
        bond->add(back);
        KLN3_split_edge::make_twins(back, parent_arc);
    } else {
        edge_stack_.push(e_prime);
        ++v->degree;
        ++l->degree;
    }
}

void KLN3_split::path_search(KLN3_split_vertex* root)
{
    struct frame {
        KLN3_split_vertex* v;
        KLN3_split_edge* next;
        KLN3_split_vertex* prev = nullptr;
        bool pending = false;
        bool ground_pair = false;
        // The tree arc whose subtree is being searched, once the child's
        // frame has returned.
        KLN3_split_edge* tree_arc = nullptr;
    };
    std::vector<frame> stack;
    stack.push_back({root, first_arc(root)});
    while (!stack.empty()) {
        frame& f = stack.back();
        KLN3_split_vertex* v = f.v;
        if (KLN3_split_edge* e = f.tree_arc) {
            // Back from the subtree of w.
            KLN3_split_vertex* w = e->target;
            f.tree_arc = nullptr;
            edge_stack_.push(e);
            if (articulation_child(v, w))
                split_at_articulation(v, w);
            else
                find_separation_pairs(v, w);
            pop_triples_after_tree_arc(e, v, w);
            f.prev = w;
            continue;
        }
        KLN3_split_edge* e = f.next;
        if (!e) {
            if (f.ground_pair) {
                if (!edge_stack_.empty()) {
                    auto* c =
                        new KLN3_split_component(globals(), &components_, KLN3_SPLIT_POLYGON, KLN3_SPLIT_ROOT);
                    KLN3_split_edge* rest = nullptr;
                    while (edge_stack_.pop(&rest))
                        c->add(rest);
                }
            } else if (f.pending) {
                split_multiple_edges(v, f.prev);
            }
            stack.pop_back();
            continue;
        }
        f.next = next_arc(v, e);
        KLN3_split_vertex* w = e->target;
        const bool multiple = f.prev && same_vertex(w, f.prev);
        if (f.pending && !multiple) {
            if (f.ground_pair)
                v->last_child = v;
            else
                split_multiple_edges(v, f.prev);
            f.pending = false;
        }
        if (e->source->number >= w->number || is_reference_vertex(w)) {
            if (v->number == 1 && w->number == 2)
                f.ground_pair = true;
            update_triples_for_frond(e, v, w);
            KLN3_split_vertex* x = v->parent();
            if (same_vertex(w, x)) {
                if (v->lowpt1->number < x->number || v->number < v->last_child->number) {
                    if (x->number == 1 && v->number == 2)
                        v->last_child = v;
                    else
                        f.pending = true;
                }
            } else if (multiple) {
                f.pending = true;
            }
            edge_stack_.push(e);
            f.prev = w;
            continue;
        }
        push_triples_for_tree_arc(e, v, w);
        f.tree_arc = e;
        stack.push_back({w, first_arc(w)});
    }
}

void KLN3_split::resolve_one_point_parents()
{
    for (KLN3_node_iter it(&components_); it.cur(); it.next()) {
        auto* c = static_cast<KLN3_split_component*>(it.cur());
        if (c->cut == KLN3_SPLIT_ONE_POINT && c->parent_arc)
            c->parent_arc = c->parent_arc->current();
    }
}

KLN3_split_component* KLN3_split::parent_component(KLN3_split_component* component)
{
    return component->parent();
}

void KLN3_split::merge_into_parent(KLN3_split_component* p)
{
    if (p->cut == KLN3_SPLIT_ROOT)
        return;
    KLN3_split_component* q = parent_component(p);
    if (!q || q == p)
        return;
    const auto take = [q](KLN3_split_edge_wrapper_node* w) {
        if (w->edge)
            w->edge->component = q;
    };
    if (p->cut == KLN3_SPLIT_TWO_POINT) {
        KLN3_split_edge* shared = p->first_arc();
        KLN3_split_edge* twin = shared ? shared->twin : nullptr;
        if (shared)
            shared->erase();
        KLN3_node* anchor = twin ? twin->wrapper : nullptr;
        const bool to_front = !anchor || q->edges.head() == anchor;
        while (KLN3_node* head = p->edges.head()) {
            auto* w = static_cast<KLN3_split_edge_wrapper_node*>(head);
            if (to_front) {
                w->move_to_list(&q->edges, nullptr);
            } else {
                w->move_to_list(&q->edges, anchor);
                anchor = w;
            }
            take(w);
        }
        if (twin)
            twin->erase();
    } else {
        while (KLN3_node* head = p->edges.head()) {
            auto* w = static_cast<KLN3_split_edge_wrapper_node*>(head);
            w->move_to_list(&q->edges, q->edges.head());
            take(w);
        }
    }
    if (q->type == KLN3_SPLIT_TRICONNECTED || p->type == KLN3_SPLIT_TRICONNECTED)
        q->type = KLN3_SPLIT_TRICONNECTED;
    else if (q->type == KLN3_SPLIT_POLYGON || p->type == KLN3_SPLIT_POLYGON)
        q->type = KLN3_SPLIT_POLYGON;
    else
        q->type = KLN3_SPLIT_BOND;
    p->erase();
}

bool KLN3_split::arc_joins_pair(KLN3_split_edge* arc, KLN3_g_node* a, KLN3_g_node* b, bool match_a, bool match_b)
{
    const auto matches = [this](KLN3_split_vertex* end, KLN3_g_node* g, bool match) {
        if (is_reference_vertex(end))
            return true;
        KLN3_g_node* n = end->node ? end->node->gnode() : nullptr;
        return match && n && g && n->splitting_equivalent(g);
    };
    return (matches(arc->source, a, match_a) && matches(arc->target, b, match_b)) ||
           (matches(arc->target, a, match_a) && matches(arc->source, b, match_b));
}

namespace {

KLN3_set_g_node* arc_set(KLN3_split_edge* arc)
{
    if (arc->set)
        return arc->set;
    return arc->bond ? arc->bond->d_node()->still_inside_set() : nullptr;
}

} // namespace

bool KLN3_split::set_spans_pair(KLN3_split_component* q, KLN3_g_node* a, KLN3_g_node* b, bool match_a,
                                bool match_b)
{
    if (q->type == KLN3_SPLIT_BOND)
        return false;
    KLN3_flagged<KLN3_node*> sets(globals());
    for (KLN3_node_iter it(&q->edges); it.cur(); it.next()) {
        KLN3_split_edge* arc = static_cast<KLN3_split_edge_wrapper_node*>(it.cur())->edge;
        if (!arc || arc_joins_pair(arc, a, b, match_a, match_b))
            continue;
        if (KLN3_set_g_node* s = arc_set(arc))
            sets.add(s);
    }
    if (sets.empty())
        return false;
    for (KLN3_split_component* c = q->parent(); c; c = c->parent()) {
        if (c->type == KLN3_SPLIT_BOND)
            continue;
        for (KLN3_node_iter it(&c->edges); it.cur(); it.next()) {
            KLN3_split_edge* arc = static_cast<KLN3_split_edge_wrapper_node*>(it.cur())->edge;
            if (!arc || arc_joins_pair(arc, a, b, match_a, match_b))
                continue;
            if (KLN3_set_g_node* s = arc_set(arc))
                if (sets.contains(s))
                    return true;
        }
    }
    return false;
}

bool KLN3_split::all_bonds_redundant(KLN3_split_component* c)
{
    int n = 0;
    for (KLN3_node_iter it(&c->edges); it.cur(); it.next()) {
        KLN3_split_edge* arc = static_cast<KLN3_split_edge_wrapper_node*>(it.cur())->edge;
        if (!arc || arc->is_virtual())
            continue;
        if (!arc->bond || arc->bond->state() != 1)
            return false;
        ++n;
    }
    return n > 0;
}

bool KLN3_split::trivial_bond(KLN3_split_component* c)
{
    if (c->type != KLN3_SPLIT_BOND)
        return false;
    int virtual_edges = 0;
    KLN3_d_node* distance = nullptr;
    KLN3_d_node* angle = nullptr;
    for (KLN3_node_iter it(&c->edges); it.cur(); it.next()) {
        KLN3_split_edge* arc = static_cast<KLN3_split_edge_wrapper_node*>(it.cur())->edge;
        if (!arc)
            continue;
        if (arc->is_virtual()) {
            if (++virtual_edges > 1)
                return false;
            continue;
        }
        if (!arc->bond)
            continue;
        KLN3_d_node* d = arc->bond->d_node();
        if (!d->active_active())
            continue;
        const int t = d->effective_type();
        if (t == KLN3_split_types::distance) {
            if (distance)
                return false;
            distance = d;
        } else if (t == KLN3_split_types::angle) {
            if (angle)
                return false;
            angle = d;
        }
    }
    if (!distance || !angle)
        return true;
    const auto ends = [](KLN3_d_node* d, KLN3_g_node** g1, KLN3_g_node** g2) {
        KLN3_h_node* h = d->active();
        *g1 = h ? h->gnode() : nullptr;
        *g2 = h && h->other() ? h->other()->gnode() : nullptr;
    };
    KLN3_g_node *a1, *a2, *b1, *b2;
    ends(distance, &a1, &a2);
    ends(angle, &b1, &b2);
    if (!a1 || !a2 || !b1 || !b2)
        return false;
    const auto eq = [](KLN3_g_node* x, KLN3_g_node* y) { return x == y || x->splitting_equivalent(y); };
    return (eq(a1, b1) && eq(a2, b2)) || (eq(a1, b2) && eq(a2, b1));
}

void KLN3_split::merge_components()
{
    std::vector<KLN3_split_component*> order = components_in_creation_order();
    if (order.empty())
        return;
    order.pop_back();
    for (KLN3_split_component* q : order) {
        if (q->cut != KLN3_SPLIT_TWO_POINT)
            continue;
        KLN3_split_component* s = parent_component(q);
        if (!s)
            continue;
        if ((q->type == KLN3_SPLIT_BOND || q->type == KLN3_SPLIT_POLYGON) && s->type == q->type)
            merge_into_parent(q);
        else if (q->n_edges() < 3 || s->n_edges() < 3)
            merge_into_parent(q);
    }
    // The first sweep erased some of them: take the survivors again.
    order = components_in_creation_order();
    if (order.empty())
        return;
    order.pop_back();
    for (KLN3_split_component* q : order) {
        if (q->cut != KLN3_SPLIT_TWO_POINT)
            continue;
        KLN3_split_component* s = parent_component(q);
        if (!s)
            continue;
        if (trivial_bond(q) || trivial_bond(s)) {
            merge_into_parent(q);
            continue;
        }
        KLN3_split_edge* first = q->first_arc();
        KLN3_split_edge* shared = first ? first->twin : nullptr;
        if (!shared) {
            merge_into_parent(q);
            continue;
        }
        KLN3_split_vertex* y = shared->source;
        KLN3_split_vertex* z = shared->target;
        const bool ry = is_reference_vertex(y);
        const bool rz = is_reference_vertex(z);
        if (ry && rz) {
            merge_into_parent(q);
            continue;
        }
        KLN3_g_node* a = ry ? reference_node() : (y->node ? y->node->gnode() : nullptr);
        KLN3_g_node* b = rz ? reference_node() : (z->node ? z->node->gnode() : nullptr);
        KLN3_g_node* ref = reference_node();
        if (!a || !b || !two_point_splittable(a, b) || set_spans_pair(q, a, b, !ry, !rz) ||
            all_bonds_redundant(q) || all_bonds_redundant(s) || (ref && ref->drag_node()))
            merge_into_parent(q);
    }
}

void KLN3_split::decompose(KLN3_split_vertex* root)
{
    edge_stack_.clear();
    sort_adjacency_lists();
    number_for_path_search(root);
    path_search(root);
    edge_stack_.clear();
    resolve_one_point_parents();
    merge_components();
}
