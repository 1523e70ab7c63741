#include "kln3/solve/set_g_node.h"

#include "kln3/base/system_fixture.h"

#include <gtest/gtest.h>

namespace {

// A set with one membership in each state of the main list (active,
// redundant, passive) and a dormant one on the dormant list.
struct set_with_members {
    test_system sys;
    KLN3_node_list list;
    KLN3_set_g_node* set = new KLN3_set_g_node(sys.globals, &list, 0, nullptr);
    KLN3_g_node* member[4] = {};
    KLN3_si_node* membership[4] = {};

    set_with_members()
    {
        for (int i = 0; i < 4; ++i) {
            member[i] = new KLN3_g_node(sys.globals, &list, KLN3_GT_POINT, 0x1, nullptr);
            const bool dormant = i == 3;
            membership[i] = new KLN3_si_node(sys.globals, dormant ? set->dormant_sinodes() : set->sinodes(),
                                             member[i], dormant);
            // A dormant membership is recorded, but not cached as the
            // member's current one.
            if (dormant)
                member[i]->set_pointer_to_set(membership[i]);
            else
                member[i]->set_si_node(membership[i]);
        }
        membership[1]->make_resolved();
        membership[2]->set_state(2);
    }
    ~set_with_members()
    {
        while (list.head())
            list.head()->erase();
    }
};

TEST(SetMembership, OneStateAnswersEveryQuestion)
{
    set_with_members s;
    const struct {
        int state;
        bool redundant, passive, dormant;
    } expected[4] = {{0, false, false, false}, {1, true, false, false}, {2, false, true, false}, {4, false, false, true}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.membership[i]->state(), expected[i].state);
        EXPECT_EQ(s.membership[i]->redundant(), expected[i].redundant);
        EXPECT_EQ(s.membership[i]->passive(), expected[i].passive);
        EXPECT_EQ(s.membership[i]->dormant(), expected[i].dormant);
        EXPECT_EQ(s.membership[i]->set_gnode(), s.set);
    }
    // A dormant membership does not put its member in the set.
    EXPECT_EQ(s.member[0]->set(), s.set);
    EXPECT_EQ(s.member[3]->set(), nullptr);
}

TEST(SetMembership, CountsFollowTheStatesOfTheMainList)
{
    set_with_members s;
    EXPECT_EQ(s.set->n_active_si(), 1);
    EXPECT_EQ(s.set->n_si_non_passive(), 2);
    s.membership[2]->set_state(0);
    EXPECT_EQ(s.set->n_active_si(), 2);
    EXPECT_EQ(s.set->n_si_non_passive(), 3);
}

} // namespace
