#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/res_calculation.h"

namespace {

using v6n_test::near_vec;

constexpr double pi = 3.14159265358979323846;
constexpr double resabs = 1e-6;

struct Record {
    VZ_vec3 p1[16];
    VZ_vec3 p2[16];
    int k1[16] = {};
    int k2[16] = {};
    VZ_extrema r{p1, p2, k1, k2};
    double distance(int i) const { return (p1[i] - p2[i]).length(); }
};

class CircleExtrema : public testing::Test {
protected:
    VZ_resolution res;
    VZ_res_calculation calc{&res};
    v6n_test::random_source rng{2718u};

    static VZ_vec3 at(const VZ_cir3& c, const VZ_vec3& u, double t)
    {
        return c.centre() + (u * std::cos(t) + (c.axis() * u) * std::sin(t)) * c.radius();
    }
    // Tangent of a circle at one of its points.
    static VZ_vec3 circle_tangent(const VZ_cir3& c, const VZ_vec3& p)
    {
        return VZ_unit_vector(c.axis() * (p - c.centre()));
    }
    VZ_cir3 random_circle(double half_size = 3.0)
    {
        return VZ_cir3(rng.point(half_size), rng.unit(), rng.uniform(0.5, 2.5));
    }
    static bool on_circle(const VZ_cir3& c, const VZ_vec3& p, double tol)
    {
        const VZ_vec3 d = p - c.centre();
        return std::fabs(d.dot(c.axis())) < tol && std::fabs((d * c.axis()).length() - c.radius()) < tol;
    }
};

TEST_F(CircleExtrema, PointAndCircle)
{
    const VZ_cir3 c(VZ_vec3(1, 1, 1), VZ_vec3(0, 0, 1), 2);
    Record rec;
    ASSERT_EQ(calc.extrema(rec.r, VZ_vec3(5, 1, 4), c), 2);
    EXPECT_FALSE(rec.r.may_intersect);
    EXPECT_TRUE(near_vec(rec.p2[0], VZ_vec3(3, 1, 1), 1e-15));
    EXPECT_TRUE(near_vec(rec.p2[1], VZ_vec3(-1, 1, 1), 1e-15));
    // On the axis at height 3: one entry, kinds (0, 1), at sqrt(R^2 + h^2).
    Record axis;
    ASSERT_EQ(calc.extrema(axis.r, VZ_vec3(1, 1, 4), c), 1);
    EXPECT_EQ(axis.k1[0], 0);
    EXPECT_EQ(axis.k2[0], 1);
    EXPECT_NEAR(axis.distance(0), std::sqrt(13.0), 1e-14);
    // The mirror puts the circle's points first and restores the pointers.
    Record mirror;
    ASSERT_EQ(calc.extrema(mirror.r, c, VZ_vec3(5, 1, 4)), 2);
    EXPECT_EQ(mirror.r.points1, mirror.p1);
    EXPECT_EQ(mirror.r.kinds2, mirror.k2);
    EXPECT_TRUE(near_vec(mirror.p1[0], VZ_vec3(3, 1, 1), 1e-15));
    EXPECT_TRUE(near_vec(mirror.p2[0], VZ_vec3(5, 1, 4), 0));
}

TEST_F(CircleExtrema, LineAndCircleAgainstSampling)
{
    SCOPED_TRACE("seed 2718");
    for (int i = 0; i < 60; ++i) {
        const VZ_cir3 c = random_circle();
        const VZ_ray3 l(rng.point(3), rng.unit());
        Record rec;
        const int n = calc.extrema(rec.r, l, c);
        ASSERT_GE(n, 2);
        EXPECT_FALSE(rec.r.may_intersect);
        // Every entry is a stationary pair: the join is perpendicular to both.
        for (int k = 0; k < n; ++k) {
            EXPECT_TRUE(on_circle(c, rec.p2[k], 1e-9));
            EXPECT_NEAR(calc.distance_to_vec(l, rec.p1[k]), 0, 1e-9);
            const VZ_vec3 d = rec.p2[k] - rec.p1[k];
            EXPECT_NEAR(d.dot(l.direction()), 0, 1e-8);
            EXPECT_NEAR(d.dot(circle_tangent(c, rec.p2[k])), 0, 1e-7);
        }
        // Sampling: the local extrema of the distance along the circle.
        const VZ_vec3 u = !c.axis();
        const int samples = 20000;
        double f[samples];
        for (int s = 0; s < samples; ++s) {
            f[s] = calc.distance_to_vec(l, at(c, u, 2 * pi * s / samples));
        }
        int turns = 0;
        double lo = 1e300, hi = 0;
        for (int s = 0; s < samples; ++s) {
            const double a = f[(s + samples - 1) % samples], b = f[s], e = f[(s + 1) % samples];
            turns += (b < a && b <= e) || (b > a && b >= e);
            lo = std::min(lo, b);
            hi = std::max(hi, b);
        }
        EXPECT_EQ(n, turns) << i;
        EXPECT_NEAR(rec.distance(0), lo, 1e-6);
        double worst = 0;
        for (int k = 0; k < n; ++k) {
            worst = std::max(worst, rec.distance(k));
        }
        EXPECT_NEAR(worst, hi, 1e-6);
        // Sorted by distance.
        for (int k = 1; k < n; ++k) {
            EXPECT_LE(rec.distance(k - 1), rec.distance(k) + 1e-12);
        }
    }
}

TEST_F(CircleExtrema, LineAndCircleSpecialPositions)
{
    const VZ_cir3 c(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 2);
    Record axis;
    ASSERT_EQ(calc.extrema(axis.r, VZ_ray3(VZ_vec3(0, 0, 5), VZ_vec3(0, 0, -1)), c), 1);
    EXPECT_EQ(axis.k2[0], 1);
    EXPECT_NEAR(axis.distance(0), 2.0, 1e-15);

    Record perpendicular;
    ASSERT_EQ(calc.extrema(perpendicular.r, VZ_ray3(VZ_vec3(5, 0, 3), VZ_vec3(0, 0, 1)), c), 2);
    EXPECT_TRUE(near_vec(perpendicular.p1[0], VZ_vec3(5, 0, 0), 1e-15));
    EXPECT_TRUE(near_vec(perpendicular.p2[0], VZ_vec3(2, 0, 0), 1e-15));
    EXPECT_TRUE(near_vec(perpendicular.p2[1], VZ_vec3(-2, 0, 0), 1e-15));

    // In the circle's plane through its centre: two crossings at distance 0
    // and the two points at distance R from the line.
    Record through;
    ASSERT_EQ(calc.extrema(through.r, VZ_ray3(VZ_vec3(-5, 0, 0), VZ_vec3(1, 0, 0)), c), 4);
    int zeros = 0, at_r = 0;
    for (int k = 0; k < 4; ++k) {
        zeros += through.distance(k) < 1e-12;
        at_r += std::fabs(through.distance(k) - 2) < 1e-12;
    }
    EXPECT_EQ(zeros, 2);
    EXPECT_EQ(at_r, 2);

    // Parallel to the plane, crossing over the circle.
    Record over;
    const int n = calc.extrema(over.r, VZ_ray3(VZ_vec3(-5, 1, 3), VZ_vec3(1, 0, 0)), c);
    ASSERT_EQ(n, 4);
    for (int k = 0; k < n; ++k) {
        EXPECT_TRUE(on_circle(c, over.p2[k], 1e-12));
    }
    EXPECT_NEAR(over.distance(0), 3.0, 1e-12);

    // The mirror.
    Record mirror;
    ASSERT_EQ(calc.extrema(mirror.r, c, VZ_ray3(VZ_vec3(5, 0, 3), VZ_vec3(0, 0, 1))), 2);
    EXPECT_TRUE(near_vec(mirror.p1[0], VZ_vec3(2, 0, 0), 1e-15));
    EXPECT_TRUE(near_vec(mirror.p2[0], VZ_vec3(5, 0, 0), 1e-15));
}

TEST_F(CircleExtrema, PlaneAndCircle)
{
    const VZ_pla3 s(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1));
    Record parallel;
    ASSERT_EQ(calc.extrema(parallel.r, s, VZ_cir3(VZ_vec3(1, 1, 2), VZ_vec3(0, 0, -1), 3)), 1);
    EXPECT_FALSE(parallel.r.may_intersect);
    EXPECT_EQ(parallel.k1[0], 1);
    EXPECT_EQ(parallel.k2[0], 1);
    EXPECT_NEAR(parallel.distance(0), 2.0, 1e-15);

    // Tilted by 30 degrees, centre 1 above: reaches 1.5 below and above.
    const VZ_cir3 tilted(VZ_vec3(0, 0, 1), VZ_vec3(0, -0.5, std::sqrt(0.75)), 3);
    Record rec;
    ASSERT_EQ(calc.extrema(rec.r, s, tilted), 2);
    EXPECT_TRUE(rec.r.may_intersect);
    EXPECT_NEAR(rec.p2[0].z, -0.5, 1e-14);  // the nearer one first
    EXPECT_NEAR(rec.p2[1].z, 2.5, 1e-14);
    EXPECT_NEAR(rec.p1[0].z, 0, 1e-15);

    const VZ_cir3 above(VZ_vec3(0, 0, 2), tilted.axis(), 3);
    Record clear;
    ASSERT_EQ(calc.extrema(clear.r, s, above), 2);
    EXPECT_FALSE(clear.r.may_intersect);
    EXPECT_NEAR(clear.p2[0].z, 0.5, 1e-14);
}

TEST_F(CircleExtrema, SphereAndCircle)
{
    const VZ_cir3 c(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 2);
    // Centre on the axis: circles of equal distance.
    Record axial;
    ASSERT_EQ(calc.extrema(axial.r, VZ_sph3(VZ_vec3(0, 0, 3), 1), c), 2);
    EXPECT_FALSE(axial.r.may_intersect);
    EXPECT_EQ(axial.k1[0], 1);
    EXPECT_NEAR(axial.distance(0), std::sqrt(13.0) - 1, 1e-14);
    EXPECT_NEAR(axial.distance(1), std::sqrt(13.0) + 1, 1e-14);

    // The circle pierces the sphere: inside and outside points.
    Record crossing;
    ASSERT_EQ(calc.extrema(crossing.r, VZ_sph3(VZ_vec3(2, 0, 0.5), 1), c), 4);
    EXPECT_TRUE(crossing.r.may_intersect);
    EXPECT_NEAR(crossing.distance(0), 0.5, 1e-14);
    // Apart.
    Record apart;
    ASSERT_EQ(calc.extrema(apart.r, VZ_sph3(VZ_vec3(5, 0, 0), 1), c), 4);
    EXPECT_FALSE(apart.r.may_intersect);
    EXPECT_NEAR(apart.distance(0), 2.0, 1e-14);
    // The circle through the sphere's centre.
    Record through;
    calc.extrema(through.r, VZ_sph3(VZ_vec3(2, 0, 0), 1), c);
    EXPECT_EQ(through.k1[0], 1);
    EXPECT_NEAR(through.distance(0), 1.0, 1e-14);
    // Mirror.
    Record mirror;
    ASSERT_EQ(calc.extrema(mirror.r, c, VZ_sph3(VZ_vec3(5, 0, 0), 1)), 4);
    EXPECT_TRUE(near_vec(mirror.p1[0], VZ_vec3(2, 0, 0), 1e-14));
    EXPECT_TRUE(near_vec(mirror.p2[0], VZ_vec3(4, 0, 0), 1e-14));
}

TEST_F(CircleExtrema, CylinderAndCircle)
{
    const VZ_cyl3 y(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 2);
    Record on;
    ASSERT_EQ(calc.extrema(on.r, y, VZ_cir3(VZ_vec3(0, 0, 5), VZ_vec3(0, 0, -1), 2)), 1);
    EXPECT_TRUE(on.r.may_intersect);  // lies on the cylinder
    EXPECT_EQ(on.k1[0], 1);
    Record smaller;
    ASSERT_EQ(calc.extrema(smaller.r, y, VZ_cir3(VZ_vec3(0, 0, 5), VZ_vec3(0, 0, 1), 1)), 1);
    EXPECT_FALSE(smaller.r.may_intersect);
    EXPECT_NEAR(smaller.distance(0), 1.0, 1e-15);

    SCOPED_TRACE("seed 2718");
    for (int i = 0; i < 40; ++i) {
        const VZ_cir3 c = random_circle(2.0);
        Record rec;
        const int n = calc.extrema(rec.r, y, c);
        ASSERT_GE(n, 2);
        for (int k = 0; k < n; ++k) {
            // On the cylinder, with the join along the cylinder's normal and
            // perpendicular to the circle.
            const VZ_vec3 q = rec.p1[k];
            EXPECT_NEAR(std::hypot(q.x, q.y), 2.0, 1e-9);
            const VZ_vec3 d = rec.p2[k] - q;
            if (d.length() > 1e-6) {
                EXPECT_NEAR(d.z, 0, 1e-7);
                EXPECT_NEAR((d * VZ_vec3(q.x, q.y, 0)).length(), 0, 1e-7);
                EXPECT_NEAR(d.dot(circle_tangent(c, rec.p2[k])), 0, 1e-7);
            }
        }
        // The nearest approach by sampling the circle.
        const VZ_vec3 u = !c.axis();
        double lo = 1e300;
        bool in = false, out = false;
        for (int s = 0; s < 20000; ++s) {
            const VZ_vec3 p = at(c, u, 2 * pi * s / 20000);
            const double sd = std::hypot(p.x, p.y) - 2;
            lo = std::min(lo, std::fabs(sd));
            in = in || sd < -1e-3;
            out = out || sd > 1e-3;
        }
        EXPECT_EQ(rec.r.may_intersect, in && out) << i;
        // A crossing is no stationary point of the distance; without one the
        // nearest approach is the first entry.
        if (!(in && out)) {
            EXPECT_NEAR(rec.distance(0), lo, 1e-6) << i;
        }
    }
}

// The nearest and furthest distances between two circles by sampling one
// of them and projecting onto the other.
void sample_circles(const VZ_res_calculation& calc, const VZ_cir3& a, const VZ_cir3& b, double* lo, double* hi)
{
    const VZ_vec3 u = !b.axis();
    *lo = 1e300;
    *hi = 0;
    for (int s = 0; s < 20000; ++s) {
        const double t = 2 * pi * s / 20000;
        const VZ_vec3 p = b.centre() + (u * std::cos(t) + (b.axis() * u) * std::sin(t)) * b.radius();
        *lo = std::min(*lo, calc.distance_to_vec(a, p));
        *hi = std::max(*hi, calc.furthest_distance_to_vec(a, p));
    }
}

TEST_F(CircleExtrema, CircleAndCircleAgainstSampling)
{
    SCOPED_TRACE("seed 2718");
    for (int i = 0; i < 100; ++i) {
        const VZ_cir3 a = random_circle(1.5);
        const VZ_cir3 b = random_circle(1.5);
        Record rec;
        const int n = calc.extrema(rec.r, a, b);
        ASSERT_GE(n, 2) << i;
        for (int k = 0; k < n; ++k) {
            EXPECT_TRUE(on_circle(a, rec.p1[k], 1e-9)) << i;
            EXPECT_TRUE(on_circle(b, rec.p2[k], 1e-9)) << i;
            const VZ_vec3 d = rec.p2[k] - rec.p1[k];
            if (d.length() > 1e-6) {
                EXPECT_NEAR(VZ_unit_vector(d).dot(circle_tangent(a, rec.p1[k])), 0, 1e-6) << i << " " << k;
                EXPECT_NEAR(VZ_unit_vector(d).dot(circle_tangent(b, rec.p2[k])), 0, 1e-6) << i << " " << k;
            }
        }
        double lo, hi;
        sample_circles(calc, a, b, &lo, &hi);
        // Sampling at 20000 points finds the extremes to about 1e-6 of the
        // distance; the computed ones may only be better.
        EXPECT_NEAR(rec.distance(0), lo, 1e-5) << i;
        EXPECT_LE(rec.distance(0), lo + 1e-9) << i;
        double worst = 0;
        for (int k = 0; k < n; ++k) {
            worst = std::max(worst, rec.distance(k));
        }
        EXPECT_NEAR(worst, hi, 1e-5) << i;
        EXPECT_GE(worst, hi - 1e-9) << i;
        // The opposite order gives the same pairs with the sides exchanged.
        Record back;
        ASSERT_EQ(calc.extrema(back.r, b, a), n);
        EXPECT_NEAR(back.distance(0), rec.distance(0), 1e-9);
        EXPECT_TRUE(on_circle(b, back.p1[0], 1e-9));
    }
}

TEST_F(CircleExtrema, CircleAndCircleSymmetricConfigurationsAgainstSampling)
{
    // Centres offset within the span of the two normals: the configuration
    // is symmetric about the plane they span (h = 0).
    SCOPED_TRACE("seed 2718");
    for (int i = 0; i < 40; ++i) {
        const VZ_vec3 n1 = rng.unit();
        const VZ_vec3 n2 = rng.unit();
        const VZ_vec3 c2 = rng.point(1);
        const VZ_vec3 c1 = c2 + n1 * rng.uniform(-1, 1) + n2 * rng.uniform(-1, 1);
        const VZ_cir3 a(c1, n1, rng.uniform(0.5, 2));
        const VZ_cir3 b(c2, n2, rng.uniform(0.5, 2));
        Record rec;
        const int n = calc.extrema(rec.r, a, b);
        ASSERT_GE(n, 2);
        for (int k = 0; k < n; ++k) {
            EXPECT_TRUE(on_circle(a, rec.p1[k], 1e-9)) << i;
            EXPECT_TRUE(on_circle(b, rec.p2[k], 1e-9)) << i;
            const VZ_vec3 d = rec.p2[k] - rec.p1[k];
            if (d.length() > 1e-6) {
                EXPECT_NEAR(VZ_unit_vector(d).dot(circle_tangent(a, rec.p1[k])), 0, 1e-6) << i << " " << k;
                EXPECT_NEAR(VZ_unit_vector(d).dot(circle_tangent(b, rec.p2[k])), 0, 1e-6) << i << " " << k;
            }
        }
        double lo, hi;
        sample_circles(calc, a, b, &lo, &hi);
        EXPECT_NEAR(rec.distance(0), lo, 1e-5) << i;
        double worst = 0;
        for (int k = 0; k < n; ++k) {
            worst = std::max(worst, rec.distance(k));
        }
        EXPECT_NEAR(worst, hi, 1e-5) << i;
    }
}

TEST_F(CircleExtrema, CircleAndCircleDegenerateConfigurations)
{
    const VZ_vec3 z(0, 0, 1);
    // Concentric and coplanar: one entry of kinds (1, 1).
    Record concentric;
    ASSERT_EQ(calc.extrema(concentric.r, VZ_cir3(VZ_vec3(), z, 1), VZ_cir3(VZ_vec3(), -z, 3)), 1);
    EXPECT_EQ(concentric.k1[0], 1);
    EXPECT_EQ(concentric.k2[0], 1);
    EXPECT_NEAR(concentric.distance(0), 2.0, 1e-15);

    // Coplanar and crossing: two entries at distance 0 and four on the
    // centre line, sorted.
    Record crossing;
    ASSERT_EQ(calc.extrema(crossing.r, VZ_cir3(VZ_vec3(), z, 2), VZ_cir3(VZ_vec3(3, 0, 0), z, 2)), 6);
    EXPECT_NEAR(crossing.distance(0), 0, 1e-12);
    EXPECT_NEAR(crossing.distance(1), 0, 1e-12);
    EXPECT_NEAR(crossing.p1[0].x, 1.5, 1e-12);
    EXPECT_NEAR(std::fabs(crossing.p1[0].y), std::sqrt(1.75), 1e-12);
    EXPECT_NEAR(crossing.distance(2), 1.0, 1e-12);
    EXPECT_NEAR(crossing.distance(5), 7.0, 1e-12);

    // Parallel planes one above the other: the projected crossing points.
    Record stacked;
    ASSERT_EQ(calc.extrema(stacked.r, VZ_cir3(VZ_vec3(0, 0, 1), z, 2), VZ_cir3(VZ_vec3(3, 0, 0), z, 2)), 6);
    EXPECT_NEAR(stacked.distance(0), 1.0, 1e-12);

    // The centre of one circle on the axis of the other, which crosses its
    // plane: the crossings paired with the near and far points.
    const VZ_cir3 flat(VZ_vec3(0, 0, 0), z, 1);
    const VZ_cir3 standing(VZ_vec3(0, 0, 0.5), VZ_vec3(1, 0, 0), 2);
    Record on_axis;
    const int n = calc.extrema(on_axis.r, flat, standing);
    ASSERT_EQ(n, 8);
    int crossings = 0;
    for (int k = 0; k < n; ++k) {
        // The flat circle crosses the standing circle's plane at (0, +-1, 0).
        crossings += std::fabs(on_axis.p1[k].x) < 1e-12 && std::fabs(std::fabs(on_axis.p1[k].y) - 1) < 1e-12;
    }
    EXPECT_EQ(crossings, 4);
    double lo, hi;
    sample_circles(calc, flat, standing, &lo, &hi);
    EXPECT_NEAR(on_axis.distance(0), lo, 1e-6);

    // Coaxial circles in crossing planes? Perpendicular circles through each
    // other's centres (symmetric configuration).
    const VZ_cir3 ring(VZ_vec3(0, 0, 0), z, 2);
    const VZ_cir3 link(VZ_vec3(2, 0, 0), VZ_vec3(0, 1, 0), 2);
    Record linked;
    const int m = calc.extrema(linked.r, ring, link);
    ASSERT_GE(m, 2);
    sample_circles(calc, ring, link, &lo, &hi);
    EXPECT_NEAR(linked.distance(0), lo, 1e-6);
    double worst = 0;
    for (int k = 0; k < m; ++k) {
        worst = std::max(worst, linked.distance(k));
        EXPECT_TRUE(on_circle(ring, linked.p1[k], 1e-9));
        EXPECT_TRUE(on_circle(link, linked.p2[k], 1e-9));
    }
    EXPECT_NEAR(worst, hi, 1e-6);
}

TEST_F(CircleExtrema, EllipseExtremePoints)
{
    const VZ_ell3 e(VZ_vec3(1, 1, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0), 3, 1);
    VZ_vec3 high, low;
    EXPECT_FALSE(calc.extrema(e, VZ_vec3(0, 0, 1), &high, &low));
    ASSERT_TRUE(calc.extrema(e, VZ_vec3(1, 0, 0), &high, &low));
    EXPECT_TRUE(near_vec(high, VZ_vec3(4, 1, 0), 1e-15));
    EXPECT_TRUE(near_vec(low, VZ_vec3(-2, 1, 0), 1e-15));
    const VZ_vec3 dir = VZ_unit_vector(VZ_vec3(1, 2, 0.5));
    ASSERT_TRUE(calc.extrema(e, dir, &high, &low));
    double best = -1e300, worst = 1e300;
    for (int s = 0; s < 100000; ++s) {
        const double t = 2 * pi * s / 100000;
        const double h = (e.centre() + VZ_vec3(3 * std::cos(t), std::sin(t), 0)).dot(dir);
        best = std::max(best, h);
        worst = std::min(worst, h);
    }
    EXPECT_NEAR(high.dot(dir), best, 1e-9);
    EXPECT_NEAR(low.dot(dir), worst, 1e-9);
}

}  // namespace
