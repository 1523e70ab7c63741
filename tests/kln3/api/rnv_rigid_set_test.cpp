#include "kln3/geometry/uniform_shape_geometry.h"
#include <gtest/gtest.h>

#include "kln3/api/rnv_data.h"
#include "kln3/api/rnv_rigid_set.h"
#include "kln3/base/flag.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/solve/set_g_node.h"

#include <vector>

namespace {

// Solver globals whose geometries can be switched between transform states.
class switchable_globals : public KLN3_kln3_globals {
public:
    switchable_globals(KLN3_kln_unshared_globals* u, KLN3_g3_unshared_globals* g, KLN3_kln3_unshared_globals* s,
                       KLN3_idimension_system** slot, KLN3_idimsys_g3_unshared_globals* i)
        : KLN3_kln3_globals(u, g, s, slot)
    {
        reset_idimsys_data(i);
    }
};

struct set_system {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3_unshared;
    KLN3_kln3_unshared_globals shared;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    switchable_globals globals{&unshared, &g3_unshared, &shared, &system, &idimsys};

    set_system() { globals.set_linear_accuracy_from_resolutions(); }
};

// The geometry of a rigid set: only its transforms matter here.
class set_geometry : public uniform_shape_geometry {
public:
    explicit set_geometry(KLN3_g3_globals& g) : uniform_shape_geometry(g, KLN3_GT_SET, 0x100000) {}
};

// The set's fixed status as the host sets it (5: fixed also for dragging).
void set_fixed_status(KLN3_set_g_node* s, int status)
{
    s->set_fixed_status(status);
}

struct RigidSets : ::testing::Test {
    set_system sys;
    KLN3_kln3_globals& g = sys.globals;
    KLN3_node_list nodes;
    KLN3_rnv_rigid_set_list groups;
    KLN3_super_set* some_super_set = reinterpret_cast<KLN3_super_set*>(&nodes);

    ~RigidSets() override
    {
        groups.erase_list_members();
        // Each set node owns its geometry.
        nodes.erase_list_members();
    }

    // A set whose solving transform is a translation by (x, 0, 0).
    KLN3_set_g_node* set_at(double x)
    {
        set_geometry* geometry = new set_geometry(g);
        KLN3_set_transform_switch(g, static_cast<KLN3_at_status>(2));
        KLN3_transform_3d t;
        t.set_translation(KLN3_vec_3d(x, 0, 0));
        geometry->set_transform(&t);
        KLN3_set_transform_switch(g, KLN3_AT_NONE);
        return new KLN3_set_g_node(g, &nodes, 0x100000, geometry);
    }

    KLN3_rnv_rigid_set* group_of(std::initializer_list<KLN3_set_g_node*> sets)
    {
        KLN3_set_g_node_stack stack;
        for (KLN3_set_g_node* s : sets)
            stack.push(s);
        return new KLN3_rnv_rigid_set(g, stack, KLN3_RNV_RIGID_SET_MOVING, &groups);
    }

    static std::vector<KLN3_set_g_node*> members(const KLN3_rnv_rigid_set* r)
    {
        std::vector<KLN3_set_g_node*> v;
        for (int i = 0; i < r->n_sets(); ++i)
            v.push_back(r->set(i));
        return v;
    }

    static std::vector<KLN3_set_g_node*> contents(const KLN3_set_g_node_stack& s)
    {
        return std::vector<KLN3_set_g_node*>(s.begin(), s.end());
    }

    static void set_jiggle(KLN3_set_g_node* s, int factor, bool saved = false)
    {
        KLN3_rnv_set_g_node_data* d = s->rnv_data()->set_g_node_data();
        d->set_jiggle_iterator_used(KLN3_jiggle_iterator(factor));
        d->set_use_saved_jiggle(saved);
    }
};

TEST_F(RigidSets, AGroupTakesTheStackInReversePushOrder)
{
    KLN3_set_g_node* a = set_at(0);
    KLN3_set_g_node* b = set_at(0);
    KLN3_set_g_node* c = set_at(0);
    KLN3_set_g_node_stack stack;
    stack.push(a);
    stack.push(b);
    stack.push(c);
    auto* r = new KLN3_rnv_rigid_set(g, stack, KLN3_RNV_RIGID_SET_FIXED, &groups);
    EXPECT_TRUE(stack.empty());
    EXPECT_EQ(members(r), (std::vector<KLN3_set_g_node*>{c, b, a}));
    EXPECT_EQ(r->type(), KLN3_RNV_RIGID_SET_FIXED);
    EXPECT_TRUE(r->includes(b));

    KLN3_set_g_node* d = set_at(0);
    KLN3_set_g_node* e = set_at(0);
    r->add_sets(KLN3_set_g_node_stack());
    EXPECT_EQ(r->n_sets(), 3);
    KLN3_set_g_node_stack more;
    more.push(d);
    more.push(e);
    r->add_sets(more);
    EXPECT_EQ(more.size(), 2);
    EXPECT_EQ(members(r), (std::vector<KLN3_set_g_node*>{c, b, a, e, d}));
    EXPECT_FALSE(r->includes(nullptr));
    r->erase();
    EXPECT_TRUE(groups.empty());
}

TEST_F(RigidSets, SetsWithOneTransformStackNothing)
{
    KLN3_rnv_rigid_set* r = group_of({set_at(2), set_at(2), set_at(2)});
    KLN3_set_g_node_stack out;
    EXPECT_TRUE(r->stack_not_relatively_rigid(out));
    EXPECT_TRUE(out.empty());
}

TEST_F(RigidSets, TheLargestGroupStaysAndTheOthersAreStacked)
{
    // Members in order x = 1, 5, 1, 5, 5: the group of 5 (three sets) is
    // larger than the group of 1 that comes first.
    KLN3_set_g_node* s1 = set_at(1);
    KLN3_set_g_node* s2 = set_at(5);
    KLN3_set_g_node* s3 = set_at(1);
    KLN3_set_g_node* s4 = set_at(5);
    KLN3_set_g_node* s5 = set_at(5);
    KLN3_rnv_rigid_set* r = group_of({s5, s4, s3, s2, s1});
    ASSERT_EQ(members(r), (std::vector<KLN3_set_g_node*>{s1, s2, s3, s4, s5}));
    KLN3_set_g_node_stack out;
    EXPECT_FALSE(r->stack_not_relatively_rigid(out));
    // Pushed in member order, so s3 is on top.
    EXPECT_EQ(contents(out), (std::vector<KLN3_set_g_node*>{s3, s1}));
}

TEST_F(RigidSets, AMemberInsideASuperSetJoinsEveryEarlierGroup)
{
    KLN3_set_g_node* s1 = set_at(1);
    KLN3_set_g_node* s2 = set_at(7);
    KLN3_set_g_node* s3 = set_at(3);
    s2->set_inside_super_set(some_super_set);
    KLN3_rnv_rigid_set* r = group_of({s3, s2, s1});
    EXPECT_TRUE(r->any_inside_super_set());
    KLN3_set_g_node_stack out;
    // The group of s1 holds s1 and s2; the group of s2 holds s2 and s3; the
    // first is kept, so only s3 is stacked.
    EXPECT_FALSE(r->stack_not_relatively_rigid(out));
    EXPECT_EQ(contents(out), (std::vector<KLN3_set_g_node*>{s3}));
}

TEST_F(RigidSets, ASetFixedForDraggingIsNeverRigidWithAnother)
{
    KLN3_set_g_node* a = set_at(4);
    KLN3_set_g_node* b = set_at(4);
    KLN3_set_g_node* c = set_at(9);
    EXPECT_TRUE(KLN3_rnv_rigid_set::relatively_rigid(g, a, b));
    EXPECT_FALSE(KLN3_rnv_rigid_set::relatively_rigid(g, a, c));
    // The scope of the test put the switch back.
    EXPECT_EQ(KLN3_transform_switch(g), KLN3_AT_NONE);
    set_fixed_status(b, 5);
    EXPECT_FALSE(KLN3_rnv_rigid_set::relatively_rigid(g, a, b));
    set_fixed_status(b, 7);
    EXPECT_TRUE(KLN3_rnv_rigid_set::relatively_rigid(g, a, b));

    KLN3_rnv_rigid_set* r = group_of({b, a});
    bool duplicate = true;
    EXPECT_TRUE(r->relatively_rigid(a, &duplicate));
    EXPECT_FALSE(duplicate);
    set_fixed_status(b, 5);
    EXPECT_FALSE(r->relatively_rigid(a, &duplicate));
}

TEST_F(RigidSets, MemberTestReportsASavedJiggleSharedWithTheGivenSet)
{
    KLN3_set_g_node* given = set_at(0);
    KLN3_set_g_node* other = set_at(0);
    KLN3_set_g_node* far = set_at(8);
    far->set_inside_super_set(some_super_set);  // skipped
    set_jiggle(given, 3);
    set_jiggle(other, 3, true);
    KLN3_rnv_rigid_set* r = group_of({far, other, given});
    bool duplicate = false;
    EXPECT_TRUE(r->relatively_rigid(given, &duplicate));
    EXPECT_TRUE(duplicate);
    set_jiggle(other, 3, false);
    EXPECT_TRUE(r->relatively_rigid(given, &duplicate));
    EXPECT_FALSE(duplicate);
}

TEST_F(RigidSets, SharedJiggleSendsAllMembersToTheSecondStack)
{
    KLN3_set_g_node* a = set_at(0);
    KLN3_set_g_node* b = set_at(0);
    KLN3_set_g_node* inside = set_at(0);
    inside->set_inside_super_set(some_super_set);
    set_jiggle(a, 2);
    set_jiggle(b, 4);
    set_jiggle(inside, 2);
    KLN3_rnv_rigid_set* r = group_of({inside, b, a});
    EXPECT_FALSE(r->duplicate_jiggle());  // the later of the pair is inside a super set
    KLN3_set_g_node_stack first, second;
    r->separate_stacks(first, second);
    EXPECT_EQ(first.size(), 3);
    EXPECT_TRUE(second.empty());

    set_jiggle(b, 2);
    EXPECT_TRUE(r->duplicate_jiggle());
    KLN3_set_g_node_stack first2, second2;
    r->separate_stacks(first2, second2);
    EXPECT_TRUE(first2.empty());
    EXPECT_EQ(second2.size(), 3);
}

TEST_F(RigidSets, FiltersKeepMembersInOrder)
{
    KLN3_set_g_node* a = set_at(0);
    KLN3_set_g_node* b = set_at(0);
    KLN3_set_g_node* c = set_at(0);
    KLN3_rnv_rigid_set* r = group_of({c, b, a});
    KLN3_flag flag(g);
    b->set_flag(flag);
    r->remove_flagged(flag);
    EXPECT_EQ(members(r), (std::vector<KLN3_set_g_node*>{a, c}));
    c->set_flag(flag);
    r->remove_not_flagged(flag);
    EXPECT_EQ(members(r), (std::vector<KLN3_set_g_node*>{c}));
    b->reset_flag(flag);
    c->reset_flag(flag);
    flag.release();

    KLN3_rnv_rigid_set* f = group_of({c, b, a});
    b->rnv_data()->set_g_node_data()->set_fixed(true);
    f->remove_not_fixed();
    EXPECT_EQ(members(f), (std::vector<KLN3_set_g_node*>{b}));
    f->remove_not_fixed();
    b->rnv_data()->set_g_node_data()->set_fixed(false);
    f->remove_not_fixed();
    EXPECT_EQ(f->n_sets(), 0);
    KLN3_set_g_node_stack out;
    EXPECT_TRUE(f->stack_not_relatively_rigid(out));
}

} // namespace

namespace {

TEST_F(RigidSets, SplitMarkersAreCountedFromTheMostRecent)
{
    KLN3_set_g_node* s = set_at(0);
    KLN3_g_node* m1 = new KLN3_g_node(g, &nodes, KLN3_GT_POINT, 0x1, nullptr);
    KLN3_g_node* m2 = new KLN3_g_node(g, &nodes, KLN3_GT_POINT, 0x1, nullptr);
    EXPECT_EQ(s->split_marker(0), nullptr);
    s->add_split_marker(m1);
    s->add_split_marker(m2);
    EXPECT_EQ(s->n_marker(), 2);
    EXPECT_EQ(s->split_marker(0), m2);
    EXPECT_EQ(s->split_marker(1), m1);
    EXPECT_EQ(s->split_marker(2), nullptr);
    EXPECT_EQ(s->split_marker(-1), nullptr);
    s->set_transform_class_number(4);
    s->reset_transform_class_number();
    EXPECT_EQ(s->transform_class_number(), -1);
    s->set_jig_som_factor(3);
    s->zero_jig_som_factor();
    EXPECT_EQ(s->jig_som_factor(), 0);
    EXPECT_EQ(s->rigid_passenger(0), nullptr);
}

} // namespace
