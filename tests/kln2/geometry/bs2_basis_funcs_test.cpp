#include "kln2/geometry/bs2_basis_funcs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

// A clamped knot vector over [0, 1] with random interior knots, one of them
// doubled when the degree allows.
std::vector<double> random_knots(int p, int interior, std::mt19937& gen)
{
    std::uniform_real_distribution<double> u(0.05, 0.95);
    std::vector<double> inner(interior);
    for (double& k : inner)
        k = u(gen);
    std::sort(inner.begin(), inner.end());
    if (p >= 2 && interior >= 2)
        inner[1] = inner[0];
    std::vector<double> knots(p + 1, 0.0);
    knots.insert(knots.end(), inner.begin(), inner.end());
    knots.insert(knots.end(), p + 1, 1.0);
    return knots;
}

// Cox-de Boor recursion, written independently, for value checks.
double cox_de_boor(const std::vector<double>& k, int i, int p, double u)
{
    if (p == 0)
        return (k[i] <= u && u < k[i + 1]) ? 1.0 : 0.0;
    double v = 0.0;
    if (k[i + p] > k[i])
        v += (u - k[i]) / (k[i + p] - k[i]) * cox_de_boor(k, i, p - 1, u);
    if (k[i + p + 1] > k[i + 1])
        v += (k[i + p + 1] - u) / (k[i + p + 1] - k[i + 1]) * cox_de_boor(k, i + 1, p - 1, u);
    return v;
}

KLN2_bs2_basis_funcs make_basis(int p, const std::vector<double>& knots)
{
    KLN2_bs2_basis_funcs b;
    b.set(p, static_cast<int>(knots.size()), knots.data(), nullptr);
    return b;
}

TEST(Bs2Basis, PartitionOfUnityAndCoxDeBoorValues)
{
    std::mt19937 gen(2718u);
    std::uniform_real_distribution<double> pick(0.0, 1.0);
    for (int p = 1; p <= 7; ++p) {
        const std::vector<double> knots = random_knots(p, 5, gen);
        const KLN2_bs2_basis_funcs b = make_basis(p, knots);
        ASSERT_EQ(b.check(), 1) << p;
        const int nder = p + 2;
        std::vector<double> buf((nder + 1) * (p + 1));
        KLN2_bs2_Arr2Ddouble out(buf.data(), nder + 1, p + 1);
        for (int s = 0; s < 40; ++s) {
            const double u = pick(gen);
            const int span = b.evaluate(KLN2_bs2_parameter(u), nder, out);
            ASSERT_LE(knots[span], u);
            ASSERT_LE(u, knots[span + 1]);
            double sum = 0.0;
            for (int j = 0; j <= p; ++j) {
                sum += out(0, j);
                EXPECT_NEAR(out(0, j), cox_de_boor(knots, span - p + j, p, u), 1e-12) << "p=" << p;
            }
            EXPECT_NEAR(sum, 1.0, 1e-13) << "p=" << p;
            for (int k = 1; k <= nder; ++k) {
                double dsum = 0.0, scale = 0.0;
                for (int j = 0; j <= p; ++j) {
                    dsum += out(k, j);
                    scale += std::fabs(out(k, j));
                }
                EXPECT_NEAR(dsum, 0.0, 1e-11 * (1.0 + scale)) << "p=" << p << " k=" << k;
            }
            for (int k = p + 1; k <= nder; ++k)
                for (int j = 0; j <= p; ++j)
                    EXPECT_EQ(out(k, j), 0.0);
        }
    }
}

TEST(Bs2Basis, DerivativesMatchFiniteDifferencesWithinASpan)
{
    std::mt19937 gen(1618u);
    for (int p = 1; p <= 6; ++p) {
        const std::vector<double> knots = random_knots(p, 4, gen);
        const KLN2_bs2_basis_funcs b = make_basis(p, knots);
        const int nder = p;
        std::vector<double> b0((nder + 1) * (p + 1)), bp(b0.size()), bm(b0.size());
        KLN2_bs2_Arr2Ddouble o0(b0.data(), nder + 1, p + 1), op(bp.data(), nder + 1, p + 1),
            om(bm.data(), nder + 1, p + 1);
        for (int span = p; span < static_cast<int>(knots.size()) - p - 1; ++span) {
            if (knots[span] == knots[span + 1])
                continue;
            const double u = 0.5 * (knots[span] + knots[span + 1]);
            const double h = 1e-6 * (knots[span + 1] - knots[span]);
            // The span is given, so all three use the same polynomial piece.
            b.evaluate(KLN2_bs2_parameter(u, span), nder, o0);
            b.evaluate(KLN2_bs2_parameter(u + h, span), nder, op);
            b.evaluate(KLN2_bs2_parameter(u - h, span), nder, om);
            for (int k = 1; k <= nder; ++k)
                for (int j = 0; j <= p; ++j) {
                    const double fd = (op(k - 1, j) - om(k - 1, j)) / (2 * h);
                    EXPECT_NEAR(o0(k, j), fd, 1e-5 * (1.0 + std::fabs(fd))) << "p=" << p << " k=" << k;
                }
        }
    }
}

TEST(Bs2Basis, ClosedFormsAgreeWithTheGeneralEvaluator)
{
    std::mt19937 gen(4u);
    std::uniform_real_distribution<double> pick(0.0, 1.0);
    for (int p = 1; p <= 3; ++p) {
        // Unclamped ends too: the closed forms read the knots around the span.
        std::vector<double> knots;
        double k = -0.4;
        for (int i = 0; i < 2 * p + 6; ++i) {
            knots.push_back(k);
            k += 0.05 + pick(gen) * 0.2;
        }
        const KLN2_bs2_basis_funcs b = make_basis(p, knots);
        ASSERT_EQ(b.check(), 1);
        const int nder = 4;
        std::vector<double> x((nder + 1) * (p + 1)), y(x.size());
        KLN2_bs2_Arr2Ddouble closed(x.data(), nder + 1, p + 1), general(y.data(), nder + 1, p + 1);
        for (int s = 0; s < 30; ++s) {
            const double u = b.start() + pick(gen) * (b.end() - b.start());
            const int span = b.evaluate(KLN2_bs2_parameter(u), nder, closed);
            KLN2_bs2_DnEval dn;
            dn.set(&b, span);
            dn.evaluate(u, nder, general);
            for (int kd = 0; kd <= nder; ++kd)
                for (int j = 0; j <= p; ++j)
                    EXPECT_NEAR(closed(kd, j), general(kd, j), 1e-9 * (1.0 + std::fabs(general(kd, j))))
                        << "p=" << p << " k=" << kd << " j=" << j;
        }
    }
}

TEST(Bs2Basis, SpansAtKnotsAndEnds)
{
    const double values[] = {0.0, 1.0, 2.0, 3.0};
    const int mults[] = {3, 1, 1, 3};
    KLN2_bs2_basis_funcs b;
    b.set(2, 4, values, mults);
    ASSERT_EQ(b.nknots(), 8);
    ASSERT_EQ(b.check(), 1);
    EXPECT_EQ(b.ncp(), 5);
    EXPECT_EQ(b.span_index(1.0, KLN2_bs2_parameter::SIDE_LOWER), 2);
    EXPECT_EQ(b.span_index(1.0, KLN2_bs2_parameter::SIDE_UPPER), 3);
    EXPECT_EQ(b.span_index(3.0, KLN2_bs2_parameter::SIDE_LOWER), 4);
    EXPECT_EQ(b.span_index(7.0, KLN2_bs2_parameter::SIDE_UPPER), 4);
    EXPECT_EQ(b.span_index(0.0, KLN2_bs2_parameter::SIDE_UPPER), 2);
    EXPECT_EQ(b.span_index(-1.0, KLN2_bs2_parameter::SIDE_LOWER), 2);
    EXPECT_EQ(b.span_index(1.5, KLN2_bs2_parameter::SIDE_LOWER), 3);

    double buf[3 * 3];
    KLN2_bs2_Arr2Ddouble out(buf, 3, 3);
    EXPECT_EQ(b.evaluate(KLN2_bs2_parameter(0.5), 2, out), 2);
    // The cached span is not reused at its end knot: the side decides.
    EXPECT_EQ(b.evaluate(KLN2_bs2_parameter(1.0, KLN2_bs2_parameter::SIDE_UPPER), 2, out), 3);
    EXPECT_EQ(b.evaluate(KLN2_bs2_parameter(1.0, KLN2_bs2_parameter::SIDE_LOWER), 2, out), 2);
    EXPECT_EQ(b.evaluate(KLN2_bs2_parameter(1.0, -7), 2, out), 3) << "other negative values act as upper";
    // Extrapolation beyond the end uses the end span.
    EXPECT_EQ(b.evaluate(KLN2_bs2_parameter(3.5), 2, out), 4);
    double sum = out(0, 0) + out(0, 1) + out(0, 2);
    EXPECT_NEAR(sum, 1.0, 1e-14);
    int first = 0, last = 0;
    b.cp_influence(3, first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(b.RealKnots().Size(), 4);
    EXPECT_EQ(b.RealKnots()[0], 0.0);
}

TEST(Bs2Basis, ValidityChecks)
{
    const std::vector<double> good = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
    EXPECT_EQ(make_basis(3, good).check(), 1);
    EXPECT_EQ(make_basis(0, {0, 1}).check(), 0);
    EXPECT_EQ(make_basis(2, {0, 0, 0, 1, 1}).check(), 0) << "n = 2p + 1";
    EXPECT_EQ(make_basis(2, {0, 0, 0, 0.6, 0.5, 1, 1, 1}).check(), 0) << "decreasing pair";
    EXPECT_EQ(make_basis(2, {0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1}).check(), 0) << "interior multiplicity p + 1";
    EXPECT_EQ(make_basis(2, {0, 0, 0, 0.5, 0.5, 1, 1, 1}).check(), 1);
    EXPECT_EQ(make_basis(1, {0, 1, 1, 1}).check(), 0) << "empty real range";
    const double values[] = {0.0, 0.5, 1.0};
    const int mults[] = {3, 1, 3};
    KLN2_bs2_basis_funcs b;
    b.set(2, 3, values, mults);
    EXPECT_EQ(b.nknots(), 2 * 2 + 3);
    EXPECT_EQ(b.check(), 1);
    b.clear();
    EXPECT_EQ(b.degree(), -1);
    EXPECT_EQ(b.nknots(), 0);
}

TEST(Bs2Basis, KnotMultiplicitiesAndDiscontinuities)
{
    const KLN2_bs2_basis_funcs b = make_basis(3, {0, 0, 0, 0, 0.2, 0.5, 0.5, 0.5, 0.7, 1, 1, 1, 1});
    int count = 0;
    b.knot_multiplicity(1, KLN2_bs2_basis_funcs::KNOT_ANY, count, nullptr, nullptr, 0);
    EXPECT_EQ(count, 5);
    double values[8];
    int mults[8];
    b.knot_multiplicity(1, KLN2_bs2_basis_funcs::KNOT_ANY, count, values, mults, 0);
    EXPECT_EQ(values[0], 0.0);
    EXPECT_EQ(mults[0], 4);
    EXPECT_EQ(values[2], 0.5);
    EXPECT_EQ(mults[2], 3);
    b.knot_multiplicity(1, KLN2_bs2_basis_funcs::KNOT_INTERIOR, count, values, mults, 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(values[0], 0.2);
    b.knot_multiplicity(1, KLN2_bs2_basis_funcs::KNOT_REAL, count, values, nullptr, 0);
    EXPECT_EQ(count, 5);
    b.knot_multiplicity(1, static_cast<KLN2_bs2_basis_funcs::KnotType>(9), count, values, nullptr, 0);
    EXPECT_EQ(count, 0);
    // A cubic's first derivative jumps at knots of multiplicity 3 or more.
    b.discontinuity(1, count, values, 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(values[0], 0.5);
    b.discontinuity(3, count, values, 0);
    EXPECT_EQ(count, 3);

    // Periodic: equal end knots are reported once with both runs' lengths.
    KLN2_bs2_basis_funcs per = make_basis(2, {0, 0, 0.3, 0.6, 1.0, 0, 0});
    per.periodic(1);
    per.knot_multiplicity(1, KLN2_bs2_basis_funcs::KNOT_ANY, count, values, mults, 1);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(values[0], 0.0);
    EXPECT_EQ(mults[0], 4);
    per.knot_multiplicity(1, KLN2_bs2_basis_funcs::KNOT_ANY, count, values, mults, 0);
    EXPECT_EQ(count, 5);
}

TEST(Bs2Basis, CopiesRebuildTheirCacheFromTheirOwnKnots)
{
    std::mt19937 gen(77u);
    const std::vector<double> knots = random_knots(5, 4, gen);
    auto original = std::make_unique<KLN2_bs2_basis_funcs>(make_basis(5, knots));
    double buf[2 * 6], ref[2 * 6];
    KLN2_bs2_Arr2Ddouble out(buf, 2, 6), expected(ref, 2, 6);
    const double u = 0.5 * (original->knot(6) + original->knot(7));
    original->evaluate(KLN2_bs2_parameter(u), 1, expected);
    KLN2_bs2_basis_funcs copy(*original);
    KLN2_bs2_basis_funcs assigned;
    assigned = *original;
    original.reset();  // the general evaluator's cache must not point here
    copy.evaluate(KLN2_bs2_parameter(u), 1, out);
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(out(0, j), expected(0, j));
    assigned.evaluate(KLN2_bs2_parameter(u), 1, out);
    EXPECT_EQ(out(1, 3), expected(1, 3));
    // Knots changed in place need a cache reset to take effect.
    assigned.knot(6) -= 0.001;
    assigned.reset_cache();
    assigned.evaluate(KLN2_bs2_parameter(u), 1, out);
    double sum = 0.0;
    for (int j = 0; j < 6; ++j)
        sum += out(0, j);
    EXPECT_NEAR(sum, 1.0, 1e-13);
}

}  // namespace
