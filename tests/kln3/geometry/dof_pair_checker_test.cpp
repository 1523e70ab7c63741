#include "kln3/geometry/dof_pair_checker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/geometry/temp_apply_transforms.h"

#include "shape_fakes.h"

namespace {

// Moves g in the jiggled copy only.
void jiggle(shape_geometry& g, const KLN3_transform_3d& t)
{
    KLN3_temp_apply_transforms scope(shape_globals(), KLN3_AT_JIGGLED);
    g.concatenate_transform(&t, static_cast<KLN3_transform_reason>(1));
}

KLN3_transform_3d turn_about_z(double angle)
{
    KLN3_transform_3d t;
    t.set_rotation(shape_globals().resolutions(), KLN3_vec_3d(0, 0, 0), unit(0, 0, 1), std::sin(angle),
                   std::cos(angle));
    return t;
}

struct checker_case {
    KLN3_dof_information info{shape_globals(), nullptr, 0, 3};
    KLN3_geometry_stack fixed, members;
    KLN3_dof_information run(KLN3_geometry* g, KLN3_geometry* h, const KLN3_transform_3d& motion)
    {
        fixed.push(g);
        members.push(h);
        KLN3_dof_pair_checker checker(info, fixed, members, motion, motion, false);
        checker.check_pairs(shape_globals());
        return checker.information();
    }
};

TEST(DofPairChecker, AMemberPointKeepingItsDistanceToAFixedPoint)
{
    shape_geometry centre(KLN3_GT_POINT, KLN3_vec_3d(0, 0, 0));
    shape_geometry member(KLN3_GT_POINT, KLN3_vec_3d(2, 0, 0));
    const KLN3_transform_3d motion = turn_about_z(1e-3);
    jiggle(member, motion);
    checker_case c;
    const KLN3_dof_information out = c.run(&centre, &member, motion);
    EXPECT_EQ(out.trans_dof(), 2);
    EXPECT_EQ(out.trans_axis1_status(), KLN3_DOF_INSTANTANEOUS_NORMAL);
    EXPECT_NEAR(std::fabs(out.trans_dir1().x()), 1.0, 1e-12);
}

TEST(DofPairChecker, PairsThatChangeNothing)
{
    shape_geometry centre(KLN3_GT_POINT, KLN3_vec_3d(0, 0, 0));
    shape_geometry member(KLN3_GT_POINT, KLN3_vec_3d(2, 0, 0));
    KLN3_transform_3d away;
    away.set_translation(KLN3_vec_3d(1e-3, 0, 0));
    jiggle(member, away);
    checker_case moved_off;  // the distance changed
    EXPECT_EQ(moved_off.run(&centre, &member, away).trans_dof(), 3);

    shape_geometry plane(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1));
    shape_geometry on_plane(KLN3_GT_POINT, KLN3_vec_3d(2, 0, 1));
    const KLN3_transform_3d slide = turn_about_z(1e-3);
    jiggle(on_plane, slide);
    checker_case no_rule;  // a fixed plane and a member point: no rule covers them
    EXPECT_EQ(no_rule.run(&plane, &on_plane, slide).trans_dof(), 3);

    checker_case one;  // at most one translation: nothing to narrow
    one.info.set_trans_dof(1);
    EXPECT_EQ(one.run(&centre, &member, away).trans_dof(), 1);
}

}  // namespace
