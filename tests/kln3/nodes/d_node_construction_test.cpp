// Dimension nodes made in each construction variant between two geometry
// nodes: the half-bonds that join them, the fields the constructors set,
// the dimension data they make, the third end and the plain fields.

#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/dimension_end.h"
#include "kln3/geometry/internal_dimension.h"
#include "kln3/nodes/hx_node.h"
#include "kln3/nodes/relation_fixture.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/renormalise_d_node.h"
#include "kln3/nodes/three_ended_d_node.h"

#include <gtest/gtest.h>

namespace {

struct made : rel::graph {
    KLN3_node_list made_list;
    ~made()
    {
        while (KLN3_node* n = made_list.head())
            n->erase();
    }
    KLN3_internal_dimension* internal(int type, double value = 0.0)
    {
        return new KLN3_int_dim_tv(g(), static_cast<dimension_type>(type), value);
    }
};

// What every two-ended constructor leaves behind.
// The attribute word the flags give for a node's data between two ends.
unsigned flags_of(KLN3_d_node* d, KLN3_g_node* a, KLN3_g_node* b)
{
    ::dimension_type t = static_cast<::dimension_type>(d->type());
    return static_cast<unsigned>(KLN3_dimension_flags(a->geometry(), d->dimension_data(), b->geometry(), &t));
}

// What every two-ended constructor leaves behind; a node made from an
// internal dimension takes the attribute word its data gives.
void expect_joined(KLN3_d_node* d, KLN3_basic_g_node* a, KLN3_basic_g_node* b, unsigned attributes = 0u)
{
    ASSERT_NE(d->active(), nullptr);
    KLN3_h_node* first = d->active();
    ASSERT_NE(first->other(), nullptr);
    EXPECT_EQ(first->other()->other(), first);
    EXPECT_EQ(first->dimension_node(), d);
    EXPECT_EQ(first->other()->dimension_node(), d);
    EXPECT_EQ(first->basic_gnode(), a);
    EXPECT_EQ(first->other()->basic_gnode(), b);
    EXPECT_EQ(first->geometry_node(), a->gnode());
    EXPECT_EQ(first->owner(), a->h_list());
    EXPECT_EQ(first->other()->owner(), b->h_list());
    EXPECT_EQ(d->effective_depth(), -1);
    EXPECT_EQ(d->activation_mark(), 0);
    EXPECT_TRUE(d->is_activated());
    EXPECT_EQ(d->attributes(), attributes);
    EXPECT_EQ(d->implications_done(), 0);
    EXPECT_EQ(d->flag_word(), 0u);
    EXPECT_EQ(d->h3_node(), nullptr);
}

TEST(DNodeConstruction, EveryVariantJoinsTwoGeometryNodes)
{
    made s;
    rel::node* a = s.plane();
    rel::node* b = s.plane(KLN3_vec_3d(0, 0, 1));

    auto* plain = new KLN3_d_node(s.g(), a, b, &s.made_list, 4);
    expect_joined(plain, a, b);
    EXPECT_EQ(plain->type(), 4);
    EXPECT_EQ(plain->dimension_data(), nullptr);

    auto* from_internal = new KLN3_d_node(s.g(), s.internal(0, 2.5), a, b, &s.made_list);
    ASSERT_NE(from_internal->dimension_data(), nullptr);
    expect_joined(from_internal, a, b, flags_of(from_internal, a, b));
    EXPECT_NE(from_internal->attributes(), 0u);
    EXPECT_EQ(from_internal->type(), 0);
    ASSERT_NE(from_internal->dimension_data(), nullptr);
    EXPECT_EQ(from_internal->dimension_data()->internal()->value(), 2.5);
    EXPECT_TRUE(from_internal->system());

    // Like a model that has only an internal dimension: a copy of it.
    auto* like = new KLN3_d_node(s.g(), from_internal, b, a, &s.made_list);
    expect_joined(like, b, a);
    EXPECT_EQ(like->type(), 0);
    ASSERT_NE(like->dimension_data(), nullptr);
    EXPECT_NE(like->dimension_data()->internal(), from_internal->dimension_data()->internal());
    EXPECT_EQ(like->dimension_data()->internal()->value(), 2.5);
    EXPECT_FALSE(like->dimension_data()->internal()->a_copy_dimension());

    // Each end's list holds the four half-bonds made on it.
    EXPECT_EQ(a->h_list()->count(), 3);
    EXPECT_EQ(b->h_list()->count(), 3);

    // The end accessors, current and original.
    EXPECT_EQ(like->bgact(), b);
    EXPECT_EQ(like->bgoth(), a);
    EXPECT_EQ(like->gact_node(), b);
    EXPECT_EQ(like->gorig_a(), b);
    EXPECT_EQ(like->gorig_o(), a);
    EXPECT_EQ(like->bgorig_o(), a);
    EXPECT_EQ(like->original_application_bg_a(), b);
    like->active()->move_to_g_node(a, false);
    EXPECT_EQ(like->bgact(), a);
    EXPECT_EQ(like->gorig_a(), b);
    EXPECT_EQ(like->original_application_bg_a(), b);
    like->active()->move_to_g_node(b, false);
    KLN3_p_node* no_p[2] = {};
    EXPECT_EQ(like->get_assoc_p_nodes(2, no_p, nullptr), 0);

    // Erasing a node takes its half-bonds out of both lists.
    plain->erase();
    EXPECT_EQ(a->h_list()->count(), 2);
    EXPECT_EQ(b->h_list()->count(), 2);
}

TEST(DNodeConstruction, CopyOfAHostDimensionAnswersFromTheHostData)
{
    made s;
    rel::node* a = s.point();
    rel::node* b = s.point(KLN3_vec_3d(1, 0, 0));
    rel::node* c = s.point(KLN3_vec_3d(2, 0, 0));
    int host_object = 0;
    auto* host = new KLN3_d_node(s.g(), a, b, &s.made_list, 0);
    host->set_dimension_data(new KLN3_dimension_data(s.g(), reinterpret_cast<KLN3_application_dimension*>(&host_object),
                                                     a->geometry(), b->geometry(), static_cast<dimension_type>(7),
                                                     nullptr));
    EXPECT_FALSE(host->system());
    EXPECT_TRUE(host->user());
    EXPECT_EQ(host->frustum_pointer(), &host_object);

    auto* copy = new KLN3_d_node(s.g(), host, a, c, &s.made_list);
    expect_joined(copy, a, c);
    EXPECT_EQ(copy->type(), 0);
    ASSERT_NE(copy->dimension_data(), nullptr);
    KLN3_internal_dimension* internal = copy->dimension_data()->internal();
    ASSERT_NE(internal, nullptr);
    EXPECT_TRUE(internal->a_copy_dimension());
    EXPECT_EQ(internal->help_data(), host->dimension_data());
    EXPECT_EQ(copy->sorter_type(), 7);
    EXPECT_TRUE(copy->system());
}

TEST(DNodeConstruction, DependenceOnAVariableHasNoData)
{
    made s;
    rel::node* a = s.point();
    auto* v = new KLN3_variable_g_node(s.g(), &s.made_list, 0);
    auto* d = new KLN3_d_node(s.g(), a, v, &s.made_list);
    EXPECT_EQ(d->type(), KLN3_dimension_types::dependence);
    EXPECT_EQ(d->dimension_data(), nullptr);
    ASSERT_NE(d->active(), nullptr);
    EXPECT_EQ(d->active()->other()->basic_gnode(), v);
    EXPECT_EQ(d->active()->other()->geometry_node(), nullptr);
    d->erase();
}

TEST(DNodeConstruction, ThreeEndedNodeKeepsItsThirdNode)
{
    struct three : KLN3_three_ended_d_node {
        using KLN3_three_ended_d_node::KLN3_three_ended_d_node;
        void set_third_node(KLN3_g_node* g) override { create_h3_node(g); }
    };
    made s;
    rel::node* a = s.point();
    rel::node* b = s.point(KLN3_vec_3d(2, 0, 0));
    rel::node* m = s.point(KLN3_vec_3d(1, 0, 0));
    auto* d = new three(s.g(), s.internal(14), a, b, m, &s.made_list);
    ASSERT_NE(d->dimension_data(), nullptr);
    expect_joined(d, a, b, flags_of(d, a, b));
    EXPECT_EQ(d->original_third_application_gnode(), m);
    EXPECT_EQ(d->third_bgnode(), nullptr);
    d->set_third_node(m);
    ASSERT_NE(d->h3_node(), nullptr);
    EXPECT_EQ(d->third_bgnode(), m);
    EXPECT_EQ(d->third_gnode(), m);
    // A new third end replaces the old one.
    d->create_h3_node(b);
    EXPECT_EQ(d->third_gnode(), b);
    ASSERT_NE(b->h3_list(), nullptr);
    EXPECT_EQ(b->h3_list()->count(), 1);
    EXPECT_EQ(m->h3_list()->count(), 0);
    d->erase_h3_node();
    EXPECT_EQ(d->h3_node(), nullptr);
    EXPECT_EQ(b->h3_list()->count(), 0);

    // Three nodes: the ends' application nodes, then the third.
    d->set_third_node(m);
    KLN3_basic_g_node* assoc[3] = {};
    void* pointers[3] = {};
    EXPECT_EQ(d->get_assoc_g_nodes(1, assoc, pointers), 3);
    EXPECT_EQ(assoc[0], a);
    EXPECT_EQ(assoc[1], nullptr);
    EXPECT_EQ(d->get_assoc_g_nodes(3, assoc, pointers), 3);
    EXPECT_EQ(assoc[2], m);
    KLN3_v_node::g_node_stack support;
    d->supporting_g_nodes(support);
    ASSERT_EQ(support.size(), 3);
    EXPECT_EQ(support[0], b); // the stack's top: the second end, pushed last
    EXPECT_EQ(support[2], m);

    auto* like = new three(s.g(), d, b, a, m, &s.made_list);
    EXPECT_EQ(like->type(), 14);
    EXPECT_EQ(like->original_third_application_gnode(), m);
}

TEST(DNodeConstruction, FieldsAndMarks)
{
    made s;
    rel::node* a = s.line();
    rel::node* b = s.line(KLN3_vec_3d(1, 0, 0));
    auto* d = new KLN3_d_node(s.g(), a, b, &s.made_list, 4);
    auto* e = new KLN3_d_node(s.g(), b, a, &s.made_list, 0);

    // The attribute word and the type go together.
    d->set_attributes(0x4u | 0x10000u);
    e->copy_attributes(d);
    EXPECT_EQ(e->attributes(), 0x10004u);
    EXPECT_EQ(e->type(), 4);

    // second_visit toggles the bit.
    KLN3_auto_flag flag(s.g());
    EXPECT_FALSE(d->second_visit(flag));
    EXPECT_TRUE(d->second_visit(flag));
    EXPECT_FALSE(d->second_visit(flag));
    d->reset_flag(flag);

    d->mark_deactivated();
    EXPECT_TRUE(d->is_deactivated());
    d->mark_activated();
    EXPECT_TRUE(d->is_activated());

    // The permanent locks share two bits.
    d->set_perm_lock_upper();
    EXPECT_TRUE(d->perm_lock_upper());
    EXPECT_FALSE(d->perm_lock_lower());
    d->set_perm_lock_lower();
    EXPECT_TRUE(d->perm_lock_lower());
    EXPECT_FALSE(d->perm_lock_upper());
    EXPECT_TRUE(d->permanent_lock());
    d->unset_permanent_lock();
    EXPECT_FALSE(d->permanent_lock());
    EXPECT_FALSE(d->perm_lock_upper());

    // One flag word carries every flag.
    d->set_sing_tan();
    d->make_rnv_ignore();
    d->set_contact();
    d->make_info();
    EXPECT_EQ(d->flag_word(), 0x20u | 0x40u | 0x10000u | 0x10u);
    EXPECT_TRUE(d->info());
    d->make_not_info();
    d->unset_sing_tan();
    EXPECT_EQ(d->flag_word(), 0x40u | 0x10000u);

    d->set_implies_parallel_done();
    d->set_replace_with_equal_radius_done();
    EXPECT_EQ(d->implications_done(), 0x44);
    EXPECT_TRUE(d->implies_parallel_done());
    EXPECT_FALSE(d->implies_perpendicular_done());
}

} // namespace

namespace {

TEST(DNodeConstruction, CopiesReferToTheFirstOriginal)
{
    made s;
    rel::node* a = s.point();
    rel::node* b = s.point(KLN3_vec_3d(1, 0, 0));
    rel::node* c = s.point(KLN3_vec_3d(2, 0, 0));
    auto* original = new KLN3_d_node(s.g(), a, b, &s.made_list, 6);
    original->set_attributes(0x81u);
    original->set_n_constraints(3);
    KLN3_d_node_list copies(s.g(), nullptr, "copies");
    auto* copy = new KLN3_copy_d_node(s.g(), a, c, original, &copies);
    auto* copy_of_copy = new KLN3_copy_d_node(s.g(), copy, b, c, &copies);
    EXPECT_EQ(copy->original(), original);
    EXPECT_EQ(copy_of_copy->original(), original);
    EXPECT_EQ(copy_of_copy->type(), 6);
    EXPECT_EQ(copy_of_copy->attributes(), 0x81u);
    EXPECT_EQ(copy_of_copy->n_constraints(), 3);
    // The assembly-motion links are the original's.
    auto* link = reinterpret_cast<RNV_d_node*>(&s);
    copy_of_copy->set_rnv_d_node(link);
    EXPECT_EQ(original->rnv_d_node(), link);
    EXPECT_EQ(copy->rnv_d_node(), link);
    KLN3_flagged<KLN3_v_node*> seen(s.g());
    original->set_status(KLN3_NS_SOLVED);
    copy->set_status_for_rnv(KLN3_NS_NOT_SOLVED, seen);
    EXPECT_EQ(original->status(), KLN3_NS_NOT_SOLVED);
    copy_of_copy->erase();
    copy->erase();
}

} // namespace

namespace {

TEST(DNodeConstruction, HelpPointNodeOfEachEnd)
{
    made s;
    rel::node* a = s.point();
    rel::node* b = s.point(KLN3_vec_3d(1, 0, 0));
    rel::node* same_place = s.point();                 // coincides with a
    rel::node* elsewhere = s.point(KLN3_vec_3d(5, 0, 0));
    same_place->set_centre_class_number(7);
    a->set_centre_class_number(7);
    auto* d = new KLN3_d_node(s.g(), a, b, &s.made_list, 0);
    EXPECT_EQ(d->gact_hp(), a);
    EXPECT_EQ(d->goth_hp(), b);
    EXPECT_EQ(d->active()->geom_hp(), a);
    EXPECT_EQ(d->active()->other()->geom_hp(), b);
    // Moved onto a node at the same centre and place: the help point
    // follows; moved elsewhere: it stays with the original node.
    d->active()->move_to_g_node(same_place, false);
    EXPECT_EQ(d->gact_hp(), same_place);
    d->active()->move_to_g_node(elsewhere, false);
    EXPECT_EQ(d->gact_hp(), a);
    d->active()->move_to_g_node(a, false);
}

} // namespace

namespace {

TEST(DNodeConstruction, DuplicateBetweenOtherEnds)
{
    made s;
    rel::node* a = s.point();
    rel::node* b = s.point(KLN3_vec_3d(1, 0, 0));
    rel::node* c = s.point(KLN3_vec_3d(2, 0, 0));
    auto* d = new KLN3_d_node(s.g(), s.internal(0, 3.0), a, b, &s.made_list);
    d->set_contact();
    auto* v = new KLN3_variable_g_node(s.g(), &s.made_list, 0);
    auto* cf = new KLN3_cf_node(s.g(), v->cf_list(), v);
    d->set_cf_of_variable_g(cf);

    KLN3_d_node* e = d->duplicate(a, c);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->owner(), &s.made_list);
    EXPECT_EQ(e->bgact(), a);
    EXPECT_EQ(e->bgoth(), c);
    EXPECT_EQ(e->dimension_data()->internal()->value(), 3.0);
    // Its status follows the original's, it replaces the contact, and the
    // variable drives it through a term of its own.
    ASSERT_NE(e->status_dependent_bond_list(), nullptr);
    EXPECT_EQ(e->status_dependent_bond_list()->head()->node(), d);
    EXPECT_NE(d->rnv_replacements_list()->find(e), nullptr);
    EXPECT_TRUE(e->rnv_contact());
    ASSERT_NE(e->cf_of_variable_g(), nullptr);
    EXPECT_NE(e->cf_of_variable_g(), cf);
    EXPECT_EQ(e->variable_g(), v);
    EXPECT_EQ(v->cf_list()->count(), 2);
    for (KLN3_d_node* n : {d, e}) {
        KLN3_cf_node* term = n->cf_of_variable_g();
        n->set_cf_of_variable_g(nullptr);
        term->erase();
    }
}

} // namespace

namespace {

TEST(DNodeConstruction, ExternalPointerMakesHostData)
{
    made s;
    rel::node* a = s.point();
    rel::node* b = s.point(KLN3_vec_3d(1, 0, 0));
    int first = 0, second = 0;
    auto* d = new KLN3_d_node(s.g(), s.internal(0, 1.0), a, b, &s.made_list);
    EXPECT_TRUE(d->system());
    // Solver data is made again as host data of the node's type.
    d->set_external_pointer(&first);
    ASSERT_NE(d->dimension_data(), nullptr);
    EXPECT_EQ(d->frustum_pointer(), &first);
    EXPECT_EQ(d->dimension_data()->internal(), nullptr);
    EXPECT_EQ(d->sorter_type(), 0);
    EXPECT_FALSE(d->system());
    // Host data takes the new object and stays.
    KLN3_dimension_data* data = d->dimension_data();
    d->set_external_pointer(&second);
    EXPECT_EQ(d->dimension_data(), data);
    EXPECT_EQ(d->frustum_pointer(), &second);
}

} // namespace
