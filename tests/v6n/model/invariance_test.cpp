// Whether a rigid motion carries geometry onto itself: the analytic curves
// and surfaces for every kind of motion, and edges, faces and sets within
// the region box where they can meet another set.

#include <gtest/gtest.h>

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/debug/geometric_transform.h"
#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/box3.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/model/base.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/set.h"
#include "v6n/test_host.h"

namespace {


V6N_geometric_transform no_motion()
{
    return V6N_geometric_transform();
}

V6N_geometric_transform translation(const VZ_vec3& t)
{
    V6N_geometric_transform g;
    g.kind = V6N_geometric_transform::TRANSLATION;
    g.translation = t;
    return g;
}

V6N_geometric_transform rotation(const VZ_vec3& point, const VZ_vec3& axis, bool screw = false)
{
    V6N_geometric_transform g;
    g.kind = screw ? V6N_geometric_transform::SCREW : V6N_geometric_transform::ROTATION;
    g.axis_point = point;
    g.axis = axis;
    g.sine = std::sin(0.7);
    g.cosine = std::cos(0.7);
    return g;
}

struct world_fixture : ::testing::Test {
    v6n_test::hosted_engine e;
    VZ_world* world = e.base->world()->vzworld();
    double resabs() const { return world->resolution()->resabs(); }
    double resnor() const { return world->resolution()->resnor(); }
};

using AnalyticInvariance = world_fixture;
using ModelInvariance = world_fixture;

TEST_F(AnalyticInvariance, EveryKindIsInvariantWithoutMotion)
{
    VZ_line line(world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1));
    VZ_circle circle(world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 2.0);
    VZ_plane plane(nullptr, world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0));
    VZ_cylinder cylinder(nullptr, world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 1.0, VZ_vec3(1, 0, 0));
    VZ_cone cone(nullptr, world, VZ_vec3(0, 0, 1), 1.0, VZ_vec3(0, 0, 1), std::sqrt(0.5), std::sqrt(0.5),
                 VZ_vec3(1, 0, 0));
    VZ_sphere sphere(nullptr, world, VZ_vec3(0, 0, 0), 1.0, VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0));
    VZ_torus torus(nullptr, world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 3.0, 1.0, VZ_vec3(1, 0, 0), true);
    V6N_geometric_transform none = no_motion();
    EXPECT_TRUE(line.invariant_under_transform(&none));
    EXPECT_TRUE(circle.invariant_under_transform(&none));
    for (VZ_surface* s : {static_cast<VZ_surface*>(&plane), static_cast<VZ_surface*>(&cylinder),
                          static_cast<VZ_surface*>(&cone), static_cast<VZ_surface*>(&sphere),
                          static_cast<VZ_surface*>(&torus)})
        EXPECT_TRUE(s->invariant_under_transform(&none));
}

TEST_F(AnalyticInvariance, TheTableOfMotions)
{
    const VZ_vec3 z(0, 0, 1);
    const VZ_vec3 tilted = VZ_vec3(std::sin(10 * resnor()), 0, std::cos(10 * resnor()));
    VZ_cylinder cylinder(nullptr, world, VZ_vec3(1, 2, 0), z, 1.0, VZ_vec3(1, 0, 0));
    VZ_line line(world, VZ_vec3(1, 2, 0), z);
    VZ_circle circle(world, VZ_vec3(1, 2, 0), z, VZ_vec3(1, 0, 0), 2.0);
    VZ_plane plane(nullptr, world, VZ_vec3(0, 0, 3), z, VZ_vec3(1, 0, 0));
    VZ_sphere sphere(nullptr, world, VZ_vec3(1, 2, 3), 1.0, z, VZ_vec3(1, 0, 0));

    // Slid along the axis by any distance, or screwed about it.
    V6N_geometric_transform along = translation(VZ_vec3(0, 0, 37.5));
    V6N_geometric_transform screw = rotation(VZ_vec3(1, 2, -4), z, true);
    EXPECT_TRUE(cylinder.invariant_under_transform(&along));
    EXPECT_TRUE(cylinder.invariant_under_transform(&screw));
    EXPECT_TRUE(line.invariant_under_transform(&along));
    EXPECT_TRUE(line.invariant_under_transform(&screw));
    EXPECT_FALSE(circle.invariant_under_transform(&along));
    EXPECT_FALSE(circle.invariant_under_transform(&screw));
    // Sideways by more than resabs.
    V6N_geometric_transform sideways = translation(VZ_vec3(2 * resabs(), 0, 0));
    EXPECT_FALSE(cylinder.invariant_under_transform(&sideways));
    V6N_geometric_transform tiny = translation(VZ_vec3(0.5 * resabs(), 0, 1));
    EXPECT_TRUE(cylinder.invariant_under_transform(&tiny));

    // Turned about its own axis, about a parallel axis, about a tilted one.
    V6N_geometric_transform own = rotation(VZ_vec3(1, 2, 5), z);
    V6N_geometric_transform offset = rotation(VZ_vec3(1, 3, 0), z);
    V6N_geometric_transform tilt = rotation(VZ_vec3(1, 2, 0), tilted);
    EXPECT_TRUE(cylinder.invariant_under_transform(&own));
    EXPECT_TRUE(circle.invariant_under_transform(&own));
    EXPECT_FALSE(cylinder.invariant_under_transform(&offset));
    EXPECT_FALSE(circle.invariant_under_transform(&offset));
    EXPECT_FALSE(cylinder.invariant_under_transform(&tilt));

    // A plane: slid within itself or turned about any line along its normal.
    V6N_geometric_transform within = translation(VZ_vec3(5, -3, 0));
    V6N_geometric_transform lift = translation(VZ_vec3(0, 0, 2 * resabs()));
    EXPECT_TRUE(plane.invariant_under_transform(&within));
    EXPECT_FALSE(plane.invariant_under_transform(&lift));
    EXPECT_TRUE(plane.invariant_under_transform(&offset));
    EXPECT_FALSE(plane.invariant_under_transform(&tilt));
    EXPECT_FALSE(plane.invariant_under_transform(&screw));

    // A sphere: turned about a line through its centre; never translated.
    V6N_geometric_transform through_centre = rotation(VZ_vec3(1, 2, 3) + tilted * 4.0, tilted);
    EXPECT_TRUE(sphere.invariant_under_transform(&through_centre));
    EXPECT_FALSE(sphere.invariant_under_transform(&offset));
    EXPECT_FALSE(sphere.invariant_under_transform(&within));
}

// A cylinder body turned about its own axis is carried onto itself; turned
// about another axis it is not.
TEST_F(ModelInvariance, ACylinderSetUnderRotation)
{
    const int body = e.host.add_cylinder({0, 0, 0}, {0, 0, 1}, 1.0, 2.0);
    ASSERT_EQ(e.host.build(body), V6N_OUTCOME_OK);
    V6N_set* set = static_cast<V6N_set*>(cast_v6n_primitive(e.host.body(body).node));
    ASSERT_EQ(set->get_faces()->size(), 3);
    VZ_box3 region(-5, -5, -5, 5, 5, 5);

    V6N_geometric_transform about_axis = rotation(VZ_vec3(0, 0, 7), VZ_vec3(0, 0, 1));
    EXPECT_TRUE(set->invariant_under_transform(&about_axis, &region, nullptr));
    V6N_geometric_transform about_x = rotation(VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0));
    EXPECT_FALSE(set->invariant_under_transform(&about_x, &region, nullptr));
    V6N_geometric_transform parallel = rotation(VZ_vec3(0.5, 0, 0), VZ_vec3(0, 0, 1));
    EXPECT_FALSE(set->invariant_under_transform(&parallel, &region, nullptr));
    // Slid along its axis its caps move.
    V6N_geometric_transform slide = translation(VZ_vec3(0, 0, 1));
    EXPECT_FALSE(set->invariant_under_transform(&slide, &region, nullptr));

    // Every face passes the rotation about the axis on its own; the side
    // face's edges are closed circles.
    for (int i = 0; i < set->get_faces()->size(); ++i) {
        V6N_face* f = nullptr;
        set->get_faces()->examine(&f, i);
        EXPECT_TRUE(f->invariant_under_transform(&about_axis, &region, nullptr)) << i;
    }
}

TEST_F(ModelInvariance, AnOpenArcMattersOnlyWhereItsEndsMeetTheRegion)
{
    VZ_circle* circle = V6N_core_new<VZ_circle>(world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 1.0);
    VZ_cvec a(circle, VZ_vec3(1, 0, 0));
    VZ_cvec b(circle, VZ_vec3(0, 1, 0));
    V6N_circular_edge* arc = V6N_core_new<V6N_circular_edge>(nullptr, 1, circle, &a, &b, world, nullptr);
    V6N_geometric_transform about_axis = rotation(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1));
    VZ_box3 far(10, 10, 10, 11, 11, 11);
    VZ_box3 near_end(0.9, -0.1, -0.1, 1.1, 0.1, 0.1);
    EXPECT_TRUE(arc->invariant_under_transform(&about_axis, &far, nullptr));
    EXPECT_FALSE(arc->invariant_under_transform(&about_axis, &near_end, nullptr));
    // Its curve is not invariant under a translation: false wherever the region.
    V6N_geometric_transform slide = translation(VZ_vec3(0, 0, 1));
    EXPECT_FALSE(arc->invariant_under_transform(&slide, &far, nullptr));
    V6N_core_delete(arc);
}

TEST_F(ModelInvariance, ASetWithoutFacesIsInvariant)
{
    const int body = e.host.add_box({0, 0, 0}, {1, 1, 1});
    e.host.body(body).load_on_demand = true;
    ASSERT_EQ(e.host.build(body), V6N_OUTCOME_OK);
    V6N_set* set = static_cast<V6N_set*>(cast_v6n_primitive(e.host.body(body).node));
    ASSERT_TRUE(set->get_faces()->empty());
    VZ_box3 region(-5, -5, -5, 5, 5, 5);
    V6N_geometric_transform anything = translation(VZ_vec3(3, 1, 4));
    EXPECT_TRUE(set->invariant_under_transform(&anything, &region, nullptr));
}

}  // namespace
