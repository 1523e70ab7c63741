// The pairs that place a point held equally far from two points.

#include "node_fixture.h"

#include "kln2/geometry/dimension.h"
#include "kln2/geometry/dimension_pair.h"
#include "kln2/geometry/point_queries.h"

namespace {

using kln2_node_test::NodeTest;

// A distance that belongs to an equal group with the given key.
class equal_member : public KLN2_d_node {
public:
    equal_member(KLN2_g_node* a, KLN2_g_node* b, int key, KLN2_node_list* list)
        : KLN2_d_node(nullptr, a, b, list, KLN_DISTANCE), key_(key) {}
    KLN2_d_node* stored_d_node() const override { return const_cast<equal_member*>(this); }
    int equal_group_key() const override { return key_; }

private:
    int key_;
};

class EquidistantTest : public NodeTest {
protected:
    EquidistantTest() : scratch(QTW_vec2(1, 0), QTW_vec2(1, 0), g2, mg) {}
    KLN2_line scratch;
    KLN2_dimension_pair first;
    KLN2_dimension_pair second_storage;
    KLN2_dimension_pair* second = &second_storage;
};

TEST_F(EquidistantTest, TheBisectorAndTheFurtherBondPlaceThePoint) {
    KLN2_g_node* x = point(0, 5);
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(3, 0);
    KLN2_g_node* l = line(0, 7, 1, 0);
    auto* ea = new equal_member(x, a, 4, system->d_node_list);
    auto* eb = new equal_member(x, b, 4, system->d_node_list);
    KLN2_d_node* to_line =
        new KLN2_d_node(new KLN2_dimension(KLN_DISTANCE, 2.5), l, x, system->d_node_list, KLN_DISTANCE);
    to_line->alignment_codes[1] = 3;
    // The entries in any order: the two members and the further bond.
    KLN2_h_node* c = to_line->second_h();
    ASSERT_TRUE(c->equidistant_placement_pairs(ea->first_h, eb->first_h, &scratch, &first, &second, false));
    EXPECT_EQ(first.first, x->full_geometry());
    EXPECT_EQ(first.second, &scratch);
    EXPECT_EQ(first.data, nullptr);
    // The bisector of (0, 0) and (3, 0) is the vertical through 1.5.
    EXPECT_LT(KLN2_geometry_distance_from_point(QTW_vec2(1.5, -4), &scratch), 1e-12);
    EXPECT_LT(KLN2_geometry_distance_from_point(QTW_vec2(1.5, 9), &scratch), 1e-12);
    ASSERT_EQ(second, &second_storage);
    EXPECT_EQ(second->second, l->full_geometry());
    EXPECT_FALSE(second->sense);  // c is the line bond's second entry
    EXPECT_EQ(second->end_selector, 3);
    EXPECT_EQ(second->value, 0.0);
    // With values the further bond's value is taken.
    ASSERT_TRUE(ea->first_h->equidistant_placement_pairs(eb->first_h, c, &scratch, &first, &second, true));
    EXPECT_EQ(second->value, 2.5);
}

TEST_F(EquidistantTest, CoincidentPointsLeaveOnlyTheFurtherBond) {
    KLN2_g_node* x = point(0, 5);
    KLN2_g_node* a = point(1, 1);
    KLN2_g_node* b = point(1, 1);
    KLN2_g_node* c = circle(4, 4, 1);
    auto* ea = new equal_member(x, a, 2, system->d_node_list);
    auto* eb = new equal_member(x, b, 2, system->d_node_list);
    KLN2_d_node* on = new KLN2_d_node(new KLN2_dimension(KLN_DISTANCE, 1.5), x, c, system->d_node_list, KLN_DISTANCE);
    ASSERT_TRUE(ea->first_h->equidistant_placement_pairs(eb->first_h, on->first_h, &scratch, &first, &second, true));
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(first.second, c->full_geometry());
    EXPECT_TRUE(first.sense);
    EXPECT_EQ(first.value, 1.5);
}

TEST_F(EquidistantTest, EntriesOfAnotherFormAreRefused) {
    KLN2_g_node* x = point(0, 5);
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(3, 0);
    KLN2_g_node* l = line(0, 7, 1, 0);
    auto* ea = new equal_member(x, a, 1, system->d_node_list);
    auto* other_group = new equal_member(x, b, 2, system->d_node_list);
    KLN2_d_node* to_line = bond(x, l, KLN_DISTANCE);
    KLN2_d_node* plain = bond(x, b, KLN_DISTANCE);
    first.value = 42.0;
    // Two groups; only one member; an ellipse as the further end.
    EXPECT_FALSE(ea->first_h->equidistant_placement_pairs(other_group->first_h, to_line->first_h, &scratch, &first,
                                                          &second, false));
    EXPECT_FALSE(ea->first_h->equidistant_placement_pairs(plain->first_h, to_line->first_h, &scratch, &first,
                                                          &second, false));
    auto* same_group = new equal_member(x, b, 1, system->d_node_list);
    KLN2_d_node* to_ellipse = bond(x, of_type(3), KLN_DISTANCE);
    EXPECT_FALSE(ea->first_h->equidistant_placement_pairs(same_group->first_h, to_ellipse->first_h, &scratch, &first,
                                                          &second, false));
    EXPECT_EQ(first.value, 42.0);
    EXPECT_EQ(second, &second_storage);
}

} // namespace
