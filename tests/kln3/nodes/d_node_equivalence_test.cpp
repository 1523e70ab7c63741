#include "kln3/nodes/d_node.h"

#include "kln3/nodes/relation_fixture.h"

#include <gtest/gtest.h>

namespace {

using rel::graph;

TEST(EquivalenceBonds, HalfBondsApplyToTheComponentTheirDimensionMeasures)
{
    graph g;
    rel::node* circle = g.circle();
    rel::node* p = g.point();
    rel::dimension* d = g.dim(0, circle, p);
    KLN3_h_node* at_circle = graph::end_at(d, circle);
    EXPECT_EQ(at_circle->applies_to(), 195);
    EXPECT_EQ(graph::end_at(d, p)->applies_to(), 32);
    // The value is cached until it is reset.
    d->aliases[circle] = KLN3_ALIAS_CENTRE;
    EXPECT_EQ(at_circle->applies_to(), 195);
    at_circle->reset_applies_to();
    EXPECT_EQ(at_circle->applies_to(), 65);
    // The original component is kept once worked out.
    EXPECT_EQ(at_circle->original_applies_to(), 65);
    d->aliases[circle] = KLN3_ALIAS_NONE;
    EXPECT_EQ(at_circle->original_applies_to(), 65);
    // An angle applies to the direction.
    rel::dimension* angle = g.dim(1, circle, g.line());
    EXPECT_EQ(angle->active()->applies_to(), 1);
    EXPECT_EQ(angle->active()->original_applies_to(), 1);
    EXPECT_EQ(angle->active_applies_to(), 1);
    // How the node is dimensioned to, by that component.
    EXPECT_EQ(angle->active()->dim_to(), 3);
    EXPECT_EQ(graph::end_at(d, p)->dim_to(), 0);
}

TEST(EquivalenceBonds, CoincidentPointsNeedTheSameCentreOrIdentity)
{
    graph g;
    rel::node* a = g.point();
    rel::node* b = g.point();
    rel::dimension* plain = g.dim(6, a, b);
    EXPECT_FALSE(plain->includes_equivalence(32));
    EXPECT_FALSE(plain->correct_includes_equivalence(32));
    // A coincidence of like ends proposes the point, which the stricter
    // test then refuses.
    EXPECT_EQ(plain->equivalence_constraining(), 0);
    rel::dimension* sc = g.dim(6, a, b, graph::same_centre);
    EXPECT_TRUE(sc->includes_equivalence(32));
    EXPECT_TRUE(sc->correct_includes_equivalence(32));
    EXPECT_TRUE(sc->equivalence());
    EXPECT_EQ(sc->equivalence_constraining(), 32);
    // A minimum distance is never the same centre nor an identity.
    rel::dimension* minimum = g.dim(6, a, b, graph::same_centre | graph::identity);
    minimum->is_minimum = true;
    EXPECT_FALSE(minimum->includes_equivalence(32));
    EXPECT_FALSE(minimum->includes_equivalence(2));
    EXPECT_FALSE(minimum->coincident());
    // A dependence is never an equivalence.
    EXPECT_FALSE(g.dim(15, a, b, graph::same_centre)->includes_equivalence(32));
}

TEST(EquivalenceBonds, ConcentricCylindersShareTheirAxisAndSizeOnlyWithEqualRadii)
{
    graph g;
    rel::node* a = g.add(KLN3_GT_CYLINDER);
    rel::node* b = g.add(KLN3_GT_CYLINDER, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 2.0);
    rel::dimension* d = g.dim(2, a, b);
    EXPECT_TRUE(d->includes_equivalence(65));
    EXPECT_FALSE(d->includes_equivalence(67));
    EXPECT_FALSE(d->correct_includes_equivalence(67));
    EXPECT_EQ(d->equivalence_constraining(), 0);  // 66 proposed, refused without equal radii
    // Measured on the axes, the dimension is an equivalence of the axis.
    rel::dimension* axes = g.dim(2, a, b);
    axes->aliases[a] = axes->aliases[b] = KLN3_ALIAS_CENTRE;
    EXPECT_TRUE(axes->correct_includes_equivalence(65));
    EXPECT_FALSE(axes->correct_includes_equivalence(67));
    EXPECT_EQ(axes->equivalence_constraining(), 64);
    a->geom()->set_size_class(0, 4);
    b->geom()->set_size_class(0, 4);
    EXPECT_TRUE(a->equal_radius(b));
    EXPECT_TRUE(d->includes_equivalence(67));
    EXPECT_TRUE(d->correct_includes_equivalence(67));
    EXPECT_EQ(d->equivalence_constraining(), 66);
}

TEST(EquivalenceBonds, ParallelPlanesShareTheirDirectionOnly)
{
    graph g;
    rel::node* a = g.plane();
    rel::node* b = g.plane(KLN3_vec_3d(0, 0, 5));
    rel::dimension* d = g.dim(4, a, b);
    EXPECT_TRUE(d->includes_equivalence(1));
    EXPECT_TRUE(d->correct_includes_equivalence(1));
    EXPECT_FALSE(d->includes_equivalence(129));
    EXPECT_EQ(d->equivalence_constraining(), 1);
    // Between a plane and a point the parallel does not make an equivalence.
    EXPECT_FALSE(g.dim(4, a, g.point())->includes_equivalence(1));
    // Identical planes: 129 by both tests; the stricter one while
    // pre-processing even when the ends apply to other components.
    rel::dimension* id = g.dim(0, a, b, graph::identity);
    EXPECT_TRUE(id->includes_equivalence(129));
    EXPECT_FALSE(id->correct_includes_equivalence(129));
    g.preprocessing(true);
    EXPECT_TRUE(id->correct_includes_equivalence(129));
    EXPECT_TRUE(id->includes_rnv_equivalence(129));
    g.preprocessing(false);
    // The assembly library takes a distance between planes as one plane.
    EXPECT_TRUE(g.dim(0, a, b)->includes_rnv_equivalence(129));
}

TEST(EquivalenceBonds, IdentityOfTwoCurvesOfDifferentComponents)
{
    graph g;
    rel::node* planar = g.add(KLN3_GT_PARAMETRIC_CURVE);
    planar->geom()->add_bits(0x10000);
    rel::node* spline = g.add(KLN3_GT_SPLINE_CURVE);
    rel::dimension* d = g.dim(6, planar, spline, graph::identity);
    EXPECT_EQ(d->active()->applies_to(), 2177);
    EXPECT_EQ(d->active()->other()->applies_to(), 2048);
    EXPECT_TRUE(d->correct_includes_equivalence(2048));
    EXPECT_FALSE(d->correct_includes_equivalence(2177));
    EXPECT_EQ(d->equivalence_constraining(), 2048);
}

TEST(EquivalenceBonds, CirclesAndToriByTheirClasses)
{
    graph g;
    rel::node* a = g.circle();
    rel::node* b = g.circle();
    g.partition->m_tables[0]->set_update_mode(KLN3_TT_STATUS_ACTIVE);
    a->create_new_type_classes();
    b->create_new_type_classes();
    rel::dimension* coi = g.dim(6, a, b);
    EXPECT_FALSE(coi->includes_equivalence(195));
    a->merge_type_classes(195, b);
    EXPECT_TRUE(a->same_circle_class(b));
    EXPECT_TRUE(coi->includes_equivalence(195));
    EXPECT_FALSE(coi->correct_includes_equivalence(195));  // applies to 195, not to the planes
    rel::dimension* identity = g.dim(6, a, b, graph::identity);
    EXPECT_TRUE(identity->correct_includes_equivalence(195));
    EXPECT_TRUE(identity->equivalence());
    // Coincident planes of the circles.
    rel::dimension* planes = g.dim(6, a, b);
    planes->aliases[a] = planes->aliases[b] = KLN3_ALIAS_PLANE;
    EXPECT_TRUE(planes->correct_includes_equivalence(195));
    EXPECT_TRUE(planes->correct_includes_equivalence(129));
    // The direction bit is kept for parallels only.
    EXPECT_EQ(planes->equivalence_constraining(), 128);
}

TEST(EquivalenceBonds, UnbreakableParallelNeedsAnImpliedParallelOfTheSameCentre)
{
    struct implied : rel::dimension {
        using rel::dimension::dimension;
        bool implied_parallel() override { return true; }
    };
    graph g;
    auto* d = new implied(g.g(), &g.d_list, 4);
    g.dnodes.push_back(d);
    EXPECT_FALSE(d->unbreakable_parallel());
    d->set_attributes(graph::same_centre);
    EXPECT_TRUE(d->unbreakable_parallel());
    EXPECT_FALSE(g.dim(4, g.line(), g.line(), graph::same_centre)->unbreakable_parallel());
}

} // namespace
