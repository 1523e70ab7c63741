#include "kln3/nodes/copy_g_node.h"

#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/geometry/geometry.h"
#include "kln3/nodes/relation_fixture.h"

#include <gtest/gtest.h>

namespace {

using rel::graph;

TEST(CopyGeometryNode, StandsForTheCopiedNodeAndSharesItsMove)
{
    graph g;
    rel::node* p = g.point(KLN3_vec_3d(1, 2, 3));
    auto* move = reinterpret_cast<KLN3_move_transform*>(0x40);
    p->set_move(move);
    auto* copy = new KLN3_copy_g_node(static_cast<KLN3_node_list*>(&g.g_list), p, p->geometry());
    g.gnodes.push_back(copy);
    EXPECT_EQ(copy->original(), p);
    EXPECT_EQ(copy->my_original_g_node(), p);
    EXPECT_EQ(copy->find_move(), move);
    EXPECT_EQ(copy->type(), p->type());
    p->set_move(nullptr);
    copy->set_move(nullptr);
}

TEST(TempSaveTransforms, SavesInStackOrderUpToTheFirstNullAndPutsTheGeometriesBack)
{
    graph g;
    KLN3_temp_apply_transforms normal(g.g(), KLN3_AT_NORMAL);
    rel::node* a = g.point();
    rel::node* b = g.line();
    rel::node* beyond = g.plane();
    KLN3_g_node_stack nodes;
    nodes.push(beyond);
    nodes.push(nullptr);
    nodes.push(b);
    nodes.push(a);
    KLN3_transform_3d moved;
    moved.set_translation(KLN3_vec_3d(5, 0, 0));
    {
        KLN3_temp_save_transforms saved(nodes);
        EXPECT_EQ(a->n_saved_transforms(), 1);
        EXPECT_EQ(b->n_saved_transforms(), 1);
        EXPECT_EQ(beyond->n_saved_transforms(), 0);
        a->geometry()->set_transform(&moved);
        ASSERT_NE(a->geometry()->transform(), nullptr);
        EXPECT_DOUBLE_EQ(a->geometry()->transform()->translation().x(), 5.0);
    }
    EXPECT_EQ(a->n_saved_transforms(), 0);
    EXPECT_EQ(b->n_saved_transforms(), 0);
    ASSERT_NE(a->geometry()->transform(), nullptr);
    EXPECT_DOUBLE_EQ(a->geometry()->transform()->translation().x(), 0.0);
}

} // namespace
