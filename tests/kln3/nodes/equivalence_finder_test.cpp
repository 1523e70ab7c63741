#include "kln3/nodes/equivalence_finder.h"

#include "kln3/geometry/geometry.h"
#include "kln3/nodes/relation_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

using rel::graph;

std::set<KLN3_g_node*> found(KLN3_equivalence_finder& f, KLN3_g_node* n)
{
    KLN3_g_node_ptr_stack out;
    f.find(n, &out);
    std::set<KLN3_g_node*> s;
    for (int i = 0; i < out.size(); ++i)
        s.insert(out[static_cast<std::uint64_t>(i)]);
    EXPECT_EQ(static_cast<int>(s.size()), out.size());
    return s;
}

// Every candidate that the finder accepts, has a key for and finds
// equivalent, by testing every pair.
std::set<KLN3_g_node*> brute_force(KLN3_equivalence_finder& f, KLN3_g_node* n, const std::vector<KLN3_g_node*>& all)
{
    std::set<KLN3_g_node*> s;
    double k = 0.0;
    for (KLN3_g_node* c : all)
        if (f.accepts(c) && f.key(c, &k) && f.equivalent(n, c))
            s.insert(c);
    return s;
}

TEST(EquivalenceFinders, DirectionFinderAgreesWithPairwiseTests)
{
    graph g;
    std::mt19937 rng(20261218);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const double tiny = 0.1 * g.g().resnor();
    std::vector<KLN3_g_node*> all;
    for (int i = 0; i < 25; ++i) {
        const KLN3_vec_3d d(u(rng), u(rng), u(rng));
        const KLN3_vec_3d o = d * KLN3_vec_3d(0.3, -0.2, 1.0);
        all.push_back(g.line(KLN3_vec_3d(i, 0, 0), d));
        all.push_back(g.line(KLN3_vec_3d(0, i, 0), d * -1.0));
        all.push_back(g.plane(KLN3_vec_3d(0, 0, i), d + o * (tiny / o.length() * d.length())));
        all.push_back(g.point(KLN3_vec_3d(i, i, 0)));
    }
    KLN3_direction_finder f(g.g());
    EXPECT_FALSE(f.prepared());
    f.prepare(all);
    EXPECT_TRUE(f.prepared());
    EXPECT_EQ(f.count(), 75);  // the points are not directed
    for (int i = 1; i < f.count(); ++i)
        EXPECT_LE(f.entry_at(i - 1).key, f.entry_at(i).key);
    int groups_of_three = 0;
    for (KLN3_g_node* n : all) {
        const std::set<KLN3_g_node*> s = found(f, n);
        EXPECT_EQ(s, brute_force(f, n, all));
        if (n->directed()) {
            EXPECT_TRUE(s.count(n));
            groups_of_three += s.size() == 3 ? 1 : 0;
        } else {
            EXPECT_TRUE(s.empty());
        }
    }
    EXPECT_EQ(groups_of_three, 75);
    // Preparing again changes nothing.
    f.prepare({g.line()});
    EXPECT_EQ(f.count(), 75);
}

TEST(EquivalenceFinders, AnswerOrderAndEmptyFinder)
{
    graph g;
    KLN3_direction_finder empty(g.g());
    empty.prepare({g.point(), g.point(KLN3_vec_3d(1, 0, 0))});
    EXPECT_EQ(empty.count(), 0);
    EXPECT_TRUE(found(empty, g.line()).empty());

    // Three parallel lines with keys a little apart: the first collected
    // (scanning down from the query's key, then up) ends on top of the
    // stack.
    KLN3_direction_finder f(g.g());
    const double e = 0.2 * g.g().resnor();
    rel::node* b = g.line(KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(e, 0, -1));
    rel::node* a = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1));
    rel::node* c = g.line(KLN3_vec_3d(2, 0, 0), KLN3_vec_3d(0, e, 1));
    f.prepare({a, b, c});
    KLN3_g_node_ptr_stack out;
    f.find(a, &out);
    ASSERT_EQ(out.size(), 3);
    std::vector<KLN3_g_node*> order;
    KLN3_g_node* n = nullptr;
    while (out.pop(&n))
        order.push_back(n);
    std::vector<KLN3_g_node*> expected;
    int lo = -1;
    double ka = 0.0;
    f.key(a, &ka);
    for (int i = 0; i < f.count(); ++i)
        if (f.entry_at(i).key <= ka)
            lo = i;
    ASSERT_GT(lo, 0);
    ASSERT_LT(lo, 2);
    for (int i = lo; i >= 0; --i)
        expected.push_back(f.entry_at(i).node);
    for (int i = lo + 1; i < f.count(); ++i)
        expected.push_back(f.entry_at(i).node);
    EXPECT_EQ(order, expected);
}

TEST(EquivalenceFinders, PointPairFinderFindsPointsOnOneLineThroughTheBase)
{
    graph g;
    rel::node* base = g.point(KLN3_vec_3d(1, 1, 1));
    rel::node* at_base = g.point(KLN3_vec_3d(1, 1, 1));
    rel::node* p1 = g.point(KLN3_vec_3d(2, 2, 1));
    rel::node* p2 = g.point(KLN3_vec_3d(4, 4, 1));
    rel::node* behind = g.point(KLN3_vec_3d(-2, -2, 1));
    rel::node* off = g.point(KLN3_vec_3d(2, 3, 1));
    rel::node* line = g.line(KLN3_vec_3d(3, 3, 1));
    KLN3_pp_dir_finder f(g.g(), base, 0);
    double k = 0.0;
    EXPECT_FALSE(f.key(at_base, &k));
    EXPECT_FALSE(f.key(line, &k));
    f.prepare({at_base, p1, p2, behind, off, line});
    EXPECT_EQ(f.count(), 4);
    EXPECT_EQ(found(f, p1), (std::set<KLN3_g_node*>{p1, p2, behind}));
    EXPECT_EQ(found(f, off), (std::set<KLN3_g_node*>{off}));
    EXPECT_TRUE(found(f, at_base).empty());
}

TEST(EquivalenceFinders, PointPairDirectionsAreKeptPerIdentityClass)
{
    graph g;
    rel::node* base = g.point();
    rel::node* p = g.point(KLN3_vec_3d(1, 0, 0));
    rel::node* q = g.point(KLN3_vec_3d(0, 1, 0));
    p->initialise_classes();
    ASSERT_NE(p->identity_class(), nullptr);
    KLN3_pp_dir_finder f(g.g(), base, 8);
    f.prepare({p, q});
    KLN3_dir_3d d;
    ASSERT_TRUE(f.direction(p, &d));
    EXPECT_NEAR(d.x(), 1.0, 1e-15);
    // The direction of p's class was kept: moving p does not change it.
    p->geom()->position = KLN3_vec_3d(0, 0, 1);
    ASSERT_TRUE(f.direction(p, &d));
    EXPECT_NEAR(d.x(), 1.0, 1e-15);
    // A node without a class is read afresh every time.
    ASSERT_TRUE(f.direction(q, &d));
    EXPECT_NEAR(d.y(), 1.0, 1e-15);
    q->geom()->position = KLN3_vec_3d(0, 0, 1);
    ASSERT_TRUE(f.direction(q, &d));
    EXPECT_NEAR(d.z(), 1.0, 1e-15);
}

TEST(EquivalenceFinders, SymmetryFinderFindsMirrorImages)
{
    graph g;
    rel::node* mirror = g.plane(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1));
    rel::node* a = g.point(KLN3_vec_3d(1, 2, 3));
    rel::node* a_image = g.point(KLN3_vec_3d(1, 2, -3));
    rel::node* not_image = g.point(KLN3_vec_3d(1, 2, -3.5));
    rel::node* l = g.line(KLN3_vec_3d(0, 5, 1), KLN3_vec_3d(1, 0, 1));
    rel::node* l_image = g.line(KLN3_vec_3d(0, 5, -1), KLN3_vec_3d(1, 0, -1));
    rel::node* e = g.add(KLN3_GT_ELLIPSE, KLN3_vec_3d(0, 0, 2));
    rel::node* e_image = g.add(KLN3_GT_ELLIPSE, KLN3_vec_3d(0, 0, -2));
    KLN3_symmetry_finder f(mirror);
    double k = 0.0;
    ASSERT_TRUE(f.key(a, &k));
    EXPECT_NEAR(k, std::sqrt(14.0), 1e-12);
    ASSERT_TRUE(f.key(l, &k));
    EXPECT_NEAR(k, std::sqrt(25.0 + 0.5), 1e-12);
    EXPECT_FALSE(f.accepts(e));
    f.prepare({a, a_image, not_image, l, l_image, e, e_image});
    EXPECT_EQ(f.count(), 5);
    EXPECT_EQ(found(f, a), (std::set<KLN3_g_node*>{a_image}));
    EXPECT_EQ(found(f, l), (std::set<KLN3_g_node*>{l_image}));
    EXPECT_TRUE(found(f, e).empty());
    // A point never mirrors a line, whatever the key.
    EXPECT_FALSE(f.equivalent(a, l));
}

} // namespace
