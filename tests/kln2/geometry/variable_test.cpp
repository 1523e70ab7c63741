#include "kln2/geometry/variable.h"

#include "curve_fixture.h"

namespace {

using namespace kln2_curve_test;

class Variable : public CurveTest {
protected:
    host_variable hv;
    KLN2_variable v{&hv, &g2, &mg, false};
    KLN2_variable internal{nullptr, &g2, &mg, true};
};

TEST_F(Variable, TheBaseAnswersOfAVariable) {
    EXPECT_EQ(v.type_code(), 11);
    EXPECT_EQ(v.geometry_class(), 11);
    EXPECT_TRUE(v.is_host_defined());
    EXPECT_FALSE(v.is_internal());
    EXPECT_TRUE(internal.is_internal());
    EXPECT_EQ(v.application_pointer(), &hv);
    v.value = 3.0;
    v.set_offset(0.5, 2);
    KLN2_placement place;
    v.placement_in_copy(place, 2);
    EXPECT_VEC_NEAR(place.position, QTW_vec2(3.5, 0.0), 0.0);
    EXPECT_EQ(place.shape, 2);
    EXPECT_FALSE(v.size_change_agrees());
    v.set_offset(0.5, 0);
    EXPECT_TRUE(v.size_change_agrees());
    EXPECT_FALSE(v.position_cache_restore_first());
}

TEST_F(Variable, TheCurrentValueFollowsTheStatusTables) {
    v.value = 10.0;
    v.set_offset(1.0, 0);
    v.set_offset(2.0, 1);
    v.set_offset(3.0, 2);
    v.set_offset(4.0, 3);
    struct expected {
        int status;
        double value;
    };
    const expected table[] = {{0, 10.0}, {1, 11.0}, {2, 13.0}, {3, 12.0}, {4, 13.0},
                              {5, 15.0}, {6, 13.0}, {7, 14.0}, {8, 16.0}, {9, 14.0}};
    for (const expected& e : table) {
        set_status(e.status);
        EXPECT_EQ(v.current_value(true), e.value) << e.status;
        EXPECT_EQ(v.current_value(false), 10.0);
    }
    // While the host is read on every query, its start value answers.
    hv.start_value = -7.0;
    mg.host_enquiry = true;
    EXPECT_EQ(v.current_value(true), -7.0);
    mg.host_enquiry = false;
}

TEST_F(Variable, SettingTheTransformedValue) {
    v.value = 10.0;
    set_status(0);
    v.set_transformed_value(15.0, false);
    EXPECT_EQ(v.current_value(true), 10.0);
    EXPECT_EQ(v.get_offset(0), 0.0);
    set_status(5);
    v.set_offset(2.0, 1);
    v.set_transformed_value(15.0, false);
    EXPECT_EQ(v.get_offset(2), 3.0);
    EXPECT_EQ(v.current_value(true), 15.0);
    EXPECT_EQ(v.current_copy_value(), 5.0);
    // Under status 4 the change is also kept as the stage's cached change.
    set_status(4);
    v.set_transformed_value(12.0, true);
    EXPECT_EQ(v.current_value(true), 12.0);
    EXPECT_EQ(v.has_cached_change, 1);
    EXPECT_EQ(v.cached_change, 0.0);
    v.set_transformed_value(13.0, true);
    EXPECT_EQ(v.cached_change, 1.0);
    EXPECT_EQ(v.commit_current_value(), 13.0);
    EXPECT_EQ(v.value, 13.0);
    const double standing = v.current_value(true);
    v.reset_caches();
    EXPECT_EQ(v.value, standing);
    EXPECT_EQ(v.current_value(true), standing);
}

TEST_F(Variable, PreparingAStatusMovesTheOffsetsAsTheTransformCopiesMove) {
    v.value = 1.0;
    // Status 1: offset 1 takes what offset 0 held.
    v.set_offset(2.0, 0);
    set_status(1);
    v.prepare_selected_offset();
    EXPECT_EQ(v.get_offset(1), 2.0);
    EXPECT_EQ(v.get_offset(0), 0.0);
    // Status 4 with reset-on-prepare: offset 1 is minus the selected one.
    v.set_offset(3.0, 0);
    set_status(4);
    v.prepare_selected_offset();
    EXPECT_EQ(v.get_offset(1), -3.0);
    EXPECT_EQ(v.get_offset(0), 0.0);
    // Without it the accumulated change minus the cached one stays.
    v.set_reset_on_prepare(false);
    v.set_offset(3.0, 0);
    v.has_cached_change = 1;
    v.cached_change = 1.0;
    v.prepare_selected_offset();
    EXPECT_EQ(v.get_offset(1), -3.0);
    EXPECT_EQ(v.get_offset(0), 2.0);
    EXPECT_EQ(v.cached_change, 0.0);
    EXPECT_EQ(v.has_saved_change, 1);
    EXPECT_EQ(v.saved_change, 0.0);
    // Status 5: the selected offset starts from offset 0.
    v.set_offset(4.0, 0);
    set_status(5);
    v.prepare_selected_offset();
    EXPECT_EQ(v.get_offset(1), -4.0);
    EXPECT_EQ(v.get_offset(2), 4.0 - 0.0);
    // Other statuses simply clear the selected offset.
    set_status(7);
    v.set_offset(9.0, 3);
    v.prepare_selected_offset();
    EXPECT_EQ(v.get_offset(3), 0.0);
    // Refreshing a layered copy keeps it the inverse of offset 1.
    set_status(4);
    v.set_offset(2.0, 1);
    v.set_offset(0.0, 0);
    v.refresh_copy(true);
    EXPECT_EQ(v.get_offset(0), -2.0);
    set_status(1);
    v.set_offset(5.0, 0);
    v.refresh_copy(true);
    EXPECT_EQ(v.get_offset(0), 0.0);
    v.clear_state();
    EXPECT_EQ(v.has_saved_change, 0);
}

TEST_F(Variable, SetValueTakesTheValueTheStartValueOrZero) {
    double x = 4.0;
    internal.set_value(&x);
    EXPECT_EQ(internal.value, 4.0);
    internal.set_value(nullptr);
    EXPECT_EQ(internal.value, 0.0);
    hv.start_value = 6.0;
    v.takes_start_value = 1;
    v.set_value(&x);
    EXPECT_EQ(v.value, 6.0);
    // An angle the host already answered is kept.
    v.takes_start_value = 0;
    v.is_angle = 1;
    hv.angle_type = KLN_VARIABLE_ANGLE_VALUE;
    hv.angle = 0.75;
    v.read_angle_answer();
    EXPECT_EQ(v.value, 0.75);
    v.set_value(&x);
    EXPECT_EQ(v.value, 0.75);
    double out = 0.0;
    EXPECT_EQ(v.angle_answer_value(&out), 1);
    EXPECT_EQ(out, 0.75);
}

TEST_F(Variable, HostExchanges) {
    v.value = -3.0;
    hv.sign = KLN_VDIST_KEEP;
    v.read_start_sign();
    EXPECT_EQ(v.start_sign, 1);
    v.value = 3.0;
    v.read_start_sign();
    EXPECT_EQ(v.start_sign, 0);
    hv.sign = KLN_VDIST_NEGATIVE;
    v.read_start_sign();
    EXPECT_EQ(v.start_sign, 1);
    set_status(1);
    v.set_offset(0.5, 0);
    v.send_new_value();
    ASSERT_EQ(hv.new_values.size(), 1u);
    EXPECT_EQ(hv.new_values[0], 3.5);
    v.report_status(2, 2, false);
    EXPECT_TRUE(hv.statuses.empty());
    v.report_status(2, 7, false);
    v.report_status(6, 8, true);
    ASSERT_EQ(hv.statuses.size(), 2u);
    EXPECT_EQ(hv.statuses[0], std::make_pair(2, 5));
    EXPECT_EQ(hv.statuses[1], std::make_pair(6, 8));
}

} // namespace
