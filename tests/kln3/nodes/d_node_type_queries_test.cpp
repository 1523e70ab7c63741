#include "kln3/nodes/d_node.h"

#include "kln3/analysis/equal_size.h"
#include "../graph/walk_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace walk_test;

// A dimension whose minimum kind and equal-size excitation the test sets.
class query_dim : public dimension {
public:
    using dimension::dimension;
    bool minimum() override { return is_minimum; }
    bool dormant() override { return is_dormant; }
    bool rigid() override { return is_rigid; }
    bool is_rigid = false;
    bool between_rigid() override { return is_between_rigid; }
    bool is_between_rigid = false;
    // The dimension's own answers, not the walk fixture's.
    bool to_circumference(KLN3_g_node* g) override { return KLN3_d_node::to_circumference(g); }
    bool coplanar() override { return KLN3_d_node::coplanar(); }
};

struct queries {
    graph gr;
    node* g(const char* name, int type) { return gr.geometry_node(name, static_cast<KLN3_geometry_type>(type)); }
    query_dim* dim(int type, KLN3_basic_g_node* a, KLN3_basic_g_node* b, unsigned attributes = 0)
    {
        auto* d = new query_dim(gr.g(), &gr.dimensions, type, "d");
        KLN3_h_node* h1 = gr.half_bond(a, d);
        KLN3_h_node* h2 = gr.half_bond(b, d);
        h1->set_other(h2);
        h2->set_other(h1);
        d->set_active(h1);
        d->set_attributes(attributes);
        return d;
    }
};

constexpr int point = 0, line = 1, circle = 2, ellipse = 3, plane = 4, cylinder = 5, sphere = 6, torus = 7,
              cone = 8, sweep = 12, spin = 13;

TEST(DimensionQueries, ComponentsAnEndIsMeasuredTo)
{
    queries t;
    node* p = t.g("p", point);
    node* q = t.g("q", plane);
    node* c = t.g("c", circle);
    node* far = t.gr.geometry_node("far", KLN3_GT_LINE, KLN3_vec_3d(5, 5, 5), KLN3_vec_3d(1, 0, 0));
    struct row {
        node* first;
        node* second;
        unsigned attributes;
        node* asked;
        bool centre, exterior, on_plane;
    };
    const row rows[] = {
        // No component bits: the centre.
        {p, q, 0u, p, true, false, false},
        // A plane end dimensioned to its plane: centre and plane.
        {p, q, 0x100000u, q, true, false, true},
        // A circle end dimensioned to its plane: the plane only.
        {c, q, 0x10000u, c, false, false, true},
        // The whole geometry.
        {c, q, 0x20000u, c, false, true, false},
        // Another combination counts neither as the whole nor the plane.
        {c, q, 0x30000u, c, false, false, false},
        // Not an end of the dimension.
        {p, q, 0x220000u, far, false, false, false},
    };
    for (const row& r : rows) {
        query_dim* d = t.dim(0, r.first, r.second, r.attributes);
        SCOPED_TRACE(r.attributes);
        EXPECT_EQ(d->to_centre(r.asked), r.centre);
        EXPECT_EQ(d->to_exterior(r.asked), r.exterior);
        EXPECT_EQ(d->to_circumference(r.asked), r.exterior);
        EXPECT_EQ(d->to_plane(r.asked), r.on_plane);
    }
}

TEST(DimensionQueries, KindPredicatesByTypeAttributesAndEnds)
{
    queries t;
    node* c1 = t.g("c1", circle);
    node* c2 = t.g("c2", circle);
    node* tor = t.g("t", torus);
    node* l = t.g("l", line);
    node* s = t.g("s", sphere);
    node* cyl = t.g("cyl", cylinder);
    node* q1 = t.g("q1", plane);
    node* q2 = t.g("q2", plane);
    node* k = t.g("k", cone);

    query_dim* coi = t.dim(6, c1, c2);
    EXPECT_TRUE(coi->constraint());
    EXPECT_TRUE(coi->reflexive());
    EXPECT_TRUE(coi->circle_circle_coi());
    EXPECT_TRUE(coi->equivalent_circle_circle_coi());
    EXPECT_TRUE(coi->incidence());
    EXPECT_TRUE(coi->same_radius());

    query_dim* circle_torus = t.dim(6, c1, tor);
    EXPECT_FALSE(circle_torus->circle_circle_coi());
    EXPECT_TRUE(circle_torus->equivalent_circle_circle_coi());

    // A minimum coincidence is not a constraint, not coincident, not an
    // incidence, but still coincident_or_concentric.
    query_dim* minimum = t.dim(6, c1, c2);
    minimum->is_minimum = true;
    EXPECT_FALSE(minimum->constraint());
    EXPECT_FALSE(minimum->coincident());
    EXPECT_FALSE(minimum->incidence());
    EXPECT_TRUE(minimum->coincident_or_concentric());

    query_dim* perp = t.dim(5, l, l);
    EXPECT_TRUE(perp->constraint());
    EXPECT_FALSE(perp->reflexive());
    EXPECT_FALSE(t.dim(0, l, s)->constraint());
    EXPECT_FALSE(t.dim(1, l, l)->constraint());

    // Effective coincidences, in either order.
    EXPECT_TRUE(t.dim(6, s, l)->effective_coi());
    EXPECT_TRUE(t.dim(6, q1, cyl)->effective_coi());
    EXPECT_TRUE(t.dim(6, s, cyl)->effective_coi());
    EXPECT_FALSE(t.dim(6, l, l)->effective_coi());
    EXPECT_FALSE(t.dim(7, l, s)->effective_coi());

    // A circle and a sphere do not share a radius.
    EXPECT_FALSE(t.dim(6, s, c1)->same_radius());
    EXPECT_TRUE(t.dim(6, s, s)->same_radius());

    // A cone coincident whole with another.
    EXPECT_TRUE(t.dim(6, k, k, 0x1u)->cone_cone_coincident());
    EXPECT_FALSE(t.dim(6, c1, k, 0x1u)->cone_cone_coincident());

    // Both planes: distanced for the assembly frustum when a distance or a
    // whole identity.
    EXPECT_TRUE(t.dim(0, q1, q2)->distanced_for_ylt());
    EXPECT_TRUE(t.dim(4, q1, q2, 0x1u)->distanced_for_ylt());
    EXPECT_FALSE(t.dim(4, q1, q2)->distanced_for_ylt());
    EXPECT_FALSE(t.dim(0, q1, l)->distanced_for_ylt());
    // Distanced needs the plane-position bit at both ends.
    EXPECT_TRUE(t.dim(4, q1, q2, 0x1u)->distanced());
    EXPECT_FALSE(t.dim(4, q1, l, 0x1u)->distanced());

    // Planar coincidence: coincident, no plane end, both ends applying to
    // their planes.
    const auto to_planes = [](query_dim* d) {
        for (KLN3_h_node* h : {d->active(), d->active()->other()}) {
            static_cast<bond_end*>(h)->code = 129;
            h->reset_applies_to();
        }
        return d;
    };
    EXPECT_FALSE(t.dim(6, c1, c2)->planar_coincident());
    EXPECT_TRUE(to_planes(t.dim(6, c1, c2))->planar_coincident());
    EXPECT_FALSE(to_planes(t.dim(6, c1, q1))->planar_coincident());
    EXPECT_FALSE(to_planes(t.dim(7, c1, c2))->planar_coincident());

    // Directed distance between two nodes with the same centre type.
    EXPECT_TRUE(t.dim(102, c1, c2)->offset_centre());
    EXPECT_FALSE(t.dim(0, c1, c2)->offset_centre());
    EXPECT_TRUE(t.dim(101, q1, q2)->coplanar());

    // In parallel with a coincidence of the same two circle-like nodes.
    query_dim* tangent = t.dim(7, c1, tor);
    EXPECT_TRUE(tangent->in_parallel_with_equivalent_circle_circle_coi());
    EXPECT_FALSE(circle_torus->in_parallel_with_equivalent_circle_circle_coi());
    EXPECT_FALSE(t.dim(7, c2, s)->in_parallel_with_equivalent_circle_circle_coi());

    // Provisional bonds.
    EXPECT_TRUE(t.dim(14, l, l)->a_provisional_bond());
    EXPECT_TRUE(t.dim(62, l, l)->a_provisional_bond());
    EXPECT_FALSE(t.dim(55, l, l)->a_provisional_bond());
}

TEST(DimensionQueries, SameAndEquivalentTypes)
{
    queries t;
    node* a = t.g("a", point);
    node* b = t.g("b", point);
    query_dim* both = t.dim(0, a, b, 0x80u);
    EXPECT_TRUE(both->same_type(6));
    EXPECT_TRUE(both->same_type(2));
    EXPECT_FALSE(both->same_type(7));
    query_dim* coi = t.dim(6, a, b);
    EXPECT_TRUE(both->same_type(coi));
    EXPECT_FALSE(t.dim(0, a, b)->same_type(coi));
    EXPECT_TRUE(t.dim(0, a, b)->same_type(t.dim(0, b, a)));

    query_dim* tangent = t.dim(7, a, b);
    EXPECT_TRUE(tangent->equivalent_to_type(0));
    EXPECT_TRUE(tangent->equivalent_to_type(100));
    EXPECT_FALSE(t.dim(1, a, b)->equivalent_to_type(0));
    EXPECT_TRUE(t.dim(0, a, b)->equivalent_to_type(7));
    EXPECT_FALSE(t.dim(0, a, b)->equivalent_to_type(100));
}

TEST(DimensionQueries, SpecialCoincidencesByEndTypes)
{
    queries t;
    node* a = t.g("a", point);
    const struct {
        int first, second;
        bool special;
    } rows[] = {
        {circle, ellipse, false}, {cone, circle, true},  {sweep, sweep, true}, {line, cone, true},
        {line, circle, false},    {circle, plane, true}, {spin, circle, true}, {point, point, false},
    };
    query_dim* coi = t.dim(6, a, a);
    for (const auto& r : rows) {
        node* x = t.g("x", r.first);
        node* y = t.g("y", r.second);
        EXPECT_EQ(coi->special_constraint(x, y), r.special) << r.first << " " << r.second;
    }
    // Only for coincidences, except rigidity and the spine kinds.
    node* c = t.g("c", circle);
    node* q = t.g("q", plane);
    EXPECT_FALSE(t.dim(7, a, a)->special_constraint(c, q));
    EXPECT_TRUE(t.dim(125, a, a)->special_constraint(a, a));
    EXPECT_TRUE(t.dim(53, a, a)->special_constraint(a, a));
}

TEST(DimensionQueries, BondKinds)
{
    queries t;
    node* p = t.g("p", point);
    node* c = t.g("c", circle);
    const struct {
        int type;
        node* first;
        unsigned attributes;
        bool minimum;
        bool expected[10];
    } rows[] = {
        {0, p, 0x1u, false, {true, false, false, true, true, true, true, true, true, false}},
        {0, p, 0x1u, true, {false, false, false, false, false, false, false, false, false, false}},
        {0, p, 0x2u, false, {false, true, false, true, false, false, false, false, false, false}},
        {0, c, 0x2u, false, {false, true, false, false, false, false, false, false, false, false}},
        {4, p, 0u, false, {false, false, true, false, false, false, false, false, false, false}},
        {53, p, 0u, false, {false, false, false, false, true, false, false, false, false, false}},
    };
    for (const auto& r : rows) {
        query_dim* d = t.dim(r.type, r.first, p, r.attributes);
        d->is_minimum = r.minimum;
        for (int kind = 0; kind < 10; ++kind)
            EXPECT_EQ(d->am_i(static_cast<KLN3_bond_type>(kind)), r.expected[kind])
                << "type " << r.type << " attributes " << r.attributes << " kind " << kind;
    }
}

// An equal size whose excitation the test sets.
class excited_size : public KLN3_equal_size {
public:
    using KLN3_equal_size::KLN3_equal_size;
    int type_class_excitation(int* out, int) override
    {
        out[0] = 0;
        out[1] = second;
        return count;
    }
    int count = 0;
    int second = 0;
};

TEST(DimensionQueries, Excitation)
{
    queries t;
    node* a = t.g("a", point);
    node* b = t.g("b", point);
    query_dim* d = t.dim(0, a, b);
    EXPECT_TRUE(d->exciting());
    EXPECT_EQ(d->excitation_int(0), 6);
    d->is_dormant = true;
    EXPECT_EQ(d->excitation_int(0), 0);
    d->is_dormant = false;
    d->is_rigid = true;
    EXPECT_FALSE(d->exciting());
    d->is_rigid = false;
    EXPECT_FALSE(t.dim(15, a, b)->exciting());
    EXPECT_FALSE(t.dim(124, a, b)->exciting());

    // With an equal size: by the group's excitation.
    auto* size = t.gr.equal_size<excited_size>("size");
    KLN3_hes_node* link = t.gr.link(size, d);
    EXPECT_FALSE(d->exciting());
    const struct {
        int count, second, expected;
    } rows[] = {{0, 4, 3}, {-1, 2, 3}, {2, 2, 4}, {2, 4, 6}, {2, 1, 3}};
    for (const auto& r : rows) {
        size->count = r.count;
        size->second = r.second;
        EXPECT_EQ(d->excitation_int(0), r.expected) << r.count << " " << r.second;
    }
    // Defining the equal size: its defining link, or between rigid.
    EXPECT_FALSE(d->defining_equal_size());
    link->set_defining(true);
    EXPECT_TRUE(d->defining_equal_size());
    link->set_defining(false);
    EXPECT_FALSE(d->defining_equal_size());
    d->is_between_rigid = true;
    EXPECT_TRUE(d->defining_equal_size());

    // Without an equal size and not exciting: 3 while the type classes of
    // the ends are not there.
    query_dim* rigid = t.dim(0, a, b);
    rigid->is_rigid = true;
    EXPECT_EQ(rigid->excitation_int(0), 3);
}

TEST(DimensionQueries, MergingConstrainedStates)
{
    const struct {
        int s, t, merged;
    } rows[] = {
        {0, 3, 3}, {0, 5, 5}, {1, 2, 2}, {1, 3, 5}, {1, 5, 5}, {1, 1, 1}, {1, 0, 1}, {2, 2, 5}, {2, 1, 2},
        {4, 3, 5}, {4, 0, 4}, {3, 0, 3}, {3, 3, 3}, {3, 1, 5}, {3, 4, 5}, {6, 1, 6}, {5, 0, 5},
    };
    for (const auto& r : rows)
        EXPECT_EQ(KLN3_merge_constrained_states(r.s, r.t), r.merged) << r.s << " " << r.t;
}

TEST(DimensionQueries, InformationCoincidenceTypes)
{
    const struct {
        int first, second;
        bool allowed;
    } rows[] = {{0, 14, true}, {14, 0, false}, {10, 14, true}, {9, 14, true}, {2, 14, true}, {1, 14, false},
                {0, 4, false}};
    for (const auto& r : rows)
        EXPECT_EQ(KLN3_info_coi_types(static_cast<KLN3_geometry_type>(r.first),
                                      static_cast<KLN3_geometry_type>(r.second)),
                  r.allowed)
            << r.first << " " << r.second;
}

TEST(DimensionQueries, CentresCoincideThroughOneSetOrAConcentricBond)
{
    queries t;
    node* a = t.g("a", point);
    node* b = t.g("b", point);
    // Same place, no set, no bond.
    EXPECT_FALSE(KLN3_centres_coincide(t.gr.g(), a, b));
    // Both held by one set.
    set_node* s = t.gr.rigid_set("s", {a, b});
    EXPECT_TRUE(KLN3_centres_coincide(t.gr.g(), a, b));
    // Two different sets.
    set_node* other = t.gr.rigid_set("o", {});
    b->in_set = other;
    EXPECT_FALSE(KLN3_centres_coincide(t.gr.g(), a, b));
    // A concentric bond between them; not when it is a minimum.
    query_dim* bond = t.dim(2, a, b);
    bond->is_minimum = true;
    EXPECT_FALSE(KLN3_centres_coincide(t.gr.g(), a, b));
    bond->is_minimum = false;
    EXPECT_TRUE(KLN3_centres_coincide(t.gr.g(), a, b));
    (void)s;
}

TEST(DimensionQueries, ChainDistancesNeedThePointOrderOption)
{
    queries t;
    node* p = t.g("p", point);
    node* l = t.g("l", line);
    node* q = t.g("q", plane);
    t.gr.g().set_option2(30080, 1);  // no point order on curves
    EXPECT_FALSE(t.dim(0, p, l)->can_be_chain_distance());
    t.gr.g().set_option2(30080, 0);  // strict point order
    ASSERT_TRUE(t.gr.g().settings().point_order_on_curve());
    EXPECT_TRUE(t.dim(0, p, l)->can_be_chain_distance());
    EXPECT_TRUE(t.dim(7, l, p)->can_be_chain_distance());
    EXPECT_FALSE(t.dim(1, p, l)->can_be_chain_distance());
    // A plane end (applies-to 129) is no chain member.
    EXPECT_FALSE(t.dim(0, p, q)->can_be_chain_distance());
}

} // namespace
