#include "kln2/util/box2.h"

#include "kln2/util/cir2.h"
#include "kln2/util/interval.h"
#include "kln2/util/ray_box2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QTW_resolution tenth(0.1, 1e-11);
const QTW_resolution fine(1e-8, 1e-11);

void expect_box(const QTW_box2& b, double x0, double x1, double y0, double y1, double tol = 1e-15)
{
    EXPECT_NEAR(b.x_min(), x0, tol);
    EXPECT_NEAR(b.x_max(), x1, tol);
    EXPECT_NEAR(b.y_min(), y0, tol);
    EXPECT_NEAR(b.y_max(), y1, tol);
}

QTW_box2 square(double lo, double hi) { return QTW_box2(QTW_vec2(lo, lo), QTW_vec2(hi, hi)); }

TEST(Box2, UnsetBoxIsInvertedAndAbsorbsTheFirstPoint)
{
    QTW_box2 b;
    EXPECT_FALSE(b.valid());
    EXPECT_EQ(b.width(), -2e6);
    b.add(QTW_vec2(2, 3));
    EXPECT_TRUE(b.valid());
    expect_box(b, 2, 2, 3, 3);
    b.add(QTW_vec2(-1, 5));
    expect_box(b, -1, 2, 3, 5);
    b.unset_box();
    EXPECT_FALSE(b.valid());
    b.set_infinite();
    expect_box(b, -1e6, 1e6, -1e6, 1e6);
    EXPECT_TRUE(b.valid());
    expect_box(QTW_box2(QTW_vec2(3, -1), QTW_vec2(1, 2)), 1, 3, -1, 2);
}

TEST(Box2, ResolutionPadding)
{
    QTW_box2 b;
    b.set_box(0, 0, 1, 2, tenth);
    expect_box(b, -0.05, 1.05, -0.05, 2.05);
    b.set_box(1, 1, tenth);
    expect_box(b, 0.95, 1.05, 0.95, 1.05);
    QTW_box2 c;
    c.extend_box(QTW_cir2(QTW_vec2(1, 1), 2), tenth);
    expect_box(c, -1.05, 3.05, -1.05, 3.05);
    c.extend_box(QTW_vec2(5, 0), tenth);
    expect_box(c, -1.05, 5.05, -1.05, 3.05);
    c.extend_box(1.0);
    expect_box(c, -2.05, 6.05, -2.05, 4.05);
    QTW_box2 unset;
    unset.extend_box(tenth);
    EXPECT_FALSE(unset.valid());
    QTW_box2 d = square(0, 1);
    d.extend_box(QTW_box2());
    expect_box(d, 0, 1, 0, 1);
}

TEST(Box2, UnionAndIntersection)
{
    const QTW_box2 set = square(0, 1);
    const QTW_box2 unset;
    expect_box(unset + set, 0, 1, 0, 1);
    EXPECT_TRUE((unset + set).valid());
    EXPECT_FALSE((unset + unset).valid());
    expect_box(set + square(2, 3), 0, 3, 0, 3);
    QTW_box2 acc;
    acc += set;
    expect_box(acc, 0, 1, 0, 1);
    acc += unset;
    expect_box(acc, 0, 1, 0, 1);

    QTW_box2 i;
    EXPECT_TRUE(i.set_intersect_box(square(0, 1), square(1, 2)));
    expect_box(i, 1, 1, 1, 1);
    EXPECT_TRUE(i.valid());
    EXPECT_FALSE(i.set_intersect_box(square(0, 1), square(2, 3)));
    EXPECT_FALSE(i.valid());
    EXPECT_EQ(i.x_min(), 1e6);
    EXPECT_TRUE(i.set_intersect_box(square(0, 2), QTW_box2(QTW_vec2(1, -1), QTW_vec2(3, 1))));
    expect_box(i, 1, 2, 0, 1);
}

TEST(Box2, ContainmentAndOverlapTests)
{
    const QTW_box2 b = square(0, 1);
    EXPECT_FALSE(b.intersect_box(square(1, 2)));
    EXPECT_TRUE(b.intersect_box(square(0.5, 2)));
    EXPECT_TRUE(b.contains_exact(QTW_vec2(1, 1)));
    EXPECT_FALSE(b.intersect_vec(QTW_vec2(1, 1)));
    EXPECT_TRUE(b.intersect_point(0.5, 0.5));
    EXPECT_TRUE(b.contains(QTW_vec2(1.05, 0.5), tenth));
    EXPECT_FALSE(b.contains(QTW_vec2(1.1, 0.5), tenth));
    EXPECT_TRUE(b.contains_box(square(0.2, 0.8), tenth));
    EXPECT_FALSE(b.contains_box(square(0.1, 0.8), tenth));
    EXPECT_TRUE(b.almost_contains_box(square(-0.05, 1.05), tenth));
    EXPECT_FALSE(b.almost_contains_box(square(-0.1, 1.0), tenth));
}

TEST(Box2, ShapeOperations)
{
    QTW_box2 b(QTW_vec2(0, 0), QTW_vec2(4, 2));
    b.square_box();
    expect_box(b, 0, 4, -1, 3);
    QTW_box2 tall(QTW_vec2(0, 0), QTW_vec2(2, 6));
    tall.square_box();
    expect_box(tall, -2, 4, 0, 6);
    QTW_box2 s = square(0, 2);
    s *= 2;
    expect_box(s, -1, 3, -1, 3);
    QTW_box2 unset;
    unset *= 2;
    expect_box(unset, 1e6, -1e6, 1e6, -1e6);
    const QTW_box2 r(QTW_vec2(1, 2), QTW_vec2(4, 6));
    EXPECT_EQ(r.diagonal_length(), 5);
    EXPECT_EQ(r.max_side(), 4);
    EXPECT_EQ(r.min_side(), 3);
    EXPECT_EQ(r.centre().x, 2.5);
    EXPECT_EQ(r.top_left().y, 6);
    EXPECT_EQ(r.bottom_right().x, 4);
}

TEST(Interval, BoundsExtensionAndTouchingTest)
{
    QTW_interval u;
    EXPECT_FALSE(u.is_set());
    EXPECT_EQ(u.get_min(), -1e6);
    EXPECT_EQ(u.get_max(), 1e6);
    QTW_interval i(1, 2);
    EXPECT_TRUE(i.is_set());
    EXPECT_EQ(i.touching_box_test(QTW_interval(0, 1), fine), QTW_BOX_TOUCH);
    EXPECT_EQ(i.touching_box_test(QTW_interval(0, 0.5), fine), QTW_BOX_APART);
    EXPECT_EQ(i.touching_box_test(QTW_interval(0, 1.5), fine), QTW_BOX_OVERLAP);
    i.extend(5);
    i.extend(QTW_interval(-1, 0));
    EXPECT_EQ(i.get_min(), -1);
    EXPECT_EQ(i.get_max(), 5);
    EXPECT_EQ(i.length(), 6);
}

TEST(RayBox2, DirectionCasesCountCounterClockwise)
{
    const double dirs[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    for (int k = 0; k < 8; ++k) {
        const QTW_ray_box2 r(QTW_ray2(QTW_vec2(0, 0), QTW_dir2(dirs[k][0], dirs[k][1], QTW_NORMALISE)), fine);
        EXPECT_EQ(r.ray_case(), k + 1);
    }
    const QTW_ray_box2 nearly(QTW_ray2(QTW_vec2(0, 0), QTW_dir2(1, 1e-12, QTW_NORMALISE)), fine);
    EXPECT_EQ(nearly.ray_case(), 1);
    const QTW_ray_box2 unprepared;
    const QTW_box2 far = square(100, 101);
    EXPECT_TRUE(unprepared.intersect_box(&far));
    EXPECT_EQ(unprepared.intersect_sign(&far), 1);
}

TEST(RayBox2, AxisRay)
{
    const QTW_ray_box2 r(QTW_ray2(QTW_vec2(0, 0.5), QTW_dir2::xaxis()), fine);
    const QTW_box2 unit = square(0, 1);
    const QTW_box2 above(QTW_vec2(0, 1), QTW_vec2(1, 2));
    EXPECT_TRUE(r.intersect_box(&unit));
    EXPECT_FALSE(r.intersect_box(&above));
    const QTW_box2 ahead(QTW_vec2(2, 0), QTW_vec2(3, 1));
    const QTW_box2 behind(QTW_vec2(-3, 0), QTW_vec2(-2, 1));
    const QTW_box2 level(QTW_vec2(-1, 0), QTW_vec2(1, 1));
    EXPECT_EQ(r.intersect_sign(&ahead), 1);
    EXPECT_EQ(r.intersect_sign(&behind), -1);
    EXPECT_EQ(r.intersect_sign(&level), 0);
    // The same boxes seen by rays along the other axes through (0.5, 0.5).
    const QTW_ray_box2 down(QTW_ray2(QTW_vec2(0.5, 0.5), QTW_dir2(0, -1, QTW_IS_NORMALISED)), fine);
    EXPECT_TRUE(down.intersect_box(&unit));
    EXPECT_TRUE(down.intersect_box(&above));
    EXPECT_FALSE(down.intersect_box(&ahead));
    EXPECT_EQ(down.intersect_sign(&above), -1);
    const QTW_ray_box2 left(QTW_ray2(QTW_vec2(0.5, 0.5), QTW_dir2(-1, 0, QTW_IS_NORMALISED)), fine);
    EXPECT_TRUE(left.intersect_box(&behind));
    EXPECT_EQ(left.intersect_sign(&behind), 1);
    EXPECT_EQ(left.intersect_sign(&ahead), -1);
    const QTW_ray_box2 up(QTW_ray2(QTW_vec2(0.5, -5), QTW_dir2::yaxis()), fine);
    EXPECT_TRUE(up.intersect_box(&above));
    EXPECT_EQ(up.intersect_sign(&above), 1);
}

TEST(RayBox2, DiagonalRaysAgreeWithBruteForce)
{
    const QTW_ray_box2 r(QTW_ray2(QTW_vec2(0, 0), QTW_dir2(1, 1, QTW_NORMALISE)), fine);
    const QTW_box2 on = square(1, 2);
    const QTW_box2 off(QTW_vec2(1, -2), QTW_vec2(2, -1));
    EXPECT_TRUE(r.intersect_box(&on));
    EXPECT_FALSE(r.intersect_box(&off));
    EXPECT_EQ(r.intersect_sign(&on), 1);
    // For every diagonal direction, the line meets the box's interior exactly
    // when the box's corners lie on both sides of it.
    const double dirs[4][2] = {{1, 2}, {-2, 1}, {-1, -3}, {3, -1}};
    for (const auto& d : dirs) {
        const QTW_dir2 dir(d[0], d[1], QTW_NORMALISE);
        const QTW_ray2 ray(QTW_vec2(0.3, -0.2), dir);
        const QTW_ray_box2 rb(ray, fine);
        for (int i = -3; i <= 3; ++i)
            for (int j = -3; j <= 3; ++j) {
                const QTW_box2 b(QTW_vec2(i, j), QTW_vec2(i + 1.5, j + 0.5));
                int below = 0, above = 0;
                for (const QTW_vec2& c : {b.bottom_left(), b.bottom_right(), b.top_left(), b.top_right()}) {
                    const double side = (c - ray.origin) * dir;
                    below += side < 0;
                    above += side > 0;
                }
                EXPECT_EQ(rb.intersect_box(&b), below > 0 && above > 0) << i << "," << j;
            }
    }
}

}  // namespace
