#include "kln2/geometry/spline.h"

#include "curve_fixture.h"
#include "kln2/geometry/ellipse.h"

#include <vector>

namespace {

using namespace kln2_curve_test;

class Spline : public CurveTest {
protected:
    KLN2_spline s{nullptr, &g2, &mg};

    void build(bool periodic, int order, std::vector<QTW_vec2> points, std::vector<double> knots,
               std::vector<double> weights = {}) {
        s.rebuild(periodic, !weights.empty(), order, static_cast<int>(points.size()), points.data(),
                  weights.empty() ? nullptr : weights.data(), knots.data(), true);
    }

    void clamped_cubic() {
        build(false, 4, {{0.0, 0.0}, {1.0, 2.0}, {2.0, -1.0}, {3.0, 1.0}, {4.0, 0.0}},
              {0.0, 0.0, 0.0, 0.0, 1.0, 2.0, 2.0, 2.0, 2.0});
    }
};

TEST_F(Spline, LimitsPeriodAndDiscontinuitiesComeFromTheKnots) {
    clamped_cubic();
    double upper = 0.0;
    double lower = 0.0;
    EXPECT_TRUE(s.parametric_limits(&upper, &lower));
    EXPECT_EQ(lower, 0.0);
    EXPECT_EQ(upper, 2.0);
    EXPECT_EQ(s.parametric_period(), 2.0);
    EXPECT_EQ(s.parametric_n_discons(), 0);
    EXPECT_EQ(s.spline_order(), 4);
    EXPECT_EQ(s.spline_n_control_points(), 5);
    EXPECT_EQ(s.parameter_resolution(), 2.0 * mg.precision);
    // A triple interior knot breaks a cubic's tangent: one discontinuity.
    build(false, 4, {{0.0, 0.0}, {1.0, 2.0}, {2.0, -1.0}, {3.0, 1.0}, {4.0, 0.0}, {5.0, 1.0}, {6.0, 0.0}},
          {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 2.0, 2.0, 2.0, 2.0});
    ASSERT_EQ(s.parametric_n_discons(), 1);
    double t = 0.0;
    QTW_vec2 below, above;
    ASSERT_TRUE(s.discontinuity_data(1, 0, &t, &below, nullptr, nullptr, false));
    EXPECT_EQ(t, 1.0);
    s.discontinuity_data(1, 1, &t, &above, nullptr, nullptr, false);
    EXPECT_VEC_NEAR(below, QTW_vec2(3.0, 1.0), 1e-15);
    EXPECT_VEC_NEAR(above, below, 1e-15);
    int count = 0;
    double params[4];
    s.discontinuity_parameters(2, &count, params);
    EXPECT_EQ(count, 1);
    s.discontinuity_parameters(3, &count, params);
    EXPECT_EQ(count, 1);
}

TEST_F(Spline, AClosedSplineWithARepeatedFirstKnotHasItsSeamAsADiscontinuity) {
    build(true, 3, {{0.0, 0.0}, {1.0, 1.0}, {2.0, 0.0}, {1.0, -1.0}, {0.0, 0.0}},
          {0.0, 0.0, 0.0, 1.0, 2.0, 3.0, 3.0, 3.0});
    EXPECT_FALSE(s.is_bounded());
    ASSERT_EQ(s.parametric_n_discons(), 1);
    EXPECT_EQ(s.discontinuity_params[0], 0.0);
    // The end side of the seam is evaluated at the upper limit.
    double t = 1.0;
    QTW_vec2 end_side, d_end, d_start;
    s.discontinuity_data(1, 0, &t, &end_side, &d_end, nullptr, false);
    s.discontinuity_data(1, 1, nullptr, nullptr, &d_start, nullptr, false);
    EXPECT_EQ(t, 0.0);
    EXPECT_VEC_NEAR(end_side, QTW_vec2(0.0, 0.0), 1e-15);
    EXPECT_VEC_NEAR(d_end, QTW_vec2(-2.0, 2.0), 1e-14);
    EXPECT_VEC_NEAR(d_start, QTW_vec2(2.0, 2.0), 1e-14);
    // Parameters run round the period.
    QTW_vec2 a, b;
    s.evaluate_parametric(0.5, &a, nullptr, nullptr, nullptr, false);
    s.evaluate_parametric(3.5, &b, nullptr, nullptr, nullptr, false);
    EXPECT_VEC_NEAR(a, b, 1e-15);
    // A closed spline's reference direction runs from its first control point.
    EXPECT_VEC_NEAR(s.parametric_direction(false, true), QTW_vec2(1.0, 1.0).normalised(), 1e-15);
}

TEST_F(Spline, EvaluationFollowsTheBernsteinFormAndTheCurrentTransform) {
    const QTW_vec2 p0(0.0, 0.0), p1(1.0, 2.0), p2(3.0, 0.0);
    build(false, 3, {p0, p1, p2}, {0.0, 0.0, 0.0, 1.0, 1.0, 1.0});
    for (double t : {0.0, 0.3, 0.5, 1.0}) {
        const double u = 1.0 - t;
        QTW_vec2 p, d1, d2;
        s.evaluate_parametric(t, &p, &d1, &d2, nullptr, true);
        EXPECT_VEC_NEAR(p, u * u * p0 + 2.0 * t * u * p1 + t * t * p2, 1e-15);
        EXPECT_VEC_NEAR(d1, 2.0 * u * (p1 - p0) + 2.0 * t * (p2 - p1), 1e-14);
        EXPECT_VEC_NEAR(d2, 2.0 * (p2 - 2.0 * p1 + p0), 1e-14);
    }
    // Clamped outside the range.
    QTW_vec2 p;
    s.evaluate_parametric(1.5, &p, nullptr, nullptr, nullptr, true);
    EXPECT_VEC_NEAR(p, p2, 1e-15);
    EXPECT_VEC_NEAR(s.position(), p0, 0.0);
    EXPECT_VEC_NEAR(s.parametric_direction(false, true), QTW_vec2(1.0, 0.0), 1e-15);
    set_status(1);
    const KLN2_transform_2d r = rotation(1.1, 0.5, 0.5);
    s.set_transform_copy(0, r);
    s.evaluate_parametric(0.3, &p, nullptr, nullptr, nullptr, true);
    const double u = 0.7;
    EXPECT_VEC_NEAR(p, mapped(r, u * u * p0 + 0.6 * u * p1 + 0.09 * p2), 1e-14);
    EXPECT_VEC_NEAR(s.spline_control_point(1, true), mapped(r, p1), 1e-15);
    // Baking the transform into the B-spline keeps the curve where it stands.
    s.reset_caches();
    QTW_vec2 q;
    s.evaluate_parametric(0.3, &q, nullptr, nullptr, nullptr, true);
    EXPECT_VEC_NEAR(q, p, 1e-14);
}

TEST_F(Spline, ARationalArcLiesOnTheCircleAndMatchesFiniteDifferences) {
    const double w = std::sqrt(0.5);
    build(false, 3, {{1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}, {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}, {1.0, w, 1.0});
    EXPECT_TRUE(s.spline_flag());
    EXPECT_VEC_NEAR(s.spline_control_point(1, false), QTW_vec2(1.0, 1.0), 1e-15);
    for (double t : {0.1, 0.5, 0.9}) {
        QTW_vec2 p, d1, d2;
        s.evaluate_parametric(t, &p, &d1, &d2, nullptr, true);
        EXPECT_NEAR(p.length(), 1.0, 1e-15);
        QTW_vec2 f1, f2;
        central_difference(&s, t, 1e-5, f1, f2);
        EXPECT_VEC_NEAR(f1, d1, 1e-8);
        EXPECT_VEC_NEAR(f2, d2, 1e-8);
    }
    // New weights keep the Cartesian control points.
    const double flat[3] = {1.0, 1.0, 1.0};
    s.set_spline_weights(flat);
    EXPECT_VEC_NEAR(s.spline_control_point(1, false), QTW_vec2(1.0, 1.0), 1e-15);
    EXPECT_EQ(s.spline_weight(1), 1.0);
    const double zero[3] = {1.0, 0.0, 1.0};
    s.set_spline_weights(zero);
    EXPECT_VEC_NEAR(s.spline_control_point(1, false), QTW_vec2(0.0, 0.0), 0.0);
}

TEST_F(Spline, BasisFunctionsByCoxDeBoor) {
    clamped_cubic();
    EXPECT_EQ(s.basis_value(0, 0.0), 1.0);
    EXPECT_EQ(s.basis_value(4, 2.0), 1.0);
    // Zero at knot i + k, where function i's support ends.
    EXPECT_EQ(s.basis_value(0, s.spline_knot(4)), 0.0);
    EXPECT_EQ(s.basis_value(1, s.spline_knot(5)), 0.0);
    for (double x : {0.0, 0.4, 1.0, 1.7}) {
        double sum = 0.0;
        QTW_vec2 blend(0.0, 0.0);
        for (int i = 0; i < 5; ++i) {
            sum += s.basis_value(i, x);
            blend += s.basis_value(i, x) * s.spline_control_point(i, false);
        }
        EXPECT_NEAR(sum, 1.0, 1e-15);
        QTW_vec2 p;
        s.evaluate_curve(x, &p, nullptr, nullptr, nullptr, false);
        EXPECT_VEC_NEAR(blend, p, 1e-14);
    }
}

TEST_F(Spline, DerivativesAboveTheDegreeAreZero) {
    clamped_cubic();
    QTW_vec2 out[26];
    for (QTW_vec2& o : out)
        o = QTW_vec2(7.0, 7.0);
    ASSERT_TRUE(s.derivatives_at(0.7, 25, out, false));
    QTW_vec2 p, d1, d2, d3;
    s.evaluate_curve(0.7, &p, &d1, &d2, &d3, false);
    EXPECT_VEC_NEAR(out[0], p, 1e-15);
    EXPECT_VEC_NEAR(out[1], d1, 1e-14);
    EXPECT_VEC_NEAR(out[3], d3, 1e-13);
    for (int k = 4; k <= 25; ++k) {
        SCOPED_TRACE(k);
        EXPECT_VEC_NEAR(out[k], QTW_vec2(0.0, 0.0), 0.0);
    }
    EXPECT_FALSE(s.derivatives_at(0.7, -1, out, false));
}

TEST_F(Spline, SplinesMatchByStructureWeightsAndKnots) {
    clamped_cubic();
    KLN2_spline other(nullptr, &g2, &mg);
    const QTW_vec2 pts[5] = {{0.0, 1.0}, {1.0, 1.0}, {2.0, 1.0}, {3.0, 1.0}, {4.0, 1.0}};
    const double same[9] = {0.0, 0.0, 0.0, 0.0, 1.0, 2.0, 2.0, 2.0, 2.0};
    other.rebuild(false, false, 4, 5, pts, nullptr, same, false);
    EXPECT_EQ(s.spline_matches(&other, false), 1);
    EXPECT_EQ(s.spline_matches(&other, true), 1);
    // Knots that run the other way: 0 0 0 0 0.5 2 2 2 2 mirrored.
    const double shifted[9] = {0.0, 0.0, 0.0, 0.0, 1.5, 2.0, 2.0, 2.0, 2.0};
    const double reverse[9] = {0.0, 0.0, 0.0, 0.0, 0.5, 2.0, 2.0, 2.0, 2.0};
    other.rebuild(false, false, 4, 5, pts, nullptr, reverse, false);
    s.rebuild(false, false, 4, 5, pts, nullptr, shifted, false);
    EXPECT_EQ(s.spline_matches(&other, true), 2);
    const double odd[9] = {0.0, 0.0, 0.0, 0.0, 0.7, 2.0, 2.0, 2.0, 2.0};
    other.rebuild(false, false, 4, 5, pts, nullptr, odd, false);
    EXPECT_EQ(s.spline_matches(&other, true), 0);
    const double weights[5] = {1.0, 2.0, 1.0, 1.0, 1.0};
    other.rebuild(false, true, 4, 5, pts, weights, shifted, false);
    EXPECT_EQ(s.spline_matches(&other, false), 0);
    KLN2_ellipse e(nullptr, QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), 1.0, 1.0, &g2, &mg);
    EXPECT_EQ(s.spline_matches(&e, false), 0);
}

TEST_F(Spline, SnapshotsSaveRestoreAndExchangeTheDefinition) {
    clamped_cubic();
    s.capture_finter();
    s.set_spline_control_point(2, QTW_vec2(9.0, 9.0));
    s.set_spline_knot(4, 1.5);
    s.set_scale_direction_from(QTW_vec2(0.0, 2.0), false);
    EXPECT_VEC_NEAR(s.start_direction(), QTW_vec2(0.0, 1.0), 0.0);
    s.capture_fprevious();
    s.restore_finter();
    EXPECT_VEC_NEAR(s.spline_control_point(2, false), QTW_vec2(2.0, -1.0), 0.0);
    EXPECT_EQ(s.spline_knot(4), 1.0);
    EXPECT_VEC_NEAR(s.start_direction(), QTW_vec2(1.0, 0.0), 0.0);
    // Exchange: the spline takes the snapshot's definition and the snapshot
    // the spline's.
    s.exchange_fprevious();
    EXPECT_VEC_NEAR(s.spline_control_point(2, false), QTW_vec2(9.0, 9.0), 0.0);
    EXPECT_EQ(s.spline_knot(4), 1.5);
    EXPECT_VEC_NEAR(s.fprevious->control_points[2], QTW_vec2(2.0, -1.0), 0.0);
    s.swap_finter_fprevious();
    EXPECT_VEC_NEAR(s.finter->control_points[2], QTW_vec2(2.0, -1.0), 0.0);
    // One snapshot per group of transform statuses.
    set_status(2);
    EXPECT_EQ(s.snapshot_for_status(), s.fjiggled);
    set_status(8);
    EXPECT_EQ(s.snapshot_for_status(), s.fjiggled_2);
    set_status(4);
    EXPECT_EQ(s.snapshot_for_status(), s.fcomputed);
    // A second shape stands in for the main B-spline when selected.
    set_status(0);
    s.make_second_shape();
    s.fsecond_shape_cache->b_spline->cp(0).x = -5.0;
    s.select_shape(false, false, false);
    EXPECT_VEC_NEAR(s.spline_control_point(0, false), QTW_vec2(-5.0, 0.0), 0.0);
    s.select_shape(false, false, true);
    EXPECT_VEC_NEAR(s.spline_control_point(0, false), QTW_vec2(0.0, 0.0), 0.0);
}

TEST_F(Spline, ACopyOfAPrototypeIsTheSameCurve) {
    clamped_cubic();
    s.set_shape_mode(2);
    s.set_scale_direction_from(QTW_vec2(0.0, 3.0), false);
    KLN2_spline copy(s, &g2);
    EXPECT_EQ(copy.spline_n_control_points(), 5);
    EXPECT_EQ(copy.shape_mode, 2);
    EXPECT_VEC_NEAR(copy.parametric_direction(false, true), QTW_vec2(0.0, 1.0), 0.0);
    for (double t : {0.0, 0.6, 1.9}) {
        QTW_vec2 a, b;
        s.evaluate_parametric(t, &a, nullptr, nullptr, nullptr, false);
        copy.evaluate_parametric(t, &b, nullptr, nullptr, nullptr, false);
        EXPECT_VEC_NEAR(a, b, 0.0);
    }
}

} // namespace
