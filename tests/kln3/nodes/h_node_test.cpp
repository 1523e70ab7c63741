// Half-bond nodes: their place and counts in the container of the basic
// node at their end, the list states, the active-member walk, moves between
// geometry nodes with the relocators, the effective applies-to codes, the
// effective fixed marks and the special contact classification.

#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/relation_fixture.h"
#include "kln3/nodes/special_contact_class.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct bonds : rel::graph {
    KLN3_node_list made_list;
    ~bonds()
    {
        while (KLN3_node* n = made_list.head())
            n->erase();
    }
    // A dimension of the type from a to b with half-bonds it made itself.
    KLN3_d_node* d(int type, KLN3_g_node* a, KLN3_g_node* b)
    {
        return new KLN3_d_node(g(), a, b, &made_list, type);
    }
    // Deletes a geometry node of the graph before the others.
    void drop(rel::node* n)
    {
        gnodes.erase(std::find(gnodes.begin(), gnodes.end(), n));
        delete n;
    }
};

KLN3_h_list_container* container(KLN3_g_node* g)
{
    return g->apr_list();
}

TEST(HalfBond, ListStatesKeepTheContainerCounts)
{
    bonds s;
    rel::node* a = s.point();
    rel::node* b = s.point(KLN3_vec_3d(1, 0, 0));
    KLN3_d_node* d1 = s.d(0, a, b);
    KLN3_d_node* d2 = s.d(0, a, b);
    KLN3_h_node* h1 = d1->active();
    KLN3_h_node* h2 = d2->active();
    EXPECT_EQ(container(a)->n_active(), 2);
    EXPECT_EQ(h1->owner(), a->h_list());

    h1->make_redundant();
    EXPECT_EQ(h1->state(), 1);
    EXPECT_EQ(container(a)->n_active(), 1);
    EXPECT_EQ(container(a)->n_active_red(), 1);
    EXPECT_EQ(container(a)->h_active_red(), h1);

    h2->passify();
    EXPECT_EQ(container(a)->n_active(), 0);
    // Only an active end becomes redundant.
    h2->make_redundant();
    EXPECT_EQ(h2->state(), 2);

    h2->remove_from_graph();
    h2->remove_from_graph();
    EXPECT_EQ(h2->state(), 3);
    EXPECT_EQ(h2->owner(), a->pruned_list());
    EXPECT_EQ(a->pruned_list()->count(), 1);
    h2->make_redundant();
    EXPECT_EQ(h2->state(), 3);
    // Restoring an end that is not removed does nothing.
    h1->restore_to_graph();
    EXPECT_EQ(h1->state(), 1);
    h2->restore_to_graph();
    EXPECT_EQ(h2->state(), 0);
    EXPECT_EQ(h2->owner(), a->h_list());
    EXPECT_EQ(container(a)->n_active(), 1);

    h2->make_dormant();
    EXPECT_EQ(h2->owner(), a->dormant_h_list());
    EXPECT_EQ(container(a)->n_active(), 0);
    h2->make_non_dormant();
    EXPECT_EQ(container(a)->n_active(), 1);

    // Erasing one end leaves the other without a partner.
    KLN3_h_node* far = h1->other();
    h1->erase();
    d1->set_active(nullptr);
    EXPECT_EQ(far->other(), nullptr);
    EXPECT_EQ(container(a)->n_active_red(), 0);
    far->erase();
}

TEST(HalfBond, ActiveWalkStopsAtTheFirstEndThatIsNotActive)
{
    bonds s;
    rel::node* a = s.point();
    rel::node* b = s.point(KLN3_vec_3d(1, 0, 0));
    KLN3_d_node* d1 = s.d(0, a, b);
    KLN3_d_node* d2 = s.d(0, a, b);
    KLN3_d_node* d3 = s.d(0, a, b);
    auto* list = static_cast<KLN3_h_node_list*>(a->h_list());
    EXPECT_EQ(list->owner_node(), a);
    auto walk = [&] {
        std::vector<KLN3_h_node*> seen;
        for (KLN3_active_h_node_iter it(list); it.cur(); ++it)
            seen.push_back(it);
        return seen;
    };
    EXPECT_EQ(walk().size(), 3u);
    d2->active()->make_redundant();
    EXPECT_EQ(walk().size(), 2u);
    d1->active()->passify();
    d3->active()->passify();
    // The head is now the redundant end: nothing is active.
    EXPECT_TRUE(walk().empty());
}

TEST(HalfBond, MovesAndRelocators)
{
    bonds s;
    rel::node* a = s.point();
    rel::node* b = s.point(KLN3_vec_3d(1, 0, 0));
    rel::node* c = s.point(KLN3_vec_3d(2, 0, 0));
    KLN3_d_node* d = s.d(0, a, b);
    KLN3_h_node* h = d->active();
    const int code = h->applies_to();
    ASSERT_TRUE(h->applies_to_cached());

    // To the node it is on: nothing changes.
    h->set_geometry_node_before_reassign(nullptr);
    h->move_to_g_node(a, false);
    EXPECT_TRUE(h->applies_to_cached());
    EXPECT_EQ(h->geometry_node_before_reassign(), nullptr);

    h->move_to_g_node(c, false);
    EXPECT_EQ(h->geometry_node(), c);
    EXPECT_EQ(h->owner(), c->h_list());
    EXPECT_EQ(container(a)->n_active(), 0);
    EXPECT_EQ(container(c)->n_active(), 1);
    EXPECT_FALSE(h->applies_to_cached());
    EXPECT_EQ(h->geometry_node_before_reassign(), c);
    EXPECT_TRUE(h->moved());
    EXPECT_EQ(h->original_geometry_node(), a);
    EXPECT_EQ(h->applies_to(), code);

    // A removed end moves into the pruned list of its new node.
    h->remove_from_graph();
    h->move_to_g_node(b, false);
    EXPECT_EQ(h->owner(), b->pruned_list());
    h->restore_to_graph();
    EXPECT_EQ(h->owner(), b->h_list());

    KLN3_bond_end_relocator_ptr r = h->original_bond_end_relocator();
    EXPECT_EQ(r.use_count(), 1u);
    r->relocate(c);
    EXPECT_EQ(h->geometry_node(), c);
    EXPECT_EQ(h->original_geometry_node(), c);
    EXPECT_FALSE(h->moved());
    r->reset();
    EXPECT_EQ(h->geometry_node(), a);
    EXPECT_EQ(h->original_geometry_node(), a);
    EXPECT_EQ(h->original_application_gnode(), a);
    // Moving to the original node it is on still makes it the original.
    h->move_to_g_node(b, false);
    h->move_to_original_g_node(b);
    EXPECT_EQ(h->original_basic_gnode(), b);
}

TEST(HalfBond, EffectiveAppliesTo)
{
    bonds s;
    rel::node* cyl = s.add(KLN3_GT_CYLINDER);
    rel::node* sph = s.add(KLN3_GT_SPHERE, KLN3_vec_3d(5, 0, 0));
    rel::node* p = s.point(KLN3_vec_3d(9, 9, 9));
    KLN3_d_node* to_cyl = s.d(0, cyl, p);
    KLN3_d_node* to_sph = s.d(0, sph, p);
    struct row {
        KLN3_h_node* h;
        int whole;
        int effective;
    };
    // With no alias bits in its attribute word a distance applies to the
    // centre of a cylinder or sphere end.
    for (const row& r : {row{to_cyl->active(), 65, 65}, row{to_sph->active(), 32, 32}}) {
        EXPECT_EQ(r.h->applies_to(), r.whole);
        EXPECT_EQ(r.h->effectively_applies_to(), r.effective);
    }
    // A point end applies to the point whatever the other end.
    EXPECT_EQ(to_cyl->active()->other()->effectively_applies_to(), to_cyl->active()->other()->applies_to());
    // For a component that holds the end's code, the end acts on anything.
    EXPECT_TRUE(to_cyl->active()->effectively_to(p, 67));
    EXPECT_FALSE(to_cyl->active()->effectively_to(sph, 1));
}

TEST(HalfBond, ConstraintTo)
{
    bonds s;
    rel::node* l1 = s.line();
    rel::node* l2 = s.line(KLN3_vec_3d(1, 0, 0));
    rel::node* l3 = s.line(KLN3_vec_3d(2, 0, 0));
    rel::node* skew = s.line(KLN3_vec_3d(3, 0, 0), KLN3_vec_3d(1, 0, 0));
    // l2 and l3 share a parallel class; the skew line has its own.
    l2->set_parallel_class_number(5);
    l3->set_parallel_class_number(5);
    skew->set_parallel_class_number(6);
    KLN3_d_node* parallel = s.d(4, l1, l2);
    KLN3_d_node* distance = s.d(0, l1, l2);
    // The other end's own node, whatever the type.
    EXPECT_TRUE(parallel->active()->constraint_to(l2));
    EXPECT_TRUE(distance->active()->constraint_to(l2));
    // A parallel also constrains what is parallel to its other end.
    EXPECT_TRUE(parallel->active()->constraint_to(l3));
    EXPECT_FALSE(parallel->active()->constraint_to(skew));
    EXPECT_FALSE(distance->active()->constraint_to(l3));
}

TEST(HalfBond, EffectiveFixedMarks)
{
    bonds s;
    rel::node* a = s.point();
    rel::node* b = s.point(KLN3_vec_3d(1, 0, 0));
    KLN3_h_node* h = s.d(0, a, b)->active();
    EXPECT_FALSE(h->effective_fixed_directed());
    h->set_effective_fixed_active();
    EXPECT_TRUE(h->effective_fixed_directed());
    EXPECT_TRUE(h->effective_fixed_active_passive());
    EXPECT_FALSE(h->other()->effective_fixed_active_passive());
    h->set_effective_fixed_redundant();
    EXPECT_TRUE(h->effective_fixed_redundant());
    EXPECT_TRUE(h->other()->effective_fixed_redundant());
    bool* cache = h->get_eff_fixed_od_result_cache();
    ASSERT_NE(cache, nullptr);
    EXPECT_FALSE(cache[0]);
    EXPECT_EQ(h->get_eff_fixed_od_result_cache(), cache);
    h->initialise();
    EXPECT_FALSE(h->effective_fixed_directed());
}

TEST(HalfBond, ContainerOfADeletedNodeTakesItsDimensionsAlong)
{
    bonds s;
    rel::node* a = s.point();
    rel::node* b = s.point(KLN3_vec_3d(1, 0, 0));
    s.d(0, a, b);
    KLN3_d_node* pruned = s.d(0, a, b);
    pruned->active()->remove_from_graph();
    pruned->active()->other()->remove_from_graph();
    EXPECT_EQ(s.made_list.count(), 2);
    s.drop(a);
    EXPECT_EQ(s.made_list.count(), 0);
    EXPECT_EQ(b->h_list()->count(), 0);
    EXPECT_EQ(container(b)->n_active(), 0);
}

TEST(SpecialContactClass, ClassifiesBothOrdersAlike)
{
    struct row {
        KLN3_geometry_type lower;
        KLN3_geometry_type higher;
        int type;
        int count, code_lower, code_higher;
    };
    const row rows[] = {
        {KLN3_GT_LINE, KLN3_GT_CONE, 6, 1, 3, 2},       {KLN3_GT_CIRCLE, KLN3_GT_SPHERE, 6, 2, 3, 0},
        {KLN3_GT_CIRCLE, KLN3_GT_TORUS, 6, 2, 3, 1},    {KLN3_GT_CIRCLE, KLN3_GT_TORUS, 52, 2, 3, 2},
        {KLN3_GT_CIRCLE, KLN3_GT_CONE, 6, 2, 3, 1},     {KLN3_GT_PLANE, KLN3_GT_CYLINDER, 7, 1, 3, 2},
        {KLN3_GT_PLANE, KLN3_GT_CONE, 7, 1, 3, 2},      {KLN3_GT_PLANE, KLN3_GT_TORUS, 7, 2, 3, 1},
        {KLN3_GT_CYLINDER, KLN3_GT_CYLINDER, 7, 1, 0, 0}, {KLN3_GT_SPHERE, KLN3_GT_TORUS, 7, 2, 3, 1},
        {KLN3_GT_SPHERE, KLN3_GT_CONE, 7, 2, 3, 2},     {KLN3_GT_TORUS, KLN3_GT_TORUS, 7, 2, 1, 1},
        {KLN3_GT_TORUS, KLN3_GT_CONE, 7, 2, 1, 2},
        // Not listed: nothing special.
        {KLN3_GT_LINE, KLN3_GT_CONE, 7, 0, 3, 3},       {KLN3_GT_POINT, KLN3_GT_SPHERE, 6, 0, 3, 3},
    };
    rel::graph s;
    for (const row& r : rows) {
        // Same position and axis: centres coincide and axes are parallel.
        rel::node* lo = s.add(r.lower);
        rel::node* hi = s.add(r.higher);
        KLN3_special_contact_class one(s.g(), lo->geometry(), hi->geometry(), r.type);
        KLN3_special_contact_class two(s.g(), hi->geometry(), lo->geometry(), r.type);
        EXPECT_EQ(one.count(), r.count) << r.lower << " " << r.higher << " " << r.type;
        EXPECT_EQ(one.code_a(), r.code_lower);
        EXPECT_EQ(one.code_b(), r.code_higher);
        EXPECT_EQ(two.count(), r.count);
        EXPECT_EQ(two.code_a(), r.code_higher);
        EXPECT_EQ(two.code_b(), r.code_lower);
    }
    // Conditions that fail: a plane across the torus axis, tori apart.
    rel::node* tilted = s.plane(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    rel::node* torus = s.add(KLN3_GT_TORUS);
    rel::node* far_torus = s.add(KLN3_GT_TORUS, KLN3_vec_3d(10, 0, 0));
    EXPECT_EQ(KLN3_special_contact_class(s.g(), tilted->geometry(), torus->geometry(), 7).count(), 0);
    EXPECT_EQ(KLN3_special_contact_class(s.g(), torus->geometry(), far_torus->geometry(), 7).count(), 0);
}

} // namespace

namespace {

TEST(RadiusEnd, RelocatorMovesTheEndAndBack)
{
    bonds s;
    rel::node* c1 = s.circle();
    rel::node* c2 = s.circle(KLN3_vec_3d(3, 0, 0));
    auto* r = new KLN3_r_node(s.g(), &s.made_list, c1);
    auto* hr = new KLN3_hr_node(r, c1);
    EXPECT_EQ(hr->bgnode(), c1);
    EXPECT_EQ(hr->gnode(), c1);
    EXPECT_EQ(hr->radius_node(), r);
    EXPECT_EQ(hr->original_g_node(), c1);
    EXPECT_FALSE(hr->effectively_fixes());
    EXPECT_EQ(c1->hr_list()->n_ap_active(), 1);

    KLN3_bond_end_relocator_ptr p = hr->original_bond_end_relocator();
    p->relocate(c2);
    EXPECT_EQ(hr->bgnode(), c2);
    EXPECT_EQ(hr->original_node(), c2);
    EXPECT_EQ(c1->hr_list()->n_ap_active(), 0);
    EXPECT_EQ(c2->hr_list()->n_ap_active(), 1);
    // A plain move keeps the original node.
    hr->move_to_bg_node(c1);
    EXPECT_EQ(hr->original_node(), c2);
    p->reset();
    EXPECT_EQ(hr->bgnode(), c1);
    EXPECT_EQ(hr->original_node(), c1);
    EXPECT_EQ(hr->original_application_bgnode(), c1);
    hr->erase();
}

} // namespace

namespace {

TEST(HalfBond, EquivalentBondsConstrainTheSameThingTwice)
{
    bonds s;
    rel::node* a = s.line();
    rel::node* b = s.line(KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(0, 1, 0));
    auto dim = [&](double value) {
        rel::dimension* d = s.dim(0, a, b);
        d->set_rigid(true);
        d->set_fixed_value(value);
        d->set_value(value);
        return d;
    };
    rel::dimension* x = dim(10.0);
    rel::dimension* y = dim(10.0);
    rel::dimension* z = dim(12.0);
    EXPECT_FALSE(x->active()->equivalent(x->active()));
    EXPECT_TRUE(x->active()->equivalent(y->active()));
    EXPECT_FALSE(x->active()->equivalent(z->active()));
    y->set_rigid(false);
    EXPECT_FALSE(x->active()->equivalent(y->active()));
}

} // namespace
