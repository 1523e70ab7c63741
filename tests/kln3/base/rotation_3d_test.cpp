#include "kln3/base/rotation_3d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/base/temp_resolutions.h"

#include "geometry_fakes.h"

namespace {

constexpr double pi = 3.141592653589793;

class Rotation3d : public ::testing::Test {
protected:
    geometry_system sys;
    KLN3_g3_globals& g = sys.globals;

    static KLN3_rotation_3d about(const KLN3_dir_3d& u, double angle)
    {
        KLN3_rotation_3d r;
        r.set_rotation(nullptr, u, std::sin(angle), std::cos(angle));
        return r;
    }

    // Orthonormal columns and determinant +1, to a few rounding errors.
    static void expect_proper_rotation(const KLN3_rotation_3d& r, double tol)
    {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double dot = 0.0;
                for (int k = 0; k < 3; ++k)
                    dot += r(k, i) * r(k, j);
                EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, tol) << i << j;
            }
        const double det = r(0, 0) * (r(1, 1) * r(2, 2) - r(1, 2) * r(2, 1)) -
                           r(0, 1) * (r(1, 0) * r(2, 2) - r(1, 2) * r(2, 0)) +
                           r(0, 2) * (r(1, 0) * r(2, 1) - r(1, 1) * r(2, 0));
        EXPECT_NEAR(det, 1.0, tol);
    }

    static double max_difference(const KLN3_rotation_3d& a, const KLN3_rotation_3d& b)
    {
        double m = 0.0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m = std::max(m, std::fabs(a(i, j) - b(i, j)));
        return m;
    }

    // The rotation angle of r, from its trace.
    static double angle_of(const KLN3_rotation_3d& r)
    {
        const double c = (r(0, 0) + r(1, 1) + r(2, 2) - 1.0) / 2.0;
        return std::acos(std::max(-1.0, std::min(1.0, c)));
    }
};

// A positive angle about z turns x towards -y.
TEST_F(Rotation3d, SenseOfTheAxisAngleForm)
{
    KLN3_rotation_3d r;
    r.set_rotation(nullptr, KLN3_dir_3d::z_dir(), 1.0, 0.0);
    const KLN3_vec_3d x = r * KLN3_vec_3d(1.0, 0.0, 0.0);
    EXPECT_EQ(x.x(), 0.0);
    EXPECT_EQ(x.y(), -1.0);
    EXPECT_EQ(x.z(), 0.0);
    KLN3_rotation_3d scaled;
    scaled.set_rotation(nullptr, KLN3_dir_3d::z_dir(), 2.0, 0.0);  // sine and cosine rescaled
    EXPECT_EQ(max_difference(r, scaled), 0.0);
    // M v = c v + (1 - c)(u.v) u + s (v x u)
    const KLN3_dir_3d u = unit(1.0, 2.0, 2.0);
    const double t = 0.7;
    const KLN3_vec_3d v(0.3, -1.2, 2.0);
    const KLN3_vec_3d expected = std::cos(t) * v + (1.0 - std::cos(t)) * (v % u.vec_3d()) * u +
                                 std::sin(t) * (v * u.vec_3d());
    const KLN3_vec_3d got = about(u, t) * v;
    EXPECT_NEAR((got - expected).length(), 0.0, 1e-15);
}

TEST_F(Rotation3d, ComponentsRoundTripOverRandomAxesAndAngles)
{
    random_geometry rnd(1234567u);
    for (int i = 0; i < 300; ++i) {
        const KLN3_dir_3d u = rnd.direction();
        const double t = rnd.uniform(0.002, pi - 0.002);
        const KLN3_rotation_3d r = about(u, t);
        expect_proper_rotation(r, 4e-15);
        KLN3_dir_3d axis;
        double s = 0.0, c = 0.0;
        KLN3_rotation_3d::axis_status status;
        EXPECT_TRUE(r.rotation_components(g, &axis, &s, &c, false, &status));
        EXPECT_EQ(status, KLN3_rotation_3d::general);
        EXPECT_NEAR(s, std::sin(t), 1e-15);
        EXPECT_NEAR(c, std::cos(t), 1e-15);
        EXPECT_NEAR(dir_cos(axis, u), 1.0, 1e-14);
    }
}

TEST_F(Rotation3d, ComponentsOfDegenerateRotations)
{
    KLN3_dir_3d axis;
    double s = -1.0, c = -1.0;
    KLN3_rotation_3d::axis_status status;
    const KLN3_rotation_3d identity;
    EXPECT_FALSE(identity.rotation_components(g, &axis, &s, &c, false, &status));
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(c, 1.0);
    EXPECT_EQ(axis.z(), 1.0);
    EXPECT_EQ(status, KLN3_rotation_3d::identity);

    double flip[4][4] = {{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}};
    KLN3_rotation_3d half_turn;
    half_turn.set_rotation(flip);
    EXPECT_FALSE(half_turn.rotation_components(g, &axis, &s, &c, false, &status));
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(c, -1.0);
    EXPECT_EQ(axis.x(), 1.0);
    EXPECT_EQ(status, KLN3_rotation_3d::exact_half_turn);

    // Small angles: false, but the axis is still accurate.
    const KLN3_dir_3d u = unit(2.0, -1.0, 2.0);
    EXPECT_FALSE(about(u, 0.0005).rotation_components(g, &axis, &s, &c, false, &status));
    EXPECT_EQ(status, KLN3_rotation_3d::small_angle);
    EXPECT_NEAR(s, std::sin(0.0005), 1e-16);
    EXPECT_NEAR(dir_cos(axis, u), 1.0, 1e-12);

    // Near a half turn the axis comes from the symmetric part, with the sign
    // of the rotation.
    for (const KLN3_dir_3d& w : {u, -u, unit(0.1, 1.0, -0.3), unit(0.2, -0.1, -1.0)}) {
        const double t = pi - 0.0002;
        EXPECT_FALSE(about(w, t).rotation_components(g, &axis, &s, &c, false, &status));
        EXPECT_EQ(status, KLN3_rotation_3d::near_half_turn);
        EXPECT_NEAR(s, std::sin(t), 1e-15);
        EXPECT_NEAR(c, std::cos(t), 1e-15);
        EXPECT_NEAR(dir_cos(axis, w), 1.0, 1e-9);
    }
    EXPECT_TRUE(about(u, pi).am_i_a_flip_rotation(g, &axis));
    EXPECT_NEAR(std::fabs(dir_cos(axis, u)), 1.0, 1e-12);
    EXPECT_FALSE(about(u, 2.0).am_i_a_flip_rotation(g, &axis));
}

TEST_F(Rotation3d, CompositionAndInverse)
{
    random_geometry rnd(99u);
    for (int i = 0; i < 100; ++i) {
        KLN3_rotation_3d r;
        for (int k = 0; k < 20; ++k)
            r = about(rnd.direction(), rnd.uniform(-pi, pi)) * r;
        expect_proper_rotation(r, 1e-14);
        const KLN3_rotation_3d inv = r.inverse_rotation();
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b)
                EXPECT_NEAR(inv(a, b), r(b, a), 1e-14);  // the transpose
        EXPECT_LT(max_difference(r * inv, KLN3_rotation_3d()), 1e-14);
        EXPECT_NEAR(r.determinant(), 1.0, 1e-14);
    }
    // A * B applies B first.
    const KLN3_rotation_3d a = about(KLN3_dir_3d::z_dir(), pi / 2.0);
    const KLN3_rotation_3d b = about(KLN3_dir_3d::x_dir(), pi / 2.0);
    const KLN3_vec_3d v = (a * b) * KLN3_vec_3d(0.0, 1.0, 0.0);
    const KLN3_vec_3d w = a * (b * KLN3_vec_3d(0.0, 1.0, 0.0));
    EXPECT_EQ(v.x(), w.x());
    EXPECT_EQ(v.y(), w.y());
    EXPECT_EQ(v.z(), w.z());
    KLN3_rotation_3d c = b;
    a.apply(&c);
    EXPECT_EQ(max_difference(c, a * b), 0.0);
}

TEST_F(Rotation3d, ApplyingToDirectionsKeepsTheParallelClass)
{
    const KLN3_rotation_3d r = about(KLN3_dir_3d::z_dir(), 0.4);
    KLN3_dir_3d d(KLN3_dir_3d::x_dir(), 6, 7);
    r.apply(&d);
    EXPECT_EQ(d.par_class(), 6);
    EXPECT_EQ(d.dir_class(), -1);
    EXPECT_NEAR(d.y(), -std::sin(0.4), 1e-16);
    const KLN3_dir_3d fresh = r * KLN3_dir_3d(KLN3_dir_3d::x_dir(), 6, 7);
    EXPECT_EQ(fresh.par_class(), -1);
    KLN3_vec_3d p(1.0, 0.0, 5.0);
    r.apply(&p);
    EXPECT_EQ(p.z(), 5.0);
}

TEST_F(Rotation3d, RotationTakingOneDirectionOntoAnother)
{
    random_geometry rnd(4242u);
    for (int i = 0; i < 200; ++i) {
        const KLN3_dir_3d from = rnd.direction();
        const KLN3_dir_3d to = rnd.direction();
        KLN3_rotation_3d r;
        r.set_rotation(g, from, to, nullptr);
        expect_proper_rotation(r, 4e-15);
        EXPECT_NEAR(((r * from).vec_3d() - to.vec_3d()).length(), 0.0, 1e-15);
        // It turns about their common normal, which it leaves in place.
        const KLN3_dir_3d n = common_normal(g, to, from);
        EXPECT_NEAR(((r * n).vec_3d() - n.vec_3d()).length(), 0.0, 1e-15);
    }
    const KLN3_dir_3d from = unit(1.0, 2.0, 3.0);
    KLN3_rotation_3d same;
    same.set_rotation(g, from, from, nullptr);
    EXPECT_EQ(max_difference(same, KLN3_rotation_3d()), 0.0);

    // Opposite directions: a half turn about a direction perpendicular to
    // from, or about the axis given.
    KLN3_rotation_3d flip;
    flip.set_rotation(g, from, -from, nullptr);
    expect_proper_rotation(flip, 1e-15);
    EXPECT_NEAR(((flip * from).vec_3d() + from.vec_3d()).length(), 0.0, 1e-15);
    const KLN3_dir_3d o = orthogonal(g, from);
    EXPECT_NEAR(((flip * o).vec_3d() - o.vec_3d()).length(), 0.0, 1e-15);
    const KLN3_dir_3d axis = common_normal(g, from, KLN3_dir_3d::x_dir());
    flip.set_rotation(g, from, -from, &axis);
    EXPECT_NEAR(((flip * axis).vec_3d() - axis.vec_3d()).length(), 0.0, 1e-15);
    EXPECT_NEAR(((flip * from).vec_3d() + from.vec_3d()).length(), 0.0, 1e-15);
}

TEST_F(Rotation3d, RotationBetweenTwoFrames)
{
    const KLN3_dir_3d x = KLN3_dir_3d::x_dir(), y = KLN3_dir_3d::y_dir(), z = KLN3_dir_3d::z_dir();
    KLN3_rotation_3d r;
    r.set_rotation(g, x, y, y, z, z, x);
    EXPECT_NEAR(((r * x).vec_3d() - y.vec_3d()).length(), 0.0, 1e-15);
    EXPECT_NEAR(((r * y).vec_3d() - z.vec_3d()).length(), 0.0, 1e-15);
    EXPECT_NEAR(((r * z).vec_3d() - x.vec_3d()).length(), 0.0, 1e-15);

    random_geometry rnd(777u);
    for (int i = 0; i < 50; ++i) {
        const KLN3_rotation_3d a = about(rnd.direction(), rnd.uniform(-pi, pi));
        const KLN3_rotation_3d b = about(rnd.direction(), rnd.uniform(-pi, pi));
        KLN3_rotation_3d between;
        between.set_rotation(g, a * x, b * x, a * y, b * y, a * z, b * z);
        EXPECT_LT(max_difference(between * a, b), 1e-14);
        expect_proper_rotation(between, 1e-14);
    }
}

TEST_F(Rotation3d, ReflectionsAndThePointInversion)
{
    const KLN3_dir_3d n = unit(1.0, -2.0, 2.0);
    KLN3_rotation_3d mirror;
    mirror.set_reflection_axis(n);
    EXPECT_LT(max_difference(mirror.inverse_rotation(), mirror), 1e-15);
    EXPECT_NEAR(mirror.determinant(), 1.0, 1e-15);  // the absolute value
    EXPECT_LT(max_difference(mirror * mirror, KLN3_rotation_3d()), 1e-15);
    KLN3_dir_3d axis;
    EXPECT_TRUE(mirror.reflection_axis(g, &axis));
    EXPECT_NEAR(std::fabs(dir_cos(axis, n)), 1.0, 1e-15);
    EXPECT_FALSE(about(n, 1.0).reflection_axis(g, &axis));

    KLN3_rotation_3d inversion;
    inversion.set_anti_aligning_identity_rotation();
    EXPECT_EQ((inversion * KLN3_vec_3d(1.0, 2.0, 3.0)).z(), -3.0);
    EXPECT_LT(max_difference(inversion.inverse_rotation(), inversion), 1e-15);
    EXPECT_FALSE(inversion.reflection_axis(g, &axis));
    EXPECT_FALSE(inversion.am_i_identity_rotation(g, false, KLN3_current_accuracy()));
    EXPECT_FALSE(about(n, pi).am_i_identity_rotation(g, false, KLN3_current_accuracy()));
}

TEST_F(Rotation3d, IdentityTestAtTheAngularResolution)
{
    const double A = sys.A();
    int level = KLN3_current_accuracy::full;
    KLN3_current_accuracy acc(&level);
    const KLN3_rotation_3d identity;
    EXPECT_TRUE(identity.am_i_identity_rotation(g, true, acc));
    EXPECT_EQ(level, KLN3_current_accuracy::full);
    const KLN3_rotation_3d tiny = about(KLN3_dir_3d::z_dir(), 0.5 * A);
    EXPECT_TRUE(tiny.am_i_identity_rotation(g, false, acc));
    EXPECT_FALSE(tiny.am_i_identity_rotation(g, true, acc));
    EXPECT_FALSE(about(KLN3_dir_3d::z_dir(), 2.0 * A).am_i_identity_rotation(g, false, acc));
    // The poor flag compares the squared sums with the exact threshold itself.
    EXPECT_EQ(level, KLN3_current_accuracy::full);
    const KLN3_rotation_3d visible = about(KLN3_dir_3d::z_dir(), 1e-6);
    KLN3_temp_resolutions loose(g, 1e6);
    EXPECT_TRUE(visible.am_i_identity_rotation(g, false, acc));
    EXPECT_EQ(level, KLN3_current_accuracy::poor);
}

TEST_F(Rotation3d, EqualityAndRotatingTests)
{
    const KLN3_dir_3d u = unit(0.0, 1.0, 1.0);
    const KLN3_rotation_3d a = about(u, 1.0);
    EXPECT_TRUE(a.equal(g, about(u, 1.0 + 1e-6), 1e-5));
    EXPECT_FALSE(a.equal(g, about(u, 1.1), 1e-5));
    EXPECT_FALSE(a.equal(g, about(u, 1.0 + pi), 1e-5));  // half a turn apart
    EXPECT_TRUE(a.am_i_rotating(g, KLN3_dir_3d::x_dir()));
    EXPECT_FALSE(a.am_i_rotating(g, u));
}

TEST_F(Rotation3d, EulerAnglesAndArrays)
{
    const KLN3_rotation_3d r = about(KLN3_dir_3d::z_dir(), 0.25);
    double a = 0.0, b = 0.0, c = 0.0;
    r.euler_angles(&a, &b, &c);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
    EXPECT_NEAR(c, -0.25, 1e-16);

    double m[4][4];
    for (auto& row : m)
        for (double& e : row)
            e = 99.0;
    r.get_rotation(m);
    EXPECT_EQ(m[0][3], 99.0);  // the fourth column is left alone
    EXPECT_EQ(m[3][0], 99.0);
    KLN3_rotation_3d back;
    back.set_rotation(m);
    EXPECT_EQ(max_difference(back, r), 0.0);
}

TEST_F(Rotation3d, AverageOfTwoRotations)
{
    const KLN3_dir_3d z = KLN3_dir_3d::z_dir();
    KLN3_rotation_3d avg;
    avg.set_average_rotation(g, about(z, 0.2), about(z, 0.6));
    EXPECT_LT(max_difference(avg, about(z, 0.4)), 1e-15);

    // About different axes the result lies half way along the shortest path:
    // equally far from both, at half their distance.
    random_geometry rnd(31337u);
    for (int i = 0; i < 100; ++i) {
        const KLN3_rotation_3d a = about(rnd.direction(), rnd.uniform(-2.5, 2.5));
        const KLN3_rotation_3d b = about(rnd.direction(), rnd.uniform(-2.5, 2.5));
        avg.set_average_rotation(g, a, b);
        expect_proper_rotation(avg, 1e-14);
        const double whole = angle_of(a.inverse_rotation() * b);
        if (whole > pi - 0.01)
            continue;  // near a half turn apart the midpoint is ill-defined
        EXPECT_NEAR(angle_of(avg.inverse_rotation() * a), whole / 2.0, 1e-7);
        EXPECT_NEAR(angle_of(avg.inverse_rotation() * b), whole / 2.0, 1e-7);
    }
}

} // namespace
