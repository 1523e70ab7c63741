#include "kln3/geometry/rotation_removal.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/base/rotation_3d.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/dof_information.h"

#include "shape_fakes.h"

namespace {

KLN3_transform_3d turn(const KLN3_vec_3d& centre, const KLN3_dir_3d& axis, double angle)
{
    KLN3_transform_3d t;
    t.set_rotation(shape_globals().resolutions(), centre, axis, std::sin(angle), std::cos(angle));
    return t;
}

TEST(RotationRemoval, SkewVectorIsSineTimesAxis)
{
    const KLN3_dir_3d axis = unit(1, 2, 2);
    const KLN3_transform_3d t = turn(KLN3_vec_3d(0, 0, 0), axis, 0.3);
    const KLN3_vec_3d s = KLN3_rotation_skew_vector(t.rotation());
    EXPECT_NEAR((s - std::sin(0.3) * axis.vec_3d()).length(), 0.0, 1e-15);
}

TEST(RotationRemoval, CleaningUsesTheFixedThresholdWhenAsked)
{
    KLN3_rotation_3d r = turn(KLN3_vec_3d(0, 0, 0), unit(0, 0, 1), 1e-15).rotation();
    KLN3_rotation_3d kept = r;
    KLN3_clean_rotation(kept, 1e-16, false);
    EXPECT_NE(kept(0, 1), 0.0);
    KLN3_clean_rotation(r, 1e-16, true);
    EXPECT_EQ(r(0, 1), 0.0);
    EXPECT_EQ(r(1, 0), 0.0);
    EXPECT_EQ(r(0, 0), 1.0);
}

TEST(RotationRemoval, AngleAboutTheAxisAndOneStep)
{
    KLN3_g3_globals& g = shape_globals();
    const KLN3_vec_3d centre(1, 2, 3);
    const KLN3_transform_3d t = turn(centre, unit(0, 0, 1), 0.4);
    KLN3_dir_3d d = unit(0, 0, 1);
    EXPECT_NEAR(KLN3_rotation_angle_about(g, t.rotation(), d, nullptr), 0.4, 1e-14);
    KLN3_dir_3d reversed = unit(0, 0, -1);
    // The components about the (reversed) axis: the same turn.
    EXPECT_NEAR(KLN3_rotation_angle_about(g, t.rotation(), reversed, nullptr), 0.4, 1e-14);
    KLN3_dir_3d across = unit(1, 0, 0);
    EXPECT_NEAR(KLN3_rotation_angle_about(g, t.rotation(), across, nullptr), 0.0, 1e-15);

    KLN3_transform_3d step;
    double angle = 0.0;
    ASSERT_TRUE(KLN3_rotation_removal_step(g, t.rotation(), centre, unit(0, 0, -1), nullptr, &step, &angle));
    EXPECT_NEAR(angle, 0.4, 1e-14);
    // The step keeps the axis point in place and reproduces the motion.
    KLN3_vec_3d p = centre;
    step.apply(&p);
    EXPECT_NEAR((p - centre).length(), 0.0, 1e-14);
    KLN3_vec_3d a(5, -1, 2), b = a;
    step.apply(&a);
    t.apply(&b);
    EXPECT_NEAR((a - b).length(), 0.0, 1e-13);

    const KLN3_transform_3d none;
    EXPECT_FALSE(KLN3_rotation_removal_step(g, none.rotation(), centre, d, nullptr, &step, &angle));
    EXPECT_EQ(angle, 0.0);
}

TEST(RotationRemoval, RemovingTheRotationAboutAnAxis)
{
    KLN3_g3_globals& g = shape_globals();
    const KLN3_vec_3d centre(0, 1, 0);
    KLN3_transform_3d motion = turn(centre, unit(0, 0, 1), 0.7);
    motion.then_translate(KLN3_vec_3d(0, 0, 2));
    bool removed = false;
    KLN3_remove_rotation_about_axis(g, motion, centre, unit(0, 0, 1), removed, nullptr);
    EXPECT_TRUE(removed);
    EXPECT_TRUE(motion.rotation().am_i_identity_rotation(g, false, KLN3_current_accuracy()));
    EXPECT_NEAR((motion.translation() - KLN3_vec_3d(0, 0, 2)).length(), 0.0, 1e-12);

    KLN3_transform_3d shift;
    shift.set_translation(KLN3_vec_3d(1, 0, 0));
    KLN3_remove_rotation_about_axis(g, shift, centre, unit(0, 0, 1), removed, nullptr);
    EXPECT_FALSE(removed);
    EXPECT_EQ(shift.translation().x(), 1.0);
}

TEST(RotationRemoval, SecondAxisMadePerpendicularToTheFirst)
{
    KLN3_g3_globals& g = shape_globals();
    KLN3_dof_information info(g, nullptr, 2, 0);
    info.set_rot_axis1(unit(0, 0, 1));
    info.set_rot_axis2(unit(1, 0, 0));
    KLN3_dir_3d out;
    const KLN3_transform_3d t = turn(KLN3_vec_3d(0, 0, 0), unit(1, 0, 0), 0.2);
    KLN3_orthogonalise_second_axis(g, info, t.rotation(), out);
    EXPECT_EQ(out.x(), 1.0);  // already perpendicular

    info.set_rot_axis2(unit(1, 0, 1));
    KLN3_orthogonalise_second_axis(g, info, t.rotation(), out);
    EXPECT_NEAR(std::fabs(out.z()), 0.0, 1e-12);
    EXPECT_NEAR(std::fabs(out.x()), 1.0, 1e-12);
}

}  // namespace
