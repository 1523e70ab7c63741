// Rigid transforms: composition, inversion, rigidity, the identity and
// translation tests at the resolution's tolerances, the rotation
// convention, and the flags that each setter writes.

#include "v6n/geometry/transforms/transform3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"

namespace {

using v6n_test::near_vec;

constexpr double pi = std::numbers::pi;

VZ_vec3 applied(const VZ_transform3& t, VZ_vec3 p)
{
    t.apply(&p);
    return p;
}

VZ_vec3 rotated(const VZ_transform3& t, VZ_vec3 v, bool flip = false)
{
    t.apply_rotation(&v, flip);
    return v;
}

double entry(const VZ_transform3& t, int i, int j)
{
    return t.values()[4 * i + j];
}

// A random rigid motion: a rotation about a random axis through a random
// centre, then a random translation.
VZ_transform3 random_motion(v6n_test::random_source& rnd)
{
    VZ_transform3 t;
    const double angle = rnd.uniform(-pi, pi);
    t.set_rotation(rnd.point(10.0), rnd.unit(), std::sin(angle), std::cos(angle));
    t.then_translate(rnd.point(10.0));
    return t;
}

class TransformTest : public ::testing::Test {
protected:
    VZ_resolution res;
};

TEST_F(TransformTest, DefaultIsLogicalIdentityAndNullCountsAsIdentity)
{
    const VZ_transform3 t;
    EXPECT_TRUE(t.am_i_logical_identity());
    EXPECT_FALSE(t.is_reflection());
    EXPECT_TRUE(VZ_transform3::is_identity(nullptr));
    EXPECT_TRUE(VZ_transform3::is_identity(&t));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(entry(t, i, j), i == j ? 1.0 : 0.0);
    const VZ_transform3 from_null(nullptr, true);
    EXPECT_TRUE(from_null.am_i_logical_identity());
}

TEST_F(TransformTest, RotationFromXTowardsYFollowsTheClockwiseConvention)
{
    VZ_transform3 t;
    t.set_rotation(VZ_vec3(), VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0), &res, nullptr);
    const double expected[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(entry(t, i, j), expected[i][j], 1e-15) << i << "," << j;
    EXPECT_TRUE(near_vec(applied(t, VZ_vec3(1, 0, 0)), VZ_vec3(0, 1, 0), 1e-15));
    EXPECT_FALSE(t.am_i_logical_identity());
    EXPECT_FALSE(t.is_reflection());

    // The pure rotation turns by atan2(s, c) clockwise seen from the tip of
    // k: about +z by +pi/2 it takes x to -y.
    VZ_transform3 q;
    q.set_pure_rotation(VZ_vec3(0, 0, 1), 1.0, 0.0);
    EXPECT_TRUE(near_vec(applied(q, VZ_vec3(1, 0, 0)), VZ_vec3(0, -1, 0), 1e-15));
}

TEST_F(TransformTest, RotationBetweenAlignedVectorsLeavesTheTransformExactly)
{
    VZ_transform3 t;
    t.set_translation(VZ_vec3(1, 2, 3));
    const VZ_transform3 before = t;
    const VZ_vec3 v = VZ_unit_vector(VZ_vec3(1, 2, 2));
    t.set_rotation(VZ_vec3(5, 5, 5), v, v, &res, nullptr);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(t.values()[k], before.values()[k]);
    EXPECT_EQ(t.am_i_logical_identity(), before.am_i_logical_identity());
    t.then_rotate(VZ_vec3(5, 5, 5), v, v, &res, nullptr);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(t.values()[k], before.values()[k]);
}

TEST_F(TransformTest, HalfTurnUsesFallbackOrCanonicalPerpendicular)
{
    const VZ_vec3 from(1, 0, 0);
    const VZ_vec3 to(-1, 0, 0);
    VZ_transform3 t;
    VZ_vec3 fallback(0, 0, 1);
    t.set_rotation(VZ_vec3(), from, to, &res, &fallback);
    EXPECT_TRUE(near_vec(applied(t, from), to, 1e-15));
    EXPECT_TRUE(near_vec(applied(t, fallback), fallback, 1e-15));

    VZ_transform3 u;
    u.set_rotation(VZ_vec3(), from, to, &res, nullptr);
    EXPECT_TRUE(near_vec(applied(u, from), to, 1e-15));
    EXPECT_TRUE(near_vec(applied(u, !from), !from, 1e-15));
}

TEST_F(TransformTest, RotationAboutALineKeepsTheLineFixed)
{
    VZ_transform3 t;
    const VZ_vec3 centre(1, -2, 4);
    const VZ_vec3 k = VZ_unit_vector(VZ_vec3(1, 1, 1));
    t.set_rotation(centre, k, std::sin(0.7), std::cos(0.7));
    EXPECT_TRUE(near_vec(applied(t, centre), centre, 1e-14));
    EXPECT_TRUE(near_vec(applied(t, centre + 3.0 * k), centre + 3.0 * k, 1e-14));
    EXPECT_TRUE(t.is_rigid(1e-12));
}

TEST_F(TransformTest, ThenRotateClearsFlagsAndComposesOnTheLeft)
{
    VZ_transform3 t;
    ASSERT_TRUE(t.am_i_logical_identity());
    t.then_rotate(VZ_vec3(), VZ_vec3(0, 0, 1), 0.0, 1.0, &res);
    EXPECT_FALSE(t.am_i_logical_identity());
    EXPECT_FALSE(t.is_reflection());
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(entry(t, i, j), i == j ? 1.0 : 0.0);

    // this := Q . this, with (s, c) normalised first.
    VZ_transform3 u;
    u.set_translation(VZ_vec3(1, 0, 0));
    u.then_rotate(VZ_vec3(), VZ_vec3(0, 0, 1), 2.0, 0.0, &res);
    EXPECT_TRUE(near_vec(applied(u, VZ_vec3()), VZ_vec3(0, -1, 0), 1e-15));
}

TEST_F(TransformTest, SetTranslationKeepsAStaleReflectionFlag)
{
    double m[4][4] = {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    VZ_transform3 t(m);
    EXPECT_TRUE(t.is_reflection());
    EXPECT_FALSE(t.am_i_logical_identity());
    t.set_translation(VZ_vec3(1, 1, 1));
    EXPECT_TRUE(t.is_reflection());
    EXPECT_FALSE(t.check_for_reflection());
}

TEST_F(TransformTest, IdentityTestExaminesOnlyTheUpperTriangleAndTheDiagonalSign)
{
    double m[4][4] = {{1, 0, 0, 0}, {0.5, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    EXPECT_TRUE(VZ_transform3(m).am_i_identity(&res));

    m[1][0] = 0;
    m[0][1] = 2e-15;  // above smallest_delta
    EXPECT_FALSE(VZ_transform3(m).am_i_identity(&res));
    m[0][1] = 0.5e-15;
    EXPECT_TRUE(VZ_transform3(m).am_i_identity(&res));

    // A half turn about z has no sine terms but a negative diagonal.
    double h[4][4] = {{-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    EXPECT_FALSE(VZ_transform3(h).am_i_identity(&res));

    // Translations are measured against linear_accuracy (measured size x
    // smallest_delta), not resabs.
    VZ_transform3 t;
    t.set_translation(VZ_vec3(0.9e-15, 0, 0));
    EXPECT_TRUE(t.am_i_identity(&res));
    t.set_translation(VZ_vec3(1.1e-15, 0, 0));
    EXPECT_FALSE(t.am_i_identity(&res));
    res.set_measured_size(100.0);
    EXPECT_TRUE(t.am_i_identity(&res));
}

TEST_F(TransformTest, ComponentsOfAHalfTurnAndTranslationTest)
{
    double h[4][4] = {{-1, 0, 0, 3}, {0, -1, 0, 4}, {0, 0, 1, 5}, {0, 0, 0, 1}};
    const VZ_transform3 t(h);
    VZ_vec3 translation;
    VZ_vec3 axis;
    double s = 9.0;
    double c = 9.0;
    t.components(&translation, &axis, &s, &c, &res);
    EXPECT_EQ(c, -1.0);
    EXPECT_EQ(s, 0.0);
    EXPECT_TRUE(near_vec(axis, VZ_vec3(0, 0, 1), 1e-15));
    EXPECT_TRUE(near_vec(translation, VZ_vec3(3, 4, 5), 0.0));

    VZ_vec3 moved;
    EXPECT_TRUE(t.am_i_translation(&moved, &res));
    EXPECT_TRUE(near_vec(moved, VZ_vec3(3, 4, 5), 0.0));

    // A half turn about an axis with mixed signs is recovered up to sense.
    const VZ_vec3 k = VZ_unit_vector(VZ_vec3(1, -2, 3));
    VZ_transform3 u;
    u.set_pure_rotation(k, 0.0, -1.0);
    u.components(&translation, &axis, &s, &c, &res);
    EXPECT_NEAR(std::fabs(axis.dot(k)), 1.0, 1e-14);
}

TEST_F(TransformTest, ComponentsRecoverAxisAndSineOfRotations)
{
    v6n_test::random_source rnd(20261217u);
    SCOPED_TRACE("seed 20261217");
    for (int n = 0; n < 200; ++n) {
        const VZ_vec3 k = rnd.unit();
        const double angle = rnd.uniform(0.01, pi - 0.01);
        VZ_transform3 t;
        t.set_pure_rotation(k, std::sin(angle), std::cos(angle));
        VZ_vec3 translation;
        VZ_vec3 axis;
        double s = 0.0;
        double c = 0.0;
        t.components(&translation, &axis, &s, &c, &res);
        EXPECT_TRUE(near_vec(axis, k, 1e-12));
        EXPECT_NEAR(s, std::sin(angle), 1e-12);
        EXPECT_NEAR(c, std::cos(angle), 1e-12);
        VZ_vec3 moved;
        EXPECT_FALSE(t.am_i_translation(&moved, &res));
    }
    VZ_transform3 none;
    none.set_translation(VZ_vec3(1, 2, 3));
    VZ_vec3 axis;
    double s = 1.0;
    EXPECT_FALSE(none.sine_about_axis(&axis, &s, &res));
    EXPECT_EQ(s, 0.0);
}

TEST_F(TransformTest, RandomMotionsStayRigidAndInvertBothWays)
{
    v6n_test::random_source rnd(4711u);
    SCOPED_TRACE("seed 4711");
    for (int n = 0; n < 200; ++n) {
        const VZ_transform3 a = random_motion(rnd);
        const VZ_transform3 b = random_motion(rnd);
        EXPECT_TRUE(a.is_rigid(1e-12));

        const VZ_vec3 p = rnd.point(50.0);
        // Composition: (a . b) p = a (b p).
        VZ_transform3 ab = b;
        a.apply(&ab);
        EXPECT_TRUE(ab.is_rigid(1e-12));
        EXPECT_TRUE(near_vec(applied(ab, p), applied(a, applied(b, p)), 1e-11));

        // The transpose inverse and the full inverse agree for a rigid motion.
        VZ_vec3 back = applied(a, p);
        a.apply_inverse(&back);
        EXPECT_TRUE(near_vec(back, p, 1e-11));
        const VZ_transform3 inv(&a, true);
        EXPECT_TRUE(near_vec(applied(inv, applied(a, p)), p, 1e-11));

        // a^-1 . (a . b) is b, and the same-transform test sees it.
        VZ_transform3 undone = ab;
        a.apply_inverse(&undone);
        EXPECT_TRUE(near_vec(applied(undone, p), applied(b, p), 1e-11));

        // Frame change: a^-1 . b . a.
        VZ_transform3 framed = b;
        a.apply_inverse_frame_change(&framed, &res);
        EXPECT_TRUE(near_vec(applied(framed, p), applied(inv, applied(b, applied(a, p))), 1e-10));

        // Directions turn by R and back by the inverse rotation.
        const VZ_vec3 d = rnd.unit();
        VZ_vec3 dd = rotated(a, d);
        a.apply_inverse_rotation(&dd, false);
        EXPECT_TRUE(near_vec(dd, d, 1e-13));
    }
}

TEST_F(TransformTest, SameTransformWithinTheResolution)
{
    VZ_transform3 a;
    a.set_rotation(VZ_vec3(1, 2, 3), VZ_unit_vector(VZ_vec3(0, 1, 1)), std::sin(1.0), std::cos(1.0));
    VZ_transform3 b = a;
    EXPECT_TRUE(a.same_transform(&a, &res));
    EXPECT_TRUE(a.same_transform(&b, &res));
    b.then_translate(VZ_vec3(0, 0, 1e-6));
    EXPECT_FALSE(a.same_transform(&b, &res));
    const VZ_transform3 i1;
    const VZ_transform3 i2;
    EXPECT_TRUE(i1.same_transform(&i2, &res));
}

TEST_F(TransformTest, ScaledTransformIsUndoneOnlyByTheFullInverse)
{
    VZ_transform3 t;
    t.set_rotation(VZ_vec3(), VZ_vec3(0, 0, 1), std::sin(0.3), std::cos(0.3));
    t.then_translate(VZ_vec3(1, 2, 3));
    t.scale_affine_matrix(2.0);
    EXPECT_FALSE(t.is_rigid(1e-9));
    const VZ_vec3 p(0.5, -1, 2);
    VZ_vec3 q = applied(t, p);
    t.apply_inverse(&q);
    EXPECT_FALSE(near_vec(q, p, 1e-6));

    VZ_transform3 m;
    m.set_translation(p);
    VZ_transform3 tm = m;
    t.apply(&tm);
    t.apply_inverse(&tm);
    EXPECT_TRUE(near_vec(applied(tm, VZ_vec3()), p, 1e-13));

    VZ_vec3 v(0, 1, 0);
    t.apply_rotation(&v, false);
    t.apply_inverse_rotation(&v, false);
    EXPECT_TRUE(near_vec(v, VZ_vec3(0, 1, 0), 1e-14));
}

TEST_F(TransformTest, ReflectionFlagsAndFlippedDirections)
{
    const VZ_vec3 axes[3] = {VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0), VZ_vec3(0, 0, -1)};
    VZ_transform3 t;
    t.set_transform(axes, VZ_vec3(0, 0, 7));
    EXPECT_TRUE(t.is_reflection());
    EXPECT_TRUE(t.is_rigid(1e-15));  // a reflection of unit columns is rigid
    EXPECT_TRUE(near_vec(rotated(t, VZ_vec3(0, 0, 1), true), VZ_vec3(0, 0, 1), 0.0));
    EXPECT_TRUE(near_vec(rotated(t, VZ_vec3(0, 0, 1), false), VZ_vec3(0, 0, -1), 0.0));
    VZ_vec3 v(1, 0, 0);
    t.apply_inverse_rotation(&v, true);
    EXPECT_TRUE(near_vec(v, VZ_vec3(-1, 0, 0), 0.0));
    const VZ_transform3 inv(&t, true);
    EXPECT_TRUE(inv.is_reflection());
    EXPECT_FALSE(inv.am_i_logical_identity());
}

TEST_F(TransformTest, ColumnsAreTheImagesOfTheAxes)
{
    const VZ_vec3 axes[3] = {VZ_vec3(0, 1, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0)};
    VZ_transform3 t;
    t.set_transform(axes, VZ_vec3(1, 2, 3));
    EXPECT_TRUE(near_vec(rotated(t, VZ_vec3(1, 0, 0)), axes[0], 0.0));
    EXPECT_TRUE(near_vec(rotated(t, VZ_vec3(0, 1, 0)), axes[1], 0.0));
    EXPECT_TRUE(near_vec(applied(t, VZ_vec3()), VZ_vec3(1, 2, 3), 0.0));
    EXPECT_FALSE(t.is_reflection());
    double out[4][4];
    t.output(out);
    EXPECT_EQ(out[3][3], 1.0);
    EXPECT_EQ(out[0][2], 1.0);  // column 2 is the image of z
}

TEST_F(TransformTest, PartialSettersTouchOnlyTheirPart)
{
    VZ_transform3 src;
    src.set_rotation(VZ_vec3(), VZ_vec3(1, 0, 0), std::sin(0.5), std::cos(0.5));
    src.then_translate(VZ_vec3(4, 5, 6));

    VZ_transform3 t;
    t.set_translation(VZ_vec3(-1, -1, -1));
    t.set_rotation(&src);
    EXPECT_TRUE(near_vec(applied(t, VZ_vec3()), VZ_vec3(-1, -1, -1), 0.0));
    EXPECT_TRUE(near_vec(rotated(t, VZ_vec3(0, 1, 0)), rotated(src, VZ_vec3(0, 1, 0)), 0.0));

    t.set_translation(&src);
    EXPECT_TRUE(near_vec(applied(t, VZ_vec3()), VZ_vec3(4, 5, 6), 0.0));

    t.remove_rotational();
    EXPECT_TRUE(near_vec(rotated(t, VZ_vec3(0, 1, 0)), VZ_vec3(0, 1, 0), 0.0));
    EXPECT_TRUE(near_vec(applied(t, VZ_vec3()), VZ_vec3(4, 5, 6), 0.0));

    VZ_transform3 a;
    a.set_translation(VZ_vec3(2, 0, 0));
    VZ_transform3 b;
    b.set_translation(VZ_vec3(0, 4, 0));
    t.set_average_translation(&a, &b);
    EXPECT_TRUE(near_vec(applied(t, VZ_vec3()), VZ_vec3(1, 2, 0), 0.0));
}

TEST_F(TransformTest, CheckFindsAnyEntryAtLeastTheGivenSize)
{
    double m[4][4] = {{1e-9, 0, 0, 5}, {0, 1e-9, 0, 5}, {0, 0, 1e-9, 5}, {0, 0, 0, 1}};
    EXPECT_FALSE(VZ_transform3(m).check(1e-8));
    EXPECT_TRUE(VZ_transform3(m).check(1e-9));  // not strictly below
}

TEST_F(TransformTest, AverageLiesHalfWayBetweenTwoPlacements)
{
    v6n_test::random_source rnd(90210u);
    SCOPED_TRACE("seed 90210");
    for (int n = 0; n < 100; ++n) {
        // Rotations about different axes: the midpoint must be equidistant
        // from both and rotate each onto the other by the same half turn.
        VZ_transform3 a;
        a.set_pure_rotation(rnd.unit(), std::sin(0.8), std::cos(0.8));
        a.then_translate(rnd.point(5.0));
        VZ_transform3 b;
        b.set_pure_rotation(rnd.unit(), std::sin(-0.6), std::cos(-0.6));
        b.then_translate(rnd.point(5.0));

        VZ_transform3 mid;
        mid.set_average(&a, &b, &res);
        EXPECT_TRUE(mid.is_rigid(1e-12));

        auto angle_between = [&](const VZ_transform3& x, const VZ_transform3& y) {
            VZ_transform3 rel(&y, true);
            x.apply(&rel);
            rel.set_translation(VZ_vec3());
            VZ_vec3 tr;
            VZ_vec3 k;
            double s = 0.0;
            double c = 0.0;
            rel.components(&tr, &k, &s, &c, &res);
            return std::atan2(s, c);
        };
        const double whole = angle_between(a, b);
        EXPECT_NEAR(angle_between(a, mid), whole / 2.0, 1e-10);
        EXPECT_NEAR(angle_between(mid, b), whole / 2.0, 1e-10);

        const VZ_vec3 t_mid = applied(mid, VZ_vec3());
        EXPECT_TRUE(near_vec(t_mid, 0.5 * (applied(a, VZ_vec3()) + applied(b, VZ_vec3())), 1e-12));
        EXPECT_FALSE(mid.am_i_logical_identity());
    }
}

}  // namespace
