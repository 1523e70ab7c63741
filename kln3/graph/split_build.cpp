// Building the split graph of one connected piece: vertices for geometry
// nodes and their splitting equivalents, arcs for constraints, dependence
// links and rigid-set links, with the depth-first numbers, lowpoints and
// descendant counts that the decomposition needs.
//
// The depth-first walk keeps an explicit stack of frames. Each frame is one
// call of the recursive form (a node's visit, the linking of one
// dependent's dependees, the linking of one set's members); a frame that
// needs a new piece built pushes the child's frame and records what to do
// with the child's vertex when it comes back, so that every side effect
// happens in the order of the recursive form.

#include "kln3/base/idimension_system.h"
#include "kln3/graph/i_partition.h"
#include "kln3/graph/split.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/solve/set_g_node.h"
#include "kln3/spline/spline_g_node_data.h"

namespace {

// The recursion budget a level of building costs.
constexpr int build_level_cost = 100;
// Sets with at least this many members hang every member on three
// representatives instead of linking all pairs.
constexpr int large_set_size = 100;

KLN3_h_node* as_h(KLN3_node* n)
{
    return static_cast<KLN3_h_node*>(n);
}

// The first half-bond of a node's bond list, or null.
KLN3_h_node* first_bond(KLN3_basic_g_node* node)
{
    return node->h_list()->empty() ? nullptr : as_h(node->h_list()->head());
}

// The half-bond after h in its node's list, or null at the end of the list.
KLN3_h_node* next_bond(KLN3_basic_g_node* node, KLN3_h_node* h)
{
    KLN3_node* n = h->next();
    return n == node->h_list()->head() ? nullptr : as_h(n);
}

KLN3_g_node* far_node(KLN3_h_node* h)
{
    return h->other() ? h->other()->gnode() : nullptr;
}

} // namespace

bool KLN3_split::anchored(KLN3_basic_g_node* node)
{
    if (node->fixed_type(false) > 2 || (node->gnode() && node->gnode()->contains_fixed(false)))
        return true;
    if (node->type() == KLN3_GT_SPLINE_CURVE)
        if (KLN3_spline_g_node_data* data = node->spline_g_node())
            for (int i = 0; i < data->n_interp_conditions(); ++i) {
                const int kind = data->interp_condition_kind(i);
                if (kind == 2 || kind == 3 || kind == 5)
                    return true;
            }
    return false;
}

bool KLN3_split::bond_is_edge(KLN3_d_node* d)
{
    if (d->between_fixed() && d->not_active())
        return false;
    if (d->spline_constraint())
        return false;
    return d->status() != 14;
}

void KLN3_split::lowpoints_after_frond(KLN3_split_vertex* v, KLN3_split_vertex* w)
{
    if (w->number < v->lowpt1->number) {
        v->lowpt2 = v->lowpt1;
        v->lowpt1 = w;
    } else if (v->lowpt1->number < w->number && w->number < v->lowpt2->number) {
        v->lowpt2 = w;
    }
}

void KLN3_split::lowpoints_after_tree_arc(KLN3_split_vertex* v, KLN3_split_vertex* w)
{
    const auto lower = [](KLN3_split_vertex* a, KLN3_split_vertex* b) { return b->number < a->number ? b : a; };
    if (w->lowpt1->number < v->lowpt1->number) {
        v->lowpt2 = lower(v->lowpt1, w->lowpt2);
        v->lowpt1 = w->lowpt1;
    } else {
        KLN3_split_vertex* candidate = w->lowpt1 == v->lowpt1 ? w->lowpt2 : w->lowpt1;
        v->lowpt2 = lower(v->lowpt2, candidate);
    }
}

KLN3_split_edge* KLN3_split::make_frond(KLN3_split_vertex* source, KLN3_split_vertex* target)
{
    auto* arc = new KLN3_split_edge(globals(), source, target, &source->arcs);
    ++source->arc_count;
    ++source->degree;
    ++target->degree;
    return arc;
}

KLN3_split_edge* KLN3_split::make_tree_arc(KLN3_split_vertex* va, KLN3_split_vertex* vb)
{
    va->descendants += vb->descendants;
    lowpoints_after_tree_arc(va, vb);
    KLN3_split_edge* arc = make_frond(va, vb);
    vb->parent_arc = arc;
    return arc;
}

bool KLN3_split::arc_between(KLN3_split_vertex* a, KLN3_split_vertex* b)
{
    for (KLN3_split_vertex* from : {a, b}) {
        KLN3_split_vertex* to = from == a ? b : a;
        for (KLN3_node_iter it(&from->arcs); it.cur(); it.next())
            if (static_cast<KLN3_split_edge*>(it.cur())->target == to)
                return true;
    }
    return false;
}

bool KLN3_split::pass_marked(KLN3_node* node) const
{
    return pass_marks_ && pass_marks_->contains(node);
}

void KLN3_split::clear_visited(KLN3_g_node* node)
{
    // The split children form a tree below the node.
    std::vector<KLN3_g_node*> todo{node};
    while (!todo.empty()) {
        KLN3_g_node* n = todo.back();
        todo.pop_back();
        n->reset_flag(visited_->flag());
        for (int i = 0; KLN3_g_node* c = n->child(i); ++i)
            todo.push_back(c);
    }
}

// The node and its splitting equivalents take the vertex (depth first, the
// node first); the answer is whether any of them is anchored.
bool KLN3_split::assign_vertex(KLN3_g_node* node, KLN3_split_vertex* vertex, bool copy_marks)
{
    if (node->split_vertex() == vertex)
        return false;
    struct frame {
        KLN3_g_node* node;
        KLN3_h_node* next;
    };
    bool result = false;
    std::vector<frame> stack;
    const auto enter = [&](KLN3_g_node* n) {
        if (!vertex)
            clear_visited(n);
        else if (n->set() && !n->still_in_set())
            visited_->add(n);
        n->set_split_vertex(vertex);
        if (vertex)
            assigned_.push_back(n);
        if (vertex && vertex->splittable && !n->splittable())
            vertex->splittable = false;
        if (anchored(n))
            result = true;
        stack.push_back({n, first_bond(n)});
    };
    enter(node);
    while (!stack.empty()) {
        frame& f = stack.back();
        KLN3_h_node* h = f.next;
        // The node's bonds up to the first passive one; a redundant one ends
        // the walk unless its dimension lies inside a set.
        if (!h || h->state() == 2 || (h->state() == 1 && !h->d_node()->inside_set(false))) {
            stack.pop_back();
            continue;
        }
        f.next = next_bond(f.node, h);
        KLN3_d_node* d = h->d_node();
        if (!d->splitting_equivalence())
            continue;
        KLN3_g_node* far = far_node(h);
        if (!far)
            continue;
        if (copy_marks)
            far->copy_flags(*f.node);
        if (far->split_vertex() != vertex)
            enter(far);
    }
    return result;
}

KLN3_split_vertex* KLN3_split::vertex_for(KLN3_g_node* node, bool first)
{
    if (KLN3_split_vertex* v = node->split_vertex())
        return v;
    auto* vertex = new KLN3_split_vertex(globals(), &vertices_, node, ++vertex_count_, node->splittable());
    const bool reference = is_reference_vertex(vertex);
    const bool anchored_node = assign_vertex(node, vertex, reference && !first);
    if (anchored_node && !reference && ground_) {
        make_frond(vertex, ground_);
        lowpoints_after_frond(vertex, ground_);
        if (!first) {
            make_frond(vertex, ground_partner_);
            lowpoints_after_frond(vertex, ground_partner_);
            if (is_reference_vertex(ground_partner_))
                vertex->lowpt1 = ground_partner_;
        }
    }
    return vertex;
}

void KLN3_split::mark_all_lists()
{
    KLN3_i_partition* p = partition_;
    for (KLN3_node_list* list : {static_cast<KLN3_node_list*>(p->unknown_list()),
                                 static_cast<KLN3_node_list*>(p->resolved_list()),
                                 static_cast<KLN3_node_list*>(p->unresolved_list()),
                                 static_cast<KLN3_node_list*>(p->unresolvable_list())})
        for (KLN3_node_iter it(list); it.cur(); it.next())
            if (pass_marks_)
                pass_marks_->add(it.cur());
}

// One frame of the building walk.
struct KLN3_split::build_frame {
    enum kind_type { visit, dependees, set_members };
    enum stage_type { enter, bonds, queue, set_link, finish };
    // What to do with the vertex of a child piece when it comes back.
    enum pending_type { none, link_tree, dependee_tree };

    kind_type kind = visit;
    stage_type stage = enter;
    pending_type pending = none;
    // A visit.
    KLN3_g_node* node = nullptr;
    KLN3_h_node* from_bond = nullptr;
    bool first = false;
    KLN3_split_vertex* v = nullptr;
    KLN3_h_node* cursor = nullptr;
    std::size_t queue_start = 0;
    std::size_t queue_next = 0;
    bool charged = false;
    // A pending tree arc: its source vertex, and what the arc records.
    KLN3_split_vertex* va = nullptr;
    KLN3_h_node* via_bond = nullptr;
    KLN3_set_g_node* via_set = nullptr;
    KLN3_g_node* member_a = nullptr;
    KLN3_g_node* member_b = nullptr;
    // Linking dependees: the dependent and the position in its bonds.
    KLN3_g_node* dependent = nullptr;
    int n_active = 0;
    int index = 0;
    // Linking set members: the set, the member cursor, the representatives.
    KLN3_set_g_node* set = nullptr;
    KLN3_node* member_cursor = nullptr;
    bool members_done = false;
    bool only_representatives = false;
    KLN3_g_node* representatives[3] = {};
    int n_representatives = 0;
    int n_met = 0;
};

KLN3_split_vertex* KLN3_split::build_piece(KLN3_g_node* node, KLN3_h_node* from_bond, bool first,
                                           bool* not_resolvable)
{
    bool* saved = not_resolvable_;
    not_resolvable_ = not_resolvable;
    KLN3_split_vertex* v = run_build(node, from_bond, first);
    not_resolvable_ = saved;
    return v;
}

KLN3_split_vertex* KLN3_split::run_build(KLN3_g_node* start, KLN3_h_node* start_bond, bool start_first)
{
    KLN3_idimension_system* system = kln3_globals().idimension_system();
    const auto flag_not_resolvable = [this](KLN3_basic_g_node* n) {
        if (n && n->any_not_resolvable() && not_resolvable_)
            *not_resolvable_ = true;
    };
    // The active unresolved members of a set in list order, from a cursor.
    const auto next_member = [](KLN3_set_g_node* set, KLN3_node* after) -> KLN3_node* {
        KLN3_node_list* list = set->sinodes();
        KLN3_node* n = after ? after->next() : list->head();
        if (after && n == list->head())
            return nullptr;
        while (n) {
            auto* si = static_cast<KLN3_si_node*>(n);
            if (!si->dormant() && si->gnode() && !si->gnode()->resolved())
                return n;
            n = n->next();
            if (n == list->head())
                return nullptr;
        }
        return nullptr;
    };

    std::vector<build_frame> stack;
    KLN3_split_vertex* returned = nullptr;
    const auto push_visit = [&](KLN3_g_node* n, KLN3_h_node* from, bool first) {
        build_frame f;
        f.kind = build_frame::visit;
        f.node = n;
        f.from_bond = from;
        f.first = first;
        stack.push_back(f);
    };
    // Links a and b (the first steps of the recursive link_nodes); true when
    // b's piece must be built first, the frame then waiting for it.
    const auto link_nodes = [&](build_frame& f, KLN3_g_node* a, KLN3_g_node* b, KLN3_h_node* via,
                                KLN3_set_g_node* set) -> bool {
        flag_not_resolvable(a);
        flag_not_resolvable(b);
        KLN3_split_vertex* va = a->split_vertex();
        KLN3_split_vertex* vb = b->split_vertex();
        if (va == vb)
            return false;
        if (vb && !is_reference_vertex(vb) && va->number < vb->number)
            return false;
        if (vb) {
            KLN3_split_edge* arc = make_frond(va, vb);
            lowpoints_after_frond(va, vb);
            if (set) {
                arc->set = set;
                arc->member_a = a;
                arc->member_b = b;
            } else {
                arc->bond = via;
            }
            return false;
        }
        f.pending = build_frame::link_tree;
        f.va = va;
        f.via_bond = via;
        f.via_set = set;
        f.member_a = a;
        f.member_b = b;
        push_visit(b, via && !set ? via->other() : nullptr, false);
        return true;
    };
    // The fronds of one set member joined to the node.
    const auto link_member = [&](build_frame& f, KLN3_g_node* member) -> bool {
        KLN3_split_vertex* vn = f.node->split_vertex();
        KLN3_split_vertex* vm = member->split_vertex();
        if (!vm)
            return link_nodes(f, f.node, member, nullptr, f.set);
        if (vm == vn || arc_between(vn, vm))
            return false;
        const bool node_higher = vn->number > vm->number;
        KLN3_split_vertex* source = node_higher ? vn : vm;
        KLN3_split_vertex* target = node_higher ? vm : vn;
        KLN3_split_edge* arc = make_frond(source, target);
        lowpoints_after_frond(source, target);
        arc->set = f.set;
        arc->member_a = node_higher ? f.node : member;
        arc->member_b = node_higher ? member : f.node;
        return false;
    };

    push_visit(start, start_bond, start_first);
    while (!stack.empty()) {
        const std::size_t top = stack.size() - 1;
        // A child piece came back: finish the arc that waited for it.
        if (returned) {
            build_frame& f = stack[top];
            KLN3_split_vertex* vb = returned;
            returned = nullptr;
            if (f.pending == build_frame::link_tree) {
                KLN3_split_edge* arc = make_tree_arc(f.va, vb);
                if (f.via_set) {
                    arc->set = f.via_set;
                    arc->member_a = f.member_a;
                    arc->member_b = f.member_b;
                } else {
                    arc->bond = f.via_bond;
                }
            } else if (f.pending == build_frame::dependee_tree) {
                KLN3_split_edge* arc = make_tree_arc(f.va, vb);
                arc->dependence_link = 1;
            }
            f.pending = build_frame::none;
            continue;
        }
        build_frame& f = stack[top];
        if (f.kind == build_frame::visit) {
            switch (f.stage) {
            case build_frame::enter: {
                flag_not_resolvable(f.node);
                if (pass_marks_)
                    pass_marks_->add(f.node);
                f.v = vertex_for(f.node, f.first);
                if (is_reference_vertex(f.v)) {
                    returned = f.v;
                    stack.pop_back();
                    break;
                }
                f.charged = true;
                if (system)
                    system->increment_available_stack(-build_level_cost);
                if (aborted_) {
                    f.stage = build_frame::finish;
                    break;
                }
                if (system && system->no_available_stack_left()) {
                    mark_all_lists();
                    aborted_ = true;
                    f.stage = build_frame::finish;
                    break;
                }
                f.queue_start = f.queue_next = dependence_queue_.size();
                f.cursor = first_bond(f.node);
                f.stage = build_frame::bonds;
                break;
            }
            case build_frame::bonds: {
                KLN3_h_node* h = f.cursor;
                if (!h || h->state() == 2) {
                    f.stage = build_frame::queue;
                    break;
                }
                f.cursor = next_bond(f.node, h);
                KLN3_d_node* d = h->d_node();
                KLN3_h_node* fh = h->other();
                KLN3_g_node* far = far_node(h);
                const bool equivalence = d->splitting_equivalence();
                // A redundant half-bond is followed only into a splitting
                // equivalent inside a set.
                const bool redundant = h->state() == 1;
                if (redundant && !(equivalence && d->inside_set(false)))
                    break;
                if (d->between_fixed() && !d->renormalised() && !equivalence && !d->same_centre())
                    break;
                if (d->status() == 14 || !fh || fh->state() == 2 || !far || far->type() == KLN3_GT_SET)
                    break;
                if (d->type() == KLN3_split_types::dependence && d->dependee() == f.node)
                    dependence_queue_.push_back(d);
                if (equivalence && !pass_marked(far)) {
                    push_visit(far, fh, false);
                    break;
                }
                if (redundant)
                    break;
                if (h != f.from_bond && bond_is_edge(d))
                    link_nodes(f, f.node, far, h, nullptr);
                break;
            }
            case build_frame::queue: {
                if (f.queue_next < dependence_queue_.size()) {
                    KLN3_d_node* d = dependence_queue_[f.queue_next++];
                    KLN3_g_node* dependent = d->dependent();
                    if (!dependent)
                        break;
                    build_frame link;
                    link.kind = build_frame::dependees;
                    link.node = f.node;
                    link.dependent = dependent;
                    link.cursor = first_bond(dependent);
                    link.n_active = dependent->n_active();
                    stack.push_back(link);
                    break;
                }
                f.stage = build_frame::set_link;
                break;
            }
            case build_frame::set_link: {
                f.stage = build_frame::finish;
                KLN3_set_g_node* set = f.node->set();
                if (!set || !f.node->still_in_set())
                    break;
                if (pass_marks_)
                    pass_marks_->add(set);
                build_frame link;
                link.kind = build_frame::set_members;
                link.node = f.node;
                link.set = set;
                // A large set is linked through up to three representatives,
                // unless the node is one of them.
                if (set->sinodes()->count() >= large_set_size) {
                    for (KLN3_node* m = next_member(set, nullptr); m && link.n_representatives < 3;
                         m = next_member(set, m)) {
                        KLN3_g_node* member = static_cast<KLN3_si_node*>(m)->gnode();
                        if (is_reference_node(member))
                            continue;
                        bool equivalent = false;
                        for (int i = 0; i < link.n_representatives; ++i)
                            equivalent = equivalent || link.representatives[i]->splitting_equivalent(member);
                        if (!equivalent)
                            link.representatives[link.n_representatives++] = member;
                    }
                    bool node_taken = false;
                    for (int i = 0; i < link.n_representatives; ++i)
                        node_taken = node_taken || link.representatives[i] == f.node;
                    link.only_representatives = !node_taken;
                }
                stack.push_back(link);
                break;
            }
            case build_frame::finish: {
                dependence_queue_.resize(f.queue_start);
                if (f.charged && system) {
                    system->increment_available_stack(build_level_cost);
                    if (system->no_available_stack_left())
                        system->set_stack_overflow(true);
                }
                returned = f.v;
                stack.pop_back();
                break;
            }
            }
            continue;
        }
        if (f.kind == build_frame::dependees) {
            // The dependent's active bonds, each a dependence on one dependee.
            if (f.index >= f.n_active || !f.cursor) {
                stack.pop_back();
                continue;
            }
            KLN3_h_node* h = f.cursor;
            f.cursor = next_bond(f.dependent, h);
            ++f.index;
            KLN3_d_node* d = h->d_node();
            if (d->type() != KLN3_split_types::dependence || !h->other())
                continue;
            KLN3_basic_g_node* dependee = d->dependee();
            if (!dependee || h->other()->basic_gnode() != dependee)
                continue;
            KLN3_g_node* x = dependee->gnode();
            if (!x)
                continue;
            KLN3_split_vertex* vn = f.node->split_vertex();
            if (KLN3_split_vertex* vx = x->split_vertex()) {
                if (vx == vn || arc_between(vn, vx))
                    continue;
                KLN3_split_vertex* source = vx->number > vn->number ? vx : vn;
                KLN3_split_vertex* target = source == vx ? vn : vx;
                KLN3_split_edge* arc = make_frond(source, target);
                lowpoints_after_frond(source, target);
                arc->dependence_link = 1;
                continue;
            }
            f.pending = build_frame::dependee_tree;
            f.va = vn;
            push_visit(x, h, false);
            continue;
        }
        // Linking the members of a set.
        if (f.members_done) {
            stack.pop_back();
            continue;
        }
        if (f.only_representatives && f.n_met == f.n_representatives) {
            stack.pop_back();
            continue;
        }
        KLN3_node* m = next_member(f.set, f.member_cursor);
        if (!m) {
            f.members_done = true;
            continue;
        }
        f.member_cursor = m;
        KLN3_g_node* member = static_cast<KLN3_si_node*>(m)->gnode();
        if (f.only_representatives) {
            bool representative = false;
            for (int i = 0; i < f.n_representatives; ++i)
                representative = representative || f.representatives[i] == member;
            if (!representative)
                continue;
            ++f.n_met;
        }
        link_member(f, member);
    }
    return returned;
}

KLN3_split_vertex* KLN3_split::build_anchored_piece(KLN3_g_node* node, bool* not_resolvable)
{
    ground_ = new KLN3_split_vertex(globals(), &vertices_, node, ++vertex_count_, node->splittable());
    ground_partner_ = new KLN3_split_vertex(globals(), &vertices_, node, ++vertex_count_, node->splittable());
    KLN3_split_vertex* x = build_piece(node, nullptr, true, not_resolvable);
    if (x) {
        make_tree_arc(ground_partner_, x);
        make_tree_arc(ground_, ground_partner_);
    }
    return ground_;
}
