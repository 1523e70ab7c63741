#include "kln3/nodes/d_node.h"

#include "../graph/walk_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace walk_test;

// A dimension that stands in a star with a third node.
class star_bond : public KLN3_d_node {
public:
    using KLN3_d_node::KLN3_d_node;
    KLN3_g_node* star_third_node() override { return third; }
    KLN3_g_node* third = nullptr;
};

// What the assembly library and the passes rely on from a dimension of no
// special kind.
TEST(DimensionKinds, APlainDimensionAnswersAsNoSpecialKind)
{
    graph t;
    node* a = t.point("a");
    node* b = t.point("b");
    KLN3_d_node* d = t.dim("d", a, b);
    EXPECT_EQ(d->rnv_contact_d_node(), nullptr);
    EXPECT_EQ(d->bounded_dnode(), nullptr);
    EXPECT_EQ(d->equal_d_node(), nullptr);
    EXPECT_FALSE(d->an_equal_r_node());
    EXPECT_EQ(d->array_pattern_d_node(), nullptr);
    EXPECT_EQ(static_cast<const KLN3_d_node*>(d)->array_pattern_d_node(), nullptr);
    EXPECT_FALSE(d->can_i_add());
    EXPECT_FALSE(d->ladder_bond());
    EXPECT_FALSE(d->needs_direction());
    EXPECT_FALSE(d->relative_directions_changed(a));
    KLN3_vec_3d offset;
    EXPECT_FALSE(d->effective_offset(&offset));
    EXPECT_TRUE(d->remove_duplicate_contact());
    EXPECT_FALSE(d->active_rnv_managed_duplicate());
    EXPECT_FALSE(d->managed_duplicate_type());
    EXPECT_EQ(d->n_intf_constraints(), 0);
    EXPECT_EQ(d->my_spline_constraint_d_node(), nullptr);
    EXPECT_EQ(d->my_equal_derivative_d_node(), nullptr);
    EXPECT_FALSE(d->an_offset_d_node());
    EXPECT_EQ(d->offset_d_node(), nullptr);
    EXPECT_EQ(d->equal_dimension_d_node(), nullptr);
    EXPECT_FALSE(d->implied_intersect());
    EXPECT_TRUE(d->undirectional());
    EXPECT_EQ(d->n_stars(), 0);
    EXPECT_EQ(d->fourth_gnode(), nullptr);
    EXPECT_EQ(d->third_node(), nullptr);
    EXPECT_FALSE(d->ylt_created_dnode());
    EXPECT_FALSE(d->component_of_planar_angle());
    EXPECT_FALSE(d->implied_concentric());
}

TEST(DimensionKinds, OneLineAnswers)
{
    graph t;
    node* a = t.point("a");
    node* b = t.point("b");
    node* c = t.point("c");
    auto* d = new star_bond(t.g(), &t.dimensions, 103);
    KLN3_h_node* h1 = t.half_bond(a, d);
    KLN3_h_node* h2 = t.half_bond(b, d);
    h1->set_other(h2);
    h2->set_other(h1);
    d->set_active(h1);
    // The third node of a star bond names its symmetry axis and centre.
    d->third = c;
    EXPECT_EQ(d->third_node(), c);
    EXPECT_EQ(d->symmetry_axis(), c);
    EXPECT_EQ(d->centre(), c);
    // Implied concentricity is attribute bit 0x10.
    d->set_attributes(0x10u);
    EXPECT_TRUE(d->implied_concentric());
    d->set_attributes(0x2u);
    EXPECT_FALSE(d->implied_concentric());
    EXPECT_DOUBLE_EQ(d->distance_error(5.0, 2.0), 3.0);
    EXPECT_EQ(d->find_alignment_end(h2), h2);

    // The parameter nodes of the two ends.
    KLN3_p_node* p1 = nullptr;
    KLN3_p_node* p2 = nullptr;
    EXPECT_EQ(d->find_pnodes(&p1, &p2), 0);
    param_node* q = t.parameter("q", h2);
    EXPECT_EQ(d->find_pnodes(&p1, &p2), 1);
    EXPECT_EQ(p1, nullptr);
    EXPECT_EQ(p2, q);
    param_node* p = t.parameter("p", h1);
    EXPECT_EQ(d->find_pnodes(&p1, &p2), 2);
    EXPECT_EQ(p1, p);
    EXPECT_EQ(p2, q);
}

} // namespace
