// Surface points relaxed onto the point nearest a target, over the whole
// surface or along an iso-parameter line: convergence to the foot of the
// normal on every analytic kind, the acceptance tests, the bounds of the
// unknowns, and the fallback when second derivatives are missing.

#include "v6n/geometry/points/svec_relaxer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "v6n/geometry/support/closed_form_geometry.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/support/surface_fixtures.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"

namespace {

using v6n_test::near_vec;
using v6n_test::random_source;

constexpr double pi = std::numbers::pi;
constexpr std::uint32_t seed = 31415;

class SvecRelaxer : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
    const VZ_vec3 x{1, 0, 0};
    const VZ_vec3 z{0, 0, 1};
};

TEST_F(SvecRelaxer, RelaxesToTheNearestPointOnEveryKind)
{
    random_source random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    for (int round = 0; round < 3; ++round) {
        auto surfaces = v6n_test::random_analytic_surfaces(&world, random);
        for (auto& s : surfaces) {
            for (int k = 0; k < 10; ++k) {
                double u, v;
                v6n_test::random_parameters(s.get(), random, &u, &v);
                VZ_svec foot(s.get(), u, v);
                bool ok = false;
                const VZ_vec3 target = foot.p() + foot.normal(&ok) * random.uniform(-0.3, 0.3);
                // Start a little way off along the surface.
                VZ_svec point(s.get(), u + random.uniform(-0.1, 0.1), v + random.uniform(-0.1, 0.1));
                bool at_bound = true;
                EXPECT_TRUE(point.relax(target, false, false, 0.0, &at_bound)) << "kind " << s->identify();
                EXPECT_TRUE(near_vec(point.p(), foot.p(), 1e-7)) << "kind " << s->identify();
                EXPECT_TRUE(point.uv_are_set());
            }
        }
    }
}

TEST_F(SvecRelaxer, AcceptanceOnTheSurfaceAndAlongTheNormal)
{
    VZ_sphere sphere(nullptr, &world, VZ_vec3(), 2.0, x, z);
    VZ_svec on(&sphere, 1.0, 0.3);
    const VZ_vec3 target = on.p();
    VZ_svec point(&sphere, 1.1, 0.25);
    EXPECT_TRUE(point.relax(target, false, false, 0.0, nullptr));
    EXPECT_LT((point.p() - target).length(), res.resabs());

    // Far above a plane the foot of the perpendicular is accepted.
    VZ_plane plane(nullptr, &world, VZ_vec3(), z, x);
    VZ_svec start(&plane, 3.0, -2.0);
    ASSERT_TRUE(start.relax(VZ_vec3(0.5, 0.25, 100.0), false, false, 0.0, nullptr));
    EXPECT_TRUE(near_vec(start.p(), VZ_vec3(0.5, 0.25, 0.0), 1e-12));

    // Near a sphere's pole, where the parameters degenerate.
    VZ_svec near_pole(&sphere, 2.0, pi / 2 - 0.05);
    const VZ_vec3 above_pole = VZ_vec3(0.01, 0.02, 3.0);
    EXPECT_TRUE(near_pole.relax(above_pole, false, false, 0.0, nullptr));
    EXPECT_TRUE(near_vec(near_pole.p(), VZ_unit_vector(above_pole) * 2.0, 1e-7));
}

TEST_F(SvecRelaxer, BoundsOfTheUnknownsWidenBoundedRanges)
{
    v6n_test::plane_surface patch(&world, VZ_vec3(), x, VZ_vec3(0, 1, 0));  // u in [0, 1], v in [0, 2]
    VZ_svec point(&patch, 0.5, 0.5);
    VZ_svec_nearpoint_relaxer usual(&point);
    EXPECT_TRUE(usual.bounded);
    EXPECT_DOUBLE_EQ(usual.lower[0], -0.075);
    EXPECT_DOUBLE_EQ(usual.upper[0], 1.075);
    EXPECT_DOUBLE_EQ(usual.lower[1], -0.15);
    EXPECT_DOUBLE_EQ(usual.upper[1], 2.15);
    VZ_svec_nearpoint_relaxer wide(&point, 0.5);
    EXPECT_DOUBLE_EQ(wide.lower[0], -0.5);
    EXPECT_DOUBLE_EQ(wide.upper[0], 1.5);
    // Periodic and unbounded parameters are left free.
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(), z, 1.0, x);
    VZ_svec on_cylinder(&cylinder, 0.5, 0.5);
    VZ_svec_nearpoint_relaxer free_relaxer(&on_cylinder);
    EXPECT_FALSE(free_relaxer.bounded);

    // A target beyond the range: the whole step is shortened so that the
    // point stops on the widened bound, where the offset is not normal to
    // the surface and the point is not accepted.
    bool at_bound = false;
    EXPECT_FALSE(point.relax(VZ_vec3(3.0, 1.0, 0.0), false, false, 0.0, &at_bound));
    EXPECT_TRUE(at_bound);
    EXPECT_DOUBLE_EQ(point.u(), 1.075);
    EXPECT_NEAR(point.v(), 0.5 + 0.5 * (1.075 - 0.5) / 2.5, 1e-12);
}

TEST_F(SvecRelaxer, MissingSecondDerivativesFailTheNewtonStepsButNotTheLimit)
{
    v6n_test::cubic_graph_surface graph(&world);
    graph.max_order = 1;
    VZ_svec point(&graph, 0.2, 0.1);
    const VZ_vec3 target = VZ_vec3(0.25, 0.1, 2.0);
    // The start is not the nearest point and cannot be moved.
    EXPECT_FALSE(point.relax(target, false, false, 0.0, nullptr));
    EXPECT_DOUBLE_EQ(point.u(), 0.2);
    // A limit beyond the distance accepts it as it is.
    EXPECT_TRUE(point.relax(target, false, true, 10.0, nullptr));
    EXPECT_FALSE(point.relax(target, false, true, 1.0, nullptr));
}

TEST_F(SvecRelaxer, AlongAnIsoParameterLine)
{
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(), z, 2.0, x);
    // u runs with v held at 1.5: the point is first put on the line.
    VZ_svec point(&cylinder, 1.7, 0.0);
    const VZ_vec3 target(3 * std::cos(2.0), 3 * std::sin(2.0), -4.0);
    ASSERT_TRUE(point.relax(target, VZ_isopar(VZ_isopar::VZ_ISOPAR_U_RUNS, 1.5)));
    EXPECT_NEAR(point.u(), 2.0, 1e-9);
    EXPECT_EQ(point.v(), 1.5);

    // v runs with u held: the foot along the generator.
    VZ_svec other(&cylinder, 0.3, 0.0);
    ASSERT_TRUE(other.relax(target, VZ_isopar(VZ_isopar::VZ_ISOPAR_V_RUNS, 0.3)));
    EXPECT_EQ(other.u(), 0.3);
    EXPECT_NEAR(other.v(), -4.0, 1e-9);

    // A bounded running parameter is held within 5% of its range.
    v6n_test::plane_surface patch(&world, VZ_vec3(), x, VZ_vec3(0, 1, 0));
    VZ_svec on_patch(&patch, 0.5, 0.5);
    EXPECT_FALSE(on_patch.relax(VZ_vec3(5.0, 0.5, 0.0), VZ_isopar(VZ_isopar::VZ_ISOPAR_U_RUNS, 0.5)));
    EXPECT_DOUBLE_EQ(on_patch.u(), 1.05);
    // Newton finds a stationary point: from the far side, the farthest one.
    VZ_svec far_start(&cylinder, 2.0 + pi - 0.2, 0.0);
    ASSERT_TRUE(far_start.relax(target, VZ_isopar(VZ_isopar::VZ_ISOPAR_U_RUNS, 1.5)));
    EXPECT_NEAR(std::cos(far_start.u() - 2.0), -1.0, 1e-12);
}

}  // namespace
