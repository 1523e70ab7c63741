// Marking flags and the binary heap.

#include "v6n/model/flag.h"
#include "v6n/model/heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "v6n/geometry/world.h"
#include "v6n/model/base.h"

namespace {

class Flags : public testing::Test {
protected:
    V6N_BASE base{nullptr};
    VZ_world* world = base.world()->vzworld();
};

TEST_F(Flags, TheLowestFreeBitIsBookedAndReused)
{
    auto* first = new V6N_flag(world);
    V6N_flag second(world);
    EXPECT_EQ(first->bit(), 1u);
    EXPECT_EQ(second.bit(), 2u);
    EXPECT_TRUE(first->is_booked());
    delete first;
    V6N_flag third(world);
    EXPECT_EQ(third.bit(), 1u) << "a released bit is taken again at once";
    EXPECT_EQ(world->flag_booking(), 3u);
}

TEST_F(Flags, ReleasingAllMakesTheNextBookingTakeBitOne)
{
    V6N_flag a(world), b(world);
    V6N_check_all_flags_released(world);
    V6N_flag c(world);
    EXPECT_EQ(c.bit(), 1u);
}

TEST_F(Flags, ACopyDoesNotReleaseTheBooking)
{
    V6N_flag a(world);
    { V6N_flag copy(a); EXPECT_EQ(copy.bit(), a.bit()); }
    EXPECT_TRUE(a.is_booked()) << "only the booking flag returns its bit";
}

TEST_F(Flags, ThirtyThreeFlagsLeaveTheLastWithoutABit)
{
    std::vector<std::unique_ptr<V6N_flag>> flags;
    for (int i = 0; i < 32; ++i)
        flags.emplace_back(new V6N_flag(world));
    V6N_flag extra(world);
    EXPECT_EQ(extra.bit(), 0u);
    V6N_flag_set marks(world);
    marks.set_flag(extra);
    EXPECT_TRUE(marks.is_reset()) << "a flag without a bit marks nothing";
    EXPECT_FALSE(marks.flag(extra));
}

TEST_F(Flags, FlagSetsAreBitArithmetic)
{
    V6N_flag one(world), two(world), three(world);
    V6N_flag_set s(world);
    s.set_flag(one);
    s.set_flag(three);
    EXPECT_TRUE(s.flag(one));
    EXPECT_TRUE(s == three);
    EXPECT_TRUE(s != two);
    EXPECT_FALSE(s.is_reset());
    EXPECT_TRUE(s.is_booked());
    s.toggle_flag(one);
    EXPECT_FALSE(s.flag(one));
    s.reset_flag(three);
    EXPECT_TRUE(s.is_reset());
    s.set_flag(two);
    s.reset_all();
    EXPECT_TRUE(s.is_reset());
}

int compare_ints(void* a, void* b)
{
    const int x = *static_cast<int*>(a), y = *static_cast<int*>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

int never(void*, void*)
{
    return 0;
}

TEST(Heap, ReturnsAThousandElementsInOrderThroughItsBlocks)
{
    std::vector<int> values(1000);
    for (int i = 0; i < 1000; ++i)
        values[i] = i;
    std::mt19937 random(20240611);
    std::shuffle(values.begin(), values.end(), random);
    V6N_simple_heap heap(compare_ints);
    for (int& v : values)
        heap.insert(&v);
    EXPECT_EQ(heap.count(), 1000u);
    ASSERT_EQ(heap.block_count(), 6);
    const std::uint64_t sizes[6] = {32, 32, 64, 128, 256, 512};
    for (int b = 0; b < 6; ++b)
        EXPECT_EQ(heap.block_capacity(b), sizes[b]);
    for (int expected = 0; expected < 1000; ++expected) {
        int* v = static_cast<int*>(heap.remove());
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(*v, expected);
    }
    EXPECT_EQ(heap.remove(), nullptr);
    EXPECT_EQ(heap.block_count(), 2) << "the second block stays for the next growth";
    heap.clear();
    EXPECT_EQ(heap.block_count(), 1);
    int again[40];
    for (int i = 0; i < 40; ++i) {
        again[i] = 40 - i;
        heap.insert(&again[i]);
    }
    EXPECT_EQ(*static_cast<int*>(heap.remove()), 1) << "the heap works again after clear";
}

TEST(Heap, SwingingAroundABlockBoundaryKeepsOrder)
{
    V6N_simple_heap heap(compare_ints);
    std::vector<int> values(200);
    for (int i = 0; i < 200; ++i)
        values[i] = (i * 37) % 200;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 40; ++i)
            heap.insert(&values[i + round * 40]);
        int last = -1;
        for (int i = 0; i < 20; ++i) {
            int* v = static_cast<int*>(heap.remove());
            EXPECT_GE(*v, last);
            last = *v;
        }
    }
    EXPECT_EQ(heap.count(), 60u);
}

TEST(Heap, EqualElementsComeOutEachOnce)
{
    V6N_simple_heap heap(never);
    int items[100];
    for (int& i : items)
        heap.insert(&i);
    std::vector<int*> out;
    while (void* p = heap.remove())
        out.push_back(static_cast<int*>(p));
    std::sort(out.begin(), out.end());
    ASSERT_EQ(out.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(out[i], &items[i]);
}

int compare_doubles(double* a, double* b)
{
    return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

TEST(Heap, TypedHeapsHandOutTheirType)
{
    V6N_typed_heap<double> heap(compare_doubles);
    double a = 2.5, b = -1.0, c = 0.5;
    heap.insert(&a);
    heap.insert(&b);
    heap.insert(&c);
    EXPECT_EQ(heap.remove(), &b);
    EXPECT_EQ(heap.remove(), &c);
    EXPECT_EQ(heap.remove(), &a);
}

} // namespace
