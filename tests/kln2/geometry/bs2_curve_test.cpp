#include "kln2/geometry/bs2_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

KLN2_bs2_curve make_curve(int p, const std::vector<double>& knots, const std::vector<KLN2_bs2_wvec>& cps)
{
    KLN2_bs2_curve c;
    c.bf().set(p, static_cast<int>(knots.size()), knots.data(), nullptr);
    c.set_cp(cps.data());
    return c;
}

KLN2_bs2_evec point(const KLN2_bs2_curve& c, double u, int side = KLN2_bs2_parameter::SIDE_LOWER)
{
    KLN2_bs2_evec p;
    c.evaluate(KLN2_bs2_parameter(u, side), 0, &p);
    return p;
}

// Inserts the knot u once into a curve, in homogeneous form: the new control
// points are affine combinations of neighbouring old ones.
KLN2_bs2_curve insert_knot(const KLN2_bs2_curve& c, double u)
{
    const KLN2_bs2_basis_funcs& b = c.bf();
    const int p = b.degree();
    const int k = b.span_index(u, KLN2_bs2_parameter::SIDE_UPPER);
    std::vector<double> knots(b.knots(), b.knots() + b.nknots());
    knots.insert(knots.begin() + k + 1, u);
    std::vector<KLN2_bs2_wvec> cps;
    for (int i = 0; i <= c.ncp(); ++i) {
        if (i <= k - p) {
            cps.push_back(c.cp(i));
        } else if (i > k) {
            cps.push_back(c.cp(i - 1));
        } else {
            const double a = (u - b.knot(i)) / (b.knot(i + p) - b.knot(i));
            const KLN2_bs2_wvec& q0 = c.cp(i - 1);
            const KLN2_bs2_wvec& q1 = c.cp(i);
            cps.push_back({(1 - a) * q0.x + a * q1.x, (1 - a) * q0.y + a * q1.y, (1 - a) * q0.w + a * q1.w});
        }
    }
    return make_curve(p, knots, cps);
}

TEST(Bs2Curve, RationalFlagFollowsTheWeights)
{
    const std::vector<double> knots = {0, 0, 0, 1, 1, 1};
    KLN2_bs2_curve c = make_curve(2, knots, {{0, 0, 1}, {1, 1, 1}, {2, 0, 1}});
    EXPECT_EQ(c.rational(), 0);
    EXPECT_EQ(c.check(), 1);
    c = make_curve(2, knots, {{0, 0, 1}, {2, 2, 2}, {2, 0, 1}});
    EXPECT_EQ(c.rational(), 1);
    EXPECT_EQ(c.check(), 1);
    KLN2_bs2_curve keep(c);
    keep.rational(0, BS_KEEP_WEIGHTS);
    EXPECT_EQ(keep.cp(1).w, 2.0);
    EXPECT_EQ(keep.check(), 0) << "a non-rational curve needs unit weights";
    c.rational(0, BS_RESET_WEIGHTS);
    EXPECT_EQ(c.cp(1).w, 1.0);
    EXPECT_EQ(c.cp(1).x, 2.0) << "x and y stay as stored";
    EXPECT_EQ(c.check(), 1);
    const KLN2_bs2_evec unweighted[3] = {{0, 0}, {1, 1}, {2, 0}};
    c.set_cp(unweighted);
    EXPECT_EQ(c.rational(), 0);
    c.Cp().resize(2, 1);
    EXPECT_EQ(c.check(), 0) << "count differs from the basis";
    c.clear();
    EXPECT_EQ(c.ncp(), 0);
    EXPECT_EQ(c.bf().degree(), -1);
}

TEST(Bs2Curve, QuarterCircleAsRationalQuadratic)
{
    const double w = std::sqrt(0.5);
    const KLN2_bs2_curve c = make_curve(2, {0, 0, 0, 1, 1, 1}, {{1, 0, 1}, {w, w, w}, {0, 1, 1}});
    ASSERT_EQ(c.rational(), 1);
    for (int i = 0; i <= 20; ++i) {
        const double u = i / 20.0;
        KLN2_bs2_evec d[4];
        c.evaluate(KLN2_bs2_parameter(u), 3, d);
        EXPECT_NEAR(d[0].x * d[0].x + d[0].y * d[0].y, 1.0, 1e-14);
        // On a circle about the origin: C . C' = 0 and C . C'' = -|C'|^2.
        EXPECT_NEAR(d[0].x * d[1].x + d[0].y * d[1].y, 0.0, 1e-13);
        EXPECT_NEAR(d[0].x * d[2].x + d[0].y * d[2].y, -(d[1].x * d[1].x + d[1].y * d[1].y), 1e-12);
    }
    const KLN2_bs2_evec s = c.start();
    const KLN2_bs2_evec e = c.end();
    EXPECT_EQ(s.x, 1.0);
    EXPECT_EQ(s.y, 0.0);
    EXPECT_NEAR(e.x, 0.0, 1e-15);
    EXPECT_NEAR(e.y, 1.0, 1e-15);
}

TEST(Bs2Curve, DerivativesMatchFiniteDifferences)
{
    std::mt19937 gen(8u);
    std::uniform_real_distribution<double> r(-2.0, 2.0), wgt(0.5, 2.0);
    for (int p : {2, 3, 5}) {
        for (bool rational : {false, true}) {
            std::vector<double> knots(p + 1, 0.0);
            knots.push_back(0.3);
            knots.push_back(0.55);
            knots.insert(knots.end(), p + 1, 1.0);
            std::vector<KLN2_bs2_wvec> cps;
            for (int i = 0; i < static_cast<int>(knots.size()) - p - 1; ++i) {
                const double w = rational ? wgt(gen) : 1.0;
                cps.push_back({w * r(gen), w * r(gen), w});
            }
            const KLN2_bs2_curve c = make_curve(p, knots, cps);
            const int nder = 4;
            for (double u : {0.1, 0.4, 0.8}) {
                const int span = c.bf().span_index(u, KLN2_bs2_parameter::SIDE_LOWER);
                const double h = 1e-5;
                KLN2_bs2_evec d0[5], dp[5], dm[5];
                c.evaluate(KLN2_bs2_parameter(u, span), nder, d0);
                c.evaluate(KLN2_bs2_parameter(u + h, span), nder, dp);
                c.evaluate(KLN2_bs2_parameter(u - h, span), nder, dm);
                for (int k = 1; k <= nder; ++k) {
                    const double fx = (dp[k - 1].x - dm[k - 1].x) / (2 * h);
                    const double fy = (dp[k - 1].y - dm[k - 1].y) / (2 * h);
                    EXPECT_NEAR(d0[k].x, fx, 1e-5 * (1 + std::fabs(fx))) << p << rational << k;
                    EXPECT_NEAR(d0[k].y, fy, 1e-5 * (1 + std::fabs(fy))) << p << rational << k;
                }
                // The quotient rule's closed forms and recurrence agree.
                KLN2_bs2_evec d2[3];
                c.evaluate(KLN2_bs2_parameter(u, span), 2, d2);
                for (int k = 0; k <= 2; ++k) {
                    EXPECT_NEAR(d2[k].x, d0[k].x, 1e-11 * (1 + std::fabs(d0[k].x)));
                    EXPECT_NEAR(d2[k].y, d0[k].y, 1e-11 * (1 + std::fabs(d0[k].y)));
                }
                KLN2_bs2_wvec hw[2];
                c.evaluate(KLN2_bs2_parameter(u, span), 1, hw);
                if (!rational) {
                    EXPECT_NEAR(hw[0].w, 1.0, 1e-14);
                    EXPECT_NEAR(hw[1].w, 0.0, 1e-12);
                }
            }
        }
    }
}

TEST(Bs2Curve, KnotInsertionKeepsTheCurve)
{
    std::mt19937 gen(55u);
    std::uniform_real_distribution<double> r(-3.0, 3.0), wgt(0.4, 2.5);
    const std::vector<double> knots = {0, 0, 0, 0, 0.25, 0.6, 1, 1, 1, 1};
    std::vector<KLN2_bs2_wvec> cps;
    for (int i = 0; i < 6; ++i) {
        const double w = wgt(gen);
        cps.push_back({w * r(gen), w * r(gen), w});
    }
    KLN2_bs2_curve c = make_curve(3, knots, cps);
    KLN2_bs2_curve refined = c;
    for (double u : {0.1, 0.25, 0.4, 0.4, 0.9}) {
        refined = insert_knot(refined, u);
        ASSERT_EQ(refined.check(), 1);
    }
    EXPECT_EQ(refined.ncp(), 11);
    for (int i = 0; i <= 50; ++i) {
        const double u = i / 50.0;
        KLN2_bs2_evec a[2], b[2];
        c.evaluate(KLN2_bs2_parameter(u), 1, a);
        refined.evaluate(KLN2_bs2_parameter(u), 1, b);
        EXPECT_NEAR(a[0].x, b[0].x, 1e-12);
        EXPECT_NEAR(a[0].y, b[0].y, 1e-12);
        EXPECT_NEAR(a[1].x, b[1].x, 1e-9 * (1 + std::fabs(a[1].x)));
    }
}

TEST(Bs2Curve, TransformScaleAndEnds)
{
    const KLN2_bs2_curve c = make_curve(3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1},
                                        {{1, 0, 1}, {2, 3, 1}, {6, 4, 2}, {4, -1, 1}, {5, 5, 1}});
    KLN2_bs2_evec s = c.start(), e = c.end();
    EXPECT_NEAR(s.x, 1, 1e-15);
    EXPECT_NEAR(e.y, 5, 1e-15);
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double move[3][3] = {{0, -1, 2}, {1, 0, -3}, {0, 0, 1}};  // quarter turn, then (2, -3)
    KLN2_bs2_curve same(c), moved(c), scaled(c);
    same.transform(identity);
    moved.transform(move);
    scaled.scale(2.0);
    for (double u : {0.0, 0.2, 0.5, 0.77, 1.0}) {
        const KLN2_bs2_evec p = point(c, u);
        const KLN2_bs2_evec q = point(same, u);
        const KLN2_bs2_evec m = point(moved, u);
        const KLN2_bs2_evec k = point(scaled, u);
        EXPECT_EQ(p.x, q.x);
        EXPECT_NEAR(m.x, -p.y + 2, 1e-13);
        EXPECT_NEAR(m.y, p.x - 3, 1e-13);
        EXPECT_NEAR(k.x, 2 * p.x, 1e-13);
        EXPECT_NEAR(k.y, 2 * p.y, 1e-13);
    }
}

TEST(Bs2Curve, Binomials)
{
    EXPECT_EQ(bs2_binomial(0, 0), 1);
    EXPECT_EQ(bs2_binomial(4, 2), 6);
    EXPECT_EQ(bs2_binomial(7, 3), 35);
    EXPECT_EQ(bs2_binomial(5, 6), 0);
    EXPECT_EQ(bs2_binomial(8, 8), 1);
    EXPECT_EQ(bs2_binomial(10, 3), 120);
    EXPECT_EQ(bs2_binomial(12, 6), 924);
    EXPECT_EQ(bs2_binomial(9, 0), 1);
}

}  // namespace
