#include "kln2/geometry/geometry.h"

#include "geometry_fixture.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/point.h"

#include <gtest/gtest.h>

namespace {

using namespace kln2_geometry_test;

class TransformCopies : public GeometryTest {
protected:
    QTW_vec2 current_image(const KLN2_geometry& g, QTW_vec2 p) {
        KLN2_transform_2d cur;
        g.current_transform(cur);
        return mapped(cur, p);
    }
    KLN2_point p{QTW_vec2(0.0, 0.0), &g2, &mg};
};

TEST_F(TransformCopies, SetCurrentTransformCompensatesCopyOneInStatusFour) {
    set_status(4);
    p.transforms[1] = translation(1.0, 0.0);
    p.set_current_transform(translation(2.0, 0.0), false);
    EXPECT_VEC_NEAR(p.transforms[0].translation, QTW_vec2(1.0, 0.0), 1e-15);
    EXPECT_VEC_NEAR(current_image(p, QTW_vec2(0.0, 0.0)), QTW_vec2(2.0, 0.0), 1e-15);
    // Status 5 the same with copy 2.
    set_status(5);
    p.set_current_transform(rotation(0.5, 1.0, 1.0), false);
    EXPECT_VEC_NEAR(current_image(p, QTW_vec2(1.0, 0.0)), mapped(rotation(0.5, 1.0, 1.0), QTW_vec2(1.0, 0.0)),
                    1e-15);
}

TEST_F(TransformCopies, StatusesSixToNineStoreTheValueUncompensated) {
    p.transforms[1] = translation(1.0, 0.0);
    p.transforms[0] = translation(0.0, 1.0);
    set_status(8);
    p.set_current_transform(translation(2.0, 0.0), false);
    EXPECT_VEC_NEAR(p.transforms[3].translation, QTW_vec2(2.0, 0.0), 0.0);
    EXPECT_VEC_NEAR(current_image(p, QTW_vec2(0.0, 0.0)), QTW_vec2(3.0, 0.0), 1e-15);
    set_status(6);
    p.set_current_transform(translation(2.0, 0.0), false);
    EXPECT_VEC_NEAR(current_image(p, QTW_vec2(0.0, 0.0)), QTW_vec2(2.0, -1.0), 1e-15);
    set_status(3);
    p.set_current_transform(translation(0.0, 5.0), false);
    EXPECT_VEC_NEAR(p.transforms[1].translation, QTW_vec2(0.0, 5.0), 0.0);
}

TEST_F(TransformCopies, StatusFourChangesAreRecordedInTheCache) {
    set_status(4);
    p.add_to_first_offset(0.5, true);
    EXPECT_EQ(p.transforms[0].offset_1, 0.5);
    ASSERT_NE(p.transform_cache, nullptr);
    EXPECT_EQ(p.transform_cache->offset_1, 0.5);
    p.translate_by(QTW_vec2(1.0, 0.0), true);
    EXPECT_VEC_NEAR(p.transform_cache->translation, QTW_vec2(1.0, 0.0), 0.0);
    p.transform(translation(0.0, 1.0), true);
    EXPECT_VEC_NEAR(p.transform_cache->translation, QTW_vec2(1.0, 1.0), 0.0);
    // The cache records the change of the current transform.
    p.transforms[1] = translation(3.0, 0.0);
    // Current: (1, 1) under copy 0 after (3, 0) under copy 1; the change to
    // (4, 2) is a shift by (0, 1), and the offset 0.5 is taken back.
    p.set_current_transform(translation(4.0, 2.0), true);
    EXPECT_VEC_NEAR(p.transform_cache->translation, QTW_vec2(1.0, 2.0), 1e-15);
    EXPECT_NEAR(p.transform_cache->offset_1, 0.0, 1e-15);

    KLN2_point q(QTW_vec2(0.0, 0.0), &g2, &mg);
    set_status(2);
    q.add_to_first_offset(0.5, true);
    EXPECT_EQ(q.transforms[2].offset_1, 0.5);
    EXPECT_EQ(q.transforms[0].offset_1, 0.0);
    EXPECT_EQ(q.transform_cache, nullptr);
}

TEST_F(TransformCopies, ExchangingTheFirstCopiesTwiceRestoresThem) {
    p.transforms[0] = rotation(0.3, 1.0, 2.0);
    p.transforms[1] = rotation(-0.7, 0.0, 1.0);
    p.cache_transform(translation(1.0, 0.0));
    KLN2_transform_2d* cache = p.transform_cache;
    p.exchange_first_copies();
    EXPECT_EQ(p.saved_transform_cache, cache);
    ASSERT_NE(p.transform_cache, nullptr);
    EXPECT_TRUE(p.transform_cache->is_identity(1e-15, 1e-15));
    p.exchange_first_copies();
    EXPECT_EQ(p.transform_cache, cache);
    EXPECT_VEC_NEAR(mapped(p.transforms[0], QTW_vec2(1.0, 1.0)), mapped(rotation(0.3, 1.0, 2.0), QTW_vec2(1.0, 1.0)),
                    1e-14);
    EXPECT_VEC_NEAR(mapped(p.transforms[1], QTW_vec2(1.0, 1.0)), mapped(rotation(-0.7, 0.0, 1.0), QTW_vec2(1.0, 1.0)),
                    1e-14);
}

TEST_F(TransformCopies, PreparingStatusFour) {
    // Without the reset bit and without a cache copy 0 stays and copy 1
    // becomes its inverse.
    p.set_reset_on_prepare(false);
    p.transforms[0] = rotation(0.4, 1.0, 0.0);
    set_status(4);
    p.prepare_selected_copy();
    EXPECT_VEC_NEAR(mapped(p.transforms[0], QTW_vec2(0.0, 0.0)), QTW_vec2(1.0, 0.0), 0.0);
    EXPECT_VEC_NEAR(current_image(p, QTW_vec2(2.0, 3.0)), QTW_vec2(2.0, 3.0), 1e-14);
    // With a cache the selected copy loses what the cache recorded, and the
    // cache moves to the saved cache.
    KLN2_point q(QTW_vec2(0.0, 0.0), &g2, &mg);
    q.set_reset_on_prepare(false);
    q.transforms[0] = translation(3.0, 0.0);
    q.cache_transform(translation(1.0, 0.0));
    q.prepare_selected_copy();
    EXPECT_VEC_NEAR(q.transforms[0].translation, QTW_vec2(2.0, 0.0), 1e-15);
    ASSERT_NE(q.saved_transform_cache, nullptr);
    EXPECT_VEC_NEAR(q.saved_transform_cache->translation, QTW_vec2(1.0, 0.0), 0.0);
    EXPECT_TRUE(q.transform_cache->is_identity(1e-15, 1e-15));
    // With the reset bit the selected copy starts again.
    KLN2_point r(QTW_vec2(0.0, 0.0), &g2, &mg);
    r.transforms[0] = translation(3.0, 0.0);
    r.inversion_flags = 0x4;
    r.prepare_selected_copy();
    EXPECT_TRUE(r.transforms[0].is_identity(1e-15, 1e-15));
    EXPECT_EQ(r.inversion_flags, 0u);
}

TEST_F(TransformCopies, PreparingOtherStatuses) {
    p.transforms[0] = translation(1.0, 0.0);
    p.transforms[2] = translation(0.0, 1.0);
    set_status(1);
    p.prepare_selected_copy();
    EXPECT_VEC_NEAR(p.transforms[1].translation, QTW_vec2(1.0, 0.0), 0.0);
    EXPECT_TRUE(p.transforms[0].is_identity(1e-15, 1e-15));
    g2.layered = 1;
    p.transforms[0] = translation(1.0, 0.0);
    p.prepare_selected_copy();
    EXPECT_VEC_NEAR(p.transforms[1].translation, QTW_vec2(-1.0, 0.0), 0.0);
    g2.layered = 0;
    p.transforms[0] = translation(1.0, 0.0);
    set_status(6);
    p.prepare_selected_copy();
    EXPECT_VEC_NEAR(p.transforms[2].translation, QTW_vec2(1.0, 0.0), 0.0);
    set_status(3);
    p.transforms[1] = translation(5.0, 0.0);
    p.prepare_selected_copy();
    EXPECT_VEC_NEAR(p.transforms[1].translation, QTW_vec2(5.0, 0.0), 0.0);
}

TEST_F(TransformCopies, RestartingTheSelectedCopy) {
    p.transforms[1] = translation(1.0, 0.0);
    p.transforms[0] = translation(7.0, 0.0);
    set_status(4);
    p.set_reset_on_prepare(true);
    p.restart_selected_copy(true);
    EXPECT_VEC_NEAR(p.transforms[0].translation, QTW_vec2(-1.0, 0.0), 0.0);
    p.restart_selected_copy(false);
    EXPECT_TRUE(p.transforms[0].is_identity(1e-15, 1e-15));
    set_status(7);
    p.transforms[3] = translation(2.0, 2.0);
    p.restart_selected_copy(true);
    EXPECT_TRUE(p.transforms[3].is_identity(1e-15, 1e-15));
}

TEST_F(TransformCopies, WithoutCachingSetTransformIsAPlainStore) {
    set_status(2);
    p.set_transform(rotation(0.2, 1.0, 1.0), true);
    EXPECT_EQ(p.transforms[2].sinang, std::sin(0.2));
    p.set_transform(translation(3.0, 0.0), false);
    EXPECT_VEC_NEAR(p.transforms[2].translation, QTW_vec2(3.0, 0.0), 0.0);
    EXPECT_EQ(p.transforms[2].cosang, 1.0);
}

TEST_F(TransformCopies, ApplyingAScaledTransformFitsItToThePoint) {
    set_status(1);
    p.set_point_position(QTW_vec2(1.0, 0.0));
    KLN2_transform_2d t;
    t.replace_scale(new KLN2_orth_scale_transform_2d(2.0, 1.0, QTW_vec2(1.0, 0.0)));
    p.apply_transform_copy(t, false);
    EXPECT_EQ(p.transforms[0].scale, KLN2_identity_trf_instance());
    EXPECT_VEC_NEAR(p.point_position(true), QTW_vec2(2.0, 0.0), 1e-15);
}

TEST_F(TransformCopies, ScaleFactorsOfTheCurrentTransform) {
    double f1 = 0.0;
    double f2 = 0.0;
    set_status(1);
    p.current_scale_factors(&f1, &f2);
    EXPECT_EQ(f1, 1.0);
    EXPECT_EQ(f2, 0.0);
    p.transforms[0].set_scale_factor(2.0);
    p.transforms[1].set_scale_factor(3.0);
    set_status(4);
    p.current_scale_factors(&f1, &f2);
    EXPECT_EQ(f1, 6.0);
    p.transforms[0].replace_scale(KLN2_identity_trf_instance());
    p.current_scale_factors(&f1, &f2);
    EXPECT_EQ(f1, 3.0);
    EXPECT_EQ(f2, 0.0);
}

TEST_F(TransformCopies, RotationAboutACentreFollowsTheCache) {
    set_status(4);
    p.set_point_position(QTW_vec2(2.0, 0.0));
    p.rotate_about(QTW_vec2(1.0, 0.0), 2.0, 0.0, true);
    EXPECT_VEC_NEAR(p.point_position(true), QTW_vec2(1.0, -1.0), 1e-15);
    ASSERT_NE(p.transform_cache, nullptr);
    EXPECT_NEAR(p.transform_cache->sinang, 1.0, 1e-15);
}

TEST_F(TransformCopies, GetTransformAddsTheCurrentCopy) {
    set_status(1);
    p.transforms[0] = rotation(0.25, 1.0, 0.0);
    KLN2_transform_2d t;
    p.get_transform(t, true);
    EXPECT_VEC_NEAR(mapped(t, QTW_vec2(1.0, 1.0)), mapped(p.transforms[0], QTW_vec2(1.0, 1.0)), 1e-15);
    p.get_transform(t, false);
    EXPECT_TRUE(t.is_identity(1e-15, 1e-15));
}

} // namespace

namespace {

using namespace kln2_geometry_test;

class PartnerTransforms : public GeometryTest {};

TEST_F(PartnerTransforms, OutsideTheLayeredStatusesThePartnerTakesTheSelectedCopy) {
    KLN2_point p(QTW_vec2(0.0, 0.0), &g2, &mg);
    KLN2_point partner(QTW_vec2(0.0, 0.0), &g2, &mg);
    set_status(2);
    p.transforms[2] = translation(1.0, 2.0);
    KLN2_transform_2d out;
    p.partner_transform(&partner, out);
    EXPECT_VEC_NEAR(out.translation, QTW_vec2(1.0, 2.0), 0.0);
    // In status 4 the partner's saved change, copy 1 and the selected copy.
    set_status(4);
    partner.set_reset_on_prepare(false);
    p.transforms[1] = translation(0.0, 1.0);
    p.transforms[0] = translation(3.0, 0.0);
    partner.saved_transform_cache = new KLN2_transform_2d(translation(10.0, 0.0));
    p.partner_transform(&partner, out);
    EXPECT_VEC_NEAR(out.translation, QTW_vec2(13.0, 1.0), 0.0);
    // A partner marked for reset takes the selected copy.
    partner.set_reset_on_prepare(true);
    p.partner_transform(&partner, out);
    EXPECT_VEC_NEAR(out.translation, QTW_vec2(3.0, 0.0), 0.0);
}

TEST_F(PartnerTransforms, EllipseAndLineTransformsAgree) {
    set_status(4);
    g2.size_tolerance = 1e-13;
    test_ellipse e(&g2, &mg, QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), 2.0, 1.0);
    KLN2_line l(QTW_vec2(0.0, 3.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    const KLN2_transform_2d a;
    const KLN2_transform_2d b = translation(0.0, 3.0);
    EXPECT_FALSE(e.ellipse_line_transforms_agree(&l, &a, nullptr));
    EXPECT_TRUE(e.ellipse_line_transforms_agree(&l, nullptr, &b));
    KLN2_point p(QTW_vec2(0.0, 0.0), &g2, &mg);
    EXPECT_TRUE(p.ellipse_line_transforms_agree(&l, &a, &b));
    // The line moved to twice its distance while the ellipse keeps its size:
    // the ratio differs from the size ratio, so the two agree.
    EXPECT_TRUE(e.ellipse_line_transforms_agree(&l, &a, &b));
    // The line moved in proportion to the ellipse's unchanged size (l / h =
    // k = 1): they do not agree.
    const KLN2_transform_2d none;
    EXPECT_FALSE(e.ellipse_line_transforms_agree(&l, &a, &none));
}

TEST_F(PartnerTransforms, WithoutCachingTheCacheTransformIsTheSelectedCopy) {
    KLN2_point p(QTW_vec2(0.0, 0.0), &g2, &mg);
    set_status(2);
    p.transforms[2] = translation(4.0, 0.0);
    KLN2_transform_2d out;
    p.current_transform_for_cache(out);
    EXPECT_VEC_NEAR(out.translation, QTW_vec2(4.0, 0.0), 0.0);
    mg.position_caching = true;
    p.current_transform_for_cache(out);
    EXPECT_TRUE(out.is_identity(1e-15, 1e-15));
    EXPECT_TRUE(p.position_cache_restore_first());
    EXPECT_FALSE(p.position_cache_restore_third());
    mg.position_caching = false;
    p.notify_position_cache();
    EXPECT_TRUE(p.transforms[2].is_identity(1e-15, 1e-15));
}

} // namespace
