#include "kln3/geometry/dof_information.h"

#include <gtest/gtest.h>

#include <cmath>

#include "shape_fakes.h"

namespace {

bool origin_z(const KLN3_ray_3d& r)
{
    return r.base_point().length() == 0.0 && r.direction().z() == 1.0 && r.direction().x() == 0.0;
}

TEST(DofInformation, StatusArithmetic)
{
    const int expected[] = {0, 1, 1, 1, 2, 2, 2, 0};
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ(KLN3_dof_information::axis_degrees_of_freedom(static_cast<KLN3_dof_status>(s)), expected[s]);
    // b ranks above a only within the same family.
    int better = 0;
    for (int a = 0; a <= 6; ++a)
        for (int b = 0; b <= 6; ++b)
            if (KLN3_dof_information::better_status(static_cast<KLN3_dof_status>(a),
                                                    static_cast<KLN3_dof_status>(b)))
                ++better;
    EXPECT_EQ(better, 6);
    EXPECT_TRUE(KLN3_dof_information::better_status(KLN3_DOF_STATIC, KLN3_DOF_INSTANTANEOUS));
    EXPECT_TRUE(KLN3_dof_information::better_status(KLN3_DOF_FREE_NORMAL, KLN3_DOF_INSTANTANEOUS_NORMAL));
    EXPECT_FALSE(KLN3_dof_information::better_status(KLN3_DOF_FREE, KLN3_DOF_STATIC));
    EXPECT_FALSE(KLN3_dof_information::better_status(KLN3_DOF_STATIC, KLN3_DOF_FREE_NORMAL));
}

TEST(DofInformation, FreshAnswerAndDeletingItsFirstRotation)
{
    KLN3_dof_information info(shape_globals(), nullptr, 1, 0);
    EXPECT_TRUE(origin_z(info.rot_axis1()));
    EXPECT_TRUE(origin_z(info.rot_axis2()));
    EXPECT_EQ(info.rot_axis1_status(), KLN3_DOF_NOT_USED);
    info.set_rot_axis2(KLN3_ray_3d(KLN3_vec_3d(1, 2, 3), unit(1, 0, 0)));
    info.set_rot_axis2_status(KLN3_DOF_FREE);
    info.delete_rot_axis1();
    // A status of no freedom takes nothing off the count; axis 2 moves up.
    EXPECT_EQ(info.rot_dof(), 1);
    EXPECT_EQ(info.rot_axis1_status(), KLN3_DOF_FREE);
    EXPECT_EQ(info.rot_axis1().base_point().x(), 1.0);
    EXPECT_EQ(info.rot_axis2_status(), KLN3_DOF_NOT_USED);
    EXPECT_TRUE(origin_z(info.rot_axis2()));
}

TEST(DofInformation, DeletingTranslations)
{
    KLN3_dof_information two(shape_globals(), nullptr, 0, 2);
    two.set_trans_dir1(unit(1, 0, 0));
    two.set_trans_axis1_status(KLN3_DOF_STATIC);
    two.set_trans_dir2(unit(0, 1, 0));
    two.set_trans_axis2_status(KLN3_DOF_INSTANTANEOUS);
    two.delete_trans_axis1();
    EXPECT_EQ(two.trans_dof(), 1);
    EXPECT_EQ(two.trans_axis1_status(), KLN3_DOF_INSTANTANEOUS);
    EXPECT_EQ(two.trans_dir1().y(), 1.0);
    EXPECT_EQ(two.trans_axis2_status(), KLN3_DOF_NOT_USED);

    KLN3_dof_information plane(shape_globals(), nullptr, 0, 2);
    plane.set_trans_axis1_status(KLN3_DOF_FREE_NORMAL);
    plane.delete_trans_axis1();
    EXPECT_EQ(plane.trans_dof(), 0);
    EXPECT_EQ(plane.trans_axis1_status(), KLN3_DOF_NOT_USED);

    KLN3_dof_information one(shape_globals(), nullptr, 0, 1);
    one.set_trans_axis2_status(KLN3_DOF_FREE_NORMAL);
    one.delete_trans_axis2();
    EXPECT_EQ(one.trans_dof(), 0);  // clamped at zero
}

TEST(DofInformation, SettingStatusesFromOne)
{
    KLN3_dof_information info(shape_globals(), nullptr, 1, 2);
    info.set_statuses(KLN3_DOF_FREE, true);
    EXPECT_EQ(info.rot_axis1_status(), KLN3_DOF_FREE);
    EXPECT_EQ(info.trans_axis1_status(), KLN3_DOF_STATIC_NORMAL);
    EXPECT_EQ(info.trans_axis2_status(), KLN3_DOF_NOT_USED);

    KLN3_dof_information before = info;
    info.set_statuses(KLN3_DOF_NOT_USED, false);
    info.set_statuses(KLN3_DOF_FREE_NORMAL, false);
    EXPECT_EQ(info.rot_axis1_status(), before.rot_axis1_status());
    EXPECT_EQ(info.trans_axis1_status(), before.trans_axis1_status());

    KLN3_dof_information three(shape_globals(), nullptr, 3, 1);
    three.set_statuses(KLN3_DOF_INSTANTANEOUS, false);
    EXPECT_EQ(three.rot_axis1_status(), KLN3_DOF_INSTANTANEOUS);
    EXPECT_EQ(three.rot_axis2_status(), KLN3_DOF_NOT_USED);
    EXPECT_EQ(three.trans_axis1_status(), KLN3_DOF_INSTANTANEOUS);
}

TEST(DofInformation, AcceptabilityNeverClears)
{
    KLN3_dof_information info(shape_globals(), nullptr, 0, 3);
    info.check_dof_acceptable();
    EXPECT_FALSE(info.acceptable_dof());
    info.set_trans_dof(1);
    info.set_trans_axis1_status(KLN3_DOF_INSTANTANEOUS);
    info.check_dof_acceptable();
    EXPECT_FALSE(info.acceptable_dof());
    info.set_trans_axis1_status(KLN3_DOF_FREE);
    info.check_dof_acceptable();
    EXPECT_TRUE(info.acceptable_dof());
    info.set_trans_dof(3);
    info.check_dof_acceptable();
    EXPECT_TRUE(info.acceptable_dof());
}

TEST(DofInformation, StaticRotationsAndAlignedAxes)
{
    KLN3_dof_information info(shape_globals(), nullptr, 1, 0);
    EXPECT_TRUE(info.is_static(KLN3_DOF_AXIS_1));
    EXPECT_FALSE(info.is_static(KLN3_DOF_AXIS_2));
    info.set_rot_axis1_status(KLN3_DOF_INSTANTANEOUS);
    EXPECT_FALSE(info.is_static(KLN3_DOF_AXIS_1));

    // A screw: the rotation axis along the single translation.
    KLN3_dof_information screw(shape_globals(), nullptr, 1, 1);
    screw.set_rot_axis1(unit(0, 1, 0));
    screw.set_trans_dir1(unit(0, -1, 0));
    EXPECT_TRUE(screw.is_static(KLN3_DOF_AXIS_1));
    screw.update_aligned_axes();
    EXPECT_EQ(screw.get_aligned_axis_nbr(), KLN3_DOF_AXIS_1);
    EXPECT_TRUE(screw.are_aligned());
    screw.update_set_dof_statuses(true, false);
    EXPECT_EQ(screw.rot_axis1_status(), KLN3_DOF_STATIC);
    screw.set_trans_dir1(unit(1, 0, 0));
    EXPECT_FALSE(screw.is_static(KLN3_DOF_AXIS_1));
    screw.update_set_dof_statuses(true, false);
    EXPECT_EQ(screw.rot_axis1_status(), KLN3_DOF_FREE);
    EXPECT_EQ(screw.get_aligned_axis_nbr(), KLN3_DOF_AXIS_NONE);
}

TEST(DofInformation, SingleTranslationDirectionAndReset)
{
    KLN3_dof_information info(shape_globals(), nullptr, 2, 2);
    info.set_trans_dir1(unit(1, 0, 0));
    info.set_trans_dir2(unit(0, 1, 0));
    info.set_trans_axis2_status(KLN3_DOF_FREE);
    EXPECT_DOUBLE_EQ(info.get_single_translation_direction().z(), 1.0);
    info.set_trans_axis2_status(KLN3_DOF_NOT_USED);
    EXPECT_DOUBLE_EQ(info.get_single_translation_direction().x(), 1.0);
    info.set_trans_dof(3);
    EXPECT_TRUE(std::isnan(info.get_single_translation_direction().x()));
    info.set_trans_dof(0);
    EXPECT_TRUE(std::isnan(info.get_single_translation_direction().x()));

    info.define_r_sym_axis(KLN3_DOF_AXIS_2);
    info.set_rot_axis2(KLN3_ray_3d(KLN3_vec_3d(0, 0, 7), unit(1, 0, 0)));
    EXPECT_EQ(info.sym_axis().base_point().z(), 7.0);
    info.set_acceptable_dof();
    info.reset();
    EXPECT_EQ(info.rot_dof(), 0);
    EXPECT_EQ(info.get_sym_axis_nbr(), KLN3_DOF_AXIS_NONE);
    EXPECT_FALSE(info.acceptable_dof());
    EXPECT_TRUE(origin_z(info.sym_axis()));
    EXPECT_TRUE(origin_z(info.rot_axis2()));
}

}  // namespace
