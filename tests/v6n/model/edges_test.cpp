// Edges: points on and in edges, their ends and bounds, small edges, the
// neighbourhood of an edge at a vertex, the vertices an edge makes, and the
// convexity of the edges of a box, of a void and of a cylinder.

#include <gtest/gtest.h>

#include <cmath>

#include "model_builder.h"
#include "v6n/model/vertex.h"

namespace {

using v6n_model_test::built_model;
using v6n_model_test::resabs;

// The edge of the body that runs between the two points (either way).
V6N_edge* edge_between(built_model& m, int body, const VZ_vec3& a, const VZ_vec3& b)
{
    for (int e : m.host().body(body).edges) {
        V6N_edge* edge = m.edge(e);
        const VZ_vec3 s = edge->start_pvec();
        const VZ_vec3 t = edge->end_pvec();
        if (((s - a).length() < 1e-12 && (t - b).length() < 1e-12) ||
            ((s - b).length() < 1e-12 && (t - a).length() < 1e-12))
            return edge;
    }
    return nullptr;
}

TEST(EdgePoints, PointsInAnEdgeAndAtItsEnds)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {2, 1, 1});
    ASSERT_NE(m.build(body), nullptr);
    V6N_edge* edge = edge_between(m, body, VZ_vec3(0, 0, 0), VZ_vec3(2, 0, 0));
    ASSERT_NE(edge, nullptr);
    const bool forwards = edge->start_pvec().x < 1.0;
    const double r = resabs();
    VZ_cvec mid(edge->curve(), VZ_vec3(1, 0, 0));
    EXPECT_TRUE(edge->point_in_edge(mid, true));
    VZ_cvec beyond(edge->curve(), VZ_vec3(3, 0, 0));
    EXPECT_FALSE(edge->point_in_edge(beyond, false));
    // At an end the point is not in the edge; just inside the end (within
    // the resolution) it is, just outside it is not.
    VZ_cvec at_end(edge->curve(), edge->end_pvec());
    EXPECT_FALSE(edge->point_in_edge(at_end, true));
    const double inwards = forwards ? -1.0 : 1.0;
    VZ_cvec inside_end(edge->curve(), edge->end_pvec() + VZ_vec3(0.5 * r * inwards, 0, 0));
    EXPECT_TRUE(edge->point_in_edge(inside_end, true));
    VZ_cvec outside_end(edge->curve(), edge->end_pvec() - VZ_vec3(0.5 * r * inwards, 0, 0));
    EXPECT_FALSE(edge->point_in_edge(outside_end, true));

    EXPECT_TRUE(edge->point_on_edge_end(edge->start_pvec(), false));
    EXPECT_FALSE(edge->point_on_edge_end(edge->start_pvec(), true)) << "refused";
    EXPECT_TRUE(edge->point_on_start_vertex(edge->start_pvec() + VZ_vec3(0, 0.5 * r, 0)));
    EXPECT_FALSE(edge->point_on_start_vertex(edge->start_pvec() + VZ_vec3(0, r, 0))) << "exactly resabs away";
    EXPECT_TRUE(edge->point_on_end_vertex(edge->end_pvec()));
    EXPECT_TRUE(edge->point_on_edge_interior(mid, true));
    VZ_cvec start_point(edge->curve(), edge->start_pvec());
    EXPECT_FALSE(edge->point_on_edge_interior(start_point, true));

    // The bound at the start points into the edge; at the end, out of it.
    bool at_start = false;
    VZ_vec3 d;
    EXPECT_TRUE(edge->point_on_bound(edge->start_pvec(), &at_start, &d));
    EXPECT_TRUE(at_start);
    EXPECT_NEAR(d.dot(edge->end_pvec() - edge->start_pvec()), 2.0, 1e-12);
    EXPECT_TRUE(edge->point_on_bound(edge->end_pvec(), &at_start, &d));
    EXPECT_FALSE(at_start);
    EXPECT_NEAR(d.dot(edge->end_pvec() - edge->start_pvec()), -2.0, 1e-12);
    EXPECT_FALSE(edge->point_on_bound(VZ_vec3(1, 0, 0), &at_start, nullptr));

    VZ_cvec middle;
    ASSERT_TRUE(edge->mid_point(&middle, false));
    EXPECT_NEAR(middle.pvec().x, 1.0, 1e-12);
    ASSERT_TRUE(edge->mid_point(&middle, true));
    EXPECT_NEAR((middle.pvec() - edge->start_pvec()).length(), 0.9, 1e-12) << "off centre: 45 per cent along";
    EXPECT_FALSE(edge->is_small());
    double tolerance = 0.0;
    EXPECT_FALSE(edge->is_tolerant(&tolerance, false));
}

TEST(EdgePoints, TheEndsOfAClosedEdgeAreNoBound)
{
    built_model m;
    const int body = m.host().add_cylinder({0, 0, 0}, {0, 0, 1}, 1.0, 1.0);
    ASSERT_NE(m.build(body), nullptr);
    V6N_edge* circle = m.edge(m.host().body(body).edges[0]);
    bool at_start = false;
    EXPECT_FALSE(circle->point_on_bound(circle->start_pvec(), &at_start, nullptr));
    VZ_cvec opposite(circle->curve(), -circle->start_pvec());
    EXPECT_TRUE(circle->point_in_edge(opposite, true));
    EXPECT_FALSE(circle->is_small());
}

TEST(EdgePoints, ACircleSmallerThanTheResolutionIsSmall)
{
    built_model m;
    auto circle = [&](double radius) {
        VZ_circle* c = V6N_core_new<VZ_circle>(m.world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), radius);
        VZ_cvec s(c, VZ_vec3(radius, 0, 0));
        VZ_cvec e(c, VZ_vec3(radius, 0, 0));
        return V6N_core_new<V6N_circular_edge>(nullptr, m.world->allocate_tag(), c, &s, &e, m.world, nullptr);
    };
    // Small when the resolution exceeds the circle's box diagonal 2 sqrt 2 r.
    V6N_edge* tiny = circle(0.3 * resabs());
    V6N_edge* not_tiny = circle(0.4 * resabs());
    EXPECT_TRUE(tiny->is_small());
    EXPECT_FALSE(not_tiny->is_small());
    V6N_core_delete(tiny);
    V6N_core_delete(not_tiny);
}

TEST(EdgeNeighbourhood, ThreeFacesAndThreeEdgesMeetAtACornerOfABox)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {2, 1, 1});
    ASSERT_NE(m.build(body), nullptr);
    V6N_edge* edge = edge_between(m, body, VZ_vec3(0, 0, 0), VZ_vec3(2, 0, 0));
    V6N_edge_stack edges;
    edge->all_edges_at_vertex(&edges, VZ_vec3(0, 0, 0));
    EXPECT_EQ(edges.size(), 3);
    V6N_face_stack faces;
    edge->all_faces_at_vertex(&faces, VZ_vec3(0, 0, 0));
    EXPECT_EQ(faces.size(), 3);
    V6N_fin_stack fins;
    edge->all_fins_at_vertex(&fins, VZ_vec3(0, 0, 0));
    EXPECT_EQ(fins.size(), 6) << "each of the three edges is used by two faces";

    // On one face, the other edge of that face at the corner.
    V6N_face* face = edge->first_fin()->face();
    V6N_edge_stack adjacent;
    V6N_vertex* vertex = nullptr;
    edge->get_adjacent_edges(&adjacent, face, VZ_vec3(0, 0, 0), &vertex);
    ASSERT_EQ(adjacent.size(), 1);
    V6N_edge* other = nullptr;
    adjacent.examine(&other, 0);
    EXPECT_NE(other, edge);
    EXPECT_TRUE(other->point_on_edge_end(VZ_vec3(0, 0, 0), false));
}

TEST(Vertices, EdgesShareTheVerticesTheyMakeAtTheirEnds)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {1, 1, 1});
    V6N_set* set = m.build(body);
    ASSERT_NE(set, nullptr);
    set->create_vertices();
    EXPECT_EQ(set->get_vertex_cache()->size(), 8) << "one vertex per corner";
    V6N_edge* a = edge_between(m, body, VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0));
    V6N_edge* b = edge_between(m, body, VZ_vec3(0, 0, 0), VZ_vec3(0, 1, 0));
    ASSERT_NE(a->start_vertex(), nullptr);
    V6N_vertex* corner = a->start_vertex()->coincident(VZ_vec3(0, 0, 0)) ? a->start_vertex() : a->end_vertex();
    ASSERT_TRUE(corner->coincident(VZ_vec3(0, 0, 0)));
    EXPECT_TRUE(b->start_vertex() == corner || b->end_vertex() == corner);
    EXPECT_NE(a->vind(corner), V6N_VERTEX_SITE_NONE);
    EXPECT_EQ(corner->owning_set(), set);
    EXPECT_EQ(corner->identify(), V6N_PRIMITIVE_TYPE_VERTEX);

    V6N_edge_stack edges;
    corner->edges_at_vertex(&edges);
    EXPECT_EQ(edges.size(), 3);
    V6N_face_stack faces;
    corner->faces_at_vertex(&faces, nullptr);
    EXPECT_EQ(faces.size(), 3);
    V6N_edge_stack on_face;
    corner->edges_at_vertex_on_face(a->first_fin()->face(), &on_face);
    EXPECT_EQ(on_face.size(), 2);

    // The first edge that made the vertex names it.
    V6N_vertex_site site = V6N_VERTEX_SITE_NONE;
    V6N_edge* owner = nullptr;
    EXPECT_TRUE(corner->vind_and_edge(&site, &owner));
    EXPECT_EQ(owner->vertex(site), corner);
    EXPECT_EQ(corner->application_primitive(nullptr), owner);

    // Coincidence is strict: exactly one resolution away is apart.
    EXPECT_TRUE(corner->coincident(VZ_vec3(0.5 * resabs(), 0, 0)));
    EXPECT_FALSE(corner->coincident(VZ_vec3(resabs(), 0, 0)));
    // Making them again changes nothing.
    set->create_vertices();
    EXPECT_EQ(set->get_vertex_cache()->size(), 8);
}

TEST(Vertices, AVertexWithoutTopologyReplacesNoEdge)
{
    built_model m;
    V6N_vertex* v = V6N_core_new<V6N_vertex>(nullptr, m.world->allocate_tag(), VZ_vec3(1, 2, 3), nullptr,
                                             V6N_VERTEX_SITE_START, m.world, nullptr);
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->replace_edge(nullptr, nullptr));
    EXPECT_FALSE(v->has_rnv_data()) << "asking to replace made no record";
    // Without an edge the attachment keeps no site.
    EXPECT_EQ(v->attachment().site(), V6N_VERTEX_SITE_NONE);
    EXPECT_TRUE(v->coincident(VZ_vec3(1, 2, 3)));
    V6N_core_delete(v);
}

TEST(Convexity, TheEdgesOfABoxAreConvexAndOfAVoidConcave)
{
    built_model m;
    const int solid = m.host().add_box({0, 0, 0}, {2, 1, 1});
    const int hollow = m.host().add_box({5, 0, 0}, {6, 1, 1});
    // The second box bounds a void: its faces look inwards.
    for (int f : m.host().body(hollow).faces)
        m.host().face(f).sense = V6N_F_FACE_SENSE_IN;
    ASSERT_NE(m.build(solid), nullptr);
    ASSERT_NE(m.build(hollow), nullptr);
    for (int e : m.host().body(solid).edges) {
        VZ_vec3 middle = (m.edge(e)->start_pvec() + m.edge(e)->end_pvec()) * 0.5;
        EXPECT_EQ(m.edge(e)->convexity(&middle, nullptr, nullptr, nullptr, nullptr), V6N_edge::VZ_CONVEXITY_CONVEX);
        EXPECT_TRUE(m.edge(e)->convex_convexity(nullptr));
    }
    for (int e : m.host().body(hollow).edges) {
        EXPECT_EQ(m.edge(e)->get_convexity(nullptr), V6N_edge::VZ_CONVEXITY_CONCAVE);
        EXPECT_TRUE(m.edge(e)->concave_convexity(nullptr));
    }
    // The answer of a line between analytic faces is kept.
    EXPECT_TRUE(m.edge(m.host().body(solid).edges[0])->is_convexity_cached());
}

TEST(Convexity, TheRimsOfACylinderAreConvex)
{
    built_model m;
    const int body = m.host().add_cylinder({0, 0, 0}, {0, 0, 1}, 1.0, 2.0);
    ASSERT_NE(m.build(body), nullptr);
    for (int e : m.host().body(body).edges) {
        VZ_vec3 normal_1;
        VZ_vec3 normal_2;
        VZ_vec3 tangent;
        EXPECT_EQ(m.edge(e)->convexity(nullptr, &normal_1, &normal_2, &tangent, nullptr),
                  V6N_edge::VZ_CONVEXITY_CONVEX);
        EXPECT_NEAR(std::fabs(normal_1.dot(normal_2)), 0.0, 1e-9) << "cap and side meet square";
    }
}

}  // namespace
