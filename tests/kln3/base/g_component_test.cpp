#include "kln3/base/g_component.h"
#include "kln3/base/resolvable_component.h"

#include <gtest/gtest.h>

namespace {

TEST(GComponent, EmptyByDefaultAndValuesKeptAsGiven)
{
    EXPECT_EQ(KLN3_g_component().value(), 0);
    EXPECT_EQ(KLN3_g_component(0b101).value(), 0b101);
    EXPECT_EQ(KLN3_g_component(KLN3_GC_PLANE).value(), 128);
    EXPECT_EQ(KLN3_resolvable_component().value(), 0);
    EXPECT_EQ(KLN3_resolvable_component(KLN3_RC_PLANE).value(), 64);
}

TEST(GComponent, SetOperations)
{
    const KLN3_g_component all(0b111), middle(0b010), ends(0b101);
    EXPECT_EQ((all - middle).value(), 0b101);
    EXPECT_EQ((middle + ends).value(), 0b111);
    KLN3_g_component k = all;
    EXPECT_EQ(k.keep(middle).value(), 0b010);
    EXPECT_EQ(k.value(), 0b010);
    KLN3_g_component a = middle;
    a += ends;
    EXPECT_EQ(a.value(), 0b111);
    a -= ends;
    EXPECT_EQ(a.value(), 0b010);
    EXPECT_EQ(a.add(0b1000).remove(0b010).value(), 0b1000);
    EXPECT_EQ(all.common_components(0b110).value(), 0b110);
    EXPECT_TRUE(all.any_common_components(middle));
    EXPECT_FALSE(middle.any_common_components(ends));

    const KLN3_resolvable_component r(KLN3_RC_DIRECTION), c(KLN3_RC_CENTRE);
    EXPECT_EQ((r + c).value(), 3);
    EXPECT_EQ(((r + c) - r).value(), 2);
}

TEST(GComponent, SubComponents)
{
    struct Case {
        int mask, other;
        bool sub;
    } cases[] = {
        {0b101, 0b111, true},
        {0b101, 0b110, false},
        {0, 0, true},  // the empty set is in every set
        {0, 0b1, true},
        {195, 199, true},  // a circle is part of a torus
        {199, 195, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KLN3_g_component(c.mask).sub_component(c.other), c.sub) << c.mask << " " << c.other;
}

} // namespace
