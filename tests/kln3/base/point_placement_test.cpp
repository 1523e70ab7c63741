#include "kln3/base/point_placement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/base/cir_3d.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/sph_3d.h"
#include "kln3/place/bond_data.h"
#include "kln3/place/point_from_bonds.h"

#include "kln3/base/geometry_fakes.h"

namespace {

dimension_type dt(int t) { return static_cast<dimension_type>(t); }

class PointPlacement : public ::testing::Test {
protected:
    geometry_system sys;
    KLN3_g3_globals& g = sys.globals;
    int level = KLN3_current_accuracy::full;
    KLN3_current_accuracy acc{&level};

    static double dist(const KLN3_vec_3d& a, const KLN3_vec_3d& b) { return (a - b).length(); }

    // A distance bond from a point being placed to a known point (or sphere).
    KLN3_bond_data distance_bond(const KLN3_vec_3d& known, double value, bool minimum = false)
    {
        KLN3_vec_3d own(0, 0, 0), support = known;
        KLN3_bond_data b(&own, &support, dt(0), value);
        b.load_minimum(minimum);
        return b;
    }
};

TEST_F(PointPlacement, FromOnePointAndPlane)
{
    const KLN3_vec_3d p(1, 2, 3);
    KLN3_vec_3d x = p;
    x.from_one_point(g, p, 4.0, acc);
    EXPECT_EQ(dist(x, KLN3_vec_3d(5, 2, 3)), 0.0);
    EXPECT_EQ(level, KLN3_current_accuracy::approximate);
    x = KLN3_vec_3d(1, 2, 5);
    x.from_one_point(g, p, -4.0, acc);  // through p to the other side
    EXPECT_EQ(dist(x, KLN3_vec_3d(1, 2, -1)), 0.0);

    const KLN3_pla_3d q(KLN3_vec_3d(0, 0, 1), KLN3_dir_3d::z_dir());
    x = KLN3_vec_3d(4, 5, -7);
    x.from_one_plane(g, q, 2.5, acc);
    EXPECT_EQ(dist(x, KLN3_vec_3d(4, 5, 3.5)), 0.0);
}

TEST_F(PointPlacement, FromOneLine)
{
    const KLN3_ray_3d r(KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir());
    KLN3_vec_3d x(3, 4, 7);
    x.from_one_ray(g, r, 0.0, nullptr, acc);
    EXPECT_EQ(dist(x, KLN3_vec_3d(0, 0, 7)), 0.0);
    x = KLN3_vec_3d(3, 4, 7);
    x.from_one_ray(g, r, 10.0, nullptr, acc);
    EXPECT_NEAR(dist(x, KLN3_vec_3d(6, 8, 7)), 0.0, 1e-14);
    // On the line: a direction perpendicular to it.
    x = KLN3_vec_3d(0, 0, 2);
    x.from_one_ray(g, r, 2.0, nullptr, acc);
    EXPECT_NEAR(r.distance_to_vec(g, x), 2.0, 1e-15);
    EXPECT_NEAR(x.z(), 2.0, 1e-15);
    // A hint is taken when it does not point along the line; a hint opposite
    // to the line has cosine -1 and is accepted too.
    KLN3_dir_3d hint = KLN3_dir_3d::y_dir();
    x = KLN3_vec_3d(3, 4, 7);
    x.from_one_ray(g, r, 2.0, &hint, acc);
    EXPECT_NEAR(dist(x, KLN3_vec_3d(0, 2, 7)), 0.0, 1e-15);
    hint = -KLN3_dir_3d::z_dir();
    x = KLN3_vec_3d(3, 4, 7);
    x.from_one_ray(g, r, 2.0, &hint, acc);
    EXPECT_NEAR(dist(x, KLN3_vec_3d(0, 0, 5)), 0.0, 1e-15);
}

TEST_F(PointPlacement, FromPlaneAndPoint)
{
    const KLN3_pla_3d q(KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir());
    const KLN3_vec_3d p(1, 1, 5);
    KLN3_vec_3d x(4, 5, 0);
    EXPECT_EQ(x.from_plane_and_point(g, q, p, 0.0, 3.0, nullptr, acc), -1);
    EXPECT_EQ(x.from_plane_and_point(g, q, p, 0.0, 5.0, nullptr, acc), 3);
    EXPECT_EQ(dist(x, KLN3_vec_3d(1, 1, 0)), 0.0);
    x = KLN3_vec_3d(4, 5, 0);
    EXPECT_EQ(x.from_plane_and_point(g, q, p, 0.0, 13.0, nullptr, acc), 2);
    EXPECT_NEAR(dist(x, KLN3_vec_3d(1, 1, 0)), 12.0, 1e-14);
    EXPECT_NEAR(dist(x, p), 13.0, 1e-14);
    EXPECT_NEAR(dist(x, KLN3_vec_3d(1 + 12 * 0.6, 1 + 12 * 0.8, 0)), 0.0, 1e-13);  // towards (4, 5, 0)
    // The plane moved by the offset, and a hint.
    KLN3_dir_3d hint = KLN3_dir_3d::x_dir();
    EXPECT_EQ(x.from_plane_and_point(g, q, p, 1.0, 5.0, &hint, acc), 2);
    EXPECT_NEAR(dist(x, KLN3_vec_3d(4, 1, 1)), 0.0, 1e-14);
    EXPECT_EQ(x.from_plane_and_point(g, q, p, 1.0, -5.0, &hint, acc), 2);
    EXPECT_NEAR(dist(x, KLN3_vec_3d(-2, 1, 1)), 0.0, 1e-14);
}

TEST_F(PointPlacement, LineAndCircleInOnePlane)
{
    KLN3_cir_3d c(g, KLN3_pla_3d(KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir()), 2.0);
    const KLN3_ray_3d through(KLN3_vec_3d(-5, 0, 0), KLN3_dir_3d::x_dir());
    KLN3_vec_3d x(0, 0, 0);
    ASSERT_TRUE(x.from_coplanar_circle_and_ray(g, c, through, KLN3_root1(0), acc));
    EXPECT_EQ(dist(x, KLN3_vec_3d(2, 0, 0)), 0.0);
    ASSERT_TRUE(x.from_coplanar_circle_and_ray(g, c, through, KLN3_root1(1), acc));
    EXPECT_EQ(dist(x, KLN3_vec_3d(-2, 0, 0)), 0.0);
    EXPECT_EQ(x.from_coplanar_circle_and_ray_root(g, c, through), 1);
    EXPECT_EQ(KLN3_vec_3d(0, 5, 0).from_coplanar_circle_and_ray_root(g, c, through), 0);  // a tie

    // A line 3 from the centre misses: false and poor.
    level = KLN3_current_accuracy::full;
    const KLN3_ray_3d away(KLN3_vec_3d(0, 3, 0), KLN3_dir_3d::x_dir());
    EXPECT_FALSE(x.from_coplanar_circle_and_ray(g, c, away, KLN3_root1(0), acc));
    EXPECT_EQ(level, KLN3_current_accuracy::poor);
    // A line out of the plane: false, the accuracy untouched.
    level = KLN3_current_accuracy::full;
    const KLN3_ray_3d out(KLN3_vec_3d(0, 0, 1), KLN3_dir_3d::x_dir());
    EXPECT_FALSE(x.from_coplanar_circle_and_ray(g, c, out, KLN3_root1(0), acc));
    EXPECT_EQ(level, KLN3_current_accuracy::full);
    // Its shadow in the plane still tells the side.
    EXPECT_EQ(KLN3_vec_3d(-1.9, 0.5, 0).from_coplanar_circle_and_ray_root(g, c, out), 1);
    const KLN3_ray_3d slanted(KLN3_vec_3d(0, 0, 1), unit(1, 0, 1));
    EXPECT_EQ(KLN3_vec_3d(1.9, 0, 0).from_coplanar_circle_and_ray_root(g, c, slanted), 0);

    // Every root lies on both, and the root of a placed point is its root.
    random_geometry rnd(2718u);
    for (int k = 0; k < 50; ++k) {
        const KLN3_dir_3d n = rnd.direction();
        const KLN3_pla_3d plane(rnd.point(), n);
        const KLN3_cir_3d circle(g, plane, rnd.uniform(1.0, 5.0));
        const KLN3_dir_3d d = normal(g, n.orthogonal(g).vec_3d() + rnd.uniform(-1, 1) * (n * n.orthogonal(g)));
        const KLN3_ray_3d line(circle.centre() + rnd.uniform(-0.9, 0.9) * circle.radius() * (n * d), d);
        for (int number : {0, 1}) {
            KLN3_vec_3d p = rnd.point();
            ASSERT_TRUE(p.from_coplanar_circle_and_ray(g, circle, line, KLN3_root1(number), KLN3_current_accuracy()));
            EXPECT_NEAR(dist(p, circle.centre()), circle.radius(), 1e-12);
            EXPECT_LT(line.distance_to_vec(g, p), 1e-12);
            EXPECT_EQ(p.from_coplanar_circle_and_ray_root(g, circle, line), number);
        }
    }
}

TEST_F(PointPlacement, FromTwoDistances)
{
    // The construction lies in the plane through the two points and the
    // current point: root 0 keeps the side of the current point, root 1
    // takes the other; the root of any point off the line of the two points
    // is therefore 0.
    KLN3_bond_data b1 = distance_bond(KLN3_vec_3d(0, 0, 0), 6.0);
    KLN3_bond_data b2 = distance_bond(KLN3_vec_3d(10, 0, 0), 8.0);
    for (int number : {0, 1}) {
        KLN3_vec_3d x(5, 1, 0);
        const KLN3_root1 root(number);
        ASSERT_EQ(KLN3_point_from_two_distances(g, &x, &b1, &b2, &root, acc), 1);
        EXPECT_NEAR(dist(x, KLN3_vec_3d(0, 0, 0)), 6.0, 1e-14);
        EXPECT_NEAR(dist(x, KLN3_vec_3d(10, 0, 0)), 8.0, 1e-14);
        EXPECT_NEAR(x.z(), 0.0, 1e-14);
        EXPECT_NEAR(x.y(), number == 0 ? 4.8 : -4.8, 1e-14);
        EXPECT_EQ(KLN3_point_from_two_distances_root(g, x, &b1, &b2).number(), 0);
    }
    // Without a root, the side of the current point.
    KLN3_vec_3d x(5, -1, 0);
    ASSERT_EQ(KLN3_point_from_two_distances(g, &x, &b1, &b2, nullptr, acc), 1);
    EXPECT_NEAR(x.y(), -4.8, 1e-14);

    // Distances 1 and 1, 10 apart: impossible unless the first gives way.
    KLN3_bond_data short1 = distance_bond(KLN3_vec_3d(0, 0, 0), 1.0);
    KLN3_bond_data short2 = distance_bond(KLN3_vec_3d(10, 0, 0), 1.0);
    x = KLN3_vec_3d(5, 1, 0);
    EXPECT_EQ(KLN3_point_from_two_distances(g, &x, &short1, &short2, nullptr, acc), -6);
    short1.load_minimum(true);
    x = KLN3_vec_3d(5, 1, 0);
    EXPECT_EQ(KLN3_point_from_two_distances(g, &x, &short1, &short2, nullptr, acc), 1);
    EXPECT_NEAR(dist(x, KLN3_vec_3d(9, 0, 0)), 0.0, 1e-14);  // nearest to the first point
    const KLN3_root1 minimum_root = KLN3_point_from_two_distances_root(g, x, &short1, &short2);
    EXPECT_EQ(minimum_root.number(), 0);
    EXPECT_EQ(minimum_root.user_root(), 1);  // its bit is not offered
    // A zero minimum distance gives way at once.
    KLN3_bond_data zero = distance_bond(KLN3_vec_3d(0, 0, 0), 0.0, true);
    x = KLN3_vec_3d(3, 3, 3);
    EXPECT_EQ(KLN3_point_from_two_distances(g, &x, &zero, &b2, nullptr, acc), 1);
    EXPECT_NEAR(dist(x, KLN3_vec_3d(2, 0, 0)), 0.0, 1e-14);

    // A sphere's centre is its point; the same centre and radius make the
    // circles coincide, and the point stays on them.
    KLN3_vec_3d own(0, 0, 0);
    KLN3_sph_3d s1(KLN3_vec_3d(1, 1, 1), 2.0), s2(KLN3_vec_3d(1, 1, 1), 2.0);
    KLN3_bond_data c1(&own, &s1, dt(0), 3.0), c2(&own, &s2, dt(0), 3.0);
    x = KLN3_vec_3d(1, 1, 5);
    EXPECT_EQ(KLN3_point_from_two_distances(g, &x, &c1, &c2, nullptr, acc), 1);
    EXPECT_NEAR(dist(x, KLN3_vec_3d(1, 1, 1)), 3.0, 1e-14);
}

// Random centres and distances (seed recorded): both roots satisfy both
// distances within the resolution, root 0 on the side of the current point
// and root 1 its mirror across the line of the two points.
TEST_F(PointPlacement, TwoDistancesSubstitutedBack)
{
    random_geometry rnd(8128u);
    for (int k = 0; k < 200; ++k) {
        const KLN3_vec_3d c1 = rnd.point(), c2 = rnd.point();
        const double d = dist(c1, c2);
        const double v = rnd.uniform(0.55, 2.0) * d;
        const double w = rnd.uniform(std::fabs(d - v) + 0.01 * d, d + v - 0.01 * d);
        KLN3_bond_data b1 = distance_bond(c1, v), b2 = distance_bond(c2, w);
        const KLN3_vec_3d start = rnd.point();
        const KLN3_ray_3d axis(c1, small_normal(c2 - c1));
        const KLN3_vec_3d start_side = start - axis.projected_vec(g, start);
        EXPECT_EQ(KLN3_point_from_two_distances_root(g, start, &b1, &b2).number(), 0);
        KLN3_vec_3d placed[2];
        for (int number : {0, 1}) {
            KLN3_vec_3d& x = placed[number];
            x = start;
            const KLN3_root1 root(number);
            ASSERT_EQ(KLN3_point_from_two_distances(g, &x, &b1, &b2, &root, KLN3_current_accuracy()), 1);
            EXPECT_NEAR(dist(x, c1), v, sys.L());
            EXPECT_NEAR(dist(x, c2), w, sys.L());
            // In the plane of the two points and the start.
            EXPECT_LT(std::fabs((x - c1) % small_normal((c2 - c1) * start_side).vec_3d()), 1e-9);
            const double side = (x - axis.projected_vec(g, x)) % start_side;
            EXPECT_EQ(side > 0.0, number == 0);
        }
        // The two roots are mirror images across the line of the two points.
        EXPECT_LT(dist(axis.projected_vec(g, placed[0]), axis.projected_vec(g, placed[1])), 1e-9);
    }
}

TEST_F(PointPlacement, OneDistanceFromABond)
{
    KLN3_bond_data b = distance_bond(KLN3_vec_3d(1, 0, 0), 3.0);
    KLN3_vec_3d x(1, 5, 0);
    EXPECT_EQ(KLN3_point_from_one_distance(g, &x, &b, KLN3_root1(0), acc), 1);
    EXPECT_EQ(dist(x, KLN3_vec_3d(1, 3, 0)), 0.0);
    x = KLN3_vec_3d(1, 5, 0);
    KLN3_point_from_one_distance(g, &x, &b, KLN3_root1(1), acc);
    EXPECT_EQ(dist(x, KLN3_vec_3d(1, -3, 0)), 0.0);
    b.load_daxis(KLN3_dir_3d::z_dir());
    KLN3_point_from_one_distance(g, &x, &b, KLN3_root1(0), acc);
    EXPECT_EQ(dist(x, KLN3_vec_3d(1, 0, 3)), 0.0);
}

} // namespace
