#include "kln3/geometry/g3_unshared_globals.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "kln3/base/globals.h"
#include "kln3/geometry/geometry_box.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"

namespace {

struct WildBox : ::testing::Test {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    KLN3_g3_globals g{&unshared, &g3, &idimsys, &system};

    KLN3_geometry_box box(double side)
    {
        KLN3_geometry_box b(g.resolutions());
        b.add(KLN3_vec_3d(0.0, 0.0, 0.0));
        b.add(KLN3_vec_3d(side, 0.0, 0.0));
        return b;
    }
};

TEST_F(WildBox, SetFromTheLargestSideAboveTwiceTheModelSize)
{
    KLN3_geometry_box one_point(g.resolutions());
    one_point.add(KLN3_vec_3d(5000.0, 0.0, 0.0));
    struct {
        double side;
        double expected;
    } cases[] = {{10.0, 1000.0}, {2000.0, 1000.0}, {2500.0, 2500.0}};
    for (const auto& c : cases) {
        g.set_wild_box(box(c.side));
        EXPECT_DOUBLE_EQ(g.near_wild_box_size(), c.expected) << c.side;
        EXPECT_DOUBLE_EQ(g.wild_box_size(), 10.0 * c.expected);
    }
    g.set_wild_box(one_point);
    EXPECT_DOUBLE_EQ(g.near_wild_box_size(), 1000.0);
}

TEST_F(WildBox, ExpandingNeverShrinksAndCopiesShareIt)
{
    g.set_wild_box(box(3000.0));
    KLN3_g3_globals copy(g);
    copy.expand_wild_box(box(2500.0));
    EXPECT_EQ(g.near_wild_box_size(), 3000.0);
    copy.expand_wild_box(box(4000.0));
    EXPECT_EQ(g.near_wild_box_size(), 4000.0);
}

TEST_F(WildBox, LinearAccuracyFromTheModelSize)
{
    g.set_linear_accuracy_from_resolutions();
    EXPECT_DOUBLE_EQ(g3.linear_accuracy, 1000.0 * 2.0 * DBL_EPSILON);
    EXPECT_NE(idimsys.integrator_data(), nullptr);
}

} // namespace
