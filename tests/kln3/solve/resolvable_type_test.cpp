#include "kln3/solve/resolvable_type.h"

#include <gtest/gtest.h>

namespace {

TEST(ResolvableType, AFreshTypeIsNotResolvable)
{
    KLN3_resolvable_type t;
    EXPECT_EQ(t.tree_component(), KLN3_TC_NOT_RESOLVABLE);
    EXPECT_FALSE(t.single_resolvable());
    EXPECT_FALSE(t.with_tree_resolvable());
    EXPECT_EQ(t.res_comp().value(), 0);
    EXPECT_EQ(t.g_comp().value(), 0);
}

TEST(ResolvableType, QueriesOfTheTreeComponent)
{
    using query = bool (KLN3_resolvable_type::*)() const;
    struct {
        query q;
        int true_for_lo;
        int true_for_hi;
    } cases[] = {
        {&KLN3_resolvable_type::single_resolvable, 2, 2},
        {&KLN3_resolvable_type::with_tree_resolvable, 3, 6},
        {&KLN3_resolvable_type::bounded_or_min_resolvable, 4, 4},
        {&KLN3_resolvable_type::ladder_class_resolvable, 5, 5},
        {&KLN3_resolvable_type::local_numerical_resolvable, 6, 6},
        {&KLN3_resolvable_type::passive_in_set, 7, 7},
        {&KLN3_resolvable_type::spline_resolve, 8, 8},
        {&KLN3_resolvable_type::sub_graph_resolvable, 9, 9},
        {&KLN3_resolvable_type::dependent_resolvable, 10, 10},
        {&KLN3_resolvable_type::pre_resolvable, 11, 11},
    };
    KLN3_resolvable_type t;
    for (int tree = 0; tree <= 12; ++tree) {
        t.set_tree_component(static_cast<KLN3_tree_component>(tree));
        for (const auto& c : cases)
            EXPECT_EQ((t.*c.q)(), tree >= c.true_for_lo && tree <= c.true_for_hi) << tree;
    }
}

TEST(ResolvableType, EqualityIgnoresTheCompleteComponents)
{
    KLN3_resolvable_type a, b;
    a.set_g_comp(KLN3_g_component(KLN3_GC_POINT));
    b.set_g_comp(KLN3_g_component(KLN3_GC_PLANE));
    EXPECT_TRUE(a == b);
    a.res_comp() += KLN3_resolvable_component(KLN3_RC_CENTRE);
    EXPECT_FALSE(a == b);
    b.res_comp() += KLN3_resolvable_component(KLN3_RC_CENTRE);
    b.set_tree_component(KLN3_TC_SINGLE);
    EXPECT_FALSE(a == b);
    a.set_tree_component(KLN3_TC_SINGLE);
    EXPECT_TRUE(a == b);

    // A reset keeps the complete components only.
    a.reset();
    EXPECT_EQ(a.res_comp().value(), 0);
    EXPECT_EQ(a.tree_component(), KLN3_TC_NOT_RESOLVABLE);
    EXPECT_EQ(a.g_comp().value(), KLN3_GC_POINT);
}

TEST(ResolvableType, ComponentsAreAddedAndTakenAwayInPlace)
{
    KLN3_resolvable_component c(KLN3_RC_DIRECTION);
    const KLN3_resolvable_component added = c += KLN3_resolvable_component(KLN3_RC_PLANE | KLN3_RC_CENTRE);
    EXPECT_EQ(added.value(), 0x43);
    EXPECT_EQ(c.value(), 0x43);
    const KLN3_resolvable_component taken = c -= KLN3_resolvable_component(KLN3_RC_CENTRE | KLN3_RC_INTERNAL_FREEDOM_1);
    EXPECT_EQ(taken.value(), 0x41);
    EXPECT_EQ(c.value(), 0x41);
}

} // namespace
