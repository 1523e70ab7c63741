#include "kln2/geometry/parametric.h"

#include "curve_fixture.h"
#include "kln2/geometry/bounds.h"
#include "kln2/geometry/conic.h"
#include "kln2/geometry/curve_extension.h"
#include "kln2/geometry/ellipse.h"

namespace {

using namespace kln2_curve_test;

constexpr double eps = 2.220446049250313e-15;
constexpr double two_pi = 6.283185307179586;

// Central differences with this step agree with the derivatives to about
// h^2 times the third derivative, far below 1e-7 for the curves here.
constexpr double fd_step = 1e-5;
constexpr double fd_tol = 1e-7;

class Parametric : public CurveTest {
protected:
    host_curve circle;
    host_curve cubic;

    Parametric() {
        circle.form = circle_form(2.0, QTW_vec2(1.0, -1.0));
        circle.bounded = false;
        circle.lower = 0.0;
        circle.upper = two_pi;
        circle.period = two_pi;
        circle.direction = QTW_vec2(0.0, 3.0);
        cubic.form = cubic_form(0.5, -0.25);
        cubic.lower = -1.0;
        cubic.upper = 2.0;
    }
};

TEST_F(Parametric, ANewCurveHasTheDefaultRangeAndTwiceTheNumericalTolerance) {
    KLN2_parametric p(&cubic, &g2, &mg, 4);
    double upper = 0.0;
    double lower = 0.0;
    EXPECT_TRUE(p.parametric_limits(&upper, &lower));
    EXPECT_EQ(upper, 1.0);
    EXPECT_EQ(lower, -1.0);
    EXPECT_EQ(p.parameter_resolution(), 2.0 * eps);
    EXPECT_EQ(p.parametric_period(), 0.0);
    EXPECT_TRUE(p.is_bounded());
    EXPECT_EQ(p.geometry_class(), 3);
    EXPECT_TRUE(p.is_host_defined());
}

TEST_F(Parametric, AHostCurveReadsItsDefinitionAndEvaluatesTheClosedForm) {
    KLN2_parametric p(&circle, &g2, &mg, 4);
    p.update_from_host();
    double upper = 0.0;
    double lower = 0.0;
    EXPECT_FALSE(p.parametric_limits(&upper, &lower));
    EXPECT_EQ(upper, two_pi);
    EXPECT_EQ(lower, 0.0);
    EXPECT_EQ(p.parametric_period(), two_pi);
    EXPECT_EQ(p.parameter_resolution(), two_pi * eps);
    EXPECT_VEC_NEAR(p.parametric_direction(false, true), QTW_vec2(0.0, 1.0), 0.0);
    bool present = false;
    EXPECT_NE(p.limits_object(&present), nullptr);
    EXPECT_TRUE(present);

    for (double t : {0.0, 0.3, 1.7, 4.0}) {
        const curve_values v = circle.form(t);
        QTW_vec2 pos, d1, d2, d3;
        p.evaluate_parametric(t, &pos, &d1, &d2, &d3, true);
        EXPECT_VEC_NEAR(pos, v.p, 1e-15);
        EXPECT_VEC_NEAR(d1, v.d1, 1e-15);
        EXPECT_VEC_NEAR(d2, v.d2, 1e-15);
        // The third derivative is a forward difference of the second over
        // 100 parameter resolutions: rounding leaves about 1e-3 of it.
        EXPECT_VEC_NEAR(d3, v.d3, 2e-3);
        QTW_vec2 fd1, fd2;
        central_difference(&p, t, fd_step, fd1, fd2);
        EXPECT_VEC_NEAR(fd1, d1, fd_tol);
        EXPECT_VEC_NEAR(fd2, d2, fd_tol);
    }
}

TEST_F(Parametric, TransformedAnswersFollowTheCurrentTransformAndStatusZeroIgnoresIt) {
    KLN2_parametric p(&cubic, &g2, &mg, 4);
    p.update_from_host();
    const KLN2_transform_2d r = rotation(0.7, 2.0, -3.0);
    p.set_transform_copy(0, r);
    set_status(1);
    QTW_vec2 pos, d1, d2;
    p.evaluate_parametric(0.8, &pos, &d1, &d2, nullptr, true);
    const curve_values v = cubic.form(0.8);
    EXPECT_VEC_NEAR(pos, mapped(r, v.p), 1e-14);
    QTW_vec2 turned = v.d1;
    r.rotate_vector(turned);
    EXPECT_VEC_NEAR(d1, turned, 1e-14);
    QTW_vec2 raw;
    p.evaluate_parametric(0.8, &raw, nullptr, nullptr, nullptr, false);
    EXPECT_VEC_NEAR(raw, v.p, 0.0);
    QTW_vec2 dir = QTW_vec2(1.0, 0.0);
    r.rotate_vector(dir);
    EXPECT_VEC_NEAR(p.direction(true, true), dir, 1e-15);
    set_status(0);
    p.evaluate_parametric(0.8, &pos, nullptr, nullptr, nullptr, true);
    EXPECT_VEC_NEAR(pos, v.p, 0.0);
    // The curve stands at its lower limit.
    EXPECT_VEC_NEAR(p.position(), cubic.form(-1.0).p, 0.0);
}

TEST_F(Parametric, TheDiscontinuityMapRemovesGapsAndSnapsIntoThem) {
    cubic.lower = 0.0;
    cubic.upper = 3.0;
    cubic.discontinuities = {{1.0, 1.5}};
    KLN2_parametric p(&cubic, &g2, &mg, 4);
    p.update_from_host();
    EXPECT_EQ(p.parametric_n_discons(), 1);
    EXPECT_DOUBLE_EQ(p.to_continuous_parameter(2.0), 1.5);
    EXPECT_DOUBLE_EQ(p.to_continuous_parameter(1.2), 1.0);
    EXPECT_DOUBLE_EQ(p.to_continuous_parameter(0.5), 0.5);
    EXPECT_DOUBLE_EQ(p.from_continuous_parameter(1.5), 2.0);
    EXPECT_DOUBLE_EQ(p.from_continuous_parameter(0.5), 0.5);
    EXPECT_EQ(p.snap_parameter(1.2), 1.0);
    EXPECT_EQ(p.snap_parameter(1.4), 1.5);
    double lo = 0.0;
    double hi = 0.0;
    QTW_vec2 at;
    ASSERT_TRUE(p.discontinuity_segment_of(2.0, &lo, &hi, &at));
    EXPECT_EQ(lo, 1.5);
    EXPECT_EQ(hi, 3.0);
    EXPECT_VEC_NEAR(at, cubic.form(2.0).p, 0.0);
    ASSERT_TRUE(p.discontinuity_segment_of(0.5, &lo, &hi, nullptr));
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 1.0);
    EXPECT_FALSE(p.discontinuity_segment_of(1.2, &lo, &hi, nullptr));
    // The bound handler of a curve with discontinuities walks its segments.
    bool present = false;
    KLN2_SI_bound_handler* h = p.limits_object(&present);
    ASSERT_NE(h, nullptr);
    EXPECT_NE(h->as_gen_bound_handler(), nullptr);
}

TEST_F(Parametric, OneSidedSpeedsAtADiscontinuity) {
    // Speed 1 up to the gap, speed 2 after it.
    cubic.form = [](double t) {
        if (t <= 1.25)
            return curve_values{QTW_vec2(t, 0.0), QTW_vec2(1.0, 0.0), {}, {}};
        return curve_values{QTW_vec2(1.0 + 2.0 * (t - 1.5), 0.0), QTW_vec2(2.0, 0.0), {}, {}};
    };
    cubic.lower = 0.0;
    cubic.upper = 3.0;
    cubic.discontinuities = {{1.0, 1.5}};
    KLN2_parametric p(&cubic, &g2, &mg, 4);
    p.update_from_host();
    EXPECT_EQ(p.tangent_length_at(1, 1.0, true), 1.0);
    EXPECT_EQ(p.tangent_length_at(-1, 1.0, true), 2.0);
    EXPECT_EQ(p.tangent_length_at(1, 2.0, true), 2.0);
}

TEST_F(Parametric, EvaluateDerivativesZeroesWhatItDoesNotCompute) {
    KLN2_parametric p(&cubic, &g2, &mg, 4);
    p.update_from_host();
    QTW_vec2 out[5];
    for (QTW_vec2& o : out)
        o = QTW_vec2(9.0, 9.0);
    ASSERT_TRUE(p.evaluate_derivatives(0.5, 4, out));
    EXPECT_VEC_NEAR(out[0], cubic.form(0.5).p, 0.0);
    EXPECT_VEC_NEAR(out[1], cubic.form(0.5).d1, 0.0);
    EXPECT_VEC_NEAR(out[2], cubic.form(0.5).d2, 0.0);
    EXPECT_VEC_NEAR(out[3], QTW_vec2(0.0, 0.0), 0.0);
    EXPECT_VEC_NEAR(out[4], QTW_vec2(0.0, 0.0), 0.0);
    EXPECT_FALSE(p.evaluate_derivatives(0.5, -1, out));
    EXPECT_FALSE(p.evaluate_derivatives(0.5, 2, nullptr));
}

TEST_F(Parametric, TheExtensionSuspenderSwitchesTheSourcesExtensionOffForItsScope) {
    cubic.ends[1] = {true, KLN_PARA_EXT_TYPE_LINEAR, 0, 0, 2.0, 4.0, {}};
    KLN2_parametric p(&cubic, &g2, &mg, 4);
    p.update_from_host();
    EXPECT_EQ(p.update_limit_handlers(false), 0);
    ASSERT_TRUE(p.has_extension());
    {
        KLN2_extension_suspender off(&p);
        EXPECT_EQ(p.end_limit_handler()->active, 0);
        double upper = 0.0;
        double lower = 0.0;
        p.parametric_limits(&upper, &lower);
        EXPECT_EQ(upper, 2.0);
    }
    EXPECT_EQ(p.end_limit_handler()->active, 1);
    double upper = 0.0;
    double lower = 0.0;
    p.parametric_limits(&upper, &lower);
    EXPECT_EQ(upper, 4.0);
}

// --- Ellipses ---------------------------------------------------------------------------------

class Ellipse : public CurveTest {
protected:
    const QTW_vec2 c{1.0, 2.0};
    const QTW_vec2 u = QTW_vec2(3.0, 4.0).normalised();
    KLN2_ellipse e{nullptr, c, QTW_vec2(3.0, 4.0), 3.0, 1.5, &g2, &mg};

    QTW_vec2 closed_form(double t, double a, double b) const {
        return c + a * std::cos(t) * u + b * std::sin(t) * u.rotated_plus_pi_by_2();
    }
};

TEST_F(Ellipse, PointsAndDerivativesFollowTheClosedForm) {
    EXPECT_TRUE(e.is_internal());
    EXPECT_EQ(e.geometry_class(), 3);
    double upper = 0.0;
    double lower = 0.0;
    EXPECT_FALSE(e.parametric_limits(&upper, &lower));
    EXPECT_EQ(upper, 6.283185307179586);
    EXPECT_EQ(lower, 0.0);
    EXPECT_EQ(e.parametric_period(), two_pi);
    for (double t : {0.0, 0.9, 2.5, 5.9}) {
        QTW_vec2 p, d1, d2, d3;
        e.evaluate_parametric(t, &p, &d1, &d2, &d3, true);
        EXPECT_VEC_NEAR(p, closed_form(t, 3.0, 1.5), 1e-14);
        QTW_vec2 f1, f2;
        central_difference(&e, t, fd_step, f1, f2);
        EXPECT_VEC_NEAR(f1, d1, fd_tol);
        EXPECT_VEC_NEAR(f2, d2, fd_tol);
        EXPECT_VEC_NEAR(d3, -1.0 * d1, 1e-14);
    }
    EXPECT_VEC_NEAR(e.position(), c, 0.0);
}

TEST_F(Ellipse, SizeOffsetsChangeTheRadiiAndResettingKeepsTheShape) {
    KLN2_transform_2d t = translation(1.0, 1.0);
    t.offset_1 = 0.5;
    t.offset_2 = -0.25;
    e.set_transform_copy(0, t);
    set_status(1);
    EXPECT_DOUBLE_EQ(e.ellipse_major_radius(true), 3.5);
    EXPECT_DOUBLE_EQ(e.ellipse_minor_radius(true), 1.25);
    QTW_vec2 before;
    e.evaluate_parametric(1.0, &before, nullptr, nullptr, nullptr, true);
    e.reset_caches();
    QTW_vec2 after;
    e.evaluate_parametric(1.0, &after, nullptr, nullptr, nullptr, true);
    EXPECT_VEC_NEAR(after, before, 1e-14);
    EXPECT_DOUBLE_EQ(e.major_radius, 3.5);
    // A uniform scale about the centre becomes a change of both radii.
    KLN2_transform_2d s;
    s.scale_about(e.ellipse_centre(true), 2.0);
    e.fit_transform(s, false);
    EXPECT_EQ(s.scale->factor(), 1.0);
    EXPECT_NEAR(s.offset_1, 3.5, 1e-14);
    EXPECT_NEAR(s.offset_2, 1.25, 1e-14);
}

// --- Conics -------------------------------------------------------------------------------------

class Conic : public CurveTest {
protected:
    // A quarter of the unit circle: end points (1, 0) and (0, 1), tangents
    // meeting at (1, 1); the shoulder at rho = w / (1 + w), w = cos 45.
    const double quarter_rho = (std::sqrt(0.5)) / (1.0 + std::sqrt(0.5));
    KLN2_conic k{nullptr, &g2, &mg};

    void make_quarter_circle() {
        k.set_n_control_points(3);
        const QTW_vec2 pts[3] = {QTW_vec2(1.0, 0.0), QTW_vec2(1.0, 1.0), QTW_vec2(0.0, 1.0)};
        k.set_control_points(pts);
        k.set_conic_rho(quarter_rho);
    }
};

TEST_F(Conic, RhoIsClampedIntoItsBoundsAndSetsTheClass) {
    EXPECT_EQ(k.conic_class(), 1);
    k.set_conic_rho(2.0);
    EXPECT_EQ(k.conic_rho(), 1.0 - mg.res_angular);
    EXPECT_EQ(k.conic_class(), 2);
    k.set_conic_rho(-1.0);
    EXPECT_EQ(k.conic_rho(), mg.res_angular);
    EXPECT_EQ(k.conic_class(), 0);
    k.set_conic_rho(0.5);
    EXPECT_EQ(k.conic_class(), 1);
    k.set_conic_kind(1);
    k.set_conic_rho(0.2);
    EXPECT_EQ(k.conic_class(), 1);
    double lo = 0.0;
    double hi = 0.0;
    k.set_rho_bounds_for_class(2, 0.1);
    k.conic_rho_bounds(&lo, &hi);
    EXPECT_DOUBLE_EQ(lo, 0.6);
    EXPECT_DOUBLE_EQ(hi, 0.9);
}

TEST_F(Conic, AnInvalidKindLeavesTheInformationAlone) {
    make_quarter_circle();
    k.set_conic_kind(0);
    ASSERT_TRUE(k.update_conic_information());
    EXPECT_EQ(k.conic_flags, KLN2_conic::DIRECTION_KNOWN | KLN2_conic::INFORMATION_KNOWN);
    k.set_conic_kind(3);
    EXPECT_FALSE(k.conic_kind_valid());
    EXPECT_FALSE(k.update_conic_information());
    EXPECT_EQ(k.conic_flags, KLN2_conic::DIRECTION_KNOWN | KLN2_conic::INFORMATION_KNOWN);
}

TEST_F(Conic, AQuarterCircleConicLiesOnTheCircle) {
    make_quarter_circle();
    double upper = 0.0;
    double lower = 0.0;
    EXPECT_TRUE(k.parametric_limits(&upper, &lower));
    EXPECT_EQ(upper, 1.0);
    EXPECT_EQ(lower, 0.0);
    for (double t : {0.0, 0.2, 0.5, 0.8, 1.0}) {
        QTW_vec2 p, d1, d2;
        k.evaluate_parametric(t, &p, &d1, &d2, nullptr, true);
        EXPECT_NEAR(p.length(), 1.0, 1e-14);
        // The tangent of a circle is perpendicular to its radius.
        EXPECT_NEAR(p % d1, 0.0, 1e-13);
        if (t > 0.0 && t < 1.0) {
            QTW_vec2 f1, f2;
            central_difference(&k, t, fd_step, f1, f2);
            EXPECT_VEC_NEAR(f1, d1, 1e-8);
            EXPECT_VEC_NEAR(f2, d2, 1e-6);
        }
    }
    QTW_vec2 mid;
    k.evaluate_parametric(0.5, &mid, nullptr, nullptr, nullptr, true);
    EXPECT_VEC_NEAR(k.position(), mid, 0.0);
    EXPECT_VEC_NEAR(mid, QTW_vec2(std::sqrt(0.5), std::sqrt(0.5)), 1e-14);
}

TEST_F(Conic, RecordsStoreRestoreAndExchangeTheDefinition) {
    make_quarter_circle();
    k.store_saved_a();
    k.set_conic_control_point(1, QTW_vec2(2.0, 2.0));
    k.set_conic_rho(0.6);
    k.store_saved_b();
    k.exchange_with_record_a();
    EXPECT_VEC_NEAR(k.conic_control_point(1, false), QTW_vec2(1.0, 1.0), 0.0);
    EXPECT_EQ(k.conic_rho(), quarter_rho);
    EXPECT_VEC_NEAR(k.saved_record_a->control_point(1), QTW_vec2(2.0, 2.0), 0.0);
    EXPECT_EQ(k.saved_record_a->rho_value(), 0.6);
    k.restore_saved_b();
    EXPECT_VEC_NEAR(k.conic_control_point(1, false), QTW_vec2(2.0, 2.0), 0.0);
    // The working curve stands in for the conic's own curve until switched off.
    make_quarter_circle();
    k.make_working_record();
    k.set_conic_control_point(1, QTW_vec2(5.0, 5.0));
    k.use_working_curve(false);
    EXPECT_VEC_NEAR(k.conic_control_point(1, false), QTW_vec2(1.0, 1.0), 0.0);
    k.use_working_curve(true);
    EXPECT_VEC_NEAR(k.conic_control_point(1, false), QTW_vec2(5.0, 5.0), 0.0);
}

TEST_F(Conic, TransformingTheCurveBakesTheCurrentTransformIntoIt) {
    make_quarter_circle();
    const KLN2_transform_2d r = rotation(0.4, 1.0, 2.0);
    k.set_transform_copy(0, r);
    set_status(1);
    QTW_vec2 moved;
    k.evaluate_parametric(0.3, &moved, nullptr, nullptr, nullptr, true);
    KLN2_conic copy(k, &g2);
    EXPECT_EQ(copy.conic_n_control_points(), 3);
    EXPECT_EQ(copy.conic_rho(), k.conic_rho());
    k.transform_conic_curve();
    QTW_vec2 baked;
    k.evaluate_parametric(0.3, &baked, nullptr, nullptr, nullptr, false);
    EXPECT_VEC_NEAR(baked, moved, 1e-14);
    EXPECT_VEC_NEAR(k.conic_control_point(0, false), mapped(r, QTW_vec2(1.0, 0.0)), 1e-14);
}

} // namespace
