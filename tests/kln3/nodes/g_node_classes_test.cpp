#include "kln3/nodes/g_node.h"

#include "kln3/analysis/type_class.h"
#include "kln3/geometry/dimension_type.h"
#include "kln3/nodes/relation_fixture.h"
#include "kln3/solve/preproc.h"

#include <gtest/gtest.h>

namespace {

using rel::graph;

TEST(NodeClasses, InitialisingTwiceChangesNothing)
{
    graph g;
    rel::node* l = g.line();
    l->initialise_classes();
    KLN3_same_centre_node* sc = l->same_centre_node();
    KLN3_identity_node* id = l->identity_node();
    KLN3_parallel_node* par = l->parallel_node();
    KLN3_type_class* dir = l->direction_class();
    ASSERT_NE(sc, nullptr);
    ASSERT_NE(id, nullptr);
    ASSERT_NE(par, nullptr);
    ASSERT_NE(dir, nullptr);
    l->initialise_classes();
    EXPECT_EQ(l->same_centre_node(), sc);
    EXPECT_EQ(l->identity_node(), id);
    EXPECT_EQ(l->parallel_node(), par);
    EXPECT_EQ(l->direction_class(), dir);
    // A point gets no parallel class.
    rel::node* p = g.point();
    p->initialise_classes();
    EXPECT_EQ(p->parallel_node(), nullptr);
    EXPECT_NE(p->point_class(), nullptr);
}

TEST(NodeClasses, LeavingClasses)
{
    graph g;
    rel::node* a = g.line();
    rel::node* b = g.line();
    a->initialise_classes();
    b->initialise_classes();
    a->merge_type_classes(65, b);
    ASSERT_TRUE(a->same_line_class(b));
    a->erase_classes();
    EXPECT_EQ(a->same_centre_node(), nullptr);
    EXPECT_EQ(a->parallel_node(), nullptr);
    EXPECT_EQ(a->line_class(), nullptr);
    EXPECT_FALSE(a->same_line_class(b));
    EXPECT_NE(b->line_class(), nullptr);
    EXPECT_NE(a->type_nodes(0), nullptr);  // the holders stay
    a->delete_type_nodes();
    for (int tt = 0; tt < KLN3_N_TT_TYPES; ++tt)
        EXPECT_EQ(a->type_nodes(tt), nullptr) << tt;
    // A node without geometry keeps what it has.
    rel::node* none = g.add(KLN3_GT_UNKNOWN);
    KLN3_type_nodes* holder = none->type_nodes(0);
    none->remove_from_type_classes();
    none->delete_type_nodes();
    EXPECT_EQ(none->type_nodes(0), holder);
    // The local holder on demand.
    rel::node* c = g.point();
    c->delete_local_type_nodes();
    EXPECT_EQ(c->type_nodes(5), nullptr);
    c->create_local_type_nodes();
    EXPECT_NE(c->type_nodes(5), nullptr);
}

TEST(NodeClasses, SizeClassesAndClassNumbers)
{
    graph g;
    rel::node* c = g.circle();
    rel::node* d = g.circle();
    EXPECT_FALSE(c->same_radius_class(c));  // no number, not even with itself
    EXPECT_TRUE(c->equal_radius(c));
    c->geom()->set_size_class(0, 7);
    d->geom()->set_size_class(0, 7);
    EXPECT_TRUE(c->same_radius_class(d));
    EXPECT_FALSE(c->same_minor_radius_class(d));
    c->geom()->set_centre_class(3);
    c->geom()->set_identity_class(4);
    c->geom()->set_parallel_class(5);
    EXPECT_EQ(c->equivalence_class_number(static_cast<dimension_type>(2)), 3);
    EXPECT_EQ(c->equivalence_class_number(static_cast<dimension_type>(116)), 4);
    EXPECT_EQ(c->equivalence_class_number(static_cast<dimension_type>(4)), 5);
    EXPECT_EQ(c->equivalence_class_number(static_cast<dimension_type>(6)), 0);
    c->set_equivalence_class_number(KLN3_GC_DIRECTION, 12);
    EXPECT_EQ(c->equivalence_class_number(KLN3_GC_DIRECTION), 12);
    c->set_equivalence_class_number(KLN3_GC_AXIS, 13);  // no number kept for 64
    EXPECT_EQ(c->equivalence_class_number(64, KLN3_current_tt_type(g.g())), 0);
    // Copied to another geometry.
    rel::node* e = g.circle();
    c->set_classes_of_geometry(e->geometry(), KLN3_current_tt_type(g.g()));
    EXPECT_EQ(e->equivalence_class_number(KLN3_GC_DIRECTION), 12);
}

TEST(NodeClasses, MergingKeepsTheBiggerClass)
{
    graph g;
    std::vector<rel::node*> p;
    for (int i = 0; i < 5; ++i) {
        p.push_back(g.point());
        p.back()->create_new_type_classes();
    }
    p[0]->merge_type_classes(32, p[1]);
    p[0]->merge_type_classes(32, p[2]);
    p[3]->merge_type_classes(32, p[4]);
    KLN3_type_class* three = p[0]->point_class();
    p[3]->merge_type_classes(32, p[0]);
    EXPECT_EQ(p[4]->point_class(), three);
    // Equal counts: the other node's class absorbs this one's.
    rel::node* x = g.point();
    rel::node* y = g.point();
    x->create_new_type_classes();
    y->create_new_type_classes();
    KLN3_type_class* ys = y->point_class();
    x->merge_type_classes(32, y);
    EXPECT_EQ(x->point_class(), ys);
}

struct sacking : ::testing::Test {
    graph g;
    KLN3_preproc pre{g.g()};
    std::vector<rel::node*> points(int n)
    {
        std::vector<rel::node*> out;
        for (int i = 0; i < n; ++i) {
            out.push_back(g.point());
            out.back()->create_new_type_classes();
        }
        for (int i = 1; i < n; ++i)
            out[0]->merge_type_classes(32, out[static_cast<std::size_t>(i)]);
        return out;
    }
    static bool redundant(KLN3_d_node* d) { return d->active()->status() == 1; }
    void sack()
    {
        pre.set_partition(g.partition);
        pre.sack_type_classes();
    }
};

TEST_F(sacking, ATriangleKeepsTwoBonds)
{
    auto p = points(3);
    rel::dimension* ab = g.dim(6, p[0], p[1], graph::same_centre);
    rel::dimension* bc = g.dim(6, p[1], p[2], graph::same_centre);
    rel::dimension* ca = g.dim(6, p[2], p[0], graph::same_centre);
    sack();
    EXPECT_EQ(redundant(ab) + redundant(bc) + redundant(ca), 1);
    // Grown from the first member in list order: its two bonds stay.
    KLN3_g_node* root = p[0]->point_class()->head_member()->gnode();
    for (rel::dimension* d : {ab, bc, ca}) {
        if (d->active()->geometry_node() == root || d->active()->other()->geometry_node() == root) {
            EXPECT_FALSE(redundant(d));
        }
    }
}

TEST_F(sacking, FixedMembersAreRoots)
{
    auto p = points(2);
    p[0]->fixed = 7;
    p[1]->fixed = 7;
    rel::dimension* d = g.dim(6, p[0], p[1], graph::same_centre);
    sack();
    EXPECT_TRUE(redundant(d));
    // A chain from a fixed member is kept, and a redundant bond that is
    // needed becomes active again.
    auto q = points(3);
    q[2]->fixed = 7;
    rel::dimension* d1 = g.dim(6, q[0], q[1], graph::same_centre);
    rel::dimension* d2 = g.dim(6, q[1], q[2], graph::same_centre);
    graph::make_redundant(d2);
    sack();
    EXPECT_FALSE(redundant(d1));
    EXPECT_FALSE(redundant(d2));
}

TEST(NodeClasses, OldRelationshipData)
{
    graph g;
    rel::node* a = g.line();
    rel::node* b = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    a->geom()->set_parallel_class(1);
    b->geom()->set_parallel_class(2);
    g.partition->m_perpendicular.reserve(3);
    g.dim(5, a, b)->update_old_relationship_data();
    EXPECT_TRUE(g.partition->m_perpendicular.perpendicular(1, 2));
    g.dim(1, a, b)->update_old_relationship_data();
    EXPECT_TRUE(g.partition->m_perpendicular.angled(1, 2));
    EXPECT_TRUE(g.dim(6, g.point(), g.point(), graph::same_centre)->splitting_equivalence());
    EXPECT_FALSE(g.dim(6, g.circle(), g.circle(), graph::same_centre)->splitting_equivalence());
}

} // namespace
