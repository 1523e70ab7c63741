#include <gtest/gtest.h>

#include <cmath>

#include "kln3/geometry/geometry.h"
#include "kln3/place/alignment.h"

#include "shape_fakes.h"

namespace {

// The shape globals have L = 1e-8 and A = 1e-11: a model size of 1000.
TEST(GeometryIndependence, PairMeasures)
{
    shape_geometry p(KLN3_GT_POINT, {0, 0, 0});
    shape_geometry q(KLN3_GT_SPHERE, {5, 0, 0}, unit(0, 0, 1), 1.0);
    shape_geometry near(KLN3_GT_POINT, {3, 1e-3, 0});
    shape_geometry x_line(KLN3_GT_LINE, {0, 0, 0}, unit(1, 0, 0));
    shape_geometry y_cyl(KLN3_GT_CYLINDER, {0, 0, 7}, unit(0, 1, 0), 2.0);
    shape_geometry slant(KLN3_GT_LINE, {0, 0, 0}, unit(std::sqrt(3.0), 1, 0));
    shape_geometry far(KLN3_GT_POINT, {0, 0, 10});
    shape_geometry plane(KLN3_GT_PLANE, {0, 0, 0}, unit(1, 0, 1));
    shape_geometry flat(KLN3_GT_PLANE, {0, 0, 0}, unit(0, 0, 1));
    shape_geometry circle(KLN3_GT_CIRCLE, {0, 0, 0}, unit(0, 0, 1), 1.0);
    struct row {
        KLN3_geometry* a;
        KLN3_geometry* b;
        double expected;
    };
    const row rows[] = {
        {&p, &q, -3.0},           {&near, &x_line, 1e-3},  {&x_line, &near, 1e-3},  {&p, &x_line, -3.0},
        {&far, &x_line, 2.0},     {&x_line, &y_cyl, 1.0},  {&x_line, &slant, 0.5},  {&x_line, &x_line, -3.0},
        {&x_line, &plane, std::sqrt(2.0)}, {&plane, &x_line, std::sqrt(2.0)}, {&x_line, &flat, -3.0},
        {&p, &plane, -3.0},       {&plane, &flat, -3.0},   {&circle, &x_line, 0.0}, {&x_line, &circle, 0.0},
    };
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(rows[i].a->pair_independence(rows[i].b), rows[i].expected, 1e-12);
    }
}

TEST(GeometryIndependence, TriplesFixEveryMotionOrAreDegenerate)
{
    KLN3_g3_globals& gl = shape_globals();
    shape_geometry a(KLN3_GT_POINT, {0, 0, 0}), b(KLN3_GT_POINT, {2, 0, 0});
    shape_geometry c(KLN3_GT_POINT, {1, std::sqrt(3.0), 0}), on_ab(KLN3_GT_POINT, {7, 0, 0});
    shape_geometry px(KLN3_GT_PLANE, {0, 0, 0}, unit(1, 0, 0)), py(KLN3_GT_PLANE, {0, 0, 0}, unit(0, 1, 0));
    shape_geometry pz(KLN3_GT_PLANE, {0, 0, 0}, unit(0, 0, 1)), pxy(KLN3_GT_PLANE, {0, 0, 0}, unit(1, 1, 0));
    shape_geometry line(KLN3_GT_LINE, {0, 0, 0}, unit(1, 0, 0)), circle(KLN3_GT_CIRCLE, {0, 0, 0});

    int code = 7;
    double m = 0.0;
    EXPECT_TRUE(a.triple_independence(&b, &c, &code, &m));  // equilateral
    EXPECT_EQ(code, 0);
    EXPECT_NEAR(m, std::sqrt(3.0), 1e-12);
    EXPECT_FALSE(a.triple_independence(&b, &on_ab, &code, &m));  // collinear
    EXPECT_EQ(code, -1);
    EXPECT_EQ(m, -3.0);
    EXPECT_NEAR(px.triple_independence_measure(&py, &pz), 2.0, 1e-12);
    EXPECT_EQ(px.triple_independence_measure(&py, &pxy), -3.0);  // normals share a plane
    EXPECT_EQ(px.triple_independence_code(&py, &pxy, &m), -1);
    // Points on a line leave the turn about it; a point off it fixes it.
    EXPECT_EQ(line.triple_independence_code(&b, &on_ab, &m), -1);
    EXPECT_EQ(line.triple_independence_code(&c, &pz, &m), 0);
    EXPECT_GT(m, 0.0);
    EXPECT_EQ(KLN3_three_geometry_measure(gl, &line, &b, &on_ab), -3.0);
    EXPECT_GT(KLN3_three_geometry_measure(gl, &line, &c, &b), 0.0);

    // Unhandled kinds: false with the code untouched, and the measures'
    // own answers.
    code = 7;
    m = 0.0;
    EXPECT_FALSE(a.triple_independence(&b, &circle, &code, &m));
    EXPECT_EQ(code, 7);
    EXPECT_EQ(m, 2.0);
    EXPECT_EQ(a.triple_independence_code(&circle, &b, &m), -1);
    EXPECT_EQ(a.triple_independence_measure(&b, &circle), -1.0);
    EXPECT_EQ(circle.triple_independence_measure(&a, &b), -1.0);
    shape_geometry set(KLN3_GT_SET, {0, 0, 0});
    EXPECT_EQ(set.triple_independence_measure(&a, &b), 0.0);
}

}  // namespace
