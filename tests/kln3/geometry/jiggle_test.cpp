#include "kln3/geometry/jiggle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/base/transform_3d.h"

#include "shape_fakes.h"

namespace {

// Where the jiggle sends a probe point.
KLN3_vec_3d moved(const KLN3_transform_3d& t, const KLN3_vec_3d& p)
{
    KLN3_vec_3d q = p;
    t.apply(&q);
    return q;
}

TEST(Jiggle, LevelZeroWithTheDefaultResolutions)
{
    KLN3_g3_globals& g = shape_globals();
    const double m = 1e-8 / std::sqrt(1e-11);
    KLN3_transform_3d t;
    double radius = 0.0;
    KLN3_make_jiggle_transform(g, 0.0, true, false, &t, &radius, nullptr, false, false);
    const KLN3_vec_3d shift = t.translation();
    EXPECT_DOUBLE_EQ(shift.x(), 1.23456789 * m);
    EXPECT_DOUBLE_EQ(shift.y(), 0.5 * 1.87654321 * m);
    EXPECT_DOUBLE_EQ(shift.z(), 0.5 * 1.29384756 * m);
    EXPECT_DOUBLE_EQ(radius, m * 1.92837465);
    EXPECT_DOUBLE_EQ(KLN3_find_jiggle_rotation_angle(g.resolutions(), 1.0), 5.4321e-5);
    EXPECT_DOUBLE_EQ(KLN3_jiggle_radius_value(g, 2.0), 2.0 * m * 1.92837465);

    // The rotation turns a point off the jiggle axis by the jiggle angle.
    const KLN3_vec_3d p = moved(t, KLN3_vec_3d(1, 0, 0)) - shift;
    const double angle = std::acos(p.x());
    EXPECT_NEAR(angle, 5.4321e-5 * std::sqrt(1.0 - 0.41 * 0.41), 2e-5);
    EXPECT_NEAR(p.length(), 1.0, 1e-14);
}

TEST(Jiggle, HalfLevelHasNoHeightAndTheSameInputsGiveTheSameMove)
{
    KLN3_g3_globals& g = shape_globals();
    KLN3_transform_3d a, b;
    KLN3_make_jiggle_transform(g, 0.5, false, false, &a, nullptr, nullptr, false, false);
    KLN3_make_jiggle_transform(g, 0.5, false, false, &b, nullptr, nullptr, false, false);
    EXPECT_EQ(a.translation().z(), 0.0);
    const KLN3_vec_3d p(3, -2, 5);
    EXPECT_EQ((moved(a, p) - moved(b, p)).length(), 0.0);
    double radius = 7.0;
    KLN3_make_jiggle_transform(g, 0.5, false, false, nullptr, &radius, nullptr, false, false);
    EXPECT_EQ(radius, 0.0);
}

TEST(Jiggle, ReversalsAndTranslationOnly)
{
    KLN3_g3_globals& g = shape_globals();
    KLN3_transform_3d plain, rev_rot, rev_all, shift_only;
    double r_plain = 0, r_all = 0;
    KLN3_make_jiggle_transform(g, 2.0, true, false, &plain, &r_plain, nullptr, false, false);
    KLN3_make_jiggle_transform(g, 2.0, true, false, &rev_rot, nullptr, nullptr, true, false);
    KLN3_make_jiggle_transform(g, 2.0, true, false, &rev_all, &r_all, nullptr, false, true);
    KLN3_make_jiggle_transform(g, 2.0, true, true, &shift_only, nullptr, nullptr, false, false);

    const KLN3_vec_3d p(1, 0, 0);
    const KLN3_vec_3d turned = moved(plain, p) - plain.translation();
    const KLN3_vec_3d back = moved(rev_rot, p) - rev_rot.translation();
    // Reversing the rotation gives the inverse rotation, the same shift.
    EXPECT_NEAR(((turned + back) - 2.0 * (p % turned) * p).length(), 0.0, 1e-6);
    EXPECT_GT((turned - back).length(), 1e-6);
    EXPECT_EQ((rev_rot.translation() - plain.translation()).length(), 0.0);
    EXPECT_EQ((rev_all.translation() + plain.translation()).length(), 0.0);
    EXPECT_EQ(r_all, -r_plain);
    EXPECT_NEAR((moved(rev_all, p) - rev_all.translation() - back).length(), 0.0, 1e-15);
    // Translation only: the same shift, no turn.
    EXPECT_NEAR((moved(shift_only, p) - p - plain.translation()).length(), 0.0, 1e-15);
    EXPECT_EQ((shift_only.translation() - plain.translation()).length(), 0.0);
}

TEST(Jiggle, ShiftTurnsTowardsAPreferredDirection)
{
    KLN3_g3_globals& g = shape_globals();
    KLN3_transform_3d free, toward;
    KLN3_make_jiggle_transform(g, 0.0, false, false, &free, nullptr, nullptr, false, false);
    const KLN3_dir_3d away = unit(-1, 0, 0);
    KLN3_make_jiggle_transform(g, 0.0, false, false, &toward, nullptr, &away, false, false);
    const KLN3_vec_3d s = free.translation();
    const KLN3_vec_3d t = toward.translation();
    EXPECT_NEAR(t.length(), s.length(), 1e-12 * s.length());
    const KLN3_vec_3d bisector = s / s.length() + away.vec_3d();
    EXPECT_NEAR((t / t.length() - bisector / bisector.length()).length(), 0.0, 1e-12);
    // A shift already on the preferred side is kept.
    const KLN3_dir_3d ahead = unit(1, 0, 0);
    KLN3_make_jiggle_transform(g, 0.0, false, false, &toward, nullptr, &ahead, false, false);
    EXPECT_EQ((toward.translation() - s).length(), 0.0);
}

}  // namespace
