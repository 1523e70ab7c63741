// Surface points: lazy evaluation of position, parameters and derivatives;
// normals, frames, iso-parameter tangents and curvatures against closed
// forms and finite differences; the tolerance predicates and adjustments.

#include "v6n/geometry/points/svec.h"

#include <gtest/gtest.h>

#include <cmath>

#include "v6n/geometry/support/closed_form_geometry.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"

namespace {

using v6n_test::near_vec;
using v6n_test::pi;

class SvecTest : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
};

TEST_F(SvecTest, ConstructionStatesAndTheUnknownMarker)
{
    v6n_test::sphere_surface sphere(&world, VZ_vec3(), 1.0);
    const VZ_svec bare;
    EXPECT_EQ(bare.surface(), nullptr);
    EXPECT_FALSE(bare.point_known());
    EXPECT_FALSE(bare.uv_are_set());

    const VZ_svec from_point(&sphere, VZ_vec3(1, 0, 0));
    EXPECT_TRUE(from_point.point_known());
    EXPECT_FALSE(from_point.uv_are_set());

    VZ_svec from_params(&sphere, 0.5, 0.25);
    EXPECT_FALSE(from_params.point_known());
    EXPECT_TRUE(from_params.uv_are_set());
    EXPECT_EQ(sphere.evaluations, 0);

    // Parameters of a position are worked out on first request.
    EXPECT_NEAR(from_point.u(), 0.0, 1e-15);
    EXPECT_NEAR(from_point.v(), 0.0, 1e-15);
    EXPECT_TRUE(from_point.uv_are_set());

    // A point whose parameters cannot be found keeps the marker.
    VZ_svec lost(&sphere);
    EXPECT_EQ(lost.u(), VZ_svec::unknown);
    EXPECT_FALSE(lost.prepare_derivs(0));
}

TEST_F(SvecTest, PositionFromParametersIsEvaluatedOnceAndDerivativesOnlyUpToTheOrderAsked)
{
    v6n_test::sphere_surface sphere(&world, VZ_vec3(1, 2, 3), 2.0);
    VZ_svec s(&sphere, 0.3, 0.4);
    const VZ_vec3 expected = VZ_vec3(1, 2, 3) + 2.0 * VZ_vec3(std::cos(0.4) * std::cos(0.3),
                                                              std::cos(0.4) * std::sin(0.3), std::sin(0.4));
    EXPECT_TRUE(near_vec(s.p(), expected, 1e-15));
    EXPECT_EQ(sphere.evaluations, 1);
    s.p();
    EXPECT_EQ(sphere.evaluations, 1);
    EXPECT_EQ(s.deriv_order(), 0);

    s.puu();
    EXPECT_EQ(sphere.evaluations, 2);
    EXPECT_EQ(s.deriv_order(), 2);
    s.pu();
    s.pvv();
    EXPECT_EQ(sphere.evaluations, 2);

    EXPECT_TRUE(s.prepare_derivs(3));
    EXPECT_EQ(sphere.evaluations, 3);
    EXPECT_TRUE(s.prepare_derivs(2));  // held already: no work
    EXPECT_EQ(sphere.evaluations, 3);

    // Copies carry the cache along.
    VZ_svec copy = s;
    EXPECT_EQ(copy.deriv_order(), 3);
    EXPECT_TRUE(near_vec(copy.pvvv(), s.pvvv(), 0.0));
    VZ_svec assigned;
    assigned = s;
    EXPECT_TRUE(near_vec(assigned.puuv(), s.puuv(), 0.0));
    EXPECT_EQ(sphere.evaluations, 3);
}

TEST_F(SvecTest, UnreachedDerivativesReadAsZero)
{
    v6n_test::sphere_surface sphere(&world, VZ_vec3(), 1.0);
    sphere.max_order = 2;
    VZ_svec s(&sphere, 0.3, 0.4);
    EXPECT_FALSE(s.prepare_derivs(3));
    EXPECT_TRUE(near_vec(s.puuu(), VZ_vec3(), 0.0));
    EXPECT_TRUE(near_vec(s.puu(), VZ_vec3(-std::cos(0.4) * std::cos(0.3), -std::cos(0.4) * std::sin(0.3), 0),
                         1e-15));

    sphere.fail_evaluation = true;
    VZ_svec f(&sphere, 0.3, 0.4);
    EXPECT_TRUE(near_vec(f.pu(), VZ_vec3(), 0.0));
    EXPECT_FALSE(f.point_known());
    EXPECT_EQ(f.p().x, VZ_svec::unknown);
}

TEST_F(SvecTest, SettersDropWhatTheyInvalidate)
{
    v6n_test::sphere_surface sphere(&world, VZ_vec3(), 1.0);
    VZ_svec s(&sphere, 0.3, 0.4);
    s.prepare_derivs(2);
    s.adjust_p(VZ_vec3(5, 5, 5));  // keeps parameters and derivatives
    EXPECT_EQ(s.deriv_order(), 2);
    EXPECT_TRUE(s.uv_are_set());
    EXPECT_TRUE(near_vec(s.p(), VZ_vec3(5, 5, 5), 0.0));

    s.set(&sphere, VZ_vec3(0, 1, 0));
    EXPECT_FALSE(s.uv_are_set());
    EXPECT_EQ(s.deriv_order(), 0);
    EXPECT_NEAR(s.u(), pi / 2.0, 1e-15);

    s.set(&sphere, 1.0, 0.0);
    EXPECT_FALSE(s.point_known());

    const VZ_vec3 d[5] = {VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0), VZ_vec3(1, 1, 0), VZ_vec3(0, 0, 1), VZ_vec3(2, 0, 0)};
    s.set(&sphere, VZ_vec3(9, 9, 9), 2, d, 0.1, 0.2);
    EXPECT_EQ(s.deriv_order(), 2);
    EXPECT_TRUE(near_vec(s.pvv(), VZ_vec3(2, 0, 0), 0.0));
    EXPECT_TRUE(near_vec(s.p(), VZ_vec3(9, 9, 9), 0.0));
    EXPECT_EQ(sphere.evaluations, 1);
}

// Central differences of a quantity computed at nearby parameters.
template <class F>
VZ_vec3 difference(F f, double u, double v, bool along_u, double h)
{
    return along_u ? (f(u + h, v) - f(u - h, v)) / (2.0 * h) : (f(u, v + h) - f(u, v - h)) / (2.0 * h);
}

TEST_F(SvecTest, FrameAndItsDerivativesAgreeWithFiniteDifferences)
{
    v6n_test::cubic_graph_surface graph(&world);
    v6n_test::random_source rnd(777u);
    SCOPED_TRACE("seed 777");
    const double h = 1e-5;
    using quantity = bool (VZ_svec::*)(VZ_vec3*, int);
    const quantity quantities[] = {&VZ_svec::n, &VZ_svec::puxpv, &VZ_svec::x, &VZ_svec::y};
    for (int trial = 0; trial < 20; ++trial) {
        const double u = rnd.uniform(-0.8, 0.8);
        const double v = rnd.uniform(-0.8, 0.8);
        for (quantity q : quantities) {
            auto value = [&](double a, double b) {
                VZ_svec s(&graph, a, b);
                VZ_vec3 out[6];
                EXPECT_TRUE((s.*q)(out, 0));
                return out[0];
            };
            auto first = [&](int which) {
                return [&, which](double a, double b) {
                    VZ_svec s(&graph, a, b);
                    VZ_vec3 out[6];
                    EXPECT_TRUE((s.*q)(out, 1));
                    return out[which];
                };
            };
            VZ_svec s(&graph, u, v);
            VZ_vec3 out[6];
            ASSERT_TRUE((s.*q)(out, 2));
            EXPECT_TRUE(near_vec(out[1], difference(value, u, v, true, h), 1e-8));
            EXPECT_TRUE(near_vec(out[2], difference(value, u, v, false, h), 1e-8));
            EXPECT_TRUE(near_vec(out[3], difference(first(1), u, v, true, h), 1e-8));
            EXPECT_TRUE(near_vec(out[4], difference(first(1), u, v, false, h), 1e-8));
            EXPECT_TRUE(near_vec(out[4], difference(first(2), u, v, true, h), 1e-8));
            EXPECT_TRUE(near_vec(out[5], difference(first(2), u, v, false, h), 1e-8));
        }
        // x, y, n form a right-handed orthonormal frame.
        VZ_svec s(&graph, u, v);
        VZ_vec3 n[6], x[6], y[6];
        ASSERT_TRUE(s.n(n, 0) && s.x(x, 0) && s.y(y, 0));
        EXPECT_NEAR(x[0].dot(n[0]), 0.0, 1e-15);
        EXPECT_NEAR(y[0].dot(x[0]), 0.0, 1e-15);
        EXPECT_NEAR(y[0].length(), 1.0, 1e-15);
        EXPECT_NEAR((x[0] * y[0]).dot(n[0]), 1.0, 1e-15);
    }
}

TEST_F(SvecTest, IsoParameterTangentsAndTheirDerivatives)
{
    v6n_test::cubic_graph_surface graph(&world);
    const double u = 0.3;
    const double v = -0.4;
    const double h = 1e-5;
    for (VZ_isopar::type type : {VZ_isopar::VZ_ISOPAR_U_RUNS, VZ_isopar::VZ_ISOPAR_V_RUNS}) {
        const bool u_runs = type == VZ_isopar::VZ_ISOPAR_U_RUNS;
        auto tangent = [&](int which) {
            return [&, which](double a, double b) {
                VZ_svec s(&graph, a, b);
                VZ_vec3 out[3];
                EXPECT_TRUE(s.t(out, type, 1));
                return out[which];
            };
        };
        VZ_svec s(&graph, u, v);
        VZ_vec3 T[3];
        VZ_vec3 P[3];
        ASSERT_TRUE(s.t(T, type, 2));
        ASSERT_TRUE(s.pt(P, type, 2));
        EXPECT_TRUE(near_vec(T[0], VZ_unit_vector(u_runs ? s.pu() : s.pv()), 1e-15));
        EXPECT_TRUE(near_vec(P[1], u_runs ? s.puu() : s.pvv(), 0.0));
        EXPECT_TRUE(near_vec(P[2], u_runs ? s.puuu() : s.pvvv(), 0.0));
        EXPECT_TRUE(near_vec(T[1], difference(tangent(0), u, v, u_runs, h), 1e-8));
        EXPECT_TRUE(near_vec(T[2], difference(tangent(1), u, v, u_runs, h), 1e-8));
    }
}

TEST_F(SvecTest, NormalsFailAtApicesAndPolesButNotOnAMerelyThinPatch)
{
    v6n_test::cone_surface cone(&world);
    VZ_svec apex(&cone, 1.0, 0.0);
    VZ_vec3 n[6];
    EXPECT_FALSE(apex.n(n, 0));  // the cone is singular
    VZ_svec side(&cone, 1.0, 0.5);
    ASSERT_TRUE(side.n(n, 0));
    EXPECT_NEAR(n[0].length(), 1.0, 1e-15);

    v6n_test::sphere_surface sphere(&world, VZ_vec3(), 1.0);
    VZ_svec pole(&sphere, 0.7, pi / 2.0);
    EXPECT_FALSE(pole.n(n, 0));  // pu vanishes on the collapsed v end
    VZ_svec equator(&sphere, 0.7, 0.0);
    ASSERT_TRUE(equator.n(n, 1));
    EXPECT_TRUE(near_vec(n[0], equator.p(), 1e-15));  // outward, radial

    // Partials of unit length at 1e-7 rad from each other: the normal is
    // small, but the surface is not singular there.
    v6n_test::plane_surface thin(&world, VZ_vec3(), VZ_vec3(1, 0, 0), VZ_vec3(1, 1e-7, 0));
    VZ_svec t(&thin, 0.5, 0.5);
    ASSERT_TRUE(t.n(n, 0));
    EXPECT_TRUE(near_vec(n[0], VZ_vec3(0, 0, 1), 1e-12));
}

TEST_F(SvecTest, NormalCurvaturesOfSphereAndCylinder)
{
    v6n_test::sphere_surface sphere(&world, VZ_vec3(1, 1, 1), 2.0);
    v6n_test::cylinder_surface cylinder(&world, 3.0);
    v6n_test::random_source rnd(31337u);
    SCOPED_TRACE("seed 31337");
    for (int trial = 0; trial < 20; ++trial) {
        VZ_svec s(&sphere, rnd.uniform(0, 2 * pi), rnd.uniform(-1.2, 1.2));
        bool ok = false;
        const VZ_vec3 normal = s.normal(&ok);
        ASSERT_TRUE(ok);
        const VZ_vec3 dir = rnd.unit_perpendicular(normal);
        EXPECT_NEAR(s.normal_curvature(dir, &ok), -0.5, 1e-12);  // outward normal
        EXPECT_TRUE(ok);

        VZ_svec c(&cylinder, rnd.uniform(0, 2 * pi), rnd.uniform(-5, 5));
        VZ_vec3 cn;
        ASSERT_TRUE(c.normal(&cn));
        const VZ_vec3 around = VZ_unit_vector(c.pu());
        const double a = rnd.uniform(0, 2 * pi);
        const VZ_vec3 tilted = std::cos(a) * around + std::sin(a) * VZ_vec3(0, 0, 1);
        // Euler: k = k1 cos^2 + k2 sin^2 with k1 = -1/R, k2 = 0.
        EXPECT_NEAR(c.normal_curvature(tilted, &ok), -std::cos(a) * std::cos(a) / 3.0, 1e-12);
        EXPECT_NEAR(c.normal_curvature(VZ_vec3(0, 0, 1), &ok), 0.0, 1e-15);
    }
    VZ_svec s(&sphere, 0.2, 0.3);
    bool ok = true;
    EXPECT_EQ(s.normal_curvature(s.normal(&ok), &ok), 0.0);
    EXPECT_FALSE(ok);
}

TEST_F(SvecTest, CurvatureOfTheIntersectionOfASphereAndAPlane)
{
    // A sphere of radius 2 meets the plane z = 1 in a circle of radius
    // sqrt(3) about (0, 0, 1).
    v6n_test::sphere_surface sphere(&world, VZ_vec3(), 2.0);
    v6n_test::plane_surface plane(&world, VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0));
    const double r = std::sqrt(3.0);
    for (double angle : {0.0, 1.0, 2.5, 4.0}) {
        const VZ_vec3 p(r * std::cos(angle), r * std::sin(angle), 1.0);
        VZ_svec on_sphere(&sphere, p);
        VZ_svec on_plane(&plane, p);
        VZ_vec3 tangent;
        VZ_vec3 curvature;
        ASSERT_TRUE(on_sphere.intersection_tangent_and_curvature(&tangent, &curvature, &on_plane));
        EXPECT_NEAR(std::fabs(tangent.dot(VZ_vec3(-std::sin(angle), std::cos(angle), 0))), 1.0, 1e-12);
        EXPECT_TRUE(near_vec(curvature, (VZ_vec3(0, 0, 1) - p) / 3.0, 1e-12));
    }
    // Tangent surfaces have no intersection direction.
    v6n_test::plane_surface top(&world, VZ_vec3(0, 0, 2), VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0));
    VZ_svec a(&sphere, VZ_vec3(0, 0, 2));
    VZ_svec b(&top, VZ_vec3(0, 0, 2));
    VZ_vec3 t, k;
    // The sphere's pole has no normal from its partials: the answer is no.
    EXPECT_FALSE(a.intersection_tangent_and_curvature(&t, &k, &b));
}

TEST_F(SvecTest, CoincidenceIsStrictAtTheLinearResolution)
{
    v6n_test::plane_surface plane(&world, VZ_vec3(), VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0));
    const VZ_svec a(&plane, VZ_vec3(0, 0, 0));
    const VZ_svec b(&plane, VZ_vec3(1e-6, 0, 0));
    const VZ_svec c(&plane, 0.9e-6, 0.0);
    EXPECT_FALSE(a.coincident(b));
    EXPECT_TRUE(a.coincident(c));  // evaluates c's position first
    EXPECT_TRUE(a.coincident(VZ_vec3(0, 0.5e-6, 0)));
}

TEST_F(SvecTest, ValidRangeBoundaryAndSnapping)
{
    v6n_test::plane_surface plane(&world, VZ_vec3(), VZ_vec3(2, 0, 0), VZ_vec3(0, 1, 0));
    EXPECT_TRUE(VZ_svec(&plane, 0.5, 1.0).in_valid_range());
    EXPECT_FALSE(VZ_svec(&plane, 1.5, 1.0).in_valid_range());
    EXPECT_FALSE(VZ_svec(&plane, VZ_vec3(1, 2.5, 0)).in_valid_range());  // v = 2.5 > 2

    // Half a resolution inside the bounded u end, measured along |pu| = 2.
    bool near = false;
    bool collapsed = false;
    VZ_svec inside(&plane, 1.0 - 0.5 * res.resabs() / 2.0, 1.0);
    EXPECT_TRUE(inside.on_boundary(&near, &collapsed));
    EXPECT_TRUE(near);
    EXPECT_FALSE(collapsed);
    VZ_svec middle(&plane, 0.5, 1.0);
    EXPECT_TRUE(middle.on_boundary(&near, &collapsed));
    EXPECT_FALSE(near);

    v6n_test::cone_surface cone(&world);
    VZ_svec by_apex(&cone, VZ_vec3(0.3e-6, 0, 0.3e-6));
    EXPECT_TRUE(by_apex.on_boundary(&near, &collapsed));
    EXPECT_TRUE(near);
    EXPECT_TRUE(collapsed);

    // Snapping clamps a bounded parameter and leaves a periodic one alone.
    VZ_svec outside(&plane, 1.25, -0.5);
    ASSERT_TRUE(outside.snap());
    EXPECT_EQ(outside.u(), 1.0);
    EXPECT_EQ(outside.v(), 0.0);
    EXPECT_FALSE(outside.point_known());
    EXPECT_TRUE(near_vec(outside.p(), VZ_vec3(2, 0, 0), 0.0));

    v6n_test::cylinder_surface cylinder(&world, 1.0);
    VZ_svec around(&cylinder, 7.0, 3.0);
    ASSERT_TRUE(around.snap());
    EXPECT_EQ(around.u(), 7.0);
    // The periodic parameter is shifted into its range by the boundary test.
    EXPECT_TRUE(around.on_boundary(&near, &collapsed));
    EXPECT_NEAR(around.u(), 7.0 - 2.0 * pi, 1e-15);
    EXPECT_FALSE(near);
}

bool graph_projection(VZ_world* world, VZ_svec* out)
{
    v6n_test::cubic_graph_surface graph(world);
    bool flag = true;
    const bool answer = graph.projected_vec(VZ_vec3(0, 0, 1), out, nullptr, nullptr, false, false, 0.0, &flag);
    EXPECT_FALSE(flag);
    return answer;
}

TEST_F(SvecTest, SurfaceBaseApicesMidPointsAndProjection)
{
    v6n_test::sphere_surface sphere(&world, VZ_vec3(), 2.0);
    VZ_vec3 poles[2];
    ASSERT_EQ(sphere.apices(poles), 2);
    EXPECT_TRUE(near_vec(poles[0], VZ_vec3(0, 0, -2), 1e-15));
    EXPECT_TRUE(near_vec(poles[1], VZ_vec3(0, 0, 2), 1e-15));
    VZ_svec apex_points[2];
    int codes[2];
    ASSERT_EQ(sphere.apices(apex_points, codes), 2);
    EXPECT_EQ(codes[0], VZ_SINGULAR_V_LOW);
    EXPECT_EQ(codes[1], VZ_SINGULAR_V_HIGH);
    EXPECT_TRUE(sphere.point_on_apex(VZ_vec3(0, 0, 2 - 0.5e-6)));
    EXPECT_FALSE(sphere.point_on_apex(VZ_vec3(0, 0, 2 - 2e-6)));

    VZ_svec mid;
    ASSERT_TRUE(sphere.mid_svec(&mid, false));
    EXPECT_NEAR(mid.u(), pi, 1e-15);
    ASSERT_TRUE(sphere.mid_svec(&mid, true));
    EXPECT_NEAR(mid.u(), 0.9 * pi, 1e-15);

    double period = 0.0;
    EXPECT_TRUE(sphere.periodic_in_u(&period));
    EXPECT_NEAR(period, 2 * pi, 1e-15);
    EXPECT_FALSE(sphere.periodic_in_v(&period));
    // The consistency check inverts evaluated grid points.
    EXPECT_TRUE(sphere.DBG_check());
    sphere.fail_evaluation = true;
    EXPECT_FALSE(sphere.DBG_check());

    // Projection needs a distance gradient, which the base does not have.
    VZ_svec out;
    EXPECT_FALSE(graph_projection(&world, &out));
}

}  // namespace
