#include "kln3/analysis/known_angle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graph_fakes.h"
#include "small_stack.h"

namespace {

constexpr int parallel = 4;
constexpr int perpendicular = 5;

// Two lines a (class 1) and b (class 2) with a planar angle between their
// classes about an axis geometry of class 3; a carries a perpendicular
// dimension to n1 and b one to n2, both of class 3.
class KnownAngle : public ::testing::Test {
protected:
    fake_graph graph;
    KLN3_perpendicular_table table{8};
    fake_g_node* a = graph.line(KLN3_dir_3d::x_dir(), 1);
    fake_g_node* b = graph.line(unit(0.5, std::sqrt(0.75), 0), 2);
    fake_g_node* n1 = graph.line(KLN3_dir_3d::z_dir(), 3);
    fake_g_node* n2 = graph.line(KLN3_dir_3d::z_dir(), 3);
    fake_g_node* end1 = graph.line(KLN3_dir_3d::x_dir(), 1);
    fake_g_node* end2 = graph.line(unit(0.5, std::sqrt(0.75), 0), 2);
    fake_g_node* axis_geometry = graph.line(KLN3_dir_3d::z_dir(), 3);
    fake_d_node* planar_angle = nullptr;
    KLN3_dir_3d axis = KLN3_dir_3d::y_dir();

    void SetUp() override
    {
        // The planar angle's first end is paired with b, so the ends swap.
        planar_angle = graph.join(60, end2, end1);
        planar_angle->axis = axis_geometry;
        table.set_planar_angle(1, 2, planar_angle);
        graph.join(perpendicular, a, n1);
        graph.join(perpendicular, n2, b);
    }

    bool known(bool computed_only = true)
    {
        return table.known_angle_between<fake_g_node, fake_d_node, fake_h_node>(a, b, &axis, computed_only);
    }
};

TEST_F(KnownAngle, CommonNormalGivesTheAxis)
{
    ASSERT_TRUE(known());
    EXPECT_EQ(axis.z(), 1.0);
    // The normal against the planar angle's axis: the axis is reversed.
    axis_geometry->sense = -1;
    ASSERT_TRUE(known());
    EXPECT_EQ(axis.z(), -1.0);
    // b against its end of the planar angle counts likewise.
    axis_geometry->sense = 1;
    end2->sense = -1;
    ASSERT_TRUE(known());
    EXPECT_EQ(axis.z(), -1.0);
    // An open sense: not known, the axis not written.
    end2->sense = 0;
    axis = KLN3_dir_3d::y_dir();
    EXPECT_FALSE(known());
    EXPECT_EQ(axis.y(), 1.0);
}

TEST_F(KnownAngle, ConfigurationsThatDoNotFit)
{
    fake_g_node* a2 = graph.line(KLN3_dir_3d::x_dir(), 1);
    EXPECT_FALSE((table.known_angle_between<fake_g_node, fake_d_node, fake_h_node>(a, a2, &axis, true)));
    fake_g_node* unclassed = graph.line(KLN3_dir_3d::x_dir(), 0);
    EXPECT_FALSE((table.known_angle_between<fake_g_node, fake_d_node, fake_h_node>(a, unclassed, &axis, true)));
    planar_angle->planar_angle_valid = false;
    EXPECT_FALSE(known());
    planar_angle->planar_angle_valid = true;
    table.reset_planar_angle(1, 2);
    EXPECT_FALSE(known());
    table.set_planar_angle(1, 2, planar_angle);
    // Normals that are not parallel: no common normal.
    n2->geom.set_parallel_class(4);
    EXPECT_FALSE(known());
}

TEST_F(KnownAngle, PartnersByTheirState)
{
    // Computed-only ignores a partner not yet computed.
    n1->is_computed = false;
    EXPECT_FALSE(known(true));
    // Otherwise partners not yet resolved are collected, resolved ones ignored.
    EXPECT_FALSE(known(false));
    n1->is_resolved = false;
    n2->is_resolved = false;
    EXPECT_TRUE(known(false));
}

TEST_F(KnownAngle, ReachesPartnersThroughActiveParallelsOnly)
{
    // a's perpendicular partner moves to the far end of a chain of parallels.
    fake_graph& g = graph;
    a->bonds->list()->head()->erase();
    fake_g_node* near = g.line(KLN3_dir_3d::x_dir(), 1);
    fake_g_node* far = g.line(KLN3_dir_3d::x_dir(), 1);
    fake_d_node* first_link = g.join(parallel, a, near);
    g.join(parallel, near, far);
    g.join(perpendicular, far, n1);
    EXPECT_TRUE(known());
    // A passive parallel is not followed.
    first_link->first->passify();
    EXPECT_FALSE(known());
    first_link->first->activate();
    // Nor is a perpendicular dimension walked as a path.
    fake_g_node* beyond = g.line(KLN3_dir_3d::y_dir(), 5);
    g.join(perpendicular, a, beyond);
    EXPECT_TRUE(known());
}

// A chain of many parallel dimensions before the normal, searched on a
// thread with a small stack: the walk keeps its path on the heap.
TEST_F(KnownAngle, LongChainOnASmallStack)
{
    a->bonds->list()->head()->erase();
    fake_g_node* previous = a;
    for (int k = 0; k < 5000; ++k) {
        fake_g_node* next = graph.line(KLN3_dir_3d::x_dir(), 1);
        graph.join(parallel, previous, next);
        previous = next;
    }
    graph.join(perpendicular, previous, n1);
    bool answer = false;
    ASSERT_TRUE(run_on_small_stack([&] { answer = known(); }, 128 * 1024));
    EXPECT_TRUE(answer);
    EXPECT_EQ(axis.z(), 1.0);
}

// The search visits each geometry once, in depth-first order, and never
// goes back along the bond it came by.
TEST(ActiveSearch, DepthFirstOnceEach)
{
    fake_graph graph;
    fake_g_node* r = graph.line(KLN3_dir_3d::x_dir(), 1);
    fake_g_node* p = graph.line(KLN3_dir_3d::x_dir(), 1);
    fake_g_node* q = graph.line(KLN3_dir_3d::x_dir(), 1);
    fake_g_node* s = graph.line(KLN3_dir_3d::x_dir(), 1);
    graph.join(parallel, r, q);  // r's list: p then q (heads first)
    graph.join(parallel, r, p);
    graph.join(parallel, p, s);
    graph.join(parallel, s, q);  // a cycle back to q
    struct order_filter {
        std::vector<fake_g_node*> seen;
        bool visit(fake_g_node* n)
        {
            seen.push_back(n);
            return true;
        }
        bool follow(fake_h_node*) const { return true; }
        bool finished() const { return seen.size() >= 10; }
    } filter;
    {
        KLN3_flagged<fake_g_node*> visited(r->globals());
        KLN3_active_search<fake_g_node, fake_h_node>(r, filter, visited);
        EXPECT_TRUE(visited.contains(s));
    }
    EXPECT_EQ(filter.seen, (std::vector<fake_g_node*>{r, p, s, q}));
    EXPECT_EQ(r->flags().word(0) | s->flags().word(0), 0u);  // marks cleared
}

} // namespace
