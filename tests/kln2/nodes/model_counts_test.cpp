// The model counts of a system: kinds of geometry and constraint counted,
// the rest ignored, everything cleared by a reset except the geometry
// globals.

#include "kln2/nodes/model_counts.h"

#include "kln2/api/int_pair_list.h"
#include "kln2/geometry/g2_globals.h"
#include "kln2_types.h"

#include <gtest/gtest.h>

namespace {

TEST(ModelCounts, CountsConstraintTypesByFamily) {
    KLN2_model_counts counts(nullptr);
    counts.count_d_node_type(KLN_PERPENDICULAR);
    counts.count_d_node_type(KLN_PARALLEL);
    EXPECT_EQ(counts.parallels, 2);
    for (int t : {19, 20, 21, 22, 36})
        counts.count_d_node_type(t);
    EXPECT_EQ(counts.equal_derivatives, 5);
    for (int t : {32, 33, 34})
        counts.count_d_node_type(t);
    EXPECT_EQ(counts.locks, 3);
    counts.count_d_node_type(KLN_TANGENT);
    counts.count_d_node_type(45);
    counts.count_d_node_type(64);
    counts.count_d_node_type(KLN_EQUAL_RELATIVE_TRANSFORM);
    EXPECT_EQ(counts.tangents, 1);
    EXPECT_EQ(counts.internal_45_links, 1);
    EXPECT_EQ(counts.internal_64_links, 1);
    EXPECT_EQ(counts.equal_relative_transforms, 1);
    // Types not listed change nothing.
    KLN2_model_counts other(nullptr);
    for (int t : {0, 1, 3, 6, 39, 99})
        other.count_d_node_type(t);
    EXPECT_EQ(other.parallels + other.tangents + other.locks + other.symmetrics + other.normals +
                  other.internal_45_links + other.equal_derivatives,
              0);
}

TEST(ModelCounts, CountsGeometryTypesAndResets) {
    KLN2_model_counts counts(&counts);
    counts.count_geometry_type(16);
    counts.count_geometry_type(17);
    EXPECT_EQ(counts.offset_curves, 2);
    for (int t : {0, 1, 10, 11, 12, 13, 18, 19})
        counts.count_geometry_type(t);
    const int expected_types[] = {2, 3, 4, 5, 6, 7, 8, 9, 14, 15, 20, 21, 22};
    for (int t : expected_types)
        counts.count_geometry_type(t);
    EXPECT_EQ(counts.circles, 1);
    EXPECT_EQ(counts.ellipses, 1);
    EXPECT_EQ(counts.parametrics, 1);
    EXPECT_EQ(counts.splines, 1);
    EXPECT_EQ(counts.conics, 1);
    EXPECT_EQ(counts.scalable_sets, 1);
    EXPECT_EQ(counts.uni_scalable_sets, 1);
    EXPECT_EQ(counts.rigid_sets, 1);
    EXPECT_EQ(counts.linear_patterns, 1);
    EXPECT_EQ(counts.circular_patterns, 1);
    EXPECT_EQ(counts.internal_20_nodes, 1);
    EXPECT_EQ(counts.patterns_2d, 1);
    EXPECT_EQ(counts.relative_transforms, 1);

    counts.g2_globals->set_transform_status(5);
    counts.pair_record->add(1, 2);
    counts.evaluation_flag = 1;
    ++counts.fixed_nodes;
    counts.reset();
    EXPECT_EQ(counts.circles, 0);
    EXPECT_EQ(counts.offset_curves, 0);
    EXPECT_EQ(counts.fixed_nodes, 0);
    EXPECT_EQ(counts.evaluation_flag, 0);
    EXPECT_EQ(counts.pair_record->count(), 0);
    EXPECT_EQ(counts.g2_globals->transform_status, 5);
    EXPECT_EQ(counts.owner, &counts);
}

} // namespace
