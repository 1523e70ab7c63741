#include "kln3/analysis/defining_object_list.h"

#include "type_class_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A dimension whose excitation, pruning and resolution the test sets.
class exciting_d_node : public KLN3_d_node {
public:
    exciting_d_node(KLN3_kln_globals& g, KLN3_node_list* list, bool exciting)
        : KLN3_d_node(g, list, 0), m_exciting(exciting)
    {
    }
    bool exciting() override { return m_exciting; }
    bool pruned() override { return m_pruned; }
    bool resolved() override { return m_resolved; }
    bool m_exciting;
    bool m_pruned = false;
    bool m_resolved = false;
};

struct DefiningObjects : ::testing::Test {
    ~DefiningObjects() override
    {
        for (KLN3_node_list* l : {&dimensions, &radii, &equations})
            l->erase_list_members();
    }
    exciting_d_node* dim(KLN3_node_list& list, bool exciting)
    {
        return new exciting_d_node(sys.globals, &list, exciting);
    }
    void collect() { objects.collect_exciting_dimensions(1e-8, 1e-6, &dimensions, &radii, &equations); }

    tc_system sys;
    KLN3_node_list dimensions, radii, equations;
    KLN3_defining_object_list objects;
};

TEST_F(DefiningObjects, StepsByIndexAndTheResolutionGate)
{
    EXPECT_DOUBLE_EQ(KLN3_defining_object_list::distance_step_of(0), 0.0005);
    EXPECT_DOUBLE_EQ(KLN3_defining_object_list::distance_step_of(3), -0.00057829384729);
    EXPECT_DOUBLE_EQ(KLN3_defining_object_list::angle_step_of(0), 0.2617993877991494);
    EXPECT_DOUBLE_EQ(KLN3_defining_object_list::angle_step_of(2), 0.17791668141407233);
    for (int outside : {-1, 4})
        EXPECT_EQ(KLN3_defining_object_list::distance_step_of(outside) +
                      KLN3_defining_object_list::angle_step_of(outside),
                  0.0);
    // 100 x 1e-5 is coarser than the smallest distance step; 5 degrees
    // bounds the angular resolution.
    EXPECT_TRUE(KLN3_defining_object_list::resolution_too_coarse(1e-5, 1e-6));
    EXPECT_FALSE(KLN3_defining_object_list::resolution_too_coarse(5e-6, 1e-6));
    EXPECT_TRUE(KLN3_defining_object_list::resolution_too_coarse(1e-8, 1e-3));
    EXPECT_FALSE(KLN3_defining_object_list::resolution_too_coarse(1e-8, 8e-4));
}

TEST_F(DefiningObjects, TableTakesUpToFourExcitingNodesLastFoundFirst)
{
    exciting_d_node* a = dim(dimensions, true);
    dim(dimensions, false);
    exciting_d_node* pruned = dim(dimensions, true);
    pruned->m_pruned = true;
    exciting_d_node* resolved = dim(dimensions, true);
    resolved->m_resolved = true;
    exciting_d_node* b = dim(dimensions, true);
    exciting_d_node* c = dim(equations, true);
    // New nodes go to the head of their list: the walk meets b before a.
    collect();
    ASSERT_EQ(objects.n_exciting(), 3);
    EXPECT_EQ(objects.index_of(c), 0);
    EXPECT_EQ(objects.index_of(a), 1);
    EXPECT_EQ(objects.index_of(b), 2);
    EXPECT_EQ(objects.index_of(pruned), -1);
    EXPECT_EQ(objects.index_of(resolved), -1);
    EXPECT_DOUBLE_EQ(objects.distance_step(a), -0.0002791057283675);
    EXPECT_DOUBLE_EQ(objects.angle_step(c), 0.2617993877991494);
    EXPECT_EQ(objects.angle_step(pruned), 0.0);

    EXPECT_FALSE(objects.consumed(1));
    objects.mark_consumed(a);
    EXPECT_TRUE(objects.consumed(1));
    EXPECT_FALSE(objects.consumed(0));

    objects.clear();
    EXPECT_EQ(objects.n_exciting(), -1);
    EXPECT_EQ(objects.index_of(a), -1);
}

TEST_F(DefiningObjects, MoreThanFourOrACoarseResolutionLeaveNone)
{
    std::vector<exciting_d_node*> nodes;
    for (int i = 0; i < 4; ++i)
        nodes.push_back(dim(radii, true));
    objects.collect_exciting_dimensions(1e-5, 1e-6, &dimensions, &radii, &equations);
    EXPECT_EQ(objects.n_exciting(), -1);
    collect();
    EXPECT_EQ(objects.n_exciting(), 4);
    dim(dimensions, true);
    collect();
    EXPECT_EQ(objects.n_exciting(), 0);
    EXPECT_EQ(objects.index_of(nodes[0]), -1);
    dimensions.erase_list_members();
    radii.erase_list_members();
    dim(dimensions, false);
    collect();
    EXPECT_EQ(objects.n_exciting(), 0);
}

} // namespace
