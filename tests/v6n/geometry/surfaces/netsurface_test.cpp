// Net surfaces: the facet net built by the face from the host's facet data,
// the placed copy kept per placement and dropped when the placement moves,
// the alternative net of path preprocessing, the sweep test over the facet
// normals, the middle point, replicas and the release of everything owned.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "v6n/clearance/net.h"
#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_registry.h"
#include "v6n/counting_memory.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/support/surface_fixtures.h"
#include "v6n/geometry/surfaces/netsurface.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/model/facetted_face.h"

namespace {

using v6n_test::near_vec;
using v6n_test::placed_face;

// A prism over a unit square: its four side faces, normals across z.
struct prism {
    std::vector<double> points = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1};
    std::vector<int> sizes = {4, 4, 4, 4};
    std::vector<int> indices = {0, 1, 5, 4, 1, 2, 6, 5, 2, 3, 7, 6, 3, 0, 4, 7};
};

VZ_net* make_net(const std::vector<double>& points, const std::vector<int>& sizes, const std::vector<int>& indices,
                 const VZ_resolution* res)
{
    return V6N_core_new<VZ_net>(static_cast<int>(points.size() / 3), points.data(), static_cast<int>(sizes.size()),
                                sizes.data(), indices.data(), res);
}

// The host's facet data for the face.
struct host_facets {
    bool fail = false;
    std::vector<double> points;
    std::vector<int> sizes;
    std::vector<int> indices;
    int calls = 0;
    int frees = 0;
};
host_facets host;

V6N_F_OUTCOME facet_data(V6N_AP*, V6N_AG*, int* npoints, double** points, int* nfacets, int** sizes, int** indices)
{
    ++host.calls;
    if (host.fail)
        return V6N_F_OUTCOME_ERROR;
    *npoints = static_cast<int>(host.points.size() / 3);
    *points = host.points.data();
    *nfacets = static_cast<int>(host.sizes.size());
    *sizes = host.sizes.data();
    *indices = host.indices.data();
    return V6N_F_OUTCOME_OK;
}

V6N_F_OUTCOME free_array(V6N_AP*, void*)
{
    ++host.frees;
    return V6N_F_OUTCOME_OK;
}

class NetSurface : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = host_facets();
        world.md_registry()->registered_functions.face_facet_data = facet_data;
        world.misc_registry()->registered_functions.free_array = free_array;
    }
    VZ_resolution res;
    VZ_world world{nullptr, &res};
    V6N_AG* face_object = reinterpret_cast<V6N_AG*>(static_cast<std::intptr_t>(0x2000));
};

TEST_F(NetSurface, TheFaceBuildsTheNetFromTheHostsFacets)
{
    const prism p;
    host.points = p.points;
    host.sizes = p.sizes;
    host.indices = p.indices;
    V6N_facetted_face face(face_object, 0, V6N_core_new<VZ_netsurface>(nullptr, &world), &world, nullptr);
    VZ_netsurface& surface = *face.net_surface();
    ASSERT_EQ(surface.face(), &face);
    EXPECT_EQ(surface.get_net(true), nullptr);
    ASSERT_TRUE(surface.ensure_net());
    EXPECT_EQ(host.calls, 1);
    EXPECT_EQ(host.frees, 3);  // every host array goes back
    VZ_net* net = surface.get_net(false);
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->point_count, 8);
    EXPECT_EQ(net->facet_count, 4);
    EXPECT_EQ(face.corruptness_type(), 0);
    // Built once.
    ASSERT_TRUE(surface.ensure_net());
    EXPECT_EQ(host.calls, 1);
}

TEST_F(NetSurface, AHostWithoutFacetsGivesNoNetAndASmallNetIsCorrupt)
{
    host.fail = true;
    V6N_facetted_face face(face_object, 0, V6N_core_new<VZ_netsurface>(nullptr, &world), &world, nullptr);
    VZ_netsurface& failing = *face.net_surface();
    EXPECT_FALSE(failing.ensure_net());
    EXPECT_EQ(failing.get_net(true), nullptr);

    host.fail = false;
    host.points = {0, 0, 0, 1, 0, 0};
    host.sizes = {2};
    host.indices = {0, 1};
    V6N_facetted_face small_face(face_object, 0, V6N_core_new<VZ_netsurface>(nullptr, &world), &world, nullptr);
    VZ_netsurface& small = *small_face.net_surface();
    EXPECT_TRUE(small.ensure_net());
    EXPECT_EQ(small_face.corruptness_type(), 512);
    // No middle point on a net of fewer than three points.
    VZ_svec mid;
    EXPECT_FALSE(small.mid_svec(&mid, false));
    // A surface on a face of no facetted kind builds no net.
    VZ_netsurface bare(nullptr, &world);
    placed_face other(&world, &bare, face_object);
    EXPECT_FALSE(bare.ensure_net());
    EXPECT_EQ(host.calls, 2);
}

TEST_F(NetSurface, PlacedNetsAreBuiltOncePerPlacement)
{
    const prism p;
    VZ_netsurface surface(nullptr, &world);
    surface.set_net(make_net(p.points, p.sizes, p.indices, &res));
    VZ_net* model = surface.get_net(false);
    placed_face face(&world, &surface);
    face.place(v6n_test::rigid_motion(VZ_vec3(), VZ_vec3(0, 0, 1), 0.5, VZ_vec3(1, 2, 3)));

    // Without the transformed flag the model-space net, and nothing built.
    EXPECT_EQ(surface.get_net(false), model);
    VZ_net* placed = surface.get_net(true);
    ASSERT_NE(placed, model);
    VZ_vec3 image = model->points[6];
    face.placement().apply(&image);
    EXPECT_TRUE(near_vec(placed->points[6], image, 1e-15));
    EXPECT_EQ(placed->facet_count, 4);
    EXPECT_EQ(surface.get_net(true), placed);
    EXPECT_EQ(surface.get_net(false), model);

    // The face moves: the next call of either kind drops the copy, the next
    // asking for it builds one for the new placement.
    face.place(v6n_test::rigid_motion(VZ_vec3(), VZ_vec3(0, 0, 1), 0.7, VZ_vec3(1, 2, 3)));
    EXPECT_EQ(surface.get_net(false), model);
    VZ_net* moved = surface.get_net(true);
    image = model->points[6];
    face.placement().apply(&image);
    EXPECT_TRUE(near_vec(moved->points[6], image, 1e-15));

    // At a logical-identity placement the model net serves.
    face.place(VZ_transform3());
    EXPECT_EQ(surface.get_net(true), model);
    // So it does when the face loses its placement.
    face.place(v6n_test::rigid_motion(VZ_vec3(), VZ_vec3(0, 0, 1), 0.7, VZ_vec3()));
    ASSERT_NE(surface.get_net(true), model);
    face.unplace();
    EXPECT_EQ(surface.get_net(true), model);
    surface.set_face(nullptr);
}

TEST_F(NetSurface, PathPreprocessingHandsOutTheAlternativeNet)
{
    const prism p;
    VZ_netsurface surface(nullptr, &world);
    VZ_net* net = make_net(p.points, p.sizes, p.indices, &res);
    net->alternative = make_net({0, 0, 0, 1, 0, 0, 0, 1, 0}, {3}, {0, 1, 2}, &res);
    surface.set_net(net);
    EXPECT_EQ(surface.get_net(false), net);
    world.set_path_preprocessing(true);
    EXPECT_EQ(surface.get_net(false), net->alternative);
    world.set_path_preprocessing(false);
}

TEST_F(NetSurface, SweptNets)
{
    VZ_vec3 direction;
    bool planar = false;
    VZ_netsurface one(nullptr, &world);
    one.set_net(make_net({0, 0, 0, 1, 0, 0, 0, 1, 0}, {3}, {0, 1, 2}, &res));
    ASSERT_TRUE(one.is_swept(&direction, &planar));
    EXPECT_TRUE(planar);
    EXPECT_TRUE(near_vec(direction, VZ_vec3(0, 0, 1), 1e-15));

    const prism p;
    VZ_netsurface sides(nullptr, &world);
    sides.set_net(make_net(p.points, p.sizes, p.indices, &res));
    ASSERT_TRUE(sides.is_swept(&direction, &planar));
    EXPECT_FALSE(planar);
    EXPECT_NEAR(std::fabs(direction.z), 1.0, 1e-15);

    // Three normals not perpendicular to one direction: no sweep.
    VZ_netsurface corner(nullptr, &world);
    corner.set_net(make_net({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, {3, 3, 3}, {0, 2, 1, 0, 1, 3, 0, 3, 2}, &res));
    EXPECT_FALSE(corner.is_swept(&direction, &planar));
    EXPECT_FALSE(planar);

    // No net built: nothing is swept.
    VZ_netsurface empty(nullptr, &world);
    EXPECT_FALSE(empty.is_swept(&direction, &planar));
}

TEST_F(NetSurface, ConstantAnswersMiddlePointAndReplicas)
{
    const prism p;
    VZ_netsurface surface(nullptr, &world);
    VZ_svec mid;
    EXPECT_FALSE(surface.mid_svec(&mid, false));
    surface.set_net(make_net(p.points, p.sizes, p.indices, &res));
    ASSERT_TRUE(surface.mid_svec(&mid, true));
    EXPECT_TRUE(near_vec(mid.p(), VZ_vec3(1, 1, 0), 0.0));
    EXPECT_FALSE(mid.uv_are_set());

    EXPECT_EQ(surface.identify(), VZ_GEOMETRY_NETSURFACE);
    EXPECT_TRUE(surface.am_i_a(VZ_GEOMETRY_SURFACE));
    EXPECT_EQ(surface.complexity(), 6);
    EXPECT_TRUE(surface.DBG_check());
    VZ_svec point(&surface, VZ_vec3());
    VZ_vec3 n(7, 7, 7);
    EXPECT_FALSE(point.normal(&n));
    EXPECT_TRUE(near_vec(n, VZ_vec3(), 0.0));
    bool ok = true;
    EXPECT_EQ(point.normal_curvature(VZ_vec3(1, 0, 0), &ok), 0.0);
    EXPECT_FALSE(ok);
    // The base projection needs a gradient a net does not have.
    VZ_svec projected;
    EXPECT_FALSE(surface.projected_vec(VZ_vec3(1, 1, 1), &projected, nullptr, nullptr, false, false, 0.0, nullptr));

    VZ_netsurface* replica = surface.replicate_netsurface();
    ASSERT_NE(replica, nullptr);
    EXPECT_EQ(replica->get_net(false), surface.get_net(false));
    replica->detach_geom3();
    EXPECT_EQ(replica->get_net(false), nullptr);
    V6N_core_delete(replica);
    EXPECT_NE(surface.get_net(false), nullptr);
}

TEST_F(NetSurface, EverythingOwnedIsReleased)
{
    const prism p;
    counting_memory memory;
    const int before = counting_memory::live();
    {
        VZ_netsurface surface(nullptr, &world);
        surface.set_net(make_net(p.points, p.sizes, p.indices, &res));
        placed_face face(&world, &surface);
        face.place(v6n_test::rigid_motion(VZ_vec3(), VZ_vec3(0, 0, 1), 0.5, VZ_vec3(1, 2, 3)));
        ASSERT_NE(surface.get_net(true), nullptr);
        surface.set_face(nullptr);
    }
    EXPECT_EQ(counting_memory::live(), before);
}

}  // namespace
