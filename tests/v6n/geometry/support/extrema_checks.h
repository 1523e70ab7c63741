#ifndef TESTS_V6N_GEOMETRY_SUPPORT_EXTREMA_CHECKS_H
#define TESTS_V6N_GEOMETRY_SUPPORT_EXTREMA_CHECKS_H

// Checkers of the distance extrema between analytic primitives, built on
// closed forms independent of the calculator: the exact (signed) distance
// of a point from each primitive, the stationarity of a pair (the join of
// the two points normal to both primitives), dense samples of the bounded
// part of a primitive, and the check of a whole record against brute-force
// sampling: every entry lies on its primitives and is stationary, the
// smallest distance listed is the true smallest one when the primitives do
// not meet, and a record that says the two cannot intersect is not
// contradicted by a sampled crossing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/res_calculation.h"

namespace v6n_test {

constexpr double extrema_pi = 3.14159265358979323846;

// A record with room for the largest overloads.
struct extrema_record {
    VZ_vec3 p1[64];
    VZ_vec3 p2[64];
    int k1[64] = {};
    int k2[64] = {};
    VZ_extrema r{p1, p2, k1, k2};

    explicit extrema_record(bool want_all = false) { r.want_all = want_all; }
    double distance(int i) const { return (p1[i] - p2[i]).length(); }
    double smallest() const
    {
        double d = 1e300;
        for (int i = 0; i < r.count; ++i) {
            d = std::min(d, distance(i));
        }
        return d;
    }
};

// One primitive of any kind.
struct shape {
    enum kind_type { POINT, LINE, CIRCLE, PLANE, SPHERE, CYLINDER, CONE, TORUS } kind = POINT;
    VZ_vec3 point;
    VZ_ray3 line;
    VZ_cir3 circle;
    VZ_pla3 plane;
    VZ_sph3 sphere;
    VZ_cyl3 cylinder;
    VZ_con3 cone;
    VZ_tor3 torus;

    static shape of(const VZ_vec3& p) { shape s; s.kind = POINT; s.point = p; return s; }
    static shape of(const VZ_ray3& l) { shape s; s.kind = LINE; s.line = l; return s; }
    static shape of(const VZ_cir3& c) { shape s; s.kind = CIRCLE; s.circle = c; return s; }
    static shape of(const VZ_pla3& p) { shape s; s.kind = PLANE; s.plane = p; return s; }
    static shape of(const VZ_sph3& p) { shape s; s.kind = SPHERE; s.sphere = p; return s; }
    static shape of(const VZ_cyl3& p) { shape s; s.kind = CYLINDER; s.cylinder = p; return s; }
    static shape of(const VZ_con3& p) { shape s; s.kind = CONE; s.cone = p; return s; }
    static shape of(const VZ_tor3& p) { shape s; s.kind = TORUS; s.torus = p; return s; }
};

// A cone from its apex, unit axis and half angle, its reference point at
// axial distance h from the apex.
inline VZ_con3 cone_from_apex(const VZ_vec3& apex, const VZ_vec3& axis, double half_angle, double h = 1.0)
{
    const double s = std::sin(half_angle);
    const double c = std::cos(half_angle);
    return VZ_con3(apex + axis * h, h * s / c, axis, s, c);
}

inline VZ_vec3 radial_part(const VZ_vec3& v, const VZ_vec3& axis)
{
    return v - axis * v.dot(axis);
}

// Distance of p from the ray from the origin along the 2D unit (a, b), in
// a half-plane with coordinates (x, y).
inline double distance_to_half_line_2d(double x, double y, double a, double b)
{
    const double t = std::max(0.0, x * a + y * b);
    return std::hypot(x - t * a, y - t * b);
}

// Signed distance (negative inside the solid) of p from the primitive; the
// plane's is along its normal, the curves' and the point's unsigned.
inline double signed_distance(const shape& s, const VZ_vec3& p)
{
    switch (s.kind) {
    case shape::POINT:
        return (p - s.point).length();
    case shape::LINE:
        return ((p - s.line.point()) * s.line.direction()).length();
    case shape::CIRCLE: {
        const VZ_vec3 d = p - s.circle.centre();
        const double z = d.dot(s.circle.axis());
        const double rho = radial_part(d, s.circle.axis()).length();
        return std::hypot(rho - s.circle.radius(), z);
    }
    case shape::PLANE:
        return (p - s.plane.point()).dot(s.plane.normal());
    case shape::SPHERE:
        return (p - s.sphere.centre()).length() - s.sphere.radius();
    case shape::CYLINDER:
        return ((p - s.cylinder.axis().point()) * s.cylinder.axis().direction()).length() - s.cylinder.radius();
    case shape::CONE: {
        const VZ_vec3 d = p - s.cone.apex();
        const double w = d.dot(s.cone.axis());
        const double rho = radial_part(d, s.cone.axis()).length();
        const double sa = s.cone.sine();
        const double ca = s.cone.cosine();
        const double near = distance_to_half_line_2d(rho, w, sa, ca);
        const double far = distance_to_half_line_2d(rho, w, -sa, ca);
        const double dist = std::min(near, far);
        // Inside when within the opening.
        return (w > 0.0 && rho * ca < w * sa) ? -dist : dist;
    }
    case shape::TORUS: {
        const VZ_vec3 d = p - s.torus.centre();
        const double z = d.dot(s.torus.axis());
        const double rho = radial_part(d, s.torus.axis()).length();
        return std::hypot(rho - s.torus.major_radius(), z) - s.torus.minor_radius();
    }
    }
    return 0.0;
}

inline double distance_to(const shape& s, const VZ_vec3& p)
{
    return std::fabs(signed_distance(s, p));
}

// Whether the unit join d of a pair is normal to the primitive at p.
inline bool stationary_at(const shape& s, const VZ_vec3& p, const VZ_vec3& d, double tol)
{
    switch (s.kind) {
    case shape::POINT:
        return true;
    case shape::LINE:
        return std::fabs(d.dot(s.line.direction())) < tol;
    case shape::CIRCLE: {
        const VZ_vec3 t = VZ_unit_vector(s.circle.axis() * (p - s.circle.centre()));
        return std::fabs(d.dot(t)) < tol;
    }
    case shape::PLANE:
        return (d * s.plane.normal()).length() < tol;
    case shape::SPHERE:
        return (d * VZ_unit_vector(p - s.sphere.centre())).length() < tol;
    case shape::CYLINDER: {
        const VZ_vec3 radial = radial_part(p - s.cylinder.axis().point(), s.cylinder.axis().direction());
        return (d * VZ_unit_vector(radial)).length() < tol;
    }
    case shape::CONE: {
        const VZ_vec3 q = p - s.cone.apex();
        if (q.length() < 1e-7) {
            return true;  // the apex is singular: any join is stationary
        }
        const VZ_vec3 e = VZ_unit_vector(radial_part(q, s.cone.axis()));
        const VZ_vec3 normal = e * s.cone.cosine() - s.cone.axis() * s.cone.sine();
        return (d * normal).length() < tol;
    }
    case shape::TORUS: {
        const VZ_vec3 radial = radial_part(p - s.torus.centre(), s.torus.axis());
        if (radial.length() < 1e-7) {
            return true;  // a singular point on the axis
        }
        const VZ_vec3 u = VZ_unit_vector(radial);
        for (double side : {1.0, -1.0}) {
            const VZ_vec3 c = s.torus.centre() + u * (side * s.torus.major_radius());
            if (std::fabs((p - c).length() - s.torus.minor_radius()) < 1e-6 &&
                (d * VZ_unit_vector(p - c)).length() < tol) {
                return true;
            }
        }
        return false;
    }
    }
    return false;
}

// Samples of the primitive near the point hint: the whole of a bounded
// primitive, a patch of half size `reach` of an unbounded one.
inline std::vector<VZ_vec3> samples(const shape& s, const VZ_vec3& hint, double reach, int n)
{
    std::vector<VZ_vec3> out;
    const double pi = extrema_pi;
    switch (s.kind) {
    case shape::POINT:
        out.push_back(s.point);
        break;
    case shape::LINE: {
        const double t0 = (hint - s.line.point()).dot(s.line.direction());
        for (int i = 0; i <= n * n; ++i) {
            out.push_back(s.line.point() + s.line.direction() * (t0 - reach + 2.0 * reach * i / (n * n)));
        }
        break;
    }
    case shape::CIRCLE: {
        const VZ_vec3 u = !s.circle.axis();
        const VZ_vec3 v = s.circle.axis() * u;
        for (int i = 0; i < n * n; ++i) {
            const double t = 2.0 * pi * i / (n * n);
            out.push_back(s.circle.centre() + (u * std::cos(t) + v * std::sin(t)) * s.circle.radius());
        }
        break;
    }
    case shape::PLANE: {
        const VZ_vec3 u = !s.plane.normal();
        const VZ_vec3 v = s.plane.normal() * u;
        const VZ_vec3 o = hint - s.plane.normal() * (hint - s.plane.point()).dot(s.plane.normal());
        for (int i = 0; i <= n; ++i) {
            for (int j = 0; j <= n; ++j) {
                out.push_back(o + u * (reach * (2.0 * i / n - 1.0)) + v * (reach * (2.0 * j / n - 1.0)));
            }
        }
        break;
    }
    case shape::SPHERE:
        for (int i = 0; i <= n; ++i) {
            const double th = pi * i / n;
            for (int j = 0; j < n; ++j) {
                const double ph = 2.0 * pi * j / n;
                out.push_back(s.sphere.centre() + VZ_vec3(std::sin(th) * std::cos(ph), std::sin(th) * std::sin(ph),
                                                          std::cos(th)) *
                                                      s.sphere.radius());
            }
        }
        break;
    case shape::CYLINDER: {
        const VZ_vec3& a = s.cylinder.axis().direction();
        const VZ_vec3 u = !a;
        const VZ_vec3 v = a * u;
        const double t0 = (hint - s.cylinder.axis().point()).dot(a);
        for (int i = 0; i <= n; ++i) {
            const VZ_vec3 foot = s.cylinder.axis().point() + a * (t0 - reach + 2.0 * reach * i / n);
            for (int j = 0; j < n; ++j) {
                const double ph = 2.0 * pi * j / n;
                out.push_back(foot + (u * std::cos(ph) + v * std::sin(ph)) * s.cylinder.radius());
            }
        }
        break;
    }
    case shape::CONE: {
        const VZ_vec3& a = s.cone.axis();
        const VZ_vec3 u = !a;
        const VZ_vec3 v = a * u;
        const VZ_vec3 V = s.cone.apex();
        const double top = std::max(0.0, (hint - V).dot(a)) + reach;
        for (int i = 0; i <= n; ++i) {
            const double w = top * i / n;
            const double radius = w * s.cone.sine() / s.cone.cosine();
            for (int j = 0; j < n; ++j) {
                const double ph = 2.0 * pi * j / n;
                out.push_back(V + a * w + (u * std::cos(ph) + v * std::sin(ph)) * radius);
            }
        }
        break;
    }
    case shape::TORUS: {
        const VZ_vec3& a = s.torus.axis();
        const VZ_vec3 u = !a;
        const VZ_vec3 v = a * u;
        for (int i = 0; i < n; ++i) {
            const double ph = 2.0 * pi * i / n;
            const VZ_vec3 e = u * std::cos(ph) + v * std::sin(ph);
            const VZ_vec3 c = s.torus.centre() + e * s.torus.major_radius();
            for (int j = 0; j < n; ++j) {
                const double th = 2.0 * pi * j / n;
                out.push_back(c + (e * std::cos(th) + a * std::sin(th)) * s.torus.minor_radius());
            }
        }
        break;
    }
    }
    return out;
}

// The checks of one record of the pair (a, b) against sampling of a (the
// bounded or the more convenient one of the two, with hint and reach for an
// unbounded one). Returns the sampled smallest distance.
struct sampling_check {
    double on_tol = 1e-8;
    double stationary_tol = 1e-6;
    // Sampled minimum minus true minimum stays below this.
    double sampling_tol = 2e-3;
    // Crossings are sampled with this margin on both sides.
    double crossing_margin = 1e-3;
    bool check_minimum = true;
    bool check_may_intersect = true;
    // How many runs compared the smallest distance, and how many found a
    // crossing: a random test checks that both kinds of case occurred.
    mutable int minima_compared = 0;
    mutable int crossings_found = 0;

    double run(const extrema_record& rec, const shape& a, const shape& b, const VZ_vec3& hint, double reach,
               int n, bool sample_first = true) const
    {
        for (int i = 0; i < rec.r.count; ++i) {
            EXPECT_LT(distance_to(a, rec.p1[i]), on_tol) << "entry " << i << " off the first primitive";
            EXPECT_LT(distance_to(b, rec.p2[i]), on_tol) << "entry " << i << " off the second primitive";
            const VZ_vec3 d = rec.p2[i] - rec.p1[i];
            if (d.length() > 1e-7) {
                const VZ_vec3 u = d / d.length();
                EXPECT_TRUE(stationary_at(a, rec.p1[i], u, stationary_tol)) << "entry " << i << " not stationary on a";
                EXPECT_TRUE(stationary_at(b, rec.p2[i], u, stationary_tol)) << "entry " << i << " not stationary on b";
            }
        }
        const shape& sampled = sample_first ? a : b;
        const shape& other = sample_first ? b : a;
        double lo = 1e300;
        bool below = false;
        bool above = false;
        for (const VZ_vec3& p : samples(sampled, hint, reach, n)) {
            const double sd = signed_distance(other, p);
            lo = std::min(lo, std::fabs(sd));
            below = below || sd < -crossing_margin;
            above = above || sd > crossing_margin;
        }
        const bool crossing = below && above;
        crossings_found += crossing ? 1 : 0;
        if (check_may_intersect && crossing) {
            EXPECT_TRUE(rec.r.may_intersect) << "sampling found a crossing";
        }
        if (check_minimum && !crossing && lo > crossing_margin) {
            ++minima_compared;
            EXPECT_GT(rec.r.count, 0);
            const double listed = rec.smallest();
            EXPECT_LE(listed, lo + 1e-9) << "sampling found a nearer pair";
            EXPECT_GE(listed, lo - sampling_tol) << "the nearest listed pair is nearer than sampled";
        }
        return lo;
    }
};

}  // namespace v6n_test

#endif
