// The geometry questions that the dimension data and the help points ask:
// surface parameters of points, angle frames and ellipse parameters.

#include "kln3/geometry/dimension_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kln3/base/cir_3d.h"
#include "kln3/base/con_3d.h"
#include "kln3/base/ell_3d.h"
#include "kln3/base/system_fixture.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_geometry.h"

namespace {

constexpr double pi = 3.141592653589793;

struct DimensionGeometry : ::testing::Test {
    DimensionGeometry() { g.set_linear_accuracy_from_resolutions(); }
    ~DimensionGeometry() override
    {
        for (KLN3_geometry* s : made) {
            s->erase_internal();
            delete s;
        }
    }
    KLN3_geometry* solver(KLN3_internal_geometry* internal)
    {
        made.push_back(new KLN3_geometry(g, nullptr, internal, KLN3_GT_UNKNOWN, nullptr));
        return made.back();
    }
    KLN3_cir_3d spine(double r)
    {
        return KLN3_cir_3d(g, KLN3_vec_3d(1.0, 2.0, 3.0), normal(g, KLN3_vec_3d(0.0, 1.0, 1.0)), r);
    }
    test_system sys;
    KLN3_g3_globals& g = sys.globals;
    std::vector<KLN3_geometry*> made;
};

TEST_F(DimensionGeometry, ConeParametersOfPointsOnTheCone)
{
    // Half angle 30 degrees: s = 1/2, c = sqrt(3)/2.
    const double s = 0.5, c = std::sqrt(3.0) / 2.0;
    KLN3_geometry* cone = solver(new KLN3_internal_cone(g, spine(2.0), s, c));
    const KLN3_vec_3d n = cone->direction().vec_3d();
    const KLN3_vec_3d x = cone->x_axis().vec_3d(), y = cone->y_axis().vec_3d();
    const struct {
        double u, v;
    } cases[] = {{0.0, 0.0}, {1.5, 2.0}, {-0.75, 5.5}, {3.0, pi}};
    for (const auto& k : cases) {
        const KLN3_vec_3d rho = std::cos(k.v) * x + std::sin(k.v) * y;
        const KLN3_vec_3d p = KLN3_vec_3d(1.0, 2.0, 3.0) + (k.u * c) * n + (2.0 - k.u * s) * rho;
        double u = -1.0, v = -1.0;
        ASSERT_TRUE(KLN3_dimension_parameters_of_point(cone, p, &u, &v));
        EXPECT_NEAR(u, k.u, 1e-12) << k.u;
        EXPECT_NEAR(v, k.v, 1e-12) << k.v;
    }
    // Kinds without surface parameters answer zeros.
    KLN3_geometry* circle = solver(new KLN3_internal_circle(g, spine(1.0)));
    double u = 7.0, v = 7.0;
    EXPECT_FALSE(KLN3_dimension_parameters_of_point(circle, KLN3_vec_3d(0.0, 0.0, 0.0), &u, &v));
    EXPECT_EQ(u, 0.0);
    EXPECT_EQ(v, 0.0);
}

TEST_F(DimensionGeometry, AnglesConvertBetweenFramesAndBack)
{
    KLN3_geometry* torus = solver(new KLN3_internal_torus(g, spine(3.0), 1.0));
    const KLN3_vec_3d n = torus->direction().vec_3d();
    const KLN3_vec_3d x = torus->x_axis().vec_3d(), y = torus->y_axis().vec_3d();
    const double turn = 0.7;
    const KLN3_vec_3d X = std::cos(turn) * x + std::sin(turn) * y;
    const KLN3_vec_3d Y = n * X;
    const KLN3_dir_3d DX = normal(g, X), DY = normal(g, Y), flipped = normal(g, -1.0 * Y);
    for (const double t : {0.0, 1.0, 2.5, 6.0}) {
        // A frame turned by 0.7 about the axis adds the turn.
        const double same = KLN3_dimension_convert_axis_parameter(torus, t, DX, DY);
        EXPECT_NEAR(same, std::fmod(turn + t, 2.0 * pi), 1e-12) << t;
        EXPECT_NEAR(KLN3_dimension_inverse_convert_axis_parameter(torus, same, DX, DY), t, 1e-12) << t;
        // A frame of the other hand counts the other way.
        const double other = KLN3_dimension_convert_axis_parameter(torus, t, DX, flipped);
        double expected = std::fmod(turn - t, 2.0 * pi);
        if (expected < 0.0)
            expected += 2.0 * pi;
        EXPECT_NEAR(other, expected, 1e-12) << t;
        EXPECT_NEAR(KLN3_dimension_inverse_convert_axis_parameter(torus, other, DX, flipped), t, 1e-12) << t;
    }
    // Between two geometries in the same frame nothing changes.
    KLN3_geometry* twin = solver(new KLN3_internal_torus(g, spine(3.0), 0.5));
    EXPECT_NEAR(KLN3_dimension_convert_axis_parameter(torus, 1.25, twin), 1.25, 1e-12);
    EXPECT_NEAR(KLN3_dimension_inverse_convert_axis_parameter(torus, 1.25, twin), 1.25, 1e-12);
}

TEST_F(DimensionGeometry, EllipseParametersOfItsPoints)
{
    const KLN3_ray_3d axis(KLN3_vec_3d(0.0, 0.0, 1.0), KLN3_dir_3d::z_dir());
    KLN3_geometry* e = solver(new KLN3_internal_ellipse(g, axis, KLN3_dir_3d::x_dir(), 3.0, 1.0));
    const KLN3_ell_3d primitive(e);
    for (const double t : {0.0, 0.3, 2.0, 4.5}) {
        KLN3_vec_3d p;
        primitive.parametric_curve_evaluator(g, t, &p, nullptr, nullptr);
        EXPECT_NEAR(KLN3_dimension_parameter_of_point(e, p), t, 1e-12) << t;
    }
}

TEST_F(DimensionGeometry, ProjectionsOntoPointsLinesCylindersAndSpheres)
{
    KLN3_geometry* sphere = solver(new KLN3_internal_sphere(g, KLN3_vec_3d(1.0, 0.0, 0.0), 2.0));
    const KLN3_vec_3d on_sphere = KLN3_dimension_projected_point(sphere, KLN3_vec_3d(1.0, 0.0, 5.0));
    EXPECT_NEAR((on_sphere - KLN3_vec_3d(1.0, 0.0, 2.0)).length(), 0.0, 1e-12);
    KLN3_geometry* cylinder =
        solver(new KLN3_internal_cylinder(g, KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::z_dir(), 1.5));
    const KLN3_vec_3d on_cylinder = KLN3_dimension_projected_point(cylinder, KLN3_vec_3d(0.0, -4.0, 7.0));
    EXPECT_NEAR((on_cylinder - KLN3_vec_3d(0.0, -1.5, 7.0)).length(), 0.0, 1e-12);
    KLN3_geometry* line = solver(new KLN3_internal_line(g, KLN3_vec_3d(0.0, 0.0, 1.0), KLN3_dir_3d::x_dir()));
    const KLN3_vec_3d on_line = KLN3_dimension_projected_point(line, KLN3_vec_3d(4.0, 5.0, 6.0));
    EXPECT_NEAR((on_line - KLN3_vec_3d(4.0, 0.0, 1.0)).length(), 0.0, 1e-12);
}

}  // namespace
