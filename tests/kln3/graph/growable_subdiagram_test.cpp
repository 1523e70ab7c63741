#include "kln3/graph/growable_subdiagram.h"

#include "kln3/graph/partition.h"
#include "kln3/nodes/compute_args.h"
#include "kln3/numeric/matrix_row.h"
#include "walk_fixture.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace walk_test;
using names = std::set<std::string>;

// A geometry node that counts its computations.
class computed_node : public node {
public:
    using node::node;
    int compute(KLN3_compute_args*) override
    {
        ++computed;
        return 1;
    }
    int computed = 0;
};

// A graph whose nodes, in order of resolution, stand in its partition's
// resolved list (most recent first).
struct growth_graph : graph {
    KLN3_partition partition{g()};
    int next_resolve = 5;

    ~growth_graph()
    {
        // The nodes go back to the graph, which releases them.
        while (KLN3_node* n = partition.resolved_list()->head())
            n->move_to_list(&nodes, nullptr);
    }

    computed_node* resolved(const std::string& name, KLN3_geometry_type type = KLN3_GT_POINT)
    {
        auto* n = new computed_node(g(), partition.resolved_list(), type,
                                    new geometry(g(), type, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1)), name);
        n->set_resolve_number(next_resolve++);
        names[n] = name;
        return n;
    }
    // A plane resolved late and tied to the (planar) start by a rigid
    // distance: it joins with the start and raises the window to its
    // resolve number.
    computed_node* anchor(computed_node* start, int resolve_number)
    {
        computed_node* a = resolved("anchor", KLN3_GT_PLANE);
        a->set_resolve_number(resolve_number);
        gr_rigid(start, a);
        return a;
    }
    void gr_rigid(KLN3_basic_g_node* a, KLN3_basic_g_node* b) { dim("rigid", a, b, 0)->set_rigid(true); }
    // Resolved before the start node (not in the window).
    node* earlier(const std::string& name)
    {
        node* n = point(name);
        n->set_resolve_number(1);
        return n;
    }
};

// Outcomes given in turn (the last one repeats), and rows that are unmet
// for the constraints named.
class scripted : public KLN3_growable_subdiagram {
public:
    scripted(growth_graph& gr, KLN3_basic_g_node* start, KLN3_compute_args* args)
        : KLN3_growable_subdiagram(gr.g(), &gr.partition, start, args, nullptr), gr(gr)
    {
    }
    int compute(int, bool, bool, bool) override
    {
        ++solves;
        const int outcome = outcomes.empty() ? 0 : outcomes.front();
        if (outcomes.size() > 1)
            outcomes.pop_front();
        return outcome;
    }
    KLN3_matrix_row* new_row(KLN3_v_node* constraint) override
    {
        struct row : KLN3_matrix_row {
            row(KLN3_v_node* c, bool met) : KLN3_matrix_row(c), met(met) {}
            bool satisfied(const Orvane::kln3::utility::v1::vector<double, 16>&, double, double) const override
            {
                return met;
            }
            bool met;
        };
        const bool met = !unmet.count(gr.name_of(constraint));
        auto* r = new row(constraint, met);
        rows().push_back(r);
        return r;
    }
    using KLN3_growable_subdiagram::collect_initial_members;

    names members() const
    {
        names out;
        for (KLN3_basic_g_node* n : node_stack())
            if (member(n))
                out.insert(gr.name_of(n));
        return out;
    }
    names supports() const
    {
        names out;
        for (KLN3_basic_g_node* n : node_stack())
            if (supported(n))
                out.insert(gr.name_of(n));
        return out;
    }
    names rows_named() const
    {
        names out;
        for (KLN3_v_node* v : constraint_stack())
            out.insert(gr.name_of(v));
        return out;
    }

    growth_graph& gr;
    std::deque<int> outcomes{3};
    std::set<std::string> unmet;
    int solves = 0;
};

TEST(GrowableSubdiagram, StartNodeBecomesAMemberAndItsNeighboursSupports)
{
    growth_graph gr;
    computed_node* start = gr.resolved("start");
    node* fixed = gr.point("fixed");
    fixed->fixed = 7;
    node* before = gr.earlier("before");
    computed_node* later = gr.resolved("later");
    gr.dim("start-fixed", start, fixed);
    gr.dim("start-before", start, before);
    gr.dim("start-later", start, later);
    KLN3_compute_args args(4, false);
    scripted sd(gr, start, &args);
    sd.collect_initial_members();
    EXPECT_EQ(sd.members(), (names{"start"}));
    EXPECT_EQ(sd.supports(), (names{"fixed", "before", "later"}));
    EXPECT_EQ(sd.rows_named(), (names{"start-fixed", "start-before", "start-later"}));
}

TEST(GrowableSubdiagram, ClosingFromASupportThatReachesAMemberBringsThePathIn)
{
    growth_graph gr;
    computed_node* start = gr.resolved("start", KLN3_GT_PLANE);
    computed_node* a = gr.resolved("a");
    computed_node* b = gr.resolved("b");
    computed_node* lonely = gr.resolved("lonely");
    computed_node* top = gr.anchor(start, 20);
    node* beyond_fixed = gr.point("beyond fixed");
    node* fixed = gr.point("fixed");
    fixed->fixed = 7;
    // start - a - b - anchor: a path from a support back to a member.
    gr.dim("start-a", start, a);
    gr.dim("a-b", a, b);
    gr.dim("b-anchor", b, top);
    // a dead end: a support whose walk never comes back.
    gr.dim("start-lonely", start, lonely);
    gr.dim("lonely-fixed", lonely, fixed);
    gr.dim("fixed-beyond", fixed, beyond_fixed);
    KLN3_compute_args args(4, false);
    scripted sd(gr, start, &args);
    sd.collect_initial_members();
    EXPECT_EQ(sd.members(), (names{"start", "anchor", "a", "b"}));
    EXPECT_EQ(sd.supports(), (names{"lonely"}));
    EXPECT_FALSE(sd.supported(fixed));
    EXPECT_FALSE(sd.member(beyond_fixed) || sd.supported(beyond_fixed));
    EXPECT_EQ(sd.highest_resolve_number(), 20);
    EXPECT_EQ(sd.lowest_resolve_number(), 5);
}

TEST(GrowableSubdiagram, WalksStopAboveTheWindow)
{
    growth_graph gr;
    computed_node* start = gr.resolved("start");
    computed_node* a = gr.resolved("a");
    gr.dim("start-a", start, a);
    gr.dim("a-start", a, start);
    KLN3_compute_args args(4, false);
    scripted sd(gr, start, &args);
    sd.collect_initial_members();
    // a was resolved after the highest member: it stays a support.
    EXPECT_EQ(sd.members(), (names{"start"}));
    EXPECT_EQ(sd.supports(), (names{"a"}));
}

TEST(GrowableSubdiagram, EarlierGeometryNeverJoinsThroughTheRules)
{
    growth_graph gr;
    computed_node* start = gr.resolved("start", KLN3_GT_PLANE);
    node* before = gr.earlier("before");
    computed_node* top = gr.anchor(start, 20);
    gr.dim("start-before", start, before);
    gr.dim("before-anchor", before, top);
    KLN3_compute_args args(4, false);
    scripted sd(gr, start, &args);
    sd.collect_initial_members();
    EXPECT_FALSE(sd.member(before));
    EXPECT_TRUE(sd.supported(before));
    KLN3_growth_visited visited(gr.g());
    EXPECT_FALSE(before->stack_supports(&sd, &visited));
    EXPECT_FALSE(sd.member(before));
}

TEST(GrowableSubdiagram, RigidEquivalencePullsTheFarGeometryInAsAMember)
{
    growth_graph gr;
    computed_node* start = gr.resolved("start", KLN3_GT_PLANE);
    computed_node* other = gr.resolved("other", KLN3_GT_PLANE);
    computed_node* plain = gr.resolved("plain");
    dimension* rigid = gr.dim("rigid distance", start, other, 0);
    rigid->set_rigid(true);
    gr.dim("start-plain", start, plain);
    KLN3_compute_args args(4, false);
    scripted sd(gr, start, &args);
    sd.collect_initial_members();
    EXPECT_TRUE(sd.member(other));
    EXPECT_TRUE(sd.supported(plain));
    // A constraint reached twice is one row.
    EXPECT_FALSE(sd.add_constraint_row(rigid));
    EXPECT_EQ(sd.rows_named().count("rigid distance"), 1u);
}

TEST(GrowableSubdiagram, AGeometryInAMemberSetJoinsWithoutItsBonds)
{
    growth_graph gr;
    computed_node* start = gr.resolved("start");
    computed_node* in_set = gr.resolved("in set");
    computed_node* beyond = gr.resolved("beyond");
    set_node* s = gr.rigid_set("S", {start, in_set});
    s->set_resolve_number(5);
    gr.dim("start-in set", start, in_set);
    gr.dim("in set-beyond", in_set, beyond);
    KLN3_compute_args args(4, false);
    scripted sd(gr, start, &args);
    sd.collect_initial_members();
    EXPECT_TRUE(sd.member(s));
    EXPECT_TRUE(sd.member(in_set));
    EXPECT_EQ(sd.rows_named().count("in set-beyond"), 0u);
}

TEST(GrowableSubdiagram, AcceptedAtOnceWithoutGrowth)
{
    growth_graph gr;
    computed_node* start = gr.resolved("start");
    computed_node* later = gr.resolved("later");
    gr.dim("start-later", start, later);
    KLN3_compute_args args(4, false);
    {
        scripted sd(gr, start, &args);
        EXPECT_EQ(sd.grow_and_solve(), 3);
        EXPECT_TRUE(sd.success());
        EXPECT_EQ(sd.solves, 1);
    }
    // The window holds the start only, which is not recomputed.
    EXPECT_EQ(start->computed, 0);
    EXPECT_EQ(later->computed, 0);
}

TEST(GrowableSubdiagram, UnmetMinimumWithNothingToAddKeepsTheOutcome)
{
    growth_graph gr;
    computed_node* start = gr.resolved("start");
    node* fixed = gr.point("fixed");
    fixed->fixed = 7;
    dimension* minimum = gr.dim("minimum", start, fixed);
    minimum->is_minimum = true;
    minimum->set_value(5.0);
    KLN3_compute_args args(4, false);
    scripted sd(gr, start, &args);
    sd.outcomes = {4};
    EXPECT_EQ(sd.grow_and_solve(), 4);
    EXPECT_TRUE(sd.success());
    EXPECT_EQ(sd.solves, 1);
}

TEST(GrowableSubdiagram, UnmetRowsGrowTheClusterUntilItSolves)
{
    growth_graph gr;
    computed_node* start = gr.resolved("start", KLN3_GT_PLANE);
    computed_node* neighbour = gr.resolved("neighbour");
    computed_node* next = gr.resolved("next");
    gr.anchor(start, 20);
    gr.dim("start-neighbour", start, neighbour);
    gr.dim("neighbour-next", neighbour, next);
    KLN3_compute_args args(4, false);
    scripted sd(gr, start, &args);
    sd.outcomes = {0, 3};
    sd.unmet = {"neighbour-next"};
    // neighbour joins by closing at once; next, a support met on the way,
    // joins when the unmet row between them pulls it in.
    EXPECT_EQ(sd.grow_and_solve(), 3);
    EXPECT_TRUE(sd.success());
    EXPECT_EQ(sd.solves, 2);
    EXPECT_EQ(sd.members(), (names{"start", "anchor", "neighbour", "next"}));
}

TEST(GrowableSubdiagram, GrowthStopsWhenNothingMoreJoins)
{
    growth_graph gr;
    computed_node* start = gr.resolved("start");
    node* fixed = gr.point("fixed");
    fixed->fixed = 7;
    gr.dim("start-fixed", start, fixed);
    KLN3_compute_args args(4, false);
    scripted sd(gr, start, &args);
    sd.outcomes = {0};
    sd.unmet = {"start-fixed"};
    EXPECT_EQ(sd.grow_and_solve(), 0);
    EXPECT_FALSE(sd.success());
    EXPECT_EQ(sd.solves, 1);
}

TEST(GrowableSubdiagram, FailureRecomputesTheWindowExceptTheStart)
{
    growth_graph gr;
    computed_node* start = gr.resolved("start", KLN3_GT_PLANE);
    computed_node* a = gr.resolved("a");
    computed_node* top = gr.anchor(start, 20);
    gr.dim("start-a", start, a);
    gr.dim("a-anchor", a, top);
    a->set_status(19);
    KLN3_compute_args args(4, false);
    {
        scripted sd(gr, start, &args);
        sd.outcomes = {0};
        EXPECT_EQ(sd.grow_and_solve(), 0);
        EXPECT_FALSE(sd.success());
        EXPECT_TRUE(sd.member(a));
    }
    EXPECT_EQ(start->computed, 0);
    EXPECT_EQ(a->computed, 1);
    EXPECT_EQ(top->computed, 1);
    EXPECT_EQ(a->status(), 16);
}

TEST(GrowableSubdiagram, CoveredNodesEndUnderDefinedAfterSuccess)
{
    growth_graph gr;
    computed_node* start = gr.resolved("start", KLN3_GT_PLANE);
    computed_node* a = gr.resolved("a");
    computed_node* outside = gr.resolved("outside");
    computed_node* top = gr.anchor(start, 20);
    gr.dim("start-a", start, a);
    gr.dim("a-anchor", a, top);
    a->set_status(19);
    outside->set_status(16);
    KLN3_compute_args args(4, false);
    {
        scripted sd(gr, start, &args);
        EXPECT_EQ(sd.grow_and_solve(), 3);
        EXPECT_TRUE(sd.member(a));
        EXPECT_FALSE(sd.member(outside));
    }
    EXPECT_EQ(a->computed, 0);
    EXPECT_EQ(a->status(), 19);
    // A node of the window that the run does not cover is recomputed.
    EXPECT_EQ(outside->computed, 1);
    EXPECT_EQ(outside->status(), 16);
    // No marks are left behind.
    EXPECT_EQ(gr.sys.unshared.flag_controller()->allocated_bits(), 0u);
}

TEST(GrowableSubdiagram, ReactivatedAndReassignedBondsAreRestored)
{
    growth_graph gr;
    computed_node* start = gr.resolved("start");
    computed_node* later = gr.resolved("later");
    node* elsewhere = gr.point("elsewhere");
    dimension* d = gr.dim("d", start, later);
    KLN3_h_node* far = d->active()->other();
    far->passify();
    dimension* moved = gr.dim("moved", later, gr.point("x"));
    KLN3_h_node* reassigned = moved->active();
    reassigned->other()->passify();
    reassigned->set_geometry_node_before_reassign(elsewhere);
    KLN3_compute_args args(4, false);
    {
        scripted sd(gr, start, &args);
        sd.collect_initial_members();
        EXPECT_EQ(far->status(), 0);
        EXPECT_EQ(reassigned->geometry_node(), elsewhere);
    }
    EXPECT_EQ(far->status(), 2);
    EXPECT_EQ(reassigned->geometry_node(), later);
    EXPECT_EQ(reassigned->other()->status(), 2);
}

// A long chain of resolved geometries closing back to the start, walked on
// a small stack.
struct long_closing {
    static constexpr int length = 5000;
    int members = 0;

    static void* run(void* arg)
    {
        auto* self = static_cast<long_closing*>(arg);
        growth_graph gr;
        std::vector<computed_node*> chain;
        chain.push_back(gr.resolved("start", KLN3_GT_PLANE));
        for (int i = 1; i < length; ++i)
            chain.push_back(gr.resolved("n"));
        for (int i = 1; i < length; ++i)
            gr.dim("d", chain[i - 1], chain[i]);
        gr.dim("back", chain[length - 1], gr.anchor(chain[0], length + 10));
        KLN3_compute_args args(4, false);
        scripted sd(gr, chain[0], &args);
        sd.collect_initial_members();
        for (KLN3_basic_g_node* n : sd.node_stack())
            self->members += sd.member(n) ? 1 : 0;
        return nullptr;
    }
};

TEST(GrowableSubdiagram, LongLoopClosesOnASmallStack)
{
    long_closing result;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, &long_closing::run, &result), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_EQ(result.members, long_closing::length + 1);
}

} // namespace
