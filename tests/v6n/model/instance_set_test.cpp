// Instance sets of reference bodies made through the flat functions, with
// the test host: placement and boxes, the general-utility queries through an
// instance, instantiation with copies and replicas, transforms, demand
// loading and unloading, and the blocks given back when they go.

#include <gtest/gtest.h>

#include <cmath>

#include "v6n/counting_memory.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/world.h"
#include "v6n/model/base.h"
#include "v6n/model/face.h"
#include "v6n/model/instantiation.h"
#include "v6n/model/set.h"
#include "v6n/test_host.h"
#include "v6n_api.h"

namespace {

using v6n_test::ag_of;
using v6n_test::hosted_engine;

VZ_world* world_of(V6N_BASE* base)
{
    return base->world()->vzworld();
}

template <class T = V6N_primitive>
T* primitive(V6N_NODE* node)
{
    return static_cast<T*>(cast_v6n_primitive(node));
}

void translation(double m[4][4], double x, double y, double z)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = r == c ? 1.0 : 0.0;
    m[0][3] = x;
    m[1][3] = y;
    m[2][3] = z;
}

// A unit box as a reference body with instances at x = 10 and x = 20.
struct placed_boxes {
    hosted_engine e;
    int body = -1;
    int first = -1, second = -1;

    placed_boxes()
    {
        body = e.host.add_box({0, 0, 0}, {1, 1, 1});
        e.host.body(body).reference = true;
        EXPECT_EQ(e.host.build(body), V6N_OUTCOME_OK);
        double m[4][4];
        translation(m, 10, 0, 0);
        EXPECT_EQ(e.host.add_instance(body, m, &first), V6N_OUTCOME_OK);
        translation(m, 20, 0, 0);
        EXPECT_EQ(e.host.add_instance(body, m, &second), V6N_OUTCOME_OK);
    }
    V6N_set* reference() { return primitive<V6N_set>(e.host.body(body).node); }
    V6N_instance_set* instance(int i) { return primitive<V6N_instance_set>(e.host.instance(i).node); }
    V6N_NODE* node(int i) { return e.host.instance(i).node; }
    // The top face (normal +z).
    V6N_NODE* top()
    {
        for (int f : e.host.body(body).faces)
            if (e.host.face(f).axis.z > 0.5)
                return e.host.face(f).node;
        return nullptr;
    }
};

TEST(InstanceSets, AnInstanceBoxIsItsReferenceBoxPlaced)
{
    placed_boxes p;
    double box[6];
    ASSERT_EQ(V6N_GU_get_box(p.e.base, p.node(p.first), nullptr, box), V6N_OUTCOME_OK);
    EXPECT_NEAR(box[0], 10.0, 1e-3);
    EXPECT_NEAR(box[3], 11.0, 1e-3);
    EXPECT_NEAR(box[1], 0.0, 1e-3);
    EXPECT_NEAR(box[5], 1.0, 1e-3);
    // A face of the reference body seen through the second instance.
    ASSERT_EQ(V6N_GU_get_box(p.e.base, p.top(), p.node(p.second), box), V6N_OUTCOME_OK);
    EXPECT_NEAR(box[0], 20.0, 1e-3);
    EXPECT_NEAR(box[2], 1.0, 1e-3);
    EXPECT_NEAR(box[5], 1.0, 1e-3);
    double m[4][4];
    ASSERT_EQ(V6N_GU_get_box_with_transform(p.e.base, p.top(), p.node(p.second), box, m), V6N_OUTCOME_OK);
    EXPECT_NEAR(m[0][3], 20.0, 1e-12);
    EXPECT_NEAR(box[0], 0.0, 1e-3);
}

TEST(InstanceSets, MovingAnInstanceMovesItsBox)
{
    placed_boxes p;
    double m[4][4];
    translation(m, -5, 3, 0);
    ASSERT_EQ(V6N_MD_set_transform(p.e.base, p.node(p.first), m), V6N_OUTCOME_OK);
    double back[4][4];
    ASSERT_EQ(V6N_MD_get_transform(p.e.base, p.node(p.first), back), V6N_OUTCOME_OK);
    EXPECT_NEAR(back[0][3], -5.0, 1e-12);
    EXPECT_NEAR(back[1][3], 3.0, 1e-12);
    double box[6];
    ASSERT_EQ(V6N_GU_get_box(p.e.base, p.node(p.first), nullptr, box), V6N_OUTCOME_OK);
    EXPECT_NEAR(box[0], -5.0, 1e-3);
    EXPECT_NEAR(box[4], 4.0, 1e-3);
}

TEST(InstanceSets, PointsAndRaysAreAskedOfAFaceThroughAnInstance)
{
    placed_boxes p;
    // A point on an edge of the face, placed by the first instance.
    double on_edge[3] = {10.5, 0.0, 1.0};
    int inside = -1;
    ASSERT_EQ(V6N_GU_point_in_face(p.e.base, p.top(), p.node(p.first), on_edge, &inside), V6N_OUTCOME_OK);
    EXPECT_EQ(inside, 0);
    double inside_point[3] = {10.5, 0.5, 1.0};
    ASSERT_EQ(V6N_GU_point_in_face(p.e.base, p.top(), p.node(p.first), inside_point, &inside), V6N_OUTCOME_OK);
    EXPECT_EQ(inside, 1);
    double outside_point[3] = {12.0, 0.5, 1.0};
    ASSERT_EQ(V6N_GU_point_in_face(p.e.base, p.top(), p.node(p.first), outside_point, &inside), V6N_OUTCOME_OK);
    EXPECT_EQ(inside, 0);
    // Without the instance the point is where the reference body is not.
    ASSERT_EQ(V6N_GU_point_in_face(p.e.base, p.top(), nullptr, inside_point, &inside), V6N_OUTCOME_OK);
    EXPECT_EQ(inside, 0);

    double from[3] = {20.25, 0.75, 5.0};
    double down[3] = {0.0, 0.0, -1.0};
    int hit = -1;
    double at[3] = {0, 0, 0};
    double u = 0, v = 0;
    ASSERT_EQ(V6N_GU_ray_through_face(p.e.base, p.top(), p.node(p.second), from, down, &hit, at, &u, &v),
              V6N_OUTCOME_OK);
    EXPECT_EQ(hit, 1);
    EXPECT_NEAR(at[0], 20.25, 1e-9);
    EXPECT_NEAR(at[1], 0.75, 1e-9);
    EXPECT_NEAR(at[2], 1.0, 1e-9);
    // A ray beside the second instance's copy of the face passes it by.
    double aside[3] = {25.0, 0.5, 5.0};
    ASSERT_EQ(V6N_GU_ray_through_face(p.e.base, p.top(), p.node(p.second), aside, down, &hit, at, &u, &v),
              V6N_OUTCOME_OK);
    EXPECT_EQ(hit, 0);

    // Not a face: refused by kind.
    EXPECT_EQ(V6N_GU_point_in_face(p.e.base, p.node(p.first), nullptr, inside_point, &inside),
              V6N_OUTCOME_UNEXPECTED_ENTITY);
    EXPECT_EQ(V6N_GU_get_box(p.e.base, nullptr, nullptr, inside_point), V6N_OUTCOME_ERROR);
}

TEST(InstanceSets, TwoInstantiationsAtOnceUseTheReferenceSetAndAReplica)
{
    placed_boxes p;
    V6N_set* reference = p.reference();
    V6N_instance_set* a = p.instance(p.first);
    V6N_instance_set* b = p.instance(p.second);
    {
        V6N_instantiation_scope sa(a, true);
        V6N_instantiation_scope sb(b, true);
        V6N_set* copy_a = a->defining_set();
        V6N_set* copy_b = b->defining_set();
        ASSERT_NE(copy_a, copy_b);
        EXPECT_TRUE(a->instantiated());
        EXPECT_TRUE(b->instantiated());
        for (V6N_set* copy : {copy_a, copy_b}) {
            EXPECT_EQ(copy->get_faces()->size(), 6);
            EXPECT_TRUE(copy == reference || copy->copy_set() == reference);
        }
        V6N_set* replica = copy_a == reference ? copy_b : copy_a;
        EXPECT_EQ(replica->type(), VZN_REPLICA_SET);
        // The replica's faces stand for the reference set's.
        V6N_face* top = primitive<V6N_face>(p.top());
        V6N_primitive* found = replica->find_replica_of(top);
        ASSERT_NE(found, nullptr);
        EXPECT_NE(found, top);
        EXPECT_EQ(found->original_primitive(), top);
        // Each copy is placed where its instance is.
        VZ_vec3 o(0, 0, 0);
        ASSERT_NE(copy_b->my_transform(), nullptr);
        copy_b->my_transform()->apply(&o);
        EXPECT_NEAR(o.x, 20.0, 1e-12);
    }
    EXPECT_FALSE(a->instantiated());
    EXPECT_EQ(a->defining_set(), reference);
    EXPECT_EQ(b->defining_set(), reference);
    // Both copies wait in the reference set's pool.
    EXPECT_EQ(reference->replica_sets()->size(), 2);
}

TEST(InstanceSets, NestedInstantiationsOfOneInstanceShareOneCopy)
{
    placed_boxes p;
    V6N_instance_set* a = p.instance(p.first);
    V6N_instantiation_scope outer(a, false);
    V6N_set* copy = a->defining_set();
    {
        V6N_instantiation_scope inner(a, false);
        EXPECT_EQ(a->defining_set(), copy);
        EXPECT_EQ(a->instantiation_count(), 2);
    }
    EXPECT_EQ(a->defining_set(), copy);
    EXPECT_TRUE(a->instantiated());
}

TEST(InstanceSets, ALightweightInstantiationPlacesTheSetAndPutsItBack)
{
    placed_boxes p;
    V6N_set* reference = p.reference();
    auto x_shift = [&] {
        VZ_vec3 o(0, 0, 0);
        if (reference->my_transform())
            reference->my_transform()->apply(&o);
        return o.x;
    };
    EXPECT_NEAR(x_shift(), 0.0, 1e-12);
    {
        V6N_lightweight_instantiation light(p.instance(p.second), nullptr);
        EXPECT_TRUE(light.is_set());
        EXPECT_NEAR(x_shift(), 20.0, 1e-12);
        // The host-frame box of a face does not move with the placement.
        double box[6];
        ASSERT_EQ(V6N_GU_get_box(p.e.base, p.top(), nullptr, box), V6N_OUTCOME_OK);
        EXPECT_NEAR(box[0], 0.0, 1e-3);
    }
    EXPECT_NEAR(x_shift(), 0.0, 1e-12);
    // An instance that is its own set is never placed this way.
    V6N_lightweight_instantiation none(reference, nullptr);
    EXPECT_FALSE(none.is_set());
}

TEST(InstanceSets, AGroupMovesItsMembers)
{
    hosted_engine e;
    const int body = e.host.add_box({0, 0, 0}, {1, 1, 1});
    ASSERT_EQ(e.host.build(body), V6N_OUTCOME_OK);
    V6N_NODE* group = nullptr;
    ASSERT_EQ(V6N_MD_add_group(e.base, ag_of(&e.host.body(body)), &group), V6N_OUTCOME_OK);
    ASSERT_EQ(V6N_MD_move_to_group(e.base, e.host.body(body).node, group), V6N_OUTCOME_OK);
    double m[4][4];
    translation(m, 0, 0, 7);
    ASSERT_EQ(V6N_MD_transform_group(e.base, group, m), V6N_OUTCOME_OK);
    double box[6];
    ASSERT_EQ(V6N_GU_get_box(e.base, e.host.body(body).node, nullptr, box), V6N_OUTCOME_OK);
    EXPECT_NEAR(box[2], 7.0, 1e-3);
    EXPECT_NEAR(box[5], 8.0, 1e-3);
}

TEST(InstanceSets, ARedefinedSetReadsItsGeometryAgain)
{
    hosted_engine e;
    const int body = e.host.add_box({0, 0, 0}, {1, 1, 1});
    ASSERT_EQ(e.host.build(body), V6N_OUTCOME_OK);
    double box[6];
    ASSERT_EQ(V6N_GU_get_box(e.base, e.host.body(body).node, nullptr, box), V6N_OUTCOME_OK);
    EXPECT_NEAR(box[3], 1.0, 1e-3);
    // The host stretches the box along x: the faces and edges at x = 1 move
    // to x = 3.
    for (int i : e.host.body(body).vertices)
        if (e.host.vertex(i).point.x > 0.5)
            e.host.vertex(i).point.x = 3.0;
    for (int i : e.host.body(body).edges) {
        v6n_test::host_edge& he = e.host.edge(i);
        if (he.start.x > 0.5)
            he.start.x = 3.0;
        if (he.end.x > 0.5)
            he.end.x = 3.0;
        he.point = he.start;
        he.axis = v6n_test::unit(he.end - he.start);
    }
    for (int f : e.host.body(body).faces)
        if (e.host.face(f).point.x > 0.75)
            e.host.face(f).point.x = 3.0;
    ASSERT_EQ(V6N_MD_set_has_changed(e.base, e.host.body(body).node, nullptr), V6N_OUTCOME_OK);
    ASSERT_EQ(V6N_GU_get_box(e.base, e.host.body(body).node, nullptr, box), V6N_OUTCOME_OK);
    EXPECT_NEAR(box[3], 3.0, 1e-3);
}

TEST(InstanceSets, ABodyLoadedOnDemandIsAskedForOnce)
{
    hosted_engine e;
    const int body = e.host.add_box({0, 0, 0}, {1, 1, 1});
    e.host.body(body).load_on_demand = true;
    ASSERT_EQ(e.host.build(body), V6N_OUTCOME_OK);
    V6N_set* set = primitive<V6N_set>(e.host.body(body).node);
    EXPECT_FALSE(set->is_loaded());
    ASSERT_EQ(V6N_MD_load_set_data(e.base, e.host.body(body).node), V6N_OUTCOME_OK);
    EXPECT_EQ(e.host.body(body).loads, 1);
    EXPECT_EQ(set->get_faces()->size(), 6);
    ASSERT_EQ(V6N_MD_load_set_data(e.base, e.host.body(body).node), V6N_OUTCOME_OK);
    EXPECT_EQ(e.host.body(body).loads, 1);

    // Unloading waits until the model's changes have been taken in.
    EXPECT_EQ(V6N_MD_unload_set_data(e.base, e.host.body(body).node), V6N_OUTCOME_ERROR);
    VZ_change_tally& tally = world_of(e.base)->change_tally();
    tally.changed = false;
    tally.unload_lists_valid = true;
    ASSERT_EQ(V6N_MD_unload_set_data(e.base, e.host.body(body).node), V6N_OUTCOME_OK);
    EXPECT_FALSE(set->is_loaded());
    EXPECT_EQ(world_of(e.base)->get_all_faces()->size(), 0);
    // A failing host load is an error; a later one loads again.
    e.host.fail_set_load = true;
    EXPECT_EQ(V6N_MD_load_set_data(e.base, e.host.body(body).node), V6N_OUTCOME_FRUSTUM_ERROR);
    e.host.fail_set_load = false;
    ASSERT_EQ(V6N_MD_load_set_data(e.base, e.host.body(body).node), V6N_OUTCOME_OK);
    EXPECT_EQ(e.host.body(body).loads, 2);
    EXPECT_TRUE(set->is_loaded());
}

TEST(InstanceSets, ErasingAReferenceSetWithItsReplicasGivesEveryBlockBack)
{
    counting_memory memory;
    {
        placed_boxes p;
        {
            V6N_instantiation_scope sa(p.instance(p.first), true);
            V6N_instantiation_scope sb(p.instance(p.second), true);
        }
        ASSERT_EQ(V6N_MD_erase_reference_set(p.e.base, p.e.host.body(p.body).node), V6N_OUTCOME_OK);
        EXPECT_EQ(world_of(p.e.base)->get_instance_sets()->size(), 0);
    }
    EXPECT_EQ(counting_memory::live(), 0);
}

}  // namespace
