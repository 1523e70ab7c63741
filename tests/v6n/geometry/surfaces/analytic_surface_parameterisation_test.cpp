// The parameterisations of the analytic surfaces: evaluation then inversion
// gives the parameters back on every kind and torus type, placed or not;
// the derivatives up to third order agree with finite differences; the
// ranges, collapsed ends, apices and singular points are as the kinds
// define them, with the degenerate places (a cone's apex, a sphere's poles,
// the tori's singular points) checked one by one.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/support/surface_fixtures.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"

namespace {

using v6n_test::near_vec;
using v6n_test::placed_face;
using v6n_test::random_source;

constexpr double pi = std::numbers::pi;
constexpr double two_pi = 2.0 * pi;
// Recorded seed of the randomised cases.
constexpr std::uint32_t seed = 20261217;

class AnalyticParameterisation : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
};

// The difference of two angles taken modulo 2 pi, in (-pi, pi].
double angle_difference(double a, double b)
{
    double d = std::fmod(a - b, two_pi);
    if (d > pi)
        d -= two_pi;
    if (d <= -pi)
        d += two_pi;
    return d;
}

TEST_F(AnalyticParameterisation, EvaluationThenInversionGivesTheParametersBack)
{
    random_source random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    for (int round = 0; round < 6; ++round) {
        auto surfaces = v6n_test::random_analytic_surfaces(&world, random);
        // Every other round places the surfaces by a random motion.
        world.set_untransformed(round % 2 == 0);
        const VZ_transform3 motion = v6n_test::random_motion(random);
        for (auto& s : surfaces) {
            placed_face face(&world, s.get());
            face.place(motion);
            VZ_geometry::parameter_property_type ut, vt;
            double ul, uh, up, vl, vh, vp;
            int ends;
            ASSERT_TRUE(s->parameter_property(&ut, &ul, &uh, &up, &vt, &vl, &vh, &vp, &ends));
            EXPECT_TRUE(s->DBG_check()) << "kind " << s->identify();
            for (int k = 0; k < 30; ++k) {
                double u, v;
                v6n_test::random_parameters(s.get(), random, &u, &v);
                int got = -1;
                VZ_vec3 p;
                VZ_vec3 d[2];
                ASSERT_TRUE(s->evaluate(u, v, 1, &got, &p, d));
                ASSERT_EQ(got, 1);
                // The point lies on the surface.
                if (s->identify() != VZ_GEOMETRY_PLANE) {
                    EXPECT_NEAR(s->distance_to_quadric(p, nullptr), 0.0, 1e-12);
                }
                double u_back = -1.0, v_back = -1.0;
                ASSERT_TRUE(s->parameters_of_point(p, &u_back, &v_back));
                const double du = ut == VZ_geometry::VZ_PARAMETER_PERIODIC ? angle_difference(u, u_back) : u - u_back;
                const double dv = vt == VZ_geometry::VZ_PARAMETER_PERIODIC ? angle_difference(v, v_back) : v - v_back;
                EXPECT_LT(std::fabs(du), res.resabs() / d[0].length()) << "kind " << s->identify() << " u " << u;
                EXPECT_LT(std::fabs(dv), res.resabs() / d[1].length()) << "kind " << s->identify() << " v " << v;
                // Periodic parameters come back in their range.
                if (ut == VZ_geometry::VZ_PARAMETER_PERIODIC) {
                    EXPECT_GE(u_back, 0.0);
                    EXPECT_LT(u_back, two_pi);
                }
            }
            s->set_face(nullptr);
        }
    }
}

// Each derivative of order k against the central difference of the
// derivatives of order k - 1.
TEST_F(AnalyticParameterisation, DerivativesAgreeWithFiniteDifferences)
{
    random_source random(seed + 1);
    SCOPED_TRACE(testing::Message() << "seed " << seed + 1);
    const double h = 1e-5;
    // Entry i of order k is the derivative along (u when true) of entry
    // `from` of the array one order lower (-1 the position).
    struct link {
        int entry;
        int from;
        bool along_u;
    };
    const link links[] = {{0, -1, true}, {1, -1, false}, {2, 0, true}, {3, 1, true}, {3, 0, false},
                          {4, 1, false}, {5, 2, true},   {6, 2, false}, {7, 4, true}, {8, 4, false}};
    for (int round = 0; round < 3; ++round) {
        auto surfaces = v6n_test::random_analytic_surfaces(&world, random);
        for (auto& s : surfaces) {
            for (int k = 0; k < 10; ++k) {
                double u, v;
                v6n_test::random_parameters(s.get(), random, &u, &v);
                VZ_vec3 p;
                VZ_vec3 d[9];
                int got = 0;
                ASSERT_TRUE(s->evaluate(u, v, 3, &got, &p, d));
                ASSERT_EQ(got, 3);
                for (const link& l : links) {
                    const double du = l.along_u ? h : 0.0;
                    const double dv = l.along_u ? 0.0 : h;
                    VZ_vec3 pp, pm;
                    VZ_vec3 dp[9], dm[9];
                    s->evaluate(u + du, v + dv, 2, &got, &pp, dp);
                    s->evaluate(u - du, v - dv, 2, &got, &pm, dm);
                    const VZ_vec3 ahead = l.from < 0 ? pp : dp[l.from];
                    const VZ_vec3 behind = l.from < 0 ? pm : dm[l.from];
                    EXPECT_TRUE(near_vec(d[l.entry], (ahead - behind) / (2.0 * h), 1e-7))
                        << "kind " << s->identify() << " entry " << l.entry;
                }
            }
        }
    }
}

TEST_F(AnalyticParameterisation, OrdersWriteOnlyWhatWasAskedFor)
{
    VZ_plane plane(nullptr, &world, VZ_vec3(1, 2, 3), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0));
    VZ_vec3 p;
    VZ_vec3 d[9];
    for (VZ_vec3& x : d)
        x = VZ_vec3(7, 7, 7);
    int got = -1;
    ASSERT_TRUE(plane.evaluate(0.5, -2.0, 0, &got, &p, d));
    EXPECT_EQ(got, 0);
    EXPECT_TRUE(near_vec(p, VZ_vec3(1.5, 0, 3), 0.0));
    EXPECT_TRUE(near_vec(d[0], VZ_vec3(7, 7, 7), 0.0));
    ASSERT_TRUE(plane.evaluate(0.5, -2.0, 2, &got, &p, d));
    EXPECT_EQ(got, 2);
    EXPECT_TRUE(near_vec(d[0], VZ_vec3(1, 0, 0), 0.0));
    EXPECT_TRUE(near_vec(d[1], VZ_vec3(0, 1, 0), 0.0));
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(near_vec(d[i], VZ_vec3(), 0.0));
    EXPECT_TRUE(near_vec(d[5], VZ_vec3(7, 7, 7), 0.0));
}

TEST_F(AnalyticParameterisation, RangesAndCollapsedEnds)
{
    struct expected {
        VZ_geometry::parameter_property_type ut;
        double ul, uh, up;
        VZ_geometry::parameter_property_type vt;
        double vl, vh, vp;
        int ends;
    };
    const double inf = res.infinity();
    auto check = [](VZ_surface& s, const expected& e) {
        VZ_geometry::parameter_property_type ut, vt;
        double ul, uh, up, vl, vh, vp;
        int ends;
        ASSERT_TRUE(s.parameter_property(&ut, &ul, &uh, &up, &vt, &vl, &vh, &vp, &ends));
        EXPECT_EQ(ut, e.ut);
        EXPECT_DOUBLE_EQ(ul, e.ul);
        EXPECT_DOUBLE_EQ(uh, e.uh);
        EXPECT_DOUBLE_EQ(up, e.up);
        EXPECT_EQ(vt, e.vt);
        EXPECT_NEAR(vl, e.vl, 1e-15);
        EXPECT_NEAR(vh, e.vh, 1e-15);
        EXPECT_DOUBLE_EQ(vp, e.vp);
        EXPECT_EQ(ends, e.ends);
    };
    const VZ_vec3 z(0, 0, 1);
    const VZ_vec3 x(1, 0, 0);
    using P = VZ_geometry;
    VZ_plane plane(nullptr, &world, VZ_vec3(), z, x);
    check(plane, {P::VZ_PARAMETER_UNBOUNDED, -inf, inf, 0, P::VZ_PARAMETER_UNBOUNDED, -inf, inf, 0, 0});
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(), z, 2.0, x);
    check(cylinder, {P::VZ_PARAMETER_PERIODIC, 0, two_pi, two_pi, P::VZ_PARAMETER_UNBOUNDED, -inf, inf, 0, 0});
    VZ_cone cone(nullptr, &world, VZ_vec3(), 1.5, z, 0.6, 0.8, x);
    check(cone, {P::VZ_PARAMETER_PERIODIC, 0, two_pi, two_pi, P::VZ_PARAMETER_BOUNDED_BELOW, -1.5 / 0.6, inf, 0, 4});
    VZ_sphere sphere(nullptr, &world, VZ_vec3(), 1.0, x, z);
    check(sphere, {P::VZ_PARAMETER_PERIODIC, 0, two_pi, two_pi, P::VZ_PARAMETER_BOUNDED, -pi / 2, pi / 2, 0, 12});
    VZ_torus doughnut(nullptr, &world, VZ_vec3(), z, 3.0, 1.0, x, false);
    check(doughnut, {P::VZ_PARAMETER_PERIODIC, 0, two_pi, two_pi, P::VZ_PARAMETER_PERIODIC, 0, two_pi, two_pi, 0});
    VZ_torus apple(nullptr, &world, VZ_vec3(), z, 1.0, 2.0, x, true);
    const double ha = std::acos(-0.5);
    check(apple, {P::VZ_PARAMETER_PERIODIC, 0, two_pi, two_pi, P::VZ_PARAMETER_BOUNDED, -ha, ha, 0, 12});
    VZ_torus lemon(nullptr, &world, VZ_vec3(), z, 1.0, 2.0, x, false);
    const double hl = std::acos(0.5);
    check(lemon, {P::VZ_PARAMETER_PERIODIC, 0, two_pi, two_pi, P::VZ_PARAMETER_BOUNDED, -hl, hl, 0, 12});
    VZ_torus horn(nullptr, &world, VZ_vec3(), z, 1.5, 1.5, x, false);
    check(horn, {P::VZ_PARAMETER_PERIODIC, 0, two_pi, two_pi, P::VZ_PARAMETER_CLOSED, -pi, pi, 0, 12});
}

TEST_F(AnalyticParameterisation, DegeneratePlacesOfTheKinds)
{
    const VZ_vec3 z(0, 0, 1);
    const VZ_vec3 x(1, 0, 0);
    VZ_vec3 p;
    VZ_vec3 d[2];
    int got = 0;
    double u = -1.0, v = -1.0;

    // A cone at v = -r/s gives its apex for every u, with Su = 0 there.
    VZ_cone cone(nullptr, &world, VZ_vec3(0, 0, 1), 1.5, z, 0.6, 0.8, x);
    const VZ_vec3 apex = VZ_vec3(0, 0, 1) - z * (1.5 * 0.8 / 0.6);
    for (double a : {0.0, 1.0, 4.0}) {
        cone.evaluate(a, -1.5 / 0.6, 1, &got, &p, d);
        EXPECT_TRUE(near_vec(p, apex, 1e-15));
        EXPECT_TRUE(near_vec(d[0], VZ_vec3(), 1e-15));
    }
    // Both sides of the apex evaluate; a point off the cone takes the
    // generator point at its axial level.
    cone.evaluate(0.0, -5.0, 0, &got, &p, d);
    EXPECT_NEAR(p.z, 1.0 - 5.0 * 0.8, 1e-15);
    cone.parameters_of_point(VZ_vec3(7, 0, 1 + 0.8), &u, &v);
    EXPECT_NEAR(u, 0.0, 1e-15);
    EXPECT_NEAR(v, 1.0, 1e-15);

    // The sphere's north pole: latitude pi/2, longitude 0.
    VZ_sphere sphere(nullptr, &world, VZ_vec3(1, 1, 1), 2.0, x, z);
    sphere.parameters_of_point(VZ_vec3(1, 1, 3), &u, &v);
    EXPECT_DOUBLE_EQ(v, pi / 2);
    EXPECT_EQ(u, 0.0);
    sphere.parameters_of_point(VZ_vec3(1, 1, -1), &u, &v);
    EXPECT_DOUBLE_EQ(v, -pi / 2);
    EXPECT_EQ(u, 0.0);

    // A point on the cylinder's axis has u = 0.
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(), z, 1.0, x);
    cylinder.parameters_of_point(VZ_vec3(0, 0, 5), &u, &v);
    EXPECT_EQ(u, 0.0);
    EXPECT_EQ(v, 5.0);

    // A point of a plane gives its distances along X and Y exactly.
    VZ_plane plane(nullptr, &world, VZ_vec3(1, 0, 0), z, VZ_vec3(0, 1, 0));
    plane.parameters_of_point(VZ_vec3(4, 6, 0), &u, &v);
    EXPECT_EQ(u, 6.0);
    EXPECT_EQ(v, -3.0);

    // A lemon at v = 0 lies m - R from the axis.
    VZ_torus lemon(nullptr, &world, VZ_vec3(), z, 1.0, 2.0, x, false);
    lemon.evaluate(0.3, 0.0, 0, &got, &p, d);
    EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-15);
    EXPECT_NEAR(p.z, 0.0, 1e-15);

    // The doughnut's inner equator has u = 0, v = pi; a horn's v comes back
    // in [-pi, pi].
    VZ_torus doughnut(nullptr, &world, VZ_vec3(), z, 3.0, 1.0, x, false);
    doughnut.parameters_of_point(VZ_vec3(2, 0, 0), &u, &v);
    EXPECT_EQ(u, 0.0);
    EXPECT_DOUBLE_EQ(v, pi);
    VZ_torus horn(nullptr, &world, VZ_vec3(), z, 1.5, 1.5, x, false);
    horn.evaluate(0.0, -2.5, 0, &got, &p, d);
    horn.parameters_of_point(p, &u, &v);
    EXPECT_NEAR(v, -2.5, 1e-12);
}

TEST_F(AnalyticParameterisation, ApicesAndSingularPoints)
{
    const VZ_vec3 z(0, 0, 1);
    const VZ_vec3 x(1, 0, 0);
    VZ_svec points[2];
    int codes[2] = {0, 0};
    VZ_vec3 positions[2];

    VZ_cone cone(nullptr, &world, VZ_vec3(0, 0, 2), 1.0, z, 0.5, std::sqrt(0.75), x);
    ASSERT_EQ(cone.apices(points, codes), 1);
    EXPECT_EQ(codes[0], 1);  // the cone names its apex 1, not its collapsed end 4
    const VZ_vec3 apex(0, 0, 2 - std::sqrt(0.75) / 0.5);
    EXPECT_TRUE(near_vec(points[0].p(), apex, 1e-15));
    ASSERT_EQ(cone.apices(positions), 1);
    EXPECT_TRUE(near_vec(positions[0], apex, 1e-15));
    EXPECT_EQ(cone.is_singular(), VZ_ANSWER_YES);
    EXPECT_TRUE(cone.point_on_apex(apex + VZ_vec3(0.5e-6, 0, 0)));
    EXPECT_FALSE(cone.point_on_apex(apex + VZ_vec3(1e-6, 0, 0)));

    VZ_torus doughnut(nullptr, &world, VZ_vec3(), z, 3.0, 1.0, x, false);
    EXPECT_EQ(doughnut.apices(points, codes), 0);
    EXPECT_EQ(doughnut.apices(positions), 0);
    EXPECT_EQ(doughnut.is_singular(), VZ_ANSWER_NO);
    VZ_torus horn(nullptr, &world, VZ_vec3(1, 2, 3), z, 1.5, 1.5, x, false);
    ASSERT_EQ(horn.apices(positions), 1);
    EXPECT_TRUE(near_vec(positions[0], VZ_vec3(1, 2, 3), 0.0));
    EXPECT_EQ(horn.is_singular(), VZ_ANSWER_YES);
    EXPECT_TRUE(horn.point_on_apex(VZ_vec3(1, 2, 3)));
    const double h = std::sqrt(3.0);
    VZ_torus apple(nullptr, &world, VZ_vec3(), z, 1.0, 2.0, x, true);
    ASSERT_EQ(apple.apices(points, codes), 2);
    EXPECT_EQ(codes[0], 4);
    EXPECT_EQ(codes[1], 8);
    EXPECT_TRUE(near_vec(points[0].p(), VZ_vec3(0, 0, h), 1e-15));
    VZ_torus lemon(nullptr, &world, VZ_vec3(), z, 1.0, 2.0, x, false);
    ASSERT_EQ(lemon.apices(points, codes), 2);
    EXPECT_EQ(codes[0], 8);
    EXPECT_EQ(codes[1], 4);
    // The lemon's ends of v are its tips: v = h_max reaches the first one.
    VZ_geometry::parameter_property_type ut, vt;
    double ul, uh, up, vl, vh, vp;
    int ends;
    lemon.parameter_property(&ut, &ul, &uh, &up, &vt, &vl, &vh, &vp, &ends);
    VZ_svec tip(&lemon, 0.7, vh);
    EXPECT_TRUE(near_vec(tip.p(), points[0].p(), 1e-12));

    for (VZ_surface* s : std::initializer_list<VZ_surface*>{
             new VZ_plane(nullptr, &world, VZ_vec3(), z, x), new VZ_cylinder(nullptr, &world, VZ_vec3(), z, 1, x),
             new VZ_sphere(nullptr, &world, VZ_vec3(), 1, x, z)}) {
        EXPECT_EQ(s->apices(points, codes), 0);
        EXPECT_EQ(s->apices(positions), 0);
        EXPECT_EQ(s->is_singular(), VZ_ANSWER_NO);
        EXPECT_FALSE(s->point_on_apex(VZ_vec3()));
        delete s;
    }
}

TEST_F(AnalyticParameterisation, SurfacePointsAtTheDegeneratePlaces)
{
    // The unit normal fails at a cone's apex and at a sphere's pole.
    const VZ_vec3 z(0, 0, 1);
    const VZ_vec3 x(1, 0, 0);
    VZ_cone cone(nullptr, &world, VZ_vec3(), 1.0, z, 0.6, 0.8, x);
    VZ_svec at_apex(&cone, 1.0, -1.0 / 0.6);
    VZ_vec3 n[1];
    EXPECT_FALSE(at_apex.n(n, 0));
    VZ_sphere sphere(nullptr, &world, VZ_vec3(), 1.0, x, z);
    VZ_svec at_pole(&sphere, 2.0, pi / 2);
    EXPECT_FALSE(at_pole.n(n, 0));
    VZ_svec off_pole(&sphere, 2.0, pi / 2 - 0.1);
    ASSERT_TRUE(off_pole.n(n, 0));
    EXPECT_TRUE(near_vec(n[0], off_pole.p(), 1e-15));

    // A point on the wrong nappe of a cone is out of range; on the lemon
    // part of a torus a point of the apple part is too.
    // The apex is at z = -4/3; two below it the other nappe has radius 1.5.
    VZ_svec nappe(&cone, VZ_vec3(1.5, 0, -4.0 / 3.0 - 2.0));
    EXPECT_FALSE(nappe.in_valid_range());
    VZ_svec good(&cone, 0.3, 2.0);
    EXPECT_TRUE(good.in_valid_range());
    VZ_torus lemon(nullptr, &world, VZ_vec3(), z, 1.0, 2.0, x, false);
    VZ_torus apple(nullptr, &world, VZ_vec3(), z, 1.0, 2.0, x, true);
    VZ_svec outer(&apple, 0.4, 0.0);
    EXPECT_TRUE(outer.in_valid_range());
    VZ_svec outer_on_lemon(&lemon, outer.p());
    EXPECT_FALSE(outer_on_lemon.in_valid_range());
    VZ_svec inner(&lemon, 0.4, 0.0);
    EXPECT_TRUE(inner.in_valid_range());

    // on_boundary finds a point within resabs of the cone's apex.
    bool near = false, collapsed = false;
    VZ_svec by_apex(&cone, cone.con().apex() + VZ_vec3(0, 0, 1e-7));
    ASSERT_TRUE(by_apex.on_boundary(&near, &collapsed));
    EXPECT_TRUE(near);
    EXPECT_TRUE(collapsed);
}

}  // namespace
