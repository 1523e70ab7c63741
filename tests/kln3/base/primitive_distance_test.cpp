#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "kln3/base/cir_3d.h"
#include "kln3/base/con_3d.h"
#include "kln3/base/cyl_3d.h"
#include "kln3/base/ell_3d.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/sph_3d.h"
#include "kln3/base/tor_3d.h"
#include "kln3/geometry/help_point.h"

#include "geometry_fakes.h"

namespace {

constexpr double pi = 3.141592653589793;

class PrimitiveDistance : public ::testing::Test {
protected:
    geometry_system sys;
    KLN3_g3_globals& g = sys.globals;

    KLN3_dir_3d dir(double x, double y, double z) { return normal(g, KLN3_vec_3d(x, y, z)); }

    // A tilted frame so that no answer leans on the coordinate axes.
    KLN3_cir_3d circle(double r) { return KLN3_cir_3d(g, KLN3_vec_3d(0.3, -0.2, 0.5), dir(0.2, 0.3, 1.0), r); }
};

double brute_min(int n, int m, const std::function<double(double, double)>& f)
{
    double best = INFINITY;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j)
            best = std::fmin(best, f(2.0 * pi * i / n, 2.0 * pi * j / m));
    return best;
}

// Feet of random points (fixed seed) against the closed-form distances of
// a cylinder, a torus and a cone, and against dense sampling of an ellipse.
TEST_F(PrimitiveDistance, FeetMatchClosedFormDistances)
{
    std::mt19937 rng(20261218u);
    std::uniform_real_distribution<double> box(-3.0, 3.0);
    const KLN3_cir_3d base = circle(2.0);
    const KLN3_vec_3d c = base.centre();
    const KLN3_vec_3d n = base.direction().vec_3d();
    const KLN3_cyl_3d cyl(base.axis(), 1.5);
    const KLN3_tor_3d tor(base, 0.5);
    const double s = std::sin(0.4), co = std::cos(0.4);
    const KLN3_con_3d con(base, s, co);
    for (int k = 0; k < 40; ++k) {
        const KLN3_vec_3d p(box(rng), box(rng), box(rng));
        const KLN3_vec_3d w = p - c;
        const double h = w % n;
        const double rho = (w - h * n).length();

        const KLN3_vec_3d fc = cyl.projected_vec(g, p);
        EXPECT_NEAR((fc - p).length(), std::fabs(rho - 1.5), 1e-12);
        EXPECT_NEAR(cyl.axis().distance_to_vec(g, fc), 1.5, 1e-12);

        const KLN3_vec_3d ft = tor.projected_vec(g, p);
        EXPECT_NEAR((ft - p).length(), std::fabs(std::hypot(rho - 2.0, h) - 0.5), 1e-12);

        // Near generator through (2, 0) along (-s, c); the far one through
        // (-2, 0) along (s, c): the foot is on the nearer line.
        const double d_near = std::fabs((rho - 2.0) * co + h * s);
        const double d_far = std::fabs((rho + 2.0) * co - h * s);
        const KLN3_vec_3d fk = con.projected_vec(g, p);
        EXPECT_NEAR((fk - p).length(), std::fmin(d_near, d_far), 1e-12);
        double u = 0.0, v = 0.0;
        ASSERT_TRUE(con.parameters_of_point(g, fk, &u, &v));
        KLN3_vec_3d back;
        con.uv_evaluator(g, u, v, &back, nullptr, nullptr, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY,
                         KLN3_DS_NO_DISCONTINUITY);
        EXPECT_NEAR((back - fk).length(), 0.0, 1e-10);
        ASSERT_TRUE(tor.parameters_of_point(g, ft, &u, &v));
        tor.uv_evaluator(g, u, v, &back, nullptr, nullptr, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY,
                         KLN3_DS_NO_DISCONTINUITY);
        EXPECT_NEAR((back - ft).length(), 0.0, 1e-10);
    }
}

TEST_F(PrimitiveDistance, EllipseFootAndParameter)
{
    const KLN3_ell_3d ell(KLN3_pla_3d(KLN3_vec_3d(1.0, 2.0, 0.0), dir(0.0, 0.1, 1.0)), dir(1.0, 0.0, 0.0), 3.0, 1.0);
    std::mt19937 rng(7u);
    std::uniform_real_distribution<double> box(-4.0, 4.0);
    for (int k = 0; k < 20; ++k) {
        const KLN3_vec_3d p(box(rng), box(rng), box(rng));
        const KLN3_vec_3d f = ell.projected_vec(g, p);
        const double best = brute_min(20000, 1, [&](double t, double) {
            KLN3_vec_3d q;
            ell.parametric_curve_evaluator(g, t, &q, nullptr, nullptr);
            return (q - p).length();
        });
        EXPECT_LE((f - p).length(), best + 1e-9);
        EXPECT_GE((f - p).length(), best - 1e-6);
        KLN3_vec_3d on;
        ell.parametric_curve_evaluator(g, ell.parameter_of_point(g, f), &on, nullptr, nullptr);
        EXPECT_NEAR((on - f).length(), 0.0, 1e-9);
    }
}

TEST_F(PrimitiveDistance, LinesAndPlanesInClosedForm)
{
    const KLN3_ray_3d x_axis(KLN3_vec_3d(0.0, 0.0, 0.0), dir(1.0, 0.0, 0.0));
    const KLN3_ray_3d skew(KLN3_vec_3d(5.0, 3.0, 2.0), dir(0.0, 1.0, 0.0));
    const KLN3_pla_3d floor(KLN3_vec_3d(0.0, 0.0, -1.0), dir(0.0, 0.0, 1.0));
    const KLN3_pla_3d wall(KLN3_vec_3d(2.0, 0.0, 0.0), dir(1.0, 0.0, 0.0));
    struct row {
        KLN3_geo_3d* a;
        KLN3_geo_3d* b;
        double distance;
    };
    KLN3_ray_3d l1 = x_axis, l2 = skew;
    KLN3_pla_3d p1 = floor, p2 = wall, p3(KLN3_vec_3d(0.0, 0.0, 4.0), dir(0.0, 0.0, -1.0));
    const row rows[] = {
        {&l1, &l2, 2.0},  // skew lines: common perpendicular at x = 5
        {&l1, &p1, 1.0},  // line parallel to a plane
        {&p1, &l1, 1.0},
        {&l1, &p2, 0.0},  // line crossing a plane at (2, 0, 0)
        {&p1, &p3, 5.0},  // parallel planes
        {&p1, &p2, 0.0},  // crossing planes
    };
    for (const row& r : rows) {
        KLN3_vec_3d a, b;
        ASSERT_TRUE(r.a->near_point(g, &a, &b, r.b, false));
        EXPECT_NEAR((a - b).length(), r.distance, 1e-12);
        EXPECT_NEAR((r.a->projected_vec(g, a) - a).length(), 0.0, 1e-12);
        EXPECT_NEAR((r.b->projected_vec(g, b) - b).length(), 0.0, 1e-12);
    }
    KLN3_vec_3d a, b;
    l1.near_point(g, &a, &b, &l2, false);
    EXPECT_NEAR((a - KLN3_vec_3d(5.0, 0.0, 0.0)).length(), 0.0, 1e-12);
    EXPECT_NEAR((b - KLN3_vec_3d(5.0, 0.0, 2.0)).length(), 0.0, 1e-12);
    l1.near_point(g, &a, &b, &p2, false);
    EXPECT_NEAR((a - KLN3_vec_3d(2.0, 0.0, 0.0)).length(), 0.0, 1e-12);
}

// Nearest points of curved pairs against brute-force sampling of the
// distance over both parameterisations.
TEST_F(PrimitiveDistance, CurvedPairsReachTheSampledMinimum)
{
    KLN3_cir_3d cir = circle(2.0);
    KLN3_ray_3d line(KLN3_vec_3d(1.0, 4.0, 0.7), dir(1.0, 0.2, -0.4));
    KLN3_tor_3d tor(KLN3_cir_3d(g, KLN3_vec_3d(4.0, 0.0, 1.0), dir(1.0, 0.0, 0.2), 1.5), 0.4);
    KLN3_sph_3d sph(KLN3_vec_3d(-3.0, 1.0, 0.0), 0.8);

    auto line_dist = [&](const KLN3_vec_3d& q) { return line.distance_to_vec(g, q); };
    auto circle_point = [&](double t) {
        return cir.centre() + 2.0 * (std::cos(t) * cir.x_axis().vec_3d() + std::sin(t) * cir.y_axis().vec_3d());
    };
    auto torus_point = [&](double u, double v) {
        KLN3_vec_3d q;
        tor.uv_evaluator(g, u, v, &q, nullptr, nullptr, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY,
                         KLN3_DS_NO_DISCONTINUITY);
        return q;
    };
    struct row {
        KLN3_geo_3d* a;
        KLN3_geo_3d* b;
        double sampled;
        double tol;
    };
    const row rows[] = {
        {&cir, &line, brute_min(100000, 1, [&](double t, double) { return line_dist(circle_point(t)); }), 1e-8},
        {&line, &cir, brute_min(100000, 1, [&](double t, double) { return line_dist(circle_point(t)); }), 1e-8},
        {&tor, &line, brute_min(1000, 1000, [&](double u, double v) { return line_dist(torus_point(u, v)); }), 1e-4},
        {&sph, &cir,
         brute_min(100000, 1, [&](double t, double) { return (circle_point(t) - sph.centre()).length(); }) - 0.8,
         1e-8},
        {&tor, &cir,
         brute_min(400, 400,
                   [&](double u, double v) {
                       KLN3_vec_3d q = torus_point(u, v);
                       return (cir.projected_vec(g, q) - q).length();
                   }),
         1e-3},
    };
    for (const row& r : rows) {
        KLN3_vec_3d a, b;
        ASSERT_TRUE(r.a->near_point(g, &a, &b, r.b, false));
        const double d = (a - b).length();
        EXPECT_LE(d, r.sampled + 1e-9);
        EXPECT_GE(d, r.sampled - r.tol);
        // Each point is the foot of the other.
        EXPECT_NEAR((r.a->projected_vec(g, b) - a).length(), 0.0, 1e-6);
        EXPECT_NEAR((r.b->projected_vec(g, a) - b).length(), 0.0, 1e-6);
    }
}

// Primitives that meet have a common point as their nearest pair, also
// for the minimum approach of the help-point form.
TEST_F(PrimitiveDistance, MeetingPairsGiveACommonPoint)
{
    KLN3_sph_3d sph(KLN3_vec_3d(1.0, 2.0, 3.0), 2.0);
    KLN3_sph_3d overlapping(KLN3_vec_3d(3.0, 2.5, 3.0), 1.0);
    KLN3_ray_3d through(KLN3_vec_3d(1.5, 2.0, 0.0), dir(0.1, 0.2, 1.0));
    KLN3_pla_3d cutting(KLN3_vec_3d(1.0, 2.0, 4.0), dir(0.0, 0.3, 1.0));
    KLN3_tor_3d tor(circle(2.0), 0.5);
    KLN3_ray_3d across_tube(tor.centre() + 2.0 * tor.x_axis().vec_3d(), tor.direction());
    KLN3_cyl_3d cyl(KLN3_ray_3d(KLN3_vec_3d(0.0, 2.0, 0.5), dir(1.0, 0.0, 0.0)), 1.0);
    struct row {
        KLN3_geo_3d* a;
        KLN3_geo_3d* b;
    };
    const row rows[] = {{&sph, &through},   {&through, &sph}, {&sph, &cutting}, {&cutting, &sph},
                        {&sph, &overlapping}, {&tor, &across_tube}, {&cyl, &through}};
    for (const row& r : rows) {
        KLN3_vec_3d a, b;
        ASSERT_TRUE(r.a->near_point(g, &a, &b, r.b, false));
        EXPECT_NEAR((a - b).length(), 0.0, 1e-7);
        EXPECT_NEAR((r.a->projected_vec(g, a) - a).length(), 0.0, 1e-7);
        EXPECT_NEAR((r.b->projected_vec(g, a) - a).length(), 0.0, 1e-7);
        KLN3_help_vector h1(g), h2(g);
        ASSERT_TRUE(r.a->minimum_approach(g, &h1, &h2, r.b, false, false));
        EXPECT_NEAR((h1.vector() - h2.vector()).length(), 0.0, 1e-7);
    }
}

// Turning points of a line and a circle started from help points: the pair
// found is stationary (the joining vector is normal to both), and a point
// against a primitive gives its foot.
TEST_F(PrimitiveDistance, TurningPointsOfLineAndCircle)
{
    KLN3_cir_3d cir = circle(2.0);
    KLN3_ray_3d line(KLN3_vec_3d(0.0, 5.0, 0.0), dir(1.0, 0.0, 0.3));
    const KLN3_vec_3d tangent_dir = line.direction().vec_3d();
    for (int k = 0; k < 6; ++k) {
        const double t = k * pi / 3.0;
        KLN3_help_vector start(g, cir.centre() + 2.0 * (std::cos(t) * cir.x_axis().vec_3d() +
                                                        std::sin(t) * cir.y_axis().vec_3d()));
        KLN3_help_vector r1(g), r2(g);
        ASSERT_TRUE(cir.turning_point(g, &start, &line, nullptr, &r1, &r2, nullptr, false, nullptr));
        const KLN3_vec_3d p = r1.vector(), q = r2.vector();
        const KLN3_vec_3d join = q - p;
        EXPECT_NEAR(join % tangent_dir, 0.0, 1e-7);
        // The circle's tangent at p is n x (p - c).
        const KLN3_vec_3d ct = cir.direction().vec_3d() * (p - cir.centre());
        EXPECT_NEAR(join % ct, 0.0, 1e-6);
        EXPECT_NEAR((p - cir.centre()).length(), 2.0, 1e-12);
    }
    KLN3_vec_3d point(1.0, 1.0, 3.0);
    KLN3_help_vector r1(g), r2(g);
    ASSERT_TRUE(point.turning_point(g, nullptr, &cir, nullptr, &r1, &r2, nullptr, false, nullptr));
    EXPECT_NEAR((r2.vector() - cir.projected_vec(g, point)).length(), 0.0, 1e-12);
    EXPECT_NEAR((r1.vector() - point).length(), 0.0, 0.0);
}

}  // namespace
