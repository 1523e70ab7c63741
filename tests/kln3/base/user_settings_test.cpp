#include "kln3/base/user_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(UserSettings, NewRecordHoldsTheDefaults)
{
    const KLN3_user_settings s;
    EXPECT_EQ(s.resabs(), 1e-8);
    EXPECT_EQ(s.resnor(), 1e-11);
    EXPECT_EQ(s.resolutions()->resnor(), 1e-11);
    EXPECT_EQ(s.version_number(), 2);
    EXPECT_TRUE(s.version_number_is_default());
    EXPECT_EQ(s.opval_version_number(), 260);
    EXPECT_TRUE(s.eval_resolve_not_consistent());
    EXPECT_TRUE(s.drag_resolve_not_consistent());
    EXPECT_TRUE(s.new_bounded_dimensions());
    EXPECT_TRUE(s.smart_drag_general_translate());
    EXPECT_TRUE(s.smart_drag_general_rotate());
    EXPECT_EQ(s.apply_biases(), 3);
    EXPECT_FALSE(s.p3_mode_active());
    EXPECT_TRUE(s.application_data_checking_is_on());
    for (bool off : {s.compute_rigid_to_fixed(), s.propagate_overdef_status_onto_set(), s.analyse_overdefined(),
                     s.calc_within_bounds_status(), s.freeze_bounded_d_on_jiggle(),
                     s.calc_statuses_on_full_re_evaluate(), s.point_order_on_curve(), s.help_points_v46(),
                     s.minimum_move_strict(), s.underdefined_dof_always_enquire_geometry_data(),
                     s.partitioning_active()})
        EXPECT_FALSE(off);
}

TEST(UserSettings, EveryKeyReportsItsDefaultAsState)
{
    const KLN3_user_options o;
    for (int key = 30000; key <= 30140; key += 10) {
        int state = -5, dflt = -7;
        EXPECT_EQ(o.state(key, &state), KLN3_SET_OPT_OK_NO_CHANGE) << key;
        EXPECT_EQ(o.default_state(key, &dflt), KLN3_SET_OPT_OK_NO_CHANGE) << key;
        EXPECT_EQ(state, dflt) << key;
    }
}

TEST(UserSettings, SmartDragBitsAreReadSeparately)
{
    struct Case {
        int value;
        bool translate, rotate;
    };
    for (Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, true, true}}) {
        KLN3_user_settings s;
        s.set_option2(30120, c.value);
        EXPECT_EQ(s.smart_drag_general_translate(), c.translate) << c.value;
        EXPECT_EQ(s.smart_drag_general_rotate(), c.rotate) << c.value;
        EXPECT_EQ(s.options().opval_smart_drag_general(), c.value);
    }
}

TEST(UserSettings, SettingsAndOptionsReadTheSameLastChanceFields)
{
    KLN3_user_settings s;
    s.set_option(KLN3_OP_EVAL_RESOLVE_NOT_CONSISTENT_OFF);
    EXPECT_FALSE(s.eval_resolve_not_consistent());
    EXPECT_FALSE(s.options().last_chance_eval());
    EXPECT_TRUE(s.options().last_chance_drag());
    s.set_option2(30050, 0);
    EXPECT_FALSE(s.drag_resolve_not_consistent());
    EXPECT_FALSE(s.options().last_chance_drag());
}

TEST(UserOptions, SetByKeyAnswersByTheStoredMeaning)
{
    struct Step {
        int key, value;
        KLN3_set_option_return expected;
    };
    // One store, changed step by step.
    const Step steps[] = {
        {30005, 1, KLN3_SET_OPT_INVALID_KEY},   {29990, 0, KLN3_SET_OPT_INVALID_KEY},
        {30150, 0, KLN3_SET_OPT_INVALID_KEY},   {30010, 2, KLN3_SET_OPT_INVALID_VALUE},
        {30010, 1, KLN3_SET_OPT_OK_CHANGE},     {30010, 1, KLN3_SET_OPT_OK_NO_CHANGE},
        {30000, 250, KLN3_SET_OPT_OK_CHANGE},   {30000, 260, KLN3_SET_OPT_OK_CHANGE},
        {30000, 1000, KLN3_SET_OPT_OK_NO_CHANGE}, {30000, 2, KLN3_SET_OPT_INVALID_VALUE},
        {30120, 4, KLN3_SET_OPT_INVALID_VALUE}, {30120, -1, KLN3_SET_OPT_INVALID_VALUE},
        {30120, 3, KLN3_SET_OPT_OK_NO_CHANGE},  {30060, 3, KLN3_SET_OPT_INVALID_VALUE},
        {30060, 2, KLN3_SET_OPT_OK_NO_CHANGE},  {30080, 1, KLN3_SET_OPT_OK_NO_CHANGE},
        {30080, 0, KLN3_SET_OPT_OK_CHANGE},     {30110, 0, KLN3_SET_OPT_OK_CHANGE},
    };
    KLN3_user_options o;
    for (const Step& s : steps)
        EXPECT_EQ(o.set2(s.key, s.value), s.expected) << s.key << " = " << s.value;
    int v = 0;
    o.state(30000, &v);
    EXPECT_EQ(v, 260);
    EXPECT_TRUE(o.compute_rigid_to_fixed());
    EXPECT_TRUE(o.point_order_on_curve()) << "key 30080 is inverted: 0 asks for strict order";
    EXPECT_TRUE(o.minimum_move_strict()) << "key 30110 is inverted: 0 asks for strict";
    EXPECT_EQ(o.opval_point_order_on_curve(), 0);
}

TEST(UserOptions, UnknownKeysWriteMinusOne)
{
    KLN3_user_options o;
    int v = 5;
    EXPECT_EQ(o.state(30001, &v), KLN3_SET_OPT_INVALID_KEY);
    EXPECT_EQ(v, -1);
    v = 5;
    EXPECT_EQ(o.default_state(1, &v), KLN3_SET_OPT_INVALID_KEY);
    EXPECT_EQ(v, -1);
}

TEST(UserOptions, WithinBoundsKeyCombinesTwoFlags)
{
    KLN3_user_options o;
    EXPECT_EQ(o.set2(30060, 1), KLN3_SET_OPT_OK_CHANGE);
    EXPECT_TRUE(o.freeze_bounded_d_on_jiggle());
    EXPECT_FALSE(o.calc_within_bounds_status());
    EXPECT_EQ(o.set2(30060, 0), KLN3_SET_OPT_OK_CHANGE);
    int v = -1;
    o.state(30060, &v);
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(o.calc_within_bounds_status());
    EXPECT_TRUE(o.freeze_bounded_d_on_jiggle()) << "value 0 leaves the freeze flag as it was";
    EXPECT_EQ(o.set2(30060, 2), KLN3_SET_OPT_OK_CHANGE);
    EXPECT_FALSE(o.calc_within_bounds_status());
    EXPECT_FALSE(o.freeze_bounded_d_on_jiggle());
}

TEST(UserOptions, SetByOptionValue)
{
    KLN3_user_options o;
    o.set(KLN3_OP_STATUS_240);
    EXPECT_EQ(o.opval_version_number(), 240);
    EXPECT_FALSE(o.version_number_is_default());
    o.set(KLN3_OP_STATUS_CURRENT);
    EXPECT_EQ(o.opval_version_number(), 260);
    o.set(KLN3_OP_WITHIN_BOUNDS_WELL_DEFINED);
    EXPECT_EQ(o.opval_calc_within_bounds_status(), 1);
    o.set(KLN3_OP_WITHIN_BOUNDS_WITHIN_ON);
    EXPECT_EQ(o.opval_calc_within_bounds_status(), 0);
    EXPECT_TRUE(o.freeze_bounded_d_on_jiggle());
    o.set(KLN3_OP_STRICT_PCURVE_ORDER_POINTS);
    EXPECT_TRUE(o.point_order_on_curve());
    o.set(KLN3_OP_BOUNDED_DIMENSIONS_V48);
    EXPECT_FALSE(o.new_bounded_dimensions());
    o.set(KLN3_OP_MINIMUM_MOVE_MODE_STRICT);
    EXPECT_TRUE(o.minimum_move_strict());
    const KLN3_user_options before = o;
    o.set(KLN3_OP_USE_OPENMP_ON);
    o.set(static_cast<KLN3_option>(99));
    for (int key = 30000; key <= 30140; key += 10) {
        int a = 0, b = 0;
        o.state(key, &a);
        before.state(key, &b);
        EXPECT_EQ(a, b) << "no effect on key " << key;
    }
}

TEST(UserOption, StartsFromTheKeyDefaultAndSetsLikeABooleanKey)
{
    const KLN3_user_options o;
    KLN3_user_option eval(30040, o), rigid(30010, o);
    EXPECT_TRUE(static_cast<bool>(eval));
    EXPECT_FALSE(static_cast<bool>(rigid));
    EXPECT_EQ(rigid.set(2), KLN3_SET_OPT_INVALID_VALUE);
    EXPECT_EQ(rigid.set(1), KLN3_SET_OPT_OK_CHANGE);
    EXPECT_EQ(rigid.set(1), KLN3_SET_OPT_OK_NO_CHANGE);
    EXPECT_EQ(rigid.opval(), 1);
    KLN3_user_option copy = rigid;
    EXPECT_TRUE(static_cast<bool>(copy));
}

TEST(Resolutions, InvalidPairsGiveTheDefaults)
{
    struct Case {
        double linear, size;
        double expect_linear, expect_angular;
    };
    const Case cases[] = {
        {1e-8, 1000, 1e-8, 1e-8 / 1000},
        {1e-6, 100, 1e-6, 1e-6 / 100},
        {1e-8, 1e11, 1e-8, 1e-11},   // size beyond 1e10
        {1e-8, -1, 1e-8, 1e-11},
        {0, 1000, 1e-8, 1e-11},
        {1e-16, 1000, 1e-8, 1e-11},  // quotient below rounding
        {1e-5, 1e-11, 1e-8, 1e-11},  // size below 1e-10
    };
    for (const Case& c : cases) {
        const KLN3_resolutions r(c.linear, c.size);
        EXPECT_EQ(r.resabs(), c.expect_linear) << c.linear << ", " << c.size;
        EXPECT_EQ(r.resnor(), c.expect_angular) << c.linear << ", " << c.size;
    }
    KLN3_user_settings s;
    s.set_resolutions(1e-6, 1e12);
    EXPECT_EQ(s.resabs(), 1e-8);
    s.set_resolutions(1e-6, 100);
    EXPECT_EQ(s.resnor(), 1e-8);
}

TEST(ApplicationDataChecking, ModesAreBitSets)
{
    KLN3_user_settings s;
    EXPECT_EQ(s.set_application_data_checking(4), KLN3_OUTCOME_INVALID_PARAMETERS);
    EXPECT_EQ(s.set_application_data_checking(-1), KLN3_OUTCOME_INVALID_PARAMETERS);
    EXPECT_TRUE(s.application_data_checking_is_checking(KLN3_DATA_CHECKING_DEFAULT));
    EXPECT_FALSE(s.application_data_checking_is_checking(KLN3_DATA_CHECKING_EXTRA));
    EXPECT_EQ(s.set_application_data_checking(3), KLN3_OUTCOME_SUCCEEDED);
    EXPECT_TRUE(s.application_data_checking_is_checking(KLN3_DATA_CHECKING_EXTRA));
    EXPECT_TRUE(s.application_data_checking_is_checking(KLN3_DATA_CHECKING_ALL));
    EXPECT_EQ(s.set_application_data_checking(0), KLN3_OUTCOME_SUCCEEDED);
    EXPECT_FALSE(s.application_data_checking_is_on());
}

} // namespace
