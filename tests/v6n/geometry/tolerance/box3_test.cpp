#include "v6n/geometry/tolerance/box3.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/transform3.h"

namespace {

using v6n_test::near_vec;

constexpr double M = DBL_MAX;

TEST(VZBox3, UnsetBoxesHoldTheSentinels)
{
    VZ_box3 b;
    EXPECT_FALSE(b.is_valid());
    EXPECT_TRUE(near_vec(b.low(), VZ_vec3(M, M, M), 0));
    EXPECT_TRUE(near_vec(b.high(), VZ_vec3(-M, -M, -M), 0));
    EXPECT_EQ(b.size(), 0.0);
    EXPECT_TRUE(near_vec(b.centre(), VZ_vec3(), 0));
    // The sum of two unset boxes is unset.
    const VZ_box3 sum = b + VZ_box3();
    EXPECT_FALSE(sum.is_valid());
    EXPECT_EQ(sum.low().x, M);
    // Extending an unset box by an unset box keeps the sentinels but sets it.
    VZ_box3 c;
    c.extend_box(VZ_box3());
    EXPECT_TRUE(c.is_valid());
    EXPECT_GT(c.low().x, c.high().x);
    // Extending by a distance: the sentinels absorb the change.
    VZ_box3 d;
    d.extend_box(1.0);
    EXPECT_TRUE(d.is_valid());
    EXPECT_EQ(d.low().y, M);
    EXPECT_EQ(d.high().y, -M);
    // Extending by a point gives that point.
    VZ_box3 e;
    e.extend_box(VZ_vec3(1, 2, 3));
    EXPECT_TRUE(near_vec(e.low(), VZ_vec3(1, 2, 3), 0));
    EXPECT_TRUE(near_vec(e.high(), VZ_vec3(1, 2, 3), 0));
}

TEST(VZBox3, SumsExtensionsAndSides)
{
    const VZ_box3 a(0, 0, 0, 1, 2, 3);
    const VZ_box3 b(-1, 1, 1, 0.5, 5, 2);
    const VZ_box3 s = a + b;
    EXPECT_TRUE(near_vec(s.low(), VZ_vec3(-1, 0, 0), 0));
    EXPECT_TRUE(near_vec(s.high(), VZ_vec3(1, 5, 3), 0));
    const VZ_box3 only = a + VZ_box3();
    EXPECT_TRUE(near_vec(only.high(), a.high(), 0));
    EXPECT_DOUBLE_EQ(a.diagonal_length_square(), 14.0);
    EXPECT_DOUBLE_EQ(a.size(), std::sqrt(14.0));
    EXPECT_TRUE(near_vec(a.centre(), VZ_vec3(0.5, 1, 1.5), 0));
    EXPECT_EQ(a.max_side(), 3.0);

    VZ_box3 c(0, 0, 0, 2.5, 3.5, 10);
    c.shrink_box(1, 0.5);
    EXPECT_TRUE(near_vec(c.low(), VZ_vec3(0, 1, 1), 0));
    EXPECT_TRUE(near_vec(c.high(), VZ_vec3(2.5, 2.5, 9), 0));

    int axis = 0;
    EXPECT_EQ(VZ_box3(0, 0, 0, 1, 1, 1).min_side(&axis), 1.0);
    EXPECT_EQ(axis, 1);
    EXPECT_EQ(VZ_box3(0, 0, 0, 2, 1, 1).min_side(&axis), 1.0);
    EXPECT_EQ(axis, 2);  // z is not strictly smaller than y
    EXPECT_EQ(VZ_box3(0, 0, 0, 2, 1, 0.5).min_side(&axis), 0.5);
    EXPECT_EQ(axis, 3);
    EXPECT_EQ(VZ_box3(0, 0, 0, 2, 1, 0.5).min_side(nullptr), 0.5);

    VZ_box3 inf;
    inf.set_infinite(1e6);
    EXPECT_TRUE(inf.is_valid());
    EXPECT_TRUE(near_vec(inf.low(), VZ_vec3(-1e6, -1e6, -1e6), 0));
    const double values[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_TRUE(near_vec(VZ_box3(values).high(), VZ_vec3(4, 5, 6), 0));
}

TEST(VZBox3, CornersInOrderAndFlatBoxes)
{
    const VZ_resolution res;
    const VZ_res_calculation calc(&res);
    VZ_vec3 c[8];
    calc.all_8_box_corners(VZ_box3(0, 0, 0, 1, 2, 3), c);
    const VZ_vec3 expected[8] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}, {0, 2, 3}, {1, 2, 3}, {1, 0, 3}, {0, 0, 3}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(near_vec(c[i], expected[i], 0)) << i;
    }
    EXPECT_EQ(calc.box_corners(VZ_box3(0, 0, 0, 1, 2, 3), c), 8);
    // A box 1 x 1e-7 x 1 is flat in y: four corners, all with y = Ly.
    ASSERT_EQ(calc.box_corners(VZ_box3(0, 5, 0, 1, 5 + 1e-7, 1), c), 4);
    const VZ_vec3 flat_y[4] = {{0, 5, 0}, {0, 5, 1}, {1, 5, 1}, {1, 5, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(near_vec(c[i], flat_y[i], 0)) << i;
    }
    ASSERT_EQ(calc.box_corners(VZ_box3(2, 0, 0, 2, 1, 1), c), 4);
    EXPECT_TRUE(near_vec(c[1], VZ_vec3(2, 1, 0), 0));
    EXPECT_TRUE(near_vec(c[2], VZ_vec3(2, 1, 1), 0));
    ASSERT_EQ(calc.box_corners(VZ_box3(0, 0, 2, 1, 1, 2), c), 4);
    EXPECT_TRUE(near_vec(c[2], VZ_vec3(1, 1, 2), 0));
}

class PlacedBoxes : public testing::Test {
protected:
    VZ_resolution res;
    VZ_res_calculation calc{&res};
    VZ_transform3 turn;  // a quarter turn about z, then a shift

    void SetUp() override
    {
        turn.set_pure_rotation(VZ_vec3(0, 0, 1), -1.0, 0.0);  // maps x to y in this convention
        VZ_vec3 probe(1, 0, 0);
        turn.apply_rotation(&probe, false);
        ASSERT_TRUE(near_vec(probe, VZ_vec3(0, 1, 0), 1e-15));
        turn.then_translate(VZ_vec3(10, 0, 0));
    }
};

TEST_F(PlacedBoxes, WorldCornersAndAlignedHull)
{
    VZ_box3 local(0, 0, 0, 2, 1, 1);
    const VZ_xbox3 placed(local, &turn);
    EXPECT_FALSE(placed.transform_is_identity());
    EXPECT_FALSE(placed.transform_is_reflection());
    VZ_vec3 c[8];
    ASSERT_EQ(calc.box_corners(placed, c), 8);
    VZ_vec3 local_corners[8];
    calc.all_8_box_corners(local, local_corners);
    for (int i = 0; i < 8; ++i) {
        turn.apply(&local_corners[i]);
        EXPECT_TRUE(near_vec(c[i], local_corners[i], 1e-14)) << i;
    }
    const VZ_box3 hull = calc.aligned_box(placed);
    EXPECT_TRUE(hull.is_valid());
    EXPECT_TRUE(near_vec(hull.low(), VZ_vec3(9, 0, 0), 1e-14));
    EXPECT_TRUE(near_vec(hull.high(), VZ_vec3(10, 2, 1), 1e-14));
    // Identity frames copy the box, set flag included.
    VZ_box3 unset;
    const VZ_box3 copy = calc.aligned_box(VZ_xbox3(unset, nullptr));
    EXPECT_FALSE(copy.is_valid());
}

TEST_F(PlacedBoxes, HullsBetweenFrames)
{
    VZ_box3 local(0, 0, 0, 2, 1, 1);
    const VZ_xbox3 placed(local, &turn);
    // Seen in the world frame.
    VZ_box3 world_box;
    VZ_xbox3 world(world_box, nullptr);
    world.set_box(placed, &res);
    EXPECT_TRUE(world_box.is_valid());
    EXPECT_TRUE(near_vec(world_box.low(), VZ_vec3(9, 0, 0), 1e-14));
    EXPECT_TRUE(near_vec(world_box.high(), VZ_vec3(10, 2, 1), 1e-14));
    // And back into the placed frame: the original box.
    VZ_box3 back;
    VZ_xbox3 back_frame(back, &turn);
    back_frame.set_box(world, &res);
    EXPECT_TRUE(near_vec(back.low(), local.low(), 1e-14));
    EXPECT_TRUE(near_vec(back.high(), local.high(), 1e-14));
    // In one frame the box is copied.
    VZ_box3 same;
    VZ_xbox3 same_frame(same, &turn);
    same_frame.set_box(placed, &res);
    EXPECT_TRUE(near_vec(same.high(), local.high(), 0));
    // Extending keeps what was there.
    VZ_box3 grown(0, 0, 5, 1, 1, 6);
    VZ_xbox3 grown_frame(grown, nullptr);
    grown_frame.extend_box(placed, &res);
    EXPECT_TRUE(near_vec(grown.low(), VZ_vec3(0, 0, 0), 1e-14));
    EXPECT_TRUE(near_vec(grown.high(), VZ_vec3(10, 2, 6), 1e-14));
}

TEST_F(PlacedBoxes, MovingBoxCoversTheMovedBox)
{
    VZ_box3 local(0, 0, 0, 1, 1, 1);
    VZ_xbox3 placed(local, &turn);
    VZ_transform3 motion;
    motion.set_translation(VZ_vec3(0, 0, 5));
    placed.extend_moving_box(&motion, &res);
    // The world motion up z is a local motion along the local z too.
    EXPECT_TRUE(near_vec(local.low(), VZ_vec3(0, 0, 0), 1e-14));
    EXPECT_TRUE(near_vec(local.high(), VZ_vec3(1, 1, 6), 1e-14));
    // A world shift along x is a local shift along -y after the quarter turn.
    VZ_box3 other(0, 0, 0, 1, 1, 1);
    VZ_xbox3 other_placed(other, &turn);
    motion.set_translation(VZ_vec3(3, 0, 0));
    other_placed.extend_moving_box(&motion, &res);
    EXPECT_TRUE(near_vec(other.low(), VZ_vec3(0, -3, 0), 1e-14));
    EXPECT_TRUE(near_vec(other.high(), VZ_vec3(1, 1, 1), 1e-14));
}

int outcode(const VZ_vec3& p, const VZ_box3& b)
{
    int c = 0;
    c |= p.x < b.low().x ? 1 : (p.x > b.high().x ? 2 : 0);
    c |= p.y < b.low().y ? 4 : (p.y > b.high().y ? 8 : 0);
    c |= p.z < b.low().z ? 16 : (p.z > b.high().z ? 32 : 0);
    return c;
}

TEST(ClipSegmentToBox, AgainstSampling)
{
    const VZ_box3 b(0, 0, 0, 1, 2, 3);
    // Inside start, and a segment entering through the top face then clipped in x.
    EXPECT_TRUE(clip_segment_to_box(VZ_vec3(0.5, 0.5, 0.5), VZ_vec3(9, 9, 9), 0, 42, b));
    const VZ_vec3 s(1.5, 1, 4), e(0.5, 1, 2);
    EXPECT_TRUE(clip_segment_to_box(s, e, outcode(s, b), outcode(e, b), b));
    const VZ_vec3 s2(2.5, 1, 4), e2(0.5, 1, 2);  // reaches x = 1 only at z = 2.5: inside
    EXPECT_TRUE(clip_segment_to_box(s2, e2, outcode(s2, b), outcode(e2, b), b));
    const VZ_vec3 s3(3.5, 1, 4), e3(1.5, 1, -1);  // passes beyond the x = 1 face
    EXPECT_FALSE(clip_segment_to_box(s3, e3, outcode(s3, b), outcode(e3, b), b));

    v6n_test::random_source rng(1701u);
    SCOPED_TRACE("seed 1701");
    for (int i = 0; i < 2000; ++i) {
        const VZ_vec3 p = rng.point(4) + VZ_vec3(0.5, 1, 1.5);
        const VZ_vec3 q = rng.point(4) + VZ_vec3(0.5, 1, 1.5);
        const int cp = outcode(p, b), cq = outcode(q, b);
        if ((cp & cq) || cp == 0 || cq == 0) {
            continue;  // the caller's own answers
        }
        bool sampled = false;
        for (int k = 0; k <= 4000 && !sampled; ++k) {
            sampled = outcode(p + (q - p) * (k / 4000.0), b) == 0;
        }
        const bool clipped = clip_segment_to_box(p, q, cp, cq, b);
        if (sampled) {
            EXPECT_TRUE(clipped) << i;
        } else if (clipped) {
            // A grazing segment the sampling missed: it passes close to the box.
            double best = 1e300;
            for (int k = 0; k <= 4000; ++k) {
                const VZ_vec3 x = p + (q - p) * (k / 4000.0);
                const VZ_vec3 c(std::clamp(x.x, 0.0, 1.0), std::clamp(x.y, 0.0, 2.0), std::clamp(x.z, 0.0, 3.0));
                best = std::min(best, (x - c).length());
            }
            EXPECT_LT(best, 1e-2) << i;
        }
    }
}

}  // namespace

#include "v6n/geometry/world.h"
#include "v6n/journal_capture.h"
#include "v6n/model/base.h"
#include "v6n/model/misc.h"

namespace {

TEST(CompareCoreWithFrustumBox, WarnsForEachAxisThatDisagrees)
{
    journal_capture capture;  // outlives the engine, which writes its last lines at the end
    V6N_BASE base(nullptr);
    VZ_world* world = base.world()->vzworld();
    const VZ_res_calculation calc(world->resolution());
    // Without a journal nothing is written, and the answer is true.
    EXPECT_TRUE(calc.compare_core_with_frustum_box(VZ_box3(0, 0, 0, 1, 1, 1), VZ_box3(0, 0, 0, -1, 1, 1), world));

    V6N_FILE file = capture.host_file();
    ASSERT_EQ(base.misc()->journal_by_ptr(&file, 1, 0), V6N_OUTCOME_OK);
    capture.text.clear();
    // x: a frustum side of -1 is a size warning whatever the core box; y:
    // same size, moved by more than half the side; z: agreeing.
    EXPECT_TRUE(calc.compare_core_with_frustum_box(VZ_box3(0, 0, 0, 2, 2, 2), VZ_box3(1, 0.5, 0, 0, 2.5 + 1e-9, 2),
                                                   world));
    const std::string text = capture.text;
    EXPECT_NE(text.find("possibly incorrect box size in x: internal value 2.000000 , application value -1.000000 \n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("box size in y"), std::string::npos) << text;
    EXPECT_EQ(text.find("box position in y"), std::string::npos) << text;  // within half the side
    EXPECT_EQ(text.find(" in z"), std::string::npos);
    capture.text.clear();
    EXPECT_TRUE(calc.compare_core_with_frustum_box(VZ_box3(0, 0, 0, 2, 2, 2), VZ_box3(0, 1.5, 0, 2, 3.5, 2), world));
    EXPECT_NE(capture.text.find("possibly incorrect box position in y: internal value 0.000000 , application value "
                                "1.500000 \n"),
              std::string::npos)
        << capture.text;
    EXPECT_EQ(capture.text.find(" in x"), std::string::npos);
    EXPECT_NE(capture.text.find("### WARNING"), std::string::npos);
}

}  // namespace
