#include "kln3/base/idimension_system.h"

#include "graph_fakes.h"
#include "kln3/base/abort_controller_factory.h"
#include "kln3/graph/abort_controller.h"
#include "kln3/journal/debug_xmt.h"
#include "kln3/nodes/g_node.h"
#include "kln3/solve/set_g_node.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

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

} // namespace
