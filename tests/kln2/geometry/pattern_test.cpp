#include "kln2/geometry/pattern.h"

#include "geometry_fixture.h"
#include "kln2/geometry/circle.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/point.h"
#include "kln2/geometry/relations.h"
#include "kln2/geometry/sets.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace kln2_geometry_test;

class Patterns : public GeometryTest {
protected:
    Patterns() { set_status(1); }
    KLN2_point at_angle(double a) { return KLN2_point(QTW_vec2(std::cos(a), std::sin(a)), &g2, &mg); }
};

TEST_F(Patterns, CircularStepsWithTheSignOfTheValue) {
    KLN2_circular_pattern c(nullptr, QTW_vec2(0.0, 0.0), &g2, &mg);
    c.count = 4;
    c.value = -1.0;
    KLN2_point a = at_angle(0.0);
    KLN2_point b = at_angle(-pi / 2);
    KLN2_point wrong = at_angle(pi / 2);
    EXPECT_TRUE(c.pattern_maps_instance(&a, &b, 1, 1e-8, 1e-9, nullptr));
    EXPECT_FALSE(c.pattern_maps_instance(&a, &wrong, 1, 1e-8, 1e-9, nullptr));
    EXPECT_TRUE(c.pattern_maps_instance(&a, &wrong, 3, 1e-8, 1e-9, nullptr));
    c.orientation = -1;
    EXPECT_TRUE(c.pattern_maps_instance(&a, &wrong, 1, 1e-8, 1e-9, nullptr));
    // Two points at the centre are instances for every n.
    KLN2_point o1(QTW_vec2(0.0, 0.0), &g2, &mg);
    KLN2_point o2(QTW_vec2(0.0, 0.0), &g2, &mg);
    for (int n = 1; n < 5; ++n)
        EXPECT_TRUE(c.pattern_maps_instance(&o1, &o2, n, 1e-8, 1e-9, nullptr));
    // Both at the same distance from the centre.
    EXPECT_TRUE(c.pattern_maps(&a, &b, 1, 1e-8, 0.0));
    KLN2_point far(QTW_vec2(0.0, 2.0), &g2, &mg);
    EXPECT_FALSE(c.pattern_maps(&a, &far, 1, 1e-8, 0.0));
}

TEST_F(Patterns, CircularLinesTurnByTheStep) {
    KLN2_circular_pattern c(nullptr, QTW_vec2(0.0, 0.0), &g2, &mg);
    c.count = 4;
    c.value = 1.0;
    KLN2_line a(QTW_vec2(1.0, 0.0), QTW_vec2(0.0, 1.0), &g2, &mg);
    KLN2_line b(QTW_vec2(0.0, 1.0), QTW_vec2(-1.0, 0.0), &g2, &mg);
    bool same = false;
    EXPECT_TRUE(c.pattern_maps_instance(&a, &b, 1, 1e-8, 1e-9, &same));
    EXPECT_TRUE(same);
    KLN2_line reversed(QTW_vec2(0.0, 1.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    EXPECT_TRUE(c.pattern_maps_instance(&a, &reversed, 1, 1e-8, 1e-9, &same));
    EXPECT_FALSE(same);
    KLN2_line skew(QTW_vec2(0.0, 1.0), QTW_vec2(1.0, 1.0).normalised(), &g2, &mg);
    EXPECT_FALSE(c.pattern_maps_instance(&a, &skew, 1, 1e-8, 1e-9, &same));
}

TEST_F(Patterns, InstanceAngles) {
    KLN2_circular_pattern c(nullptr, QTW_vec2(0.0, 0.0), &g2, &mg);
    EXPECT_NEAR(c.pattern_instance_angle(-0.1, 1), 2.0 * pi - 0.1, 1e-15);
    EXPECT_NEAR(c.pattern_instance_angle(pi, 4), pi / 4, 1e-15);
    c.orientation = -1;
    EXPECT_NEAR(c.pattern_instance_angle(0.5, 1), 2.0 * pi - 0.5, 1e-15);
    c.orientation = 1;
    c.turn_value = 1.0;
    EXPECT_NEAR(c.pattern_instance_angle(0.5, 3), (0.5 + 2.0 * pi * 2.0) / 3.0, 1e-12);
}

TEST_F(Patterns, LinearRowsAndSteps) {
    KLN2_linear_pattern l(nullptr, QTW_vec2(1.0, 0.0), &g2, &mg);
    l.value = 2.0;
    KLN2_point a(QTW_vec2(0.0, 0.0), &g2, &mg);
    KLN2_point b(QTW_vec2(100.0, 0.5e-8), &g2, &mg);
    KLN2_point off(QTW_vec2(4.0, 2e-8), &g2, &mg);
    // The instance test only looks across the direction, the step test along it.
    EXPECT_TRUE(l.pattern_maps_instance(&a, &b, 1, 1e-8, 1e-9, nullptr));
    EXPECT_FALSE(l.pattern_maps_instance(&a, &off, 2, 1e-8, 1e-9, nullptr));
    EXPECT_FALSE(l.pattern_maps(&a, &b, 1, 1e-8, 0.0));
    KLN2_point c(QTW_vec2(4.0, 7.0), &g2, &mg);
    EXPECT_TRUE(l.pattern_maps(&a, &c, 2, 1e-8, 0.0));
    KLN2_line la(QTW_vec2(0.0, 0.0), QTW_vec2(0.0, 1.0), &g2, &mg);
    KLN2_line lb(QTW_vec2(6.0, 3.0), QTW_vec2(0.0, -1.0), &g2, &mg);
    bool same = true;
    EXPECT_TRUE(l.pattern_maps_instance(&la, &lb, 3, 1e-8, 1e-9, &same));
    EXPECT_FALSE(same);
    EXPECT_TRUE(l.pattern_maps(&la, &lb, 3, 1e-8, 0.0));
    // Through the relation tests of two geometries.
    bool sense = false;
    KLN2_point d(QTW_vec2(2.0, 0.0), &g2, &mg);
    EXPECT_TRUE(a.is_patterned_with(&d, &l, 1, 1e-8, 1e-9, &sense));
    EXPECT_TRUE(sense);
    EXPECT_FALSE(a.is_patterned_with(&d, &l, 0, 1e-8, 1e-9, &sense));
    EXPECT_TRUE(a.maps_by_pattern(&d, &l, 1, 1e-8));
    EXPECT_TRUE(KLN2_pattern_relates(&a, &d, &l, 1, 1e-8, 1e-9));
    EXPECT_FALSE(KLN2_pattern_relates(&a, &d, &l, 0, 1e-8, 1e-9));
}

TEST_F(Patterns, ValuesFollowTheTransformCopies) {
    KLN2_linear_pattern l(nullptr, QTW_vec2(1.0, 0.0), &g2, &mg);
    l.value = 2.0;
    l.transforms[0].offset_1 = 0.5;
    l.transforms[0] = rotation(pi / 2);
    l.transforms[0].offset_1 = 0.5;
    EXPECT_EQ(l.pattern_value(true), 2.5);
    EXPECT_EQ(l.pattern_value(false), 2.0);
    EXPECT_VEC_NEAR(l.direction(true, true), QTW_vec2(0.0, -1.0), 1e-15);
    l.move_linear_pattern_to(QTW_vec2(1.0, 0.0), 3.0, false);
    EXPECT_VEC_NEAR(l.pattern_direction(true, true), QTW_vec2(1.0, 0.0), 1e-15);
    EXPECT_NEAR(l.pattern_value(true), 3.0, 1e-15);
    l.reset_caches();
    EXPECT_NEAR(l.value, 3.0, 1e-15);
    EXPECT_TRUE(l.transforms[0].is_near_identity(1e-15, 1e-15));

    // A scaled linear pattern carries the scaling into its value.
    KLN2_transform_2d s;
    s.set_scale_factor(2.0);
    l.apply_transform_copy(s, false);
    EXPECT_NEAR(l.pattern_value(true), 6.0, 1e-14);

    // The fitted transform of a circular pattern is always the identity.
    KLN2_circular_pattern c(nullptr, QTW_vec2(1.0, 1.0), &g2, &mg);
    KLN2_transform_2d t = rotation(0.3, 4.0, 5.0);
    t.set_scale_factor(3.0);
    c.fit_transform(t, true);
    EXPECT_TRUE(t.is_near_identity(1e-15, 1e-15));
    c.move_circular_pattern_to(QTW_vec2(2.0, 2.0), 0.75, false);
    EXPECT_VEC_NEAR(c.position(), QTW_vec2(2.0, 2.0), 0.0);
    EXPECT_EQ(c.pattern_value(true), 0.75);
}

TEST_F(Patterns, TwoDimensionalPatterns) {
    KLN2_line d1(QTW_vec2(0.0, 0.0), QTW_vec2(2.0, 0.0), &g2, &mg);
    KLN2_line d2(QTW_vec2(0.0, 0.0), QTW_vec2(0.0, -3.0), &g2, &mg);
    KLN2_patt2d p(nullptr, &g2, &mg);
    p.source_1 = &d1;
    p.source_2 = &d2;
    p.set_pattern_2d_values(1.5, 2.5);
    p.transforms[0].offset_2 = 0.5;
    double a = 0.0;
    double b = 0.0;
    p.pattern_2d_values(&a, &b, true);
    EXPECT_EQ(a, 1.5);
    EXPECT_EQ(b, 3.0);
    QTW_vec2 e1(0.0, 0.0);
    QTW_vec2 e2(0.0, 0.0);
    p.pattern_2d_directions(&e1, &e2, true);
    EXPECT_VEC_NEAR(e1, QTW_vec2(1.0, 0.0), 0.0);
    EXPECT_VEC_NEAR(e2, QTW_vec2(0.0, -1.0), 0.0);
    EXPECT_EQ(p.as_pattern_2d(), &p);
}

TEST_F(Patterns, UniformlyScalableSets) {
    KLN2_uni_scalable_set s(nullptr, &g2, &mg, true);
    EXPECT_VEC_NEAR(s.scale_direction(false, false), QTW_vec2(0.0, 1.0), 0.0);
    s.set_scale_direction(QTW_vec2(0.0, 2.0));
    s.update_from_host();
    EXPECT_VEC_NEAR(s.held_scale_direction, QTW_vec2(0.0, 1.0), 0.0);
    // Its transform copies carry the scale direction.
    s.refresh_transform_copies();
    ASSERT_EQ(s.transforms[0].scale->kind, 2u);
    EXPECT_VEC_NEAR(s.transforms[0].scale->first_axis(), QTW_vec2(0.0, 1.0), 0.0);
    EXPECT_EQ(s.scale_factor(true), 1.0);
    s.transforms[0].scale->set_factor(2.0);
    EXPECT_EQ(s.scale_factor(true), 2.0);
    EXPECT_EQ(s.scale_factor(false), 1.0);
    // A host set reads its direction normalised.
    KLN2_uni_scalable_set h(host.add_point(0.0, 0.0), &g2, &mg, false);
    EXPECT_FALSE(h.is_internal());
}

} // namespace
