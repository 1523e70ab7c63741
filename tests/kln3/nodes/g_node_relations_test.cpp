#include "kln3/nodes/g_node.h"

#include "kln3/nodes/relation_fixture.h"

#include <gtest/gtest.h>

namespace {

using rel::graph;

TEST(RelationQueries, ParallelConcentricAndIdenticalByClassNumbers)
{
    graph g;
    rel::node* l1 = g.line();
    rel::node* l2 = g.line();
    rel::node* p = g.point();
    // A node with itself: parallel only for directed kinds.
    EXPECT_TRUE(l1->parallel(l1));
    EXPECT_FALSE(p->parallel(p));
    EXPECT_TRUE(p->same_centre(p));
    EXPECT_TRUE(p->true_identical(p));
    // Parallel-class number 0 is no class, whatever the directions.
    EXPECT_FALSE(l1->parallel(l2));
    l1->set_parallel_class_number(5);
    l2->set_parallel_class_number(5);
    EXPECT_TRUE(l1->parallel(l2));
    // Identity by the geometries' identity-class numbers.
    EXPECT_FALSE(l1->true_identical(l2));
    l1->geom()->set_identity_class(2);
    EXPECT_FALSE(l1->true_identical(l2));
    l2->geom()->set_identity_class(2);
    EXPECT_TRUE(l1->true_identical(l2));
    EXPECT_TRUE(l1->common_parent(l1));
    EXPECT_FALSE(l1->common_parent(l2));
}

TEST(RelationQueries, SameCentreTypes)
{
    graph g;
    const struct {
        KLN3_geometry_type a, b;
        bool same;
    } rows[] = {{KLN3_GT_LINE, KLN3_GT_CYLINDER, true},  {KLN3_GT_POINT, KLN3_GT_SPHERE, true},
                {KLN3_GT_LINE, KLN3_GT_ELLIPSE, true},   {KLN3_GT_CIRCLE, KLN3_GT_TORUS, false},
                {KLN3_GT_CIRCLE, KLN3_GT_CIRCLE, true},  {KLN3_GT_PLANE, KLN3_GT_POINT, false},
                {KLN3_GT_CONE, KLN3_GT_CONE, true},      {KLN3_GT_SPLINE_CURVE, KLN3_GT_SPLINE_CURVE, false}};
    for (const auto& r : rows)
        EXPECT_EQ(g.add(r.a)->same_centre_type(g.add(r.b)), r.same) << r.a << " " << r.b;
}

TEST(RelationQueries, PerpendicularFromTableClassesOrConstraints)
{
    graph g;
    rel::node* a = g.line();
    rel::node* b = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    rel::node* c = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    // Without a table or classes: the perpendicular constraints, followed
    // along chains of parallels.
    g.partition->without_table = true;
    EXPECT_FALSE(a->perpendicular(c, false, false));
    g.dim(5, a, b);
    g.dim(4, b, c);
    // Parallels are followed out of the asking node only.
    EXPECT_TRUE(c->perpendicular(a, false, false));
    EXPECT_FALSE(a->perpendicular(c, false, false));
    EXPECT_NE(c->constrained_perpendicular(a), nullptr);
    // With a table and class numbers the table answers.
    g.partition->without_table = false;
    a->set_parallel_class_number(1);
    c->set_parallel_class_number(2);
    EXPECT_FALSE(a->perpendicular(c, false, false));
    g.partition->m_perpendicular.reserve(3);
    g.partition->m_perpendicular.set_perpendicular(1, 2);
    EXPECT_TRUE(a->perpendicular(c, false, false));
    EXPECT_TRUE(a->perpendicular(c));
    EXPECT_FALSE(a->angled(c));
    g.partition->m_perpendicular.set_angled(1, 2);
    EXPECT_TRUE(a->angled(c));
    EXPECT_FALSE(g.point()->perpendicular(c, false, false));
}

TEST(RelationQueries, ParallelAlignmentWithoutClasses)
{
    graph g;
    rel::node* a = g.line();
    rel::node* b = g.line(KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(0, 0, -1));
    EXPECT_EQ(a->parallel_aligned(a), 2);
    EXPECT_EQ(a->parallel_aligned(g.point()), 1);
    EXPECT_EQ(a->parallel_aligned(b), 1);  // no direction classes
    EXPECT_EQ(a->parallel_alignment_sign(b), 0);
    EXPECT_EQ(a->geometric_parallel_aligned(b), 1);
    EXPECT_FALSE(a->same_direction_alignment_class(b, nullptr));
}

TEST(RelationQueries, BondLookups)
{
    graph g;
    rel::node* a = g.line();
    rel::node* b = g.line(KLN3_vec_3d(1, 0, 0));
    rel::node* c = g.add(KLN3_GT_CYLINDER);
    rel::dimension* par = g.dim(4, a, b);
    rel::dimension* angle = g.dim(1, a, b);
    rel::dimension* coi = g.dim(6, a, c);
    rel::dimension* tan = g.dim(7, a, c);
    EXPECT_EQ(a->constrained_to(b), par);
    EXPECT_EQ(a->constrained_to(g.point()), nullptr);
    EXPECT_EQ(a->coincident_bond(c), coi);
    EXPECT_EQ(a->tangent_bond(c), tan);
    EXPECT_EQ(a->angled_to(b, true, true), par);
    EXPECT_EQ(a->angled_to(b, false, true), angle);
    EXPECT_TRUE(a->ylt_constrained_to(6, c));
    EXPECT_FALSE(a->ylt_constrained_to(116, c));  // identical needs one geometry type
    EXPECT_FALSE(a->only_centre_bonds());
    EXPECT_TRUE(g.point()->only_centre_bonds());
    EXPECT_TRUE(a->has_external_bonds());
    EXPECT_FALSE(g.point()->has_external_bonds());
    EXPECT_FALSE(a->has_constrainable_components());
    EXPECT_TRUE(c->has_constrainable_components());
    rel::dimension* dep = g.dim(15, a, g.plane());
    EXPECT_TRUE(a->is_dependent_on(dep->active()->other()->basic_gnode()));
    EXPECT_FALSE(a->is_dependent_on(b));
}

TEST(RelationQueries, DimensionedToAndCoincidentWith)
{
    graph g;
    rel::node* p = g.point();
    rel::node* q = g.point(KLN3_vec_3d(1, 0, 0));
    rel::node* r = g.point(KLN3_vec_3d(2, 0, 0));
    rel::dimension* d = g.dim(0, p, q);
    KLN3_d_node* found = nullptr;
    EXPECT_TRUE(p->dimensioned_to(0, q, &found, false, false, false));
    EXPECT_EQ(found, d);
    EXPECT_FALSE(p->dimensioned_to(0, q, nullptr, false, false, true));  // not rigid
    d->set_rigid(true);
    EXPECT_TRUE(p->dimensioned_to(0, q, nullptr, false, false, true));
    EXPECT_FALSE(p->dimensioned_to(0, r, nullptr, false, false, false));
    EXPECT_TRUE(p->alias_distance_to(q, &found));
    // Coincidences reached over same-centre dimensions.
    rel::node* s = g.point();
    g.dim(6, q, s, graph::same_centre);
    rel::dimension* coi = g.dim(6, s, r);
    EXPECT_EQ(q->constrained_coi(r), coi);
    EXPECT_EQ(p->constrained_coi(r), nullptr);  // p reaches q by a distance only
}

TEST(RelationQueries, CommonPointsAndPlanes)
{
    graph g;
    rel::node* l1 = g.line();
    rel::node* l2 = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    rel::node* p = g.point();
    EXPECT_EQ(l1->common_point(l2), nullptr);
    g.dim(6, l1, p);
    g.dim(6, l2, p);
    EXPECT_EQ(l1->common_point(l2), p);
    rel::node* plane = g.plane();
    g.dim(6, l1, plane);
    g.dim(6, l2, plane);
    EXPECT_EQ(l1->common_plane(l2), plane);
    EXPECT_EQ(plane->coplanar_gnodes(l1, l2), plane);
    EXPECT_EQ(g.add(KLN3_GT_SPHERE)->common_plane(l1), nullptr);
}

TEST(RelationQueries, RigidityAndRanking)
{
    graph g;
    rel::node* a = g.point();
    rel::node* b = g.point();
    EXPECT_FALSE(a->simply_relatively_rigid(b));
    a->fixed = 7;
    b->fixed = 6;
    EXPECT_TRUE(a->simply_relatively_rigid(b));
    b->fixed = 0;
    EXPECT_LT(a->relative_rank(b), 0);  // a fixed node first
    EXPECT_GT(b->relative_rank(a), 0);
    EXPECT_EQ(b->relative_rank(g.point()), 0);
    // With no pair of supports the supports are rigid; a jiggled compute
    // answers at once.
    KLN3_h_node_stack none;
    EXPECT_EQ(a->rigid_supports(none, false), 8);
    g.partition->set_do_jiggled_compute(true);
    EXPECT_EQ(a->rigid_supports(none, false), 11);
    EXPECT_EQ(a->rigid_supports(none, true), 8);
    // A node without bonds checks out.
    EXPECT_EQ(g.point()->check_active_bonds(true, nullptr, nullptr), 2);
    EXPECT_EQ(a->check_active_bonds(true, nullptr, nullptr), 2);
}

TEST(RelationQueries, Splittable)
{
    graph g;
    EXPECT_TRUE(g.point()->splittable());
    EXPECT_TRUE(g.line()->splittable());
    EXPECT_FALSE(g.circle()->splittable());
    EXPECT_FALSE(g.add(KLN3_GT_CONE)->splittable());
    EXPECT_FALSE(g.add(KLN3_GT_SPLINE_CURVE)->splittable());
    EXPECT_FALSE(g.add(KLN3_GT_LINEAR_PATTERN)->splittable());
    rel::node* p = g.point();
    g.dim(125, p, g.point());
    EXPECT_FALSE(p->splittable());
}

} // namespace
