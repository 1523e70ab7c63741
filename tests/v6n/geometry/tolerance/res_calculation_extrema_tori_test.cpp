#include <gtest/gtest.h>

#include <cmath>

#include "v6n/geometry/support/extrema_checks.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/res_calculation.h"

namespace {

using v6n_test::extrema_record;
using v6n_test::near_vec;
using v6n_test::shape;

class TorusExtrema : public testing::Test {
protected:
    VZ_resolution res;
    VZ_res_calculation calc{&res};
    v6n_test::random_source rng{3141u};
    v6n_test::sampling_check check;
    // A ring torus about the z axis: R = 3, r = 1.
    const VZ_tor3 ring{VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 3.0, 1.0, VZ_tor3::VZ_TORUS_DOUGHNUT};
};

TEST_F(TorusExtrema, AxialPointsAndLines)
{
    extrema_record centre;
    ASSERT_EQ(calc.extrema(centre.r, ring, VZ_vec3(0, 0, 0)), 2);
    EXPECT_EQ(centre.k1[0], 1);
    EXPECT_EQ(centre.k2[0], 0);
    EXPECT_NEAR(centre.distance(0), 2.0, 1e-14);
    EXPECT_NEAR(centre.distance(1), 4.0, 1e-14);

    // A point on the spine: the circle of the tube around it.
    extrema_record spine;
    ASSERT_EQ(calc.extrema(spine.r, ring, VZ_vec3(0, 3, 0)), 3);
    EXPECT_EQ(spine.k1[0], 1);
    EXPECT_NEAR(spine.distance(0), 1.0, 1e-14);

    // The singular points of a lemon torus: only with want_all.
    const VZ_tor3 lemon(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 1.0, 2.0, VZ_tor3::VZ_TORUS_LEMON);
    const VZ_vec3 tip(0, 0, std::sqrt(3.0));
    extrema_record none;
    EXPECT_EQ(calc.extrema(none.r, lemon, tip), 0);
    extrema_record both(true);
    ASSERT_EQ(calc.extrema(both.r, lemon, tip), 2);
    EXPECT_TRUE(near_vec(both.p1[0], tip, 1e-15));
    EXPECT_TRUE(near_vec(both.p1[1], VZ_vec3(0, 0, -std::sqrt(3.0)), 1e-15));
    // Between the tips of a lemon: a circle of the inner spindle.
    extrema_record inside;
    ASSERT_EQ(calc.extrema(inside.r, lemon, VZ_vec3(0, 0, 0.5)), 1);
    EXPECT_EQ(inside.k1[0], 1);
    // The horn torus's singular point is its centre.
    const VZ_tor3 horn(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 1.0, 1.0, VZ_tor3::VZ_TORUS_HORN);
    extrema_record horn_all(true);
    ASSERT_EQ(calc.extrema(horn_all.r, horn, VZ_vec3(0, 0, 0)), 1);
    EXPECT_EQ(horn_all.k1[0], 0);

    // A line along the axis: two circles, at R - r and R + r.
    extrema_record axis;
    ASSERT_EQ(calc.extrema(axis.r, ring, VZ_ray3(VZ_vec3(0, 0, 5), VZ_vec3(0, 0, 1))), 2);
    EXPECT_EQ(axis.k1[0], 1);
    EXPECT_NEAR(axis.distance(0), 2.0, 1e-14);
    EXPECT_NEAR(axis.distance(1), 4.0, 1e-14);
    EXPECT_TRUE(axis.r.may_intersect == false);

    // A line tangent to the spine: for that contact the outer tube point.
    extrema_record tangent;
    const int n = calc.extrema(tangent.r, ring, VZ_ray3(VZ_vec3(3, -5, 0), VZ_vec3(0, 1, 0)));
    int family = 0;
    for (int i = 0; i < n; ++i) {
        if (tangent.k1[i] == 1 && tangent.k2[i] == 1) {
            ++family;
            EXPECT_TRUE(near_vec(tangent.p1[i], VZ_vec3(4, 0, 0), 1e-12));
        }
    }
    EXPECT_EQ(family, 1);
    EXPECT_TRUE(tangent.r.may_intersect);
}

TEST_F(TorusExtrema, PlanesCirclesAndTori)
{
    // A plane parallel to the spine's plane: two circles at 2 -/+ r.
    extrema_record plane;
    ASSERT_EQ(calc.extrema(plane.r, VZ_pla3(VZ_vec3(0, 0, 2), VZ_vec3(0, 0, 1)), ring), 2);
    EXPECT_EQ(plane.k1[0], 1);
    EXPECT_NEAR(plane.distance(0), 1.0, 1e-14);
    EXPECT_NEAR(plane.distance(1), 3.0, 1e-14);
    EXPECT_FALSE(plane.r.may_intersect);
    // With want_all a horn torus adds its centre.
    const VZ_tor3 horn(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 1.0, 1.0, VZ_tor3::VZ_TORUS_HORN);
    extrema_record horn_plane(true);
    EXPECT_EQ(calc.extrema(horn_plane.r, VZ_pla3(VZ_vec3(0, 0, 2), VZ_vec3(0, 0, 1)), horn), 3);

    // The spine itself: one entry (2, 2) at distance r.
    extrema_record spine;
    ASSERT_EQ(calc.extrema(spine.r, ring, VZ_cir3(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, -1), 3.0)), 1);
    EXPECT_EQ(spine.k1[0], 2);
    EXPECT_EQ(spine.k2[0], 2);
    EXPECT_NEAR(spine.distance(0), 1.0, 1e-14);
    // A coaxial circle above: two entries (1, 1).
    extrema_record above;
    ASSERT_EQ(calc.extrema(above.r, ring, VZ_cir3(VZ_vec3(0, 0, 4), VZ_vec3(0, 0, 1), 3.0)), 2);
    EXPECT_EQ(above.k1[0], 1);
    EXPECT_NEAR(above.distance(0), 3.0, 1e-14);
    EXPECT_FALSE(above.r.may_intersect);
    // A circle far outside the tube cannot intersect; one through it can.
    extrema_record outside;
    calc.extrema(outside.r, ring, VZ_cir3(VZ_vec3(9, 0, 0), VZ_vec3(1, 0, 0), 1.0));
    EXPECT_FALSE(outside.r.may_intersect);
    extrema_record through;
    calc.extrema(through.r, ring, VZ_cir3(VZ_vec3(3, 0, 0), VZ_vec3(1, 0, 0), 2.0));
    EXPECT_TRUE(through.r.may_intersect);
    // The mirror.
    extrema_record mirror;
    ASSERT_EQ(calc.extrema(mirror.r, VZ_cir3(VZ_vec3(0, 0, 4), VZ_vec3(0, 0, 1), 3.0), ring), 2);
    EXPECT_NEAR(mirror.p1[0].z, 4.0, 1e-15);

    // Two equal coaxial doughnuts: four entries of kind 2, the first at 0.
    extrema_record twins;
    ASSERT_EQ(calc.extrema(twins.r, ring, ring), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(twins.k1[i], 2);
    }
    EXPECT_NEAR(twins.distance(0), 0.0, 1e-14);
    EXPECT_NEAR(twins.distance(3), 8.0, 1e-14);
    // Stacked coaxial doughnuts: four entries (1, 1) along the common normal.
    extrema_record stacked;
    const VZ_tor3 upper(VZ_vec3(0, 0, 3), VZ_vec3(0, 0, 1), 3.0, 0.5, VZ_tor3::VZ_TORUS_DOUGHNUT);
    ASSERT_EQ(calc.extrema(stacked.r, ring, upper), 4);
    EXPECT_EQ(stacked.k1[0], 1);
    EXPECT_NEAR(stacked.distance(0), 1.5, 1e-14);

    // A sphere centred on the axis: circles of equal distance.
    extrema_record sphere;
    ASSERT_EQ(calc.extrema(sphere.r, VZ_sph3(VZ_vec3(0, 0, 4), 1.0), ring), 4);
    EXPECT_EQ(sphere.k1[0], 1);
    EXPECT_NEAR(sphere.distance(0), 3.0, 1e-14);
    EXPECT_FALSE(sphere.r.may_intersect);
    // A cylinder coaxial with the torus, inside the hole.
    extrema_record hole;
    ASSERT_EQ(calc.extrema(hole.r, VZ_cyl3(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 1.0), ring), 2);
    EXPECT_NEAR(hole.distance(0), 1.0, 1e-14);
    EXPECT_NEAR(hole.distance(1), 3.0, 1e-14);
}

TEST_F(TorusExtrema, RandomPairsAgainstSampling)
{
    SCOPED_TRACE("seed 3141");
    for (int i = 0; i < 12; ++i) {
        const VZ_tor3 t(rng.point(2), rng.unit(), rng.uniform(1.0, 2.0), rng.uniform(0.2, 0.6),
                        VZ_tor3::VZ_TORUS_DOUGHNUT);
        const VZ_tor3 t2(rng.point(3), rng.unit(), rng.uniform(1.0, 2.0), rng.uniform(0.2, 0.6),
                         VZ_tor3::VZ_TORUS_DOUGHNUT);
        const VZ_vec3 x = rng.point(4);
        const VZ_ray3 l(rng.point(3), rng.unit());
        const VZ_pla3 p(rng.point(3), rng.unit());
        const VZ_sph3 s(rng.point(4), rng.uniform(0.2, 1.0));
        const VZ_cyl3 y(rng.point(3), rng.unit(), rng.uniform(0.2, 0.8));
        const VZ_cir3 c(rng.point(3), rng.unit(), rng.uniform(0.3, 1.5));
        const double reach = t.major_radius() + t.minor_radius() + 4.0;
        {
            SCOPED_TRACE("point");
            extrema_record rec;
            calc.extrema(rec.r, t, x);
            check.run(rec, shape::of(t), shape::of(x), x, 0, 1, false);
        }
        {
            SCOPED_TRACE("line");
            extrema_record rec;
            calc.extrema(rec.r, t, l);
            check.run(rec, shape::of(t), shape::of(l), t.centre(), reach, 150, false);
        }
        {
            SCOPED_TRACE("plane");
            extrema_record rec;
            calc.extrema(rec.r, p, t);
            check.run(rec, shape::of(p), shape::of(t), t.centre(), 0, 150, false);
        }
        {
            SCOPED_TRACE("sphere");
            extrema_record rec;
            calc.extrema(rec.r, s, t);
            check.run(rec, shape::of(s), shape::of(t), t.centre(), 0, 150, false);
        }
        {
            SCOPED_TRACE("cylinder");
            extrema_record rec;
            calc.extrema(rec.r, y, t);
            check.run(rec, shape::of(y), shape::of(t), t.centre(), 0, 150, false);
        }
        {
            SCOPED_TRACE("circle");
            extrema_record rec;
            calc.extrema(rec.r, t, c);
            check.run(rec, shape::of(t), shape::of(c), c.centre(), 0, 150, false);
        }
        {
            SCOPED_TRACE("torus");
            extrema_record rec;
            calc.extrema(rec.r, t, t2);
            check.run(rec, shape::of(t), shape::of(t2), t.centre(), 0, 150);
        }
    }
    EXPECT_GT(check.minima_compared, 30) << check.minima_compared;
    EXPECT_GT(check.crossings_found, 10) << check.crossings_found;
}

}  // namespace
