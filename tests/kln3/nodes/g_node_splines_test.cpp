#include "kln3/nodes/g_node.h"

#include "kln3/nodes/relation_fixture.h"
#include "kln3/spline/assoc_spline_node.h"
#include "kln3/spline/spline_g_node_data.h"

#include <gtest/gtest.h>

namespace {

using rel::graph;

int n_associations(KLN3_g_node* n)
{
    int count = 0;
    if (KLN3_node_list* list = n->assoc_spline_node_list())
        for (KLN3_node_iter it(list); it.cur(); it.next())
            ++count;
    return count;
}

TEST(SplineAssociations, EachSplineIsHeldOnce)
{
    graph g;
    rel::node* p = g.point();
    KLN3_spline_g_node_data s1, s2;
    EXPECT_FALSE(p->a_spline_control_or_interpolation_vector_point());
    EXPECT_EQ(p->assoc_spline_node_list(), nullptr);
    // Removing a spline the node is not associated with changes nothing.
    p->remove_associated_spline(&s1);
    EXPECT_EQ(p->assoc_spline_node_list(), nullptr);
    p->add_associated_spline(&s1);
    p->add_associated_spline(&s1);
    p->add_associated_spline(&s2);
    EXPECT_EQ(n_associations(p), 2);
    EXPECT_TRUE(p->a_spline_control_or_interpolation_vector_point());
    p->remove_associated_spline(&s2);
    p->remove_associated_spline(&s2);
    EXPECT_EQ(n_associations(p), 1);
    p->remove_associated_spline(&s1);
    EXPECT_FALSE(p->a_spline_control_or_interpolation_vector_point());
}

TEST(SplineAssociations, ControlPointsAndRepeatedControlPoints)
{
    graph g;
    rel::node* a = g.point();
    rel::node* b = g.point(KLN3_vec_3d(1, 0, 0));
    rel::node* c = g.point(KLN3_vec_3d(2, 0, 0));
    rel::node* line = g.line();
    // A periodic cubic over four distinct points repeats its first three
    // control points at its end.
    KLN3_spline_g_node_data s;
    s.set_order(4);
    s.set_periodic(true);
    s.set_n_control_points(7);
    KLN3_g_node* cps[7] = {a, b, c, g.point(KLN3_vec_3d(3, 0, 0)), a, b, nullptr};
    for (int i = 0; i < 7; ++i)
        s.set_control_node(i, cps[i]);
    for (rel::node* n : {a, b, c, line})
        n->add_associated_spline(&s);
    EXPECT_TRUE(a->a_spline_control_point());
    EXPECT_TRUE(c->a_spline_control_point());
    EXPECT_FALSE(line->a_spline_control_point());
    EXPECT_TRUE(a->a_repeated_spline_cp());
    EXPECT_TRUE(b->a_repeated_spline_cp());
    EXPECT_FALSE(c->a_repeated_spline_cp());
    // Not periodic: nothing is repeated.
    s.set_periodic(false);
    EXPECT_FALSE(a->a_repeated_spline_cp());
    // A point without an association is no control point.
    EXPECT_FALSE(g.point()->a_spline_control_point());
}

TEST(SplineAssociations, DependentSplineCurves)
{
    graph g;
    rel::node* p = g.point();
    rel::node* spline = g.add(KLN3_GT_SPLINE_CURVE);
    rel::node* other = g.line();
    // A dependence's first end is the dependent, its far end the dependee.
    g.dim(15, spline, p);
    g.dim(15, other, p);
    g.dim(0, spline, p);
    KLN3_g_node_stack dependents;
    EXPECT_TRUE(p->is_spline_dependee(&dependents));
    ASSERT_EQ(dependents.size(), 1);
    EXPECT_EQ(dependents.top(), spline);
    EXPECT_FALSE(spline->is_spline_dependee(nullptr));
    EXPECT_FALSE(other->is_spline_dependee(nullptr));
}

} // namespace
