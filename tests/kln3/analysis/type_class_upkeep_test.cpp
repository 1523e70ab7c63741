// Keeping classes current as dimensions are added, bond ends move and
// equivalences go: relationships, bond records, merges and splits over
// small graphs.

#include <gtest/gtest.h>

#include "kln3/analysis/constrained_freedom.h"
#include "kln3/analysis/relationship_node.h"
#include "kln3/analysis/tc_relationship_cache.h"

#include "type_class_fixture.h"

namespace {

struct upkeep : ::testing::Test {
    tc_graph g;
    void SetUp() override { g.pre_processing(true); }
};

} // namespace

TEST_F(upkeep, DistanceBetweenPointsIsARelationshipNotAMerge)
{
    tc_g_node* a = g.point();
    tc_g_node* b = g.point(KLN3_vec_3d(5, 0, 0));
    g.classes(a);
    g.classes(b);
    auto* d = new tc_d_node(g.g(), &g.d_list, 0);
    d->set_fixed_value(5.0);
    g.dnodes.push_back(d);
    auto* h1 = new tc_h_node(g.g(), a, d, 32);
    auto* h2 = new tc_h_node(g.g(), b, d, 32);
    g.hnodes.push_back(h1);
    g.hnodes.push_back(h2);
    h1->set_other(h2);
    h2->set_other(h1);
    d->set_active(h1);
    d->update_type_classes();
    KLN3_type_class* ca = a->point_class();
    KLN3_type_class* cb = b->point_class();
    ASSERT_NE(ca, cb);
    EXPECT_NE(ca->distanced(cb, false), nullptr);
    // Equal lists: the other class's list answers, with the end it holds.
    EXPECT_EQ(ca->distanced(false, cb), h2);
    EXPECT_EQ(ca->tch_nodes()->count(), 1);
    KLN3_tc_h_node* r = d->tc_active(32);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->type_class(), ca);
    EXPECT_EQ(r->partner()->type_class(), cb);
    EXPECT_EQ(d->tc_act(), ca);
    EXPECT_EQ(d->tc_oth(), cb);
    double v = 0;
    KLN3_d_node* out = nullptr;
    EXPECT_TRUE(ca->rigid_distanced(cb, &v, &out, nullptr, nullptr, nullptr) || !d->rigid());
    // A zero distance is no relation.
    tc_g_node* c = g.point();
    g.classes(c);
    auto* zero = new tc_d_node(g.g(), &g.d_list, 0);
    zero->set_fixed_value(0.0);
    g.dnodes.push_back(zero);
    auto* z1 = new tc_h_node(g.g(), a, zero, 32);
    auto* z2 = new tc_h_node(g.g(), c, zero, 32);
    g.hnodes.push_back(z1);
    g.hnodes.push_back(z2);
    z1->set_other(z2);
    z2->set_other(z1);
    zero->set_active(z1);
    zero->update_type_classes();
    EXPECT_EQ(ca->distanced(c->point_class(), false), nullptr);
}

TEST_F(upkeep, CoincidenceMergesAndRecordsDefiningBonds)
{
    tc_g_node* a = g.point();
    tc_g_node* b = g.point();
    g.classes(a);
    g.classes(b);
    g.coincidence(a, b, 32);
    KLN3_type_class* c = a->point_class();
    EXPECT_EQ(c, b->point_class());
    EXPECT_EQ(c->cmembers()->count(), 2);
    EXPECT_EQ(c->defining_bonds()->count(), 1);
    EXPECT_EQ(a->geometry()->point_class(KLN3_TT_PARTITION), b->geometry()->point_class(KLN3_TT_PARTITION));
    g.coincidence(a, b, 32);
    EXPECT_EQ(a->point_class(), b->point_class());
    EXPECT_EQ(c->defining_bonds()->count(), 2);
    EXPECT_EQ(c->tch_nodes()->count(), 0);
}

TEST_F(upkeep, PointOnLineIsACoincidenceRelationship)
{
    tc_g_node* p = g.point();
    tc_g_node* l = g.line();
    g.classes(p);
    g.classes(l);
    tc_d_node* d = g.dim(6, p, 32, l, 65);
    KLN3_type_class* pc = p->point_class();
    KLN3_type_class* lc = l->line_class();
    EXPECT_NE(pc, lc);
    KLN3_coincidence_node_list* bigger = pc->cois_to_bigger(65);
    KLN3_coi_node_list* smaller = lc->cois_to_smaller(32);
    ASSERT_NE(bigger, nullptr);
    ASSERT_NE(smaller, nullptr);
    EXPECT_EQ(bigger->count(), 1);
    EXPECT_EQ(smaller->count(), 1);
    auto* coi = static_cast<KLN3_relationship_node*>(smaller->head());
    EXPECT_EQ(coi->h_node()->gnode(), l);
    KLN3_d_node* carrier = nullptr;
    EXPECT_TRUE(pc->coincident(lc, false, &carrier));
    EXPECT_EQ(carrier, d);
    EXPECT_TRUE(lc->coincident(pc, false, nullptr));
    EXPECT_EQ(pc->coincident_bond_end(lc), d->active());
    EXPECT_EQ(lc->coincident_bond_end(pc), d->second());

    // Another dimension making the same coincidence leaves the first one
    // as the carrier.
    tc_d_node* again = g.dim(6, p, 32, l, 65);
    EXPECT_EQ(bigger->count(), 1);
    EXPECT_TRUE(pc->coincident(lc, false, &carrier));
    EXPECT_EQ(carrier, d);
    (void)again;

    // The same relationship found through the lists in family 2.
    KLN3_set_tt_class scope(g.g(), 2);
    d->update_type_classes();
    EXPECT_TRUE(p->point_class(2)->coincident(l->line_class(2), false, nullptr));
    EXPECT_EQ(p->point_class(2)->coincidence_cache(), nullptr);
}

TEST_F(upkeep, NothingChangesWhileClassesAreSettledOrResolving)
{
    tc_g_node* a = g.point();
    tc_g_node* b = g.point();
    g.classes(a);
    g.classes(b);
    g.pre_processing(false);
    g.coincidence(a, b, 32);
    EXPECT_NE(a->point_class(), b->point_class());
    g.partition->m_state = 0x1000;
    g.coincidence(a, b, 32);
    EXPECT_NE(a->point_class(), b->point_class());
    {
        KLN3_set_tt_class scope(g.g(), 2);
        g.coincidence(a, b, 32);
        EXPECT_EQ(a->point_class(2), b->point_class(2));
        EXPECT_EQ(a->point_class(0), b->point_class(0));  // family 0 follows while family 2 is current
    }
}

TEST_F(upkeep, CoaxialCoplanarEqualCirclesBecomeOneCircle)
{
    tc_g_node* c1 = g.circle(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 2.0);
    tc_g_node* c2 = g.circle(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 2.0);
    g.classes(c1);
    g.classes(c2);
    g.coincidence(c1, c2, 65);
    EXPECT_EQ(c1->line_class(), c2->line_class());
    EXPECT_EQ(c1->direction_class(), c2->direction_class());
    EXPECT_NE(c1->circle_class(), c2->circle_class());
    g.coincidence(c1, c2, 129);
    EXPECT_EQ(c1->plane_class(), c2->plane_class());
    EXPECT_EQ(c1->circle_class(), c2->circle_class());
}

TEST_F(upkeep, AngleWithinOneDirectionClassContradictsIt)
{
    tc_g_node* a = g.line();
    tc_g_node* b = g.line();
    g.classes(a);
    g.classes(b);
    g.coincidence(a, b, 1);
    KLN3_type_class* dc = a->direction_class();
    ASSERT_EQ(dc, b->direction_class());
    const int before = g.partition->m_overdefined;
    // The upkeep makes no relation of a class with itself; asked directly,
    // the class becomes contradicted once.
    tc_d_node* angle = g.dim(1, a, 1, b, 1);
    EXPECT_FALSE(dc->includes_contradiction());
    dc->add_angle(dc, angle->active());
    EXPECT_TRUE(dc->includes_contradiction());
    EXPECT_EQ(g.partition->m_overdefined, before + 1);
    EXPECT_TRUE(dc->tables()->contradiction_reported());
    EXPECT_TRUE(dc->angled_to()->empty());
    // The contradicted class goes on to make the relation.
    dc->add_angle(dc, angle->active());
    EXPECT_FALSE(dc->angled_to()->empty());
}

TEST_F(upkeep, PerpendicularFoundThroughCacheOrList)
{
    tc_g_node* a = g.line();
    tc_g_node* b = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    g.classes(a);
    g.classes(b);
    tc_d_node* d = g.dim(5, a, 1, b, 1);
    KLN3_type_class* da = a->direction_class();
    KLN3_type_class* db = b->direction_class();
    KLN3_angled_node* n = da->perpendicular(db, false);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->h_node(), d->active());
    EXPECT_TRUE(n->is_perpendicular());
    EXPECT_EQ(da->mutual_perpendicular(da, false), nullptr);
    // A node never added to the cache is not found through it.
    auto* lonely = new KLN3_angled_node(g.g(), static_cast<KLN3_angled_node_list*>(da->angled_to()), KLN3_TC_ANGLE);
    auto* partner = new KLN3_angled_node(g.g(), static_cast<KLN3_angled_node_list*>(db->angled_to()), KLN3_TC_ANGLE);
    lonely->set_other(partner);
    partner->set_other(lonely);
    EXPECT_EQ(da->angled(db), nullptr);
    lonely->update_caching();
    EXPECT_EQ(da->angled(db), lonely);
    lonely->erase();
    EXPECT_TRUE(db->angled_to()->empty());
    EXPECT_EQ(da->angled(db), nullptr);
}

// A cache grows its table from 23 to 53 buckets at the 24th entry.
TEST_F(upkeep, CacheTablesGrowThroughThePrimes)
{
    tc_g_node* l = g.line();
    g.classes(l);
    std::vector<tc_g_node*> points;
    for (int i = 0; i < 24; ++i) {
        points.push_back(g.point());
        g.classes(points.back());
        g.dim(6, points.back(), 32, l, 65);
        KLN3_tc_relationship_cache::table* t = l->line_class()->coincidence_cache()->table_for(32);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->bucket_count(), i < 23 ? 23u : 53u) << i;
    }
    KLN3_tc_relationship_cache* cache = l->line_class()->coincidence_cache();
    KLN3_type_class* pc = points[0]->point_class();
    auto* entries = cache->entries(pc);
    ASSERT_NE(entries, nullptr);
    KLN3_relationship_node* node = entries->top();
    cache->add(pc, node);
    EXPECT_EQ(entries->size(), 2);
    EXPECT_FALSE(cache->remove(points[1]->point_class(), node));
    EXPECT_EQ(entries->size(), 2);
    EXPECT_TRUE(cache->remove(pc, node));
    EXPECT_EQ(entries->size(), 1);
}

TEST_F(upkeep, BondEndMovedWithinItsClassRepointsTheRecord)
{
    tc_g_node* a = g.point();
    tc_g_node* b = g.point();
    tc_g_node* c = g.point(KLN3_vec_3d(3, 0, 0));
    for (tc_g_node* x : {a, b, c})
        g.classes(x);
    g.coincidence(a, b, 32);
    auto* d = new tc_d_node(g.g(), &g.d_list, 0);
    d->set_fixed_value(3.0);
    g.dnodes.push_back(d);
    auto* h1 = new tc_h_node(g.g(), a, d, 32);
    auto* h2 = new tc_h_node(g.g(), c, d, 32);
    g.hnodes.push_back(h1);
    g.hnodes.push_back(h2);
    h1->set_other(h2);
    h2->set_other(h1);
    d->set_active(h1);
    d->update_type_classes();
    KLN3_tc_h_node* r = d->tc_active(32);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->type_node()->gnode(), a);
    g.pre_processing(false);
    g.partition->m_state = 0x2000;
    h1->move_to_g_node(b, true);
    EXPECT_EQ(r->type_node()->gnode(), b);
    EXPECT_EQ(r->type_class(), a->point_class());
}

// Three points joined by two coincidences; when the middle one goes, the
// class splits and the part visited first keeps it.
TEST_F(upkeep, PassifiedEquivalenceSplitsTheClass)
{
    tc_g_node* p[3];
    for (tc_g_node*& x : p) {
        x = g.point();
        g.classes(x);
    }
    tc_d_node* d01 = g.coincidence(p[0], p[1], 32);
    g.coincidence(p[1], p[2], 32);
    KLN3_type_class* c = p[0]->point_class();
    ASSERT_EQ(c->cmembers()->count(), 3);
    c->constrained_freedom()->set_fc_state(KLN3_FC_CONTRADICTED);
    g.pre_processing(false);
    g.partition->m_state = 0x2000;
    d01->active()->set_state(2);
    d01->second()->set_state(2);
    d01->split_type_class_on_equivalence_erase();
    EXPECT_NE(p[0]->point_class(), p[1]->point_class());
    EXPECT_EQ(p[1]->point_class(), p[2]->point_class());
    EXPECT_TRUE(p[0]->point_class() == c || p[1]->point_class() == c);
    EXPECT_TRUE(p[0]->point_class()->includes_contradiction());
    EXPECT_TRUE(p[1]->point_class()->includes_contradiction());
    EXPECT_EQ(c->defining_bonds()->count() + (c == p[0]->point_class() ? p[1] : p[0])->point_class()->defining_bonds()->count(), 2);
}

// Spheres whose centres are one point class split their sphere class when
// the point class splits.
TEST_F(upkeep, SuperClassesSplitAlongTheirParts)
{
    tc_g_node* s1 = g.node(KLN3_GT_SPHERE, tc_bits::sphere, 34);
    tc_g_node* s2 = g.node(KLN3_GT_SPHERE, tc_bits::sphere, 34);
    g.classes(s1);
    g.classes(s2);
    tc_d_node* d = g.coincidence(s1, s2, 32);
    ASSERT_EQ(s1->point_class(), s2->point_class());
    ASSERT_EQ(s1->sphere_class(), s2->sphere_class());
    g.pre_processing(false);
    g.partition->m_state = 0x2000;
    d->active()->set_state(2);
    d->second()->set_state(2);
    d->split_type_class_on_equivalence_erase();
    EXPECT_NE(s1->point_class(), s2->point_class());
    EXPECT_NE(s1->sphere_class(), s2->sphere_class());
}

TEST_F(upkeep, SimpleSplitWithANodeMovesItIntoTheSmallerClass)
{
    tc_g_node* p[3];
    for (tc_g_node*& x : p) {
        x = g.point();
        g.classes(x);
    }
    g.coincidence(p[0], p[1], 32);
    KLN3_type_class* big = p[0]->point_class();
    KLN3_type_class* small = p[2]->point_class();
    big->split(small, p[2]);
    EXPECT_EQ(p[2]->point_class(), small);
    EXPECT_EQ(p[0]->point_class(), big);
    EXPECT_EQ(big->cmembers()->count(), 2);
}
