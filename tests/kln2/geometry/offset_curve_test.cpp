#include "kln2/geometry/offset_curve.h"

#include "curve_fixture.h"
#include "kln2/geometry/curve_extension.h"
#include "kln2/geometry/ellipse.h"
#include "kln2/geometry/ellipse_routines.h"
#include "kln2/geometry/parametric.h"

namespace {

using namespace kln2_curve_test;

// The third derivative of a base curve is a forward difference over 100
// parameter resolutions, good to about 1e-3 of itself; the offset's second
// derivative inherits that, scaled by the distance over the speed.
constexpr double second_derivative_tol = 1e-3;

class Offset : public CurveTest {
protected:
    host_curve base_data;
    host_offset offset_data;
    KLN2_parametric base{&base_data, &g2, &mg, 4};
    KLN2_ellipse ellipse{nullptr, QTW_vec2(1.0, -2.0), QTW_vec2(1.0, 1.0), 3.0, 2.0, &g2, &mg};

    Offset() {
        base_data.form = cubic_form(0.5, -0.25);
        base_data.lower = -1.0;
        base_data.upper = 2.0;
        base.update_from_host();
        offset_data.distance = 0.5;
    }

    // An offset of the base curve or the ellipse read from the host.
    template <class Kind>
    std::unique_ptr<Kind> make(KLN2_geometry* of) {
        auto o = std::make_unique<Kind>(&offset_data, &g2, &mg);
        o->set_offset_curves(of, of);
        o->update_from_host();
        o->update_limit_handlers(false);
        return o;
    }
};

TEST_F(Offset, AStraightSegmentOffsetByTwoLiesTwoToItsRight) {
    base_data.form = line_form(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0));
    base_data.lower = 0.0;
    base_data.upper = 1.0;
    base.update_from_host();
    offset_data.distance = 2.0;
    auto o = make<KLN2_offset_parametric>(&base);
    EXPECT_EQ(o->type, 16);
    EXPECT_EQ(o->offset_distance(true), 2.0);
    EXPECT_EQ(o->offset_sign(), 1);
    for (double x : {0.0, 0.25, 1.0}) {
        QTW_vec2 p, d1, d2;
        o->evaluate_parametric(x, &p, &d1, &d2, nullptr, true);
        EXPECT_VEC_NEAR(p, QTW_vec2(x, -2.0), 0.0);
        EXPECT_VEC_NEAR(d1, QTW_vec2(1.0, 0.0), 0.0);
        EXPECT_VEC_NEAR(d2, QTW_vec2(0.0, 0.0), 0.0);
    }
    // Orientations 0 and 2 measure the host's distance the other way.
    offset_data.orientation = KLN_OFFSET_LEFT;
    o->update_from_host();
    EXPECT_EQ(o->offset_distance(true), -2.0);
    EXPECT_EQ(o->offset_sign(), -1);
    EXPECT_VEC_NEAR(o->position(), QTW_vec2(0.0, 2.0), 0.0);
}

TEST_F(Offset, AnOffsetEllipseKeepsItsDistanceFromTheEllipse) {
    auto o = make<KLN2_offset_ellipse>(&ellipse);
    EXPECT_EQ(o->type, 17);
    EXPECT_VEC_NEAR(o->position(), ellipse.ellipse_centre(true), 0.0);
    for (double t : {0.0, 0.8, 2.0, 3.3, 5.5}) {
        QTW_vec2 p, d1, d2;
        o->evaluate_parametric(t, &p, &d1, &d2, nullptr, true);
        QTW_vec2 b, bd;
        ellipse.evaluate_parametric(t, &b, &bd, nullptr, nullptr, true);
        // Outwards along the normal, and the base point is the nearest one.
        EXPECT_NEAR((p - b).length(), 0.5, 1e-14);
        EXPECT_NEAR((p - b) % bd, 0.0, 1e-13);
        EXPECT_NEAR(KLN2_ellipse_distance_from_point(p, &ellipse), 0.5, 1e-9);
        EXPECT_NEAR(KLN2_offset_point_distance(p, o.get()), 0.0, 1e-9);
        QTW_vec2 f1, f2;
        central_difference(o.get(), t, 1e-5, f1, f2);
        EXPECT_VEC_NEAR(f1, d1, 1e-8);
        EXPECT_VEC_NEAR(f2, d2, second_derivative_tol);
    }
    // A point further out lies that much further from the offset.
    QTW_vec2 p, d1;
    o->evaluate_parametric(1.0, &p, &d1, nullptr, nullptr, true);
    const QTW_vec2 q = p + 0.25 * d1.normalised().rotated_minus_pi_by_2();
    EXPECT_NEAR(KLN2_offset_point_distance(q, o.get()), 0.25, 1e-9);
    bool failed = true;
    EXPECT_VEC_NEAR(KLN2_offset_nearest_point(q, o.get(), &failed), p, 1e-9);
    EXPECT_FALSE(failed);
}

TEST_F(Offset, DerivativesOfAnOffsetCurveMatchFiniteDifferences) {
    auto o = make<KLN2_offset_parametric>(&base);
    set_status(1);
    o->set_transform_copy(0, translation(0.0, 0.0));
    for (double t : {-0.5, 0.3, 1.4}) {
        QTW_vec2 p, d1, d2;
        o->evaluate_parametric(t, &p, &d1, &d2, nullptr, true);
        const curve_values v = base_data.form(t);
        EXPECT_VEC_NEAR(p, v.p + 0.5 * v.d1.normalised().rotated_minus_pi_by_2(), 1e-15);
        QTW_vec2 f1, f2;
        central_difference(o.get(), t, 1e-5, f1, f2);
        EXPECT_VEC_NEAR(f1, d1, 1e-8);
        EXPECT_VEC_NEAR(f2, d2, second_derivative_tol);
        EXPECT_VEC_NEAR(o->offset_direction_at(t, true), p - v.p, 1e-15);
    }
    // Where the base stops, the offset is the base.
    base_data.form = [](double t) {
        return curve_values{QTW_vec2(t * t, t * t * t), QTW_vec2(2.0 * t, 3.0 * t * t), QTW_vec2(2.0, 6.0 * t), {}};
    };
    QTW_vec2 p, d1;
    o->evaluate_parametric(0.0, &p, &d1, nullptr, nullptr, true);
    EXPECT_VEC_NEAR(p, QTW_vec2(0.0, 0.0), 0.0);
    EXPECT_VEC_NEAR(o->offset_direction_at(0.0, true), QTW_vec2(0.0, 0.0), 0.0);
}

TEST_F(Offset, SideCodesAndLimitsFromExtensions) {
    auto o = make<KLN2_offset_parametric>(&base);
    const double r = mg.res_linear;
    EXPECT_EQ(o->offset_side(-0.5 * r), 1);
    EXPECT_EQ(o->offset_side(-2.0 * r), 0);
    auto e = make<KLN2_offset_ellipse>(&ellipse);
    EXPECT_EQ(e->offset_side(-0.5 * r), 3);
    EXPECT_EQ(e->offset_side(-2.0 * r), 2);
    EXPECT_EQ(ellipse.offset_side(0.0), -1);

    // An end extension reaching to 3 beyond the base's end at 2.
    offset_data.ends[1] = {true, KLN_PARA_EXT_TYPE_LINEAR, KLN_PARA_EXT_START_TYPE_END, KLN_PARA_EXT_END_TYPE_FIXED, 2.0,
                           3.0, {}};
    EXPECT_EQ(o->update_limit_handlers(false), 0);
    double upper = 0.0;
    double lower = 0.0;
    EXPECT_TRUE(o->parametric_limits(&upper, &lower));
    EXPECT_EQ(upper, 3.0);
    EXPECT_EQ(lower, -1.0);
    EXPECT_TRUE(o->is_bounded());
    bool present = false;
    EXPECT_NE(o->limits_object(&present), nullptr);
    EXPECT_TRUE(present);
    // Beyond the joint: the base's tangent line, offset.
    const curve_values j = base_data.form(2.0);
    QTW_vec2 p;
    o->evaluate_parametric(2.5, &p, nullptr, nullptr, nullptr, true);
    EXPECT_VEC_NEAR(p, j.p + 0.5 * j.d1 + 0.5 * j.d1.normalised().rotated_minus_pi_by_2(), 1e-14);
}

TEST_F(Offset, ChangesOfDistanceAndCrossingsAreReported) {
    offset_data.distance = 2.0;
    auto o = make<KLN2_offset_ellipse>(&ellipse);
    EXPECT_TRUE(o->offset_side_check(0, false));
    EXPECT_TRUE(offset_data.reports.empty());
    // The solver takes the offset three inwards: across the ellipse.
    set_status(1);
    KLN2_transform_2d t;
    t.offset_1 = -3.0;
    o->set_transform_copy(0, t);
    EXPECT_DOUBLE_EQ(o->offset_distance(true), -1.0);
    EXPECT_FALSE(o->size_change_agrees());
    o->offset_side_check(0, false);
    ASSERT_EQ(offset_data.reports.size(), 1u);
    EXPECT_EQ(offset_data.reports[0].first, 2);
    EXPECT_DOUBLE_EQ(offset_data.reports[0].second, 1.0);
    EXPECT_EQ(offset_data.codes[0], 3);
    // A scale becomes a change of the distance.
    KLN2_transform_2d s;
    s.scale_by(2.0);
    o->fit_transform(s, true);
    EXPECT_EQ(s.scale->factor(), 1.0);
    EXPECT_DOUBLE_EQ(s.offset_1, 2.0);
    // Resetting keeps the offset where it stands.
    o->reset_caches();
    EXPECT_DOUBLE_EQ(o->offset_distance(true), -1.0);
}

TEST_F(Offset, ACopyOfAnOffsetAnswersAsTheOffsetUnderItsOwnTransform) {
    auto o = make<KLN2_offset_ellipse>(&ellipse);
    KLN2_copy_offset_curve copy(o.get());
    EXPECT_EQ(copy.type, 17);
    EXPECT_EQ(copy.source_geometry(), o.get());
    EXPECT_EQ(copy.base_curve(), &ellipse);
    QTW_vec2 a, b;
    o->evaluate_parametric(1.0, &a, nullptr, nullptr, nullptr, true);
    copy.evaluate_parametric(1.0, &b, nullptr, nullptr, nullptr, true);
    EXPECT_VEC_NEAR(a, b, 0.0);
    set_status(1);
    KLN2_transform_2d t;
    t.offset_1 = 0.25;
    copy.set_transform_copy(0, t);
    EXPECT_DOUBLE_EQ(copy.offset_distance(true), 0.75);
    EXPECT_DOUBLE_EQ(copy.offset_distance(false), 0.5);
}

} // namespace
