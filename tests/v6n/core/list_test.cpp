#include "v6n/core/list.h"

#include <gtest/gtest.h>

#include <vector>

#include "v6n/core/core_memory.h"
#include "v6n/counting_memory.h"

namespace {

struct tagged_node : VZ_listnode {
    tagged_node(VZ_list* l, VZ_listnode* before, int t) : VZ_listnode(l, before), tag(t) {}
    ~tagged_node() override { ++destroyed; }
    int tag;
    static inline int destroyed = 0;
};

tagged_node* make(VZ_list& l, VZ_listnode* before, int tag)
{
    return V6N_core_new<tagged_node>(&l, before, tag);
}

std::vector<int> tags(const VZ_list& l)
{
    std::vector<int> out;
    VZ_list_iter it(&l);
    if (!it.current)
        return out;
    do {
        out.push_back(static_cast<tagged_node*>(it.current)->tag);
        EXPECT_EQ(it.current->next->prev, it.current);
        it.current = it.current->next;
    } while (it.current != l.head);
    return out;
}

TEST(List, LinkingAndCounting)
{
    VZ_list l;
    EXPECT_EQ(l.count(), 0);
    auto* a = make(l, nullptr, 1);
    EXPECT_EQ(l.count(), 1);
    EXPECT_EQ(a->next, a);
    EXPECT_EQ(a->prev, a);
    a->move_to_end();
    EXPECT_EQ(l.head, a);
    auto* b = make(l, nullptr, 2);  // front, new head
    EXPECT_EQ(tags(l), (std::vector<int>{2, 1}));
    auto* c = make(l, b, 3);  // before the head: appended at the end
    EXPECT_EQ(tags(l), (std::vector<int>{2, 1, 3}));
    auto* d = make(l, a, 4);
    EXPECT_EQ(tags(l), (std::vector<int>{2, 4, 1, 3}));
    b->move_to_end();
    EXPECT_EQ(tags(l), (std::vector<int>{4, 1, 3, 2}));
    d->detach();  // the head: its next becomes head
    EXPECT_EQ(tags(l), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(l.count(), 3);

    VZ_list other;
    c->move_to(&other, nullptr);
    EXPECT_EQ(tags(l), (std::vector<int>{1, 2}));
    EXPECT_EQ(tags(other), (std::vector<int>{3}));
    EXPECT_EQ(c->list, &other);

    tagged_node::destroyed = 0;
    for (VZ_listnode* n : {static_cast<VZ_listnode*>(a), static_cast<VZ_listnode*>(b),
                           static_cast<VZ_listnode*>(c)})
        n->unlink();
    d->list = &other;
    d->next = d->prev = d;
    other.head = d;
    d->unlink();
    EXPECT_EQ(tagged_node::destroyed, 4);
    EXPECT_EQ(l.head, nullptr);
    EXPECT_EQ(other.head, nullptr);
}

TEST(List, UnlinkReturnsBlockToCoreMemory)
{
    counting_memory memory;
    VZ_list l;
    auto* a = make(l, nullptr, 1);
    auto* b = make(l, nullptr, 2);
    EXPECT_EQ(counting_memory::counts().allocate, 2);
    a->unlink();
    EXPECT_EQ(tags(l), (std::vector<int>{2}));
    b->unlink();
    EXPECT_EQ(counting_memory::live(), 0);
    EXPECT_EQ(l.count(), 0);
}

} // namespace
