#include "kln3/nodes/star_node.h"

#include "kln3/nodes/midpoint_d_node.h"
#include "kln3/nodes/pattern_d_node.h"
#include "kln3/nodes/planar_angle_d_node.h"

#include "kln3/analysis/class_wrapper_lists.h"
#include "kln3/analysis/constrained_freedom.h"
#include "kln3/analysis/ladder_class.h"
#include "kln3/analysis/type_class.h"

#include "kln3/nodes/node_link_lists.h"
#include "kln3/nodes/ref_node.h"
#include "kln3/nodes/relation_fixture.h"
#include "kln3/numeric/subdiagram.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A bond of the test stars: its first half-bond at the geometry, its
// second at the star.
struct bond : KLN3_star_d_node {
    bond(KLN3_kln3_globals& g, KLN3_node_list* list, int type, KLN3_g_node* end, KLN3_star_node* star)
        : KLN3_star_d_node(g, list, type, star)
    {
        join_end_to_star(g, end);
    }
};

// A star of no particular kind: it stores its bonds and keeps its entry in
// the third node's star list.
struct plain_star : KLN3_star_node {
    using KLN3_star_node::KLN3_star_node;
    void set_star(KLN3_d_node* a, KLN3_d_node* o, KLN3_d_node* t) override
    {
        set_bonds(a, o, t);
        update_snl_node();
    }
    KLN3_d_node* originating_bond() override { return origin; }
    bool satisfied(int) override { return holds; }
    KLN3_d_node* origin = nullptr;
    bool holds = true;
};

// Three geometries tied by a star: end A, end O and the third node, with
// bonds of a pair type (103) and a third type (104).
template <typename Star>
struct starred {
    rel::graph g;
    rel::node* a;
    rel::node* o;
    rel::node* t;
    Star* s = nullptr;
    bond* ba = nullptr;
    bond* bo = nullptr;
    bond* bt = nullptr;

    starred(KLN3_geometry_type ends = KLN3_GT_POINT, KLN3_geometry_type third = KLN3_GT_PLANE,
            KLN3_geometry_type end_o = static_cast<KLN3_geometry_type>(-1))
    {
        a = g.add(ends, KLN3_vec_3d(-1, 0, 0));
        o = g.add(static_cast<int>(end_o) < 0 ? ends : end_o, KLN3_vec_3d(1, 0, 0));
        t = g.add(third, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
        s = new Star(g.g(), &g.g_list);
        ba = new bond(g.g(), &g.d_list, 103, a, s);
        bo = new bond(g.g(), &g.d_list, 103, o, s);
        bt = new bond(g.g(), &g.d_list, 104, t, s);
        s->set_star(ba, bo, bt);
    }
    ~starred()
    {
        if (s)
            s->erase();
    }
    // The half-bond of b at the star.
    static KLN3_h_node* at_star(KLN3_d_node* b) { return b->active()->other(); }
    void passify_at_star()
    {
        for (bond* b : {ba, bo, bt})
            at_star(b)->passify();
    }
};

using plain = starred<plain_star>;
using rigid = starred<KLN3_rigid_star_node>;

TEST(StarNode, AStarIsANodeOfTypeTwentySevenThatReachesItsGeometriesThroughItsBonds)
{
    plain t;
    KLN3_star_node* s = t.s;
    EXPECT_EQ(static_cast<int>(s->type()), 27);
    ASSERT_NE(s->geometry(), nullptr);
    EXPECT_EQ(static_cast<int>(s->geometry()->type()), 27);
    EXPECT_EQ(s->star_node(), s);
    EXPECT_EQ(s->rigid_star_node(), nullptr);
    EXPECT_EQ(s->canonical_alias_type(), 4);
    EXPECT_EQ(s->act_bond(), t.ba);
    EXPECT_EQ(s->oth_bond(), t.bo);
    EXPECT_EQ(s->third_bond(), t.bt);
    EXPECT_EQ(s->gact_node(), t.a);
    EXPECT_EQ(s->goth_node(), t.o);
    EXPECT_EQ(s->third_node(), t.t);
    EXPECT_EQ(s->bgact_node(), t.a);
    EXPECT_EQ(s->bgoth_node(), t.o);
    EXPECT_EQ(s->third_bgnode(), t.t);
    EXPECT_EQ(s->orig_a_node(), t.a);
    EXPECT_EQ(s->orig_o_bgnode(), t.o);
    EXPECT_EQ(s->orig_third_node(), t.t);
    // The bonds find the star behind their second half-bond.
    for (bond* b : {t.ba, t.bo, t.bt}) {
        EXPECT_EQ(b->star_node(), s);
        EXPECT_EQ(b->star_d_node(), b);
        EXPECT_EQ(plain::at_star(b)->geometry_node(), s);
    }
    EXPECT_EQ(t.ba->star_partner(t.a), t.o);
    EXPECT_EQ(t.bt->star_third_node(), t.t);

    // Partners: of an end only.
    EXPECT_EQ(s->partner(t.a), t.o);
    EXPECT_EQ(s->partner(t.o), t.a);
    EXPECT_EQ(s->partner(t.t), nullptr);
    EXPECT_EQ(s->partner(nullptr), nullptr);
    EXPECT_EQ(s->original_partner(t.a), t.o);
    EXPECT_EQ(s->original_partner(t.o), t.a);
    EXPECT_EQ(s->original_partner(t.t), nullptr);
    EXPECT_EQ(s->partner_bond(t.ba), t.bo);
    EXPECT_EQ(s->partner_bond(t.bo), t.ba);
    EXPECT_EQ(s->partner_bond(t.bt), nullptr);

    // The other two bonds and nodes seen from each bond.
    KLN3_d_node* b1;
    KLN3_d_node* b2;
    t.bt->other_two_bonds(&b1, &b2);
    EXPECT_EQ(b1, t.ba);
    EXPECT_EQ(b2, t.bo);
    t.bo->other_two_bonds(&b1, &b2);
    EXPECT_EQ(b1, t.ba);
    EXPECT_EQ(b2, t.bt);
    KLN3_g_node* g1;
    KLN3_g_node* g2;
    for (bool original : {false, true}) {
        t.bt->other_two_nodes(&g1, &g2, original);
        EXPECT_EQ(g1, t.a);
        EXPECT_EQ(g2, t.o);
        t.ba->other_two_nodes(&g1, &g2, original);
        EXPECT_EQ(g1, t.o);
        EXPECT_EQ(g2, t.t);
    }
}

TEST(StarNode, TheStarKeepsOneEntryInTheStarListOfItsThirdNode)
{
    plain t;
    KLN3_snl_node* entry = t.s->snl_node();
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(t.t->snl_list(), nullptr);
    EXPECT_EQ(entry->owner(), t.t->snl_list());
    EXPECT_EQ(entry->star_node(), t.s);
    // Asked again with the same third node, nothing changes.
    t.s->update_snl_node();
    EXPECT_EQ(t.s->snl_node(), entry);
    EXPECT_EQ(t.t->snl_list()->head(), entry);
    EXPECT_EQ(entry->next(), entry);

    // The third bond moves to another node: the entry follows it.
    rel::node* other = t.g.plane(KLN3_vec_3d(0, 0, 3));
    KLN3_h_node* h = t.bt->active();
    h->move_to_list(other->h_list(), nullptr);
    h->set_gnode(other);
    t.s->update_snl_node();
    ASSERT_NE(t.s->snl_node(), nullptr);
    EXPECT_EQ(t.s->snl_node()->owner(), other->snl_list());
    EXPECT_EQ(t.t->snl_list()->head(), nullptr);
}

TEST(StarNode, ErasingAnyBondErasesTheWholeStar)
{
    for (int which = 0; which < 4; ++which) {
        SCOPED_TRACE(which);
        plain t;
        KLN3_d_node* bonds[3] = {t.ba, t.bo, t.bt};
        if (which < 3)
            bonds[which]->erase();
        else
            t.s->erase();
        t.s = nullptr;
        for (rel::node* n : {t.a, t.o, t.t})
            EXPECT_EQ(n->h_list()->head(), nullptr);
        EXPECT_EQ(t.t->snl_list()->head(), nullptr);
        for (KLN3_node_iter it(&t.g.g_list); it.cur(); it.next())
            EXPECT_NE(static_cast<int>(static_cast<KLN3_basic_g_node*>(it.cur())->type()), 27);
        EXPECT_EQ(t.g.d_list.head(), nullptr);
    }
}

TEST(StarNode, PublicStatusOfTheStarsOwnStatus)
{
    const struct {
        int status;
        KLN3_d_node_status public_status;
    } rows[] = {
        {0, KLN3_D_BETWEEN_FIXED},  {1, KLN3_D_BETWEEN_SET_MEMBERS},
        {2, KLN3_D_OVER_DEFINED},   {3, KLN3_D_OVER_DEFINED},
        {6, KLN3_D_OVER_DEFINED},   {14, KLN3_D_OVER_DEFINED},
        {15, KLN3_D_OVER_DEFINED},  {7, KLN3_D_NOT_CONSISTENT_OTHER},
        {8, KLN3_D_NOT_CONSISTENT_DIMENSIONS}, {9, KLN3_D_NOT_CONSISTENT_UNKNOWN},
        {12, KLN3_D_NOT_SOLVED},    {13, KLN3_D_NOT_SOLVED},
        {16, KLN3_D_SOLVED},        {17, KLN3_D_SOLVED},
        {19, KLN3_D_SOLVED},        {4, KLN3_D_UNKNOWN},
        {10, KLN3_D_UNKNOWN},       {18, KLN3_D_UNKNOWN},
        {21, KLN3_D_UNKNOWN},
    };
    plain t;
    for (const auto& r : rows) {
        t.s->set_status(r.status);
        EXPECT_EQ(t.s->d_node_status(), r.public_status) << r.status;
    }
}

TEST(StarNode, ResolvableOnceNothingAtTheStarIsActiveOrRedundant)
{
    plain t;
    KLN3_star_node* s = t.s;
    EXPECT_TRUE(s->active_star());
    EXPECT_FALSE(s->resolvable(false));
    EXPECT_FALSE(s->anything_resolvable(false));
    EXPECT_EQ(s->n_resolves(), 0);
    EXPECT_EQ(s->resolve_case(0), nullptr);

    // A redundant half-bond still holds it back.
    t.at_star(t.ba)->passify();
    t.at_star(t.bo)->passify();
    t.at_star(t.bt)->make_redundant();
    EXPECT_FALSE(s->active_star());
    EXPECT_FALSE(s->anything_resolvable(false));
    t.at_star(t.bt)->passify();
    ASSERT_TRUE(s->anything_resolvable(false));
    ASSERT_EQ(s->n_resolves(), 1);
    const KLN3_resolve_case* c = s->resolve_case(0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(s->resolve_case(1), nullptr);
    EXPECT_EQ(c->resolve_level(), 0);
    EXPECT_EQ(c->resolve_type().g_comp().value(), 0);
    EXPECT_EQ(c->resolve_type().res_comp().value(), 119);
    EXPECT_EQ(static_cast<int>(c->resolve_type().tree_component()), 3);

    // Resolving moves the star into the list given, with status 16.
    KLN3_g_node_list resolved(t.g.g(), t.g.partition, "resolved");
    int n = 5;
    EXPECT_TRUE(s->resolve(c, &resolved, nullptr, nullptr, &n, false));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(s->status(), 16);
    EXPECT_EQ(s->owner(), &resolved);
    s->move_to_list(&t.g.g_list, nullptr);
}

TEST(StarNode, ComputeTakesTheWorstStatusOfTheGeometriesAtItsActiveBonds)
{
    {
        plain t;
        t.a->set_status(12);
        t.o->set_status(3);
        t.t->set_status(16);
        EXPECT_EQ(t.s->compute(nullptr), 1);
        EXPECT_EQ(t.s->status(), 3);
    }
    // Without active half-bonds at the star the geometries do not count:
    // the star keeps the status it restores itself to.
    plain t;
    t.a->set_status(3);
    t.passify_at_star();
    EXPECT_EQ(t.s->compute(nullptr), 1);
    const KLN3_node_status alone = t.s->status();
    EXPECT_NE(alone, 3);
    t.s->restore_graph();
    EXPECT_EQ(t.s->status(), alone);
}

TEST(StarNode, PruningAndRedundancyActOnAllThreeBonds)
{
    plain t;
    EXPECT_FALSE(t.s->pruned());
    // A bond's redundancy is the star's.
    EXPECT_TRUE(t.bo->make_redundant(0, false));
    for (bond* b : {t.ba, t.bo, t.bt}) {
        EXPECT_EQ(b->active()->status(), 1);
        EXPECT_EQ(t.at_star(b)->status(), 1);
    }
    t.bt->make_non_redundant();
    for (bond* b : {t.ba, t.bo, t.bt})
        EXPECT_EQ(b->active()->status(), 0);

    // A bond's prune prunes the star whole; the bond takes the status.
    t.bt->prune(12, false);
    EXPECT_TRUE(t.s->pruned());
    for (bond* b : {t.ba, t.bo, t.bt}) {
        EXPECT_TRUE(b->pruned());
        EXPECT_EQ(b->active()->status(), 3);
    }
    EXPECT_EQ(t.bt->status(), 12);
    EXPECT_TRUE(t.s->not_active());
    // A star that is not active is not made redundant.
    EXPECT_FALSE(t.ba->make_redundant(0, false));
    EXPECT_EQ(t.ba->active()->status(), 3);
}

TEST(StarNode, FreeingTheSubgraphPassifiesTheGeometrySides)
{
    plain t;
    t.s->free_subgraph();
    for (bond* b : {t.ba, t.bo, t.bt}) {
        EXPECT_EQ(b->status(), 16);
        EXPECT_TRUE(b->active()->passive());
        EXPECT_EQ(t.at_star(b)->status(), 0);
    }
}

TEST(StarNode, MoveDependentLeavesAStarWithAllOrNothingActiveAlone)
{
    {
        plain t;
        t.s->move_dependent(&t.g.g_list);
        EXPECT_NE(t.s->status(), 16);
        t.passify_at_star();
        t.s->move_dependent(&t.g.g_list);
        EXPECT_NE(t.s->status(), 16);
    }
    plain t;
    t.at_star(t.bt)->passify();
    t.s->move_dependent(&t.g.g_list);
    EXPECT_EQ(t.s->status(), 16);
}

TEST(StarNode, NumericalMovesFollowTheSubdiagram)
{
    {
        plain t;
        KLN3_subdiagram sd(t.g.g(), t.g.partition, nullptr, nullptr, nullptr);
        sd.assemble({t.s, t.a}, {}, {});
        KLN3_g_node_list moved(t.g.g(), t.g.partition, "moved");
        t.ba->numerical_move_supports(&sd, &moved);
        EXPECT_EQ(t.s->status(), 16);
        EXPECT_NE(t.s->owner(), &t.g.g_list);
        EXPECT_EQ(t.a->owner(), &moved);
        EXPECT_EQ(t.o->owner(), &t.g.g_list);
        t.a->move_to_list(&t.g.g_list, nullptr);
        t.s->move_to_list(&t.g.g_list, nullptr);
    }
    {
        // A star the subdiagram does not handle keeps its status.
        plain t;
        KLN3_subdiagram sd(t.g.g(), t.g.partition, nullptr, nullptr, nullptr);
        sd.assemble({t.o}, {}, {});
        KLN3_g_node_list moved(t.g.g(), t.g.partition, "moved");
        t.s->numerical_move_dependent(&sd, &moved);
        EXPECT_NE(t.s->status(), 16);
        EXPECT_EQ(t.o->owner(), &moved);
        t.o->move_to_list(&t.g.g_list, nullptr);
    }
    {
        plain t;
        KLN3_subdiagram sd(t.g.g(), t.g.partition, nullptr, nullptr, nullptr);
        sd.assemble({t.a}, {}, {});
        t.bo->numerical_passify_all_active(&sd);
        EXPECT_TRUE(t.ba->active()->passive());
        EXPECT_FALSE(t.bo->active()->passive());
        EXPECT_FALSE(t.bt->active()->passive());
        for (bond* b : {t.ba, t.bo, t.bt})
            EXPECT_TRUE(plain::at_star(b)->passive());
        // Every dimension at the star keeps status 16 once resolved
        // numerically.
        for (bond* b : {t.ba, t.bo, t.bt})
            plain::at_star(b)->activate();
        t.bt->numerical_resolve();
        for (bond* b : {t.ba, t.bo, t.bt})
            EXPECT_EQ(b->status(), 16);
    }
}

TEST(StarNode, BetweenFixedLooksAtTheThreeNodes)
{
    plain t;
    EXPECT_FALSE(t.s->between_fixed());
    t.a->fixed = 7;
    t.o->fixed = 6;
    EXPECT_FALSE(t.s->between_fixed());
    EXPECT_FALSE(t.ba->between_fixed());
    t.t->fixed = 7;
    EXPECT_TRUE(t.s->between_fixed());
    EXPECT_TRUE(t.s->was_between_fixed());
    EXPECT_TRUE(t.bo->between_fixed());
    EXPECT_TRUE(t.bo->was_between_fixed());
    // A dragged node (fixed type 2) is not fixed.
    t.o->fixed = 2;
    EXPECT_FALSE(t.s->was_between_fixed());
    EXPECT_FALSE(t.bt->original_ends_between_not_free());
}

TEST(StarNode, BetweenRigidAsksForOneSet)
{
    plain t;
    EXPECT_FALSE(t.s->between_rigid());
    EXPECT_FALSE(t.s->was_between_rigid(false));
    KLN3_set_g_node* s1 = t.g.rigid_set({t.a, t.o});
    EXPECT_FALSE(t.s->between_rigid());
    KLN3_set_g_node* s2 = t.g.rigid_set({t.t});
    // Different sets: the loose test falls back to the fixed test.
    EXPECT_FALSE(t.s->was_between_rigid(false));
    t.a->fixed = t.o->fixed = t.t->fixed = 7;
    EXPECT_TRUE(t.s->was_between_rigid(false));
    // The strict test asks each node (or its set) to be fixed on its own.
    t.a->fixed = t.o->fixed = t.t->fixed = 0;
    EXPECT_FALSE(t.s->was_between_rigid(true));
    EXPECT_EQ(t.ba->inside_set(false), nullptr);
    t.t->in_set = s1;
    EXPECT_TRUE(t.s->between_rigid());
    EXPECT_EQ(t.s->inside_set(), s1);
    EXPECT_TRUE(t.s->was_between_rigid(true));
    EXPECT_TRUE(t.s->was_between_rigid(false));
    t.t->in_set = s2;
    // The bond asks the members' own memberships.
    plain u;
    KLN3_set_g_node* all = u.g.rigid_set({u.a, u.o, u.t});
    EXPECT_EQ(u.ba->inside_set(false), all);
    EXPECT_EQ(u.bt->still_inside_set(), all);
}

TEST(StarNode, EndsAndExternalNodes)
{
    plain t;
    plain u;
    EXPECT_TRUE(t.s->an_end_matches(t.a));
    EXPECT_TRUE(t.s->an_end_matches(t.o));
    EXPECT_FALSE(t.s->an_end_matches(t.t));
    EXPECT_FALSE(t.s->an_end_matches(nullptr));
    EXPECT_TRUE(t.s->ends_match(t.s));
    EXPECT_FALSE(t.s->ends_match(u.s));
    EXPECT_FALSE(t.s->ends_match(nullptr));
    EXPECT_TRUE(t.ba->ends_match(t.bt));
    EXPECT_FALSE(t.ba->ends_match(u.ba));
    EXPECT_TRUE(t.s->all_ends_external());
    EXPECT_TRUE(t.bo->all_ends_external());
}

TEST(StarNode, WorstSupportAmongTheOtherTwo)
{
    plain t;
    t.a->set_compute_accuracy(static_cast<KLN3_compute_accuracy>(1));
    t.o->set_compute_accuracy(static_cast<KLN3_compute_accuracy>(3));
    t.t->set_compute_accuracy(static_cast<KLN3_compute_accuracy>(2));
    EXPECT_EQ(t.s->worst_support(t.t, 4), t.a->compute_accuracy());
    EXPECT_EQ(t.s->worst_support(t.a, 4), std::min(t.o->compute_accuracy(), t.t->compute_accuracy()));
    EXPECT_EQ(t.s->worst_support(t.o, 0), 0);
    EXPECT_EQ(t.bt->worst_support(t.bt->active(), 4), t.a->compute_accuracy());
}

TEST(StarNode, OverDefinitionIsPropagatedOnce)
{
    plain t;
    // The half-bond at the star is effectively fixed and active, the one at
    // end O passive: over-definition runs from the star to end O.
    t.at_star(t.bo)->set_effective_fixed_state(1);
    t.bo->active()->set_effective_fixed_state(2);
    KLN3_flagged<KLN3_node*> flagged(t.g.g());
    t.s->propagate_overdefined(&flagged);
    EXPECT_EQ(t.s->current_output_status(), KLN3_G_OVER_DEFINED);
    EXPECT_EQ(t.bo->current_output_status(), KLN3_D_OVER_DEFINED);
    EXPECT_EQ(t.ba->current_output_status(), KLN3_D_UNKNOWN);
    const int size = flagged.size();
    // Reached a second time, the star is left alone.
    t.bo->set_current_output_status(KLN3_D_UNKNOWN);
    t.s->propagate_overdefined(&flagged);
    EXPECT_EQ(flagged.size(), size);
    EXPECT_EQ(t.bo->current_output_status(), KLN3_D_UNKNOWN);
}

TEST(StarNode, OutputStatusesReachTheBondsTheirEndsAndTheOriginatingDimension)
{
    plain t;
    rel::dimension* origin = t.g.dim(0, t.a, t.o);
    t.s->origin = origin;
    t.s->set_worse_output_status(KLN3_D_NOT_SOLVED);
    for (bond* b : {t.ba, t.bo, t.bt})
        EXPECT_EQ(b->current_output_status(), KLN3_D_NOT_SOLVED);
    EXPECT_EQ(origin->current_output_status(), KLN3_D_NOT_SOLVED);
    EXPECT_EQ(t.a->current_output_status(), KLN3_G_NOT_CHANGED);
    // A bond's own status report is the star's.
    plain u;
    u.bo->set_worse_output_status(KLN3_D_OVER_DEFINED, static_cast<KLN3_d_node*>(nullptr));
    for (bond* b : {u.ba, u.bo, u.bt})
        EXPECT_EQ(b->current_output_status(), KLN3_D_OVER_DEFINED);
    // The geometry-status form tells the originating dimension the star's
    // public status.
    origin->set_current_output_status(KLN3_D_UNKNOWN);
    t.s->set_status(2);
    t.s->set_worse_output_status(KLN3_G_OVER_DEFINED);
    EXPECT_EQ(origin->current_output_status(), KLN3_D_OVER_DEFINED);
}

TEST(StarNode, TypeClassExcitationWritesTwoEntries)
{
    plain t;
    int out[2] = {7, 7};
    EXPECT_EQ(t.s->type_class_excitation(out, 0), 2);
    EXPECT_EQ(out[0], 0);
    // A dormant third bond (both its half-bonds asleep) excites nothing.
    t.bt->active()->make_dormant();
    t.bt->active()->other()->make_dormant();
    ASSERT_TRUE(t.bt->dormant());
    EXPECT_EQ(t.bt->excitation_int(0), 0);
    out[1] = 7;
    t.s->type_class_excitation(out, 0);
    EXPECT_EQ(out[1], 0);
}

TEST(StarBond, ExcitationOfTheThreeTypeClasses)
{
    // The bond's excitation, and the star's code from its third bond.
    const struct {
        int a, o, t;
        int excitation, star;
    } rows[] = {
        {3, 3, 3, 4, 2}, {1, 3, 3, 6, 4}, {1, 2, 0, 5, 4}, {2, 0, 0, 0, 0},
        {0, 0, 3, 3, 0}, {0, 0, 0, 3, 0}, {2, 2, 2, 6, 4},
    };
    for (const auto& r : rows) {
        plain t;
        for (rel::node* n : {t.a, t.o, t.t})
            n->create_new_type_classes();
        const int tt = KLN3_current_tt_type(t.g.g());
        KLN3_type_class* classes[3] = {t.a->type_class(t.ba->active()->applies_to(), tt),
                                       t.o->type_class(t.bo->active()->applies_to(), tt),
                                       t.t->type_class(t.bt->active()->applies_to(), tt)};
        const int states[3] = {r.a, r.o, r.t};
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(classes[i], nullptr);
            classes[i]->constrained_freedom()->set_fc_state(states[i]);
        }
        EXPECT_EQ(t.bo->excitation_int(tt), r.excitation) << r.a << r.o << r.t;
        // The star's excitation reads the third bond's.
        int out[2] = {7, 7};
        EXPECT_EQ(t.s->type_class_excitation(out, tt), 2);
        EXPECT_EQ(out[0], 0);
        EXPECT_EQ(out[1], r.star);
    }
    // Without classes: 3.
    plain t;
    EXPECT_EQ(t.ba->excitation_int(KLN3_current_tt_type(t.g.g())), 3);
}

TEST(StarBond, TypeClassRecordsAreKeptPerSubClassOfTheEnd)
{
    rigid t(KLN3_GT_CIRCLE);
    const int tt = KLN3_current_tt_type(t.g.g());
    // Stand-in records: only their addresses are stored and compared.
    alignas(KLN3_tc_h_node*) char slots[8] = {};
    std::vector<int> codes;
    for (int i = 0; i < t.a->n_sub_classes() && i < 8; ++i) {
        const int c = t.a->sub_class(i);
        if (t.a->which_sub_class(c) < 0 || c == 16)
            continue;
        auto* record = reinterpret_cast<KLN3_tc_h_node*>(&slots[i]);
        t.ba->set_tc_active(c, record, tt);
        EXPECT_EQ(t.ba->tc_active(c, tt), record) << c;
        EXPECT_EQ(t.ba->tc_active(c), record) << c;
        EXPECT_EQ(t.bo->tc_active(c, tt), nullptr);
        codes.push_back(c);
    }
    EXPECT_GT(codes.size(), 1u);
    // The records of one type-table type are forgotten together.
    t.ba->null_tc_active(tt);
    for (int c : codes)
        EXPECT_EQ(t.ba->tc_active(c, tt), nullptr) << c;
}

// Type-class records of the end bonds of a rigid star between lines, one
// pair per simple sub class of end A; erased before the star.
struct recorded : rigid {
    std::vector<std::pair<int, KLN3_tc_h_node*>> at_a, at_o;

    recorded() : rigid(KLN3_GT_LINE)
    {
        const int tt = KLN3_current_tt_type(g.g());
        for (rel::node* n : {a, o})
            n->create_new_type_classes();
        for (int i = 0; i < a->n_sub_classes(); ++i) {
            const int c = a->sub_class(i);
            KLN3_type_class* ca = a->type_class(c, tt);
            KLN3_type_class* co = o->type_class(c, tt);
            if (!ca || !co || !KLN3_g_component(c).simple())
                continue;
            at_a.push_back({c, new KLN3_tc_h_node(g.g(), ba->active(), ca->tch_nodes(), a->type_node(c, tt))});
            at_o.push_back({c, new KLN3_tc_h_node(g.g(), bo->active(), co->tch_nodes(), o->type_node(c, tt))});
        }
    }
    ~recorded()
    {
        for (auto* list : {&at_a, &at_o})
            for (auto& r : *list)
                r.second->erase();
    }
    bool active(int c, bool end_a) const
    {
        for (const auto& r : end_a ? at_a : at_o)
            if (r.first == c)
                return r.second->active();
        return false;
    }
};

TEST(StarBond, TypeClassRecordsFollowTheComponentsAndTheStarSides)
{
    recorded t;
    ASSERT_EQ(t.at_a.size(), 2u);
    for (const auto& r : t.at_a)
        ASSERT_EQ(t.ba->tc_active(r.first), r.second) << r.first;
    // The sub classes of a line: its direction (1) and the whole line (65).
    // The axis position leaves the star: the whole line's records go
    // passive, the direction's stay.
    t.s->prune(64, true);
    EXPECT_TRUE(t.active(1, true));
    EXPECT_TRUE(t.active(1, false));
    EXPECT_FALSE(t.active(65, true));
    EXPECT_FALSE(t.active(65, false));
    // Back again.
    t.s->unprune(64, true);
    EXPECT_TRUE(t.active(65, true));
    EXPECT_TRUE(t.active(65, false));
    // A passive star side passifies the records of that end.
    t.at_star(t.bo)->passify();
    t.s->update_tc_h_nodes();
    EXPECT_TRUE(t.active(1, true));
    EXPECT_FALSE(t.active(1, false));
    // All of them go passive, and come back, together.
    t.at_star(t.bo)->activate();
    t.bo->passify_tch_nodes();
    for (int c : {1, 65})
        EXPECT_FALSE(t.active(c, true) || t.active(c, false)) << c;
    t.ba->activate_tch_nodes();
    for (int c : {1, 65})
        EXPECT_TRUE(t.active(c, true) && t.active(c, false)) << c;
}

TEST(StarBond, CountsOfABondWithoutRigidStar)
{
    plain t;
    for (bond* b : {t.ba, t.bo, t.bt}) {
        EXPECT_EQ(b->n_constraints(), 1);
        EXPECT_EQ(b->n_angular_constraints(), 0);
        EXPECT_EQ(b->n_positional_constraints(), 1);
        EXPECT_EQ(b->n_centre_constraints(t.a), 1);
        EXPECT_EQ(b->n_intf_constraints(), 0);
    }
    // A planar count only where the geometry has a plane.
    EXPECT_EQ(t.ba->n_planar_constraints(t.t), 1);
    EXPECT_EQ(t.ba->n_planar_constraints(t.a), 0);
    EXPECT_EQ(t.ba->check_computation(nullptr, nullptr, 0, 0), 2);
    double v = 4.0;
    EXPECT_TRUE(t.ba->fixed_value(&v));
    EXPECT_EQ(v, 4.0);
    EXPECT_FALSE(t.ba->satisfied(false));
    // Without a rigid star the end bonds apply to end A's components, the
    // third bond to the third node's.
    EXPECT_EQ(t.ba->active_applies_to(), t.a->g_comp());
    EXPECT_EQ(t.bo->active_applies_to(), t.a->g_comp());
    EXPECT_EQ(t.bt->active_applies_to(), t.t->g_comp());
}

TEST(StarBond, TypeClassRecordsAreNeverThoseOfTheThirdBondOrOfThePatternComponent)
{
    plain t;
    for (bond* b : {t.ba, t.bo, t.bt})
        EXPECT_EQ(b->tc_active(16), nullptr);
    for (int c : {1, 32, 64, 129})
        EXPECT_EQ(t.bt->tc_active(c), nullptr);
}

TEST(RigidStar, ThePairSetIsWhatBothEndsHaveAsRigidBodies)
{
    const struct {
        KLN3_geometry_type a, o;
        int g, n, code;
    } rows[] = {
        {KLN3_GT_POINT, KLN3_GT_POINT, 32, 3, 0x4},   {KLN3_GT_LINE, KLN3_GT_LINE, 65, 4, 0x11},
        {KLN3_GT_PLANE, KLN3_GT_PLANE, 129, 3, 0x21}, {KLN3_GT_CIRCLE, KLN3_GT_CIRCLE, 193, 5, 0x31},
        {KLN3_GT_LINE, KLN3_GT_PLANE, 1, 2, 0x1},
    };
    for (const auto& r : rows) {
        rigid t(r.a, KLN3_GT_PLANE, r.o);
        KLN3_rigid_star_node* s = t.s;
        EXPECT_EQ(s->rigid_star_node(), s);
        EXPECT_EQ(s->g_comp(), r.g) << r.a << " " << r.o;
        EXPECT_EQ(s->original_g_comp(), r.g);
        EXPECT_EQ(s->g_comp_third(), t.t->g_comp());
        EXPECT_EQ(s->original_g_comp_third(), t.t->g_comp());
        EXPECT_EQ(s->n_constraints(), r.n);
        EXPECT_EQ(s->components_code(), r.code);
        int ang = -1, pos = -1;
        s->n_constraint_parts(&ang, &pos);
        EXPECT_EQ(ang + pos, r.n);
        // Every bond carries the star's equations.
        for (bond* b : {t.ba, t.bo, t.bt})
            EXPECT_EQ(b->n_constraints(), r.n);
        EXPECT_EQ(s->n_third_constraints(), r.n);
        ASSERT_NE(s->snl_node(), nullptr);
        EXPECT_EQ(s->snl_node()->owner(), t.t->snl_list());
    }
}

TEST(RigidStar, TakingAComponentTheStarDoesNotConstrainChangesNothing)
{
    rigid t(KLN3_GT_POINT);
    rel::node* node = t.g.point(KLN3_vec_3d(-1, 0, 0));
    // A point has no direction: nothing to take.
    EXPECT_EQ(t.ba->take_component(node, t.a, KLN3_resolvable_component(1)), nullptr);
    EXPECT_EQ(t.s->g_comp(), 32);
    EXPECT_FALSE(t.s->pruned());
}

TEST(RigidStar, TakingAComponentPrunesItFromTheStarEvenWhenNoRelationIsMade)
{
    const struct {
        int bond;    // 0 the act bond, 2 the third bond
        int from;    // 0 end A, 3 a node not of the star
    } rows[] = {{0, 3}, {2, 0}, {0, 0}};
    for (const auto& r : rows) {
        rigid t(KLN3_GT_LINE);
        rel::node* node = t.g.line(KLN3_vec_3d(-1, 0, 0));
        rel::node* stranger = t.g.line(KLN3_vec_3d(5, 0, 0));
        bond* b = r.bond == 0 ? t.ba : t.bt;
        KLN3_g_node* from = r.from == 0 ? static_cast<KLN3_g_node*>(t.a) : stranger;
        // The axis position is taken: the star keeps the direction.
        EXPECT_EQ(b->take_component(node, from, KLN3_resolvable_component(64)), nullptr);
        EXPECT_EQ(t.s->g_comp(), 1);
        EXPECT_FALSE(t.s->pruned());
        // The ladder maintenance is on again.
        EXPECT_TRUE(KLN3_ladder_maintenance(t.g.g()));
    }
}

TEST(RigidStar, KindsKeepTheirSets)
{
    {
        // A planar angle star ties the directions only, and keeps no
        // recorded sets.
        rel::graph g;
        rel::node* a = g.line(KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(1, 0, 0));
        rel::node* o = g.line(KLN3_vec_3d(0, 1, 0), KLN3_vec_3d(0, 1, 0));
        rel::node* axis = g.line();
        auto* s = new KLN3_planar_angle_star(g.g(), &g.g_list, nullptr);
        auto* b1 = new KLN3_planar_angle_d_node(g.g(), &g.d_list, 129, a, s, false);
        auto* b2 = new KLN3_planar_angle_d_node(g.g(), &g.d_list, 129, o, s, false);
        auto* b3 = new KLN3_planar_angle_d_node(g.g(), &g.d_list, 130, axis, s, false);
        s->set_star(b1, b2, b3);
        EXPECT_EQ(s->g_comp(), 1);
        EXPECT_EQ(s->g_comp_third(), 1);
        EXPECT_EQ(s->original_g_comp(), 0);
        EXPECT_EQ(b1->n_angular_constraints(), 2);
        EXPECT_EQ(b1->n_positional_constraints(), 0);
        ASSERT_NE(s->snl_node(), nullptr);
        EXPECT_EQ(s->snl_node()->owner(), axis->snl_list());
        s->erase();
    }
    {
        // A midpoint star is no rigid star, but keeps its star-list entry
        // at the midpoint; its bonds carry one positional equation each.
        rel::graph g;
        rel::node* a = g.point(KLN3_vec_3d(-1, 0, 0));
        rel::node* o = g.point(KLN3_vec_3d(1, 0, 0));
        rel::node* mid = g.point();
        auto* s = new KLN3_midpt_star(g.g(), &g.g_list, nullptr);
        auto* b1 = new KLN3_midstar_d_node(g.g(), &g.d_list, 113, a, s);
        auto* b2 = new KLN3_midstar_d_node(g.g(), &g.d_list, 113, o, s);
        auto* b3 = new KLN3_midstar_d_node(g.g(), &g.d_list, 114, mid, s);
        s->set_star(b1, b2, b3);
        EXPECT_EQ(s->rigid_star_node(), nullptr);
        ASSERT_NE(s->snl_node(), nullptr);
        EXPECT_EQ(s->snl_node()->owner(), mid->snl_list());
        for (KLN3_star_d_node* b : {static_cast<KLN3_star_d_node*>(b1), static_cast<KLN3_star_d_node*>(b3)}) {
            EXPECT_EQ(b->n_constraints(), 1);
            EXPECT_EQ(b->n_angular_constraints(), 0);
            EXPECT_EQ(b->n_positional_constraints(), 1);
        }
        s->erase();
    }
    {
        // A pattern star takes the rigid star's sets.
        rel::graph g;
        rel::node* a = g.point(KLN3_vec_3d(1, 0, 0));
        rel::node* b = g.point(KLN3_vec_3d(2, 0, 0));
        rel::node* p = g.add(static_cast<KLN3_geometry_type>(20));
        auto* s = new KLN3_pattern_star(g.g(), &g.g_list, nullptr);
        KLN3_pattern_multipliers m;
        auto* b1 = new KLN3_pattern_d_node(g.g(), &g.d_list, 122, a, s, m);
        auto* b2 = new KLN3_pattern_d_node(g.g(), &g.d_list, 122, b, s, m);
        auto* b3 = new KLN3_pattern_d_node(g.g(), &g.d_list, 123, p, s, m);
        s->set_star(b1, b2, b3);
        EXPECT_EQ(s->g_comp(), 32);
        EXPECT_EQ(s->original_g_comp(), 32);
        EXPECT_EQ(s->g_comp_third(), p->g_comp());
        EXPECT_EQ(b1->n_constraints(), 3);
        ASSERT_NE(s->snl_node(), nullptr);
        s->erase();
    }
}

TEST(RigidStar, CountsAndCodesOfAPairSet)
{
    const struct {
        int g, pos, ang, code, planar;
    } rows[] = {
        {32, 3, 0, 0x4, 0}, {65, 2, 2, 0x11, 0}, {129, 1, 2, 0x21, 1}, {17, 0, 2, 0x101, 0},
        {256, 1, 0, 0x40, 0}, {193, 3, 2, 0x31, 1},
    };
    for (const auto& r : rows) {
        rigid t(KLN3_GT_CIRCLE);
        t.s->set_g_comp(r.g);
        ASSERT_EQ(t.s->g_comp(), r.g);
        EXPECT_EQ(t.s->n_positional_constraints(), r.pos) << r.g;
        EXPECT_EQ(t.s->n_angular_constraints(), r.ang) << r.g;
        EXPECT_EQ(t.s->n_constraints(), r.pos + r.ang) << r.g;
        EXPECT_EQ(t.s->components_code(), r.code) << r.g;
        EXPECT_EQ(KLN3_rigid_star_node::components_code(KLN3_g_component(r.g)), r.code);
        EXPECT_EQ(KLN3_rigid_star_node::n_pos_con(r.g), r.pos);
        EXPECT_EQ(t.s->n_planar_constraints(), r.planar);
        // The end bonds report the star's counts.
        EXPECT_EQ(t.bo->n_positional_constraints(), r.pos);
        EXPECT_EQ(t.bo->n_angular_constraints(), r.ang);
        EXPECT_EQ(t.bo->n_planar_constraints(t.a), r.planar);
    }
}

TEST(RigidStar, TheThirdBondCountsFromTheThirdSet)
{
    rigid t(KLN3_GT_POINT, KLN3_GT_POINT);
    // Points about a point: pair set 32, third set 32.
    EXPECT_EQ(t.s->g_comp_third(), 32);
    EXPECT_EQ(t.s->n_third_angular_constraints(), 0);
    EXPECT_EQ(t.s->n_third_positional_constraints(), 3);
    EXPECT_EQ(t.s->n_third_centre_constraints(), 3);
    EXPECT_EQ(t.s->n_third_planar_constraints(), 0);
    EXPECT_EQ(t.s->n_third_intf_constraints(), 0);
    EXPECT_EQ(t.bt->n_angular_constraints(), 0);
    EXPECT_EQ(t.bt->n_positional_constraints(), 3);
    EXPECT_EQ(t.bt->n_constraints(), 3);
    EXPECT_EQ(t.bt->n_intf_constraints(), 0);
    int ang = -1, pos = -1;
    t.s->n_third_constraint_parts(&ang, &pos);
    EXPECT_EQ(ang, 0);
    EXPECT_EQ(pos, 3);
    // A pair set with the direction gives the third node two angular
    // constraints.
    rigid u(KLN3_GT_LINE);
    EXPECT_EQ(u.s->n_third_angular_constraints(), 2);
    EXPECT_EQ(u.bt->n_angular_constraints(), 2);
    // The centre of a circle is two constraints of the pair.
    rigid c(KLN3_GT_CIRCLE);
    EXPECT_EQ(c.s->n_centre_constraints(), 2);
    EXPECT_EQ(t.s->n_centre_constraints(), 3);
    EXPECT_EQ(c.ba->n_centre_constraints(c.a), 2);
}

TEST(RigidStar, TheThirdSetFollowsThePairSet)
{
    {
        // Lines about a plane: pair 65, third 129. Without the direction
        // no rule applies.
        rigid t(KLN3_GT_LINE, KLN3_GT_PLANE);
        ASSERT_EQ(t.s->g_comp(), 65);
        ASSERT_EQ(t.s->g_comp_third(), 129);
        t.s->prune(1, false);
        EXPECT_EQ(t.s->g_comp(), 64);
        EXPECT_EQ(t.s->g_comp_third(), 129);
        // Back with the direction, the third set stays.
        t.s->unprune(1, false);
        EXPECT_EQ(t.s->g_comp(), 65);
        EXPECT_EQ(t.s->g_comp_third(), 129);
    }
    {
        // Only the direction left: the third node gives its direction only.
        rigid t(KLN3_GT_LINE, KLN3_GT_PLANE);
        t.s->prune(64, true);
        EXPECT_EQ(t.s->g_comp(), 1);
        EXPECT_EQ(t.s->g_comp_third(), 1);
        // Positions back: the plane's position comes back too.
        t.s->unprune(64, true);
        EXPECT_EQ(t.s->g_comp(), 65);
        EXPECT_EQ(t.s->g_comp_third(), 129);
        // The originals stay as recorded until asked.
        t.s->make_components_redundant(64);
        EXPECT_EQ(t.s->g_comp(), 1);
        EXPECT_EQ(t.s->original_g_comp(), 65);
        t.s->update_original_gc();
        EXPECT_EQ(t.s->original_g_comp(), 1);
        EXPECT_EQ(t.s->original_g_comp_third(), 1);
    }
    {
        // Planes about a plane, with only the plane position left.
        rigid t(KLN3_GT_PLANE, KLN3_GT_PLANE);
        t.s->prune(1, false);
        EXPECT_EQ(t.s->g_comp(), 128);
        EXPECT_EQ(t.s->g_comp_third(), 128);
    }
}

TEST(RigidStar, PruningTheLastComponentPrunesTheStarOnce)
{
    rigid t(KLN3_GT_LINE);
    // Nothing to prune: nothing happens.
    t.s->prune(0, true);
    EXPECT_EQ(t.s->g_comp(), 65);
    t.s->prune(64, true);
    EXPECT_FALSE(t.s->pruned());
    t.s->prune(1, true);
    EXPECT_EQ(t.s->g_comp(), 0);
    EXPECT_EQ(t.s->g_comp_third(), 0);
    EXPECT_TRUE(t.s->pruned());
    for (bond* b : {t.ba, t.bo, t.bt}) {
        EXPECT_TRUE(b->pruned());
        EXPECT_EQ(b->active()->status(), 3);
    }
    // Pruned already: later prunes and an empty set change nothing.
    t.s->prune(1, true);
    t.s->set_g_comp(0);
    EXPECT_EQ(t.s->g_comp(), 0);
    EXPECT_TRUE(t.s->pruned());
}

TEST(RigidStar, ComponentPrunesByKind)
{
    {
        // End A a point: no direction to prune.
        rigid t(KLN3_GT_POINT);
        t.s->prune_angle_component();
        EXPECT_EQ(t.s->g_comp(), 32);
        t.ba->prune_centre_component();
        EXPECT_EQ(t.s->g_comp(), 0);
        EXPECT_TRUE(t.s->pruned());
    }
    {
        rigid t(KLN3_GT_LINE);
        t.ba->prune_angle_component();
        EXPECT_EQ(t.s->g_comp(), 64);
    }
    {
        rigid t(KLN3_GT_CIRCLE);
        t.s->prune_positional_components();
        EXPECT_EQ(t.s->g_comp(), 193 & ~(t.a->g_comp() & ~1));
        EXPECT_TRUE(t.s->active_angle());
    }
    {
        // set_g_comp adds and removes bits to reach the set given.
        rigid t(KLN3_GT_CIRCLE);
        t.s->set_g_comp(65);
        EXPECT_EQ(t.s->g_comp(), 65);
        t.s->set_g_comp(0);
        EXPECT_EQ(t.s->g_comp(), 0);
        EXPECT_TRUE(t.s->pruned());
    }
}

TEST(RigidStar, ActiveComponentsAndAppliesTo)
{
    rigid t(KLN3_GT_CIRCLE, KLN3_GT_PLANE);
    KLN3_rigid_star_node* s = t.s;
    EXPECT_TRUE(s->active(1));
    EXPECT_TRUE(s->active(64 | 32));
    EXPECT_FALSE(s->active(32));
    EXPECT_TRUE(s->active_angle());
    EXPECT_TRUE(s->active_position());
    EXPECT_EQ(s->active_centre(), (193 & t.a->g_comp_centre() & ~1) != 0);
    EXPECT_TRUE(s->third_active_angle());
    EXPECT_TRUE(s->third_active_centre());
    EXPECT_TRUE(t.ba->active_angle_component());
    EXPECT_EQ(t.ba->active_applies_to(), 193);
    EXPECT_EQ(t.bo->active_applies_to(), 193);
    EXPECT_EQ(t.bt->active_applies_to(), 129);
    // A prune without type-class upkeep forgets the cached components.
    EXPECT_EQ(t.ba->active()->applies_to(), 193);
    s->prune(128 | 64, false);
    EXPECT_FALSE(t.ba->active()->applies_to_cached());
    EXPECT_EQ(t.ba->active()->applies_to(), 1);
    EXPECT_EQ(t.bt->active()->applies_to(), 1);
    EXPECT_FALSE(s->active_position());
    EXPECT_FALSE(s->third_active_centre());
    // Purely angular now: the bonds at directed geometries are angles.
    EXPECT_TRUE(t.ba->angle());
    rigid p(KLN3_GT_POINT);
    EXPECT_FALSE(p.ba->angle());
}

TEST(RigidStar, CurrentlyDimensionedTo)
{
    const struct {
        KLN3_geometry_type ends;
        int g;
        int type;
    } rows[] = {
        {KLN3_GT_LINE, 65, 1},    {KLN3_GT_LINE, 1, 4},     {KLN3_GT_LINE, 64, 1},
        {KLN3_GT_POINT, 32, 0},   {KLN3_GT_CIRCLE, 193, 2}, {KLN3_GT_CIRCLE, 192, 2},
        {KLN3_GT_CIRCLE, 64, 1},  {KLN3_GT_CIRCLE, 65, 1},  {KLN3_GT_CIRCLE, 128, 4},
        {KLN3_GT_CIRCLE, 129, 4}, {KLN3_GT_CIRCLE, 1, 4},
    };
    for (const auto& r : rows) {
        rigid t(r.ends);
        t.s->set_g_comp(r.g);
        EXPECT_EQ(t.s->currently_dimensioned_to(), r.type) << r.ends << " " << r.g;
    }
}

TEST(RigidStar, ComponentsAlreadyHeldAreNotSelfLaddering)
{
    rigid t(KLN3_GT_CIRCLE);
    // Every bit asked is still constrained by the star.
    EXPECT_TRUE(t.s->active_or_equiv_not_self_laddering(1));
    EXPECT_TRUE(t.s->active_or_equiv_not_self_laddering(193));
    // A plane of the circle against a star of the cone component only.
    t.s->set_g_comp(256);
    EXPECT_FALSE(t.s->active_or_equiv_not_self_laddering(129));
}

TEST(RigidStar, SubClassActive)
{
    rigid t(KLN3_GT_CIRCLE);
    const int s = t.a->sub_class_g_comp(193);
    for (int c : {1, 64, 128, 32}) {
        const bool expected = (c & 193) != 0 && (c & ~s) == 0;
        EXPECT_EQ(t.s->sub_class_active(c), expected) << c;
    }
    EXPECT_FALSE(t.s->sub_class_active(0));
}

// A rigid star whose relation holds as the test says, recording the
// components it was asked about.
struct judged_rigid : KLN3_rigid_star_node {
    using KLN3_rigid_star_node::KLN3_rigid_star_node;
    bool satisfied(int c) override
    {
        asked.push_back(c);
        return holds;
    }
    std::vector<int> asked;
    bool holds = true;
};

// Three geometries with classes of their own, fixed as the test says.
template <typename Star>
struct classed : starred<Star> {
    explicit classed(int fixed, KLN3_geometry_type ends = KLN3_GT_POINT) : starred<Star>(ends)
    {
        for (rel::node* n : {this->a, this->o, this->t}) {
            n->fixed = fixed;
            n->create_new_type_classes();
        }
    }
    bool redundant() const
    {
        for (bond* b : {this->ba, this->bo, this->bt})
            if (b->active()->status() != 1 || b->active()->other()->status() != 1)
                return false;
        return true;
    }
};

TEST(BetweenRigid, ARigidStarBetweenFixedGeometryIsSettledByTheWholeSet)
{
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        classed<judged_rigid> t(7);
        t.s->sack_between_rigid(mode);
        // Tested once, for the whole pair set; holding, it is redundant.
        EXPECT_EQ(t.s->asked, std::vector<int>{32});
        EXPECT_TRUE(t.redundant());
        EXPECT_FALSE(t.s->pruned());
        EXPECT_FALSE(t.s->gc_any_not_resolvable());
    }
}

TEST(BetweenRigid, ARelationThatCannotHoldMarksItsBondsAndNodes)
{
    classed<judged_rigid> t(7);
    t.s->holds = false;
    t.ba->sack_between_rigid(2);
    EXPECT_TRUE(t.s->gc_not_resolvable(32));
    EXPECT_TRUE(t.s->gc_any_not_resolvable());
    EXPECT_FALSE(t.s->gc_not_resolvable(33));
    for (bond* b : {t.ba, t.bo, t.bt})
        EXPECT_EQ(b->status(), 3);
    for (rel::node* n : {t.a, t.o, t.t})
        EXPECT_EQ(n->status(), 3);
    EXPECT_FALSE(t.redundant());
    // A star whose act bond has status 3 is not tested again.
    t.s->asked.clear();
    t.s->sack_between_rigid(2);
    EXPECT_TRUE(t.s->asked.empty());
}

TEST(BetweenRigid, FreeGeometryWithoutFixedMembersIsLeftAlone)
{
    for (int mode : {1, 2}) {
        classed<judged_rigid> t(0);
        t.s->sack_between_rigid(mode);
        EXPECT_TRUE(t.s->asked.empty());
        EXPECT_FALSE(t.redundant());
        EXPECT_EQ(t.s->g_comp(), 32);
    }
}

TEST(BetweenRigid, FreeEndsThatCannotBeMovedOntoTheirFixedMembersAreLeftAsTheyAre)
{
    classed<judged_rigid> t(0);
    t.t->fixed = 7;
    // Each end shares its point class with a fixed point elsewhere; points
    // cannot yet be mated onto another geometry (no rigid-body transform),
    // so no test can be made.
    rel::node* fa = t.g.point(KLN3_vec_3d(-1, 0, 2));
    rel::node* fo = t.g.point(KLN3_vec_3d(1, 0, 2));
    for (rel::node* f : {fa, fo}) {
        f->fixed = 7;
        f->create_new_type_classes();
    }
    t.a->merge_type_classes(32, fa);
    t.o->merge_type_classes(32, fo);
    ASSERT_EQ(t.a->point_class()->fixed_member(false, true), fa);
    for (int mode : {1, 2})
        t.s->sack_between_rigid(mode);
    EXPECT_TRUE(t.s->asked.empty());
    EXPECT_EQ(t.s->g_comp(), 32);
    EXPECT_FALSE(t.s->pruned());
    EXPECT_FALSE(t.redundant());
    EXPECT_EQ(t.a->geom()->shape_position().z(), 0.0);
}

TEST(BetweenRigid, ThePlainStarActsInModeTwoOnly)
{
    {
        classed<plain_star> t(7);
        t.s->sack_between_rigid(1);
        EXPECT_FALSE(t.redundant());
        // Between fixed geometry, holding: redundant.
        t.s->sack_between_rigid(2);
        EXPECT_TRUE(t.redundant());
        EXPECT_FALSE(t.s->pruned());
    }
    {
        classed<plain_star> t(7);
        t.s->holds = false;
        t.bt->sack_between_rigid(2);
        for (bond* b : {t.ba, t.bo, t.bt})
            EXPECT_EQ(b->status(), 3);
        EXPECT_FALSE(t.redundant());
    }
    {
        // A star inside one rigid set is not tested.
        classed<plain_star> t(7);
        t.g.rigid_set({t.a, t.o, t.t});
        t.s->sack_between_rigid(2);
        EXPECT_FALSE(t.redundant());
    }
}

// A ladder class that records the notices it gets, in order.
struct recording_ladder : KLN3_ladder_class {
    recording_ladder(KLN3_kln3_globals& g, KLN3_node_list* list, int components, std::vector<int>* log, int id)
        : KLN3_ladder_class(g, list, components), log(log), id(id)
    {
    }
    bool star_changed(KLN3_rigid_star_node* star) override
    {
        log->push_back(id);
        return KLN3_ladder_class::star_changed(star);
    }
    std::vector<int>* log;
    int id;
};

// A rigid star between lines (pair set 65) in ladder classes of the sets
// given.
struct laddered : rigid {
    KLN3_node_list classes;
    std::vector<recording_ladder*> ladders;
    std::vector<int> log;

    explicit laddered(std::initializer_list<int> sets) : rigid(KLN3_GT_LINE)
    {
        int id = 0;
        for (int c : sets) {
            auto* l = new recording_ladder(g.g(), &classes, c, &log, id++);
            ladders.push_back(l);
            new KLN3_lci_wrapper_node(g.g(), s->verify_lc_list(), l);
        }
    }
    ~laddered()
    {
        if (s)
            s->erase();
        s = nullptr;
        for (recording_ladder* l : ladders)
            l->erase();
    }
    // The ids of the classes in the star's list, last first: the order in
    // which they are told.
    std::vector<int> told_order(std::initializer_list<int> ids)
    {
        std::vector<int> in_list;
        for (KLN3_node_iter it(s->ladder_class_list()); it.cur(); it.next()) {
            auto* l = static_cast<recording_ladder*>(static_cast<KLN3_lci_wrapper_node*>(it.cur())->ladder_class());
            if (std::find(ids.begin(), ids.end(), l->id) != ids.end())
                in_list.push_back(l->id);
        }
        std::reverse(in_list.begin(), in_list.end());
        return in_list;
    }
};

TEST(RigidStarLadders, ClassesThatNoLongerHoldThePairSetAreTold)
{
    laddered t({1, 65, 64, 16});
    // Pruning the axis position leaves the direction: the classes of sets
    // without the direction (64 and 16) hear of it.
    t.s->prune(64, true);
    EXPECT_EQ(t.log, t.told_order({2, 3}));
    t.log.clear();
    // Back with the axis position: classes not holding 65 (1, 64, 16).
    t.s->unprune(64, true);
    EXPECT_EQ(t.log, t.told_order({0, 2, 3}));
    t.log.clear();
    // Components made redundant tell no class.
    t.s->make_components_redundant(64);
    EXPECT_TRUE(t.log.empty());
}

TEST(RigidStarLadders, NoNoticesWhileMaintenanceIsOff)
{
    laddered t({64});
    KLN3_kln3_globals& g = t.g.g();
    {
        KLN3_restore_ladder_updates back_on(g);
        KLN3_set_ladder_maintenance(g, false);
        t.s->prune_angle_component();
        EXPECT_TRUE(t.log.empty());
        EXPECT_FALSE(t.ladders[0]->star_changed(t.s));
        t.log.clear();
    }
    EXPECT_TRUE(KLN3_ladder_maintenance(g));
    t.s->prune(64, true);
    // The star is pruned whole: the class held 64, not the empty set.
    EXPECT_EQ(t.log, std::vector<int>{0});
}

TEST(RigidStarLadders, ResolvedClassesAreNotNotifiedButAllHearOfTheErase)
{
    laddered t({1, 65, 64});
    t.ladders[1]->set_resolved(true);
    t.at_star(t.bt)->passify();
    t.s->move_dependent(&t.g.g_list);
    EXPECT_EQ(t.s->status(), 16);
    EXPECT_EQ(t.log, t.told_order({0, 2}));
    EXPECT_FALSE(t.ladders[1]->star_changed(t.s));
    t.log.clear();
    t.s->erase();
    t.s = nullptr;
    EXPECT_EQ(t.log.size(), 3u);
}

} // namespace
