#include "kln2/evaluate/pointer_sort.h"

#include "kln2/evaluate/id_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct item {
    int key;
    int serial;
};

bool before(const item* a, const item* b) { return a->key < b->key; }

std::vector<item*> pointers(std::vector<item>& items) {
    std::vector<item*> out;
    for (item& i : items)
        out.push_back(&i);
    return out;
}

TEST(PointerSort, SortsSmallAndLargeRangesAndRepeatsItsOrder) {
    std::mt19937 random(977u);
    for (int n : {0, 1, 2, 35, 36, 37, 100, 1000}) {
        std::vector<item> items;
        for (int i = 0; i < n; ++i)
            items.push_back({static_cast<int>(random() % 17), i});
        std::vector<item*> a = pointers(items);
        std::vector<item*> b = a;
        KLN2_pointer_sort(a.data(), a.data() + a.size(), before);
        KLN2_pointer_sort(b.data(), b.data() + b.size(), before);
        EXPECT_TRUE(std::is_sorted(a.begin(), a.end(), before)) << n;
        EXPECT_EQ(a, b) << n;  // equal keys land in the same order every time
    }
}

TEST(PointerSort, StackSortOrdersFromTheTopAtTheLowestAddress) {
    std::vector<item> items;
    for (int i = 0; i < 300; ++i)
        items.push_back({(i * 7919) % 101, i});
    std::vector<item*> p = pointers(items);
    // after(x, y): x comes after y, so read from the top (the lowest
    // address) the keys ascend.
    KLN2_pointer_stack_sort(p.data(), p.data() + p.size(),
                            [](const item* x, const item* y) { return x->key > y->key; });
    for (std::size_t i = 1; i < p.size(); ++i)
        EXPECT_LE(p[i - 1]->key, p[i]->key);
}

TEST(PointerSort, GeneratorFollowsSchragesForm) {
    KLN2_pointer_sort_detail::park_miller g;
    // 1234 * 41358 mod (2^31 - 1), then once more.
    const std::int64_t first = (1234LL * 41358LL) % 2147483647LL;
    EXPECT_EQ(g.next(), first);
    EXPECT_EQ(g.next(), (first * 41358LL) % 2147483647LL);
}

TEST(IdIndex, CountsAndGrowsThroughThePrimeSizes) {
    KLN2_id_index index;
    EXPECT_EQ(index.bucket_count(), 23);
    std::vector<int> keys(60);
    for (int round = 0; round < 3; ++round)
        for (int& k : keys)
            index.increment(&k);
    index.increment(nullptr);
    EXPECT_EQ(index.entry_count(), 60);
    EXPECT_GE(index.bucket_count(), 60);
    for (int& k : keys)
        EXPECT_EQ(index.value(&k), 3);
    EXPECT_EQ(index.value(&index), 0);
    index.resize(200);
    EXPECT_EQ(index.bucket_count(), 251);
    EXPECT_EQ(index.value(&keys[17]), 3);
    index.free();
    EXPECT_EQ(index.entry_count(), 0);
    EXPECT_EQ(index.value(&keys[17]), 0);
}

} // namespace
