#include "api_fixture.h"

#include <gtest/gtest.h>

using kln2_test::api_system;

namespace {

// Every flat function refuses a null handle with its operation's failure
// value and touches none of its outputs.
TEST(FlatFunctions, NullHandlesAreRefusedWithoutACrash) {
    dimension_system* s = nullptr;
    int i = 7;
    double d = 7.0;
    double m[3][3] = {};
    double (*t[1])[3] = {m};
    void* p = nullptr;
    KLN_dragging_result r = KLN_DRAG_SUCCEEDED;
    KLN_frustum_functions table{};
    KLN_maths_frustum_functions maths{};
    KLN_bs_data bs{};
    KLN_conic_data conic{};
    KLN_version_info version{1, 2, 3};
    KLN_autocon_options ac{};
    KLN_autodim_options ad{};
    KLN2_file file{};
    KLN_dof_info_type info = KLN_DOF_FREE_POSITION;
    KLN_offset_side side = KLN_OFFSET_INSIDE;

    EXPECT_EQ(KLN_register_frustum_functions(s, &table), 0);
    KLN_enquire_frustum_functions(s, &table);
    EXPECT_EQ(KLN_register_maths_frustum_functions(s, &maths), 0);
    KLN_enquire_maths_frustum_functions(s, &maths);
    EXPECT_EQ(KLN_evaluate(s), KLN_NOT_EVAL);
    EXPECT_EQ(KLN_evaluate_sr(s, 0, nullptr), KLN_NOT_EVAL);
    EXPECT_EQ(KLN_evaluate_mode(s, 0, nullptr, KLN_STANDARD_SOLVE), KLN_NOT_EVAL);
    EXPECT_EQ(KLN_evaluate_partitions(s, 0, nullptr, 0, nullptr, KLN_STANDARD_SOLVE), KLN_NOT_EVAL);
    EXPECT_EQ(KLN_re_evaluate(s, 0), KLN_NOT_EVAL);
    EXPECT_EQ(KLN_re_evaluate_sr(s, 0, nullptr, 0), KLN_NOT_EVAL);
    EXPECT_EQ(KLN_re_evaluate_mode(s, 0, nullptr, 0, KLN_STANDARD_SOLVE), KLN_NOT_EVAL);
    EXPECT_EQ(KLN_re_evaluate_partitions(s, 0, nullptr, 0, nullptr, 0, KLN_STANDARD_SOLVE), KLN_NOT_EVAL);
    EXPECT_EQ(KLN_old_re_evaluate(s, 0), 0);
    EXPECT_EQ(KLN_old_re_evaluate_sr(s, 0, nullptr, 0), 0);
    EXPECT_EQ(KLN_old_re_evaluate_mode(s, 0, nullptr, 0, KLN_STANDARD_SOLVE), 0);
    EXPECT_EQ(KLN_next_re_evaluate_type_mode(s, 0, nullptr, KLN_STANDARD_SOLVE), KLN_NOT_EVAL);
    EXPECT_EQ(KLN_dynamic_evaluateg(s, 1, nullptr, t, &d, nullptr, &r, KLN_DRAG_POSSIBLE, KLN_STANDARD_SOLVE),
              KLN_NOT_EVAL);
    EXPECT_EQ(KLN_dynamic_evaluate_partitionsg(s, 0, nullptr, 0, nullptr, t, &d, nullptr, &r, KLN_DRAG_POSSIBLE,
                                               KLN_STANDARD_SOLVE),
              KLN_NOT_EVAL);
    EXPECT_EQ(r, KLN_DRAG_SUCCEEDED);
    EXPECT_EQ(KLN_old_transform_and_evaluate(s, 0, nullptr, m, &d, KLN_DRAG_POSSIBLE, &r), 0);
    EXPECT_EQ(KLN_old_transform_and_evaluate2(s, 0, nullptr, t, &d, KLN_DRAG_POSSIBLE, &r), 0);
    EXPECT_EQ(KLN_old_transform_and_evaluate3(s, 0, nullptr, t, &d, nullptr, KLN_DRAG_POSSIBLE, &r,
                                              KLN_STANDARD_SOLVE),
              0);
    EXPECT_EQ(KLN_old_transform_and_eval2_mode(s, 0, nullptr, t, &d, KLN_DRAG_POSSIBLE, &r, KLN_STANDARD_SOLVE), 0);
    EXPECT_EQ(KLN_old_transform_and_evaluate_mode(s, 0, nullptr, m, &d, KLN_DRAG_POSSIBLE, &r, KLN_STANDARD_SOLVE),
              0);
    EXPECT_EQ(KLN_move_and_evaluate(s, 0, nullptr, t, &d, &d, KLN_STANDARD_SOLVE), KLN_M_AND_E_FAILED);
    KLN_undo_evaluation(s, KLN_UNDO_TO_INITIAL);
    KLN_undo_evaluation_partitions(s, 0, nullptr, KLN_UNDO_TO_INITIAL);
    EXPECT_EQ(KLN_is_evaluated(s), KLN_EVALUATED_NONE);
    EXPECT_EQ(KLN_last_evaluation_type(s), KLN_NOT_EVAL);
    EXPECT_EQ(KLN_last_evaluation_type_d(s, nullptr), KLN_NOT_EVAL);
    EXPECT_EQ(KLN_last_evaluation_type_v(s, nullptr), KLN_NOT_EVAL);
    EXPECT_EQ(KLN_run_single_task(s, &i, 0), KLN_TASK_OUTCOME_INVALID);

    EXPECT_EQ(KLN_add_g(s, &i), nullptr);
    EXPECT_EQ(KLN_add_d(s, &i, nullptr, nullptr), nullptr);
    EXPECT_EQ(KLN_add_e(s, &i), nullptr);
    EXPECT_EQ(KLN_add_e_value(s, 1.0), nullptr);
    EXPECT_EQ(KLN_add_v(s, &i), nullptr);
    EXPECT_EQ(KLN_add_relative_transform(s, &i), nullptr);
    EXPECT_EQ(KLN_add_g_to_e(s, &i, nullptr, nullptr), 0);
    EXPECT_EQ(KLN_add_p_to_e(s, &i, nullptr, nullptr), 0);
    KLN_erase_g(s, nullptr);
    KLN_fix(s, nullptr);
    KLN_freeze(s, nullptr);
    KLN_reset(s, 1);
    KLN_set_g_label(s, nullptr, "x");
    KLN_changed_g(s, nullptr, CHANGED_UNTIL_EVALUATE);
    EXPECT_EQ(KLN_move_to_set(s, nullptr, nullptr), 0);
    EXPECT_EQ(KLN_change_chirality(s, nullptr, nullptr), KLN_CHIRALITY_UNKNOWN);

    KLN_bs_status bs_status = KLN_BS_STATUS_OK;
    EXPECT_EQ(KLN_add_spline_g(s, &i, &bs, &bs_status), nullptr);
    EXPECT_EQ(bs_status, KLN_BS_STATUS_OK);
    EXPECT_EQ(KLN_replace_spline(s, nullptr, &bs), KLN_BS_STATUS_BAD_DATA);
    EXPECT_EQ(KLN_spline_evaluator(s, nullptr, 0.0, 0, KLN_DS_LOWER, &d), KLN_BS_STATUS_BAD_DATA);
    EXPECT_EQ(KLN_add_conic_g(s, &i, &conic, nullptr), nullptr);
    EXPECT_EQ(KLN_update_conic(s, nullptr, &conic), KLN_CONIC_STATUS_BAD_DATA);
    EXPECT_EQ(KLN_update_extensions(s, nullptr), static_cast<unsigned int>(KLN_PARA_EXT_UPDATE_ERROR));

    EXPECT_EQ(KLN_get_d_of_g(s, nullptr, 1, nullptr, &p), 0);
    EXPECT_EQ(KLN_get_s_of_g(s, nullptr, nullptr, &p), 0);
    EXPECT_EQ(KLN_list_g_nodes(4, s, nullptr, &p), 0);
    EXPECT_EQ(KLN_list_singular_d_nodes(&i, 4, s, nullptr, &p), KLN_DOS_UNKNOWN);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(KLN_application_g_pointer(s, nullptr), nullptr);

    EXPECT_EQ(KLN_status_d(s, nullptr), D_UNKNOWN);
    EXPECT_EQ(KLN_status_g(s, nullptr), G_UNKNOWN);
    EXPECT_EQ(KLN_value(s, nullptr), 0.0);
    EXPECT_EQ(KLN_measured_value(s, nullptr, &d), KLN_MEASURED_STATUS_CANNOT_MEASURE);
    EXPECT_EQ(KLN_enquire_winding_angle(s, nullptr, &d), 0);
    EXPECT_EQ(KLN_underdefined_status(s, nullptr), 0);
    EXPECT_EQ(KLN_underdefined_dof(s, nullptr, &i, &i, &i, &i, &info, &d, &info, &d), KLN_DOF_UNKNOWN);
    EXPECT_EQ(info, KLN_DOF_FREE_POSITION);
    EXPECT_EQ(KLN_degree_of_singularity(s, &i), KLN_DOS_UNKNOWN);
    EXPECT_EQ(i, 7);
    KLN_help_point(s, nullptr, nullptr, &d);
    EXPECT_EQ(KLN_help_parameter(s, nullptr, nullptr), 0.0);
    EXPECT_EQ(KLN_enquire_transform(s, nullptr, m, &d, &d, &d), 0);
    EXPECT_EQ(KLN_query_copy_transform(s, nullptr, m), 0);
    EXPECT_EQ(KLN_query_offset_distance(s, nullptr, &side), 0.0);
    EXPECT_EQ(side, KLN_OFFSET_INSIDE);
    EXPECT_EQ(KLN_pattern_value(s, nullptr), 0.0);
    KLN_pattern_2d_value(s, nullptr, &d, &d);
    EXPECT_EQ(d, 7.0);

    EXPECT_EQ(KLN_check_type(s, KLN_CURVE_LENGTH, nullptr, nullptr, nullptr, nullptr), KLN_CHECK_UNKNOWN);
    EXPECT_EQ(KLN_d_satisfied(s, nullptr, 1e-6, 100.0), KLN_SS_NOT_CHECKED);
    EXPECT_EQ(KLN_model_satisfied(s, 1, 1e-6, 100.0), KLN_SS_NOT_CHECKED);
    EXPECT_EQ(KLN_constraint_balance(s, &i, &i, &i), KLN_CONSBAL_SUCCEEDED);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(KLN_parameter_node(s, &i, nullptr, nullptr), nullptr);

    KLN_set_option(s, KLN_OP_ABORT_ON);
    EXPECT_EQ(KLN_set_option2(s, 10000, 0), KLN_SET_OPT_ERROR);
    EXPECT_EQ(KLN_option_state(s, 10000, &i), KLN_SET_OPT_ERROR);
    EXPECT_EQ(KLN_option_default(s, 10000, &i), KLN_SET_OPT_ERROR);
    EXPECT_EQ(i, 7);
    KLN_set_non_algebraic(s, 1);
    KLN_get_version(s, &version);
    EXPECT_EQ(version.major, 1);
    EXPECT_EQ(KLN_set_behaviour_version(s, &version), KLN_BEHAVIOUR_VERSION_NULL_ARGUMENT);
    EXPECT_EQ(KLN_get_behaviour_version(s, &version), KLN_BEHAVIOUR_VERSION_NULL_ARGUMENT);
    EXPECT_EQ(KLN_get_all_behaviour_versions(s, 1, &version), 0);

    EXPECT_EQ(KLN_journal(s), 0);
    EXPECT_EQ(KLN_journal2(s, "x.jou"), 0);
    EXPECT_EQ(KLN_journal_by_name(s, "x.jou", KLN_JOU_OPT_ON, 0), 0);
    EXPECT_EQ(KLN_journal_by_ptr(s, &file, KLN_JOU_OPT_ON, 0), 0);
    EXPECT_EQ(KLN_debug_xmit(s), 0);
    EXPECT_EQ(KLN_debug_xmit_opts(s, "x.xmt", 1), 0);

    EXPECT_EQ(KLN_autoconstrain2(s, &ac), KLN_AUTOCON_ABORTED);
    EXPECT_EQ(KLN_autodimension(s), KLN_AUTODIM_NOT_EVALUATED);
    EXPECT_EQ(KLN_autodimension2(s, &ad), KLN_AUTODIM_NOT_EVALUATED);
    KLN_add_autodimension_mask(s, KLN_ADG_ALL, KLN_ADG_ALL, KLN_ADD_ALL, KLN_ADM_ALL, 0, nullptr, nullptr, nullptr,
                               nullptr);
    EXPECT_EQ(KLN_deduce_constraints0(s, 1e-6, 1e-6, KLN_PARALLEL), 0);
    EXPECT_EQ(KLN_deduce_constraints4(s, 1e-6, 1e-6, KLN_PARALLEL, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(FlatFunctions, ShortFormsAddTheirDefaults) {
    api_system s;
    ASSERT_TRUE(s.start_journal());
    KLN_evaluate(s.system);
    KLN_evaluate_sr(s.system, 0, nullptr);
    KLN_re_evaluate(s.system, 1);
    KLN_old_re_evaluate(s.system, 0);
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    KLN_old_transform_and_evaluate(s.system, 0, nullptr, m, nullptr, KLN_DRAG_POSSIBLE, nullptr);
    KLN_old_transform_and_evaluate2(s.system, 0, nullptr, nullptr, nullptr, KLN_DRAG_POSSIBLE, nullptr);
    KLN_change_chirality(s.system, nullptr, nullptr);
    const std::string text = s.joined_text();
    EXPECT_NE(text.find("KLN_evaluate ( 0 NULL KLN_STANDARD_SOLVE ) : KLN_FULL_EVAL"), std::string::npos);
    EXPECT_NE(text.find("KLN_re_evaluate ( 0 NULL TRUE KLN_STANDARD_SOLVE )"), std::string::npos);
    EXPECT_NE(text.find("KLN_old_re_evaluate ( 0 NULL FALSE KLN_STANDARD_SOLVE )"), std::string::npos);
    EXPECT_NE(text.find("KLN_old_transform_and_evaluate_mode ( 0 NULL [ [ 1 0 0 ] [ 0 1 0 ] [ 0 0 1 ] ] NULL "
                        "KLN_DRAG_POSSIBLE NULL KLN_MINIMUM_MOVE_SOLVE )"),
              std::string::npos);
    EXPECT_NE(text.find("KLN_old_transform_and_evaluate2 ( 0 NULL NULL NULL KLN_DRAG_POSSIBLE NULL "
                        "KLN_MINIMUM_MOVE_SOLVE )"),
              std::string::npos);
    EXPECT_NE(text.find("KLN_change_chirality ( NULL NULL NULL ) : KLN_CHIRALITY_UNKNOWN"), std::string::npos);
}

TEST(FlatFunctions, ListingsTakeTheCountFirst) {
    api_system s;
    s.label(nullptr, "");
    g_node* nodes[5] = {};
    void* pointers[5] = {};
    ASSERT_TRUE(s.start_journal());
    EXPECT_EQ(KLN_list_g_nodes(5, s.system, nodes, pointers), 0);
    EXPECT_NE(s.journal_text().find("KLN_list_g_nodes ( 5 [ ] [ ] ) : 0"), std::string::npos)
        << s.journal_text();
    int found = 9;
    EXPECT_EQ(KLN_list_singular_e_nodes(&found, 5, s.system, nullptr, nullptr), KLN_DOS_UNKNOWN);
    EXPECT_EQ(found, 0);
}

} // namespace
