#include "kln3/nodes/bond_comparison.h"

#include "kln3/base/angle.h"
#include "kln3/base/cir_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/place/geo_3d.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/dimension_end.h"
#include "kln3/geometry/geometry.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/star_node.h"

#include <cmath>
#include <utility>

namespace {

constexpr double pi = 3.141592653589793;

KLN3_geometry* geometry_at(KLN3_h_node* h)
{
    KLN3_g_node* g = h ? h->geometry_node() : nullptr;
    return g ? g->geometry() : nullptr;
}

int alignment_sign_at(KLN3_h_node* h)
{
    KLN3_geometry* g = geometry_at(h);
    return g ? g->direction_alignment_sign() : 0;
}

// Both set and different.
bool set_and_differ(int a, int b)
{
    return a != 0 && b != 0 && a != b;
}

int type_of(KLN3_g_node* g)
{
    return g ? static_cast<int>(g->type()) : -1;
}

} // namespace

bool KLN3_bond_comparison::same_applies_to(KLN3_h_node* h, KLN3_h_node* k)
{
    return h && k && h->applies_to() == k->applies_to();
}

bool KLN3_bond_comparison::duplicate_bonds()
{
    if (!first || !second)
        return false;
    KLN3_d_node* d_a = first->dimension_node();
    KLN3_d_node* d_b = second->dimension_node();
    if (d_a == d_b)
        return true;
    if (!d_a->rigid() || !d_b->rigid())
        return false;
    if (d_a->star_d_node() || d_b->star_d_node())
        return star_bonds_equivalent(d_a->star_d_node(), d_b->star_d_node());
    if (!(d_a->incidence() && d_b->incidence()) && !d_a->equivalent_to_type(d_b->type()))
        return false;
    KLN3_h_node* far_a = first->other();
    KLN3_h_node* far_b = second->other();
    if (!same_applies_to(first, second) || !same_applies_to(far_a, far_b))
        return false;

    const double tol = d_a->an_angle() ? globals.resnor() : globals.resabs();
    double va = 0.0;
    double vb = 0.0;
    if (!d_a->value(&va) || !d_b->value(&vb))
        return false;
    if (d_a->type() == 1) {
        // An angle measured against the opposite sense at one end only is
        // pi away from the same angle.
        const int s1 = alignment_sign_at(first), s2 = alignment_sign_at(second);
        const int s3 = alignment_sign_at(far_a), s4 = alignment_sign_at(far_b);
        if ((s1 == s2) != (s3 == s4))
            vb += pi;
        const double a = std::fabs(KLN3_map_into_range(va, -pi, pi));
        const double b = KLN3_map_into_range(vb, -pi, pi);
        if (!(std::fabs(a - std::fabs(b)) < tol))
            return false;
    } else if (!(std::fabs(va - vb) < tol)) {
        return false;
    }
    if (senses_conflict())
        return false;
    if (!check_loci)
        return true;
    return same_contact_loci(first, second) && same_contact_loci(far_a, far_b);
}

bool KLN3_bond_comparison::senses_conflict()
{
    KLN3_d_node* d_a = first->dimension_node();
    KLN3_d_node* d_b = second->dimension_node();
    if (d_a->surface_orientable() && set_and_differ(d_a->surface_orientation(false), d_b->surface_orientation(false)))
        return true;
    if (d_a->alignable() && set_and_differ(d_a->alignment(), d_b->alignment()))
        return true;
    KLN3_dimension_data* dd_a = d_a->dimension_data();
    KLN3_dimension_data* dd_b = d_b->dimension_data();
    if (!dd_a)
        return false;
    const bool a_first = first == d_a->active();
    const bool b_first = second == d_b->active();
    if (dd_b) {
        if (dd_a->has_half_space(geometry_at(first), a_first) &&
            set_and_differ(dd_a->half_space(a_first), dd_b->half_space(b_first)))
            return true;
        if (dd_a->has_half_space(geometry_at(first->other()), !a_first) &&
            set_and_differ(dd_a->half_space(!a_first), dd_b->half_space(!b_first)))
            return true;
        if (d_a->type() == 7) {
            const KLN3_tan_alignment ta = dd_a->tan_alignment();
            const KLN3_tan_alignment tb = dd_b->tan_alignment();
            if (ta != KLN3_TAN_ALIGNMENT_FREE && tb != KLN3_TAN_ALIGNMENT_FREE && ta != tb)
                return true;
        }
    }
    return false;
}

bool KLN3_bond_comparison::star_bonds_equivalent(KLN3_star_d_node* s_a, KLN3_star_d_node* s_b)
{
    if (!s_a || !s_b || s_a->type() != s_b->type())
        return false;
    KLN3_star_node* n_a = s_a->star_node();
    KLN3_star_node* n_b = s_b->star_node();
    if (!n_a || !n_b)
        return false;
    KLN3_rigid_star_node* r_a = n_a->rigid_star_node();
    KLN3_rigid_star_node* r_b = n_b->rigid_star_node();
    if (type_of(n_a->third_node()) != type_of(n_b->third_node()))
        return false;
    if (!r_a && !r_b)
        return true;
    // Rigid stars are compared by their components, multipliers and
    // senses, which the rigid stars do not record yet: they are never
    // taken for duplicates.
    return false;
}

bool KLN3_bond_comparison::same_contact_loci(KLN3_h_node* h, KLN3_h_node* k)
{
    if (!h || !k || !h->other() || !k->other())
        return false;
    KLN3_g_node* oh = h->original_geometry_node();
    KLN3_g_node* ohf = h->other()->original_geometry_node();
    KLN3_g_node* ok = k->original_geometry_node();
    KLN3_g_node* okf = k->other()->original_geometry_node();
    if (!oh || !ohf || !ok || !okf)
        return false;
    const int th = type_of(oh), thf = type_of(ohf);
    if (th == 10 || th == 13 || thf == 10 || thf == 13 || type_of(ok) == 10 || type_of(okf) == 10)
        return false;
    KLN3_d_node* d_h = h->dimension_node();
    KLN3_d_node* d_k = k->dimension_node();
    auto status = [](KLN3_d_node* d, KLN3_g_node* own, KLN3_g_node* other) {
        return static_cast<int>(KLN3_help_point_status(static_cast<KLN3_geometry_type>(d->dimensioned_to(own)),
                                                       static_cast<dimension_type>(d->type()),
                                                       static_cast<KLN3_geometry_type>(d->dimensioned_to(other))));
    };
    const int st_h = status(d_h, oh, ohf);
    const int st_k = status(d_k, ok, okf);
    if (st_h == 1 && st_k == 1)
        return true;
    if (st_h == 8 || st_h == 10 || st_k == 8 || st_k == 10)
        return false;
    const bool h_points = !(st_h == 1 || st_h == 16);
    const bool k_points = !(st_k == 1 || st_k == 16);
    if (h_points != k_points)
        return false;
    // Ends that use help points are compared through the loci of their
    // dimension points, which the dimension data does not place yet: such
    // bonds are not confirmed as duplicates.
    return false;
}

// Contact loci.

namespace {

struct axis_of {
    KLN3_vec_3d base;
    KLN3_vec_3d dir;  // unit
};

axis_of axis(KLN3_geometry* g)
{
    const KLN3_dir_3d d = g->direction();
    return axis_of{g->value(), KLN3_vec_3d(d.x(), d.y(), d.z())};
}

KLN3_vec_3d foot(const axis_of& a, const KLN3_vec_3d& p)
{
    return a.base + a.dir * ((p - a.base) % a.dir);
}

double distance_from(const axis_of& a, const KLN3_vec_3d& p)
{
    return (p - foot(a, p)).length();
}

bool same_axis(KLN3_g3_globals& g, const axis_of& a, const axis_of& b)
{
    return (a.dir * b.dir).length() < g.resnor() && distance_from(a, b.base) < g.resabs();
}

KLN3_geo_3d* circle(KLN3_g3_globals& g, const KLN3_vec_3d& centre, const KLN3_vec_3d& normal, double r)
{
    return new KLN3_cir_3d(g, centre, ::normal(g, normal), r);
}

KLN3_geo_3d* line(KLN3_g3_globals& g, const KLN3_vec_3d& through, const KLN3_vec_3d& along)
{
    return new KLN3_ray_3d(through, ::normal(g, along));
}

} // namespace

void KLN3_bond_comparison::contact_loci(int y, KLN3_h_node* h, const KLN3_vec_3d& p, const KLN3_vec_3d& q,
                                        KLN3_geo_3d** out_h, KLN3_geo_3d** out_far)
{
    *out_h = nullptr;
    *out_far = nullptr;
    KLN3_geo_3d* at_a = nullptr;
    KLN3_geo_3d* at_b = nullptr;
    KLN3_g_node* a_node = h ? h->geometry_node() : nullptr;
    KLN3_g_node* b_node = h && h->other() ? h->other()->geometry_node() : nullptr;
    if (y != 0 && a_node && b_node && a_node->geometry() && b_node->geometry()) {
        KLN3_d_node* d = h->dimension_node();
        int ta = d->dimensioned_to(a_node);
        int tb = d->dimensioned_to(b_node);
        KLN3_vec_3d pa = p, qb = q;
        const bool swapped = ta > tb;
        if (swapped) {
            std::swap(ta, tb);
            std::swap(a_node, b_node);
            std::swap(pa, qb);
        }
        KLN3_g3_globals& g = globals;
        KLN3_geometry* a = a_node->geometry();
        KLN3_geometry* b = b_node->geometry();
        const axis_of ax = axis(a);
        const axis_of bx = axis(b);
        if (y == 2 && ta == 2 && (tb == 7 || tb == 8)) {
            if (same_axis(g, ax, bx)) {
                at_a = circle(g, foot(ax, pa), ax.dir, distance_from(ax, pa));
                at_b = circle(g, foot(ax, qb), ax.dir, distance_from(ax, qb));
            }
        } else if (y == 2 && ta == 4 && tb == 7) {
            const double r = distance_from(bx, qb);
            const KLN3_vec_3d c = b->torus_centre();
            at_a = circle(g, c - ax.dir * ((c - ax.base) % ax.dir), ax.dir, r);
            at_b = circle(g, foot(bx, qb), bx.dir, r);
        } else if (y == 2 && ta == 5 && tb == 7) {
            if (same_axis(g, ax, bx)) {
                at_a = circle(g, foot(ax, b->torus_centre()), ax.dir, a->cylinder_radius());
                at_b = circle(g, b->torus_centre(), bx.dir, distance_from(bx, qb));
            }
        } else if (y == 2 && ta == 7 && tb == 7) {
            if (same_axis(g, ax, bx)) {
                at_a = circle(g, foot(ax, pa), ax.dir, distance_from(ax, pa));
                at_b = circle(g, foot(ax, qb), ax.dir, distance_from(ax, qb));
            }
        } else if (y == 1 && ta == 1 && tb == 4) {
            at_a = line(g, pa, ax.dir);
            at_b = line(g, qb, ax.dir);
        } else if (y == 1 && ta == 4 && (tb == 5 || tb == 12 || tb == 16)) {
            at_a = line(g, pa, bx.dir);
            at_b = line(g, qb, bx.dir);
        } else if (y == 1 && ta == 5 && tb == 5) {
            at_a = line(g, pa, ax.dir);
            at_b = line(g, qb, bx.dir);
        }
        // Torus against cone and the cone's parameter lines need the cone's
        // radius and parameter line at a point, which the cone primitive
        // does not give yet: those ends keep their points.
        if (!at_a || !at_b) {
            if (at_a)
                at_a->erase();
            if (at_b)
                at_b->erase();
            at_a = at_b = nullptr;
        } else if (swapped) {
            std::swap(at_a, at_b);
        }
    }
    if (!at_a) {
        at_a = new KLN3_vec_3d(p);
        at_b = new KLN3_vec_3d(q);
    }
    *out_h = at_a;
    *out_far = at_b;
}

bool KLN3_bond_comparison::loci_coincide(const KLN3_geo_3d* l, const KLN3_geo_3d* k)
{
    if (!l || !k || l->type() != k->type())
        return false;
    const KLN3_current_accuracy acc;
    switch (l->type()) {
    case KLN3_GT_POINT: return l->vec()->coincident(globals, *k->vec(), acc);
    case KLN3_GT_LINE: {
        const KLN3_ray_3d* a = l->ray();
        const KLN3_ray_3d* b = k->ray();
        return a->direction().parallel(globals, b->direction(), acc) && a->base_point().coincident(globals, *b, acc);
    }
    case KLN3_GT_CIRCLE: {
        const KLN3_cir_3d* a = l->cir();
        const KLN3_cir_3d* b = k->cir();
        return a->centre().coincident(globals, b->centre(), acc) &&
               a->direction().parallel(globals, b->direction(), acc) &&
               std::fabs(a->radius() - b->radius()) < globals.resabs();
    }
    default: return false;
    }
}
