// The records the assembly sides attach to an instance set: fields as made
// and the kind tests.

#include "v6n/motion/rnv_data.h"

#include <gtest/gtest.h>

namespace {

TEST(InstanceSetRecords, AreMadeEmptyAndAnswerTheirKind)
{
    V6N_RNV_instance_set_data rnv(nullptr);
    EXPECT_EQ(rnv.primitive(), nullptr);
    EXPECT_EQ(rnv.flags, 0u);
    EXPECT_EQ(rnv.owner_node, nullptr);
    EXPECT_FALSE(rnv.penetration);
    EXPECT_FALSE(rnv.box.is_valid());
    EXPECT_EQ(rnv.record_box(), nullptr);
    EXPECT_TRUE(VZ_transform3::is_identity(&rnv.transform));
    EXPECT_EQ(rnv.instance_set_data(), &rnv);
    EXPECT_EQ(rnv.geometry_data(), &rnv);
    EXPECT_EQ(rnv.vertex_data(), nullptr);
    EXPECT_EQ(rnv.edge_data(), nullptr);
    EXPECT_EQ(rnv.face_data(), nullptr);
    EXPECT_EQ(rnv.set_data(), nullptr);
    EXPECT_EQ(rnv.geometries.size(), 0);

    V6N_YLT_instance_set_data ylt(nullptr);
    EXPECT_EQ(ylt.word, 0);
    EXPECT_EQ(ylt.words[0], 0);
    EXPECT_EQ(ylt.words[1], 0);
    EXPECT_TRUE(VZ_transform3::is_identity(&ylt.transform));
    EXPECT_EQ(ylt.instance_set_data(), &ylt);
    EXPECT_EQ(ylt.geometry_data(), &ylt);
    EXPECT_EQ(ylt.set_data(), nullptr);
    EXPECT_EQ(ylt.geometries.size() + ylt.second_geometries.size(), 0);
}

}  // namespace
