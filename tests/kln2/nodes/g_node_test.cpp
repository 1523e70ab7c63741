// The geometry node's record and life: construction, status names, the
// fixing code, ordering, sub-items, moves between systems and deletion.

#include "node_fixture.h"

#include "kln2/geometry/transform_2d.h"
#include "kln2/nodes/r_node.h"
#include "kln2/numeric/subdiagram.h"

#include <cstring>

namespace {

using kln2_node_test::NodeTest;

TEST_F(NodeTest, PointsLinesAndCirclesOfTheHostLiveAsNodes) {
    KLN2_g_node* p = host_point(1.0, 2.0);
    KLN2_g_node* l = host_line(0.0, 1.0, 0.0, 2.0);
    KLN2_g_node* c = host_circle(3.0, 4.0, 5.0);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(l, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(p->geometry_type(), 0);
    EXPECT_EQ(l->geometry_type(), 1);
    EXPECT_EQ(c->geometry_type(), 2);
    // Each reads its definition through the host callbacks.
    EXPECT_EQ(p->full_geometry()->position().x, 1.0);
    EXPECT_EQ(p->full_geometry()->position().y, 2.0);
    EXPECT_EQ(l->full_geometry()->line_direction(true, true).y, 1.0);
    EXPECT_EQ(c->full_geometry()->circle_radius(true), 5.0);
    // New nodes: free, UNKNOWN, fixing code 0, linked in the main list, with
    // an empty bond list owned by the node and ascending serial numbers.
    for (KLN2_g_node* n : {p, l, c}) {
        EXPECT_EQ(n->fixed_state, 2);
        EXPECT_EQ(n->status, 15);
        EXPECT_EQ(n->pre_eval_status, 15);
        EXPECT_EQ(n->checkpoint_status, 15);
        EXPECT_EQ(n->fixing_code, 0);
        EXPECT_EQ(n->fix_flags, -1);
        EXPECT_EQ(n->level, 2);
        EXPECT_EQ(n->list(), system->unknown_list);
        EXPECT_EQ(n->system(), system);
        EXPECT_EQ(n->bonds->owner, n);
        EXPECT_EQ(n->bonds->total_count, 0);
    }
    EXPECT_EQ(p->freedom_count, 2);
    EXPECT_EQ(c->freedom_count, 3);
    EXPECT_LT(p->priority(), l->priority());
    EXPECT_LT(l->priority(), c->priority());
    EXPECT_EQ(KLN2_geometry_number(c), c->priority());
    EXPECT_EQ(KLN2_count_circular_list(system->unknown_list), 3);
}

TEST_F(NodeTest, KindsWithoutANodeKindAreRefusedByTheFactory) {
    EXPECT_EQ(KLN2_make_g_node(system, host.add_ellipse(0, 0, 1, 0, 2, 1), KLN_ELLIPSE), nullptr);
    EXPECT_EQ(KLN2_make_g_node(system, host.add_point(0, 0), KLN_SCALABLE_SET), nullptr);
    EXPECT_EQ(KLN2_make_g_node(nullptr, host.add_point(0, 0), KLN_POINT), nullptr);
    EXPECT_TRUE(system->unknown_list->empty());
}

TEST_F(NodeTest, AddingGeometryThroughTheFlatFunctionMakesNodes) {
    g_node* p = KLN_add_g(handle, host.add_point(1.0, 1.0));
    g_node* l = KLN_add_g(handle, host.add_line(0.0, 0.0, 1.0, 0.0));
    g_node* c = KLN_add_g(handle, host.add_circle(0.0, 0.0, 2.0));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(l, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(p->geometry_type(), 0);
    EXPECT_EQ(l->geometry_type(), 1);
    EXPECT_EQ(c->geometry_type(), 2);
    EXPECT_EQ(KLN2_count_circular_list(system->unknown_list), 3);
    EXPECT_FALSE(core->empty());
}

TEST_F(NodeTest, StatusNames) {
    EXPECT_STREQ(KLN2_status_name(4, true), "BETWEEN_FIXD");
    EXPECT_STREQ(KLN2_status_name(4, false), "BETWEEN_FIXED");
    EXPECT_STREQ(KLN2_status_name(0, false), "NON_ALGEBRAIC");
    EXPECT_STREQ(KLN2_status_name(13, true), "PRUNED");
    EXPECT_STREQ(KLN2_status_name(15, false), "UNKNOWN");
    EXPECT_EQ(KLN2_status_name(16, false), nullptr);
    EXPECT_EQ(KLN2_status_name(-1, false), nullptr);
}

TEST_F(NodeTest, TheNodeIgnoresStatusesOfDimensionNodes) {
    KLN2_g_node* p = point(0, 0);
    for (int code : {4, 5, 13, 14}) {
        p->set_status(code, 0);
        EXPECT_EQ(p->status, 15);
    }
    p->set_status(10, 0);
    EXPECT_EQ(p->status, 10);
}

TEST_F(NodeTest, FixingCodeFromFixedStateReferencesAndStatus) {
    KLN2_g_node* p = point(0, 0);
    // Fixed without active references: 1 whatever the status.
    p->fixed_state = 0;
    for (int s : {0, 10, 12, 15}) {
        p->status = s;
        EXPECT_EQ(p->compute_fixing_code(), 1);
    }
    p->fixed_state = 1;
    EXPECT_EQ(p->compute_fixing_code(), 2);
    p->fixed_state = 7;
    EXPECT_EQ(p->compute_fixing_code(), 0);
    // Free: by status.
    const int expected[16] = {4, 3, 3, 3, 0, 0, 6, 7, 8, 9, 10, 10, 11, 0, 0, 0};
    p->fixed_state = 2;
    for (int s = 0; s < 16; ++s) {
        p->status = s;
        EXPECT_EQ(p->compute_fixing_code(), expected[s]) << "status " << s;
    }
}

TEST_F(NodeTest, ComparisonOrdersByFixingTypeBondsAndGeometry) {
    KLN2_g_node* fixed_point = point(0, 0);
    fixed_point->fixed_state = 0;
    KLN2_g_node* free_line = line(0, 0, 1, 0);
    // The free line first; a free point before a fixed line although its
    // type is smaller.
    EXPECT_EQ(free_line->compare(fixed_point), -1);
    EXPECT_EQ(fixed_point->compare(free_line), 1);
    KLN2_g_node* free_point = point(0, 0);
    KLN2_g_node* fixed_line = line(0, 0, 1, 0);
    fixed_line->fixed_state = 0;
    EXPECT_EQ(free_point->compare(fixed_line), -1);
    // Larger types first.
    KLN2_g_node* c = circle(0, 0, 1);
    EXPECT_EQ(c->compare(free_point), -1);
    // More bonds first.
    KLN2_g_node* q = point(5, 5);
    bond(q, c, KLN_DISTANCE);
    EXPECT_EQ(q->compare(free_point), -1);
    EXPECT_EQ(free_point->compare(free_point), 0);
}

TEST_F(NodeTest, LinesCloserThanTheResolutionsCompareEqual) {
    const double a = mg->res_angular;
    const double r = mg->res_linear;
    KLN2_g_node* l1 = line(0.0, 1.0, 1.0, 0.0);
    KLN2_g_node* l2 = line(5.0, 1.0 + 0.5 * r, 1.0, 0.25 * a);
    EXPECT_EQ(l1->compare(l2), 0);
    EXPECT_EQ(l2->compare(l1), 0);
    // Beyond the resolution the smaller foot point comes first.
    KLN2_g_node* l3 = line(0.0, 1.0 + 10.0 * r, 1.0, 0.0);
    EXPECT_EQ(l1->compare(l3), -1);
    EXPECT_EQ(l3->compare(l1), 1);
    // Circles at one centre by radius.
    KLN2_g_node* small = circle(1, 1, 1.0);
    KLN2_g_node* large = circle(1, 1, 2.0);
    EXPECT_EQ(small->compare(large), -1);
    EXPECT_EQ(large->compare(small), 1);
}

TEST_F(NodeTest, SubItemsArePrependedAndRemoved) {
    KLN2_g_node* n = point(0, 0);
    KLN2_g_node* a = point(1, 0);
    KLN2_g_node* b = point(2, 0);
    EXPECT_EQ(n->member_g_node(0), nullptr);
    n->prepend_reference(a);
    EXPECT_EQ(n->member_g_node(0), a);
    EXPECT_EQ(n->member_g_node(1), nullptr);
    n->prepend_reference(b);
    EXPECT_EQ(n->member_g_node(0), b);
    EXPECT_EQ(n->member_g_node(1), a);
    EXPECT_EQ(n->member_g_node(2), nullptr);
    EXPECT_EQ(n->member_g_node(5), nullptr);
    n->remove_reference(b);
    EXPECT_EQ(n->member_g_node(0), a);
    EXPECT_EQ(n->member_g_node(1), nullptr);
    n->remove_reference(a);
    EXPECT_EQ(n->sub_items, nullptr);
}

TEST_F(NodeTest, DeletingANodeRemovesItsBondsAndWhatNamesItAndTellsTheHost) {
    KLN2_g_node* a = host_point(0, 0);
    KLN2_g_node* b = host_point(1, 0);
    KLN2_g_node* axis = host_line(0, 0, 0, 1);
    bond(a, b, KLN_DISTANCE);
    new KLN2_symmetric_d_node(nullptr, a, b, axis, system->d_node_list);
    EXPECT_EQ(KLN2_count_circular_list(system->d_node_list), 2);
    EXPECT_EQ(b->bonds->total_count, 2);
    void* app = axis->application_pointer();
    axis->remove_and_delete();
    // The symmetry named the axis: gone with it; the distance stays.
    EXPECT_EQ(KLN2_count_circular_list(system->d_node_list), 1);
    EXPECT_EQ(b->bonds->total_count, 1);
    ASSERT_EQ(host.erased.size(), 1u);
    EXPECT_EQ(host.erased[0].first, KLN_G_NODE);
    EXPECT_EQ(host.erased[0].second, app);
    a->remove_and_delete();
    EXPECT_TRUE(system->d_node_list->empty());
    EXPECT_EQ(b->bonds->total_count, 0);
    EXPECT_EQ(b->bonds->active_count, 0);
    EXPECT_EQ(host.erased.size(), 2u);
}

TEST_F(NodeTest, SolverGeometriesAreNotReportedErasedNorAreNodesOfAnEndingSystem) {
    point(0, 0)->remove_and_delete();
    EXPECT_TRUE(host.erased.empty());
    host_point(1, 1);
    host_circle(0, 0, 1);
    KLN_delete_dimension_system(handle);
    handle = KLN_dimension_system3(1e-8, 1000.0, host.application());
    EXPECT_TRUE(host.erased.empty());
}

TEST_F(NodeTest, MovingASetToAnotherSystemGivesItsMembersTheSystemsData) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* m = point(1, 1);
    join(m, s);
    dimension_system* other_handle = KLN_dimension_system3(1e-8, 1000.0, host.application());
    KLN2_idimension_system* other = (*reinterpret_cast<KLN2_system_core**>(other_handle))->main_system();
    ASSERT_NE(other->model_counts, counts);
    // The membership bond goes first: bonds live in one system.
    m->bonds->first()->d_node()->remove_and_delete();
    s->move_to_list(other->unknown_list, nullptr);
    EXPECT_EQ(s->system(), other);
    EXPECT_EQ(m->system(), other);
    EXPECT_EQ(s->global_data, other->model_counts);
    EXPECT_EQ(m->global_data, other->model_counts);
    EXPECT_EQ(m->geometry->g2_globals, other->model_counts->g2_globals);
    KLN_delete_dimension_system(other_handle);
}

TEST_F(NodeTest, DegenerateEllipses) {
    struct test_ellipse : KLN2_geometry {
        test_ellipse(KLN2_g2_globals* g2, KLN2_manager_globals* mg, double a, double b)
            : KLN2_geometry(3, g2, mg), a(a), b(b) {}
        double ellipse_major_radius(bool) const override { return a; }
        double ellipse_minor_radius(bool) const override { return b; }
        double a, b;
    };
    KLN2_subdiagram small;
    small.size = 1.0;
    KLN2_subdiagram large;
    large.size = 2600.0;
    KLN2_g_node* round = keep(new test_ellipse(g2, mg, 10.0, 10.5));
    KLN2_g_node* oval = keep(new test_ellipse(g2, mg, 10.0, 12.0));
    EXPECT_TRUE(round->is_degenerate_ellipse(&small));
    EXPECT_FALSE(oval->is_degenerate_ellipse(&small));
    EXPECT_TRUE(oval->is_degenerate_ellipse(&large));
    EXPECT_FALSE(point(0, 0)->is_degenerate_ellipse(&large));
    oval->flags |= 0x10u;
    EXPECT_TRUE(oval->is_degenerate_ellipse(&small));
}

TEST_F(NodeTest, InternalKindsGetABareGeometryAndNoSerialNumber) {
    auto* star = new KLN2_g_node(nullptr, system->unknown_list, 13, counts, mg);
    ASSERT_NE(star->geometry, nullptr);
    EXPECT_EQ(star->full_geometry(), nullptr);
    EXPECT_EQ(star->geometry_type(), 13);
    EXPECT_TRUE(star->is_internal_kind());
    EXPECT_EQ(star->priority(), 0);
    EXPECT_FALSE(star->set_priority(7));
    KLN2_g_node* p = point(0, 0);
    EXPECT_TRUE(p->set_priority(42));
    EXPECT_EQ(p->priority(), 42);
}

TEST_F(NodeTest, ShapeModesAndDependenceKinds) {
    KLN2_g_node* p = point(0, 0);
    KLN2_g_node* pattern = of_type(14);
    KLN2_g_node* variable = of_type(11);
    const bool point_modes[4] = {true, false, true, true};
    const bool pattern_modes[4] = {true, true, true, false};
    for (int mode = 0; mode < 4; ++mode) {
        EXPECT_EQ(p->shape_mode_allowed(mode), point_modes[mode]) << mode;
        EXPECT_EQ(pattern->shape_mode_allowed(mode), pattern_modes[mode]) << mode;
        EXPECT_TRUE(variable->shape_mode_allowed(mode));
    }
    KLN2_g_node* curve = of_type(4);
    EXPECT_FALSE(curve->dependent_of_kind(0));
    bond(point(0, 0), curve, KLN_DEPENDENCE);
    EXPECT_TRUE(curve->dependent_of_kind(0));
    EXPECT_FALSE(curve->dependent_of_kind(1));
    EXPECT_TRUE(curve->dependent_of_kind(2));
    EXPECT_FALSE(variable->dependent_of_kind(0));
}

TEST_F(NodeTest, TheHostGeometryOfANodeCanChange) {
    KLN2_g_node* p = host_point(0, 0);
    void* other = host.add_point(5, 6);
    EXPECT_FALSE(p->set_host_geometry(other, false));
    EXPECT_EQ(p->application_pointer(), other);
    EXPECT_TRUE(of_type(11)->set_host_geometry(other, true));
}

TEST_F(NodeTest, NamesAreCopied) {
    KLN2_g_node* p = point(0, 0);
    char text[] = "corner";
    p->set_name(text);
    text[0] = 'X';
    EXPECT_STREQ(p->name(), "corner");
    p->set_name(nullptr);
    EXPECT_EQ(p->name(), nullptr);
}

struct pattern_relation : KLN2_r_node {
    pattern_relation(KLN2_g_node* node, KLN2_node_list* list, KLN2_node* partner)
        : KLN2_r_node(node, list, 3), partner(partner) {}
    KLN2_node* pattern_partner() const override { return partner; }
    KLN2_node* partner;
};

TEST_F(NodeTest, PerNodeRecordsAnswerTheirDefaultsWithoutARecord) {
    KLN2_g_node* p = point(0, 0);
    EXPECT_EQ(p->option_22(), 0);
    EXPECT_EQ(p->partition_item(0), nullptr);
    EXPECT_FALSE(p->partition_lookup(nullptr));
    p->forget_r_node(nullptr);

    auto* options = new KLN2_option_record;
    const int key = KLN2_option_block::key_of_word(22);
    int value = -1;
    ASSERT_TRUE(options->block.value_of_key(key, &value));
    p->member_record = options;
    EXPECT_EQ(p->option_22(), value);
    const int changed = value == 0 ? 1 : 0;
    ASSERT_EQ(options->block.set_value_of_key(key, changed), KLN_SET_OPT_OK_CHANGE);
    EXPECT_EQ(p->option_22(), changed);

    p->partition_record = new KLN2_partition_record;
    p->partition_record->number = 4;
    EXPECT_EQ(p->partition_number(), 4);
    EXPECT_EQ(p->partition_item(0), nullptr);
    EXPECT_FALSE(p->partition_lookup(nullptr));
}

TEST_F(NodeTest, ForgettingARelationDropsOnlyItsPatternPartner) {
    KLN2_g_node* c = circle(0, 0, 2);
    KLN2_g_node* a = point(1, 0);
    KLN2_g_node* b = point(2, 0);
    c->pattern_record = new KLN2_pattern_record;
    c->pattern_record->add(a);
    c->pattern_record->add(b);
    c->pattern_record->add(a);
    auto* r = new pattern_relation(c, system->r_node_list, a);
    c->forget_r_node(r);
    ASSERT_EQ(c->pattern_record->size(), 1);
    EXPECT_EQ(c->pattern_record->entry(0), b);
    // The registration above bypassed the pattern's own bookkeeping.
    c->pattern_record->forget(b);
}

} // namespace
