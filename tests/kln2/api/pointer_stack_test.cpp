#include "kln2/api/pointer_stack.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> values(const KLN2_pointer_stack& s) {
    std::vector<int> v;
    for (int i = 0; i < s.count(); ++i)
        v.push_back(*static_cast<int*>(s.at(i)));
    return v;
}

TEST(PointerStack, GrowsOnTheHeapKeepingItsOrder) {
    std::vector<int> items(300);
    KLN2_pointer_stack s;
    for (int i = 0; i < 300; ++i) {
        items[static_cast<std::size_t>(i)] = i;
        s.push(&items[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(s.capacity(), 512);
    EXPECT_EQ(s.count(), 300);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(*static_cast<int*>(s.at(i)), 299 - i);
}

TEST(PointerStack, RemovePopsDownToTheEntry) {
    int a = 1, b = 2, c = 3, d = 4;
    KLN2_pointer_stack s;
    s.push(&a);
    s.push(&b);
    s.push(&c);
    s.push(&d);
    s.remove(&b);
    EXPECT_EQ(values(s), std::vector<int>{1});
    int absent = 9;
    s.push(&c);
    s.remove(&absent);  // not on the stack: everything goes
    EXPECT_TRUE(s.empty());
}

TEST(PointerStack, RemoveAllKeepsTheOthersInOrderAndPushOnceIgnoresRepeats) {
    int a = 1, b = 2, c = 3;
    KLN2_pointer_stack s;
    s.push(&a);
    s.push(&b);
    s.push(&a);
    s.push(&c);
    s.remove_all(&a);
    EXPECT_EQ(values(s), (std::vector<int>{3, 2}));
    s.push_once(&b);
    EXPECT_EQ(s.count(), 2);
    EXPECT_TRUE(s.contains(&c));
    EXPECT_FALSE(s.contains(&a));
}

} // namespace
