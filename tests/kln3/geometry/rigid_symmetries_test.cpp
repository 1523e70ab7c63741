#include "kln3/geometry/rigid_symmetries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "shape_fakes.h"

namespace {

using geometry_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_geometry*, 128>;

struct state {
    int rot = 0;
    int trans = 0;
    KLN3_vec_3d point;
    KLN3_dir_3d dir;
};

state symmetries(std::initializer_list<KLN3_geometry*> gs)
{
    geometry_stack s;
    for (KLN3_geometry* g : gs)
        s.push(g);
    state out;
    KLN3_rigid_symmetries_of_geometries(out.rot, out.trans, out.point, out.dir, s);
    return out;
}

TEST(RigidSymmetries, LineAndPoints)
{
    shape_geometry line(KLN3_GT_LINE, KLN3_vec_3d(1, 2, 0), unit(0, 0, 1));
    shape_geometry on(KLN3_GT_POINT, KLN3_vec_3d(1, 2, 5));
    shape_geometry off(KLN3_GT_POINT, KLN3_vec_3d(1, 3, 5));

    state s = symmetries({&line});
    EXPECT_EQ(s.rot, 1);
    EXPECT_EQ(s.trans, 1);
    EXPECT_EQ(s.point.y(), 2.0);
    EXPECT_EQ(s.dir.z(), 1.0);

    s = symmetries({&line, &on});
    EXPECT_EQ(s.rot, 1);
    EXPECT_EQ(s.trans, 0);
    EXPECT_EQ(s.point.z(), 5.0);

    s = symmetries({&line, &off});
    EXPECT_EQ(s.rot, 0);
    EXPECT_EQ(s.trans, 0);
}

TEST(RigidSymmetries, Planes)
{
    shape_geometry floor(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1));
    shape_geometry ceiling(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 3), unit(0, 0, -1));
    shape_geometry wall(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 0), unit(1, 0, 0));

    state s = symmetries({&floor, &ceiling});
    EXPECT_EQ(s.rot, 1);
    EXPECT_EQ(s.trans, 2);

    // Two planes meeting in the y axis leave the translation along it.
    s = symmetries({&floor, &wall});
    EXPECT_EQ(s.rot, 0);
    EXPECT_EQ(s.trans, 1);
    EXPECT_NEAR(std::fabs(s.dir.y()), 1.0, 1e-15);

    // A third plane across that line leaves nothing.
    shape_geometry front(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 0), unit(0, 1, 0));
    s = symmetries({&floor, &wall, &front});
    EXPECT_EQ(s.rot, 0);
    EXPECT_EQ(s.trans, 0);
}

TEST(RigidSymmetries, PointsCirclesAndInertKinds)
{
    shape_geometry p(KLN3_GT_POINT, KLN3_vec_3d(0, 0, 0));
    shape_geometry q(KLN3_GT_SPHERE, KLN3_vec_3d(0, 4, 0));
    state s = symmetries({&p});
    EXPECT_EQ(s.rot, 3);
    EXPECT_EQ(s.trans, 0);
    s = symmetries({&p, &q});
    EXPECT_EQ(s.rot, 1);
    EXPECT_NEAR(std::fabs(s.dir.y()), 1.0, 1e-15);

    shape_geometry circle(KLN3_GT_CIRCLE, KLN3_vec_3d(0, 0, 2), unit(0, 0, 1), 1.0);
    s = symmetries({&circle});
    EXPECT_EQ(s.rot, 1);
    EXPECT_EQ(s.trans, 0);
    shape_geometry set(KLN3_GT_SET, KLN3_vec_3d(9, 9, 9));
    s = symmetries({&circle, &set});
    EXPECT_EQ(s.rot, 1);
    shape_geometry curve(KLN3_GT_PARAMETRIC_CURVE, KLN3_vec_3d(0, 0, 0));
    s = symmetries({&circle, &curve});
    EXPECT_EQ(s.rot, 0);
    EXPECT_EQ(s.trans, 0);

    // A sweep keeps only the translation along its direction.
    shape_geometry sweep(KLN3_GT_SWEEP_SURFACE, KLN3_vec_3d(0, 0, 0), unit(1, 0, 0));
    s = symmetries({&sweep});
    EXPECT_EQ(s.rot, 0);
    EXPECT_EQ(s.trans, 1);
}

TEST(RigidSymmetries, FreedomsFixedAndTypeBits)
{
    const int dof[] = {3, 4, 5, 6, 3, 4, 3, 5, 5, 6, 6, 0, 5, 5, 6, 6, 5, 6, 0, 6, 2, 4, 1, 3, 0};
    for (int k = 0; k < 25; ++k)
        EXPECT_EQ(KLN3_alias_type_dof(static_cast<KLN3_geometry_type>(k)), dof[k]) << k;
    const int bit[] = {0, 1, 2, 8, 3, 4, 5, 13, 14, 7, 9, 24, 6, 15, 12, 18, 6, 20, 24, 26, 27, 28, 21, 23, 29, 24,
                       24, 25, 24, 31};
    for (int k = 0; k < 30; ++k)
        EXPECT_EQ(KLN3_geometry_type_bit(static_cast<KLN3_geometry_type>(k)), 1u << bit[k]) << k;
}

}  // namespace

namespace {

TEST(GeometryPairUsable, KindsAndAngles)
{
    double measure = 0.0;
    shape_geometry floor(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1));
    shape_geometry steep(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), unit(1, 0, 1));
    shape_geometry shallow(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), unit(1, 0, 1e-7));
    EXPECT_TRUE(KLN3_geometry_pair_usable(nullptr, &steep, &floor, &measure, true));
    EXPECT_NEAR(measure, std::sqrt(0.5), 1e-15);
    EXPECT_FALSE(KLN3_geometry_pair_usable(nullptr, &floor, &shallow, &measure, true));
    EXPECT_NEAR(measure, 1e-7, 1e-15);

    shape_geometry p(KLN3_GT_POINT, KLN3_vec_3d(0, 0, 0));
    shape_geometry circle(KLN3_GT_CIRCLE, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1), 1.0);
    EXPECT_FALSE(KLN3_geometry_pair_usable(nullptr, &p, &circle, &measure, true));
    EXPECT_TRUE(KLN3_geometry_pair_usable(nullptr, &p, &circle, &measure, false));
    EXPECT_EQ(measure, 2.0);
    EXPECT_FALSE(KLN3_geometry_pair_usable(nullptr, &circle, &floor, &measure, false));  // axis along the normal
    shape_geometry wall(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 0), unit(1, 0, 0));
    EXPECT_TRUE(KLN3_geometry_pair_usable(nullptr, &circle, &wall, &measure, false));
    shape_geometry sphere(KLN3_GT_SPHERE, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1), 1.0);
    shape_geometry torus(KLN3_GT_TORUS, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1), 3.0, 1.0);
    EXPECT_TRUE(KLN3_geometry_pair_usable(nullptr, &sphere, &circle, &measure, true));
    EXPECT_FALSE(KLN3_geometry_pair_usable(nullptr, &sphere, &torus, &measure, false));
}

}  // namespace
