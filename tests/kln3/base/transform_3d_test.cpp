#include "kln3/base/transform_3d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/base/pla_3d.h"
#include "kln3/base/temp_resolutions.h"

#include "geometry_fakes.h"

namespace {

constexpr double pi = 3.141592653589793;

class Transform3d : public ::testing::Test {
protected:
    geometry_system sys;
    KLN3_g3_globals& g = sys.globals;

    static KLN3_vec_3d image(const KLN3_transform_3d& t, const KLN3_vec_3d& p)
    {
        KLN3_vec_3d q = p;
        t.apply(&q);
        return q;
    }

    static double gap(const KLN3_vec_3d& a, const KLN3_vec_3d& b) { return (a - b).length(); }

    // A rigid transform keeps every distance and has a proper rotation.
    void expect_rigid(const KLN3_transform_3d& t, random_geometry& rnd, double tol)
    {
        for (int i = 0; i < 10; ++i) {
            const KLN3_vec_3d p = rnd.point(), q = rnd.point();
            EXPECT_NEAR(gap(image(t, p), image(t, q)), gap(p, q), tol);
        }
        const KLN3_rotation_3d& r = t.rotation();
        const double det = r(0, 0) * (r(1, 1) * r(2, 2) - r(1, 2) * r(2, 1)) -
                           r(0, 1) * (r(1, 0) * r(2, 2) - r(1, 2) * r(2, 0)) +
                           r(0, 2) * (r(1, 0) * r(2, 1) - r(1, 1) * r(2, 0));
        EXPECT_NEAR(det, 1.0, tol);
    }

    KLN3_transform_3d random_transform(random_geometry& rnd)
    {
        KLN3_transform_3d t;
        t.set_rotation(nullptr, rnd.point(), rnd.direction(), std::sin(rnd.uniform(-pi, pi)),
                       std::cos(rnd.uniform(-pi, pi)));
        t.then_translate(rnd.point());
        return t;
    }
};

TEST_F(Transform3d, ConstructionAndTranslations)
{
    const KLN3_transform_3d identity;
    EXPECT_EQ(identity.translation().length(), 0.0);
    const KLN3_transform_3d undefined(KLN3_UNINITIALISE);
    EXPECT_TRUE(std::isnan(undefined.translation().x()));
    EXPECT_EQ(undefined.rotation()(1, 1), 1.0);

    random_geometry rnd(5u);
    for (int i = 0; i < 50; ++i) {
        KLN3_transform_3d t = random_transform(rnd);
        const KLN3_vec_3d p1 = rnd.point(), p2 = rnd.point();
        t.set_translation(p1, p2);
        EXPECT_NEAR(gap(image(t, p1), p2), 0.0, 1e-14);
        t.set_stationary_point(p1);
        EXPECT_NEAR(gap(image(t, p1), p1), 0.0, 1e-14);
    }

    KLN3_transform_3d t;
    t.set_translation_only(KLN3_vec_3d(1.0, 2.0, 3.0));
    EXPECT_EQ(image(t, KLN3_vec_3d(1.0, 1.0, 1.0)).z(), 4.0);
    KLN3_vec_3d out;
    t.get_translation(&out);
    EXPECT_EQ(out.y(), 2.0);
    t.set_identity_translation();
    EXPECT_EQ(t.translation().length(), 0.0);
}

TEST_F(Transform3d, RotationAboutACentre)
{
    random_geometry rnd(8u);
    for (int i = 0; i < 100; ++i) {
        const KLN3_vec_3d centre = rnd.point();
        const KLN3_dir_3d from = rnd.direction(), to = rnd.direction();
        KLN3_transform_3d t;
        t.set_rotation(g, centre, from, to, nullptr);
        EXPECT_NEAR(gap(image(t, centre), centre), 0.0, 1e-14);
        EXPECT_NEAR(gap(image(t, centre + from.vec_3d()), centre + to.vec_3d()), 0.0, 1e-14);
        expect_rigid(t, rnd, 1e-13);

        // then_rotate on the identity is the same transform; a later
        // translation moves every image.
        KLN3_transform_3d u;
        u.then_rotate(g, centre, from, to, nullptr);
        const KLN3_vec_3d p = rnd.point();
        EXPECT_NEAR(gap(image(u, p), image(t, p)), 0.0, 1e-14);
        u.then_translate(KLN3_vec_3d(0.0, 0.0, 2.0));
        EXPECT_NEAR(gap(image(u, p), image(t, p) + KLN3_vec_3d(0.0, 0.0, 2.0)), 0.0, 1e-14);
    }

    // then_rotate applies after what the transform already does.
    KLN3_transform_3d t;
    t.set_translation_only(KLN3_vec_3d(1.0, 0.0, 0.0));
    t.then_rotate(g, KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::z_dir(), 1.0, 0.0);
    const KLN3_vec_3d q = image(t, KLN3_vec_3d(0.0, 0.0, 0.0));
    EXPECT_NEAR(q.x(), 0.0, 1e-16);
    EXPECT_NEAR(q.y(), -1.0, 1e-16);
}

TEST_F(Transform3d, CompositionInverseAndMirrors)
{
    random_geometry rnd(13u);
    for (int i = 0; i < 50; ++i) {
        const KLN3_transform_3d a = random_transform(rnd);
        const KLN3_transform_3d b = random_transform(rnd);
        const KLN3_vec_3d p = rnd.point();
        EXPECT_NEAR(gap(image(a * b, p), image(a, image(b, p))), 0.0, 1e-13);
        EXPECT_TRUE((a * a.inverse()).am_i_identity(g, false, KLN3_current_accuracy()));
        KLN3_transform_3d c = b;
        a.apply(&c);
        EXPECT_NEAR(gap(image(c, p), image(a * b, p)), 0.0, 0.0);
    }

    const KLN3_pla_3d plane(KLN3_vec_3d(1.0, 2.0, 3.0), unit(1.0, 1.0, 0.5));
    KLN3_transform_3d mirror;
    mirror.set_reflection_plane(plane);
    const KLN3_vec_3d p(4.0, -1.0, 0.0);
    const KLN3_vec_3d q = image(mirror, p);
    EXPECT_NEAR(gap(q, p.mirror(g, plane)), 0.0, 1e-14);
    EXPECT_NEAR(gap(image(mirror.inverse(), p), q), 0.0, 1e-14);  // its own inverse
    EXPECT_TRUE((mirror * mirror.inverse()).am_i_identity(g, false, KLN3_current_accuracy()));
}

TEST_F(Transform3d, ArraysRoundTrip)
{
    random_geometry rnd(21u);
    const KLN3_transform_3d t = random_transform(rnd);
    double m[4][4];
    t.get_transform(m);
    EXPECT_EQ(m[3][0], 0.0);
    EXPECT_EQ(m[3][1], 0.0);
    EXPECT_EQ(m[3][2], 0.0);
    EXPECT_EQ(m[3][3], 1.0);
    EXPECT_EQ(m[1][3], t.translation().y());
    KLN3_transform_3d back;
    m[3][0] = 5.0;  // row 3 is not read
    back.set_transform(m);
    const KLN3_vec_3d p = rnd.point();
    EXPECT_EQ(gap(image(back, p), image(t, p)), 0.0);
}

TEST_F(Transform3d, ListOfPointsIsTransformedInPlace)
{
    random_geometry rnd(34u);
    const KLN3_transform_3d t = random_transform(rnd);
    Orvane::kln3::utility::v1::vector<KLN3_vec_3d, 16> list(20);  // beyond the inline places
    for (int i = 0; i < 20; ++i)
        list[i] = KLN3_vec_3d(i, 2.0 * i, -i);
    t.apply(&list);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(gap(list[i], image(t, KLN3_vec_3d(i, 2.0 * i, -i))), 0.0);
}

TEST_F(Transform3d, IdentityTestsAtTheResolutionAndTheAccuracy)
{
    const double L = sys.L();
    int level = KLN3_current_accuracy::full;
    KLN3_current_accuracy acc(&level);
    KLN3_transform_3d t;
    t.set_translation_only(KLN3_vec_3d(0.0, 0.9 * L, 0.0));
    EXPECT_TRUE(t.am_i_identity_translation(g, false, acc));
    // The poor flag compares the squared length with lambda itself.
    EXPECT_EQ(level, KLN3_current_accuracy::full);
    EXPECT_FALSE(t.am_i_identity_translation(g, true, acc));  // lambda < 0.9 L
    EXPECT_TRUE(t.am_i_identity(g, false, KLN3_current_accuracy()));
    t.set_translation_only(KLN3_vec_3d(0.0, L, 0.0));
    EXPECT_FALSE(t.am_i_identity_translation(g, false, acc));
    t.set_translation_only(KLN3_vec_3d(0.0, 0.5 * sys.lambda(), 0.0));
    EXPECT_TRUE(t.am_i_identity_translation(g, true, acc));
    {
        KLN3_temp_resolutions coarse(g, 1e6);  // L = 0.01, lambda unchanged
        t.set_translation_only(KLN3_vec_3d(0.0, 1e-3, 0.0));
        EXPECT_TRUE(t.am_i_identity_translation(g, false, acc));
        EXPECT_EQ(level, KLN3_current_accuracy::poor);
    }

    KLN3_vec_3d out(9.0, 9.0, 9.0);
    t.set_translation_only(KLN3_vec_3d(1.0, 2.0, 3.0));
    EXPECT_TRUE(t.am_i_translation_only(g, &out, false, KLN3_current_accuracy()));
    EXPECT_EQ(out.z(), 3.0);
    EXPECT_FALSE(t.am_i_identity(g, false, KLN3_current_accuracy()));
    KLN3_transform_3d r;
    r.set_rotation(nullptr, KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::x_dir(), 0.5, 0.5);
    out = KLN3_vec_3d(9.0, 9.0, 9.0);
    EXPECT_FALSE(r.am_i_translation_only(g, &out, false, KLN3_current_accuracy()));
    EXPECT_EQ(out.x(), 9.0);
}

TEST_F(Transform3d, IdenticalAndEqualTransforms)
{
    random_geometry rnd(55u);
    const KLN3_transform_3d a = random_transform(rnd);
    KLN3_transform_3d b = a;
    EXPECT_TRUE(a.am_i_identical(g, &b, true));
    b.then_translate(KLN3_vec_3d(0.5 * sys.L(), 0.0, 0.0));
    EXPECT_TRUE(a.am_i_identical(g, &b, false));
    EXPECT_FALSE(a.am_i_identical(g, &b, true));
    EXPECT_TRUE(a.equal(g, &b, 1e-6, 1e-6));
    b.then_translate(KLN3_vec_3d(0.0, 1e-3, 0.0));
    EXPECT_FALSE(a.equal(g, &b, 1e-6, 1e-6));
    EXPECT_TRUE(a.equal(g, &b, 1e-2, 1e-6));
}

TEST_F(Transform3d, PointOnTheAxisAndScrewDecomposition)
{
    KLN3_transform_3d shift;
    shift.set_translation_only(KLN3_vec_3d(1.0, 2.0, 3.0));
    KLN3_vec_3d p(7.0, 7.0, 7.0);
    EXPECT_FALSE(shift.invariant_position(g, &p));
    EXPECT_EQ(p.x(), 7.0);

    const KLN3_vec_3d centre(1.0, 2.0, 0.0);
    KLN3_transform_3d quarter;
    quarter.set_rotation(nullptr, centre, KLN3_dir_3d::z_dir(), 1.0, 0.0);
    ASSERT_TRUE(quarter.invariant_position(g, &p));
    EXPECT_NEAR(gap(p, centre), 0.0, 1e-15);

    KLN3_transform_3d screw = quarter;
    screw.then_translate(KLN3_vec_3d(0.0, 0.0, 3.0));
    KLN3_dir_3d axis;
    double angle = 0.0;
    KLN3_vec_3d shift_out;
    ASSERT_TRUE(screw.decompose_transform(g, &p, &axis, &angle, &shift_out));
    EXPECT_NEAR(gap(p, centre), 0.0, 1e-15);
    EXPECT_NEAR(std::fabs(axis.z()), 1.0, 1e-15);
    EXPECT_NEAR(std::fabs(angle), pi / 2.0, 1e-15);
    EXPECT_NEAR(gap(shift_out, KLN3_vec_3d(0.0, 0.0, 3.0)), 0.0, 1e-15);

    // Random screws: rotating about the found line and shifting along it
    // reproduces the transform.
    random_geometry rnd(89u);
    for (int i = 0; i < 50; ++i) {
        const KLN3_transform_3d t = random_transform(rnd);
        if (!t.decompose_transform(g, &p, &axis, &angle, &shift_out))
            continue;
        KLN3_transform_3d rebuilt;
        rebuilt.set_rotation(nullptr, p, axis, std::sin(angle), std::cos(angle));
        rebuilt.then_translate(shift_out);
        const KLN3_vec_3d q = rnd.point();
        EXPECT_NEAR(gap(image(rebuilt, q), image(t, q)), 0.0, 1e-12);
        EXPECT_NEAR(KLN3_cross_length(shift_out, axis.vec_3d()), 0.0, 1e-12);
    }
}

TEST_F(Transform3d, MirrorPlaneIsFoundAgain)
{
    random_geometry rnd(144u);
    for (int i = 0; i < 50; ++i) {
        const KLN3_pla_3d q(rnd.point(), rnd.direction());
        KLN3_transform_3d mirror;
        mirror.set_reflection_plane(q);
        KLN3_pla_3d found;
        ASSERT_TRUE(mirror.reflection_plane(g, &found));
        EXPECT_NEAR(std::fabs(dir_cos(found.direction(), q.direction())), 1.0, 1e-14);
        EXPECT_NEAR(q.distance_to_vec(g, found.base_point()), 0.0, 1e-12);
    }
    KLN3_pla_3d unused;
    EXPECT_FALSE(KLN3_transform_3d().reflection_plane(g, &unused));
}

TEST_F(Transform3d, Averages)
{
    KLN3_transform_3d a, b;
    a.set_rotation(nullptr, KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::z_dir(), std::sin(0.2),
                   std::cos(0.2));
    a.then_translate(KLN3_vec_3d(2.0, 0.0, 0.0));
    b.set_rotation(nullptr, KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::z_dir(), std::sin(0.6),
                   std::cos(0.6));
    b.then_translate(KLN3_vec_3d(0.0, 4.0, 0.0));
    KLN3_transform_3d avg;
    avg.set_average(g, a, b);
    EXPECT_EQ(avg.translation().x(), 1.0);
    EXPECT_EQ(avg.translation().y(), 2.0);
    EXPECT_NEAR(avg.rotation()(0, 1), std::sin(0.4), 1e-15);

    KLN3_transform_3d list[3] = {a, b, a};
    avg.set_average(3, list);  // a list average is not computed
    EXPECT_TRUE(avg.am_i_identity(g, true, KLN3_current_accuracy()));
    avg = a;
    avg.set_average_translation(a, b);
    EXPECT_EQ(avg.translation().y(), 2.0);
    EXPECT_EQ(avg.rotation()(0, 1), a.rotation()(0, 1));
}

TEST_F(Transform3d, FindTransformFromPointsAndFrames)
{
    random_geometry rnd(233u);
    for (int i = 0; i < 100; ++i) {
        const KLN3_vec_3d p1 = rnd.point(), p2 = rnd.point();
        const KLN3_dir_3d d1 = rnd.direction(), d2 = rnd.direction();
        KLN3_transform_3d t(KLN3_UNINITIALISE);
        KLN3_find_transform(g, &t, p1, d1, p2, d2, nullptr);
        EXPECT_NEAR(gap(image(t, p1), p2), 0.0, 1e-13);
        KLN3_dir_3d d = d1;
        t.apply_rotation(&d);
        EXPECT_NEAR(dir_cos(d, d2), 1.0, 1e-15);
        expect_rigid(t, rnd, 1e-12);

        // A frame and its image under a random transform give that transform.
        const KLN3_transform_3d truth = random_transform(rnd);
        KLN3_dir_3d a2, a3;
        KLN3_orthogonal_pair(g, d1, &a2, &a3);
        KLN3_dir_3d b1 = d1, b2 = a2, b3 = a3;
        truth.apply_rotation(&b1);
        truth.apply_rotation(&b2);
        truth.apply_rotation(&b3);
        KLN3_transform_3d found;
        KLN3_find_transform(g, &found, p1, d1, a2, a3, image(truth, p1), b1, b2, b3);
        const KLN3_vec_3d q = rnd.point();
        EXPECT_NEAR(gap(image(found, q), image(truth, q)), 0.0, 1e-12);
        expect_rigid(found, rnd, 1e-12);
    }
    KLN3_transform_3d t;
    KLN3_find_transform(&t, KLN3_vec_3d(1.0, 1.0, 1.0), KLN3_vec_3d(2.0, 3.0, 4.0));
    EXPECT_EQ(t.translation().z(), 3.0);
    EXPECT_TRUE(t.am_i_translation_only(g, nullptr, true, KLN3_current_accuracy()));
}

// Assigning a transform with globals overwrites the context the target
// refers to, so every holder of that context sees the new resolutions.
TEST_F(Transform3d, TransformWithGlobalsAssignmentAndEquality)
{
    geometry_system other_sys;
    other_sys.globals.set_resolutions(1e-6, 100.0);
    KLN3_transform_3d_with_globals mine(g);
    const KLN3_transform_3d_with_globals theirs(other_sys.globals);
    mine = theirs;
    EXPECT_EQ(g.resabs(), 1e-6);
    EXPECT_EQ(&mine.globals(), &g);

    geometry_system s2;
    KLN3_transform_3d_with_globals a(s2.globals);
    KLN3_transform_3d_with_globals b(s2.globals);
    EXPECT_TRUE(a == b);
    b.transform().then_translate(KLN3_vec_3d(0.5 * s2.lambda(), 0.0, 0.0));
    EXPECT_TRUE(a == b);
    b.transform().then_translate(KLN3_vec_3d(s2.lambda(), 0.0, 0.0));
    EXPECT_FALSE(a == b);
    KLN3_transform_3d_with_globals c(s2.globals, KLN3_UNINITIALISE);
    c.transform().set_rotation(nullptr, KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::z_dir(), 1e-14,
                               1.0);
    c.transform().set_identity_translation();
    EXPECT_FALSE(a == c);  // beyond the exact angular threshold
}

} // namespace
