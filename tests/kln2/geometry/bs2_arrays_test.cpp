#include "kln2/geometry/bs2_arrays.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Bs2Arrays, PushGrowsByHalfPlusOne)
{
    KLN2_bs2_DynamicArrdouble a;
    EXPECT_EQ(a.Allocated(), 0);
    EXPECT_EQ(a.Ptr(), nullptr);
    std::vector<int> capacities;
    for (int i = 0; i < 12; ++i) {
        a.push(i);
        if (capacities.empty() || capacities.back() != a.Allocated())
            capacities.push_back(a.Allocated());
    }
    EXPECT_EQ(capacities, (std::vector<int>{1, 2, 4, 7, 11, 17}));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(a[i], i);
    a.push(a[3]);  // an element of the array itself
    EXPECT_EQ(a.last(), 3);
}

TEST(Bs2Arrays, ResizeAllocateAndInsert)
{
    KLN2_bs2_DynamicArrint a(3);
    a[0] = 1;
    a[1] = 2;
    a[2] = 3;
    a.resize(10, 1);
    EXPECT_EQ(a.Size(), 10);
    EXPECT_EQ(a[2], 3);
    a.resize(4, 1);
    EXPECT_EQ(a.Allocated(), 10) << "shrinking keeps the storage";
    a.allocate_atleast(5, 1);
    EXPECT_EQ(a.Allocated(), 5);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[2], 3);
    a.allocate_atleast(3, 1);
    EXPECT_EQ(a.Allocated(), 5);
    a.insert(0, 7);
    EXPECT_EQ(a[0], 7);
    EXPECT_EQ(a[1], 1);
    EXPECT_EQ(a.Size(), 5);
    a.insert(5, 8);  // full: grows to exactly count + 1
    EXPECT_EQ(a.Allocated(), 6);
    EXPECT_EQ(a.last(), 8);
    KLN2_bs2_DynamicArrint b;
    b.append(a);
    b.append(b);
    EXPECT_EQ(b.Size(), 12);
    EXPECT_EQ(b[6], 7);
    b.clear();
    EXPECT_EQ(b.Size(), 0);
    EXPECT_EQ(b.Allocated(), 0);
    a.allocate(2, 1);
    EXPECT_EQ(a.Size(), 2);
    EXPECT_EQ(a[1], 1);
}

TEST(Bs2Arrays, ViewsAndCopies)
{
    double data[10];
    for (int i = 0; i < 10; ++i)
        data[i] = i;
    KLN2_bs2_Arrdouble v(data, 10);
    const KLN2_bs2_Arrdouble s = v.sub(2, 4);
    EXPECT_EQ(s.Size(), 3);
    EXPECT_EQ(s.first(), 2);
    EXPECT_EQ(s.last(), 4);
    EXPECT_EQ(v.has_size(10), 1);
    EXPECT_EQ(v.has_size(9), 0);
    EXPECT_EQ(v.in_range(9), 1);
    EXPECT_EQ(v.in_range(10), 0);
    EXPECT_EQ(v.in_range(-1), 0);
    KLN2_bs2_Arrdouble head(data, 3);
    head.set(s);
    EXPECT_EQ(data[0], 2);
    EXPECT_EQ(data[2], 4);

    KLN2_bs2_DynamicArrdouble d;
    d = v;
    EXPECT_EQ(d.Size(), 10);
    EXPECT_NE(d.Ptr(), data);
    const double* before = d.Ptr();
    d = d;
    EXPECT_EQ(d.Ptr(), before);
    KLN2_bs2_DynamicArrdouble e(d);
    EXPECT_EQ(e[9], 9);
    KLN2_bs2_DynamicArrdouble big(20);
    const double* big_storage = big.Ptr();
    big = e;
    EXPECT_EQ(big.Ptr(), big_storage) << "no reallocation when the capacity suffices";
    EXPECT_EQ(big.Size(), 10);
}

TEST(Bs2Arrays, WorkArraysUseTheHeapOnlyBeyondTheirBuffers)
{
    KLN2_bs2_bf_eval_array small(3, 6);
    KLN2_bs2_bf_eval_array large(4, 6);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 6; ++j)
            large(i, j) = i * 10 + j;
    EXPECT_EQ(large(3, 5), 35);
    EXPECT_EQ(large.Ptr()[3 * 6 + 5], 35);
    small(2, 5) = 1.0;
    EXPECT_EQ(small.rows(), 3);
    KLN2_bs2_w3_curve_eval_array w(5);
    w[4] = KLN2_bs2_wvec{1, 2, 3};
    EXPECT_EQ(w[4].w, 3);
    KLN2_bs2_work_array left(8);
    left[7] = 1.0;
    EXPECT_EQ(left.Size(), 8);
}

}  // namespace
