#include <algorithm>
#include <cmath>

#include "kln3/base/angle.h"
#include "kln3/base/globals.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/geometry_lines.h"
#include "kln3/geometry/geometry_shape.h"

// Whether two analytic surfaces touch along a whole curve (a circle or a
// line of contact) rather than at a point, and which sizes such a contact
// makes equal.

namespace {

constexpr double pi = 3.141592653589793;

// A line tangent to a circle: in the circle's plane, at the circle's radius
// from its centre.
bool line_touches_circle(KLN3_g3_globals& g, const KLN3_geometry_shape& line, const KLN3_geometry_shape& circle)
{
    const double L = KLN3_tolerance::linear(g);
    const KLN3_current_accuracy none;
    if (!line.d.perpendicular(g, circle.d, none, -1.0) || !(circle.pla().distance_to_vec(g, line.p) < L))
        return false;
    const double d = (circle.p - KLN3_foot_on_line(line.p, line.d, circle.p)).length();
    return std::fabs(d - std::fabs(circle.r)) < L;
}

// Two circles of one plane touching each other.
bool circles_touch(KLN3_g3_globals& g, const KLN3_geometry_shape& a, const KLN3_geometry_shape& b)
{
    const double L = KLN3_tolerance::linear(g);
    if (!a.d.parallel(g, b.d) || !(a.pla().distance_to_vec(g, b.p) < L))
        return false;
    const double d = (a.p - b.p).length();
    const double ra = std::fabs(a.r);
    const double rb = std::fabs(b.r);
    return std::fabs(d - (ra + rb)) < L || std::fabs(d - std::fabs(ra - rb)) < L;
}

}  // namespace

bool KLN3_geometry::surfaces_tangent_at_curve(KLN3_alias_type a, KLN3_geometry* g, KLN3_alias_type b,
                                              KLN3_equal_radius_case* out_case, int* out_sense)
{
    if (!g)
        return false;
    if (out_case)
        *out_case = KLN3_EQUAL_RADIUS_NONE;
    if (out_sense)
        *out_sense = 0;
    KLN3_g3_globals& glob = g3_globals();
    const double L = KLN3_tolerance::linear(glob);
    const double A = KLN3_tolerance::angular(glob);
    const KLN3_current_accuracy none;
    const bool outputs = out_case != nullptr;
    const int k1 = alias_type(a);
    const int k2 = g->alias_type(b);
    const KLN3_geometry_shape s1 = KLN3_shape_of(this, k1);
    const KLN3_geometry_shape s2 = KLN3_shape_of(g, k2);
    const KLN3_vec_3d n = s1.d.vec_3d();
    const KLN3_vec_3d e = s2.d.vec_3d();
    const KLN3_vec_3d P1 = s1.p;
    const KLN3_vec_3d P2 = s2.p;

    auto answer = [&](bool ok, KLN3_equal_radius_case c, int sense) {
        if (ok) {
            if (out_case)
                *out_case = c;
            if (out_sense)
                *out_sense = sense;
        }
        return ok;
    };
    auto swap = [&] { return g->surfaces_tangent_at_curve(b, this, a, out_case, out_sense); };
    const int s = (P2 - P1) % n < L ? 1 : -1;
    auto coaxial = [&] { return coincident(KLN3_ALIAS_CENTRE, g, KLN3_ALIAS_CENTRE, none); };
    auto below = [&](double x) { return std::fabs(x) < L; };
    auto axis_of = [](const KLN3_geometry_shape& x) { return KLN3_geometry_shape{KLN3_GT_LINE, x.p, x.d}; };
    auto core_of = [](const KLN3_geometry_shape& x) { return KLN3_geometry_shape{KLN3_GT_CIRCLE, x.p, x.d, x.r}; };

    switch (k1) {
    case KLN3_GT_PLANE:
        switch (k2) {
        case KLN3_GT_CYLINDER: {
            // The cylinder lies on the plane: its axis along the plane at
            // its radius from it.
            const bool touches = below(std::fabs((P2 - P1) % n) - s2.r);
            return answer(perpendicular(g, none) && touches, KLN3_EQUAL_RADIUS_NONE, s);
        }
        case KLN3_GT_TORUS:
            return answer(parallel(g, none) && below(std::fabs((P1 - P2) % n) - s2.m), KLN3_EQUAL_RADIUS_NONE, s);
        case KLN3_GT_CONE: {
            if (std::fabs(s2.alpha) >= A) {
                const KLN3_vec_3d ne = n * e;
                if (!(ne.length() > A))
                    return false;
                const KLN3_vec_3d u = ne / ne.length();
                const KLN3_vec_3d uw = u * n;
                const KLN3_vec_3d w = uw / uw.length();
                const double angle = KLN3_map_into_range(std::atan2((w * e).length(), w % e), -pi, pi);
                const bool ok = std::fabs(angle - s2.alpha) < A && below((s2.apex() - P1) % n);
                return answer(ok, KLN3_EQUAL_RADIUS_NONE, s);
            }
            const bool ok = s1.d.perpendicular(glob, s2.d, none, -1.0) && below((P1 - P2) % n - s2.r);
            return answer(ok, KLN3_EQUAL_RADIUS_NONE, 1);
        }
        default:
            return false;
        }
    case KLN3_GT_CYLINDER:
        switch (k2) {
        case KLN3_GT_PLANE:
        case KLN3_GT_SPHERE:
            return swap();
        case KLN3_GT_CYLINDER:
            return answer(parallel(g, none), KLN3_EQUAL_RADIUS_NONE, 0);
        case KLN3_GT_TORUS: {
            const double r = s1.r, R = s2.r, m = s2.m;
            if (coaxial()) {
                if (below(m + r - R))
                    return answer(true, KLN3_EQUAL_RADIUS_NONE, -1);
                return answer(below(r - m - R) || below(m - r - R), KLN3_EQUAL_RADIUS_NONE, 1);
            }
            return answer(line_touches_circle(glob, axis_of(s1), core_of(s2)) && below(r - m),
                          KLN3_EQUAL_RADIUS_OTHER_MINOR_RADIUS, 0);
        }
        default:
            return false;
        }
    case KLN3_GT_SPHERE: {
        const double r = s1.r;
        switch (k2) {
        case KLN3_GT_CYLINDER:
            return answer(below(r - s2.r) && coaxial(), KLN3_EQUAL_RADIUS_RADII, 0);
        case KLN3_GT_TORUS: {
            const double R = s2.r, m = s2.m;
            if (coaxial()) {
                const double h = (P1 - P2).length();
                if (outputs && h > L)
                    return false;
                const double o = std::sqrt(R * R + h * h);
                if (below(m + r - o))
                    return answer(true, KLN3_EQUAL_RADIUS_NONE, -1);
                return answer(below(r - m - o) || below(m - r - o), KLN3_EQUAL_RADIUS_NONE, 1);
            }
            if (coincident(KLN3_ALIAS_CENTRE, g, KLN3_ALIAS_RIGID, none))
                return answer(below(r - m), KLN3_EQUAL_RADIUS_OTHER_MINOR_RADIUS, 0);
            return false;
        }
        case KLN3_GT_CONE:
            if (std::fabs(s2.alpha) >= A)
                return answer(coaxial() && below(std::sin(s2.alpha) * ((P1 - s2.apex()) % e) - r),
                              KLN3_EQUAL_RADIUS_NONE, 1);
            return answer(below(r - s2.r) && coaxial(), KLN3_EQUAL_RADIUS_NONE, 1);
        default:
            return false;
        }
    }
    case KLN3_GT_TORUS: {
        const double R = s1.r, m = s1.m;
        switch (k2) {
        case KLN3_GT_PLANE:
        case KLN3_GT_CONE:
            return swap();
        case KLN3_GT_CYLINDER: {
            const double r = s2.r;
            if (coaxial()) {
                if (below(m + r - R))
                    return answer(true, KLN3_EQUAL_RADIUS_NONE, -1);
                return answer(below(r - m - R) || below(m - r - R), KLN3_EQUAL_RADIUS_NONE, 1);
            }
            return answer(line_touches_circle(glob, axis_of(s2), core_of(s1)) && below(r - m),
                          KLN3_EQUAL_RADIUS_MINOR_RADIUS, 0);
        }
        case KLN3_GT_SPHERE: {
            const double r = s2.r;
            if (coaxial()) {
                const double h = (P2 - P1).length();
                if (outputs && h > L)
                    return false;
                const double o = std::sqrt(R * R + h * h);
                return answer(below(m + r - o) || below(r - m - o) || below(m - r - o), KLN3_EQUAL_RADIUS_NONE, 0);
            }
            if (coincident(KLN3_ALIAS_RIGID, g, KLN3_ALIAS_CENTRE, none))
                return answer(below(r - m), KLN3_EQUAL_RADIUS_MINOR_RADIUS, 0);
            return false;
        }
        case KLN3_GT_TORUS: {
            const double R2 = s2.r, m2 = s2.m;
            if (coaxial()) {
                const double h = (P2 - P1).length();
                if (outputs && h > L)
                    return false;
                const double o = std::sqrt((R - R2) * (R - R2) + h * h);
                if (below(m2 + m - o))
                    return answer(true, KLN3_EQUAL_RADIUS_NONE, -1);
                return answer(below(m - m2 - o) || below(m2 - m - o), KLN3_EQUAL_RADIUS_NONE, 1);
            }
            return answer(circles_touch(glob, core_of(s1), core_of(s2)) && below(m - m2),
                          KLN3_EQUAL_RADIUS_MINOR_RADII, 0);
        }
        default:
            return false;
        }
    }
    case KLN3_GT_CONE: {
        const double alpha = s1.alpha;
        const double rc = s1.r;
        switch (k2) {
        case KLN3_GT_PLANE:
        case KLN3_GT_CYLINDER:
        case KLN3_GT_SPHERE:
            return swap();
        case KLN3_GT_TORUS: {
            if (!coaxial())
                return false;
            const double R = s2.r, m = s2.m;
            if (std::fabs(alpha) >= A) {
                const double w = (s1.apex() - P2).length();
                if (below(std::sin(alpha) * (w - R / std::tan(alpha)) - m))
                    return answer(true, KLN3_EQUAL_RADIUS_NONE, 1);
                return answer(below(w * std::tan(alpha) - (R - m / std::cos(alpha))), KLN3_EQUAL_RADIUS_NONE, -1);
            }
            return answer(below(m + rc - R) || below(rc - m - R) || below(m - rc - R), KLN3_EQUAL_RADIUS_NONE, -1);
        }
        case KLN3_GT_CONE: {
            if (coaxial())
                return false;
            if (parallel(g, none) && std::fabs(alpha - s2.alpha) < A) {
                // g's cone cut by the plane of this cone's reference circle.
                const double h = (P1 - P2) % e;
                const KLN3_geometry_shape cut{KLN3_GT_CIRCLE, P2 + h * e, s2.d, s2.r + h * std::tan(s2.alpha)};
                return answer(circles_touch(glob, core_of(s1), cut), KLN3_EQUAL_RADIUS_NONE, 0);
            }
            if (!coplanar(KLN3_ALIAS_CENTRE, g, KLN3_ALIAS_CENTRE))
                return false;
            const double u = std::asin(std::min(1.0, (n * e).length()));
            const bool ok = std::fabs(u - alpha - s2.alpha) < A || std::fabs(std::fabs(alpha - s2.alpha) - u) < A;
            return answer(ok, KLN3_EQUAL_RADIUS_NONE, 0);
        }
        default:
            return false;
        }
    }
    default:
        return false;
    }
}
