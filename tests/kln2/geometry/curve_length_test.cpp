#include "kln2/geometry/curve_length.h"

#include "curve_fixture.h"
#include "kln2/api/system_core.h"
#include "kln2/geometry/curve_extension.h"
#include "kln2/geometry/ellipse.h"
#include "kln2/geometry/gl_table.h"
#include "kln2/geometry/offset_curve.h"
#include "kln2/geometry/parametric.h"
#include "kln2/geometry/spline.h"
#include "kln2_dimension_system.h"

#include <vector>

namespace {

using namespace kln2_curve_test;

constexpr double pi = 3.141592653589793;

// The complete elliptic integral of the second kind E(m), m = k^2, by the
// arithmetic-geometric mean: with a0 = 1, b0 = sqrt(1 - m), c0^2 = m and
// c(n+1) = (a(n) - b(n)) / 2, E = K (1 - sum 2^(n-1) c(n)^2), K = pi / (2 a).
// It converges quadratically; eight steps are exact in double precision.
double elliptic_e(double m) {
    double a = 1.0;
    double b = std::sqrt(1.0 - m);
    double sum = 0.5 * m;
    double power = 0.5;
    for (int n = 0; n < 8; ++n) {
        const double c = 0.5 * (a - b);
        const double next_b = std::sqrt(a * b);
        a = 0.5 * (a + b);
        b = next_b;
        power *= 2.0;
        sum += power * c * c;
    }
    return pi / (2.0 * a) * (1.0 - sum);
}

// A clamped cubic spline with `n` unit knot intervals and control points
// from a fixed formula.
void wavy_spline(KLN2_spline& s, int n) {
    const int count = n + 3;
    std::vector<QTW_vec2> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(i * 1.5, std::sin(1.3 * i) * 2.0 + (i % 3) * 0.5);
    std::vector<double> knots = {0.0, 0.0, 0.0};
    for (int i = 0; i <= n; ++i)
        knots.push_back(i);
    knots.insert(knots.end(), {double(n), double(n), double(n)});
    s.rebuild(false, false, 4, count, points.data(), nullptr, knots.data(), true);
}

class CurveLength : public CurveTest {};

TEST_F(CurveLength, TheLowGaussLegendreRules) {
    const KLN2_gl_table* t = mg.quadrature_table();
    EXPECT_EQ(t->nodes(1)[0], 0.0);
    EXPECT_EQ(t->weights(1)[0], 2.0);
    EXPECT_NEAR(t->nodes(2)[0], -1.0 / std::sqrt(3.0), 2e-16);
    EXPECT_NEAR(t->nodes(2)[1], 1.0 / std::sqrt(3.0), 2e-16);
    EXPECT_NEAR(t->weights(2)[0], 1.0, 1e-15);
    EXPECT_NEAR(t->weights(2)[1], 1.0, 1e-15);
    // An n-point rule integrates polynomials of degree 2n - 1 exactly.
    struct power : KLN2_gl_integral {
        power(int n, const KLN2_gl_table* table) : KLN2_gl_integral(n, 1e-15, table) {}
        double integrand(double x) const override { return std::pow(x, 2 * points - 1) + 1.0; }
    };
    for (int n : {1, 3, 6, 12}) {
        const power p(n, t);
        double out = 0.0;
        ASSERT_TRUE(p.integrate(0.0, 2.0, &out));
        EXPECT_NEAR(out, std::pow(2.0, 2 * n) / (2 * n) + 2.0, 1e-11 * std::pow(2.0, 2 * n)) << n;
        EXPECT_TRUE(p.integrate(1.0, 1.0 - 0.5e-15, &out));
        EXPECT_EQ(out, 0.0);
        EXPECT_FALSE(p.integrate(1.0, 0.5, &out));
    }
    EXPECT_EQ(KLN2_chord_length_estimate(QTW_vec2(0, 0), QTW_vec2(1, 1), QTW_vec2(2, 0)),
              2.0 * std::sqrt(2.0) + (2.0 * std::sqrt(2.0) - 2.0) / 3.0);
}

TEST_F(CurveLength, AStraightSegmentWithSpeedThreeNeedsNoBisection) {
    host_curve h;
    h.form = line_form(QTW_vec2(1.0, 1.0), QTW_vec2(3.0, 0.0));
    KLN2_parametric p(&h, &g2, &mg, 4);
    p.update_from_host();
    h.evaluations = 0;
    double out = 0.0;
    ASSERT_TRUE(p.curve_length_between(0.0, 1.0, &out, true, true));
    EXPECT_NEAR(out, 3.0, 1e-15);
    // One six-point rule over the whole and one over each half.
    EXPECT_EQ(h.evaluations, 18);
    ASSERT_TRUE(p.curve_length_between(0.0, 1.0, &out, false, true));
    EXPECT_EQ(out, 3.0);
    ASSERT_TRUE(p.curve_length_across(1.0, 0.0, &out, true, true));
    EXPECT_NEAR(out, -3.0, 1e-15);
    EXPECT_FALSE(p.curve_length_across(0.0, 1.5, &out, true, true));
    ASSERT_TRUE(p.curve_length_between(0.7, 0.7, &out, true, true));
    EXPECT_EQ(out, 0.0);
}

TEST_F(CurveLength, CircleArcsByIntegrationAndByPolygon) {
    KLN2_ellipse circle(nullptr, QTW_vec2(1.0, 2.0), QTW_vec2(0.6, 0.8), 2.0, 2.0, &g2, &mg);
    for (double theta : {0.3, 1.0, 2.5, 6.0}) {
        double out = 0.0;
        ASSERT_TRUE(circle.curve_length_between(0.2, 0.2 + theta, &out, true, true));
        EXPECT_NEAR(out, 2.0 * theta, 1e-13) << theta;
        ASSERT_TRUE(circle.curve_length_between(0.2, 0.2 + theta, &out, false, true));
        EXPECT_NEAR(out, 2.0 * theta, 1e-9) << theta;
    }
    // Whole turns and a remainder round a closed curve, either way.
    double out = 0.0;
    ASSERT_TRUE(circle.curve_length_across(0.0, 5.0 * pi, &out, true, true));
    EXPECT_NEAR(out, 10.0 * pi, 1e-12);
    ASSERT_TRUE(circle.curve_length_across(5.0 * pi, 0.0, &out, true, true));
    EXPECT_NEAR(out, -10.0 * pi, 1e-12);
    ASSERT_TRUE(circle.curve_length_across(5.5, 7.0, &out, true, true));
    EXPECT_NEAR(out, 3.0, 1e-12);
    // A transformed radius measures the moved circle.
    set_status(1);
    KLN2_transform_2d grow = rotation(0.5, 1.0, 1.0);
    grow.offset_1 = 1.0;
    grow.offset_2 = 1.0;
    circle.set_transform_copy(0, grow);
    ASSERT_TRUE(circle.curve_length_between(0.0, 1.0, &out, true, true));
    EXPECT_NEAR(out, 3.0, 1e-13);
    ASSERT_TRUE(circle.curve_length_between(0.0, 1.0, &out, true, false));
    EXPECT_NEAR(out, 2.0, 1e-13);
}

TEST_F(CurveLength, AnEllipseQuarterAgainstTheEllipticIntegral) {
    const double a = 3.0;
    const double b = 2.0;
    KLN2_ellipse e(nullptr, QTW_vec2(-1.0, 4.0), QTW_vec2(1.0, 2.0), a, b, &g2, &mg);
    const double reference = a * elliptic_e(1.0 - (b * b) / (a * a));
    // Bisection stops once halves and whole agree within the linear
    // tolerance (1e-10 here); the sum it keeps is far better than that.
    double out = 0.0;
    ASSERT_TRUE(e.curve_length_across(0.0, pi / 2.0, &out, true, true));
    EXPECT_NEAR(out, reference, 1e-12);
    ASSERT_TRUE(e.curve_length_across(0.0, 2.0 * pi, &out, true, true));
    EXPECT_NEAR(out, 4.0 * reference, 4e-12);
    // A tolerance at rounding level refines to the last digits.
    g2.linear_tolerance = 1e-15;
    ASSERT_TRUE(e.curve_length_across(0.0, pi / 2.0, &out, true, true));
    EXPECT_NEAR(out, reference, 4e-15);
    g2.linear_tolerance = 1e-10;
    ASSERT_TRUE(e.curve_length_across(0.0, pi / 2.0, &out, false, true));
    EXPECT_NEAR(out, reference, 1e-9);
}

TEST_F(CurveLength, PiecesBetweenDiscontinuitiesAndAcrossExtensions) {
    host_curve h;
    make_l_shape(h);
    h.lower = 0.0;
    h.upper = 3.0;
    h.discontinuities = {{1.0, 1.0}};
    KLN2_parametric l(&h, &g2, &mg, 4);
    l.update_from_host();
    double out = 0.0;
    ASSERT_TRUE(l.curve_length_between(0.0, 3.0, &out, true, true));
    EXPECT_NEAR(out, 3.0, 1e-15);
    ASSERT_TRUE(l.curve_length_between(0.5, 2.0, &out, true, true));
    EXPECT_NEAR(out, 1.5, 1e-15);

    host_curve s;
    s.form = line_form(QTW_vec2(0.0, 0.0), QTW_vec2(3.0, 4.0));
    s.ends[1] = {true, KLN_PARA_EXT_TYPE_LINEAR, KLN_PARA_EXT_START_TYPE_END, KLN_PARA_EXT_END_TYPE_FIXED, 1.0, 3.0, {}};
    s.ends[0] = {true, KLN_PARA_EXT_TYPE_CUSTOM, KLN_PARA_EXT_START_TYPE_END, KLN_PARA_EXT_END_TYPE_FIXED, 0.0, -1.0,
                 line_form(QTW_vec2(0.0, 0.0), QTW_vec2(0.0, 2.0))};
    KLN2_parametric p(&s, &g2, &mg, 4);
    p.update_from_host();
    ASSERT_EQ(p.update_limit_handlers(false), 0);
    // 5 along the curve, 5 along the tangent line, 2 along the host's piece.
    ASSERT_TRUE(p.curve_length_across(0.0, 2.0, &out, true, true));
    EXPECT_NEAR(out, 10.0, 1e-14);
    ASSERT_TRUE(p.curve_length_across(-1.0, 2.0, &out, true, true));
    EXPECT_NEAR(out, 12.0, 1e-14);
    ASSERT_TRUE(p.curve_length_across(2.5, 1.5, &out, true, true));
    EXPECT_NEAR(out, -5.0, 1e-14);
}

TEST_F(CurveLength, ALinearSplineIsThePolylineThroughItsControlPoints) {
    KLN2_spline s(nullptr, &g2, &mg);
    const QTW_vec2 pts[3] = {{0.0, 0.0}, {3.0, 0.0}, {3.0, 4.0}};
    const double knots[5] = {0.0, 0.0, 1.0, 2.0, 2.0};
    s.rebuild(false, false, 2, 3, pts, nullptr, knots, true);
    double out = 0.0;
    ASSERT_TRUE(s.curve_length_across(0.0, 2.0, &out, true, true));
    EXPECT_EQ(out, 7.0);
    ASSERT_TRUE(s.curve_length_between(0.5, 1.5, &out, true, true));
    EXPECT_EQ(out, 3.5);
}

TEST_F(CurveLength, AnOffsetOfZeroDistanceMeasuresItsBase) {
    host_offset o;
    o.distance = 0.0;
    KLN2_ellipse e(nullptr, QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), 3.0, 2.0, &g2, &mg);
    KLN2_offset_ellipse offset(&o, &g2, &mg);
    offset.set_offset_curves(&e, &e);
    offset.update_from_host();
    double base = 0.0;
    double measured = 0.0;
    ASSERT_TRUE(e.curve_length_between(0.0, 1.0, &base, true, true));
    ASSERT_TRUE(offset.curve_length_between(0.0, 1.0, &measured, true, true));
    EXPECT_EQ(measured, base);
    // Offset by 1: the arc grows by the turn of the normal, 1 radian here
    // on a circle.
    KLN2_ellipse circle(nullptr, QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), 2.0, 2.0, &g2, &mg);
    o.distance = 1.0;
    KLN2_offset_ellipse outer(&o, &g2, &mg);
    outer.set_offset_curves(&circle, &circle);
    outer.update_from_host();
    ASSERT_TRUE(outer.curve_length_between(0.0, 1.0, &measured, true, true));
    EXPECT_NEAR(measured, 3.0, 1e-13);
}

// A long spline measured through the host's task runner in every mode.
class SplineLength : public CurveTest {
protected:
    KLN2_spline s{nullptr, &g2, &mg};
    int tasks_handed = 0;

    SplineLength() {
        wavy_spline(s, 20);
        host.runner = [this](void* tasks, int index) {
            ++tasks_handed;
            return static_cast<KLN2_task_list*>(tasks)->run_task(index);
        };
    }

    double measure(kln2_test::test_host::task_mode mode) {
        host.mode = mode;
        install_runner();
        double out = 0.0;
        EXPECT_TRUE(s.curve_length_across_cached(0.0, 20.0, &out, true, true, false));
        return out;
    }
};

TEST_F(SplineLength, TwentyIntervalsGoToFiveTasksAndEveryRunnerGivesTheSameBits) {
    const int runs_before = host.tasks_runs;
    const double serial = measure(kln2_test::test_host::task_mode::serial);
    EXPECT_EQ(host.tasks_runs, runs_before + 1);
    EXPECT_EQ(tasks_handed, 5);
    const double pooled = measure(kln2_test::test_host::task_mode::pool);
    const double here = measure(kln2_test::test_host::task_mode::not_registered);
    EXPECT_EQ(pooled, serial);
    EXPECT_EQ(here, serial);
    // The same intervals measured one after another in this thread.
    double sum = 0.0;
    const KLN2_spline_curve_length_integral integral(2 * 4 - 1, s.parameter_resolution(), mg.quadrature_table(), &s);
    for (int i = 0; i < 20; ++i) {
        double estimate = 0.0;
        integral.integrate(i, i + 1, &estimate);
        bool ok = true;
        sum += KLN2_refine_length(estimate, i, i + 1, integral, g2.linear_tolerance, ok);
    }
    EXPECT_EQ(sum, serial);
    // Against a fine rule over each interval.
    double fine = 0.0;
    const KLN2_spline_curve_length_integral forty(40, 1e-15, mg.quadrature_table(), &s);
    for (int i = 0; i < 80; ++i) {
        double part = 0.0;
        forty.integrate(0.25 * i, 0.25 * (i + 1), &part);
        fine += part;
    }
    EXPECT_NEAR(serial, fine, 1e-9);
}

TEST_F(SplineLength, RecentLengthsAreCachedUntilTheSplineChanges) {
    ASSERT_EQ(s.use_length_integral, 1);
    double first = 0.0;
    ASSERT_TRUE(s.curve_length_across(0.0, 20.0, &first, true, true));
    const int runs = host.tasks_runs;
    double again = 0.0;
    ASSERT_TRUE(s.curve_length_across(0.0, 20.0, &again, true, true));
    EXPECT_EQ(again, first);
    EXPECT_EQ(host.tasks_runs, runs);
    // A changed knot is a new spline.
    s.set_spline_knot(10, 10.5);
    ASSERT_TRUE(s.curve_length_across(0.0, 20.0, &again, true, true));
    EXPECT_EQ(host.tasks_runs, runs + 1);
    EXPECT_NE(again, first);

    // Four entries at most; a hit moves to the front and the front entry is
    // never the one replaced.
    s.drop_length_entries();
    double out = 0.0;
    for (double end : {1.0, 2.0, 3.0, 4.0})
        s.curve_length_across(0.0, end, &out, true, true);
    ASSERT_EQ(s.length_count, 4);
    s.curve_length_across(0.0, 3.0, &out, true, true);
    EXPECT_EQ(s.length_entries[0]->end, 3.0);
    EXPECT_EQ(s.length_entries[1]->end, 1.0);
    s.curve_length_across(0.0, 5.0, &out, true, true);
    EXPECT_EQ(s.length_entries[0]->end, 3.0);
    EXPECT_EQ(s.length_entries[1]->end, 5.0);
    s.curve_length_across(0.0, 6.0, &out, true, true);
    EXPECT_EQ(s.length_entries[2]->end, 6.0);
    // New weights drop every entry.
    std::vector<double> weights(static_cast<std::size_t>(s.spline_n_control_points()), 1.0);
    s.set_spline_weights(weights.data());
    EXPECT_EQ(s.length_count, 0);
}

TEST(SplineLengthThroughTheSystem, TheHostRunsTheTasksThroughRunSingleTask) {
    kln2_test::test_host host;
    dimension_system* system = KLN_dimension_system1(host.application());
    KLN_frustum_functions table = host.table();
    KLN_register_frustum_functions(system, &table);
    int handed = 0;
    host.runner = [&](void* tasks, int index) {
        ++handed;
        return KLN_run_single_task(system, tasks, index);
    };
    KLN2_manager_globals* mg = (*reinterpret_cast<KLN2_system_core**>(system))->context();
    KLN2_g2_globals g2;
    g2.linear_tolerance = 1e-10;
    double lengths[2] = {0.0, 0.0};
    int i = 0;
    for (auto mode : {kln2_test::test_host::task_mode::pool, kln2_test::test_host::task_mode::serial}) {
        host.mode = mode;
        table = host.table();
        KLN_register_frustum_functions(system, &table);
        KLN2_spline s(nullptr, &g2, mg);
        wavy_spline(s, 24);
        ASSERT_TRUE(s.curve_length_between(0.0, 24.0, &lengths[i++], true, true));
    }
    EXPECT_EQ(handed, 12);
    EXPECT_EQ(lengths[0], lengths[1]);
    KLN_delete_dimension_system(system);
}

} // namespace
