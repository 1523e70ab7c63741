#include "kln3/base/cir_3d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/base/geometry_fakes.h"

namespace {

class CircleCrossings : public ::testing::Test {
protected:
    geometry_system sys;
    KLN3_g3_globals& g = sys.globals;
    int level = KLN3_current_accuracy::full;
    KLN3_current_accuracy acc{&level};

    KLN3_cir_3d circle(const KLN3_vec_3d& c, double r, const KLN3_dir_3d& n = KLN3_dir_3d::z_dir())
    {
        return KLN3_cir_3d(g, KLN3_pla_3d(c, n), r);
    }
};

TEST_F(CircleCrossings, CasesOfTwoCircles)
{
    const KLN3_cir_3d a = circle(KLN3_vec_3d(0, 0, 0), 5);
    KLN3_vec_3d p(1, 1, 0);
    // Too far apart, nested, concentric with other radii.
    EXPECT_EQ(a.intersect_coplanar_cir(g, &p, circle(KLN3_vec_3d(20, 0, 0), 5), nullptr, acc), -1);
    EXPECT_EQ(a.intersect_coplanar_cir(g, &p, circle(KLN3_vec_3d(1, 0, 0), 1), nullptr, acc), -1);
    EXPECT_EQ(a.intersect_coplanar_cir(g, &p, circle(KLN3_vec_3d(0, 0, 0), 4), nullptr, acc), -1);
    EXPECT_EQ(level, KLN3_current_accuracy::approximate);
    EXPECT_EQ(p.x(), 1.0);
    // Coincident: the point goes to the rim.
    p = KLN3_vec_3d(3, 4, 2);
    EXPECT_EQ(a.intersect_coplanar_cir(g, &p, a, nullptr, acc), 1);
    EXPECT_NEAR((p - KLN3_vec_3d(3, 4, 0)).length(), 0.0, 1e-14);

    // Centres 6 apart, radii 5 and 5: crossings (3, +-4). Root 1 is the side
    // to the left of the line from the other centre to this one.
    const KLN3_cir_3d b = circle(KLN3_vec_3d(6, 0, 0), 5);
    for (int number : {0, 1}) {
        const KLN3_root1 root(number);
        ASSERT_EQ(a.intersect_coplanar_cir(g, &p, b, &root, acc), 0);
        EXPECT_NEAR(p.x(), 3.0, 1e-14);
        EXPECT_NEAR(std::fabs(p.y()), 4.0, 1e-14);
        EXPECT_EQ(a.intersect_coplanar_cir_root(g, p, b).number(), number);
    }
    // Without a root the side of the point is kept.
    p = KLN3_vec_3d(2, 3, 0);
    a.intersect_coplanar_cir(g, &p, b, nullptr, acc);
    EXPECT_NEAR(p.y(), 4.0, 1e-14);
    p = KLN3_vec_3d(2, -3, 0);
    a.intersect_coplanar_cir(g, &p, b, nullptr, acc);
    EXPECT_NEAR(p.y(), -4.0, 1e-14);
    // Touching circles: one point.
    ASSERT_EQ(a.intersect_coplanar_cir(g, &p, circle(KLN3_vec_3d(8, 0, 0), 3), nullptr, acc), 0);
    EXPECT_NEAR((p - KLN3_vec_3d(5, 0, 0)).length(), 0.0, 1e-7);
    // Concentric circles have no side.
    EXPECT_EQ(a.intersect_coplanar_cir_root(g, KLN3_vec_3d(0, 3, 0), a).number(), 0);
}

TEST_F(CircleCrossings, RandomisedCrossingsLieOnBothCircles)
{
    random_geometry rnd(4242u);
    for (int k = 0; k < 100; ++k) {
        const KLN3_dir_3d n = rnd.direction();
        const KLN3_vec_3d c1 = rnd.point();
        const KLN3_pla_3d plane(c1, n);
        const KLN3_vec_3d c2 = plane.projected_vec(g, rnd.point());
        const double d = (c1 - c2).length();
        const double r1 = rnd.uniform(0.6, 1.4) * d;
        const double r2 = rnd.uniform(std::fabs(d - r1) + 0.01 * d, d + r1 - 0.01 * d);
        const KLN3_cir_3d a(g, plane, r1);
        const KLN3_cir_3d b(g, KLN3_pla_3d(c2, n), r2);
        for (int number : {0, 1}) {
            KLN3_vec_3d p = rnd.point();
            const KLN3_root1 root(number);
            ASSERT_EQ(a.intersect_coplanar_cir(g, &p, b, &root, KLN3_current_accuracy()), 0);
            EXPECT_NEAR((p - c1).length(), r1, 1e-9);
            EXPECT_NEAR((p - c2).length(), r2, 1e-9);
            EXPECT_EQ(a.intersect_coplanar_cir_root(g, p, b).number(), number);
        }
    }
}

} // namespace
