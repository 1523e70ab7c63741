// The oriented direction rule and the orientation clusters it feeds.

#include "node_fixture.h"

#include "kln2/geometry/dimension_data.h"
#include "kln2/nodes/orientation_rule.h"
#include "kln2/reduce/orientation_state.h"
#include "kln2_types.h"

namespace {

using kln2_node_test::NodeTest;

class OrientationTest : public NodeTest {
protected:
    OrientationTest() : state(&made), rule(system, &state) {}

    KLN2_d_node* settled_tangent(KLN2_g_node* line_node, KLN2_g_node* circle_node, bool side) {
        KLN2_d_node* d = bond(line_node, circle_node, KLN_TANGENT);
        d->data->set_flags(0x40u | (side ? 0x10u : 0u));
        return d;
    }
    // The alignment recorded between a and b by the rule (0 when none).
    int recorded(KLN2_g_node* a, KLN2_g_node* b) {
        int alignment = 0;
        made.for_each([&](KLN2_node* n) {
            KLN2_d_node* d = n->as_d_node();
            if (d->type == KLN_PARALLEL && d->first_node == a && d->second_node == b)
                alignment = d->end_alignment(0);
            return 0;
        });
        return alignment;
    }

    KLN2_temp_d_node_list made;
    KLN2_orientation_rule_state state;
    KLN2_orientation_rule rule;
};

TEST_F(OrientationTest, StateJoinsClustersAndReportsContradictions) {
    KLN2_g_node* a = line(0, 0, 1, 0);
    KLN2_g_node* b = line(0, 1, 1, 0);
    KLN2_g_node* c = line(0, 2, 1, 0);
    bool contradiction = false;
    EXPECT_TRUE(state.imply_oriented_direction(a, b, true, true, &contradiction));
    EXPECT_TRUE(state.imply_oriented_direction(b, c, true, false, &contradiction));
    EXPECT_FALSE(contradiction);
    EXPECT_TRUE(state.same_cluster(a, c));
    // a and c are opposite through b: asking for that again changes nothing.
    EXPECT_FALSE(state.imply_oriented_direction(c, a, true, false, &contradiction));
    EXPECT_FALSE(contradiction);
    EXPECT_EQ(state.created(), 2);
    // The other orientation contradicts; the relation is still made.
    EXPECT_TRUE(state.imply_oriented_direction(a, c, true, true, &contradiction));
    EXPECT_TRUE(contradiction);
    EXPECT_EQ(state.created(), 3);
    EXPECT_EQ(recorded(a, b), 1);
    EXPECT_EQ(recorded(b, c), 2);
}

TEST_F(OrientationTest, NothingToDoAnswersFalse) {
    EXPECT_FALSE(rule.run());
    EXPECT_TRUE(made.empty());
}

TEST_F(OrientationTest, LinesTangentToOneCircle) {
    KLN2_g_node* c = circle(0, 0, 1);
    KLN2_g_node* n = line(0, 1, 1, 0);
    KLN2_g_node* m = line(0, -1, 1, 0);
    KLN2_g_node* p = line(1, 0, 0, 1);
    n->line_class = m->line_class = 4;
    p->line_class = 5;  // another line class: never paired
    settled_tangent(n, c, true);
    settled_tangent(m, c, true);
    settled_tangent(p, c, false);
    counts->settled_tangents = 3;
    EXPECT_TRUE(rule.run());
    // Equal side bits: opposite orientation.
    EXPECT_EQ(recorded(n, m) != 0 ? recorded(n, m) : recorded(m, n), 2);
    EXPECT_EQ(recorded(n, p) + recorded(p, n) + recorded(m, p) + recorded(p, m), 0);
    // A second run finds the relation known.
    EXPECT_FALSE(rule.run());
}

TEST_F(OrientationTest, ContradictingTangentsAreNotResolvable) {
    KLN2_g_node* c = circle(0, 0, 1);
    KLN2_g_node* n = line(0, 1, 1, 0);
    KLN2_g_node* m = line(0, -1, 1, 0);
    n->line_class = m->line_class = 4;
    settled_tangent(n, c, true);
    settled_tangent(m, c, false);  // opposite sides: same orientation
    counts->settled_tangents = 2;
    bool contradiction = false;
    state.imply_oriented_direction(n, m, true, false, &contradiction);
    EXPECT_TRUE(rule.run());
    EXPECT_EQ(n->status, KLN2_s_node::NOT_RESOLVABLE);
    EXPECT_EQ(m->status, KLN2_s_node::NOT_RESOLVABLE);
}

TEST_F(OrientationTest, SymmetricLinesAboutParallelOrPerpendicularAxes) {
    struct row {
        int axis_class;  // relative to the lines' class 3
        bool side;
        bool relates;
        int alignment;
    };
    const row rows[] = {{3, true, true, 1}, {3, false, true, 2}, {-3, true, true, 2}, {8, true, false, 0}};
    for (const row& r : rows) {
        KLN2_g_node* a = line(0, 1, 1, 0);
        KLN2_g_node* b = line(0, -1, 1, 0);
        KLN2_g_node* x = line(0, 0, 1, 0);
        a->direction_class = b->direction_class = 3;
        x->direction_class = r.axis_class;
        auto* s = new KLN2_symmetric_d_node(nullptr, a, b, x, system->d_node_list);
        s->side = r.side;
        s->data->set_flags(0x40u);
        counts->symmetrics = 1;
        KLN2_temp_d_node_list out;
        KLN2_orientation_rule_state fresh(&out);
        KLN2_orientation_rule rule_run(system, &fresh);
        EXPECT_EQ(rule_run.run(), r.relates) << r.axis_class;
        int alignment = 0;
        out.for_each([&](KLN2_node* n) {
            alignment = n->as_d_node()->end_alignment(0);
            return 0;
        });
        EXPECT_EQ(alignment, r.alignment) << r.axis_class << r.side;
        s->remove_and_delete();
    }
}

} // namespace
