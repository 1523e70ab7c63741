#include "kln3/base/bs3_curve.h"

#include <gtest/gtest.h>

namespace {

KLN3_bs3_basis_funcs basis(int p, std::initializer_list<double> knots)
{
    KLN3_bs3_basis_funcs bf;
    bf.allocate(p, static_cast<int>(knots.size()));
    int i = 0;
    for (double k : knots)
        bf.Knots()[i++] = k;
    return bf;
}

} // namespace

TEST(Bs3BasisFuncs, KnotMultiplicitiesByKind)
{
    // Clamped cubic with a double knot at 1 and a triple knot at 2.
    KLN3_bs3_basis_funcs bf = basis(3, {0, 0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 3, 3});
    int count = -1;
    bf.knot_multiplicity(1, KLN3_bs3_basis_funcs::KNOT_INTERIOR, count, nullptr, nullptr);
    EXPECT_EQ(count, 2) << "counting with null arrays";
    double values[8];
    int mults[8];
    bf.knot_multiplicity(1, KLN3_bs3_basis_funcs::KNOT_INTERIOR, count, values, mults);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(values[0], 1.0);
    EXPECT_EQ(mults[0], 2);
    EXPECT_EQ(values[1], 2.0);
    EXPECT_EQ(mults[1], 3);

    bf.knot_multiplicity(1, KLN3_bs3_basis_funcs::KNOT_ANY, count, values, mults);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(mults[0], 4) << "the ends with multiplicity p + 1";
    EXPECT_EQ(mults[3], 4);
    bf.knot_multiplicity(1, KLN3_bs3_basis_funcs::KNOT_REAL, count, values, mults);
    EXPECT_EQ(count, 4);
    bf.knot_multiplicity(3, KLN3_bs3_basis_funcs::KNOT_ANY, count, values, mults);
    EXPECT_EQ(count, 3) << "only runs of at least three";

    // The first derivative jumps where a knot repeats p = 3 times, the
    // second where it repeats twice.
    bf.discontinuity(1, count, values);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(values[0], 2.0);
    bf.discontinuity(2, count, values);
    EXPECT_EQ(count, 2);

    KLN3_bs3_basis_funcs unclamped = basis(2, {-1, 0, 1, 2, 3, 4});
    unclamped.knot_multiplicity(1, KLN3_bs3_basis_funcs::KNOT_REAL_CLOSED, count, values, mults);
    EXPECT_EQ(count, 2) << "only the knots within [start, end] = [1, 2]";
    unclamped.clear();
    EXPECT_EQ(unclamped.degree(), -1);
    EXPECT_EQ(unclamped.nknots(), 0);
}
