#include "kln2/api/enum_to_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string text(const char* s) { return s != nullptr ? std::string(s) : std::string("<null>"); }

TEST(EnumToString, PlainEnumerationsByValue) {
    EXPECT_EQ(text(KLN2_enum_to_string(KLN_DISTANCE)), "KLN_DISTANCE");
    EXPECT_EQ(text(KLN2_enum_to_string(KLN_EQUAL_CURVATURE_DERIVATIVE)), "KLN_EQUAL_CURVATURE_DERIVATIVE");
    EXPECT_EQ(text(KLN2_enum_to_string(CHANGED_UNTIL_RE_EVALUATE)), "CHANGED_UNTIL_RE_EVALUATE");
    EXPECT_EQ(text(KLN2_enum_to_string(CHANGED_UNTIL_EVALUATE)), "CHANGED_UNTIL_EVALUATE");
    EXPECT_EQ(text(KLN2_enum_to_string(KLN_PN_UPPER)), "KLN_PN_UPPER");
    EXPECT_EQ(text(KLN2_enum_to_string(ABORT_FROM_PRE_PROCESSING)), "ABORT_FROM_PRE_PROCESSING");
    EXPECT_EQ(text(KLN2_enum_to_string(D_SOLVED)), "D_SOLVED");
    EXPECT_EQ(text(KLN2_enum_to_string(KLN_ADG_ALL)), "KLN_ADG_ALL");
    EXPECT_EQ(text(KLN2_enum_to_string(KLN_SCALING_DIRECTION_SPECIFIED)), "KLN_SCALING_DIRECTION_SPECIFIED");
}

TEST(EnumToString, GapsNegativesAndValuesPastTheTableHaveNoName) {
    EXPECT_EQ(KLN2_enum_to_string(static_cast<KLN_d_type>(23)), nullptr);
    EXPECT_EQ(KLN2_enum_to_string(static_cast<KLN_d_type>(37)), nullptr);
    EXPECT_EQ(KLN2_enum_to_string(static_cast<KLN_d_type>(-1)), nullptr);
    EXPECT_EQ(KLN2_enum_to_string(static_cast<KLN_g_type>(6)), nullptr);
    EXPECT_EQ(KLN2_enum_to_string(static_cast<KLN_g_type>(10)), nullptr);
    EXPECT_EQ(KLN2_enum_to_string(static_cast<KLN_autodim_g_type>(5)), nullptr);
    EXPECT_EQ(KLN2_enum_to_string(static_cast<KLN_autodim_g_type>(6)), nullptr);
    EXPECT_EQ(KLN2_enum_to_string(static_cast<KLN_autodim_g_type>(8)), nullptr);
    EXPECT_EQ(KLN2_enum_to_string(static_cast<KLN_option>(71)), nullptr);
    EXPECT_EQ(KLN2_enum_to_string(static_cast<d_node_status>(12)), nullptr);
}

TEST(EnumToString, NodeStatusShortAndLongForms) {
    EXPECT_EQ(text(KLN2_enum_to_string(G_FIXED, false)), "G_FIXED");
    EXPECT_EQ(text(KLN2_enum_to_string(G_FIXED, true)), "G_FIXD");
    EXPECT_EQ(text(KLN2_enum_to_string(G_FROZEN, false)), "G_FROZEN");
    EXPECT_EQ(text(KLN2_enum_to_string(G_FROZEN, true)), "G_FRZN");
    EXPECT_EQ(text(KLN2_enum_to_string(G_OVER_DEFINED, true)), "G_OVER_DEFINED");
    EXPECT_EQ(text(KLN2_enum_to_string(G_OVER_DEFINED, false)), "G_OVER_DEFINED");
    EXPECT_EQ(KLN2_enum_to_string(static_cast<g_node_status>(12), true), nullptr);
}

TEST(EnumToString, MasksNameSingleBitsOnly) {
    EXPECT_EQ(text(KLN2_enum_to_string(KLN_BS_RIGIDITY)), "KLN_BS_RIGIDITY");
    EXPECT_EQ(text(KLN2_enum_to_string(KLN_BS_SCALE_DIRECTION)), "KLN_BS_SCALE_DIRECTION");
    // The spline mask never answers null.
    EXPECT_EQ(text(KLN2_enum_to_string(static_cast<KLN_bs_data_mask>(0))), "(unknown)");
    EXPECT_EQ(text(KLN2_enum_to_string(static_cast<KLN_bs_data_mask>(3))), "(unknown)");
    EXPECT_EQ(text(KLN2_enum_to_string(static_cast<KLN_bs_data_mask>(0x2000000))), "(unknown)");

    EXPECT_EQ(text(KLN2_enum_to_string(KLN_CONIC_NEAR_FOCUS)), "KLN_CONIC_NEAR_FOCUS");
    EXPECT_EQ(KLN2_enum_to_string(static_cast<KLN_conic_data_mask>(0)), nullptr);
    EXPECT_EQ(KLN2_enum_to_string(static_cast<KLN_conic_data_mask>(0x800)), nullptr);

    EXPECT_EQ(text(KLN2_enum_to_string(KLN_JOU_OPT_OFF)), "KLN_JOU_OPT_OFF");
    EXPECT_EQ(text(KLN2_enum_to_string(KLN_JOU_OPT_FLUSH_OFF)), "KLN_JOU_OPT_FLUSH_OFF");
    EXPECT_EQ(KLN2_enum_to_string(static_cast<KLN_journal_option>(3)), nullptr);

    EXPECT_EQ(text(KLN2_enum_to_string(KLN_G_SUPPORTS_SCALABLE_POSITION_UNDERDEFINED)),
              "KLN_G_SUPPORTS_SCALABLE_POSITION_UNDERDEFINED");
    EXPECT_EQ(KLN2_enum_to_string(static_cast<KLN_underdefined_bits>(0x100000)), nullptr);
    EXPECT_EQ(text(KLN2_enum_to_string(KLN_PARA_EXT_UPDATE_MAX_END_INCOMPATIBLE_START_TYPE)),
              "KLN_PARA_EXT_UPDATE_MAX_END_INCOMPATIBLE_START_TYPE");
}

TEST(EnumToString, OptionPairsKeepTheirOwnOrder) {
    EXPECT_EQ(text(KLN2_enum_to_string(static_cast<KLN_option>(8))), "KLN_OP_ABORT_ON");
    EXPECT_EQ(text(KLN2_enum_to_string(static_cast<KLN_option>(9))), "KLN_OP_ABORT_OFF");
    EXPECT_EQ(text(KLN2_enum_to_string(static_cast<KLN_option>(10))), "KLN_OP_ALLOW_ZERO_RADIUS_OFF");
    EXPECT_EQ(text(KLN2_enum_to_string(static_cast<KLN_option>(11))), "KLN_OP_ALLOW_ZERO_RADIUS_ON");
    EXPECT_EQ(text(KLN2_enum_to_string(static_cast<KLN_option>(70))), "KLN_OP_VER_AUTOCON_EQUIV_CLASS_CURRENT");
}

// Every enumerator of a type has a name, and the name starts with the
// prefix of its type: a table shifted by one would fail here.
TEST(EnumToString, EveryValueUpToTheLastIsNamedWithItsPrefix) {
    for (int v = 0; v <= 36; ++v) {
        const char* name = KLN2_enum_to_string(static_cast<KLN_d_type>(v));
        if (v == 23) {
            EXPECT_EQ(name, nullptr);
            continue;
        }
        ASSERT_NE(name, nullptr) << v;
        EXPECT_EQ(std::strncmp(name, "KLN_", 4), 0) << name;
    }
    for (int v = 0; v <= 11; ++v) {
        ASSERT_NE(KLN2_enum_to_string(static_cast<d_node_status>(v)), nullptr);
        EXPECT_EQ(KLN2_enum_to_string(static_cast<d_node_status>(v))[0], 'D');
        EXPECT_EQ(KLN2_enum_to_string(static_cast<g_node_status>(v), false)[0], 'G');
    }
    for (int bit = 0; bit < KLN2_BS_DATA_MASK_BITS; ++bit)
        EXPECT_EQ(std::strncmp(KLN2_enum_to_string(static_cast<KLN_bs_data_mask>(1u << bit)), "KLN_BS_", 7), 0);
    for (int bit = 0; bit < KLN2_UNDERDEFINED_BITS; ++bit)
        EXPECT_NE(KLN2_enum_to_string(static_cast<KLN_underdefined_bits>(1u << bit)), nullptr);
}

} // namespace
