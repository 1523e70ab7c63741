// Ray-fire nodes and silhouette end points: node kinds and positions
// (evaluated on demand), and copies of end points bound to their own point.

#include "v6n/geometry/points/rfxnode.h"

#include <gtest/gtest.h>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/points/sil_epoint.h"
#include "v6n/geometry/support/closed_form_geometry.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/view.h"

namespace {

using v6n_test::near_vec;

class PointRecords : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
};

TEST_F(PointRecords, RayFireNodesTellTheirKindAndPosition)
{
    v6n_test::sphere_surface sphere(&world, VZ_vec3(0, 0, 0), 2.0);
    VZ_rfxnode* nodes[4] = {
        V6N_core_new<VZ_rfxnode>(),
        nullptr,
        V6N_core_new<VZ_srfxnode>(VZ_svec(&sphere, 0.0, 0.0), 1),
        V6N_core_new<VZ_frfxnode>(VZ_vec3(1, 2, 3)),
    };
    VZ_line line(&world, VZ_vec3(0, 0, 0), VZ_vec3(0, 1, 0));
    nodes[1] = V6N_core_new<VZ_brfxnode>(VZ_cvec(&line, VZ_vec3(0, 4, 0)), 1, 2.0, 0, 3, 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(nodes[k]->node_kind(), k);
    EXPECT_TRUE(near_vec(nodes[0]->position(), VZ_vec3(), 0.0));
    EXPECT_TRUE(near_vec(nodes[1]->position(), VZ_vec3(0, 4, 0), 0.0));
    // The surface node knows only its parameters until asked.
    const int before = sphere.evaluations;
    EXPECT_TRUE(near_vec(nodes[2]->position(), VZ_vec3(2, 0, 0), 1e-15));
    EXPECT_GT(sphere.evaluations, before);
    EXPECT_EQ(static_cast<VZ_srfxnode*>(nodes[2])->crossing, 1);
    EXPECT_TRUE(near_vec(nodes[3]->position(), VZ_vec3(1, 2, 3), 0.0));
    for (VZ_rfxnode* node : nodes)
        V6N_core_delete(node);
}

TEST_F(PointRecords, EndPointCopiesAreBoundToTheirOwnPoint)
{
    v6n_test::sphere_surface sphere(&world, VZ_vec3(0, 0, 0), 1.0);
    VZ_view view(&res);
    VZ_svec point(&sphere, 1.0, 0.5);
    VZ_svec_normal source(&view, &point);
    ASSERT_TRUE(source.prepare_raw(1));
    VZ_sil_epoint a(source, nullptr);
    EXPECT_EQ(a.kind, 5);
    EXPECT_EQ(a.state, 2);
    EXPECT_EQ(a.record.point, &a.point);
    EXPECT_EQ(a.record.raw_order, -1);
    EXPECT_EQ(a.record.unit_order, -1);
    VZ_svec other_point(&sphere, 2.0, -0.5);
    VZ_svec_normal other(&view, &other_point);
    VZ_sil_epoint b(other, nullptr);
    ASSERT_TRUE(b.prepare(1));
    b.kind = 2;
    a = b;
    EXPECT_EQ(a.kind, 2);
    EXPECT_EQ(a.record.point, &a.point);
    EXPECT_EQ(a.record.raw_order, -1);
    VZ_vec3 pa;
    VZ_vec3 pb;
    a.position(&pa);
    b.position(&pb);
    EXPECT_TRUE(near_vec(pa, pb, 0.0));
}

}  // namespace
