#include "api_fixture.h"

#include "kln2_backdoor.h"
#include "kln2/api/solve_statuses.h"
#include "kln2/evaluate/checkers.h"
#include "kln2/evaluate/idimension_system.h"
#include "kln2/profile/kln_itf.h"
#include "kln2/profile/txb_itf.h"

#include <gtest/gtest.h>

using kln2_test::api_system;

namespace {

TEST(Evaluation, FreshSystemIsNotEvaluated) {
    api_system s;
    EXPECT_EQ(KLN_last_evaluation_type(s.system), KLN_NOT_EVAL);
    EXPECT_EQ(KLN_last_evaluation_type_g(s.system, nullptr), KLN_NOT_EVAL);
    EXPECT_EQ(KLN_is_evaluated(s.system), KLN_EVALUATED_NONE);
}

TEST(Evaluation, EvaluatingAnEmptyModelIsAFullEvaluation) {
    api_system s;
    EXPECT_EQ(KLN_evaluate(s.system), KLN_FULL_EVAL);
    EXPECT_EQ(KLN_last_evaluation_type(s.system), KLN_FULL_EVAL);
    EXPECT_EQ(KLN_last_evaluation_type_d(s.system, nullptr), KLN_FULL_EVAL);
    EXPECT_EQ(KLN_is_evaluated(s.system), KLN_EVALUATED_FULLY);
    // The graph preparation folds the model into one system.
    EXPECT_FALSE(s.core()->split());
    EXPECT_EQ(s.core()->system_count(), 1);
    EXPECT_EQ(KLN_evaluate_mode(s.system, 0, nullptr, KLN_RELAXATION_SOLVE), KLN_FULL_EVAL);
    EXPECT_EQ(KLN_evaluate_partitions(s.system, 0, nullptr, 0, nullptr, KLN_STANDARD_SOLVE), KLN_FULL_EVAL);
}

TEST(Evaluation, AnAbortAtTheFirstPollLeavesTheEvaluationAborted) {
    api_system s;
    s.host.abort_answer = true;
    // Abort polling is off by default: the host is never asked.
    EXPECT_EQ(KLN_evaluate(s.system), KLN_FULL_EVAL);
    EXPECT_EQ(s.host.abort_questions, 0);
    KLN_set_option(s.system, KLN_OP_ABORT_ON);
    EXPECT_EQ(KLN_evaluate(s.system), KLN_EVAL_ABORTED);
    EXPECT_EQ(KLN_last_evaluation_type(s.system), KLN_EVAL_ABORTED);
    EXPECT_EQ(s.host.abort_questions, 1);  // the cached answer serves the rest
    EXPECT_EQ(KLN_re_evaluate(s.system, 0), KLN_EVAL_ABORTED);
    KLN_dragging_result r = KLN_DRAG_SUCCEEDED;
    EXPECT_EQ(KLN_dynamic_evaluateg(s.system, 0, nullptr, nullptr, nullptr, nullptr, &r, KLN_DRAG_POSSIBLE,
                                    KLN_STANDARD_SOLVE),
              KLN_EVAL_ABORTED);
    EXPECT_EQ(r, KLN_DRAG_FAILED);
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    r = KLN_DRAG_SUCCEEDED;
    EXPECT_EQ(KLN_old_transform_and_evaluate(s.system, 0, nullptr, m, nullptr, KLN_DRAG_POSSIBLE, &r), 0);
    EXPECT_EQ(r, KLN_DRAG_FAILED);
    EXPECT_EQ(KLN_old_transform_and_evaluate2(s.system, 0, nullptr, nullptr, nullptr, KLN_DRAG_POSSIBLE, &r), 0);
    EXPECT_EQ(KLN_old_transform_and_evaluate3(s.system, 0, nullptr, nullptr, nullptr, nullptr, KLN_DRAG_POSSIBLE,
                                              &r, KLN_STANDARD_SOLVE),
              0);
    EXPECT_EQ(KLN_old_re_evaluate(s.system, 0), 0);
    EXPECT_EQ(KLN_move_and_evaluate(s.system, 0, nullptr, nullptr, nullptr, nullptr, KLN_STANDARD_SOLVE),
              KLN_M_AND_E_ABORTED);
    EXPECT_EQ(KLN_last_evaluation_type(s.system), KLN_EVAL_ABORTED);
}

TEST(Evaluation, AForcedAbortEndsTheEvaluationWithPollingOff) {
    api_system s;
    KLN2_set_force_abort(s.system, ABORT_FROM_SPLITTING);
    EXPECT_EQ(KLN_evaluate(s.system), KLN_EVAL_ABORTED);
    EXPECT_EQ(KLN_last_evaluation_type(s.system), KLN_EVAL_ABORTED);
    EXPECT_EQ(s.host.abort_questions, 0);
    KLN2_set_force_abort(s.system, ABORT_OFF);
    EXPECT_EQ(KLN_evaluate(s.system), KLN_FULL_EVAL);
}

TEST(Evaluation, AbortAnsweredLaterOnlyStopsThatOperation) {
    api_system s;
    KLN_set_option(s.system, KLN_OP_ABORT_ON);
    s.host.abort_answer = true;
    s.host.abort_after = 1;  // the first question is answered no
    EXPECT_EQ(KLN_evaluate(s.system), KLN_EVAL_ABORTED);
    EXPECT_EQ(s.host.abort_questions, 2);
    s.host.abort_answer = false;
    EXPECT_EQ(KLN_evaluate(s.system), KLN_FULL_EVAL);
}

TEST(Evaluation, RepeatedReEvaluationsCountTheirRunAndChangingArgumentsStartsAgain) {
    api_system s;
    KLN2_system_core* core = s.core();
    KLN_evaluate(s.system);
    EXPECT_EQ(KLN_re_evaluate(s.system, 0), KLN_FULL_EVAL);
    ASSERT_NE(core->re_evaluate_checker(), nullptr);
    EXPECT_EQ(core->re_evaluate_checker()->count, 1);
    KLN_re_evaluate(s.system, 0);
    KLN_re_evaluate(s.system, 0);
    EXPECT_EQ(core->re_evaluate_checker()->count, 3);
    KLN_re_evaluate(s.system, 1);
    EXPECT_EQ(core->re_evaluate_checker()->count, 1);
    KLN_re_evaluate_mode(s.system, 0, nullptr, 1, KLN_MINIMUM_MOVE_SOLVE);
    EXPECT_EQ(core->re_evaluate_checker()->count, 1);
    // A dynamic evaluation keeps only its own checker; an evaluation none.
    KLN_dynamic_evaluateg(s.system, 0, nullptr, nullptr, nullptr, nullptr, nullptr, KLN_DRAG_POSSIBLE,
                          KLN_STANDARD_SOLVE);
    EXPECT_EQ(core->re_evaluate_checker(), nullptr);
    ASSERT_NE(core->dynamic_evaluate_checker(), nullptr);
    KLN_evaluate(s.system);
    EXPECT_EQ(core->dynamic_evaluate_checker(), nullptr);
}

TEST(Evaluation, DynamicEvaluationWritesItsResultOnlyWhenAsked) {
    api_system s;
    EXPECT_EQ(KLN_dynamic_evaluateg(s.system, 0, nullptr, nullptr, nullptr, nullptr, nullptr, KLN_DRAG_POSSIBLE,
                                    KLN_STANDARD_SOLVE),
              KLN_FULL_EVAL);
    KLN_dragging_result r = KLN_DRAG_FAILED;
    EXPECT_EQ(KLN_dynamic_evaluate_partitionsg(s.system, 0, nullptr, 0, nullptr, nullptr, nullptr, nullptr, &r,
                                               KLN_DRAG_SPECIFIC, KLN_STANDARD_SOLVE),
              KLN_FULL_EVAL);
    EXPECT_EQ(r, KLN_DRAG_SUCCEEDED);
    EXPECT_EQ(s.core()->dynamic_evaluate_checker()->count, 1);
}

TEST(Evaluation, MoveAndEvaluateOfAnEmptyModelSolvesExactly) {
    api_system s;
    EXPECT_EQ(KLN_move_and_evaluate(s.system, 0, nullptr, nullptr, nullptr, nullptr, KLN_STANDARD_SOLVE),
              KLN_M_AND_E_SOLVED_EXACTLY);
    EXPECT_EQ(KLN_last_evaluation_type(s.system), KLN_FULL_EVAL);
}

TEST(Evaluation, NextReEvaluationOfAnEmptyModelIsFull) {
    api_system s;
    KLN_evaluate(s.system);
    EXPECT_EQ(KLN_next_re_evaluate_type_mode(s.system, 0, nullptr, KLN_STANDARD_SOLVE), KLN_FULL_EVAL);
}

TEST(Evaluation, UndoForgetsTheCheckersAndKeepsTheLastType) {
    api_system s;
    KLN_evaluate(s.system);
    KLN_re_evaluate(s.system, 0);
    ASSERT_NE(s.core()->re_evaluate_checker(), nullptr);
    const KLN_evaluation_type type = KLN_last_evaluation_type(s.system);
    KLN_undo_evaluation(s.system, KLN_UNDO_TO_PREVIOUS);
    EXPECT_EQ(s.core()->re_evaluate_checker(), nullptr);
    EXPECT_EQ(KLN_last_evaluation_type(s.system), type);
    KLN_undo_evaluation_partitions(s.system, 0, nullptr, KLN_UNDO_TO_INITIAL);
    EXPECT_EQ(KLN_last_evaluation_type(s.system), type);
}

TEST(Evaluation, SingleTaskNeedsATaskArray) {
    api_system s;
    EXPECT_EQ(KLN_run_single_task(s.system, nullptr, 0), KLN_TASK_OUTCOME_INVALID);
    EXPECT_EQ(KLN_run_single_task(s.system, nullptr, -1), KLN_TASK_OUTCOME_INVALID);
}

TEST(Evaluation, AStatisticsRunIsOpenedAndAveraged) {
    api_system s;
    KLN_evaluate(s.system);
    EXPECT_TRUE(s.context()->statistics()->frozen());
}

TEST(Evaluation, FailingGeometryMovementSettingSurvivesAnEvaluation) {
    api_system s;
    KLN2_set_movement_of_failing_geometries(s.system, 0);
    KLN_evaluate(s.system);
    EXPECT_FALSE(s.core()->failing_geometry_movement());
    KLN2_set_movement_of_failing_geometries(s.system, 1);
    KLN_evaluate(s.system);
    EXPECT_TRUE(s.core()->failing_geometry_movement());
}

// A profile library that takes every evaluation and records what it got.
class recording_profile final : public KLN2_txb_itf {
public:
    int evaluations = 0;
    int last_count = -1;
    int last_mode = -1;
    int unregistered = 0;
    bool enabled = true;
    bool internal_constraints = true;

    int interface_version() override { return 700002003; }
    int txb_version_string(char* buffer, int capacity) override {
        std::snprintf(buffer, static_cast<std::size_t>(capacity), "70.2.3");
        return 0;
    }
    int unregister_dimsys() override { return ++unregistered; }
    int n_loops() override { return 0; }
    bool txb_evaluate_enabled() override { return enabled; }
    bool add_internal_txb_constraints(int) override { return internal_constraints; }
    KLN_evaluation_type evaluate(int count, g_node**, int mode) override {
        ++evaluations;
        last_count = count;
        last_mode = mode;
        return KLN_PARTIALLY_INCREMENTAL_EVAL;
    }
    int old_re_evaluate(int, g_node**, int flag, int) override { return flag; }
    KLN_evaluation_type re_evaluate(int, g_node**, int, int) override { return KLN_FULLY_INCREMENTAL_EVAL; }
    int old_transform_and_evaluate(int, g_node**, double (**)[3], double*, KLN_dragging_transformation*,
                                   KLN_dragging_option, KLN_dragging_result*, int) override {
        return 1;
    }
    int old_transform_and_evaluate(int, g_node**, double (**)[3], double*, KLN_dragging_option, KLN_dragging_result*,
                                   int) override {
        return 1;
    }
    int old_transform_and_evaluate(int, g_node**, double (*const)[3], double*, KLN_dragging_option,
                                   KLN_dragging_result*, int) override {
        return 1;
    }
    KLN_evaluation_type dynamic_evaluate(int, g_node**, double (**)[3], double*, KLN_dragging_transformation*,
                                         KLN_dragging_result*, KLN_dragging_option, int) override {
        return KLN_EVAL_ABORTED;
    }
    KLN_m_and_e_outcome move_and_evaluate(int, g_node**, double (**)[3], double*, double*, int) override {
        return KLN_M_AND_E_SOLVED;
    }
    bool position_fixed_offset_geometries_in_kln() override { return true; }
    bool restore_fixed_offset_geometries_in_kln() override { return true; }
    bool set_txb_redundant_nodes_in_kln() override { return true; }
    bool set_zero_offset_bond_chiralities_in_kln() override { return true; }
    int get_current_evaluation_type() override { return 0; }
    int get_current_evaluation_iteration() override { return 0; }
    bool set_edge_sense(void*, unsigned int) override { return true; }
    void undo_evaluation(int) override {}
    void undo_loop_parametrics_ancillary_data(int) override {}
    void restore_loop_parametrics_ancillary_data() override {}
    void erased_node(int, void*, void*) override {}
    void set_radius(double, void*) override {}
    void set_major_radius(double, void*) override {}
    void set_minor_radius(double, void*) override {}
    void scale_transform(double, void*) override {}
    void transform(KLN_const_matrix3, void*) override {}
    bool parametric_limits(double*, double*, void*) override { return false; }
    bool loop_gnode_exterior_parametric_limits(double*, double*, void*) override { return false; }
    double parametric_period(void*) override { return 0.0; }
    void parametric_evaluator(double*, double*, double*, void*, double) override {}
    void parametric_direction(double*, void*) override {}
    void parametric_regenerate(void*, bool) override {}
    int parametric_n_discons(void*) override { return 0; }
    int parametric_discon_data(void**, double*, double*, double*, void*, int, int) override { return 0; }
    bool circular_loop_parametric(void*) override { return false; }
    bool loop_parametric_edge_reversed_from_initial(void*, double) override { return false; }
    bool underlies_loop_gnode(void*, void*, double) override { return false; }
    bool parametric_extension_managed_by_txb(void*, bool) override { return false; }
    bool parametric_extension_data(int*, int*, int*, void*, bool) override { return false; }
    void parametric_extension_parameters(double*, double*, void*, bool) override {}
    void parametric_extension_evaluator(double*, double*, double*, void*, double, bool) override {}
    void new_underdefined_status(int, int, void*, bool) override {}
    void g_status(int, int, void*) override {}
    void v_status(int, int, void*, void*, int) override {}
    void d_status(int, int, void*, int, void*) override {}
    int g_identify(void*) override { return 0; }
    void point_point(double*, void*) override {}
    void line_point(double*, void*) override {}
    void line_direction(double*, void*) override {}
    void circle_centre(double*, void*) override {}
    double circle_radius(void*) override { return 0.0; }
    bool is_in_offset_edge(void*) override { return false; }
    int scale_direction(double*, void*) override { return 0; }
    int request_zero_radius_circle_state(void*) override { return 2; }
    int request_resolve_zero_diamond_state(void*, void*, void*, void*, int) override { return 2; }
    int request_g_transform_bias(void*) override { return 0; }
    int request_invert_circle_state(void*) override { return 2; }
    void circle_inverted(void*) override {}
    void circle_just_inverted(void*) override {}
    int dimension_type(void*) override { return 0; }
    int dimension_value(void*, double*) override { return 1; }
    int is_rigid(void*, bool*, KLN2_g_node**) override { return 1; }
    bool dimension_point(double*, void*, void*) override { return false; }
    void dimension_point_update(double*, void*, void*) override {}
    bool equal_distance_dimension_point(double*, void*, void*, void*) override { return false; }
    void equal_distance_dimension_point_update(double*, void*, void*, void*) override {}
    double dimension_parameter(void*, void*, bool) override { return 0.0; }
    void dimension_parameters(void*, double*) override {}
    void dimension_parameter_update(double, void*, void*, bool) override {}
    void dimension_parameters_update(void*, const double*) override {}
    int equal_distance_dimension_parameter(void*, void*, void*, bool, double*) override { return 1; }
    void equal_distance_dimension_parameter_update(double, void*, void*, void*, bool) override {}
    int ellipse_dimension_parameter(void*, void*, double*) override { return 1; }
    int tangent_alignment(void*) override { return 3; }
    int dimension_alignment(void*) override { return 0; }
    double internal_to_external_parameter_conversion(void*, double t) override { return t; }
    double external_to_internal_parameter_conversion(void*, double t) override { return t; }
    int offset_orientation(void*, void*) override { return 1; }
    double offset_distance(void*, void*) override { return 0.0; }
    void update_offset_data(void*, void*, int, double, int) override {}
    bool is_txb_offset_of(void*, void*) override { return false; }
    double loop_constraint_value(void*) override { return 0.0; }
    double loop_constraint_edge_value(void*, void*) override { return 0.0; }
    void* get_application_pointer_d(void*) override { return nullptr; }
    void* get_application_pointer_g(void*) override { return nullptr; }
    void set_application_pointer_d(void*, void*, KLN2_d_node*) override {}
    void set_application_pointer_g(void*, void*) override {}
    void open_journal_file(std::FILE*, bool) override {}
    void open_journal_file(const char*, bool) override {}
    void post_open_journal_file() override {}
    void close_journal_file() override {}
    bool on_kln_journal_by_ptr() override { return false; }
    bool on_kln_journal_by_name() override { return false; }
    void set_journal_options(unsigned int, int) override {}
    int start_debug_xmit(QTW_deb_xmit_file*) override { return 0; }
    int end_debug_xmit() override { return 0; }
    int debug_xmit(int, const KLN2_xmit_counters*, KLN2_xmit_counters*) override { return 0; }
    bool xmit_map_loop_parameter(void*, double, int*, void*, bool*, void**) override { return false; }
    int debug_xmit_loop_para_as_compound(void*, const KLN2_xmit_counters*, KLN2_xmit_counters*, bool) override {
        return 0;
    }
};

KLN2_kln_itf* profile_interface_of(dimension_system* system) {
    void** words = reinterpret_cast<void**>(system);
    return reinterpret_cast<KLN2_kln_itf* (*)(void*)>(words[1])(words[0]);
}

TEST(Evaluation, AnEvaluatingProfileLibraryTakesTheEvaluations) {
    recording_profile profile;
    {
        api_system s;
        s.label(s.host.application(), "HOST");
        ASSERT_EQ(profile_interface_of(s.system)->register_txb_itf(&profile), 0);
        ASSERT_TRUE(s.start_journal());
        void* partition = &profile;
        s.label(partition, "PART");
        EXPECT_EQ(KLN_evaluate_partitions(s.system, 1, &partition, 0, nullptr, KLN_WEIGHTED_STANDARD_SOLVE),
                  KLN_PARTIALLY_INCREMENTAL_EVAL);
        EXPECT_EQ(profile.evaluations, 1);
        EXPECT_EQ(profile.last_count, 0);
        EXPECT_EQ(profile.last_mode, KLN_WEIGHTED_STANDARD_SOLVE);
        // The journal still shows the partition list.
        const std::vector<std::string> lines = s.lines_from("KLN_evaluate_partitions");
        ASSERT_GE(lines.size(), 2u);
        EXPECT_NE(lines[1].find("KLN_evaluate_partitions ( 1 [ PART ] 0 NULL KLN_WEIGHTED_STANDARD_SOLVE ) : "
                                "KLN_PARTIALLY_INCREMENTAL_EVAL"),
                  std::string::npos)
            << lines[1];
        EXPECT_EQ(KLN_re_evaluate(s.system, 0), KLN_FULLY_INCREMENTAL_EVAL);
        EXPECT_EQ(KLN_old_re_evaluate(s.system, 5), 1);  // the flag is passed as 0 or 1
        EXPECT_EQ(KLN_move_and_evaluate(s.system, 0, nullptr, nullptr, nullptr, nullptr, KLN_STANDARD_SOLVE),
                  KLN_M_AND_E_SOLVED);
        // The core's own evaluation state is untouched.
        EXPECT_EQ(KLN_last_evaluation_type(s.system), KLN_NOT_EVAL);
        profile.enabled = false;
        EXPECT_EQ(KLN_evaluate(s.system), KLN_FULL_EVAL);
        EXPECT_EQ(profile.evaluations, 1);

        // Automatic constraining and the balance ask for the profile
        // library's internal constraints first.
        profile.enabled = true;
        profile.internal_constraints = false;
        EXPECT_EQ(KLN_autoconstrain(s.system, 1e-6, 1e-6, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                    nullptr, 0),
                  KLN_AUTOCON_FAILED_TXB);
        int f = 5, c = 5, m = 5;
        EXPECT_EQ(KLN_constraint_balance(s.system, &f, &c, &m), KLN_CONSBAL_FAILED_TXB);
        EXPECT_EQ(f + c + m, 0);
    }
    // The profile library is told when the system goes.
    EXPECT_EQ(profile.unregistered, 1);
}

} // namespace
