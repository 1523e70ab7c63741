#include <gtest/gtest.h>

#include <cmath>

#include "v6n/geometry/support/extrema_checks.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/res_calculation.h"

namespace {

using v6n_test::extrema_record;
using v6n_test::near_vec;
using v6n_test::shape;

class PointExtrema : public testing::Test {
protected:
    VZ_resolution res;
    VZ_res_calculation calc{&res};
    v6n_test::random_source rng{4242u};
    v6n_test::sampling_check check;
};

TEST_F(PointExtrema, PointsLinesAndPlanes)
{
    extrema_record pp;
    ASSERT_EQ(calc.extrema(pp.r, VZ_vec3(1, 2, 3), VZ_vec3(4, 6, 3)), 1);
    EXPECT_FALSE(pp.r.may_intersect);
    EXPECT_DOUBLE_EQ(pp.distance(0), 5.0);

    const VZ_pla3 ground(VZ_vec3(0, 0, 1), VZ_vec3(0, 0, 1));
    extrema_record sp;
    ASSERT_EQ(calc.extrema(sp.r, ground, VZ_vec3(2, 3, 4)), 1);
    EXPECT_TRUE(near_vec(sp.p1[0], VZ_vec3(2, 3, 1), 1e-15));
    extrema_record ps;  // the mirror puts the point first
    ASSERT_EQ(calc.extrema(ps.r, VZ_vec3(2, 3, 4), ground), 1);
    EXPECT_TRUE(near_vec(ps.p1[0], VZ_vec3(2, 3, 4), 0));
    EXPECT_TRUE(near_vec(ps.p2[0], VZ_vec3(2, 3, 1), 1e-15));
    EXPECT_EQ(ps.r.points1, ps.p1);

    const VZ_ray3 xaxis(VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0));
    extrema_record lp;
    ASSERT_EQ(calc.extrema(lp.r, xaxis, VZ_vec3(3, 4, 0)), 1);
    EXPECT_TRUE(near_vec(lp.p1[0], VZ_vec3(3, 0, 0), 1e-15));
    extrema_record pl;
    ASSERT_EQ(calc.extrema(pl.r, VZ_vec3(3, 4, 0), xaxis), 1);
    EXPECT_TRUE(near_vec(pl.p2[0], VZ_vec3(3, 0, 0), 1e-15));

    // Two parallel planes 3 apart: one entry of kinds (2, 2); crossing
    // planes: nothing, and they may intersect.
    extrema_record parallel;
    ASSERT_EQ(calc.extrema(parallel.r, ground, VZ_pla3(VZ_vec3(5, 5, 4), VZ_vec3(0, 0, -1))), 1);
    EXPECT_FALSE(parallel.r.may_intersect);
    EXPECT_EQ(parallel.k1[0], 2);
    EXPECT_EQ(parallel.k2[0], 2);
    EXPECT_NEAR(parallel.distance(0), 3.0, 1e-15);
    extrema_record crossing;
    EXPECT_EQ(calc.extrema(crossing.r, ground, VZ_pla3(VZ_vec3(5, 5, 4), VZ_unit_vector(VZ_vec3(0, 1e-6, 1)))), 0);
    EXPECT_EQ(crossing.r.count, 0);
    EXPECT_TRUE(crossing.r.may_intersect);

    // A line parallel to the plane: one family entry; tilted beyond resnor: none.
    extrema_record flat;
    ASSERT_EQ(calc.extrema(flat.r, ground, VZ_ray3(VZ_vec3(0, 0, 3), VZ_vec3(0, 1, 0))), 1);
    EXPECT_EQ(flat.k1[0], 1);
    EXPECT_NEAR(flat.distance(0), 2.0, 1e-15);
    EXPECT_FALSE(flat.r.may_intersect);
    extrema_record tilted;
    EXPECT_EQ(calc.extrema(tilted.r, ground, VZ_ray3(VZ_vec3(0, 0, 3), VZ_unit_vector(VZ_vec3(0, 1, 2e-9)))), 0);

    // Crossing lines meet at distance 0 with kinds (0, 0); parallel ones
    // give one entry of kinds (1, 1).
    extrema_record cross;
    ASSERT_EQ(calc.extrema(cross.r, xaxis, VZ_ray3(VZ_vec3(2, -1, 0), VZ_vec3(0, 1, 0))), 1);
    EXPECT_NEAR(cross.distance(0), 0.0, 1e-15);
    EXPECT_EQ(cross.k1[0], 0);
    extrema_record skew;
    ASSERT_EQ(calc.extrema(skew.r, xaxis, VZ_ray3(VZ_vec3(2, -1, 3), VZ_vec3(0, 1, 0))), 1);
    EXPECT_TRUE(near_vec(skew.p1[0], VZ_vec3(2, 0, 0), 1e-15));
    EXPECT_TRUE(near_vec(skew.p2[0], VZ_vec3(2, 0, 3), 1e-15));
    extrema_record twin;
    ASSERT_EQ(calc.extrema(twin.r, xaxis, VZ_ray3(VZ_vec3(2, 4, 3), VZ_vec3(-1, 0, 0))), 1);
    EXPECT_EQ(twin.k1[0], 1);
    EXPECT_EQ(twin.k2[0], 1);
    EXPECT_NEAR(twin.distance(0), 5.0, 1e-15);
}

TEST_F(PointExtrema, SpheresAndCylindersAgainstPoints)
{
    const VZ_sph3 s(VZ_vec3(1, 1, 1), 2);
    extrema_record centre;
    ASSERT_EQ(calc.extrema(centre.r, s, VZ_vec3(1, 1, 1)), 1);
    EXPECT_EQ(centre.k1[0], 2);
    EXPECT_EQ(centre.k2[0], 0);
    EXPECT_TRUE(near_vec(centre.p1[0], VZ_vec3(3, 1, 1), 1e-15));

    extrema_record off;
    ASSERT_EQ(calc.extrema(off.r, s, VZ_vec3(1, 5, 1)), 2);
    EXPECT_NEAR(off.distance(0), 2.0, 1e-15);  // near first
    EXPECT_NEAR(off.distance(1), 6.0, 1e-15);
    EXPECT_FALSE(off.r.may_intersect);

    const VZ_cyl3 y(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 1.5);
    extrema_record axial;
    ASSERT_EQ(calc.extrema(axial.r, y, VZ_vec3(0, 0, 7)), 1);
    EXPECT_EQ(axial.k1[0], 1);
    EXPECT_NEAR(axial.distance(0), 1.5, 1e-15);
    extrema_record beside;
    ASSERT_EQ(calc.extrema(beside.r, y, VZ_vec3(0, 4, 7)), 2);
    EXPECT_TRUE(near_vec(beside.p1[0], VZ_vec3(0, 1.5, 7), 1e-15));
    EXPECT_TRUE(near_vec(beside.p1[1], VZ_vec3(0, -1.5, 7), 1e-15));

    // At exactly resabs from the axis the point is off it; just inside, on it.
    extrema_record edge;
    EXPECT_EQ(calc.extrema(edge.r, y, VZ_vec3(0, 0.999e-6, 7)), 1);
    extrema_record beyond;
    EXPECT_EQ(calc.extrema(beyond.r, y, VZ_vec3(0, 1.001e-6, 7)), 2);
}

TEST_F(PointExtrema, PlaneAgainstSphereAndCylinder)
{
    // A plane through the centre of a sphere: h = 0 takes the plus side.
    const VZ_pla3 ground(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1));
    extrema_record through;
    ASSERT_EQ(calc.extrema(through.r, ground, VZ_sph3(VZ_vec3(3, 0, 0), 2)), 2);
    EXPECT_TRUE(through.r.may_intersect);
    EXPECT_NEAR(through.distance(0), 2.0, 1e-15);
    EXPECT_NEAR(through.distance(1), 2.0, 1e-15);
    EXPECT_TRUE(near_vec(through.p2[0], VZ_vec3(3, 0, 2), 1e-15));

    extrema_record above;
    ASSERT_EQ(calc.extrema(above.r, ground, VZ_sph3(VZ_vec3(3, 0, 5), 2)), 2);
    EXPECT_FALSE(above.r.may_intersect);
    EXPECT_TRUE(near_vec(above.p2[0], VZ_vec3(3, 0, 3), 1e-15));
    EXPECT_NEAR(above.distance(1), 7.0, 1e-15);

    // A plane tangent to a cylinder: no intersection, distances 0 and 2r.
    extrema_record tangent;
    ASSERT_EQ(calc.extrema(tangent.r, ground, VZ_cyl3(VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 1)), 2);
    EXPECT_FALSE(tangent.r.may_intersect);
    EXPECT_EQ(tangent.k1[0], 1);
    EXPECT_EQ(tangent.k2[1], 1);
    EXPECT_NEAR(tangent.distance(0), 0.0, 1e-15);
    EXPECT_NEAR(tangent.distance(1), 2.0, 1e-15);
    extrema_record cut;
    ASSERT_EQ(calc.extrema(cut.r, ground, VZ_cyl3(VZ_vec3(0, 0, 1 - 2e-6), VZ_vec3(1, 0, 0), 1)), 2);
    EXPECT_TRUE(cut.r.may_intersect);
    extrema_record oblique;
    EXPECT_EQ(calc.extrema(oblique.r, ground, VZ_cyl3(VZ_vec3(0, 0, 1), VZ_unit_vector(VZ_vec3(1, 0, 1)), 1)), 0);
    // The mirror.
    extrema_record mirror;
    ASSERT_EQ(calc.extrema(mirror.r, VZ_cyl3(VZ_vec3(0, 0, 3), VZ_vec3(1, 0, 0), 1), ground), 2);
    EXPECT_NEAR(mirror.p1[0].z, 2.0, 1e-15);
    EXPECT_NEAR(mirror.p2[0].z, 0.0, 1e-15);
}

TEST_F(PointExtrema, DegenerateFamilies)
{
    // Concentric spheres: whole spheres at distances |R1 - R2| and R1 + R2.
    extrema_record concentric;
    ASSERT_EQ(calc.extrema(concentric.r, VZ_sph3(VZ_vec3(1, 2, 3), 1), VZ_sph3(VZ_vec3(1, 2, 3), 3)), 2);
    EXPECT_EQ(concentric.k1[0], 2);
    EXPECT_NEAR(concentric.distance(0), 2.0, 1e-15);
    EXPECT_NEAR(concentric.distance(1), 4.0, 1e-15);

    // A line through a sphere's centre: a great circle of equal distance.
    extrema_record diameter;
    ASSERT_EQ(calc.extrema(diameter.r, VZ_sph3(VZ_vec3(0, 0, 0), 2), VZ_ray3(VZ_vec3(-5, 0, 0), VZ_vec3(1, 0, 0))),
              1);
    EXPECT_EQ(diameter.k1[0], 1);
    EXPECT_NEAR(diameter.distance(0), 2.0, 1e-15);

    // A line along a cylinder's axis: one entry of kinds (2, 1) at r.
    const VZ_cyl3 y(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 1.5);
    extrema_record along;
    ASSERT_EQ(calc.extrema(along.r, y, VZ_ray3(VZ_vec3(0, 0, 4), VZ_vec3(0, 0, -1))), 1);
    EXPECT_EQ(along.k1[0], 2);
    EXPECT_EQ(along.k2[0], 1);
    EXPECT_NEAR(along.distance(0), 1.5, 1e-15);
    // A line crossing the axis: the two points across both.
    extrema_record across;
    ASSERT_EQ(calc.extrema(across.r, y, VZ_ray3(VZ_vec3(-4, 0, 2), VZ_vec3(1, 0, 0))), 2);
    EXPECT_NEAR(across.distance(0), 1.5, 1e-15);
    EXPECT_TRUE(across.r.may_intersect);

    // Two equal coaxial cylinders: distances 0 and 2r, kinds (2, 2).
    extrema_record coaxial;
    ASSERT_EQ(calc.extrema(coaxial.r, y, VZ_cyl3(VZ_vec3(0, 0, 9), VZ_vec3(0, 0, -1), 1.5)), 2);
    EXPECT_EQ(coaxial.k1[0], 2);
    EXPECT_EQ(coaxial.k2[1], 2);
    EXPECT_NEAR(coaxial.distance(0), 0.0, 1e-15);
    EXPECT_NEAR(coaxial.distance(1), 3.0, 1e-15);
    // Parallel cylinders: four pairs of kind 1 along the common normal.
    extrema_record side;
    ASSERT_EQ(calc.extrema(side.r, y, VZ_cyl3(VZ_vec3(5, 0, 0), VZ_vec3(0, 0, 1), 1)), 4);
    EXPECT_EQ(side.k1[0], 1);
    EXPECT_NEAR(side.distance(0), 2.5, 1e-15);
    EXPECT_FALSE(side.r.may_intersect);
    // A sphere centred on the axis of a cylinder.
    extrema_record centred;
    ASSERT_EQ(calc.extrema(centred.r, y, VZ_sph3(VZ_vec3(0, 0, 3), 0.5)), 1);
    EXPECT_EQ(centred.k1[0], 1);
    EXPECT_NEAR(centred.distance(0), 1.0, 1e-15);
}

TEST_F(PointExtrema, RandomPairsAgainstSampling)
{
    SCOPED_TRACE("seed 4242");
    for (int i = 0; i < 16; ++i) {
        const VZ_sph3 s1(rng.point(3), rng.uniform(0.3, 2));
        const VZ_sph3 s2(rng.point(3), rng.uniform(0.3, 2));
        const VZ_cyl3 y1(rng.point(2), rng.unit(), rng.uniform(0.3, 1.5));
        const VZ_cyl3 y2(rng.point(2), rng.unit(), rng.uniform(0.3, 1.5));
        const VZ_ray3 l(rng.point(3), rng.unit());
        const VZ_pla3 p(rng.point(3), rng.unit());

        extrema_record ss;
        calc.extrema(ss.r, s1, s2);
        SCOPED_TRACE("ss");
        check.run(ss, shape::of(s1), shape::of(s2), s1.centre(), 0, 150);

        extrema_record ps;
        calc.extrema(ps.r, p, s1);
        SCOPED_TRACE("ps");
        check.run(ps, shape::of(p), shape::of(s1), s1.centre(), 0, 150, false);

        extrema_record sl;
        calc.extrema(sl.r, s1, l);
        SCOPED_TRACE("sl");
        check.run(sl, shape::of(s1), shape::of(l), s1.centre(), 8, 150, false);

        extrema_record ys;
        calc.extrema(ys.r, y1, s1);
        SCOPED_TRACE("ys");
        check.run(ys, shape::of(y1), shape::of(s1), s1.centre(), 0, 150, false);

        extrema_record yl;
        calc.extrema(yl.r, y1, l);
        VZ_vec3 qa;
        VZ_vec3 ql;
        calc.nearest_vec_to_ray(&qa, &ql, y1.axis(), l);
        SCOPED_TRACE("yl");
        check.run(yl, shape::of(y1), shape::of(l), ql, 8, 150, false);
        EXPECT_EQ(yl.r.count, 2);

        extrema_record yy;
        calc.extrema(yy.r, y1, y2);
        VZ_vec3 q1;
        VZ_vec3 q2;
        calc.nearest_vec_to_ray(&q1, &q2, y1.axis(), y2.axis());
        SCOPED_TRACE("yy");
        check.run(yy, shape::of(y1), shape::of(y2), q1, 6, 200);
        EXPECT_EQ(yy.r.count, 4);
        for (int k = 1; k < yy.r.count; ++k) {
            EXPECT_LE(yy.distance(k - 1), yy.distance(k));
        }

        // Mirrors give the same pairs with the sides exchanged.
        extrema_record sy;
        calc.extrema(sy.r, s1, y1);
        ASSERT_EQ(sy.r.count, ys.r.count);
        for (int k = 0; k < sy.r.count; ++k) {
            EXPECT_TRUE(near_vec(sy.p1[k], ys.p2[k], 0));
            EXPECT_TRUE(near_vec(sy.p2[k], ys.p1[k], 0));
        }
    }
    // Both separated and crossing pairs occurred.
    EXPECT_GT(check.minima_compared, 40) << check.minima_compared;
    EXPECT_GT(check.crossings_found, 10) << check.crossings_found;
}

}  // namespace
