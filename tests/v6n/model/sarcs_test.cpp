// The arcs of faces beyond fins: props (interpenetration curves lying in a
// face), with the table of instances in which their splits are analysed,
// their copies on replicated faces; vbridges across gaps in a face's
// parameter plane; and the order of the ring of arcs at an edge.

#include <gtest/gtest.h>

#include <cmath>

#include "model_builder.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/view/box2.h"
#include "v6n/hidden/view.h"
#include "v6n/model/topology_bridge.h"

namespace {

using v6n_model_test::built_model;

constexpr double two_pi = 6.283185307179586;

template <class Pick>
V6N_face* face_where(built_model& m, int body, Pick pick)
{
    for (int f : m.host().body(body).faces)
        if (pick(m.host().face(f)))
            return m.face(f);
    return nullptr;
}

// A line edge of no set, from a to b.
V6N_linear_edge* line(VZ_world* world, const VZ_vec3& a, const VZ_vec3& b)
{
    VZ_line* l = V6N_core_new<VZ_line>(world, a, VZ_unit_vector(b - a));
    VZ_cvec s(l, a);
    VZ_cvec e(l, b);
    return V6N_core_new<V6N_linear_edge>(nullptr, world->allocate_tag(), l, &s, &e, world, nullptr);
}

TEST(Props, APropLiesInItsFaceAndJoinsTheEdgesRing)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {2, 1, 1});
    V6N_set* set = m.build(body);
    ASSERT_NE(set, nullptr);
    V6N_face* top = face_where(m, body, [](const v6n_test::host_face& f) { return f.axis.z > 0.5; });
    V6N_linear_edge* cut = line(m.world, VZ_vec3(0.5, 0.5, 1), VZ_vec3(1.5, 0.5, 1));
    V6N_prop* prop = V6N_core_new<V6N_prop>(top, cut);
    top->add_prop(prop);
    EXPECT_EQ(prop->type(), V6N_sarc::prop_type);
    EXPECT_EQ(prop->sense(), 2);
    EXPECT_FALSE(prop->is_seam());
    EXPECT_EQ(cut->first_prop(), prop);
    EXPECT_EQ(cut->first_fin(), nullptr);
    EXPECT_EQ(cut->get_prop(top), prop);
    V6N_prop_stack props;
    EXPECT_EQ(cut->get_props(&props), 1);
    EXPECT_EQ(prop->face_sense(), top->sense()) << "a planar face answers directly";
    EXPECT_EQ(prop->xmt_sense(), 2);
    // The face lists the prop's edge among its arcs' edges.
    V6N_edge_stack edges;
    V6N_face_sarc_edges(top, &edges, false, true, true);
    ASSERT_EQ(edges.size(), 1);
    V6N_edge* listed = nullptr;
    edges.examine(&listed, 0);
    EXPECT_EQ(listed, cut);
    // The face deletes the prop; the edge is the test's.
    top->remove_prop(prop);
    V6N_core_delete(prop);
    cut->remove_sarcs();
    V6N_core_delete(cut);
}

TEST(Props, TheAnalysedStateIsKeptPerInstanceAndShared)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {1, 1, 1});
    V6N_set* set = m.build(body);
    ASSERT_NE(set, nullptr);
    V6N_face* top = face_where(m, body, [](const v6n_test::host_face& f) { return f.axis.z > 0.5; });
    V6N_linear_edge* cut = line(m.world, VZ_vec3(0.25, 0.5, 1), VZ_vec3(0.75, 0.5, 1));
    V6N_prop* prop = V6N_core_new<V6N_prop>(top, cut);
    top->add_prop(prop);
    ASSERT_NE(prop->establish_analysed_table(), nullptr);
    V6N_instance_set* here = set->actual_set();
    prop->set_analysed(true, nullptr);  // the face's own set
    EXPECT_TRUE(prop->analysed());
    EXPECT_TRUE(prop->splits_analysed(here));
    // Another instance has not been analysed.
    V6N_NODE* other_node = nullptr;
    V6N_NODE* reference = nullptr;
    ASSERT_EQ(V6N_MD_add_reference_set(m.engine.base, nullptr, &reference), V6N_OUTCOME_OK);
    ASSERT_EQ(V6N_MD_add_instance_of_set(m.engine.base, nullptr, reference, nullptr, &other_node), V6N_OUTCOME_OK);
    V6N_instance_set* other = static_cast<V6N_instance_set*>(cast_v6n_primitive(other_node));
    EXPECT_FALSE(prop->splits_analysed(other));
    EXPECT_TRUE(prop->splits_analysed(here));

    // A copy on another face shares the table; making it erases the
    // instances' records but keeps the table for every sharer.
    const int twin = m.host().add_box({5, 0, 0}, {6, 1, 1});
    ASSERT_NE(m.build(twin), nullptr);
    V6N_face* twin_top = face_where(m, twin, [](const v6n_test::host_face& f) { return f.axis.z > 0.5 && f.point.x > 4; });
    V6N_face_add_replica_prop(twin_top, cut, prop);
    ASSERT_EQ(twin_top->get_props()->size(), 1);
    V6N_prop* copy = nullptr;
    twin_top->get_props()->examine(&copy, 0);
    VZ_flag_table* table = prop->analysed_table();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(copy->analysed_table(), table);
    EXPECT_EQ(table->size(), 0);
    EXPECT_FALSE(copy->splits_analysed(here));
    // A second copy keeps the first one's table alive.
    const int third = m.host().add_box({9, 0, 0}, {10, 1, 1});
    ASSERT_NE(m.build(third), nullptr);
    V6N_face* third_top =
        face_where(m, third, [](const v6n_test::host_face& f) { return f.axis.z > 0.5 && f.point.x > 8; });
    V6N_face_add_replica_prop(third_top, cut, prop);
    EXPECT_EQ(prop->analysed_table(), table);
    copy->set_analysed(true, other);
    V6N_prop* last = nullptr;
    third_top->get_props()->examine(&last, 0);
    EXPECT_TRUE(last->splits_analysed(other)) << "one table for the three props";
    V6N_prop_stack all;
    EXPECT_EQ(cut->get_props(&all), 3);

    // The copies leave the table to the original, which frees it.
    for (V6N_face* f : {third_top, twin_top}) {
        V6N_prop* p = nullptr;
        f->get_props()->examine(&p, 0);
        f->remove_prop(p);
        V6N_core_delete(p);
    }
    top->remove_prop(prop);
    prop->erase_split_data_of_instances();
    V6N_core_delete(prop);
    cut->remove_sarcs();
    V6N_core_delete(cut);
}

TEST(Props, TheRingAtAnEdgeRunsFromItsFirstArcThroughTheNewest)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {1, 1, 1});
    ASSERT_NE(m.build(body), nullptr);
    V6N_face* a = m.face(m.host().body(body).faces[0]);
    V6N_face* b = m.face(m.host().body(body).faces[1]);
    V6N_face* c = m.face(m.host().body(body).faces[2]);
    V6N_linear_edge* e = line(m.world, VZ_vec3(0, 0, 0), VZ_vec3(1, 1, 1));
    V6N_prop* first = V6N_core_new<V6N_prop>(a, e);
    V6N_prop* second = V6N_core_new<V6N_prop>(b, e);
    V6N_prop* third = V6N_core_new<V6N_prop>(c, e);
    EXPECT_EQ(e->first_sarc(), first);
    EXPECT_EQ(first->next_at_edge(), third);
    EXPECT_EQ(third->next_at_edge(), second);
    EXPECT_EQ(second->next_at_edge(), first);
    EXPECT_EQ(V6N_prop::next_prop(first), third);
    for (V6N_prop* p : {first, second, third})
        V6N_core_delete(p);
    e->remove_sarcs();
    V6N_core_delete(e);
}

TEST(Vbridges, ABridgeOnAPeriodicSurfaceGoesTheShortWay)
{
    built_model m;
    const int body = m.host().add_cylinder({0, 0, 0}, {0, 0, 1}, 1.0, 2.0);
    ASSERT_NE(m.build(body), nullptr);
    V6N_face* side = face_where(m, body, [](const v6n_test::host_face& f) { return f.type == V6N_FACE_TYPE_CYLINDER; });
    VZ_surface* s = side->surface();
    V6N_fin* low = side->fin_at(0);
    V6N_fin* high = side->fin_at(1);
    // Across the seam at one height: v is constant, u wraps.
    VZ_svec a(s, 0.1, 1.0);
    VZ_svec b(s, two_pi - 0.1, 1.0);
    ASSERT_TRUE(a.prepare_derivs(0));
    ASSERT_TRUE(b.prepare_derivs(0));
    V6N_vbridge* bridge = V6N_core_new<V6N_vbridge>(low, high, &a, &b, 1e-3);
    side->add_vbridge(bridge);
    EXPECT_EQ(bridge->type(), V6N_sarc::vbridge_type);
    EXPECT_EQ(bridge->start_fin(), low);
    EXPECT_EQ(bridge->end_fin(), high);
    EXPECT_DOUBLE_EQ(bridge->tolerance(), 1e-3);
    const double* box = bridge->uvbox();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box[0], -0.1, 1e-12);
    EXPECT_NEAR(box[2], 0.1, 1e-12);
    EXPECT_NEAR(box[1], 1.0, 1e-12);
    EXPECT_NEAR(box[3], 1.0, 1e-12);
    double v = 0.0;
    EXPECT_TRUE(bridge->is_v_constant(&v));
    EXPECT_NEAR(v, 1.0, 1e-12);
    EXPECT_FALSE(bridge->is_u_constant(nullptr));
    // Its point is the middle of its ends.
    const VZ_vec3 middle = (a.p() + b.p()) * 0.5;
    EXPECT_LT((bridge->point() - middle).length(), 1e-12);
    // In a view the bridge is its point widened by its tolerance.
    VZ_view view(m.world->resolution());
    ASSERT_TRUE(view.set_viewpoint(VZ_vec3(0, 0, 1), false));
    VZ_box2 vb;
    VZ_interval depth;
    bridge->get_boxes(view, &vb, &depth);
    ASSERT_TRUE(vb.is_valid());
    EXPECT_NEAR(vb.umax() - vb.umin(), 2e-3, 1e-12);
    EXPECT_NEAR(depth.get_max() - depth.get_min(), 2e-3, 1e-12);
    // The bridges of a fin go with it.
    side->remove_fin(low);
    EXPECT_TRUE(side->get_vbs()->empty());
    side->add_fin(low);
}

TEST(Vbridges, ABridgeAlongAnIsoParameterOfUIsOfTheFirstKind)
{
    built_model m;
    const int body = m.host().add_cylinder({0, 0, 0}, {0, 0, 1}, 1.0, 2.0);
    ASSERT_NE(m.build(body), nullptr);
    V6N_face* side = face_where(m, body, [](const v6n_test::host_face& f) { return f.type == V6N_FACE_TYPE_CYLINDER; });
    VZ_svec a(side->surface(), 0.5, 0.25);
    VZ_svec b(side->surface(), 0.5, 1.75);
    ASSERT_TRUE(a.prepare_derivs(0));
    ASSERT_TRUE(b.prepare_derivs(0));
    V6N_vbridge* bridge = V6N_core_new<V6N_vbridge>(side->fin_at(0), side->fin_at(1), &a, &b, 1e-3);
    side->add_vbridge(bridge);
    double u = 0.0;
    EXPECT_TRUE(bridge->is_u_constant(&u));
    EXPECT_NEAR(u, 0.5, 1e-12);
    VZ_isopar iso;
    ASSERT_TRUE(bridge->isopar_data(&iso));
    side->clear_vbs(true);
    EXPECT_TRUE(side->get_vbs()->empty());
}

TEST(Vbridges, ABridgeAndItsCopyHoldTheirEndsInTheLocalFrame)
{
    built_model m;
    const int body = m.host().add_cylinder({0, 0, 0}, {0, 0, 1}, 1.0, 2.0);
    V6N_set* set = m.build(body);
    ASSERT_NE(set, nullptr);
    V6N_face* side = face_where(m, body, [](const v6n_test::host_face& f) { return f.type == V6N_FACE_TYPE_CYLINDER; });
    // The set is placed by a turn and a shift, and the world hands out
    // placed values.
    VZ_transform3 placement;
    placement.set_rotation(VZ_vec3(), VZ_vec3(0, 0, 1), std::sin(0.3), std::cos(0.3));
    placement.then_translate(VZ_vec3(1, 2, 3));
    set->replace_transform(&placement);
    m.world->set_untransformed(false);
    VZ_surface* s = side->surface();
    VZ_svec a(s, 0.5, 0.25);
    VZ_svec b(s, 1.0, 1.75);
    ASSERT_TRUE(a.prepare_derivs(0));
    ASSERT_TRUE(b.prepare_derivs(0));
    V6N_vbridge* bridge = V6N_core_new<V6N_vbridge>(side->fin_at(0), side->fin_at(1), &a, &b, 1e-3);
    side->add_vbridge(bridge);
    // A straight segment in the face's parameters, on the face's surface,
    // parameterised by its length there.
    ASSERT_TRUE(bridge->curve_is_set());
    VZ_curve* curve = bridge->curve();
    ASSERT_TRUE(curve->am_i_a(VZ_GEOMETRY_UVSPLINE));
    EXPECT_EQ(curve->surface(), s);
    EXPECT_DOUBLE_EQ(bridge->end_t(), std::hypot(0.5, 1.5));
    VZ_cvec mid(curve, bridge->end_t() / 2, 0);
    VZ_svec halfway(s, 0.75, 1.0);
    ASSERT_TRUE(halfway.prepare_derivs(0));
    EXPECT_LT((mid.pvec() - halfway.p()).length(), 1e-12);
    // Its ends and point come out placed.
    EXPECT_LT((bridge->start_cvec().pvec() - a.p()).length(), 1e-12);
    EXPECT_LT((bridge->end_cvec().pvec() - b.p()).length(), 1e-12);
    EXPECT_LT((bridge->point() - (a.p() + b.p()) * 0.5).length(), 1e-12);

    // The copy made for a replica face has a curve of its own with the same
    // ends and point.
    V6N_vbridge* copy = V6N_core_new<V6N_vbridge>(bridge, side->fin_at(0), side->fin_at(1));
    side->add_vbridge(copy);
    ASSERT_TRUE(copy->curve_is_set());
    EXPECT_NE(copy->curve(), curve);
    EXPECT_EQ(copy->curve()->surface(), s);
    EXPECT_LT((copy->start_cvec().pvec() - a.p()).length(), 1e-12);
    EXPECT_LT((copy->end_cvec().pvec() - b.p()).length(), 1e-12);
    EXPECT_LT((copy->point() - bridge->point()).length(), 1e-12);
    side->clear_vbs(true);
}

}  // namespace
