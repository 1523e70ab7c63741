#include "kln3/geometry/superset_geom.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kln3/base/globals.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/point.h"

namespace {

struct SupersetGeom : ::testing::Test {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    KLN3_g3_globals g{&unshared, &g3, &idimsys, &system};
    KLN3_superset_geom set{g, nullptr};
    KLN3_point a{g, KLN3_vec_3d(1.0, 0.0, 0.0)};
    KLN3_point b{g, KLN3_vec_3d(0.0, 1.0, 0.0)};

    SupersetGeom()
    {
        KLN3_set_transform_switch(g, KLN3_AT_NORMAL);
        set.add_member(&a);
        set.add_member(&b);
    }
    static KLN3_transform_3d shift(double x, double y, double z)
    {
        KLN3_transform_3d t;
        t.set_translation_only(KLN3_vec_3d(x, y, z));
        return t;
    }
};

TEST_F(SupersetGeom, MovesReachEveryMember)
{
    EXPECT_TRUE(set.a_superset());
    EXPECT_EQ(set.n_members(), 2);
    const KLN3_transform_3d up = shift(0.0, 0.0, 2.0);
    set.concatenate_transform(&up, KLN3_TRANSFORM_REASON_NONE);
    EXPECT_EQ(a.value().z(), 2.0);
    EXPECT_EQ(b.value().z(), 2.0);
    set.concatenate_offset(0.5, 0);
    EXPECT_EQ(*a.intf_offset(0), 0.5);

    // Setting the set's transform moves the members by the difference.
    const KLN3_transform_3d there = shift(3.0, 0.0, 0.0);
    set.set_transform(&there);
    EXPECT_EQ(a.value().x(), 4.0);
    EXPECT_EQ(a.value().z(), 0.0);

    // Back to identity: the members move back by the set's transform.
    set.set_at_identity();
    EXPECT_EQ(a.value().x(), 1.0);
    EXPECT_EQ(b.value().y(), 1.0);
    EXPECT_EQ(b.value().z(), 0.0);
}

TEST_F(SupersetGeom, FactoryMakesItOnlyWithoutAHost)
{
    std::unique_ptr<KLN3_geometry> made(KLN3_new_geometry(g, nullptr, nullptr, static_cast<KLN3_geometry_type>(18), nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->a_superset());
}

} // namespace

namespace {

TEST_F(SupersetGeom, MemberGeometriesAreKeptOnceAndGrowPastTheInlineStack)
{
    set.add_member_geometry(&a);  // already a member
    EXPECT_EQ(set.n_members(), 2);
    std::vector<std::unique_ptr<KLN3_point>> more;
    for (int i = 0; i < 200; ++i) {
        more.push_back(std::make_unique<KLN3_point>(g, KLN3_vec_3d(i, 0.0, 0.0)));
        set.add_member_geometry(more.back().get());
        set.add_member_geometry(more.back().get());
    }
    EXPECT_EQ(set.n_members(), 202);
    const KLN3_transform_3d up = shift(0.0, 0.0, 2.0);
    set.concatenate_transform(&up, static_cast<KLN3_transform_reason>(1));
    EXPECT_EQ(more[150]->value().z(), 2.0);  // members beyond the inline stack move too
}

}  // namespace
