// Evaluation entry and enquiries through the flat functions: record names,
// journal forms of the evaluation and drag calls, satisfaction checks, and
// the answers of enquiries on a model that no solver has evaluated.

#include "kln3/api/api_fixture.h"

#include <cmath>

namespace {

using kln3_test::host_geometry;

struct evaluation_test : api_fixture {
    g_node* point(double x) { return KLN3_add_g(system, host.add_point({x, 0, 0})); }
    // The journal lines of the public records only (host callbacks and
    // warnings left out).
    std::vector<std::string> call_lines() const
    {
        std::vector<std::string> out;
        for (const std::string& l : lines())
            if (!l.empty() && l[0] != ' ' && l[0] != '#')
                out.push_back(l);
        return out;
    }
};

TEST_F(evaluation_test, EvaluationRecordsAndTheirNames)
{
    g_node* p = point(0);
    g_node* nodes[1] = {p};
    start_journal();
    KLN3_evaluate(system, KLN3_EVALUATE_STANDARD);
    KLN3_evaluate_soft(system, 1, nodes, KLN3_EVALUATE_RELAXATION);
    EXPECT_EQ(KLN3_re_evaluate_soft(system, 1, nodes, 1, KLN3_EVALUATE_STANDARD), KLN3_FULL);
    // An older re-evaluation of a changed model answers a full solve.
    EXPECT_EQ(KLN3_old_re_evaluate(system, 0), 0);
    KLN3_undo_evaluation(system, KLN3_UNDO_TO_PREVIOUS);
    KLN3_next_re_evaluate_type(system);
    // Between the calls, the journal numbers the host calls of each
    // evaluation (the geometry reads its host data).
    const std::vector<std::string> expected = {
        "7 %PTR -> KLN3_evaluate ( KLN3_EVALUATE_STANDARD )",
        "7 %PTR -> KLN3_evaluate ( KLN3_EVALUATE_STANDARD ) ( T )",
        "9 %PTR -> KLN3_evaluate2 ( 1 [ %PTR ] KLN3_EVALUATE_RELAXATION )",
        "9 %PTR -> KLN3_evaluate2 ( 1 [ %PTR ] KLN3_EVALUATE_RELAXATION ) ( T )",
        "11 %PTR -> KLN3_re_evaluate2 ( 1 [ %PTR ] TRUE KLN3_EVALUATE_STANDARD )",
        "11 %PTR -> KLN3_re_evaluate2 ( 1 [ %PTR ] TRUE KLN3_EVALUATE_STANDARD ) : KLN3_FULL ( T )",
        "13 %PTR -> KLN3_old_re_evaluate ( FALSE )",
        "13 %PTR -> KLN3_old_re_evaluate ( FALSE ) : FALSE ( T )",
        "15 %PTR -> KLN3_undo_evaluation ( KLN3_UNDO_TO_PREVIOUS )",
        "15 %PTR -> KLN3_undo_evaluation ( KLN3_UNDO_TO_PREVIOUS ) ( T )",
        "16 %PTR -> KLN3_next_re_evaluate_type ( 0 NULL KLN3_EVALUATE_STANDARD )",
        "16 %PTR -> KLN3_next_re_evaluate_type ( 0 NULL KLN3_EVALUATE_STANDARD ) : KLN3_FULL ( T )",
    };
    EXPECT_EQ(call_lines(), expected);
    // The dynamic-undo switch is on again after the older entry point.
    EXPECT_TRUE(system->implementation()->geometry_data.dynamic_undo_enabled);
}

TEST_F(evaluation_test, DragRecordsWriteTransformsRaysAndResults)
{
    g_node* p = point(0);
    g_node* nodes[1] = {p};
    double t[4][4] = {{1, 0, 0, 2}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    double ray_a[3] = {0, 0, 0}, ray_b[3] = {0, 0, 1};
    KLN3_drag_result result = KLN3_DRAG_SUCCEEDED;
    start_journal();
    KLN3_dynamic_evaluate(system, 1, nodes, t, &result, KLN3_DT_TRANSLATION, KLN3_DRAG_MINIMUM_MOVE,
                          KLN3_DRAG_POSSIBLE);
    KLN3_dynamic_evaluate_ray(system, p, ray_a, ray_b, &result, KLN3_DRAG_MINIMUM_MOVE, KLN3_DRAG_POSSIBLE);
    double (*transforms[1])[4] = {t};
    KLN3_dynamic_evaluate3(system, 1, nodes, 0, nullptr, nullptr, nullptr, &result, nullptr,
                           KLN3_DRAG_MINIMUM_MOVE, KLN3_DRAG_POSSIBLE);
    KLN3_move_and_evaluate2(system, 1, nodes, transforms, nullptr, nullptr, KLN3_MOVE_EVAL_STANDARD);
    const std::vector<std::string> l = call_lines();
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[0], "7 %PTR -> KLN3_dynamic_evaluate ( 1 [ %PTR ] [ [ 1 0 0 2 ] [ 0 1 0 0 ] [ 0 0 1 0 ] "
                    "[ 0 0 0 1 ] ] %PTR KLN3_DT_TRANSLATION KLN3_DRAG_MINIMUM_MOVE KLN3_DRAG_POSSIBLE )");
    // The drag result is written by contents after the call.
    EXPECT_NE(l[1].find("] &KLN3_DRAG_"), std::string::npos) << l[1];
    EXPECT_EQ(l[2], "9 %PTR -> KLN3_dynamic_evaluate_ray ( %PTR [ 0 0 0 ] [ 0 0 1 ] %PTR KLN3_DRAG_MINIMUM_MOVE "
                    "KLN3_DRAG_POSSIBLE )");
    // A null transform array is written "NULL".
    EXPECT_EQ(l[4], "11 %PTR -> KLN3_dynamic_evaluate3 ( 1 [ %PTR ] 0 NULL NULL NULL %PTR NULL "
                    "KLN3_DRAG_MINIMUM_MOVE KLN3_DRAG_POSSIBLE )");
    // Both move-and-evaluate forms write the record of the seven-argument
    // form; the first passes no outcome array.
    EXPECT_EQ(l[6].substr(0, 41), "12 %PTR -> KLN3_move_and_evaluate3 ( 1 [ ");
    EXPECT_NE(l[6].find("KLN3_MOVE_EVAL_STANDARD NULL )"), std::string::npos) << l[6];
}

TEST_F(evaluation_test, SatisfactionChecks)
{
    g_node* a = point(0);
    g_node* b = point(1);
    d_node* d = KLN3_add_d(system, host.add_dimension(KLN3_DISTANCE, 1.0), a, b);
    // Invalid resolutions are answered at once, without the host.
    EXPECT_EQ(KLN3_model_satisfied(system, 1, 1e-8, 0.0), KLN3_SS_INVALID_RESOLUTION);
    EXPECT_EQ(KLN3_satisfied_d(system, d, 1e-8, 0.0), KLN3_SS_INVALID_RESOLUTION);
    EXPECT_TRUE(host.satisfied.empty());
    int before = -1, after = -1;
    KLN3_option_state(system, 30090, &before);
    KLN3_model_satisfied(system, 1, 1e-8, 1000.0);
    KLN3_option_state(system, 30090, &after);
    EXPECT_EQ(before, after);
}

TEST_F(evaluation_test, AModelWithoutConstraintsIsSatisfied)
{
    point(0);
    EXPECT_EQ(KLN3_model_satisfied(system, 1, 1e-8, 1000.0), KLN3_SS_SATISFIED);
    EXPECT_TRUE(host.satisfied.empty());
}

TEST_F(evaluation_test, EnquiriesOfAModelNoSolverEvaluated)
{
    host_geometry* hc = host.add_cylinder({0, 0, 0}, {0, 0, 1}, 1.0);
    g_node* c = KLN3_add_g(system, hc);
    g_node* p = point(3);
    d_node* d = KLN3_add_d(system, host.add_dimension(KLN3_DISTANCE, 1.0), p, c);
    ASSERT_TRUE(c && p);

    double t[4][4];
    EXPECT_EQ(KLN3_enquire_transform(system, c, t), 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(t[i][j], i == j ? 1.0 : 0.0);
    double point_out[3];
    KLN3_enquire_help_point(system, c, d, point_out);
    EXPECT_TRUE(std::isnan(point_out[0]) && std::isnan(point_out[2]));
    int group = 5;
    EXPECT_EQ(KLN3_transform_group(system, c, &group), KLN3_OUTCOME_FAILED);
    EXPECT_EQ(group, -1);
    int count = 7, index = 7;
    EXPECT_EQ(KLN3_enquire_chirality(system, c, &count, &index), KLN3_CHIRALITY_NOT_EVALUATED);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(KLN3_rigidity_status(system, c), KLN3_RIGIDITY_NOT_EVALUATED);
    EXPECT_EQ(KLN3_rigidity_status(system, nullptr), KLN3_RIGIDITY_NOT_RIGID);
    double value = 0;
    EXPECT_EQ(KLN3_measured_value(system, d, &value), KLN3_MEASURED_STATUS_UNSUPPORTED_TYPE);
    EXPECT_EQ(KLN3_measured_value(system, nullptr, &value), KLN3_MEASURED_STATUS_CANNOT_MEASURE);
    KLN3_g_type type = KLN3_SPHERE;
    EXPECT_EQ(KLN3_identify_g(system, nullptr, &type), KLN3_OUTCOME_INVALID_PARAMETERS);
    EXPECT_EQ(type, KLN3_POINT);

    int n_rot = 9, n_trans = 9;
    KLN3_dof_status s1 = KLN3_DOF_FREE;
    double d1[3] = {5, 5, 5};
    EXPECT_EQ(KLN3_underdefined_dof(system, c, &n_rot, nullptr, &n_trans, nullptr, &s1, nullptr, nullptr, d1,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              KLN3_DOF_NOT_EVALUATED);
    EXPECT_EQ(n_rot, 0);
    EXPECT_EQ(s1, KLN3_DOF_NOT_USED);
    EXPECT_EQ(d1[2], 1.0);

    // A prospective dimension of an unevaluated model, and one whose kind
    // the check cannot judge.
    host.dimensions.back().help = KLN3_DIM_TO_HELP_POINT;
    EXPECT_EQ(KLN3_check(system, host.add_dimension(KLN3_DISTANCE, 1.0), p, c), KLN3_CHECK_NOT_EVALUATED);
    EXPECT_EQ(KLN3_check(system, host.add_dimension(KLN3_PARALLEL, 0.0), p, c), KLN3_CHECK_NOT_POSSIBLE);
    EXPECT_EQ(KLN3_check(system, host.add_dimension(KLN3_DISTANCE, 1.0), p, nullptr), KLN3_CHECK_UNKNOWN);
    const auto curve = [](double t, double* point, double* first, double* second) {
        kln3_test::put(point, {t, t * t, 0});
        kln3_test::put(first, {1, 2 * t, 0});
        kln3_test::put(second, {0, 2, 0});
    };
    g_node* c1 = KLN3_add_g(system, host.add_parametric_curve(curve, 0.0, 1.0));
    g_node* c2 = KLN3_add_g(system, host.add_parametric_curve(curve, 0.0, 1.0));
    EXPECT_EQ(KLN3_check(system, host.add_dimension(KLN3_EQUAL_CURVATURE, 0.0), c1, c2), KLN3_CHECK_UNKNOWN);
}

TEST_F(evaluation_test, EnquiryRecords)
{
    g_node* a = point(0);
    g_node* b = point(1);
    KLN3_add_d(system, host.add_dimension(KLN3_DISTANCE, 1.0), a, b);
    start_journal();
    EXPECT_EQ(KLN3_list_g_nodes(system, 0, nullptr, nullptr), 2);
    g_node* nodes[1];
    void* pointers[1];
    EXPECT_EQ(KLN3_list_g_nodes(system, 1, nodes, pointers), 2);
    double t[4][4];
    KLN3_enquire_transform(system, a, t);
    KLN3_application_g_pointer(system, a);
    int count = -1;
    EXPECT_EQ(KLN3_overdefined_regions(system, &count), KLN3_ORR_NOT_EVALUATED);
    const std::vector<std::string> l = lines();
    const std::vector<std::string> expected = {
        "14 %PTR -> KLN3_list_g_nodes ( 0 NULL NULL )",
        "14 %PTR -> KLN3_list_g_nodes ( 0 NULL NULL ) : 2 ( T )",
        "15 %PTR -> KLN3_list_g_nodes ( 1 %PTR %PTR )",
        "15 %PTR -> KLN3_list_g_nodes ( 1 [ %PTR ] [ %PTR ] ) : 2 ( T )",
        "16 %PTR -> KLN3_enquire_transform2 ( %PTR %PTR NULL NULL )",
        "16 %PTR -> KLN3_enquire_transform2 ( %PTR [ [ 1 0 0 0 ] [ 0 1 0 0 ] [ 0 0 1 0 ] [ 0 0 0 1 ] ] NULL NULL ) "
        ": 0 ( T )",
        "17 %PTR -> KLN3_application_pointer_g ( %PTR )",
        "17 %PTR -> KLN3_application_pointer_g ( %PTR ) : %PTR ( T )",
        "18 %PTR -> KLN3_overdefined_regions ( %PTR )",
        "#DIAGNOSTIC KLN3 OVERDEFINED_REGIONS KLN_ODD_SIGNATURE: 1,0,-1,-1,-1,-1,-1",
        "18 %PTR -> KLN3_overdefined_regions ( &0 ) : KLN3_ORR_NOT_EVALUATED ( T )",
    };
    EXPECT_EQ(l, expected);
}

} // namespace
