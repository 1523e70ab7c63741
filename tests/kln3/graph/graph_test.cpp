#include "kln3/graph/graph.h"

#include "graph_fixture.h"
#include "kln3/graph/evaluate_strategy.h"
#include "kln3/graph/signatures.h"
#include "kln3/solve/set_g_node.h"
#include "tests/kln3/null_frustum.h"

#include <gtest/gtest.h>

#include <set>

namespace {

int count_of(KLN3_node_list* list)
{
    return list->count();
}

// Two clusters of 20 geometries that meet only at a fixed point, and a
// cluster of 5.
struct split_model {
    explicit split_model(graph_fixture& f)
    {
        KLN3_i_partition* p = f.graph().unique_partition();
        anchor = f.model.node(p, true);
        a = f.model.chain(p, 20, anchor);
        b = f.model.chain(p, 20, anchor);
        c = f.model.chain(p, 5);
    }
    test_node* anchor;
    std::vector<test_node*> a, b, c;
};

struct GraphTest : ::testing::Test {
    graph_fixture f;
};

TEST_F(GraphTest, NewGraphIsOnePartitionThatIsInitialised)
{
    KLN3_graph& g = f.graph();
    EXPECT_EQ(g.n_partitions(), 1);
    EXPECT_TRUE(g.initialised());
    EXPECT_FALSE(g.raw());
    EXPECT_FALSE(g.partitioned());
    EXPECT_EQ(g.solve_signature()->word(0), 7);
    EXPECT_STREQ(g.checksum_string(), "");
    EXPECT_EQ(g.unique_partition()->creation_watermark(), -1);
    EXPECT_EQ(g.unique_partition()->constraint_balance_record()->balance_case, -999);
}

TEST_F(GraphTest, SplitsAtFixedGeometryAndMergesThroughTheHolder)
{
    split_model m(f);
    f.allow_partitioning();
    KLN3_graph& g = f.graph();
    g.create_partitions();
    ASSERT_EQ(g.n_partitions(), 3);
    EXPECT_TRUE(g.partitioned());
    // The first big piece stays, the second gets a partition with its own
    // copy of the fixed point, the small piece a partition of its own.
    KLN3_i_partition* p0 = f.partition(0);
    KLN3_i_partition* p1 = f.partition(1);
    KLN3_i_partition* p2 = f.partition(2);
    EXPECT_EQ(count_of(p0->unknown_list()) + count_of(p1->unknown_list()) + count_of(p2->unknown_list()), 47);
    EXPECT_EQ(count_of(p2->unknown_list()), 5);
    EXPECT_EQ(count_of(p2->dimension_list()), 4);
    EXPECT_TRUE(p2->contains(m.c[0]));
    EXPECT_EQ(count_of(p0->dimension_list()) + count_of(p1->dimension_list()), 40);
    // New nodes go to the head of the unknown list, so the cluster made
    // last is met first: it stays, with the fixed point; the other cluster
    // moves, with a copy of the fixed point.
    EXPECT_TRUE(p0->contains(m.b[0]));
    EXPECT_TRUE(p0->contains(m.anchor));
    EXPECT_EQ(count_of(p1->unknown_list()), 21);
    for (test_node* n : m.a)
        EXPECT_TRUE(p1->contains(n));
    // Whole-graph questions combine the partitions.
    EXPECT_TRUE(g.contains(m.a[3]));
    EXPECT_TRUE(g.initialised());
    EXPECT_EQ(g.list_g_nodes(0, nullptr, nullptr), 46);  // not the copy
    // Partitioning again changes nothing until the partitions are merged.
    g.create_partitions();
    EXPECT_EQ(g.n_partitions(), 3);

    {
        KLN3_active_partition_holder_ptr holder = g.collapse_partitions();
        EXPECT_EQ(g.n_partitions(), 1);
        EXPECT_FALSE(g.partitioned());
        EXPECT_EQ(f.system.active_partition(), g.unique_partition());
        EXPECT_EQ(f.globals().idimsys_g3_unshared()->active_g3_graph(),
                  static_cast<KLN3_i_g3_graph*>(g.unique_partition()));
        // Every node is back, without the copies of the fixed point.
        EXPECT_EQ(count_of(g.unique_partition()->unknown_list()), 46);
        EXPECT_EQ(count_of(g.unique_partition()->dimension_list()), 44);
        for (KLN3_node* d : {static_cast<KLN3_node*>(g.unique_partition()->dimension_list()->head())}) {
            for (test_node* end : f.model.edge_of(static_cast<KLN3_d_node*>(d))->ends())
                EXPECT_FALSE(end->copy);
        }
    }
    EXPECT_EQ(f.system.active_partition(), nullptr);
    EXPECT_EQ(f.globals().idimsys_g3_unshared()->active_g3_graph(), static_cast<KLN3_i_g3_graph*>(&g));
}

TEST_F(GraphTest, FixedGeometryOfNoPieceStaysAndEveryBigPieceMoves)
{
    split_model m(f);
    test_node* alone = f.model.node(f.graph().unique_partition(), true);  // joined to nothing
    f.allow_partitioning();
    f.graph().create_partitions();
    ASSERT_EQ(f.graph().n_partitions(), 4);
    EXPECT_TRUE(f.partition(0)->contains(alone));
    EXPECT_TRUE(f.partition(0)->contains(m.anchor));
    EXPECT_EQ(count_of(f.partition(0)->unknown_list()), 2);
    EXPECT_EQ(count_of(f.partition(3)->unknown_list()), 5);
}

TEST_F(GraphTest, SmallOrSingleBigPieceGraphsStayWhole)
{
    KLN3_i_partition* p = f.graph().unique_partition();
    f.model.chain(p, 15);
    f.allow_partitioning();
    f.graph().create_partitions();
    EXPECT_EQ(f.graph().n_partitions(), 1);
    EXPECT_TRUE(f.graph().partitioned());

    f.graph().collapse_partitions();
    f.model.chain(p, 3);
    f.graph().create_partitions();  // pieces of 15 and 3 nodes
    EXPECT_EQ(f.graph().n_partitions(), 1);
    EXPECT_TRUE(f.graph().partitioned());
    f.graph().disable_partitioning_until_next_full_evaluate();
    EXPECT_FALSE(f.graph().partitioned());
}

TEST_F(GraphTest, PartitioningWaitsForTheSettingAndForNoActivePartition)
{
    split_model m(f);
    f.graph().create_partitions();  // partitioning is off by default
    EXPECT_EQ(f.graph().n_partitions(), 1);
    EXPECT_FALSE(f.graph().partitioned());
    f.allow_partitioning();
    {
        KLN3_active_partition_holder_ptr busy = f.system.set_active_partition(f.graph().unique_partition());
        f.graph().create_partitions();
        EXPECT_EQ(f.graph().n_partitions(), 1);
    }
    f.graph().disable_partitioning_until_next_full_evaluate();
    f.graph().create_partitions();
    EXPECT_EQ(f.graph().n_partitions(), 1);
    f.graph().enable_partitioning();
    f.graph().create_partitions();
    EXPECT_EQ(f.graph().n_partitions(), 3);
}

TEST_F(GraphTest, ListingFillsTheCapacityAndCountsTheWholeGraph)
{
    split_model m(f);
    f.allow_partitioning();
    f.graph().create_partitions();
    ASSERT_EQ(f.graph().n_partitions(), 3);
    std::vector<KLN3_basic_g_node*> nodes(50, nullptr);
    std::vector<void*> hosts(50, nullptr);
    // Capacity smaller than the first partition: the rest are only counted.
    // The copy of the fixed point made by partitioning is not the host's.
    EXPECT_EQ(f.graph().list_g_nodes(3, nodes.data(), hosts.data()), 46);
    EXPECT_NE(nodes[2], nullptr);
    EXPECT_EQ(nodes[3], nullptr);
    EXPECT_EQ(hosts[0], nodes[0]);
    // Enough room: every node once.
    EXPECT_EQ(f.graph().list_g_nodes(50, nodes.data(), nullptr), 46);
    std::set<KLN3_basic_g_node*> distinct(nodes.begin(), nodes.begin() + 46);
    EXPECT_EQ(distinct.size(), 46u);
    EXPECT_EQ(nodes[46], nullptr);
    // Dimensions carry no host object here and are not listed.
    EXPECT_EQ(f.graph().list_d_nodes(0, nullptr, nullptr), 0);
}

// A partition whose state and balance the test sets.
class balance_partition : public KLN3_partition {
public:
    using KLN3_partition::KLN3_partition;
    KLN3_consbal_status constraint_balance(int* a, int* b, int* c) override
    {
        *a = first;
        *b = second;
        *c = 99;
        return answer;
    }
    KLN3_evaluation_exit_reason reason_for_exit() override { return reason; }
    int n_overdefined_regions() override { return regions; }
    KLN3_od_region* overdefined_region(int i) override
    {
        return reinterpret_cast<KLN3_od_region*>(static_cast<std::intptr_t>(base + i));
    }

    KLN3_consbal_status answer = KLN3_CONSBAL_COMPLETED;
    int first = 0, second = 0, reason = 0, regions = 0, base = 0;
};

class balance_graph : public KLN3_graph {
public:
    balance_graph(KLN3_kln3_globals& g, int n) : KLN3_graph(g)
    {
        partitions().clear();
        for (int i = 0; i < n; ++i)
            partitions().emplace_back(new balance_partition(g, this));
    }
    balance_partition& at(int i) { return *static_cast<balance_partition*>(partitions()[i].get()); }
};

TEST_F(GraphTest, ConstraintBalanceCombinesThePartitionsAnswers)
{
    balance_graph g(f.globals(), 2);
    int a = -1, b = -1, c = -1;
    g.at(0).answer = KLN3_CONSBAL_INCOMPLETE;
    g.at(0).first = 3;
    g.at(1).first = 2;
    g.at(1).second = 4;
    EXPECT_EQ(g.constraint_balance(&a, &b, &c), KLN3_CONSBAL_INCOMPLETE);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, g.rigid_constraint_balance());

    g.at(0).answer = KLN3_CONSBAL_COMPLETED;
    EXPECT_EQ(g.constraint_balance(&a, &b, &c), KLN3_CONSBAL_COMPLETED);
    EXPECT_EQ(b, 4);

    g.at(1).answer = KLN3_CONSBAL_NOT_EVALUATED;
    EXPECT_EQ(g.constraint_balance(&a, &b, &c), KLN3_CONSBAL_NOT_EVALUATED);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
}

TEST_F(GraphTest, ExitReasonAndRegionsCombineByTheirRules)
{
    balance_graph g(f.globals(), 3);
    g.at(1).reason = 1;
    EXPECT_EQ(g.reason_for_exit(), 1);
    g.at(0).reason = 2;
    EXPECT_EQ(g.reason_for_exit(), 2);
    EXPECT_TRUE(g.early_kln_termination());

    g.at(0).regions = 2;
    g.at(0).base = 100;
    g.at(2).regions = 3;
    g.at(2).base = 200;
    EXPECT_EQ(g.n_overdefined_regions(), 5);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(g.overdefined_region(1)), 101);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(g.overdefined_region(2)), 200);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(g.overdefined_region(4)), 202);
    EXPECT_EQ(g.overdefined_region(5), nullptr);
    EXPECT_EQ(g.overdefined_region(-1), nullptr);
}

TEST_F(GraphTest, SolveSignatureSumsAllWordsButTheFirstAndTheLargest)
{
    balance_graph g(f.globals(), 2);
    g.at(0).solve_signature()->set_word(7, 3);
    g.at(1).solve_signature()->set_word(7, 5);
    g.at(0).solve_signature()->set_word(8, 1);
    g.at(1).solve_signature()->set_word(8, 2);
    const KLN3_solve_signature* s = g.solve_signature();
    EXPECT_EQ(s->word(0), 7);
    EXPECT_EQ(s->word(7), 5);
    EXPECT_EQ(s->word(8), 3);
    EXPECT_EQ(g.solve_signature()->word(8), 3);  // rebuilt, not accumulated
}

TEST_F(GraphTest, UndoRestoresThePreviousTransforms)
{
    f.use_script();
    KLN3_i_partition* p = f.graph().unique_partition();
    test_node* n = f.model.node(p);
    test_geometry* geometry = f.model.geometry_of(n);
    KLN3_evaluate_strategy_ptr first(new KLN3_evaluate_strategy(&f.graph(), &f.system, KLN3_EVALUATE_STANDARD, 0,
                                                                nullptr));
    // Not evaluated yet: nothing to undo.
    f.graph().undo_evaluation(KLN3_UNDO_TO_PREVIOUS);
    EXPECT_TRUE(f.script.calls.empty());

    KLN3_transform_3d up;
    up.set_translation(KLN3_vec_3d(0.0, 0.0, 1.0));
    f.script.moves[p] = up;
    f.graph().evaluate(first);
    geometry->host_applies_output();
    EXPECT_NEAR(geometry->host_position().z(), 1.0, 1e-12);

    KLN3_transform_3d across;
    across.set_translation(KLN3_vec_3d(2.0, 0.0, 0.0));
    f.script.moves[p] = across;
    KLN3_evaluate_strategy_ptr second(new KLN3_evaluate_strategy(&f.graph(), &f.system, KLN3_EVALUATE_STANDARD, 0,
                                                                 nullptr));
    f.graph().evaluate(second);
    geometry->host_applies_output();
    EXPECT_NEAR(geometry->host_position().x(), 2.0, 1e-12);
    EXPECT_NEAR(geometry->host_position().z(), 0.0, 1e-12);
    const int outputs = n->outputs;

    // Undo the last evaluation: the host gets the previous positions back
    // and the statuses again.
    f.graph().undo_evaluation(KLN3_UNDO_TO_PREVIOUS);
    geometry->host_applies_output();
    EXPECT_NEAR(geometry->host_position().x(), 0.0, 1e-12);
    EXPECT_NEAR(geometry->host_position().z(), 1.0, 1e-12);
    EXPECT_TRUE(f.graph().at_previous());
    EXPECT_GT(n->outputs, outputs);
    EXPECT_EQ(f.graph().unique_partition()->cache_update_status(), 6);

    // Undo everything since the start, then again, which redoes it.
    f.graph().undo_evaluation(KLN3_UNDO_TO_INITIAL);
    geometry->host_applies_output();
    EXPECT_TRUE(f.graph().undone());
    EXPECT_NEAR(geometry->host_position().z(), 0.0, 1e-12);
    EXPECT_NEAR(geometry->host_position().x(), 0.0, 1e-12);
    // An undo to the previous state of an undone graph refreshes the cache
    // but reaches no partition and outputs nothing.
    const int calls = static_cast<int>(f.script.calls.size());
    const int quiet = n->outputs;
    p->set_cache_update_status(0);
    f.graph().undo_evaluation(KLN3_UNDO_TO_PREVIOUS);
    EXPECT_EQ(static_cast<int>(f.script.calls.size()), calls);
    EXPECT_EQ(n->outputs, quiet);
    EXPECT_EQ(p->cache_update_status(), 6);
    EXPECT_EQ(f.script.alive, 0);  // every solver went with its call
}

TEST_F(GraphTest, OutputSendsNothingFromAHalfCockedGraph)
{
    test_node* n = f.model.node(f.graph().unique_partition());
    static int solve_calls = 0;
    static int transform_calls = 0;
    static int transform_words[2] = {};
    solve_calls = transform_calls = 0;
    KLN3_register r{};
    r.solve_signature_output = [](int s0, int, int, int, int, int, int, int, int, int, int, int, int, int, int, int,
                                  int, int, int) { solve_calls += s0 == 7; };
    r.transform_signature_output = [](int* t) {
        ++transform_calls;
        transform_words[0] = t[0];
        transform_words[1] = t[1];
    };
    f.system.register_optional(&r);
    KLN3_set_transform_switch(f.globals(), KLN3_AT_NORMAL);
    f.graph().output(KLN3_UNDO_TO_PREVIOUS);
    EXPECT_EQ(n->outputs, 1);
    EXPECT_EQ(solve_calls, 1);
    EXPECT_EQ(transform_calls, 1);
    EXPECT_EQ(transform_words[0], 1);
    EXPECT_EQ(transform_words[1], 9);
    EXPECT_EQ(KLN3_transform_switch(f.globals()), KLN3_AT_NONE);

    f.graph().unique_partition()->set_half_cocked();
    f.graph().output(KLN3_UNDO_TO_PREVIOUS);
    EXPECT_EQ(n->outputs, 1);
    EXPECT_EQ(solve_calls, 1);
    f.system.register_optional(nullptr);
}

TEST_F(GraphTest, RigidSetsMovedAlikeShareATransformClass)
{
    KLN3_i_partition* p = f.graph().unique_partition();
    // Each set node owns its geometry.
    test_geometry& g1 = *new test_geometry(f.globals(), KLN3_GT_SET, KLN3_vec_3d(0.0, 0.0, 0.0));
    test_geometry& g2 = *new test_geometry(f.globals(), KLN3_GT_SET, KLN3_vec_3d(0.0, 0.0, 0.0));
    test_geometry& g3 = *new test_geometry(f.globals(), KLN3_GT_SET, KLN3_vec_3d(0.0, 0.0, 0.0));
    test_geometry& g4 = *new test_geometry(f.globals(), KLN3_GT_SET, KLN3_vec_3d(0.0, 0.0, 0.0));
    const auto make = [&](test_geometry& g) {
        return new KLN3_set_g_node(f.globals(), p->resolved_list(), 0x100000, &g);
    };
    KLN3_set_g_node* s1 = make(g1);
    KLN3_set_g_node* s2 = make(g2);
    KLN3_set_g_node* s3 = make(g3);
    KLN3_set_g_node* s4 = make(g4);
    KLN3_set_transform_switch(f.globals(), KLN3_AT_NORMAL);
    KLN3_transform_3d t;
    t.set_translation(KLN3_vec_3d(1.0, 2.0, 3.0));
    KLN3_transform_3d other;
    other.set_translation(KLN3_vec_3d(-1.0, 0.0, 0.0));
    g1.set_transform(&t);
    g3.set_transform(&t);
    g4.set_transform(&other);
    s1->set_transform_class_number(-5);
    p->set_computed();
    f.graph().calculate_transform_classes();
    EXPECT_EQ(s1->transform_class_number(), s3->transform_class_number());
    EXPECT_GE(s1->transform_class_number(), 1);
    EXPECT_EQ(s2->transform_class_number(), 0);  // did not move
    EXPECT_GE(s4->transform_class_number(), 1);
    EXPECT_NE(s4->transform_class_number(), s1->transform_class_number());
    EXPECT_TRUE(f.graph().transform_classes_calculated());
    // The marks were all cleared.
    for (KLN3_node_iter it(p->resolved_list()); it.cur(); it.next())
        EXPECT_EQ(it.cur()->flags().word(0), 0u);
    // Numbered once per evaluation.
    s1->set_transform_class_number(-5);
    f.graph().calculate_transform_classes();
    EXPECT_EQ(s1->transform_class_number(), -5);
}

TEST_F(GraphTest, PinnedNodesAreKeptUntilTheGraphIsInitialised)
{
    KLN3_i_partition* p = f.graph().unique_partition();
    KLN3_g_node* a = f.model.node(p);
    KLN3_g_node* b = f.model.node(p);
    const std::vector<KLN3_g_node*> pinned{a, b};
    EXPECT_FALSE(f.graph().pinned_nodes_equivalent_to(pinned));
    f.graph().store_pinned_nodes(pinned);
    EXPECT_TRUE(f.graph().pinned_nodes_equivalent_to(pinned));
    EXPECT_FALSE(f.graph().pinned_nodes_equivalent_to({b, a}));  // the order counts
    f.graph().store_pinned_nodes(f.graph().pinned_nodes());     // storing itself changes nothing
    EXPECT_TRUE(f.graph().pinned_nodes_equivalent_to(pinned));
    f.graph().initialise(false);
    EXPECT_TRUE(f.graph().pinned_nodes().empty());
}

TEST_F(GraphTest, AddedGeometryGoesToTheUnknownListOfTheUniquePartition)
{
    struct dormant_host : null_frustum {
        int make_dormant_during_add(KLN3_node_type type, void*) override
        {
            asked = type;
            return dormant;
        }
        int asked = -1;
        int dormant = 0;
    } host;
    int geometry = 0;
    auto* app = reinterpret_cast<KLN3_application_geometry*>(&geometry);
    KLN3_g_node* point = f.graph().add_application_g_node(KLN3_GT_POINT, app, &host);
    EXPECT_EQ(point->owner(), f.graph().unique_partition()->unknown_list());
    EXPECT_EQ(point->application_pointer(), app);
    EXPECT_EQ(host.asked, KLN3_G_NODE);
    EXPECT_FALSE(point->dormant());
    host.dormant = 1;
    KLN3_g_node* set = f.graph().add_application_g_node(KLN3_GT_SET, app, &host);
    EXPECT_NE(set->set_gnode(), nullptr);
    EXPECT_EQ(set->type_bp(), 0x100000u);
    EXPECT_TRUE(set->dormant());
    KLN3_g_node* pattern = f.graph().add_application_g_node(KLN3_GT_LINEAR_PATTERN, app, nullptr);
    EXPECT_EQ(pattern->type(), KLN3_GT_LINEAR_PATTERN);
    // The set the host reports dormant waits in the dormant list.
    EXPECT_EQ(f.graph().unique_partition()->unknown_list()->count(), 2);
    EXPECT_EQ(f.graph().unique_partition()->dormant_list()->count(), 1);
    // Erasing a node of a host geometry tells its table, which ends with
    // this test.
    host.asked = -1;
    point->erase();
    set->erase();
    EXPECT_EQ(f.graph().unique_partition()->unknown_list()->count(), 1);
}

TEST_F(GraphTest, P3ModeMakesAndErasesTheWorldSet)
{
    EXPECT_EQ(f.graph().world_set(), nullptr);
    f.graph().activate_p3_mode();
    KLN3_set_g_node* world = f.graph().world_set();
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(f.globals().settings().p3_mode_active());
    f.graph().activate_p3_mode();
    EXPECT_EQ(f.graph().world_set(), world);
    EXPECT_EQ(f.graph().unique_partition()->unknown_list()->count(), 1);
    EXPECT_EQ(f.graph().list_g_nodes(0, nullptr, nullptr), 0);  // the world set is never listed
    f.graph().deactivate_p3_mode();
    EXPECT_EQ(f.graph().world_set(), nullptr);
    EXPECT_FALSE(f.globals().settings().p3_mode_active());
    EXPECT_EQ(f.graph().unique_partition()->unknown_list()->count(), 0);
}

} // namespace
