#include "kln2/api/manager_globals.h"

#include "kln2/api/option_block.h"
#include "kln2/api/version.h"
#include "kln2/evaluate/restorers.h"
#include "kln2/geometry/g2_globals.h"
#include "kln2/geometry/gl_table.h"
#include "kln2/host/test_host.h"
#include "kln2/numeric/curve_integrator.h"

#include <gtest/gtest.h>

namespace {

class ManagerGlobals : public ::testing::Test {
protected:
    ManagerGlobals() : mg(nullptr, host.application(), 1e-8, 1e-11) {
        mg.frustum() = host.table();
        mg.check_frustum_functions(&mg.frustum(), true);
    }
    kln2_test::test_host host;
    KLN2_manager_globals mg;
};

TEST_F(ManagerGlobals, ConstructionState) {
    EXPECT_EQ(mg.precision, 2.220446049250313e-15);
    EXPECT_EQ(mg.application_pointer(), host.application());
    EXPECT_EQ(mg.lapack_cutoff(), -1);
    EXPECT_TRUE(mg.journal_host_callbacks());
    EXPECT_FALSE(mg.journal_maths_callbacks());
    EXPECT_FALSE(mg.host_enquiry);
    EXPECT_FALSE(mg.abort_cache);
    EXPECT_EQ(mg.forced_abort(), ABORT_OFF);
    EXPECT_EQ(mg.journal_file(), nullptr);
    EXPECT_DOUBLE_EQ(mg.model_size(), 1000.0);
    EXPECT_EQ(mg.diagnostics.max_partition_size, 50);
    EXPECT_TRUE(mg.diagnostics.partitioning);
    EXPECT_FALSE(mg.diagnostics.splines_450);
    ASSERT_EQ(mg.behaviour_version_count(), 1);
    EXPECT_EQ(mg.current_behaviour_version().major, KLN2_library_version.major);
    // The integration record starts on the context's quadrature table.
    ASSERT_NE(mg.integration(), nullptr);
    EXPECT_EQ(mg.integration()->table, mg.quadrature_table());
    EXPECT_EQ(mg.integration()->order, 3);
    EXPECT_EQ(mg.integration()->tolerance, 1e-13);
    EXPECT_EQ(mg.integration()->line_direction.x(), 1.0);
    EXPECT_FALSE(mg.integration()->fixed_rule);
    // Without an application pointer the system handle stands in.
    KLN2_manager_globals other(reinterpret_cast<dimension_system*>(&host), nullptr, 1e-8, 1e-11);
    EXPECT_EQ(other.application_pointer(), &host);
}

TEST_F(ManagerGlobals, AbortPollAsksOnlyWhenPollingIsOn) {
    host.abort_answer = true;
    EXPECT_FALSE(KLN2_poll_abort(mg.option_abort_polling(), &mg, true));
    EXPECT_FALSE(KLN2_poll_abort(mg.option_abort_polling(), &mg, false));
    EXPECT_EQ(host.abort_questions, 0);

    ASSERT_EQ(mg.options().set_value_of_key(10040, 1), KLN_SET_OPT_OK_CHANGE);
    host.abort_answer = false;
    host.abort_after = 0;
    EXPECT_FALSE(KLN2_poll_abort(true, &mg, true));
    host.abort_answer = true;
    EXPECT_TRUE(KLN2_poll_abort(true, &mg, false));
    // Cached: later polls of the operation answer true without asking.
    EXPECT_TRUE(KLN2_poll_abort(true, &mg, false));
    EXPECT_TRUE(KLN2_poll_abort(true, &mg, false));
    EXPECT_EQ(host.abort_questions, 2);
    // The next operation asks afresh.
    host.abort_answer = false;
    EXPECT_FALSE(KLN2_poll_abort(true, &mg, true));
    EXPECT_EQ(host.abort_questions, 3);
}

TEST_F(ManagerGlobals, AForcedAbortAnswersWithPollingOff) {
    mg.set_forced_abort(ABORT_FROM_SPLITTING);
    // A polling point that bears the forced code sets the cache first.
    if (mg.forced_abort() == ABORT_FROM_SPLITTING)
        mg.abort_cache = true;
    EXPECT_TRUE(KLN2_poll_abort(false, &mg, false));
    EXPECT_EQ(host.abort_questions, 0);
}

TEST_F(ManagerGlobals, ResetMarkingReturnsEveryBit) {
    KLN2_flag kept(&mg.flag_pool());
    mg.enter_internal_update();
    EXPECT_NE(mg.flag_pool().word(), 0u);
    mg.reset_marking();
    EXPECT_EQ(mg.flag_pool().word(), 0u);
    EXPECT_FALSE(mg.internal_update());
}

TEST(StatusResult, OlderBehavioursFoldAndPromoteCodes) {
    struct row {
        int code;
        int index;
        int normalised;
        int promoted;
    } rows[] = {
        {6, 0, 5, 6}, {8, 0, 5, 8}, {6, 1, 6, 6}, {6, 2, 6, 6}, {1, 0, 1, 10},
        {9, 1, 9, 10}, {2, 2, 2, 2}, {10, 0, 10, 10}, {5, 0, 5, 5},
    };
    for (const row& r : rows) {
        KLN2_status_result n{r.code, r.index};
        n.normalise();
        EXPECT_EQ(n.code, r.normalised) << r.code << " " << r.index;
        KLN2_status_result p{r.code, r.index};
        p.promote();
        EXPECT_EQ(p.code, r.promoted) << r.code << " " << r.index;
    }
    EXPECT_TRUE(KLN2_behaviour_older_than_420(1));
    EXPECT_FALSE(KLN2_behaviour_older_than_410(1));
    EXPECT_TRUE(KLN2_behaviour_older_than_410(0));
    EXPECT_FALSE(KLN2_behaviour_older_than_420(2));
}

TEST(OptionBlock, DefaultsAndKeys) {
    KLN2_option_block b;
    struct row {
        int key;
        int value;
    } defaults[] = {{10060, 420}, {10320, 67}, {10280, 3}, {10080, 2}, {10040, 0}, {10210, 1}, {10350, 0}};
    for (const row& r : defaults) {
        int v = -5;
        EXPECT_TRUE(b.value_of_key(r.key, &v));
        EXPECT_EQ(v, r.value) << r.key;
    }
    int v = 0;
    EXPECT_FALSE(b.value_of_key(10220, &v));
    EXPECT_EQ(v, -1);
    EXPECT_EQ(KLN2_option_block::word_of_key(10130), 6);
    EXPECT_EQ(KLN2_option_block::key_of_word(34), 10350);
}

TEST(OptionBlock, RangeCheckedSetting) {
    KLN2_option_block b;
    EXPECT_EQ(b.set_value_of_key(10060, 1000), KLN_SET_OPT_OK_NO_CHANGE);
    EXPECT_EQ(b.set_value_of_key(10060, 410), KLN_SET_OPT_OK_CHANGE);
    EXPECT_EQ(b.status_behaviour_index(), 1);
    EXPECT_EQ(b.set_value_of_key(10060, 415), KLN_SET_OPT_INVALID_VALUE);
    EXPECT_EQ(b.set_value_of_key(10080, 1), KLN_SET_OPT_OK_CHANGE);
    EXPECT_EQ(b.set_value_of_key(10020, 5), KLN_SET_OPT_INVALID_VALUE);
    EXPECT_EQ(b.set_value_of_key(10020, -1), KLN_SET_OPT_INVALID_VALUE);
    EXPECT_EQ(b.analyse_overdefined(), 1);
    EXPECT_EQ(b.set_value_of_key(10220, 0), KLN_SET_OPT_INVALID_KEY);
    EXPECT_EQ(b.set_value_of_key(10320, 66), KLN_SET_OPT_OK_CHANGE);
    EXPECT_FALSE(b.equiv_class_67());
    EXPECT_EQ(b.set_value_of_key(10130, 2), KLN_SET_OPT_OK_CHANGE);
    EXPECT_EQ(b.circle_inversion_default(), KLN_ALLOW_CIRCLE_INVERSION_OFF_STRICT);
    EXPECT_EQ(b.set_value_of_key(10280, 0), KLN_SET_OPT_INVALID_VALUE);
    EXPECT_EQ(b.mode_index(), 2);
}

TEST_F(ManagerGlobals, ScopeObjectsRestoreWhatTheyChanged) {
    {
        KLN2_switch_restorer s(&mg);
        EXPECT_TRUE(mg.temporary_switch);
    }
    EXPECT_FALSE(mg.temporary_switch);

    int status = 4;
    {
        KLN2_int_restorer r(0, &status, true);
        EXPECT_EQ(status, 0);
        r.assign(3);
        EXPECT_EQ(status, 3);
    }
    EXPECT_EQ(status, 4);
    {
        KLN2_int_restorer r(7, &status, false);
    }
    EXPECT_EQ(status, 7);  // an unarmed restorer leaves the new value

    bool flag = false;
    KLN2_bool_restorer b(&flag, true, nullptr);
    EXPECT_FALSE(flag);
    EXPECT_FALSE(b.restore());

    mg.res_linear = 1e-6;
    {
        KLN2_resolution_restorer keep(&mg);
        mg.res_linear = 1.0;
        mg.res_angular = 2.0;
    }
    EXPECT_EQ(mg.res_linear, 1e-6);
    EXPECT_EQ(mg.res_angular, 1e-11);
    {
        KLN2_non_algebraic_restorer keep(&mg);
        mg.non_algebraic = true;
        mg.options().set_value_of_key(10030, 0);
    }
    EXPECT_FALSE(mg.non_algebraic);
    EXPECT_EQ(mg.options().solve_non_algebraic(), 1);
}

TEST(GaussLegendre, RulesIntegratePolynomialsExactly) {
    KLN2_gl_table table(2.220446049250313e-15);
    EXPECT_EQ(table.nodes(1)[0], 0.0);
    EXPECT_EQ(table.weights(1)[0], 2.0);
    EXPECT_NEAR(table.nodes(2)[0], -1.0 / std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(table.nodes(2)[1], 1.0 / std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(table.weights(2)[0], 1.0, 1e-15);
    EXPECT_EQ(table.nodes(0), table.nodes(1));
    EXPECT_EQ(table.nodes(41), table.nodes(40));
    // The n-point rule integrates x^k exactly on [-1, 1] for k < 2n.
    for (int n = 1; n <= 40; ++n) {
        const double* x = table.nodes(n);
        const double* w = table.weights(n);
        for (int i = 1; i < n; ++i)
            ASSERT_LT(x[i - 1], x[i]);
        for (int k = 0; k < 2 * n && k <= 20; ++k) {
            double sum = 0.0;
            for (int i = 0; i < n; ++i)
                sum += w[i] * std::pow(x[i], k);
            const double exact = (k % 2 == 1) ? 0.0 : 2.0 / (k + 1);
            EXPECT_NEAR(sum, exact, 1e-13) << "n " << n << " k " << k;
        }
    }
}

TEST(GeometryGlobals, StartWithAResetBoxAndStatus0) {
    KLN2_g2_globals g;
    EXPECT_EQ(g.transform_status, 0);
    EXPECT_EQ(g.tangency_option, 0);
    ASSERT_NE(g.box, nullptr);
    EXPECT_FALSE(g.box->valid());
    g.set_transform_status(5);
    int* status = &g.transform_status;
    {
        KLN2_int_restorer keep(0, status, true);
        EXPECT_EQ(g.transform_status, 0);
    }
    EXPECT_EQ(g.transform_status, 5);
}

} // namespace
