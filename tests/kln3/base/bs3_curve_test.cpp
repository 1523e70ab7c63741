#include "kln3/base/bs3_curve.h"

#include <gtest/gtest.h>

namespace {

KLN3_bs3_basis_funcs cubic(std::initializer_list<double> knots)
{
    KLN3_bs3_basis_funcs bf;
    bf.allocate(3, static_cast<int>(knots.size()));
    int i = 0;
    for (double k : knots)
        bf.Knots()[i++] = k;
    return bf;
}

} // namespace

TEST(Bs3Records, PointsAndViews)
{
    KLN3_bs3_wvec w(KLN3_bs3_evec(1, 2, 3), 2);
    EXPECT_EQ(w.x, 2.0);
    EXPECT_EQ(w.y, 4.0);
    EXPECT_EQ(w.z, 6.0);
    EXPECT_EQ(w.w, 2.0);
    KLN3_bs3_wvec zero(0);
    EXPECT_EQ(zero.w, 0.0);

    double data[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    KLN3_bs3_Arrdouble v(data, 10);
    KLN3_bs3_Arrdouble s = v.sub(2, 4);
    EXPECT_EQ(s.Size(), 3);
    EXPECT_EQ(s[0], 2.0);
    EXPECT_EQ(s.last(), 4.0);
    EXPECT_FALSE(v.in_range(10));
    EXPECT_TRUE(v.in_range(9));
    EXPECT_TRUE(s.has_size(3));
    KLN3_bs3_Arrdouble copy(s);
    EXPECT_EQ(copy.Ptr(), data + 2) << "a copy views the same elements";
    double other[3] = {7, 8, 9};
    s.set(KLN3_bs3_Arrdouble(other, 3));
    EXPECT_EQ(data[4], 9.0);
    EXPECT_EQ(data[5], 5.0);
}

TEST(Bs3Records, DynamicArraysAllocateExactly)
{
    KLN3_bs3_DynamicArrint a(3);
    a[0] = 1;
    a[1] = 2;
    a[2] = 3;
    EXPECT_EQ(a.Allocated(), 3);
    int* before = a.Ptr();
    a.resize(3, 1);
    EXPECT_EQ(a.Ptr(), before) << "same size: nothing";

    a.allocate(10, 1);
    EXPECT_EQ(a.Size(), 3);
    EXPECT_EQ(a.Allocated(), 10);
    a.allocate_atleast(5, 1);
    EXPECT_EQ(a.Allocated(), 5) << "count below 5: reallocated to exactly 5";
    EXPECT_EQ(a[2], 3);
    a.allocate_atleast(2, 1);
    EXPECT_EQ(a.Allocated(), 5);

    KLN3_bs3_DynamicArrint b(a);
    EXPECT_EQ(b.Size(), 3);
    EXPECT_EQ(b.Allocated(), 3);
    EXPECT_EQ(b[1], 2);
    KLN3_bs3_DynamicArrint big(8);
    big = a;
    EXPECT_EQ(big.Allocated(), 8) << "capacity suffices: kept";
    EXPECT_EQ(big.Size(), 3);
    int raw[4] = {4, 5, 6, 7};
    b = KLN3_bs3_Arrint(raw, 4);
    EXPECT_EQ(b.Size(), 4);
    EXPECT_EQ(b[3], 7);
    b.clear();
    EXPECT_EQ(b.Ptr(), nullptr);
    EXPECT_EQ(b.Allocated(), 0);
}

TEST(Bs3Records, BasisAccessorsOfACubic)
{
    KLN3_bs3_basis_funcs bf = cubic({0, 0, 0, 0, 1, 1, 1, 1});
    EXPECT_EQ(bf.ncp(), 4);
    EXPECT_EQ(bf.last_real_ind(), 4);
    EXPECT_EQ(bf.first_real_ind(), 3);
    EXPECT_EQ(bf.RealKnots().Size(), 2);
    EXPECT_EQ(bf.start(), bf.knot(3));
    EXPECT_EQ(bf.end(), bf.knot(4));
    int first = 0, last = 0;
    bf.cp_influence(5, first, last);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 5);

    KLN3_bs3_basis_funcs copy(bf);
    EXPECT_EQ(copy.degree(), 3);
    EXPECT_NE(copy.knots(), bf.knots()) << "knots are duplicated";
    EXPECT_EQ(copy.knot(7), 1.0);

    KLN3_bs3_curve c;
    c.bf() = bf;
    c.Cp().resize(4, 0);
    c.cp(2) = KLN3_bs3_wvec(1, 2, 3, 1);
    KLN3_bs3_curve c2(c);
    EXPECT_EQ(c2.ncp(), 4);
    EXPECT_EQ(c2.cp(2).y, 2.0);
    EXPECT_NE(c2.cp(), c.cp());
    EXPECT_EQ(c2.startU(), 0.0);
    EXPECT_EQ(c2.endU(), 1.0);
    c2.clear_cp();
    EXPECT_EQ(c2.ncp(), 0);
    EXPECT_EQ(c.ncp(), 4);
}
