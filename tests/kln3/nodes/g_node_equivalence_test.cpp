#include "kln3/nodes/g_node.h"

#include "kln3/nodes/relation_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using rel::graph;

TEST(EquivalentNodes, ANodeAndItself)
{
    graph g;
    rel::node* p = g.point();
    for (int c : {0, 1, 2, 32, 65, 129, 0x20000})
        EXPECT_TRUE(p->correct_equivalent(c, p)) << c;
    EXPECT_FALSE(p->equivalent(0, p));
    EXPECT_TRUE(p->equivalent(32, p));
    EXPECT_TRUE(p->equivalent(p));
    rel::node* e = g.add(KLN3_GT_ELLIPSE);
    EXPECT_TRUE(e->equivalent(e));
    EXPECT_FALSE(e->equivalent(g.add(KLN3_GT_ELLIPSE)));
}

TEST(EquivalentNodes, OldStyleByRelationsAndCorrectByClasses)
{
    graph g;
    rel::node* a = g.point();
    rel::node* b = g.point(KLN3_vec_3d(1, 0, 0));
    EXPECT_FALSE(a->equivalent(32, b));
    a->set_centre_class_number(4);
    b->set_centre_class_number(4);
    EXPECT_TRUE(a->equivalent(32, b));
    EXPECT_TRUE(a->equivalent(b));
    // By type classes: the point classes must be one.
    a->create_new_type_classes();
    b->create_new_type_classes();
    EXPECT_FALSE(a->correct_equivalent(32, b));
    a->merge_type_classes(32, b);
    EXPECT_TRUE(a->correct_equivalent(32, b));
    EXPECT_EQ(a->equivalence_g_comp(b), 32);
    // A component outside either node is never shared.
    EXPECT_FALSE(a->correct_equivalent(65, b));
    // Planes by their coplanar class.
    rel::node* p = g.plane();
    rel::node* q = g.plane(KLN3_vec_3d(0, 0, 1));
    EXPECT_FALSE(p->equivalent(129, q));
    p->geometry()->set_coplanar_class_number(2, 9);
    q->geometry()->set_coplanar_class_number(2, 9);
    EXPECT_TRUE(p->equivalent(129, q));
    EXPECT_TRUE(p->coplanar(2, q, 2, false));
    EXPECT_TRUE(p->rnv_equivalent(129, p));
}

TEST(EquivalentNodes, GroupsMemberByMember)
{
    graph g;
    rel::node* g1 = g.add(static_cast<KLN3_geometry_type>(29));
    rel::node* g2 = g.add(static_cast<KLN3_geometry_type>(29));
    EXPECT_EQ(g1->g_comp(), 0x20000);
    EXPECT_TRUE(g1->correct_equivalent(0x20000, g2));  // two empty groups
    rel::node* p = g.point();
    g1->members = {p};
    EXPECT_FALSE(g1->correct_equivalent(0x20000, g2));
    g2->members = {p};
    EXPECT_TRUE(g1->correct_equivalent(0x20000, g2));
    g2->members = {g.point(KLN3_vec_3d(1, 0, 0))};
    EXPECT_FALSE(g1->correct_equivalent(0x20000, g2));
}

TEST(EquivalentNodes, GeometricallyByTheCurrentGeometry)
{
    graph g;
    const double L = g.sys.globals.resabs();
    const double A = g.sys.globals.resnor();
    ASSERT_LT(A, L);
    const double gap = (A + L) / 2;  // beyond the angular resolution, within the linear one
    rel::node* c1 = g.add(KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 1.0);
    rel::node* c2 = g.add(KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 1.0 + gap);
    rel::node* l1 = g.add(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 1.0);
    rel::node* l2 = g.add(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 1.0 + gap);
    EXPECT_FALSE(c1->geometrically_equivalent(16, c2));
    EXPECT_TRUE(l1->geometrically_equivalent(16, l2));
    rel::node* a = g.line();
    rel::node* b = g.line(KLN3_vec_3d(3, 0, 0));
    EXPECT_TRUE(a->geometrically_equivalent(1, b));
    EXPECT_FALSE(a->geometrically_equivalent(65, b));
    EXPECT_FALSE(a->geometrically_equivalent(2, b));  // not a component of a line
}

TEST(Connectivity, ThroughEquivalenceBonds)
{
    graph g;
    rel::node* a = g.point();
    rel::node* b = g.point();
    rel::node* c = g.point();
    rel::dimension* ab = g.dim(6, a, b, graph::same_centre);
    g.dim(6, b, c, graph::same_centre);
    EXPECT_TRUE(a->connected(32, c));
    EXPECT_FALSE(a->connected(32, c, ab));  // the only way goes through ab
    EXPECT_FALSE(a->connected(65, c));      // no bit of c's component
    // A redundant equivalence is crossed out of a fixed node only, and only
    // to a fixed node.
    rel::node* d = g.point();
    rel::dimension* cd = g.dim(6, c, d, graph::same_centre);
    graph::make_redundant(cd);
    EXPECT_FALSE(a->connected(32, d));
    c->fixed = 7;
    EXPECT_FALSE(a->connected(32, d));
    d->fixed = 7;
    EXPECT_TRUE(a->connected(32, d));
    // The stricter form needs the classes to agree first.
    for (rel::node* n : {a, b, c, d})
        n->create_new_type_classes();
    EXPECT_FALSE(a->correct_connected(32, b, nullptr, false));
    a->merge_type_classes(32, b);
    EXPECT_TRUE(a->correct_connected(32, b, nullptr, false));
    // Split relatives count once the partition is resolved.
    rel::node* child = g.point();
    child->create_new_type_classes();
    a->merge_type_classes(32, child);
    a->children = {child};
    child->is_positioned = true;
    EXPECT_FALSE(a->correct_connected(32, child, nullptr, false));
    g.partition->m_resolved = true;
    EXPECT_TRUE(a->correct_connected(32, child, nullptr, false));
}

TEST(Connectivity, ConcentricChainsChangeKindOnce)
{
    graph g;
    rel::node* sphere = g.add(KLN3_GT_SPHERE);
    rel::node* line = g.line();
    rel::node* point = g.point();
    rel::node* cylinder = g.add(KLN3_GT_CYLINDER);
    g.dim(2, sphere, line);
    g.dim(2, line, point);
    g.dim(2, line, cylinder);
    EXPECT_TRUE(sphere->connected_concentric(line, true));
    EXPECT_TRUE(sphere->connected_concentric(cylinder, true));  // axial to axial is no change
    EXPECT_FALSE(sphere->connected_concentric(point, true));    // a second change
    EXPECT_TRUE(line->connected_concentric(point, true));
    KLN3_g_node_ptr_stack targets;
    targets.push(cylinder);
    EXPECT_TRUE(sphere->permanent_concentric(targets, true));
}

TEST(Connectivity, OldStyleAndSameCentreSearches)
{
    graph g;
    rel::node* a = g.point();
    rel::node* b = g.point();
    rel::node* c = g.point();
    g.dim(0, a, b, graph::identity);
    rel::dimension* bc = g.dim(0, b, c, graph::same_centre);
    EXPECT_TRUE(a->connected_identical_old_style(b, true));
    EXPECT_FALSE(a->connected_identical_old_style(c, true));
    EXPECT_TRUE(b->connected_same_centre_old_style(c, true));
    graph::passify(bc);
    EXPECT_FALSE(b->connected_same_centre_old_style(c, false));
    // The class-based form needs the same centre first.
    b->set_centre_class_number(3);
    c->set_centre_class_number(3);
    EXPECT_FALSE(b->connected_same_centre(c));  // the bond is passive now
    bc->active()->activate();
    bc->active()->other()->activate();
    EXPECT_TRUE(b->connected_same_centre(c));
    EXPECT_TRUE(c->connected_same_centre(c));
}

TEST(Connectivity, FreeSubdiagramMembers)
{
    graph g;
    rel::node* a = g.point();
    rel::node* b = g.point();
    rel::node* c = g.point();
    g.dim(6, a, b, graph::same_centre);
    g.dim(6, b, c, graph::same_centre);
    KLN3_flag caller(g.g());
    EXPECT_TRUE(a->not_connected_via_free_subdiag_members(32, c, caller));
    b->is_resolved = true;  // resolved members block the way
    EXPECT_FALSE(a->not_connected_via_free_subdiag_members(32, c, caller));
    b->is_resolved = false;
    b->set_flag(caller);  // and so do members carrying the caller's flag
    EXPECT_FALSE(a->not_connected_via_free_subdiag_members(32, c, caller));
    b->reset_flag(caller);
    caller.release();
}

TEST(EquivalenceFamilies, FixedAndLikeMembers)
{
    graph g;
    rel::node* a = g.add(KLN3_GT_CYLINDER);
    rel::node* b = g.add(KLN3_GT_CYLINDER);
    rel::node* l = g.line();
    g.dim(2, a, l);
    g.dim(2, l, b);
    EXPECT_EQ(a->fixed_component(65), nullptr);
    b->fixed = 7;
    EXPECT_EQ(a->fixed_component(65), b);
    EXPECT_EQ(b->fixed_component(65), b);
    // A model with internal freedoms needs equal ones.
    EXPECT_EQ(a->find_equivalent(65, l), l);
    EXPECT_EQ(a->find_equivalent(65, a), a);
    // From the line, a is the first cylinder of the family; a cylinder of
    // its own radius elsewhere matches none.
    EXPECT_EQ(l->find_equivalent(65, a), a);
    EXPECT_EQ(l->find_equivalent(65, g.add(KLN3_GT_CYLINDER)), nullptr);
}

TEST(EquivalenceFamilies, CoincidentPointsAndPlanes)
{
    graph g;
    rel::node* line = g.line();
    rel::node* p1 = g.point();
    rel::node* p2 = g.point();
    rel::node* plane = g.plane();
    rel::node* circle = g.circle();
    rel::node* plane2 = g.plane(KLN3_vec_3d(0, 0, 1));
    g.dim(6, line, p1);
    g.dim(6, p1, p2);
    g.dim(6, line, plane);
    g.dim(6, line, circle);
    g.dim(6, plane, circle);
    g.dim(6, circle, plane2);
    KLN3_g_node_ptr_stack points;
    line->coincident_point(&points);
    // p1, then p2 from p1, then p1 again from p2 (pushed, not searched).
    ASSERT_EQ(points.size(), 3);
    EXPECT_EQ(points[0], p1);
    EXPECT_EQ(points[1], p2);
    EXPECT_EQ(points[2], p1);
    // From a line its circle is not searched (a line has no plane to
    // share); the plane is, and leads to the circle and on.
    KLN3_g_node_ptr_stack planes;
    line->coincident_plane(&planes);
    ASSERT_EQ(planes.size(), 3);
    EXPECT_EQ(planes[2], plane);
    EXPECT_EQ(planes[1], plane);
    EXPECT_EQ(planes[0], plane2);
    // From the plane: itself, then the circle is searched without being
    // pushed and leads back to the plane and on to the second plane.
    KLN3_g_node_ptr_stack own;
    plane->coincident_plane(&own);
    ASSERT_EQ(own.size(), 3);
    EXPECT_EQ(own[2], plane);
    EXPECT_EQ(own[1], plane);
    EXPECT_EQ(own[0], plane2);
    EXPECT_EQ(line->coincident_point(), p1);
    EXPECT_EQ(p2->coincident_point(), p2);
    EXPECT_EQ(g.add(KLN3_GT_SPHERE)->coincident_point(), nullptr);
}

TEST(EquivalenceFamilies, DimensionsBetweenFamilies)
{
    graph g;
    rel::node* a = g.point();
    rel::node* b = g.point(KLN3_vec_3d(1, 0, 0));
    rel::node* a2 = g.point();
    g.dim(6, a, a2, graph::same_centre);
    rel::dimension* d = g.dim(0, a2, b);
    d->set_fixed_value(1.0);
    EXPECT_EQ(a->constrained(b, 32, 32), d);
    EXPECT_EQ(b->constrained(a, 32, 32), nullptr);  // b's family does not reach a2's side
    EXPECT_TRUE(a->constrained_to(0, b, nullptr));
    KLN3_d_node_ptr_stack out;
    EXPECT_TRUE(a->constrained_to(0, b, &out));
    EXPECT_EQ(out.size(), 1);
    KLN3_d_node_ptr_stack none;
    EXPECT_FALSE(a->constrained_to(7, b, &none));
    EXPECT_TRUE(none.empty());
    // Concentric dimensions of the centre family.
    rel::node* s = g.add(KLN3_GT_SPHERE);
    rel::node* p = g.point();
    rel::dimension* con = g.dim(2, s, p);
    con->aliases[s] = KLN3_ALIAS_CENTRE;
    con->aliases[p] = KLN3_ALIAS_CENTRE;
    EXPECT_EQ(s->constrained_concentric(p), con);
    rel::node* plane = g.plane();
    rel::node* cyl = g.add(KLN3_GT_CYLINDER);
    rel::dimension* tan = g.dim(7, cyl, plane);
    EXPECT_EQ(cyl->constrained_tangent(plane), tan);
}

TEST(EquivalenceFamilies, BondsOfAFamily)
{
    graph g;
    rel::node* a = g.point();
    rel::node* b = g.point();
    rel::dimension* sc = g.dim(6, a, b, graph::same_centre);
    rel::dimension* da = g.dim(0, a, g.point(KLN3_vec_3d(1, 0, 0)));
    rel::dimension* db = g.dim(0, b, g.point(KLN3_vec_3d(2, 0, 0)));
    rel::dimension* dr = g.dim(0, a, g.point(KLN3_vec_3d(3, 0, 0)));
    graph::make_redundant(dr);
    KLN3_h_node_stack active, redundant;
    KLN3_g_node_ptr_stack family;
    a->store_bonds(32, &active, &redundant, &family);
    ASSERT_EQ(active.size(), 2);
    // b's bonds are taken where the equivalence stands in a's list, before
    // a's own distance.
    EXPECT_EQ(active[0], graph::end_at(da, a));
    EXPECT_EQ(active[1], graph::end_at(db, b));
    ASSERT_EQ(redundant.size(), 1);
    EXPECT_EQ(redundant[0], graph::end_at(dr, a));
    ASSERT_EQ(family.size(), 2);
    EXPECT_EQ(family[0], a);
    EXPECT_EQ(family[1], b);
    (void)sc;
    KLN3_h_node_stack all;
    a->store_all_bonds(32, &all);
    EXPECT_EQ(all.size(), 3);
    b->fixed = 7;
    KLN3_h_node_stack applying;
    EXPECT_EQ(a->store_active_and_fixed(32, &applying, nullptr), b);
    EXPECT_EQ(applying.size(), 2);
}

} // namespace
