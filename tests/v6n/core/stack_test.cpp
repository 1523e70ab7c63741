#include "v6n/core/stack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "v6n/counting_memory.h"

namespace {

void* p(std::uintptr_t i) { return reinterpret_cast<void*>(i); }

// The entries from the top down, read through examine.
std::vector<std::uintptr_t> contents(const VZ_stack& s)
{
    std::vector<std::uintptr_t> out;
    for (int d = 0; d < s.size(); ++d) {
        void* e = nullptr;
        EXPECT_TRUE(s.examine(&e, d));
        out.push_back(reinterpret_cast<std::uintptr_t>(e));
    }
    return out;
}

std::vector<std::uintptr_t> iterated(const VZ_stack& s)
{
    std::vector<std::uintptr_t> out;
    for (VZ_stack_iter it(&s); it.cur(); ++it)
        out.push_back(reinterpret_cast<std::uintptr_t>(it.cur()));
    return out;
}

std::vector<std::uintptr_t> range(std::uintptr_t from_top, std::uintptr_t to_bottom)
{
    std::vector<std::uintptr_t> out;
    for (std::uintptr_t i = from_top; i >= to_bottom; --i)
        out.push_back(i);
    return out;
}

TEST(Stack, ShortStacksNeverAllocate)
{
    counting_memory memory;
    VZ_stack s;
    for (std::uintptr_t i = 1; i <= 8; ++i)
        s.push(p(i));
    EXPECT_EQ(counting_memory::counts().allocate_array, 0);
    EXPECT_EQ(contents(s), range(8, 1));
}

TEST(Stack, SpareChunkAvoidsReallocation)
{
    counting_memory memory;
    {
        VZ_stack s;
        for (std::uintptr_t i = 1; i <= 9; ++i)
            s.push(p(i));
        ASSERT_EQ(counting_memory::counts().allocate_array, 1);
        EXPECT_EQ(counting_memory::counts().array_sizes[0], 8u + 16u + 8u * 16u) << "a chunk of 16";
        while (s.pop(nullptr)) {
        }
        EXPECT_EQ(counting_memory::counts().deallocate_array, 0) << "the emptied chunk is the spare";
        for (std::uintptr_t i = 1; i <= 9; ++i)
            s.push(p(i));
        EXPECT_EQ(counting_memory::counts().allocate_array, 1);
        // Swinging across the boundary does not allocate either.
        for (int k = 0; k < 5; ++k) {
            s.pop(nullptr);
            s.push(p(9));
        }
        EXPECT_EQ(counting_memory::counts().allocate_array, 1);
    }
    EXPECT_EQ(counting_memory::live(), 0);
}

TEST(Stack, DeepStackKeepsOrderAcrossChunks)
{
    counting_memory memory;
    {
        VZ_stack s;
        for (std::uintptr_t i = 1; i <= 300; ++i)
            s.push(p(i));
        EXPECT_EQ(s.size(), 300);
        EXPECT_EQ(contents(s), range(300, 1));
        EXPECT_EQ(iterated(s), range(300, 1));
        // Chunks of 16, 32, 64, 128, 256.
        EXPECT_EQ(counting_memory::counts().allocate_array, 5);
        void* out = nullptr;
        for (std::uintptr_t i = 300; i >= 1; --i) {
            ASSERT_TRUE(s.pop(&out));
            ASSERT_EQ(out, p(i));
        }
        EXPECT_FALSE(s.pop(&out));
    }
    EXPECT_EQ(counting_memory::live(), 0);
}

TEST(Stack, EmptyAndOutOfRangeLeaveOutputUntouched)
{
    VZ_stack s;
    void* out = p(77);
    EXPECT_FALSE(s.pop(&out));
    EXPECT_FALSE(s.examine(&out, 0));
    EXPECT_EQ(out, p(77));
    s.push(p(1));
    EXPECT_FALSE(s.examine(&out, 1)) << "depth equal to the size";
    EXPECT_FALSE(s.examine(&out, -1));
    EXPECT_FALSE(s.replace(p(3), 1));
    EXPECT_TRUE(s.replace(p(3), 0));
    EXPECT_TRUE(s.examine(&out, 0));
    EXPECT_EQ(out, p(3));
}

TEST(Stack, RemoveTakesTopmostOccurrence)
{
    VZ_stack s;
    const std::vector<std::uintptr_t> pushes = {1, 2, 5, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (auto v : pushes)
        s.push(p(v));
    EXPECT_TRUE(s.remove(p(5)));
    EXPECT_EQ(contents(s), (std::vector<std::uintptr_t>{12, 11, 10, 9, 8, 7, 6, 4, 3, 5, 2, 1}));
    EXPECT_TRUE(s.remove(p(12)));  // the top
    EXPECT_TRUE(s.remove(p(1)));   // the bottom
    EXPECT_EQ(contents(s), (std::vector<std::uintptr_t>{11, 10, 9, 8, 7, 6, 4, 3, 5, 2}));
    const auto before = contents(s);
    EXPECT_FALSE(s.remove(p(99)));
    EXPECT_EQ(contents(s), before);
    VZ_stack empty;
    EXPECT_FALSE(empty.remove(p(1)));
}

TEST(Stack, IterationStopsAtNullEntry)
{
    VZ_stack s;
    s.push(p(1));
    s.push(nullptr);
    s.push(p(3));
    EXPECT_EQ(iterated(s), (std::vector<std::uintptr_t>{3}));
    VZ_stack_iter it(&s);
    ++it;
    ++it;
    ++it;
    ++it;  // past the end it stays at the end
    EXPECT_EQ(it.cur(), nullptr);
}

TEST(Stack, PopnKeepsChunkAboveFirstAsSpare)
{
    counting_memory memory;
    {
        VZ_stack s;
        for (std::uintptr_t i = 1; i <= 29; ++i)
            s.push(p(i));  // 8 + 16 + 5 in a chunk of 32
        s.popn(10);
        EXPECT_EQ(contents(s), range(19, 1));
        s.popn(s.size());
        EXPECT_TRUE(s.empty());
        EXPECT_EQ(counting_memory::counts().deallocate_array, 1) << "the 32 chunk went, the 16 stays";
        for (std::uintptr_t i = 1; i <= 20; ++i)
            s.push(p(i));
        EXPECT_EQ(counting_memory::counts().allocate_array, 2) << "the spare 16 chunk is reused";
        s.popn(0);
        EXPECT_EQ(s.size(), 20);
    }
    EXPECT_EQ(counting_memory::live(), 0);
}

TEST(Stack, AssignmentReusesChunks)
{
    counting_memory memory;
    {
        VZ_stack big, small;
        for (std::uintptr_t i = 1; i <= 100; ++i)
            big.push(p(i));  // heap chunks 16, 32, 64
        for (std::uintptr_t i = 1; i <= 10; ++i)
            small.push(p(1000 + i));  // heap chunk 16
        const int before = counting_memory::counts().allocate_array;
        small = big;
        EXPECT_EQ(counting_memory::counts().allocate_array - before, 2) << "the 16 chunk is reused";
        EXPECT_EQ(contents(small), range(100, 1));
        EXPECT_EQ(small.size(), 100);
        small.push(p(101));
        EXPECT_EQ(contents(small).front(), 101u);

        // Assigning a shorter stack keeps the chunk that would come next as the
        // spare and frees the others.
        VZ_stack mid;
        for (std::uintptr_t i = 1; i <= 20; ++i)
            mid.push(p(i));  // heap chunk 16
        const int freed = counting_memory::counts().deallocate_array;
        small = mid;
        EXPECT_EQ(counting_memory::counts().deallocate_array - freed, 1) << "64 freed, 32 kept as spare";
        EXPECT_EQ(contents(small), range(20, 1));
        const int taken = counting_memory::counts().allocate_array;
        for (std::uintptr_t i = 21; i <= 40; ++i)
            small.push(p(i));
        EXPECT_EQ(counting_memory::counts().allocate_array, taken) << "the spare 32 chunk is used";

        // An empty stack frees every heap chunk.
        VZ_stack empty;
        small = empty;
        EXPECT_TRUE(small.empty());
        small = small;
        EXPECT_TRUE(small.empty());
    }
    EXPECT_EQ(counting_memory::live(), 0);
}

TEST(Stack, ClearFreesEverything)
{
    counting_memory memory;
    VZ_stack s;
    for (std::uintptr_t i = 1; i <= 50; ++i)
        s.push(p(i));
    s.pop(nullptr);
    s.clear();
    EXPECT_EQ(counting_memory::live(), 0);
    EXPECT_TRUE(s.empty());
    s.push(p(1));
    EXPECT_EQ(contents(s), (std::vector<std::uintptr_t>{1}));
}

// Stable in-place filtering with two cursors, keeping the odd entries.
TEST(Stack, ChunkCursorFiltersInPlace)
{
    VZ_stack s;
    for (std::uintptr_t i = 1; i <= 61; ++i)
        s.push(p(i));
    VZ_stack_chunk_cursor read(&s), write(&s);
    while (read.chunk()) {
        for (; read.first != read.end; ++read.first) {
            if (reinterpret_cast<std::uintptr_t>(*read.first) % 2 == 0)
                continue;
            if (write.first == write.end)
                write.next_chunk();
            *write.first++ = *read.first;
        }
        read.next_chunk();
    }
    if (write.first == write.end)
        write.next_chunk();
    s.popn(write.remaining());
    std::vector<std::uintptr_t> odd;
    for (int i = 61; i >= 1; i -= 2)
        odd.push_back(static_cast<std::uintptr_t>(i));
    EXPECT_EQ(contents(s), odd);

    VZ_stack empty;
    VZ_stack_chunk_cursor none(&empty);
    EXPECT_EQ(none.chunk(), nullptr);
    EXPECT_EQ(none.remaining(), 0);
}

struct V6N_test_thing {};
class test_thing_stack : public VZ_typed_stack<V6N_test_thing> {};

TEST(Stack, TypedStackForwards)
{
    V6N_test_thing things[3];
    test_thing_stack s;
    for (auto& t : things)
        s.push(&t);
    EXPECT_TRUE(s.remove(&things[1]));
    V6N_test_thing* out = nullptr;
    EXPECT_TRUE(s.examine(&out, 1));
    EXPECT_EQ(out, &things[0]);
    EXPECT_TRUE(s.pop(&out));
    EXPECT_EQ(out, &things[2]);
    EXPECT_EQ(s.implementation().size(), 1);
}

} // namespace
