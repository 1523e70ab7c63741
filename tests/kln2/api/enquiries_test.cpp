#include "api_fixture.h"

#include <gtest/gtest.h>

using kln2_test::api_system;

namespace {

TEST(Enquiries, ListingsOfAnEmptyModelCountNothingAndWriteNothing) {
    api_system s;
    g_node* g[3] = {nullptr, nullptr, nullptr};
    void* p[3] = {&s, &s, &s};
    EXPECT_EQ(KLN_list_g_nodes(3, s.system, g, p), 0);
    EXPECT_EQ(p[0], &s);
    EXPECT_EQ(KLN_list_d_nodes(3, s.system, nullptr, nullptr, p), 0);
    EXPECT_EQ(KLN_list_e_nodes(-1, s.system, nullptr, p), 0);
    EXPECT_EQ(KLN_list_p_nodes(0, s.system, nullptr, nullptr), 0);
    EXPECT_EQ(KLN_list_r_nodes(3, s.system, nullptr, nullptr, p), 0);
    EXPECT_EQ(KLN_list_v_nodes(3, s.system, nullptr, p), 0);
}

TEST(Enquiries, SingularListingsFollowTheLastAnalysis) {
    api_system s;
    int found = 5;
    EXPECT_EQ(KLN_list_singular_d_nodes(&found, 0, s.system, nullptr, nullptr), KLN_DOS_UNKNOWN);
    EXPECT_EQ(found, 0);
    int singular = 5;
    EXPECT_EQ(KLN_degree_of_singularity(s.system, &singular), KLN_DOS_SUCCEEDED);
    EXPECT_EQ(singular, 0);
    found = 5;
    EXPECT_EQ(KLN_list_singular_r_nodes(&found, 0, s.system, nullptr, nullptr), KLN_DOS_SUCCEEDED);
    EXPECT_EQ(found, 0);
    // A change to the model forgets the analysis.
    KLN_reset(s.system, 0);
    EXPECT_EQ(KLN_list_singular_e_nodes(&found, 0, s.system, nullptr, nullptr), KLN_DOS_UNKNOWN);
}

TEST(Enquiries, RelationEnquiriesOfMissingNodesFindNothing) {
    api_system s;
    d_node* d[2] = {};
    void* p[2] = {&s, &s};
    EXPECT_EQ(KLN_get_d_of_g(s.system, nullptr, 2, d, p), 0);
    EXPECT_EQ(p[0], &s);
    EXPECT_EQ(KLN_get_g_of_r(s.system, nullptr, nullptr, p), 0);
    EXPECT_EQ(KLN_get_v_of_d(s.system, nullptr, nullptr, p), 0);
    EXPECT_EQ(KLN_application_d_pointer(s.system, nullptr), nullptr);
    EXPECT_EQ(KLN_application_v_pointer(s.system, nullptr), nullptr);
}

TEST(Enquiries, StatusesAndValuesOfMissingNodes) {
    api_system s;
    EXPECT_EQ(KLN_status_e(s.system, nullptr), D_UNKNOWN);
    EXPECT_EQ(KLN_status_p(s.system, nullptr), G_UNKNOWN);
    double value = 4.0;
    EXPECT_EQ(KLN_measured_value(s.system, nullptr, &value), KLN_MEASURED_STATUS_CANNOT_MEASURE);
    EXPECT_EQ(value, 4.0);
    EXPECT_EQ(KLN_enquire_winding_angle(s.system, nullptr, &value), 0);
    EXPECT_EQ(value, 4.0);
    EXPECT_EQ(KLN_underdefined_status(s.system, nullptr), 0);
}

TEST(Enquiries, UnderdefinedFreedomsOfAMissingGeometryAreUnknown) {
    api_system s;
    int rotations = 9, translations = 9, radius = 9, second = 9;
    KLN_dof_info_type first_info = KLN_DOF_FREE_POSITION;
    KLN_dof_info_type second_info = KLN_DOF_FREE_POSITION;
    double first_vector[2] = {5, 5};
    double second_vector[2] = {5, 5};
    EXPECT_EQ(KLN_underdefined_dof(s.system, nullptr, &rotations, &translations, &radius, &second, &first_info,
                                   first_vector, &second_info, second_vector),
              KLN_DOF_UNKNOWN);
    EXPECT_EQ(rotations + translations + radius + second, 0);
    EXPECT_EQ(first_info, KLN_DOF_NO_INFO);
    EXPECT_EQ(second_info, KLN_DOF_NO_INFO);
    EXPECT_EQ(first_vector[0], 0.0);
    EXPECT_EQ(second_vector[0], 5.0);  // left as it was
}

TEST(Enquiries, TransformsAndPatternsOfMissingGeometries) {
    api_system s;
    double m[3][3] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
    EXPECT_EQ(KLN_query_copy_transform(s.system, nullptr, m), 64);
    EXPECT_EQ(m[0][0], 7.0);
    KLN_offset_side side = KLN_OFFSET_INSIDE;
    EXPECT_EQ(KLN_query_offset_distance(s.system, nullptr, &side), 0.0);
    EXPECT_EQ(static_cast<int>(side), -1);
    EXPECT_EQ(KLN_pattern_value(s.system, nullptr), 0.0);
    double a = 3.0, b = 3.0;
    KLN_pattern_2d_value(s.system, nullptr, &a, &b);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
    EXPECT_EQ(KLN_enquire_transform(s.system, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(KLN_enquire_transform_from_initial(s.system, nullptr, m, nullptr, nullptr, nullptr), 0);
}

TEST(Checks, CurveLengthIsAlwaysPossibleAndAGeometryWithItselfNever) {
    api_system s;
    g_node* g = reinterpret_cast<g_node*>(static_cast<std::uintptr_t>(0x40));
    EXPECT_EQ(KLN_check_type(s.system, KLN_CURVE_LENGTH, g, nullptr, nullptr, nullptr), KLN_CHECK_POSSIBLE);
    EXPECT_EQ(KLN_check_type(s.system, KLN_DISTANCE, g, g, nullptr, nullptr), KLN_CHECK_NOT_POSSIBLE);
    EXPECT_EQ(KLN_check_directed(s.system, g, g, nullptr), KLN_CHECK_NOT_POSSIBLE);
    // Geometries that no evaluation has reached.
    EXPECT_EQ(KLN_check_type(s.system, KLN_PARALLEL, g, nullptr, nullptr, nullptr), KLN_CHECK_NOT_EVALUATED);
    // The kind of the host's dimension comes from the host.
    void* length = s.host.add_dimension(KLN_CURVE_LENGTH, 1.0);
    EXPECT_EQ(KLN_check_dimension(s.system, length, g, nullptr, nullptr, nullptr), KLN_CHECK_POSSIBLE);
}

TEST(Checks, SatisfactionNeedsValidTolerances) {
    api_system s;
    EXPECT_EQ(KLN_d_satisfied(s.system, nullptr, 1e-6, 0.0), KLN_SS_INVALID_RESOLUTION);
    EXPECT_EQ(KLN_e_satisfied(s.system, nullptr, 1.0, 5.0), KLN_SS_INVALID_RESOLUTION);
    EXPECT_EQ(KLN_r_satisfied(s.system, nullptr, 1e-6, 100.0), KLN_SS_NOT_CHECKED);
    // A model without nodes is satisfied.
    EXPECT_EQ(KLN_model_satisfied(s.system, 0, 1e-6, 100.0), KLN_SS_SATISFIED);
    EXPECT_EQ(KLN_model_satisfied(s.system, 1, 1e-6, 0.0), KLN_SS_SATISFIED);
}

TEST(Checks, ConstraintBalanceOfAnEmptyModel) {
    api_system s;
    int f = 5, c = 5, m = 5;
    EXPECT_EQ(KLN_constraint_balance(s.system, &f, &c, &m), KLN_CONSBAL_SUCCEEDED);
    EXPECT_EQ(f, 0);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(KLN_constraint_balance(s.system, nullptr, nullptr, nullptr), KLN_CONSBAL_SUCCEEDED);
    EXPECT_EQ(KLN_parameter_node_at_end(s.system, &s, nullptr, KLN_CONSTRAINT_END_TWO), nullptr);
}

TEST(AutomaticOperations, EmptyModelsAreConstrainedAndDimensionedCompletely) {
    api_system s;
    EXPECT_EQ(KLN_autoconstrain(s.system, 1e-6, 1e-6, 63, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                nullptr, 0),
              KLN_AUTOCON_SUCCEEDED);
    EXPECT_EQ(KLN_last_evaluation_type(s.system), KLN_NOT_EVAL);
    EXPECT_EQ(KLN_autodimension(s.system), KLN_AUTODIM_COMPLETED);
    EXPECT_EQ(KLN_deduce_constraints2(s.system, 1e-6, 1e-6, KLN_MIDPOINT, nullptr, nullptr), 0);
}

TEST(AutomaticOperations, AbortIsAnsweredBeforeTheModelIsTouched) {
    api_system s;
    KLN_set_option(s.system, KLN_OP_ABORT_ON);
    s.host.abort_answer = true;
    EXPECT_EQ(KLN_autoconstrain(s.system, 1e-6, 1e-6, 63, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                nullptr, 0),
              KLN_AUTOCON_ABORTED);
    EXPECT_EQ(KLN_autodimension(s.system), KLN_AUTODIM_ABORTED);
}

TEST(AutomaticOperations, TheOptionFormJournalsTheKindMaskInEffect) {
    api_system s;
    ASSERT_TRUE(s.start_journal());
    KLN_autocon_options o{};
    o.version = KLN_AUTOCON_VERSION_1;
    o.kind_mask = 16;
    o.solving_mode = KLN_STANDARD_SOLVE;
    EXPECT_EQ(KLN_autoconstrain2(s.system, &o), KLN_AUTOCON_SUCCEEDED);
    o.version = KLN_AUTOCON_VERSION_2;
    o.kind_mask = 1000;
    KLN_autoconstrain2(s.system, &o);
    o.kind_mask = 16;
    KLN_autoconstrain2(s.system, &o);
    const std::string text = s.joined_text();
    EXPECT_NE(text.find("KLN_autoconstrain2 ( KLN_AUTOCON_VERSION_1 0 0 0 63 "), std::string::npos);
    EXPECT_NE(text.find("KLN_autoconstrain2 ( KLN_AUTOCON_VERSION_2 0 0 0 63 "), std::string::npos);
    EXPECT_NE(text.find("KLN_autoconstrain2 ( KLN_AUTOCON_VERSION_2 0 0 0 16 "), std::string::npos);
}

} // namespace
