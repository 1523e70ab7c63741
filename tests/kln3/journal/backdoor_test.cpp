#include "kln3/journal/backdoor.h"

#include "kln3/api/api_fixture.h"
#include "kln3/base/abort_controller_factory.h"
#include "kln3/base/graph_piece.h"
#include "kln3/base/idimension_system.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/api/node_handles.h"
#include "kln3/graph/graph_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct BackdoorTest : api_fixture {
    KLN3_kln3_unshared_globals& switches() { return system->implementation()->shared_settings; }
    KLN3_g3_unshared_globals& geometry_switches() { return system->implementation()->geometry_data; }
    KLN3_idimension_system& internal() { return *system->implementation()->idimension_system(); }
};

TEST_F(BackdoorTest, GatedCallsActOnlyWhileTheSwitchIsOn)
{
    EXPECT_EQ(KLN3_all_level_n_heap_checks_pass(system), 1);
    KLN3_super_strong_biases(system, 1);
    KLN3_always_lcs_dragging(system, 1);
    KLN3_set_next_tag_value(system, 40);
    EXPECT_TRUE(internal().super_strong_biases());
    EXPECT_TRUE(internal().always_lcs_dragging());
    EXPECT_EQ(system->implementation()->base_globals_data.next_tag(), 40);

    KLN3_set_abort_behaviour(system, static_cast<KLN3_backdoor_abort_behaviour>(3));
    EXPECT_EQ(internal().abort_controller_factory().last_chance_mode(), 3);

    KLN3_backdoor(system, 0);
    KLN3_super_strong_biases(system, 0);
    KLN3_set_abort_behaviour(system, static_cast<KLN3_backdoor_abort_behaviour>(1));
    EXPECT_EQ(internal().abort_controller_factory().last_chance_mode(), 3);
    KLN3_drag_try_harder(system, 1);
    KLN3_start_new_tag_sequence(system);
    EXPECT_TRUE(internal().super_strong_biases());
    EXPECT_FALSE(internal().drag_try_harder());
    EXPECT_EQ(system->implementation()->base_globals_data.next_tag(), 40);
    EXPECT_EQ(KLN3_n_partitions(system), 0);
    double bias = 3.0;
    EXPECT_EQ(KLN3_enquire_bias_on_p(system, nullptr, KLN3_BIAS_TRANSFORM_STRONG, &bias),
              KLN3_OUTCOME_INVALID_PARAMETERS);
    EXPECT_EQ(bias, 3.0);
    KLN3_version_info info{-1, -1, -1};
    KLN3_get_behaviour_version(system, &info);
    EXPECT_EQ(info.major_version, -1);
    // The ungated ones keep working.
    KLN3_BD_set_option(system, KLN3_BD_OPTION_allow_numerics, 0);
    KLN3_interp_computes(system, 1);
    KLN3_set_journal_replay(system, 1);
    EXPECT_FALSE(switches().allow_numerics);
    EXPECT_TRUE(geometry_switches().interp_computes);
    EXPECT_TRUE(geometry_switches().journal_replay);

    KLN3_backdoor(system, 1);
    KLN3_drag_try_harder(system, 1);
    KLN3_start_new_tag_sequence(system);
    EXPECT_TRUE(internal().drag_try_harder());
    EXPECT_EQ(system->implementation()->base_globals_data.next_tag(), 1);
    KLN3_get_behaviour_version(system, &info);
    EXPECT_GE(info.major_version, 0);
}

TEST_F(BackdoorTest, WobbleRunsOnTheSolverOfTheOnePartition)
{
    // The internal system answers with scripted solvers for the call.
    KLN3_implementation& impl = *system->implementation();
    solver_script script;
    scripted_solver_factory factory{script};
    int product = 0;
    scripted_system scripted{impl.globals, impl.entire_graph(), 1e-8, 1000.0, &product};
    scripted.factory = &factory;
    KLN3_idimension_system* own = impl.shared_settings.system;
    impl.shared_settings.system = &scripted;

    KLN3_backdoor(system, 0);
    KLN3_wobble_model(system, "shake");
    EXPECT_TRUE(script.calls.empty()) << "gated by the backdoor switch";
    KLN3_backdoor(system, 1);
    KLN3_wobble_model(system, "shake");
    impl.shared_settings.system = own;

    ASSERT_EQ(script.calls, std::vector<std::string>{"wobble_model shake"});
    ASSERT_EQ(script.order.size(), 1u);
    EXPECT_EQ(script.order[0], impl.entire_graph()->unique_partition());
    EXPECT_EQ(script.alive, 0) << "the solver is released when the call ends";
}

TEST_F(BackdoorTest, EachOptionSetsItsOwnFlag)
{
    using S = KLN3_kln3_unshared_globals;
    using G = KLN3_g3_unshared_globals;
    struct row {
        KLN3_BD_OPTION option;
        bool S::*flag;
        bool G::*geometry_flag;
        bool default_value;
    };
    const row rows[] = {
        {KLN3_BD_OPTION_allow_splitting, &S::allow_splitting, nullptr, true},
        {KLN3_BD_OPTION_solving_for_rnv, &S::solving_for_rnv, nullptr, false},
        {KLN3_BD_OPTION_allow_super_sets, &S::allow_super_sets, nullptr, true},
        {KLN3_BD_OPTION_allow_effectively_fixed, &S::allow_effectively_fixed, nullptr, true},
        {KLN3_BD_OPTION_allow_numerics, &S::allow_numerics, nullptr, true},
        {KLN3_BD_OPTION_resolve_singular_subsystems, &S::resolve_singular_subsystems, nullptr, true},
        {KLN3_BD_OPTION_order_d_nodes, &S::order_d_nodes, nullptr, true},
        {KLN3_BD_OPTION_order_g_nodes, &S::order_g_nodes, nullptr, true},
        {KLN3_BD_OPTION_order_h_nodes, &S::order_h_nodes, nullptr, true},
        {KLN3_BD_OPTION_order_p_nodes, &S::order_p_nodes, nullptr, true},
        {KLN3_BD_OPTION_order_si_nodes, &S::order_si_nodes, nullptr, true},
        {KLN3_BD_OPTION_correct_sorting, &S::correct_sorting, nullptr, false},
        {KLN3_BD_OPTION_allow_drag_nodes, &S::allow_drag_nodes, nullptr, true},
        {KLN3_BD_OPTION_splines_29, &S::splines_29, nullptr, false},
        {KLN3_BD_OPTION_infinite_cones, nullptr, &G::infinite_cones, false},
        {KLN3_BD_OPTION_check_level_n_heap_order, &S::check_level_n_heap_order, nullptr, false},
        {KLN3_BD_OPTION_correct_level_n_heap_order, &S::correct_level_n_heap_order, nullptr, false},
        {KLN3_BD_OPTION_correct_implied_set_geometries, &S::correct_implied_set_geometries, nullptr, false},
        {KLN3_BD_OPTION_correct_parameter_scaling, nullptr, &G::correct_parameter_scaling, false},
        {KLN3_BD_OPTION_fix_spline_ends, nullptr, &G::fix_spline_ends, true},
        {KLN3_BD_OPTION_use_rigid_length, nullptr, &G::use_rigid_length, false},
    };
    const auto flags = [&] {
        std::vector<bool> v;
        for (const row& r : rows)
            v.push_back(r.flag ? switches().*r.flag : geometry_switches().*r.geometry_flag);
        return v;
    };
    std::vector<bool> expected = flags();
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(expected[i], rows[i].default_value) << rows[i].option;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        KLN3_BD_set_option(system, rows[i].option, rows[i].default_value ? 0 : 7);
        expected[i] = !rows[i].default_value;
        EXPECT_EQ(flags(), expected) << rows[i].option;
    }
    // The nameless value, the one that sets nothing and values outside the
    // table change no flag.
    for (int other : {15, 16, 24, -1})
        KLN3_BD_set_option(system, static_cast<KLN3_BD_OPTION>(other), 1);
    EXPECT_EQ(flags(), expected);
    EXPECT_TRUE(switches().level_n_heap_order_ok);
    EXPECT_FALSE(switches().reserved_flag);
    KLN3_BD_set_option(system, KLN3_BD_OPTION_within_analyse, 1);
    EXPECT_EQ(KLN3_within_analyse(), 1);
    KLN3_set_within_analyse(0);
}

TEST_F(BackdoorTest, TagSettersNeverOverwriteATagAndAreJournalled)
{
    g_node* g = KLN3_add_g(system, host.add_point({1, 2, 3})->handle());
    ASSERT_NE(g, nullptr);
    start_journal();
    KLN3_set_g_int(system, g, 5);
    KLN3_set_g_int(system, g, 7);
    EXPECT_EQ(KLN3_node_of(g)->int_value(), 5);
    EXPECT_FALSE(globals().unshared_globals()->ints_reserved());
    const std::vector<std::string> l = lines();
    ASSERT_GE(l.size(), 3u);
    // The call numbers go on from the calls made before the journal: the
    // system's set-up, and adding the point with the host questions it asks.
    EXPECT_EQ(l[0], "# Backdoor call");
    EXPECT_EQ(l[1], "7 %PTR -> KLN3_set_g_int ( %PTR 5 )");
    EXPECT_EQ(l[2], "7 %PTR -> KLN3_set_g_int ( %PTR 5 ) ( T )");

    // A transmit returns the integers to 0; then a new tag is taken.
    const std::string file = "/tmp/kln3_backdoor_" + std::to_string(::getpid()) + ".xmt";
    EXPECT_EQ(KLN3_debug_xmit(system, file.c_str(), 2), 1);
    std::remove(file.c_str());
    EXPECT_EQ(KLN3_node_of(g)->int_value(), 0);
    KLN3_set_g_int(system, g, 7);
    EXPECT_EQ(KLN3_node_of(g)->int_value(), 7);

    // Null handles and a switched-off backdoor change nothing.
    KLN3_set_g_int(system, nullptr, 3);
    KLN3_set_ap_int(system, g, 3);  // no set membership
    KLN3_set_h_int(system, nullptr, g, 3);
    KLN3_backdoor(system, 0);
    KLN3_set_g_creation_number(system, g, 99);
    EXPECT_NE(KLN3_node_of(g)->creation_number(), 99);
    KLN3_backdoor(system, 1);
    KLN3_set_g_creation_number(system, g, 99);
    EXPECT_EQ(KLN3_node_of(g)->creation_number(), 99);
}

TEST_F(BackdoorTest, EnquiriesOfAFreshSystem)
{
    g_node* g = KLN3_add_g(system, host.add_point({0, 0, 0})->handle());
    for (int tag : {KLN3_g_enquire_tag(system, g), KLN3_d_enquire_tag(system, nullptr),
                    KLN3_e_enquire_tag(system, nullptr), KLN3_p_enquire_tag(system, nullptr),
                    KLN3_r_enquire_tag(system, nullptr), KLN3_v_g_enquire_tag(system, nullptr)})
        EXPECT_EQ(tag, 0);
    EXPECT_EQ(KLN3_is_dormant(system, g), 0);
    KLN3_node_of(g)->make_dormant();
    EXPECT_EQ(KLN3_is_dormant(system, g), 1);
    EXPECT_EQ(KLN3_is_dormant(system, static_cast<g_node*>(nullptr)), 0);
    EXPECT_EQ(KLN3_dormant_in_set(system, g), 0);
    EXPECT_EQ(KLN3_in_aborted_state(system), 0);
    const KLN3_backdoor_user_aborted_call_log log = KLN3_user_aborted_call_log(system);
    const KLN3_backdoor_user_aborted_call_log zero{};
    EXPECT_EQ(std::memcmp(&log, &zero, sizeof log), 0);
    double bias = 0.0;
    EXPECT_EQ(KLN3_enquire_bias_on_g(system, g, KLN3_BIAS_TRANSFORM_WEAK, KLN3_BIAS_COMPONENT_WHOLE, &bias),
              KLN3_OUTCOME_FAILED);
}

TEST_F(BackdoorTest, PartitionOfIndexAlwaysClearsThePiece)
{
    struct recording_piece : KLN3_i_graph_piece {
        std::vector<std::string> calls;
        void clear() override { calls.push_back("clear"); }
        void add_geometry(void*) override { calls.push_back("geometry"); }
        void add_dimension(void*) override {}
        void add_radius(void*) override {}
        void add_parameter(void*) override {}
        void add_variable(void*) override {}
        void add_equation(void*) override {}
        void set_partition_index(std::size_t i) override { calls.push_back("index " + std::to_string(i)); }
    } piece;
    EXPECT_EQ(KLN3_graph_is_partitioned(system), 0);
    EXPECT_EQ(KLN3_partition_of_index(system, 0, piece), KLN3_OUTCOME_FAILED);
    EXPECT_EQ(piece.calls, std::vector<std::string>{"clear"});
    KLN3_backdoor(system, 0);
    EXPECT_EQ(KLN3_partition_of_index(system, 0, piece), KLN3_OUTCOME_FAILED);
    EXPECT_EQ(piece.calls, (std::vector<std::string>{"clear", "clear"}));
}

TEST_F(BackdoorTest, JournalCommentsGoStraightToTheFile)
{
    KLN3_journal_command_comment(system, -2, "ignored");  // no journal: nothing, no fault
    start_journal();
    KLN3_journal_command_comment(system, -2, "ignored");
    KLN3_journal_command_comment(system, -3, "ignored");
    KLN3_journal_command_comment(system, -1, "ignored");
    KLN3_journal_command_comment(system, 4, "step two");
    KLN3_backdoor(system, 0);
    KLN3_journal_comment(system, "still written");
    const std::string text = stream.text().substr(header_end);
    EXPECT_NE(text.find("# Analyse: Break\n# Analyse: Accept\n# Analyse: step two\n"), std::string::npos) << text;
    EXPECT_NE(text.find("# Analyse: still written\n"), std::string::npos);
    EXPECT_EQ(text.find("ignored"), std::string::npos);
}

TEST(BackdoorSettings, ProcessWideSettingsAreStored)
{
    KLN3_set_graph_pictures_level(3);
    KLN3_set_solving_for_ylt_classic(1);
    KLN3_set_enable_motor_reference_sets(0);
    EXPECT_EQ(KLN3_graph_pictures_level(), 3);
    EXPECT_EQ(KLN3_solving_for_ylt_classic_setting(), 1);
    EXPECT_EQ(KLN3_enable_motor_reference_sets(), 0);
    KLN3_set_graph_pictures_level(0);
    KLN3_set_solving_for_ylt_classic(0);
    KLN3_set_enable_motor_reference_sets(1);
}

} // namespace
