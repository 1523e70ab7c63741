// Merging classes with their relationships, the rules that decide whether
// two classes may merge, contradictions, worse statuses and the fixed
// geometry of geometry classes.

#include <gtest/gtest.h>

#include "kln3/analysis/constrained_freedom.h"
#include "kln3/analysis/relationship_node.h"
#include "kln3/nodes/node_lists.h"

#include "type_class_fixture.h"

namespace {

struct merging : ::testing::Test {
    tc_graph g;
    void SetUp() override { g.pre_processing(true); }
};

} // namespace

TEST_F(merging, PerpendicularClassesMergeIntoAContradiction)
{
    tc_g_node* a = g.line();
    tc_g_node* b = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    g.classes(a);
    g.classes(b);
    g.dim(5, a, 1, b, 1);
    KLN3_type_class* da = a->direction_class();
    KLN3_type_class* db = b->direction_class();
    ASSERT_NE(da->perpendicular(db, false), nullptr);
    EXPECT_FALSE(da->can_be_merged(db));
    da->include(db);
    EXPECT_TRUE(da->includes_contradiction());
    EXPECT_TRUE(da->perpendicular_to()->empty());
    EXPECT_EQ(g.partition->m_overdefined, 1);
    // One picture per types tables; later contradictions only mark.
    tc_g_node* c = g.line();
    tc_g_node* d = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 1, 0));
    g.classes(c);
    g.classes(d);
    g.dim(5, c, 1, d, 1);
    c->direction_class()->include(d->direction_class());
    EXPECT_TRUE(da->tables()->contradiction_reported());
    EXPECT_EQ(g.partition->m_overdefined, 2);
}

TEST_F(merging, TwoDistancesToAThirdClassKeepThePreferredOne)
{
    tc_g_node* a = g.point();
    tc_g_node* b = g.point();
    tc_g_node* c = g.point(KLN3_vec_3d(4, 0, 0));
    for (tc_g_node* x : {a, b, c})
        g.classes(x);
    tc_d_node* da = g.dim(0, a, 32, c, 32, false);
    da->set_fixed_value(4.0);
    da->update_type_classes();
    tc_d_node* db = g.dim(0, b, 32, c, 32, false);
    db->set_fixed_value(4.0);
    db->m_info = true;
    db->update_type_classes();
    KLN3_type_class* cc = c->point_class();
    EXPECT_EQ(cc->distance_nodes()->count(), 2);
    a->point_class()->include(b->point_class());
    EXPECT_EQ(cc->distance_nodes()->count(), 1);
    EXPECT_EQ(static_cast<KLN3_relationship_node*>(cc->distance_nodes()->head())->d_node(), da);
}

TEST_F(merging, FreedomStatesCombine)
{
    tc_g_node* n[4];
    for (tc_g_node*& x : n) {
        x = g.point();
        g.classes(x);
    }
    KLN3_type_class* c0 = n[0]->point_class();
    KLN3_type_class* c1 = n[1]->point_class();
    c0->constrained_freedom()->set_fc_state(KLN3_FC_FULLY_DEFINED);
    c1->constrained_freedom()->set_fc_state(KLN3_FC_FIXED);
    c0->include(c1);
    EXPECT_TRUE(c0->includes_contradiction());

    KLN3_type_class* c2 = n[2]->point_class();
    KLN3_type_class* c3 = n[3]->point_class();
    c2->set_excited_by_dimension();
    EXPECT_EQ(c2->fc_state(), KLN3_FC_EXCITED_BY_DIMENSION);
    c3->constrained_freedom()->set_fc_state(KLN3_FC_FULLY_DEFINED);
    c2->include(c3);
    EXPECT_EQ(c2->fc_state(), KLN3_FC_FULLY_DEFINED);
}

TEST_F(merging, WorseStatusKeepsTheWorse)
{
    tc_g_node* a = g.point();
    g.classes(a);
    KLN3_type_class* c = a->point_class();
    c->set_worse_status(10);
    EXPECT_EQ(c->status(), 10);
    c->set_worse_status(4);
    EXPECT_EQ(c->status(), 4);
    c->set_worse_status(2);
    EXPECT_EQ(c->status(), 4);
    c->set_worse_status(1);
    EXPECT_EQ(c->status(), 1);
    c->set_worse_status(8);
    EXPECT_EQ(c->status(), 1);
}

TEST_F(merging, DifferentlyFixedPointsAndOtherVariableTypesMayNotMerge)
{
    tc_g_node* a = g.point(KLN3_vec_3d(0, 0, 0));
    tc_g_node* b = g.point(KLN3_vec_3d(1, 0, 0));
    tc_g_node* c = g.point(KLN3_vec_3d(0, 0, 0));
    for (tc_g_node* x : {a, b, c}) {
        x->m_fixed_type = 7;
        g.classes(x);
    }
    EXPECT_FALSE(a->point_class()->can_be_merged(b->point_class()));
    EXPECT_TRUE(a->point_class()->can_be_merged(c->point_class()));
    EXPECT_TRUE(a->point_class()->can_be_merged(a->point_class()));

    auto* v1 = new KLN3_variable_g_node(g.g(), &g.g_list, 0);
    auto* v2 = new KLN3_variable_g_node(g.g(), &g.g_list, 1);
    auto* v3 = new KLN3_variable_g_node(g.g(), &g.g_list, 0);
    for (KLN3_variable_g_node* v : {v1, v2, v3}) {
        v->create_new_type_classes();
    }
    EXPECT_FALSE(v1->variable_type_class()->can_be_merged(v2->variable_type_class()));
    EXPECT_TRUE(v1->variable_type_class()->can_be_merged(v3->variable_type_class()));
    v1->merge_type_classes(v3);
    EXPECT_EQ(v1->variable_type_class(), v3->variable_type_class());
    EXPECT_EQ(v3->variable_type_class()->cmembers()->count(), 2);
    EXPECT_TRUE(v1->variable_type_class()->satisfied(false));
    delete g.partition;
    g.partition = nullptr;
    delete v1;
    delete v2;
    delete v3;
}

TEST_F(merging, EffectivelyFixedGeometry)
{
    tc_g_node* a = g.point(KLN3_vec_3d(1, 2, 3));
    tc_g_node* b = g.point();
    g.classes(a);
    g.classes(b);
    KLN3_type_class* ca = a->point_class();
    ca->set_effectively_fixed(a, KLN3_AT_NONE, nullptr);
    EXPECT_TRUE(ca->effectively_fixed());
    ASSERT_NE(ca->effectively_fixed_geometry(), nullptr);
    KLN3_geometry* copy = ca->effectively_fixed_geometry();
    EXPECT_EQ(copy->my_gnode(), a);
    EXPECT_EQ(ca->fc_state(), KLN3_FC_FIXED);
    // Already fixed: the record is merged, nothing else.
    ca->set_effectively_fixed(a, KLN3_AT_NONE, nullptr);
    EXPECT_EQ(ca->effectively_fixed_geometry(), copy);
    // Merging into a class that is not effectively fixed gives it a copy
    // of its own.
    KLN3_type_class* cb = b->point_class();
    cb->include(ca);
    EXPECT_TRUE(cb->effectively_fixed());
    ASSERT_NE(cb->effectively_fixed_geometry(), nullptr);
    EXPECT_NE(cb->effectively_fixed_geometry(), copy);
    EXPECT_EQ(static_cast<KLN3_geom_type_class*>(cb)->fixed_geometry_source(), a);
    // Erasing the source forgets it but keeps the copy.
    a->point_class_node()->erase();
    EXPECT_EQ(static_cast<KLN3_geom_type_class*>(cb)->fixed_geometry_source(), nullptr);
    EXPECT_NE(cb->effectively_fixed_geometry(), nullptr);
    cb->reset_effectively_fixed_status();
    EXPECT_FALSE(cb->effectively_fixed());
    EXPECT_EQ(cb->effectively_fixed_geometry(), nullptr);
}

TEST_F(merging, ExistingRelationshipsByKind)
{
    tc_g_node* p = g.point();
    tc_g_node* l = g.line();
    tc_g_node* q = g.point(KLN3_vec_3d(2, 0, 0));
    for (tc_g_node* x : {p, l, q})
        g.classes(x);
    g.dim(6, p, 32, l, 65);
    tc_d_node* dist = g.dim(0, p, 32, q, 32, false);
    dist->set_fixed_value(2.0);
    dist->update_type_classes();
    KLN3_type_class* pc = p->point_class();
    EXPECT_NE(pc->existing_relationship(6, true, l->line_class()), nullptr);
    EXPECT_NE(pc->existing_relationship(0, true, q->point_class()), nullptr);
    EXPECT_EQ(pc->existing_relationship(6, true, q->point_class()), nullptr);
    EXPECT_EQ(pc->existing_relationship(7, true, l->line_class()), nullptr);
    // Implied relationships carry their set or fixed mark, and the upkeep of
    // a class drops fixed-implied ones when no member is fixed.
    KLN3_type_class* lc = l->line_class();
    tc_g_node* p2 = g.point(KLN3_vec_3d(0, 0, 5));
    g.classes(p2);
    p2->point_class()->add_constraint(6, true, nullptr, true, lc);
    KLN3_relationship_node* implied = p2->point_class()->existing_relationship(6, true, lc);
    ASSERT_NE(implied, nullptr);
    EXPECT_EQ(implied->implied_by_status(), KLN3_REL_IMPLIED_BY_FIXED);
    p2->point_class()->update();
    EXPECT_EQ(p2->point_class()->existing_relationship(6, true, lc), nullptr);
}

// A subdiagram-style copy: the family-3 tables take copies of the family-0
// classes, and the relations follow onto the sibling classes.
TEST_F(merging, CopiedClassesCarryTheirRelations)
{
    tc_g_node* p = g.point();
    tc_g_node* l = g.line();
    g.classes(p);
    g.classes(l);
    g.dim(6, p, 32, l, 65);
    KLN3_types_tables* source = g.partition->types_tables(0);
    KLN3_types_tables* target = g.partition->types_tables(3);
    source->copy_to(target, nullptr);
    KLN3_type_class* ps = p->point_class(0)->sibling();
    KLN3_type_class* ls = l->line_class(0)->sibling();
    ASSERT_NE(ps, nullptr);
    ASSERT_NE(ls, nullptr);
    EXPECT_EQ(p->type_class(32, 3), ps);
    EXPECT_FALSE(ps->coincident(ls, false, nullptr));
    source->for_each_class(true);
    EXPECT_TRUE(ps->coincident(ls, false, nullptr));
    EXPECT_EQ(ps->tch_nodes()->count(), 1);
    EXPECT_EQ(ls->tch_nodes()->count(), 1);
    // Detached copies leave the geometries pointing at nobody in family 3.
    ps->detach_relationships();
    EXPECT_EQ(p->type_class(32, 3), nullptr);
    ps->attach_relationships();
    EXPECT_EQ(p->type_class(32, 3), ps);
}

TEST(ClassTables, CountersAndStates)
{
    KLN3_identities_table identities;
    EXPECT_EQ(identities.owner(), nullptr);
    identities.initialise();
    EXPECT_EQ(identities.next_class(), 1);
    EXPECT_EQ(identities.next_class(), 2);
    KLN3_same_centres_table centres;
    EXPECT_EQ(centres.next_class(), 1);
    EXPECT_TRUE(centres.distanced_centre_classes()->empty());
    KLN3_direction_alignment_table owned(5, reinterpret_cast<KLN3_set_g_node*>(&centres));
    EXPECT_FALSE(owned.update_geometry_signs());
    KLN3_direction_alignment_table plain(0, nullptr);
    EXPECT_TRUE(plain.update_geometry_signs());
    KLN3_types_table t(0, 32, nullptr, nullptr);
    EXPECT_FALSE(t.active());
    t.set_status(1);
    EXPECT_TRUE(t.active());
    t.set_status(2);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(t.equiv_g_comp(), 32);
    KLN3_types_table d(5, 1, nullptr, nullptr);
    EXPECT_TRUE(d.active());
    EXPECT_EQ(d.equiv_g_comp(), 1);
    KLN3_types_table circles(0, 195, nullptr, nullptr);
    EXPECT_EQ(circles.equiv_g_comp(), 194);
}

TEST(ClassTables, GraphNodeLists)
{
    tc_system sys;
    KLN3_g_node_list g_nodes(sys.globals, nullptr, "g_node_list");
    EXPECT_EQ(g_nodes.graph_list(), &g_nodes);
    EXPECT_FALSE(g_nodes.dir_list());
    EXPECT_EQ(g_nodes.head(), nullptr);
    KLN3_v_node_list v_nodes(sys.globals, nullptr, "dimension_list");
    EXPECT_EQ(v_nodes.head(), nullptr);
    EXPECT_EQ(&v_nodes.kln3_globals(), &sys.globals);
}
