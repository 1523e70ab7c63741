// Whether three points, lines or planes define a frame, and how well.

#include <cmath>

#include "kln3/base/globals.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/rigid_symmetries.h"
#include "kln3/place/alignment.h"

namespace {

bool is_point(const KLN3_geometry* g) { return g->type() == KLN3_GT_POINT || g->type() == KLN3_GT_SPHERE; }
bool is_plane(const KLN3_geometry* g) { return g->type() == KLN3_GT_PLANE; }

// Degenerate exactly when some rigid motion leaves all three unchanged.
bool degenerate(KLN3_geometry* a, KLN3_geometry* b, KLN3_geometry* c)
{
    int rot = 3;
    int trans = 3;
    KLN3_vec_3d point(0.0, 0.0, 0.0);
    KLN3_dir_3d dir = KLN3_dir_3d::z_dir();
    KLN3_geometry* gs[3] = {a, b, c};
    for (KLN3_geometry* g : gs)
        if (!KLN3_reduce_rigid_symmetries(rot, trans, point, dir, g))
            return false;
    return true;
}

}  // namespace

double KLN3_three_geometry_measure(KLN3_g3_globals& globals, KLN3_geometry* a, KLN3_geometry* b, KLN3_geometry* c)
{
    if (degenerate(a, b, c))
        return -3.0;
    if (is_point(a) && is_point(b) && is_point(c)) {
        const KLN3_vec_3d pa = a->value(), pb = b->value(), pc = c->value();
        const double d2 = std::fmax((pb - pa).length_squared(),
                                    std::fmax((pc - pa).length_squared(), (pc - pb).length_squared()));
        return std::fmin(2.0, 2.0 * ((pb - pa) * (pc - pa)).length() / d2);
    }
    if (is_plane(a) && is_plane(b) && is_plane(c)) {
        const KLN3_vec_3d na = a->direction().vec_3d(), nb = b->direction().vec_3d(), nc = c->direction().vec_3d();
        return std::fmin(2.0, 2.0 * std::fabs(na % (nb * nc)));
    }
    double best = std::fmax(a->pair_independence(b), std::fmax(b->pair_independence(c), a->pair_independence(c)));
    (void)globals;
    return best > 0.0 ? std::fmin(2.0, best) : 2.0;
}

bool KLN3_three_geometry_test(KLN3_g3_globals& globals, KLN3_geometry* a, KLN3_geometry* b, KLN3_geometry* c,
                              int* code, double* measure)
{
    const double m = KLN3_three_geometry_measure(globals, a, b, c);
    if (measure)
        *measure = m;
    const bool ok = m != -3.0;
    if (code)
        *code = ok ? 0 : -1;
    return ok;
}
