// The boxes of edges and faces: model boxes of lines, arcs and full
// circles, of faces from their edges and from their surfaces' extremes,
// view boxes and depth intervals in a view, and the parameter box.

#include <gtest/gtest.h>

#include <cmath>

#include "model_builder.h"
#include "v6n/geometry/view/box2.h"
#include "v6n/hidden/view.h"

namespace {

using v6n_model_test::built_model;

void expect_box(const VZ_box3* box, const VZ_vec3& low, const VZ_vec3& high, double tol = 1e-12)
{
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->is_valid());
    EXPECT_NEAR(box->low().x, low.x, tol);
    EXPECT_NEAR(box->low().y, low.y, tol);
    EXPECT_NEAR(box->low().z, low.z, tol);
    EXPECT_NEAR(box->high().x, high.x, tol);
    EXPECT_NEAR(box->high().y, high.y, tol);
    EXPECT_NEAR(box->high().z, high.z, tol);
}

template <class Pick>
V6N_face* face_where(built_model& m, int body, Pick pick)
{
    for (int f : m.host().body(body).faces)
        if (pick(m.host().face(f)))
            return m.face(f);
    return nullptr;
}

// A circular edge of radius 1 about the origin in the xy plane from
// (1, 0, 0) to (0, 1, 0), turning clockwise about `normal`.
V6N_circular_edge* arc(VZ_world* world, const VZ_vec3& normal)
{
    VZ_circle* c = V6N_core_new<VZ_circle>(world, VZ_vec3(0, 0, 0), normal, VZ_vec3(1, 0, 0), 1.0);
    VZ_cvec s(c, VZ_vec3(1, 0, 0));
    VZ_cvec e(c, VZ_vec3(0, 1, 0));
    return V6N_core_new<V6N_circular_edge>(nullptr, world->allocate_tag(), c, &s, &e, world, nullptr);
}

TEST(Boxes, ALineIsBoxedByItsEnds)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {2, 1, 3});
    ASSERT_NE(m.build(body), nullptr);
    for (int e : m.host().body(body).edges) {
        V6N_edge* edge = m.edge(e);
        const VZ_vec3 a = edge->start_pvec();
        const VZ_vec3 b = edge->end_pvec();
        expect_box(edge->my_box(), VZ_vec3(std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)),
                   VZ_vec3(std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)));
        EXPECT_TRUE(edge->is_box_set());
    }
}

TEST(Boxes, AnArcTakesTheExtremesItPasses)
{
    built_model m;
    // Clockwise about -z: anticlockwise seen from above, the short way.
    V6N_circular_edge* quarter = arc(m.world, VZ_vec3(0, 0, -1));
    expect_box(quarter->my_box(), VZ_vec3(0, 0, 0), VZ_vec3(1, 1, 0));
    // Clockwise about +z: the long way round through (0, -1) and (-1, 0).
    V6N_circular_edge* three_quarters = arc(m.world, VZ_vec3(0, 0, 1));
    expect_box(three_quarters->my_box(), VZ_vec3(-1, -1, 0), VZ_vec3(1, 1, 0));
    VZ_cvec mid;
    ASSERT_TRUE(quarter->mid_point(&mid, false));
    EXPECT_NEAR(mid.pvec().x, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(mid.pvec().y, std::sqrt(0.5), 1e-12);
    V6N_core_delete(quarter);
    V6N_core_delete(three_quarters);
}

TEST(Boxes, AFullCircleIsBoxedAllRound)
{
    built_model m;
    const int body = m.host().add_cylinder({1, 2, 3}, {0, 0, 1}, 0.5, 2.0);
    ASSERT_NE(m.build(body), nullptr);
    V6N_edge* bottom = m.edge(m.host().body(body).edges[0]);
    ASSERT_TRUE(bottom->closed());
    expect_box(bottom->my_box(), VZ_vec3(0.5, 1.5, 3.0), VZ_vec3(1.5, 2.5, 3.0));
    // A tilted circle: its box is narrower along the axis it leans to.
    const int tilted = m.host().add_cylinder({0, 0, 0}, {1, 0, 1}, 1.0, 1.0);
    ASSERT_NE(m.build(tilted), nullptr);
    V6N_edge* c = m.edge(m.host().body(tilted).edges[0]);
    const double h = std::sqrt(0.5);
    expect_box(c->my_box(), VZ_vec3(-h, -1, -h), VZ_vec3(h, 1, h));
}

TEST(Boxes, FacesAreBoxedByTheirEdgesAndTheirSurfacesExtremes)
{
    built_model m;
    const int box = m.host().add_box({0, 0, 0}, {2, 1, 1});
    const int cylinder = m.host().add_cylinder({5, 0, 0}, {0, 0, 1}, 1.0, 2.0);
    const int sphere = m.host().add_sphere({1, 2, 3}, 2.0);
    const int torus = m.host().add_torus({0, 0, 10}, {0, 0, 1}, 3.0, 1.0);
    const int cone = m.host().add_cone({0, 0, 20}, {0, 0, 1}, 1.0, 2.0);
    for (int b : {box, cylinder, sphere, torus, cone})
        ASSERT_NE(m.build(b), nullptr);

    V6N_face* top = face_where(m, box, [](const v6n_test::host_face& f) { return f.axis.z > 0.5; });
    expect_box(top->my_box(), VZ_vec3(0, 0, 1), VZ_vec3(2, 1, 1));
    V6N_face* side =
        face_where(m, cylinder, [](const v6n_test::host_face& f) { return f.type == V6N_FACE_TYPE_CYLINDER; });
    expect_box(side->my_box(), VZ_vec3(4, -1, 0), VZ_vec3(6, 1, 2));
    // A face without fins holds the six extremes of its sphere.
    expect_box(m.face(m.host().body(sphere).faces[0])->my_box(), VZ_vec3(-1, 0, 1), VZ_vec3(3, 4, 5));
    expect_box(m.face(m.host().body(torus).faces[0])->my_box(), VZ_vec3(-4, -4, 9), VZ_vec3(4, 4, 11), 1e-9);
    // A cone's box reaches its apex.
    V6N_face* k = face_where(m, cone, [](const v6n_test::host_face& f) { return f.type == V6N_FACE_TYPE_CONE; });
    expect_box(k->my_box(), VZ_vec3(-1, -1, 20), VZ_vec3(1, 1, 22), 1e-9);

    // Invalidated, the box is worked out again on the next use.
    top->invalidate_box();
    EXPECT_FALSE(top->is_box_set());
    EXPECT_EQ(top->my_loaded_box(), nullptr);
    expect_box(top->my_box(), VZ_vec3(0, 0, 1), VZ_vec3(2, 1, 1));
}

TEST(Boxes, EdgesHaveViewBoxesAndDepthsInAView)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {2, 1, 3});
    ASSERT_NE(m.build(body), nullptr);
    VZ_view view(m.world->resolution());
    ASSERT_TRUE(view.set_viewpoint(VZ_vec3(0, 0, 1), false));
    for (int e : m.host().body(body).edges) {
        V6N_edge* edge = m.edge(e);
        EXPECT_EQ(edge->set_view_dependent_data(&view), 0);
        EXPECT_FALSE(edge->is_corrupt());
        VZ_vec2 a;
        VZ_vec2 b;
        ASSERT_TRUE(view.project_point(edge->start_pvec(), &a));
        ASSERT_TRUE(view.project_point(edge->end_pvec(), &b));
        const VZ_box2* box = edge->view_box();
        ASSERT_TRUE(box->is_valid());
        EXPECT_NEAR(box->umin(), std::fmin(a.x, b.x), 1e-12);
        EXPECT_NEAR(box->umax(), std::fmax(a.x, b.x), 1e-12);
        EXPECT_NEAR(box->vmin(), std::fmin(a.y, b.y), 1e-12);
        EXPECT_NEAR(box->vmax(), std::fmax(a.y, b.y), 1e-12);
        const VZ_interval depth = edge->depth_box();
        ASSERT_TRUE(depth.is_valid());
        const double da = view.depth(edge->start_pvec());
        const double db = view.depth(edge->end_pvec());
        EXPECT_NEAR(depth.get_min(), std::fmin(da, db), 1e-12);
        EXPECT_NEAR(depth.get_max(), std::fmax(da, db), 1e-12);
    }
    // Seen from above, the box's depths run over its height.
    V6N_face* top = face_where(m, body, [](const v6n_test::host_face& f) { return f.axis.z > 0.5; });
    const VZ_box2* fb = top->set_view_box(&view);
    ASSERT_TRUE(fb->is_valid());
    EXPECT_NEAR(fb->umax() - fb->umin() + fb->vmax() - fb->vmin(), 3.0, 1e-12);
}

TEST(Boxes, ACircleIsSeenWithinItsProjectedExtremes)
{
    built_model m;
    const int body = m.host().add_cylinder({0, 0, 0}, {0, 0, 1}, 1.0, 2.0);
    ASSERT_NE(m.build(body), nullptr);
    V6N_edge* circle = m.edge(m.host().body(body).edges[0]);
    VZ_view view(m.world->resolution());
    // Looking along x: the circle is a segment of length 2 at height 0.
    ASSERT_TRUE(view.set_viewpoint(VZ_vec3(1, 0, 0), false));
    EXPECT_EQ(circle->set_view_dependent_data(&view), 0);
    const VZ_box2* box = circle->view_box();
    ASSERT_TRUE(box->is_valid());
    const double width = box->umax() - box->umin();
    const double height = box->vmax() - box->vmin();
    EXPECT_NEAR(std::fmax(width, height), 2.0, 1e-12);
    EXPECT_NEAR(std::fmin(width, height), 0.0, 1e-12);
    const VZ_interval depth = circle->depth_box();
    EXPECT_NEAR(depth.get_max() - depth.get_min(), 2.0, 1e-12);

    // In perspective from far along z, the circle is seen within a box
    // around the view's centre.
    VZ_view eye(m.world->resolution());
    ASSERT_TRUE(eye.set_viewpoint(VZ_vec3(0, 0, 10), true));
    EXPECT_EQ(circle->set_view_dependent_data(&eye), 0);
    const VZ_box2* pbox = circle->view_box();
    ASSERT_TRUE(pbox->is_valid());
    EXPECT_LE(pbox->umin(), -0.1 + 1e-12);
    EXPECT_GE(pbox->umax(), 0.1 - 1e-12);
    const VZ_interval pd = circle->depth_box();
    EXPECT_NEAR(pd.get_min(), 10.0, 1e-12);
    EXPECT_NEAR(pd.get_max(), std::sqrt(102.0), 1e-12);
}

TEST(Boxes, AFaceWithoutFinsHasAnInfiniteViewBox)
{
    built_model m;
    const int body = m.host().add_sphere({0, 0, 0}, 1.0);
    ASSERT_NE(m.build(body), nullptr);
    V6N_face* sphere = m.face(m.host().body(body).faces[0]);
    VZ_view view(m.world->resolution());
    const VZ_box2* box = sphere->set_view_box(&view);
    ASSERT_TRUE(box->is_valid());
    EXPECT_GE(box->umax(), m.world->resolution()->infinity());
}

TEST(Boxes, TheParameterBoxIsWorkedOutOnceAndKept)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {1, 1, 1});
    ASSERT_NE(m.build(body), nullptr);
    V6N_face* face = m.face(m.host().body(body).faces[0]);
    EXPECT_FALSE(face->uvbox_set());
    const double* first = face->uvbox();
    EXPECT_TRUE(face->uvbox_set());
    EXPECT_EQ(face->uvbox(), first) << "kept, not worked out again";
    face->invalidate_box();
    EXPECT_FALSE(face->uvbox_set());
}

}  // namespace
