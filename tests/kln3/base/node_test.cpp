#include "kln3/base/node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "system_fixture.h"

namespace {

// A node with a name and a creation number, as the graph's nodes have.
struct named_node : KLN3_node {
    named_node(KLN3_kln_globals& g, KLN3_node_list* l, char name, KLN3_node* before = nullptr)
        : KLN3_node(g, l, before), name(name), number(name)
    {
    }
    int creation_number() const override { return number; }
    void set_creation_number(int n) override { number = n; }
    char name;
    int number;
};

// Counts the owner notifications.
struct counting_list : KLN3_node_list {
    counting_list() : KLN3_node_list("counting") {}
    void node_removed() override { ++removed; }
    int removed = 0;
};

std::string order(const KLN3_node_list& list)
{
    std::string s;
    for (KLN3_node_iter it(&list); it.cur(); ++it)
        s += static_cast<named_node*>(it.cur())->name;
    return s;
}

// The list invariants: a circle in both directions, owned, counted.
void expect_sound(const KLN3_node_list& list)
{
    EXPECT_TRUE(list.check());
    int n = 0;
    for (KLN3_node_iter it(&list); it.cur(); ++it) {
        EXPECT_TRUE(it->check());
        EXPECT_EQ(it->owner(), &list);
        ++n;
    }
    EXPECT_EQ(n, list.count());
    EXPECT_EQ(list.empty(), list.count() == 0);
}

class Nodes : public ::testing::Test {
protected:
    ~Nodes() override
    {
        a_list.erase_list_members();
        b_list.erase_list_members();
    }
    named_node* make(KLN3_node_list& l, char name, KLN3_node* before = nullptr)
    {
        return new named_node(sys.globals, &l, name, before);
    }
    test_system sys;
    counting_list a_list, b_list;
};

TEST_F(Nodes, NodesWithoutAPositionGoToTheFront)
{
    make(a_list, 'A');
    make(a_list, 'B');
    make(a_list, 'C');
    EXPECT_EQ(order(a_list), "CBA");
    expect_sound(a_list);
}

TEST_F(Nodes, InsertingBeforeTheHeadPutsANodeAtTheTail)
{
    named_node* a = make(a_list, 'A');
    named_node* b = make(a_list, 'B');
    make(a_list, 'X', b);  // before the head B
    make(a_list, 'Y', a);
    EXPECT_EQ(order(a_list), "BYAX");
    expect_sound(a_list);
}

TEST_F(Nodes, MovingToHeadAndTail)
{
    named_node* a = make(a_list, 'A');
    make(a_list, 'B');
    named_node* c = make(a_list, 'C');
    a->move_to_head();
    EXPECT_EQ(order(a_list), "ACB");
    a->move_to_tail();
    EXPECT_EQ(order(a_list), "CBA");
    c->move_to_tail();
    EXPECT_EQ(order(a_list), "BAC");
    expect_sound(a_list);
    EXPECT_EQ(a_list.removed, 3) << "each move unlinks once";

    named_node* lone = make(b_list, 'L');
    lone->move_to_tail();
    EXPECT_EQ(b_list.head(), lone);
    EXPECT_EQ(lone->next(), lone);
    expect_sound(b_list);
}

TEST_F(Nodes, MovingWithinTheOwnListOnlyWithAPosition)
{
    named_node* a = make(a_list, 'A');
    named_node* b = make(a_list, 'B');
    make(a_list, 'C');
    a->move_to_list(&a_list, nullptr);
    EXPECT_EQ(order(a_list), "CBA");
    EXPECT_EQ(a_list.removed, 0) << "nothing happened";
    a->move_to_list(&a_list, b);
    EXPECT_EQ(order(a_list), "CAB");
    expect_sound(a_list);
}

TEST_F(Nodes, MovingToAnotherListTellsTheOldOwner)
{
    named_node* a = make(a_list, 'A');
    make(a_list, 'B');
    named_node* x = make(b_list, 'X');
    a->move_to_list(&b_list, x);
    EXPECT_EQ(a->owner(), &b_list);
    EXPECT_EQ(order(a_list), "B");
    EXPECT_EQ(order(b_list), "XA") << "inserted before the head: at the tail";
    expect_sound(a_list);
    expect_sound(b_list);
    EXPECT_EQ(a_list.removed, 1);
}

TEST_F(Nodes, MovingAWholeListReversesItAtTheFront)
{
    make(a_list, 'A');
    make(a_list, 'B');
    make(a_list, 'C');  // order C B A
    make(b_list, 'X');
    a_list.move_to_list(&b_list);
    EXPECT_TRUE(a_list.empty());
    EXPECT_EQ(order(b_list), "ABCX");
    expect_sound(a_list);
    expect_sound(b_list);
    b_list.move_to_list(&b_list);
    EXPECT_EQ(order(b_list), "ABCX");
}

TEST_F(Nodes, IndicesCountFromTheHead)
{
    named_node* a = make(a_list, 'A');
    named_node* b = make(a_list, 'B');
    named_node* x = make(b_list, 'X');
    EXPECT_EQ(b->list_index(), 1);
    EXPECT_EQ(a->list_index(), 2);
    EXPECT_EQ(a_list.index(a), 2);
    EXPECT_EQ(a_list.index(x), 0);
    counting_list empty;
    EXPECT_EQ(empty.index(a), 0);
}

TEST_F(Nodes, RemovedNodeKeepsItsStaleLinksUntilInsertedAgain)
{
    named_node* a = make(a_list, 'A');
    named_node* b = make(a_list, 'B');
    b->remove_node();
    EXPECT_EQ(a_list.count(), 1);
    EXPECT_EQ(a_list.head(), a);
    EXPECT_EQ(b->owner(), &a_list);
    EXPECT_EQ(a_list.removed, 1);
    b->insert(nullptr);
    EXPECT_EQ(order(a_list), "BA");
    expect_sound(a_list);
    a->erase();
    b->erase();
    EXPECT_TRUE(a_list.empty());
    EXPECT_EQ(a_list.head(), nullptr);
    expect_sound(a_list);
}

TEST_F(Nodes, ZeroClearsTheDefaultWordAndTheInt)
{
    named_node* a = make(a_list, 'A');
    KLN3_flag_controller second(KLN3_FLAG_SET_SECOND);
    KLN3_auto_flag f(sys.globals), g(&second);
    a->set_flag(f);
    a->set_flag(g);
    a->set_int(5);
    a->increment_int();
    EXPECT_EQ(a->int_value(), 6);
    a_list.zero();
    EXPECT_FALSE(a->flag(f));
    EXPECT_TRUE(a->flag(g)) << "word 1 is not cleared";
    EXPECT_EQ(a->int_value(), 0);
}

// The list orders of a shuffle of n fresh nodes named from 'a'.
std::vector<std::string> shuffles(int n, int rounds)
{
    test_system sys;
    counting_list list;
    for (int i = 0; i < n; ++i)
        new named_node(sys.globals, &list, static_cast<char>('a' + i));
    std::vector<std::string> orders;
    for (int r = 0; r < rounds; ++r) {
        list.shuffle(sys.globals, false);
        orders.push_back(order(list));
        expect_sound(list);
    }
    list.erase_list_members();
    return orders;
}

TEST(Shuffle, TwoFreshSystemsShuffleAlike)
{
    const auto first = shuffles(8, 5);
    EXPECT_EQ(first, shuffles(8, 5));
    for (const std::string& o : first) {
        std::string sorted = o;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, "abcdefgh") << "a permutation";
    }
    EXPECT_NE(first[0], "hgfedcba");
    EXPECT_NE(first[0], first[1]);
}

TEST(Shuffle, KnownOrderOfThreeNodes)
{
    // Draws from a fresh state: 41358^17, ^18, ^19 mod (2^31 - 1), scaled to
    // k = 3, 2, 1. The first is 1328903628, giving index 1.
    std::uint32_t state = 0xffffffffu;
    EXPECT_EQ(KLN3_random_next(&state), 1328903628);
    EXPECT_EQ(state, 1328903628u);
    EXPECT_EQ(KLN3_random_next(&state), 247269153);
    std::uint32_t fresh = 0;  // 0 is invalid too
    EXPECT_EQ(KLN3_random_index(&fresh, 10), 6);
    std::uint32_t top = 2147483646u;  // the largest valid state is stepped, not reset
    const int next = KLN3_random_next(&top);
    EXPECT_EQ(next, 2147483647 - 41358);
}

TEST_F(Nodes, ShuffleOfOneNodeDrawsNothing)
{
    make(a_list, 'A');
    a_list.shuffle(sys.globals, true);
    EXPECT_EQ(*sys.unshared.shuffle_state(), 0xffffffffu);
    EXPECT_EQ(order(a_list), "A");
}

TEST_F(Nodes, SwappingCreationNumbersKeepsTheirMultiset)
{
    std::vector<named_node*> nodes;
    for (int i = 0; i < 12; ++i) {
        nodes.push_back(make(a_list, static_cast<char>('a' + i)));
        nodes.back()->number = 100 + i;
    }
    a_list.shuffle(sys.globals, true);
    std::vector<int> numbers;
    int moved = 0;
    for (named_node* n : nodes) {
        numbers.push_back(n->number);
        moved += n->number != 100 + (n->name - 'a');
    }
    std::sort(numbers.begin(), numbers.end());
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(numbers[i], 100 + i);
    EXPECT_GT(moved, 0);
    expect_sound(a_list);
}

TEST(NodeIter, NullListAndEmptyListEndAtOnce)
{
    KLN3_node_iter none(nullptr);
    EXPECT_EQ(none.cur(), nullptr);
    none.next();
    none.first();
    EXPECT_EQ(none.cur(), nullptr);
    KLN3_node_list empty("empty");
    KLN3_node_iter it(&empty);
    EXPECT_EQ(static_cast<KLN3_node*>(it), nullptr);
}

TEST(SmallHolders, IntableAndSparePointer)
{
    test_system sys;
    KLN3_intable i;
    i.set_int(sys.globals, 4);
    i.decrement_int(sys.globals);
    EXPECT_EQ(i.int_value(sys.globals), 3);
    i.reset_int(sys.globals);
    EXPECT_EQ(i.int_value(sys.globals), 0);
    KLN3_spare_pointer p;
    EXPECT_FALSE(p.pointer_set());
    p.set_pointer(&i);
    EXPECT_TRUE(p.pointer_set());
    EXPECT_EQ(p.pointer(), &i);
}

} // namespace
