// What a dimension says beyond its type: the concentric, parallel,
// perpendicular and equal-freedom consequences, the nodes that carry them,
// and the sense of the directions at its ends.

#include "kln3/analysis/directions_table.h"
#include "kln3/nodes/d_node_end_helpers.h"
#include "kln3/base/idimension_system.h"
#include "kln3/analysis/search.h"
#include "kln3/graph/search_tree.h"
#include "kln3/analysis/tc_h_node.h"
#include "kln3/analysis/type_class.h"
#include "kln3/base/node.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/node_support.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <initializer_list>

using namespace KLN3_d_node_ends;

namespace {

constexpr int t_distance = 0;
constexpr int t_concentric = 2;
constexpr int t_radius = 3;
constexpr int t_parallel = 4;
constexpr int t_perpendicular = 5;
constexpr int t_tangent = 7;
constexpr int t_minor_radius = 11;
constexpr int t_half_angle = 51;
constexpr int t_coincident_with_spine = 53;
constexpr int t_symmetry = 103;

// Line, circle, plane, cylinder, sweep, ellipse, torus, cone, spin, linear
// and circular pattern.
bool directed_node(KLN3_basic_g_node* g)
{
    auto* n = g ? g->gnode() : nullptr;
    return of_kind(n, {KLN3_GT_LINE, KLN3_GT_CIRCLE, KLN3_GT_PLANE, KLN3_GT_CYLINDER, KLN3_GT_SWEEP_SURFACE,
                       KLN3_GT_SWEEP_SPLINE_SURFACE, KLN3_GT_ELLIPSE, KLN3_GT_TORUS, KLN3_GT_CONE,
                       KLN3_GT_SPIN_SURFACE, KLN3_GT_LINEAR_PATTERN, KLN3_GT_CIRCULAR_PATTERN});
}

// The first bond of g, in list order, whose dimension is not d, passes the
// test and whose other end lies on other. Without all only the active
// bonds are walked.
template <typename Test>
KLN3_d_node* bond_to(KLN3_g_node* g, KLN3_g_node* other, KLN3_d_node* d, bool all, Test test)
{
    if (!g || !other || !g->h_list())
        return nullptr;
    for (KLN3_node_iter it(g->h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        if (!all && h->status() != 0)
            break;
        KLN3_d_node* e = h->dimension_node();
        KLN3_h_node* o = h->other();
        if (e && e != d && o && o->geometry_node() == other && test(e))
            return e;
    }
    return nullptr;
}

// The dimension named by an entry of an implication list. The entries that
// name their node belong to the value node's relation lists, which this
// system does not keep yet: no entry names a dimension.
KLN3_d_node* implying_node_of(KLN3_node* entry)
{
    (void)entry;
    return nullptr;
}

} // namespace

bool KLN3_g_node::opposite_direction_alignment(KLN3_g_node* other)
{
    if (!other || !geometry() || !other->geometry())
        return false;
    const int s = geometry()->direction_alignment_sign();
    const int t = other->geometry()->direction_alignment_sign();
    return s != 0 && t != 0 && s != t;
}

// ---- Deciding consequences ----

bool KLN3_d_node::implied_parallel()
{
    if ((attributes() & 0x4u) != 0)
        return true;
    if (effective_type() != t_distance || type_ == 100 || type_ == 101)
        return false;
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (!h2 || h1->applies_to() != 65 || h2->applies_to() != 65)
        return false;
    double v = 0.0;
    if (type_ == t_distance && fixed_value(&v) && std::fabs(v) < globals().resabs())
        return false;
    KLN3_g_node* n1 = h1->geometry_node();
    KLN3_g_node* n2 = h2->geometry_node();
    KLN3_type_class* c1 = n1 ? n1->line_class() : nullptr;
    KLN3_type_class* c2 = n2 ? n2->line_class() : nullptr;
    if (!c1 || !c2)
        return false;
    if (c1->coplanar(c2))
        return true;
    // A symmetry from the first class into the second.
    for (KLN3_node_iter it(c1->tch_list()); it.cur(); it.next()) {
        auto* th = static_cast<KLN3_tc_h_node*>(it.cur());
        KLN3_d_node* d = th->d_node();
        KLN3_tc_h_node* partner = th->partner();
        if (d && d->type() == t_symmetry && partner && partner->type_class() == c2)
            return true;
    }
    return false;
}

bool KLN3_d_node::implied_self_symmetric(KLN3_g_node* g)
{
    KLN3_g_node* h = gact() != g ? gact() : goth();
    if (!g || !of_kind(h, {KLN3_GT_PLANE}) || !g->geometry())
        return false;
    if (type_ == 6)
        return true;
    int a = g->type();
    if (a == KLN3_GT_CIRCLE || a == KLN3_GT_CYLINDER || a == KLN3_GT_CIRCULAR_PATTERN)
        a = KLN3_GT_LINE;
    else if (a == KLN3_GT_SPHERE)
        a = KLN3_GT_POINT;
    if (a == KLN3_GT_LINE)
        return implied_parallel();
    if (a == KLN3_GT_PLANE)
        return (attributes() & 0x8u) != 0;
    return false;
}

bool KLN3_d_node::implied_coincident_around_spine(bool current)
{
    if (type_ != t_tangent)
        return false;
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (!h2)
        return false;
    KLN3_g_node* e1 = current ? h1->geometry_node() : original_node(h1);
    KLN3_g_node* e2 = current ? h2->geometry_node() : original_node(h2);
    const int c1 = current ? h1->applies_to() : h1->original_applies_to();
    const int c2 = current ? h2->applies_to() : h2->original_applies_to();
    KLN3_g_node* circle = nullptr;
    KLN3_g_node* torus = nullptr;
    if (of_kind(e1, {KLN3_GT_CIRCLE}) && c1 == 65 && of_kind(e2, {KLN3_GT_TORUS}) && c2 == 195) {
        circle = e1;
        torus = e2;
    } else if (of_kind(e2, {KLN3_GT_CIRCLE}) && c2 == 65 && of_kind(e1, {KLN3_GT_TORUS}) && c1 == 195) {
        circle = e2;
        torus = e1;
    } else {
        return false;
    }
    if (!circle->equal_internal_freedom(t_radius, torus, t_minor_radius))
        return false;
    KLN3_type_class* cl = circle->line_class();
    KLN3_type_class* tp = torus->plane_class();
    KLN3_type_class* cp = circle->plane_class();
    KLN3_type_class* tl = torus->line_class();
    return cl && tp && cp && tl && cl->coincident(tp, false, nullptr) && cp->coincident(tl, false, nullptr);
}

bool KLN3_d_node::extra_imp_con_checks(KLN3_g_node* g1, KLN3_g_node* g2)
{
    if ((attributes() & 0x10u) == 0)
        return true;
    KLN3_dimension_data* data = dimension_data();
    if (!data || !g1 || !g2 || !g1->geometry() || !g2->geometry())
        return false;
    KLN3_h_node* h1 = active();
    const bool first1 = h1 && (h1->geometry_node() == g1 || original_node(h1) == g1);
    KLN3_geometry* A = g1->geometry();
    KLN3_geometry* B = g2->geometry();
    int a = data->applies_to(A, first1);
    int b = data->applies_to(B, !first1);
    if (a > b) {
        std::swap(a, b);
        std::swap(A, B);
    }
    const double lin = globals().resabs();
    const double ang = globals().resnor();
    auto equal = [lin](double x, double y) { return std::fabs(x - y) <= lin; };
    auto coincide = [&](KLN3_alias_type x, KLN3_alias_type y) { return A->coincident(x, B, y); };
    if (a == KLN3_GT_LINE && b == KLN3_GT_CIRCLE) {
        KLN3_g_node* o2 = original_node(h1 ? h1->other() : nullptr);
        return o2 && o2->geometry() && equal(B->circle_radius(), o2->geometry()->measured_internal_freedom(t_radius));
    }
    if (a == KLN3_GT_LINE && b == KLN3_GT_CONE)
        return B->coincident(KLN3_ALIAS_NONE, A, KLN3_ALIAS_NONE);
    if (a == KLN3_GT_CIRCLE && b == KLN3_GT_CIRCLE)
        return coincide(KLN3_ALIAS_PLANE, KLN3_ALIAS_PLANE) && equal(A->circle_radius(), B->circle_radius());
    if (a == KLN3_GT_CIRCLE && b == KLN3_GT_CYLINDER)
        return equal(A->circle_radius(), B->cylinder_radius());
    if (a == KLN3_GT_CIRCLE && b == KLN3_GT_SPHERE) {
        const double d = (A->circle_centre() - B->sphere_centre()).length();
        const double r = A->circle_radius();
        return equal(B->sphere_radius(), std::sqrt(d * d + r * r));
    }
    if (a == KLN3_GT_CIRCLE && b == KLN3_GT_TORUS) {
        if (coincident())
            return B->coincident(KLN3_ALIAS_NONE, A, KLN3_ALIAS_NONE);
        if (type_ == t_coincident_with_spine)
            return A->coincident(KLN3_ALIAS_NONE, B, KLN3_ALIAS_RIGID);
        return false;
    }
    if (a == KLN3_GT_CIRCLE && b == KLN3_GT_CONE)
        return B->coincident(KLN3_ALIAS_NONE, A, KLN3_ALIAS_NONE);
    if (a == KLN3_GT_CIRCLE && b == KLN3_GT_SPIN_SURFACE)
        return coincident() && B->coincident(KLN3_ALIAS_NONE, A, KLN3_ALIAS_NONE);
    if (a == KLN3_GT_CYLINDER && b == KLN3_GT_CYLINDER)
        return equal(A->cylinder_radius(), B->cylinder_radius());
    if (a == KLN3_GT_SPHERE && b == KLN3_GT_SPHERE)
        return equal(A->sphere_radius(), B->sphere_radius());
    if ((a == KLN3_GT_TORUS && b == KLN3_GT_TORUS) || (a == KLN3_GT_CONE && b == KLN3_GT_CONE) ||
        (a == KLN3_GT_SPIN_SURFACE && b == KLN3_GT_SPIN_SURFACE))
        return coincide(KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    if (a == KLN3_GT_CIRCULAR_PATTERN && b == KLN3_GT_CIRCULAR_PATTERN)
        return coincide(KLN3_ALIAS_CENTRE, KLN3_ALIAS_CENTRE) &&
               std::fabs(A->initial_pattern_value() - B->initial_pattern_value()) < ang;
    return false;
}

// ---- Adding implied nodes ----

KLN3_d_node* KLN3_d_node::add_implied_constraint(int type, KLN3_d_node_list* list, bool flag)
{
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!n1 || !n2)
        return nullptr;
    KLN3_d_node* d = n1->add_constraint(n2, type, list, flag, alignment(), 4, 4);
    if (d)
        d->will_imply_status_of(this, true);
    return d;
}

KLN3_d_node* KLN3_d_node::add_implied_parallel(KLN3_d_node_list* list, bool force)
{
    if (!implied_parallel())
        return nullptr;
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!n1 || !n2)
        return nullptr;
    if (directed_node(n1) && bond_to(n1, n2, this, false, [](KLN3_d_node* e) { return e->type() == t_parallel; }))
        return nullptr;
    if (!force && n1->parallel(n2))
        return nullptr;
    return n1->add_constraint(n2, t_parallel, list, false, KLN3_ALIGNMENT_NOT_SPECIFIED, 4, 4);
}

bool KLN3_d_node::add_implies(bool search)
{
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!n1 || !n2)
        return false;
    KLN3_i_partition* p = KLN3_partition_of(this);
    auto* list = p ? p->dimension_list() : nullptr;
    bool added = false;
    // The contact-angle (0x4) and ignore (0x40) marks go to implied nodes.
    auto copy_flag = [this](KLN3_d_node* to, unsigned bit) {
        const bool on = bit == 0x4u ? rnv_contact_angle() : rnv_ignore();
        if (to && on)
            to->flags_ |= bit;
    };
    if ((attributes() & 0x10u) != 0 && (implications_done_ & 0x10u) == 0) {
        implications_done_ |= 0x10u;
        KLN3_d_node* c = bond_to(n1, n2, nullptr, false, [](KLN3_d_node* e) { return e->same_type(t_concentric); });
        if (!c) {
            c = add_implied_constraint(t_concentric, list, true);
            copy_flag(c, 0x4u);
            added = added || c != nullptr;
        }
        if (c && c->add_implies(search))
            added = true;
    }
    if ((attributes() & 0x4u) != 0 && (implications_done_ & 0x4u) == 0) {
        implications_done_ |= 0x4u;
        if (!bond_to(n1, n2, nullptr, false, [](KLN3_d_node* e) { return e->type() == t_parallel; })) {
            KLN3_d_node* q = n1->impose_parallel(n2, list, this, nullptr, false, true);
            copy_flag(q, 0x4u);
            copy_flag(q, 0x40u);
            added = added || q != nullptr;
        }
    }
    if ((attributes() & 0x8u) != 0 && (implications_done_ & 0x8u) == 0) {
        KLN3_d_node* q = nullptr;
        if (search) {
            q = bond_to(n1, n2, nullptr, false, [](KLN3_d_node* e) { return e->type() == t_perpendicular; });
            copy_flag(q, 0x4u);
        }
        if (!q) {
            q = add_implied_constraint(t_perpendicular, list, true);
            copy_flag(q, 0x4u);
            added = added || q != nullptr;
        }
    }
    return added;
}

bool KLN3_d_node::implied_equal_internal_freedom(int* t1, int* t2)
{
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (!h2)
        return false;
    const int c1 = h1->applies_to();
    const int c2 = h2->applies_to();
    KLN3_g_node* n1 = h1->geometry_node();
    KLN3_g_node* n2 = h2->geometry_node();
    if (coincident()) {
        KLN3_g_node* circle = c1 == 195 && c2 == 34 ? n1 : c2 == 195 && c1 == 34 ? n2 : nullptr;
        KLN3_g_node* sphere = circle == n1 ? n2 : n1;
        if (!circle || !sphere)
            return false;
        if (!circle->coplanar(KLN3_ALIAS_PLANE, sphere, KLN3_ALIAS_CENTRE, false))
            return false;
        if (t1)
            *t1 = t_radius;
        if (t2)
            *t2 = t_radius;
        make_redundant();
        return true;
    }
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h2);
    if ((type_ == t_tangent || type_ == t_distance) && c1 == 329 && c2 == 329 && o1 && o2 &&
        o1->same_direction_class(o2)) {
        if (o1->equal_half_angle(o2))
            return false;
        if (t1)
            *t1 = t_half_angle;
        if (t2)
            *t2 = t_half_angle;
        return true;
    }
    KLN3_g_node* torus = of_kind(o1, {KLN3_GT_TORUS}) ? o1 : of_kind(o2, {KLN3_GT_TORUS}) ? o2 : nullptr;
    KLN3_g_node* sphere = of_kind(o1, {KLN3_GT_SPHERE}) ? o1 : of_kind(o2, {KLN3_GT_SPHERE}) ? o2 : nullptr;
    if (type_ == t_tangent && torus && sphere) {
        // Circles on the torus's spine that a coincidence also puts on the
        // sphere bind the sphere's radius to the minor radius.
        auto bonds_of_type = [](KLN3_g_node* g, int type, KLN3_h_node_stack* out) {
            if (!g->h_list())
                return;
            for (KLN3_node_iter it(g->h_list()); it.cur(); it.next()) {
                auto* h = static_cast<KLN3_h_node*>(it.cur());
                if (h->status() != 0)
                    break;
                if (h->dimension_node() && h->dimension_node()->type() == type)
                    out->push(h);
            }
        };
        KLN3_h_node_stack torus_bonds;
        KLN3_h_node_stack sphere_bonds;
        bonds_of_type(torus, t_tangent, &torus_bonds);
        bonds_of_type(sphere, 6, &sphere_bonds);
        std::vector<KLN3_g_node*> marked;
        for (int i = 0; i < torus_bonds.size(); ++i) {
            KLN3_h_node* h = torus_bonds[static_cast<std::uint64_t>(i)];
            KLN3_d_node* d = h ? h->dimension_node() : nullptr;
            KLN3_g_node* far = h && h->other() ? h->other()->geometry_node() : nullptr;
            if (d && of_kind(far, {KLN3_GT_CIRCLE}) && d->implied_coincident_around_spine(true))
                marked.push_back(far);
        }
        for (int i = 0; i < sphere_bonds.size(); ++i) {
            KLN3_h_node* h = sphere_bonds[static_cast<std::uint64_t>(i)];
            KLN3_g_node* far = h && h->other() ? h->other()->geometry_node() : nullptr;
            if (far && std::find(marked.begin(), marked.end(), far) != marked.end()) {
                const bool torus_first = torus == o1;
                if (t1)
                    *t1 = torus_first ? t_minor_radius : t_radius;
                if (t2)
                    *t2 = torus_first ? t_radius : t_minor_radius;
                make_redundant();
                return true;
            }
        }
    }
    return false;
}

void KLN3_d_node::add_implied_bonds()
{
    KLN3_i_partition* p = KLN3_partition_of(this);
    KLN3_g_node* axis = angle_axis();
    KLN3_idimension_system* sys = globals().idimension_system();
    if (!p || !p->preprocessing() || !axis || !sys || !sys->imply_planar_angle_perpendiculars())
        return;
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (n1)
        n1->add_constraint(axis, t_perpendicular, p->dimension_list(), false, KLN3_ALIGNMENT_NOT_SPECIFIED, 4, 4);
    if (n2)
        n2->add_constraint(axis, t_perpendicular, p->dimension_list(), false, KLN3_ALIGNMENT_NOT_SPECIFIED, 4, 4);
}

// ---- Finding existing nodes ----

KLN3_d_node* KLN3_d_node::parallel_as_well(bool all)
{
    KLN3_g_node* n1 = gact();
    if (!directed_node(n1))
        return nullptr;
    return bond_to(n1, goth(), this, all, [](KLN3_d_node* e) { return e->type() == t_parallel; });
}

KLN3_d_node* KLN3_d_node::perpendicular_as_well(bool all)
{
    KLN3_g_node* n1 = gact();
    if (!directed_node(n1))
        return nullptr;
    return bond_to(n1, goth(), this, all, [](KLN3_d_node* e) { return e->type() == t_perpendicular; });
}

bool KLN3_d_node::constrained_in_parallel(int type, KLN3_d_node** out)
{
    KLN3_d_node* d = bond_to(gact(), goth(), this, false, [type](KLN3_d_node* e) { return e->same_type(type); });
    if (out)
        *out = d;
    return d != nullptr;
}

// ---- Directions ----

bool KLN3_d_node::alignable()
{
    return type_ == t_parallel || (attributes() & 0x4u) != 0;
}

KLN3_g_node* KLN3_d_node::alignment_end(KLN3_g_node* g)
{
    // The alignment nodes of parametric ends come with their parameter
    // nodes; a node without one aligns as itself.
    return g;
}

bool KLN3_d_node::add_pi()
{
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (!h2 || !directed_node(original_node(h1)) || !directed_node(original_node(h2)))
        return false;
    auto flipped = [](KLN3_h_node* h) {
        KLN3_g_node* c = h->geometry_node();
        KLN3_g_node* o = original_node(h);
        return c && o && c != o && c->opposite_direction_alignment(o);
    };
    return flipped(h1) != flipped(h2);
}

double KLN3_d_node::parallel_weight()
{
    const double m = measured_alignment();
    switch (alignment()) {
    case KLN3_ALIGNMENT_ALIGN:
        return -10.0 - m;
    case KLN3_ALIGNMENT_ANTI_ALIGN:
        return m - 10.0;
    default:
        return std::fabs(m);
    }
}

// ---- Geometry node services of the implications ----

KLN3_d_node* KLN3_g_node::impose_parallel(KLN3_g_node* other, KLN3_d_node_list* list, KLN3_d_node* implied_by,
                                          void* stack, bool flag, bool search)
{
    (void)stack, (void)flag;
    if (!other)
        return nullptr;
    if (search)
        if (KLN3_d_node* d = bond_to(this, other, nullptr, false, [](KLN3_d_node* e) { return e->type() == t_parallel; }))
            return d;
    KLN3_d_node* d = add_constraint(other, t_parallel, list, false, KLN3_ALIGNMENT_NOT_SPECIFIED, 4, 4);
    if (d && implied_by)
        d->will_imply_status_of(implied_by, true);
    return d;
}

// ---- The bond that implies this one ----

KLN3_v_node* KLN3_d_node::directly_implying_bond()
{
    // The implied-by list names its implying nodes through implication
    // entries; a list of exactly one entry whose node is a dimension.
    KLN3_node_list* list = implied_by_list();
    if (!list || list->count() != 1)
        return nullptr;
    KLN3_d_node* d = implying_node_of(list->head());
    if (!d)
        return nullptr;
    if (d->directed_distance(nullptr, nullptr) != KLN3_NOT_DIRECTED)
        return d;
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    const bool ends_match = n1 && n2 && ((d->gact() == n1 && d->goth() == n2) || (d->gact() == n2 && d->goth() == n1));
    if (!ends_match && !d->alias_type_dnode())
        return nullptr;
    switch (type_) {
    case t_distance:
        return d->inequality_d_node() ? d : nullptr;
    case t_concentric:
        return d->coincident() || d->concentric() ? d : nullptr;
    case t_parallel:
        return d->implied_parallel() ? d : nullptr;
    case t_perpendicular:
        return (d->attributes() & 0x8u) != 0 ? d : nullptr;
    case 6:
        if (planar_coincident() && (d->equivalence_constraining() & (0x1 | 0x80)) != 0)
            return d;
        return d->coincident() || d->concentric() ? d : nullptr;
    case 8:
    case 56:
        return (d->attributes() & 0x20u) != 0 ? d : nullptr;
    case 50:
    case t_symmetry:
    case 104:
        return d->type() == 50 ? d : nullptr;
    default:
        return nullptr;
    }
}

KLN3_v_node* KLN3_d_node::implied_by_single_external()
{
    KLN3_v_node* v = directly_implying_bond();
    KLN3_d_node* d = v ? v->dnode() : nullptr;
    return d && d->dimension_data() && d->dimension_data()->external() ? d : nullptr;
}

// ---- Directions and planar subspaces ----

void KLN3_g_node::concentric_planes(KLN3_g_node_stack* out)
{
    if (!out || !h_list())
        return;
    for (KLN3_node_iter it(h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        KLN3_d_node* d = h->dimension_node();
        KLN3_g_node* other = h->other() ? h->other()->geometry_node() : nullptr;
        if (d && d->concentric() && of_kind(other, {KLN3_GT_PLANE}))
            out->push(other);
    }
}

bool KLN3_d_node::bond_directions(Orvane::kln3::zq_stl::v1::X1::stack<KLN3_parallel_class*, 128>* out)
{
    const int s = status();
    if (!out || an_angle() || s == 16 || (s >= 7 && s <= 13))
        return false;
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!n1 || !n2)
        return false;
    if (n1->type() == KLN3_GT_PLANE || n2->type() == KLN3_GT_PLANE) {
        KLN3_parallel_class* c = (n1->type() == KLN3_GT_PLANE ? n1 : n2)->parallel_class();
        if (c)
            out->push(c);
        return true;
    }
    auto push_perpendiculars = [out](KLN3_parallel_class* c) {
        bool any = false;
        if (!c)
            return false;
        for (KLN3_node_iter it(c->perp_list()); it.cur(); it.next())
            if (KLN3_parallel_class* across = static_cast<KLN3_perp_node*>(it.cur())->other_class()) {
                out->push(across);
                any = true;
            }
        return any;
    };
    auto axial = [](KLN3_g_node* g) {
        return of_kind(g, {KLN3_GT_LINE, KLN3_GT_CIRCLE, KLN3_GT_CYLINDER, KLN3_GT_CIRCULAR_PATTERN});
    };
    auto line_like = [&axial](KLN3_g_node* g) {
        return axial(g) || of_kind(g, {KLN3_GT_SWEEP_SURFACE, KLN3_GT_SWEEP_SPLINE_SURFACE});
    };
    if (axial(n1) && (attributes() & 0x2u) != 0 && !minimum())
        return push_perpendiculars(n1->parallel_class());
    const bool l1 = line_like(n1);
    const bool l2 = line_like(n2);
    if (l1 && l2) {
        KLN3_parallel_class* c1 = n1->parallel_class();
        if (!c1)
            return false;
        KLN3_parallel_class* candidate = nullptr;
        if (n1->parallel(n2)) {
            KLN3_g_node* plane = n1->common_plane(n2);
            if (!plane)
                return push_perpendiculars(c1);
            candidate = plane->parallel_class() ? c1->mutual_perpendicular(plane->parallel_class(), n1->graph_num())
                                                : nullptr;
        } else {
            candidate = n2->parallel_class() ? c1->mutual_perpendicular(n2->parallel_class(), n1->graph_num())
                                             : nullptr;
        }
        if (!candidate)
            return false;
        out->push(candidate);
        return true;
    }
    if (l1)
        return push_perpendiculars(n1->parallel_class());
    if (l2)
        return push_perpendiculars(n2->parallel_class());
    return false;
}

KLN3_g_node* KLN3_d_node::planar_subspace()
{
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!n1 || !n2)
        return nullptr;
    KLN3_g_node_stack first;
    KLN3_g_node_stack second;
    n1->concentric_planes(&first);
    n2->concentric_planes(&second);
    if (first.size() == 0 || second.size() == 0)
        return nullptr;
    auto is_target = [&second](KLN3_g_node* g) {
        for (int i = 0; i < second.size(); ++i)
            if (second[static_cast<std::uint64_t>(i)] == g)
                return true;
        return false;
    };
    // Last collected first; each hunt walks planes over same-centre bonds
    // whose far half-bond is active, and stops at a plane of the second end.
    for (int i = 0; i < first.size(); ++i) {
        KLN3_g_node* start = first[static_cast<std::uint64_t>(i)];
        std::vector<KLN3_g_node*> visited{start};
        std::vector<KLN3_g_node*> frontier{start};
        while (!frontier.empty()) {
            KLN3_g_node* plane = frontier.back();
            frontier.pop_back();
            if (is_target(plane))
                return start;
            if (!plane->h_list())
                continue;
            for (KLN3_node_iter it(plane->h_list()); it.cur(); it.next()) {
                auto* h = static_cast<KLN3_h_node*>(it.cur());
                KLN3_d_node* d = h->dimension_node();
                KLN3_h_node* o = h->other();
                KLN3_g_node* next = o ? o->geometry_node() : nullptr;
                if (!d || !o || o->status() != 0 || (d->attributes() & 0x2u) == 0 || d->minimum() ||
                    !of_kind(next, {KLN3_GT_PLANE}))
                    continue;
                if (std::find(visited.begin(), visited.end(), next) != visited.end())
                    continue;
                visited.push_back(next);
                frontier.push_back(next);
            }
        }
    }
    return nullptr;
}

// ---- Whether an implied perpendicularity is forced elsewhere ----

namespace {

using h_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_h_node*, 128>;

// Explores the parallel family of g over active parallels, collecting the
// half-bonds of the purely angular dimensions met; the fixed node of the
// family, or null.
KLN3_g_node* explore_parallel_family(KLN3_g_node* g, h_stack* collected)
{
    KLN3_parallel_tree tree(g, nullptr, collected, nullptr, false, false, false, nullptr);
    KLN3_active_search search(g->globals(), nullptr);
    search.search(g, &tree);
    return tree.found_node();
}

} // namespace

bool KLN3_d_node::check_implied_perp()
{
    if ((attributes() & 0x8u) == 0)
        return true;
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!n1 || !n2 || !n1->perpendicular(n2, false, false))
        return false;
    h_stack stacks[2];
    bool fixed_family = false;
    KLN3_g_node* ends[2] = {n1, n2};
    for (int i = 0; i < 2; ++i) {
        KLN3_g_node* fixed = explore_parallel_family(ends[i], &stacks[i]);
        if (!fixed)
            continue;
        fixed_family = true;
        // The other fixed nodes of its list parallel to it join the family.
        if (KLN3_node_list* list = fixed->owner()) {
            for (KLN3_node_iter it(list); it.cur(); it.next()) {
                auto* b = dynamic_cast<KLN3_g_node*>(it.cur());
                if (b && b != fixed && b->fixed_not_dragged() && b->parallel(fixed))
                    explore_parallel_family(b, &stacks[i]);
            }
        }
    }
    if (fixed_family)
        return true;
    auto holds = [](const h_stack& s, KLN3_h_node* h) {
        for (int k = 0; k < s.size(); ++k)
            if (s[static_cast<std::uint64_t>(k)] == h)
                return true;
        return false;
    };
    for (int k = 0; k < stacks[0].size(); ++k) {
        KLN3_h_node* h = stacks[0][static_cast<std::uint64_t>(k)];
        KLN3_d_node* d = h ? h->dimension_node() : nullptr;
        if (d && d->type() == t_perpendicular && holds(stacks[1], h->other()))
            return true;
    }
    // The symmetry-pair search of the symmetry nodes would be asked next;
    // it is not part of this system yet.
    return false;
}
