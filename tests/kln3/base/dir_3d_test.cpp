#include "kln3/base/dir_3d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/base/reference_directions.h"
#include "kln3/place/perpendicular_table.h"

#include "geometry_fakes.h"

namespace {

constexpr double pi = 3.141592653589793;

class Dir3d : public ::testing::Test {
protected:
    geometry_system sys;
    KLN3_g3_globals& g = sys.globals;
    int level = KLN3_current_accuracy::full;
    KLN3_current_accuracy acc{&level};

    // A unit direction at angle t from x, in the xy plane.
    static KLN3_dir_3d at_angle(double t) { return unit(std::cos(t), std::sin(t), 0.0); }
};

TEST_F(Dir3d, DefaultIsUndefinedWithoutClasses)
{
    const KLN3_dir_3d d;
    EXPECT_EQ(bits_of(d.x()), 0x7ff8000000000000u);
    EXPECT_EQ(d.par_class(), -1);
    EXPECT_EQ(d.dir_class(), -1);
    EXPECT_FALSE(d.defined());
    EXPECT_EQ(KLN3_dir_3d::x_dir().x(), 1.0);
    EXPECT_EQ(KLN3_dir_3d::y_dir().y(), 1.0);
    EXPECT_EQ(KLN3_dir_3d::z_dir().z(), 1.0);
    EXPECT_EQ(KLN3_dir_3d::z_dir().par_class(), -1);
}

// Assignment keeps the target's parallel class when the source has none;
// copying keeps the source's classes as they are.
TEST_F(Dir3d, AssignmentAndCopyRulesForClasses)
{
    const KLN3_dir_3d classless(KLN3_dir_3d::y_dir(), -1, 4);
    KLN3_dir_3d target(KLN3_dir_3d::x_dir(), 7, 9);
    target = classless;
    EXPECT_EQ(target.y(), 1.0);
    EXPECT_EQ(target.par_class(), 7);
    EXPECT_EQ(target.dir_class(), 4);
    EXPECT_TRUE(target.defined());

    const KLN3_dir_3d copy(classless);
    EXPECT_EQ(copy.par_class(), -1);
    EXPECT_EQ(copy.dir_class(), 4);

    const KLN3_dir_3d zero_class(KLN3_dir_3d::z_dir(), 0, -1);
    target = zero_class;  // 0 is a class number, and is copied
    EXPECT_EQ(target.par_class(), 0);
    EXPECT_EQ(target.dir_class(), -1);

    KLN3_dir_3d& self = target;
    target = self;
    EXPECT_EQ(target.z(), 1.0);

    const KLN3_dir_3d opposite = -KLN3_dir_3d(KLN3_dir_3d::x_dir(), 3, 5);
    EXPECT_EQ(opposite.x(), -1.0);
    EXPECT_EQ(opposite.par_class(), 3);
    EXPECT_EQ(opposite.dir_class(), 5);
}

TEST_F(Dir3d, ConstructionFromAGeometryTakesItsClasses)
{
    fake_geometry line(KLN3_GT_LINE, 0x2, KLN3_vec_3d(0.0, 0.0, 0.0),
                       KLN3_dir_3d(KLN3_dir_3d::y_dir(), -1, -1), 6, 11);
    const KLN3_dir_3d d(&line);
    EXPECT_EQ(d.y(), 1.0);
    EXPECT_EQ(d.par_class(), 6);
    EXPECT_EQ(d.dir_class(), 11);
    const KLN3_dir_3d e(KLN3_dir_3d::x_dir(), &line);
    EXPECT_EQ(e.x(), 1.0);
    EXPECT_EQ(e.par_class(), 6);
}

TEST_F(Dir3d, NormalisationOfZeroTinyAndUndefinedVectors)
{
    KLN3_dir_3d out(KLN3_dir_3d::x_dir(), 5, 6);
    EXPECT_EQ(normal(KLN3_vec_3d(0.0, 0.0, 0.0), &out), 0.0);
    EXPECT_EQ(out.z(), 1.0);
    EXPECT_EQ(out.par_class(), 5);   // kept: the z axis has no parallel class
    EXPECT_EQ(out.dir_class(), -1);

    KLN3_dir_3d tiny(KLN3_dir_3d::x_dir(), 2, 3);
    EXPECT_DOUBLE_EQ(normal(KLN3_vec_3d(0.0, 3e-150, 4e-150), &tiny), 5e-150);
    EXPECT_NEAR(tiny.y(), 0.6, 1e-15);
    EXPECT_NEAR(tiny.z(), 0.8, 1e-15);
    EXPECT_EQ(tiny.par_class(), 2);  // a normalisation into out keeps its classes
    EXPECT_EQ(tiny.dir_class(), 3);

    // Squares that underflow give a zero length: the z axis, not infinities.
    EXPECT_EQ(normal(KLN3_vec_3d(1e-170, 0.0, 0.0), &tiny), 0.0);
    EXPECT_EQ(tiny.z(), 1.0);

    const KLN3_dir_3d undefined = normal(g, KLN3_vec_3d(std::nan(""), 1.0, 0.0));
    EXPECT_TRUE(std::isnan(undefined.x()));
    EXPECT_TRUE(std::isnan(undefined.y()));
    EXPECT_EQ(normal(KLN3_vec_3d(3.0, 0.0, 4.0), nullptr), 5.0);

    const KLN3_dir_3d n = small_normal(KLN3_vec_3d(0.0, -2.0, 0.0));
    EXPECT_EQ(n.y(), -1.0);
    EXPECT_EQ(n.par_class(), -1);
    EXPECT_EQ(rnv_normal(KLN3_vec_3d(0.0, -2.0, 0.0)).y(), -1.0);
}

// Parallel: the sine must be below A (plus any extra), in either sense.
TEST_F(Dir3d, ParallelAtTheAngularResolution)
{
    const double A = sys.A();
    const KLN3_dir_3d x = KLN3_dir_3d::x_dir();
    struct Case {
        double sine;
        bool parallel;
        int level_after;
    } cases[] = {
        {0.0, true, KLN3_current_accuracy::approximate},
        {1e-15, true, KLN3_current_accuracy::approximate},  // below the exact threshold
        {0.5 * A, true, KLN3_current_accuracy::poor},
        {0.99 * A, true, KLN3_current_accuracy::poor},
        {1.01 * A, false, KLN3_current_accuracy::approximate},
        {1e-6, false, KLN3_current_accuracy::approximate},
    };
    for (const Case& c : cases) {
        const KLN3_dir_3d d = at_angle(std::asin(c.sine));
        level = KLN3_current_accuracy::full;
        EXPECT_EQ(x.parallel(g, d, acc, 0.0), c.parallel) << c.sine;
        EXPECT_EQ(level, c.level_after) << c.sine;
        // Opposite directions are parallel too.
        EXPECT_EQ(x.parallel(g, -d), c.parallel) << c.sine;
    }
    // The extra tolerance widens the sine test only.
    EXPECT_TRUE(x.parallel(g, at_angle(std::asin(2.0 * A)), KLN3_current_accuracy(), 2.0 * A));
    EXPECT_FALSE(x.parallel(g, at_angle(0.1), KLN3_current_accuracy(), 1.0));
}

TEST_F(Dir3d, ParallelToTheLineThroughTwoPoints)
{
    const KLN3_dir_3d z = KLN3_dir_3d::z_dir();
    EXPECT_TRUE(z.parallel(g, KLN3_vec_3d(1.0, 1.0, 5.0), KLN3_vec_3d(1.0, 1.0, -2.0)));
    EXPECT_FALSE(z.parallel(g, KLN3_vec_3d(1.0, 1.0, 5.0), KLN3_vec_3d(1.0, 2.0, -2.0)));
    // Points closer than L define no line.
    EXPECT_FALSE(z.parallel(g, KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_vec_3d(0.0, 0.0, 0.5 * sys.L())));
    EXPECT_FALSE(z.parallel(g, KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_vec_3d(0.0, 0.0, 0.0)));
    // ... and the extra tolerance raises that minimum length.
    EXPECT_FALSE(z.parallel(g, KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_vec_3d(0.0, 0.0, 1.0), 2.0));
}

TEST_F(Dir3d, PerpendicularUsesTheGivenToleranceOrA)
{
    const double A = sys.A();
    const KLN3_dir_3d x = KLN3_dir_3d::x_dir();
    level = KLN3_current_accuracy::full;
    EXPECT_TRUE(x.perpendicular(g, at_angle(pi / 2.0 - 0.5 * A), acc, -1.0));
    EXPECT_EQ(level, KLN3_current_accuracy::poor);
    EXPECT_FALSE(x.perpendicular(g, at_angle(pi / 2.0 - 2.0 * A), acc, 0.0));
    EXPECT_TRUE(x.perpendicular(g, at_angle(pi / 2.0 + 5e-4), acc, 1e-3));
    EXPECT_FALSE(x.perpendicular(g, at_angle(pi / 2.0 + 2e-3), acc, 1e-3));
    level = KLN3_current_accuracy::full;
    EXPECT_FALSE(x.perpendicular(g, x, acc));
    EXPECT_EQ(level, KLN3_current_accuracy::approximate);
}

TEST_F(Dir3d, AlignedNeedsTheSameSense)
{
    const KLN3_dir_3d x = KLN3_dir_3d::x_dir();
    EXPECT_FALSE(x.aligned(g, -x, false, acc));
    EXPECT_FALSE(x.aligned(g, -x, true, acc));
    const KLN3_dir_3d near = at_angle(1e-13);  // well above the exact threshold, below A
    level = KLN3_current_accuracy::full;
    EXPECT_TRUE(x.aligned(g, near, false, acc));
    EXPECT_EQ(level, KLN3_current_accuracy::poor);
    level = KLN3_current_accuracy::full;
    EXPECT_FALSE(x.aligned(g, near, true, acc));
    EXPECT_EQ(level, KLN3_current_accuracy::approximate);  // strict lowers it anyway
    level = KLN3_current_accuracy::full;
    EXPECT_TRUE(x.aligned(g, x, true, acc));
    EXPECT_EQ(level, KLN3_current_accuracy::approximate);

    EXPECT_TRUE(x.is_aligned(g, at_angle(0.5 * sys.A()), true, KLN3_current_accuracy()));
    EXPECT_FALSE(x.is_aligned(g, -x, true, KLN3_current_accuracy()));
    EXPECT_TRUE(x.is_aligned(g, -x, false, KLN3_current_accuracy()));
    EXPECT_FALSE(x.is_aligned(g, KLN3_dir_3d::y_dir(), false, KLN3_current_accuracy()));
}

TEST_F(Dir3d, CommonNormalAndOrthogonalPair)
{
    KLN3_dir_3d n(KLN3_dir_3d::x_dir(), 8, 9);
    EXPECT_DOUBLE_EQ(common_normal(g, KLN3_dir_3d::x_dir(), KLN3_dir_3d::y_dir(), &n), 1.0);
    EXPECT_EQ(n.z(), 1.0);
    EXPECT_EQ(n.par_class(), 8);
    EXPECT_EQ(n.dir_class(), -1);

    const KLN3_dir_3d a = unit(1.0, 2.0, 3.0);
    KLN3_dir_3d same;
    EXPECT_EQ(common_normal(g, a, a, &same), 0.0);
    EXPECT_EQ(same.z(), 1.0);
    const KLN3_dir_3d fallback = common_normal(g, a, a);
    EXPECT_NEAR(dir_cos(fallback, a), 0.0, 1e-15);
    EXPECT_EQ(fallback.par_class(), -1);

    const double s = std::sin(0.3);
    EXPECT_NEAR(common_normal(g, KLN3_dir_3d::x_dir(), at_angle(0.3), &n), s, 1e-16);

    KLN3_dir_3d o, m;
    const double sine = KLN3_orthogonal_pair(g, a, &o, &m);
    EXPECT_NEAR(sine, 1.0, 1e-15);
    EXPECT_NEAR(dir_cos(a, o), 0.0, 1e-15);
    EXPECT_NEAR(dir_cos(a, m), 0.0, 1e-15);
    EXPECT_NEAR(dir_cos(o, m), 0.0, 1e-15);
    EXPECT_GT((a * o) % m.vec_3d(), 0.999);  // a, o, m is right-handed
}

TEST_F(Dir3d, OrthogonalDirections)
{
    const KLN3_dir_3d d(unit(0.3, -0.4, 0.5), 3, 4);
    const KLN3_dir_3d o = d.orthogonal(g);
    EXPECT_EQ(o.par_class(), -1);
    EXPECT_EQ(o.dir_class(), -1);
    EXPECT_NEAR(dir_cos(o, d), 0.0, 1e-15);
    EXPECT_NEAR(o.vec_3d().length(), 1.0, 1e-15);
    const KLN3_vec_3d as_vector = orthogonal(g, d.vec_3d());
    EXPECT_EQ(o.x(), as_vector.x());
    EXPECT_EQ(orthogonal(g, d).y(), o.y());

    // Parallel to the first reference: the second is used.
    const KLN3_dir_3d along = small_normal(KLN3_orthogonal_reference_1());
    const KLN3_dir_3d across = along.orthogonal(g);
    EXPECT_NEAR(dir_cos(across, along), 0.0, 1e-15);
    const KLN3_vec_3d c = along.vec_3d() * KLN3_orthogonal_reference_2();
    EXPECT_EQ(across.x(), c.x() / c.length());
}

TEST_F(Dir3d, MirrorAndSymmetry)
{
    const KLN3_dir_3d d(unit(1.0, 1.0, 1.0), 2, 2);
    const KLN3_dir_3d m = d.mirror(g, KLN3_dir_3d::z_dir());
    EXPECT_NEAR(m.z(), -d.z(), 1e-15);
    EXPECT_NEAR(m.x(), d.x(), 1e-15);
    EXPECT_EQ(m.par_class(), -1);
    EXPECT_TRUE(m.symmetric(g, d, KLN3_dir_3d::z_dir()));
    EXPECT_TRUE((-m).symmetric(g, d, KLN3_dir_3d::z_dir()));  // either sense
    EXPECT_FALSE(d.symmetric(g, d, KLN3_dir_3d::z_dir()));
}

TEST_F(Dir3d, SignedAngleAboutAReference)
{
    const KLN3_dir_3d x = KLN3_dir_3d::x_dir();
    const KLN3_dir_3d y = KLN3_dir_3d::y_dir();
    const KLN3_dir_3d z = KLN3_dir_3d::z_dir();
    double angle = 0.0;
    EXPECT_TRUE(x.measured_angle(g, y, &angle, z));
    EXPECT_DOUBLE_EQ(angle, pi / 2.0);
    EXPECT_TRUE(x.measured_angle(g, y, &angle, -z));
    EXPECT_DOUBLE_EQ(angle, 3.0 * pi / 2.0);
    EXPECT_TRUE(x.measured_angle(g, x, &angle, z));
    EXPECT_EQ(angle, 0.0);
    EXPECT_TRUE(x.measured_angle(g, -x, &angle, z));
    EXPECT_DOUBLE_EQ(angle, pi);
    // A reference not perpendicular to both: the angle is still written.
    EXPECT_FALSE(x.measured_angle(g, y, &angle, unit(1.0, 0.0, 1.0)));
    EXPECT_FALSE(x.measured_angle(g, z, &angle, unit(0.0, 1.0, 1.0)));
}

TEST_F(Dir3d, LogicalTestsUseOnlyTheClasses)
{
    const KLN3_dir_3d x = KLN3_dir_3d::x_dir();
    EXPECT_FALSE(x.logically_parallel(x));  // no classes: never logically parallel
    const KLN3_dir_3d a(x, 3, 8), b(KLN3_dir_3d::y_dir(), 3, 9), c(x, 4, 8), e(x, -1, 8);
    EXPECT_TRUE(a.logically_parallel(b));   // whatever the coordinates
    EXPECT_FALSE(a.logically_parallel(c));  // parallel classes decide first
    EXPECT_TRUE(e.logically_parallel(c));   // then direction classes
    EXPECT_TRUE(KLN3_logically_parallel(a, b));

    KLN3_perpendicular_table table(10);
    table.set_perpendicular(3, 5);
    table.set_perpendicular(8, 6);
    const KLN3_dir_3d p5(x, 5, 1), d6(x, -1, 6), d8(x, 0, 8);
    EXPECT_FALSE(a.logically_perpendicular(nullptr, p5));
    EXPECT_TRUE(a.logically_perpendicular(&table, p5));
    EXPECT_TRUE(p5.logically_perpendicular(&table, a));
    // Direction classes count only when the table says they are in use.
    EXPECT_FALSE(d8.logically_perpendicular(&table, d6));
    table.set_direction_classes(true);
    EXPECT_TRUE(d8.logically_perpendicular(&table, d6));
}

// The derivatives of unit(u(t)) for u(t) = (t, t^2, 1 + t^3), against central
// differences.
TEST_F(Dir3d, PerpendicularPartGivesTheDerivativesOfTheUnitDirection)
{
    auto u = [](double t) { return KLN3_vec_3d(t, t * t, 1.0 + t * t * t); };
    auto u1 = [](double t) { return KLN3_vec_3d(1.0, 2.0 * t, 3.0 * t * t); };
    auto u2 = [](double t) { return KLN3_vec_3d(0.0, 2.0, 6.0 * t); };
    auto dir_at = [&](double t) { return small_normal(u(t)).vec_3d(); };
    auto first_at = [&](double t) { return small_normal(u(t)).perpendicular_part(u(t).length(), u1(t)); };

    const double t = 0.3;
    const double h = 1e-5;
    const KLN3_dir_3d d = small_normal(u(t));
    const double s = u(t).length();
    const KLN3_vec_3d first = d.perpendicular_part(s, u1(t));
    const KLN3_vec_3d first_fd = (dir_at(t + h) - dir_at(t - h)) / (2.0 * h);
    EXPECT_NEAR((first - first_fd).length(), 0.0, 1e-9);
    const KLN3_vec_3d second = d.perpendicular_part_derivative(s, u1(t), u2(t));
    const KLN3_vec_3d second_fd = (first_at(t + h) - first_at(t - h)) / (2.0 * h);
    EXPECT_NEAR((second - second_fd).length(), 0.0, 1e-8);

    EXPECT_EQ(d.perpendicular_part(0.0, u1(t)).length(), 0.0);
    EXPECT_EQ(d.perpendicular_part_derivative(0.0, u1(t), u2(t)).length(), 0.0);
}

TEST_F(Dir3d, CrossProductsAndScaling)
{
    const KLN3_vec_3d c = KLN3_dir_3d::x_dir() * KLN3_dir_3d::y_dir();
    EXPECT_EQ(c.z(), 1.0);
    const KLN3_vec_3d s = 2.5 * KLN3_dir_3d::z_dir();
    EXPECT_EQ(s.z(), 2.5);
    const KLN3_vec_3d sum = KLN3_dir_3d::x_dir() + KLN3_vec_3d(1.0, 1.0, 1.0);
    EXPECT_EQ(sum.x(), 2.0);
    const KLN3_vec_3d diff = KLN3_dir_3d::x_dir() - KLN3_vec_3d(1.0, 1.0, 1.0);
    EXPECT_EQ(diff.y(), -1.0);
    EXPECT_NEAR(dir_cos(unit(1.0, 2.0, 2.0), unit(2.0, 1.0, -2.0)), 0.0, 1e-16);
    EXPECT_DOUBLE_EQ(dir_cos(unit(1.0, 2.0, 2.0), unit(1.0, 2.0, 2.0)), 1.0);
}

} // namespace
