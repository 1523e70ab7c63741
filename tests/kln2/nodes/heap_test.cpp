#include "kln2/nodes/heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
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
