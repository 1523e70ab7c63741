#include "kln2/util/list.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Span : QTW_listnode {
    Span(char n, QTW_list* l, QTW_listnode* before = nullptr) : QTW_listnode(l, before), name(n) {}
    ~Span() override = default;
    char name;
};

std::string walk(const QTW_list& l)
{
    std::string s;
    for (QTW_list_iter it(&l); it.cur(); ++it)
        s += static_cast<Span*>(it.cur())->name;
    return s;
}

TEST(List, BuildingAndRingInvariants)
{
    QTW_list l;
    EXPECT_TRUE(l.empty());
    EXPECT_EQ(l.tail(), nullptr);
    Span a('A', &l);
    EXPECT_EQ(a.next(), &a);
    EXPECT_EQ(a.prev(), &a);
    EXPECT_TRUE(a.is_head());
    EXPECT_TRUE(a.is_tail());
    Span b('B', &l, &a);  // in front of the head: at the end
    EXPECT_EQ(walk(l), "AB");
    EXPECT_EQ(l.tail(), &b);
    Span c('C', &l);  // without before: the new head
    EXPECT_EQ(walk(l), "CAB");
    EXPECT_EQ(l.count(), 3);
    EXPECT_TRUE(l.check());
    c.unlink();
    EXPECT_EQ(walk(l), "AB");
    c.insert(&a);
    EXPECT_EQ(walk(l), "ABC");
    EXPECT_TRUE(l.check());
    c.unlink();
    b.unlink();
    a.unlink();
    EXPECT_TRUE(l.empty());
}

TEST(List, MovesKeepOrder)
{
    QTW_list l;
    Span c('C', &l);
    Span b('B', &l);
    Span a('A', &l);
    EXPECT_EQ(walk(l), "ABC");
    a.move_to_tail();
    EXPECT_EQ(walk(l), "BCA");
    EXPECT_EQ(l.head(), &b);
    a.move_to_head();
    EXPECT_EQ(walk(l), "ABC");

    QTW_list target;
    Span x('X', &target);
    QTW_list two;
    Span q('Q', &two);
    Span p('P', &two);
    two.move_to_list(&target);
    EXPECT_TRUE(two.empty());
    EXPECT_EQ(walk(target), "XPQ");
    EXPECT_TRUE(target.check());
    EXPECT_EQ(p.owner(), &target);
    b.move_to_list(&target, nullptr);
    EXPECT_EQ(walk(target), "BXPQ");
    EXPECT_EQ(walk(l), "AC");
    QTW_list empty;
    target.move_to_list(&empty);
    EXPECT_EQ(walk(empty), "BXPQ");
    for (QTW_list* list : {&l, &empty})
        while (!list->empty())
            list->head()->unlink();
}

TEST(List, IteratorAndErase)
{
    QTW_list l;
    new Span('C', &l);
    new Span('B', &l);
    new Span('A', &l);
    QTW_list_iter it(&l);
    EXPECT_TRUE(it.check());
    EXPECT_EQ(static_cast<Span*>(static_cast<QTW_listnode*>(it))->name, 'A');
    it.next();
    it.next();
    it.next();
    EXPECT_EQ(it.cur(), nullptr);
    it.first();
    EXPECT_EQ(it.cur(), l.head());
    while (!l.empty())
        l.head()->erase();
    EXPECT_EQ(l.count(), 0);
}

}  // namespace
