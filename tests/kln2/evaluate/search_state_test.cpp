// Search states show the geometries a move-and-evaluate moves, for the
// length of a search.

#include "kln2/nodes/node_fixture.h"

#include "kln2/evaluate/search_state.h"
#include "kln2/geometry/transform_2d.h"

namespace {

using kln2_node_test::NodeTest;

TEST_F(NodeTest, SearchStateShowsMovedGeometriesForItsLength) {
    g2->set_transform_status(1);
    KLN2_g_node* moved = point(1, 1);
    KLN2_g_node* other = point(2, 2);
    KLN2_g_node* unflagged = point(3, 3);
    moved->flags |= 0x20u;
    other->flags |= 0x20u;
    const KLN2_transform_2d shift(QTW_vec2(5.0, 0.0), 1.0, 0.0, 1.0);
    KLN2_g_node* const list[2] = {moved, unflagged};
    const KLN2_transform_2d transforms[2] = {shift, shift};
    system->evaluation_kind = 4;
    system->moved_count = 2;
    system->moved_nodes = list;
    system->moved_transforms = transforms;
    {
        KLN2_search_state state(&mg->flag_pool());
        EXPECT_FALSE(state.touches_any(other, unflagged, nullptr, nullptr));
        EXPECT_TRUE(state.touches_any(moved, nullptr, other, nullptr));
        EXPECT_DOUBLE_EQ(moved->full_geometry()->point_position(true).x, 6.0);
        EXPECT_DOUBLE_EQ(unflagged->full_geometry()->point_position(true).x, 3.0);
        // Each node is taken once.
        EXPECT_FALSE(state.touches_any(moved, nullptr, nullptr, nullptr));
        EXPECT_EQ(state.nodes.size(), 2);
    }
    // The copy starts again and the marks are gone.
    EXPECT_DOUBLE_EQ(moved->full_geometry()->point_position(true).x, 1.0);
    EXPECT_EQ(moved->marks, 0u);
    EXPECT_EQ(mg->flag_pool().word(), 0u);
    system->evaluation_kind = 0;
    system->moved_count = 0;
    system->moved_nodes = nullptr;
    system->moved_transforms = nullptr;
}

} // namespace
