// Generic host edges and faces that are really analytic: a face on a host
// surface that is a plane, cylinder, cone, sphere or torus is replaced by the
// analytic face of that kind (one that is none of these is kept), a generic
// edge that is a line or a circle by a linear or circular edge, and the
// sweep, spin and pipe answers are recorded on the host surface.

#include <gtest/gtest.h>

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/gencurve.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/freeform/freeform_surface.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/journal_capture.h"
#include "v6n/model/base.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/generic_face.h"
#include "v6n/model/host_simplification.h"
#include "v6n/model/sarc.h"
#include "v6n/model/shape_host.h"

namespace {

using v6n_test::vec;

VZ_vec3 V(const vec& a)
{
    return VZ_vec3(a.x, a.y, a.z);
}

struct simplification : ::testing::Test {
    journal_capture capture;
    v6n_test::hosted_engine e;
    v6n_shape::shapes shapes{e.host};
    VZ_world* world = e.base->world()->vzworld();

    simplification()
    {
        shapes.attach(e.base);
        world->set_surface_simplification_mode(V6N_SURFACE_SIMPLIFICATION_ON);
        world->set_curve_simplification_mode(V6N_CURVE_SIMPLIFICATION_LINEARLY_SCALED);
    }

    V6N_face* generic_face(v6n_shape::surface_shape* shape)
    {
        V6N_AG* ag = v6n_test::ag_of(shape);
        return V6N_core_new<V6N_generic_face>(ag, world->allocate_tag(), V6N_core_new<VZ_gensurface>(ag, world),
                                              world, nullptr);
    }
    V6N_edge* generic_edge(v6n_shape::curve_shape* shape)
    {
        V6N_AG* ag = v6n_test::ag_of(shape);
        VZ_gencurve* curve = V6N_core_new<VZ_gencurve>(world, shape->t0, shape->t1);
        VZ_cvec a(curve, V(shape->at(shape->t0)));
        a.t(shape->t0);
        VZ_cvec b(curve, V(shape->at(shape->t1)));
        b.t(shape->t1);
        return V6N_core_new<V6N_generic_edge>(ag, world->allocate_tag(), curve, &a, &b, world, nullptr);
    }
    // Simplifies a face, deleting the old one; the result stays alive for
    // the test and is deleted with the fixture.
    V6N_face* simplified(v6n_shape::surface_shape* shape, bool* same = nullptr)
    {
        V6N_face* face = generic_face(shape);
        V6N_face* before = face;
        bool orientation = false;
        const bool done = V6N_simplify_generic_face(&face, world, &orientation, true);
        if (same)
            *same = orientation;
        made.push_back(face);
        EXPECT_EQ(done, face != before);
        return done ? face : nullptr;
    }
    ~simplification() override
    {
        for (V6N_primitive* p : made)
            V6N_core_delete(p);
    }
    double resabs() const { return world->resolution()->resabs(); }

    std::vector<V6N_primitive*> made;
};

using SimplifiedFaces = simplification;
using SimplifiedEdges = simplification;

vec ring(double angle, vec e1, vec e2)
{
    return std::cos(angle) * e1 + std::sin(angle) * e2;
}

TEST_F(SimplifiedFaces, APlaneIsRecognisedWithTheHostsNormal)
{
    // Pu x Pv = (0, 1, 1) x (1, 0, 0) / sqrt 2 = (0, 1, -1) / sqrt 2.
    const vec e1 = v6n_test::unit({0, 1, 1});
    auto* plane = shapes.surface([=](double u, double v) { return vec{1, 2, 3} + u * e1 + v * vec{1, 0, 0}; }, 0.0,
                                 2.0, -1.0, 3.0);
    const V6N_face* before = nullptr;
    bool same = false;
    V6N_face* face = simplified(plane, &same);
    ASSERT_NE(face, before);
    ASSERT_EQ(face->identify(), V6N_PRIMITIVE_TYPE_PLANAR_FACE);
    EXPECT_TRUE(same);
    const VZ_pla3 p = static_cast<VZ_plane*>(face->surface())->pla();
    const VZ_vec3 host_normal = VZ_unit_vector(VZ_vec3(0, 1, -1));
    EXPECT_NEAR(p.normal().dot(host_normal), 1.0, 1e-9);
    EXPECT_NEAR((p.point() - VZ_vec3(1, 2, 3)).dot(p.normal()), 0.0, 1e-9);
    // The analytic face keeps the host object and tag.
    EXPECT_EQ(face->get_ap(), v6n_test::ag_of(plane));
}

TEST_F(SimplifiedFaces, CylinderConeSphereAndTorus)
{
    const vec c{1, -1, 2}, e1{1, 0, 0}, e2{0, 1, 0}, a{0, 0, 1};
    auto* cylinder = shapes.surface([=](double u, double v) { return c + 1.5 * ring(u, e1, e2) + v * a; }, 0.2, 2.5,
                                    -1.0, 1.0);
    V6N_face* f = simplified(cylinder);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->identify(), V6N_PRIMITIVE_TYPE_CYLINDRICAL_FACE);
    const VZ_cyl3 y = static_cast<VZ_cylinder*>(f->surface())->cyl();
    EXPECT_NEAR(y.radius(), 1.5, 1e-9);
    EXPECT_NEAR(std::fabs(y.axis().direction().dot(V(a))), 1.0, 1e-9);
    EXPECT_NEAR(((y.axis().point() - V(c)) * y.axis().direction()).length(), 0.0, 1e-9);

    // A cone with its apex at c and half angle atan(0.5).
    auto* cone = shapes.surface([=](double u, double v) { return c + v * (0.5 * ring(u, e1, e2) + a); }, 0.3, 2.8,
                                1.0, 2.0);
    f = simplified(cone);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->identify(), V6N_PRIMITIVE_TYPE_CONICAL_FACE);
    const VZ_con3 k = static_cast<VZ_cone*>(f->surface())->con();
    EXPECT_NEAR(k.axis().dot(V(a)), 1.0, 1e-9);  // towards growing radius
    EXPECT_NEAR(k.cosine(), 1.0 / std::sqrt(1.25), 1e-9);
    EXPECT_NEAR((k.apex() - V(c)).length(), 0.0, 1e-7);

    auto* sphere = shapes.surface(
        [=](double u, double v) { return c + 2.0 * (std::cos(v) * ring(u, e1, e2) + std::sin(v) * a); }, 0.1, 2.0,
        -0.8, 0.9);
    f = simplified(sphere);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->identify(), V6N_PRIMITIVE_TYPE_SPHERICAL_FACE);
    const VZ_sph3 s = static_cast<VZ_sphere*>(f->surface())->sph();
    EXPECT_NEAR(s.radius(), 2.0, 1e-9);
    EXPECT_NEAR((s.centre() - V(c)).length(), 0.0, 1e-9);

    auto* torus = shapes.surface(
        [=](double u, double v) { return c + (3.0 + std::cos(v)) * ring(u, e1, e2) + std::sin(v) * a; }, 0.0, 2.0,
        -1.0, 2.0);
    f = simplified(torus);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->identify(), V6N_PRIMITIVE_TYPE_TOROIDAL_FACE);
    const VZ_tor3 t = static_cast<VZ_torus*>(f->surface())->tor();
    EXPECT_NEAR(t.major_radius(), 3.0, 1e-9);
    EXPECT_NEAR(t.minor_radius(), 1.0, 1e-9);
    EXPECT_NEAR((t.centre() - V(c)).length(), 0.0, 1e-9);
}

TEST_F(SimplifiedFaces, SelfIntersectingTori)
{
    const vec e1{1, 0, 0}, e2{0, 1, 0}, a{0, 0, 1};
    // Minor radius 2 about a spine of radius 1: the outer (apple) part.
    auto* apple = shapes.surface(
        [=](double u, double v) { return (1.0 + 2.0 * std::cos(v)) * ring(u, e1, e2) + 2.0 * std::sin(v) * a; }, 0.0,
        2.0, -1.9, 1.9);
    V6N_face* f = simplified(apple);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->identify(), V6N_PRIMITIVE_TYPE_TOROIDAL_FACE);
    EXPECT_EQ(static_cast<VZ_torus*>(f->surface())->tor().type(), VZ_tor3::VZ_TORUS_APPLE);

    // The first sample point at the torus's singular point: no torus.
    const double singular = std::acos(-0.5);
    const double v0 = singular - 0.05 * 4.0 / 0.9;
    auto* at_apex = shapes.surface(
        [=](double u, double v) { return (1.0 + 2.0 * std::cos(v)) * ring(u, e1, e2) + 2.0 * std::sin(v) * a; }, 0.0,
        2.0, v0, v0 + 4.0 / 0.9);
    EXPECT_EQ(simplified(at_apex), nullptr);
}

TEST_F(SimplifiedFaces, ASurfaceOfNoAnalyticKindIsKept)
{
    auto* saddle = shapes.surface([](double u, double v) { return vec{u, v, 0.3 * (u * u - v * v)}; }, -1.0, 1.0,
                                  -1.0, 1.0);
    V6N_face* face = generic_face(saddle);
    made.push_back(face);
    V6N_face* kept = face;
    EXPECT_FALSE(V6N_simplify_generic_face(&face, world, nullptr, true));
    EXPECT_EQ(face, kept);
    EXPECT_EQ(face->identify(), V6N_PRIMITIVE_TYPE_GENERIC_FACE);
}

TEST_F(SimplifiedFaces, NothingHappensWithSurfaceSimplificationOff)
{
    world->set_surface_simplification_mode(V6N_SURFACE_SIMPLIFICATION_OFF);
    auto* plane = shapes.surface([](double u, double v) { return vec{u, v, 0}; }, 0.0, 1.0, 0.0, 1.0);
    EXPECT_EQ(simplified(plane), nullptr);
}

TEST_F(SimplifiedFaces, AHostSweepIsRecordedEvenWhenTheFaceIsSimplified)
{
    const vec e1{1, 0, 0}, e2{0, 1, 0}, a{0, 0, 1};
    auto* cylinder = shapes.surface([=](double u, double v) { return 1.5 * ring(u, e1, e2) + v * a; }, 0.2, 2.5,
                                    -1.0, 1.0);
    cylinder->extrusion_known = true;
    cylinder->extruded = 1;
    cylinder->extrusion = a;
    V6N_face* face = generic_face(cylinder);
    made.push_back(face);
    auto* host = static_cast<VZ_freeform_surface*>(face->surface());
    V6N_face* result = face;
    ASSERT_TRUE(V6N_simplify_generic_face(&result, world, nullptr, false));
    made.push_back(result);
    EXPECT_EQ(result->identify(), V6N_PRIMITIVE_TYPE_CYLINDRICAL_FACE);
    EXPECT_EQ(host->recorded_swept(), VZ_ANSWER_YES);
    EXPECT_NEAR(host->shape_axis_direction().z, 1.0, 1e-12);
}

TEST_F(SimplifiedFaces, AnExtrudedCurveIsRecordedAsSweptButKeptGeneric)
{
    auto* wave = shapes.surface([](double u, double v) { return vec{u, std::sin(u), v}; }, 0.0, 3.0, -1.0, 1.0);
    V6N_face* face = generic_face(wave);
    made.push_back(face);
    auto* host = static_cast<VZ_freeform_surface*>(face->surface());
    V6N_face* result = face;
    EXPECT_FALSE(V6N_simplify_generic_face(&result, world, nullptr, false));
    EXPECT_EQ(result, face);
    EXPECT_EQ(host->recorded_swept(), VZ_ANSWER_YES);
    EXPECT_NEAR(std::fabs(host->shape_axis_direction().z), 1.0, 1e-9);
}

TEST_F(SimplifiedFaces, ASurfaceOfRevolutionIsRecordedAsSpun)
{
    // A vase: circles of growing radius about z whose profile is curved.
    const vec e1{1, 0, 0}, e2{0, 1, 0}, a{0, 0, 1};
    auto* vase = shapes.surface([=](double u, double v) { return (1.0 + 0.3 * v * v) * ring(u, e1, e2) + v * a; },
                                0.0, 2.0, 0.2, 2.0);
    V6N_face* face = generic_face(vase);
    made.push_back(face);
    auto* host = static_cast<VZ_freeform_surface*>(face->surface());
    V6N_face* result = face;
    EXPECT_FALSE(V6N_simplify_generic_face(&result, world, nullptr, false));
    EXPECT_EQ(host->recorded_spun(), VZ_ANSWER_YES);
    EXPECT_NEAR(std::fabs(host->shape_axis_direction().z), 1.0, 1e-9);
    EXPECT_NEAR(std::hypot(host->shape_axis_point().x, host->shape_axis_point().y), 0.0, 1e-9);
}

TEST_F(SimplifiedFaces, AReplacementIsReportedInTheJournal)
{
    V6N_FILE file = capture.host_file();
    V6N_MISC_journal_by_ptr(e.base, &file, 1, 0);
    auto* plane = shapes.surface([](double u, double v) { return vec{u, v, 0}; }, 0.0, 1.0, 0.0, 1.0);
    ASSERT_NE(simplified(plane), nullptr);
    V6N_MISC_set_application_data_checking(e.base, 1);  // flushes the message
    EXPECT_NE(capture.text.find("Treating generic face as plane"), std::string::npos) << capture.text;
}

TEST_F(SimplifiedEdges, AStraightHostCurveBecomesALine)
{
    auto* straight = shapes.curve([](double t) { return vec{t, 2 * t, 1}; }, 0.0, 2.0);
    V6N_edge* edge = generic_edge(straight);
    V6N_edge* result = edge;
    VZ_cvec s = edge->local_start_cvec();
    VZ_cvec t = edge->local_end_cvec();
    bool exact = false;
    ASSERT_TRUE(V6N_simplify_generic_edge(&result, world, &s, &t, &exact, true));
    made.push_back(result);
    EXPECT_TRUE(exact);
    ASSERT_EQ(result->identify(), V6N_PRIMITIVE_TYPE_LINEAR_EDGE);
    EXPECT_EQ(result->get_ap(), v6n_test::ag_of(straight));
    EXPECT_NEAR((result->start_pvec() - VZ_vec3(0, 0, 1)).length(), 0.0, 1e-9);
    EXPECT_NEAR((result->end_pvec() - VZ_vec3(2, 4, 1)).length(), 0.0, 1e-9);
}

TEST_F(SimplifiedEdges, AStraightCurveParameterisedUnevenlyNeedsModeAll)
{
    auto* uneven = shapes.curve([](double t) { return vec{t * t, 0, 0}; }, 0.5, 2.0);
    V6N_edge* edge = generic_edge(uneven);
    made.push_back(edge);
    V6N_edge* result = edge;
    VZ_cvec s = edge->local_start_cvec();
    VZ_cvec t = edge->local_end_cvec();
    bool exact = true;
    EXPECT_FALSE(V6N_simplify_generic_edge(&result, world, &s, &t, &exact, false));
    EXPECT_EQ(result, edge);

    world->set_curve_simplification_mode(V6N_CURVE_SIMPLIFICATION_ALL);
    ASSERT_TRUE(V6N_simplify_generic_edge(&result, world, &s, &t, &exact, false));
    made.push_back(result);
    EXPECT_FALSE(exact);
    EXPECT_EQ(result->identify(), V6N_PRIMITIVE_TYPE_LINEAR_EDGE);
}

TEST_F(SimplifiedEdges, ACircularArcBecomesACircleRunningTheSameWay)
{
    // Three quarters of a circle of radius 2 about (1, 1, 0), clockwise seen
    // from +z.
    auto* arc = shapes.curve([](double t) { return vec{1 + 2 * std::cos(-t), 1 + 2 * std::sin(-t), 0}; }, 0.0,
                             1.5 * std::acos(-1.0));
    V6N_edge* edge = generic_edge(arc);
    V6N_edge* result = edge;
    VZ_cvec s = edge->local_start_cvec();
    VZ_cvec t = edge->local_end_cvec();
    bool exact = false;
    ASSERT_TRUE(V6N_simplify_generic_edge(&result, world, &s, &t, &exact, true));
    made.push_back(result);
    EXPECT_TRUE(exact);
    ASSERT_EQ(result->identify(), V6N_PRIMITIVE_TYPE_CIRCULAR_EDGE);
    const VZ_cir3 c = static_cast<VZ_circle*>(result->curve())->cir();
    EXPECT_NEAR(c.radius(), 2.0, 1e-9);
    EXPECT_NEAR((c.centre() - VZ_vec3(1, 1, 0)).length(), 0.0, 1e-9);
    // The point half way along the edge is the arc's, not the other arc's.
    VZ_cvec mid;
    VZ_cvec a = result->local_start_cvec();
    VZ_cvec b = result->local_end_cvec();
    ASSERT_TRUE(result->curve()->interior_point(&a, &b, 0.5, &mid, 0));
    const VZ_vec3 expected = V(arc->at(0.75 * std::acos(-1.0)));
    EXPECT_NEAR((mid.pvec() - expected).length(), 0.0, 1e-6);
}

TEST_F(SimplifiedEdges, AHugeCircleAndOtherCurvesStayGeneric)
{
    const double radius = 2.0 * resabs() / world->resolution()->resnor();
    auto* huge = shapes.curve([=](double t) { return vec{radius * std::cos(t), radius * std::sin(t), 0}; }, 0.0,
                              1e-4);
    auto* helix = shapes.curve([](double t) { return vec{std::cos(t), std::sin(t), 0.3 * t}; }, 0.0, 4.0);
    for (auto* shape : {huge, helix}) {
        V6N_edge* edge = generic_edge(shape);
        made.push_back(edge);
        V6N_edge* result = edge;
        VZ_cvec s = edge->local_start_cvec();
        VZ_cvec t = edge->local_end_cvec();
        world->set_curve_simplification_mode(V6N_CURVE_SIMPLIFICATION_ALL);
        EXPECT_FALSE(V6N_simplify_generic_edge(&result, world, &s, &t, nullptr, false));
        EXPECT_EQ(result, edge);
    }
    world->set_curve_simplification_mode(V6N_CURVE_SIMPLIFICATION_OFF);
    auto* straight = shapes.curve([](double t) { return vec{t, 0, 0}; }, 0.0, 1.0);
    V6N_edge* edge = generic_edge(straight);
    made.push_back(edge);
    VZ_cvec s = edge->local_start_cvec();
    VZ_cvec t = edge->local_end_cvec();
    V6N_edge* result = edge;
    EXPECT_FALSE(V6N_simplify_generic_edge(&result, world, &s, &t, nullptr, false));
}

// The world simplifies primitives again when the modes change: the twin
// takes over the primitive's handle, list places and arcs.
TEST_F(SimplifiedFaces, TheWorldSwapsAFaceForItsTwinAndBack)
{
    auto* plane = shapes.surface([](double u, double v) { return vec{u, v, 0}; }, 0.0, 1.0, 0.0, 1.0);
    V6N_face* face = generic_face(plane);
    world->get_all_faces()->push(face);
    world->get_all()->push(face);
    V6N_NODE* node = face->my_v6n_node();
    // A fin on the face moves with it.
    VZ_line* line = V6N_core_new<VZ_line>(world, VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0));
    VZ_cvec a(line, VZ_vec3(0, 0, 0));
    VZ_cvec b(line, VZ_vec3(1, 0, 0));
    V6N_edge* edge = V6N_core_new<V6N_linear_edge>(nullptr, world->allocate_tag(), line, &a, &b, world, nullptr);
    made.push_back(edge);
    V6N_fin* fin = V6N_core_new<V6N_fin>(face, edge, 1, 0, 0);
    face->add_fin(fin);

    V6N_face* current = face;
    ASSERT_TRUE(world->simplify_face(&current));
    EXPECT_EQ(current->identify(), V6N_PRIMITIVE_TYPE_PLANAR_FACE);
    EXPECT_EQ(cast_v6n_primitive(node), current);
    EXPECT_EQ(current->my_v6n_node(), node);
    ASSERT_EQ(current->fin_count(), 1);
    EXPECT_EQ(current->fin_at(0), fin);
    EXPECT_EQ(fin->face(), current);
    _V6N_face_simplification_data record{};
    ASSERT_TRUE(current->get_simplification_data(record));
    EXPECT_EQ(record.original_type, VZ_GEOMETRY_GENSURFACE);
    V6N_face* listed = nullptr;
    world->get_all_faces()->examine(&listed, 0);
    EXPECT_EQ(listed, current);
    // Simplified again under the same mode it stays a plane on the same
    // handle.
    ASSERT_TRUE(world->simplify_face(&current));
    EXPECT_EQ(current->identify(), V6N_PRIMITIVE_TYPE_PLANAR_FACE);
    EXPECT_EQ(cast_v6n_primitive(node), current);
    EXPECT_EQ(current->fin_at(0), fin);

    // With surface simplification off the generic twin comes back.
    world->set_surface_simplification_mode(V6N_SURFACE_SIMPLIFICATION_OFF);
    ASSERT_TRUE(world->simplify_face(&current));
    EXPECT_EQ(current->identify(), V6N_PRIMITIVE_TYPE_GENERIC_FACE);
    EXPECT_EQ(cast_v6n_primitive(node), current);
    EXPECT_EQ(current->get_ap(), v6n_test::ag_of(plane));
    EXPECT_EQ(current->fin_at(0), fin);
}

TEST_F(SimplifiedEdges, TheWorldSwapsAnEdgeForItsTwinAndBack)
{
    auto* straight = shapes.curve([](double t) { return vec{t, 0, 2}; }, 1.0, 3.0);
    V6N_edge* edge = generic_edge(straight);
    world->get_all_edges()->push(edge);
    world->get_all()->push(edge);
    V6N_NODE* node = edge->my_v6n_node();
    V6N_edge* current = edge;
    ASSERT_TRUE(world->simplify_edge(&current));
    EXPECT_EQ(current->identify(), V6N_PRIMITIVE_TYPE_LINEAR_EDGE);
    EXPECT_EQ(cast_v6n_primitive(node), current);
    _V6N_edge_simplification_data record{};
    ASSERT_TRUE(current->get_simplification_data(record));
    EXPECT_EQ(record.original_type, VZ_GEOMETRY_GENCURVE);
    EXPECT_DOUBLE_EQ(record.start_parameter, 1.0);
    EXPECT_DOUBLE_EQ(record.end_parameter, 3.0);
    EXPECT_EQ(record.fit, 1);

    world->set_curve_simplification_mode(V6N_CURVE_SIMPLIFICATION_OFF);
    ASSERT_TRUE(world->simplify_edge(&current));
    EXPECT_EQ(current->identify(), V6N_PRIMITIVE_TYPE_GENERIC_EDGE);
    EXPECT_EQ(cast_v6n_primitive(node), current);
    EXPECT_NEAR((current->start_pvec() - VZ_vec3(1, 0, 2)).length(), 0.0, 1e-12);
    EXPECT_NEAR((current->end_pvec() - VZ_vec3(3, 0, 2)).length(), 0.0, 1e-12);
    // A generic edge with simplification off, and an analytic host edge,
    // are never touched.
    V6N_edge* kept = current;
    EXPECT_FALSE(world->simplify_edge(&kept));
    EXPECT_EQ(kept, current);
    world->set_curve_simplification_mode(V6N_CURVE_SIMPLIFICATION_ALL);
    VZ_line* line = V6N_core_new<VZ_line>(world, VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0));
    VZ_cvec a(line, VZ_vec3(0, 0, 0));
    VZ_cvec b(line, VZ_vec3(1, 0, 0));
    V6N_edge* analytic = V6N_core_new<V6N_linear_edge>(nullptr, world->allocate_tag(), line, &a, &b, world, nullptr);
    made.push_back(analytic);
    V6N_edge* same = analytic;
    EXPECT_FALSE(world->simplify_edge(&same));
    EXPECT_EQ(same, analytic);
}

// The model-definition interface offers new generic edges and faces to
// simplification under the world's modes.
TEST_F(SimplifiedFaces, GenericPrimitivesAddedByTheHostAreSimplifiedOnLoad)
{
    ASSERT_EQ(V6N_MD_set_surface_simplification(e.base, V6N_SURFACE_SIMPLIFICATION_ON), V6N_OUTCOME_OK);
    ASSERT_EQ(V6N_MD_set_curve_simplification(e.base, V6N_CURVE_SIMPLIFICATION_LINEARLY_SCALED), V6N_OUTCOME_OK);
    auto* cylinder = shapes.surface(
        [](double u, double v) { return vec{std::cos(u), std::sin(u), v}; }, 0.2, 2.5, -1.0, 1.0);
    auto* saddle = shapes.surface([](double u, double v) { return vec{u, v, u * v}; }, -1.0, 1.0, -1.0, 1.0);
    V6N_NODE* simplified = nullptr;
    V6N_NODE* kept = nullptr;
    ASSERT_EQ(V6N_MD_add_face(e.base, v6n_test::ag_of(cylinder), &simplified, V6N_FACE_TYPE_GENERIC), V6N_OUTCOME_OK);
    ASSERT_EQ(V6N_MD_add_face(e.base, v6n_test::ag_of(saddle), &kept, V6N_FACE_TYPE_GENERIC), V6N_OUTCOME_OK);
    auto* face = static_cast<V6N_face*>(cast_v6n_primitive(simplified));
    EXPECT_EQ(face->identify(), V6N_PRIMITIVE_TYPE_CYLINDRICAL_FACE);
    EXPECT_EQ(face->get_ap(), v6n_test::ag_of(cylinder));
    _V6N_face_simplification_data record{};
    EXPECT_TRUE(face->get_simplification_data(record));
    EXPECT_EQ(static_cast<V6N_face*>(cast_v6n_primitive(kept))->identify(), V6N_PRIMITIVE_TYPE_GENERIC_FACE);

    auto* arc = shapes.curve([](double t) { return vec{2 * std::cos(t), 2 * std::sin(t), 1}; }, 0.0, 2.0);
    V6N_NODE* edge_node = nullptr;
    ASSERT_EQ(V6N_MD_add_edge(e.base, v6n_test::ag_of(arc), &edge_node, V6N_EDGE_TYPE_GENERIC), V6N_OUTCOME_OK);
    auto* edge = static_cast<V6N_edge*>(cast_v6n_primitive(edge_node));
    EXPECT_EQ(edge->identify(), V6N_PRIMITIVE_TYPE_CIRCULAR_EDGE);
    _V6N_edge_simplification_data edge_record{};
    ASSERT_TRUE(edge->get_simplification_data(edge_record));
    EXPECT_EQ(edge_record.original_type, VZ_GEOMETRY_GENCURVE);
    EXPECT_DOUBLE_EQ(edge_record.end_parameter, 2.0);
}

}  // namespace
