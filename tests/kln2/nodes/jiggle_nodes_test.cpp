// Jiggling geometry nodes: cycling attempt values, the limits that keep a
// point clear of its neighbours, and the kink rule of parametric curves.

#include "node_fixture.h"

#include "kln2/geometry/transform_2d.h"
#include "kln2/nodes/jiggle_nodes.h"

#include <cmath>

namespace {

using kln2_node_test::NodeTest;

QTW_vec2 where(const KLN2_g_node* n) { return n->full_geometry()->position(); }

KLN2_transform_2d translation(double x, double y) {
    KLN2_transform_2d t;
    t.set_translation(QTW_vec2(x, y));
    return t;
}

// A parametric curve with one discontinuity at parameter 0 whose tangents
// on the two sides are given.
class kinked_curve : public KLN2_geometry {
public:
    kinked_curve(QTW_vec2 left, QTW_vec2 right, KLN2_g2_globals* g2, KLN2_manager_globals* mg)
        : KLN2_geometry(4, g2, mg), left_(left), right_(right) {}
    int parametric_n_discons() const override { return 1; }
    bool discontinuity_data(int index, int side, double* t, QTW_vec2*, QTW_vec2* first, QTW_vec2*,
                            bool) const override {
        if (index != 1)
            return false;
        if (t != nullptr)
            *t = 0.0;
        if (first != nullptr)
            *first = side == 0 ? left_ : right_;
        return true;
    }

private:
    QTW_vec2 left_;
    QTW_vec2 right_;
};

class JiggleTest : public NodeTest {
protected:
    JiggleTest() { g2->transform_status = 1; }
    ~JiggleTest() override { g2->transform_status = 0; }
    KLN2_jiggle jiggle() {
        KLN2_jiggle j;
        j.rotate = true;
        j.translate = true;
        j.manager = mg;
        j.g2_globals = g2;
        return j;
    }
};

TEST_F(JiggleTest, AStackOfNodesCyclesThroughTenAttemptValues) {
    KLN2_g_node_stack stack;
    std::vector<KLN2_g_node*> nodes;
    for (int i = 0; i < 12; ++i) {
        nodes.push_back(point(1.0 + i, 2.0));
        stack.push(nodes.back());
    }
    KLN2_jiggle_nodes(stack, false);
    const KLN2_jiggle j = jiggle();
    for (int i = 0; i < 12; ++i) {
        const double x = 0.1 * ((i % 10) + 1);
        QTW_vec2 expected(1.0 + i, 2.0);
        j.jiggle_transform_about_origin(x).transform_point(expected);
        EXPECT_NEAR(where(nodes[i]).x, expected.x, 1e-12) << i;
        EXPECT_NEAR(where(nodes[i]).y, expected.y, 1e-12) << i;
    }
    // The moves differ from one attempt value to the next.
    EXPECT_GT(std::fabs(where(nodes[0]).y - 2.0 - (where(nodes[1]).y - 2.0)), 0.0);
}

TEST_F(JiggleTest, APointKeepsClearOfItsNeighboursOnACommonGeometry) {
    KLN2_g_node* p = point(0, 0);
    KLN2_g_node* q = point(0.8, 0);
    KLN2_g_node* l = line(0, 0, 1, 0);
    bond(p, l, KLN_COINCIDENT);
    bond(q, l, KLN_COINCIDENT);
    KLN2_transform_2d t = translation(0.6, 0.8);
    t.set_rotation(0.3);
    t.translation = QTW_vec2(0.6, 0.8);
    const KLN2_jiggle j = jiggle();
    ASSERT_TRUE(j.keep_point_clear(p, t));
    // Halfway to q: 0.4 of the unit translation, and nothing but it.
    EXPECT_NEAR(t.translation.x, 0.24, 1e-15);
    EXPECT_NEAR(t.translation.y, 0.32, 1e-15);
    EXPECT_EQ(t.cosang, 1.0);
    EXPECT_EQ(t.sinang, 0.0);
    // A short move is kept as it is.
    KLN2_transform_2d small = translation(0.1, 0.0);
    EXPECT_FALSE(j.keep_point_clear(p, small));
    // Neighbours in the point's own class, or along a curve, do not count.
    p->coincidence_class = 3;
    q->coincidence_class = 3;
    KLN2_transform_2d same = translation(1.0, 0.0);
    EXPECT_FALSE(j.keep_point_clear(p, same));
    KLN2_g_node* a = point(5, 5);
    KLN2_g_node* curve = of_type(4);
    bond(a, curve, KLN_COINCIDENT);
    bond(point(5.2, 5), curve, KLN_COINCIDENT);
    KLN2_transform_2d along = translation(1.0, 0.0);
    EXPECT_FALSE(j.keep_point_clear(a, along));
    // Not a point: nothing.
    EXPECT_FALSE(j.keep_point_clear(l, along));
}

TEST_F(JiggleTest, APointOnACircleLimitsTheJiggleFactor) {
    KLN2_g_node* p = point(2, 0);
    KLN2_g_node* c = circle(0, 0, 2);
    bond(p, c, KLN_COINCIDENT);
    KLN2_jiggle j = jiggle();
    ASSERT_TRUE(j.limit_point_jiggle(p, translation(0.5, 0.0)));
    EXPECT_NEAR(j.amount, 0.4, 1e-15);
    // A neighbour 0.3 away on the circle: at most 0.15.
    bond(point(2, 0.3), c, KLN_COINCIDENT);
    j.amount = 1.0;
    ASSERT_TRUE(j.limit_point_jiggle(p, translation(0.5, 0.0)));
    EXPECT_NEAR(j.amount, 0.3, 1e-12);
    // A jiggle inside the limits leaves the factor alone.
    j.amount = 1.0;
    EXPECT_FALSE(j.limit_point_jiggle(p, translation(0.1, 0.0)));
    EXPECT_EQ(j.amount, 1.0);
}

TEST_F(JiggleTest, APointAtAKinkMovesAlongTheKinkDirection) {
    KLN2_g_node* p = point(0, 0);
    KLN2_g_node* curve = keep(new kinked_curve(QTW_vec2(1, 0), QTW_vec2(0, 1), g2, mg));
    KLN2_d_node* on = bond(p, curve, KLN_COINCIDENT);
    QTW_vec2 k;
    ASSERT_EQ(p->find_kink_bond(&k), on);
    EXPECT_NEAR(k.x, -std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(k.y, std::sqrt(0.5), 1e-15);
    // Smooth curves have no kink, two kinks are no single kink.
    KLN2_g_node* smooth = keep(new kinked_curve(QTW_vec2(1, 0), QTW_vec2(2, 0), g2, mg));
    KLN2_g_node* s = point(0, 0);
    bond(s, smooth, KLN_COINCIDENT);
    EXPECT_EQ(s->find_kink_bond(&k), nullptr);
    bond(p, keep(new kinked_curve(QTW_vec2(0, 1), QTW_vec2(1, 0), g2, mg)), KLN_COINCIDENT);
    EXPECT_EQ(p->find_kink_bond(&k), nullptr);
}

TEST_F(JiggleTest, AKinkAgainstTheTranslationReversesIt) {
    // The kink direction is chosen opposite to the jiggle's translation.
    KLN2_jiggle j = jiggle();
    const KLN2_transform_2d plain = j.jiggle_transform_about_origin(0.3);
    const QTW_vec2 u = plain.translation.normalised();
    KLN2_g_node* p = point(0, 0);
    // right - left = -u with left = u, right = 0 ... use left u, right -u:
    // the change is -2u, direction -u.
    bond(p, keep(new kinked_curve(u, -1.0 * u, g2, mg)), KLN_COINCIDENT);
    const KLN2_transform_2d t = KLN2_jiggle_node_transform_at_origin(j, p, 0.3, nullptr, nullptr, nullptr);
    EXPECT_NEAR(t.translation.x, -plain.translation.x, 1e-15);
    EXPECT_NEAR(t.translation.y, -plain.translation.y, 1e-15);
    // The same kink direction along the translation keeps it.
    KLN2_g_node* r = point(0, 0);
    bond(r, keep(new kinked_curve(-1.0 * u, u, g2, mg)), KLN_COINCIDENT);
    const KLN2_transform_2d kept = KLN2_jiggle_node_transform_at_origin(j, r, 0.3, nullptr, nullptr, nullptr);
    EXPECT_NEAR(kept.translation.x, plain.translation.x, 1e-15);
    EXPECT_NEAR(kept.cosang, plain.cosang, 1e-15);
}

} // namespace
