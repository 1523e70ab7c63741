#include "api_fixture.h"

#include "kln2/evaluate/checkers.h"

#include <gtest/gtest.h>

using kln2_test::api_system;

namespace {

// An address that no node of the system can have; the operations must
// never read through it.
g_node* foreign_g() { return reinterpret_cast<g_node*>(static_cast<std::uintptr_t>(0x10)); }

TEST(ModelBuilding, AddingAGeometryAsksTheHostWhatItIs) {
    api_system s;
    void* point = s.host.add_point(1.0, 2.0);
    void* ellipse = s.host.add_ellipse(0.0, 0.0, 1.0, 0.0, 2.0, 1.0);
    ASSERT_TRUE(s.start_journal());
    EXPECT_NE(KLN_add_g(s.system, point), nullptr);
    EXPECT_NE(s.journal_text().find("KLN_g_identify"), std::string::npos);
    EXPECT_FALSE(s.core()->empty());
    // Ellipse nodes are not made by this build.
    EXPECT_EQ(KLN_add_g(s.system, ellipse), nullptr);
    EXPECT_TRUE(s.host.messages.empty());
}

TEST(ModelBuilding, AMissingHostCallbackIsReportedByName) {
    kln2_test::test_host host;
    dimension_system* system = KLN_dimension_system1(host.application());
    // Only the message callback is registered.
    KLN_frustum_functions table{};
    table.integration_debug_message = host.table().integration_debug_message;
    ASSERT_EQ(KLN_register_frustum_functions(system, &table), 1);
    KLN_add_g(system, host.add_point(0.0, 0.0));
    ASSERT_GE(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, KLN_DEBUG_MESSAGE_UNREGISTERED_FRUSTUM_FUNCTION);
    EXPECT_EQ(host.messages[0].message, "unregistered frustum function");
    EXPECT_EQ(host.messages[0].detail, "KLN_g_identify");
    const std::size_t before = host.messages.size();
    EXPECT_EQ(KLN_add_e(system, &host), nullptr);
    ASSERT_EQ(host.messages.size(), before + 1);
    EXPECT_EQ(host.messages.back().detail, "KLN_equation_type");
    KLN_delete_dimension_system(system);
}

TEST(ModelBuilding, NullNodesAreRefusedWithTheFailureValue) {
    api_system s;
    void* app = s.host.add_dimension(KLN_DISTANCE, 1.0);
    g_node* g = foreign_g();
    EXPECT_EQ(KLN_add_d(s.system, app, nullptr, g), nullptr);
    EXPECT_EQ(KLN_add_d(s.system, app, g, nullptr), nullptr);
    EXPECT_EQ(KLN_add_dv(s.system, app, g, nullptr), nullptr);
    EXPECT_EQ(KLN_add_d3(s.system, app, g, nullptr, g), nullptr);
    EXPECT_EQ(KLN_add_d4(s.system, app, g, g, nullptr, g), nullptr);
    EXPECT_EQ(KLN_add_dp(s.system, app, nullptr, nullptr), nullptr);
    EXPECT_EQ(KLN_add_vd(s.system, app, nullptr), nullptr);
    EXPECT_EQ(KLN_add_vr(s.system, app, nullptr), nullptr);
    EXPECT_EQ(KLN_add_r(s.system, app, nullptr), nullptr);
    EXPECT_EQ(KLN_add_copy_g(s.system, app, nullptr), nullptr);
    EXPECT_EQ(KLN_add_offset_g(s.system, app, nullptr), nullptr);
    EXPECT_EQ(KLN_add_pattern(s.system, app, nullptr), nullptr);
    EXPECT_EQ(KLN_add_pattern_2d(s.system, app, g, nullptr), nullptr);
    EXPECT_EQ(KLN_add_g_to_e(s.system, app, nullptr, g), 0);
    EXPECT_EQ(KLN_add_v_to_e(s.system, app, nullptr, nullptr), 0);
    EXPECT_EQ(KLN_add_v_to_e_value(s.system, 2.0, nullptr, nullptr), 0);
    EXPECT_EQ(KLN_move_to_set(s.system, nullptr, g), 0);
    EXPECT_EQ(KLN_change_chirality(s.system, nullptr, g), KLN_CHIRALITY_UNKNOWN);
    EXPECT_EQ(KLN_change_chirality_ex(s.system, nullptr, g, g), KLN_CHIRALITY_UNKNOWN);
    KLN_erase_d(s.system, nullptr);
    KLN_erase_e(s.system, nullptr);
    KLN_erase_g(s.system, nullptr);
    KLN_erase_p(s.system, nullptr);
    KLN_erase_r(s.system, nullptr);
    KLN_erase_v(s.system, nullptr);
    KLN_fix(s.system, nullptr);
    KLN_fix_p(s.system, nullptr);
    KLN_freeze(s.system, nullptr);
    KLN_change_g_pointer(s.system, nullptr, app);
    KLN_set_g_label(s.system, nullptr, "label");
    KLN_changed_d(s.system, nullptr, CHANGED_UNTIL_EVALUATE);
    KLN_reset_g(s.system, nullptr);
    EXPECT_TRUE(s.core()->empty());
    EXPECT_TRUE(s.host.messages.empty());
}

TEST(ModelBuilding, NewIndependentNodesLeaveNoEmptyPartitionBehind) {
    api_system s;
    ASSERT_TRUE(s.core()->split());
    EXPECT_EQ(KLN_add_e_value(s.system, 3.0), nullptr);
    EXPECT_EQ(KLN_add_e_pointer_value(s.system, &s, 3.0), nullptr);
    EXPECT_EQ(KLN_add_v(s.system, &s), nullptr);
    EXPECT_EQ(KLN_add_relative_transform(s.system, &s), nullptr);
    EXPECT_EQ(s.core()->system_count(), 1);
}

TEST(ModelBuilding, WholeSystemResetsLeaveTheModelUnevaluated) {
    api_system s;
    KLN_evaluate(s.system);
    KLN_re_evaluate(s.system, 0);
    ASSERT_EQ(KLN_is_evaluated(s.system), KLN_EVALUATED_FULLY);
    ASSERT_NE(s.core()->re_evaluate_checker(), nullptr);
    KLN_reset(s.system, 0);
    EXPECT_EQ(KLN_is_evaluated(s.system), KLN_EVALUATED_NONE);
    EXPECT_EQ(s.core()->re_evaluate_checker(), nullptr);

    KLN_evaluate(s.system);
    // add_p_to_e resets every system before it looks at its arguments.
    EXPECT_EQ(KLN_add_p_to_e(s.system, &s, nullptr, nullptr), 0);
    EXPECT_EQ(KLN_is_evaluated(s.system), KLN_EVALUATED_NONE);
}

TEST(ModelBuilding, PerNodeResetsKeepTheCheckers) {
    api_system s;
    KLN_re_evaluate(s.system, 0);
    KLN_reset_d(s.system, nullptr);
    KLN_change_d_pointer(s.system, nullptr, &s);
    KLN_set_d_label(s.system, nullptr, nullptr);
    EXPECT_NE(s.core()->re_evaluate_checker(), nullptr);
}

TEST(ModelBuilding, LabelsAndLongevitiesAreJournalledByName) {
    api_system s;
    ASSERT_TRUE(s.start_journal());
    KLN_set_g_label(s.system, nullptr, "a \"b\"");
    KLN_changed_r(s.system, nullptr, CHANGED_UNTIL_RE_EVALUATE);
    KLN_reset(s.system, 1);
    const std::string text = s.journal_text();
    EXPECT_NE(text.find("KLN_set_g_label ( NULL \"a \\\"b\\\"\" )"), std::string::npos);
    EXPECT_NE(text.find("KLN_changed_r ( NULL CHANGED_UNTIL_RE_EVALUATE )"), std::string::npos);
    EXPECT_NE(text.find("KLN_reset ( TRUE )"), std::string::npos);
}

// --- Conic records -------------------------------------------------------------

KLN_conic_data conic_record() {
    static double points[6] = {0, 0, 1, 1, 2, 0};
    KLN_conic_data d{};
    d.data_mask = KLN_CONIC_TYPE | KLN_CONIC_RIGIDITY | KLN_CONIC_CP_N | KLN_CONIC_BEZIER_RHO | KLN_CONIC_CP_VECTORS;
    d.type = KLN_CONIC_TYPE_BEZIER;
    d.rigidity = KLN_CONIC_RIGIDITY_FLEXIBLE;
    d.bezier_rho = 0.5;
    d.cp_n = 3;
    d.cp_vectors = points;
    d.bad_data_mask = 0xffff;
    return d;
}

TEST(ConicRecords, TheCoreChecksTheRecordBeforeAnythingIsMade) {
    api_system s;
    struct row {
        void (*change)(KLN_conic_data&);
        unsigned int bad;
        KLN_conic_status status;
    };
    g_node* point = foreign_g();
    static g_node* points[3];
    points[0] = points[1] = points[2] = point;
    const row rows[] = {
        {[](KLN_conic_data& d) { d.data_mask &= ~KLN_CONIC_TYPE; }, 0x15, KLN_CONIC_STATUS_MISSING_DATA},
        {[](KLN_conic_data& d) { d.type = KLN_CONIC_TYPE_FIXED_SHAPE_BEZIER; }, 0x2, KLN_CONIC_STATUS_MISSING_DATA},
        {[](KLN_conic_data& d) { d.data_mask &= ~KLN_CONIC_BEZIER_RHO; }, 0x8, KLN_CONIC_STATUS_MISSING_DATA},
        {[](KLN_conic_data& d) { d.cp_n = 4; }, 0x10, KLN_CONIC_STATUS_BAD_DATA},
        {[](KLN_conic_data& d) { d.data_mask &= ~KLN_CONIC_CP_VECTORS; }, 0x60, KLN_CONIC_STATUS_MISSING_DATA},
        {[](KLN_conic_data& d) { d.data_mask |= KLN_CONIC_CP_G_NODES; }, 0x60, KLN_CONIC_STATUS_INCOMPATIBLE_DATA},
        {[](KLN_conic_data& d) {
             d.data_mask = (d.data_mask & ~KLN_CONIC_CP_VECTORS) | KLN_CONIC_CP_G_NODES;
             d.cp_g_nodes = points;
         },
         0x20, KLN_CONIC_STATUS_BAD_DATA},
        {[](KLN_conic_data& d) { d.cp_vectors = nullptr; }, 0x40, KLN_CONIC_STATUS_BAD_DATA},
    };
    for (const row& r : rows) {
        KLN_conic_data d = conic_record();
        r.change(d);
        KLN_conic_status status = KLN_CONIC_STATUS_OK;
        EXPECT_EQ(KLN_add_conic_g(s.system, &s, &d, &status), nullptr);
        EXPECT_EQ(d.bad_data_mask, r.bad);
        EXPECT_EQ(status, r.status);
    }
    KLN_conic_status status = KLN_CONIC_STATUS_OK;
    EXPECT_EQ(KLN_add_conic_g(s.system, &s, nullptr, &status), nullptr);
    EXPECT_EQ(status, KLN_CONIC_STATUS_MISSING_DATA);
}

TEST(ConicRecords, AValidRecordIsReportedAsNotMadeWithoutConicNodes) {
    api_system s;
    KLN_conic_data d = conic_record();
    KLN_conic_status status = KLN_CONIC_STATUS_OK;
    EXPECT_EQ(KLN_add_conic_g(s.system, &s, &d, &status), nullptr);
    EXPECT_EQ(d.bad_data_mask, 0u);
    EXPECT_EQ(status, KLN_CONIC_STATUS_NOT_SOLVED);
    // A fixed-shape parabola needs no rho.
    d = conic_record();
    d.type = KLN_CONIC_TYPE_FIXED_SHAPE_BEZIER;
    d.data_mask = (d.data_mask & ~KLN_CONIC_BEZIER_RHO) | KLN_CONIC_SHAPE;
    d.shape = KLN_CONIC_SHAPE_PARABOLA;
    EXPECT_EQ(KLN_add_conic_g(s.system, &s, &d, nullptr), nullptr);
    EXPECT_EQ(d.bad_data_mask, 0u);
}

TEST(ConicRecords, QueriesOfMissingConics) {
    api_system s;
    KLN_conic_data d = conic_record();
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double out[4];
    EXPECT_EQ(KLN_update_conic(s.system, nullptr, &d), KLN_CONIC_STATUS_BAD_DATA);
    EXPECT_EQ(s.core()->last_conic_update_status(), KLN_CONIC_STATUS_BAD_DATA);
    EXPECT_EQ(KLN_enquire_conic(s.system, nullptr, &d), KLN_CONIC_STATUS_BAD_DATA);
    EXPECT_EQ(KLN_conic_evaluator(s.system, nullptr, 0.5, 1, out), KLN_CONIC_STATUS_BAD_DATA);
    EXPECT_EQ(KLN_transform_conic(s.system, nullptr, m), KLN_CONIC_STATUS_BAD_DATA);
    EXPECT_EQ(KLN_transform_conic(s.system, foreign_g(), nullptr), KLN_CONIC_STATUS_BAD_DATA);
    EXPECT_EQ(KLN_update_conic(s.system, foreign_g(), &d), KLN_CONIC_STATUS_NOT_A_CONIC);
}

// --- Spline records --------------------------------------------------------------

TEST(SplineRecords, NullRecordsAndMissingSplines) {
    api_system s;
    KLN_bs_status status = KLN_BS_STATUS_OK;
    EXPECT_EQ(KLN_add_spline_g(s.system, &s, nullptr, &status), nullptr);
    EXPECT_EQ(status, KLN_BS_STATUS_BAD_DATA);
    KLN_bs_data d{};
    double low = 0, high = 0;
    int count = 0;
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    EXPECT_EQ(KLN_replace_spline(s.system, nullptr, &d), KLN_BS_STATUS_BAD_DATA);
    EXPECT_EQ(KLN_update_spline(s.system, nullptr, &d), KLN_BS_STATUS_BAD_DATA);
    EXPECT_EQ(KLN_enquire_spline(s.system, nullptr, &d), KLN_BS_STATUS_BAD_DATA);
    EXPECT_EQ(KLN_enquire_spline(s.system, foreign_g(), nullptr), KLN_BS_STATUS_BAD_DATA);
    EXPECT_EQ(KLN_spline_parameter_limits(s.system, nullptr, &low, &high), KLN_BS_STATUS_BAD_DATA);
    EXPECT_EQ(KLN_spline_discontinuities(s.system, nullptr, 1, &count, nullptr), KLN_BS_STATUS_BAD_DATA);
    EXPECT_EQ(KLN_transform_spline(s.system, foreign_g(), nullptr), KLN_BS_STATUS_BAD_DATA);
    EXPECT_EQ(KLN_transform_spline(s.system, foreign_g(), m), KLN_BS_STATUS_NOT_A_SPLINE);
    EXPECT_EQ(KLN_update_extensions(s.system, nullptr), static_cast<unsigned int>(KLN_PARA_EXT_UPDATE_ERROR));
}

TEST(SplineRecords, ARecordNamingNodesIsRefused) {
    api_system s;
    static double knots[] = {0, 0, 0, 0, 1, 1, 1, 1};
    static double points[] = {0, 0, 1, 1, 2, 1, 3, 0};
    v_node* v = reinterpret_cast<v_node*>(static_cast<std::uintptr_t>(0x20));
    v_node* variables[] = {v, v, nullptr, nullptr};
    static double parameters[] = {0, 1};
    static double vectors[] = {0, 0, 1, 0};
    KLN_bs_data d{};
    d.data_mask = KLN_BS_RIGIDITY | KLN_BS_PERIODICITY | KLN_BS_DEGREE | KLN_BS_INTERP_N | KLN_BS_INTERP_V_NODES |
                  KLN_BS_INTERP_VECTORS | KLN_BS_INTERP_PARAMETERS;
    d.degree = 3;
    d.interp_n = 2;
    d.interp_v_nodes = variables;
    d.interp_parameters = parameters;
    d.interp_vectors = vectors;
    KLN_bs_status status = KLN_BS_STATUS_OK;
    EXPECT_EQ(KLN_add_spline_g(s.system, &s, &d, &status), nullptr);
    EXPECT_EQ(status, KLN_BS_STATUS_BAD_DATA);
    EXPECT_EQ(d.bad_data_mask, static_cast<unsigned int>(KLN_BS_INTERP_V_NODES));

    // A control-point record without node references is valid; no spline
    // node can hold it in this build.
    KLN_bs_data c{};
    c.data_mask = KLN_BS_RIGIDITY | KLN_BS_PERIODICITY | KLN_BS_RATIONALITY | KLN_BS_DEGREE | KLN_BS_KNOT_VECTOR |
                  KLN_BS_CP_N | KLN_BS_CP_VECTORS;
    c.degree = 3;
    c.cp_n = 4;
    c.knot_vector = knots;
    c.cp_vectors = points;
    EXPECT_EQ(KLN_add_spline_g(s.system, &s, &c, &status), nullptr);
    EXPECT_EQ(status, KLN_BS_STATUS_NOT_SOLVED);
    EXPECT_EQ(c.bad_data_mask, 0u);
}

} // namespace
