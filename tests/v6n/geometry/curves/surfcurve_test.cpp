// Curves on surfaces: iso-parameter lines, uv splines, and the host's uv
// and generic curves on faces evaluate through their surface, report their
// ranges, turn curve points into surface points, answer coincidence with
// their host, and check chords against a B-spline host's knots.

#include "v6n/geometry/curves/surfcurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_registry.h"
#include "v6n/counting_memory.h"
#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/cubic_hermite.h"
#include "v6n/geometry/freeform/freeform_surface.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/support/surface_fixtures.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/model/edge.h"

namespace {

using v6n_test::near_vec;
using v6n_test::placed_face;

constexpr double pi = std::numbers::pi;

class Surfcurve : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
    const VZ_vec3 x{1, 0, 0};
    const VZ_vec3 y{0, 1, 0};
    const VZ_vec3 z{0, 0, 1};
};

TEST_F(Surfcurve, IsoParameterLinesRunAlongTheirParameter)
{
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(), z, 2.0, x);
    VZ_uvisopar around(&cylinder, VZ_isopar(VZ_isopar::VZ_ISOPAR_U_RUNS, 1.5));
    EXPECT_EQ(around.identify(), VZ_GEOMETRY_UVISOPAR);
    EXPECT_TRUE(around.am_i_a(VZ_GEOMETRY_SURFCURVE));
    EXPECT_TRUE(around.am_i_a(VZ_GEOMETRY_TRACK));
    EXPECT_EQ(around.surface(), &cylinder);
    EXPECT_EQ(around.param_scale(), 1.0);

    VZ_vec3 p;
    VZ_vec3 d[3];
    int got = 0;
    ASSERT_TRUE(around.evaluate(0.5, 2, &got, &p, d, false));
    EXPECT_EQ(got, 2);
    VZ_svec s(&cylinder, 0.5, 1.5);
    EXPECT_TRUE(near_vec(p, s.p(), 0.0));
    EXPECT_TRUE(near_vec(d[0], s.pu(), 0.0));
    EXPECT_TRUE(near_vec(d[1], s.puu(), 0.0));

    VZ_geometry::parameter_property_type type = VZ_geometry::VZ_PARAMETER_BOUNDED;
    double low = 0, high = 0, period = 0;
    ASSERT_TRUE(around.parameter_property(&type, &low, &high, &period));
    EXPECT_EQ(type, VZ_geometry::VZ_PARAMETER_PERIODIC);
    EXPECT_DOUBLE_EQ(high, 2 * pi);
    EXPECT_DOUBLE_EQ(period, 2 * pi);

    VZ_uvisopar along(&cylinder, VZ_isopar(VZ_isopar::VZ_ISOPAR_V_RUNS, 0.5));
    ASSERT_TRUE(along.evaluate(-3.0, 1, &got, &p, d, false));
    EXPECT_TRUE(near_vec(p, VZ_vec3(2 * std::cos(0.5), 2 * std::sin(0.5), -3.0), 1e-15));
    EXPECT_TRUE(near_vec(d[0], z, 0.0));
    ASSERT_TRUE(along.parameter_property(&type, &low, &high, &period));
    EXPECT_EQ(type, VZ_geometry::VZ_PARAMETER_UNBOUNDED);

    // Its points are surface points with the held parameter in its place.
    VZ_cvec c(&along, 2.0, 0);
    VZ_svec out;
    ASSERT_TRUE(along.svec_from_cvec(&c, &cylinder, &out));
    EXPECT_EQ(out.u(), 0.5);
    EXPECT_EQ(out.v(), 2.0);
    EXPECT_TRUE(out.point_known());
    // On a foreign surface only the position is known.
    VZ_sphere sphere(nullptr, &world, VZ_vec3(), 1.0, x, z);
    ASSERT_TRUE(along.svec_from_cvec(&c, &sphere, &out));
    EXPECT_EQ(out.surface(), &sphere);
    EXPECT_FALSE(out.uv_are_set());
    EXPECT_TRUE(near_vec(out.p(), c.pvec(), 0.0));
}

TEST_F(Surfcurve, CoincidenceGoesToTheHostSurface)
{
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(), z, 2.0, x);
    VZ_uvisopar around(&cylinder, VZ_isopar(VZ_isopar::VZ_ISOPAR_U_RUNS, 1.5));
    EXPECT_EQ(around.coincident(&cylinder), VZ_ANSWER_YES);
    VZ_plane plane(nullptr, &world, VZ_vec3(), z, x);
    EXPECT_EQ(around.coincident(&plane), VZ_ANSWER_NO);  // the cylinder's answer for a plane
    VZ_cone cone(nullptr, &world, VZ_vec3(), 1.0, z, 0.6, 0.8, x);
    EXPECT_EQ(around.coincident(&cone), VZ_ANSWER_UNKNOWN);
    VZ_uvisopar other(&cylinder, VZ_isopar(VZ_isopar::VZ_ISOPAR_U_RUNS, 2.5));
    EXPECT_EQ(around.coincident(&other), VZ_ANSWER_UNKNOWN);
}

TEST_F(Surfcurve, UvSplinesFollowTheirHermiteParameters)
{
    VZ_sphere sphere(nullptr, &world, VZ_vec3(1, 2, 3), 2.0, x, z);
    const double t[4] = {0.0, 1.0, 2.5, 3.0};
    const double u[4] = {0.1, 0.5, 1.2, 1.4};
    const double v[4] = {-0.3, 0.0, 0.4, 0.2};
    const double du[4] = {0.4, 0.5, 0.3, 0.1};
    const double dv[4] = {0.2, 0.3, 0.0, -0.4};
    VZ_uvspline spline(&sphere, 4, t, u, v, du, dv, 1e-3, nullptr);
    ASSERT_EQ(spline.number_of_march_steps(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(spline.march_t(i), t[i]);
        VZ_svec knot(&sphere, u[i], v[i]);
        EXPECT_TRUE(near_vec(spline.march_pvec(i), knot.p(), 1e-15));
    }
    VZ_geometry::parameter_property_type type = VZ_geometry::VZ_PARAMETER_PERIODIC;
    double low = 0, high = 0, period = 1;
    ASSERT_TRUE(spline.parameter_property(&type, &low, &high, &period));
    EXPECT_EQ(type, VZ_geometry::VZ_PARAMETER_BOUNDED);
    EXPECT_EQ(low, 0.0);
    EXPECT_EQ(high, 3.0);
    EXPECT_EQ(period, 0.0);

    // Between knots: the surface at the interpolated parameters, with the
    // chain rule for the derivatives.
    const double s = 1.7;
    const VZ_cubic_hermite hu(t[1], u[1], du[1], t[2], u[2], du[2], &res);
    const VZ_cubic_hermite hv(t[1], v[1], dv[1], t[2], v[2], dv[2], &res);
    double a[3], b[3];
    hu.evaluate(s, 2, a);
    hv.evaluate(s, 2, b);
    VZ_svec at(&sphere, a[0], b[0]);
    VZ_vec3 p;
    VZ_vec3 d[2];
    int got = 0;
    ASSERT_TRUE(spline.evaluate(s, 2, &got, &p, d, false));
    EXPECT_EQ(got, 2);
    EXPECT_TRUE(near_vec(p, at.p(), 1e-14));
    EXPECT_TRUE(near_vec(d[0], at.pu() * a[1] + at.pv() * b[1], 1e-14));
    const double h = 1e-5;
    VZ_vec3 ahead, behind;
    VZ_vec3 dd[2];
    spline.evaluate(s + h, 1, &got, &ahead, dd, false);
    const VZ_vec3 d_ahead = dd[0];
    spline.evaluate(s - h, 1, &got, &behind, dd, false);
    EXPECT_TRUE(near_vec(d[1], (d_ahead - dd[0]) / (2 * h), 1e-8));

    // Curve points to surface points: on a knot, between knots, beyond.
    VZ_svec out;
    VZ_cvec on_knot(&spline, 2.5, 0);
    ASSERT_TRUE(spline.svec_from_cvec(&on_knot, &sphere, &out));
    EXPECT_EQ(out.u(), 1.2);
    EXPECT_EQ(out.v(), 0.4);
    VZ_cvec between(&spline, s, 0);
    ASSERT_TRUE(spline.svec_from_cvec(&between, &sphere, &out));
    EXPECT_NEAR(out.u(), a[0], 1e-15);
    EXPECT_NEAR(out.v(), b[0], 1e-15);

    // A copy takes the knots of the march, not the march.
    VZ_track* copy = spline.replicate_curve(nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->number_of_march_steps(), 4);
    copy->evaluate(s, 0, &got, &p, d, false);
    EXPECT_TRUE(near_vec(p, at.p(), 1e-14));
    V6N_core_delete(copy);
}

TEST_F(Surfcurve, TwoKnotsMakeOneSegment)
{
    VZ_plane plane(nullptr, &world, VZ_vec3(), z, x);
    const double t[2] = {1.0, 2.0};
    const double u[2] = {0.0, 1.0};
    const double v[2] = {0.0, 2.0};
    const double du[2] = {1.0, 1.0};
    const double dv[2] = {2.0, 2.0};
    VZ_uvspline line(&plane, 2, t, u, v, du, dv, 1e-3, nullptr);
    VZ_vec3 p;
    VZ_vec3 d[2];
    int got = 0;
    for (double s : {1.0, 1.25, 2.0}) {
        ASSERT_TRUE(line.evaluate(s, 1, &got, &p, d, false));
        EXPECT_TRUE(near_vec(p, VZ_vec3(s - 1, 2 * (s - 1), 0), 1e-15));
        EXPECT_TRUE(near_vec(d[0], VZ_vec3(1, 2, 0), 1e-15));
    }
}

TEST_F(Surfcurve, UvSplinesReleaseTheirKnots)
{
    VZ_plane plane(nullptr, &world, VZ_vec3(), z, x);
    const double t[3] = {0, 1, 2};
    const double u[3] = {0, 1, 2};
    const double v[3] = {0, 0, 1};
    counting_memory memory;
    const int before = counting_memory::live();
    {
        VZ_uvspline spline(&plane, 3, t, u, v, u, v, 1e-3, nullptr);
        EXPECT_GT(counting_memory::live(), before);
    }
    EXPECT_EQ(counting_memory::live(), before);
}

// A free-form surface that calls itself a B-spline surface: the plane
// (u, v, 0) with knots at integers in both directions.
class knotted_surface : public VZ_freeform_surface {
public:
    explicit knotted_surface(VZ_world* w) : VZ_freeform_surface(nullptr, w)
    {
        const double knots[5] = {0, 1, 2, 3, 4};
        set_discontinuities(true, 5, knots);
        set_discontinuities(false, 5, knots);
    }
    VZ_geometry_type identify() const override { return VZ_GEOMETRY_BSPLINE_SURFACE; }
    bool am_i_a(VZ_geometry_type t) const override { return VZ_geometry_kind_is_a(VZ_GEOMETRY_BSPLINE_SURFACE, t); }
    bool parameter_property(parameter_property_type* ut, double* ul, double* uh, double* up, parameter_property_type* vt,
                            double* vl, double* vh, double* vp, int* ends) override
    {
        *ut = *vt = VZ_PARAMETER_BOUNDED;
        *ul = *vl = 0.0;
        *uh = *vh = 4.0;
        *up = *vp = 0.0;
        *ends = 0;
        return true;
    }
    bool evaluate(double u, double v, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs) override
    {
        *point = VZ_vec3(u, v, bend * u * u);
        const VZ_vec3 all[5] = {VZ_vec3(1, 0, 2 * bend * u), VZ_vec3(0, 1, 0), VZ_vec3(0, 0, 2 * bend), VZ_vec3(),
                                VZ_vec3()};
        for (int i = 0; i < (order >= 2 ? 5 : (order == 1 ? 2 : 0)); ++i)
            derivs[i] = all[i];
        *n_got = order > 2 ? 2 : order;
        return order <= 2;
    }
    bool parameters_of_point(VZ_vec3 const& p, double* u, double* v) override
    {
        *u = p.x;
        *v = p.y;
        return true;
    }
    double bend = 0.0;
};

TEST_F(Surfcurve, ChordsAreCheckedAtTheKnotsOfBSplineHosts)
{
    // Not a B-spline host: every chord passes and t_fail stays at t0.
    VZ_plane plane(nullptr, &world, VZ_vec3(), z, x);
    VZ_uvisopar on_plane(&plane, VZ_isopar(VZ_isopar::VZ_ISOPAR_U_RUNS, 0.5));
    double t_fail = -1.0;
    EXPECT_TRUE(on_plane.check_chord_interior(t_fail, 0.2, 3.7, x, x, false, nullptr, 0.1));
    EXPECT_EQ(t_fail, 0.2);

    knotted_surface host(&world);
    VZ_uvisopar line(&host, VZ_isopar(VZ_isopar::VZ_ISOPAR_U_RUNS, 0.5));
    // A straight line: the tangents at the knots agree with the chord's.
    EXPECT_TRUE(line.check_chord_interior(t_fail, 0.2, 3.7, x, x, false, nullptr, 0.1));
    EXPECT_DOUBLE_EQ(t_fail, 2.0);  // the last knot pair passed began at 2
    // Knots only within resnor of the span's ends do not count.
    EXPECT_TRUE(line.check_chord_interior(t_fail, 1.0, 3.0, -x, -x, false, nullptr, 0.1));
    EXPECT_EQ(t_fail, 1.0);
    // Tangents that the curve does not follow between knots fail the chord.
    EXPECT_FALSE(line.check_chord_interior(t_fail, 0.2, 3.7, -x, -x, false, nullptr, 0.1));
    host.bend = 0.5;
    EXPECT_FALSE(line.check_chord_interior(t_fail, 0.2, 3.7, x, x, false, nullptr, 0.1));

    // Other curves map the surface span onto the chord.
    host.bend = 0.0;
    const double t[2] = {0.0, 1.0};
    const double u[2] = {0.5, 3.5};
    const double v[2] = {1.0, 1.0};
    const double du[2] = {3.0, 3.0};
    const double dv[2] = {0.0, 0.0};
    VZ_uvspline spline(&host, 2, t, u, v, du, dv, 1e-3, nullptr);
    EXPECT_TRUE(spline.check_chord_interior(t_fail, 0.0, 1.0, x, x, false, nullptr, 0.1));
    EXPECT_NEAR(t_fail, (2.0 - 0.5) / 3.0, 1e-12);
}

// The host's curves on a face: a helix (cos t, sin t, t / 4) as the
// generic curve of a face over the unit cylinder, and (u, v) = (t, t / 4)
// as its uv curve.
struct host_curves {
    bool answer_range = true;
    int closed = 0;
    double low = 0.0;
    double high = 2 * pi;
    int point_calls = 0;
};
host_curves host;

V6N_F_OUTCOME range(V6N_AP*, V6N_AG*, V6N_AG*, double* low, double* high, int* closed)
{
    if (!host.answer_range)
        return V6N_F_OUTCOME_ERROR;
    *low = host.low;
    *high = host.high;
    *closed = host.closed;
    return V6N_F_OUTCOME_OK;
}

V6N_F_OUTCOME point_of_parameter(V6N_AP*, V6N_AG*, V6N_AG*, double t, int n, int* returned, double* values)
{
    ++host.point_calls;
    const VZ_vec3 d[3] = {VZ_vec3(std::cos(t), std::sin(t), t / 4), VZ_vec3(-std::sin(t), std::cos(t), 0.25),
                          VZ_vec3(-std::cos(t), -std::sin(t), 0)};
    for (int k = 0; k <= n && k < 3; ++k)
        d[k].array_out(values + 3 * k);
    *returned = n;
    return V6N_F_OUTCOME_OK;
}

V6N_F_OUTCOME uv_of_parameter(V6N_AP*, V6N_AG*, V6N_AG*, double t, int n, int* returned, double* values)
{
    const double uv[6] = {t, t / 4, 1.0, 0.25, 0.0, 0.0};
    for (int k = 0; k < 2 * (n + 1); ++k)
        values[k] = uv[k];
    *returned = n;
    return V6N_F_OUTCOME_OK;
}

// An edge of a host object whose curve only the host knows: the engine has
// no curve of its own for it.
class host_edge : public V6N_edge {
public:
    host_edge(VZ_world* w, V6N_AG* ag, VZ_cvec ends = VZ_cvec()) : V6N_edge(ag, 0, nullptr, &ends, &ends, w, nullptr)
    {
    }
    V6N_edge* replicate_edge_geometry(VZ_transform3*) const override { return nullptr; }
};

V6N_AG* ag(int i)
{
    return reinterpret_cast<V6N_AG*>(static_cast<std::intptr_t>(0x3000 + i));
}

class HostSurfcurve : public Surfcurve {
protected:
    void SetUp() override
    {
        host = host_curves();
        world.md_registry()->registered_functions.face_edge_generic_curve_parameter_property = range;
        world.md_registry()->registered_functions.face_edge_generic_curve_point_of_parameter = point_of_parameter;
        world.md_registry()->registered_functions.face_edge_uvcurve_evaluate = uv_of_parameter;
    }
    VZ_cylinder cylinder{nullptr, &world, VZ_vec3(), z, 1.0, x};
    placed_face face{&world, &cylinder, ag(1)};
    host_edge edge{&world, ag(2)};
};

TEST_F(HostSurfcurve, GenericCurvesEvaluateThroughTheHost)
{
    VZ_generic_surfcurve curve(&cylinder, &edge);
    EXPECT_EQ(curve.identify(), VZ_GEOMETRY_GENERIC_SURFCURVE);
    EXPECT_EQ(curve.range_type, 6);
    VZ_vec3 p;
    VZ_vec3 d[2];
    int got = 0;
    ASSERT_TRUE(curve.evaluate(1.0, 2, &got, &p, d, false));
    EXPECT_EQ(got, 2);
    EXPECT_TRUE(near_vec(p, VZ_vec3(std::cos(1.0), std::sin(1.0), 0.25), 0.0));

    // Open by the host's word but closed in space? Not a helix: an open
    // range whose ends are apart stays bounded.
    VZ_geometry::parameter_property_type type = VZ_geometry::VZ_PARAMETER_UNBOUNDED;
    double low = 0, high = 0, period = 0;
    ASSERT_TRUE(curve.parameter_property(&type, &low, &high, &period));
    EXPECT_EQ(type, VZ_geometry::VZ_PARAMETER_BOUNDED);
    EXPECT_DOUBLE_EQ(high, 2 * pi);
    // The scale is the curve's speed 45% of the way along.
    EXPECT_NEAR(curve.param_scale(), std::sqrt(1.0 + 1.0 / 16), 1e-12);

    // A surface point of a curve point: the host surface inverts it.
    VZ_cvec c(&curve, 1.0, 0);
    VZ_svec out;
    ASSERT_TRUE(curve.svec_from_cvec(&c, &cylinder, &out));
    EXPECT_NEAR(out.u(), 1.0, 1e-15);
    EXPECT_NEAR(out.v(), 0.25, 1e-15);
    cylinder.set_face(nullptr);
}

TEST_F(HostSurfcurve, RangesClosedInSpaceOrByTheHost)
{
    // A range whose ends meet in space is closed, though the host says open.
    host.high = 8 * pi;  // the helix rises: apart
    host.low = 0.0;
    VZ_generic_surfcurve apart(&cylinder, &edge);
    VZ_geometry::parameter_property_type type = VZ_geometry::VZ_PARAMETER_UNBOUNDED;
    double low = 0, high = 0, period = 0;
    apart.parameter_property(&type, &low, &high, &period);
    EXPECT_EQ(type, VZ_geometry::VZ_PARAMETER_BOUNDED);
    VZ_uvgencurve closing(&cylinder, &edge);
    host.high = 1e-7;  // ends within resabs
    closing.parameter_property(&type, &low, &high, &period);
    EXPECT_EQ(type, VZ_geometry::VZ_PARAMETER_CLOSED);
    host.closed = 1;
    host.high = 2.0;
    VZ_uvgencurve periodic(&cylinder, &edge);
    periodic.parameter_property(&type, &low, &high, &period);
    EXPECT_EQ(type, VZ_geometry::VZ_PARAMETER_PERIODIC);
    EXPECT_EQ(period, 2.0);

    // Without the host's answer and without an edge curve of its own the
    // range stays unknown.
    host.answer_range = false;
    VZ_uvgencurve unknown(&cylinder, &edge);
    unknown.parameter_property(&type, &low, &high, &period);
    EXPECT_EQ(static_cast<int>(type), 6);
    cylinder.set_face(nullptr);
}

// Both ends of an edge are tolerant vertices with tolerance 0.02.
V6N_F_OUTCOME tolerant_vertex(V6N_AP*, V6N_AG*, int, int* answer, double* tolerance, double* point)
{
    *answer = 1;
    *tolerance = 0.02;
    point[0] = 1.0;
    point[1] = point[2] = 0.0;
    return V6N_F_OUTCOME_OK;
}

TEST_F(HostSurfcurve, WithoutTheHostTheRangeIsTheEdgeCurvesClosedWithinTheStartTolerance)
{
    // A circular edge that stops 0.01 short of closing: its circle is
    // periodic, but the edge's ends lie 0.01 apart.
    host.answer_range = false;
    VZ_circle* circle = V6N_core_new<VZ_circle>(&world, VZ_vec3(), z, x, 1.0);
    VZ_cvec start(circle, 0.0, 0);
    VZ_cvec end(circle, 2 * pi - 0.01, 0);
    V6N_circular_edge* open = V6N_core_new<V6N_circular_edge>(ag(3), 1, circle, &start, &end, &world, nullptr);
    VZ_geometry::parameter_property_type type = VZ_geometry::VZ_PARAMETER_UNBOUNDED;
    double low = 0, high = 0, period = 0;
    VZ_uvgencurve apart(&cylinder, open);
    apart.parameter_property(&type, &low, &high, &period);
    EXPECT_EQ(type, VZ_geometry::VZ_PARAMETER_BOUNDED);
    EXPECT_DOUBLE_EQ(high - low, 2 * pi);
    EXPECT_EQ(period, 0.0);
    // Within the tolerance of its start vertex the edge closes.
    world.md_registry()->registered_functions.edge_vertex_is_tolerant = tolerant_vertex;
    open->set_tolerant_data_from_frustum();
    double tolerance = 0.0;
    ASSERT_TRUE(open->is_start_tolerant(&tolerance, nullptr));
    EXPECT_EQ(tolerance, 0.02);
    VZ_uvgencurve closing(&cylinder, open);
    closing.parameter_property(&type, &low, &high, &period);
    EXPECT_EQ(type, VZ_geometry::VZ_PARAMETER_PERIODIC);
    EXPECT_DOUBLE_EQ(period, 2 * pi);
    V6N_core_delete(open);
    cylinder.set_face(nullptr);
}

TEST_F(HostSurfcurve, UvCurvesMapTheHostsParametersOntoTheSurface)
{
    VZ_uvgencurve curve(&cylinder, &edge);
    VZ_vec3 p;
    VZ_vec3 d[2];
    int got = 0;
    ASSERT_TRUE(curve.evaluate(0.8, 2, &got, &p, d, false));
    EXPECT_EQ(got, 2);
    EXPECT_TRUE(near_vec(p, VZ_vec3(std::cos(0.8), std::sin(0.8), 0.2), 1e-15));
    EXPECT_TRUE(near_vec(d[0], VZ_vec3(-std::sin(0.8), std::cos(0.8), 0.25), 1e-15));
    EXPECT_TRUE(near_vec(d[1], VZ_vec3(-std::cos(0.8), -std::sin(0.8), 0), 1e-15));
    VZ_cvec c(&curve, 0.8, 0);
    VZ_svec out;
    ASSERT_TRUE(curve.svec_from_cvec(&c, &cylinder, &out));
    EXPECT_EQ(out.u(), 0.8);
    EXPECT_EQ(out.v(), 0.2);
    EXPECT_FALSE(out.point_known());
    cylinder.set_face(nullptr);
}

}  // namespace
