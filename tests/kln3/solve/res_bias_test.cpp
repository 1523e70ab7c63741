#include "kln3/solve/res_bias.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr KLN3_res_bias_type strong = KLN3_RES_BIAS_STRONG;
constexpr KLN3_res_bias_type weak = KLN3_RES_BIAS_WEAK;

TEST(ResBias, AUserStateKeepsUserAndEffectiveValuesApart)
{
    KLN3_user_res_bias_state s;
    EXPECT_EQ(s.bias(weak), 0.0);
    s.set_user_bias(weak, 2.5);
    EXPECT_EQ(s.bias(weak), 2.5);
    EXPECT_EQ(s.user_bias(weak), 2.5);
    s.set_eff_bias(weak, 4.0);
    EXPECT_EQ(s.bias(weak), 4.0);
    EXPECT_EQ(s.user_bias(weak), 2.5);
    EXPECT_EQ(s.bias(strong), 0.0);
    s.reset();
    EXPECT_EQ(s.bias(weak), 2.5);
    s.initialise();
    EXPECT_EQ(s.user_bias(weak), 0.0);
    EXPECT_EQ(s.bias(weak), 0.0);
}

TEST(ResBias, APinnedStateHoldsTheStrongTypeOnly)
{
    KLN3_pinned_res_bias_state s;
    s.set_user_bias(weak, 3.0);
    s.set_eff_bias(weak, 3.0);
    EXPECT_EQ(s.bias(weak), 0.0);
    EXPECT_EQ(s.user_bias(weak), 0.0);
    s.set_user_bias(strong, 1.0);
    s.set_eff_bias(strong, 5.0);
    EXPECT_EQ(s.bias(strong), 5.0);
    EXPECT_EQ(s.user_bias(strong), 1.0);
    s.reset();
    EXPECT_EQ(s.bias(strong), 1.0);
}

TEST(ResBias, TheRecordWorksThroughTheStateInUse)
{
    KLN3_res_bias_comp c;
    c.set_user_bias(strong, 2.0);
    c.use_pinned_biases();
    EXPECT_EQ(c.bias(strong), 0.0);
    c.set_user_bias(strong, 7.0);
    EXPECT_EQ(c.bias(strong), 7.0);
    // The user's own value is read whatever state is in use.
    EXPECT_EQ(c.original_user_bias(strong), 2.0);
    c.use_user_biases();
    EXPECT_EQ(c.bias(strong), 2.0);
}

TEST(ResBias, CopiesUseTheirOwnStateOfTheSourcesKind)
{
    auto source = std::make_unique<KLN3_res_bias_comp>();
    source->set_user_bias(weak, 1.5);
    source->use_pinned_biases();
    source->set_user_bias(strong, 9.0);
    KLN3_res_bias_comp copy(*source);
    KLN3_res_bias_comp assigned;
    assigned = *source;
    source.reset();
    for (KLN3_res_bias_comp* c : {&copy, &assigned}) {
        EXPECT_TRUE(c->using_pinned_biases());
        EXPECT_EQ(c->bias(strong), 9.0);
        // Writes reach this record's state, not the source's.
        c->set_eff_bias(strong, 4.0);
        EXPECT_EQ(c->bias(strong), 4.0);
        c->use_user_biases();
        EXPECT_EQ(c->user_bias(weak), 1.5);
    }
    assigned = assigned;
    EXPECT_EQ(assigned.user_bias(weak), 1.5);
}

} // namespace
