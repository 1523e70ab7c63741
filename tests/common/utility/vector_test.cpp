#include "common/utility/vector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace util = Orvane::ORVANE_LIB::utility::v1;
using dvec = util::vector<double, 16>;
using ivec = util::vector<int, 16>;

namespace {
bool inline_storage(const dvec& v)
{
    // The inline buffer lies inside the object.
    const char* p = reinterpret_cast<const char*>(v.cbegin());
    const char* o = reinterpret_cast<const char*>(&v);
    return p >= o && p < o + sizeof(v);
}
} // namespace

TEST(Vector, ConstructionZeroesAndSizesStorageExactly)
{
    dvec empty;
    EXPECT_EQ(empty.size(), 0);
    EXPECT_EQ(empty.capacity(), 16);
    EXPECT_EQ(empty.dar(), nullptr) << "no pointer for an empty vector";

    dvec negative(-3);
    EXPECT_EQ(negative.size(), 0);
    EXPECT_EQ(negative.capacity(), 16);

    dvec small(16);
    EXPECT_EQ(small.capacity(), 16);
    EXPECT_TRUE(inline_storage(small));

    dvec v(20);
    EXPECT_EQ(v.size(), 20);
    EXPECT_EQ(v.capacity(), 20);
    EXPECT_FALSE(inline_storage(v));
    for (double x : v)
        EXPECT_EQ(x, 0.0);
}

TEST(Vector, ResizeGrowsExactlyNeverShrinksAndZeroesNewElements)
{
    dvec v(20);
    for (int i = 0; i < 20; ++i)
        v[i] = i + 1;
    v.resize(30);
    EXPECT_EQ(v.capacity(), 30);
    EXPECT_EQ(v[19], 20.0);
    for (int i = 20; i < 30; ++i)
        EXPECT_EQ(v[i], 0.0);

    v.resize(5);
    EXPECT_EQ(v.size(), 5);
    EXPECT_EQ(v.capacity(), 30);
    const double* block = v.cbegin();
    v.resize(10);
    EXPECT_EQ(v.cbegin(), block) << "no reallocation within the capacity";
    EXPECT_EQ(v[4], 5.0);
    for (int i = 5; i < 10; ++i)
        EXPECT_EQ(v[i], 0.0) << "stale element " << i << " must be cleared";

    v.resize(-1);
    EXPECT_EQ(v.size(), 10);

    dvec heap(40);
    heap.resize(2);
    EXPECT_EQ(heap.capacity(), 40) << "a heap vector never returns inline";
}

TEST(Vector, CopiesAndAssignment)
{
    const double raw[3] = {1, 2, 3};
    dvec a(raw, 3);
    dvec b(a, 5);
    ASSERT_EQ(b.size(), 5);
    EXPECT_EQ(b[2], 3.0);
    EXPECT_EQ(b[4], 0.0);
    dvec c(a, 1);
    EXPECT_EQ(c.size(), 3) << "never fewer than the source";

    dvec big(40);
    big[39] = 7;
    dvec copy(big);
    EXPECT_EQ(copy.capacity(), 40);
    EXPECT_EQ(copy[39], 7.0);

    big.resize(3);
    dvec small_copy(big);
    EXPECT_EQ(small_copy.capacity(), 16) << "copy of 3 elements is inline";

    dvec target(2);
    target = copy;
    EXPECT_EQ(target.size(), 40);
    EXPECT_EQ(target[39], 7.0);
    target = target;
    EXPECT_EQ(target.size(), 40);

    dvec from;
    from.set_from_array(raw, 3);
    EXPECT_EQ(from, a);
}

TEST(Vector, ArithmeticIgnoresMismatchedSizes)
{
    const double r3[3] = {1, 2, 3};
    const double r4[4] = {1, 1, 1, 1};
    dvec a(r3, 3), b(r4, 4);
    a += b;
    a -= b;
    a *= b;
    EXPECT_EQ(a, dvec(r3, 3));
    EXPECT_EQ(b, dvec(r4, 4));

    dvec c(r3, 3);
    c += dvec(r3, 3);
    c *= dvec(r3, 3);
    EXPECT_EQ(c[2], 18.0);
    c -= dvec(r3, 3);
    EXPECT_EQ(c[0], 1.0);

    dvec d = util::operator-(dvec(r3, 3), b);
    EXPECT_EQ(d, dvec(r3, 3)) << "a - b of different sizes is a copy of a";
    dvec e = dvec(r3, 3) - dvec(r3, 3);
    EXPECT_EQ(e[1], 0.0);
}

TEST(Vector, AddSubvectorOnlyWhenItFits)
{
    dvec v(5);
    const double r3[3] = {1, 2, 3}, r4[4] = {1, 1, 1, 1};
    v.add_subvector(dvec(r3, 3), 2);
    EXPECT_EQ(v[1], 0.0);
    EXPECT_EQ(v[2], 1.0);
    EXPECT_EQ(v[4], 3.0);
    v.add_subvector(dvec(r4, 4), 2);
    EXPECT_EQ(v[2], 1.0) << "does not fit: unchanged";
}

TEST(Vector, EqualityFillsAndNegation)
{
    EXPECT_EQ(dvec(), dvec()) << "distinct empty vectors are equal";
    EXPECT_NE(dvec(2), dvec(3));
    dvec v(4);
    v.non_zero(2.5);
    EXPECT_EQ(v[3], 2.5);
    dvec n = -v;
    EXPECT_EQ(n[0], -2.5);
    v.zero();
    EXPECT_EQ(v[0], 0.0);
    dvec z = -v;
    EXPECT_TRUE(std::signbit(z[0])) << "negating 0 toggles the sign bit";
}

TEST(Vector, IteratorsAndOtherElementTypes)
{
    ivec v(3);
    v[0] = 1;
    v[1] = 2;
    v[2] = 3;
    int sum = 0, first_reverse = -1;
    for (int x : v)
        sum += x;
    for (auto it = v.crbegin(); it != v.crend(); ++it) {
        first_reverse = *it;
        break;
    }
    EXPECT_EQ(sum, 6);
    EXPECT_EQ(first_reverse, 3);
    EXPECT_EQ(v(1), 2);
    EXPECT_EQ(v.n_row(), 3);

    util::vector<int*, 16> pointers(18);
    EXPECT_EQ(pointers[17], nullptr);
    util::vector<bool, 16> flags(2);
    EXPECT_FALSE(flags[1]);
}
