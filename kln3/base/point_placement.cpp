#include "kln3/base/point_placement.h"

#include <cmath>

#include "kln3/base/cir_3d.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/sph_3d.h"
#include "kln3/base/tolerances.h"
#include "kln3/place/bond_data.h"
#include "kln3/place/point_from_bonds.h"

void KLN3_vec_3d::from_one_point(KLN3_g3_globals& globals, const KLN3_vec_3d& p, double d,
                                 KLN3_current_accuracy accuracy)
{
    accuracy.reduce_to_approximate();
    const KLN3_vec_3d v = *this - p;
    const double m = v.length();
    const KLN3_vec_3d u = m < KLN3_tolerance::linear(globals) ? KLN3_vec_3d(1.0, 0.0, 0.0) : v / m;
    *this = p + d * u;
}

void KLN3_vec_3d::from_one_plane(KLN3_g3_globals& globals, const KLN3_pla_3d& q, double d,
                                 KLN3_current_accuracy accuracy)
{
    accuracy.reduce_to_approximate();
    *this = q.projected_vec(globals, *this) + d * q.direction();
}

void KLN3_vec_3d::from_one_ray(KLN3_g3_globals& globals, const KLN3_ray_3d& r, double d,
                               KLN3_dir_3d* hint, KLN3_current_accuracy accuracy)
{
    const KLN3_vec_3d f = r.projected_vec(globals, *this);
    accuracy.reduce_to_approximate();
    if (std::fabs(d) < KLN3_tolerance::linear_accuracy(globals)) {
        *this = f;
        return;
    }
    const KLN3_vec_3d v = *this - f;
    KLN3_vec_3d u;
    const double along = hint ? hint->vec_3d() % r.direction().vec_3d() : 0.0;
    if (hint && along < KLN3_tolerance::angular(globals)) {
        // The hint's cosine with the line itself is compared, not its size.
        accuracy.reduce_to_poor_if(along > KLN3_tolerance::exact);
        u = hint->vec_3d();
    } else {
        const double m = v.length();
        if (m < KLN3_tolerance::linear(globals)) {
            // The point lies on the line: any direction away from it.
            accuracy.reduce_to_poor_if(m > KLN3_tolerance::linear_accuracy(globals));
            u = r.direction().orthogonal(globals).vec_3d();
        } else {
            u = v / m;
        }
    }
    *this = f + d * u;
}

// The sphere of radius |d| about p cuts the moved plane in a circle about the
// foot f of p; the point is taken on that circle in the direction of the
// hint, or of the current point.
int KLN3_vec_3d::from_plane_and_point(KLN3_g3_globals& globals, const KLN3_pla_3d& q,
                                      const KLN3_vec_3d& p, double offset, double d,
                                      KLN3_dir_3d* hint, KLN3_current_accuracy accuracy)
{
    const KLN3_dir_3d& n = q.direction();
    const KLN3_pla_3d moved(q.base_point() + offset * n, n);
    const KLN3_vec_3d f = moved.projected_vec(globals, p);
    accuracy.reduce_to_approximate();
    const double L = KLN3_tolerance::linear(globals);
    const double lambda = KLN3_tolerance::linear_accuracy(globals);
    const double h = (p - f).length();
    const double R = std::fabs(d);
    if (h > L + R)
        return -1;
    if (h > R - L) {
        accuracy.reduce_to_poor_if(h > lambda + R || h < R - lambda);
        *this = f;
        return 3;
    }
    const double rho = std::sqrt(d * d - h * h);
    KLN3_dir_3d u;
    if (hint) {
        KLN3_dir_3d e;
        normal(*hint * n, &e);
        normal(e * n, &u);
        if (u.vec_3d() % hint->vec_3d() < 0.0)
            u = -u;
        if (d < 0.0)
            u = -u;
    } else {
        u = KLN3_ray_3d(f, n).orthogonal_vec(globals, *this);
    }
    *this = f + rho * u;
    return 2;
}

bool KLN3_vec_3d::from_coplanar_circle_and_ray(KLN3_g3_globals& globals, const KLN3_cir_3d& c,
                                               const KLN3_ray_3d& r, const KLN3_root1& root,
                                               KLN3_current_accuracy accuracy)
{
    if (!c.plane().coincident(globals, r, KLN3_current_accuracy()))
        return false;
    accuracy.reduce_to_approximate();
    const double L = KLN3_tolerance::linear(globals);
    const KLN3_vec_3d f = r.projected_vec(globals, c.centre());
    const double h = (c.centre() - f).length();
    const double R = c.radius();
    if (h > L + R) {
        accuracy.reduce_to_poor_if(true);
        return false;
    }
    if (h > R - L) {
        *this = f;
        return true;
    }
    const double g = std::sqrt(R * R - h * h);
    *this = root.number() % 2 != 0 ? f - g * r.direction() : f + g * r.direction();
    return true;
}

int KLN3_vec_3d::from_coplanar_circle_and_ray_root(KLN3_g3_globals& globals, const KLN3_cir_3d& c,
                                                   const KLN3_ray_3d& r) const
{
    const double L = KLN3_tolerance::linear(globals);
    const KLN3_pla_3d q = c.plane();
    KLN3_ray_3d line = r;
    if (!q.coincident(globals, r, KLN3_current_accuracy())) {
        // The line's shadow in the circle's plane.
        if (q.direction().perpendicular(globals, r.direction(), KLN3_current_accuracy(), -1.0)) {
            line = KLN3_ray_3d(q.projected_vec(globals, r.base_point()), r.direction());
        } else {
            KLN3_vec_3d crossing = r.base_point();
            q.intersect_ray(globals, &crossing, r, KLN3_current_accuracy());
            KLN3_dir_3d direction;
            if (q.direction().parallel(globals, r.direction(), KLN3_current_accuracy(), 0.0))
                direction = r.direction().orthogonal(globals);
            else
                normal(q.projected_vec(globals, r.base_point() + 1000.0 * r.direction()) - crossing,
                       &direction);
            line = KLN3_ray_3d(crossing, direction);
        }
    }
    const KLN3_vec_3d f = line.projected_vec(globals, c.centre());
    const double h = (c.centre() - f).length();
    const double R = c.radius();
    if (h > R - L)
        return 0;
    const double g = std::sqrt(R * R - h * h);
    const KLN3_vec_3d minus = f - g * line.direction();
    const KLN3_vec_3d plus = f + g * line.direction();
    return (*this - minus).length() + L <= (*this - plus).length() ? 1 : 0;
}

namespace {

// The normal of the plane through the two centres and x: the plane of the
// two circles. Degenerate configurations lower the accuracy when given.
KLN3_dir_3d construction_normal(KLN3_g3_globals& globals, const KLN3_vec_3d& x,
                                const KLN3_vec_3d& c1, const KLN3_vec_3d& c2,
                                KLN3_current_accuracy accuracy)
{
    const double L = KLN3_tolerance::linear(globals);
    const double lambda = KLN3_tolerance::linear_accuracy(globals);
    const KLN3_vec_3d u1 = x - c1;
    const KLN3_vec_3d u2 = x - c2;
    const double m1 = u1.length();
    const double m2 = u2.length();
    if (m1 < L) {
        accuracy.reduce_to_poor_if(m1 > lambda);
        if (m2 < L) {
            accuracy.reduce_to_poor_if(m2 > lambda);
            return KLN3_dir_3d::z_dir();
        }
        return small_normal(u2).orthogonal(globals);
    }
    if (m2 < L) {
        accuracy.reduce_to_poor_if(m2 > lambda);
        return small_normal(u1).orthogonal(globals);
    }
    const KLN3_dir_3d e1 = small_normal(u1);
    const KLN3_dir_3d e2 = small_normal(u2);
    const double m = (e1 * e2).length();
    if (m < KLN3_tolerance::angular(globals)) {
        accuracy.reduce_to_poor_if(m > KLN3_tolerance::exact);
        return e1.orthogonal(globals);
    }
    return small_normal(e1 * e2);
}

} // namespace

int KLN3_point_from_two_distances(KLN3_g3_globals& globals, KLN3_vec_3d* x, KLN3_bond_data* bond1,
                                  KLN3_bond_data* bond2, const KLN3_root1* root,
                                  KLN3_current_accuracy accuracy)
{
    const double L = KLN3_tolerance::linear(globals);
    const KLN3_vec_3d c1 = bond1->vec_f();
    const KLN3_vec_3d c2 = bond2->vec_f();
    const double v = bond1->value();
    const double w = bond2->value();
    // A minimum first bond of zero length gives way to the second: the point
    // of the second sphere nearest the first point.
    auto nearest_on_second = [&] {
        *x = KLN3_sph_3d(c2, std::fabs(w)).projected_vec(globals, c1);
        accuracy.reduce_to_approximate();
        return 1;
    };
    if (bond1->minimum() && std::fabs(v) < L)
        return nearest_on_second();

    accuracy.reduce_to_approximate();
    const KLN3_dir_3d q = construction_normal(globals, *x, c1, c2, accuracy);
    const KLN3_cir_3d C1(globals, KLN3_pla_3d(c1, q), std::fabs(v));
    const KLN3_cir_3d C2(globals, KLN3_pla_3d(c2, q), std::fabs(w));
    const int k = C1.intersect_coplanar_cir(globals, x, C2, root, accuracy);
    if (k == -1) {
        if (bond1->minimum())
            return nearest_on_second();
        return -6;
    }
    if (k == 1) {
        // The circles coincide: any point of them will do; the one through x.
        KLN3_vec_3d x_point = *x;
        KLN3_vec_3d c2_point = c2;
        KLN3_bond_data bond(&x_point, &c2_point, static_cast<dimension_type>(0), v);
        return KLN3_point_from_one_distance(globals, x, &bond, KLN3_root1(0), accuracy);
    }
    const bool holds =
        std::fabs((*x - c1).length() - std::fabs(v)) <= L && std::fabs((*x - c2).length() - std::fabs(w)) <= L;
    return holds ? 1 : -6;
}

KLN3_root1 KLN3_point_from_two_distances_root(KLN3_g3_globals& globals, const KLN3_vec_3d& x,
                                              KLN3_bond_data* bond1, KLN3_bond_data* bond2)
{
    if (bond1->minimum())
        return KLN3_root1(0, 1, 0);
    const KLN3_vec_3d c1 = bond1->vec_f();
    const KLN3_vec_3d c2 = bond2->vec_f();
    const KLN3_dir_3d q = construction_normal(globals, x, c1, c2, KLN3_current_accuracy());
    const KLN3_cir_3d C1(globals, KLN3_pla_3d(c1, q), 1.0);
    const KLN3_cir_3d C2(globals, KLN3_pla_3d(c2, q), 1.0);
    return C1.intersect_coplanar_cir_root(globals, x, C2);
}
