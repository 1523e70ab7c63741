// How smooth the host says a free-form surface is, asked once and kept, and
// the surface's locks.

#include "v6n/geometry/freeform/freeform_surface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "v6n/geometry/world.h"
#include "v6n/model/base.h"
#include "v6n/test_host.h"
#include "v6n_api.h"

namespace {

struct continuity_host {
    static inline int answer = 0;
    static inline bool fails = false;
    static inline int calls = 0;
    static V6N_F_OUTCOME call(V6N_AP*, V6N_AG*, int* continuity)
    {
        ++calls;
        if (fails)
            return V6N_F_OUTCOME_ERROR;
        *continuity = answer;
        return V6N_F_OUTCOME_OK;
    }
};

struct FreeformContinuity : ::testing::Test {
    v6n_test::hosted_engine e;
    VZ_world* world = e.base->world()->vzworld();

    FreeformContinuity()
    {
        V6N_MDF_register r = e.host.model_data_register();
        r.generic_surface_continuity = continuity_host::call;
        V6N_MD_register_frustum_functions(e.base, &r);
        continuity_host::calls = 0;
        continuity_host::fails = false;
    }
};

TEST_F(FreeformContinuity, TheHostsAnswerIsMappedAndKept)
{
    struct continuity_case {
        bool fails;
        int answer;
        VZ_freeform_surface::geometric_continuity_type expected;
    };
    const continuity_case cases[] = {
        {true, 0, VZ_freeform_surface::continuity_unknown},
        {false, 0, VZ_freeform_surface::continuity_host_0},
        {false, 1, VZ_freeform_surface::continuity_host_1},
        {false, 2, VZ_freeform_surface::continuity_G2},
        {false, -5, VZ_freeform_surface::continuity_G2},
    };
    for (const continuity_case& c : cases) {
        VZ_gensurface surface(nullptr, world);
        EXPECT_EQ(surface.continuity(), VZ_freeform_surface::continuity_not_asked);
        continuity_host::fails = c.fails;
        continuity_host::answer = c.answer;
        continuity_host::calls = 0;
        EXPECT_EQ(surface.is_G2(), c.expected == VZ_freeform_surface::continuity_G2) << c.answer;
        EXPECT_EQ(surface.continuity(), c.expected) << c.answer;
        // Kept: the host is not asked again, whatever it would say now.
        continuity_host::fails = false;
        continuity_host::answer = c.expected == VZ_freeform_surface::continuity_G2 ? 0 : 9;
        EXPECT_EQ(surface.is_G2(), c.expected == VZ_freeform_surface::continuity_G2);
        EXPECT_EQ(continuity_host::calls, 1);
        // An explicit request asks again.
        EXPECT_EQ(surface.set_geometric_continuity(),
                  c.expected == VZ_freeform_surface::continuity_G2 ? VZ_freeform_surface::continuity_host_0
                                                                    : VZ_freeform_surface::continuity_G2);
        EXPECT_EQ(continuity_host::calls, 2);
    }
}

TEST_F(FreeformContinuity, TheNearPointLockIsRecursiveAndExcludesOtherThreads)
{
    VZ_gensurface surface(nullptr, world);
    std::atomic<int> entered{0};
    surface.nearpoint_finder_lock();
    surface.nearpoint_finder_lock();  // the holder may lock again
    std::thread other([&] {
        surface.nearpoint_finder_lock();
        entered = 1;
        surface.nearpoint_finder_release();
    });
    surface.nearpoint_finder_release();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(entered.load(), 0) << "still held once";
    surface.nearpoint_finder_release();
    other.join();
    EXPECT_EQ(entered.load(), 1);

    // The bispan lock likewise.
    entered = 0;
    surface.lock_surface_for_bispan();
    std::thread builder([&] {
        surface.lock_surface_for_bispan();
        entered = 1;
        surface.release_surface_for_bispan();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(entered.load(), 0);
    surface.release_surface_for_bispan();
    builder.join();
    EXPECT_EQ(entered.load(), 1);
}

}  // namespace
