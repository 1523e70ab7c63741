#include "kln3/analysis/apr_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "kln3/base/system_fixture.h"

namespace {

int destroyed = 0;

struct bond : KLN3_apr_node {
    bond(KLN3_kln3_globals& g, KLN3_apr_simple_list* l, int id) : KLN3_apr_node(g, l), id(id) {}
    ~bond() override { ++destroyed; }
    int id;
};

// A container that makes its lists on demand and counts the requests.
struct bonds : KLN3_apr_node_list {
    bonds() { verify_list(); }
    void verify_list() override
    {
        if (!list())
            set_list(new KLN3_apr_simple_list(this, "bonds"));
    }
    void verify_pruned_list() override
    {
        ++pruned_requests;
        if (!pruned_list())
            set_pruned_list(new KLN3_apr_simple_list(this, "pruned bonds"));
    }
    void verify_dormant_list() override
    {
        if (!dormant_list())
            set_dormant_list(new KLN3_apr_simple_list(this, "dormant bonds"));
    }
    int pruned_requests = 0;
};

std::vector<KLN3_apr_node*> members(const KLN3_apr_simple_list* l)
{
    std::vector<KLN3_apr_node*> out;
    if (!l)
        return out;
    for (KLN3_node_iter it(l); it; ++it)
        out.push_back(static_cast<KLN3_apr_node*>(it.cur()));
    return out;
}

// The main list reads active, redundant, passive; the counts and the first
// redundant pointer agree with it; the other lists hold their own status.
void expect_consistent(const bonds& c)
{
    ASSERT_TRUE(c.list()->check());
    const std::vector<KLN3_apr_node*> main = members(c.list());
    int n_active = 0, n_red = 0;
    int last_status = 0;
    KLN3_apr_node* first_red = nullptr;
    for (KLN3_apr_node* n : main) {
        ASSERT_LE(n->status(), KLN3_APR_PASSIVE);
        ASSERT_GE(n->status(), last_status) << "blocks out of order";
        last_status = n->status();
        n_active += n->active();
        if (n->active_red()) {
            ++n_red;
            if (!first_red)
                first_red = n;
        }
    }
    EXPECT_EQ(c.n_active(), n_active);
    EXPECT_EQ(c.n_active_red(), n_red);
    EXPECT_EQ(c.active_red(), first_red);
    for (KLN3_apr_node* n : members(c.pruned_list()))
        EXPECT_EQ(n->status(), KLN3_APR_REMOVED);
    for (KLN3_apr_node* n : members(c.dormant_list()))
        EXPECT_EQ(n->status(), KLN3_APR_DORMANT);
}

class AprNodes : public ::testing::Test {
protected:
    test_system sys;
    KLN3_kln3_globals& g = sys.globals;
    bonds c;

    bond* add(int id) { return new bond(g, c.list(), id); }
    std::vector<int> ids(const KLN3_apr_simple_list* l)
    {
        std::vector<int> out;
        for (KLN3_apr_node* n : members(l))
            out.push_back(static_cast<bond*>(n)->id);
        return out;
    }
    void go_to(KLN3_apr_node* n, KLN3_apr_node_status s)
    {
        switch (s) {
        case KLN3_APR_ACTIVE_REDUNDANT:
            n->make_redundant();
            break;
        case KLN3_APR_PASSIVE:
            n->passify();
            break;
        case KLN3_APR_REMOVED:
            n->remove_from_graph();
            break;
        case KLN3_APR_DORMANT:
            n->make_dormant();
            break;
        default:
            break;
        }
    }
};

// The table of status changes: each operation from each status.
TEST_F(AprNodes, StatusTable)
{
    enum op { activate, make_redundant, passify, remove, restore, make_dormant, make_non_dormant };
    const int X = -1;  // no change
    // rows: from status 0 to 4; columns: the operations above
    const int expected[5][7] = {
        {X, 1, 2, 3, X, 4, X},
        {0, X, 2, 3, X, 4, X},
        {0, 1, X, 3, X, 4, X},
        {X, X, X, X, 0, 4, X},
        {X, X, X, 3, X, X, 0},
    };
    for (int from = 0; from < 5; ++from) {
        for (int o = 0; o < 7; ++o) {
            bonds local;
            std::vector<bond*> others;
            for (int k = 0; k < 3; ++k)
                others.push_back(new bond(g, local.list(), k));
            others[1]->make_redundant();
            others[2]->passify();
            bond* n = new bond(g, local.list(), 9);
            go_to(n, static_cast<KLN3_apr_node_status>(from));
            ASSERT_EQ(n->status(), from);
            switch (o) {
            case activate: n->activate(); break;
            case make_redundant: n->make_redundant(); break;
            case passify: n->passify(); break;
            case remove: n->remove_from_graph(); break;
            case restore: n->restore_to_graph(); break;
            case make_dormant: n->make_dormant(); break;
            case make_non_dormant: n->make_non_dormant(); break;
            }
            const int want = expected[from][o] == X ? from : expected[from][o];
            EXPECT_EQ(n->status(), want) << "from " << from << " op " << o;
            expect_consistent(local);
            // set_status reaches every status except bringing back 3 and 4 by 0.
            for (int s = 0; s < 5; ++s) {
                n->set_status(static_cast<KLN3_apr_node_status>(s));
                if (!((want == 3 || want == 4) && s == 0)) {
                    EXPECT_EQ(n->status(), s);
                }
                expect_consistent(local);
                n->make_non_dormant();
                n->restore_to_graph();
            }
        }
    }
}

TEST_F(AprNodes, RedundantBlockPlacement)
{
    // Only passive nodes: make_redundant activates first, then the node is
    // the only redundant one, at the head.
    bond* a = add(1);
    bond* b = add(2);
    bond* d = add(3);
    a->passify();
    b->passify();
    d->passify();
    b->make_redundant();
    EXPECT_EQ(c.list()->head(), b);
    EXPECT_EQ(c.active_red(), b);
    expect_consistent(c);

    // With active nodes the first redundant node goes right after them, and
    // later ones right after the first redundant node.
    a->activate();
    bond* e = add(4);
    EXPECT_EQ(ids(c.list()), (std::vector<int>{4, 1, 2, 3}));
    e->make_redundant();
    EXPECT_EQ(ids(c.list()), (std::vector<int>{1, 2, 4, 3}));
    a->make_redundant();
    EXPECT_EQ(ids(c.list()), (std::vector<int>{2, 1, 4, 3}));
    EXPECT_EQ(c.active_red(), b);
    expect_consistent(c);

    // Erasing the first redundant node moves the pointer on, then to null.
    b->erase();
    EXPECT_EQ(c.active_red(), a);
    a->erase();
    EXPECT_EQ(c.active_red(), e);
    e->erase();
    EXPECT_EQ(c.active_red(), nullptr);
    expect_consistent(c);

    // Every node active: the redundant node goes to the tail.
    bond* f = add(5);
    bond* h = add(6);
    d->activate();
    f->make_redundant();
    EXPECT_EQ(ids(c.list()), (std::vector<int>{3, 6, 5}));
    (void)h;
    expect_consistent(c);
}

TEST_F(AprNodes, RemovedAndDormantListsAreMadeOnDemand)
{
    bond* a = add(1);
    add(2);
    EXPECT_EQ(c.pruned_list(), nullptr);
    a->restore_to_graph();  // not removed: nothing
    a->make_non_dormant();  // not dormant: nothing
    EXPECT_EQ(a->status(), KLN3_APR_ACTIVE);
    a->remove_from_graph();
    ASSERT_NE(c.pruned_list(), nullptr);
    EXPECT_EQ(c.pruned_list()->head(), a);
    EXPECT_EQ(c.n_active(), 1);
    a->make_dormant();
    EXPECT_EQ(c.pruned_list()->count(), 0);
    EXPECT_EQ(c.dormant_list()->head(), a);
    a->remove_from_graph();
    a->restore_to_graph();
    EXPECT_EQ(c.list()->head(), a);
    EXPECT_EQ(c.n_active(), 2);
    EXPECT_EQ(c.pruned_requests, 2);
    expect_consistent(c);
}

TEST_F(AprNodes, MovesBetweenContainersKeepBothCounts)
{
    bonds other;
    bond* a = add(1);
    bond* b = add(2);
    bond* d = add(3);
    add(4);
    b->make_redundant();
    d->passify();
    new bond(g, other.list(), 10);
    a->move_to(&other);
    b->move_to(&other);
    d->move_to(&other);
    expect_consistent(c);
    expect_consistent(other);
    EXPECT_EQ(other.n_active(), 2);
    EXPECT_EQ(other.n_active_red(), 1);
    EXPECT_EQ(other.list()->count(), 4);
    EXPECT_EQ(c.list()->count(), 1);
    // Without a pruned list in the other container a removed node stays.
    bond* e = add(5);
    e->remove_from_graph();
    e->move_to(&other);
    EXPECT_EQ(e->KLN3_node::owner(), c.pruned_list());

    // The virtual move keeps the counts by status as well.
    b->move_to_list(c.list(), nullptr);
    d->move_to_list(c.list(), c.list()->head());  // passive: to the tail anyway
    expect_consistent(c);
    expect_consistent(other);
    EXPECT_EQ(c.list()->head()->last(), d);
}

TEST_F(AprNodes, ShuffleKeepsTheBlocks)
{
    std::vector<bond*> all;
    for (int k = 0; k < 40; ++k)
        all.push_back(add(k));
    for (int k = 0; k < 40; k += 3)
        all[k]->make_redundant();
    for (int k = 1; k < 40; k += 4)
        all[k]->passify();
    const std::vector<int> before = ids(c.list());
    c.list()->shuffle(g, false);
    const std::vector<int> after = ids(c.list());
    expect_consistent(c);
    EXPECT_NE(before, after);
    EXPECT_TRUE(std::is_permutation(before.begin(), before.end(), after.begin()));
}

// Random status changes on many nodes (seed recorded); the lists stay
// consistent after every step.
TEST_F(AprNodes, RandomisedStatusChanges)
{
    std::mt19937 rng(90210u);
    std::vector<bond*> all;
    for (int k = 0; k < 30; ++k)
        all.push_back(add(k));
    for (int step = 0; step < 3000; ++step) {
        bond* n = all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(rng)];
        switch (std::uniform_int_distribution<int>(0, 7)(rng)) {
        case 0: n->activate(); break;
        case 1: n->make_redundant(); break;
        case 2: n->passify(); break;
        case 3: n->remove_from_graph(); break;
        case 4: n->restore_to_graph(); break;
        case 5: n->make_dormant(); break;
        case 6: n->make_non_dormant(); break;
        case 7: c.list()->shuffle(g, true); break;
        }
        expect_consistent(c);
        if (HasFailure())
            FAIL() << "at step " << step;
    }
}

TEST_F(AprNodes, ContainerErasesEveryNode)
{
    destroyed = 0;
    {
        bonds local;
        for (int k = 0; k < 6; ++k)
            new bond(g, local.list(), k);
        members(local.list())[0]->remove_from_graph();
        members(local.list())[0]->make_dormant();
        members(local.list())[0]->make_redundant();
    }
    EXPECT_EQ(destroyed, 6);
}

struct member : KLN3_ap_node {
    member(KLN3_kln3_globals& g, KLN3_ap_node_list* l, bool passive, int id)
        : KLN3_ap_node(g, l, passive), id(id)
    {
    }
    int id;
};

TEST(ApNodes, ActiveNodesFirstWithTheirCount)
{
    test_system sys;
    KLN3_ap_node_list l("members"), other("others");
    member* a = new member(sys.globals, &l, false, 1);
    member* b = new member(sys.globals, &l, true, 2);
    member* d = new member(sys.globals, &l, false, 3);
    EXPECT_EQ(l.head(), d);
    EXPECT_EQ(l.head()->last(), b);
    EXPECT_EQ(l.n_ap_active(), 2);
    d->activate();
    b->passify();
    EXPECT_EQ(l.n_ap_active(), 2);
    b->activate();
    EXPECT_EQ(l.head(), b);
    EXPECT_EQ(l.n_ap_active(), 3);
    a->passify();
    EXPECT_EQ(l.head()->last(), a);
    EXPECT_EQ(l.n_ap_active(), 2);

    a->move_to_list(&other, nullptr);
    b->move_to_list(&other, nullptr);
    EXPECT_EQ(other.n_ap_active(), 1);
    EXPECT_EQ(other.head(), b);
    EXPECT_EQ(other.head()->last(), a);
    EXPECT_EQ(l.n_ap_active(), 1);
    b->erase();
    EXPECT_EQ(other.n_ap_active(), 0);
    a->erase();
    d->erase();
    EXPECT_EQ(l.n_ap_active(), 0);
    EXPECT_TRUE(l.empty() && other.empty());
}

} // namespace
