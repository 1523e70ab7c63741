// Points against the faces of each surface kind: inside, outside, on the
// boundary (on which fin, at a vertex, on two fins), and exactly one
// resolution away from the boundary; rays through faces.

#include <gtest/gtest.h>

#include <cmath>

#include "model_builder.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/model/conical_face.h"
#include "v6n/model/planar_face.h"

namespace {

using v6n_model_test::built_model;
using v6n_model_test::resabs;
using v6n_model_test::V;

// The answer of point_in_face for a point of the face's surface: 1 inside,
// 0 outside, -1 undecided.
int in_face(V6N_face* face, const VZ_vec3& p)
{
    VZ_svec s(face->surface(), p);
    bool inside = false;
    if (!face->point_in_face(&inside, &s, false))
        return -1;
    return inside ? 1 : 0;
}

bool on_boundary(V6N_face* face, const VZ_vec3& p)
{
    bool on = false;
    EXPECT_TRUE(face->point_on_face_boundary(&on, p, nullptr, nullptr, nullptr, nullptr, nullptr, false));
    return on;
}

// The body's face whose host record satisfies `pick`.
template <class Pick>
V6N_face* face_where(built_model& m, int body, Pick pick)
{
    for (int f : m.host().body(body).faces)
        if (pick(m.host().face(f)))
            return m.face(f);
    return nullptr;
}

V6N_face* top_of_box(built_model& m, int body)
{
    return face_where(m, body, [](const v6n_test::host_face& f) { return f.axis.z > 0.5; });
}

TEST(FacePoints, APlanarFaceTellsInsideOutsideAndBoundary)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {2, 1, 1});
    ASSERT_NE(m.build(body), nullptr);
    V6N_face* top = top_of_box(m, body);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(in_face(top, VZ_vec3(1.0, 0.5, 1.0)), 1);
    EXPECT_EQ(in_face(top, VZ_vec3(0.1, 0.9, 1.0)), 1);
    EXPECT_EQ(in_face(top, VZ_vec3(3.0, 0.5, 1.0)), 0);
    EXPECT_EQ(in_face(top, VZ_vec3(1.0, -0.5, 1.0)), 0);
    EXPECT_EQ(in_face(top, VZ_vec3(-1.0, -1.0, 1.0)), 0);
    EXPECT_TRUE(top->interior_point(VZ_vec3(1.0, 0.5, 1.0), false));
    EXPECT_FALSE(top->interior_point(VZ_vec3(3.0, 0.5, 1.0), true));

    // On an edge, away from its ends.
    bool on = false;
    bool at_vertex = true;
    bool several = true;
    V6N_fin* fin = nullptr;
    V6N_fin* other = nullptr;
    VZ_cvec nearest;
    ASSERT_TRUE(top->point_on_face_boundary(&on, VZ_vec3(1.0, 0.0, 1.0), &nearest, &fin, &at_vertex, &several, &other,
                                            false));
    EXPECT_TRUE(on);
    EXPECT_FALSE(at_vertex);
    EXPECT_FALSE(several);
    ASSERT_NE(fin, nullptr);
    EXPECT_EQ(other, nullptr);
    EXPECT_NEAR(fin->edge()->start_pvec().y, 0.0, 1e-15);
    EXPECT_NEAR(fin->edge()->end_pvec().y, 0.0, 1e-15);
    EXPECT_LT((nearest.pvec() - VZ_vec3(1.0, 0.0, 1.0)).length(), 1e-12);
    // A boundary point counts as interior only when asked.
    EXPECT_FALSE(top->interior_point(VZ_vec3(1.0, 0.0, 1.0), false));
    EXPECT_TRUE(top->interior_point(VZ_vec3(1.0, 0.0, 1.0), true));

    // At a corner two fins meet: the second is the fin, the first the other.
    ASSERT_TRUE(top->point_on_face_boundary(&on, VZ_vec3(2.0, 1.0, 1.0), &nearest, &fin, &at_vertex, &several, &other,
                                            false));
    EXPECT_TRUE(on);
    EXPECT_TRUE(at_vertex);
    EXPECT_TRUE(several);
    ASSERT_NE(fin, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(fin, other);
}

TEST(FacePoints, ExactlyOneResolutionFromAnEdgeIsOffTheBoundary)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {2, 1, 1});
    ASSERT_NE(m.build(body), nullptr);
    V6N_face* top = top_of_box(m, body);
    const double r = resabs();
    EXPECT_TRUE(on_boundary(top, VZ_vec3(1.0, -0.5 * r, 1.0)));
    EXPECT_TRUE(on_boundary(top, VZ_vec3(1.0, 0.5 * r, 1.0)));
    EXPECT_FALSE(on_boundary(top, VZ_vec3(1.0, -r, 1.0)));
    EXPECT_FALSE(on_boundary(top, VZ_vec3(1.0, r, 1.0)));
    // Beyond the end of an edge, on its line.
    EXPECT_TRUE(on_boundary(top, VZ_vec3(2.0 + 0.5 * r, 0.0, 1.0)));
    EXPECT_FALSE(on_boundary(top, VZ_vec3(2.0 + 4.0 * r, 0.0, 1.0)));
    // Well away from the boundary the inside is decided.
    EXPECT_EQ(in_face(top, VZ_vec3(1.0, 1000.0 * r, 1.0)), 1);
    EXPECT_EQ(in_face(top, VZ_vec3(1.0, -1000.0 * r, 1.0)), 0);
}

TEST(FacePoints, ACylindricalSideLiesBetweenItsCircles)
{
    built_model m;
    const int body = m.host().add_cylinder({0, 0, 0}, {0, 0, 1}, 1.0, 2.0);
    ASSERT_NE(m.build(body), nullptr);
    V6N_face* side = face_where(m, body, [](const v6n_test::host_face& f) { return f.type == V6N_FACE_TYPE_CYLINDER; });
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(in_face(side, VZ_vec3(1.0, 0.0, 1.0)), 1);
    EXPECT_EQ(in_face(side, VZ_vec3(0.0, -1.0, 0.5)), 1);
    EXPECT_EQ(in_face(side, VZ_vec3(-1.0, 0.0, 3.0)), 0);
    EXPECT_EQ(in_face(side, VZ_vec3(0.0, 1.0, -1.0)), 0);
    // On the top circle: on the boundary, never at a vertex (a closed edge).
    bool on = false;
    bool at_vertex = true;
    V6N_fin* fin = nullptr;
    ASSERT_TRUE(side->point_on_face_boundary(&on, VZ_vec3(0.0, 1.0, 2.0), nullptr, &fin, &at_vertex, nullptr, nullptr,
                                             false));
    EXPECT_TRUE(on);
    EXPECT_FALSE(at_vertex);
    ASSERT_NE(fin, nullptr);
    EXPECT_NEAR(fin->edge()->start_pvec().z, 2.0, 1e-12);
    EXPECT_FALSE(on_boundary(side, VZ_vec3(0.0, 1.0, 2.0 + resabs())));
    EXPECT_TRUE(on_boundary(side, VZ_vec3(0.0, 1.0, 2.0 + 0.5 * resabs())));

    // The caps are discs.
    V6N_face* cap = face_where(m, body, [](const v6n_test::host_face& f) {
        return f.type == V6N_FACE_TYPE_PLANE && f.axis.z > 0.5;
    });
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(in_face(cap, VZ_vec3(0.2, 0.3, 2.0)), 1);
    EXPECT_EQ(in_face(cap, VZ_vec3(0.9, 0.9, 2.0)), 0);
}

TEST(FacePoints, AConicalFaceHoldsItsApex)
{
    built_model m;
    const int body = m.host().add_cone({0, 0, 0}, {0, 0, 1}, 1.0, 2.0);
    ASSERT_NE(m.build(body), nullptr);
    V6N_face* cone = face_where(m, body, [](const v6n_test::host_face& f) { return f.type == V6N_FACE_TYPE_CONE; });
    ASSERT_NE(cone, nullptr);
    EXPECT_EQ(in_face(cone, VZ_vec3(0.5, 0.0, 1.0)), 1);
    EXPECT_EQ(in_face(cone, VZ_vec3(-1.5, 0.0, -1.0)), 0) << "beyond the base circle";
    EXPECT_TRUE(on_boundary(cone, VZ_vec3(0.0, -1.0, 0.0)));
    // The apex lies inside the face: it is the face's isolated apex.
    EXPECT_TRUE(cone->point_on_apex(VZ_vec3(0.0, 0.0, 2.0)));
    EXPECT_TRUE(cone->point_on_apex(VZ_vec3(0.0, 0.5 * resabs(), 2.0)));
    EXPECT_FALSE(cone->point_on_apex(VZ_vec3(0.0, resabs(), 2.0)));
    V6N_vertex_stack* apices = cone->get_isolated_apices(true);
    ASSERT_NE(apices, nullptr);
    EXPECT_EQ(apices->size(), 1);
    // The apex is in the face's box.
    const VZ_box3* box = cone->my_box();
    EXPECT_NEAR(box->high().z, 2.0, 1e-9);
}

TEST(FacePoints, FacesWithoutFinsAreTheirWholeSurface)
{
    built_model m;
    const int s = m.host().add_sphere({0, 0, 0}, 1.0);
    const int t = m.host().add_torus({0, 0, 0}, {0, 0, 1}, 3.0, 1.0);
    ASSERT_NE(m.build(s), nullptr);
    ASSERT_NE(m.build(t), nullptr);
    V6N_face* sphere = m.face(m.host().body(s).faces[0]);
    V6N_face* torus = m.face(m.host().body(t).faces[0]);
    EXPECT_EQ(in_face(sphere, VZ_vec3(0.0, 0.0, 1.0)), 1);
    EXPECT_EQ(in_face(sphere, VZ_vec3(0.6, 0.0, -0.8)), 1);
    EXPECT_EQ(in_face(torus, VZ_vec3(4.0, 0.0, 0.0)), 1);
    EXPECT_EQ(in_face(torus, VZ_vec3(0.0, -3.0, 1.0)), 1);
    EXPECT_FALSE(on_boundary(sphere, VZ_vec3(0.0, 0.0, 1.0)));
    bool on = true;
    bool inside = false;
    VZ_svec p(sphere->surface(), VZ_vec3(1.0, 0.0, 0.0));
    ASSERT_TRUE(sphere->point_on_face_or_boundary(&on, &inside, &p, nullptr));
    EXPECT_FALSE(on);
    EXPECT_TRUE(inside);
}

TEST(FacePoints, RaysMeetTheFaceWhereItIs)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {2, 1, 1});
    ASSERT_NE(m.build(body), nullptr);
    V6N_face* top = top_of_box(m, body);
    bool hit = false;
    VZ_vec3 at;
    double u = 0.0;
    double v = 0.0;
    ASSERT_TRUE(top->ray_through_face(&hit, &at, &u, &v, VZ_ray3(VZ_vec3(1.5, 0.25, 5.0), VZ_vec3(0, 0, -1))));
    EXPECT_TRUE(hit);
    EXPECT_LT((at - VZ_vec3(1.5, 0.25, 1.0)).length(), 1e-12);
    ASSERT_TRUE(top->ray_through_face(&hit, &at, &u, &v, VZ_ray3(VZ_vec3(5.0, 5.0, 5.0), VZ_vec3(0, 0, -1))));
    EXPECT_FALSE(hit) << "the plane is met outside the face";

    // A ray along the cylinder's diameter meets the side twice, both inside.
    const int c = m.host().add_cylinder({10, 0, 0}, {0, 0, 1}, 1.0, 2.0);
    ASSERT_NE(m.build(c), nullptr);
    V6N_face* side = face_where(m, c, [](const v6n_test::host_face& f) { return f.type == V6N_FACE_TYPE_CYLINDER; });
    ASSERT_TRUE(side->ray_through_face(&hit, &at, &u, &v, VZ_ray3(VZ_vec3(5.0, 0.0, 1.0), VZ_vec3(1, 0, 0))));
    EXPECT_TRUE(hit);
    EXPECT_NEAR(at.x, 9.0, 1e-9) << "the nearer crossing";
    // Above the cylinder the surface is met outside the face.
    ASSERT_TRUE(side->ray_through_face(&hit, &at, &u, &v, VZ_ray3(VZ_vec3(5.0, 0.0, 3.0), VZ_vec3(1, 0, 0))));
    EXPECT_FALSE(hit);
}

TEST(FacePoints, TheHalfSpaceTestLooksFromTheNearestBoundaryPoint)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {2, 1, 1});
    ASSERT_NE(m.build(body), nullptr);
    V6N_face* top = top_of_box(m, body);
    bool on = false;
    bool in_half = false;
    const double r = resabs();
    ASSERT_TRUE(top->point_on_face_boundary_half(&on, &in_half, VZ_vec3(1.0, 0.5 * r, 1.0), VZ_vec3(0, 1, 0), nullptr,
                                                 nullptr, nullptr, nullptr));
    EXPECT_TRUE(on);
    EXPECT_TRUE(in_half);
    // A point on the boundary lies within the resolution of its nearest
    // boundary point, and so counts as in either half.
    ASSERT_TRUE(top->point_on_face_boundary_half(&on, &in_half, VZ_vec3(1.0, 0.5 * r, 1.0), VZ_vec3(0, -1, 0),
                                                 nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(on);
    EXPECT_TRUE(in_half);
    ASSERT_TRUE(top->point_on_face_boundary_half(&on, &in_half, VZ_vec3(1.0, 0.5, 1.0), VZ_vec3(0, -1, 0), nullptr,
                                                 nullptr, nullptr, nullptr));
    EXPECT_FALSE(on);
    EXPECT_FALSE(in_half);
}

}  // namespace
