#include "kln3/base/pla_3d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/base/ray_3d.h"

#include "kln3/base/geometry_fakes.h"

namespace {

class Plane : public ::testing::Test {
protected:
    geometry_system sys;
    KLN3_g3_globals& g = sys.globals;
    int level = KLN3_current_accuracy::full;
    KLN3_current_accuracy acc{&level};
};

TEST_F(Plane, PlaneCrossings)
{
    const KLN3_pla_3d xy(KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir());
    KLN3_ray_3d out(KLN3_vec_3d(9, 9, 9), KLN3_dir_3d::x_dir());

    // Parallel planes half a resolution apart count as coincident, poorly.
    const KLN3_pla_3d near(KLN3_vec_3d(1, 2, 0.5 * sys.L()), KLN3_dir_3d::z_dir());
    EXPECT_EQ(xy.intersect_pla(g, &out, near, acc), 2);
    EXPECT_EQ(level, KLN3_current_accuracy::poor);
    EXPECT_EQ(out.base_point().x(), 9.0);
    level = KLN3_current_accuracy::full;
    EXPECT_EQ(xy.intersect_pla(g, &out, xy, acc), 2);
    EXPECT_EQ(level, KLN3_current_accuracy::approximate);
    const KLN3_pla_3d far(KLN3_vec_3d(0, 0, 10 * sys.L()), KLN3_dir_3d::z_dir());
    EXPECT_EQ(xy.intersect_pla(g, &out, far, acc), -1);
    EXPECT_EQ(out.base_point().x(), 9.0);

    // Two planes at right angles: the base point is the point of their line
    // nearest the midpoint of their base points.
    const KLN3_pla_3d a(KLN3_vec_3d(1, 0, 0), KLN3_dir_3d::x_dir());
    const KLN3_pla_3d b(KLN3_vec_3d(0, 2, 0), KLN3_dir_3d::y_dir());
    level = KLN3_current_accuracy::full;
    ASSERT_EQ(a.intersect_pla(g, &out, b, acc), 1);
    EXPECT_LE(level, KLN3_current_accuracy::approximate);
    EXPECT_NEAR((out.base_point() - KLN3_vec_3d(1, 2, 0)).length(), 0.0, 1e-15);
    EXPECT_NEAR(std::fabs(out.direction().z()), 1.0, 1e-15);

    // Random planes (seed recorded): the line lies in both.
    random_geometry rnd(515u);
    for (int k = 0; k < 50; ++k) {
        const KLN3_pla_3d p(rnd.point(), rnd.direction()), q(rnd.point(), rnd.direction());
        ASSERT_EQ(p.intersect_pla(g, &out, q, KLN3_current_accuracy()), 1);
        for (double t : {0.0, 7.0}) {
            const KLN3_vec_3d x = out.base_point() + t * out.direction();
            EXPECT_LT(p.distance_to_vec(g, x), 1e-9);
            EXPECT_LT(q.distance_to_vec(g, x), 1e-9);
        }
    }
}

TEST_F(Plane, LineCrossingsAndContainment)
{
    const KLN3_pla_3d xy(KLN3_vec_3d(0, 0, 1), KLN3_dir_3d::z_dir());
    KLN3_vec_3d out(5, 5, 5);
    EXPECT_EQ(xy.intersect_ray(g, &out, KLN3_ray_3d(KLN3_vec_3d(0, 0, 1), KLN3_dir_3d::x_dir()), acc), 1);
    EXPECT_EQ(xy.intersect_ray(g, &out, KLN3_ray_3d(KLN3_vec_3d(0, 0, 2), KLN3_dir_3d::x_dir()), acc), -1);
    EXPECT_EQ(out.x(), 5.0);
    ASSERT_EQ(xy.intersect_ray(g, &out, KLN3_ray_3d(KLN3_vec_3d(3, 4, 7), unit(1, 0, -2)), acc), 0);
    EXPECT_NEAR((out - KLN3_vec_3d(6, 4, 1)).length(), 0.0, 1e-14);

    EXPECT_TRUE(xy.coincident(g, KLN3_ray_3d(KLN3_vec_3d(3, 3, 1), unit(1, 1, 0)), acc));
    EXPECT_FALSE(xy.coincident(g, KLN3_ray_3d(KLN3_vec_3d(3, 3, 1), unit(1, 1, 1e-6)), acc));
    EXPECT_FALSE(xy.coincident(g, KLN3_ray_3d(KLN3_vec_3d(3, 3, 1 + 2 * sys.L()), unit(1, 1, 0)), acc));
}

TEST_F(Plane, TypedViews)
{
    KLN3_pla_3d p(KLN3_vec_3d(1, 2, 3), KLN3_dir_3d::y_dir());
    EXPECT_EQ(p.pla(), &p);
    EXPECT_EQ(p.vec()->z(), 3.0);
    EXPECT_EQ(p.dir()->y(), 1.0);
    KLN3_ray_3d r(KLN3_vec_3d(1, 2, 3), KLN3_dir_3d::x_dir());
    EXPECT_EQ(r.ray(), &r);
    EXPECT_EQ(r.dir()->x(), 1.0);
}

} // namespace
