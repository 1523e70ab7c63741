// Bond entries and their counted lists: the counts follow every change of
// state and list, and active entries always stand before passive ones.

#include "node_fixture.h"

#include "kln2/nodes/r_node.h"

namespace {

using kln2_node_test::NodeTest;

// The invariant of a counted list: the first active_count entries are the
// active ones, total_count is the length.
void expect_consistent(const KLN2_ap_node_list* list) {
    int n = 0;
    int active_prefix = 0;
    bool seen_passive = false;
    const KLN2_node* e = list->head();
    if (e != nullptr) {
        do {
            const auto* entry = static_cast<const KLN2_ap_node*>(e);
            if (entry->passive == 0) {
                EXPECT_FALSE(seen_passive) << "an active entry behind a passive one";
                ++active_prefix;
            } else {
                seen_passive = true;
            }
            ++n;
            e = e->next();
        } while (e != list->head());
    }
    EXPECT_EQ(list->total_count, n);
    EXPECT_EQ(list->active_count, active_prefix);
}

TEST_F(NodeTest, ABondRaisesBothCountsOfBothEnds) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_d_node* d = bond(a, b, KLN_DISTANCE);
    EXPECT_EQ(a->bonds->active_count, 1);
    EXPECT_EQ(a->bonds->total_count, 1);
    EXPECT_EQ(b->bonds->active_count, 1);
    EXPECT_EQ(b->bonds->total_count, 1);
    KLN2_h_node* first = d->first_h;
    EXPECT_EQ(first->owner(), a);
    EXPECT_EQ(first->far_node(), b);
    EXPECT_EQ(first->partner->partner, first);
    EXPECT_EQ(first->partner->owner(), b);
    EXPECT_EQ(KLN2_bond_other_g_node(first), b);
    EXPECT_EQ(KLN2_bond_other_g_node(first->partner), a);
    EXPECT_EQ(KLN2_bond_effective_g_node(first), a);
    EXPECT_EQ(KLN2_bond_pattern_g_node(first), nullptr);
    EXPECT_EQ(KLN2_bond_pattern_partner(first), nullptr);
}

TEST_F(NodeTest, PassiveAndActiveEntriesKeepTheirPlacesAndCounts) {
    KLN2_g_node* hub = point(0, 0);
    KLN2_d_node* d1 = bond(hub, point(1, 0), KLN_DISTANCE);
    KLN2_d_node* d2 = bond(hub, point(2, 0), KLN_DISTANCE);
    KLN2_d_node* d3 = bond(hub, point(3, 0), KLN_DISTANCE);
    // Newest at the head: d3, d2, d1.
    KLN2_h_node* head = hub->bonds->first();
    EXPECT_EQ(head->d_node(), d3);
    head->set_passive();
    EXPECT_EQ(hub->bonds->tail(), head);
    EXPECT_EQ(hub->bonds->active_count, 2);
    head->set_passive();
    EXPECT_EQ(hub->bonds->active_count, 2);
    expect_consistent(hub->bonds);
    // Making an active entry active changes nothing.
    hub->bonds->first()->set_active();
    EXPECT_EQ(hub->bonds->active_count, 2);
    head->set_active();
    EXPECT_EQ(hub->bonds->first(), head);
    EXPECT_EQ(hub->bonds->active_count, 3);
    d1->detach_h_nodes();
    d2->detach_h_nodes();
    EXPECT_EQ(hub->bonds->active_count, 1);
    expect_consistent(hub->bonds);
    d1->restore_h_nodes();
    EXPECT_EQ(hub->bonds->active_count, 2);
    expect_consistent(hub->bonds);
}

TEST_F(NodeTest, MovingAPassiveEntryKeepsItPassiveAtTheTail) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_g_node* c = point(2, 0);
    bond(c, point(5, 5), KLN_DISTANCE);
    KLN2_d_node* d = bond(a, b, KLN_DISTANCE);
    d->first_h->set_passive();
    d->first_h->move_to_node_list_of(c);
    EXPECT_EQ(a->bonds->total_count, 0);
    EXPECT_EQ(a->bonds->active_count, 0);
    EXPECT_EQ(c->bonds->total_count, 2);
    EXPECT_EQ(c->bonds->active_count, 1);
    EXPECT_EQ(c->bonds->tail(), d->first_h);
    EXPECT_EQ(d->first_h->passive, 1);
    expect_consistent(c->bonds);
    // An active entry goes to the head.
    d->second_h()->move_to_node_list_of(c);
    EXPECT_EQ(c->bonds->first(), d->second_h());
    EXPECT_EQ(c->bonds->active_count, 2);
    EXPECT_EQ(c->bonds->total_count, 3);
    expect_consistent(c->bonds);
}

TEST_F(NodeTest, RemovingAPassiveEntryLowersOnlyTheTotal) {
    KLN2_g_node* a = point(0, 0);
    bond(a, point(1, 0), KLN_DISTANCE);
    KLN2_d_node* d = bond(a, point(2, 0), KLN_DISTANCE);
    d->first_h->set_passive();
    KLN2_h_node* entry = d->first_h;
    d->first_h = entry->partner;  // the dimension node now keeps the other end only
    entry->partner->partner = nullptr;
    entry->remove_and_delete();
    EXPECT_EQ(a->bonds->total_count, 1);
    EXPECT_EQ(a->bonds->active_count, 1);
    expect_consistent(a->bonds);
}

TEST_F(NodeTest, ReferenceEntriesLiveInTheReferenceListMadeOnDemand) {
    KLN2_g_node* c = circle(0, 0, 1);
    EXPECT_EQ(c->references, nullptr);
    auto* r = new KLN2_r_node(c, system->r_node_list, 3);
    ASSERT_NE(c->references, nullptr);
    EXPECT_EQ(c->references->owner, c);
    EXPECT_EQ(c->reference_count(), 1);
    EXPECT_EQ(c->reference_total(), 1);
    EXPECT_EQ(r->entry->r_node(), r);
    r->entry->set_passive();
    EXPECT_TRUE(c->has_no_references());
    EXPECT_EQ(c->reference_total(), 1);
    KLN2_g_node* other = circle(2, 0, 1);
    r->entry->move_to_reference_list_of(other);
    EXPECT_EQ(c->reference_total(), 0);
    EXPECT_EQ(other->reference_total(), 1);
    EXPECT_EQ(other->reference_count(), 0);
    r->remove_and_delete();
    EXPECT_EQ(other->reference_total(), 0);
}

TEST_F(NodeTest, ChainEndFollowsFreeNodesWithOneOpenBond) {
    // a - b - c - d: each bond's far entry passive towards the chain's end.
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_g_node* c = point(2, 0);
    KLN2_g_node* d = point(3, 0);
    KLN2_d_node* ab = bond(a, b, KLN_DISTANCE);
    KLN2_d_node* bc = bond(b, c, KLN_DISTANCE);
    KLN2_d_node* cd = bond(c, d, KLN_DISTANCE);
    // Each node keeps one open bond: its entry towards the end stays active,
    // its entry towards the start is passive.
    ab->second_h()->set_passive();
    bc->second_h()->set_passive();
    cd->second_h()->set_passive();
    // From a's entry, the partner lies at b: b's open bond leads to c's
    // passive entry, c's to d's; d has no open bond.
    EXPECT_EQ(ab->first_h->chain_end(), cd->second_h());
    // A fixed node stops the chain.
    c->fixed_state = 0;
    EXPECT_EQ(ab->first_h->chain_end(), bc->second_h());
}

TEST_F(NodeTest, ChainEndStopsOnAClosedChain) {
    KLN2_g_node* x = point(0, 0);
    KLN2_g_node* y = point(1, 0);
    KLN2_g_node* z = point(2, 0);
    KLN2_d_node* xy = bond(x, y, KLN_DISTANCE);
    KLN2_d_node* yz = bond(y, z, KLN_DISTANCE);
    KLN2_d_node* zx = bond(z, x, KLN_DISTANCE);
    xy->second_h()->set_passive();
    yz->second_h()->set_passive();
    zx->second_h()->set_passive();
    KLN2_g_node* w = point(5, 0);
    KLN2_d_node* wx = bond(w, x, KLN_DISTANCE);
    wx->second_h()->set_passive();
    // From w the walk enters the closed ring x -> y -> z -> x and ends when it
    // comes back to x.
    EXPECT_EQ(wx->first_h->chain_end(), zx->second_h());
}

TEST_F(NodeTest, CircleEndsAndPointLikeEnds) {
    KLN2_g_node* c = circle(0, 0, 1);
    KLN2_g_node* p = point(0, 0);
    KLN2_d_node* d = bond(c, p, KLN_DISTANCE);
    EXPECT_TRUE(KLN2_bond_check_circle_end(d->first_h));
    // A point end of a bond to a circle acts as a point.
    EXPECT_TRUE(KLN2_bond_is_point_like_end(d->second_h(), c));
    EXPECT_FALSE(KLN2_bond_is_point_like_end(d->second_h(), p));
    // A free circle with three freedoms and no bond usage does not.
    EXPECT_FALSE(KLN2_bond_is_point_like_end(d->first_h, c));
    c->fixed_state = 0;
    EXPECT_TRUE(KLN2_bond_is_point_like_end(d->first_h, c));
}

} // namespace
