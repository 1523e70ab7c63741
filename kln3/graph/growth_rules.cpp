// The growth rules of the node kinds, by which a growable subdiagram decides
// membership: close (geometry-like nodes), stack_supports (geometry-like
// nodes) and grow_from (constraints).
//
// Every test of a mark or of the visited set comes before any change, so a
// node is handled at most once per visited set and the walks end on any
// graph. close walks on an explicit stack (its path), so that a long chain
// needs no deep recursion; the support rules work from a work list.

#include "kln3/analysis/equal_size.h"
#include "kln3/graph/growable_subdiagram.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/star_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/numeric/numeric_g.h"
#include "kln3/solve/set_g_node.h"

#include <vector>

namespace {

constexpr KLN3_geometry_type star_type = static_cast<KLN3_geometry_type>(27);
constexpr KLN3_geometry_type set_type = static_cast<KLN3_geometry_type>(17);

KLN3_star_node* as_star(KLN3_basic_g_node* n)
{
    return n && n->type() == star_type ? dynamic_cast<KLN3_star_node*>(n) : nullptr;
}

// The node at a half-bond's end: its geometry, variable or other basic node.
KLN3_basic_g_node* end_node(KLN3_h_node* h)
{
    if (!h)
        return nullptr;
    if (KLN3_g_node* g = h->geometry_node())
        return g;
    return h->basic_gnode();
}

bool usable_p_node(KLN3_p_node* p)
{
    return p && !p->read_out();
}

// The star arm (0, 1, 2) whose dimension is d, or -1.
int arm_of(KLN3_star_node* star, KLN3_d_node* d)
{
    if (d == star->first_bond())
        return 0;
    if (d == star->second_bond())
        return 1;
    if (d == star->third_bond())
        return 2;
    return -1;
}

KLN3_g_node* arm_end(KLN3_star_node* star, int arm)
{
    return arm == 0 ? star->gact_node() : arm == 1 ? star->goth_node() : arm == 2 ? star->third_node() : nullptr;
}

KLN3_d_node* arm_bond(KLN3_star_node* star, int arm)
{
    return arm == 0 ? star->first_bond() : arm == 1 ? star->second_bond() : arm == 2 ? star->third_bond() : nullptr;
}

// The nodes that closing a node goes on to, in the order of its kind's
// body. They depend only on the graph's structure, not on the marks, so
// they are gathered when the node's close begins.
std::vector<KLN3_basic_g_node*> close_children(KLN3_basic_g_node* n)
{
    std::vector<KLN3_basic_g_node*> out;
    auto add = [&](KLN3_basic_g_node* x) {
        if (x)
            out.push_back(x);
    };
    auto ends = [&](KLN3_d_node* d) {
        if (d && d->active()) {
            add(end_node(d->active()));
            add(end_node(d->active()->other()));
        }
    };
    if (KLN3_p_node* p = n->pnode()) {
        if (p->read_out())
            ends(p->d_node());
        return out;
    }
    if (KLN3_set_g_node* s = n->set_gnode()) {
        for (KLN3_node_iter it(s->sinodes()); it.cur(); it.next()) {
            auto* si = static_cast<KLN3_si_node*>(it.cur());
            if (si->passive())
                break;
            KLN3_g_node* g = si->gnode();
            if (g && g->parent() && g->positioned())
                add(g->parent());
        }
        return out;
    }
    if (KLN3_equal_size* e = n->equal_size()) {
        for (KLN3_node_iter it(e->hes_list()); it.cur(); it.next()) {
            auto* hes = static_cast<KLN3_hes_node*>(it.cur());
            if (!hes->active())
                break;
            ends(hes->dimension_node());
            if (hes->radius_node())
                add(hes->radius_node()->bgnode());
        }
        return out;
    }
    if (KLN3_variable_g_node* v = n->variable_gnode()) {
        for (KLN3_node_iter it(v->cf_list()); it.cur(); it.next()) {
            auto* cf = static_cast<KLN3_cf_node*>(it.cur());
            if (cf->passive())
                break;
            KLN3_v_node* use = cf->vnode();
            if (!use)
                continue;
            if (KLN3_e_node* e = use->enode()) {
                const auto& terms = e->terms();
                for (int i = terms.size() - 1; i >= 0; --i)
                    if (terms[static_cast<std::uint64_t>(i)]->passive())
                        add(terms[static_cast<std::uint64_t>(i)]->variable_g());
            }
            if (KLN3_d_node* d = use->dnode())
                ends(d);
            if (KLN3_r_node* r = use->rnode())
                add(r->bgnode());
        }
        return out;
    }
    if (!n->gnode() && n->type() != star_type)
        return out;
    // A geometry: its bonds up to the first redundant or passive one.
    for (KLN3_node_iter it(n->h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        if (h->status() == 1 || h->status() == 2)
            break;
        KLN3_d_node* d = h->dimension_node();
        add(d->variable_g());
        add(d->equal_size());
        KLN3_h_node* partner = h->other();
        if (usable_p_node(h->p_node()))
            add(h->p_node());
        if (partner && usable_p_node(partner->p_node()))
            add(partner->p_node());
        KLN3_basic_g_node* far = end_node(partner);
        if (KLN3_star_node* star = as_star(far)) {
            // Through the star: from its third arm to the second arm's
            // end (closing the first's); from another arm to its partner
            // arm's end (closing the third's).
            if (n == star->third_node()) {
                add(star->gact_node());
                far = star->goth_node();
            } else {
                add(star->third_node());
                KLN3_d_node* partner_bond = star->partner_bond(d);
                far = partner_bond ? arm_end(star, arm_of(star, partner_bond)) : nullptr;
            }
        }
        add(far);
    }
    if (KLN3_hr_node_list* radii = n->hr_list()) {
        for (KLN3_node_iter it(radii); it.cur(); it.next()) {
            KLN3_v_node* v = static_cast<KLN3_hr_node*>(it.cur())->v_node();
            if (!v || v->pruned())
                break;
            add(v->equal_size());
        }
    }
    KLN3_g_node* g = n->gnode();
    if (g && g->set() && !g->still_in_set()) {
        bool piece_positioned = false;
        for (int i = 0; KLN3_g_node* piece = g->child(i); ++i)
            piece_positioned = piece_positioned || piece->positioned();
        if (piece_positioned || (g->parent() && g->positioned()))
            add(g->set());
    }
    return out;
}

// The support rules.

bool geometry_rule(KLN3_growable_subdiagram* sd, KLN3_basic_g_node* start, KLN3_growth_visited* visited,
                   bool equivalences, bool claimed);
bool set_rule(KLN3_growable_subdiagram* sd, KLN3_set_g_node* s, KLN3_growth_visited* visited);

bool parameter_rule(KLN3_growable_subdiagram* sd, KLN3_p_node* p, KLN3_growth_visited* visited)
{
    if (sd->member(p) || visited->contains(p) || p->resolve_number() < sd->start_resolve_number())
        return false;
    visited->add(p);
    if (p->fixed_type(false) > 2) {
        sd->give_support_mark(p);
        return false;
    }
    if (KLN3_subdiagram* cluster = p->resolved_in_subdiagram())
        return sd->add_cluster(cluster, visited);
    const bool result = geometry_rule(sd, p, visited, true, true);
    if (p->read_out()) {
        KLN3_d_node* d = p->d_node();
        if (d && sd->add_constraint_row(d) && d->active()) {
            sd->give_support_mark(end_node(d->active()));
            sd->give_support_mark(end_node(d->active()->other()));
        }
    }
    return result;
}

bool equal_size_rule(KLN3_growable_subdiagram* sd, KLN3_equal_size* e, KLN3_growth_visited* visited)
{
    if (sd->member(e) || visited->contains(e) || e->resolve_number() < sd->start_resolve_number())
        return false;
    visited->add(e);
    if (e->fixed_type(false) > 2) {
        sd->give_support_mark(e);
        return false;
    }
    if (KLN3_subdiagram* cluster = e->resolved_in_subdiagram())
        return sd->add_cluster(cluster, visited);
    sd->make_member(e);
    for (KLN3_node_iter it(e->hes_list()); it.cur(); it.next()) {
        auto* hes = static_cast<KLN3_hes_node*>(it.cur());
        if (!hes->active())
            continue;
        if (KLN3_d_node* d = hes->dimension_node()) {
            if (sd->add_constraint_row(d) && d->active()) {
                sd->give_support_mark(end_node(d->active()));
                sd->give_support_mark(end_node(d->active()->other()));
            }
        }
        if (KLN3_r_node* r = hes->radius_node())
            if (sd->add_constraint_row(r))
                sd->give_support_mark(r->bgnode());
    }
    return true;
}

bool variable_rule(KLN3_growable_subdiagram* sd, KLN3_variable_g_node* v, KLN3_growth_visited* visited)
{
    if (sd->member(v))
        return false;
    if (v->fixed_type(false) > 2) {
        sd->give_support_mark(v);
        return false;
    }
    if (visited->contains(v) || v->resolve_number() < sd->start_resolve_number())
        return false;
    visited->add(v);
    if (KLN3_subdiagram* cluster = v->resolved_in_subdiagram())
        return sd->add_cluster(cluster, visited);
    sd->make_member(v);
    for (KLN3_node_iter it(v->cf_list()); it.cur(); it.next()) {
        auto* cf = static_cast<KLN3_cf_node*>(it.cur());
        if (cf->passive())
            break;
        KLN3_v_node* use = cf->vnode();
        if (!use || !sd->add_constraint_row(use))
            continue;
        if (KLN3_e_node* e = use->enode()) {
            for (KLN3_cf_node* term : e->terms())
                if (term->passive())
                    sd->give_support_mark(term->variable_g());
        }
    }
    return true;
}

// The resolving equivalence of a bond that pulls its far geometry in as a
// member: 128 for a rigid distance between two planes, else the
// dimension's resolving equivalence when it includes it; 0 for none.
int pulling_equivalence(KLN3_d_node* d)
{
    KLN3_h_node* h1 = d->active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    KLN3_basic_g_node* e1 = end_node(h1);
    KLN3_basic_g_node* e2 = end_node(h2);
    if (d->a_distance() && d->rigid() && e1 && e2 && e1->type() == KLN3_GT_PLANE && e2->type() == KLN3_GT_PLANE)
        return 128;
    const int e = d->equivalence_constraining();
    return e != 0 && d->includes_resolving_equivalence(e) ? e : 0;
}

bool geometry_rule(KLN3_growable_subdiagram* sd, KLN3_basic_g_node* start, KLN3_growth_visited* visited,
                   bool equivalences, bool claimed)
{
    bool result = false;
    std::vector<KLN3_basic_g_node*> work{start};
    for (std::size_t next = 0; next < work.size(); ++next) {
        KLN3_basic_g_node* s = work[next];
        // The start of a rule that has claimed it already is not tested again.
        if (!(claimed && next == 0)) {
            if (sd->member(s) || visited->contains(s) || s->resolve_number() < sd->start_resolve_number())
                continue;
            visited->add(s);
        }
        if (s->fixed_type(false) > 2) {
            sd->give_support_mark(s);
            continue;
        }
        if (KLN3_subdiagram* cluster = s->resolved_in_subdiagram()) {
            if (sd->add_cluster(cluster, visited))
                result = true;
            continue;
        }
        sd->make_member(s);
        for (KLN3_node_iter it(s->h_list()); it.cur(); it.next()) {
            auto* h = static_cast<KLN3_h_node*>(it.cur());
            if (h->status() == 2)
                break;
            KLN3_d_node* d = h->dimension_node();
            if (sd->member(d))
                continue;
            sd->add_constraint_row(d);
            if (KLN3_variable_g_node* v = d->variable_g())
                if (!sd->member(v))
                    sd->give_support_mark(v);
            if (KLN3_equal_size* e = d->equal_size())
                if (!sd->member(e))
                    sd->give_support_mark(e);
            KLN3_h_node* partner = h->other();
            if (usable_p_node(h->p_node()))
                parameter_rule(sd, h->p_node(), visited);
            if (partner && usable_p_node(partner->p_node()))
                parameter_rule(sd, partner->p_node(), visited);
            KLN3_basic_g_node* far = end_node(partner);
            if (!far)
                continue;
            if (equivalences && h->status() != 1 && s->gnode()) {
                const int e = pulling_equivalence(d);
                if (e != 0 && !s->gnode()->omit_when_resolving(e)) {
                    work.push_back(far);
                    continue;
                }
            }
            if (sd->member(far) || sd->supported(far))
                continue;
            if (KLN3_star_node* star = as_star(far)) {
                // The two other arms: their constraints become rows, their
                // ends supports (unless in a member set that still holds
                // them), and the star is worked on.
                const int arm = arm_of(star, d);
                for (int other = 0; other < 3; ++other) {
                    if (other == arm)
                        continue;
                    sd->add_constraint_row(arm_bond(star, other));
                    KLN3_g_node* end = arm_end(star, other);
                    if (!end)
                        continue;
                    KLN3_set_g_node* set = end->set();
                    if (!(set && sd->member(set) && KLN3_growable_subdiagram::set_still_relevant(end)))
                        sd->give_support_mark(end);
                }
                work.push_back(star);
                continue;
            }
            KLN3_g_node* far_g = far->gnode();
            KLN3_set_g_node* far_set = far_g ? far_g->set() : nullptr;
            if (far_set && sd->member(far_set))
                sd->make_member(far);
            else
                sd->give_support_mark(far);
        }
        if (KLN3_hr_node_list* radii = s->hr_list()) {
            for (KLN3_node_iter it(radii); it.cur(); it.next()) {
                KLN3_v_node* r = static_cast<KLN3_hr_node*>(it.cur())->v_node();
                if (!r || r->pruned())
                    break;
                if (sd->member(r))
                    continue;
                sd->add_constraint_row(r);
                sd->give_support_mark(r->equal_size());
            }
        }
        KLN3_g_node* g = s->gnode();
        if (g && g->set() && KLN3_growable_subdiagram::set_still_relevant(g))
            set_rule(sd, g->set(), visited);
        result = true;
    }
    return result;
}

bool set_rule(KLN3_growable_subdiagram* sd, KLN3_set_g_node* s, KLN3_growth_visited* visited)
{
    if (sd->member(s) || visited->contains(s))
        return false;
    visited->add(s);
    if (s->fixed_type(false) > 2) {
        sd->give_support_mark(s);
        return false;
    }
    sd->make_member(s);
    for (KLN3_node_iter it(s->sinodes()); it.cur(); it.next()) {
        auto* si = static_cast<KLN3_si_node*>(it.cur());
        if (si->passive())
            break;
        KLN3_g_node* g = si->gnode();
        if (!g)
            continue;
        if (g->parent() && g->positioned()) {
            sd->make_member(g);
            geometry_rule(sd, g->parent(), visited, false, false);
        } else {
            sd->support_to_member(g);
        }
    }
    return true;
}

// The end support of a geometry: through its numeric record's links when
// it has one.
bool end_support(KLN3_growable_subdiagram* sd, KLN3_basic_g_node* g, KLN3_growth_visited* visited)
{
    if (!g)
        return false;
    if (KLN3_numeric_g* record = g->numeric_g()) {
        bool any = false;
        for (KLN3_numeric_g* linked : {record->link_translation_to(), record->link_rotation_to()})
            if (linked && linked->node() && linked->node()->stack_supports(sd, visited))
                any = true;
        return any;
    }
    return g->stack_supports(sd, visited);
}

bool ends_rule(KLN3_growable_subdiagram* sd, KLN3_d_node* d, KLN3_growth_visited* visited)
{
    bool any = false;
    KLN3_h_node* h1 = d->active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    for (KLN3_h_node* h : {h1, h2})
        if (h && end_support(sd, end_node(h), visited))
            any = true;
    if (KLN3_variable_g_node* v = d->variable_g())
        if (variable_rule(sd, v, visited))
            any = true;
    for (KLN3_h_node* h : {h1, h2})
        if (h && h->p_node() && parameter_rule(sd, h->p_node(), visited))
            any = true;
    return any;
}

} // namespace

void KLN3_growable_subdiagram::close_from(KLN3_basic_g_node* n, KLN3_growth_visited* visited)
{
    KLN3_growth_path path;
    struct frame {
        std::vector<KLN3_basic_g_node*> children;
        std::size_t next = 0;
    };
    std::vector<frame> frames;
    // The common start of every close: once per visited set; not through
    // fixed geometry, nor beyond the window; and a member met stops the walk
    // after the nodes on the path have been stacked.
    auto start = [&](KLN3_basic_g_node* x) {
        if (!x || !visited->add(x))
            return;
        if (x->fixed_type(false) > 2 || x->resolve_number() > highest_resolve_number() ||
            close_path_to_member(x, path))
            return;
        path.push(x);
        frames.push_back(frame{close_children(x), 0});
    };
    start(n);
    while (!frames.empty()) {
        frame& f = frames.back();
        if (f.next < f.children.size()) {
            KLN3_basic_g_node* child = f.children[f.next++];
            start(child);
        } else {
            frames.pop_back();
            KLN3_basic_g_node* done;
            path.pop(&done);
        }
    }
}

// The node kinds' rules.

void KLN3_basic_g_node::close(KLN3_growable_subdiagram* sd, KLN3_growth_path* path, KLN3_growth_visited* visited)
{
    (void)path;  // the walk keeps its own path from here on
    sd->close_from(this, visited);
}

bool KLN3_basic_g_node::stack_supports(KLN3_growable_subdiagram* sd, KLN3_growth_visited* visited)
{
    if (KLN3_p_node* p = pnode())
        return parameter_rule(sd, p, visited);
    if (KLN3_set_g_node* s = set_gnode())
        return set_rule(sd, s, visited);
    if (KLN3_variable_g_node* v = variable_gnode())
        return variable_rule(sd, v, visited);
    if (KLN3_equal_size* e = equal_size())
        return equal_size_rule(sd, e, visited);
    if (gnode() || type() == star_type)
        return geometry_rule(sd, this, visited, true, false);
    return false;
}

bool KLN3_d_node::grow_from(KLN3_growable_subdiagram* sd, KLN3_growth_visited* visited)
{
    if (KLN3_star_node* star = star_node()) {
        bool any = false;
        for (KLN3_g_node* end : {star->gact_node(), star->goth_node(), star->third_node()})
            if (end_support(sd, end, visited))
                any = true;
        return any;
    }
    bool any = ends_rule(sd, this, visited);
    if (renormalised()) {
        KLN3_g_node* marker = two_point_marker();
        KLN3_d_node* partner = renormalise_partner();
        if (!(marker && marker->positioned()) && partner && partner != this && ends_rule(sd, partner, visited))
            any = true;
    }
    return any;
}

bool KLN3_e_node::grow_from(KLN3_growable_subdiagram* sd, KLN3_growth_visited* visited)
{
    bool any = false;
    for (KLN3_cf_node* term : terms()) {
        if (!term->passive())
            continue;
        KLN3_variable_g_node* v = term->variable_g();
        if (!v)
            continue;
        if (variable_rule(sd, v, visited))
            any = true;
        if (KLN3_v_node* defining = v->variable_v())
            if (defining->grow_from(sd, visited))
                any = true;
    }
    return any;
}

bool KLN3_r_node::grow_from(KLN3_growable_subdiagram* sd, KLN3_growth_visited* visited)
{
    bool any = end_support(sd, bgnode(), visited);
    if (KLN3_equal_size* e = equal_size())
        if (equal_size_rule(sd, e, visited))
            any = true;
    if (KLN3_variable_g_node* v = variable_g())
        if (variable_rule(sd, v, visited))
            any = true;
    return any;
}

KLN3_equal_size* KLN3_d_node::equal_size()
{
    return hes_node() ? hes_node()->equal_size() : nullptr;
}

KLN3_d_node* KLN3_p_node::d_node() const
{
    return h_node_ ? h_node_->dimension_node() : nullptr;
}
