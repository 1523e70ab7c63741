#include "kln3/base/heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Elements are small integers carried in the pointers.
void* as_ptr(std::intptr_t v) { return reinterpret_cast<void*>(v); }
std::intptr_t as_int(void* p) { return reinterpret_cast<std::intptr_t>(p); }

int ascending(void* a, void* b)
{
    return as_int(a) < as_int(b) ? -1 : (as_int(a) > as_int(b) ? 1 : 0);
}

int all_equal(void*, void*) { return 0; }

// Orders by the key table that the context points to.
int by_key(void* a, void* b, void* context)
{
    const std::vector<int>& keys = *static_cast<std::vector<int>*>(context);
    return keys[as_int(a)] - keys[as_int(b)];
}

std::vector<std::intptr_t> drain(KLN3_heap& h)
{
    std::vector<std::intptr_t> out;
    while (!h.empty())
        out.push_back(as_int(h.remove()));
    return out;
}

TEST(Heap, EmptyHeapHasNoRoot)
{
    KLN3_simple_heap h(ascending);
    EXPECT_TRUE(h.empty());
    EXPECT_EQ(h.look(), nullptr);
    EXPECT_EQ(h.remove(), nullptr);
    EXPECT_EQ(h.list_elements(0, nullptr), 0u);
}

TEST(Heap, RandomInsertsComeOutSortedAcrossChunks)
{
    // Recorded seed: a failure can be replayed.
    std::mt19937 rng(20240611);
    for (int n : {1, 31, 32, 63, 64, 65, 1000}) {
        KLN3_simple_heap h(ascending);
        std::vector<std::intptr_t> values;
        for (int i = 0; i < n; ++i) {
            values.push_back(static_cast<std::intptr_t>(rng() % 500));
            h.insert(as_ptr(values.back()));
            EXPECT_EQ(as_int(h.look()), *std::min_element(values.begin(), values.end()));
        }
        EXPECT_EQ(h.size(), static_cast<std::uint64_t>(n));
        std::sort(values.begin(), values.end());
        EXPECT_EQ(drain(h), values) << n << " elements";
    }
}

TEST(Heap, ChunksGrowOnDemandAndShrinkOneStepBehind)
{
    KLN3_simple_heap h(ascending);
    for (int i = 31; i >= 1; --i)
        h.insert(as_ptr(i));
    EXPECT_EQ(h.chunk_count(), 1) << "31 elements fit the first chunk";
    h.insert(as_ptr(100));
    EXPECT_EQ(h.chunk_count(), 2) << "the 32nd allocates a chunk of 32";
    for (int i = 33; i < 64; ++i)
        h.insert(as_ptr(100 + i));
    EXPECT_EQ(h.chunk_count(), 2);
    h.insert(as_ptr(500));
    EXPECT_EQ(h.chunk_count(), 3) << "the 64th allocates a chunk of 64";

    h.remove();  // 63 left: the last slot leaves the third chunk, which is kept
    EXPECT_EQ(h.chunk_count(), 3);
    while (h.size() > 31)
        h.remove();
    EXPECT_EQ(h.chunk_count(), 2) << "the third goes when the last slot leaves the second";
    while (!h.empty())
        h.remove();
    EXPECT_EQ(h.chunk_count(), 2);
    h.clear();
    EXPECT_EQ(h.chunk_count(), 1);
}

TEST(Heap, RegrowsAfterShrinkingAndAfterClear)
{
    KLN3_simple_heap h(ascending);
    for (int round = 0; round < 3; ++round) {
        for (int i = 200; i > 0; --i)
            h.insert(as_ptr(i));
        for (int i = 1; i <= 150; ++i)
            ASSERT_EQ(as_int(h.remove()), i);
        for (int i = 0; i < 100; ++i)
            h.insert(as_ptr(1000 + i));
        std::vector<std::intptr_t> expected;
        for (int i = 151; i <= 200; ++i)
            expected.push_back(i);
        for (int i = 0; i < 100; ++i)
            expected.push_back(1000 + i);
        EXPECT_EQ(drain(h), expected);
        h.clear();
        EXPECT_TRUE(h.empty());
    }
}

TEST(Heap, EqualElementsAllComeOutOnce)
{
    KLN3_simple_heap h(all_equal);
    for (int i = 1; i <= 100; ++i)
        h.insert(as_ptr(i));
    std::vector<std::intptr_t> out = drain(h);
    std::sort(out.begin(), out.end());
    for (int i = 1; i <= 100; ++i)
        EXPECT_EQ(out[i - 1], i);
}

TEST(Heap, ListElementsCopiesInStorageOrder)
{
    KLN3_simple_heap h(ascending);
    for (int v : {5, 4, 3, 2, 1})
        h.insert(as_ptr(v));
    void* out[5] = {};
    EXPECT_EQ(h.list_elements(2, out), 5u);
    EXPECT_EQ(as_int(out[0]), 1) << "position 1 is the root";
    EXPECT_NE(out[1], nullptr);
    EXPECT_EQ(out[2], nullptr) << "only two written";
    EXPECT_EQ(h.list_elements(0, nullptr), 5u);
    EXPECT_EQ(h.list_elements(10, out), 5u);
    std::vector<std::intptr_t> listed;
    for (void* p : out)
        listed.push_back(as_int(p));
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::intptr_t>{1, 2, 3, 4, 5}));
}

TEST(Heap, HeapifyRestoresOrderAfterKeysChange)
{
    std::vector<int> keys(200);
    for (int i = 0; i < 200; ++i)
        keys[i] = i;
    KLN3_heap h(&keys, by_key);
    for (int i = 0; i < 200; ++i)
        h.insert(as_ptr(i));
    for (int i = 0; i < 200; ++i)
        keys[i] = (i * 73) % 200;  // a permutation of the keys
    h.heapify();
    std::vector<int> out_keys;
    while (!h.empty())
        out_keys.push_back(keys[as_int(h.remove())]);
    EXPECT_TRUE(std::is_sorted(out_keys.begin(), out_keys.end()));
    EXPECT_EQ(out_keys.size(), 200u);
}

TEST(HeapSort, SortsThroughAHeapAndLeavesShortArraysAlone)
{
    void* none[1] = {as_ptr(9)};
    KLN3_heap_sort(none, 0, ascending);
    KLN3_heap_sort(none, 1, ascending);
    EXPECT_EQ(as_int(none[0]), 9);

    std::vector<void*> a;
    for (int v : {7, 3, 9, 1, 3, 8, 0, 40, 2})
        a.push_back(as_ptr(v));
    KLN3_heap_sort(a.data(), static_cast<int>(a.size()), ascending);
    std::vector<std::intptr_t> got;
    for (void* p : a)
        got.push_back(as_int(p));
    EXPECT_EQ(got, (std::vector<std::intptr_t>{0, 1, 2, 3, 3, 7, 8, 9, 40}));

    std::vector<int> keys = {50, 10, 40, 20, 30};
    std::vector<void*> idx = {as_ptr(0), as_ptr(1), as_ptr(2), as_ptr(3), as_ptr(4)};
    KLN3_heap_sort_with_context(idx.data(), 5, &keys, by_key);
    std::vector<std::intptr_t> order;
    for (void* p : idx)
        order.push_back(as_int(p));
    EXPECT_EQ(order, (std::vector<std::intptr_t>{1, 3, 4, 2, 0}));
}

TEST(SortDoubles, SmallRangeDescends)
{
    double v[] = {1, 3, 2};
    KLN3_sort_doubles(v + 3, v);
    EXPECT_EQ(v[0], 3);
    EXPECT_EQ(v[1], 2);
    EXPECT_EQ(v[2], 1);
    double one[] = {4};
    KLN3_sort_doubles(one + 1, one);
    KLN3_sort_doubles(one, one);
    EXPECT_EQ(one[0], 4);
}

TEST(SortDoubles, LongRangesDescendAndKeepTheirValues)
{
    std::mt19937 rng(7);
    for (int n : {36, 37, 100, 1000, 5000}) {
        for (int spread : {3, 1000000}) {  // many equal values, then few
            std::vector<double> v(n);
            for (double& x : v)
                x = static_cast<double>(rng() % spread) - spread / 2;
            std::vector<double> expected = v;
            std::sort(expected.begin(), expected.end(), std::greater<double>());
            KLN3_sort_doubles(v.data() + n, v.data());
            EXPECT_EQ(v, expected) << n << " values, spread " << spread;
        }
    }
    std::vector<double> same(500, 1.5);
    KLN3_sort_doubles(same.data() + same.size(), same.data());
    EXPECT_EQ(same, std::vector<double>(500, 1.5));
}

TEST(SortDoubles, EqualValuesEndUpInTheSamePermutationEveryCall)
{
    // Doubles that compare equal but differ in sign (+0 and -0) show the
    // permutation of equal values.
    std::vector<double> input(300);
    for (int i = 0; i < 300; ++i)
        input[i] = i % 3 == 0 ? 0.0 : (i % 3 == 1 ? -0.0 : static_cast<double>(i % 7));
    std::vector<double> a = input, b = input;
    KLN3_sort_doubles(a.data() + a.size(), a.data());
    KLN3_sort_doubles(b.data() + b.size(), b.data());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i], b[i]);
        EXPECT_EQ(std::signbit(a[i]), std::signbit(b[i])) << i;
    }
}

} // namespace
