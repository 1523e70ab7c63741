// Counted arrays of vectors in core memory, and the path's test for having
// nothing to follow.

#include "v6n/collision/new_vec3_array.h"

#include <gtest/gtest.h>

#include <cstring>

#include "v6n/collision/path.h"
#include "v6n/core/core_memory.h"
#include "v6n/counting_memory.h"

namespace {

TEST(NewVec3Array, ZeroedAndCountedThroughTheHostArrayFunctions)
{
    counting_memory memory;
    for (int n : {1, 2, 5, 9}) {
        // Dirty a block of the same size first, so that zeroing is seen.
        VZ_vec3* dirty = V6N_new_vec3_array(n);
        ASSERT_NE(dirty, nullptr);
        std::memset(static_cast<void*>(dirty), 0x5A, sizeof(VZ_vec3) * static_cast<std::size_t>(n));
        V6N_free_pod_array(dirty);

        VZ_vec3* a = V6N_new_vec3_array(n);
        ASSERT_NE(a, nullptr) << n;
        EXPECT_EQ(V6N_counted_array_count(a), static_cast<std::uint64_t>(n));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(a[i].x, 0.0);
            EXPECT_EQ(a[i].y, 0.0);
            EXPECT_EQ(a[i].z, 0.0);
        }
        V6N_free_pod_array(a);
    }
    EXPECT_EQ(counting_memory::live(), 0);
    EXPECT_GT(counting_memory::counts().allocate_array, 0);
    EXPECT_EQ(V6N_new_vec3_array(-1), nullptr);
}

TEST(PathMotion, NothingToFollowWithoutAMotionOrWithTheIdentity)
{
    V6N_path path;
    EXPECT_TRUE(path.has_no_motion());
    path.set_motion(VZ_transform3());  // the identity
    EXPECT_TRUE(path.has_no_motion());
    VZ_transform3 shift;
    shift.then_translate(VZ_vec3(1, 0, 0));
    path.set_motion(shift);
    EXPECT_FALSE(path.has_no_motion());
}

}  // namespace
