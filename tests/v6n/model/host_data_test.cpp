// Vertices, edges and faces from host data through the flat functions, with
// the test host: the kinds of geometry made, the fins and props, the moves
// into sets, bad analytic data, refusals, and what erasing gives back.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "v6n/core/frustum_registry.h"
#include "v6n/counting_memory.h"
#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/journal_capture.h"
#include "v6n/model/base.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/sarc.h"
#include "v6n/model/set.h"
#include "v6n/model/vertex.h"
#include "v6n/test_host.h"
#include "v6n_api.h"

namespace {

using v6n_test::ag_of;
using v6n_test::hosted_engine;
using v6n_test::vec;

VZ_world* world_of(V6N_BASE* base)
{
    return base->world()->vzworld();
}

template <class T = V6N_primitive>
T* primitive(V6N_NODE* node)
{
    return static_cast<T*>(cast_v6n_primitive(node));
}

V6N_set* set_of(v6n_test::test_host& host, int body)
{
    return primitive<V6N_set>(host.body(body).node);
}

TEST(HostData, BodiesOfEveryKindAreBuiltThroughTheFlatFunctions)
{
    hosted_engine e;
    const int bodies[] = {e.host.add_box({0, 0, 0}, {1, 2, 3}),
                          e.host.add_cylinder({5, 0, 0}, {0, 0, 1}, 1.0, 2.0),
                          e.host.add_sphere({0, 5, 0}, 1.5),
                          e.host.add_cone({0, 0, 5}, {1, 0, 0}, 1.0, 3.0),
                          e.host.add_torus({9, 9, 9}, {0, 1, 0}, 3.0, 1.0)};
    const V6N_primitive_type kinds[] = {V6N_PRIMITIVE_TYPE_PLANAR_FACE, V6N_PRIMITIVE_TYPE_CYLINDRICAL_FACE,
                                        V6N_PRIMITIVE_TYPE_SPHERICAL_FACE, V6N_PRIMITIVE_TYPE_CONICAL_FACE,
                                        V6N_PRIMITIVE_TYPE_TOROIDAL_FACE};
    int faces = 0;
    int edges = 0;
    for (int i = 0; i < 5; ++i) {
        const int b = bodies[i];
        ASSERT_EQ(e.host.build(b), V6N_OUTCOME_OK) << e.host.body(b).name;
        V6N_set* set = set_of(e.host, b);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->get_faces()->size(), static_cast<int>(e.host.body(b).faces.size()));
        EXPECT_TRUE(set->is_loaded() || e.host.body(b).faces.empty());
        bool kind_found = false;
        for (int f : e.host.body(b).faces) {
            V6N_face* face = primitive<V6N_face>(e.host.face(f).node);
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->set(), set);
            EXPECT_EQ(face->fin_count(), static_cast<int>(e.host.face(f).fins.size()));
            EXPECT_FALSE(face->is_corrupt());
            kind_found = kind_found || face->identify() == kinds[i];
            for (int k = 0; k < face->fin_count(); ++k)
                EXPECT_EQ(face->fin_at(k)->edge()->set(), set);
        }
        EXPECT_TRUE(kind_found) << e.host.body(b).name;
        for (int v : e.host.body(b).vertices) {
            V6N_vertex* vertex = primitive<V6N_vertex>(e.host.vertex(v).node);
            ASSERT_NE(vertex, nullptr);
            EXPECT_EQ(vertex->set(), set);
            EXPECT_NE(vertex->get_logicals() & 0x10u, 0u);
        }
        faces += static_cast<int>(e.host.body(b).faces.size());
        edges += static_cast<int>(e.host.body(b).edges.size());
    }
    EXPECT_EQ(world_of(e.base)->get_all_faces()->size(), faces);
    EXPECT_EQ(world_of(e.base)->get_all_edges()->size(), edges);
    EXPECT_EQ(V6N_MD_erase_all(e.base), V6N_OUTCOME_OK);
    EXPECT_EQ(world_of(e.base)->get_all_faces()->size(), 0);
}

TEST(HostData, EveryEdgeOfAClosedShellHasTwoFinsOfOppositeSense)
{
    hosted_engine e;
    const int b = e.host.add_box({0, 0, 0}, {1, 1, 1});
    ASSERT_EQ(e.host.build(b), V6N_OUTCOME_OK);
    for (int i : e.host.body(b).edges) {
        V6N_edge* edge = primitive<V6N_edge>(e.host.edge(i).node);
        ASSERT_EQ(edge->identify(), V6N_PRIMITIVE_TYPE_LINEAR_EDGE);
        V6N_fin_stack fins;
        ASSERT_EQ(edge->get_fins(&fins), 2);
        V6N_fin* a = nullptr;
        V6N_fin* c = nullptr;
        fins.examine(&a, 0);
        fins.examine(&c, 1);
        EXPECT_EQ(a->raw_sense(), -c->raw_sense());
        EXPECT_NE(a->face(), c->face());
        EXPECT_FALSE(edge->is_lone_fin());
    }
}

TEST(HostData, ACircleEdgeTurnsAgainstTheHostAxisAndStartsAtParameterZero)
{
    hosted_engine e;
    const int b = e.host.add_cylinder({0, 0, 0}, {0, 0, 1}, 2.0, 1.0);
    ASSERT_EQ(e.host.build(b), V6N_OUTCOME_OK);
    const int i = e.host.body(b).edges[0];
    V6N_edge* edge = primitive<V6N_edge>(e.host.edge(i).node);
    ASSERT_EQ(edge->identify(), V6N_PRIMITIVE_TYPE_CIRCULAR_EDGE);
    VZ_circle* circle = static_cast<V6N_circular_edge*>(edge)->circle();
    ASSERT_NE(circle, nullptr);
    const VZ_vec3 normal = circle->record()->axis();
    EXPECT_NEAR(normal.z, -1.0, 1e-12);
    EXPECT_TRUE(edge->local_start_cvec().t_is_set());
    EXPECT_DOUBLE_EQ(edge->local_start_cvec().t(), 0.0);
    const VZ_vec3 start = edge->start_pvec();
    EXPECT_NEAR(std::hypot(start.x, start.y), 2.0, 1e-12);
}

TEST(HostData, AConeWithoutHalfAngleIsMadeCorruptAndReportedToTheJournal)
{
    journal_capture capture;
    hosted_engine e;
    V6N_FILE file = capture.host_file();
    V6N_MISC_journal_by_ptr(e.base, &file, 1, 0);
    V6N_MISC_set_application_data_checking(e.base, 1);
    const int b = e.host.add_cone({0, 0, 0}, {0, 0, 1}, 1.0, 2.0);
    for (int f : e.host.body(b).faces)
        if (e.host.face(f).type == V6N_FACE_TYPE_CONE)
            e.host.face(f).sin_half = 0.0;
    ASSERT_EQ(e.host.build(b), V6N_OUTCOME_OK);
    bool seen = false;
    for (int f : e.host.body(b).faces) {
        V6N_face* face = primitive<V6N_face>(e.host.face(f).node);
        if (face->identify() != V6N_PRIMITIVE_TYPE_CONICAL_FACE)
            continue;
        seen = true;
        EXPECT_TRUE(face->is_corrupt());
        EXPECT_EQ(face->corruptness_type() & 1024, 1024);
    }
    EXPECT_TRUE(seen);
    const std::string text = journal_capture::normalise(capture.text);
    EXPECT_NE(text.find("face (V6N_AG = %PTR, V6N_NODE = %PTR - CORRUPT - ) bad cone half-angle"), std::string::npos)
        << text;
    V6N_MISC_stop_journalling(e.base);
}

TEST(HostData, ATorusWithoutMajorRadiusIsCorruptAndWithoutJournalNothingIsWritten)
{
    hosted_engine e;
    const int b = e.host.add_torus({0, 0, 0}, {0, 0, 1}, 0.0, 1.0);
    ASSERT_EQ(e.host.build(b), V6N_OUTCOME_OK);
    V6N_face* face = primitive<V6N_face>(e.host.face(e.host.body(b).faces[0]).node);
    EXPECT_EQ(face->identify(), V6N_PRIMITIVE_TYPE_TOROIDAL_FACE);
    EXPECT_TRUE(face->is_corrupt());
    EXPECT_EQ(face->corruptness_type(), 1024);
    // The face was marked before it joined its set: the set is not.
    EXPECT_FALSE(set_of(e.host, b)->is_corrupt());
}

TEST(HostData, AFailingHostCallCreatesNothing)
{
    hosted_engine e;
    const int b = e.host.add_box({0, 0, 0}, {1, 1, 1});
    V6N_NODE* set = nullptr;
    ASSERT_EQ(V6N_MD_add_set(e.base, ag_of(&e.host.body(b)), &set), V6N_OUTCOME_OK);
    const int f = e.host.body(b).faces[0];
    e.host.fail_face_type = true;
    V6N_NODE* out = reinterpret_cast<V6N_NODE*>(0x1);
    EXPECT_EQ(V6N_MD_add_face(e.base, ag_of(&e.host.face(f)), &out, V6N_FACE_TYPE_UNKNOWN), V6N_OUTCOME_FRUSTUM_ERROR);
    EXPECT_EQ(out, nullptr);
    e.host.fail_vertex_data = true;
    out = reinterpret_cast<V6N_NODE*>(0x1);
    EXPECT_EQ(V6N_MD_add_vertex(e.base, ag_of(&e.host.vertex(e.host.body(b).vertices[0])), &out),
              V6N_OUTCOME_FRUSTUM_ERROR);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(world_of(e.base)->get_all_faces()->size(), 0);
    EXPECT_EQ(world_of(e.base)->get_all_vertices()->size(), 0);
    // A face type the host does not serve: the plane data of a cylinder.
    const int c = e.host.add_cylinder({0, 0, 0}, {0, 0, 1}, 1.0, 1.0);
    int side = -1;
    for (int g : e.host.body(c).faces)
        if (e.host.face(g).type == V6N_FACE_TYPE_CYLINDER)
            side = g;
    EXPECT_EQ(V6N_MD_add_face(e.base, ag_of(&e.host.face(side)), &out, V6N_FACE_TYPE_PLANE), V6N_OUTCOME_FRUSTUM_ERROR);
}

TEST(HostData, KindsThisHostDoesNotServeAreRefused)
{
    hosted_engine e;
    const int b = e.host.add_box({0, 0, 0}, {1, 1, 1});
    const int i = e.host.body(b).edges[0];
    V6N_NODE* out = nullptr;
    // The engine has no B-spline curve of its own; a generic edge over the
    // host's parameter range is made (its evaluation the host refuses).
    EXPECT_EQ(V6N_MD_add_edge(e.base, ag_of(&e.host.edge(i)), &out, V6N_EDGE_TYPE_BSPLINE), V6N_OUTCOME_NOT_INSTALLED);
    ASSERT_EQ(V6N_MD_add_edge(e.base, ag_of(&e.host.edge(i)), &out, V6N_EDGE_TYPE_GENERIC), V6N_OUTCOME_OK);
    EXPECT_EQ(primitive(out)->identify(), V6N_PRIMITIVE_TYPE_GENERIC_EDGE);
    EXPECT_FALSE(primitive(out)->is_hierarchically_analytic());
    EXPECT_EQ(V6N_MD_add_edge(e.base, ag_of(&e.host.edge(i)), &out, static_cast<V6N_EDGE_TYPE>(7)),
              V6N_OUTCOME_FRUSTUM_ERROR);
    const int f = e.host.body(b).faces[0];
    EXPECT_EQ(V6N_MD_add_face(e.base, ag_of(&e.host.face(f)), &out, static_cast<V6N_FACE_TYPE>(12)),
              V6N_OUTCOME_FRUSTUM_ERROR);
    // The engine has no B-spline surface of its own.
    EXPECT_EQ(V6N_MD_add_face(e.base, ag_of(&e.host.face(f)), &out, V6N_FACE_TYPE_BSPLINE), V6N_OUTCOME_NOT_INSTALLED);
    // A facetted face is made; its facets are asked for only when needed.
    ASSERT_EQ(V6N_MD_add_face(e.base, ag_of(&e.host.face(f)), &out, V6N_FACE_TYPE_FACET), V6N_OUTCOME_OK);
    EXPECT_EQ(primitive(out)->identify(), V6N_PRIMITIVE_TYPE_FACETTED_FACE);
    // A line edge asked as unknown: the host says what it is.
    ASSERT_EQ(V6N_MD_add_edge(e.base, ag_of(&e.host.edge(i)), &out, V6N_EDGE_TYPE_UNKNOWN), V6N_OUTCOME_OK);
    EXPECT_EQ(primitive(out)->identify(), V6N_PRIMITIVE_TYPE_LINEAR_EDGE);
}

// A host box far from any geometry of the test host.
V6N_F_OUTCOME far_box(V6N_AP*, V6N_AG*, double* box)
{
    const double values[6] = {10, 10, 10, 11, 12, 13};
    for (int k = 0; k < 6; ++k)
        box[k] = values[k];
    return V6N_F_OUTCOME_OK;
}

TEST(HostData, HostBoxesOfGenericGeometryAreCheckedWithTheHostsAnswers)
{
    journal_capture capture;
    hosted_engine e;
    const int b = e.host.add_box({0, 0, 0}, {1, 1, 1});
    V6N_NODE* edge_node = nullptr;
    V6N_NODE* face_node = nullptr;
    ASSERT_EQ(V6N_MD_add_edge(e.base, ag_of(&e.host.edge(e.host.body(b).edges[0])), &edge_node,
                              V6N_EDGE_TYPE_GENERIC),
              V6N_OUTCOME_OK);
    ASSERT_EQ(V6N_MD_add_face(e.base, ag_of(&e.host.face(e.host.body(b).faces[0])), &face_node,
                              V6N_FACE_TYPE_GENERIC),
              V6N_OUTCOME_OK);
    V6N_MDF_register& callbacks = world_of(e.base)->md_registry()->registered_functions;
    callbacks.edge_box = far_box;
    callbacks.face_box = far_box;
    V6N_FILE file = capture.host_file();
    V6N_MISC_journal_by_ptr(e.base, &file, 1, 0);
    // The host's box is host data: compared with the engine's own only while
    // the checking of host answers (value 1) is on; the value-2 bit is the
    // sense checks' of the model check.
    struct level_case {
        int level;
        bool checked;
    };
    for (const level_case c : {level_case{2, false}, level_case{1, true}, level_case{3, true}}) {
        for (V6N_NODE* node : {edge_node, face_node}) {
            SCOPED_TRACE(testing::Message() << "level " << c.level << (node == edge_node ? " edge" : " face"));
            V6N_MISC_set_application_data_checking(e.base, c.level);
            capture.text.clear();
            V6N_primitive* p = primitive(node);
            p->invalidate_box();
            const VZ_box3* box = p->my_box();
            ASSERT_TRUE(box->is_valid());
            EXPECT_DOUBLE_EQ(box->low().x, 10.0) << "the host's box is the primitive's";
            EXPECT_EQ(capture.text.find("possibly incorrect box") != std::string::npos, c.checked) << capture.text;
        }
    }
    V6N_MISC_stop_journalling(e.base);
}

TEST(HostData, AnEdgeInsideAFaceIsOnePropAndAFaceCannotJoinAGroup)
{
    hosted_engine e;
    const int b = e.host.add_box({0, 0, 0}, {1, 1, 1});
    ASSERT_EQ(e.host.build(b), V6N_OUTCOME_OK);
    V6N_NODE* face_node = e.host.face(e.host.body(b).faces[0]).node;
    V6N_NODE* edge_node = e.host.edge(e.host.body(b).edges[0]).node;
    V6N_face* face = primitive<V6N_face>(face_node);
    const int props = face->get_props()->size();
    EXPECT_EQ(V6N_MD_add_edge_to_face(e.base, edge_node, face_node, V6N_EDGE_FACE_SENSE_INSIDE, 0, 0), V6N_OUTCOME_OK);
    EXPECT_EQ(V6N_MD_add_edge_to_face(e.base, edge_node, face_node, V6N_EDGE_FACE_SENSE_INSIDE, 0, 0), V6N_OUTCOME_OK);
    EXPECT_EQ(face->get_props()->size(), props + 1);
    EXPECT_NE(primitive<V6N_edge>(edge_node)->get_prop(face), nullptr);

    V6N_NODE* group = nullptr;
    ASSERT_EQ(V6N_MD_add_group(e.base, ag_of(&e.host.body(b)), &group), V6N_OUTCOME_OK);
    EXPECT_EQ(V6N_MD_move_to_set(e.base, face_node, group), V6N_OUTCOME_UNEXPECTED_ENTITY);
    // A vertex or an edge moved into a group is ignored.
    V6N_NODE* vertex_node = e.host.vertex(e.host.body(b).vertices[0]).node;
    EXPECT_EQ(V6N_MD_move_to_set(e.base, vertex_node, group), V6N_OUTCOME_OK);
    EXPECT_EQ(primitive<V6N_vertex>(vertex_node)->set(), set_of(e.host, b));
}

TEST(HostData, AFreeEdgeJoinsItsSetOnce)
{
    hosted_engine e;
    const int b = e.host.add_box({0, 0, 0}, {1, 1, 1});
    V6N_NODE* set = nullptr;
    ASSERT_EQ(V6N_MD_add_set(e.base, ag_of(&e.host.body(b)), &set), V6N_OUTCOME_OK);
    V6N_NODE* edge = nullptr;
    ASSERT_EQ(V6N_MD_add_edge(e.base, ag_of(&e.host.edge(e.host.body(b).edges[0])), &edge, V6N_EDGE_TYPE_LINE),
              V6N_OUTCOME_OK);
    EXPECT_EQ(V6N_MD_move_to_set(e.base, edge, set), V6N_OUTCOME_OK);
    EXPECT_EQ(V6N_MD_move_to_set(e.base, edge, set), V6N_OUTCOME_OK);
    EXPECT_EQ(primitive<V6N_set>(set)->get_edges()->size(), 1);
    EXPECT_EQ(primitive<V6N_edge>(edge)->set(), primitive<V6N_set>(set));
    EXPECT_TRUE(primitive<V6N_set>(set)->is_loaded());
    EXPECT_EQ(V6N_MD_move_to_set(e.base, edge, nullptr), V6N_OUTCOME_ERROR);
}

TEST(HostData, AFaceMovedAgainLeavesItsFormerSet)
{
    hosted_engine e;
    const int b = e.host.add_box({0, 0, 0}, {1, 1, 1});
    ASSERT_EQ(e.host.build(b), V6N_OUTCOME_OK);
    V6N_NODE* other = nullptr;
    ASSERT_EQ(V6N_MD_add_set(e.base, ag_of(&e.host.body(b)), &other), V6N_OUTCOME_OK);
    V6N_NODE* face = e.host.face(e.host.body(b).faces[0]).node;
    EXPECT_EQ(V6N_MD_move_to_set(e.base, face, other), V6N_OUTCOME_OK);
    EXPECT_EQ(V6N_MD_move_to_set(e.base, face, other), V6N_OUTCOME_OK);
    EXPECT_EQ(set_of(e.host, b)->get_faces()->size(), 5);
    EXPECT_EQ(primitive<V6N_set>(other)->get_faces()->size(), 1);
    EXPECT_EQ(primitive<V6N_face>(face)->set(), primitive<V6N_set>(other));
    // Erasing either set leaves the other whole.
    EXPECT_EQ(V6N_MD_erase_set(e.base, e.host.body(b).node), V6N_OUTCOME_OK);
    EXPECT_EQ(world_of(e.base)->get_all_faces()->size(), 1);
    EXPECT_EQ(V6N_MD_erase_set(e.base, other), V6N_OUTCOME_OK);
    EXPECT_EQ(world_of(e.base)->get_all_faces()->size(), 0);
}

TEST(HostData, TheSetBoxEnclosesItsBody)
{
    hosted_engine e;
    const int b = e.host.add_box({-1, 2, 3}, {4, 5, 6});
    ASSERT_EQ(e.host.build(b), V6N_OUTCOME_OK);
    double box[6] = {0, 0, 0, 0, 0, 0};
    ASSERT_EQ(V6N_GU_get_box(e.base, e.host.body(b).node, nullptr, box), V6N_OUTCOME_OK);
    const double expected[6] = {-1, 2, 3, 4, 5, 6};
    for (int k = 0; k < 3; ++k) {
        EXPECT_LE(box[k], expected[k] + 1e-9);
        EXPECT_GE(box[k], expected[k] - 1e-3);
        EXPECT_GE(box[k + 3], expected[k + 3] - 1e-9);
        EXPECT_LE(box[k + 3], expected[k + 3] + 1e-3);
    }
}

TEST(HostData, ErasingEverythingGivesEveryBlockBack)
{
    counting_memory memory;
    {
        hosted_engine e;
        e.host.build(e.host.add_box({0, 0, 0}, {1, 1, 1}));
        e.host.build(e.host.add_cylinder({3, 0, 0}, {0, 1, 0}, 1.0, 2.0));
        e.host.build(e.host.add_cone({0, 3, 0}, {0, 0, 1}, 1.0, 2.0));
        e.host.build(e.host.add_sphere({0, 0, 3}, 1.0));
        e.host.build(e.host.add_torus({6, 0, 0}, {0, 0, 1}, 2.0, 0.5));
        // A face and an edge that never joined a set.
        const int extra = e.host.add_box({9, 9, 9}, {10, 10, 10});
        V6N_NODE* face = nullptr;
        V6N_NODE* edge = nullptr;
        V6N_MD_add_face(e.base, ag_of(&e.host.face(e.host.body(extra).faces[0])), &face, V6N_FACE_TYPE_PLANE);
        V6N_MD_add_edge(e.base, ag_of(&e.host.edge(e.host.body(extra).edges[0])), &edge, V6N_EDGE_TYPE_LINE);
        V6N_MD_add_edge_to_face(e.base, edge, face, V6N_EDGE_FACE_SENSE_LEFT_SIDED, 0, 0);
        EXPECT_EQ(V6N_MD_erase_all(e.base), V6N_OUTCOME_OK);
        e.host.build(e.host.add_box({0, 0, 0}, {2, 2, 2}));
    }
    EXPECT_EQ(counting_memory::live(), 0);
}

TEST(HostData, AnErasedSetTakesItsFacesEdgesAndVerticesOffTheWorld)
{
    hosted_engine e;
    const int a = e.host.add_box({0, 0, 0}, {1, 1, 1});
    const int c = e.host.add_cylinder({3, 0, 0}, {0, 0, 1}, 1.0, 1.0);
    ASSERT_EQ(e.host.build(a), V6N_OUTCOME_OK);
    ASSERT_EQ(e.host.build(c), V6N_OUTCOME_OK);
    VZ_world* w = world_of(e.base);
    ASSERT_EQ(w->get_all_faces()->size(), 9);
    ASSERT_EQ(V6N_MD_erase_set(e.base, e.host.body(a).node), V6N_OUTCOME_OK);
    EXPECT_EQ(w->get_all_faces()->size(), 3);
    EXPECT_EQ(w->get_all_edges()->size(), 2);
    EXPECT_EQ(w->get_all_vertices()->size(), static_cast<int>(e.host.body(c).vertices.size()));
}

}  // namespace

namespace {

TEST(HostData, TheCallsAreJournalledWithTheirKindsAndSenses)
{
    journal_capture capture;
    hosted_engine e;
    V6N_FILE file = capture.host_file();
    V6N_MISC_journal_by_ptr(e.base, &file, 1, 0);
    capture.text.clear();
    const int b = e.host.add_cylinder({0, 0, 0}, {0, 0, 1}, 1.0, 1.0);
    ASSERT_EQ(e.host.build(b), V6N_OUTCOME_OK);
    V6N_MISC_stop_journalling(e.base);
    const std::string text = journal_capture::normalise(capture.text);
    for (const char* expected :
         {"V6N_MD__add_edge ( %PTR %PTR V6N_EDGE_TYPE_CIRCLE )",
          "V6N_MD__add_edge ( %PTR &%PTR V6N_EDGE_TYPE_CIRCLE ) : V6N_OUTCOME_OK",
          "V6N_MD__add_face ( %PTR %PTR V6N_FACE_TYPE_CYLINDER )",
          "V6N_MD__add_edge_to_face ( %PTR %PTR V6N_EDGE_FACE_SENSE_LEFT_SIDED 0 0 ) : V6N_OUTCOME_OK",
          "V6N_MD__move_to_set ( %PTR %PTR ) : V6N_OUTCOME_OK"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

}  // namespace
