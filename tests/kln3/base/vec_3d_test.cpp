#include "kln3/base/vec_3d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/base/cir_3d.h"
#include "kln3/base/cyl_3d.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/reference_directions.h"
#include "kln3/base/sph_3d.h"

#include "geometry_fakes.h"

namespace {

class Vec3d : public ::testing::Test {
protected:
    geometry_system sys;
    KLN3_g3_globals& g = sys.globals;
    int level = KLN3_current_accuracy::full;
    KLN3_current_accuracy acc{&level};
};

TEST_F(Vec3d, DefaultIsThreeQuietNans)
{
    const KLN3_vec_3d v;
    EXPECT_EQ(bits_of(v.x()), 0x7ff8000000000000u);
    EXPECT_EQ(bits_of(v.y()), 0x7ff8000000000000u);
    EXPECT_EQ(bits_of(v.z()), 0x7ff8000000000000u);
    EXPECT_FALSE(v.zero_length(g));
    EXPECT_EQ(v.type(), KLN3_GT_POINT);
}

TEST_F(Vec3d, ConstructionAndIndexing)
{
    const KLN3_vec_3d n(3);
    EXPECT_EQ(n.x(), 3.0);
    EXPECT_EQ(n.z(), 3.0);
    double raw[3] = {1.0, 2.0, 3.0};
    const KLN3_vec_3d v(raw);
    EXPECT_EQ(v(0), 1.0);
    EXPECT_EQ(v(1), 2.0);
    EXPECT_EQ(v(2), 3.0);
    EXPECT_EQ(v(5), 1.0);   // any other index reads x
    EXPECT_EQ(v(-1), 1.0);
    const KLN3_vec_3d negated = -KLN3_vec_3d(0.0, -1.0, 2.0);
    EXPECT_TRUE(std::signbit(negated.x()));  // the sign bit of zero flips too
    EXPECT_EQ(negated.y(), 1.0);
    EXPECT_EQ(&+v, &v);
}

TEST_F(Vec3d, GeometryConstructorsReadThePosition)
{
    fake_geometry p = point_geometry(KLN3_vec_3d(1.0, 2.0, 3.0));
    const KLN3_vec_3d at(&p);
    EXPECT_EQ(at.y(), 2.0);
    const KLN3_vec_3d moved(&p, KLN3_vec_3d(1.0, 1.0, -3.0));
    EXPECT_EQ(moved.x(), 2.0);
    EXPECT_EQ(moved.z(), 0.0);
}

TEST_F(Vec3d, LengthsAndUnitTests)
{
    const KLN3_vec_3d v(2.0, 3.0, 6.0);
    EXPECT_EQ(v.length_squared(), 49.0);
    EXPECT_EQ(v.length(), 7.0);
    EXPECT_EQ(v.distance_to_vec(KLN3_vec_3d(2.0, 3.0, -1.0)), 7.0);
    // Squared lengths against L^2, strictly.
    EXPECT_TRUE(KLN3_vec_3d(0.0, std::nextafter(sys.L(), 0.0), 0.0).zero_length(g));
    EXPECT_FALSE(KLN3_vec_3d(0.0, sys.L(), 0.0).zero_length(g));
    EXPECT_TRUE(KLN3_vec_3d(1.0 + 0.5 * sys.A(), 0.0, 0.0).unit_vector(g));
    EXPECT_FALSE(KLN3_vec_3d(1.0 + 2.0 * sys.A(), 0.0, 0.0).unit_vector(g));
    EXPECT_EQ(&KLN3_vec_3d::origin(), &KLN3_vec_3d::origin());
    EXPECT_EQ(KLN3_vec_3d::origin().length(), 0.0);
}

TEST_F(Vec3d, CrossToleranceScalesWithTheOperands)
{
    // |components| products: 2*6+3*5 = 27, 1*5+2*4 = 13, 1*6+3*4 = 18.
    const KLN3_vec_3d a(1.0, -2.0, 3.0);
    const KLN3_vec_3d b(-4.0, 5.0, 6.0);
    EXPECT_DOUBLE_EQ(a.cross_tolerance_squared(b), 1222.0 * 8.881784197001252e-15);
    EXPECT_EQ(KLN3_cross_length(KLN3_vec_3d(2.0, 0.0, 0.0), KLN3_vec_3d(0.0, 3.0, 0.0)), 6.0);
}

// The standard linear test: below L passes, at L fails; between lambda and L
// a pass is only poor.
TEST_F(Vec3d, PointCoincidenceAtTheResolution)
{
    const KLN3_vec_3d o(0.0, 0.0, 0.0);
    struct Case {
        double d;
        bool coincident;
        int level_after;
    } cases[] = {
        {0.0, true, KLN3_current_accuracy::full},
        {0.5 * sys.lambda(), true, KLN3_current_accuracy::full},
        {0.5 * sys.L(), true, KLN3_current_accuracy::poor},
        {std::nextafter(sys.L(), 0.0), true, KLN3_current_accuracy::poor},
        {sys.L(), false, KLN3_current_accuracy::full},
        {1.5 * sys.L(), false, KLN3_current_accuracy::full},
    };
    for (const Case& c : cases) {
        level = KLN3_current_accuracy::full;
        EXPECT_EQ(o.coincident(g, KLN3_vec_3d(0.0, 0.0, c.d), acc), c.coincident) << c.d;
        EXPECT_EQ(level, c.level_after) << c.d;
    }
    // An empty accuracy handle is ignored.
    EXPECT_TRUE(o.coincident(g, KLN3_vec_3d(0.5 * sys.L(), 0.0, 0.0), KLN3_current_accuracy()));
}

TEST_F(Vec3d, CoincidenceWithLinePlaneCylinderAndSphere)
{
    const double L = sys.L();
    const KLN3_ray_3d line(KLN3_vec_3d(1.0, 1.0, 0.0), KLN3_dir_3d::z_dir());
    EXPECT_TRUE(KLN3_vec_3d(1.0, 1.0 + 0.5 * L, 7.0).coincident(g, line, acc));
    EXPECT_FALSE(KLN3_vec_3d(1.0, 1.0 + 2.0 * L, 7.0).coincident(g, line, acc));

    const KLN3_pla_3d plane(KLN3_vec_3d(0.0, 0.0, 2.0), KLN3_dir_3d::z_dir());
    EXPECT_TRUE(KLN3_vec_3d(5.0, -3.0, 2.0 + 0.5 * L).coincident(g, plane, acc));
    EXPECT_FALSE(KLN3_vec_3d(5.0, -3.0, 2.0 - 2.0 * L).coincident(g, plane, acc));
    // The same test through the primitive interface.
    const KLN3_geo_3d& as_primitive = KLN3_vec_3d(1.0, 1.0, 2.0);
    EXPECT_TRUE(as_primitive.coincident(g, plane, acc));

    const KLN3_cyl_3d cylinder(line, 2.0);
    EXPECT_TRUE(KLN3_vec_3d(3.0 + 0.5 * L, 1.0, -4.0).coincident(g, cylinder, acc));
    EXPECT_FALSE(KLN3_vec_3d(3.0 + 4.0 * L, 1.0, -4.0).coincident(g, cylinder, acc));
    EXPECT_FALSE(KLN3_vec_3d(1.0, 1.0, 0.0).coincident(g, cylinder, acc));

    const KLN3_sph_3d sphere(KLN3_vec_3d(0.0, 0.0, 0.0), 3.0);
    EXPECT_TRUE(KLN3_vec_3d(0.0, 3.0 - 0.5 * L, 0.0).coincident(g, sphere, acc));
    EXPECT_FALSE(KLN3_vec_3d(0.0, 3.0 + 2.0 * L, 0.0).coincident(g, sphere, acc));
}

// On a circle the rim distance e and the plane distance f must each be within
// L and together within L: e = f = 0.6 L passes, e = f = 0.75 L does not.
TEST_F(Vec3d, CircleCoincidenceNeedsBothDistancesTogether)
{
    const KLN3_cir_3d circle(g, KLN3_pla_3d(KLN3_vec_3d(1.0, 2.0, 3.0), KLN3_dir_3d::z_dir()), 2.0);
    const double L = sys.L();
    struct Case {
        double e, f;
        bool coincident;
        int level_after;
    } cases[] = {
        {0.0, 0.0, true, KLN3_current_accuracy::full},
        {0.5 * sys.lambda(), 0.0, true, KLN3_current_accuracy::full},
        {0.6 * L, 0.6 * L, true, KLN3_current_accuracy::poor},
        {0.75 * L, 0.75 * L, false, KLN3_current_accuracy::full},
        {L, L, false, KLN3_current_accuracy::full},
        {1.5 * L, 0.0, false, KLN3_current_accuracy::full},
        {0.0, 1.5 * L, false, KLN3_current_accuracy::full},
    };
    for (const Case& c : cases) {
        level = KLN3_current_accuracy::full;
        const KLN3_vec_3d p(1.0, 2.0 + 2.0 + c.e, 3.0 + c.f);
        EXPECT_EQ(p.coincident(g, circle, acc), c.coincident) << c.e << " " << c.f;
        EXPECT_EQ(level, c.level_after) << c.e << " " << c.f;
    }
}

TEST_F(Vec3d, ColinearityNeedsThreeDistinctPoints)
{
    const KLN3_vec_3d a(0.0, 0.0, 0.0);
    const KLN3_vec_3d b(1.0, 1.0, 1.0);
    const KLN3_vec_3d c(-2.0, -2.0, -2.0);
    EXPECT_TRUE(a.colinear(g, b, c));   // p and q on opposite sides
    EXPECT_TRUE(c.colinear(g, a, b));
    EXPECT_FALSE(a.colinear(g, a, b));  // coincident points are not colinear here
    EXPECT_FALSE(a.colinear(g, b, KLN3_vec_3d(0.5 * sys.L(), 0.0, 0.0)));
    EXPECT_FALSE(a.colinear(g, b, KLN3_vec_3d(1.0, 1.0, 1.001)));
}

TEST_F(Vec3d, MidpointAndMirrorSymmetry)
{
    const KLN3_vec_3d p(0.0, 0.0, 0.0);
    fake_geometry other = point_geometry(KLN3_vec_3d(0.0, 5.0, 0.0));
    KLN3_vec_3d mine(3.0, 4.0, 0.0);
    EXPECT_TRUE(mine.midpoint(g, &other, p));
    KLN3_vec_3d off(3.0, 4.0 + 2.0 * sys.L(), 0.0);
    EXPECT_FALSE(off.midpoint(g, &other, p));
    fake_geometry line(KLN3_GT_LINE, 0x2, KLN3_vec_3d(0.0, 5.0, 0.0), KLN3_dir_3d::z_dir());
    EXPECT_FALSE(mine.midpoint(g, &line, p));  // only points and spheres have a centre point
    fake_geometry sphere(KLN3_GT_SPHERE, 0x20, KLN3_vec_3d(0.0, -5.0, 0.0), KLN3_dir_3d::z_dir());
    EXPECT_TRUE(mine.midpoint(g, &sphere, p));

    const KLN3_pla_3d mirror(KLN3_vec_3d(0.0, 0.0, 1.0), KLN3_dir_3d::z_dir());
    const KLN3_vec_3d q(2.0, -1.0, 4.0);
    const KLN3_vec_3d image = q.mirror(g, mirror);
    EXPECT_EQ(image.x(), 2.0);
    EXPECT_EQ(image.y(), -1.0);
    EXPECT_EQ(image.z(), -2.0);
    EXPECT_TRUE(q.symmetric(g, image, mirror));
    EXPECT_FALSE(q.symmetric(g, image + KLN3_vec_3d(0.0, 2.0 * sys.L(), 0.0), mirror));
    fake_geometry image_geometry = point_geometry(image);
    KLN3_vec_3d q2 = q;
    EXPECT_TRUE(q2.symmetric(g, &image_geometry, mirror));
    // The caller's accuracy is not part of the symmetry test: nothing to lower.
}

TEST_F(Vec3d, VectorsToNearestPoints)
{
    const KLN3_vec_3d p(1.0, 2.0, 3.0);
    const KLN3_vec_3d to_line = p.vec_to_line(KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::z_dir());
    EXPECT_EQ(to_line.x(), -1.0);
    EXPECT_EQ(to_line.y(), -2.0);
    EXPECT_EQ(to_line.z(), 0.0);
    const KLN3_vec_3d to_plane = p.vec_to_plane(KLN3_vec_3d(9.0, 9.0, 1.0), KLN3_dir_3d::z_dir());
    EXPECT_EQ(to_plane.z(), -2.0);
    EXPECT_EQ(to_plane.x(), 0.0);

    // Circle of radius 5 about the origin in the xy plane.
    const KLN3_vec_3d o(0.0, 0.0, 0.0);
    const KLN3_vec_3d q(3.0, 4.0, 7.0);  // above the rim point (3, 4, 0)
    const KLN3_vec_3d to_circle = q.vec_to_circle(g, o, KLN3_dir_3d::z_dir(), 5.0);
    EXPECT_NEAR(to_circle.x(), 0.0, 1e-15);
    EXPECT_NEAR(to_circle.y(), 0.0, 1e-15);
    EXPECT_NEAR(to_circle.z(), -7.0, 1e-15);
    // The cylinder drops the axial part.
    const KLN3_vec_3d to_cylinder = q.vec_to_cylinder(g, o, KLN3_dir_3d::z_dir(), 5.0);
    EXPECT_NEAR(to_cylinder.length(), 0.0, 1e-15);
    const KLN3_vec_3d inside(0.6, 0.8, -2.0);
    const KLN3_vec_3d out = inside.vec_to_cylinder(g, o, KLN3_dir_3d::z_dir(), 5.0);
    EXPECT_NEAR(out.x(), 2.4, 1e-14);
    EXPECT_NEAR(out.y(), 3.2, 1e-14);
    EXPECT_NEAR(out.z(), 0.0, 1e-15);

    // On the axis every rim point is nearest: a perpendicular is chosen.
    const KLN3_vec_3d on_axis(0.0, 0.0, 2.0);
    const KLN3_vec_3d rim = on_axis.vec_to_circle(g, o, KLN3_dir_3d::z_dir(), 5.0);
    const KLN3_vec_3d perp = orthogonal(g, KLN3_dir_3d::z_dir()).vec_3d();
    EXPECT_EQ(rim.x(), 0.0 - 5.0 * perp.x());
    EXPECT_EQ(rim.y(), 0.0 - 5.0 * perp.y());
    EXPECT_EQ(rim.z(), -2.0);

    const KLN3_vec_3d to_sphere = q.vec_to_sphere(g, KLN3_vec_3d(3.0, 4.0, 0.0), 2.0);
    EXPECT_EQ(to_sphere.z(), -5.0);
    // From the centre itself the x axis is taken.
    const KLN3_vec_3d from_centre = o.vec_to_sphere(g, o, 2.5);
    EXPECT_EQ(from_centre.x(), -2.5);
    EXPECT_EQ(from_centre.y(), 0.0);
    EXPECT_EQ(from_centre.z(), 0.0);
}

TEST_F(Vec3d, OrthogonalUnitVectors)
{
    const KLN3_vec_3d zero = orthogonal(g, KLN3_vec_3d(0.0, 0.0, 0.0));
    EXPECT_EQ(zero.x(), 0.0);
    EXPECT_EQ(zero.y(), 0.0);
    EXPECT_EQ(zero.z(), 1.0);

    const KLN3_vec_3d& r1 = KLN3_orthogonal_reference_1();
    EXPECT_EQ(r1.x(), 0.9414378758501358);
    EXPECT_EQ(r1.y(), 0.18745729151724805);
    EXPECT_EQ(r1.z(), 0.28027573882125756);
    const KLN3_vec_3d& r2 = KLN3_orthogonal_reference_2();
    EXPECT_EQ(r2.x(), 0.0941483490903521);
    EXPECT_EQ(r2.y(), -0.9605070810317275);
    EXPECT_EQ(r2.z(), -0.26184391467336293);

    const KLN3_vec_3d x(1.0, 0.0, 0.0);
    const KLN3_vec_3d ox = orthogonal(g, x);
    const KLN3_vec_3d c = x * r1;
    EXPECT_EQ(ox.y(), c.y() / c.length());
    EXPECT_EQ(ox.z(), c.z() / c.length());
    // Along the first reference the second one is used.
    const KLN3_vec_3d along = orthogonal(g, 3.0 * r1);
    EXPECT_NEAR(along % r1, 0.0, 1e-15);
    EXPECT_NEAR(along.length(), 1.0, 1e-15);

    random_geometry rnd(20250101u);
    for (int i = 0; i < 200; ++i) {
        const KLN3_vec_3d v = rnd.point(100.0);
        const KLN3_vec_3d o = orthogonal(g, v);
        EXPECT_NEAR(o.length(), 1.0, 1e-15);
        EXPECT_NEAR(o % v, 0.0, 1e-13 * v.length());
    }
}

TEST_F(Vec3d, PrimitiveQueriesBetweenPoints)
{
    KLN3_vec_3d a(0.0, 0.0, 0.0);
    KLN3_vec_3d b(0.0, 3.0, 4.0);
    double d = 0.0;
    EXPECT_TRUE(a.measured_distance(g, &b, &d));
    EXPECT_EQ(d, 5.0);
    KLN3_vec_3d mine, theirs;
    EXPECT_TRUE(a.near_point(g, &mine, &theirs, &b, false));
    EXPECT_EQ(mine.y(), 0.0);
    EXPECT_EQ(theirs.z(), 4.0);
    fake_help_point h0(g), h1(g), h2(g), h3(g);
    EXPECT_TRUE(a.turning_point(g, &h0, &b, &h1, &h2, &h3, nullptr, false, nullptr));
    EXPECT_EQ(h2.position.y(), 0.0);
    EXPECT_EQ(h3.position.y(), 3.0);
    const KLN3_vec_3d projected = a.projected_vec(g, b);
    EXPECT_EQ(projected.y(), 0.0);
    EXPECT_EQ(a.vec(), &a);
    EXPECT_EQ(static_cast<const KLN3_vec_3d&>(a).vec(), &a);
}

// Against any other kind of primitive, the point hands the question over
// with the roles exchanged.
TEST_F(Vec3d, OtherPrimitivesAnswerWithRolesExchanged)
{
    KLN3_vec_3d a(1.0, 2.0, 3.0);
    recording_primitive other(KLN3_GT_PLANE);
    double d = 0.0;
    EXPECT_TRUE(a.measured_distance(g, &other, &d));
    EXPECT_EQ(d, 42.0);
    EXPECT_EQ(other.distance_asked_by, &a);

    KLN3_vec_3d mine, theirs;
    EXPECT_FALSE(a.near_point(g, &mine, &theirs, &other, true));
    EXPECT_EQ(other.near_mine, &theirs);
    EXPECT_EQ(other.near_theirs, &mine);
    EXPECT_EQ(other.near_other, &a);
    EXPECT_EQ(theirs.x(), 7.0);

    fake_help_point h0(g), h1(g), h2(g), h3(g);
    EXPECT_TRUE(a.turning_point(g, &h0, &other, &h1, &h2, &h3, nullptr, false,
                                reinterpret_cast<KLN3_nr_data_manager*>(8)));
    EXPECT_EQ(other.turn_args[0], &h1);
    EXPECT_EQ(other.turn_args[1], &h0);
    EXPECT_EQ(other.turn_args[2], &h3);
    EXPECT_EQ(other.turn_args[3], &h2);
    EXPECT_EQ(other.turn_other, &a);
    EXPECT_EQ(other.turn_manager, nullptr);  // no data manager is passed on
}

TEST_F(Vec3d, HeapPointIsErased)
{
    KLN3_geo_3d* p = new KLN3_vec_3d(1.0, 2.0, 3.0);
    p->erase();  // the sanitizer build checks the release
}

} // namespace
