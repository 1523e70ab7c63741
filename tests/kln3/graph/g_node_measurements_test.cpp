#include "kln3/geometry/temp_apply_transforms.h"
#include "walk_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace walk_test;

KLN3_transform_3d shift(double x, double y, double z)
{
    KLN3_transform_3d t;
    double m[4][4];
    t.get_transform(m);
    m[0][3] = x;
    m[1][3] = y;
    m[2][3] = z;
    t.set_transform(m);
    return t;
}

KLN3_transform_3d turn(graph& gr, double angle)
{
    KLN3_rotation_3d r;
    KLN3_dir_3d axis;
    normal(KLN3_vec_3d(1, 0, 0), &axis);
    r.set_rotation(gr.g().resolutions(), axis, std::sin(angle), std::cos(angle));
    double m[4][4];
    r.get_rotation(m);
    m[0][3] = m[1][3] = m[2][3] = 0.0;
    m[3][0] = m[3][1] = m[3][2] = 0.0;
    m[3][3] = 1.0;
    KLN3_transform_3d t;
    t.set_transform(m);
    return t;
}

// Places a geometry in its regular (1) and jiggled (2) solutions.
void solutions(graph& gr, node* n, const KLN3_transform_3d& regular, const KLN3_transform_3d& jiggled)
{
    n->set_jiggled_computed(true);
    {
        KLN3_temp_apply_transforms s(gr.g(), KLN3_AT_NORMAL);
        n->geometry()->set_transform(&regular);
    }
    KLN3_temp_apply_transforms s(gr.g(), KLN3_AT_JIGGLED);
    n->geometry()->set_transform(&jiggled);
}

TEST(MeasuredFreedoms, OnlyGeometryComputedAtAJiggledPositionIsMeasured)
{
    graph gr;
    node* a = gr.point("a");
    node* b = gr.point("b");
    bool changed = true;
    EXPECT_FALSE(a->measured_degrees_of_freedom(32, b, 32, &changed));
    a->set_jiggled_computed(true);
    EXPECT_FALSE(a->measured_degrees_of_freedom(32, b, 32, &changed));
    b->set_jiggled_computed(true);
    a->set_status(17);
    b->set_status(17);
    EXPECT_TRUE(a->measured_degrees_of_freedom(32, b, 32, &changed));
    EXPECT_FALSE(changed);
    // Not both well defined: the distance is measured, and decides.
    b->set_status(19);
    EXPECT_TRUE(a->measured_degrees_of_freedom(32, b, 32, &changed));
    EXPECT_FALSE(changed);
}

TEST(MeasuredFreedoms, DistanceBetweenPointsInTheTwoSolutions)
{
    graph gr;
    node* a = gr.geometry_node("a", KLN3_GT_POINT, KLN3_vec_3d(0, 0, 0));
    node* b = gr.geometry_node("b", KLN3_GT_POINT, KLN3_vec_3d(3, 0, 0));
    bool changed = true;
    // Both move alike between the solutions: the distance stays.
    solutions(gr, a, shift(0, 0, 0), shift(0, 5, 0));
    solutions(gr, b, shift(0, 0, 0), shift(0, 5, 0));
    EXPECT_TRUE(a->measured_degrees_of_freedom(32, b, 32, &changed));
    EXPECT_FALSE(changed);
    // One moves along the line between them: the distance changes.
    solutions(gr, b, shift(1, 0, 0), shift(2, 0, 0));
    EXPECT_TRUE(a->measured_degrees_of_freedom(32, b, 32, &changed));
    EXPECT_TRUE(changed);
    // A geometry with parameters (an ellipse) cannot be measured by distance.
    node* e = gr.geometry_node("e", KLN3_GT_ELLIPSE, KLN3_vec_3d(3, 0, 0));
    solutions(gr, e, shift(1, 0, 0), shift(2, 0, 0));
    EXPECT_FALSE(a->measured_degrees_of_freedom(32, e, 32, &changed));
}

TEST(MeasuredFreedoms, AngleBetweenDirections)
{
    graph gr;
    node* a = gr.geometry_node("a", KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1));
    node* b = gr.geometry_node("b", KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 1, 0));
    bool changed = false;
    solutions(gr, a, shift(0, 0, 0), shift(0, 0, 0));
    solutions(gr, b, shift(0, 0, 0), turn(gr, 0.2));
    EXPECT_TRUE(a->measured_degrees_of_freedom(1, b, 1, &changed));
    EXPECT_TRUE(changed);
    solutions(gr, b, turn(gr, 0.2), turn(gr, 0.2));
    EXPECT_TRUE(a->measured_degrees_of_freedom(1, b, 1, &changed));
    EXPECT_FALSE(changed);
}

TEST(RigidTriangle, BondsToTwoFixedGeometriesAreRigid)
{
    graph gr;
    node* g = gr.point("g");
    node* f1 = gr.point("f1");
    node* f2 = gr.point("f2");
    f1->fixed = f2->fixed = 7;
    dimension* d1 = gr.dim("d1", g, f1);
    dimension* d2 = gr.dim("d2", g, f2);
    d1->set_purely_positional(true);
    d2->set_purely_positional(true);
    EXPECT_EQ(g->rigid_triangle(d1->active(), d2->active()), 1);
}

TEST(RigidTriangle, DecisionsBeforeMeasuring)
{
    graph gr;
    node* g = gr.point("g");
    node* a = gr.point("a");
    node* b = gr.point("b");
    dimension* angle = gr.dim("angle", g, a, 1);
    dimension* distance = gr.dim("distance", g, b, 0);
    distance->set_purely_positional(true);
    // One angular and one positional dimension: undecided.
    EXPECT_EQ(g->rigid_triangle(angle->active(), distance->active()), -1);
    // A dependence is never rigid.
    dimension* dep = gr.dim("dependence", g, a, 15);
    EXPECT_EQ(g->rigid_triangle(dep->active(), distance->active()), 0);
    // Both far geometries in one rigid set.
    dimension* other = gr.dim("other", g, a, 0);
    other->set_purely_positional(true);
    gr.rigid_set("S", {a, b});
    EXPECT_EQ(g->rigid_triangle(other->active(), distance->active()), 1);
}

TEST(RigidTriangle, AThirdBondBetweenTheFarGeometriesClosesIt)
{
    graph gr;
    node* g = gr.point("g");
    // Apart, so that the far points are not the same geometry.
    node* a = gr.geometry_node("a", KLN3_GT_POINT, KLN3_vec_3d(1, 0, 0));
    node* b = gr.geometry_node("b", KLN3_GT_POINT, KLN3_vec_3d(0, 1, 0));
    dimension* ga = gr.dim("ga", g, a);
    dimension* gb = gr.dim("gb", g, b);
    for (dimension* d : {ga, gb})
        d->set_purely_positional(true);
    // Not measurable (never jiggled) and no closing bond.
    EXPECT_EQ(g->rigid_triangle(ga->active(), gb->active()), -1);
    gr.dim("ab", a, b);
    EXPECT_EQ(g->rigid_triangle(ga->active(), gb->active()), 1);
}

TEST(Chirality, AngularAndPositionalBondsDoNotStopTheTest)
{
    graph gr;
    node* g = gr.geometry_node("g", KLN3_GT_LINE);
    node* a = gr.geometry_node("a", KLN3_GT_LINE);
    node* b = gr.point("b");
    gr.dim("angle", g, a, 1);
    gr.dim("distance", g, b, 0)->set_purely_positional(true);
    g->set_degrees_of_freedom(4);
    // Two constraints of four freedoms: not allowed, and not cached.
    EXPECT_FALSE(g->allowed_chirality_change());
    EXPECT_EQ(g->chirality_answer(), 0);
    gr.dim("more", g, gr.point("c"), 0)->set_n_constraints(2);
    EXPECT_TRUE(g->allowed_chirality_change());
    EXPECT_EQ(g->chirality_answer(), 2);
    // The answer is kept.
    g->set_degrees_of_freedom(40);
    EXPECT_TRUE(g->allowed_chirality_change());
}

TEST(Chirality, ANonRigidTriangleForbidsTheFlip)
{
    graph gr;
    node* g = gr.point("g");
    node* a = gr.point("a");
    gr.dim("dependence", g, a, 15);
    gr.dim("distance", g, gr.point("b"), 0);
    EXPECT_FALSE(g->allowed_chirality_change());
    EXPECT_EQ(g->chirality_answer(), 1);
}

TEST(Chirality, PurelyAngularDimensionsNeedTwoConstraints)
{
    graph gr;
    node* g = gr.geometry_node("g", KLN3_GT_LINE);
    g->set_degrees_of_freedom(4);
    gr.dim("a1", g, gr.geometry_node("x", KLN3_GT_LINE), 1);
    gr.dim("a2", g, gr.geometry_node("y", KLN3_GT_LINE), 1);
    // The pair is undecided (never jiggled): counted, and two angles suffice.
    EXPECT_TRUE(g->allowed_chirality_change());
}

} // namespace
