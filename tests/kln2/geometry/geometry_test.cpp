#include "kln2/geometry/geometry.h"

#include "geometry_fixture.h"
#include "kln2/geometry/circle.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/point.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace kln2_geometry_test;

int inversion_questions = 0;
KLN_allow_circle_inversion inversion_answer = KLN_ALLOW_CIRCLE_INVERSION_ON;
int line_point_questions = 0;

class BaseGeometry : public GeometryTest {};

TEST_F(BaseGeometry, StatusZeroAnswersTheDefinitionWhateverTheCopies) {
    KLN2_point p(QTW_vec2(1.0, 2.0), &g2, &mg);
    p.transforms[0] = translation(5.0, 5.0);
    p.transforms[1] = rotation(1.0);
    set_status(0);
    EXPECT_VEC_NEAR(p.point_position(true), QTW_vec2(1.0, 2.0), 0.0);
    set_status(1);
    EXPECT_VEC_NEAR(p.point_position(true), QTW_vec2(6.0, 7.0), 0.0);
}

// Every status composes its current transform as tabled: the image of a
// point under the current transform against the copies applied by hand.
TEST_F(BaseGeometry, CurrentTransformOfEveryStatus) {
    KLN2_point p(QTW_vec2(0.5, -1.0), &g2, &mg);
    const KLN2_transform_2d c[4] = {rotation(0.3, 1.0, 0.0), translation(0.0, 2.0), rotation(-1.1, 0.5, 0.5),
                                    rotation(2.0, -3.0, 1.0)};
    for (int i = 0; i < 4; ++i)
        p.transforms[i] = c[i];
    const QTW_vec2 q(0.5, -1.0);
    const QTW_vec2 expected[10] = {
        q,
        mapped(c[0], q),
        mapped(c[2], q),
        mapped(c[1], q),
        mapped(c[0], mapped(c[1], q)),
        mapped(c[2], mapped(c[1], q)),
        mapped(c[2], mapped(c[0].inverted(1e-15), q)),
        mapped(c[3], q),
        mapped(c[3], mapped(c[1], q)),
        mapped(c[3], mapped(c[0].inverted(1e-15), q)),
    };
    for (int s = 0; s < 10; ++s) {
        SCOPED_TRACE(s);
        set_status(s);
        EXPECT_VEC_NEAR(p.point_position(true), expected[s], 1e-14);
    }
}

TEST_F(BaseGeometry, StatusFourLayersCopyOneBelowCopyZero) {
    KLN2_point p(QTW_vec2(0.0, 0.0), &g2, &mg);
    p.transforms[1] = translation(1.0, 0.0);
    p.transforms[0] = rotation(pi / 2);
    set_status(4);
    // The rotated image of (1, 0), not (1, 0) itself.
    EXPECT_VEC_NEAR(p.point_position(true), QTW_vec2(0.0, -1.0), 1e-15);
    // Status 6 with copy 0 equal to copy 2 is the identity.
    p.transforms[2] = p.transforms[0];
    set_status(6);
    EXPECT_VEC_NEAR(p.point_position(true), QTW_vec2(0.0, 0.0), 1e-15);
}

TEST_F(BaseGeometry, GeometryClassesAndKindGroups) {
    struct row {
        int type;
        int geometry_class;
        int kind_group;
    };
    const row rows[] = {{0, 0, 2},   {1, 1, 2},   {2, 0, 2},   {3, 3, 3},   {4, 3, 3},   {5, 3, 3},
                        {6, 3, 3},   {7, 7, 3},   {8, 8, 3},   {9, 9, 3},   {10, 0, 2},  {11, 11, 1},
                        {12, 12, 2}, {14, 14, 1}, {15, 15, 2}, {16, 3, 0},  {17, 3, 0},  {18, 18, 0},
                        {19, 19, 0}, {20, 20, 0}, {21, 21, 2}, {22, 22, 1}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.type);
        KLN2_geometry g(r.type, &g2, &mg);
        EXPECT_EQ(g.geometry_class(), r.geometry_class);
        EXPECT_EQ(g.kind_group(), r.kind_group);
    }
}

TEST_F(BaseGeometry, InternalBasePathAnswersNothingHeld) {
    KLN2_geometry circle(2, &g2, &mg);
    EXPECT_VEC_NEAR(circle.circle_centre(true), QTW_vec2(0.0, 0.0), 0.0);
    EXPECT_EQ(circle.circle_radius(false), 0.0);
    EXPECT_VEC_NEAR(circle.scale_direction(false, false), QTW_vec2(1.0, 0.0), 0.0);
    KLN2_geometry ellipse(3, &g2, &mg);
    double upper = 0.0;
    double lower = 1.0;
    EXPECT_FALSE(ellipse.parametric_limits(&upper, &lower));
    EXPECT_EQ(upper, 6.283185307179586);
    EXPECT_EQ(lower, 0.0);
    EXPECT_EQ(ellipse.parametric_period(), 6.283185307179586);
}

TEST_F(BaseGeometry, HostEllipseIsReadThroughTheCallbacks) {
    void* e = host.add_ellipse(1.0, 2.0, 0.0, 2.0, 3.0, 1.0);
    KLN2_geometry g(e, 3, &g2, &mg, false);
    g.transforms[0] = translation(1.0, 0.0);
    g.transforms[0].offset_1 = 0.5;
    g.transforms[0].offset_2 = 0.25;
    set_status(1);
    EXPECT_VEC_NEAR(g.ellipse_centre(true), QTW_vec2(2.0, 2.0), 0.0);
    EXPECT_VEC_NEAR(g.ellipse_direction(false, true), QTW_vec2(0.0, 1.0), 0.0);
    EXPECT_EQ(g.ellipse_major_radius(true), 3.5);
    EXPECT_EQ(g.ellipse_minor_radius(true), 1.25);
    EXPECT_VEC_NEAR(g.direction(false, false), QTW_vec2(0.0, 2.0), 0.0);
}

TEST_F(BaseGeometry, InversionAnswerIsAskedOnceAndCached) {
    KLN_frustum_functions t = host.table();
    t.circle_allow_inversion = [](void*) {
        ++inversion_questions;
        return inversion_answer;
    };
    install(t);
    void* h = host.add_circle(0.0, 0.0, 1.0);
    KLN2_circle c(h, &g2, &mg);
    inversion_questions = 0;
    inversion_answer = KLN_ALLOW_CIRCLE_INVERSION_OFF_STRICT;
    EXPECT_EQ(c.allow_inversion(), 2);
    EXPECT_EQ(c.allow_inversion(), 2);
    EXPECT_EQ(inversion_questions, 1);
    EXPECT_FALSE(KLN2_circle::may_invert(&c));
    // A default answer is cached as the option's value at that moment.
    c.forget_inversion_answer();
    inversion_answer = KLN_ALLOW_CIRCLE_INVERSION_DEFAULT;
    const int option = mg.options().circle_inversion_default();
    EXPECT_EQ(c.allow_inversion(), option);
    EXPECT_EQ(inversion_questions, 2);
    EXPECT_TRUE(c.inversion_answer_cached());
    EXPECT_EQ(c.stored_inversion_setting(), option);
    // An internal circle answers the option and caches nothing.
    KLN2_circle internal(QTW_vec2(0.0, 0.0), 1.0, &g2, &mg);
    EXPECT_EQ(internal.allow_inversion(), option);
    EXPECT_FALSE(internal.inversion_answer_cached());
    EXPECT_EQ(inversion_questions, 2);
}

TEST_F(BaseGeometry, ZeroRadiusQuestionIsNotCached) {
    void* h = host.add_circle(0.0, 0.0, 1.0);
    KLN2_circle c(h, &g2, &mg);
    // The test host leaves the slot to its default, which answers default.
    const bool option = mg.options().allow_zero_radius() == 1;
    EXPECT_EQ(c.allow_zero_radius(), option);
    KLN2_circle internal(QTW_vec2(0.0, 0.0), 1.0, &g2, &mg);
    EXPECT_EQ(internal.allow_zero_radius(), option);
}

TEST_F(BaseGeometry, ReadSwitchSendsHeldKindsToTheHostOnEveryQuery) {
    KLN_frustum_functions t = host.table();
    t.line_point = [](double* p, void* g) {
        ++line_point_questions;
        p[0] = kln2_test::test_host::geometry(g).x;
        p[1] = kln2_test::test_host::geometry(g).y;
    };
    install(t);
    void* h = host.add_line(1.0, 1.0, 0.0, 3.0);
    KLN2_line line(h, &g2, &mg);
    line_point_questions = 0;
    line.update_from_host();
    EXPECT_EQ(line_point_questions, 1);
    EXPECT_VEC_NEAR(line.line_direction(false, false), QTW_vec2(0.0, 1.0), 0.0);
    kln2_test::test_host::geometry(h).x = 4.0;
    EXPECT_VEC_NEAR(line.line_point(false), QTW_vec2(1.0, 1.0), 0.0);
    EXPECT_EQ(line_point_questions, 1);
    mg.host_enquiry = true;
    EXPECT_VEC_NEAR(line.line_point(false), QTW_vec2(4.0, 1.0), 0.0);
    EXPECT_VEC_NEAR(line.line_point(false), QTW_vec2(4.0, 1.0), 0.0);
    EXPECT_EQ(line_point_questions, 3);
    mg.host_enquiry = false;
}

TEST_F(BaseGeometry, PlacementInACopy) {
    KLN2_point p(QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_line l(QTW_vec2(0.0, 1.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_geometry e(3, &g2, &mg);
    for (KLN2_geometry* g : {static_cast<KLN2_geometry*>(&p), static_cast<KLN2_geometry*>(&l)})
        g->transforms[2] = rotation(pi / 2, 1.0, 1.0);
    KLN2_placement out;
    p.placement_in_copy(out, 2);
    EXPECT_EQ(out.shape, 2);
    EXPECT_VEC_NEAR(out.position, QTW_vec2(1.0, 0.0), 1e-15);
    l.placement_in_copy(out, 2);
    EXPECT_EQ(out.shape, 1);
    EXPECT_VEC_NEAR(out.position, QTW_vec2(2.0, 1.0), 1e-15);
    EXPECT_VEC_NEAR(out.direction, QTW_vec2(0.0, -1.0), 1e-15);
    // An ellipse whose two radii become equal in the copy is point-like.
    e.transforms[1].offset_1 = 2.0;
    e.transforms[1].offset_2 = 2.0 + 0.5e-8;
    e.placement_in_copy(out, 1);
    EXPECT_EQ(out.shape, 2);
    e.transforms[1].offset_2 = 3.0;
    e.placement_in_copy(out, 1);
    EXPECT_EQ(out.shape, 0);
}

TEST_F(BaseGeometry, SizeChangesAgreeByKind) {
    KLN2_circle c(QTW_vec2(0.0, 0.0), 1.0, &g2, &mg);
    c.transforms[0].offset_1 = 1.0;
    c.transforms[2].offset_1 = 1.0 + 0.9e-8;
    EXPECT_TRUE(c.size_change_agrees());
    c.transforms[2].offset_1 = 1.0 + 1.1e-8;
    EXPECT_FALSE(c.size_change_agrees());
    KLN2_geometry set(7, &g2, &mg);
    EXPECT_FALSE(set.size_change_agrees());
    KLN2_geometry pattern(14, &g2, &mg);
    EXPECT_FALSE(pattern.size_change_agrees());
    KLN2_point p(QTW_vec2(0.0, 0.0), &g2, &mg);
    EXPECT_TRUE(p.size_change_agrees());
}

TEST_F(BaseGeometry, SourceAndInversionFlags) {
    void* h = host.add_point(0.0, 0.0);
    KLN2_point p(h, &g2, &mg);
    EXPECT_TRUE(p.is_host_defined());
    EXPECT_FALSE(p.is_internal());
    p.hand_over_to_profile();
    EXPECT_EQ(p.profile_handle(), h);
    EXPECT_EQ(p.application_pointer(), nullptr);
    EXPECT_TRUE(p.is_profile_defined());
    EXPECT_FALSE(p.is_host_defined());
    p.set_source_bit_2(true);
    EXPECT_EQ(p.source_flags, 0x6u);

    KLN2_geometry g(1, &g2, &mg);
    g.set_inversion_bit_1(true);
    EXPECT_TRUE(g.orientation_flag_for(1));
    EXPECT_FALSE(g.orientation_flag_for(0));
    g.toggle_inversion_bit_2();
    EXPECT_FALSE(g.orientation_flag_for(1));
    EXPECT_TRUE(g.orientation_flag_for(0));
    g.exchange_inversion_bits_1_2();
    EXPECT_EQ(g.inversion_flags, 0x6u);
    g.clear_inversion_bits_0_to_2();
    EXPECT_EQ(g.inversion_flags, 0u);
    EXPECT_TRUE(g.fixed_by_flags(0x1u));
    EXPECT_FALSE(g.fixed_by_flags(0x3Eu));
}

TEST_F(BaseGeometry, CopyConstructionTakesCopiesAndFlagsButNoCaches) {
    void* h = host.add_line(0.0, 0.0, 1.0, 0.0);
    KLN2_geometry src(h, 1, &g2, &mg, false);
    src.transforms[3] = translation(1.0, 2.0);
    src.state_flags = 0x5;
    src.cache_transform(translation(3.0, 3.0));
    KLN2_geometry copy(src);
    EXPECT_EQ(copy.type, 1);
    EXPECT_EQ(copy.application_pointer(), h);
    EXPECT_EQ(copy.source_flags, 1u);
    EXPECT_EQ(copy.state_flags, 0x5u);
    EXPECT_EQ(copy.transform_cache, nullptr);
    EXPECT_VEC_NEAR(copy.transforms[3].translation, QTW_vec2(1.0, 2.0), 0.0);
}

TEST_F(BaseGeometry, TangentAtAHelpPointOfALine) {
    KLN2_line l(QTW_vec2(0.0, 0.0), QTW_vec2(0.0, 2.0), &g2, &mg);
    l.transforms[0] = rotation(pi / 2);
    set_status(1);
    EXPECT_VEC_NEAR(l.tangent_at_help_point(nullptr), QTW_vec2(1.0, 0.0), 1e-15);
}

} // namespace
