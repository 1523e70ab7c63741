#include "v6n/hidden/splitfinder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "v6n/counting_memory.h"
#include "v6n/hidden/view.h"
#include "v6n/lifetime_fixtures.h"

namespace {

using v6n_lifetime::model;

TEST(EdIsoSplitfinder, BaseStateAndClippedEnds)
{
    model m;
    VZ_ed_iso_splitfinder finder(&m.arc, VZ_isopar(VZ_isopar::VZ_ISOPAR_V_RUNS, 0.3));
    EXPECT_EQ(finder.mode, 2);
    EXPECT_FALSE(finder.first_option);
    EXPECT_FALSE(finder.second_option);
    EXPECT_TRUE(finder.snap);
    EXPECT_EQ(finder.splits(), nullptr);
    EXPECT_TRUE(finder.first_records.empty());
    EXPECT_EQ(finder.arc, &m.arc);
    // The tolerant algorithm is on in a new world: the clipped ends.
    EXPECT_EQ(finder.start.pvec().x, 0.25);
    EXPECT_EQ(finder.end.pvec().x, 0.75);

    ASSERT_EQ(m.world->set_tolerant_algorithm(false), 0);
    VZ_ed_iso_splitfinder own(&m.arc, VZ_isopar(VZ_isopar::VZ_ISOPAR_V_RUNS, 0.3));
    EXPECT_EQ(own.start.pvec().x, 0.0);
    EXPECT_EQ(own.end.pvec().x, 1.0);
}

TEST(EdIsoSplitfinder, ParametricScaleOnTheLine)
{
    model m;
    // u = 0.3: the u-derivative (v^2, 0, 1) at (0.3, 1.0), the middle of v.
    VZ_ed_iso_splitfinder u_line(&m.arc, VZ_isopar(VZ_isopar::VZ_ISOPAR_V_RUNS, 0.3));
    EXPECT_DOUBLE_EQ(u_line.parametric_scale(), std::sqrt(2.0));
    // v = 0.3: the v-derivative (2 u v, 1, 0) at (0.5, 0.3).
    VZ_ed_iso_splitfinder v_line(&m.arc, VZ_isopar(VZ_isopar::VZ_ISOPAR_U_RUNS, 0.3));
    EXPECT_DOUBLE_EQ(v_line.parametric_scale(), std::sqrt(0.09 + 1.0));
    // A line of neither kind is taken like kind 1.
    VZ_ed_iso_splitfinder neither(&m.arc, VZ_isopar(static_cast<VZ_isopar::type>(2), 0.3));
    EXPECT_DOUBLE_EQ(neither.parametric_scale(), std::sqrt(1.09));
}

TEST(EdIsoSplitfinder, ScaleFallsBackToOne)
{
    model m;
    m.surface.has_ranges = false;
    EXPECT_EQ(VZ_ed_iso_splitfinder(&m.arc, VZ_isopar(VZ_isopar::VZ_ISOPAR_V_RUNS, 0.3)).parametric_scale(), 1.0);
    m.surface.has_ranges = true;
    m.surface.can_evaluate = false;
    EXPECT_EQ(VZ_ed_iso_splitfinder(&m.arc, VZ_isopar(VZ_isopar::VZ_ISOPAR_V_RUNS, 0.3)).parametric_scale(), 1.0);
    m.surface.can_evaluate = true;
    // At v = 1 the u-derivative is (scale, 0, 1): the length follows the
    // scale until it drops below 1e-20.
    m.surface.scale = 0.0;
    VZ_ed_iso_splitfinder unit(&m.arc, VZ_isopar(VZ_isopar::VZ_ISOPAR_V_RUNS, 0.3));
    EXPECT_EQ(unit.parametric_scale(), 1.0);
}

TEST(EdIsoSplitfinder, DestructionReturnsEveryRecord)
{
    model m;
    counting_memory memory;
    {
        VZ_ed_iso_splitfinder finder(&m.arc, VZ_isopar(VZ_isopar::VZ_ISOPAR_U_RUNS, 1.0));
        for (int k = 0; k < 12; ++k)
            finder.first_records.push(V6N_core_new<VZ_splitfinder_csvec>());
        finder.first_records.push(nullptr);  // skipped
        finder.second_records.push(V6N_core_new<VZ_splitfinder_csvec>());
        finder.add_split(VZ_cvec(nullptr, VZ_vec3(1, 2, 3)));
        finder.add_split(VZ_cvec(nullptr, VZ_vec3(4, 5, 6)));
        ASSERT_EQ(finder.splits()->size(), 2);
    }
    EXPECT_EQ(counting_memory::live(), 0);
}

TEST(TangentToEyeSplitfinder, ReleasesRecordsBeforeTheBase)
{
    model m;
    VZ_view view(m.world->resolution());
    VZ_cvec a, b;
    counting_memory memory;
    {
        VZ_tangent_to_eye_splitfinder finder(&a, &b, VZ_vec3(0, 0, 1), &view);
        EXPECT_EQ(finder.mode, 2);
        for (int k = 0; k < 3; ++k)
            finder.first_records.push(V6N_core_new<VZ_splitfinder_cvec>());
        EXPECT_EQ(counting_memory::counts().allocate, 3);
    }
    EXPECT_EQ(counting_memory::counts().deallocate, 3);
    EXPECT_EQ(a.pvec().x, 0.0) << "the user's points are not released";
}

TEST(TangentPointsToEyeFval, CopiesNormalKeepsView)
{
    model m;
    VZ_view view(m.world->resolution());
    VZ_vec3 normal(0, 0, 1);
    VZ_cvec point(nullptr, VZ_vec3(1, 1, 1));
    point.t(0.7);
    VZ_tangent_points_to_eye_cvec_fval value(point, normal, &view);
    normal.z = 5.0;
    EXPECT_EQ(value.normal.z, 1.0);
    EXPECT_EQ(value.view, &view);
    EXPECT_EQ(value.mode(), 1);
    EXPECT_DOUBLE_EQ(value.parameter, 0.7);
    EXPECT_EQ(value.index, -1);
    VZ_cvec unset(nullptr, VZ_vec3(1, 1, 1));
    VZ_tangent_points_to_eye_cvec_fval no_parameter(unset, normal, &view);
    EXPECT_EQ(no_parameter.parameter, 0.0);
}

TEST(View, DefaultParallelView)
{
    model m;
    VZ_view view(m.world->resolution());
    const VZ_vec3& d = view.view_vector();
    EXPECT_NEAR(d.x * d.x + d.y * d.y + d.z * d.z, 1.0, 1e-15);
    EXPECT_NEAR(d.y / d.x, -2.0, 1e-15);
    EXPECT_EQ(view.eye_distance(), -1.0);
    EXPECT_FALSE(view.perspective());
    const VZ_vec3& x = view.x_axis();
    const VZ_vec3& y = view.y_axis();
    EXPECT_NEAR(x.x * d.x + x.y * d.y + x.z * d.z, 0.0, 1e-15);
    EXPECT_NEAR(y.x * d.x + y.y * d.y + y.z * d.z, 0.0, 1e-15);
    // X x Y is the view vector.
    EXPECT_NEAR(x.y * y.z - x.z * y.y, d.x, 1e-15);
}

} // namespace
