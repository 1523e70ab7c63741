#include "kln3/graph/evaluation_helpers.h"
#include "kln3/graph/evaluate_state.h"

#include "kln3/geometry/idimsys_g3_unshared_globals.h"

#include "kln3/api/graph_api.h"
#include "kln3/base/system_fixture.h"
#include "kln3/graph/graph.h"
#include "kln3/graph/implementation.h"
#include "kln3/graph/partition.h"
#include "kln3/nodes/g_node.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct depth_test : ::testing::Test {
    ~depth_test() override
    {
        while (KLN3_node* n = list.head())
            n->erase();
    }
    // A geometry node at the depth in the graph.
    // A node outside any partition answers the graph number it is given.
    struct numbered_node : KLN3_g_node {
        numbered_node(KLN3_kln3_globals& g, KLN3_node_list* l, int n)
            : KLN3_g_node(g, l, KLN3_GT_POINT, 0x1u, nullptr), number(n)
        {
        }
        int graph_num() const override { return number; }
        int number;
    };
    KLN3_g_node* add(int graph, int depth)
    {
        auto* n = new numbered_node(system.globals, &list, graph);
        n->set_depth_from_root(depth);
        return n;
    }
    test_system system;
    KLN3_node_list list;
    KLN3_depth_manager manager;
};

} // namespace

TEST_F(depth_test, NodesAllAtDepthZeroLeaveItUninitialised)
{
    KLN3_g_node* a = add(1, 0);
    add(1, 0);
    manager.initialise(&list);
    EXPECT_FALSE(manager.initialised());
    EXPECT_TRUE(manager.ignore_depth(a));
    EXPECT_FALSE(manager.remove_depth(1, 1));
}

TEST_F(depth_test, TheLimitIsTheFirstEmptyDepth)
{
    // Counts 2, 0, 1 at depths 1, 2, 3.
    add(1, 1);
    add(1, 1);
    KLN3_g_node* deep = add(1, 3);
    manager.initialise(&list);
    ASSERT_TRUE(manager.initialised());
    EXPECT_EQ(manager.limit(1), 2);
    EXPECT_TRUE(manager.ignore_depth(deep));
    KLN3_g_node* outside = add(2, 1);  // a graph number the manager does not hold
    EXPECT_TRUE(manager.ignore_depth(outside));
    KLN3_g_node* unplaced = add(1, -1);
    EXPECT_TRUE(manager.ignore_depth(unplaced));
}

TEST_F(depth_test, RemovingTheLastNodeAtADepthLowersTheLimit)
{
    for (int d = 1; d <= 6; ++d)
        add(1, d);
    manager.initialise(&list);
    EXPECT_EQ(manager.limit(1), 6);
    EXPECT_FALSE(manager.remove_depth(1, 1));  // depth 1 never moves it
    EXPECT_EQ(manager.limit(1), 6);
    EXPECT_TRUE(manager.remove_depth(3, 1));
    EXPECT_EQ(manager.limit(1), 3);
    EXPECT_FALSE(manager.remove_depth(4, 1));  // at or beyond the limit
    manager.add_depth(3, 1);
    EXPECT_FALSE(manager.remove_depth(7, 1));  // out of range
    EXPECT_FALSE(manager.remove_depth(2, 5));
    manager.reset();
    EXPECT_FALSE(manager.initialised());
}

TEST(PublicStatus, FinerStatusesFoldByStatusVersion)
{
    test_system system;
    KLN3_kln3_globals& g = system.globals;
    struct row {
        int version;
        KLN3_d_node_status in, out;
    };
    const row rows[] = {
        {240, KLN3_D_NOT_CONSISTENT_OTHER, KLN3_D_NOT_CONSISTENT},
        {250, KLN3_D_NOT_CONSISTENT_OTHER, KLN3_D_NOT_CONSISTENT_OTHER},
        {250, KLN3_D_BETWEEN_FIXED, KLN3_D_NOT_CHANGED},
        {240, KLN3_D_NOT_SOLVED, KLN3_D_NOT_CHANGED},
        {260, KLN3_D_BETWEEN_FIXED, KLN3_D_BETWEEN_FIXED},
        {260, KLN3_D_NOT_CONSISTENT_UNKNOWN, KLN3_D_NOT_CONSISTENT_UNKNOWN},
        {240, KLN3_D_SOLVED, KLN3_D_SOLVED},
    };
    for (const row& r : rows) {
        ASSERT_NE(g.set_option2(30000, r.version), KLN3_SET_OPT_INVALID_VALUE);
        EXPECT_EQ(g.public_d_status(r.in), r.out) << r.version << " " << r.in;
    }
}

TEST(Implementation, AReplacingGraphApiBelongsToItsCaller)
{
    auto* implementation = new KLN3_implementation;
    ASSERT_NE(implementation->entire_graph(), nullptr);
    ASSERT_NE(implementation->graph_api(), nullptr);
    EXPECT_EQ(implementation->graph_api()->graph(), implementation->entire_graph());
    EXPECT_EQ(implementation->entire_graph()->n_partitions(), 1);
    auto replacing = std::make_unique<KLN3_graph_api>(implementation->globals, implementation->entire_graph());
    implementation->replace_graph_api(replacing.get());
    EXPECT_EQ(implementation->graph_api(), replacing.get());
    delete implementation;  // must not delete the replacing API
    replacing.reset();
    SUCCEED();
}

TEST(Implementation, GlobalsLeadToTheParts)
{
    KLN3_implementation implementation;
    KLN3_kln3_globals& g = implementation.globals;
    EXPECT_EQ(g.shared_settings(), &implementation.shared_settings);
    EXPECT_EQ(g.g3_unshared(), &implementation.geometry_data);
    EXPECT_NE(g.idimsys_g3_unshared(), nullptr);
    EXPECT_EQ(g.solver_globals(), nullptr);
    KLN3_i_g3_graph* graph = implementation.entire_graph();
    g.set_active_g3_graph(graph);
    EXPECT_EQ(g.idimsys_g3_unshared()->active_g3_graph(), graph);
    // A copy shares the parts and owns none of them.
    {
        KLN3_kln3_globals copy(g);
        EXPECT_EQ(copy.idimsys_g3_unshared(), g.idimsys_g3_unshared());
    }
    EXPECT_EQ(g.idimsys_g3_unshared()->active_g3_graph(), graph);
}

TEST(EvaluateState, ScopesRemoveExactlyTheirBits)
{
    test_system system;
    KLN3_partition partition(system.globals);
    KLN3_evaluate_state::set_state(&partition, 0x4);
    {
        KLN3_evaluate_state outer(&partition, 0x1 | 0x1000);
        EXPECT_EQ(partition.evaluate_states(), 0x1005u);
        {
            KLN3_evaluate_state inner(&partition, 0x2);
            // A lasting bit set inside the scopes survives them.
            KLN3_evaluate_state::set_state(&partition, 0x800);
            EXPECT_EQ(partition.evaluate_states(), 0x1807u);
        }
        EXPECT_EQ(partition.evaluate_states(), 0x1805u);
    }
    EXPECT_EQ(partition.evaluate_states(), 0x804u);
}
