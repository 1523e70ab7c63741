// Placement codes of a node from the bonds that hold it.

#include "node_fixture.h"

#include "kln2/geometry/dimension.h"
#include "kln2/geometry/dimension_data.h"
#include "kln2/geometry/dimension_pair_triple.h"
#include "kln2/nodes/bond_codes.h"
#include "kln2_types.h"

namespace {

using kln2_node_test::NodeTest;

// A distance that belongs to an equal group with the given key.
class equal_member : public KLN2_d_node {
public:
    equal_member(KLN2_g_node* a, KLN2_g_node* b, int key, KLN2_node_list* list)
        : KLN2_d_node(nullptr, a, b, list, KLN_DISTANCE), key_(key) {}
    KLN2_d_node* stored_d_node() const override { return const_cast<equal_member*>(this); }
    int equal_group_key() const override { return key_; }

private:
    int key_;
};

// A dimension node that takes two equations.
class two_equations : public KLN2_d_node {
public:
    two_equations(KLN2_g_node* a, KLN2_g_node* b, int type, KLN2_node_list* list)
        : KLN2_d_node(nullptr, a, b, list, type) {}
    int equation_count() const override { return 2; }
};

class PlacementCodeTest : public NodeTest {
protected:
    // The pair solvers of this build support no combination: a code that
    // reaches a solver answers -1, one that handles the case itself 0.
    static constexpr int solver_code = -1;
    std::uint8_t out_flag = 1;
};

TEST_F(PlacementCodeTest, OneBondByDimensionType) {
    struct row {
        int type;
        int expected;
    };
    const row rows[] = {{KLN_DISTANCE, solver_code}, {KLN_COINCIDENT, solver_code}, {KLN_TANGENT, solver_code},
                        {KLN_RADIUS, 0},             {KLN_IDENTICAL, 0},            {44, solver_code},
                        {43, 0},                     {61, solver_code},             {63, 0}};
    for (const row& r : rows) {
        KLN2_g_node* p = point(0, 0);
        KLN2_g_node* q = point(1, 0);
        KLN2_d_node* d = bond(p, q, r.type);
        EXPECT_EQ(d->first_h->placement_code_one(&out_flag), r.expected) << "type " << r.type;
    }
}

TEST_F(PlacementCodeTest, CountDispatch) {
    // No bonds, and bonds of kinds that do not place, give 0.
    KLN2_g_node* p = point(0, 0);
    EXPECT_EQ(p->bond_count_placement_code(&out_flag), 0);
    for (int type : {12, 15, 24, 25, 30, 35, 41, 42, 43, 46, 51, 53, 57, 61, 62, 63})
        bond(p, point(1, 1), type);
    EXPECT_EQ(p->bond_count_placement_code(&out_flag), 0);
    // One radius bond counts and answers its own code; one distance more
    // goes to the two-bond solver.
    bond(p, circle(0, 0, 1), KLN_RADIUS);
    EXPECT_EQ(p->bond_count_placement_code(&out_flag), 0);
    bond(p, point(2, 0), KLN_DISTANCE);
    EXPECT_EQ(p->bond_count_placement_code(&out_flag), solver_code);
    // Four bonds of a point: the four-bond code (no pairs picked: 0); of a
    // line: -1. Five bonds: -1.
    bond(p, point(3, 0), KLN_DISTANCE);
    bond(p, point(4, 0), KLN_DISTANCE);
    EXPECT_EQ(p->bond_count_placement_code(&out_flag), 0);
    KLN2_g_node* l = line(0, 0, 1, 0);
    for (int i = 0; i < 4; ++i)
        bond(l, point(i, 1), KLN_DISTANCE);
    EXPECT_EQ(l->bond_count_placement_code(&out_flag), -1);
    bond(p, point(5, 0), KLN_DISTANCE);
    EXPECT_EQ(p->bond_count_placement_code(&out_flag), -1);
    EXPECT_EQ(out_flag, 1);
}

TEST_F(PlacementCodeTest, RadiusDrivenCircleWhoseBondsUseItsFreedoms) {
    KLN2_g_node* c = circle(0, 0, 1);
    c->freedom_count = 3;
    ASSERT_TRUE(c->radius_driven_circle());
    KLN2_d_node* a = new two_equations(c, point(1, 0), KLN_COINCIDENT, system->d_node_list);
    KLN2_d_node* b = bond(c, line(0, 2, 1, 0), KLN_TANGENT);
    EXPECT_EQ(a->first_h->placement_code_two(b->first_h, true, &out_flag), 0);
    EXPECT_EQ(out_flag, 1);
    // A far curve of class 3 clears the caller's flag.
    KLN2_g_node* curve = of_type(4);
    KLN2_d_node* to_curve = bond(c, curve, KLN_TANGENT);
    EXPECT_EQ(a->first_h->placement_code_two(to_curve->first_h, true, &out_flag), 0);
    EXPECT_EQ(out_flag, 0);
    // A far node of an internal kind is not supported.
    KLN2_d_node* to_internal = bond(c, of_type(11), KLN_TANGENT);
    EXPECT_EQ(a->first_h->placement_code_two(to_internal->first_h, true, &out_flag), -1);
    // Freedoms not used up: the general or the circle code, both solvers.
    KLN2_d_node* plain = bond(c, point(0, 1), KLN_COINCIDENT);
    EXPECT_EQ(plain->first_h->placement_code_two(b->first_h, true, &out_flag), solver_code);
    EXPECT_EQ(plain->first_h->placement_code_two(b->first_h, false, &out_flag), solver_code);
}

TEST_F(PlacementCodeTest, ThreeBondsByNodeKind) {
    // A point equally far from two points 3 apart and at a distance from a
    // line: two pairs go to the solver.
    KLN2_g_node* x = point(0, 5);
    auto* ea = new equal_member(x, point(0, 0), 4, system->d_node_list);
    auto* eb = new equal_member(x, point(3, 0), 4, system->d_node_list);
    KLN2_d_node* to_line = new KLN2_d_node(new KLN2_dimension(KLN_DISTANCE, 2.5), x, line(0, 7, 1, 0),
                                           system->d_node_list, KLN_DISTANCE);
    EXPECT_EQ(to_line->first_h->placement_code_three(ea->first_h, eb->first_h, &out_flag), solver_code);
    // Only one equal-group member among the three: no pairs, code 0.
    KLN2_g_node* y = point(0, 5);
    auto* one = new equal_member(y, point(0, 0), 4, system->d_node_list);
    KLN2_d_node* plain = bond(y, point(3, 0), KLN_DISTANCE);
    KLN2_d_node* further = bond(y, line(0, 7, 1, 0), KLN_DISTANCE);
    EXPECT_EQ(one->first_h->placement_code_three(plain->first_h, further->first_h, &out_flag), 0);
    // A line held by three bonds is not supported; neither is a circle
    // that is not radius-driven.
    KLN2_g_node* l = line(0, 0, 1, 0);
    KLN2_d_node* l1 = bond(l, point(0, 1), KLN_DISTANCE);
    KLN2_d_node* l2 = bond(l, point(1, 1), KLN_DISTANCE);
    KLN2_d_node* l3 = bond(l, point(2, 1), KLN_DISTANCE);
    EXPECT_EQ(l1->first_h->placement_code_three(l2->first_h, l3->first_h, &out_flag), -1);
    KLN2_g_node* c = circle(0, 0, 1);
    KLN2_d_node* c1 = bond(c, point(0, 1), KLN_COINCIDENT);
    KLN2_d_node* c2 = bond(c, point(1, 0), KLN_COINCIDENT);
    KLN2_d_node* c3 = bond(c, point(-1, 0), KLN_COINCIDENT);
    EXPECT_EQ(c1->first_h->placement_code_three(c2->first_h, c3->first_h, &out_flag), -1);
    c->freedom_count = 3;
    for (KLN2_d_node* d : {c1, c2, c3})
        d->freedom_usage = 0;
    ASSERT_TRUE(c->radius_driven_circle());
    EXPECT_EQ(c1->first_h->placement_code_three(c2->first_h, c3->first_h, &out_flag), solver_code);
}

TEST_F(PlacementCodeTest, PointsTogetherSettleTheFurtherBondsSide) {
    // The two points coincide: only the further bond (to a line along x
    // through (0, 7)) places; its side follows where the point lies along
    // the line's direction.
    struct row {
        double x;
        int side;
        bool flipped;
    };
    const row rows[] = {{2.0, 0, false}, {-2.0, 1, true}};
    for (const row& r : rows) {
        KLN2_g_node* x = point(r.x, 5);
        auto* ea = new equal_member(x, point(1, 0), 4, system->d_node_list);
        auto* eb = new equal_member(x, point(1, 0), 4, system->d_node_list);
        KLN2_d_node* to_line = bond(x, line(0, 7, 1, 0), KLN_DISTANCE);
        ASSERT_NE(to_line->data, nullptr);
        to_line->data->set_end_side(1 - r.side, true, 0);
        EXPECT_EQ(to_line->first_h->placement_code_three(ea->first_h, eb->first_h, &out_flag), 0);
        EXPECT_EQ(to_line->data->end_side(0), r.side);
        EXPECT_EQ(to_line->data->end_side(1), r.side);
        EXPECT_EQ((to_line->data->flags() & KLN2_dimension_data::FLIPPED) != 0, r.flipped);
    }
}

TEST_F(PlacementCodeTest, TripleModes) {
    KLN2_g_node* p = point(0, 0);
    KLN2_g_node* q = point(1, 0);
    KLN2_d_node* d = bond(p, q, KLN_DISTANCE);
    KLN2_dimension_pair_triple triple(2, &out_flag);
    EXPECT_EQ(triple.first_switch, 1);
    EXPECT_EQ(triple.second_switch, 1);
    // Two empty pairs are not supported.
    EXPECT_EQ(triple.solve(), -1);
    EXPECT_EQ(KLN2_two_bond_code(d->first_h, d->second_h(), 0, nullptr, &out_flag), solver_code);
    EXPECT_EQ(KLN2_one_bond_code(d->first_h, 0, nullptr, &out_flag), solver_code);
}

} // namespace
