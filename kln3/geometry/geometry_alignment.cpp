#include "kln3/geometry/geometry_alignment.h"

#include <cmath>

#include "kln3/base/globals.h"
#include "kln3/base/tolerances.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/copy_geometry.h"
#include "kln3/geometry/geometry.h"

bool KLN3_transform_carries_geometry(KLN3_g3_globals& globals, const KLN3_transform_3d* t, KLN3_geometry* g,
                                     KLN3_geometry* h, KLN3_alias_type a)
{
    if (!t || !g || !h)
        return false;
    KLN3_copy_geometry copy(g);
    copy.concatenate_transform(t, static_cast<KLN3_transform_reason>(1));
    const KLN3_current_accuracy none;
    if (!copy.coincident(a, h, a, none))
        return false;
    if (g->directed())
        return copy.direction().aligned(globals, h->direction(), false, none);
    return true;
}

bool KLN3_rotation_from_two_direction_pairs(KLN3_g3_globals& globals, KLN3_transform_3d* t, const KLN3_vec_3d& centre,
                                            const KLN3_dir_3d& a1, const KLN3_dir_3d& b1, const KLN3_dir_3d& a2,
                                            const KLN3_dir_3d& b2)
{
    t->set_identity();
    const double A = KLN3_tolerance::angular(globals);
    if (std::fabs(a1.vec_3d() % a2.vec_3d() - b1.vec_3d() % b2.vec_3d()) > A)
        return false;
    const KLN3_vec_3d na = a1 * a2;
    const KLN3_vec_3d nb = b1 * b2;
    t->set_rotation(globals, centre, a1, b1, nullptr);
    if (na.length() >= A && nb.length() >= A) {
        // Then turn about b1 until the common normals agree.
        KLN3_dir_3d r = small_normal(na);
        t->apply_rotation(&r);
        const KLN3_vec_3d n = small_normal(nb).vec_3d();
        const double s = (r.vec_3d() * n) % b1.vec_3d();
        const double c = r.vec_3d() % n;
        // The rotation matrices turn v towards v x u for a positive sine:
        // the sense that takes r onto n is the opposite one.
        t->then_rotate(globals, centre, b1, -s, c);
    }
    return true;
}

bool KLN3_rotation_about_midpoint(KLN3_g3_globals& globals, KLN3_transform_3d* t, KLN3_geometry* g1, KLN3_geometry* h1,
                                  KLN3_geometry* g2, KLN3_geometry* h2)
{
    const KLN3_vec_3d centre = 0.5 * (g1->value() + g2->value());
    return KLN3_rotation_from_two_direction_pairs(globals, t, centre, g1->direction(), h1->direction(),
                                                  g2->direction(), h2->direction());
}

bool KLN3_rotation_from_best_direction_pairs(KLN3_g3_globals& globals, KLN3_transform_3d* t, KLN3_geometry* g1,
                                             KLN3_geometry* h1, KLN3_geometry* g2, KLN3_geometry* h2,
                                             KLN3_geometry* g3, KLN3_geometry* h3)
{
    const KLN3_dir_3d e1 = g1->direction();
    const KLN3_dir_3d e2 = g2->direction();
    const KLN3_dir_3d e3 = g3->direction();
    const double j = (e2 * e1).length();
    const double k = (e3 * e2).length();
    const double l = (e1 * e3).length();
    if (std::isnan(j) || std::isnan(k) || std::isnan(l))
        return false;
    KLN3_geometry *pa, *qa, *pb, *qb, *test_g, *test_h;
    if (j >= k && j >= l) {
        pa = g1, qa = h1, pb = g2, qb = h2, test_g = g3, test_h = h3;
    } else if (k >= l) {
        pa = g2, qa = h2, pb = g3, qb = h3, test_g = g1, test_h = h1;
    } else {
        pa = g3, qa = h3, pb = g1, qb = h1, test_g = g2, test_h = h2;
    }
    if (!KLN3_rotation_about_midpoint(globals, t, pa, qa, pb, qb))
        return false;
    KLN3_dir_3d d = test_g->direction();
    t->apply_rotation(&d);
    return d.parallel(globals, test_h->direction());
}
