#include <gtest/gtest.h>

#include <cmath>

#include "v6n/geometry/support/extrema_checks.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/res_calculation.h"

namespace {

using v6n_test::cone_from_apex;
using v6n_test::extrema_record;
using v6n_test::near_vec;
using v6n_test::shape;

constexpr double pi = 3.14159265358979323846;

class ConeExtrema : public testing::Test {
protected:
    VZ_resolution res;
    VZ_res_calculation calc{&res};
    v6n_test::random_source rng{1618u};
    v6n_test::sampling_check check;
    // Apex at the origin, opening along +z with a half angle of 30 degrees.
    const VZ_con3 cone = cone_from_apex(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), pi / 6, 2.0);

    VZ_con3 random_cone()
    {
        return cone_from_apex(rng.point(2), rng.unit(), rng.uniform(0.2, 1.2), rng.uniform(0.5, 2));
    }
};

TEST_F(ConeExtrema, PointsOnAndOffTheAxis)
{
    // On the axis at height 4: the circle of nearest points at distance
    // 4 sin(30) = 2, one entry of kinds (1, 0); the apex first with want_all.
    extrema_record axial;
    ASSERT_EQ(calc.extrema(axial.r, cone, VZ_vec3(0, 0, 4), nullptr), 1);
    EXPECT_EQ(axial.k1[0], 1);
    EXPECT_EQ(axial.k2[0], 0);
    EXPECT_NEAR(axial.distance(0), 2.0, 1e-14);
    extrema_record axial_all(true);
    ASSERT_EQ(calc.extrema(axial_all.r, cone, VZ_vec3(0, 0, 4), nullptr), 2);
    EXPECT_TRUE(near_vec(axial_all.p1[1], VZ_vec3(0, 0, 0), 1e-15));  // sorted: the apex is farther
    EXPECT_NEAR(axial_all.distance(0), 2.0, 1e-14);
    EXPECT_NEAR(axial_all.distance(1), 4.0, 1e-14);
    // With a direction the circle is stood for by two points across it.
    VZ_vec3 dir(0, 1, 0);
    extrema_record across;
    ASSERT_EQ(calc.extrema(across.r, cone, VZ_vec3(0, 0, 4), &dir), 2);
    EXPECT_EQ(across.k1[0], 0);
    EXPECT_NEAR(across.p1[0].x, 0.0, 1e-15);
    EXPECT_NEAR(std::fabs(across.p1[0].y), std::sqrt(3.0), 1e-14);
    EXPECT_NEAR(across.p1[0].z, 3.0, 1e-14);
    EXPECT_NEAR(across.distance(0), 2.0, 1e-14);

    // Behind the apex: nothing without want_all, the apex with it.
    extrema_record behind;
    EXPECT_EQ(calc.extrema(behind.r, cone, VZ_vec3(0.5, 0, -3), nullptr), 0);
    extrema_record behind_all(true);
    ASSERT_EQ(calc.extrema(behind_all.r, cone, VZ_vec3(0.5, 0, -3), nullptr), 1);
    EXPECT_TRUE(near_vec(behind_all.p1[0], VZ_vec3(0, 0, 0), 1e-15));

    // Off the axis inside the opening: near and far generators.
    extrema_record inside;
    ASSERT_EQ(calc.extrema(inside.r, cone, VZ_vec3(0.5, 0, 3), nullptr), 2);
    check.run(inside, shape::of(cone), shape::of(VZ_vec3(0.5, 0, 3)), VZ_vec3(), 0, 1, false);
    EXPECT_NEAR(inside.distance(0), (3 * std::sin(pi / 6) - 0.5 * std::cos(pi / 6)), 1e-14);
    // Near the apex on the outside the far generator's foot lies behind it.
    extrema_record outside;
    ASSERT_EQ(calc.extrema(outside.r, cone, VZ_vec3(3, 0, 0.5), nullptr), 1);

    // The point/cone mirror passes no direction.
    extrema_record mirror;
    ASSERT_EQ(calc.extrema(mirror.r, VZ_vec3(0, 0, 4), cone), 1);
    EXPECT_EQ(mirror.k1[0], 0);
    EXPECT_EQ(mirror.k2[0], 1);
}

TEST_F(ConeExtrema, LinesAndPlanes)
{
    // A line parallel to a generator: the single apex entry of kinds (1, 1).
    const VZ_vec3 generator(std::sin(pi / 6), 0, std::cos(pi / 6));
    extrema_record parallel;
    ASSERT_EQ(calc.extrema(parallel.r, cone, VZ_ray3(VZ_vec3(2, 0, 0), generator)), 1);
    EXPECT_EQ(parallel.k1[0], 1);
    EXPECT_EQ(parallel.k2[0], 1);
    EXPECT_TRUE(near_vec(parallel.p1[0], VZ_vec3(0, 0, 0), 1e-15));
    // Parallel to the axis or steeper than the generators: nothing.
    extrema_record along;
    EXPECT_EQ(calc.extrema(along.r, cone, VZ_ray3(VZ_vec3(3, 0, 0), VZ_vec3(0, 0, 1))), 0);
    extrema_record steep;
    EXPECT_EQ(calc.extrema(steep.r, cone, VZ_ray3(VZ_vec3(3, 0, 0), VZ_unit_vector(VZ_vec3(0.1, 0.1, 1)))), 0);
    // A line across the axis beyond the apex.
    extrema_record through(true);
    const VZ_ray3 across(VZ_vec3(-5, 0, 3), VZ_vec3(1, 0, 0));
    calc.extrema(through.r, cone, across);
    check.check_minimum = false;
    check.run(through, shape::of(cone), shape::of(across), VZ_vec3(), 0, 1);
    check.check_minimum = true;

    // A plane perpendicular to the axis: with want_all only, the apex.
    const VZ_pla3 floor(VZ_vec3(0, 0, -2), VZ_vec3(0, 0, 1));
    extrema_record none;
    EXPECT_EQ(calc.extrema(none.r, floor, cone), 0);
    extrema_record all(true);
    ASSERT_EQ(calc.extrema(all.r, floor, cone), 1);
    EXPECT_EQ(all.k1[0], 0);
    EXPECT_NEAR(all.distance(0), 2.0, 1e-15);
    // Parallel to a generator: kinds (1, 1) always.
    const VZ_pla3 side(VZ_vec3(3, 0, 0), VZ_vec3(std::cos(pi / 6), 0, -std::sin(pi / 6)));
    extrema_record touching;
    ASSERT_EQ(calc.extrema(touching.r, side, cone), 1);
    EXPECT_EQ(touching.k1[0], 1);
    // Steeper than the generators, so cutting the surface: nothing.
    extrema_record cut(true);
    EXPECT_EQ(calc.extrema(cut.r, VZ_pla3(VZ_vec3(0, 0, 3), VZ_unit_vector(VZ_vec3(1, 0, 0.2))), cone), 0);
    // Less steep: only the apex is stationary.
    extrema_record tilt(true);
    ASSERT_EQ(calc.extrema(tilt.r, VZ_pla3(VZ_vec3(0, 0, 3), VZ_unit_vector(VZ_vec3(0, 1, 1))), cone), 1);
    EXPECT_TRUE(near_vec(tilt.p2[0], VZ_vec3(), 1e-15));
}

TEST_F(ConeExtrema, SpheresCirclesAndCones)
{
    // A sphere centred on the axis beyond the apex: the two apex pairs and
    // one entry of kinds (1, 1) for the circle of nearest cone points.
    extrema_record axial(true);
    ASSERT_EQ(calc.extrema(axial.r, cone, VZ_sph3(VZ_vec3(0, 0, 4), 1)), 3);
    int family = 0;
    for (int i = 0; i < 3; ++i) {
        family += axial.k1[i] == 1 && axial.k2[i] == 1;
    }
    EXPECT_EQ(family, 1);
    EXPECT_NEAR(axial.distance(0), 1.0, 1e-14);

    // A circle coaxial with the cone: kind 1 on both sides, 0 on the cone's
    // side at the apex.
    const VZ_cir3 ring(VZ_vec3(0, 0, 3), VZ_vec3(0, 0, 1), 0.5);
    extrema_record coaxial(true);
    const int n = calc.extrema(coaxial.r, cone, ring);
    ASSERT_GE(n, 2);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(coaxial.k2[i], 1);
        EXPECT_EQ(coaxial.k1[i], near_vec(coaxial.p1[i], VZ_vec3(), 1e-12) ? 0 : 1);
    }
    check.run(coaxial, shape::of(cone), shape::of(ring), VZ_vec3(), 0, 1, false);

    // Cones with one apex: the same sense gives (2, 2); opposite senses
    // with want_all give (0, 0).
    const VZ_con3 same = cone_from_apex(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), pi / 6, 5.0);
    extrema_record one;
    ASSERT_EQ(calc.extrema(one.r, cone, same), 1);
    EXPECT_EQ(one.k1[0], 2);
    EXPECT_FALSE(one.r.may_intersect);
    const VZ_con3 opposite = cone_from_apex(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, -1), pi / 6, 1.0);
    extrema_record back(true);
    ASSERT_EQ(calc.extrema(back.r, cone, opposite), 1);
    EXPECT_EQ(back.k1[0], 0);
    // Coaxial cones of equal angle one inside the other.
    const VZ_con3 nested = cone_from_apex(VZ_vec3(0, 0, 2), VZ_vec3(0, 0, 1), pi / 6, 1.0);
    extrema_record inner;
    ASSERT_EQ(calc.extrema(inner.r, cone, nested), 2);
    EXPECT_EQ(inner.k1[0], 2);
    EXPECT_NEAR(inner.distance(0), 2.0 * std::sin(pi / 6), 1e-14);
}

TEST_F(ConeExtrema, CirclesInSpecialPositions)
{
    // Normal along the axis off it; axis of the circle meeting the cone's
    // axis; plane of the circle holding the axis direction.
    const VZ_cir3 circles[] = {
        VZ_cir3(VZ_vec3(3, 0, 4), VZ_vec3(0, 0, 1), 1.0),
        VZ_cir3(VZ_vec3(3, 1, 4), VZ_vec3(0, 0, -1), 0.5),
        VZ_cir3(VZ_vec3(2, 0, 3), VZ_unit_vector(VZ_vec3(-1, 0, 0.5)), 0.8),
        VZ_cir3(VZ_vec3(0, 2.5, 5), VZ_unit_vector(VZ_vec3(0, -1, -1)), 0.6),
        VZ_cir3(VZ_vec3(0, 2, 3), VZ_vec3(1, 0, 0), 0.7),
        VZ_cir3(VZ_vec3(1, 3, 2), VZ_unit_vector(VZ_vec3(1, 1, 0)), 1.2),
    };
    for (const VZ_cir3& c : circles) {
        extrema_record rec(true);
        const int n = calc.extrema(rec.r, cone, c);
        EXPECT_GE(n, 1);
        check.run(rec, shape::of(cone), shape::of(c), c.centre(), 0, 150, false);
        // The mirror lists the same pairs the other way round.
        extrema_record mirror(true);
        ASSERT_EQ(calc.extrema(mirror.r, c, cone), n);
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(near_vec(mirror.p1[i], rec.p2[i], 0));
            EXPECT_EQ(mirror.k1[i], rec.k2[i]);
        }
    }
}

TEST_F(ConeExtrema, RandomPairsAgainstSampling)
{
    SCOPED_TRACE("seed 1618");
    for (int i = 0; i < 14; ++i) {
        const VZ_con3 k = random_cone();
        const VZ_vec3 x = rng.point(4);
        const VZ_ray3 l(rng.point(3), rng.unit());
        const VZ_sph3 s(rng.point(4), rng.uniform(0.2, 1.0));
        const VZ_cir3 c(rng.point(4), rng.unit(), rng.uniform(0.3, 1.5));
        const VZ_cyl3 y(rng.point(3), rng.unit(), rng.uniform(0.2, 0.8));
        const VZ_tor3 t(rng.point(4), rng.unit(), rng.uniform(1.0, 2.0), rng.uniform(0.1, 0.5),
                        VZ_tor3::VZ_TORUS_DOUGHNUT);
        const VZ_con3 k2 = random_cone();

        {
            SCOPED_TRACE("point");
            extrema_record rec(true);
            calc.extrema(rec.r, k, x, nullptr);
            check.run(rec, shape::of(k), shape::of(x), x, 0, 1, false);
        }
        {
            SCOPED_TRACE("line");
            extrema_record rec(true);
            calc.extrema(rec.r, k, l);
            // A line steeper than the generators has no smooth stationary
            // pair and is answered with nothing, even where it passes only
            // behind the apex; the nearest pair is then not listed.
            v6n_test::sampling_check steep = check;
            steep.check_minimum = (k.axis() * l.direction()).sq() > k.sine() * k.sine();
            steep.run(rec, shape::of(k), shape::of(l), k.apex(), 12, 150, false);
        }
        {
            SCOPED_TRACE("sphere");
            extrema_record rec(true);
            calc.extrema(rec.r, k, s);
            check.run(rec, shape::of(k), shape::of(s), s.centre(), 0, 150, false);
        }
        {
            SCOPED_TRACE("circle");
            extrema_record rec(true);
            calc.extrema(rec.r, k, c);
            check.run(rec, shape::of(k), shape::of(c), c.centre(), 0, 150, false);
        }
        {
            SCOPED_TRACE("torus");
            extrema_record rec(true);
            calc.extrema(rec.r, k, t);
            check.run(rec, shape::of(k), shape::of(t), t.centre(), 0, 150, false);
        }
        {
            SCOPED_TRACE("cylinder");
            extrema_record rec(true);
            calc.extrema(rec.r, y, k);
            check.run(rec, shape::of(y), shape::of(k), k.apex(), 10, 150, false);
        }
        {
            SCOPED_TRACE("cone");
            extrema_record rec(true);
            calc.extrema(rec.r, k, k2);
            check.run(rec, shape::of(k), shape::of(k2), k.apex(), 10, 150);
        }
    }
    // Both separated and crossing pairs occurred.
    EXPECT_GT(check.minima_compared, 40) << check.minima_compared;
    EXPECT_GT(check.crossings_found, 10) << check.crossings_found;
}

}  // namespace
