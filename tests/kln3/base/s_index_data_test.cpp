#include "kln3/base/s_index_data.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SIndexData, CaseFromASingleValue)
{
    struct Case {
        double v;
        KLN3_s_index_case c;
    } cases[] = {
        {-3.0, KLN3_SI_NOT_RESOLVABLE},
        {-2.5, KLN3_SI_COMPUTABLE},  // the boundaries are strict and fall through
        {-2.0, KLN3_SI_NOT_ANALYTIC},
        {-1.75, KLN3_SI_NOT_ANALYTIC},
        {-1.5, KLN3_SI_NOT_ANALYTIC_SOLVABLE},
        {-1.25, KLN3_SI_NOT_ANALYTIC},
        {-0.5, KLN3_SI_COMPUTABLE},
        {0.0, KLN3_SI_COMPUTABLE},
        {1.5, KLN3_SI_COMPUTABLE},
        {2.0, KLN3_SI_ALWAYS_COMPUTABLE},
        {std::nan(""), KLN3_SI_COMPUTABLE},
    };
    for (const Case& c : cases) {
        const KLN3_s_index_data d(c.v);
        EXPECT_EQ(d.s_index_case(), c.c) << c.v;
        if (!std::isnan(c.v)) {
            EXPECT_EQ(d.value(), c.v);
        }
    }
}

TEST(SIndexData, PredicatesAndValue)
{
    KLN3_s_index_data d(KLN3_SI_NOT_ANALYTIC_SOLVABLE, 7.0);
    EXPECT_TRUE(d.not_analytic_solvable());
    EXPECT_FALSE(d.not_analytic());
    d.set_value(3.0);  // the case is kept
    EXPECT_EQ(d.value(), 3.0);
    EXPECT_TRUE(d.not_analytic_solvable());
    EXPECT_TRUE(KLN3_s_index_data(-9.0).not_resolvable());
    EXPECT_TRUE(KLN3_s_index_data(-2.0).not_analytic());
    EXPECT_TRUE(KLN3_s_index_data(9.0).always_computable());
    const KLN3_s_index_data plain(0.7);
    EXPECT_FALSE(plain.not_resolvable() || plain.not_analytic() || plain.not_analytic_solvable() ||
                 plain.always_computable());
}

} // namespace
