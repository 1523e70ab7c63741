#include "kln2/api/frustum_callers.h"

#include "kln2/api/manager_globals.h"
#include "kln2/api/solve_statuses.h"
#include "kln2/geometry/transform_2d.h"
#include "kln2/host/journal_capture.h"
#include "kln2/host/test_host.h"
#include "kln2/util/journal.h"
#include "kln2/util/journaller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lines_t = std::vector<std::string>;

class FrustumCallers : public ::testing::Test {
protected:
    FrustumCallers() : mg(nullptr, host.application(), 1e-8, 1e-11) { install(host.table()); }

    void install(const KLN_frustum_functions& table) {
        mg.frustum() = table;
        mg.check_frustum_functions(&mg.frustum(), true);
    }

    kln2_test::test_host host;
    KLN2_manager_globals mg;
};

// A callback left to its built-in default: call line, the default comment,
// then the return line with the default's answer.
TEST_F(FrustumCallers, DefaultAnswersAfterItsComment) {
    kln2_test::journal_capture jc(&mg);
    void* d = host.add_dimension(KLN_DISTANCE, 2.5);
    jc.label(d, "D1");
    EXPECT_EQ(KLN2_fru_dimension_alignment(d, &mg), KLN_ALIGNMENT_NOT_SPECIFIED);
    EXPECT_EQ(jc.lines(), (lines_t{"0 KLN_dimension_alignment ( D1 )", "# No function registered - using default.",
                                   "0 KLN_dimension_alignment ( D1 ) : KLN_ALIGNMENT_NOT_SPECIFIED"}));
}

TEST_F(FrustumCallers, RegisteredCallbackIsJournalledWithOutArgumentsByValue) {
    kln2_test::journal_capture jc(&mg);
    void* d = host.add_dimension(KLN_DISTANCE, 2.5);
    void* g = host.add_point(1.0, -2.25);
    double p[2] = {0.0, 0.0};
    jc.label(d, "D1");
    jc.label(g, "G1");
    jc.label(p, "P");
    EXPECT_EQ(KLN2_fru_dimension_value(d, &mg), 2.5);
    KLN2_fru_point_point(p, g, &mg);
    EXPECT_EQ(p[0], 1.0);
    EXPECT_EQ(p[1], -2.25);
    EXPECT_EQ(jc.lines(), (lines_t{"0 KLN_dimension_value ( D1 )", "0 KLN_dimension_value ( D1 ) : 2.5",
                                   "1 KLN_point_point ( P G1 )", "1 KLN_point_point ( &( 1 -2.25 ) G1 )"}));
}

TEST_F(FrustumCallers, EmptySlotIsReportedAndNeverCalled) {
    KLN_frustum_functions t = host.table();
    t.dimension_value = nullptr;
    t.point_point = nullptr;
    install(t);
    kln2_test::journal_capture jc(&mg);
    jc.label(host.application(), "APP");
    void* d = host.add_dimension(KLN_DISTANCE, 2.5);
    EXPECT_EQ(KLN2_fru_dimension_value(d, &mg), 0.0);
    double p[2] = {7.0, 8.0};
    KLN2_fru_point_point(p, host.add_point(1, 2), &mg);
    EXPECT_EQ(p[0], 7.0);  // out-arguments left alone
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].kind, KLN_DEBUG_MESSAGE_UNREGISTERED_FRUSTUM_FUNCTION);
    EXPECT_EQ(host.messages[0].message, "unregistered frustum function");
    EXPECT_EQ(host.messages[0].detail, "KLN_dimension_value");
    EXPECT_EQ(host.messages[1].detail, "KLN_point_point");
    // Only the messages are journalled: the empty slot has no entry.
    const lines_t lines = jc.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "0 KLN_integration_debug_message ( APP KLN_DEBUG_MESSAGE_UNREGISTERED_FRUSTUM_FUNCTION "
                        "\"unregistered frustum function\" \"KLN_dimension_value\" )");
    EXPECT_EQ(lines[3], "1 KLN_integration_debug_message ( APP KLN_DEBUG_MESSAGE_UNREGISTERED_FRUSTUM_FUNCTION "
                        "\"unregistered frustum function\" \"KLN_point_point\" )");
}

TEST_F(FrustumCallers, WithoutJournalNothingIsWrittenButLineNumbersAdvance) {
    const int before = mg.journaller()->last_line();
    void* d = host.add_dimension(KLN_DISTANCE, 1.0);
    KLN2_fru_dimension_value(d, &mg);
    KLN2_fru_dimension_alignment(d, &mg);
    EXPECT_EQ(mg.journaller()->last_line(), before + 2);

    // With host callbacks not journalled the open journal stays empty.
    kln2_test::journal_capture jc(&mg);
    mg.set_journal_host_callbacks(false);
    KLN2_fru_dimension_value(d, &mg);
    EXPECT_EQ(mg.journaller()->last_line(), before + 3);
    EXPECT_TRUE(jc.lines().empty());
    ASSERT_NE(mg.journal_file(), nullptr);
    EXPECT_EQ(mg.journal_file()->nesting(), 0);
}

TEST_F(FrustumCallers, DiscontinuitySideAndScalingCentreDefaultsWriteNoComment) {
    kln2_test::journal_capture jc(&mg);
    void* g = host.add_circle(0, 0, 1);
    void* centre = &jc;  // any value: the default must overwrite it with null
    jc.label(g, "G1");
    jc.label(&centre, "C");
    EXPECT_EQ(KLN2_fru_p_node_discon_side(g, &mg), KLN_PN_DEFAULT);
    EXPECT_EQ(KLN2_fru_scaling_centre(g, &centre, &mg), KLN_SCALING_CENTRE_DEFAULT);
    EXPECT_EQ(centre, nullptr);
    EXPECT_EQ(jc.lines(),
              (lines_t{"0 KLN_p_node_discon_side ( G1 )", "0 KLN_p_node_discon_side ( G1 ) : KLN_PN_DEFAULT",
                       "1 KLN_scaling_centre ( G1 C )", "1 KLN_scaling_centre ( G1 C ) : KLN_SCALING_CENTRE_DEFAULT"}));
}

TEST_F(FrustumCallers, ScalingCentreDefaultFollowsTheOption) {
    void* g = host.add_circle(0, 0, 1);
    void* centre = g;
    ASSERT_EQ(mg.options().set_value_of_key(10210, 0), KLN_SET_OPT_OK_CHANGE);
    EXPECT_EQ(KLN2_fru_scaling_centre(g, &centre, &mg), KLN_SCALING_CENTRE_ORIGIN);
    EXPECT_EQ(centre, nullptr);
}

TEST_F(FrustumCallers, ScalingCentreAnswersOutsideTheEnumerationWriteNoReturnLine) {
    KLN_frustum_functions t = host.table();
    t.scaling_centre = [](void*, void** c) {
        *c = nullptr;
        return static_cast<KLN_scaling_centre_type>(3);
    };
    install(t);
    kln2_test::journal_capture jc(&mg);
    void* g = host.add_point(0, 0);
    void* centre = nullptr;
    jc.label(g, "G1");
    jc.label(&centre, "C");
    EXPECT_EQ(KLN2_fru_scaling_centre(g, &centre, &mg), 3);
    EXPECT_EQ(jc.lines(), (lines_t{"0 KLN_scaling_centre ( G1 C )"}));
    EXPECT_EQ(mg.journal_file()->nesting(), 0);
}

TEST_F(FrustumCallers, BooleanAnswersAndTheOutArgumentsTheyCover) {
    KLN_frustum_functions t = host.table();
    t.dimension_point = [](double* p, void*, void*) {
        p[0] = 3.0;
        p[1] = 4.0;
        return 2;
    };
    t.parametric_limits = [](double*, double*, void*) { return 0; };
    install(t);
    kln2_test::journal_capture jc(&mg);
    void* d = host.add_dimension(KLN_DISTANCE, 1.0);
    void* g = host.add_point(0, 0);
    double p[2] = {0, 0};
    double lo = 0, hi = 0;
    jc.label(d, "D1");
    jc.label(g, "G1");
    jc.label(p, "P");
    jc.label(&hi, "MAX");
    jc.label(&lo, "MIN");
    EXPECT_TRUE(KLN2_fru_dimension_point(p, d, g, &mg));
    EXPECT_FALSE(KLN2_fru_parametric_limits(&hi, &lo, g, &mg));
    EXPECT_EQ(jc.lines(), (lines_t{"0 KLN_dimension_point ( P D1 G1 )", "0 KLN_dimension_point ( &( 3 4 ) D1 G1 ) : 2",
                                   "1 KLN_parametric_limits ( MAX MIN G1 )",
                                   "1 KLN_parametric_limits ( MAX MIN G1 ) : FALSE"}));
}

TEST_F(FrustumCallers, ClearedOutArgumentsOfTheParameterCallbacks) {
    void* d = host.add_dimension(KLN_DISTANCE, 1.0);
    double t = 7.0;
    EXPECT_EQ(KLN2_fru_ellipse_dimension_parameter(d, d, &t, &mg), KLN_ELLIPSE_PARAMETER_VECTOR);
    EXPECT_EQ(t, 0.0);
    t = 7.0;
    EXPECT_EQ(KLN2_fru_equal_distance_dimension_parameter(d, d, d, &t, &mg), KLN_ED_PARAMETER_VECTOR);
    EXPECT_EQ(t, 0.0);
}

TEST_F(FrustumCallers, ScaleDirectionIsWrittenBeforeTheGeometry) {
    static void* received_g = nullptr;
    static double* received_dir = nullptr;
    KLN_frustum_functions t = host.table();
    t.scale_direction = [](void* g, double* dir) {
        received_g = g;
        received_dir = dir;
        dir[0] = 0.0;
        dir[1] = 1.0;
        return KLN_SCALING_DIRECTION_SPECIFIED;
    };
    install(t);
    kln2_test::journal_capture jc(&mg);
    void* g = host.add_point(0, 0);
    double dir[2] = {0, 0};
    jc.label(g, "G1");
    jc.label(dir, "V");
    EXPECT_EQ(KLN2_fru_scale_direction(dir, g, &mg), KLN_SCALING_DIRECTION_SPECIFIED);
    EXPECT_EQ(received_g, g);
    EXPECT_EQ(received_dir, dir);
    EXPECT_EQ(jc.lines(), (lines_t{"0 KLN_scale_direction ( V G1 )",
                                   "0 KLN_scale_direction ( &( 0 1 ) G1 ) : KLN_SCALING_DIRECTION_SPECIFIED"}));
    EXPECT_FALSE(mg.scale_direction_is_default());
}

TEST_F(FrustumCallers, RelativeTransformIdentityKeepsTheTransformAndShowsTheIdentity) {
    kln2_test::journal_capture jc(&mg);
    KLN2_transform_2d transform;
    transform.translation = QTW_vec2(5.0, 6.0);
    void* g = host.add_point(0, 0);
    jc.label(g, "G1");
    EXPECT_EQ(KLN2_fru_relative_transform_transform(transform, g, &mg), KLN_RELATIVE_TRANSFORM_IDENTITY);
    EXPECT_EQ(transform.translation.x, 5.0);
    const lines_t lines = jc.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "0 KLN_relative_transform_transform ( [ [ 1 0 0 ] [ 0 1 0 ] [ 0 0 0 ] ] G1 ) : "
                        "KLN_RELATIVE_TRANSFORM_IDENTITY");
}

TEST_F(FrustumCallers, RelativeTransformSpecifiedSetsTheTransform) {
    KLN_frustum_functions t = host.table();
    t.relative_transform_transform = [](KLN_matrix3 m, void*) {
        // A quarter turn (c, s) = (0, 1) and a shift (2, 3).
        const double rows[3][3] = {{0, 1, 2}, {-1, 0, 3}, {0, 0, 1}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m[i][j] = rows[i][j];
        return KLN_RELATIVE_TRANSFORM_SPECIFIED;
    };
    install(t);
    KLN2_transform_2d transform;
    EXPECT_EQ(KLN2_fru_relative_transform_transform(transform, host.add_point(0, 0), &mg),
              KLN_RELATIVE_TRANSFORM_SPECIFIED);
    EXPECT_EQ(transform.cosang, 0.0);
    EXPECT_EQ(transform.sinang, 1.0);
    EXPECT_EQ(transform.translation.x, 2.0);
    EXPECT_EQ(transform.translation.y, 3.0);
}

TEST_F(FrustumCallers, TransformHandsTheHostTheMatrixRecord) {
    kln2_test::journal_capture jc(&mg);
    void* g = host.add_point(1.0, 0.0);
    jc.label(g, "G1");
    KLN2_transform_2d transform;
    transform.cosang = 0.0;
    transform.sinang = 1.0;
    transform.translation = QTW_vec2(10.0, 0.0);
    KLN2_fru_transform(transform, mg.res_angular, mg.res_linear, g, &mg);
    // (c, s) = (0, 1) maps (1, 0) to (c x + s y, c y - s x) = (0, -1).
    EXPECT_EQ(kln2_test::test_host::geometry(g).x, 10.0);
    EXPECT_EQ(kln2_test::test_host::geometry(g).y, -1.0);
    EXPECT_EQ(jc.lines()[0], "0 KLN_transform ( [ [ 0 1 10 ] [ -1 0 0 ] [ 0 0 1 ] ] G1 )");
}

TEST_F(FrustumCallers, UndoRegenerateWarnsBeforeTheDefaultAnswers) {
    kln2_test::journal_capture jc(&mg);
    void* g = host.add_point(0, 0);
    jc.label(g, "G1");
    jc.label(host.application(), "APP");
    EXPECT_FALSE(KLN2_fru_parametric_undo_regenerate(g, &mg));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, KLN_DEBUG_MESSAGE_UNREGISTERED_FRUSTUM_FUNCTION);
    EXPECT_EQ(host.messages[0].message, "Warning! Frustum function parametric_undo_regenerate not registered");
    EXPECT_EQ(host.messages[0].detail, "move and evaluate may fail.\n");
    const lines_t lines = jc.lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "0 KLN_parametric_undo_regenerate ( G1 )");
    // The warning's own entry is nested inside this one; the newline of its
    // detail is escaped in the quoted text.
    EXPECT_EQ(lines[1], "    1 KLN_integration_debug_message ( APP KLN_DEBUG_MESSAGE_UNREGISTERED_FRUSTUM_FUNCTION "
                        "\"Warning! Frustum function parametric_undo_regenerate not registered\" "
                        "\"move and evaluate may fail.\" )");
    EXPECT_EQ(lines[3], "# No function registered - using default.");
    EXPECT_EQ(lines[4], "0 KLN_parametric_undo_regenerate ( G1 ) : FALSE");
}

TEST_F(FrustumCallers, AbortQuestionGoesToTheNewerCallbackUnlessOnlyTheOlderIsRegistered) {
    host.abort_answer = true;
    kln2_test::journal_capture jc(&mg);
    jc.label(host.application(), "APP");
    EXPECT_TRUE(KLN2_fru_abort_kln(&mg));
    EXPECT_EQ(host.abort_questions, 1);

    KLN_frustum_functions t = host.table();
    t.abort_kln = nullptr;
    t.abort = kln2_test::test_host::deprecated_abort;
    install(t);
    EXPECT_TRUE(KLN2_fru_abort_kln(&mg));
    EXPECT_EQ(host.abort_questions, 2);

    // Both registered: the newer one is asked (and a warning was given).
    static int newer = 0;
    t.abort_kln = [](void*) { return ++newer, 0; };
    install(t);
    EXPECT_FALSE(KLN2_fru_abort_kln(&mg));
    EXPECT_EQ(newer, 1);
    EXPECT_EQ(host.abort_questions, 2);

    const lines_t lines = jc.lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "0 KLN_abort_kln ( APP )");
    EXPECT_EQ(lines[1], "0 KLN_abort_kln ( APP ) : TRUE");
    EXPECT_EQ(lines[2], "1 KLN_abort ( )");
    EXPECT_EQ(lines[3], "1 KLN_abort ( ) : TRUE");
}

TEST_F(FrustumCallers, DebugMessagesReachTheOlderCallbackWithoutTheHandle) {
    KLN_frustum_functions t = host.table();
    t.integration_debug_message = nullptr;
    t.debug_message = kln2_test::test_host::deprecated_debug_message;
    install(t);
    KLN2_fru_integration_debug_message(KLN_DEBUG_MESSAGE_INVALID_ARGUMENT, "m", "d", &mg);
    install(host.table());
    KLN2_fru_integration_debug_message(KLN_DEBUG_MESSAGE_INVALID_ARGUMENT, "m", "d", &mg);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_FALSE(host.messages[0].with_application);
    EXPECT_TRUE(host.messages[1].with_application);
}

TEST_F(FrustumCallers, TasksArePassedWithTheApplicationPointer) {
    std::vector<int> ran(5, 0);
    host.runner = [&](void* tasks, int i) {
        EXPECT_EQ(tasks, ran.data());
        ++ran[i];
        return KLN_TASK_OUTCOME_OK;
    };
    kln2_test::journal_capture jc(&mg);
    jc.label(ran.data(), "TASKS");
    EXPECT_EQ(KLN2_fru_run_multiple_tasks(5, ran.data(), &mg), KLN_F_OUTCOME_OK);
    EXPECT_EQ(ran, std::vector<int>(5, 1));
    EXPECT_EQ(jc.lines(), (lines_t{"0 KLN_run_multiple_tasks ( TASKS 5 )",
                                   "0 KLN_run_multiple_tasks ( TASKS 5 ) : KLN_F_OUTCOME_OK"}));
    // Without the callback the default asks the solver to run them itself.
    host.mode = kln2_test::test_host::task_mode::not_registered;
    install(host.table());
    EXPECT_EQ(KLN2_fru_run_multiple_tasks(5, ran.data(), &mg), KLN_F_OUTCOME_NOT_REGISTERED);
}

// --- Maths callers -------------------------------------------------------------

int host_solves = 0;

// Gaussian elimination without pivoting, column-major, for the tests'
// well-conditioned matrices.
void fake_dgesv(int* n, int* nrhs, double* a, int* lda, int*, double* b, int*, int* info) {
    ++host_solves;
    const int m = *n;
    for (int k = 0; k < m; ++k)
        for (int i = k + 1; i < m; ++i) {
            const double f = a[i + k * *lda] / a[k + k * *lda];
            for (int j = k; j < m; ++j)
                a[i + j * *lda] -= f * a[k + j * *lda];
            b[i] -= f * b[k];
        }
    for (int i = m - 1; i >= 0; --i) {
        for (int j = i + 1; j < m; ++j)
            b[i] -= a[i + j * *lda] * b[j];
        b[i] /= a[i + i * *lda];
    }
    *info = (*nrhs == 1) ? 0 : 1;
}
void fake_dgels(char*, int*, int*, int*, double*, int*, double*, int*, double*, int*, int* info) { *info = 1; }
void fake_dgesdd(char*, int*, int*, double*, int*, double*, double*, int*, double*, int*, double*, int*, int*,
                 int* info) {
    *info = 1;
}

TEST_F(FrustumCallers, MathsSolveUsesTheHostOnlyAboveTheCutoff) {
    using Orvane::kln2::matrix::v1::dvector;
    using Orvane::kln2::matrix::v1::matrix;
    KLN_maths_frustum_functions maths{fake_dgels, fake_dgesdd, fake_dgesv, nullptr};
    {
        QTW_journal none(mg.journaller(), &mg, false, "KLN_register_maths_frustum_functions", nullptr);
        ASSERT_EQ(mg.register_maths_frustum_functions(none, &maths), 1);
    }
    mg.set_journal_maths_callbacks(true);
    mg.begin_statistics_run();
    kln2_test::journal_capture jc(&mg);

    matrix a(2, 2);
    a(0, 0) = 2.0;
    a(0, 1) = 0.0;
    a(1, 0) = 0.0;
    a(1, 1) = 4.0;
    dvector b(2);
    b[0] = 2.0;
    b[1] = 8.0;
    dvector x(2);
    // Below the default cutoff (100): built-in solve, no lines.
    host_solves = 0;
    ASSERT_TRUE(KLN2_fru_solve_general_linear(a, b, x, &mg));
    EXPECT_EQ(host_solves, 0);
    EXPECT_EQ(mg.get_counter(KLN2_SS_MATH_FRUSTUM_USED), 0);
    EXPECT_TRUE(jc.lines().empty());

    mg.set_lapack_cutoff(1);
    ASSERT_TRUE(KLN2_fru_solve_general_linear(a, b, x, &mg));
    EXPECT_EQ(host_solves, 1);
    EXPECT_EQ(x[0], -1.0);  // A x = -b
    EXPECT_EQ(x[1], -2.0);
    EXPECT_EQ(mg.get_counter(KLN2_SS_MATH_FRUSTUM_USED), 1);
    jc.label(&x, "X");
    const lines_t lines = jc.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "2 KLN_solve_general_linear ( 2 2 [ 2 0 0 4 ] 2 [ 2 8 ] X )");
    EXPECT_EQ(lines[1], "2 KLN_solve_general_linear ( 2 2 [ 2 0 0 4 ] 2 [ 2 8 ] 2 [ -1 -2 ] )");
}

} // namespace
