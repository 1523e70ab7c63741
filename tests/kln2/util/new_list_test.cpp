#include "kln2/util/new_list.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// An item whose link sits after other data, so that the offset matters.
struct Item {
    explicit Item(char n) : name(n) {}
    char name;
    double payload = 0.0;
    struct Link : QTW_new_listnode {
        ~Link() override = default;
    } link;
};

int link_offset()
{
    static const Item probe('?');
    return static_cast<int>(reinterpret_cast<const char*>(&probe.link) - reinterpret_cast<const char*>(&probe));
}

const int item_offset = link_offset();

// An item that is its own node, as the solver's heap-allocated items are.
struct Owned : QTW_new_listnode {
    explicit Owned(int* counter) : destroyed(counter) {}
    ~Owned() override { ++*destroyed; }
    int* destroyed;
};

std::string forward(const QTW_new_list& l)
{
    std::string s;
    QTW_new_list_iter it(&l);
    for (it.first(); it.cur(); it.next())
        s += static_cast<Item*>(it.cur())->name;
    return s;
}

std::string backward(const QTW_new_list& l)
{
    std::string s;
    QTW_new_list_iter it(&l);
    for (it.last(); it.cur(); it.prev())
        s += static_cast<Item*>(it.cur())->name;
    return s;
}

struct NewListTest : ::testing::TestWithParam<bool> {
    NewListTest() : list(item_offset), a('A'), b('B'), c('C'), d('D'), x('X'), y('Y')
    {
        list.set_open(GetParam());
    }
    ~NewListTest() override { list.unlink_all_items(nullptr); }

    void abc()
    {
        list.append(&a);
        list.append(&b);
        list.append(&c);
    }

    void expect_order(const std::string& order)
    {
        EXPECT_EQ(forward(list), order);
        EXPECT_EQ(backward(list), std::string(order.rbegin(), order.rend()));
        EXPECT_EQ(list.count(), static_cast<int>(order.size()));
        EXPECT_TRUE(list.check());
        if (!order.empty()) {
            EXPECT_EQ(static_cast<Item*>(list.head())->name, order.front());
            EXPECT_EQ(static_cast<Item*>(list.tail())->name, order.back());
            // The ring closes in a closed list; the chain ends in an open one.
            Item* tail = static_cast<Item*>(list.tail());
            Item* head = static_cast<Item*>(list.head());
            EXPECT_EQ(tail->link.next(), GetParam() ? nullptr : head);
            EXPECT_EQ(head->link.prev(), GetParam() ? nullptr : tail);
        }
    }

    QTW_new_list list;
    Item a, b, c, d, x, y;
};

TEST_P(NewListTest, LinkingKeepsTheInvariants)
{
    expect_order("");
    list.append(&a);
    expect_order("A");
    EXPECT_EQ(list.stop(), GetParam() ? nullptr : &a);
    if (!GetParam()) {
        EXPECT_EQ(a.link.next(), &a);
        EXPECT_EQ(a.link.prev(), &a);
    }
    list.append(&b);
    list.append(&c);
    expect_order("ABC");
    list.insert(&x, &a);
    expect_order("XABC");
    list.insert(&y, &b);
    expect_order("XAYBC");
    list.insert(&d, nullptr);
    expect_order("XAYBCD");
    list.remove(&y);
    list.remove(&x);
    list.remove(&d);
    expect_order("ABC");
    list.insert_after(&x, &c);
    expect_order("ABCX");
    list.insert_after(&y, nullptr);
    expect_order("YABCX");
    list.insert_after(&d, &a);
    expect_order("YADBCX");
    EXPECT_TRUE(a.link.check());
    EXPECT_TRUE(y.link.is_head());
    EXPECT_TRUE(x.link.is_tail());
}

TEST_P(NewListTest, RemoveAndUnlinkDifferInWhatTheNodeRemembers)
{
    abc();
    list.unlink(&b);
    EXPECT_TRUE(list.contains(&b)) << "an unlinked node still names its owner";
    expect_order("AC");
    list.remove(&a);
    EXPECT_FALSE(list.contains(&a));
    EXPECT_EQ(a.link.owner(), nullptr);
    expect_order("C");
    list.remove(&c);
    expect_order("");
    EXPECT_FALSE(list.contains(nullptr));
    QTW_new_list empty_on_start(item_offset);
    EXPECT_EQ(empty_on_start.head(), nullptr);
    EXPECT_EQ(empty_on_start.stop(), nullptr);
}

TEST_P(NewListTest, OpeningAndClosing)
{
    abc();
    list.set_open(!GetParam());
    EXPECT_EQ(forward(list), "ABC");
    EXPECT_TRUE(list.check());
    const bool now_open = !GetParam();
    EXPECT_EQ(c.link.next(), now_open ? nullptr : &a);
    list.set_open(GetParam());
    expect_order("ABC");
}

TEST_P(NewListTest, RotateInvertAndMove)
{
    abc();
    list.rotate(&c);
    if (GetParam())
        expect_order("ABC");
    else
        expect_order("CAB");

    QTW_new_list l2(item_offset);
    l2.set_open(GetParam());
    l2.append(&a);
    l2.append(&b);
    l2.append(&c);
    l2.invert();
    EXPECT_EQ(forward(l2), "CBA");
    EXPECT_TRUE(l2.check());
    EXPECT_EQ(l2.is_open(), GetParam());

    QTW_new_list target(item_offset);
    target.append(&x);
    target.append(&y);
    list.unlink_all_items(nullptr);
    abc();
    list.move_to_list(&target);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(forward(target), "CBAXY");
    EXPECT_TRUE(target.check());
    EXPECT_TRUE(target.contains(&a));
    target.move_to_list(&target);
    EXPECT_EQ(forward(target), "CBAXY");
    target.unlink_all_items(nullptr);
    l2.unlink_all_items(nullptr);
}

TEST_P(NewListTest, NodeMoves)
{
    abc();
    c.link.move_to_head();
    expect_order("CAB");
    c.link.move_to_tail();
    expect_order("ABC");
    QTW_new_list other(item_offset);
    other.append(&x);
    b.link.move_to_list(&other, &x.link);
    expect_order("AC");
    EXPECT_EQ(forward(other), "BX");
    other.unlink_all_items(nullptr);
}

TEST_P(NewListTest, IteratorRanges)
{
    list.append(&a);
    list.append(&b);
    list.append(&c);
    list.append(&d);
    QTW_new_list_iter it(&list);
    EXPECT_EQ(it.cur(), nullptr);
    std::string s;
    QTW_new_list_iter wrap(&list, &c, &a);
    for (wrap.first(); wrap.cur(); ++wrap)
        s += static_cast<Item*>(wrap.cur())->name;
    EXPECT_EQ(s, GetParam() ? "CD" : "CDA");
    s.clear();
    QTW_new_list_iter mid(&list, &b, &c);
    for (mid.last(); mid.cur(); --mid)
        s += static_cast<Item*>(static_cast<void*>(mid))->name;
    EXPECT_EQ(s, "CB");
    mid.set_range(nullptr, &b);
    s.clear();
    for (mid.first(); mid.cur(); mid.next())
        s += static_cast<Item*>(mid.cur())->name;
    EXPECT_EQ(s, "AB");
    mid.first();
    EXPECT_TRUE(mid.check());
    QTW_new_list_iter none(nullptr);
    none.first();
    EXPECT_EQ(none.cur(), nullptr);
    EXPECT_TRUE(none.check());
}

INSTANTIATE_TEST_SUITE_P(ClosedAndOpen, NewListTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Open" : "Closed"; });

void destroy_owned(void* item) { delete static_cast<Owned*>(item); }

TEST(NewList, EraseDestroysItemsAndTheDestructorOnlyFreesNodes)
{
    int destroyed = 0;
    QTW_new_list l(0);
    for (int i = 0; i < 3; ++i)
        l.append(static_cast<QTW_new_listnode*>(new Owned(&destroyed)));
    l.erase_all_items(nullptr);
    EXPECT_EQ(l.count(), 3);
    static_cast<Owned*>(l.head())->erase();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(l.count(), 2);
    l.erase_all_items(destroy_owned);
    EXPECT_EQ(destroyed, 3);
    EXPECT_TRUE(l.empty());

    Item i('I');
    {
        QTW_new_list scoped(item_offset);
        scoped.append(&i);
    }
    EXPECT_EQ(i.link.owner(), nullptr);
    EXPECT_EQ(i.link.next(), nullptr);

    // unlink_all_items may be handed a destroying function too.
    QTW_new_list l2(0);
    for (int k = 0; k < 4; ++k)
        l2.append(static_cast<QTW_new_listnode*>(new Owned(&destroyed)));
    l2.unlink_all_items(destroy_owned);
    EXPECT_EQ(destroyed, 7);
    EXPECT_TRUE(l2.empty());
}

}  // namespace
