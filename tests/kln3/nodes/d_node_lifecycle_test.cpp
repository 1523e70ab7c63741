#include "kln3/geometry/dimension_data.h"
#include "kln3/graph/partition.h"
#include "kln3/graph/signatures.h"
#include "kln3/nodes/ref_node.h"
#include "kln3/graph/node_edges.h"
#include "kln3/nodes/planar_angle_d_node.h"
#include "kln3/nodes/renormalise_d_node.h"
#include "../graph/walk_fixture.h"
#include "../null_frustum.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace walk_test;

// The host's side: it records the satisfied statuses it is told.
class satisfied_host : public null_frustum {
public:
    void d_satisfied_status(KLN3_satisfied_status status, KLN3_application_dimension* dimension) override
    {
        told.push_back({status, dimension});
    }
    struct entry {
        KLN3_satisfied_status status;
        KLN3_application_dimension* dimension;
    };
    std::vector<entry> told;
};

// Dimension data whose output reports a number of changed help points.
class counting_data : public KLN3_dimension_data {
public:
    using KLN3_dimension_data::KLN3_dimension_data;
    void output(int* count) override
    {
        ++outputs;
        *count = changed;
    }
    int outputs = 0;
    int changed = 0;
};

// A dimension with data, and whether the system made it.
class host_dimension : public dimension {
public:
    using dimension::dimension;
    KLN3_dimension_data* dimension_data() override { return data; }
    bool system() override { return made_by_system; }
    bool dormant() override { return KLN3_d_node::dormant(); }
    KLN3_dimension_data* data = nullptr;
    bool made_by_system = false;
};

// Dimensions between points, in the dimension list of a partition, each
// with its reference node.
struct lifecycle {
    graph gr;
    KLN3_partition part{gr.g(), nullptr};
    std::vector<KLN3_d_node*> dims;

    ~lifecycle()
    {
        for (KLN3_d_node* d : dims) {
            if (KLN3_ref_v_node* r = d->ref_node())
                r->erase();
            if (d->owner() != &gr.dimensions)
                d->move_to_list(&gr.dimensions, nullptr);
        }
    }
    host_dimension* dim(KLN3_basic_g_node* a, KLN3_basic_g_node* b)
    {
        auto* d = new host_dimension(gr.g(), &gr.dimensions, 0, "d");
        KLN3_h_node* h1 = gr.half_bond(a, d);
        KLN3_h_node* h2 = gr.half_bond(b, d);
        h1->set_other(h2);
        h2->set_other(h1);
        d->set_active(h1);
        d->move_to_list(part.dimension_list(), nullptr);
        KLN3_ref_v_node::make(d);
        dims.push_back(d);
        return d;
    }
    int deactivated() const { return part.n_deactivated_d_nodes(); }
};

int state(KLN3_h_node* h)
{
    return h->state();
}

TEST(DimensionStates, RedundancyIsRefusedWhenPrunedOrInactiveAndCountedOnce)
{
    lifecycle t;
    node* a = t.gr.point("a");
    node* b = t.gr.point("b");
    host_dimension* d = t.dim(a, b);
    ASSERT_NE(d->ref_node(), nullptr);

    EXPECT_TRUE(d->make_redundant(7, false));
    EXPECT_TRUE(d->active_redundant());
    EXPECT_EQ(d->redundant_reason(), 7);
    EXPECT_TRUE(d->ref_node()->active_red());
    EXPECT_TRUE(d->is_deactivated());
    EXPECT_EQ(t.deactivated(), 1);
    // Again: no end is active any more, nothing changes.
    EXPECT_FALSE(d->make_redundant(8, false));
    EXPECT_EQ(d->redundant_reason(), 7);
    EXPECT_EQ(t.deactivated(), 1);

    d->set_status(16);
    d->make_non_redundant();
    EXPECT_TRUE(d->active_active());
    EXPECT_TRUE(d->ref_node()->active());
    EXPECT_EQ(d->status(), 6);
    EXPECT_TRUE(d->is_activated());
    EXPECT_EQ(t.deactivated(), 0);

    // One active end: make_non_redundant leaves the node alone.
    d->active()->make_redundant();
    d->make_non_redundant();
    EXPECT_EQ(state(d->active()), 1);
    EXPECT_EQ(state(d->active()->other()), 0);

    // Neither end active (passive): refused.
    host_dimension* e = t.dim(a, b);
    e->make_passive();
    EXPECT_TRUE(e->double_passive());
    EXPECT_TRUE(e->not_active());
    EXPECT_FALSE(e->make_redundant(1, true));
    EXPECT_TRUE(e->double_passive());

    // Pruned: refused.
    host_dimension* f = t.dim(a, b);
    f->prune(3, true);
    EXPECT_FALSE(f->make_redundant(1, false));
    EXPECT_EQ(state(f->active()), 3);
}

TEST(DimensionStates, ANoProgressBondLeavesThePartitionsCountAlone)
{
    lifecycle t;
    node* a = t.gr.point("a");
    node* b = t.gr.point("b");
    host_dimension* d = t.dim(a, b);
    d->set_no_progress_bond(true);
    EXPECT_TRUE(d->make_redundant(0, false));
    EXPECT_EQ(t.deactivated(), 0);
    d->make_non_redundant();
    EXPECT_EQ(t.deactivated(), 0);
    // Reported once when asked, and not again while deactivated.
    d->set_no_progress_bond(true, true);
    d->set_no_progress_bond(true, true);
    EXPECT_EQ(t.deactivated(), 1);
    // A reset of the bond counts marks it activated unless it is solved.
    d->set_status(16);
    d->update_for_reset_bond_count();
    EXPECT_TRUE(d->is_deactivated());
    d->set_status(6);
    d->update_for_reset_bond_count();
    EXPECT_TRUE(d->is_activated());
    EXPECT_EQ(t.deactivated(), 0);
}

TEST(DimensionStates, PruneOnceRestoreAndHideReveal)
{
    lifecycle t;
    node* a = t.gr.point("a");
    node* b = t.gr.point("b");
    host_dimension* d = t.dim(a, b);
    d->prune(16, true);
    EXPECT_TRUE(d->pruned());
    EXPECT_EQ(d->status(), 16);
    EXPECT_TRUE(d->ref_node()->passive());
    EXPECT_EQ(d->active()->owner(), a->pruned_list());
    EXPECT_EQ(d->active()->other()->owner(), b->pruned_list());
    EXPECT_EQ(t.deactivated(), 1);
    // Pruning again changes nothing, not even the status.
    d->prune(3, true);
    EXPECT_EQ(d->status(), 16);
    EXPECT_EQ(t.deactivated(), 1);

    d->restore();
    EXPECT_FALSE(d->pruned());
    EXPECT_TRUE(d->active_active());
    EXPECT_EQ(d->active()->owner(), a->h_list());
    EXPECT_EQ(d->active()->other()->owner(), b->h_list());
    EXPECT_TRUE(d->ref_node()->active());

    // Hidden: removed from the graph, reference included; pruned() holds.
    d->hide();
    EXPECT_TRUE(d->pruned());
    EXPECT_EQ(d->ref_node()->status(), KLN3_APR_REMOVED);
    d->reveal();
    EXPECT_FALSE(d->pruned());
    EXPECT_TRUE(d->active_active());
    EXPECT_TRUE(d->ref_node()->active());
}

TEST(DimensionStates, DormantOnceAndBackWithANewReference)
{
    lifecycle t;
    node* a = t.gr.point("a");
    node* b = t.gr.point("b");
    host_dimension* d = t.dim(a, b);
    // Not in the dormant list: nothing happens.
    d->make_non_dormant();
    EXPECT_EQ(d->owner(), t.part.dimension_list());
    EXPECT_NE(d->ref_node(), nullptr);

    d->make_dormant();
    EXPECT_TRUE(d->dormant());
    EXPECT_EQ(d->owner(), t.part.dormant_d_list());
    EXPECT_EQ(d->ref_node(), nullptr);
    EXPECT_EQ(d->active()->owner(), a->dormant_h_list());
    d->make_dormant();
    EXPECT_EQ(d->owner(), t.part.dormant_d_list());
    EXPECT_EQ(d->active()->owner(), a->dormant_h_list());

    d->make_non_dormant();
    EXPECT_FALSE(d->dormant());
    EXPECT_TRUE(d->active_active());
    EXPECT_EQ(d->owner(), t.part.dimension_list());
    EXPECT_NE(d->ref_node(), nullptr);
    EXPECT_EQ(d->active()->owner(), a->h_list());
}

TEST(DimensionStates, ReadoutIsPassiveAndSolved_NotChangedCapsTheStatus)
{
    lifecycle t;
    node* a = t.gr.point("a");
    node* b = t.gr.point("b");
    host_dimension* d = t.dim(a, b);
    d->make_active_redundant();
    EXPECT_TRUE(d->active_redundant());
    EXPECT_TRUE(d->ref_node()->active_red());
    d->make_active();
    EXPECT_TRUE(d->active_active());
    EXPECT_TRUE(d->ref_node()->active());
    d->make_readout();
    EXPECT_TRUE(d->double_passive());
    EXPECT_TRUE(d->ref_node()->passive());
    EXPECT_EQ(d->status(), 16);
    d->activate();
    EXPECT_TRUE(d->active_active());
    EXPECT_TRUE(d->ref_node()->active());

    const struct {
        KLN3_node_status before;
        KLN3_node_status after;
    } cases[] = {{16, 12}, {13, 12}, {12, 12}, {6, 6}};
    for (const auto& c : cases) {
        d->set_status(c.before);
        d->set_not_changed();
        EXPECT_EQ(d->status(), c.after) << c.before;
    }
}

TEST(DimensionStates, RelocatingAnEnd_SystemNodesMoveHostNodesAreReplaced)
{
    lifecycle t;
    node* a = t.gr.point("a");
    node* b = t.gr.point("b");
    node* c = t.gr.point("c");
    host_dimension* made = t.dim(a, b);
    made->made_by_system = true;
    EXPECT_EQ(made->relocate_bond_end(c, a), made);  // neither end on c
    EXPECT_EQ(made->relocate_bond_end(b, c), made);
    EXPECT_EQ(made->active()->other()->geometry_node(), c);

    host_dimension* host = t.dim(a, b);
    KLN3_d_node* copy = host->relocate_bond_end(a, c);
    ASSERT_NE(copy, host);
    EXPECT_EQ(copy->active()->geometry_node(), c);
    EXPECT_EQ(copy->active()->other()->geometry_node(), b);
    EXPECT_TRUE(host->pruned());
    EXPECT_EQ(host->status(), 16);
    EXPECT_TRUE(host->rnv_pruned_duplicate());
    // The end is still found through its relocator, and moved back by it.
    host->restore();
    EXPECT_FALSE(host->rnv_pruned_duplicate());
    EXPECT_FALSE(host->find_bond_end_relocator_of(c));
    KLN3_bond_end_relocator_ptr r = host->find_bond_end_relocator_of(b);
    ASSERT_TRUE(r);
    r->relocate(c);
    EXPECT_EQ(host->active()->other()->geometry_node(), c);
    r->reset();
    EXPECT_EQ(host->active()->other()->geometry_node(), b);
    copy->erase();

    // A dimension with no active end is replaced by a redundant copy.
    host_dimension* passive = t.dim(a, b);
    passive->make_passive();
    KLN3_d_node* redundant_copy = passive->relocate_bond_end(b, c);
    ASSERT_NE(redundant_copy, passive);
    EXPECT_TRUE(redundant_copy->active_redundant());
    EXPECT_EQ(redundant_copy->active()->other()->geometry_node(), c);
    redundant_copy->erase();
}

TEST(DimensionOutputs, SatisfiedStatusAndHelpPointsGoToTheHost)
{
    lifecycle t;
    node* a = t.gr.point("a");
    node* b = t.gr.point("b");
    satisfied_host host;
    auto* external = reinterpret_cast<KLN3_application_dimension*>(&host);
    counting_data data(t.gr.g(), external, a->geometry(), b->geometry(), static_cast<dimension_type>(0), &host);
    host_dimension* d = t.dim(a, b);
    // Without data nothing is told and nothing counted.
    KLN3_transform_signature signature;
    d->apply_satisfied_status(static_cast<KLN3_satisfied_status>(1));
    d->apply_transform(&signature);
    EXPECT_TRUE(host.told.empty());
    EXPECT_EQ(signature.word(7), 0);

    d->data = &data;
    d->apply_satisfied_status(static_cast<KLN3_satisfied_status>(1));
    ASSERT_EQ(host.told.size(), 1u);
    EXPECT_EQ(host.told[0].status, static_cast<KLN3_satisfied_status>(1));
    EXPECT_EQ(host.told[0].dimension, external);
    data.changed = 3;
    d->apply_transform(&signature);
    data.changed = 2;
    d->apply_transform(&signature);
    EXPECT_EQ(data.outputs, 2);
    EXPECT_EQ(signature.word(7), 5);
    d->data = nullptr;
}

TEST(DimensionStates, UndoTogglesSwapTheIntermediateOutputStatus)
{
    lifecycle t;
    node* a = t.gr.point("a");
    node* b = t.gr.point("b");
    host_dimension* d = t.dim(a, b);
    d->set_current_output_status(KLN3_D_SOLVED);
    d->set_inter_from_current();
    d->set_current_output_status(KLN3_D_OVER_DEFINED);
    d->toggle_with_inter();
    EXPECT_EQ(d->current_output_status(), KLN3_D_SOLVED);
    d->toggle_with_inter();
    EXPECT_EQ(d->current_output_status(), KLN3_D_OVER_DEFINED);
}

TEST(RenormalisedRing, FreeingTheSubgraphLeavesTheLastPrimaryMemberSolved)
{
    lifecycle t;
    node* a = t.gr.point("a");
    node* b = t.gr.point("b");
    auto* r1 = new KLN3_renormalise_d_node(t.gr.g(), nullptr, a, b, t.part.dimension_list());
    auto* r2 = new KLN3_renormalise_d_node(t.gr.g(), nullptr, a, b, t.part.dimension_list());
    r1->link_partner(r2);
    for (KLN3_renormalise_d_node* r : {r1, r2}) {
        r->set_primary(true);
        KLN3_ref_v_node::make(r);
    }
    r1->free_subgraph();
    EXPECT_FALSE(r1->primary());
    EXPECT_TRUE(r1->active_active());
    EXPECT_TRUE(r2->double_passive());
    EXPECT_TRUE(r2->ref_node()->passive());
    EXPECT_EQ(r2->status(), 16);
    // Freeing the other as well leaves none primary and passifies nothing.
    r2->activate();
    r2->set_status(6);
    r2->free_subgraph();
    EXPECT_FALSE(r2->primary());
    EXPECT_TRUE(r1->active_active());
    EXPECT_TRUE(r2->active_active());
    EXPECT_EQ(r2->status(), 6);

    // Transient bonds: only where the two marks differ, on the primary one.
    r1->set_primary(true);
    r2->passify_transient_bonds();
    EXPECT_TRUE(r1->double_passive());
    EXPECT_TRUE(r2->active_active());
    r2->activate_transient_bonds();
    EXPECT_TRUE(r1->active_active());
    r2->set_primary(true);
    r2->passify_transient_bonds();
    EXPECT_TRUE(r1->active_active());
    EXPECT_TRUE(r2->active_active());

    // A redundant partner follows make_non_redundant.
    r1->make_redundant(0, false);
    r2->make_redundant(0, false);
    r1->make_non_redundant();
    EXPECT_TRUE(r1->active_active());
    EXPECT_TRUE(r2->active_active());
    for (KLN3_renormalise_d_node* r : {r1, r2})
        if (KLN3_ref_v_node* ref = r->ref_node())
            ref->erase();
    r2->erase();
    r1->erase();
}

TEST(DimensionErase, TheStarGoesFirstAndThePartitionCountsTheNodeDeactivated)
{
    lifecycle t;
    node* a = t.gr.point("a");
    node* b = t.gr.point("b");
    // A dimension made as the host's are: it owns its half-bonds and edge.
    auto* d = new KLN3_d_node(t.gr.g(), nullptr, a, b, -1, -1, t.part.dimension_list(), 0, nullptr);
    ASSERT_NE(dynamic_cast<KLN3_d_node_edge*>(d->edge()), nullptr);
    KLN3_node_list stars;
    auto* star = new KLN3_planar_angle_star(t.gr.g(), &stars, d);
    d->set_planar_angle_star(star);
    EXPECT_TRUE(d->component_of_planar_angle());
    d->erase();
    EXPECT_EQ(stars.head(), nullptr);
    EXPECT_EQ(t.deactivated(), 1);
    EXPECT_EQ(a->h_list()->head(), nullptr);
    EXPECT_EQ(b->h_list()->head(), nullptr);
}

// A parameter node that records the lists it is moved on to.
class moving_parameter : public param_node {
public:
    using param_node::param_node;
    void update_unknown(KLN3_g_node_list* list, bool) override { moved_to.push_back(list); }
    std::vector<KLN3_g_node_list*> moved_to;
};

TEST(DimensionSolving, ParameterNodesMoveOnUnlessTheVariableIsFree)
{
    lifecycle t;
    node* a = t.gr.point("a");
    node* b = t.gr.point("b");
    host_dimension* d = t.dim(a, b);
    auto* p = new moving_parameter(t.gr.g(), &t.gr.nodes, a, d->active(), "p");
    d->active()->set_p_node(p);
    KLN3_g_node_list* unknown = t.part.unknown_list();
    d->move_dependent(unknown);
    EXPECT_EQ(p->moved_to, std::vector<KLN3_g_node_list*>{unknown});

    variable* v = t.gr.var("v");
    t.gr.term(v, d);
    v->fixed = 0;
    d->numerical_move_dependent(unknown);
    EXPECT_EQ(p->moved_to.size(), 1u);
    v->fixed = 3;
    d->numerical_move_dependent(unknown);
    EXPECT_EQ(p->moved_to.size(), 2u);
}

TEST(DimensionCopies, ACopyAnswersThroughItsOriginal)
{
    lifecycle t;
    node* a = t.gr.point("a");
    node* b = t.gr.point("b");
    node* c = t.gr.point("c");
    host_dimension* d = t.dim(a, b);
    KLN3_dimension_data data(t.gr.g(), nullptr, a->geometry(), b->geometry(), static_cast<dimension_type>(0),
                             nullptr);
    d->data = &data;
    d->set_fixed_value(2.5);
    KLN3_d_node* copy = d->copy_between(a, c, t.part.dimension_list());
    EXPECT_EQ(copy->original(), d);
    EXPECT_EQ(copy->dimension_data(), &data);
    double v = 0.0;
    EXPECT_TRUE(copy->fixed_value(&v));
    EXPECT_DOUBLE_EQ(v, 2.5);
    EXPECT_EQ(copy->effective_type(), d->effective_type());
    EXPECT_FALSE(copy->user());
    d->data = nullptr;
    copy->erase();
}

// A point that belongs to a pattern family.
class family_point : public node {
public:
    using node::node;
    bool pf() override { return in_family; }
    bool in_family = true;
};

// A dimension that lay inside a set and whose satisfaction the test sets.
class set_member_bond : public host_dimension {
public:
    using host_dimension::host_dimension;
    // The status rule only asks whether there was a set, never which.
    KLN3_set_g_node* was_inside_set() override
    {
        static int some_set;
        return inside ? reinterpret_cast<KLN3_set_g_node*>(&some_set) : nullptr;
    }
    bool satisfied(bool) override { return holds; }
    bool inside = true;
    bool holds = true;
};

TEST(DimensionStatuses, BondsBetweenPatternFamilyMembersInsideASet)
{
    lifecycle t;
    auto make_point = [&](const char* name) {
        auto* geo = new geometry(t.gr.g(), KLN3_GT_POINT, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1));
        auto* n = new family_point(t.gr.g(), &t.gr.nodes, KLN3_GT_POINT, geo, name);
        geo->set_my_gnode(n);
        return n;
    };
    family_point* a = make_point("a");
    family_point* b = make_point("b");
    auto bond = [&](int type) {
        auto* d = new set_member_bond(t.gr.g(), &t.gr.dimensions, type, "d");
        KLN3_h_node* h1 = t.gr.half_bond(a, d);
        KLN3_h_node* h2 = t.gr.half_bond(b, d);
        h1->set_other(h2);
        h2->set_other(h1);
        d->set_active(h1);
        return d;
    };
    set_member_bond* d = bond(0);
    d->set_intra_pf_bond_status();
    EXPECT_EQ(d->current_output_status(), KLN3_D_BETWEEN_SET_MEMBERS);
    d->holds = false;
    d->set_intra_pf_bond_status();
    EXPECT_EQ(d->current_output_status(), KLN3_D_OVER_DEFINED);

    // Not for a dependence, outside a set, or off the family.
    const auto untouched = [](set_member_bond* e) {
        e->set_current_output_status(KLN3_D_UNKNOWN);
        e->set_intra_pf_bond_status();
        return e->current_output_status() == KLN3_D_UNKNOWN;
    };
    EXPECT_TRUE(untouched(bond(15)));
    set_member_bond* outside = bond(0);
    outside->inside = false;
    EXPECT_TRUE(untouched(outside));
    b->in_family = false;
    EXPECT_TRUE(untouched(bond(0)));
}

// A point that records the lists it is moved on to.
class moving_point : public node {
public:
    using node::node;
    void update_unknown(KLN3_g_node_list* list, bool) override { moved_to.push_back(list); }
    std::vector<KLN3_g_node_list*> moved_to;
};

TEST(RenormalisedRing, TheOnlyPrimaryMembersEndsMoveOnWithTheDependents)
{
    lifecycle t;
    auto make_point = [&](const char* name) {
        auto* geo = new geometry(t.gr.g(), KLN3_GT_POINT, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1));
        auto* n = new moving_point(t.gr.g(), &t.gr.nodes, KLN3_GT_POINT, geo, name);
        geo->set_my_gnode(n);
        return n;
    };
    moving_point* a = make_point("a");
    moving_point* b = make_point("b");
    moving_point* c = make_point("c");
    auto* r1 = new KLN3_renormalise_d_node(t.gr.g(), nullptr, a, b, t.part.dimension_list());
    auto* r2 = new KLN3_renormalise_d_node(t.gr.g(), nullptr, b, c, t.part.dimension_list());
    r1->link_partner(r2);
    KLN3_g_node_list* unknown = t.part.unknown_list();
    // Both primary: nothing of the ring moves.
    r1->set_primary(true);
    r2->set_primary(true);
    r1->move_dependent(unknown);
    EXPECT_TRUE(a->moved_to.empty() && b->moved_to.empty() && c->moved_to.empty());
    // Only r2 primary: its ends move, whichever member is asked.
    r2->set_primary(true);
    r1->set_primary(false);
    r1->move_dependent(unknown);
    EXPECT_TRUE(a->moved_to.empty());
    EXPECT_EQ(b->moved_to, std::vector<KLN3_g_node_list*>{unknown});
    EXPECT_EQ(c->moved_to, std::vector<KLN3_g_node_list*>{unknown});
    r2->erase();
    r1->erase();
}

} // namespace
