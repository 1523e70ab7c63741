#include "split_fixture.h"

#include "kln3/graph/split_g_node.h"
#include "kln3/graph/split_marker_g_node.h"
#include "kln3/graph/split_variants.h"
#include "kln3/nodes/compute_args.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The two geometry nodes a dimension joins.
std::pair<KLN3_g_node*, KLN3_g_node*> ends(KLN3_d_node* d)
{
    return {d->active()->gnode(), d->active()->other()->gnode()};
}

KLN3_dir_3d direction(double x, double y, double z)
{
    KLN3_dir_3d d;
    normal(KLN3_vec_3d(x, y, z), &d);
    return d;
}

template <typename T>
std::vector<T*> members(KLN3_node_list* list)
{
    std::vector<T*> out;
    for (KLN3_node_iter it(list); it.cur(); it.next())
        if (auto* t = dynamic_cast<T*>(it.cur()))
            out.push_back(t);
    return out;
}

struct SplitCut : split_fixture, ::testing::Test {
    // a - b - c: b is an articulation node.
    void chain()
    {
        a = point(0.0);
        b = point(1.0);
        c = point(2.0);
        ab = bond(a, b);
        bc = bond(b, c);
    }
    // Two blocks meeting at the separation pair {s, t}.
    void blocks()
    {
        s = point(0.0);
        t = point(1.0);
        x = point(2.0, 1.0);
        y = point(3.0, 1.0);
        u = point(4.0, -1.0);
        w = point(5.0, -1.0);
        for (auto [p, q] : std::vector<std::pair<split_node*, split_node*>>{
                 {s, x}, {x, y}, {y, t}, {s, y}, {x, t}, {s, u}, {u, w}, {w, t}, {s, w}, {u, t}})
            block_bonds.push_back(bond(p, q));
    }
    int split()
    {
        KLN3_i_partition* part = p();
        return part->split_reducible(part->dimension_list(), part->radius_list(), part->unresolved_list(),
                                     part->unknown_list(), part->resolved_list());
    }

    split_node *a = nullptr, *b = nullptr, *c = nullptr;
    split_dimension *ab = nullptr, *bc = nullptr;
    split_node *s = nullptr, *t = nullptr, *x = nullptr, *y = nullptr, *u = nullptr, *w = nullptr;
    std::vector<split_dimension*> block_bonds;
};

TEST_F(SplitCut, OnePointCutGivesTheCutOffSideAChild)
{
    chain();
    auto split = splitter();
    bool nr = false;
    KLN3_split_vertex* root = split->build_piece(c, nullptr, true, &nr);
    split->decompose(root);
    std::vector<KLN3_split_component*> order = split->components_in_creation_order();
    ASSERT_EQ(order.size(), 2u);
    ASSERT_EQ(order[0]->cut, KLN3_SPLIT_ONE_POINT);
    split->split_one_point_component(order[0]);

    KLN3_g_node* child = b->child(0);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->parent(), b);
    EXPECT_TRUE(child->system());
    EXPECT_EQ(child->original_g(), b);
    // The cut-off side's bond now ends at the child; the other side's does not.
    EXPECT_EQ(ends(ab).second, child);
    EXPECT_EQ(ends(bc).first, b);
    ASSERT_EQ(new_markers.size(), 1);
    KLN3_split_marker_g_node* marker = new_markers.top();
    EXPECT_EQ(marker->split_piece(0), child);
    EXPECT_EQ(marker->freedom_count(), 3);
    EXPECT_EQ(child->marker(), marker);
    EXPECT_EQ(p()->solve_signature()->word(3), 1);

    // Undoing the cut brings the bond back and erases child and marker.
    new_markers.pop(nullptr);
    marker->unsplit();
    EXPECT_EQ(b->child(0), nullptr);
    EXPECT_EQ(ends(ab).second, b);
    EXPECT_EQ(p()->resolved_list()->count(), 0);
}

TEST_F(SplitCut, NothingToSplitReturnsZero)
{
    EXPECT_EQ(split(), 0);
    EXPECT_EQ(p()->solve_signature()->word(12), 1);
    chain();
    a->fixed = b->fixed = c->fixed = true;
    EXPECT_EQ(split(), 0);
    EXPECT_EQ(p()->solve_signature()->word(12), 2);
    EXPECT_EQ(p()->solve_signature()->word(3), 0);
}

TEST_F(SplitCut, CutThatIsNotWorthKeepingIsUndone)
{
    chain();
    const int dimensions = p()->dimension_list()->count();
    EXPECT_EQ(split(), 0);
    // Markers were tried and undone: the graph is as it was.
    EXPECT_GT(p()->solve_signature()->word(3), 0);
    EXPECT_EQ(p()->resolved_list()->count(), 0);
    EXPECT_EQ(p()->unresolved_list()->count(), 3);
    EXPECT_EQ(p()->dimension_list()->count(), dimensions);
    EXPECT_EQ(ends(ab), std::make_pair(static_cast<KLN3_g_node*>(a), static_cast<KLN3_g_node*>(b)));
    EXPECT_EQ(ends(bc), std::make_pair(static_cast<KLN3_g_node*>(b), static_cast<KLN3_g_node*>(c)));
    EXPECT_EQ(b->child(0), nullptr);
}

TEST_F(SplitCut, ResolvableCutIsKeptAndCountsItsFreedoms)
{
    chain();
    b->resolvable = true;
    EXPECT_EQ(split(), 3);
    std::vector<KLN3_one_point_marker*> markers = members<KLN3_one_point_marker>(p()->resolved_list());
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_TRUE(markers[0]->kept());
    KLN3_g_node* child = b->child(0);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(markers[0]->the_piece(), child);
    // The child stands for b on exactly one side.
    const bool ab_moved = ends(ab).second == child;
    const bool bc_moved = ends(bc).first == child;
    EXPECT_NE(ab_moved, bc_moved);
    EXPECT_EQ(child->owner(), p()->unresolved_list());
}

TEST_F(SplitCut, SeparationPairGetsRenormalisedBonds)
{
    blocks();
    const int f = split();
    std::vector<KLN3_two_point_marker*> markers = members<KLN3_two_point_marker>(p()->resolved_list());
    ASSERT_EQ(markers.size(), 1u);
    KLN3_two_point_marker* marker = markers[0];
    EXPECT_TRUE(marker->kept());
    EXPECT_TRUE(marker->end_is_split(0));
    EXPECT_TRUE(marker->end_is_split(1));
    // Two renormalised distances, between the pair and between its
    // children, partners of each other.
    std::vector<KLN3_renormalise_d_node*> bonds = members<KLN3_renormalise_d_node>(p()->dimension_list());
    ASSERT_EQ(bonds.size(), 2u);
    EXPECT_EQ(bonds[0]->renormalise_partner(), bonds[1]);
    EXPECT_EQ(bonds[1]->renormalise_partner(), bonds[0]);
    KLN3_d_node* children_bond = marker->first_bond();
    ASSERT_NE(children_bond, nullptr);
    const std::set<KLN3_g_node*> children{ends(children_bond).first, ends(children_bond).second};
    EXPECT_EQ(children, (std::set<KLN3_g_node*>{s->child(0), t->child(0)}));
    // Two children of three freedoms each, less the distance between them.
    EXPECT_EQ(f, 5);
    EXPECT_EQ(marker->freedom_count(), 5);

    // Undoing the cut erases the bonds and the children and brings every
    // bond back to the pair.
    marker->unsplit();
    EXPECT_TRUE(members<KLN3_renormalise_d_node>(p()->dimension_list()).empty());
    EXPECT_EQ(s->child(0), nullptr);
    EXPECT_EQ(t->child(0), nullptr);
    const std::set<KLN3_g_node*> originals{s, t, x, y, u, w};
    for (split_dimension* d : block_bonds) {
        EXPECT_TRUE(originals.count(ends(d).first));
        EXPECT_TRUE(originals.count(ends(d).second));
    }
}

TEST_F(SplitCut, KeptMarkerCarriesTheCutOffSideBack)
{
    chain();
    b->resolvable = true;
    ASSERT_EQ(split(), 3);
    auto* marker = members<KLN3_one_point_marker>(p()->resolved_list()).at(0);
    KLN3_g_node* child = marker->the_piece();
    KLN3_g_node* far = ends(ab).second == child ? static_cast<KLN3_g_node*>(a) : static_cast<KLN3_g_node*>(c);
    // The cut-off side was solved on its own and moved by (5, 0, 0).
    KLN3_set_transform_switch(globals(), KLN3_AT_NORMAL);
    KLN3_transform_3d moved;
    KLN3_find_transform(&moved, KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_vec_3d(5.0, 0.0, 0.0));
    child->geometry()->concatenate_rigid(&moved);
    far->geometry()->concatenate_rigid(&moved);
    const KLN3_vec_3d before = far->geometry()->value();
    ASSERT_FALSE(child->geometry()->coincident(KLN3_ALIAS_CENTRE, b->geometry(), KLN3_ALIAS_CENTRE));

    KLN3_compute_args args;
    args.propagate_mode = KLN3_PROPAGATE_SUPPORTS_ONLY;
    EXPECT_EQ(marker->compute(&args), 1);
    EXPECT_TRUE(child->positioned());
    const KLN3_vec_3d after = far->geometry()->value();
    EXPECT_NEAR(after.x(), before.x() - 5.0, 1e-12);
    EXPECT_TRUE(child->geometry()->coincident(KLN3_ALIAS_CENTRE, b->geometry(), KLN3_ALIAS_CENTRE));
}

TEST_F(SplitCut, PairRelationOfPointsAndPlanes)
{
    auto split = splitter();
    split_node* p1 = point(0.0);
    split_node* p2 = point(1.0);
    int out = 0, second = 0, second_type = 0;
    EXPECT_EQ(split->pair_relation(&out, nullptr, p1, p2, false, &second, &second_type, nullptr, false, 1, 1), 0);
    EXPECT_EQ(split->pair_relation(&out, nullptr, p1, p2, true, &second, &second_type, nullptr, false, 1, 1), 102);
    EXPECT_EQ(out, 3);

    // Fixed planes: perpendicular, angled, parallel.
    split_node* base = node(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir());
    split_node* wall = node(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::x_dir());
    split_node* slope = node(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 0), direction(1, 0, 1));
    split_node* roof = node(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 3), KLN3_dir_3d::z_dir());
    for (split_node* n : {base, wall, slope, roof})
        n->fixed = true;
    EXPECT_EQ(split->pair_relation(&out, nullptr, base, wall, false, &second, &second_type, nullptr, false, 2, 2),
              5);
    EXPECT_EQ(split->pair_relation(&out, nullptr, base, slope, false, &second, &second_type, nullptr, false, 2, 2),
              1);
    EXPECT_EQ(split->pair_relation(&out, nullptr, base, roof, false, &second, &second_type, nullptr, false, 2, 2),
              0);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(second_type, 4);
}

TEST_F(SplitCut, CutTests)
{
    auto split = splitter();
    // Parallel directed nodes are never cut as a pair by the base rule.
    split_node* l1 = node(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir());
    split_node* l2 = node(KLN3_GT_LINE, KLN3_vec_3d(1, 0, 0), KLN3_dir_3d::z_dir());
    l1->set_parallel_class_number(4);
    l2->set_parallel_class_number(4);
    EXPECT_FALSE(split->two_point_splittable(l1, l2));
    // An ellipse is never a one-point cut.
    split_node* e = node(KLN3_GT_ELLIPSE, KLN3_vec_3d(0, 0, 0));
    EXPECT_FALSE(split->one_point_splittable(e));
    EXPECT_TRUE(split->one_point_splittable(point(3.0)));
    // Coincident points are no pair; distinct ones are.
    split_node* q1 = point(7.0);
    split_node* q2 = point(7.0);
    split_node* q3 = point(8.0);
    EXPECT_FALSE(KLN3_split::pair_geometry_ok(q1, q2));
    EXPECT_TRUE(KLN3_split::pair_geometry_ok(q1, q3));
    // A circle is not splittable at all.
    EXPECT_FALSE(node(KLN3_GT_CIRCLE, KLN3_vec_3d(0, 0, 0))->splittable());
}

TEST_F(SplitCut, WithoutAnglesKindTable)
{
    KLN3_split_without_angles split(globals(), p(), p()->dimension_list(), p()->radius_list(),
                                    p()->unresolved_list(), p()->unknown_list(), p()->resolved_list(), &new_markers,
                                    &kept_markers, &visited);
    split_node* pt = point(0.0);
    split_node* plane_a = node(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir());
    split_node* plane_b = node(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 2), direction(1, 0, 1));
    split_node* line = node(KLN3_GT_LINE, KLN3_vec_3d(0, 2, 0), KLN3_dir_3d::x_dir());
    split_node* circle = node(KLN3_GT_CIRCLE, KLN3_vec_3d(0, 5, 0));
    EXPECT_TRUE(split.two_point_splittable(pt, plane_a));
    EXPECT_FALSE(split.two_point_splittable(plane_a, plane_b));
    EXPECT_TRUE(split.two_point_splittable(pt, line));
    EXPECT_FALSE(split.two_point_splittable(pt, circle));
    EXPECT_EQ(split.split_kind(), 1);
    EXPECT_TRUE(split.ignores_angles());
}

} // namespace
