// How far each instance set moved since its cached results were computed:
// recording increments per kind of instance set, accumulating them, an
// instance read through its reference set's increment, pairs that moved
// together, and clearing.

#include <gtest/gtest.h>

#include "v6n/collision/collision_info.h"
#include "v6n/collision/set_info.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/world.h"
#include "v6n/model/base.h"
#include "v6n/model/set.h"
#include "v6n/test_host.h"

namespace {

template <class T = V6N_primitive>
T* primitive(V6N_NODE* node)
{
    return static_cast<T*>(cast_v6n_primitive(node));
}

VZ_transform3 shift(double x, double y, double z)
{
    VZ_transform3 t;
    t.set_translation(VZ_vec3(x, y, z));
    return t;
}

// The place a transform takes the origin to.
VZ_vec3 moved_origin(const VZ_transform3* t)
{
    VZ_vec3 p(0, 0, 0);
    t->apply(&p);
    return p;
}

void expect_at(const VZ_transform3* t, double x, double y, double z)
{
    ASSERT_NE(t, nullptr);
    const VZ_vec3 p = moved_origin(t);
    EXPECT_NEAR(p.x, x, 1e-12);
    EXPECT_NEAR(p.y, y, 1e-12);
    EXPECT_NEAR(p.z, z, 1e-12);
}

// A plain box set, a reference box with two instances.
struct scene {
    v6n_test::hosted_engine e;
    V6N_set* plain = nullptr;
    V6N_set* reference = nullptr;
    V6N_instance_set* first = nullptr;
    V6N_instance_set* second = nullptr;

    scene()
    {
        const int p = e.host.add_box({0, 0, 0}, {1, 1, 1}, "plain");
        const int r = e.host.add_box({0, 0, 0}, {1, 1, 1}, "reference");
        e.host.body(r).reference = true;
        EXPECT_EQ(e.host.build(p), V6N_OUTCOME_OK);
        EXPECT_EQ(e.host.build(r), V6N_OUTCOME_OK);
        int a = -1, b = -1;
        EXPECT_EQ(e.host.add_instance(r, nullptr, &a), V6N_OUTCOME_OK);
        EXPECT_EQ(e.host.add_instance(r, nullptr, &b), V6N_OUTCOME_OK);
        plain = primitive<V6N_set>(e.host.body(p).node);
        reference = primitive<V6N_set>(e.host.body(r).node);
        first = primitive<V6N_instance_set>(e.host.instance(a).node);
        second = primitive<V6N_instance_set>(e.host.instance(b).node);
    }
    VZ_world* world() { return e.base->world()->vzworld(); }
};

TEST(IncrementalTransforms, AnIdentityIsNotRecordedUnlessItCountsAsMovement)
{
    scene s;
    V6N_collision_info info;
    VZ_transform3 identity;
    info.record_transform(s.plain, &identity);
    VZ_transform3* out = &identity;
    EXPECT_FALSE(info.stored_transform(s.plain, &out));
    EXPECT_EQ(out, nullptr);
    EXPECT_FALSE(info.increment_of(s.plain, &out));
    EXPECT_EQ(info.record_count(), 0);

    s.world()->settings().identity_as_movement = true;
    info.record_transform(s.plain, &identity);
    ASSERT_TRUE(info.stored_transform(s.plain, &out));
    EXPECT_TRUE(out->am_i_identity(s.plain->get_res()));
}

TEST(IncrementalTransforms, IncrementsAccumulateAndAnUnknownMoveStaysUnknown)
{
    scene s;
    V6N_collision_info info;
    VZ_transform3 a = shift(1, 0, 0);
    VZ_transform3 b = shift(0, 2, 0);
    info.record_transform(s.plain, &a);
    VZ_transform3* out = nullptr;
    ASSERT_TRUE(info.increment_of(s.plain, &out));
    expect_at(out, 1, 0, 0);
    info.record_transform(s.plain, &b);
    ASSERT_TRUE(info.increment_of(s.plain, &out));
    expect_at(out, 1, 2, 0);
    // A move by an unknown transform: the increment is known to be unknown.
    info.record_transform(s.plain, nullptr);
    out = &a;
    EXPECT_TRUE(info.increment_of(s.plain, &out));
    EXPECT_EQ(out, nullptr);
    info.record_transform(s.plain, &b);
    EXPECT_TRUE(info.increment_of(s.plain, &out));
    EXPECT_EQ(out, nullptr);
}

TEST(IncrementalTransforms, AnInstanceReadsItsOwnMoveFollowedByItsSets)
{
    scene s;
    V6N_collision_info info;
    VZ_transform3 set_move = shift(0, 0, 5);
    info.record_transform(s.reference, &set_move);
    // Without a record of its own the instance answers its set's increment.
    VZ_transform3* out = nullptr;
    ASSERT_TRUE(info.increment_of(s.first, &out));
    expect_at(out, 0, 0, 5);

    VZ_transform3 own = shift(3, 0, 0);
    info.record_transform(s.first, &own);
    ASSERT_TRUE(info.increment_of(s.first, &out));
    expect_at(out, 3, 0, 5);
    // Its own record keeps the move of the instance alone.
    ASSERT_TRUE(info.stored_transform(s.first, &out));
    expect_at(out, 3, 0, 5);

    // The set moves again: the instance takes the new increment in once.
    VZ_transform3 again = shift(0, 1, 0);
    info.record_transform(s.reference, &again);
    ASSERT_TRUE(info.increment_of(s.first, &out));
    expect_at(out, 3, 1, 5);
    ASSERT_TRUE(info.increment_of(s.first, &out));
    expect_at(out, 3, 1, 5);

    // The set's move becomes unknown: so does the instance's.
    info.record_transform(s.reference, nullptr);
    EXPECT_TRUE(info.increment_of(s.first, &out));
    EXPECT_EQ(out, nullptr);
}

TEST(IncrementalTransforms, ReplicasAndOtherPrimitivesHaveNoIncrement)
{
    scene s;
    V6N_collision_info info;
    V6N_set replica(nullptr, 0, s.world(), s.reference);
    replica.set_copy_set(s.reference);
    ASSERT_EQ(replica.what_type_of_set(), V6N_instance_set::type_replica_set);
    VZ_transform3 t = shift(1, 1, 1);
    info.record_transform(&replica, &t);
    EXPECT_EQ(info.record_count(), 0);
    VZ_transform3* out = &t;
    EXPECT_FALSE(info.increment_of(&replica, &out));
    EXPECT_EQ(out, nullptr);
    V6N_primitive face(s.world());
    out = &t;
    EXPECT_FALSE(info.increment_of(&face, &out));
    EXPECT_EQ(out, nullptr);
}

TEST(IncrementalTransforms, PairsThatMovedTogether)
{
    scene s;
    V6N_collision_info info;
    // Neither moved.
    EXPECT_TRUE(info.same_increment(s.plain, s.first));
    VZ_transform3* a = nullptr;
    VZ_transform3* b = nullptr;
    EXPECT_TRUE(info.increments_of_pair(&a, &b, s.plain, s.first));

    // Only one moved, by the identity (recorded as movement): together.
    s.world()->settings().identity_as_movement = true;
    VZ_transform3 identity;
    info.record_transform(s.plain, &identity);
    EXPECT_TRUE(info.same_increment(s.plain, s.first));
    s.world()->settings().identity_as_movement = false;

    // Only one moved, by a translation: not together.
    VZ_transform3 t = shift(2, 0, 0);
    info.record_transform(s.plain, &t);
    EXPECT_FALSE(info.same_increment(s.plain, s.first));
    EXPECT_FALSE(info.same_increment(s.first, s.plain));

    // Both moved by the same translation: together.
    info.record_transform(s.first, &t);
    EXPECT_TRUE(info.same_increment(s.plain, s.first));
    VZ_transform3 other = shift(0, 0, 2);
    info.record_transform(s.second, &other);
    EXPECT_FALSE(info.same_increment(s.first, s.second));

    // An unknown move spoils the pair.
    info.record_transform(s.second, nullptr);
    EXPECT_FALSE(info.increments_of_pair(&a, &b, s.first, s.second));
    EXPECT_TRUE(info.increments_of_pair(&a, &b, s.first, s.plain));
    EXPECT_FALSE(info.same_increment(s.first, s.second));
}

TEST(IncrementalTransforms, ClearingDeletesEveryRecord)
{
    scene s;
    V6N_collision_info info;
    info.clear_pair_table();
    EXPECT_EQ(info.record_count(), 0);
    VZ_transform3 t = shift(1, 0, 0);
    info.record_transform(s.plain, &t);
    info.record_transform(s.reference, &t);
    info.record_transform(s.first, &t);
    EXPECT_EQ(info.record_count(), 3);
    info.clear_pair_table();
    EXPECT_EQ(info.record_count(), 0);
    VZ_transform3* out = nullptr;
    EXPECT_FALSE(info.increment_of(s.first, &out));
}

TEST(IncrementalTransforms, RecordsAreMadeByTheKindOfSet)
{
    scene s;
    VZ_transform3 t = shift(1, 0, 0);
    V6N_set_info* records[3] = {V6N_make_set_info(s.plain, &t), V6N_make_set_info(s.reference, &t),
                                V6N_make_set_info(s.first, &t)};
    EXPECT_EQ(dynamic_cast<V6N_ref_set_info*>(records[0]), nullptr);
    EXPECT_EQ(dynamic_cast<V6N_instance_set_info*>(records[0]), nullptr);
    auto* ref = dynamic_cast<V6N_ref_set_info*>(records[1]);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->combine_count(), 1);
    ref->combine(&t);
    EXPECT_EQ(ref->combine_count(), 2);
    auto* instance = dynamic_cast<V6N_instance_set_info*>(records[2]);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->synced_count(), 0);
    for (V6N_set_info* r : records)
        V6N_delete_set_info(r);
}

}  // namespace
