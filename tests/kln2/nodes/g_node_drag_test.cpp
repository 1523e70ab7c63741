// Drags: starting a drag, building the support, handles and their ties,
// applying the drag transform, drag levels and the release.

#include "node_fixture.h"

#include "kln2/geometry/transform_2d.h"
#include "kln2/nodes/fix_record.h"
#include "kln2_types.h"

#include <cmath>

namespace {

using kln2_node_test::NodeTest;

class DragTest : public NodeTest {
protected:
    // The first bond of the node of the type, and its far node.
    static KLN2_d_node* bond_of(KLN2_g_node* n, int type, KLN2_g_node** far = nullptr) {
        KLN2_d_node* found = nullptr;
        if (n->bonds == nullptr)
            return nullptr;
        n->bonds->for_each([&](KLN2_node* e) {
            auto* h = static_cast<KLN2_h_node*>(e);
            if (found == nullptr && h->d_node()->type == type) {
                found = h->d_node();
                if (far != nullptr)
                    *far = h->far_node();
            }
            return 0;
        });
        return found;
    }
};

TEST_F(DragTest, TranslationDragOfAFreeLineMakesATranslationHandle) {
    KLN2_g_node* l = line(1, 2, 0, 1);
    l->direction_class = 5;
    l->set_fix_record_kind(KLN_DT_TRANSLATION);
    l->start_drag(KLN_DT_TRANSLATION, 1);
    EXPECT_EQ(l->fixed_status(), 1);
    KLN2_g_node* h = l->translation_handle();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->geometry_type(), 1);
    EXPECT_EQ(h->fixed_state, 0);
    EXPECT_EQ(h->fixed_status(), 7);
    EXPECT_EQ(h->fix_record_kind(), 1);
    EXPECT_EQ(h->fix_record_data(), 2);
    // Beside the line, offset along its own direction.
    const double r = mg->res_linear;
    const QTW_vec2 p = h->full_geometry()->line_point(true);
    EXPECT_DOUBLE_EQ(p.x, 1.0);
    EXPECT_DOUBLE_EQ(p.y, 2.0 + 4.35632246547 * r);
    EXPECT_DOUBLE_EQ(h->full_geometry()->line_direction(true, true).y, 1.0);
    KLN2_g_node* far = nullptr;
    KLN2_d_node* d = bond_of(l, KLN_PARALLEL, &far);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(far, h);
    EXPECT_EQ(l->translation_handle_parallel(), d);
    // Without numbering the handle keeps no class of the line.
    EXPECT_EQ(h->direction_class, 0);
    // A point has no direction: no handle.
    KLN2_g_node* p2 = point(0, 0);
    p2->start_drag(KLN_DT_TRANSLATION, 1);
    EXPECT_EQ(p2->translation_handle(), nullptr);
}

TEST_F(DragTest, GeneralDragOfALineOutsideSetsFixesItUntilReleased) {
    KLN2_g_node* l = line(0, 0, 1, 0);
    l->set_fix_record_kind(9);
    l->start_drag(9, 1);
    KLN2_auto_reset_flag flag(l);
    flag.set_mark(l);
    l->prepare_drag_support(9, &flag);
    EXPECT_EQ(l->fixed_status(), 3);
    EXPECT_EQ(l->fixed_state, 0);
    EXPECT_EQ(l->fixed_to(), nullptr);
    l->release_drag_support(9);
    EXPECT_EQ(l->fixed_state, 2);
    EXPECT_EQ(l->fixed_status(), 5);
    // Releasing again changes nothing.
    l->release_drag_support(9);
    EXPECT_EQ(l->fixed_status(), 5);
}

TEST_F(DragTest, HeldNodesAreLeftAlone) {
    KLN2_g_node* c = circle(0, 0, 1);
    c->fixed_state = 0;
    c->set_fix_record_kind(0);
    c->prepare_drag_support(0, nullptr);
    EXPECT_EQ(c->fixed_status(), 4);
    EXPECT_EQ(c->fixed_to(), nullptr);
    c->release_drag_support(0);
    EXPECT_EQ(c->fixed_status(), 5);
    EXPECT_EQ(c->fixed_state, 0);
}

TEST_F(DragTest, PointInASetGetsACoincidentHandleThatTheDragMoves) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* p = point(3, 4);
    join(p, s);
    p->coincidence_class = 11;
    p->set_fix_record_kind(KLN_DT_TRANSLATION);
    p->start_drag(KLN_DT_TRANSLATION, 1);
    KLN2_auto_reset_flag flag(p);
    flag.set_mark(p);
    p->prepare_drag_support(KLN_DT_TRANSLATION, &flag);
    KLN2_g_node* h = p->fixed_to();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->geometry_type(), 0);
    EXPECT_NE(h->flags & 0x200000u, 0u);
    EXPECT_EQ(h->fixed_state, 0);
    EXPECT_EQ(h->fix_record_kind(), KLN_DT_TRANSLATION);
    EXPECT_EQ(h->fix_record_data(), 2);
    EXPECT_EQ(h->coincidence_class, 11);
    KLN2_g_node* far = nullptr;
    ASSERT_NE(bond_of(p, KLN_COINCIDENT, &far), nullptr);
    EXPECT_EQ(far, h);
    EXPECT_EQ(p->handle_bond_of_type(KLN_COINCIDENT, false)->type, KLN_COINCIDENT);
    EXPECT_EQ(p->handle_bond_of_type(KLN_PARALLEL, false), nullptr);

    // The handle takes the transform; the point remembers where it is. The
    // evaluation shows the geometries through their transform copies.
    g2->set_transform_status(1);
    const KLN2_transform_2d shift(QTW_vec2(2.0, -1.0), 1.0, 0.0, 1.0);
    p->apply_drag_transform(KLN_DT_TRANSLATION, shift, nullptr, false);
    const QTW_vec2 moved = h->full_geometry()->point_position(true);
    EXPECT_DOUBLE_EQ(moved.x, 5.0);
    EXPECT_DOUBLE_EQ(moved.y, 3.0);
    EXPECT_EQ(p->fixed_status(), 6);
    EXPECT_DOUBLE_EQ(p->fix_record->stored_point.x, 3.0);
    EXPECT_DOUBLE_EQ(p->fix_record->stored_point.y, 4.0);
    // Releasing after the transform was applied does nothing.
    p->release_drag_support(KLN_DT_TRANSLATION);
    EXPECT_EQ(p->fixed_status(), 6);
}

TEST_F(DragTest, CircleHandleIsConcentricUnlessTheCircleReachesAFixedNode) {
    KLN2_g_node* c = circle(1, 1, 2);
    c->concentric_class = 4;
    c->set_fix_record_kind(0);
    KLN2_g_node* h = c->create_drag_handle(0, true);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(c->fixed_to(), h);
    KLN2_g_node* far = nullptr;
    ASSERT_NE(bond_of(c, KLN_CONCENTRIC, &far), nullptr);
    EXPECT_EQ(far, h);
    EXPECT_EQ(h->concentric_class, 4);
    EXPECT_EQ(h->fix_record_data(), 2);
    const QTW_vec2 at = h->full_geometry()->point_position(true);
    EXPECT_DOUBLE_EQ(at.x, 1.0);
    EXPECT_DOUBLE_EQ(at.y, 1.0);
    // A fixed circle reaches a fixed node at once: no tie.
    KLN2_g_node* fixed_circle = circle(0, 0, 1);
    fixed_circle->fixed_state = 0;
    EXPECT_TRUE(fixed_circle->reaches_fixed_node(1));
    KLN2_g_node* h2 = fixed_circle->create_drag_handle(0, true);
    EXPECT_EQ(bond_of(fixed_circle, KLN_CONCENTRIC), nullptr);
    EXPECT_EQ(h2->fix_record_data(), 0);
}

TEST_F(DragTest, DragLevelsSpreadAndOnlyEverDecrease) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(3, 4);
    KLN2_g_node* c = point(6, 8);
    KLN2_g_node* f = point(9, 9);
    f->fixed_state = 0;
    KLN2_g_node* beyond = point(20, 20);
    bond(a, b, KLN_DISTANCE);
    bond(b, c, KLN_DISTANCE);
    bond(c, f, KLN_DISTANCE);
    bond(f, beyond, KLN_DISTANCE);
    a->spread_drag_level(0, nullptr, nullptr);
    EXPECT_EQ(a->drag_level, 0);
    EXPECT_EQ(b->drag_level, 1);
    EXPECT_EQ(c->drag_level, 2);
    // The fixed node stops the walk.
    EXPECT_EQ(f->drag_level, -1);
    EXPECT_EQ(beyond->drag_level, -1);
    EXPECT_DOUBLE_EQ(a->drag_distance, 0.0);
    EXPECT_DOUBLE_EQ(b->drag_distance, 5.0);
    EXPECT_DOUBLE_EQ(c->drag_distance, 10.0);
    // A second spread from c at level 0 lowers c and b only where higher.
    c->spread_drag_level(0, nullptr, nullptr);
    EXPECT_EQ(c->drag_level, 0);
    EXPECT_EQ(b->drag_level, 1);
    EXPECT_EQ(a->drag_level, 0);
    EXPECT_EQ(system->recursion_budget, 400000);
}

TEST_F(DragTest, TurnIntoPointAndOffsetDistanceQueries) {
    KLN2_g_node* l = line(1, 1, 0, 2);
    l->direction_class = 3;
    l->turn_into_point();
    ASSERT_EQ(l->geometry_type(), 0);
    const QTW_vec2 p = l->full_geometry()->point_position(true);
    EXPECT_DOUBLE_EQ(p.x, 1.0);
    EXPECT_DOUBLE_EQ(p.y, 2.0);
    EXPECT_EQ(l->direction_class, 0);
    EXPECT_GT(l->coincidence_class, 0);
    EXPECT_GT(l->concentric_class, l->coincidence_class);
    // A plain node is its own offset base: a distance to itself never
    // exists, so there is no offset distance d_node.
    EXPECT_EQ(l->find_offset_distance_d_node(), nullptr);
    EXPECT_EQ(l->find_reference_of_kind(3), nullptr);
}

} // namespace
