#include "kln3/graph/cached_data.h"

#include "graph_fixture.h"

#include <gtest/gtest.h>

namespace {

struct CachedData : ::testing::Test {
    graph_fixture f;
    KLN3_cached_data data{f.globals(), f.graph().unique_partition()};
};

TEST_F(CachedData, OnlyTheKeptTypesHaveLists)
{
    for (int type : {18, 22, 25, 28, 30, -1})
        EXPECT_EQ(data.g_node_ref_list(type), nullptr) << type;
    for (int type : {0, 11, 17, 19, 21, 23, 24, 26, 27, 29})
        EXPECT_NE(data.g_node_ref_list(type), nullptr) << type;
    // Radius, major and minor radius, half angle, planar angle and pattern
    // value have no container.
    for (int type : {3, 10, 11, 51, 60, 63, 116, 117, 126, 128, 133})
        EXPECT_EQ(data.d_node_ref_list(type), nullptr) << type;
    for (int type : {0, 7, 62, 100, 115, 118, 125, 127, 131, 132})
        EXPECT_NE(data.d_node_ref_list(type), nullptr) << type;
    EXPECT_EQ(data.d_node_ref_list(129), data.d_node_ref_list(130));
    EXPECT_NE(data.g_node_ref_list(20), data.g_node_ref_list(21));
    EXPECT_EQ(data.g_node_ref_list(20), data.g_node_ref_list(20));
}

TEST_F(CachedData, CountsAreThoseOfTheListsAndAskingMakesNone)
{
    EXPECT_FALSE(data.any_g_nodes_exist(20));
    EXPECT_EQ(data.number_of_d_nodes(104), 0);
    KLN3_node_list* patterns = data.g_node_ref_list(20);
    auto* a = new KLN3_node(f.globals(), patterns, nullptr);
    new KLN3_node(f.globals(), patterns, nullptr);
    EXPECT_TRUE(data.any_g_nodes_exist(20));
    EXPECT_EQ(data.number_of_g_nodes(20), 2);
    EXPECT_FALSE(data.any_g_nodes_exist(21));
    a->erase();
    EXPECT_EQ(data.number_of_g_nodes(20), 1);

    new KLN3_node(f.globals(), data.d_node_ref_list(130), nullptr);
    EXPECT_TRUE(data.any_d_nodes_exist(129));
    EXPECT_FALSE(data.any_d_nodes_exist(3));
}

} // namespace
