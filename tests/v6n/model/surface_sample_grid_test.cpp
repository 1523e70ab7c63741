// A host surface sampled on an n x n grid: where the samples sit, rows and
// columns evaluated only when asked for, and indices out of range.

#include <gtest/gtest.h>

#include "v6n/geometry/freeform/freeform_surface.h"
#include "v6n/geometry/world.h"
#include "v6n/model/base.h"
#include "v6n/model/shape_host.h"
#include "v6n/model/surface_sample_grid.h"

namespace {

using v6n_test::vec;

struct GridOnAHostSurface : ::testing::Test {
    v6n_test::hosted_engine e;
    v6n_shape::shapes shapes{e.host};
    VZ_world* world = e.base->world()->vzworld();
    v6n_shape::surface_shape* shape = nullptr;
    VZ_gensurface* surface = nullptr;

    GridOnAHostSurface()
    {
        shapes.attach(e.base);
        // A curved patch over [1, 3] x [-2, 2].
        shape = shapes.surface([](double u, double v) { return vec{u, v, 0.1 * u * v}; }, 1.0, 3.0, -2.0, 2.0);
        surface = new VZ_gensurface(v6n_test::ag_of(shape), world);
    }
    ~GridOnAHostSurface() override { delete surface; }
};

TEST_F(GridOnAHostSurface, SamplesSitOnAGridPulledInwards)
{
    V6N_surface_sample_grid grid(surface, 5);
    EXPECT_EQ(grid.size(), 5);
    EXPECT_DOUBLE_EQ(grid.u_low(), 1.0);
    EXPECT_DOUBLE_EQ(grid.u_high(), 3.0);
    EXPECT_DOUBLE_EQ(grid.v_low(), -2.0);
    EXPECT_DOUBLE_EQ(grid.v_high(), 2.0);
    const double fractions[5] = {0.05, 0.3, 0.45, 0.7, 0.95};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(grid.fraction(i), fractions[i], 1e-15) << i;

    VZ_vec3 row[5];
    VZ_vec3* points = row;
    ASSERT_TRUE(grid.row(2, &points));
    const double u = 1.0 + 2.0 * 0.45;
    for (int j = 0; j < 5; ++j) {
        const double v = -2.0 + 4.0 * fractions[j];
        EXPECT_NEAR(row[j].x, u, 1e-12) << j;
        EXPECT_NEAR(row[j].y, v, 1e-12) << j;
        EXPECT_NEAR(row[j].z, 0.1 * u * v, 1e-12) << j;
        EXPECT_TRUE(grid.evaluated(2, j));
    }
    VZ_vec3 column[5];
    points = column;
    ASSERT_TRUE(grid.column(4, &points));
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(column[i].x, 1.0 + 2.0 * fractions[i], 1e-12) << i;
        EXPECT_NEAR(column[i].y, -2.0 + 4.0 * 0.95, 1e-12) << i;
    }
}

TEST_F(GridOnAHostSurface, SamplesAreEvaluatedOnlyWhenAskedFor)
{
    V6N_surface_sample_grid grid(surface, 4);
    EXPECT_EQ(shape->evaluations, 0);
    EXPECT_FALSE(grid.evaluated(0, 0));
    EXPECT_FALSE(grid.sample(0, 0).point_known());
    VZ_vec3 row[4];
    VZ_vec3* points = row;
    ASSERT_TRUE(grid.row(1, &points));
    EXPECT_EQ(shape->evaluations, 4);
    // The column through an evaluated sample evaluates only the others.
    ASSERT_TRUE(grid.column(0, &points));
    EXPECT_EQ(shape->evaluations, 7);
    EXPECT_TRUE(grid.evaluated(1, 0));
    EXPECT_FALSE(grid.evaluated(2, 1));
    ASSERT_TRUE(grid.row(1, &points));
    EXPECT_EQ(shape->evaluations, 7);
}

TEST_F(GridOnAHostSurface, IndicesOutsideTheGridWriteNothing)
{
    V6N_surface_sample_grid grid(surface, 5);
    VZ_vec3 marker(7, 7, 7);
    VZ_vec3 row[5] = {marker, marker, marker, marker, marker};
    VZ_vec3* points = row;
    EXPECT_FALSE(grid.row(5, &points));
    EXPECT_FALSE(grid.column(5, &points));
    EXPECT_FALSE(grid.row(-1, &points));
    for (const VZ_vec3& p : row)
        EXPECT_DOUBLE_EQ(p.x, 7.0);
    EXPECT_EQ(shape->evaluations, 0);
}

TEST_F(GridOnAHostSurface, ASurfaceWithoutRangeLeavesTheBoxEmpty)
{
    VZ_gensurface unknown(nullptr, world);
    V6N_surface_sample_grid grid(&unknown, 3);
    EXPECT_DOUBLE_EQ(grid.u_low(), 0.0);
    EXPECT_DOUBLE_EQ(grid.u_high(), 0.0);
    EXPECT_EQ(grid.size(), 3);
}

}  // namespace
