#include "kln2/geometry/candidate_help_points.h"

#include "geometry_fixture.h"
#include "kln2/geometry/circle.h"
#include "kln2/geometry/help_point.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/pattern.h"
#include "kln2/geometry/point.h"
#include "kln2/geometry/quartic_roots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace kln2_geometry_test;

// The pairs of one question, deleted at the end of the test.
struct pairs {
    explicit pairs(int capacity) : a(capacity, nullptr), b(capacity, nullptr) {}
    ~pairs() {
        for (KLN2_help_point* h : a)
            delete h;
        for (KLN2_help_point* h : b)
            delete h;
    }
    pairs(const pairs&) = delete;
    pairs& operator=(const pairs&) = delete;
    std::vector<KLN2_help_point*> a;
    std::vector<KLN2_help_point*> b;
    int n = 0;
};

class Candidates : public GeometryTest {
protected:
    Candidates() {
        set_status(1);
        g2.size_tolerance = 1e-13;
    }
    QTW_vec2 at(const KLN2_help_point* h) {
        QTW_vec2 p(0.0, 0.0);
        h->position(p, &g2, true);
        return p;
    }
};

TEST(QuarticRoots, KnownPolynomials) {
    double r[4];
    // (x - 1)(x - 2)(x - 3)(x - 4) through the reversed quartic.
    int n = KLN2_quartic_roots(r, -10.0, 35.0, -50.0, 24.0, 0.0, 2.2e-15);
    ASSERT_EQ(n, 4);
    std::sort(r, r + 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(r[i], i + 1.0, 1e-10);
    n = KLN2_quartic_roots(r, 0.0, 0.0, 0.0, -1.0, 0.0, 2.2e-15);
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(std::fabs(r[0]), 1.0, 1e-14);
    EXPECT_NEAR(r[0] + r[1], 0.0, 1e-14);
    EXPECT_EQ(KLN2_quartic_roots(r, 0.0, 0.0, 0.0, 1.0, 0.0, 2.2e-15), 0);
    // (x^2 - 1)^2: each double root once.
    n = KLN2_quartic_roots(r, 0.0, -2.0, 0.0, 1.0, 0.0, 2.2e-15);
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(std::fabs(r[0]), 1.0, 1e-7);
    double q[2];
    EXPECT_EQ(KLN2_solve_quadratic(q, 1.0, -3.0, 2.0, 1e-15), 2);
    EXPECT_EQ(q[0], 1.0);
    EXPECT_EQ(q[1], 2.0);
    EXPECT_EQ(KLN2_solve_quadratic(q, 0.0, 2.0, 4.0, 1e-15), 1);
    EXPECT_EQ(q[0], -2.0);
    EXPECT_EQ(KLN2_solve_quadratic(q, 1.0, 0.0, 1.0, 1e-15), 0);
}

TEST_F(Candidates, PointAndCircleGiveTwoPairsNearestFirst) {
    KLN2_point p(QTW_vec2(5.0, 0.0), &g2, &mg);
    KLN2_circle c(QTW_vec2(0.0, 0.0), 2.0, &g2, &mg);
    for (int order = 0; order < 2; ++order) {
        pairs out(20);
        const int n = order == 0 ? p.initial_help_parameters(&c, out.a.data(), out.b.data(), 20, false)
                                 : c.initial_help_parameters(&p, out.b.data(), out.a.data(), 20, false);
        ASSERT_EQ(n, 2);
        EXPECT_VEC_NEAR(at(out.b[0]), QTW_vec2(2.0, 0.0), 1e-15);
        EXPECT_VEC_NEAR(at(out.b[1]), QTW_vec2(-2.0, 0.0), 1e-15);
        EXPECT_VEC_NEAR(at(out.a[0]), QTW_vec2(5.0, 0.0), 0.0);
    }
    // A split circle behaves as a circle.
    c.type = 10;
    pairs out(20);
    EXPECT_EQ(c.initial_help_parameters(&p, out.a.data(), out.b.data(), 20, false), 2);
}

TEST_F(Candidates, PointOnTheMajorAxisOfAnEllipse) {
    test_ellipse e(&g2, &mg, QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), 3.0, 1.0);
    KLN2_point p(QTW_vec2(1.0, 0.0), &g2, &mg);
    pairs out(20);
    const int n = p.initial_help_parameters(&e, out.a.data(), out.b.data(), 20, false);
    // The two axis ends and the two normals from inside the evolute.
    ASSERT_EQ(n, 4);
    for (int i = 0; i < n; ++i) {
        const double t = out.b[i]->parameter(&g2, true);
        QTW_vec2 pos(0.0, 0.0), d1(0.0, 0.0);
        e.evaluate_parametric(t, &pos, &d1, nullptr, nullptr, true);
        EXPECT_NEAR((pos - QTW_vec2(1.0, 0.0)) % d1.normalised(), 0.0, 1e-9);
    }
}

TEST_F(Candidates, LinesAndCirclesInBothVariants) {
    KLN2_line l(QTW_vec2(0.0, 5.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_circle c(QTW_vec2(0.0, 0.0), 2.0, &g2, &mg);
    pairs clear(20);
    ASSERT_EQ(l.initial_help_parameters(&c, clear.a.data(), clear.b.data(), 20, false), 2);
    EXPECT_VEC_NEAR(at(clear.b[0]), QTW_vec2(0.0, 2.0), 1e-15);
    EXPECT_VEC_NEAR(at(clear.b[1]), QTW_vec2(0.0, -2.0), 1e-15);
    EXPECT_VEC_NEAR(at(clear.a[0]), QTW_vec2(0.0, 5.0), 1e-15);
    pairs set(20);
    ASSERT_EQ(l.initial_help_parameters(&c, set.a.data(), set.b.data(), 20, true), 2);
    EXPECT_VEC_NEAR(at(set.b[0]), QTW_vec2(2.0, 0.0), 1e-15);
    EXPECT_VEC_NEAR(at(set.a[0]), QTW_vec2(2.0, 5.0), 1e-15);
}

TEST_F(Candidates, ConcentricCirclesGiveFourPairs) {
    KLN2_circle a(QTW_vec2(0.0, 0.0), 2.0, &g2, &mg);
    KLN2_circle b(QTW_vec2(0.0, 0.0), 1.0, &g2, &mg);
    pairs out(20);
    ASSERT_EQ(a.initial_help_parameters(&b, out.a.data(), out.b.data(), 20, false), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(at(out.a[i]).length(), 2.0, 1e-15);
        EXPECT_NEAR(at(out.b[i]).length(), 1.0, 1e-15);
    }
}

TEST_F(Candidates, DirectedPairsOfTwoCirclesInTheirFixedOrder) {
    KLN2_circle a(QTW_vec2(0.0, 0.0), 1.0, &g2, &mg);
    KLN2_circle b(QTW_vec2(5.0, 0.0), 2.0, &g2, &mg);
    b.type = 10;
    pairs out(20);
    ASSERT_EQ(b.directed_help_parameters(&a, out.b.data(), out.a.data(), QTW_vec2(0.0, 3.0), 20), 4);
    // Equal ranks keep the asking circle first: (+,+), (-,+), (+,-), (-,-).
    const QTW_vec2 expected_b[4] = {QTW_vec2(5.0, 2.0), QTW_vec2(5.0, -2.0), QTW_vec2(5.0, 2.0), QTW_vec2(5.0, -2.0)};
    const QTW_vec2 expected_a[4] = {QTW_vec2(0.0, 1.0), QTW_vec2(0.0, 1.0), QTW_vec2(0.0, -1.0), QTW_vec2(0.0, -1.0)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_VEC_NEAR(at(out.a[i]), expected_a[i], 1e-15);
        EXPECT_VEC_NEAR(at(out.b[i]), expected_b[i], 1e-15);
    }
    // A circle and an ellipse: four directed pairs.
    test_ellipse e(&g2, &mg, QTW_vec2(0.0, 5.0), QTW_vec2(1.0, 0.0), 3.0, 1.0);
    pairs with_ellipse(20);
    EXPECT_EQ(b.directed_help_parameters(&e, with_ellipse.b.data(), with_ellipse.a.data(), QTW_vec2(1.0, 0.0), 20),
              4);
}

TEST_F(Candidates, PatternsGiveNoCandidates) {
    test_ellipse e(&g2, &mg, QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), 3.0, 1.0);
    KLN2_linear_pattern p(nullptr, QTW_vec2(1.0, 0.0), &g2, &mg);
    pairs out(20);
    EXPECT_EQ(e.initial_help_parameters(&p, out.a.data(), out.b.data(), 20, false), 0);
    KLN2_point a(QTW_vec2(0.0, 0.0), &g2, &mg);
    KLN2_point b(QTW_vec2(1.0, 0.0), &g2, &mg);
    EXPECT_EQ(a.meeting_help_parameters(&b, out.a.data(), out.b.data(), 20), 0);
}

TEST_F(Candidates, ScanOfACurveAgainstAPoint) {
    test_curve parabola(&g2, &mg, true, -3.0, 3.0);
    KLN2_point p(QTW_vec2(0.0, 5.0), &g2, &mg);
    pairs out(20);
    const int n = p.initial_help_parameters(&parabola, out.a.data(), out.b.data(), 20, false);
    std::vector<double> found;
    for (int i = 0; i < n; ++i)
        found.push_back(out.b[i]->parameter(&g2, true));
    std::sort(found.begin(), found.end());
    // The stationary distances lie at x = -sqrt 8, 0 and sqrt 8, each once.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_NEAR(found[0], -std::sqrt(8.0), 1e-8);
    EXPECT_NEAR(found[1], 0.0, 1e-8);
    EXPECT_NEAR(found[2], std::sqrt(8.0), 1e-8);
}

TEST_F(Candidates, NamedScansOfOneCurve) {
    test_curve parabola(&g2, &mg, true, -3.0, 3.0);
    KLN2_point p(QTW_vec2(0.0, 5.0), &g2, &mg);
    pairs all(20);
    EXPECT_EQ(KLN2_scan_curve_against(&p, &parabola, all.a.data(), all.b.data(), 20, false), 3);
    pairs two(20);
    EXPECT_EQ(KLN2_scan_curve_against(&p, &parabola, two.a.data(), two.b.data(), 2, false), 2);
    EXPECT_EQ(KLN2_scan_curve_against(nullptr, &parabola, two.a.data(), two.b.data(), 2, false), 0);

    // A circle: with the variant clear every pair is followed by the
    // opposite circle point at the same curve parameter.
    const QTW_vec2 centre(0.0, 5.0);
    KLN2_circle c(centre, 1.0, &g2, &mg);
    pairs on_circle(20);
    const int n = KLN2_scan_curve_against(&c, &parabola, on_circle.a.data(), on_circle.b.data(), 20, false);
    ASSERT_GE(n, 2);
    ASSERT_EQ(n % 2, 0);
    for (int i = 0; i + 1 < n; i += 2) {
        EXPECT_VEC_NEAR(at(on_circle.a[i]) + at(on_circle.a[i + 1]), 2.0 * centre, 1e-12);
        EXPECT_EQ(on_circle.b[i]->parameter(&g2, true), on_circle.b[i + 1]->parameter(&g2, true));
        EXPECT_NEAR((at(on_circle.a[i]) - centre).length(), 1.0, 1e-12);
    }

    KLN2_line y2(QTW_vec2(0.0, 2.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    pairs meet(20);
    const int m = KLN2_scan_curve_for_meeting(&y2, &parabola, meet.a.data(), meet.b.data(), 20);
    std::vector<double> xs;
    for (int i = 0; i < m; ++i) {
        xs.push_back(meet.b[i]->parameter(&g2, true));
        EXPECT_VEC_NEAR(at(meet.a[i]), at(meet.b[i]), 1e-9);
    }
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_NEAR(xs[0], -2.0, 1e-9);
    EXPECT_NEAR(xs[1], 2.0, 1e-9);
}

TEST_F(Candidates, CirclesWithTheVariantSetAreScannedAsEllipsesAndKeptOnTheCircles) {
    KLN2_circle c1(QTW_vec2(0.0, 0.0), 1.0, &g2, &mg);
    KLN2_circle c2(QTW_vec2(5.0, 0.0), 2.0, &g2, &mg);
    pairs out(20);
    const int n = c1.initial_help_parameters(&c2, out.a.data(), out.b.data(), 20, true);
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 4);
    bool nearest = false;
    for (int i = 0; i < n; ++i) {
        EXPECT_FALSE(out.a[i]->is_help_parameter());
        EXPECT_NEAR(at(out.a[i]).length(), 1.0, 1e-9);
        EXPECT_NEAR((at(out.b[i]) - QTW_vec2(5.0, 0.0)).length(), 2.0, 1e-9);
        nearest = nearest || ((at(out.a[i]) - QTW_vec2(1.0, 0.0)).length() < 1e-7 &&
                              (at(out.b[i]) - QTW_vec2(3.0, 0.0)).length() < 1e-7);
    }
    EXPECT_TRUE(nearest);
}

TEST_F(Candidates, MeetingPlaces) {
    KLN2_line l(QTW_vec2(0.0, 1.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_circle c(QTW_vec2(0.0, 0.0), 2.0, &g2, &mg);
    pairs out(20);
    ASSERT_EQ(c.meeting_help_parameters(&l, out.a.data(), out.b.data(), 20), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(at(out.a[i]).length(), 2.0, 1e-14);
        EXPECT_VEC_NEAR(at(out.a[i]), at(out.b[i]), 0.0);
    }
    KLN2_circle d(QTW_vec2(2.0, 0.0), 2.0, &g2, &mg);
    pairs two(20);
    EXPECT_EQ(c.meeting_help_parameters(&d, two.a.data(), two.b.data(), 20), 2);

    test_curve parabola(&g2, &mg, true, -3.0, 3.0);
    KLN2_line y2(QTW_vec2(0.0, 2.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    pairs meet(20);
    const int n = parabola.meeting_help_parameters(&y2, meet.a.data(), meet.b.data(), 20);
    std::vector<double> xs;
    for (int i = 0; i < n; ++i)
        xs.push_back(meet.a[i]->parameter(&g2, true));
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_NEAR(xs[0], -2.0, 1e-9);
    EXPECT_NEAR(xs[1], 2.0, 1e-9);
}

TEST_F(Candidates, TwoClosedCurvesGiveEachExtremumOnce) {
    test_curve k1(&g2, &mg, false);
    test_curve k2(&g2, &mg, false);
    k2.transforms[0] = translation(5.0, 0.0);
    pairs out(20);
    const int n = k1.initial_help_parameters(&k2, out.a.data(), out.b.data(), 20, false);
    ASSERT_GT(n, 0);
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            EXPECT_FALSE((at(out.a[i]) - at(out.a[j])).length() < 1e-8 && (at(out.b[i]) - at(out.b[j])).length() < 1e-8);
    // The closest approach is among them.
    bool closest = false;
    for (int i = 0; i < n; ++i)
        closest = closest || std::fabs((at(out.a[i]) - at(out.b[i])).length() - 1.0) < 1e-8;
    EXPECT_TRUE(closest);
}

TEST_F(Candidates, DirectedCurvesUseTheRootOfTheCapacity) {
    test_curve k1(&g2, &mg, false);
    test_curve k2(&g2, &mg, false);
    k2.transforms[0] = translation(5.0, 0.0);
    pairs out(20);
    const int n = k1.directed_help_parameters(&k2, out.a.data(), out.b.data(), QTW_vec2(1.0, 0.0), 20);
    EXPECT_LE(n, 16);
    EXPECT_EQ(n, 4);
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(std::fabs(at(out.a[i]).x), 2.0, 1e-9);
}

} // namespace
