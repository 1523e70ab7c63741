#include "kln3/base/idimension_system.h"

#include "graph_fakes.h"
#include "tests/kln3/null_frustum.h"
#include "kln3/graph/signatures.h"
#include "kln3/nodes/v_node.h"
#include "tests/kln3/graph/graph_fixture.h"
#include "kln3/base/abort_controller_factory.h"
#include "kln3/base/solver_stage.h"
#include "kln3/include/kln3_dimension_system.h"
#include "kln3/graph/abort_controller.h"
#include "kln3/journal/debug_xmt.h"
#include "kln3/nodes/g_node.h"
#include "kln3/solve/set_g_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace {

TEST(IdimensionSystem, SolvingModeAndSwitches)
{
    graph_system sys;
    KLN3_idimension_system& s = sys.idim;
    struct {
        KLN3_solving_mode mode;
        bool minimum, maximum, relaxation, no_propagation;
    } const cases[] = {
        {KLN3_SOLVING_MODE_STANDARD, false, false, false, false},
        {KLN3_SOLVING_MODE_MINIMUM_MOVE, true, false, false, false},
        {KLN3_SOLVING_MODE_MAXIMUM_MOVE, false, true, false, false},
        {KLN3_SOLVING_MODE_RELAXATION, false, false, true, false},
        {KLN3_SOLVING_MODE_NO_PROPAGATION, false, false, false, true},
        {KLN3_SOLVING_MODE_FOR_RNV, false, false, false, false},
    };
    for (const auto& c : cases) {
        s.set_solving_mode(c.mode);
        EXPECT_EQ(s.minimum_move(), c.minimum) << c.mode;
        EXPECT_EQ(s.maximum_move(), c.maximum) << c.mode;
        EXPECT_EQ(s.relaxation_solving(), c.relaxation) << c.mode;
        EXPECT_EQ(s.no_propagation_mode(), c.no_propagation) << c.mode;
    }

    EXPECT_FALSE(s.no_available_stack_left());
    s.set_available_stack(0);
    EXPECT_FALSE(s.no_available_stack_left());
    s.set_available_stack(-1);
    EXPECT_TRUE(s.no_available_stack_left());

    EXPECT_FALSE(s.solving_for_ylt());
    s.set_ylt_solving(2);
    EXPECT_TRUE(s.solving_for_ylt());
    EXPECT_FALSE(s.solving_for_ylt_classic());
    EXPECT_TRUE(s.solving_for_ylt_vtk());
    s.set_ylt_solving(1);
    EXPECT_TRUE(s.solving_for_ylt_classic());

    // The defaults of the switches.
    EXPECT_TRUE(s.allow_reset());
    EXPECT_TRUE(s.allow_prototype_numerical_code());
    EXPECT_TRUE(s.resolve_singular_subsystems_switch());
    EXPECT_TRUE(s.ylt_do_detail_od());
    EXPECT_FALSE(s.system_update_cache_disabled());
    s.disable_system_update_cache();
    EXPECT_TRUE(s.system_update_cache_disabled());
    s.enable_system_update_cache();
    EXPECT_FALSE(s.system_update_cache_disabled());
    EXPECT_STREQ(s.product_name(), "KLN3");
    EXPECT_EQ(s.product_pointer(), &sys.product);
}

TEST(IdimensionSystem, EntryFunctionKeepsAtMost49Characters)
{
    graph_system sys;
    const std::string sixty(60, 'e');
    sys.idim.set_entry_function(sixty.c_str());
    EXPECT_EQ(std::string(sys.idim.entry_function()), sixty.substr(0, 49));
    sys.idim.set_entry_function("KLN3 EVALUATE");
    EXPECT_STREQ(sys.idim.entry_function(), "KLN3 EVALUATE");
    sys.idim.set_entry_function(nullptr);
    EXPECT_STREQ(sys.idim.entry_function(), "");
}

TEST(IdimensionSystem, AbortControllerIsMadeOnceOnFirstUse)
{
    graph_system sys;
    KLN3_i_idimsys_abort_controller* c = sys.idim.abort_controller();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(sys.idim.abort_controller(), c);
    EXPECT_EQ(sys.idim.abort_controller_factory().current_idimsys_abort_controller(), c);
}

TEST(IdimensionSystem, DestructionForgetsTheSystemInTheGlobals)
{
    test_system base;
    fake_graph graph(base.globals);
    auto* s = new KLN3_idimension_system(base.globals, &graph, 1e-6, 100.0, nullptr);
    base.system = s;
    EXPECT_DOUBLE_EQ(base.globals.resabs(), 1e-6);
    EXPECT_DOUBLE_EQ(base.globals.resabs() / base.globals.resnor(), 100.0);
    delete s;
    EXPECT_EQ(base.system, nullptr);
}

TEST(IdimensionSystem, TransmitRecordKnowsItsWriterOnlyWhileItRuns)
{
    graph_system sys;
    struct watching_transmit : KLN3_transmit {
        using KLN3_transmit::KLN3_transmit;
        bool seen_in_progress = false;
        KLN3_debug_xmt* construct_debug_xmt(KLN3_kln3_globals& g, std::ostream& s, int p, int line) override
        {
            struct writer : KLN3_debug_xmt {
                using KLN3_debug_xmt::KLN3_debug_xmt;
                watching_transmit* owner = nullptr;
                void write_header() override
                {
                    owner->seen_in_progress = owner->doing_debug_xmit() && owner->debug_xmt() == this;
                    KLN3_debug_xmt::write_header();
                }
            };
            auto* w = new writer(g, entire_graph(), system(), s, p, line);
            w->owner = this;
            return w;
        }
    } t(&sys.idim, &sys.graph);
    EXPECT_FALSE(t.doing_debug_xmit());
    std::ostringstream out;
    EXPECT_TRUE(t.debug_xmit(out, 2, 5, true, 0));
    EXPECT_TRUE(t.seen_in_progress);
    EXPECT_FALSE(t.doing_debug_xmit());
    EXPECT_EQ(sys.graph.cache_updates, 1);  // a host's transmit refreshes the cache first
    EXPECT_NE(out.str().find("# Journal file command number 5 \n"), std::string::npos);
    EXPECT_FALSE(sys.idim.transmit().doing_debug_xmit());
}

TEST(IdimensionSystem, ListsTheHostsBasicGeometryNodesWithinTheCapacity)
{
    graph_system sys;
    struct host_node : KLN3_g_node {
        using KLN3_g_node::KLN3_g_node;
        void* application_pointer() override { return this; }
    };
    struct system_node : host_node {
        using host_node::host_node;
        bool system() override { return true; }
    };
    fake_partition& p0 = *sys.graph.partition(0);
    fake_partition& p1 = *sys.graph.add_partition();
    for (KLN3_node_list* l : {&p0.unknown, &p0.resolved, &p0.dormant, &p1.unresolved, &p1.unresolvable})
        new host_node(sys.globals, l, KLN3_GT_POINT, 0x1, nullptr);
    new system_node(sys.globals, &p0.unknown, KLN3_GT_POINT, 0x1, nullptr);
    new KLN3_g_node(sys.globals, &p0.unknown, KLN3_GT_POINT, 0x1, nullptr);  // no host geometry
    auto* elsewhere = new host_node(sys.globals, &p1.unknown, KLN3_GT_POINT, 0x1, nullptr);
    elsewhere->set_partition_number(2);
    auto* world = new KLN3_set_g_node(sys.globals, &p0.unknown, 0, nullptr);
    sys.graph.world = world;
    new host_node(sys.globals, &p0.ignore, KLN3_GT_POINT, 0x1, nullptr);  // not a listed list

    KLN3_basic_g_node* out[2] = {};
    EXPECT_EQ(sys.idim.list_basic_g_nodes(2, out, true, 0), 6);
    EXPECT_NE(out[0], nullptr);
    EXPECT_NE(out[1], nullptr);
    EXPECT_EQ(sys.idim.list_basic_g_nodes(0, nullptr, false, 0), 7);  // with the node without host geometry
    EXPECT_EQ(sys.idim.list_basic_g_nodes(0, nullptr, true, 1), 5);   // the node of partition 2 left out
    EXPECT_EQ(sys.idim.list_basic_g_nodes(0, nullptr, true, 2), 6);

    for (KLN3_node_list* l : {&p0.unknown, &p0.resolved, &p0.dormant, &p0.ignore, &p1.unresolved, &p1.unresolvable,
                              &p1.unknown})
        erase_all(*l);
}

TEST(IdimensionSystem, ChecksumLineCarriesTheLabelAndTheSums)
{
    graph_system sys;
    sys.graph.checksum_count = 3;
    sys.idim.calculate_checksum("KLN3 EVALUATE", true);
    EXPECT_STREQ(sys.graph.checksum_string(), "KLN3 EVALUATE KLN_CHECKSUM: 1,1e-08,1e-11,1e-11,3,0,0,0,0,0,0,0,0,0");
}

TEST(ActivePartitionHolder, ReleasingClearsTheActivePartition)
{
    graph_system sys;
    KLN3_i_partition* p = sys.graph.partition(0);
    {
        KLN3_active_partition_holder_ptr holder = sys.idim.set_active_partition(p);
        EXPECT_EQ(sys.idim.active_partition(), p);
        EXPECT_TRUE(sys.idim.partitioning_blocked_by_active_process());
        // Asking again changes nothing, and its holder's end keeps p active.
        { KLN3_active_partition_holder_ptr again = sys.idim.set_active_partition(p); }
        EXPECT_EQ(sys.idim.active_partition(), p);
    }
    EXPECT_EQ(sys.idim.active_partition(), nullptr);
    EXPECT_FALSE(sys.idim.partitioning_blocked_by_active_process());
}

TEST(IdimensionSystem, PartsOfADimensionSystem)
{
    KLN3_dimension_system* ds = KLN3_new_dimension_system(nullptr);
    KLN3_idimension_system* s = KLN3_idimension_system::idim_sys_of(ds);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->product_pointer(), ds);
    EXPECT_EQ(KLN3_idimension_system::globals_of(ds), &s->globals());
    EXPECT_EQ(KLN3_idimension_system::entire_graph_of(ds), s->entire_graph());
    EXPECT_EQ(KLN3_idimension_system::unique_partition_of(ds), s->entire_graph()->unique_partition());
    KLN3_delete_dimension_system(ds);
    EXPECT_EQ(KLN3_idimension_system::idim_sys_of(nullptr), nullptr);
    EXPECT_EQ(KLN3_idimension_system::unique_partition_of(nullptr), nullptr);
}

TEST(IdimensionSystem, LastChanceControllersReadTheStageOfTheSolve)
{
    graph_fixture f;
    auto* stage = dynamic_cast<KLN3_i_solver_stage*>(f.system.current_solver_stage());
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->current(), KLN3_STAGE_NOT_SOLVING);
    f.system.abort_controller_factory().set_last_chance_mode(2);
    KLN3_i_idimsys_abort_controller* whole = f.system.abort_controller();
    stage->now_in_status_compute();
    std::unique_ptr<KLN3_i_last_chance_abort_controller> status(
        f.system.abort_controller_factory().create_last_chance_abort_controller(whole));
    EXPECT_NE(dynamic_cast<KLN3_no_subdiagram_nr_last_chance_abort_controller*>(status.get()), nullptr);
    stage->now_in_compute();
    std::unique_ptr<KLN3_i_last_chance_abort_controller> compute(
        f.system.abort_controller_factory().create_last_chance_abort_controller(whole));
    EXPECT_EQ(dynamic_cast<KLN3_no_subdiagram_nr_last_chance_abort_controller*>(compute.get()), nullptr);
    stage->finished_solve();
    EXPECT_EQ(stage->current(), KLN3_STAGE_NOT_SOLVING);
}

TEST(IdimensionSystem, SolvingModesFromThePublicModes)
{
    graph_fixture f;
    KLN3_idimension_system& s = f.system;
    struct {
        int set;  // 0 drag, 1 evaluate, 2 move
        int value;
        KLN3_solving_mode mode;
    } const cases[] = {
        {0, KLN3_DRAG_MINIMUM_MOVE, KLN3_SOLVING_MODE_MINIMUM_MOVE},
        {0, KLN3_DRAG_MAXIMUM_MOVE, KLN3_SOLVING_MODE_MAXIMUM_MOVE},
        {0, KLN3_DRAG_NO_PROPAGATION, KLN3_SOLVING_MODE_NO_PROPAGATION},
        {0, KLN3_DRAG_RELAXATION, KLN3_SOLVING_MODE_RELAXATION},
        {1, KLN3_EVALUATE_STANDARD, KLN3_SOLVING_MODE_STANDARD},
        {1, KLN3_EVALUATE_RELAXATION, KLN3_SOLVING_MODE_RELAXATION},
        {1, KLN3_EVALUATE_NO_PROPAGATION, KLN3_SOLVING_MODE_NO_PROPAGATION},
        {2, KLN3_MOVE_EVAL_STANDARD, KLN3_SOLVING_MODE_STANDARD},
        {2, KLN3_MOVE_EVAL_RELAXATION, KLN3_SOLVING_MODE_RELAXATION},
        {2, KLN3_MOVE_EVAL_MINIMUM_MOVE, KLN3_SOLVING_MODE_MINIMUM_MOVE},
    };
    for (const auto& c : cases) {
        s.set_solving_mode(KLN3_SOLVING_MODE_FOR_RNV);
        if (c.set == 0)
            s.set_solving_mode(static_cast<KLN3_drag_mode>(c.value));
        else if (c.set == 1)
            s.set_solving_mode(static_cast<KLN3_evaluate_mode>(c.value));
        else
            s.set_solving_mode(static_cast<KLN3_move_eval_mode>(c.value));
        EXPECT_EQ(s.solving_mode(), c.mode) << c.set << " " << c.value;
    }
    // Other values leave the mode as it is.
    s.set_solving_mode(static_cast<KLN3_drag_mode>(9));
    EXPECT_EQ(s.solving_mode(), KLN3_SOLVING_MODE_MINIMUM_MOVE);

    s.set_solving_mode(KLN3_DRAG_RELAXATION);
    EXPECT_EQ(s.evaluate_mode(), KLN3_EVALUATE_RELAXATION);
    s.set_solving_mode(KLN3_DRAG_MAXIMUM_MOVE);
    EXPECT_EQ(s.evaluate_mode(), KLN3_EVALUATE_STANDARD);
    EXPECT_TRUE(s.rigid_positioning_mode());
    for (KLN3_solving_mode m :
         {KLN3_SOLVING_MODE_MINIMUM_MOVE, KLN3_SOLVING_MODE_NO_PROPAGATION, KLN3_SOLVING_MODE_FOR_RNV})
        EXPECT_FALSE((s.set_solving_mode(m), s.rigid_positioning_mode()));
    EXPECT_TRUE(s.solving_for_rnv());
    s.set_solving_mode(KLN3_SOLVING_MODE_STANDARD);
    EXPECT_FALSE(s.solving_for_rnv());
    f.implementation.shared_settings.solving_for_rnv = true;
    EXPECT_TRUE(s.solving_for_rnv());
}

TEST(IdimensionSystem, OnlyTheClassicAssemblySolveChangesTheControllerKind)
{
    graph_fixture f;
    KLN3_i_idimsys_abort_controller* first = f.system.abort_controller();
    f.system.set_solving_for_ylt(KLN3_SOLVING_FOR_YLT_VTK);
    EXPECT_EQ(f.system.abort_controller(), first);
    f.system.set_solving_for_ylt(KLN3_SOLVING_FOR_YLT_CLASSIC);
    KLN3_i_idimsys_abort_controller* classic = f.system.abort_controller();
    EXPECT_NE(classic, first);
    EXPECT_NE(dynamic_cast<KLN3_ylt_classic_idimsys_abort_controller*>(classic), nullptr);
    f.system.set_solving_for_ylt(KLN3_SOLVING_FOR_YLT_VTK);
    EXPECT_EQ(dynamic_cast<KLN3_ylt_classic_idimsys_abort_controller*>(f.system.abort_controller()), nullptr);
}

TEST(IdimensionSystem, InitialiseResetsOnlyWhatIsNotInitialised)
{
    graph_fixture f;
    KLN3_i_partition* p = f.graph().unique_partition();
    f.system.abort_controller()->abort();
    p->set_computed();
    f.system.initialise();
    EXPECT_TRUE(f.system.initialised_mark());
    EXPECT_FALSE(f.system.abort_controller()->aborted());
    EXPECT_TRUE(p->initialised());
    // Nothing happens while the graph stays initialised, unless forced.
    f.system.abort_controller()->abort();
    f.system.initialise();
    EXPECT_TRUE(f.system.abort_controller()->aborted());
    f.system.initialise(false, true);
    EXPECT_FALSE(f.system.abort_controller()->aborted());
    // A system that may not reset leaves everything as it is.
    p->set_computed();
    f.system.unmark_as_initialised();
    f.system.set_allow_reset(false);
    f.system.initialise();
    EXPECT_TRUE(p->computed());
    EXPECT_FALSE(f.system.initialised_mark());
}

TEST(IdimensionSystem, AbortStatisticsAddUpOverSolves)
{
    graph_fixture f;
    struct stopping_host : null_frustum {
        KLN3_abort_response abort_continue(KLN3_application*, KLN3_abort_code) override { return KLN3_ABORT_NOW; }
    } host;
    f.implementation.geometry_data.frustum = &host;
    KLN3_i_idimsys_abort_controller& c = *f.system.abort_controller();
    EXPECT_TRUE(c.generic_user_query());
    f.system.update_abort_statistics(c);
    EXPECT_TRUE(f.system.last_solve_was_aborted());
    c.reset();
    EXPECT_TRUE(c.overdefined_any_user_query());
    f.system.update_abort_statistics(c);
    EXPECT_EQ(f.system.last_solve_aborted_call_log().abort, 1);
    EXPECT_EQ(f.system.last_solve_aborted_call_log().overdefined_any, 1);
    f.system.reset_abort_statistics();
    EXPECT_FALSE(f.system.last_solve_was_aborted());
    EXPECT_EQ(f.system.last_solve_aborted_call_log().abort, 0);
    f.implementation.geometry_data.frustum = nullptr;
}

TEST(IdimensionSystem, ResolutionsAndTheTemporaryResolutionOfAnUnmeasuredModel)
{
    graph_fixture f;
    double linear = 0.0, size = 0.0;
    f.system.get_resolution(&linear, &size);
    EXPECT_DOUBLE_EQ(linear, 1e-8);
    EXPECT_DOUBLE_EQ(size, 1000.0);
    f.system.get_resolution(nullptr, nullptr);
    // A graph without types tables cannot be measured: the linear resolution.
    EXPECT_DOUBLE_EQ(f.system.get_tmp_resabs_for_huge_box(), 1e-8);
    f.system.set_resolution(1e-6, 100.0);
    f.system.get_resolution(&linear, &size);
    EXPECT_DOUBLE_EQ(linear, 1e-6);
    EXPECT_DOUBLE_EQ(size, 100.0);
    f.system.set_resolution(-1.0, 100.0);  // invalid: the defaults
    f.system.get_resolution(&linear, &size);
    EXPECT_DOUBLE_EQ(linear, 1e-8);
    EXPECT_EQ(f.system.run_single_task(nullptr, 0), KLN3_TASK_OUTCOME_INVALID);
}

TEST(IdimensionSystem, SignatureLinesTakeTheirWordsInTheirOrder)
{
    graph_fixture f;
    struct signed_partition : KLN3_partition {
        using KLN3_partition::KLN3_partition;
        KLN3_g_signature_data* g_signature() override
        {
            auto* g = new KLN3_g_signature_data;
            for (int i = 1; i < 12; ++i)
                g->set_word(i, 10 + i);
            return g;
        }
        KLN3_d_signature_data* d_signature() override
        {
            auto* d = new KLN3_d_signature_data;
            for (int i = 1; i < 12; ++i)
                d->set_word(i, 20 + i);
            return d;
        }
    };
    struct signed_graph : KLN3_graph {
        explicit signed_graph(KLN3_kln3_globals& g) : KLN3_graph(g)
        {
            partitions()[0] = partition_ptr(new signed_partition(g, this));
        }
    } graph(f.globals());
    f.system.set_entire_graph(&graph);
    graph.unique_partition()->solve_signature()->set_word(18, 4);
    f.system.calculate_signatures("KLN3 EVALUATE");
    EXPECT_STREQ(graph.g_signature_string(), "KLN3 EVALUATE KLN_G_SIGNATURE: 1,11,12,13,14,18,19,20,15,16,17,21");
    EXPECT_STREQ(graph.d_signature_string(), "KLN3 EVALUATE KLN_D_SIGNATURE: 1,21,22,23,27,28,29,24,30,31,25,26");
    EXPECT_STREQ(graph.solve_signature_string(),
                 "KLN3 EVALUATE KLN_SOLVE_SIGNATURE: 7,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,4");
    f.system.set_entire_graph(&f.graph());
    EXPECT_FALSE(f.system.initialised_mark());
}

TEST(IdimensionSystem, ModelSatisfiedCollectsOrStopsAtTheFirstFailure)
{
    graph_fixture f;
    struct value : KLN3_v_node {
        value(KLN3_kln_globals& g, KLN3_node_list* l, bool ok, bool rigid) : KLN3_v_node(g, l), ok_(ok), rigid_(rigid) {}
        void* application_pointer() override { return this; }
        bool satisfied(bool) override
        {
            ++asked;
            return ok_;
        }
        bool between_rigid() override { return rigid_; }
        int asked = 0;
        bool ok_, rigid_;
    };
    KLN3_i_partition* p = f.graph().unique_partition();
    auto* good = new value(f.globals(), p->dimension_list(), true, false);
    auto* bad = new value(f.globals(), p->dimension_list(), false, false);
    auto* rigid = new value(f.globals(), p->radius_list(), false, true);
    KLN3_v_node_stack unsatisfied, between;
    EXPECT_FALSE(f.graph().model_satisfied(&unsatisfied, &between, nullptr));
    ASSERT_EQ(unsatisfied.size(), 1);
    EXPECT_EQ(unsatisfied.top(), bad);
    ASSERT_EQ(between.size(), 1);
    EXPECT_EQ(between.top(), rigid);
    EXPECT_EQ(rigid->asked, 0);
    // Without a stack the walk ends at the first failure (the newest node
    // is the head of its list).
    good->asked = bad->asked = 0;
    EXPECT_FALSE(f.graph().model_satisfied(nullptr, nullptr, nullptr));
    EXPECT_EQ(bad->asked, 1);
    EXPECT_EQ(good->asked, 0);
    EXPECT_EQ(f.system.active_partition(), nullptr);
}

// Nodes as a transmit file leaves them: the 1-based file position as the
// scratch integer, 0 for nodes that did not come from the file.
struct ReceivedModel : ::testing::Test {
    graph_fixture f;
    KLN3_i_partition* p = f.graph().unique_partition();
    std::vector<test_node*> make(std::vector<std::pair<int, int>> position_and_creation)
    {
        std::vector<test_node*> nodes;
        for (auto [position, creation] : position_and_creation) {
            test_node* n = f.model.node(p);
            n->set_int(position);
            n->set_creation_number(creation);
            nodes.push_back(n);
        }
        return nodes;
    }
    std::vector<test_node*> order()
    {
        std::vector<test_node*> out;
        for (KLN3_node_iter it(p->unknown_list()); it.cur(); it.next())
            out.push_back(static_cast<test_node*>(it.cur()));
        return out;
    }
};

TEST_F(ReceivedModel, CreationNumbersFollowTheOthersFromVersion171)
{
    // Made in this order, so the list runs other, second, first.
    std::vector<test_node*> n = make({{1, 3}, {2, 4}, {0, 10}});
    f.system.process_debug_receive(171, false);
    EXPECT_EQ(n[0]->creation_number(), 11);
    EXPECT_EQ(n[1]->creation_number(), 12);
    EXPECT_EQ(n[2]->creation_number(), 10);
    EXPECT_GE(f.system.last_creation_number(), 12);
    EXPECT_EQ(order(), (std::vector<test_node*>{n[0], n[1], n[2]}));  // sorted by file position
    for (test_node* node : n)
        EXPECT_EQ(node->int_value(), 0);
}

TEST_F(ReceivedModel, CreationNumbersAreReversedWithinTheFileRangeBefore171)
{
    std::vector<test_node*> n = make({{1, 2}, {2, 5}, {0, 3}});
    f.system.process_debug_receive(139, false);
    EXPECT_EQ(n[0]->creation_number(), 5);
    EXPECT_EQ(n[1]->creation_number(), 2);
    EXPECT_EQ(n[2]->creation_number(), 4);
}

TEST_F(ReceivedModel, OldFilesReverseTheListsNewOnesSortThem)
{
    std::vector<test_node*> n = make({{2, 1}, {1, 2}, {0, 3}});
    EXPECT_EQ(order(), (std::vector<test_node*>{n[2], n[1], n[0]}));
    f.system.process_debug_receive(131, false);
    EXPECT_EQ(order(), (std::vector<test_node*>{n[0], n[1], n[2]}));  // reversed

    for (auto [node, position] : {std::pair{n[0], 2}, std::pair{n[1], 1}, std::pair{n[2], 0}})
        node->set_int(position);
    f.system.process_debug_receive(139, false);
    // The listed nodes first in file order, the unlisted one after them.
    EXPECT_EQ(order(), (std::vector<test_node*>{n[1], n[0], n[2]}));
}

TEST_F(ReceivedModel, ShufflingKeepsEveryNode)
{
    std::vector<test_node*> n = make({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}});
    f.system.shuffle_lists(true);
    std::vector<test_node*> after = order();
    ASSERT_EQ(after.size(), n.size());
    std::sort(after.begin(), after.end());
    std::sort(n.begin(), n.end());
    EXPECT_EQ(after, n);
    std::vector<int> numbers;
    for (test_node* node : n)
        numbers.push_back(node->creation_number());
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

} // namespace
