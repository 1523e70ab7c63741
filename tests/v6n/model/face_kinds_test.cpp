// The face kinds built from the test host's bodies: their kinds, the
// surfaces they read from the host through the model-data callbacks, their
// fins, and the sense the host gives them.

#include <gtest/gtest.h>

#include <cmath>

#include "model_builder.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/model/conical_face.h"
#include "v6n/model/facetted_face.h"
#include "v6n/model/planar_face.h"
#include "v6n/model/toroidal_face.h"

namespace {

using v6n_model_test::built_model;
using v6n_model_test::V;

bool same(const VZ_vec3& a, const VZ_vec3& b, double tol = 1e-12)
{
    return (a - b).length() < tol;
}

TEST(FaceKinds, TheFacesOfABoxArePlanesReadFromTheHost)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {2, 1, 1});
    V6N_set* set = m.build(body);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->get_faces()->size(), 6);
    for (int f : m.host().body(body).faces) {
        V6N_face* face = m.face(f);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->identify(), V6N_PRIMITIVE_TYPE_PLANAR_FACE);
        EXPECT_TRUE(face->am_i_a(V6N_PRIMITIVE_TYPE_FACE));
        EXPECT_FALSE(face->am_i_a(V6N_PRIMITIVE_TYPE_CYLINDRICAL_FACE));
        EXPECT_EQ(face->owning_set(), set);
        EXPECT_EQ(face->fin_count(), 4);
        ASSERT_TRUE(face->surface()->am_i_a(VZ_GEOMETRY_PLANE));
        // The plane is the host's, not the placeholder the face was made on.
        const VZ_pla3 p = static_cast<V6N_planar_face*>(face)->plane()->pla();
        EXPECT_TRUE(same(p.normal(), V(m.host().face(f).axis)));
        EXPECT_NEAR((p.point() - V(m.host().face(f).point)).dot(p.normal()), 0.0, 1e-12);
        // Every face of a solid borders it with the surface's sense.
        EXPECT_EQ(face->sense(), 1);
    }
    // The edges are the host's lines.
    for (int e : m.host().body(body).edges) {
        V6N_edge* edge = m.edge(e);
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->identify(), V6N_PRIMITIVE_TYPE_LINEAR_EDGE);
        EXPECT_TRUE(same(edge->start_pvec(), V(m.host().edge(e).start)));
        EXPECT_TRUE(same(edge->end_pvec(), V(m.host().edge(e).end)));
        // Each edge of a box bounds two faces.
        V6N_face_stack faces;
        EXPECT_EQ(edge->get_faces(&faces), 2);
        EXPECT_FALSE(edge->a_free_edge());
    }
}

TEST(FaceKinds, ACylinderHasACylindricalSideBetweenTwoPlanarCaps)
{
    built_model m;
    const int body = m.host().add_cylinder({1, 2, 3}, {0, 0, 1}, 0.5, 2.0);
    ASSERT_NE(m.build(body), nullptr);
    int sides = 0;
    int caps = 0;
    for (int f : m.host().body(body).faces) {
        V6N_face* face = m.face(f);
        if (face->identify() == V6N_PRIMITIVE_TYPE_CYLINDRICAL_FACE) {
            ++sides;
            const VZ_cyl3 c = static_cast<V6N_cylindrical_face*>(face)->cylinder()->cyl();
            EXPECT_DOUBLE_EQ(c.radius(), 0.5);
            EXPECT_TRUE(same(c.axis().direction() * VZ_vec3(0, 0, 1), VZ_vec3(0, 0, 0)));
            EXPECT_EQ(face->fin_count(), 2) << "the side is bounded by both circles";
        } else {
            ++caps;
            EXPECT_EQ(face->identify(), V6N_PRIMITIVE_TYPE_PLANAR_FACE);
            EXPECT_EQ(face->fin_count(), 1);
        }
    }
    EXPECT_EQ(sides, 1);
    EXPECT_EQ(caps, 2);
    for (int e : m.host().body(body).edges) {
        V6N_edge* edge = m.edge(e);
        EXPECT_EQ(edge->identify(), V6N_PRIMITIVE_TYPE_CIRCULAR_EDGE);
        EXPECT_TRUE(edge->closed());
        EXPECT_TRUE(same(edge->start_pvec(), V(m.host().edge(e).start)));
    }
}

TEST(FaceKinds, AConeCarriesItsApexAndAPlanarBase)
{
    built_model m;
    const int body = m.host().add_cone({0, 0, 0}, {0, 0, 1}, 1.0, 2.0);
    ASSERT_NE(m.build(body), nullptr);
    V6N_conical_face* cone = nullptr;
    for (int f : m.host().body(body).faces)
        if (m.face(f)->identify() == V6N_PRIMITIVE_TYPE_CONICAL_FACE)
            cone = m.face_as<V6N_conical_face>(f);
    ASSERT_NE(cone, nullptr);
    const VZ_con3 k = cone->cone()->con();
    EXPECT_TRUE(same(k.apex(), VZ_vec3(0, 0, 2), 1e-12));
    EXPECT_NEAR(k.sine(), 1.0 / std::sqrt(5.0), 1e-15);
    EXPECT_TRUE(cone->point_on_apex(VZ_vec3(0, 0, 2)));
    EXPECT_FALSE(cone->point_on_apex(VZ_vec3(0, 0, 1.9)));
}

TEST(FaceKinds, ASphereAndATorusHaveNoFins)
{
    built_model m;
    const int s = m.host().add_sphere({1, 0, 0}, 2.0);
    const int t = m.host().add_torus({0, 0, 5}, {0, 0, 1}, 3.0, 1.0);
    ASSERT_NE(m.build(s), nullptr);
    ASSERT_NE(m.build(t), nullptr);
    V6N_face* sphere = m.face(m.host().body(s).faces[0]);
    V6N_face* torus = m.face(m.host().body(t).faces[0]);
    EXPECT_EQ(sphere->identify(), V6N_PRIMITIVE_TYPE_SPHERICAL_FACE);
    EXPECT_EQ(torus->identify(), V6N_PRIMITIVE_TYPE_TOROIDAL_FACE);
    EXPECT_EQ(sphere->fin_count(), 0);
    EXPECT_EQ(torus->fin_count(), 0);
    const VZ_sph3 sp = static_cast<V6N_spherical_face*>(sphere)->sphere()->sph();
    EXPECT_TRUE(same(sp.centre(), VZ_vec3(1, 0, 0)));
    EXPECT_DOUBLE_EQ(sp.radius(), 2.0);
    const VZ_tor3 tr = static_cast<V6N_toroidal_face*>(torus)->torus()->tor();
    EXPECT_DOUBLE_EQ(tr.major_radius(), 3.0);
    EXPECT_DOUBLE_EQ(tr.minor_radius(), 1.0);
    EXPECT_EQ(tr.type(), VZ_tor3::VZ_TORUS_DOUGHNUT);
    EXPECT_TRUE(sphere->light_analytics_only());
}

TEST(FaceKinds, RedefinedFacesAndEdgesFollowTheHost)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {1, 1, 1});
    ASSERT_NE(m.build(body), nullptr);
    const int f = m.host().body(body).faces[0];
    V6N_planar_face* face = m.face_as<V6N_planar_face>(f);
    m.host().face(f).point.x += 0.25;
    m.host().face(f).point.y += 0.25;
    m.host().face(f).point.z += 0.25;
    face->redefine_geometry();
    const VZ_pla3 p = face->plane()->pla();
    EXPECT_NEAR((p.point() - V(m.host().face(f).point)).dot(p.normal()), 0.0, 1e-12);
    EXPECT_NEAR(std::fabs((p.point() - VZ_vec3(0, 0, 0)).dot(p.normal())), 0.25, 1e-12);

    const int e = m.host().body(body).edges[0];
    m.host().edge(e).end.x += 0.5;
    m.host().edge(e).end.y += 0.5;
    m.host().edge(e).end.z += 0.5;
    m.edge(e)->redefine_geometry();
    EXPECT_TRUE(same(m.edge(e)->end_pvec(), V(m.host().edge(e).end)));
}

TEST(FaceKinds, AFacetFaceWithoutHostFacetsHasNoNet)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {1, 1, 1});
    V6N_set* set = m.build(body);
    ASSERT_NE(set, nullptr);
    // The set's facetted face stands for the whole set; the host has no
    // facets to give it.
    V6N_face* net = set->ensure_netface();
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->identify(), V6N_PRIMITIVE_TYPE_FACETTED_FACE);
    EXPECT_EQ(net->owning_set(), set);
    EXPECT_EQ(set->ensure_netface(), net);
    EXPECT_FALSE(static_cast<V6N_facetted_face*>(net)->make_facet_net());
    EXPECT_FALSE(set->make_net());
}

TEST(FaceKinds, AFullCircleStartsAtTheHostsStartPointAndGoesRoundOnce)
{
    built_model m;
    const int body = m.host().add_cylinder({0, 0, 0}, {0, 0, 1}, 1.0, 1.0);
    ASSERT_NE(m.build(body), nullptr);
    V6N_edge* circle = m.edge(m.host().body(body).edges[0]);
    EXPECT_NEAR(circle->start_t(), 0.0, 1e-12);
    VZ_cvec mid;
    ASSERT_TRUE(circle->mid_point(&mid, false));
    // Halfway round from the start, about the host's axis.
    EXPECT_TRUE(same(mid.pvec(), -V(m.host().edge(m.host().body(body).edges[0]).start), 1e-9));
}

TEST(FaceKinds, FacesLoadedThroughTheFlatFunctionsCheckOut)
{
    // The world's own loading of host data makes the same kinds, whose
    // fins agree with their faces and whose insides are told.
    v6n_test::hosted_engine e;
    const int box = e.host.add_box({0, 0, 0}, {2, 1, 1});
    const int cylinder = e.host.add_cylinder({5, 0, 0}, {0, 0, 1}, 1.0, 2.0);
    const int cone = e.host.add_cone({10, 0, 0}, {0, 0, 1}, 1.0, 2.0);
    for (int b : {box, cylinder, cone})
        ASSERT_EQ(e.host.build(b), V6N_OUTCOME_OK);
    int kinds[V6N_PRIMITIVE_TYPE_INSTANCE_SET + 1] = {};
    for (int b : {box, cylinder, cone}) {
        for (int f : e.host.body(b).faces) {
            V6N_face* face = static_cast<V6N_face*>(cast_v6n_primitive(e.host.face(f).node));
            ASSERT_NE(face, nullptr);
            ++kinds[face->identify()];
            EXPECT_TRUE(face->check_fin_senses(nullptr)) << "face " << f;
            EXPECT_EQ(face->sense(), 1);
        }
    }
    EXPECT_EQ(kinds[V6N_PRIMITIVE_TYPE_PLANAR_FACE], 6 + 2 + 1);
    EXPECT_EQ(kinds[V6N_PRIMITIVE_TYPE_CYLINDRICAL_FACE], 1);
    EXPECT_EQ(kinds[V6N_PRIMITIVE_TYPE_CONICAL_FACE], 1);
    V6N_face* side = nullptr;
    for (int f : e.host.body(cylinder).faces)
        if (e.host.face(f).type == V6N_FACE_TYPE_CYLINDER)
            side = static_cast<V6N_face*>(cast_v6n_primitive(e.host.face(f).node));
    ASSERT_NE(side, nullptr);
    EXPECT_TRUE(side->interior_point(VZ_vec3(6, 0, 1), false));
    EXPECT_FALSE(side->interior_point(VZ_vec3(6, 0, 3), true));
}

}  // namespace
