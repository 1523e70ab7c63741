// Structural queries of type classes: relative rigidity, common sets,
// symmetries, paths between members, constraining bonds.

#include "kln3/analysis/bond_walk.h"
#include "kln3/analysis/constrained_freedom.h"
#include "kln3/analysis/relationship_node.h"
#include "kln3/analysis/type_class.h"
#include "kln3/analysis/type_class_codes.h"
#include "kln3/base/g_component.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/set_tt_class.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hx_node.h"
#include "kln3/nodes/star_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/solve/set_g_node.h"

#include <cmath>

namespace {

KLN3_g_node* head_gnode(const KLN3_type_class* c)
{
    KLN3_type_node* h = c->head_member();
    return h ? h->gnode() : nullptr;
}

// Walks the active members (members before the first passive one).
template <typename F>
void for_active_members(const KLN3_type_class* c, F f)
{
    int n = 0;
    for (KLN3_node_iter it(c->cmembers()); it.cur() && n < c->cmembers()->n_ap_active(); it.next(), ++n)
        f(static_cast<KLN3_type_node*>(it.cur()));
}

bool directional(KLN3_g_node* g)
{
    return (g->type_bp() & 0x180be15eu) != 0;
}

} // namespace

KLN3_g_node* KLN3_type_class::representative_member()
{
    KLN3_g_node* best = nullptr;
    int best_code = 0;
    for (KLN3_node_iter it(cmembers()); it.cur(); it.next()) {
        KLN3_g_node* g = static_cast<KLN3_type_node*>(it.cur())->gnode();
        if (!g)
            continue;
        const int c = g->g_comp();
        if (c == g_comp())
            return g;
        if (c < 0x8000 && (!best || c < best_code)) {
            best = g;
            best_code = c;
        }
    }
    return best;
}

// Relative rigidity.

KLN3_tc_relative_rigidity KLN3_type_class::relatively_rigid(KLN3_type_class* other)
{
    KLN3_tc_relative_rigidity r;
    r.first = this;
    r.second = other;
    if (fixed_member(false, true) && other->fixed_member(false, true)) {
        r.kind = 1;
        return r;
    }
    if (KLN3_set_g_node* s = common_set(other, nullptr)) {
        r.kind = 4;
        r.set = s;
        return r;
    }
    KLN3_type_class* classes[2] = {this, other};
    double* radius[2] = {&r.first_radius, &r.second_radius};
    double* minor[2] = {&r.first_minor_radius, &r.second_minor_radius};
    int position[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        KLN3_type_class* c = classes[i];
        const int code = c->g_comp();
        position[i] = code & ~(2 | 4 | 8 | 0x10);
        if ((code & (2 | 4 | 0x10)) == 0)
            continue;
        KLN3_g_node* rep = c->representative_member();
        if (!rep)
            return r;
        if (code & 2) {
            const int t = KLN3_g_component(2).d_type(rep->type());
            if (c->internal_fc_state(t, radius[i]) != 3)
                return r;
        }
        if (code & 4) {
            if (c->internal_fc_state(11, minor[i]) != 3)
                return r;
        }
        if (code & 0x10) {
            if (c->internal_fc_state(63, radius[i]) != 3)
                return r;
        }
    }
    KLN3_type_class* pa = type_class(position[0]);
    KLN3_type_class* pb = other->type_class(position[1]);
    if (!pa || !pb)
        return r;
    const bool satisfied_both = satisfied(false) && other->satisfied(false);
    if (pa->fixed_member(false, true) && pb->fixed_member(false, true)) {
        r.kind = satisfied_both ? 2 : 3;
        return r;
    }
    if (KLN3_set_g_node* s = pa->common_set(pb, nullptr)) {
        r.kind = satisfied_both ? 5 : 6;
        r.set = s;
    }
    return r;
}

bool KLN3_g_node::relation_holds(int code, KLN3_g_node* other, int other_code, int type)
{
    KLN3_geometry* a = geometry();
    KLN3_geometry* b = other ? other->geometry() : nullptr;
    if (!a || !b)
        return false;
    const auto alias_a = static_cast<KLN3_alias_type>(g_comp_what_alias(code));
    const auto alias_b = static_cast<KLN3_alias_type>(other->g_comp_what_alias(other_code));
    const double res = kln3_globals().resnor();
    auto coincidable = [](KLN3_g_node* g) {
        switch (g->type()) {
        case 0: case 1: case 2: case 4: case 5: case 6: case 7: case 8: case 20: case 21:
            return true;
        default:
            return false;
        }
    };
    double angle = 0.0;
    switch (type) {
    case 0:
        return a->can_measure_distance(b, alias_a, alias_b);
    case 1:
        return directional(this) && directional(other);
    case 2:
    case 6:
        return coincidable(this) && coincidable(other) && a->coincident(alias_a, b, alias_b);
    case 4:
        return a->measured_angle(b, &angle) && std::fabs(angle) < res;
    case 5:
        return a->measured_angle(b, &angle) && std::fabs(angle - 1.5707963267948966) < res;
    default:
        return false;
    }
}

bool KLN3_type_class::rigidly_related(int type, KLN3_type_class* other, KLN3_set_g_node** out_set)
{
    if (out_set)
        *out_set = nullptr;
    if (empty() || other->empty())
        return false;
    KLN3_g_node* a = head_gnode(this);
    KLN3_g_node* b = head_gnode(other);
    auto counts = [](KLN3_g_node* g) { return g && !g->resolved() && g->fixed_type(false) >= 3; };
    if (counts(a) && counts(b))
        return a->relation_holds(g_comp(), b, other->g_comp(), type);
    KLN3_set_g_node* s = common_set(other, nullptr);
    if (!s)
        return false;
    KLN3_g_node* ga = gnode_in_set(s, nullptr);
    KLN3_g_node* gb = other->gnode_in_set(s, nullptr);
    if (!ga || !gb || !ga->relation_holds(g_comp(), gb, other->g_comp(), type))
        return false;
    if (out_set)
        *out_set = s;
    return true;
}

// Sets.

KLN3_set_g_node* KLN3_type_class::common_set(KLN3_type_class* second, KLN3_type_class* third)
{
    KLN3_type_class* order[3] = {this, second, third};
    const int n = third ? 3 : 2;
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && order[j]->n_active_members() < order[j - 1]->n_active_members(); --j)
            std::swap(order[j], order[j - 1]);
    KLN3_type_class* smallest = order[0];
    KLN3_type_class* middle = order[1];
    KLN3_type_class* largest = n == 3 ? order[2] : nullptr;

    KLN3_tc_stack<KLN3_set_g_node*> collected;
    KLN3_flagged<KLN3_set_g_node*> in_collected(kln3_globals());
    int total = 0;
    for_active_members(smallest, [&](KLN3_type_node* t) {
        KLN3_g_node* g = t->gnode();
        if (g && g->still_in_set() && g->set() && in_collected.add(g->set())) {
            collected.push(g->set());
            total += g->set()->sinodes()->count();
        }
    });
    if (collected.empty())
        return nullptr;
    const int others = middle->n_active_members() + (largest ? largest->n_active_members() : 0);
    const int family = tt_type();
    if (others < total) {
        if (!largest) {
            KLN3_set_g_node* found = nullptr;
            for_active_members(middle, [&](KLN3_type_node* t) {
                KLN3_g_node* g = t->gnode();
                if (!found && g && !g->resolved() && g->still_in_set() && g->set() && in_collected.contains(g->set()))
                    found = g->set();
            });
            return found;
        }
        KLN3_flagged<KLN3_set_g_node*> of_middle(kln3_globals());
        for_active_members(middle, [&](KLN3_type_node* t) {
            KLN3_g_node* g = t->gnode();
            if (g && !g->resolved() && g->still_in_set() && g->set())
                of_middle.add(g->set());
        });
        KLN3_set_g_node* found = nullptr;
        for_active_members(largest, [&](KLN3_type_node* t) {
            KLN3_g_node* g = t->gnode();
            KLN3_set_g_node* s = g && !g->resolved() && g->still_in_set() ? g->set() : nullptr;
            if (!found && s && in_collected.contains(s) && of_middle.contains(s))
                found = s;
        });
        return found;
    }
    auto holds_member_of = [family](KLN3_set_g_node* s, KLN3_type_class* c) {
        for (KLN3_node_iter it(s->sinodes()); it.cur(); it.next()) {
            KLN3_g_node* g = static_cast<KLN3_si_node*>(it.cur())->gnode();
            KLN3_type_node* t = g ? g->type_node(c->g_comp(), family) : nullptr;
            if (t && t->type_class() == c)
                return true;
        }
        return false;
    };
    for (KLN3_set_g_node* s : collected) {
        if (holds_member_of(s, middle) && (!largest || holds_member_of(s, largest)))
            return s;
    }
    return nullptr;
}

bool KLN3_type_class::common_sets(KLN3_type_class* other, KLN3_tc_stack<KLN3_set_g_node*>* out)
{
    KLN3_flagged<KLN3_set_g_node*> mine(kln3_globals());
    for_active_members(this, [&](KLN3_type_node* t) {
        KLN3_g_node* g = t->gnode();
        if (g && g->still_in_set() && g->set())
            mine.add(g->set());
    });
    KLN3_flagged<KLN3_set_g_node*> pushed(kln3_globals());
    for_active_members(other, [&](KLN3_type_node* t) {
        KLN3_g_node* g = t->gnode();
        KLN3_set_g_node* s = g && g->still_in_set() ? g->set() : nullptr;
        if (s && mine.contains(s) && pushed.add(s))
            out->push(s);
    });
    return !out->empty();
}

KLN3_set_g_node* KLN3_type_class::in_set()
{
    for (KLN3_node_iter it(cmembers()); it.cur(); it.next()) {
        KLN3_g_node* g = static_cast<KLN3_type_node*>(it.cur())->gnode();
        if (g && g->still_in_set())
            return g->set();
    }
    return nullptr;
}

KLN3_set_g_node* KLN3_type_class::within_set()
{
    KLN3_set_g_node* s = nullptr;
    for (KLN3_node_iter it(cmembers()); it.cur(); it.next()) {
        KLN3_g_node* g = static_cast<KLN3_type_node*>(it.cur())->gnode();
        if (!g || !g->still_in_set() || !g->set() || (s && g->set() != s))
            return nullptr;
        s = g->set();
    }
    return s;
}

KLN3_g_node* KLN3_type_class::gnode_in_set(KLN3_set_g_node* set, KLN3_g_node* excluded)
{
    if (!set)
        return nullptr;
    if (set->sinodes()->count() < n_active_members()) {
        for (KLN3_node_iter it(set->sinodes()); it.cur(); it.next()) {
            auto* si = static_cast<KLN3_si_node*>(it.cur());
            KLN3_g_node* g = si->gnode();
            if (si->mark() || !g || g->resolved() || g == excluded)
                continue;
            KLN3_type_node* t = g->type_node(g_comp(), tt_type());
            if (t && t->type_class() == this)
                return g;
        }
        return nullptr;
    }
    KLN3_g_node* found = nullptr;
    for_active_members(this, [&](KLN3_type_node* t) {
        KLN3_g_node* g = t->gnode();
        if (!found && g && !g->resolved() && g != excluded && g->still_in_set() && g->set() == set)
            found = g;
    });
    return found;
}

// Symmetries (dimension type 103; its star's third node is the plane).

namespace {

KLN3_g_node* symmetry_plane(KLN3_d_node* d)
{
    KLN3_star_node* s = d->star_node();
    return s ? s->third_node() : nullptr;
}

bool star_active(KLN3_d_node* d, int code)
{
    KLN3_star_node* s = d->star_node();
    KLN3_rigid_star_node* r = s ? s->rigid_star_node() : nullptr;
    return !r || r->active(code);
}

} // namespace

bool KLN3_type_class::symmetric(KLN3_type_class* other, KLN3_type_class* axis_class, bool check_active)
{
    for (KLN3_node_iter it(tch_nodes()); it.cur(); it.next()) {
        auto* r = static_cast<KLN3_tc_h_node*>(it.cur());
        KLN3_d_node* d = r->d_node();
        KLN3_tc_h_node* p = r->partner();
        KLN3_g_node* pg = p && p->h_node() ? p->h_node()->gnode() : nullptr;
        if (!d || d->type() != 103 || !pg || pg->type_class(g_comp(), tt_type()) != other)
            continue;
        if (!check_active)
            return true;
        KLN3_g_node* plane = symmetry_plane(d);
        if (axis_class && plane && axis_class->g_comp() == 1 && axis_class == plane->direction_class())
            return star_active(d, 1);
        if (axis_class && plane && axis_class == plane->plane_class())
            return star_active(d, g_comp() & ~1);
        return true;
    }
    return false;
}

bool KLN3_type_class::symmetric_about(KLN3_type_class* other, KLN3_tc_stack<KLN3_type_class*>* out, bool check_active)
{
    for (KLN3_node_iter it(tch_nodes()); it.cur(); it.next()) {
        auto* r = static_cast<KLN3_tc_h_node*>(it.cur());
        KLN3_d_node* d = r->d_node();
        KLN3_tc_h_node* p = r->partner();
        KLN3_g_node* pg = p && p->h_node() ? p->h_node()->gnode() : nullptr;
        if (!d || d->type() != 103 || !pg || pg->type_class(g_comp(), tt_type()) != other)
            continue;
        KLN3_g_node* plane = symmetry_plane(d);
        if (!plane)
            continue;
        const int sub = g_comp() == 1 ? 1 : (g_comp() & ~1);
        if (check_active && !star_active(d, sub))
            continue;
        KLN3_type_class* c = g_comp() == 1 ? plane->direction_class() : plane->plane_class();
        if (c)
            out->push(c);
    }
    return !out->empty();
}

KLN3_type_class* KLN3_type_class::symmetric_to(KLN3_type_class* plane_class)
{
    for (KLN3_node_iter it(tch_nodes()); it.cur(); it.next()) {
        auto* r = static_cast<KLN3_tc_h_node*>(it.cur());
        KLN3_d_node* d = r->d_node();
        if (!d || d->type() != 103 || !r->partner())
            continue;
        KLN3_g_node* plane = symmetry_plane(d);
        if (plane && plane->plane_class() == plane_class)
            return r->partner()->type_class();
    }
    return nullptr;
}

KLN3_g_node* KLN3_type_class::symmetry_axis()
{
    if (g_comp() != 129)
        return nullptr;
    for (KLN3_node_iter it(cmembers()); it.cur(); it.next()) {
        KLN3_g_node* g = static_cast<KLN3_type_node*>(it.cur())->gnode();
        KLN3_node_list* list = g && g->type() == 4 ? g->h3_list() : nullptr;
        if (!list)
            continue;
        for (KLN3_node_iter jt(list); jt.cur(); jt.next()) {
            KLN3_d_node* d = static_cast<KLN3_h_node*>(jt.cur())->d_node();
            if (d && d->type() == 50)
                return g;
        }
    }
    return nullptr;
}

bool KLN3_type_class::self_symmetric(KLN3_type_class* plane_class)
{
    KLN3_type_class* d = plane_class->type_class(1);
    auto coincident_with_plane = [plane_class](KLN3_type_class* c) {
        return c && c->coincident(plane_class, false, nullptr);
    };
    switch (g_comp()) {
    case 1:
        return this == d || (d && perpendicular(d, false));
    case 32:
    case 34:
        return coincident(plane_class, false, nullptr);
    case 65:
    case 67:
        return type_class(1) == d || coincident(plane_class, false, nullptr);
    case 129: {
        if (this == plane_class)
            return true;
        KLN3_type_class* mine = type_class(1);
        return mine && d && mine->perpendicular(d, false);
    }
    case 195:
    case 199:
        return type_class(129) == plane_class || coincident_with_plane(type_class(65));
    case 329:
        return coincident_with_plane(type_class(65));
    default:
        return false;
    }
}

// Paths between members.

bool KLN3_type_class::path_between(KLN3_g_node* g1, KLN3_g_node* g2)
{
    if (!g1 || !g2)
        return false;
    const int code = g_comp();
    const int family = tt_type();
    KLN3_flagged<KLN3_g_node*> visited(kln3_globals());
    KLN3_tc_stack<KLN3_g_node*> work;
    visited.add(g1);
    work.push(g1);
    KLN3_g_node* g;
    while (work.pop(&g)) {
        const int n = KLN3_n_active_bonds(g);
        int k = 0;
        for (KLN3_h_node* h = KLN3_first_bond(g); h && k < n; h = KLN3_next_bond(g, h), ++k) {
            KLN3_d_node* d = h->d_node();
            KLN3_g_node* o = h->other() ? h->other()->gnode() : nullptr;
            if (!d || !o || !d->correct_includes_equivalence(code))
                continue;
            if (o == g2)
                return true;
            if (o->type_node(code, family) && visited.add(o))
                work.push(o);
        }
    }
    return false;
}

namespace {

// Depth-first path search bounded by the number of marked geometries (more
// than 20 marked abandons the branch), so its depth stays small.
struct path_search {
    int code;
    KLN3_g_node* target;
    KLN3_flagged<KLN3_g_node*>* marked;
    KLN3_tc_stack<KLN3_d_node*> path;

    bool from(KLN3_g_node* g, KLN3_h_node* arrived)
    {
        if (marked->size() > 20)
            return false;
        for (KLN3_h_node* h = KLN3_first_bond(g); h; h = KLN3_next_bond(g, h)) {
            if (h->dormant_state())
                break;
            if (h == arrived)
                continue;
            if (h->state() == 2 && !(g->fixed_type(false) > 2 && target->fixed_type(false) > 2))
                continue;
            if (h->state() != 0 && h->state() != 2)
                continue;
            KLN3_d_node* d = h->d_node();
            KLN3_h_node* across = h->other();
            KLN3_g_node* o = across ? across->gnode() : nullptr;
            if (!d || !o || !d->correct_includes_equivalence(code))
                continue;
            if (o == target) {
                path.push(d);
                return true;
            }
            if (!marked->add(o))
                continue;
            path.push(d);
            if (from(o, across))
                return true;
            path.pop(nullptr);
            if (marked->size() > 20)
                return false;
        }
        return false;
    }
};

} // namespace

void KLN3_type_class::collect_path(KLN3_g_node* g1, KLN3_g_node* g2, KLN3_tc_stack<KLN3_v_node*>* out)
{
    if (!g1 || !g2 || g1 == g2 || !out)
        return;
    KLN3_flagged<KLN3_g_node*> marked(kln3_globals());
    marked.add(g1);
    path_search s{g_comp(), g2, &marked, {}};
    if (!s.from(g1, nullptr) || s.path.size() > 20)
        return;
    for (int i = s.path.size() - 1; i >= 0; --i)
        out->push(s.path[static_cast<std::uint64_t>(i)]);
}

namespace {

struct variable_search {
    KLN3_variable_g_node* target;
    KLN3_flagged<KLN3_variable_g_node*>* marked;
    KLN3_tc_stack<KLN3_v_node*> path;

    bool from(KLN3_variable_g_node* v)
    {
        if (marked->size() > 20)
            return false;
        for (KLN3_node_iter it(v->cf_list()); it.cur(); it.next()) {
            auto* cf = static_cast<KLN3_cf_node*>(it.cur());
            KLN3_v_node* e = cf->vnode();
            auto* eq = dynamic_cast<KLN3_e_node*>(e);
            if (!eq || !eq->active_node() || eq->resolved() || !eq->equivalence() || eq->terms().size() < 2)
                continue;
            for (KLN3_cf_node* term : eq->terms()) {
                KLN3_variable_g_node* o = term->variable_g();
                if (!o || o == v)
                    continue;
                if (o == target) {
                    path.push(eq);
                    return true;
                }
                if (!marked->add(o))
                    continue;
                path.push(eq);
                if (from(o))
                    return true;
                path.pop(nullptr);
                if (marked->size() > 20)
                    return false;
            }
        }
        return false;
    }
};

} // namespace

bool KLN3_type_class::variable_path(KLN3_variable_g_node* first, KLN3_variable_g_node* second,
                                    KLN3_tc_stack<KLN3_v_node*>* out)
{
    if (first == second)
        return true;
    if (!first || !second)
        return false;
    KLN3_flagged<KLN3_variable_g_node*> marked(kln3_globals());
    marked.add(first);
    variable_search s{second, &marked, {}};
    if (!s.from(first))
        return false;
    if (out)
        for (int i = s.path.size() - 1; i >= 0; --i)
            out->push(s.path[static_cast<std::uint64_t>(i)]);
    return true;
}

// Bonds that fix and define.

namespace {

void path_to_fixed(KLN3_g_node* g, int code, int family, KLN3_tc_stack<KLN3_v_node*>* out)
{
    if (!g || g->fixed())
        return;
    KLN3_type_class* c = g->type_class(code, family);
    KLN3_g_node* f = c ? c->fixed_member(false, true) : nullptr;
    if (f)
        c->collect_path(g, f, out);
}

} // namespace

void KLN3_tc_h_node::collect_fixing_bonds(KLN3_tc_stack<KLN3_v_node*>* out)
{
    KLN3_d_node* d = d_node();
    if (!d)
        return;
    const int family = type_class()->tt_type();
    KLN3_g_node* own = m_h_node ? m_h_node->gnode() : nullptr;
    if (KLN3_star_node* s = d->star_node()) {
        KLN3_d_node* bonds[3] = {s->first_bond(), s->second_bond(), s->third_bond()};
        for (KLN3_d_node* b : bonds)
            if (b)
                out->push(b);
        for (int i = 0; i < 3; ++i) {
            KLN3_g_node* g = i == 0 ? s->gact_node() : i == 1 ? s->goth_node() : s->third_node();
            KLN3_d_node* b = bonds[i];
            if (g && g != own && b && b->active())
                path_to_fixed(g, b->active()->applies_to(), family, out);
        }
        return;
    }
    out->push(d);
    if (KLN3_tc_h_node* p = m_partner) {
        KLN3_h_node* ph = p->h_node();
        if (ph)
            path_to_fixed(ph->gnode(), p->type_class()->g_comp(), family, out);
    }
}

bool KLN3_type_class::effectively_fixed_defining(KLN3_h_node* h)
{
    const int a = h ? h->applies_to() : 0;
    int bits = g_comp();
    if ((a & bits) == 0)
        return false;
    if (KLN3_g_node* rep = representative_member()) {
        for (int i = 0; i < rep->n_sub_classes(); ++i) {
            const int s = rep->sub_class(i);
            KLN3_type_class* c = rep->type_class(s, tt_type());
            if (c && c->fixed_member(false, true))
                bits &= ~s;
        }
    }
    if (internal_fc_state(3, nullptr) == 3)
        bits &= ~2;
    if (internal_fc_state(11, nullptr) == 3)
        bits &= ~4;
    if (internal_fc_state(51, nullptr) == 3)
        bits &= ~8;
    return bits != 0;
}

KLN3_d_node* KLN3_type_class::directly_constrained(int type, KLN3_type_class* other)
{
    const int family = tt_type();
    for (KLN3_node_iter it(cmembers()); it.cur(); it.next()) {
        KLN3_g_node* g = static_cast<KLN3_type_node*>(it.cur())->gnode();
        if (!g)
            continue;
        for (KLN3_h_node* h = KLN3_first_bond(g); h; h = KLN3_next_bond(g, h)) {
            if (h->dormant_state())
                break;
            KLN3_d_node* d = h->d_node();
            KLN3_h_node* o = h->other();
            if (!d || !o || !o->gnode() || !d->same_type(type))
                continue;
            if (o->applies_to() != other->g_comp() || h->applies_to() != g_comp())
                continue;
            KLN3_type_node* t = o->gnode()->type_node(other->g_comp(), family);
            if (t && t->type_class() == other)
                return d;
        }
    }
    return nullptr;
}

KLN3_h_node* KLN3_type_class::constrained(KLN3_type_class* other, int type, bool active_only)
{
    int n = 0;
    for (KLN3_node_iter it(tch_nodes()); it.cur(); it.next(), ++n) {
        if (active_only && n >= tch_nodes()->n_ap_active())
            break;
        auto* r = static_cast<KLN3_tc_h_node*>(it.cur());
        KLN3_d_node* d = r->d_node();
        if (d && r->partner() && r->partner()->type_class() == other && d->same_type(type))
            return r->h_node();
    }
    return nullptr;
}

KLN3_h_node* KLN3_type_class::constrained(int type, bool fixed, KLN3_type_class* other, KLN3_d_node* excluded,
                                          bool any_state)
{
    KLN3_i_partition* p = partition();
    const bool foa = p && p->creating_first_order_representation();
    const bool resolving = p && p->resolving_geometries();
    KLN3_h_node* best = nullptr;
    for (KLN3_node_iter it(tch_nodes()); it.cur(); it.next()) {
        auto* r = static_cast<KLN3_tc_h_node*>(it.cur());
        KLN3_d_node* d = r->d_node();
        if (!d || d == excluded || !r->partner() || r->partner()->type_class() != other)
            continue;
        if (!r->type_node() || r->type_node()->type_class() != this)
            continue;
        bool is_fixed = d->fixed_value(nullptr);
        if (!is_fixed && d->renormalise_d_node() && d->type() >= 2)
            is_fixed = true;
        if (is_fixed != fixed || !d->equivalent_to_type(type))
            continue;
        if (!any_state && !foa) {
            KLN3_h_node* a = d->active();
            KLN3_h_node* b = d->second();
            if ((a && a->dormant_state()) || (b && b->dormant_state()))
                continue;
        }
        if (resolving && d->pruned())
            continue;
        if (!best || !KLN3_prefer_bond(best, r->h_node()))
            best = r->h_node();
    }
    return best;
}

void KLN3_type_class::collect_defining_bonds(KLN3_tc_stack<KLN3_d_node*>* out)
{
    KLN3_flagged<KLN3_d_node*> collected(kln3_globals());
    const int code = g_comp();
    const int family = tt_type();
    for (KLN3_node_iter it(cmembers()); it.cur(); it.next()) {
        KLN3_g_node* g = static_cast<KLN3_type_node*>(it.cur())->gnode();
        if (!g)
            continue;
        const int n = KLN3_n_active_bonds(g);
        int k = 0;
        for (KLN3_h_node* h = KLN3_first_bond(g); h && k < n; h = KLN3_next_bond(g, h), ++k) {
            KLN3_d_node* d = h->d_node();
            KLN3_g_node* o = h->other() ? h->other()->gnode() : nullptr;
            if (!d || !o)
                continue;
            const int e = d->equivalence_constraining();
            if (e == 0 || (e & ~code) != 0)
                continue;
            KLN3_type_node* t = o->type_node(code, family);
            if (t && t->type_class() == this && collected.add(d))
                out->push(d);
        }
    }
}

void KLN3_type_class::collect_unresolved_members(KLN3_tc_stack<KLN3_g_node*>* out, KLN3_g_node* like)
{
    for_active_members(this, [&](KLN3_type_node* t) {
        KLN3_g_node* g = t->gnode();
        if (g && !g->resolved() && (!like || g->type() == like->type()))
            out->push(g);
    });
}

void KLN3_type_class::stack_will_move_nodes(KLN3_tc_stack<KLN3_g_node*>* out)
{
    KLN3_constrained_geometry* cg = constrained_geometry();
    if (!cg || !cg->fixed() || !cg->geometry())
        return;
    KLN3_temp_apply_transforms scope(kln3_globals(), KLN3_AT_NORMAL);
    KLN3_geometry* fixed = cg->geometry();
    KLN3_g_node* fixed_member_node = cg->gnode();
    const auto fixed_alias = static_cast<KLN3_alias_type>(cg->alias());
    for (KLN3_node_iter it(cmembers()); it.cur(); it.next()) {
        KLN3_g_node* g = static_cast<KLN3_type_node*>(it.cur())->gnode();
        if (!g || !g->geometry())
            continue;
        const auto alias = static_cast<KLN3_alias_type>(g->g_comp_what_alias(g_comp()));
        KLN3_geometry* copy = KLN3_geometry::make_new_copy(g->geometry(), nullptr, alias);
        bool stays = false;
        if (copy) {
            copy->set_at_identity();
            if (copy->coincident(alias, fixed, fixed_alias)) {
                if (!directional(g)) {
                    stays = true;
                } else if (fixed_member_node) {
                    const int pa = fixed_member_node->parallel_aligned(g);
                    stays = (pa == 2 && copy->is_aligned(fixed, true)) || (pa == 3 && copy->is_aligned(fixed, false));
                }
            }
            delete copy;
        }
        if (!stays)
            out->push(g);
    }
}

bool KLN3_type_class::coplanar(KLN3_type_class* other)
{
    KLN3_g_node* a = head_gnode(this);
    KLN3_g_node* b = head_gnode(other);
    if (!a || !b || !a->geometry() || !b->geometry())
        return false;
    return a->geometry()->common_coplanar_class(static_cast<KLN3_alias_type>(a->g_comp_what_alias(g_comp())),
                                                b->geometry(),
                                                static_cast<KLN3_alias_type>(b->g_comp_what_alias(other->g_comp())));
}

bool KLN3_type_class::same_direction_class(KLN3_type_class* other)
{
    KLN3_g_node* a = head_gnode(this);
    KLN3_g_node* b = head_gnode(other);
    return a && b && a->same_direction_class(b);
}
