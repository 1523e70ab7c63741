#include "kln2/util/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

TEST(Sort, Sort2CarriesIndicesAndLeavesKeys)
{
    int a[4] = {0, 1, 2, 3};
    const int keys[4] = {3, 1, 2, 0};
    QTW_sort2(4, a, keys);
    EXPECT_EQ(std::vector<int>(a, a + 4), (std::vector<int>{3, 1, 2, 0}));
    EXPECT_EQ(std::vector<int>(keys, keys + 4), (std::vector<int>{3, 1, 2, 0}));
    int b[4] = {0, 1, 2, 3};
    int k3[4] = {3, 1, 2, 0};
    QTW_sort3(4, b, k3);
    EXPECT_EQ(std::vector<int>(k3, k3 + 4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(std::vector<int>(b, b + 4), (std::vector<int>{3, 1, 2, 0}));
}

TEST(Sort, RandomisedAgainstTheStandardSort)
{
    std::mt19937 gen(99u);
    std::uniform_real_distribution<double> u(-10.0, 10.0);
    for (int n : {0, 1, 2, 3, 10, 11, 57, 200}) {
        std::vector<double> keys(n);
        for (double& k : keys)
            k = std::floor(u(gen));  // with ties
        std::vector<int> a(n);
        for (int i = 0; i < n; ++i)
            a[i] = i;
        QTW_sort2(n, a.data(), keys.data());
        for (int i = 1; i < n; ++i)
            EXPECT_LE(keys[a[i - 1]], keys[a[i]]);
        std::vector<int> seen(a);
        std::sort(seen.begin(), seen.end());
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(seen[i], i);

        std::vector<double> copy(keys);
        std::vector<int> c(n);
        for (int i = 0; i < n; ++i)
            c[i] = i;
        QTW_sort3(n, c.data(), copy.data());
        std::vector<double> expected(keys);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(copy, expected);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(keys[c[i]], copy[i]);

        std::vector<double> plain(keys);
        QTW_sort(plain.data(), n);
        EXPECT_EQ(plain, expected);

        std::vector<double> bytes(keys);
        QTW_heapsort(bytes.data(), bytes.size(), sizeof(double), [](const void* x, const void* y) {
            const double a = *static_cast<const double*>(x), b = *static_cast<const double*>(y);
            return a < b ? -1 : (a > b ? 1 : 0);
        });
        EXPECT_EQ(bytes, expected);
    }
}

struct Pair {
    int key;
    char tag[3];
};

TEST(Sort, ByteWiseSortMovesWholeElements)
{
    std::vector<Pair> v = {{3, "c"}, {1, "a"}, {2, "b"}, {0, "z"}};
    QTW_heapsort(v.data(), v.size(), sizeof(Pair), [](const void* x, const void* y) {
        return static_cast<const Pair*>(x)->key - static_cast<const Pair*>(y)->key;
    });
    EXPECT_EQ(v[0].tag[0], 'z');
    EXPECT_EQ(v[1].tag[0], 'a');
    EXPECT_EQ(v[3].tag[0], 'c');
    double one = 5.0;
    QTW_sort(&one, 1);
    EXPECT_EQ(one, 5.0);
    double three[3] = {2, 1, 3};
    QTW_sort(three, 3);
    EXPECT_EQ(three[0], 1);
    EXPECT_EQ(three[2], 3);
}

struct Descending : QTW_sort_orderer_class {
    int not_before(const void* x, const void* y) const override
    {
        return *static_cast<const int*>(x) <= *static_cast<const int*>(y);
    }
};

int int_less(const void* x, const void* y) { return *static_cast<const int*>(x) < *static_cast<const int*>(y); }

TEST(Sort, PointerSortsByTestAndByAddress)
{
    int v[3] = {1, 3, 2};
    const void* p[3] = {&v[0], &v[1], &v[2]};
    QTW_sort5(3, p, Descending());
    EXPECT_EQ(*static_cast<const int*>(p[0]), 3);
    EXPECT_EQ(*static_cast<const int*>(p[1]), 2);
    EXPECT_EQ(*static_cast<const int*>(p[2]), 1);
    QTW_sort4(3, p, int_less);
    EXPECT_EQ(*static_cast<const int*>(p[0]), 1);
    EXPECT_EQ(*static_cast<const int*>(p[2]), 3);

    int storage[4];
    const void* keys[4] = {&storage[2], &storage[0], &storage[3], &storage[1]};
    int a[4] = {0, 1, 2, 3};
    QTW_sort2(4, a, keys);
    EXPECT_EQ(std::vector<int>(a, a + 4), (std::vector<int>{1, 3, 0, 2}));
    int b[4] = {0, 1, 2, 3};
    QTW_sort3(4, b, keys);
    EXPECT_EQ(keys[0], &storage[0]);
    EXPECT_EQ(keys[3], &storage[3]);
    int vals[3] = {5, 4, 6};
    const void* vk[3] = {&vals[0], &vals[1], &vals[2]};
    int c[3] = {0, 1, 2};
    QTW_sort2(3, c, vk, int_less);
    EXPECT_EQ(std::vector<int>(c, c + 3), (std::vector<int>{1, 0, 2}));
    int d[3] = {0, 1, 2};
    QTW_sort3(3, d, vk, int_less);
    EXPECT_EQ(vk[0], &vals[1]);
}

}  // namespace
