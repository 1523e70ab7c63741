// The shape flag word of a free-form surface: a known bit and an answer bit
// per shape at fixed places, answer-only continuity bits, and the resets.

#include "v6n/geometry/freeform/freeform_surface.h"

#include <gtest/gtest.h>

#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"

namespace {

struct FreeformShapeFlags : ::testing::Test {
    VZ_resolution res;
    VZ_world world{nullptr, &res};
    VZ_gensurface surface{nullptr, &world};
};

struct shape_case {
    const char* name;
    int known_bit;
    void (VZ_freeform_surface::*set)();
    void (VZ_freeform_surface::*set_not)();
    void (VZ_freeform_surface::*reset)();
    bool (VZ_freeform_surface::*known)() const;
    bool (VZ_freeform_surface::*answer)() const;
};

#define SHAPE(n, bit)                                                                                       \
    shape_case                                                                                              \
    {                                                                                                       \
        #n, bit, &VZ_freeform_surface::set_##n, &VZ_freeform_surface::set_not_##n,                          \
            &VZ_freeform_surface::reset_##n, &VZ_freeform_surface::known_if_##n, &VZ_freeform_surface::n    \
    }

const shape_case shapes[] = {
    SHAPE(swept, 0),         SHAPE(planar, 2),        SHAPE(spun, 4),
    SHAPE(pipe, 6),          SHAPE(planar_pipe, 8),   SHAPE(pipelike, 10),
    SHAPE(rolling_ball, 12), SHAPE(elliptical_cylinder, 16), SHAPE(helical_sweep, 18),
};
#undef SHAPE

TEST_F(FreeformShapeFlags, EachShapeOwnsItsKnownAndAnswerBits)
{
    for (const shape_case& c : shapes) {
        SCOPED_TRACE(c.name);
        surface.reset_all_flags();
        EXPECT_FALSE((surface.*c.known)());
        (surface.*c.set)();
        EXPECT_EQ(surface.shape_flags(), 3u << c.known_bit);
        EXPECT_TRUE((surface.*c.known)());
        EXPECT_TRUE((surface.*c.answer)());
        (surface.*c.set_not)();
        EXPECT_EQ(surface.shape_flags(), 1u << c.known_bit);
        EXPECT_TRUE((surface.*c.known)());
        EXPECT_FALSE((surface.*c.answer)());
        (surface.*c.set)();
        (surface.*c.reset)();
        EXPECT_EQ(surface.shape_flags(), 0u);
    }
}

TEST_F(FreeformShapeFlags, ResetsTouchOnlyTheirOwnShapeAndContinuityHasNoKnownBit)
{
    for (const shape_case& c : shapes)
        (surface.*c.set)();
    surface.set_continuous_u();
    surface.set_continuous_v();
    EXPECT_TRUE(surface.continuous_u());
    EXPECT_TRUE(surface.continuous_v());
    EXPECT_EQ(surface.shape_flags(), 0xFFFFFu);

    surface.reset_pipe();
    surface.reset_continuous_u();
    EXPECT_FALSE(surface.known_if_pipe());
    EXPECT_FALSE(surface.continuous_u());
    EXPECT_TRUE(surface.continuous_v());
    EXPECT_TRUE(surface.planar_pipe());
    EXPECT_TRUE(surface.spun());
    EXPECT_EQ(surface.shape_flags(), 0xFFFFFu & ~(3u << 6) & ~(1u << 14));

    // The recorded answers read the same bits.
    EXPECT_EQ(surface.recorded_pipe(), VZ_ANSWER_UNKNOWN);
    EXPECT_EQ(surface.recorded_spun(), VZ_ANSWER_YES);
    surface.set_not_spun();
    EXPECT_EQ(surface.recorded_spun(), VZ_ANSWER_NO);

    surface.reset_continuous_v();
    surface.reset_all_flags();
    EXPECT_EQ(surface.shape_flags(), 0u);
    EXPECT_EQ(surface.recorded_swept(), VZ_ANSWER_UNKNOWN);
}

}  // namespace
