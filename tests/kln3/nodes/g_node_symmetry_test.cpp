#include "kln3/nodes/g_node.h"

#include "kln3/analysis/directions_table.h"
#include "kln3/analysis/type_class.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_dimension.h"
#include "kln3/nodes/node_link_lists.h"
#include "kln3/nodes/relation_fixture.h"
#include "kln3/nodes/symmetry_d_node.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using rel::graph;

// Puts a's centre (alias 1) or plane (alias 2) into the plane of p.
void lay_in(rel::node* a, int alias, rel::node* p, int number)
{
    a->geometry()->set_coplanar_class_number(alias, number);
    p->geometry()->set_coplanar_class_number(2, number);
}

TEST(SelfSymmetry, PointsAndLinesAboutAPlane)
{
    graph g;
    rel::node* plane = g.plane();
    rel::node* in = g.point();
    rel::node* out = g.point(KLN3_vec_3d(0, 0, 1));
    lay_in(in, 1, plane, 3);
    int sign = 0;
    EXPECT_TRUE(in->self_symmetric(plane, 32, &sign, false));
    EXPECT_EQ(sign, 1);
    EXPECT_FALSE(out->self_symmetric(plane, 32, &sign, false));
    EXPECT_FALSE(in->self_symmetric(nullptr, false));

    // A line along the plane's normal is mapped onto itself reversed.
    rel::node* normal_line = g.line();
    plane->initialise_classes();
    normal_line->initialise_classes();
    normal_line->direction_class()->include(plane->direction_class());
    ASSERT_TRUE(normal_line->same_direction_class(plane));
    sign = 0;
    EXPECT_TRUE(normal_line->self_symmetric(plane, 65, &sign, false));
    EXPECT_EQ(sign, -1);
    // A line neither along the normal nor in the plane is not.
    rel::node* skew = g.line(KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(0, 1, 1));
    EXPECT_FALSE(skew->self_symmetric(plane, 65, &sign, false));
    normal_line->erase_classes();
    plane->erase_classes();
}

TEST(SelfSymmetry, PlanesAndDirections)
{
    graph g;
    g.partition->without_table = true;
    rel::node* plane = g.plane();
    rel::node* across = g.plane(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    rel::node* same = g.plane();
    rel::node* apart = g.plane(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 1, 0));
    g.dim(5, across, plane);
    int sign = 0;
    EXPECT_TRUE(across->self_symmetric(plane, across->g_comp(), &sign, false));
    EXPECT_EQ(sign, 1);
    plane->initialise_classes();
    same->initialise_classes();
    same->plane_class()->include(plane->plane_class());
    ASSERT_TRUE(same->same_plane_class(plane));
    EXPECT_TRUE(same->self_symmetric(plane, same->g_comp(), &sign, false));
    EXPECT_EQ(sign, -1);
    EXPECT_FALSE(apart->self_symmetric(plane, apart->g_comp(), &sign, false));

    // The direction alone: parallel reverses it, perpendicular keeps it,
    // and a kind without a direction has none to keep.
    rel::node* up = g.line();
    rel::node* side = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    up->set_parallel_class_number(7);
    apart->set_parallel_class_number(7);
    EXPECT_TRUE(up->angularly_self_symmetric(apart, &sign, false));
    EXPECT_EQ(sign, -1);
    g.dim(5, side, plane);
    EXPECT_TRUE(side->angularly_self_symmetric(plane, &sign, false));
    EXPECT_EQ(sign, 1);
    EXPECT_TRUE(side->self_symmetric(plane, 1, &sign, false));
    EXPECT_FALSE(g.point()->angularly_self_symmetric(plane, &sign, false));
    same->erase_classes();
    plane->erase_classes();
}

TEST(SelfSymmetry, CorrectedComponents)
{
    graph g;
    rel::node* plane = g.plane();
    rel::node* in = g.point();
    rel::node* out = g.point(KLN3_vec_3d(0, 0, 1));
    lay_in(in, 1, plane, 4);
    int c = 32;
    EXPECT_TRUE(in->correct_self_symmetric(plane, &c));
    EXPECT_EQ(c, 32);
    c = 32;
    EXPECT_FALSE(out->correct_self_symmetric(plane, &c));
    EXPECT_EQ(c, 0);
    // A line parallel to the plane's normal keeps its axis (65), and its
    // plane (193) only when that lies in the symmetry plane.
    rel::node* l = g.line();
    l->set_parallel_class_number(2);
    plane->set_parallel_class_number(2);
    const struct {
        int in, out;
        bool whole;
    } rows[] = {{65, 65, true}, {193, 65, false}, {1, 1, true}, {449, 65, false}};
    for (const auto& r : rows) {
        c = r.in;
        EXPECT_EQ(l->correct_self_symmetric(plane, &c), r.whole) << r.in;
        EXPECT_EQ(c, r.out) << r.in;
    }
    // A line neither parallel nor perpendicular keeps nothing.
    rel::node* skew = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 1, 1));
    c = 65;
    EXPECT_FALSE(skew->correct_self_symmetric(plane, &c));
    EXPECT_EQ(c, 0);
}

TEST(NodeSymmetry, BetweenTwoNodes)
{
    graph g;
    g.partition->without_table = true;
    rel::node* plane = g.plane();
    rel::node* a = g.line();
    rel::node* b = g.line(KLN3_vec_3d(1, 0, 0));
    // Parallel lines, both perpendicular to the plane: symmetric in
    // direction.
    a->set_parallel_class_number(3);
    b->set_parallel_class_number(3);
    g.dim(5, a, plane);
    EXPECT_TRUE(a->angularly_symmetric_to(b, plane));
    EXPECT_TRUE(a->symmetric_to(1, b, plane));
    b->set_parallel_class_number(4);
    EXPECT_FALSE(a->angularly_symmetric_to(b, plane));
    EXPECT_FALSE(g.point()->angularly_symmetric_to(g.point(), plane));
    // Different kinds are never symmetric.
    EXPECT_FALSE(a->symmetric_to(g.point(), plane));
    EXPECT_FALSE(a->symmetric_to(g.point()));
}

TEST(NodeSymmetry, ThroughTheBondsOfASymmetryStar)
{
    graph g;
    rel::node* e1 = g.point(KLN3_vec_3d(-1, 0, 0));
    rel::node* e2 = g.point(KLN3_vec_3d(1, 0, 0));
    rel::node* plane = g.plane(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    rel::node* other_plane = g.plane(KLN3_vec_3d(0, 0, 5));
    auto* d = new KLN3_symmetric_d_node(g.g(), nullptr, e1, e2, plane, &g.d_list, nullptr);
    d->initialise();
    KLN3_symmetry_star* star = d->symmetry_star();
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(e1->symmetric_to(e2, plane));
    EXPECT_TRUE(e2->symmetric_to(e1, plane));
    EXPECT_TRUE(e1->symmetric_to(e2));
    EXPECT_TRUE(e1->symmetric_to(32, e2, plane));
    EXPECT_FALSE(e1->symmetric_to(e2, other_plane));
    EXPECT_FALSE(e1->symmetric_to(g.point(KLN3_vec_3d(7, 0, 0)), plane));
    EXPECT_EQ(e1->symmetric_about(plane), e2);
    EXPECT_EQ(e1->symmetric_about(other_plane), nullptr);
    KLN3_g_node_stack planes;
    EXPECT_TRUE(e1->symmetric_to(32, e2, 32, &planes));
    ASSERT_EQ(planes.size(), 1);
    EXPECT_EQ(planes.top(), plane);
    // The plane is the axis of an active symmetry through the star's entry
    // in its list of stars, which the star keeps in its third node's list.
    ASSERT_NE(star->snl_node(), nullptr);
    EXPECT_EQ(star->snl_node()->owner(), plane->snl_list());
    EXPECT_TRUE(plane->an_active_symmetry_axis());
    EXPECT_FALSE(e1->an_active_symmetry_axis());
    EXPECT_FALSE(other_plane->an_active_symmetry_axis());
    // Erasing the star erases its three bonds with it.
    star->erase();
    d->erase();
}

TEST(NodeSymmetry, ImpliedConstraintsOfALineSymmetricToItself)
{
    const double pi = 3.14159265358979323846;
    // At 45 degrees to the plane's normal the line counts as near parallel:
    // the two parallel classes become one.
    {
        graph g;
        rel::node* plane = g.plane();
        const double a = 45.0 * pi / 180.0;
        rel::node* l = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(std::sin(a), 0, std::cos(a)));
        plane->initialise_classes();
        l->initialise_classes();
        ASSERT_NE(l->parallel_class(), plane->parallel_class());
        KLN3_d_node* second = nullptr;
        EXPECT_EQ(l->imply_self_symmetry(plane, nullptr, &second, 65), nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->type(), 4);
        EXPECT_EQ(l->parallel_class(), plane->parallel_class());
        l->erase_classes();
        plane->erase_classes();
    }
    // At 70 degrees the axis lies in the plane and the line is
    // perpendicular to it.
    {
        graph g;
        rel::node* plane = g.plane();
        const double a = 70.0 * pi / 180.0;
        rel::node* l = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(std::sin(a), 0, std::cos(a)));
        l->set_parallel_class_number(1);
        plane->set_parallel_class_number(2);
        g.partition->m_perpendicular.reserve(3);
        KLN3_d_node* second = nullptr;
        KLN3_d_node* first = l->imply_self_symmetry(plane, nullptr, &second, 65);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // The concentricity made between the line and the plane stands as
        // a coincidence that also counts as concentric.
        ASSERT_NE(first->internal_dimension(), nullptr);
        EXPECT_EQ(first->internal_dimension()->type(), 2);
        EXPECT_EQ(first->type(), 6);
        EXPECT_TRUE(first->concentric());
        EXPECT_EQ(second->type(), 5);
        EXPECT_EQ(first->gact(), l);
        EXPECT_EQ(first->goth(), plane);
        EXPECT_TRUE(g.partition->m_perpendicular.perpendicular(1, 2));
    }
}

} // namespace
