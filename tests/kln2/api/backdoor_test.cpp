#include "api_fixture.h"

#include "kln2_backdoor.h"
#include "kln2/api/print_warning.h"
#include "kln2/evaluate/idimension_system.h"
#include "kln2/util/string.h"
#include "kln2/util/timing_mgr.h"

#include <gtest/gtest.h>

#include <vector>

using kln2_test::api_system;

namespace {

int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(Backdoor, SwitchesReachTheContext) {
    api_system s;
    const KLN2_diagnostic_switches& d = s.context()->diagnostics;
    struct row {
        void (*set)(void*, int);
        const bool* value;
        bool initial;
    };
    const row rows[] = {
        {KLN2_allow_num_occ, &d.num_occ_allowed, true},
        {KLN2_partition_solve_sigs, &d.partition_solve_signatures, false},
        {KLN2_pre_resolve_on, &d.pre_resolve, true},
        {KLN2_preprocess_rigid_dimensions, &d.preprocess_rigid_dimensions, true},
        {KLN2_set_all_numerical, &d.all_numerical, false},
        {KLN2_set_compute_singular, &d.compute_singular, false},
        {KLN2_set_curve_length_scaling, &d.curve_length_scaling, false},
        {KLN2_set_do_splitting, &d.splitting, true},
        {KLN2_set_force_min_dist_drag, &d.force_min_dist_drag, false},
        {KLN2_set_maintain_dependee_constraints, &d.maintain_dependee_constraints, true},
        {KLN2_set_movement_of_failing_geometries, &d.movement_of_failing_geometries, true},
        {KLN2_set_no_tform_prop, &d.no_transform_propagation, false},
        {KLN2_set_order_by_creation, &d.order_by_creation, false},
        {KLN2_set_order_kln, &d.order_kln, true},
        {KLN2_set_reparameterisation_allowed, &d.reparameterisation_allowed, true},
        {KLN2_set_splines_450, &d.splines_450, false},
        {KLN2_set_verify_derivatives, &d.verify_derivatives, false},
        {KLN2_set_journal_replay, &d.journal_replay, false},
    };
    for (const row& r : rows) {
        EXPECT_EQ(*r.value, r.initial);
        r.set(s.system, r.initial ? 0 : 7);
        EXPECT_EQ(*r.value, !r.initial);
        r.set(nullptr, 1);  // a null system does nothing
    }
    KLN2_prevent_low_s_index_resolves(s.system, 2);
    EXPECT_FALSE(d.prevent_low_s_index_resolves);
    KLN2_prevent_low_s_index_resolves(s.system, 1);
    EXPECT_TRUE(d.prevent_low_s_index_resolves);
    KLN2_disable_partitioning(s.system);
    EXPECT_FALSE(d.partitioning);
    KLN2_enable_partitioning(s.system);
    EXPECT_TRUE(d.partitioning);
    KLN2_please_check_constraints(s.system);
    EXPECT_TRUE(d.check_constraints);
    EXPECT_TRUE(s.core()->splines_450());
}

TEST(Backdoor, MaximumPartitionSizeAnswersThePreviousOne) {
    api_system s;
    EXPECT_EQ(KLN2_set_max_partition_size(s.system, 10), 50);
    EXPECT_EQ(KLN2_set_max_partition_size(s.system, 20), 10);
    EXPECT_EQ(KLN2_set_max_partition_size(nullptr, 5), -1);
}

TEST(Backdoor, BehaviourChangesAreJournalledAsBackdoorCalls) {
    api_system s;
    ASSERT_TRUE(s.start_journal());
    KLN2_toggle_simplex_for_inequalities(s.system);
    KLN2_toggle_simplex_for_inequalities(s.system);
    EXPECT_FALSE(s.context()->diagnostics.simplex_for_inequalities);
    KLN2_set_force_abort(s.system, ABORT_FROM_RESOLVABLE_1);
    KLN2_seed_randomiser(s.system, 4000000000u);
    KLN2_reset_tag(s.system);
    KLN2_set_max_partition_size(s.system, 12);
    KLN2_prevent_low_s_index_resolves(s.system, 1);
    KLN2_set_graph_pictures_level(s.system, 3);
    KLN2_set_journal_replay(s.system, 0);
    const std::string text = s.journal_text();
    EXPECT_EQ(count_of(text, "# Backdoor call"), 7);
    EXPECT_EQ(count_of(text, "KLN2_toggle_simplex_for_inequalities ( SYS )"), 4);
    EXPECT_NE(text.find("KLN2_set_force_abort ( SYS ABORT_FROM_RESOLVABLE_1 )"), std::string::npos);
    EXPECT_NE(text.find("KLN2_seed_randomiser ( SYS 4000000000 )"), std::string::npos);
    EXPECT_EQ(count_of(text, "KLN2_reset_tag ( SYS )"), 2);
    EXPECT_NE(text.find("KLN2_set_max_partition_size ( SYS 12 ) : 50"), std::string::npos);
    EXPECT_EQ(count_of(text, "KLN2_prevent_low_s_index_resolves ( SYS )"), 2);
    EXPECT_EQ(count_of(text, "graph_pictures"), 0);
    EXPECT_EQ(count_of(text, "journal_replay"), 0);
    EXPECT_EQ(KLN2_get_graph_pictures_level(s.system), 3);
    EXPECT_EQ(KLN2_get_graph_pictures_level(nullptr), 0);
}

TEST(Backdoor, ContextSettings) {
    api_system s;
    KLN2_set_lapack_cutoff(s.system, 200);
    EXPECT_EQ(s.context()->lapack_cutoff(), 200);
    struct recorder : QTW_timing_itf {
        std::vector<std::string> texts;
        void output(const char* text, double, double*) override { texts.push_back(text); }
    } itf;
    QTW_timing_mgr manager(&itf, 0, 10);
    KLN2_set_timing(s.system, &manager);
    EXPECT_EQ(s.context()->timing_manager(), &manager);
    // The timed operations report under their entry names; the checks only
    // at the manager's level 1.
    KLN_evaluate(s.system);
    KLN_is_evaluated(s.system);
    KLN_check_type(s.system, KLN_CURVE_LENGTH, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(itf.texts.size(), 1u);
    EXPECT_NE(itf.texts[0].find("KLN_evaluate"), std::string::npos);
    manager.set_level(1);
    KLN_check_type(s.system, KLN_CURVE_LENGTH, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(itf.texts.size(), 2u);
    EXPECT_NE(itf.texts[1].find("KLN_check_type"), std::string::npos);
    KLN2_set_timing(s.system, nullptr);
    KLN2_seed_randomiser(s.system, 17);
    const double a = s.context()->random().random_double();
    KLN2_seed_randomiser(s.system, 17);
    EXPECT_EQ(s.context()->random().random_double(), a);
}

TEST(Backdoor, PartitionsAndFreedomTests) {
    api_system s;
    EXPECT_EQ(KLN2_number_of_partitions(s.system), 0);  // no partition holds a node
    EXPECT_EQ(KLN2_number_of_partitions(nullptr), 0);
    int* codes = KLN2_test_FO_generation(s.system);
    ASSERT_NE(codes, nullptr);
    EXPECT_EQ(codes[0], 2);
    EXPECT_EQ(codes[1], -1);
    delete[] codes;
    EXPECT_EQ(KLN2_test_FO_generation(nullptr), nullptr);
    int* tags = reinterpret_cast<int*>(&s);
    int count = 5;
    EXPECT_EQ(KLN2_partition_tag(nullptr, &tags, &count), 0);
    EXPECT_EQ(tags, nullptr);
    EXPECT_EQ(count, 0);
    void** pointers = reinterpret_cast<void**>(&s);
    EXPECT_EQ(KLN2_my_partition(nullptr, &pointers), 0);
    EXPECT_EQ(pointers, nullptr);
    EXPECT_EQ(KLN2_get_part_g_of_node(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(KLN2_set_analyse_rigidity(nullptr, nullptr), nullptr);
}

TEST(Backdoor, WorkIntegerWalksOverTheListsOfEveryPartition) {
    api_system s;
    KLN2_idimension_system* main = s.core()->main_system();
    // Plain nodes on the walked lists stand for the graph's nodes.
    std::vector<KLN2_node*> nodes;
    for (int i = 0; i < 5; ++i)
        nodes.push_back(new KLN2_node(main->d_node_list, s.context()));
    KLN2_set_ints(s.system);
    std::vector<int> numbers;
    for (KLN2_node* n = main->d_node_list->head(); numbers.size() < 5; n = n->next())
        numbers.push_back(n->work_value);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5}));

    // Order by work integers: positive ones first, ascending.
    KLN2_node* head = main->d_node_list->head();
    head->work_value = 0;
    head->next()->work_value = 9;
    head->next()->next()->work_value = 2;
    head->next()->next()->next()->work_value = 0;
    head->next()->next()->next()->next()->work_value = 2;
    const std::vector<KLN2_node*> before = {head, head->next(), head->next()->next(), head->next()->next()->next(),
                                            head->next()->next()->next()->next()};
    KLN2_order_lists(s.system);
    std::vector<KLN2_node*> after;
    for (KLN2_node* n = main->d_node_list->head(); after.size() < 5; n = n->next())
        after.push_back(n);
    EXPECT_EQ(after, (std::vector<KLN2_node*>{before[2], before[4], before[1], before[0], before[3]}));
    for (KLN2_node* n : after)
        EXPECT_EQ(n->work_value, 0);

    // The same seed gives the same shuffle.
    const auto order = [&] {
        std::vector<KLN2_node*> o;
        for (KLN2_node* n = main->d_node_list->head(); o.size() < 5; n = n->next())
            o.push_back(n);
        return o;
    };
    const std::vector<KLN2_node*> start = order();
    KLN2_seed_randomiser(s.system, 3);
    KLN2_shuffle_lists(s.system, 0);
    const std::vector<KLN2_node*> first = order();
    EXPECT_NE(first, start);
    for (KLN2_node* n : start)
        n->move_to_list_tail();
    ASSERT_EQ(order(), start);
    KLN2_seed_randomiser(s.system, 3);
    KLN2_shuffle_lists(s.system, 0);
    EXPECT_EQ(order(), first);
    EXPECT_EQ(KLN_is_evaluated(s.system), KLN_EVALUATED_NONE);

    KLN2_reset_ints(s.system);
    for (KLN2_node* n : nodes)
        EXPECT_EQ(n->work_value, 0);
    main->d_node_list->delete_all();
}

TEST(Backdoor, NamesStringsAndStatistics) {
    api_system s;
    EXPECT_STREQ(KLN2_bd_enum_to_string(ABORT_FROM_SPLITTING), "ABORT_FROM_SPLITTING");
    EXPECT_STREQ(KLN2_bd_enum_to_string(KLN_M_AND_E_SOLVED), "KLN_M_AND_E_SOLVED");
    EXPECT_STREQ(KLN2_bd_enum_to_string(KLN_V_NODE), "KLN_V_NODE");
    EXPECT_STREQ(KLN2_bd_enum_to_string(D_SOLVED), "D_SOLVED");
    EXPECT_EQ(KLN2_bd_enum_to_string(static_cast<d_node_status>(40)), nullptr);
    EXPECT_EQ(KLN2_available(), 1);
    EXPECT_EQ(KLN2_unit_tests(s.system), 1);

    QTW_string* text = KLN2_get_internal_string();
    ASSERT_NE(text, nullptr);
    KLN_evaluate(s.system);
    EXPECT_TRUE(KLN2_solve_statuses_output(s.system, *text));
    EXPECT_FALSE(text->is_empty());
    EXPECT_FALSE(KLN2_solve_statuses_output(nullptr, *text));
    EXPECT_EQ(KLN2_used_num_occ(s.system), 0);
    EXPECT_EQ(KLN2_used_lc_solving(s.system), 0);
    // The counters take values only during a solving run.
    s.core()->record_num_occ_used();
    EXPECT_EQ(KLN2_used_num_occ(s.system), 0);
    s.context()->begin_statistics_run();
    s.core()->record_num_occ_used();
    s.core()->record_last_chance(2, 0);
    EXPECT_EQ(KLN2_used_num_occ(s.system), 1);
    EXPECT_EQ(KLN2_used_lc_solving(s.system), 1);
    EXPECT_EQ(s.context()->get_counter(20), 2);
    KLN2_erase_internal_string(text);
    KLN2_erase_internal_string(nullptr);
}

TEST(Backdoor, WarningsGoToTheDiagnosticStream) {
    EXPECT_EQ(KLN2_diagnostic_stream(), stderr);
    KLN2_send_errors_to_stdout(nullptr, 1);
    EXPECT_EQ(KLN2_diagnostic_stream(), stdout);
    testing::internal::CaptureStdout();
    KLN2_print_warning("odd equation");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "*** WARNING - odd equation ***\n");
    KLN2_send_errors_to_stdout(nullptr, 0);
    EXPECT_EQ(KLN2_diagnostic_stream(), stderr);
}

} // namespace
