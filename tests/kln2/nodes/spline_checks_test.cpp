// Spline nodes: their items, clamped ends, ends on a node and mirror images
// of two splines about an axis.

#include "node_fixture.h"

#include "kln2/geometry/spline.h"
#include "kln2/nodes/spline_g_node.h"
#include "kln2_types.h"

namespace {

using kln2_node_test::NodeTest;

// A symmetry member bond (internal kind 37) naming its axis line.
class member_bond : public KLN2_d_node {
public:
    member_bond(KLN2_g_node* a, KLN2_g_node* b, KLN2_g_node* axis, KLN2_node_list* list)
        : KLN2_d_node(nullptr, a, b, list, 37), axis_(axis) {}
    KLN2_g_node* named_line_node() const override { return axis_; }

private:
    KLN2_g_node* axis_;
};

class SplineCheckTest : public NodeTest {
protected:
    // A cubic spline node over five control points along x, clamped at both
    // ends (knots 0 0 0 0 1 2 2 2 2) or with uniform knots 0 to 8.
    KLN2_spline_g_node* cubic(bool clamped, std::vector<KLN2_g_node*>* items) {
        const QTW_vec2 pts[5] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}};
        const double clamped_knots[9] = {0, 0, 0, 0, 1, 2, 2, 2, 2};
        const double uniform_knots[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        auto* s = new KLN2_spline(nullptr, g2, mg);
        s->rebuild(false, false, 4, 5, pts, nullptr, clamped ? clamped_knots : uniform_knots, true);
        auto* node = new KLN2_spline_g_node(s, system->unknown_list, counts, mg);
        for (const QTW_vec2& p : pts) {
            KLN2_g_node* item = point(p.x, p.y);
            item->coincidence_class = ++next_class;
            node->add_control_point(item);
            if (items != nullptr)
                items->push_back(item);
        }
        return node;
    }
    // A spline node over a straight two-point spline with the given items.
    KLN2_spline_g_node* two_point(std::initializer_list<KLN2_g_node*> items) {
        const QTW_vec2 pts[2] = {{0, 0}, {1, 0}};
        const double knots[4] = {0, 0, 1, 1};
        auto* s = new KLN2_spline(nullptr, g2, mg);
        s->rebuild(false, false, 2, 2, pts, nullptr, knots, true);
        auto* node = new KLN2_spline_g_node(s, system->unknown_list, counts, mg);
        for (KLN2_g_node* item : items)
            node->add_control_point(item);
        return node;
    }
    KLN2_g_node* classed_point(double x, double y) {
        KLN2_g_node* p = point(x, y);
        p->coincidence_class = ++next_class;
        return p;
    }
    int next_class = 0;
};

TEST_F(SplineCheckTest, ClampedEnds) {
    KLN2_spline_g_node* clamped = cubic(true, nullptr);
    EXPECT_TRUE(clamped->is_clamped_at(0, 0.0));
    EXPECT_FALSE(clamped->is_clamped_at(0, 1.0));
    EXPECT_TRUE(clamped->is_clamped_at(5, 2.0));
    EXPECT_FALSE(clamped->is_clamped_at(3, 2.0));
    KLN2_spline_g_node* uniform = cubic(false, nullptr);
    EXPECT_FALSE(uniform->is_clamped_at(0, 0.0));
}

TEST_F(SplineCheckTest, ItemsAreControlPointsUnlessBothInterpolate) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_g_node* c = point(2, 0);
    KLN2_spline_g_node* s = two_point({a, b});
    KLN2_spline_g_node* t = two_point({a, b});
    s->add_interpolation_condition(1, c);
    EXPECT_EQ(s->n_items(nullptr), 1);
    EXPECT_EQ(s->n_items(t), 2);  // t does not interpolate
    const KLN2_interp_condition* cond = nullptr;
    EXPECT_EQ(s->item_node(0, &cond, nullptr, false), c);
    ASSERT_NE(cond, nullptr);
    EXPECT_EQ(cond->itype(), 1);
    EXPECT_EQ(s->item_node(1, &cond, t, false), b);
    EXPECT_EQ(cond, nullptr);
    EXPECT_EQ(s->item_node(2, &cond, t, false), nullptr);
    EXPECT_EQ(s->item_node(-1, &cond, t, false), nullptr);
    int index = 0;
    EXPECT_TRUE(s->control_point_index(b, &index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(s->control_point_index(c, &index));
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(s->interpolation_point_index(c, false, &index));
    EXPECT_EQ(index, 0);
}

TEST_F(SplineCheckTest, EndOnANodeNeedsTwoItemsThereAndAClampedEnd) {
    std::vector<KLN2_g_node*> items;
    KLN2_spline_g_node* s = cubic(true, &items);
    KLN2_g_node* x = point(0, 0);
    x->coincidence_class = ++next_class;
    EXPECT_FALSE(s->spline_end_on(x));
    // The first item alone is not enough.
    items[0]->coincidence_class = x->coincidence_class;
    EXPECT_FALSE(s->spline_end_on(x));
    items[1]->coincidence_class = x->coincidence_class;
    EXPECT_TRUE(s->spline_end_on(x));
    // The last two items, through coincident bonds.
    KLN2_g_node* y = classed_point(4, 0);
    bond(items[4], y, KLN_COINCIDENT);
    bond(items[3], y, KLN_COINCIDENT);
    EXPECT_TRUE(s->spline_end_on(y));
    // Not clamped: no end lies on a node.
    std::vector<KLN2_g_node*> loose;
    KLN2_spline_g_node* u = cubic(false, &loose);
    loose[0]->coincidence_class = x->coincidence_class;
    loose[1]->coincidence_class = x->coincidence_class;
    EXPECT_FALSE(u->spline_end_on(x));
    // A node that is no spline.
    EXPECT_FALSE(x->spline_end_on(loose[0]));
}

TEST_F(SplineCheckTest, MirrorImagesAboutAnAxis) {
    KLN2_g_node* axis = line(0, 0, 0, 1);
    axis->coincidence_class = ++next_class;
    // a1 and b1 mirror each other through a member bond; m lies on the axis
    // and serves both splines.
    KLN2_g_node* a1 = classed_point(-1, 0);
    KLN2_g_node* b1 = classed_point(1, 0);
    KLN2_g_node* m = classed_point(0, 2);
    KLN2_g_node* m_twin = classed_point(0, 2);
    m_twin->coincidence_class = m->coincidence_class;
    bond(m, axis, KLN_COINCIDENT);
    KLN2_spline_g_node* s1 = two_point({a1, m});
    KLN2_spline_g_node* s2 = two_point({b1, m_twin});
    EXPECT_FALSE(KLN2_splines_mirror_about(s1, s2, axis));
    new member_bond(a1, b1, axis, system->d_node_list);
    EXPECT_TRUE(KLN2_splines_mirror_about(s1, s2, axis));
    // A member bond about another axis does not serve.
    KLN2_g_node* other_axis = line(5, 0, 0, 1);
    other_axis->coincidence_class = ++next_class;
    KLN2_g_node* a3 = classed_point(-2, 0);
    KLN2_g_node* b3 = classed_point(2, 0);
    new member_bond(a3, b3, other_axis, system->d_node_list);
    EXPECT_FALSE(KLN2_splines_mirror_about(two_point({a3, m}), two_point({b3, m_twin}), axis));
    // Different item counts fail at once; so does a node that is no spline.
    EXPECT_FALSE(KLN2_splines_mirror_about(s1, two_point({b1}), axis));
    EXPECT_FALSE(KLN2_splines_mirror_about(s1, axis, axis));
    // An interpolating spline against a control-point spline compares the
    // control points; two interpolating splines compare their conditions,
    // whose types must agree.
    s1->add_interpolation_condition(1, a1);
    EXPECT_TRUE(KLN2_splines_mirror_about(s1, s2, axis));
    s2->add_interpolation_condition(2, b1);
    EXPECT_FALSE(KLN2_splines_mirror_about(s1, s2, axis));
}

TEST_F(SplineCheckTest, SelfSymmetryByKind) {
    KLN2_g_node* axis = line(0, 0, 0, 1);
    axis->coincidence_class = ++next_class;
    axis->direction_class = 3;
    KLN2_g_node* across = line(0, 0, 1, 0);
    across->direction_class = -3;
    KLN2_g_node* along = line(1, 0, 0, 1);
    along->direction_class = 3;
    KLN2_g_node* on = classed_point(0, 1);
    bond(on, axis, KLN_COINCIDENT);
    KLN2_g_node* off = classed_point(1, 1);
    KLN2_g_node* centred = circle(0, 0, 1);
    bond(centred, on, KLN_CONCENTRIC)->kind_mask = 2;
    KLN2_g_node* beside = circle(3, 0, 1);
    struct row {
        KLN2_g_node* node;
        bool expected;
    };
    const row rows[] = {{across, true}, {along, false}, {axis, true},     {on, true},
                        {off, false},   {centred, true}, {beside, false}};
    for (const row& r : rows) {
        KLN2_g_node* found = nullptr;
        EXPECT_EQ(r.node->is_self_symmetric_about(axis, nullptr, &found), r.expected);
        if (r.node->geometry_type() != 1) {
            EXPECT_EQ(found != nullptr, r.expected);
        }
    }
}

} // namespace
