// The model-data checksum: counted from a world, written as a text block in
// the checksum grammar, and parsed back to the same counts; blocks of older
// versions lack the later groups.

#include "v6n/debug/md_checksum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/model/base.h"
#include "v6n/test_host.h"

namespace {


TEST(MdChecksum, AnEmptyWorldCountsNothing)
{
    VZ_resolution res;
    VZ_world world(nullptr, &res);
    const V6N_md_checksum sum(world);
    EXPECT_STREQ(sum.name(), "MD checksum");
    EXPECT_EQ(sum.version, 6);
    EXPECT_EQ(sum.resabs, res.resabs());
    EXPECT_EQ(sum.size_ratio, res.resabs() / res.resnor());
    EXPECT_EQ(sum.loaded_primitives, 0);
    EXPECT_EQ(sum.loaded_edges + sum.loaded_faces + sum.vertices + sum.sets + sum.reference_sets, 0);
    EXPECT_EQ(sum.all_boxes_flag, 1);
}

TEST(MdChecksum, CountsAModelAndParsesBackItsText)
{
    v6n_test::hosted_engine engine;
    const int body = engine.host.add_box({0, 0, 0}, {2, 1, 3});
    ASSERT_EQ(engine.host.build(body), V6N_OUTCOME_OK);
    VZ_world* world = engine.base->world()->vzworld();
    const V6N_md_checksum sum(*world);
    EXPECT_EQ(sum.planar_faces + sum.simplified_planar_faces, 6);
    EXPECT_EQ(sum.loaded_faces, 6);
    EXPECT_EQ(sum.linear_edges + sum.simplified_linear_edges, 12);
    EXPECT_EQ(sum.loaded_edges, 12);
    EXPECT_EQ(sum.wire_edges, 0);
    EXPECT_GE(sum.loaded_primitives, 18);

    const std::string text = sum.text();
    // "[MD checksum start " then bracketed groups of numbers, then " end]".
    const std::regex grammar(R"(\[MD checksum start (\[[-+0-9.eE ]*\] ?)+ end\])");
    EXPECT_TRUE(std::regex_match(text, grammar)) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '['), 23);

    VZ_resolution other;
    other.resabs(1e-3);
    const V6N_md_checksum back(text, other);
    EXPECT_EQ(back.text(), text);
    EXPECT_EQ(back.version, 6);
    EXPECT_EQ(back.resabs, sum.resabs);
    EXPECT_EQ(back.loaded_faces, 6);
    EXPECT_EQ(back.loaded_edges, 12);
    EXPECT_EQ(back.supersets, sum.supersets);
    EXPECT_EQ(back.edge_box_sizes.x, sum.edge_box_sizes.x);
}

TEST(MdChecksum, OlderVersionsLackTheLaterGroups)
{
    VZ_resolution res;
    // Version 1: groups 1 to 11, 13 to 15, 18 and the short forms of 19 and
    // 20.
    const std::string v1 =
        "[MD checksum start [1] [1e-05 10000] [7] [1 2 3 4] [5 6 7] [0] [0 0 0] [1] [0 0 0] [1 0 0] [0 0 0] "
        "[1 0 0 0 1 1 1] [1 0 0 0 1 1 1] [1 0 0 0 0 0 0] [6 12 8 0 0 0] [6 0 0 0 0 0 0 0] [12 0 0 0 0 0] end]";
    const V6N_md_checksum sum(v1, res);
    EXPECT_EQ(sum.version, 1);
    EXPECT_EQ(sum.resabs, 1e-5);
    EXPECT_EQ(sum.loaded_primitives, 7);
    EXPECT_EQ(sum.reference_sets, 2);
    EXPECT_EQ(sum.set_boxes, 0);
    EXPECT_EQ(sum.all_boxes_high.x, 1.0);
    EXPECT_EQ(sum.cached_face_boxes, 0);
    EXPECT_EQ(sum.loaded_faces, 6);
    EXPECT_EQ(sum.vertices, 8);
    EXPECT_EQ(sum.planar_faces, 6);
    EXPECT_EQ(sum.simplified_planar_faces, 0);
    EXPECT_EQ(sum.linear_edges, 12);
    EXPECT_EQ(sum.corrupt_edges, 0);
    EXPECT_EQ(sum.supersets, 0);
    // Missing numbers keep their initial values: the resolution's pair.
    const V6N_md_checksum short_block("[MD checksum start [6] end]", res);
    EXPECT_EQ(short_block.version, 6);
    EXPECT_EQ(short_block.resabs, res.resabs());
}

}  // namespace
