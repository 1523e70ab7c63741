// The records of the analytic primitives: members, constructors, copy and
// assignment rules, inline accessors and the one-line virtual operations.

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/base/cir_3d.h"
#include "kln3/base/con_3d.h"
#include "kln3/base/cyl_3d.h"
#include "kln3/base/ell_3d.h"
#include "kln3/base/par_3d.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ppl_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/rotation_3d.h"
#include "kln3/base/sph_3d.h"
#include "kln3/base/spn_3d.h"
#include "kln3/base/sur_3d.h"
#include "kln3/base/tor_3d.h"

#include "geometry_fakes.h"

namespace {

constexpr double pi = 3.141592653589793;

class PrimitiveRecords : public ::testing::Test {
protected:
    geometry_system sys;
    KLN3_g3_globals& g = sys.globals;

    KLN3_cir_3d circle(double r = 2.0)
    {
        return KLN3_cir_3d(g, KLN3_pla_3d(KLN3_vec_3d(1.0, 2.0, 3.0), KLN3_dir_3d::z_dir()), r);
    }
};

TEST_F(PrimitiveRecords, KindsOfEachRecord)
{
    EXPECT_EQ(KLN3_ray_3d().type(), KLN3_GT_LINE);
    EXPECT_EQ(KLN3_pla_3d().type(), KLN3_GT_PLANE);
    EXPECT_EQ(KLN3_par_3d().type(), KLN3_GT_PARAMETRIC_CURVE);
    EXPECT_EQ(KLN3_cir_3d().type(), KLN3_GT_CIRCLE);
    EXPECT_EQ(KLN3_ell_3d().type(), KLN3_GT_ELLIPSE);
    EXPECT_EQ(KLN3_cyl_3d().type(), KLN3_GT_CYLINDER);
    EXPECT_EQ(KLN3_sph_3d().type(), KLN3_GT_SPHERE);
    EXPECT_EQ(KLN3_sur_3d().type(), KLN3_GT_PARAMETRIC_SURFACE);
    EXPECT_EQ(KLN3_con_3d().type(), KLN3_GT_CONE);
    EXPECT_EQ(KLN3_tor_3d().type(), KLN3_GT_TORUS);
    EXPECT_EQ(KLN3_spn_3d().type(), KLN3_GT_SPIN_SURFACE);
    EXPECT_EQ(KLN3_ppl_3d().type(), KLN3_GT_PLACED_FRAME);
}

TEST_F(PrimitiveRecords, DefaultsAreUndefined)
{
    const KLN3_ray_3d ray;
    EXPECT_EQ(bits_of(ray.base_point().x()), 0x7ff8000000000000u);
    EXPECT_TRUE(std::isnan(ray.direction().z()));
    EXPECT_EQ(ray.direction().par_class(), -1);
    EXPECT_EQ(ray.direction().dir_class(), -1);
    EXPECT_EQ(KLN3_par_3d().geometry(), nullptr);
    EXPECT_EQ(KLN3_sur_3d().geometry(), nullptr);
    EXPECT_EQ(KLN3_con_3d().geometry(), nullptr);
    EXPECT_TRUE(std::isnan(KLN3_ell_3d().centre().x()));
    EXPECT_TRUE(std::isnan(KLN3_ell_3d().major_axis_dir().x()));
    // The spin surface's frame is the placed frame's default: origin and x.
    const KLN3_spn_3d spin;
    EXPECT_TRUE(std::isnan(spin.x_axis().x()));
    const KLN3_ppl_3d frame;
    EXPECT_EQ(frame.centre().length(), 0.0);
    EXPECT_EQ(frame.direction().x(), 1.0);
    EXPECT_EQ(frame.plane().direction().x(), 1.0);
    EXPECT_TRUE(std::isnan(frame.y_axis().y()));
}

TEST_F(PrimitiveRecords, RadiiAreStoredAsMagnitudes)
{
    const KLN3_ray_3d axis(KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::z_dir());
    EXPECT_EQ(KLN3_cyl_3d(axis, -2.5).radius(), 2.5);
    EXPECT_EQ(KLN3_sph_3d(KLN3_vec_3d(0.0, 0.0, 0.0), -2.5).radius(), 2.5);
    EXPECT_EQ(KLN3_tor_3d(circle(), -2.5).minor_radius(), 2.5);
    EXPECT_EQ(circle(-3.0).radius(), 3.0);
    // An ellipse keeps its radii as given.
    const KLN3_ell_3d e(axis, KLN3_dir_3d::x_dir(), -4.0, 1.0);
    EXPECT_EQ(e.major_radius(), -4.0);
}

// The half angle keeps the quadrant of its sine and cosine.
TEST_F(PrimitiveRecords, ConeKeepsItsSineAndCosineAsGiven)
{
    const KLN3_con_3d cone(circle(), 0.5, -0.5);
    EXPECT_EQ(cone.sin_half_angle(), 0.5);
    EXPECT_EQ(cone.cos_half_angle(), -0.5);
    EXPECT_DOUBLE_EQ(cone.half_angle(), 3.0 * pi / 4.0);
    EXPECT_EQ(cone.geometry(), nullptr);
    EXPECT_EQ(cone.radius(), 2.0);
    EXPECT_EQ(cone.centre().z(), 3.0);
    EXPECT_EQ(cone.direction().z(), 1.0);
}

// Copies keep every class number; assignment keeps the target's parallel
// class where the source has none.
TEST_F(PrimitiveRecords, CopyAndAssignmentOfDirectionClasses)
{
    const KLN3_ray_3d classless(KLN3_vec_3d(1.0, 1.0, 1.0), KLN3_dir_3d(KLN3_dir_3d::y_dir(), -1, 5));
    KLN3_ray_3d target(KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d(KLN3_dir_3d::x_dir(), 3, 4));
    target = classless;
    EXPECT_EQ(target.base_point().x(), 1.0);
    EXPECT_EQ(target.direction().y(), 1.0);
    EXPECT_EQ(target.direction().par_class(), 3);
    EXPECT_EQ(target.direction().dir_class(), 5);
    const KLN3_ray_3d copy(classless);
    EXPECT_EQ(copy.direction().par_class(), -1);

    KLN3_ray_3d& self = target;
    target = self;
    EXPECT_EQ(target.direction().par_class(), 3);

    // The same rule reaches directions inside embedded records.
    KLN3_tor_3d torus(circle(), 1.0);
    KLN3_cir_3d c = circle();
    c.set_direction(g, KLN3_dir_3d(KLN3_dir_3d::z_dir(), 9, 9));
    KLN3_tor_3d with_classes(c, 1.0);
    torus = with_classes;
    EXPECT_EQ(torus.direction().par_class(), 9);
    const KLN3_tor_3d without = KLN3_tor_3d(circle(), 0.5);
    torus = without;
    EXPECT_EQ(torus.direction().par_class(), 9);
    EXPECT_EQ(torus.minor_radius(), 0.5);
    const KLN3_tor_3d copied(with_classes);
    EXPECT_EQ(copied.direction().par_class(), 9);
}

TEST_F(PrimitiveRecords, EllipsePlanesAndAxes)
{
    const KLN3_ray_3d axis(KLN3_vec_3d(1.0, 2.0, 3.0), KLN3_dir_3d::z_dir());
    const KLN3_ell_3d from_ray(axis, KLN3_dir_3d::x_dir(), 4.0, 1.0);
    EXPECT_EQ(from_ray.centre().z(), 3.0);
    EXPECT_EQ(from_ray.ellipse_centre().y(), 2.0);
    EXPECT_EQ(from_ray.direction().z(), 1.0);
    EXPECT_EQ(from_ray.major_axis_dir().x(), 1.0);
    EXPECT_EQ(from_ray.minor_radius(), 1.0);
    const KLN3_dir_3d minor = from_ray.minor_axis_dir(g);
    EXPECT_EQ(minor.y(), 1.0);  // normal x major
    EXPECT_EQ(minor.par_class(), -1);

    const KLN3_pla_3d plane(KLN3_vec_3d(0.0, 0.0, 5.0), KLN3_dir_3d(KLN3_dir_3d::z_dir(), 2, 3));
    const KLN3_ell_3d from_plane(plane, KLN3_dir_3d::y_dir(), 2.0, 1.0);
    EXPECT_EQ(from_plane.centre().z(), 5.0);
    EXPECT_EQ(from_plane.direction().par_class(), 2);
    EXPECT_EQ(from_plane.geometry(), nullptr);
}

TEST_F(PrimitiveRecords, FrameAndCurveProjections)
{
    const KLN3_ppl_3d frame(KLN3_vec_3d(1.0, 2.0, 3.0), KLN3_dir_3d::z_dir());
    const KLN3_vec_3d far(50.0, -4.0, 2.0);
    EXPECT_EQ(frame.projected_vec(g, far).y(), 2.0);
    EXPECT_EQ(frame.plane().base_point().z(), 3.0);
    EXPECT_EQ(frame.plane().direction().z(), 1.0);
    EXPECT_EQ(frame.axis().direction().z(), 1.0);
    EXPECT_EQ(KLN3_par_3d().projected_vec(g, far).length(), 0.0);
}

TEST_F(PrimitiveRecords, SettingDirectionsAndTangents)
{
    KLN3_ray_3d ray(KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d(KLN3_dir_3d::x_dir(), 4, 4));
    KLN3_geo_3d& as_primitive = ray;
    as_primitive.set_direction(g, KLN3_dir_3d::y_dir());
    EXPECT_EQ(ray.direction().y(), 1.0);
    EXPECT_EQ(ray.direction().par_class(), 4);  // assigned by the direction rules
    KLN3_dir_3d tangent;
    EXPECT_TRUE(as_primitive.curve_tangent_dir(g, &tangent, nullptr));
    EXPECT_EQ(tangent.y(), 1.0);

    KLN3_pla_3d plane(KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::x_dir());
    plane.set_direction(g, KLN3_dir_3d::z_dir());
    EXPECT_EQ(plane.direction().z(), 1.0);

    KLN3_cyl_3d cylinder(ray, 1.0);
    cylinder.set_direction(g, KLN3_dir_3d::z_dir());
    EXPECT_EQ(cylinder.axis().direction().z(), 1.0);
    EXPECT_TRUE(cylinder.curve_tangent_dir(g, &tangent, nullptr));
    EXPECT_EQ(tangent.z(), 1.0);

    // Cones and tori turn their circle, whose reference directions follow.
    KLN3_con_3d cone(circle(), 0.6, 0.8);
    const KLN3_dir_3d d = unit(1.0, 1.0, 0.0);
    cone.set_direction(g, d);
    EXPECT_NEAR(dir_cos(cone.direction(), d), 1.0, 1e-15);
    EXPECT_NEAR(dir_cos(cone.x_axis(), d), 0.0, 1e-15);
    EXPECT_NEAR(dir_cos(cone.y_axis(), d), 0.0, 1e-15);
    EXPECT_NEAR(dir_cos(cone.x_axis(), cone.y_axis()), 0.0, 1e-15);
    KLN3_tor_3d torus(circle(), 0.5);
    torus.set_direction(g, d);
    EXPECT_NEAR(dir_cos(torus.direction(), d), 1.0, 1e-15);
    EXPECT_NEAR(dir_cos(torus.x_axis(), torus.y_axis()), 0.0, 1e-15);
}

TEST_F(PrimitiveRecords, CircleFrameMovesWithTheCircle)
{
    KLN3_cir_3d c = circle();
    EXPECT_NEAR(dir_cos(c.x_axis(), c.y_axis()), 0.0, 1e-15);
    EXPECT_NEAR((c.x_axis() * c.y_axis()).z(), 1.0, 1e-15);  // x, y, normal right-handed
    EXPECT_EQ(c.plane().base_point().y(), 2.0);
    EXPECT_EQ(c.plane().direction().z(), 1.0);
    c.set_centre(KLN3_vec_3d(5.0, 5.0, 5.0));
    EXPECT_EQ(c.centre().x(), 5.0);
    c.set_centre(c.axis().base_point());
    EXPECT_EQ(c.centre().x(), 5.0);

    KLN3_tor_3d torus(c, 1.0);
    KLN3_rotation_3d r;
    r.set_rotation(nullptr, KLN3_dir_3d::x_dir(), 1.0, 0.0);  // z turns to y
    torus.rotate(g, r);
    EXPECT_NEAR(std::fabs(torus.direction().y()), 1.0, 1e-15);
    EXPECT_EQ(torus.centre().x(), 5.0);  // the centre stays
    EXPECT_NEAR(dir_cos(torus.x_axis(), torus.direction()), 0.0, 1e-15);
    torus.set_centre(KLN3_vec_3d(0.0, 0.0, 0.0));
    EXPECT_EQ(torus.centre().length(), 0.0);
    EXPECT_EQ(torus.major_radius(), 2.0);
    KLN3_con_3d cone(c, 0.6, 0.8);
    cone.set_centre(KLN3_vec_3d(1.0, 0.0, 0.0));
    EXPECT_EQ(cone.centre().x(), 1.0);

    // The placeholder circle: centre at the origin, normal and both
    // reference directions along x.
    const KLN3_cir_3d placeholder;
    EXPECT_EQ(placeholder.centre().length(), 0.0);
    EXPECT_EQ(placeholder.direction().x(), 1.0);
    EXPECT_EQ(placeholder.x_axis().x(), 1.0);
    EXPECT_EQ(placeholder.y_axis().x(), 1.0);
}

TEST_F(PrimitiveRecords, SphereProjection)
{
    const KLN3_sph_3d sphere(KLN3_vec_3d(1.0, 1.0, 1.0), 2.0);
    const KLN3_vec_3d p = sphere.projected_vec(g, KLN3_vec_3d(1.0, 1.0, 10.0));
    EXPECT_EQ(p.z(), 3.0);
    const KLN3_vec_3d from_centre = sphere.projected_vec(g, sphere.centre());
    EXPECT_EQ(from_centre.z(), 3.0);  // the z direction stands in
}

TEST_F(PrimitiveRecords, HeapRecordsAreErased)
{
    KLN3_geo_3d* records[] = {new KLN3_ray_3d, new KLN3_pla_3d, new KLN3_par_3d,
                              new KLN3_cir_3d, new KLN3_ell_3d, new KLN3_cyl_3d,
                              new KLN3_sph_3d, new KLN3_sur_3d, new KLN3_con_3d,
                              new KLN3_tor_3d, new KLN3_spn_3d, new KLN3_ppl_3d};
    for (KLN3_geo_3d* r : records)
        r->erase();  // the sanitizer build checks each release
}

} // namespace
