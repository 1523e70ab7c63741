#include "kln3/nodes/symmetry_pair_search.h"

#include "kln3/nodes/relation_fixture.h"
#include "kln3/nodes/symmetry_d_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Points a and o mirrored in the plane x = 0, a point m on the plane (its
// own image) and a point q at o's place.
struct mirror {
    rel::graph g;
    rel::node* a = g.point(KLN3_vec_3d(-1, 0, 0));
    rel::node* o = g.point(KLN3_vec_3d(1, 0, 0));
    rel::node* plane = g.plane(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    rel::node* m = g.point(KLN3_vec_3d(0, 1, 0));
    std::vector<KLN3_symmetric_d_node*> symmetries;

    ~mirror()
    {
        for (KLN3_symmetric_d_node* d : symmetries) {
            if (KLN3_symmetry_star* s = d->symmetry_star())
                s->erase();
            d->erase();
        }
    }
    KLN3_symmetry_star* symmetric(KLN3_g_node* e1, KLN3_g_node* e2, KLN3_g_node* about)
    {
        auto* d = new KLN3_symmetric_d_node(g.g(), nullptr, e1, e2, about, &g.d_list, nullptr);
        symmetries.push_back(d);
        d->initialise();
        return d->symmetry_star();
    }
    rel::dimension* constraint(int type, KLN3_g_node* x, KLN3_g_node* y)
    {
        rel::dimension* d = g.dim(type, x, y);
        d->set_constraint(true);
        return d;
    }
    // x and y share their centre (one centre class).
    void same_centre(rel::node* x, rel::node* y)
    {
        ++centre_classes;
        x->set_centre_class_number(centre_classes);
        y->set_centre_class_number(centre_classes);
    }
    int centre_classes = 0;
    static KLN3_g_node_stack images(std::initializer_list<KLN3_g_node*> nodes)
    {
        KLN3_g_node_stack s;
        for (KLN3_g_node* n : nodes)
            s.push(n);
        return s;
    }
    static bool holds(const KLN3_d_node_stack& s, KLN3_d_node* d)
    {
        return std::find(s.begin(), s.end(), d) != s.end();
    }
};

TEST(SymmetryPairSearch, CollectsTheConstraintsBetweenImages)
{
    mirror t;
    ASSERT_NE(t.symmetric(t.a, t.o, t.plane), nullptr);
    rel::node* q = t.g.point(KLN3_vec_3d(1, 0, 0));
    rel::node* r = t.g.point(KLN3_vec_3d(-1, 0, 0));
    // From m to a point at o's place, and from m to a point at a's place.
    t.same_centre(t.o, q);
    t.same_centre(t.a, r);
    ASSERT_TRUE(q->same_centre(t.o));
    rel::dimension* to_o = t.constraint(0, t.m, q);
    rel::dimension* to_a = t.constraint(0, t.m, r);
    // Not a constraint: not collected.
    rel::dimension* valued = t.g.dim(0, t.m, q);
    KLN3_symmetry_pair_constraints_data data;
    KLN3_symmetry_pair_search search(t.g.g());
    EXPECT_TRUE(search.search_from(t.a, mirror::images({t.m}), &data, false));
    EXPECT_EQ(data.start(), t.a);
    // At a the constraint to a's place, across the symmetry at o the one to
    // o's place.
    EXPECT_TRUE(mirror::holds(data.collected(), to_a));
    EXPECT_TRUE(mirror::holds(data.collected(), to_o));
    EXPECT_FALSE(mirror::holds(data.collected(), valued));
    EXPECT_EQ(data.collected().size(), 2);
}

TEST(SymmetryPairSearch, WithoutImagesToCarryTheWalkStopsAtTheStart)
{
    mirror t;
    t.symmetric(t.a, t.o, t.plane);
    rel::node* q = t.g.point(KLN3_vec_3d(1, 0, 0));
    t.same_centre(t.o, q);
    rel::node* off = t.g.point(KLN3_vec_3d(0.5, 1, 3));
    t.constraint(0, off, q);
    KLN3_symmetry_pair_constraints_data data;
    KLN3_symmetry_pair_search search(t.g.g());
    // A point off the plane is not its own image: nothing is carried.
    EXPECT_TRUE(search.search_from(t.a, mirror::images({off}), &data, false));
    EXPECT_EQ(data.collected().size(), 0);
}

TEST(SymmetryPairSearch, ImagesAreCarriedAcrossSymmetriesAboutTheSamePlane)
{
    mirror t;
    t.symmetric(t.a, t.o, t.plane);
    // b and c mirrored in the same plane: c is b's image.
    rel::node* b = t.g.point(KLN3_vec_3d(-2, 5, 0));
    rel::node* c = t.g.point(KLN3_vec_3d(2, 5, 0));
    KLN3_symmetry_star* bc = t.symmetric(b, c, t.plane);
    ASSERT_NE(bc, nullptr);
    rel::node* q = t.g.point(KLN3_vec_3d(1, 0, 0));
    t.same_centre(t.o, q);
    rel::dimension* u = t.constraint(0, c, q);
    KLN3_symmetry_pair_constraints_data data;
    KLN3_symmetry_pair_search search(t.g.g());
    EXPECT_TRUE(search.search_from(t.a, mirror::images({b}), &data, false));
    ASSERT_EQ(data.collected().size(), 1);
    EXPECT_EQ(data.collected()[0], u);
}

TEST(SymmetryPairSearch, AGeometryIsNeverCrossedTwice)
{
    mirror t;
    // Two symmetries between the same pair: the walk comes back to a.
    t.symmetric(t.a, t.o, t.plane);
    t.symmetric(t.a, t.o, t.plane);
    KLN3_symmetry_pair_constraints_data data;
    KLN3_symmetry_pair_search search(t.g.g());
    EXPECT_FALSE(search.search_from(t.a, mirror::images({t.m}), &data, false));
}

TEST(SymmetryPairSearch, PurelyAngularBondsAreNotFollowedByPositionalSearches)
{
    mirror t;
    KLN3_symmetry_star* s = t.symmetric(t.a, t.o, t.plane);
    for (KLN3_d_node* b : {static_cast<KLN3_d_node*>(s->act_bond()), static_cast<KLN3_d_node*>(s->oth_bond())})
        b->set_purely_angular(true);
    rel::node* q = t.g.point(KLN3_vec_3d(1, 0, 0));
    t.same_centre(t.o, q);
    t.constraint(0, t.m, q);
    KLN3_symmetry_pair_constraints_data data;
    KLN3_symmetry_pair_search search(t.g.g());
    EXPECT_TRUE(search.search_from(t.a, mirror::images({t.m}), &data, false));
    EXPECT_EQ(data.collected().size(), 0);
    // Followed again once the bonds also tie positions.
    for (KLN3_d_node* b : {static_cast<KLN3_d_node*>(s->act_bond()), static_cast<KLN3_d_node*>(s->oth_bond())})
        b->set_purely_angular(false);
    KLN3_symmetry_pair_constraints_data again;
    KLN3_symmetry_pair_search second(t.g.g());
    EXPECT_TRUE(second.search_from(t.a, mirror::images({t.m}), &again, false));
    EXPECT_EQ(again.collected().size(), 1);
}

TEST(SymmetryPairSearch, ADirectionalSearchCollectsAnglesAtParallelGeometry)
{
    mirror t;
    const double h = 1.0 / std::sqrt(2.0);
    rel::node* la = t.g.line(KLN3_vec_3d(-1, 0, 0), KLN3_vec_3d(h, h, 0));
    rel::node* lo = t.g.line(KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(-h, h, 0));
    // A line across the plane is its own image in direction.
    rel::node* lm = t.g.line(KLN3_vec_3d(0, 1, 0), KLN3_vec_3d(0, 0, 1));
    rel::node* lq = t.g.line(KLN3_vec_3d(5, 5, 5), KLN3_vec_3d(-h, h, 0));
    lo->set_parallel_class_number(7);
    lq->set_parallel_class_number(7);
    t.symmetric(la, lo, t.plane);
    rel::dimension* angle = t.constraint(1, lm, lq);
    rel::dimension* distance = t.constraint(0, lm, lq);
    KLN3_symmetry_pair_constraints_data data;
    KLN3_symmetry_pair_search search(t.g.g());
    EXPECT_TRUE(search.search_from(la, mirror::images({lm}), &data, true));
    EXPECT_TRUE(mirror::holds(data.collected(), angle));
    EXPECT_FALSE(mirror::holds(data.collected(), distance));
}

TEST(SymmetryPairSearch, OfTwoRepeatedConstraintsOneIsKept)
{
    for (bool fewer_at_o : {false, true}) {
        SCOPED_TRACE(fewer_at_o);
        mirror t;
        t.symmetric(t.a, t.o, t.plane);
        // The same distance from m to a and from m to o.
        rel::dimension* k = t.constraint(0, t.m, t.a);
        rel::dimension* u = t.constraint(0, t.m, t.o);
        if (fewer_at_o)
            t.constraint(0, t.o, t.g.point(KLN3_vec_3d(4, 4, 4)));
        KLN3_symmetry_pair_redundant_constraints_data data(k);
        KLN3_symmetry_pair_search search(t.g.g());
        EXPECT_TRUE(search.search_from(t.a, mirror::images({t.m}), &data, false));
        // With fewer freedoms left at o the constraint there is kept;
        // otherwise the earlier one.
        KLN3_d_node* kept = fewer_at_o ? static_cast<KLN3_d_node*>(u) : k;
        KLN3_d_node* other = fewer_at_o ? static_cast<KLN3_d_node*>(k) : u;
        EXPECT_EQ(data.kept(), kept);
        EXPECT_EQ(kept->active()->status(), 0);
        EXPECT_EQ(other->active()->status(), 1);
        EXPECT_EQ(other->active()->other()->status(), 1);
        const auto& implied = kept->statuses_implied();
        EXPECT_NE(std::find(implied.begin(), implied.end(), other), implied.end());
    }
}

TEST(SymmetryPairSearch, ConstraintsOfAnotherTypeAreNotRepeats)
{
    mirror t;
    t.symmetric(t.a, t.o, t.plane);
    rel::dimension* k = t.constraint(0, t.m, t.a);
    rel::dimension* u = t.constraint(6, t.m, t.o);
    KLN3_symmetry_pair_redundant_constraints_data data(k);
    KLN3_symmetry_pair_search search(t.g.g());
    EXPECT_TRUE(search.search_from(t.a, mirror::images({t.m}), &data, false));
    EXPECT_EQ(data.kept(), k);
    EXPECT_EQ(u->active()->status(), 0);
    EXPECT_EQ(k->active()->status(), 0);
}

} // namespace
