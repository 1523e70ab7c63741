// A geometry in a rigid set reads the set geometry's transform copies and
// ignores moves of its own, unless the system keeps own transforms.

#include "kln3/geometry/geometry.h"

#include <gtest/gtest.h>

#include "kln3/base/globals.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/copy_geometry.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/point.h"
#include "kln3/solve/set_g_node.h"

namespace {

struct globals_with_system : KLN3_kln3_globals {
    globals_with_system(KLN3_kln_unshared_globals* u, KLN3_g3_unshared_globals* g, KLN3_kln3_unshared_globals* s,
                        KLN3_idimension_system** slot, KLN3_idimsys_g3_unshared_globals* i)
        : KLN3_kln3_globals(u, g, s, slot)
    {
        reset_idimsys_data(i);
    }
};

// A node that is still a member of the set it points to.
struct member_node : KLN3_g_node {
    member_node(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_geometry* geometry, KLN3_set_g_node* s)
        : KLN3_g_node(g, list, KLN3_GT_POINT, 0x1, geometry), in(s)
    {
    }
    KLN3_set_g_node* set() const override { return in; }
    bool still_in_set() const override { return in != nullptr; }
    KLN3_set_g_node* original_application_set() override { return in; }
    KLN3_set_g_node* in;
};

struct RigidSetTransform : ::testing::Test {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3;
    KLN3_kln3_unshared_globals shared;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    globals_with_system globals{&unshared, &g3, &shared, &system, &idimsys};
    KLN3_node_list nodes;
    // Owned by their nodes.
    KLN3_geometry& set_geometry = *new KLN3_geometry(globals, nullptr, nullptr, KLN3_GT_SET, nullptr);
    KLN3_point& member = *new KLN3_point(globals, KLN3_vec_3d(1.0, 2.0, 3.0));
    KLN3_set_g_node* set_node = nullptr;
    member_node* node = nullptr;

    RigidSetTransform()
    {
        set_node = new KLN3_set_g_node(globals, &nodes, 0x100000, &set_geometry);
        node = new member_node(globals, &nodes, &member, set_node);
        member.set_my_gnode(node);
        KLN3_set_transform_switch(globals, KLN3_AT_NORMAL);
    }
    ~RigidSetTransform() override { nodes.erase_list_members(); }
    static KLN3_transform_3d up(double z)
    {
        KLN3_transform_3d t;
        t.set_translation_only(KLN3_vec_3d(0.0, 0.0, z));
        return t;
    }
};

TEST_F(RigidSetTransform, MembersFollowTheSet)
{
    member.reset_for_resolve();
    EXPECT_EQ(member.set(), set_node);
    EXPECT_TRUE(member.transform_from_set());
    EXPECT_FALSE(member.independent_transform());
    const KLN3_transform_3d own = up(10.0);
    member.set_transform(&own);
    member.concatenate_transform(&own, KLN3_TRANSFORM_REASON_NONE);
    EXPECT_EQ(member.value().z(), 3.0);
    const KLN3_transform_3d set_move = up(2.0);
    set_geometry.concatenate_transform(&set_move, KLN3_TRANSFORM_REASON_NONE);
    EXPECT_EQ(member.value().z(), 5.0);
    EXPECT_EQ(member.transform(), set_geometry.transform());

    // A copy of a sharing member takes the set geometry's copies and then
    // moves on its own.
    KLN3_copy_geometry copy(&member);
    EXPECT_EQ(copy.value().z(), 5.0);
    copy.concatenate_transform(&set_move, KLN3_TRANSFORM_REASON_NONE);
    EXPECT_EQ(copy.value().z(), 7.0);
    EXPECT_EQ(member.value().z(), 5.0);

    // A rigid geometry always owns its transform.
    member.set_current_transformp_and_rigidity(true);
    EXPECT_TRUE(member.independent_transform());
    EXPECT_EQ(member.value().z(), 3.0);
}

TEST_F(RigidSetTransform, KeepingOwnTransforms)
{
    idimsys.keep_own_transforms = true;
    member.reset_for_resolve();
    EXPECT_FALSE(member.transform_from_set());
    EXPECT_TRUE(member.independent_transform());
    const KLN3_transform_3d own = up(10.0);
    member.concatenate_transform(&own, KLN3_TRANSFORM_REASON_NONE);
    EXPECT_EQ(member.value().z(), 13.0);
}

} // namespace
