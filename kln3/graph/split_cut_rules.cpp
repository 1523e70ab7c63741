// Whether a cut may be made, what the components around it hold, and which
// relation ties the two nodes of a separation pair.

#include "kln3/analysis/type_class.h"
#include "kln3/base/idimension_system.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/set_tt_class.h"
#include "kln3/graph/split.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/solve/set_g_node.h"

#include <cmath>

namespace {

using namespace KLN3_split_types;

KLN3_d_node* arc_dimension(KLN3_split_edge* arc)
{
    return arc && !arc->is_virtual() && arc->bond ? arc->bond->d_node() : nullptr;
}

// The two geometry nodes at the ends of a dimension.
void dimension_ends(KLN3_d_node* d, KLN3_g_node** g1, KLN3_g_node** g2)
{
    KLN3_h_node* h = d->active();
    *g1 = h ? h->gnode() : nullptr;
    *g2 = h && h->other() ? h->other()->gnode() : nullptr;
}

bool resolve_singular(KLN3_kln_globals& g)
{
    KLN3_idimension_system* system = g.idimension_system();
    return system ? system->resolve_singular_subsystems() : true;
}

// Whether the axes of two line-like geometries meet: they lie in one plane
// (the gap along their common normal is within the linear resolution) and
// are not parallel.
bool centres_intersect(KLN3_kln_globals& g, KLN3_geometry* a, KLN3_geometry* b)
{
    const KLN3_vec_3d pa = a->value();
    const KLN3_vec_3d pb = b->value();
    const KLN3_dir_3d da = a->direction();
    const KLN3_dir_3d db = b->direction();
    const double nx = da.y() * db.z() - da.z() * db.y();
    const double ny = da.z() * db.x() - da.x() * db.z();
    const double nz = da.x() * db.y() - da.y() * db.x();
    const double n = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (!(n > g.resnor()))
        return false;
    const double gap = ((pb.x() - pa.x()) * nx + (pb.y() - pa.y()) * ny + (pb.z() - pa.z()) * nz) / n;
    return std::fabs(gap) <= g.resabs();
}

} // namespace

KLN3_d_node* KLN3_split::pair_measure(KLN3_split_component* c, KLN3_g_node* a, KLN3_g_node* b)
{
    if (c->type != KLN3_SPLIT_BOND)
        return nullptr;
    const auto matches = [](KLN3_g_node* end, KLN3_g_node* node) {
        if (!end || !node)
            return false;
        if (end == node || end->splitting_equivalent(node))
            return true;
        return end->a_line() && node->a_line() && end->parallel(node);
    };
    KLN3_d_node* taken = nullptr;
    for (KLN3_node_iter it(&c->edges); it.cur(); it.next()) {
        KLN3_d_node* d = arc_dimension(static_cast<KLN3_split_edge_wrapper_node*>(it.cur())->edge);
        if (!d || d->purely_angular())
            continue;
        KLN3_g_node *g1, *g2;
        dimension_ends(d, &g1, &g2);
        if (!((matches(g1, a) && matches(g2, b)) || (matches(g1, b) && matches(g2, a))))
            continue;
        if (!taken) {
            taken = d;
            continue;
        }
        if (d->type() != taken->type())
            return nullptr;
        const bool better = (d->active_active() && !d->renormalised()) || d->was_inside_set();
        const bool worse = !taken->active_active() || taken->renormalised();
        if (better && worse)
            taken = d;
    }
    return taken;
}

int KLN3_split::measure_kinds(KLN3_split_component* c)
{
    if (c->type != KLN3_SPLIT_BOND)
        return 0;
    bool distance_seen = false;
    bool angle_seen = false;
    for (KLN3_node_iter it(&c->edges); it.cur(); it.next()) {
        KLN3_d_node* d = arc_dimension(static_cast<KLN3_split_edge_wrapper_node*>(it.cur())->edge);
        if (!d)
            continue;
        const int t = d->effective_type();
        distance_seen = distance_seen || t == distance;
        angle_seen = angle_seen || t == angle;
        if (distance_seen && angle_seen)
            return 3;
    }
    return distance_seen ? 1 : angle_seen ? 2 : 0;
}

bool KLN3_split::spline_direction_bond(KLN3_split_component* c)
{
    for (KLN3_node_iter it(&c->edges); it.cur(); it.next()) {
        KLN3_split_edge* arc = static_cast<KLN3_split_edge_wrapper_node*>(it.cur())->edge;
        if (!arc || arc->is_virtual() || !arc->source->node)
            continue;
        KLN3_g_node* g = arc->source->node->gnode();
        KLN3_g_node* original = g ? g->original_g() : nullptr;
        if (!original || original->type() != KLN3_GT_SPLINE_CURVE)
            continue;
        const int n = original->n_active();
        int i = 0;
        for (KLN3_node_iter h(original->h_list()); h.cur() && i < n; h.next(), ++i)
            if (static_cast<KLN3_h_node*>(h.cur())->d_node()->directional_component())
                return true;
    }
    return false;
}

bool KLN3_split::one_point_splittable(KLN3_g_node* n)
{
    KLN3_split_vertex* v = n->split_vertex();
    if (v && !v->splittable)
        return false;
    switch (n->type()) {
    case KLN3_GT_POINT:
    case KLN3_GT_LINE:
    case KLN3_GT_CIRCLE:
    case KLN3_GT_PLANE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE:
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SPIN_SURFACE:
    case KLN3_GT_PARAMETRIC_SURFACE:
    case KLN3_GT_SPLINE_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE: return true;
    default: return false;
    }
}

bool KLN3_split::two_point_splittable(KLN3_g_node* a, KLN3_g_node* b)
{
    if (a->directed() && b->directed() && a->parallel(b))
        return false;
    return a->pair_splittable(b);
}

bool KLN3_split::drag_pair_conflict(KLN3_g_node* dragged, KLN3_g_node* other)
{
    if (!dragged->a_line() || !dragged->being_dragged())
        return false;
    if (other->directed() && dragged->parallel(other))
        return true;
    return other->a_plane() && dragged->perpendicular(other);
}

bool KLN3_split::planar_angle_between(KLN3_split_vertex* va, KLN3_split_vertex* vb)
{
    for (KLN3_split_vertex* from : {va, vb}) {
        KLN3_split_vertex* to = from == va ? vb : va;
        for (KLN3_node_iter it(&from->arcs); it.cur(); it.next()) {
            auto* arc = static_cast<KLN3_split_edge*>(it.cur());
            if (arc->target == to && arc->bond && arc->bond->d_node()->valid_planar_angle())
                return true;
        }
    }
    return false;
}

bool KLN3_split::inequality_between(KLN3_split_vertex* va, KLN3_split_vertex* vb)
{
    for (KLN3_split_vertex* from : {va, vb}) {
        KLN3_split_vertex* to = from == va ? vb : va;
        for (KLN3_node_iter it(&from->arcs); it.cur(); it.next()) {
            auto* arc = static_cast<KLN3_split_edge*>(it.cur());
            if (arc->target == to && arc->bond && arc->bond->d_node()->has_inequality(nullptr))
                return true;
        }
    }
    return false;
}

bool KLN3_split::pair_geometry_ok(KLN3_g_node* a, KLN3_g_node* b)
{
    KLN3_kln3_globals& g = a->kln3_globals();
    KLN3_geometry* ga = a->geometry();
    KLN3_geometry* gb = b->geometry();
    if (!ga || !gb)
        return true;
    if (a->directed() && b->directed()) {
        if (!resolve_singular(g) && a->centre_a_line() && b->centre_a_line() &&
            ga->coincident(KLN3_ALIAS_NONE, gb, KLN3_ALIAS_NONE))
            return false;
        if (a->parallel(b) || a->perpendicular(b))
            return true;
        const KLN3_dir_3d da = ga->direction();
        const KLN3_dir_3d db = gb->direction();
        if (((a->a_plane() && b->centre_a_line()) || (b->a_plane() && a->centre_a_line())) &&
            da.perpendicular(g, db))
            return false;
        return !da.parallel(g, db);
    }
    const bool coincide = ga->coincident(KLN3_ALIAS_CENTRE, gb, KLN3_ALIAS_CENTRE);
    if (a->a_alias_point() && b->a_alias_point() && coincide)
        return false;
    if (resolve_singular(g))
        return true;
    if ((a->centre_a_line() && b->a_alias_point()) || (b->centre_a_line() && a->a_alias_point()))
        return !coincide;
    return true;
}

bool KLN3_g_node::pair_splittable(KLN3_g_node* b)
{
    KLN3_g_node* a = this;
    if (!a->splittable() || !b->splittable())
        return false;
    KLN3_split_vertex* va = a->split_vertex();
    KLN3_split_vertex* vb = b->split_vertex();
    if ((va && !va->splittable) || (vb && !vb->splittable))
        return false;
    if (a->n_parameters(false) > 0 || b->n_parameters(false) > 0)
        return false;
    if (KLN3_split::drag_pair_conflict(a, b) || KLN3_split::drag_pair_conflict(b, a))
        return false;
    if (va && vb && (KLN3_split::planar_angle_between(va, vb) || KLN3_split::inequality_between(va, vb)))
        return false;
    if (!KLN3_split::pair_geometry_ok(a, b))
        return false;
    g_node_stack ea;
    g_node_stack eb;
    a->get_splitting_equivalent(&ea);
    b->get_splitting_equivalent(&eb);
    bool shared_set = false;
    for (KLN3_g_node* x : ea)
        for (KLN3_g_node* y : eb)
            if (x->still_in_set() && y->still_in_set() && x->set() && x->set() == y->set())
                shared_set = true;
    if (!shared_set)
        return true;
    // Fixed geometry on both sides holds the pair apart all the same.
    const auto holds_fixed = [](g_node_stack& side) {
        for (KLN3_g_node* x : side)
            if (x->fixed_type(false) > 2 && (!x->set() || x->set()->fixed_type(false) > 2))
                return true;
        return false;
    };
    return holds_fixed(ea) && holds_fixed(eb);
}

int KLN3_d_node::relation_type(KLN3_g_node* a, int alias_a, KLN3_g_node* b, int alias_b)
{
    const int t = type();
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    KLN3_g_node* e1 = h1 ? h1->gnode() : nullptr;
    KLN3_g_node* e2 = h2 ? h2->gnode() : nullptr;
    const auto eq = [](KLN3_g_node* x, KLN3_g_node* y) { return x && y && (x == y || x->splitting_equivalent(y)); };
    if (t == KLN3_split_types::concentric || t == KLN3_split_types::coincident || t == KLN3_split_types::intersect) {
        if (!e1 || !e2)
            return 0;
        const int t1 = to_alias_type(e1);
        const int t2 = to_alias_type(e2);
        if (eq(e1, a) && eq(e2, b) && t1 == alias_a && t2 == alias_b)
            return t;
        if (eq(e1, b) && eq(e2, a) && t1 == alias_b && t2 == alias_a)
            return t;
        return 0;
    }
    if (t == KLN3_split_types::tangent) {
        if (!e1 || !e2)
            return 0;
        const int c1 = h1->applies_to();
        const int c2 = h2->applies_to();
        if (a->correct_equivalent(c1, e1) && b->correct_equivalent(c2, e2))
            return t;
        if (b->correct_equivalent(c1, e1) && a->correct_equivalent(c2, e2))
            return t;
        return 0;
    }
    return t;
}

int KLN3_split::existing_bond_type(KLN3_g_node* a, int alias_a, KLN3_g_node* b, int alias_b)
{
    KLN3_split_vertex* va = a->split_vertex();
    KLN3_split_vertex* vb = b->split_vertex();
    if (!va || !vb)
        return 0;
    for (KLN3_node_iter it(&va->arcs); it.cur(); it.next()) {
        auto* arc = static_cast<KLN3_split_edge*>(it.cur());
        if (arc->target != vb || !arc->bond)
            continue;
        KLN3_d_node* d = arc->bond->d_node();
        if (d->effective_type() == distance)
            return d->relation_type(a, alias_a, b, alias_b);
    }
    return 0;
}

int KLN3_split::pair_relation(int* out_kind, KLN3_d_node* w, KLN3_g_node* a, KLN3_g_node* b, bool angles_ignored,
                              int* second_kind, int* second_type, unsigned char* parametric, bool force_fixed,
                              int alias_a, int alias_b)
{
    *out_kind = 1;
    *second_kind = 0;
    *second_type = 0;
    if (parametric)
        *parametric = 0;
    KLN3_g_node* oa = a->original_g();
    KLN3_g_node* ob = b->original_g();
    const bool fixed = (oa->fixed_not_dragged() && ob->fixed_not_dragged()) || force_fixed;
    KLN3_geometry* ga = oa->geometry();
    KLN3_geometry* gb = ob->geometry();
    if (!ga || !gb)
        return 0;
    const auto C = [&](int i, int j) {
        return ga->coincident(static_cast<KLN3_alias_type>(i), gb, static_cast<KLN3_alias_type>(j));
    };
    const bool P = ga->parallel(gb);
    const bool Perp = ga->perpendicular(gb);
    const bool X = centres_intersect(kln3_globals(), ga, gb);
    const int R = w ? w->relation_type(a, alias_a, b, alias_b) : 0;
    const int D = angles_ignored ? directed_distance : 0;

    bool same = false;
    bool perp = false;
    int ang = angle;
    if (a->directed() && b->directed()) {
        same = a->same_direction_class(b);
        if (fixed) {
            perp = Perp;
        } else {
            KLN3_set_tt_class scope(kln3_globals(), 0);
            KLN3_type_class* ca = a->direction_class();
            KLN3_type_class* cb = b->direction_class();
            perp = ca && cb && ca->perpendicular(cb, false) != nullptr;
        }
        ang = perp ? perpendicular : angle;
    }
    if (a->position_only_partner() || b->position_only_partner()) {
        if (!a->directed() || !b->directed())
            return no_bond;
        return same ? parallel : ang;
    }
    const auto second = [&](int kind, int type) {
        *second_kind = kind;
        *second_type = type;
    };
    // The entry "free A" of the table.
    const auto free_a = [&]() {
        if (R == concentric || R == coincident)
            *out_kind = 2;
        if (R != 0 && R != tangent)
            return R;
        if (D == directed_distance) {
            *out_kind = 2;
            return D;
        }
        return R;
    };
    // A point (or sphere) against a line-like end: coincident centres, or
    // a directed distance when angles are ignored.
    const auto point_line_fixed = [&]() {
        if (C(1, 1)) {
            *out_kind = 2;
            return concentric;
        }
        if (D)
            *out_kind = 2;
        return D;
    };
    const auto point_cylinder_fixed = [&](bool on_surface) {
        if (C(1, 1)) {
            *out_kind = 2;
            return concentric;
        }
        int r = on_surface ? coincident : 0;
        if (D) {
            *out_kind = 2;
            r = D;
        }
        return r;
    };
    const auto point_cylinder_free = [&]() {
        if (R == concentric) {
            *out_kind = 2;
            return R;
        }
        if (R != 0 && R != coincident)
            return R;
        if (D) {
            *out_kind = 2;
            return D;
        }
        return R;
    };
    const auto point_sphere = [&](bool on_surface) {
        if (D) {
            *out_kind = 3;
            return D;
        }
        if (fixed)
            return on_surface ? coincident : 0;
        return R;
    };
    const auto line_line_fixed = [&](bool on_surface) {
        if (P) {
            second(2, parallel);
            return D ? D : (on_surface ? coincident : 0);
        }
        second(1, Perp ? perpendicular : angle);
        return X ? intersect : 0;
    };
    const auto line_line_free = [&]() {
        if (same) {
            second(2, parallel);
            return D;
        }
        second(1, ang);
        return R;
    };
    const auto line_circle_free = [&]() {
        if (same) {
            second(2, parallel);
            return D;
        }
        return 0;
    };
    const auto circle_line_fixed = [&]() {
        if (C(1, 1)) {
            second(2, parallel);
            return concentric;
        }
        if (P) {
            second(2, parallel);
            return D;
        }
        return 0;
    };
    const auto line_plane = [&]() {
        if (fixed) {
            if (Perp) {
                second(1, perpendicular);
                return C(1, 1) ? concentric : 0;
            }
            if (P) {
                *out_kind = 2;
                return parallel;
            }
            return angle;
        }
        if (perp) {
            second(1, perpendicular);
            return R;
        }
        if (same) {
            *out_kind = 2;
            return parallel;
        }
        return angle;
    };
    const auto circle_plane = [&]() {
        if (fixed) {
            if (Perp) {
                second(1, perpendicular);
                return C(1, 1) ? concentric : 0;
            }
            return 0;
        }
        if (perp) {
            second(1, perpendicular);
            return R;
        }
        return 0;
    };

    const int ta = ga->alias_type(static_cast<KLN3_alias_type>(alias_a));
    const int tb = gb->alias_type(static_cast<KLN3_alias_type>(alias_b));
    switch (ta) {
    case KLN3_GT_POINT:
        switch (tb) {
        case KLN3_GT_POINT:
            if (D)
                *out_kind = 3;
            return D;
        case KLN3_GT_LINE: return fixed ? point_line_fixed() : free_a();
        case KLN3_GT_CIRCLE:
            if (!fixed)
                return 0;
            if (C(4, 4)) {
                *out_kind = 2;
                return coincident;
            }
            if (C(4, 1)) {
                *out_kind = 2;
                return concentric;
            }
            return 0;
        case KLN3_GT_PLANE: return fixed ? (C(1, 1) ? concentric : 0) : R;
        case KLN3_GT_CYLINDER: return fixed ? point_cylinder_fixed(C(1, 4)) : point_cylinder_free();
        case KLN3_GT_SPHERE: return point_sphere(C(1, 4));
        case KLN3_GT_PARAMETRIC_CURVE:
        case KLN3_GT_SPLINE_CURVE:
            if (parametric)
                *parametric = 1;
            return coincident;
        default: return 0;
        }
    case KLN3_GT_LINE:
        switch (tb) {
        case KLN3_GT_POINT:
        case KLN3_GT_SPHERE: return fixed ? point_line_fixed() : free_a();
        case KLN3_GT_LINE: return fixed ? line_line_fixed(false) : line_line_free();
        case KLN3_GT_CIRCLE:
            if (fixed) {
                if (P) {
                    second(2, parallel);
                    return D;
                }
                return 0;
            }
            return line_circle_free();
        case KLN3_GT_PLANE: return line_plane();
        case KLN3_GT_CYLINDER: return fixed ? line_line_fixed(C(1, 4)) : line_line_free();
        default: return 0;
        }
    case KLN3_GT_CIRCLE:
        switch (tb) {
        case KLN3_GT_POINT:
            if (!fixed)
                return 0;
            if (C(4, 4)) {
                *out_kind = 2;
                return coincident;
            }
            if (C(1, 4)) {
                *out_kind = 2;
                return concentric;
            }
            return 0;
        case KLN3_GT_LINE:
        case KLN3_GT_CYLINDER: return fixed ? circle_line_fixed() : line_circle_free();
        case KLN3_GT_PLANE: return circle_plane();
        default: return 0;
        }
    case KLN3_GT_PLANE:
        switch (tb) {
        case KLN3_GT_POINT:
        case KLN3_GT_SPHERE: return fixed ? (C(1, 1) ? concentric : 0) : R;
        case KLN3_GT_LINE:
        case KLN3_GT_CYLINDER: return line_plane();
        case KLN3_GT_CIRCLE: return circle_plane();
        case KLN3_GT_PLANE:
            if (fixed ? Perp : perp)
                return perpendicular;
            if (fixed ? P : same) {
                second(2, parallel);
                return 0;
            }
            return angle;
        case KLN3_GT_SWEEP_SURFACE:
        case KLN3_GT_SWEEP_SPLINE_SURFACE: return fixed && P ? parallel : 0;
        default: return 0;
        }
    case KLN3_GT_CYLINDER:
        switch (tb) {
        case KLN3_GT_POINT: {
            int r = fixed ? point_cylinder_fixed(C(4, 1)) : point_cylinder_free();
            if (C(1, 1))
                r = concentric;
            return r;
        }
        case KLN3_GT_LINE:
            if (fixed) {
                if (P) {
                    second(2, parallel);
                    return D ? D : (C(4, 1) ? coincident : 0);
                }
                second(1, Perp ? perpendicular : angle);
                return X ? intersect : 0;
            }
            return line_line_free();
        case KLN3_GT_CIRCLE: {
            int r = fixed ? circle_line_fixed() : line_circle_free();
            if (C(1, 1))
                r = concentric;
            return r;
        }
        case KLN3_GT_PLANE: return line_plane();
        case KLN3_GT_CYLINDER: return fixed ? line_line_fixed(false) : line_line_free();
        case KLN3_GT_SPHERE: return fixed ? point_line_fixed() : free_a();
        default: return 0;
        }
    case KLN3_GT_SPHERE:
        switch (tb) {
        case KLN3_GT_POINT:
        case KLN3_GT_SPHERE: return point_sphere(C(1, 4));
        case KLN3_GT_LINE:
        case KLN3_GT_CYLINDER: return fixed ? point_line_fixed() : free_a();
        case KLN3_GT_PLANE: return fixed ? (C(1, 1) ? concentric : 0) : R;
        default: return 0;
        }
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
        if (parametric)
            *parametric = 1;
        return tb == KLN3_GT_POINT ? coincident : 0;
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
        if (fixed && b->directed()) {
            if (P)
                second(2, parallel);
            else
                second(1, Perp ? perpendicular : angle);
        }
        if (parametric)
            *parametric = 1;
        if (fixed)
            return tb == KLN3_GT_PLANE && *second_type != perpendicular ? no_bond : 0;
        return tb == KLN3_GT_PLANE ? no_bond : 0;
    default: return 0;
    }
}
