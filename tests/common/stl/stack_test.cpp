#include "common/stl/stack.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Orvane::ORVANE_LIB::zq_stl::v1::X1::stack;

// Pushes 0, 1, ..., n-1 (n-1 is then the most recent element).
template <std::size_t N>
void fill(stack<int, N>& s, int n)
{
    for (int i = 0; i < n; ++i)
        s.push(i);
}

// The elements from the most recent to the oldest, as a forward walk sees them.
template <typename S>
std::vector<int> walk(const S& s)
{
    return std::vector<int>(s.begin(), s.end());
}

std::vector<int> descending(int n)
{
    std::vector<int> v;
    for (int i = n - 1; i >= 0; --i)
        v.push_back(i);
    return v;
}

TEST(Stack, NewStackIsEmptyAndInline)
{
    stack<int> s;
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.size(), 0);
    EXPECT_EQ(s.capacity(), 128u);
    EXPECT_EQ(s.begin(), s.end());
    EXPECT_EQ(stack<int>::max_size(), 2147483647u);
}

TEST(Stack, ForwardWalkGoesFromNewestAndReverseWalkFromOldest)
{
    stack<int> s;
    fill(s, 5);
    EXPECT_EQ(walk(s), (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(std::vector<int>(s.rbegin(), s.rend()), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(s.top(), 4);
    EXPECT_EQ(s.bottom(), 0);
    EXPECT_EQ(s[0], 4);
    EXPECT_EQ(s[4], 0);
}

TEST(Stack, OverflowMovesToHeapDoublingAndKeepsOrder)
{
    stack<int> s;
    fill(s, 128);
    EXPECT_EQ(s.capacity(), 128u);
    s.push(128);
    EXPECT_EQ(s.capacity(), 256u);
    EXPECT_EQ(s.size(), 129);
    EXPECT_EQ(s.top(), 128);
    EXPECT_EQ(s.bottom(), 0);
    EXPECT_EQ(walk(s), descending(129));
    for (int i = 129; i < 257; ++i)
        s.push(i);
    EXPECT_EQ(s.capacity(), 512u);
    EXPECT_EQ(walk(s), descending(257));
}

TEST(Stack, PushingAnElementOfItselfWhileGrowingCopiesTheValue)
{
    stack<int, 2> s;
    s.push(7);
    s.push(8);
    s.push(s.bottom());  // the reference dies with the inline storage
    EXPECT_EQ(walk(s), (std::vector<int>{7, 8, 7}));
}

TEST(Stack, UninitialisedPushReturnsTheNewTopSlot)
{
    stack<int, 1> s;
    s.push() = 3;
    s.push() = 4;  // grows to the heap
    EXPECT_EQ(s.capacity(), 2u);
    EXPECT_EQ(walk(s), (std::vector<int>{4, 3}));
}

TEST(Stack, PopCopiesTheTopAndReportsAnEmptyStack)
{
    stack<int> s;
    int out = -1;
    EXPECT_FALSE(s.pop(&out));
    EXPECT_EQ(out, -1);
    fill(s, 300);
    EXPECT_TRUE(s.pop(&out));
    EXPECT_EQ(out, 299);
    EXPECT_TRUE(s.pop(nullptr));
    EXPECT_EQ(s.top(), 297);
    EXPECT_EQ(s.capacity(), 512u) << "popping never shrinks the storage";
}

TEST(Stack, ExamineAndReplaceCheckThePosition)
{
    stack<int> s;
    fill(s, 3);
    int out = -1;
    EXPECT_TRUE(s.examine(nullptr, 0));
    EXPECT_TRUE(s.examine(&out, 2));
    EXPECT_EQ(out, 0);
    EXPECT_FALSE(s.examine(&out, 3));
    EXPECT_FALSE(s.examine(&out, -1));
    EXPECT_TRUE(s.replace(40, 0));
    EXPECT_FALSE(s.replace(41, 3));
    EXPECT_FALSE(s.replace(41, -1));
    EXPECT_EQ(walk(s), (std::vector<int>{40, 1, 0}));
}

TEST(Stack, RemoveTakesTheMostRecentEqualElementAndKeepsOrder)
{
    stack<int> s;
    for (int v : {1, 2, 9, 3, 9, 4})
        s.push(v);
    EXPECT_TRUE(s.contains(9));
    EXPECT_TRUE(s.remove(9));
    EXPECT_EQ(walk(s), (std::vector<int>{4, 3, 9, 2, 1}));
    EXPECT_TRUE(s.remove(1));  // the oldest
    EXPECT_TRUE(s.remove(4));  // the top
    EXPECT_EQ(walk(s), (std::vector<int>{3, 9, 2}));
    EXPECT_FALSE(s.remove(42));
    EXPECT_FALSE(s.contains(42));
    stack<int> empty;
    EXPECT_FALSE(empty.remove(0));
}

TEST(Stack, RemoveWorksOnAHeapStack)
{
    stack<int, 4> s;
    fill(s, 10);
    EXPECT_TRUE(s.remove(5));
    EXPECT_EQ(walk(s), (std::vector<int>{9, 8, 7, 6, 4, 3, 2, 1, 0}));
    EXPECT_EQ(s.bottom(), 0);
}

TEST(Stack, ClearKeepsTheStorage)
{
    stack<int> s;
    fill(s, 200);
    s.clear();
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.capacity(), 256u);
    s.push(5);
    EXPECT_EQ(s.top(), 5);
    EXPECT_EQ(s.bottom(), 5);
}

TEST(Stack, ReserveGrowsToExactlyTheRequest)
{
    stack<int> s;
    fill(s, 3);
    s.reserve(100);
    EXPECT_EQ(s.capacity(), 128u);
    s.reserve(300);
    EXPECT_EQ(s.capacity(), 300u);
    EXPECT_EQ(walk(s), descending(3));
}

TEST(Stack, ShrinkToFitReturnsInlineOrToAnExactBlock)
{
    struct Case {
        int pushed;
        int kept;
        std::uint64_t capacity_after;
    };
    const Case cases[] = {
        {300, 100, 128},  // back to the inline buffer
        {600, 300, 300},  // an exact heap block
        {50, 50, 128},    // inline already: nothing happens
        {129, 128, 128},  // exactly N fits inline
        {256, 256, 256},  // count equals capacity: nothing happens
    };
    for (const Case& c : cases) {
        stack<int> s;
        fill(s, c.pushed);
        for (int i = c.kept; i < c.pushed; ++i)
            s.pop(nullptr);
        s.shrink_to_fit();
        EXPECT_EQ(s.capacity(), c.capacity_after) << c.pushed << " -> " << c.kept;
        EXPECT_EQ(walk(s), descending(c.kept));
        s.push(-1);
        EXPECT_EQ(s.top(), -1);
        EXPECT_EQ(s.bottom(), 0);
    }
}

TEST(Stack, CopyConstructionSizesTheCopyToTheSource)
{
    stack<int> big;
    fill(big, 200);
    stack<int> copy(big);
    EXPECT_EQ(copy.capacity(), 200u);
    EXPECT_EQ(walk(copy), descending(200));
    copy.push(200);  // the copy is independent of its source
    EXPECT_EQ(copy.capacity(), 400u);
    EXPECT_EQ(big.size(), 200);

    stack<int> small;
    fill(small, 10);
    stack<int> small_copy(small);
    EXPECT_EQ(small_copy.capacity(), 128u);
    EXPECT_EQ(walk(small_copy), descending(10));
}

TEST(Stack, AssignmentGrowsButNeverShrinks)
{
    stack<int> target;
    target.reserve(500);
    stack<int> ten;
    fill(ten, 10);
    target = ten;
    EXPECT_EQ(target.capacity(), 500u);
    EXPECT_EQ(walk(target), descending(10));

    stack<int> inline_target;
    stack<int> big;
    fill(big, 300);
    inline_target = big;
    EXPECT_EQ(inline_target.capacity(), 300u);
    EXPECT_EQ(walk(inline_target), descending(300));

    const stack<int>& self = inline_target;
    inline_target = self;
    EXPECT_EQ(walk(inline_target), descending(300));
}

// The one class-type instance: one inline slot, elements compared with their
// own operator==.
struct relation {
    int a = 0;
    int b = 0;
    bool operator==(const relation& o) const { return a == o.a && b == o.b; }
};

TEST(Stack, SingleSlotInstanceOfAClassMovesToHeapOnSecondPush)
{
    stack<relation, 1> s;
    s.push({1, 2});
    EXPECT_EQ(s.capacity(), 1u);
    s.push({3, 4});
    EXPECT_EQ(s.capacity(), 2u);
    s.push({5, 6});
    EXPECT_EQ(s.capacity(), 4u);
    EXPECT_TRUE(s.contains({3, 4}));
    EXPECT_FALSE(s.contains({3, 5}));
    EXPECT_TRUE(s.remove({3, 4}));
    EXPECT_EQ(s.top(), (relation{5, 6}));
    EXPECT_EQ(s.bottom(), (relation{1, 2}));
    s.pop(nullptr);
    s.shrink_to_fit();
    EXPECT_EQ(s.capacity(), 1u);
    EXPECT_EQ(s.top(), (relation{1, 2}));
}

TEST(Stack, PointerInstancesHoldPointers)
{
    int values[3] = {1, 2, 3};
    stack<int*> s;
    for (int& v : values)
        s.push(&v);
    int* out = nullptr;
    EXPECT_TRUE(s.pop(&out));
    EXPECT_EQ(out, &values[2]);
    EXPECT_TRUE(s.remove(&values[0]));
    EXPECT_EQ(s.size(), 1);
    EXPECT_EQ(s.top(), &values[1]);
}

} // namespace
