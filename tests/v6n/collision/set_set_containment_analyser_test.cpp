// The set-up of the containment analyser: the collider's data as given and
// the reference sets behind the two instance sets.

#include <gtest/gtest.h>

#include "v6n/collision/set_set_containment_analyser.h"
#include "v6n/core/stack.h"
#include "v6n/geometry/world.h"
#include "v6n/model/base.h"
#include "v6n/model/set.h"
#include "v6n/test_host.h"

namespace {

TEST(SetSetContainmentAnalyser, KeepsTheCollidersDataAndTheReferenceSets)
{
    v6n_test::hosted_engine e;
    const int plain = e.host.add_box({0, 0, 0}, {1, 1, 1});
    const int reference = e.host.add_box({0, 0, 0}, {2, 2, 2});
    e.host.body(reference).reference = true;
    ASSERT_EQ(e.host.build(plain), V6N_OUTCOME_OK);
    ASSERT_EQ(e.host.build(reference), V6N_OUTCOME_OK);
    int index = -1;
    ASSERT_EQ(e.host.add_instance(reference, nullptr, &index), V6N_OUTCOME_OK);
    auto* first = static_cast<V6N_set*>(cast_v6n_primitive(e.host.body(plain).node));
    auto* ref = static_cast<V6N_set*>(cast_v6n_primitive(e.host.body(reference).node));
    auto* second = static_cast<V6N_instance_set*>(cast_v6n_primitive(e.host.instance(index).node));
    VZ_stack faces1, faces2, wires1, wires2;
    auto* collider = reinterpret_cast<V6N_set_collider*>(&faces1);
    V6N_set_set_containment_analyser analyser(collider, first, second, &faces1, &faces2, &wires1, &wires2);
    EXPECT_EQ(analyser.collider(), collider);
    EXPECT_EQ(analyser.first(), first);
    EXPECT_EQ(analyser.second(), second);
    EXPECT_EQ(analyser.stack(), &faces1);
    EXPECT_EQ(analyser.data1(), &faces2);
    EXPECT_EQ(analyser.data2(), &wires1);
    EXPECT_EQ(analyser.data3(), &wires2);
    // A set is its own reference set; an instance's is the set it places.
    EXPECT_EQ(analyser.first_set(), first);
    EXPECT_EQ(analyser.second_set(), ref);
}

}  // namespace
