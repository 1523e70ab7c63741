#include "kln2/nodes/heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <random>
#include <vector>

namespace {

struct keyed : KLN2_heap_object {
    explicit keyed(double k) : key(k) {}
    double key;
};

// The first object may stay below the second when its key is larger: the
// smallest key is handed out first.
bool larger_key(KLN2_heap_object* a, KLN2_heap_object* b) {
    return static_cast<keyed*>(a)->key > static_cast<keyed*>(b)->key;
}

TEST(Heap, LevelsDoubleAndAreKept) {
    KLN2_heap heap(larger_key);
    std::deque<keyed> objects;
    for (double k : {5, 4, 3, 2, 1})
        objects.emplace_back(k);
    for (auto& o : objects)
        heap.insert(&o, nullptr);
    EXPECT_EQ(heap.level_count(), 3);
    EXPECT_EQ(static_cast<keyed*>(heap.item(0))->key, 1.0);
    while (heap.pop_top() != nullptr) {
    }
    for (auto& o : objects)
        heap.insert(&o, nullptr);
    EXPECT_EQ(heap.level_count(), 3);
    while (heap.pop_top() != nullptr) {
    }
    EXPECT_EQ(heap.count(), 0);
    EXPECT_EQ(heap.pop_top(), nullptr);
}

TEST(Heap, PopsInAscendingKeyOrderWithRemovalsFromTheMiddle) {
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<double> key(-100.0, 100.0);
    for (int round = 0; round < 20; ++round) {
        KLN2_heap heap(larger_key);
        std::deque<keyed> objects;
        const int n = 1 + round * 7;
        for (int i = 0; i < n; ++i)
            objects.emplace_back(key(random));
        for (auto& o : objects)
            heap.insert(&o, nullptr);
        // Take out every third object from wherever it sits.
        std::vector<double> kept;
        for (int i = 0; i < n; ++i) {
            if (i % 3 == 0) {
                ASSERT_TRUE(heap.remove(&objects[i]));
                EXPECT_EQ(objects[i].heap_position, -1);
                EXPECT_FALSE(heap.remove(&objects[i]));
            } else {
                kept.push_back(objects[i].key);
            }
        }
        std::sort(kept.begin(), kept.end());
        std::vector<double> popped;
        while (KLN2_heap_object* o = heap.pop_top()) {
            EXPECT_EQ(o->heap_position, -1);
            popped.push_back(static_cast<keyed*>(o)->key);
        }
        EXPECT_EQ(popped, kept);
    }
}

TEST(Heap, ClearDeletesTheObjectsItHolds) {
    KLN2_heap heap(larger_key);
    for (int i = 0; i < 10; ++i)
        heap.insert(new keyed(i), nullptr);  // owned by the heap until cleared
    heap.clear();
    EXPECT_EQ(heap.count(), 0);
    EXPECT_EQ(heap.item(0), nullptr);
}

} // namespace

namespace {

template <class Heap, class Object>
std::vector<double> pop_keys(Heap& heap) {
    std::vector<double> out;
    while (KLN2_heap_object* top = heap.pop_top()) {
        auto* o = static_cast<Object*>(top);
        EXPECT_EQ(o->heap_position, -1);
        out.push_back(static_cast<double>(o->key));
        delete o;
    }
    return out;
}

} // namespace

TEST(HeapKinds, BondAndDimensionHeapsHandOutTheSmallestKeyFirst) {
    const std::vector<double> keys = {5.0, -1.0, 3.0, 3.0, 0.5, 9.0, 2.0};
    std::vector<double> ascending = keys;
    std::sort(ascending.begin(), ascending.end());

    KLN2_h_heap h;
    KLN2_d_heap d;
    for (double k : keys) {
        h.insert(new KLN2_h_heap_object(nullptr, k), nullptr);
        d.insert(new KLN2_d_heap_object(nullptr, k), nullptr);
    }
    ASSERT_NE(h.first_level(), nullptr);
    EXPECT_EQ(h.first_level()->capacity(), 1);
    EXPECT_EQ(h.last_level()->capacity(), 4);
    EXPECT_EQ(static_cast<KLN2_h_heap_object*>(h.item(0))->key, -1.0);
    EXPECT_EQ((pop_keys<KLN2_h_heap, KLN2_h_heap_object>(h)), ascending);
    EXPECT_EQ((pop_keys<KLN2_d_heap, KLN2_d_heap_object>(d)), ascending);
    EXPECT_EQ(h.last_level(), h.first_level());
}

TEST(HeapKinds, RowHeapHandsOutTheLargestKeyFirstThroughItsOwnComparison) {
    std::mt19937 random(20261218u);
    std::uniform_int_distribution<int> pick(-50, 50);
    KLN2_row_heap heap;
    std::vector<double> keys;
    std::vector<KLN2_row_heap_object*> objects;
    for (int i = 0; i < 40; ++i) {
        const int k = pick(random);
        keys.push_back(k);
        objects.push_back(new KLN2_row_heap_object(&keys, k));
        heap.insert(objects.back(), nullptr);
    }
    // Take a few out of the middle first; the order of the rest stays.
    for (int i : {3, 17, 29}) {
        EXPECT_TRUE(heap.remove(objects[static_cast<std::size_t>(i)]));
        EXPECT_FALSE(heap.remove(objects[static_cast<std::size_t>(i)]));
        keys.erase(std::find(keys.begin(), keys.end(), static_cast<double>(objects[static_cast<std::size_t>(i)]->key)));
        delete objects[static_cast<std::size_t>(i)];
    }
    std::sort(keys.begin(), keys.end(), std::greater<>());
    EXPECT_EQ((pop_keys<KLN2_row_heap, KLN2_row_heap_object>(heap)), keys);

    KLN2_row_heap_object a(nullptr, 4);
    KLN2_row_heap_object b(nullptr, 4);
    KLN2_row_heap_object c(nullptr, 7);
    EXPECT_TRUE(KLN2_row_heap::precedes(&a, &b));
    EXPECT_TRUE(KLN2_row_heap::precedes(&c, &a));
    EXPECT_FALSE(KLN2_row_heap::precedes(&a, &c));
}
