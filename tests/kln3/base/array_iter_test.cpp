#include "kln3/base/array_iter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

template <typename It>
std::vector<void*> visit(It& it)
{
    std::vector<void*> seen;
    for (it.first(); it.cur(); it.next())
        seen.push_back(it.cur());
    return seen;
}

TEST(ArrayIter, WalksToTheTerminatorAndStaysThere)
{
    int a, b, c;
    void* array[] = {&a, &b, &c, nullptr};
    KLN3_array_iter it(array);
    EXPECT_EQ(visit(it), (std::vector<void*>{&a, &b, &c}));
    EXPECT_EQ(it.cur(), nullptr);
    it.next();
    ++it;
    EXPECT_EQ(static_cast<void*>(it), nullptr);
    it.first();
    EXPECT_EQ(it.cur(), &a);

    KLN3_array_iter copy(it);
    ++copy;
    EXPECT_EQ(copy.cur(), &b);
    EXPECT_EQ(it.cur(), &a) << "a copy moves on its own";
}

TEST(ArrayIter, EmptyArrayEndsAtOnce)
{
    void* array[] = {nullptr};
    KLN3_array_iter it(array);
    EXPECT_EQ(it.cur(), nullptr);
    it.next();
    EXPECT_EQ(it.cur(), nullptr);
    EXPECT_TRUE(visit(it).empty());
}

TEST(SmallArrayIter, NullAmongTheSlotsEndsTheWalkEarly)
{
    int a, b, d;
    KLN3_small_array_iter it(&a, &b, nullptr, &d, nullptr, nullptr);
    EXPECT_EQ(visit(it), (std::vector<void*>{&a, &b}));
}

TEST(SmallArrayIter, SixFullSlotsEndOnTheSeventh)
{
    int v[6];
    KLN3_small_array_iter it(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    EXPECT_EQ(visit(it).size(), 6u);
    ++it;
    EXPECT_EQ(static_cast<void*>(it), nullptr);

    KLN3_small_array_iter empty;
    EXPECT_TRUE(visit(empty).empty());

    it.first();
    ++it;
    KLN3_small_array_iter copy(it);
    EXPECT_EQ(copy.cur(), &v[1]) << "the copy keeps the position";
    KLN3_small_array_iter assigned;
    assigned = it;
    EXPECT_EQ(assigned.cur(), &v[1]);
}

} // namespace
