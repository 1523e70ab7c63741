#include "kln3/geometry/internal_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "kln3/base/transform_3d.h"
#include "kln3/geometry/rigid_symmetries.h"

#include "shape_fakes.h"

namespace {

const KLN3_vec_3d origin(0, 0, 0);

void expect_near(const KLN3_vec_3d& a, const KLN3_vec_3d& b, double tol = 1e-14)
{
    EXPECT_NEAR((a - b).length(), 0.0, tol) << a.x() << " " << a.y() << " " << a.z();
}

bool parallel(const KLN3_dir_3d& a, const KLN3_vec_3d& b) { return (a * small_normal(b)).length() < 1e-14; }

TEST(InternalGeometryLocation, PointsFromTheirDefiningGeometries)
{
    KLN3_g3_globals& g = shape_globals();
    shape_geometry x(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 1), unit(1, 0, 0));
    shape_geometry y(KLN3_GT_LINE, KLN3_vec_3d(3, 0, -1), unit(0, 1, 0));
    KLN3_internal_point p(g);
    EXPECT_DOUBLE_EQ(p.construct(&x, &y, nullptr), 1.0);
    expect_near(p.point(), KLN3_vec_3d(3, 0, 1));

    shape_geometry floor(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 2), unit(0, 0, 1));
    shape_geometry slanted(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), unit(1, 0, 1));
    EXPECT_NEAR(p.construct(&floor, &slanted, nullptr), std::sqrt(0.5), 1e-15);
    expect_near(p.point(), KLN3_vec_3d(2, 0, 2));
    shape_geometry level(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), unit(1, 0, 0));
    double q = 5.0;
    p.construct(&floor, &level, nullptr);
    EXPECT_EQ(p.set_location(&q, nullptr), KLN3_IG_DEGENERATE);

    shape_geometry wall(KLN3_GT_PLANE, KLN3_vec_3d(4, 0, 0), unit(1, 0, 0));
    shape_geometry side(KLN3_GT_PLANE, KLN3_vec_3d(0, -3, 0), unit(0, 1, 0));
    EXPECT_DOUBLE_EQ(p.construct(&floor, &wall, &side), 1.0);
    expect_near(p.point(), KLN3_vec_3d(4, -3, 2));

    shape_geometry circle(KLN3_GT_CIRCLE, KLN3_vec_3d(7, 8, 9), unit(0, 0, 1), 2.0);
    EXPECT_DOUBLE_EQ(p.construct(&circle, &x, nullptr), 1.0);
    expect_near(p.point(), KLN3_vec_3d(7, 8, 9));
    EXPECT_EQ(p.construct(nullptr, nullptr, nullptr), 0.0);
}

TEST(InternalGeometryLocation, LinesFromTheirDefiningGeometries)
{
    KLN3_g3_globals& g = shape_globals();
    KLN3_internal_line l(g);
    shape_geometry a(KLN3_GT_POINT, KLN3_vec_3d(1, 1, 1));
    shape_geometry b(KLN3_GT_POINT, KLN3_vec_3d(1, 1, 1));
    // Two coincident points: the z direction and quality 0.
    EXPECT_EQ(l.construct(&a, &b, nullptr, 1), 0.0);
    EXPECT_EQ(l.line_direction().z(), 1.0);
    shape_geometry c(KLN3_GT_POINT, KLN3_vec_3d(1, 1, 4));
    EXPECT_EQ(l.construct(&c, &a, nullptr, 1), 1.0);
    EXPECT_TRUE(parallel(l.line_direction(), KLN3_vec_3d(0, 0, 1)));

    shape_geometry up(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 2), unit(0, 0, 1));
    shape_geometry down(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 5), unit(0, 0, -1));
    shape_geometry wall(KLN3_GT_PLANE, KLN3_vec_3d(3, 0, 0), unit(1, 0, 0));
    EXPECT_EQ(l.construct(&up, &down, nullptr, 1), 0.0);
    double q = 0.0;
    EXPECT_EQ(l.set_location(&q, nullptr), KLN3_IG_DEGENERATE);
    EXPECT_DOUBLE_EQ(l.construct(&up, &wall, nullptr, 1), 1.0);
    EXPECT_TRUE(parallel(l.line_direction(), KLN3_vec_3d(0, 1, 0)));
    EXPECT_NEAR(l.line_point().x(), 3.0, 1e-14);
    EXPECT_NEAR(l.line_point().z(), 2.0, 1e-14);

    // Two skew lines: through the foot of the second's point on the first,
    // along their common normal.
    shape_geometry x(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), unit(1, 0, 0));
    shape_geometry y(KLN3_GT_LINE, KLN3_vec_3d(2, 5, 3), unit(0, 1, 0));
    EXPECT_EQ(l.construct(&x, &y, nullptr, 1), 1.0);
    expect_near(l.line_point(), KLN3_vec_3d(2, 0, 0));
    EXPECT_TRUE(parallel(l.line_direction(), KLN3_vec_3d(0, 0, 1)));

    // A point and a direction; the axis of a line alone.
    EXPECT_EQ(l.construct(&c, &x, nullptr, 1), 1.0);
    expect_near(l.line_point(), KLN3_vec_3d(1, 1, 4));
    EXPECT_TRUE(parallel(l.line_direction(), KLN3_vec_3d(1, 0, 0)));
    std::unique_ptr<KLN3_internal_line> axis(y.new_internal_axis_line());
    ASSERT_TRUE(axis);
    expect_near(axis->line_point(), KLN3_vec_3d(2, 5, 3));
    EXPECT_EQ(std::unique_ptr<KLN3_internal_line>(a.new_internal_line(&b)), nullptr);
}

TEST(InternalGeometryLocation, PlanesFromTheirDefiningGeometries)
{
    KLN3_g3_globals& g = shape_globals();
    KLN3_internal_plane p(g);
    shape_geometry a(KLN3_GT_POINT, KLN3_vec_3d(0, 0, 0));
    shape_geometry b(KLN3_GT_POINT, KLN3_vec_3d(1000, 0, 0));
    shape_geometry c(KLN3_GT_POINT, KLN3_vec_3d(0, 1000, 0));
    // Three points a model size apart make a perfectly conditioned plane.
    EXPECT_NEAR(p.construct(&b, &a, &c, 1), 1.0, 1e-15);
    EXPECT_TRUE(parallel(p.plane_normal(), KLN3_vec_3d(0, 0, 1)));
    shape_geometry near_a(KLN3_GT_POINT, KLN3_vec_3d(0, 0, 1e-9));
    double q = 0.0;
    p.construct(&near_a, &a, &c, 1);
    EXPECT_EQ(p.set_location(&q, nullptr), KLN3_IG_DEGENERATE);

    // The symmetry plane of two facing parallel planes, and of two planes
    // that meet.
    shape_geometry up(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1));
    shape_geometry down(KLN3_GT_PLANE, KLN3_vec_3d(5, 5, 2), unit(0, 0, -1));
    EXPECT_EQ(p.construct(&up, &down, nullptr, 4), 1.0);
    EXPECT_NEAR(p.plane_point().z(), 1.0, 1e-14);
    EXPECT_TRUE(parallel(p.plane_normal(), KLN3_vec_3d(0, 0, 1)));
    shape_geometry also_up(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 2), unit(0, 0, 1));
    EXPECT_EQ(p.construct(&up, &also_up, nullptr, 4), 0.0);
    EXPECT_EQ(p.construct(&up, &also_up, nullptr, 6), 1.0);  // the first normal reversed
    shape_geometry wall(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 0), unit(1, 0, 0));
    shape_geometry side(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 0), unit(0, 1, 0));
    EXPECT_EQ(p.construct(&wall, &side, nullptr, 4), 1.0);
    EXPECT_TRUE(parallel(p.plane_normal(), KLN3_vec_3d(1, -1, 0)));
    EXPECT_EQ(p.construct(&wall, &side, nullptr, 5), 0.0);

    // Two parallel directions define no plane in mode 8.
    shape_geometry x1(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), unit(1, 0, 0));
    shape_geometry x2(KLN3_GT_LINE, KLN3_vec_3d(0, 3, 0), unit(-1, 0, 0));
    EXPECT_EQ(p.construct(&x1, &x2, nullptr, 8), 0.0);
    // A point and a line.
    shape_geometry pt(KLN3_GT_POINT, KLN3_vec_3d(0, 0, 4));
    EXPECT_NEAR(p.construct(&pt, &x1, nullptr, 1), 4.0 / 1000.0, 1e-15);
    EXPECT_TRUE(parallel(p.plane_normal(), KLN3_vec_3d(0, 1, 0)));
    // Two parallel lines: the plane containing both.
    EXPECT_EQ(p.construct(&x1, &x2, nullptr, 1), 1.0);
    EXPECT_TRUE(parallel(p.plane_normal(), KLN3_vec_3d(0, 0, 1)));
    std::unique_ptr<KLN3_internal_plane> across(x1.new_internal_plane_across(&x2));
    ASSERT_TRUE(across);
    EXPECT_TRUE(parallel(across->plane_normal(), KLN3_vec_3d(0, 1, 0)));
}

TEST(InternalGeometryLocation, ShapesAreStoredInTheFrameOfTheGivenTransform)
{
    KLN3_g3_globals& g = shape_globals();
    KLN3_transform_3d t;
    t.set_rotation(g.resolutions(), KLN3_vec_3d(1, 0, 0), unit(0, 1, 1), std::sin(0.7), std::cos(0.7));
    t.then_translate(KLN3_vec_3d(0, 2, -1));
    shape_geometry up(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 2), unit(0, 0, 1));
    shape_geometry wall(KLN3_GT_PLANE, KLN3_vec_3d(3, 0, 0), unit(1, 0, 0));
    KLN3_internal_line plain(g), framed(g);
    plain.construct(&up, &wall, nullptr, 1);
    framed.construct(&up, &wall, nullptr, 1);
    double q = 0.0;
    ASSERT_EQ(framed.set_location(&q, &t), KLN3_IG_COMPUTED);
    framed.concatenate_transform(&t);
    expect_near(framed.line_point(), plain.line_point(), 1e-13);
    expect_near(framed.line_direction().vec_3d(), plain.line_direction().vec_3d(), 1e-14);
}

TEST(InternalGeometryLocation, LineWhereTwoPlanesMeet)
{
    shape_geometry up(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 2), unit(0, 0, 1));
    shape_geometry wall(KLN3_GT_PLANE, KLN3_vec_3d(3, 0, 0), unit(1, 0, 0));
    shape_geometry l(KLN3_GT_LINE, KLN3_vec_3d(9, 9, 9), unit(1, 1, 1));
    shape_geometry p(KLN3_GT_POINT, KLN3_vec_3d(9, 9, 9));
    KLN3_geometry* line = nullptr;
    EXPECT_FALSE(KLN3_plane_intersection_line(&p, &up, &wall, &line));
    EXPECT_EQ(line, nullptr);
    ASSERT_TRUE(KLN3_plane_intersection_line(&up, &l, &wall, &line));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->type(), KLN3_GT_LINE);
    EXPECT_NEAR(line->value().x(), 3.0, 1e-14);
    EXPECT_NEAR(line->value().z(), 2.0, 1e-14);
    EXPECT_NEAR(std::fabs(line->direction().y()), 1.0, 1e-14);
    line->erase_internal();
    delete line;
}

}  // namespace
