#include "api_fixture.h"

#include "kln2/evaluate/checkers.h"

#include <gtest/gtest.h>

#include <vector>

using kln2_test::api_system;

namespace {

struct option_row {
    int key;
    int default_value;
    std::vector<int> accepted;
};

// Every key, its default and the values it accepts.
const option_row option_table[] = {
    {10000, 1, {0, 1}},     {10010, 1, {0, 1}},     {10020, 1, {0, 1}},      {10030, 1, {0, 1}},
    {10040, 0, {0, 1}},     {10050, 1, {0, 1}},     {10130, 0, {0, 1, 2}},   {10060, 420, {400, 410, 420}},
    {10070, 1, {0, 1}},     {10080, 2, {0, 1, 2}},  {10180, 0, {0, 1}},      {10200, 0, {0, 1}},
    {10090, 1, {0, 1}},     {10100, 0, {0, 1}},     {10110, 0, {0, 1}},      {10240, 0, {0, 1}},
    {10120, 0, {0, 1}},     {10140, 1, {0, 1}},     {10150, 1, {0, 1}},      {10160, 1, {0, 1}},
    {10170, 1, {0, 1}},     {10190, 0, {0, 1}},     {10210, 1, {0, 1}},      {10230, 0, {0, 1}},
    {10250, 0, {0, 1}},     {10260, 1, {0, 1}},     {10270, 1, {0, 1}},      {10280, 3, {1, 2, 3}},
    {10290, 1, {0, 1}},     {10300, 1, {1, 2}},     {10310, 1, {0, 1}},      {10330, 0, {0, 1, 2}},
    {10340, 1, {0, 1}},     {10320, 67, {66, 67}},  {10350, 0, {0, 1}},
};

TEST(Options, EveryKeyHasItsDefaultAndItsStateStartsThere) {
    api_system s;
    EXPECT_EQ(sizeof(option_table) / sizeof(option_table[0]), 35u);
    for (const option_row& row : option_table) {
        int value = -5;
        EXPECT_EQ(KLN_option_default(s.system, row.key, &value), KLN_SET_OPT_OK_NO_CHANGE) << row.key;
        EXPECT_EQ(value, row.default_value) << row.key;
        value = -5;
        EXPECT_EQ(KLN_option_state(s.system, row.key, &value), KLN_SET_OPT_OK_NO_CHANGE) << row.key;
        EXPECT_EQ(value, row.default_value) << row.key;
    }
}

TEST(Options, EveryKeyAcceptsItsValuesAndRefusesOthers) {
    api_system s;
    for (const option_row& row : option_table) {
        int current = row.default_value;
        for (int v : row.accepted) {
            const KLN_set_option_return expected = v == current ? KLN_SET_OPT_OK_NO_CHANGE : KLN_SET_OPT_OK_CHANGE;
            current = v;
            EXPECT_EQ(KLN_set_option2(s.system, row.key, v), expected) << row.key << " " << v;
            int state = -5;
            KLN_option_state(s.system, row.key, &state);
            EXPECT_EQ(state, v);
            EXPECT_EQ(KLN_set_option2(s.system, row.key, v), KLN_SET_OPT_OK_NO_CHANGE);
        }
        KLN_set_option2(s.system, row.key, row.default_value);
        // Negative values compare as large unsigned numbers; 3 and 5 lie
        // outside every range but those of the generation keys.
        for (int bad : {-1, 5, 999, 1001}) {
            EXPECT_EQ(KLN_set_option2(s.system, row.key, bad), KLN_SET_OPT_INVALID_VALUE) << row.key << " " << bad;
            int state = -5;
            KLN_option_state(s.system, row.key, &state);
            EXPECT_EQ(state, row.default_value);
        }
    }
}

TEST(Options, UnknownKeysAreRefusedAndReadAsMinusOne) {
    api_system s;
    for (int key : {10220, 9990, 10005, 10360, 0, -10000, 30000}) {
        EXPECT_EQ(KLN_set_option2(s.system, key, 0), KLN_SET_OPT_INVALID_KEY) << key;
        int value = 7;
        EXPECT_EQ(KLN_option_state(s.system, key, &value), KLN_SET_OPT_INVALID_KEY);
        EXPECT_EQ(value, -1);
        value = 7;
        EXPECT_EQ(KLN_option_default(s.system, key, &value), KLN_SET_OPT_INVALID_KEY);
        EXPECT_EQ(value, -1);
    }
}

TEST(Options, ThousandStandsForTheCurrentGeneration) {
    api_system s;
    EXPECT_EQ(KLN_set_option2(s.system, 10060, 1000), KLN_SET_OPT_OK_NO_CHANGE);
    EXPECT_EQ(KLN_set_option2(s.system, 10060, 410), KLN_SET_OPT_OK_CHANGE);
    int value = 0;
    EXPECT_EQ(KLN_option_state(s.system, 10060, &value), KLN_SET_OPT_OK_NO_CHANGE);
    EXPECT_EQ(value, 410);
    EXPECT_EQ(KLN_set_option2(s.system, 10060, 1000), KLN_SET_OPT_OK_CHANGE);
    KLN_option_state(s.system, 10060, &value);
    EXPECT_EQ(value, 420);
    EXPECT_EQ(KLN_set_option2(s.system, 10320, 66), KLN_SET_OPT_OK_CHANGE);
    EXPECT_EQ(KLN_set_option2(s.system, 10320, 1000), KLN_SET_OPT_OK_CHANGE);
    KLN_option_state(s.system, 10320, &value);
    EXPECT_EQ(value, 67);
    // 1000 is no shorthand for the other keys.
    EXPECT_EQ(KLN_set_option2(s.system, 10280, 1000), KLN_SET_OPT_INVALID_VALUE);
}

TEST(Options, DragResolveLevelOneIsReachableOnlyThroughTheKey) {
    api_system s;
    EXPECT_EQ(KLN_set_option2(s.system, 10080, 1), KLN_SET_OPT_OK_CHANGE);
    EXPECT_TRUE(s.core()->drag_resolve_on());
    KLN_set_option(s.system, KLN_OP_DRAG_RESOLVE_NOT_CONSISTENT_ON);
    int value = 0;
    KLN_option_state(s.system, 10080, &value);
    EXPECT_EQ(value, 2);
    KLN_set_option(s.system, KLN_OP_DRAG_RESOLVE_NOT_CONSISTENT_OFF);
    KLN_option_state(s.system, 10080, &value);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(s.core()->drag_resolve_on());
}

TEST(Options, EveryEnumeratorSetsItsKeyAndValue) {
    struct mapping {
        KLN_option option;
        int key;
        int value;
    };
    const mapping mappings[] = {
        {KLN_OP_CACHE_FRUSTUM_OFF, 10000, 0},
        {KLN_OP_ANALYSE_UNSOLVED_OFF, 10010, 0},
        {KLN_OP_ANALYSE_OVERDEFINED_OFF, 10020, 0},
        {KLN_OP_SOLVE_NON_ALGEBRAIC_OFF, 10030, 0},
        {KLN_OP_ABORT_ON, 10040, 1},
        {KLN_OP_ABORT_OFF, 10040, 0},
        {KLN_OP_ALLOW_ZERO_RADIUS_OFF, 10050, 0},
        {KLN_OP_STATUS_400, 10060, 400},
        {KLN_OP_STATUS_410, 10060, 410},
        {KLN_OP_STATUS_420, 10060, 420},
        {KLN_OP_STATUS_400, 10060, 400},
        {KLN_OP_STATUS_CURRENT, 10060, 420},
        {KLN_OP_EVAL_RESOLVE_NOT_CONSISTENT_OFF, 10070, 0},
        {KLN_OP_AUTOCON_HELP_POINTS_OFF, 10090, 0},
        {KLN_OP_AUTOCON_MAX_CONSTRAINTS, 10100, 1},
        {KLN_OP_AUTOCON_V49_ON, 10110, 1},
        {KLN_OP_MINIMIZE_HELP_PARAMETER_CHANGE_ON, 10120, 1},
        {KLN_OP_ALLOW_CIRCLE_INVERSION_ON, 10130, 1},
        {KLN_OP_ALLOW_CIRCLE_INVERSION_OFF_STRICT, 10130, 2},
        {KLN_OP_ALLOW_CIRCLE_INVERSION_OFF, 10130, 0},
        {KLN_OP_INCREMENTAL_HELP_POINT_UPDATE_OFF, 10140, 0},
        {KLN_OP_INCREMENTAL_HELP_POINT_UPDATE_ON, 10140, 1},
        {KLN_OP_CHIRALITY_STRICT_OFF, 10150, 0},
        {KLN_OP_CHIRALITY_STRICT_ON, 10150, 1},
        {KLN_OP_DRAG_CONSISTENT_BEHAVIOUR_OFF, 10160, 0},
        {KLN_OP_SOLVE_ALL_OVER_RIGID_OFF, 10170, 0},
        {KLN_OP_CHAIN_SOLVING_ON, 10180, 1},
        {KLN_OP_MANAGE_CHANGING_SOFT_REFERENCES_ON, 10190, 1},
        {KLN_OP_USE_WORST_PARTIAL_STATUS_ON, 10200, 1},
        {KLN_OP_SCALING_CENTRE_ORIGIN, 10210, 0},
        {KLN_OP_SCALING_CENTRE_ENQUIRE, 10210, 1},
        {KLN_OP_AUTODIM_ANGLES_BOTH, 10230, 1},
        {KLN_OP_AUTODIM_V56_ON, 10240, 1},
        {KLN_OP_IDENTIFY_SINGULAR_UNDERDEFINED_ON, 10250, 1},
        {KLN_OP_LARGE_CHANGE_SOLVING_OFF, 10260, 0},
        {KLN_OP_MODEL_SATISFIED_CHECK_HELP_POINTS_OFF, 10270, 0},
        {KLN_OP_PRE_RESOLVE_LEVEL_1, 10280, 1},
        {KLN_OP_PRE_RESOLVE_LEVEL_2, 10280, 2},
        {KLN_OP_PRE_RESOLVE_LEVEL_3, 10280, 3},
        {KLN_OP_NORMAL_TRANSLATION, 10290, 0},
        {KLN_OP_NORMAL_ROTATION, 10290, 1},
        {KLN_OP_DEDUCE_CONSTRAINTS_LEVEL_2, 10300, 2},
        {KLN_OP_DEDUCE_CONSTRAINTS_LEVEL_1, 10300, 1},
        {KLN_OP_INFER_RIGID_EQUATIONS_OFF, 10310, 0},
        {KLN_OP_INFER_RIGID_EQUATIONS_ON, 10310, 1},
        {KLN_OP_VER_AUTOCON_EQUIV_CLASS_66, 10320, 66},
        {KLN_OP_VER_AUTOCON_EQUIV_CLASS_67, 10320, 67},
        {KLN_OP_VER_AUTOCON_EQUIV_CLASS_66, 10320, 66},
        {KLN_OP_VER_AUTOCON_EQUIV_CLASS_CURRENT, 10320, 67},
    };
    api_system s;
    for (const mapping& m : mappings) {
        KLN_set_option(s.system, m.option);
        int value = -5;
        KLN_option_state(s.system, m.key, &value);
        EXPECT_EQ(value, m.value) << m.option;
    }
}

TEST(Options, OpenmpAndUnknownEnumeratorsChangeNothing) {
    api_system s;
    const KLN2_option_block before = s.context()->options();
    for (int option : {47, 48, 71, 100, -1})
        KLN_set_option(s.system, static_cast<KLN_option>(option));
    for (int w = 0; w < KLN2_option_block::word_count; ++w)
        EXPECT_EQ(s.context()->options().word(w), before.word(w));
}

TEST(Options, InvalidatingKeysDiscardTheEvaluationCheckersEvenForRefusedValues) {
    api_system s;
    KLN2_system_core* core = s.core();
    const auto make_checkers = [&] {
        KLN_re_evaluate(s.system, 0);
        ASSERT_NE(core->re_evaluate_checker(), nullptr);
    };
    for (int key : {10010, 10020, 10030, 10050, 10070, 10080, 10130, 10180}) {
        make_checkers();
        KLN_set_option2(s.system, key, 5);  // refused
        EXPECT_EQ(core->re_evaluate_checker(), nullptr) << key;
        make_checkers();
        KLN_set_option2(s.system, key, 0);
        EXPECT_EQ(core->re_evaluate_checker(), nullptr) << key;
    }
    for (int key : {10000, 10040, 10060, 10090, 10140, 10350}) {
        make_checkers();
        KLN_set_option2(s.system, key, 0);
        EXPECT_NE(core->re_evaluate_checker(), nullptr) << key;
    }
    make_checkers();
    KLN_set_option2(s.system, 10220, 0);  // unknown: no invalidation
    EXPECT_NE(core->re_evaluate_checker(), nullptr);
    KLN_set_option(s.system, KLN_OP_CHAIN_SOLVING_OFF);  // unchanged, but invalidates
    EXPECT_EQ(core->re_evaluate_checker(), nullptr);
}

TEST(Options, NonAlgebraicSwitchSetsItsKey) {
    api_system s;
    int value = 0;
    KLN_set_non_algebraic(s.system, 0);
    KLN_option_state(s.system, 10030, &value);
    EXPECT_EQ(value, 0);
    KLN_set_non_algebraic(s.system, 7);
    KLN_option_state(s.system, 10030, &value);
    EXPECT_EQ(value, 1);
}

TEST(Options, CoreOptionTestsReadTheCurrentBlock) {
    api_system s;
    KLN2_system_core* core = s.core();
    EXPECT_TRUE(core->caching_active());
    KLN_set_option2(s.system, 10000, 0);
    EXPECT_FALSE(core->caching_active());
    EXPECT_TRUE(core->option_word1_on());
    EXPECT_EQ(core->set_option_word1(false), KLN_SET_OPT_OK_CHANGE);
    EXPECT_FALSE(core->option_word1_on());
    EXPECT_EQ(core->set_option_word(false), KLN_SET_OPT_OK_CHANGE);
    EXPECT_FALSE(core->option_word2_on());
    EXPECT_FALSE(core->chain_solving_on());
    KLN_set_option2(s.system, 10180, 1);
    EXPECT_TRUE(core->chain_solving_on());
}

TEST(BehaviourVersions, TheLibraryVersionIsTheOnlyEntry) {
    api_system s;
    KLN_version_info library{};
    KLN_get_version(s.system, &library);
    KLN_version_info current{};
    EXPECT_EQ(KLN_get_behaviour_version(s.system, &current), KLN_BEHAVIOUR_VERSION_OK);
    EXPECT_EQ(current.major, library.major);
    EXPECT_EQ(current.minor, library.minor);
    EXPECT_EQ(current.patch, library.patch);
    EXPECT_EQ(KLN_get_behaviour_version(s.system, nullptr), KLN_BEHAVIOUR_VERSION_NULL_ARGUMENT);

    KLN_version_info any_patch{library.major, library.minor, 999};
    EXPECT_EQ(KLN_set_behaviour_version(s.system, &any_patch), KLN_BEHAVIOUR_VERSION_OK);
    KLN_version_info other{library.major + 1, library.minor, library.patch};
    EXPECT_EQ(KLN_set_behaviour_version(s.system, &other), KLN_BEHAVIOUR_VERSION_NOT_FOUND);
    KLN_version_info other_patch{library.major, library.minor, library.patch + 1};
    EXPECT_EQ(KLN_set_behaviour_version(s.system, &other_patch), KLN_BEHAVIOUR_VERSION_NOT_FOUND);

    KLN_version_info all[3] = {};
    EXPECT_EQ(KLN_get_all_behaviour_versions(s.system, 0, all), 1);
    EXPECT_EQ(all[0].major, 0);
    EXPECT_EQ(KLN_get_all_behaviour_versions(s.system, 3, nullptr), 1);
    EXPECT_EQ(KLN_get_all_behaviour_versions(s.system, 3, all), 1);
    EXPECT_EQ(all[0].major, library.major);
}

} // namespace
