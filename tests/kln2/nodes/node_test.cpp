#include "kln2/nodes/node.h"

#include "kln2/nodes/flag.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> work_values(const KLN2_node_list& list) {
    std::vector<int> out;
    const KLN2_node* n = list.head();
    if (n == nullptr)
        return out;
    do {
        out.push_back(n->work_value);
        n = n->next();
    } while (n != list.head());
    return out;
}

// Nodes numbered 1..count at the list's head in reverse, so read in order.
void fill(KLN2_node_list& list, int count) {
    for (int i = count; i >= 1; --i)
        (new KLN2_node(&list, nullptr))->work_value = i;
}

TEST(NodeList, LinkingAtTheHeadAndBeforeANode) {
    KLN2_node_list list;
    fill(list, 3);
    EXPECT_EQ(work_values(list), (std::vector<int>{1, 2, 3}));
    KLN2_node* second = list.head()->next();
    (new KLN2_node(nullptr, nullptr, second))->work_value = 9;
    EXPECT_EQ(work_values(list), (std::vector<int>{1, 9, 2, 3}));
    EXPECT_EQ(KLN2_count_circular_list(&list), 4);
    list.delete_all();
    EXPECT_TRUE(list.empty());
}

TEST(NodeList, MovingNodes) {
    KLN2_node_list a, b;
    fill(a, 3);
    KLN2_node* first = a.head();
    first->move_to_list(&a, nullptr);  // own list, no position: stays
    EXPECT_EQ(work_values(a), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(first->move_to_list_tail(), first);
    EXPECT_EQ(work_values(a), (std::vector<int>{2, 3, 1}));
    a.tail()->move_to_list_head();
    EXPECT_EQ(work_values(a), (std::vector<int>{1, 2, 3}));

    // Detaching leaves the list consistent.
    KLN2_node* middle = a.head()->next();
    middle->move_to_list(nullptr, nullptr);
    EXPECT_EQ(middle->list(), nullptr);
    EXPECT_EQ(middle->next(), nullptr);
    EXPECT_EQ(work_values(a), (std::vector<int>{1, 3}));
    delete middle;

    fill(b, 2);
    a.append_all_to(&b);
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(work_values(b), (std::vector<int>{1, 2, 1, 3}));
    b.append_all_to(&b);
    EXPECT_EQ(KLN2_count_circular_list(&b), 4);
    b.move_all_to(&a);  // reverses
    EXPECT_EQ(work_values(a), (std::vector<int>{3, 1, 2, 1}));
    EXPECT_EQ(a.number_nodes(10), 14);
    EXPECT_EQ(work_values(a), (std::vector<int>{11, 12, 13, 14}));
    a.clear_work_values();
    EXPECT_EQ(work_values(a), (std::vector<int>{0, 0, 0, 0}));
    a.delete_all();
}

TEST(NodeList, TheLastNodeOfAListCanBeDetachedAndAListDetachesItsNodes) {
    KLN2_node_list list;
    KLN2_node* only = new KLN2_node(&list, nullptr);
    only->move_to_list(nullptr, nullptr);
    EXPECT_TRUE(list.empty());
    only->move_to_list(&list, nullptr);
    auto* other = new KLN2_node_list;
    KLN2_node* kept = new KLN2_node(other, nullptr);
    delete other;
    EXPECT_EQ(kept->list(), nullptr);
    delete kept;
    list.delete_all();
}

TEST(NodeList, DestroyingAWalkListDetachesItsNodes) {
    auto* walk = new KLN2_node_list;
    KLN2_node* a = new KLN2_node(walk, nullptr);
    KLN2_node* b = new KLN2_node(walk, nullptr);
    KLN2_destroy_node_list(walk);
    KLN2_destroy_node_list(nullptr);
    for (KLN2_node* n : {a, b}) {
        EXPECT_EQ(n->list(), nullptr);
        delete n;
    }
}

TEST(NodeList, ClearMarksClearsOnlyTheFlagsBit) {
    KLN2_flag_pool pool;
    KLN2_auto_flag a(&pool);
    KLN2_auto_flag b(&pool);
    KLN2_node_list list;
    fill(list, 3);
    KLN2_node* n = list.head();
    for (int i = 0; i < 3; ++i, n = n->next()) {
        a.set_mark(n);
        b.set_mark(n);
    }
    list.clear_marks(a);
    n = list.head();
    for (int i = 0; i < 3; ++i, n = n->next()) {
        EXPECT_FALSE(a.is_marked(n));
        EXPECT_TRUE(b.is_marked(n));
    }
    list.delete_all();
}

} // namespace
