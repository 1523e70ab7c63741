#include "kln2/geometry/curve_extension.h"

#include "curve_fixture.h"
#include "kln2/geometry/conic.h"
#include "kln2/geometry/parametric.h"
#include "kln2/geometry/spline.h"

namespace {

using namespace kln2_curve_test;

class Extension : public CurveTest {
protected:
    host_curve h;
    std::unique_ptr<KLN2_parametric> p;

    Extension() {
        h.form = cubic_form(0.5, -0.25);
        h.lower = 0.0;
        h.upper = 1.0;
    }

    // The curve with its extensions read from the host.
    int make() {
        p = std::make_unique<KLN2_parametric>(&h, &g2, &mg, 4);
        p->update_from_host();
        return p->update_limit_handlers(false);
    }
};

TEST_F(Extension, AStartExtensionContainsTheParametersBelowItsJoint) {
    h.ends[0] = {true, KLN_PARA_EXT_TYPE_LINEAR, KLN_PARA_EXT_START_TYPE_END, KLN_PARA_EXT_END_TYPE_FIXED, 0.0, -2.0, {}};
    ASSERT_EQ(make(), 0);
    const KLN2_curve_extension* s = p->start_limit_handler();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->joint, 0.0);
    EXPECT_EQ(s->far, -2.0);
    EXPECT_TRUE(s->contains(-1.0, 0));
    EXPECT_FALSE(s->contains(0.5, 0));
    const double near = 0.5 * p->parameter_resolution();
    EXPECT_TRUE(s->contains(near, 1));
    EXPECT_FALSE(s->contains(near, 0));
    double upper = 0.0;
    double lower = 0.0;
    EXPECT_TRUE(p->parametric_limits(&upper, &lower));
    EXPECT_EQ(lower, -2.0);
    EXPECT_EQ(upper, 1.0);
}

TEST_F(Extension, ALinearEndExtensionIsTheTangentLineStoppedAtItsFarParameter) {
    h.ends[1] = {true, KLN_PARA_EXT_TYPE_LINEAR, KLN_PARA_EXT_START_TYPE_END, KLN_PARA_EXT_END_TYPE_FIXED, 1.0, 3.0, {}};
    ASSERT_EQ(make(), 0);
    const curve_values at_joint = h.form(1.0);
    QTW_vec2 pos, d1, d2;
    p->evaluate_parametric(5.0, &pos, &d1, &d2, nullptr, true);
    EXPECT_VEC_NEAR(pos, at_joint.p + 2.0 * at_joint.d1, 1e-15);
    EXPECT_VEC_NEAR(d1, at_joint.d1, 0.0);
    EXPECT_VEC_NEAR(d2, QTW_vec2(0.0, 0.0), 0.0);
    p->evaluate_parametric(2.5, &pos, nullptr, nullptr, nullptr, true);
    EXPECT_VEC_NEAR(pos, at_joint.p + 1.5 * at_joint.d1, 1e-15);
    // Continuous at the joint: just beyond it the extension agrees with
    // the curve's first-order expansion.
    const double d = 1e-6;
    p->evaluate_parametric(1.0 + d, &pos, nullptr, nullptr, nullptr, true);
    EXPECT_VEC_NEAR(pos, at_joint.p + d * at_joint.d1, 1e-15);
    QTW_vec2 below;
    p->evaluate_parametric(1.0 - d, &below, nullptr, nullptr, nullptr, true);
    EXPECT_VEC_NEAR(below, h.form(1.0 - d).p, 0.0);
    EXPECT_NEAR((pos - below).length(), 2.0 * d * at_joint.d1.length(), 1e-11);
    // Under a transform the tangent line moves with the curve.
    set_status(1);
    const KLN2_transform_2d r = rotation(0.3, -1.0, 2.0);
    p->set_transform_copy(0, r);
    p->evaluate_parametric(5.0, &pos, nullptr, nullptr, nullptr, true);
    EXPECT_VEC_NEAR(pos, mapped(r, at_joint.p + 2.0 * at_joint.d1), 1e-14);
}

TEST_F(Extension, TheNearJointRuleCarriesTheChosenSideBackByOneTaylorStep) {
    h.ends[1] = {true, KLN_PARA_EXT_TYPE_LINEAR, KLN_PARA_EXT_START_TYPE_END, KLN_PARA_EXT_END_TYPE_FIXED, 1.0, 3.0, {}};
    ASSERT_EQ(make(), 0);
    const KLN2_curve_extension* e = p->end_limit_handler();
    const double t = 1.0 - 0.5 * p->parameter_resolution();
    QTW_vec2 from_extension, from_curve, d_ext, d_curve;
    ASSERT_TRUE(e->evaluate(t, &from_extension, &d_ext, nullptr, nullptr, true, 0));
    ASSERT_TRUE(e->evaluate(t, &from_curve, &d_curve, nullptr, nullptr, true, 1));
    EXPECT_VEC_NEAR(from_extension, from_curve, 1e-15);
    EXPECT_VEC_NEAR(d_ext, d_curve, 1e-14);
    // Mode 2 leaves the joint's neighbourhood to the curve.
    EXPECT_FALSE(e->evaluate(t, &from_curve, nullptr, nullptr, nullptr, true, 2));
}

TEST_F(Extension, RefreshReportsFaultsByEndAndDeletesFaultyRecordsUnlessKept) {
    // Parameters the wrong way round at the start: 4 + 3.
    h.ends[0] = {true, KLN_PARA_EXT_TYPE_LINEAR, KLN_PARA_EXT_START_TYPE_END, KLN_PARA_EXT_END_TYPE_FIXED, 0.0, 1.0, {}};
    EXPECT_EQ(make(), 7);
    EXPECT_EQ(p->start_limit_handler(), nullptr);
    KLN2_curve_extension* kept = nullptr;
    EXPECT_EQ(KLN2_curve_extension::refresh(kept, p.get(), 0, 0, true), 7);
    ASSERT_NE(kept, nullptr);
    delete kept;
    // A joint of its own on a parametric curve: not allowed, 8 + 3.
    h.ends[0] = {true, KLN_PARA_EXT_TYPE_LINEAR, KLN_PARA_EXT_START_TYPE_FIXED, KLN_PARA_EXT_END_TYPE_FIXED, 0.0, -1.0,
                 {}};
    EXPECT_EQ(make(), 11);
    // An unknown joint source: 1, and the record is left as it was.
    h.ends[0].joint_source = 3;
    EXPECT_EQ(make(), 1);
    // No extension reported: the record goes.
    h.ends[0].present = false;
    EXPECT_EQ(make(), 0);
    EXPECT_EQ(p->start_limit_handler(), nullptr);

    // A spline extension of a conic: 64 + 17 at the end.
    h.ends[1] = {true, KLN_PARA_EXT_TYPE_BS_POLYNOMIAL, KLN_PARA_EXT_START_TYPE_END, KLN_PARA_EXT_END_TYPE_FIXED, 1.0, 2.0,
                 {}};
    KLN2_conic k(&h, &g2, &mg);
    EXPECT_EQ(k.update_limit_handlers(false), 64 + 17);
    EXPECT_EQ(k.end_limit_handler(), nullptr);
}

TEST_F(Extension, RecordsKeepTheirSourcesWhenUpdatedAndAreCopiedForOtherCurves) {
    KLN2_curve_extension* slot = nullptr;
    KLN2_curve_extension::make_or_update(slot, nullptr, 1, 1, 2, 1, 1, 0.5, 1.5);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->profile_flag, 1);
    KLN2_curve_extension::make_or_update(slot, nullptr, 0, 0, 0, 0, 0, 2.5, 3.5);
    EXPECT_EQ(slot->joint_source, 2);
    EXPECT_EQ(slot->far_source, 1);
    EXPECT_EQ(slot->profile_flag, 1);
    EXPECT_EQ(slot->end, 0);
    EXPECT_EQ(slot->joint, 2.5);
    make();
    KLN2_curve_extension* copy = KLN2_curve_extension::copy_for(p.get(), slot);
    EXPECT_EQ(copy->curve, p.get());
    EXPECT_EQ(copy->far, 3.5);
    delete copy;
    delete slot;
}

TEST_F(Extension, TheSpanGuardShowsTheBareCurveForItsScope) {
    h.ends[1] = {true, KLN_PARA_EXT_TYPE_LINEAR, KLN_PARA_EXT_START_TYPE_END, KLN_PARA_EXT_END_TYPE_FIXED, 1.0, 3.0, {}};
    ASSERT_EQ(make(), 0);
    QTW_vec2 pos;
    {
        KLN2_span_flag_guard bare(p.get());
        p->evaluate_parametric(2.0, &pos, nullptr, nullptr, nullptr, true);
        EXPECT_VEC_NEAR(pos, h.form(2.0).p, 0.0);
        double upper = 0.0;
        double lower = 0.0;
        p->parametric_limits(&upper, &lower);
        EXPECT_EQ(upper, 1.0);
    }
    p->evaluate_parametric(2.0, &pos, nullptr, nullptr, nullptr, true);
    EXPECT_VEC_NEAR(pos, h.form(1.0).p + h.form(1.0).d1, 1e-15);
}

TEST_F(Extension, AHostExtensionIsEvaluatedByTheHost) {
    h.ends[0] = {true, KLN_PARA_EXT_TYPE_CUSTOM, KLN_PARA_EXT_START_TYPE_END, KLN_PARA_EXT_END_TYPE_FIXED, 0.0, -1.0,
                 line_form(QTW_vec2(5.0, 5.0), QTW_vec2(0.0, 1.0))};
    ASSERT_EQ(make(), 0);
    QTW_vec2 pos, d1;
    p->evaluate_parametric(-0.5, &pos, &d1, nullptr, nullptr, true);
    EXPECT_VEC_NEAR(pos, QTW_vec2(5.0, 4.5), 0.0);
    EXPECT_VEC_NEAR(d1, QTW_vec2(0.0, 1.0), 0.0);
}

TEST_F(Extension, ASplineExtensionContinuesTheLastPolynomialPiece) {
    // A clamped cubic; the end extension carries its last piece on.
    h.ends[1] = {true, KLN_PARA_EXT_TYPE_BS_POLYNOMIAL, KLN_PARA_EXT_START_TYPE_END, KLN_PARA_EXT_END_TYPE_FIXED, 2.0,
                 3.0, {}};
    KLN2_spline s(&h, &g2, &mg);
    const QTW_vec2 pts[5] = {{0.0, 0.0}, {1.0, 2.0}, {2.0, -1.0}, {3.0, 1.0}, {4.0, 0.0}};
    const double knots[9] = {0.0, 0.0, 0.0, 0.0, 1.0, 2.0, 2.0, 2.0, 2.0};
    s.rebuild(false, false, 4, 5, pts, nullptr, knots, true);
    ASSERT_EQ(s.update_limit_handlers(false), 0);
    ASSERT_NE(s.end_limit_handler(), nullptr);
    QTW_vec2 p0, d0, s0;
    s.evaluate_curve(2.0, &p0, &d0, &s0, nullptr, false);
    // The last piece is a cubic: beyond the joint its Taylor series is exact.
    const double x = 0.4;
    QTW_vec2 p1, d1, s1, t1;
    s.evaluate_parametric(2.0 + x, &p1, &d1, &s1, &t1, false);
    EXPECT_VEC_NEAR(p1, p0 + x * d0 + 0.5 * x * x * s0 + (x * x * x / 6.0) * t1, 1e-12);
    QTW_vec2 just, jd;
    s.evaluate_parametric(2.0 + 1e-9, &just, &jd, nullptr, nullptr, false);
    EXPECT_VEC_NEAR(just, p0, 1e-8);
    EXPECT_VEC_NEAR(jd, d0, 1e-7);
}

} // namespace
