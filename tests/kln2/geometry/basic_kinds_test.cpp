// Points, lines and circles: definitions read from the host, getters under
// transforms, fitting, storing and the moves that the profile library asks.

#include "geometry_fixture.h"
#include "kln2/geometry/circle.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/point.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace kln2_geometry_test;

class BasicKinds : public GeometryTest {};

TEST_F(BasicKinds, HostDefinitionsAreReadOnUpdate) {
    KLN2_point p(host.add_point(1.5, -2.0), &g2, &mg);
    KLN2_line l(host.add_line(1.0, 1.0, 0.0, 4.0), &g2, &mg);
    KLN2_circle c(host.add_circle(3.0, 4.0, 2.5), &g2, &mg);
    // Defaults until the definitions are read.
    EXPECT_VEC_NEAR(p.point_position(false), QTW_vec2(0.0, 0.0), 0.0);
    EXPECT_VEC_NEAR(l.line_direction(false, false), QTW_vec2(1.0, 0.0), 0.0);
    EXPECT_EQ(c.circle_radius(false), 1.0);
    p.update_from_host();
    l.update_from_host();
    c.update_from_host();
    EXPECT_VEC_NEAR(p.point_position(false), QTW_vec2(1.5, -2.0), 0.0);
    EXPECT_VEC_NEAR(l.line_point(false), QTW_vec2(1.0, 1.0), 0.0);
    EXPECT_VEC_NEAR(l.line_direction(false, false), QTW_vec2(0.0, 1.0), 0.0);
    EXPECT_VEC_NEAR(c.circle_centre(false), QTW_vec2(3.0, 4.0), 0.0);
    EXPECT_EQ(c.circle_radius(false), 2.5);
    // An internal geometry keeps what it holds.
    KLN2_point internal(QTW_vec2(9.0, 9.0), &g2, &mg);
    internal.update_from_host();
    EXPECT_VEC_NEAR(internal.point_position(false), QTW_vec2(9.0, 9.0), 0.0);
}

TEST_F(BasicKinds, GettersApplyTheCurrentTransform) {
    KLN2_line l(QTW_vec2(1.0, 0.0), QTW_vec2(0.0, 2.0), &g2, &mg);
    KLN2_circle c(QTW_vec2(1.0, 0.0), 2.0, &g2, &mg);
    for (KLN2_geometry* g : {static_cast<KLN2_geometry*>(&l), static_cast<KLN2_geometry*>(&c)}) {
        g->transforms[0] = rotation(pi / 2, 0.0, 1.0);
        g->transforms[0].offset_1 = 0.5;
    }
    set_status(1);
    EXPECT_VEC_NEAR(l.line_point(true), QTW_vec2(0.0, 0.0), 1e-15);
    EXPECT_VEC_NEAR(l.line_direction(true, false), QTW_vec2(2.0, 0.0), 1e-15);
    EXPECT_VEC_NEAR(l.line_direction(true, true), QTW_vec2(1.0, 0.0), 1e-15);
    EXPECT_VEC_NEAR(l.direction(false, false), QTW_vec2(0.0, 2.0), 0.0);
    EXPECT_VEC_NEAR(c.circle_centre(true), QTW_vec2(0.0, 0.0), 1e-15);
    EXPECT_EQ(c.circle_radius(true), 2.5);
    EXPECT_EQ(c.circle_radius(false), 2.0);
    EXPECT_VEC_NEAR(c.position(), QTW_vec2(0.0, 0.0), 1e-15);
    set_status(0);
    EXPECT_EQ(c.circle_radius(true), 2.0);
}

TEST_F(BasicKinds, ResettingTheCachesStoresTheMovedDefinition) {
    KLN2_circle c(QTW_vec2(1.0, 0.0), 2.0, &g2, &mg);
    c.transforms[0] = translation(1.0, 1.0);
    c.transforms[0].offset_1 = -0.5;
    c.cache_transform(translation(1.0, 0.0));
    set_status(1);
    c.reset_caches();
    EXPECT_VEC_NEAR(c.held_centre, QTW_vec2(2.0, 1.0), 0.0);
    EXPECT_EQ(c.held_radius, 1.5);
    EXPECT_TRUE(c.transforms[0].is_near_identity(1e-15, 1e-15));
    EXPECT_EQ(c.transform_cache, nullptr);

    KLN2_line l(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    l.transforms[0] = rotation(-pi / 2, 0.0, 3.0);
    l.store_transformed_definition();
    EXPECT_VEC_NEAR(l.held_point, QTW_vec2(0.0, 3.0), 1e-15);
    EXPECT_VEC_NEAR(l.held_direction, QTW_vec2(0.0, 1.0), 1e-15);
}

TEST_F(BasicKinds, FittingKeepsTheDefiningElements) {
    set_status(1);
    // A circle scaled by 2 about the origin doubles its distance from the
    // origin and its radius, without a scale part left.
    KLN2_circle c(QTW_vec2(1.0, 0.0), 3.0, &g2, &mg);
    KLN2_transform_2d s;
    s.set_scale_factor(2.0);
    c.apply_transform_copy(s, false);
    EXPECT_VEC_NEAR(c.circle_centre(true), QTW_vec2(2.0, 0.0), 1e-15);
    EXPECT_EQ(c.circle_radius(true), 6.0);
    // A line under an anisotropic scale keeps its point and takes the
    // direction of its scaled image.
    KLN2_line l(QTW_vec2(1.0, 1.0), QTW_vec2(1.0, 1.0).normalised(), &g2, &mg);
    KLN2_transform_2d o;
    o.replace_scale(new KLN2_orth_scale_transform_2d(2.0, 1.0, QTW_vec2(1.0, 0.0)));
    l.apply_transform_copy(o, false);
    EXPECT_VEC_NEAR(l.line_point(true), QTW_vec2(2.0, 1.0), 1e-15);
    EXPECT_VEC_NEAR(l.line_direction(true, true), QTW_vec2(2.0, 1.0).normalised(), 1e-15);
}

TEST_F(BasicKinds, MirrorLines) {
    KLN2_line axis(QTW_vec2(0.0, 1.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_line line(QTW_vec2(0.0, 3.0), QTW_vec2(1.0, 1.0).normalised(), &g2, &mg);
    const KLN2_line mirror(line, axis, &g2, &mg);
    EXPECT_VEC_NEAR(mirror.held_point, QTW_vec2(0.0, -1.0), 1e-15);
    EXPECT_VEC_NEAR(mirror.held_direction, QTW_vec2(1.0, -1.0).normalised(), 1e-15);
    EXPECT_TRUE(mirror.is_internal());
    EXPECT_EQ(mirror.application_pointer(), &mirror);
    // About itself: the same line with the same direction.
    const KLN2_line self(line, line, &g2, &mg);
    EXPECT_VEC_NEAR(self.held_point, line.held_point, 1e-15);
    EXPECT_VEC_NEAR(self.held_direction, line.held_direction, 1e-15);
}

TEST_F(BasicKinds, MovesOfTheProfileLibrary) {
    KLN2_point p(QTW_vec2(1.0, 1.0), &g2, &mg);
    p.set_base_translation_to(QTW_vec2(4.0, 5.0));
    EXPECT_VEC_NEAR(p.transforms[1].translation, QTW_vec2(3.0, 4.0), 0.0);
    set_status(1);
    p.transforms[0] = translation(1.0, 0.0);
    p.move_point_to(QTW_vec2(0.0, 0.0), false);
    EXPECT_VEC_NEAR(p.point_position(true), QTW_vec2(0.0, 0.0), 0.0);

    KLN2_line l(QTW_vec2(1.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    l.move_line_to(QTW_vec2(0.0, 2.0), QTW_vec2(0.0, 3.0), false);
    EXPECT_VEC_NEAR(l.line_point(true), QTW_vec2(0.0, 2.0), 1e-15);
    EXPECT_VEC_NEAR(l.line_direction(true, true), QTW_vec2(0.0, 1.0), 1e-15);

    // In status 2 only copy 2 changes.
    KLN2_circle c(QTW_vec2(0.0, 0.0), 1.0, &g2, &mg);
    set_status(2);
    c.move_circle_to(QTW_vec2(1.0, 1.0), 3.0, true);
    EXPECT_VEC_NEAR(c.transforms[2].translation, QTW_vec2(1.0, 1.0), 0.0);
    EXPECT_EQ(c.transforms[2].offset_1, 2.0);
    EXPECT_TRUE(c.transforms[0].is_near_identity(1e-15, 1e-15));
    EXPECT_EQ(c.transform_cache, nullptr);
}

TEST_F(BasicKinds, CopyingDefinitions) {
    KLN2_line source(QTW_vec2(2.0, 2.0), QTW_vec2(0.0, 5.0), &g2, &mg);
    source.transforms[0] = translation(9.0, 9.0);
    KLN2_line target(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    target.copy_definition_from(&source);
    EXPECT_VEC_NEAR(target.held_point, QTW_vec2(2.0, 2.0), 0.0);
    EXPECT_VEC_NEAR(target.held_direction, QTW_vec2(0.0, 1.0), 0.0);
    const KLN2_line copy(source);
    EXPECT_VEC_NEAR(copy.held_direction, QTW_vec2(0.0, 5.0), 0.0);
    EXPECT_VEC_NEAR(copy.transforms[0].translation, QTW_vec2(9.0, 9.0), 0.0);
    KLN2_angular_line angular(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    EXPECT_TRUE(angular.is_angular_line());
    EXPECT_FALSE(target.is_angular_line());
}

} // namespace
