#include "kln3/base/idimension_system.h"

#include "kln3/analysis/type_class.h"
#include "kln3/analysis/types_table.h"
#include "kln3/base/dir_3d.h"
#include "kln3/geometry/internal_geometry.h"
#include "kln3/graph/implementation.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/ref_node.h"
#include "kln3/nodes/star_node.h"
#include "kln3/numeric/subdiagram.h"
#include "kln3/solve/set_g_node.h"
#include "tests/kln3/graph/graph_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Joins d from a to b by two half-bonds, which the dimension erases with
// itself (see drop_half_bonds).
void join(KLN3_kln3_globals& g, KLN3_d_node* d, KLN3_g_node* a, KLN3_g_node* b)
{
    auto* h1 = new KLN3_h_node(g, a->h_list(), d, a);
    auto* h2 = new KLN3_h_node(g, b->h_list(), d, b);
    h1->set_gnode(a);
    h2->set_gnode(b);
    h1->set_other(h2);
    h2->set_other(h1);
    d->set_active(h1);
}

void drop_half_bonds(KLN3_d_node* d)
{
    if (KLN3_h_node* h1 = d->active()) {
        KLN3_h_node* h2 = h1->other();
        d->set_active(nullptr);
        if (h2)
            h2->erase();
        h1->erase();
    }
}

// A constraint or dimension that a node made, with what it was asked for.
struct made_bond : KLN3_d_node {
    made_bond(KLN3_kln3_globals& g, KLN3_node_list* list, int type, KLN3_g_node* a, KLN3_g_node* b)
        : KLN3_d_node(g, list, type)
    {
        join(g, this, a, b);
    }
    void erase() override
    {
        drop_half_bonds(this);
        KLN3_d_node::erase();
    }
    KLN3_g_node* from() const { return active()->geometry_node(); }
    KLN3_g_node* to() const { return active()->other()->geometry_node(); }
    int alignment_asked = -1, alias1 = -1, alias2 = -1;
    KLN3_half_space first_space = KLN3_HALF_SPACE_NOT_SPECIFIED, second_space = KLN3_HALF_SPACE_NOT_SPECIFIED;
    KLN3_d_node* carried = nullptr;
};

// Geometry nodes that make constraints and dimensions (unless refused) and
// report the direction of their geometry.
struct bonding_node : KLN3_g_node {
    using KLN3_g_node::KLN3_g_node;
    KLN3_d_node* add_constraint(KLN3_g_node* other, int type, KLN3_node_list* list, bool, int alignment, int a1,
                                int a2) override
    {
        if (refuse)
            return nullptr;
        auto* d = new made_bond(kln3_globals(), list, type, this, other);
        d->alignment_asked = alignment, d->alias1 = a1, d->alias2 = a2;
        return d;
    }
    KLN3_d_node* add_dimension(KLN3_g_node* other, KLN3_d_node* carried, KLN3_node_list* list, KLN3_half_space s1,
                               KLN3_half_space s2, int alignment) override
    {
        if (refuse)
            return nullptr;
        auto* d = new made_bond(kln3_globals(), list, carried->type(), this, other);
        d->alignment_asked = alignment, d->first_space = s1, d->second_space = s2, d->carried = carried;
        return d;
    }
    bool refuse = false;
};

// The system, making its internal nodes as bonding nodes.
struct bonding_system : KLN3_idimension_system {
    using KLN3_idimension_system::KLN3_idimension_system;
    KLN3_g_node* new_internal_g_node(KLN3_internal_geometry* geometry) override
    {
        auto* node = new bonding_node(globals(), nullptr, working_partition()->unknown_list(), geometry->identify(),
                                      geometry, true, true, nullptr);
        node->adopt_internal_geometry();
        node->refuse = refuse_planes;
        made.push_back(node);
        return node;
    }
    std::vector<KLN3_g_node*> made;
    bool refuse_planes = false;
};

// A host distance that answers its direction as told.
struct directed : KLN3_d_node {
    directed(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_g_node* a, KLN3_g_node* b)
        : KLN3_d_node(g, list, KLN3_dimension_types::distance)
    {
        join(g, this, a, b);
    }
    void erase() override
    {
        drop_half_bonds(this);
        KLN3_d_node::erase();
    }
    KLN3_directed_type directed_distance(KLN3_dir_3d* d, KLN3_g_node** g) override
    {
        if (kind == KLN3_FIXED_DIRECTION)
            *d = direction;
        if (kind == KLN3_PARALLEL_TO_GEOM)
            *g = along;
        return kind;
    }
    KLN3_directed_type kind = KLN3_FIXED_DIRECTION;
    KLN3_dir_3d direction = KLN3_dir_3d::x_dir();
    KLN3_g_node* along = nullptr;
};

struct Rewrites : ::testing::Test {
    Rewrites() { implementation.shared_settings.system = &system; }
    // Erasing the graph erases the nodes, and each node its geometry.
    ~Rewrites() override
    {
        implementation.delete_graph();
        for (std::unique_ptr<test_geometry>& geometry : geometries)
            (void)geometry.release();
    }

    KLN3_kln3_globals& g() { return implementation.globals; }
    KLN3_i_partition* p() { return system.working_partition(); }
    bonding_node* node(KLN3_geometry_type type = KLN3_GT_POINT, const KLN3_vec_3d& at = KLN3_vec_3d(0, 0, 0))
    {
        geometries.push_back(std::make_unique<test_geometry>(g(), type, at));
        return new bonding_node(g(), p()->unknown_list(), type, KLN3_geometry_type_bit(type),
                                geometries.back().get());
    }
    directed* distance(bonding_node* a, bonding_node* b, double value)
    {
        auto* d = new directed(g(), p()->dimension_list(), a, b);
        d->set_fixed_value(value);
        return d;
    }
    static int count(KLN3_node_list* list)
    {
        int n = 0;
        for (KLN3_node_iter it(list); it.cur(); it.next())
            ++n;
        return n;
    }
    static made_bond* bond(KLN3_d_node* d) { return static_cast<made_bond*>(d); }

    KLN3_implementation implementation;
    std::vector<std::unique_ptr<test_geometry>> geometries;
    int product = 0;
    bonding_system system{implementation.globals, implementation.entire_graph(), 1e-8, 1000.0, &product};
};

} // namespace

TEST_F(Rewrites, DirectedDistanceBecomesTwoPlanesAndACarrierOrACoincidence)
{
    struct row {
        double value;
        bool coincident;
    };
    for (row r : {row{5.0, false}, row{-5.0, false}, row{0.0, true}, row{5e-9, true}, row{2e-8, false}}) {
        SCOPED_TRACE(r.value);
        bonding_node* a = node();
        bonding_node* b = node();
        directed* d = distance(a, b, r.value);
        KLN3_ref_v_node* reference = KLN3_ref_v_node::make(d);
        ASSERT_NE(reference, nullptr);
        ASSERT_FALSE(reference->passive());
        system.made.clear();
        KLN3_idimension_system::d_node_stack made;
        ASSERT_TRUE(system.process_directed_distance(d, &made, false));

        // The direction plane, then the planes at the two ends.
        ASSERT_EQ(system.made.size(), 3u);
        KLN3_g_node* along = system.made[0];
        KLN3_g_node* p1 = system.made[1];
        KLN3_g_node* p2 = system.made[2];
        EXPECT_TRUE(along->fixed());
        EXPECT_FALSE(p1->fixed());
        auto* normal = dynamic_cast<KLN3_internal_plane*>((along->geometry() ? along->geometry()->internal() : nullptr));
        ASSERT_NE(normal, nullptr);
        EXPECT_EQ(normal->plane_normal().x(), 1.0);
        auto* plane1 = dynamic_cast<KLN3_internal_plane*>((p1->geometry() ? p1->geometry()->internal() : nullptr));
        auto* plane2 = dynamic_cast<KLN3_internal_plane*>((p2->geometry() ? p2->geometry()->internal() : nullptr));
        ASSERT_TRUE(plane1 && plane2);
        EXPECT_EQ(plane1->defining(0), a->geometry());
        EXPECT_EQ(plane2->defining(0), b->geometry());
        EXPECT_EQ(plane1->construction_kind(), 3);

        // The four constraints in the order made (the stack's top is the
        // last).
        ASSERT_EQ(made.size(), 4);
        made_bond* c[4] = {bond(made[3]), bond(made[2]), bond(made[1]), bond(made[0])};
        EXPECT_EQ(c[0]->type(), 6);
        EXPECT_EQ(c[0]->from(), a);
        EXPECT_EQ(c[0]->to(), p1);
        EXPECT_EQ(c[1]->type(), 6);
        EXPECT_EQ(c[1]->from(), b);
        EXPECT_EQ(c[1]->to(), p2);
        EXPECT_EQ(c[2]->type(), 4);
        EXPECT_EQ(c[2]->from(), along);
        EXPECT_EQ(c[2]->to(), p1);
        EXPECT_EQ(c[2]->alignment_asked, KLN3_ALIGNMENT_ALIGN);
        for (made_bond* x : c) {
            EXPECT_TRUE(x->rnv_ignore());
            if (x != c[3] || r.coincident) {
                EXPECT_EQ(x->alias1, 4);
                EXPECT_EQ(x->alias2, 4);
            }
        }
        EXPECT_EQ(c[3]->from(), p1);
        EXPECT_EQ(c[3]->to(), p2);
        EXPECT_EQ(c[3]->alignment_asked, KLN3_ALIGNMENT_ALIGN);
        if (r.coincident) {
            EXPECT_EQ(c[3]->type(), 6);
            EXPECT_EQ(c[3]->carried, nullptr);
        } else {
            EXPECT_EQ(c[3]->carried, d);
            EXPECT_EQ(c[3]->first_space, KLN3_HALF_SPACE_POSITIVE);
            EXPECT_EQ(c[3]->second_space, KLN3_HALF_SPACE_NEGATIVE);
        }
        ASSERT_EQ(c[3]->statuses_implied().size(), 1u);
        EXPECT_EQ(c[3]->statuses_implied()[0], d);

        // The directed distance is solved and out of solving.
        EXPECT_EQ(d->kln_status(), KLN3_D_SOLVED);
        EXPECT_TRUE(d->pruned());
        EXPECT_EQ(d->status(), 16);
        EXPECT_EQ(d->active()->state(), 3);
        EXPECT_TRUE(reference->passive());
        EXPECT_EQ(count(a->h_list()), 1);  // the coincidence with its plane
        EXPECT_EQ(count(a->pruned_list()), 1);
    }
}

TEST_F(Rewrites, ReuseTakesTheFirstFixedDirectionOfThePartition)
{
    bonding_node* a = node();
    bonding_node* b = node();
    KLN3_idimension_system::d_node_stack made;
    // Without reuse each directed distance gets a direction plane of its
    // own; with it, the fixed plane made before serves again.
    ASSERT_TRUE(system.process_directed_distance(distance(a, b, 5.0), &made, false));
    ASSERT_TRUE(system.process_directed_distance(distance(a, b, 6.0), &made, false));
    EXPECT_NE(bond(made[5])->from(), bond(made[1])->from());
    KLN3_g_node* last_direction = bond(made[1])->from();
    system.made.clear();
    ASSERT_TRUE(system.process_directed_distance(distance(a, b, 7.0), &made, true));
    EXPECT_EQ(system.made.size(), 2u);  // only the two end planes
    KLN3_g_node* reused = bond(made[1])->from();
    EXPECT_TRUE(reused == bond(made[5])->from() || reused == last_direction);
    EXPECT_TRUE(reused->fixed());
}

TEST_F(Rewrites, ReusedDirectionInTheOppositeSenseSwapsTheHalfSpaces)
{
    bonding_node* a = node();
    bonding_node* b = node();
    // A fixed line along -x, and a free line along x that must not serve.
    auto* free_line = new bonding_node(g(), nullptr, p()->unknown_list(), KLN3_GT_LINE,
                                       new KLN3_internal_line(g(), KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::x_dir()), true,
                                       true, nullptr);
    free_line->adopt_internal_geometry();
    auto* line = new bonding_node(g(), nullptr, p()->unknown_list(), KLN3_GT_LINE,
                                  new KLN3_internal_line(g(), KLN3_vec_3d(0, 0, 0), -KLN3_dir_3d::x_dir()), true,
                                  true, nullptr);
    line->adopt_internal_geometry();
    line->toggle_fix();
    KLN3_idimension_system::d_node_stack made;
    ASSERT_TRUE(system.process_directed_distance(distance(a, b, 5.0), &made, true));
    ASSERT_TRUE(system.process_directed_distance(distance(b, a, 3.0), &made, true));
    EXPECT_EQ(system.made.size(), 4u);  // end planes only
    EXPECT_EQ(bond(made[5])->from(), line);
    EXPECT_EQ(bond(made[1])->from(), line);
    EXPECT_EQ(bond(made[0])->first_space, KLN3_HALF_SPACE_NEGATIVE);
    EXPECT_EQ(bond(made[0])->second_space, KLN3_HALF_SPACE_POSITIVE);
}

TEST_F(Rewrites, DirectionOfAGeometryUsesItsNodeWithoutAVector)
{
    bonding_node* a = node();
    bonding_node* b = node();
    bonding_node* axis = node(KLN3_GT_LINE);
    directed* d = distance(a, b, 4.0);
    d->kind = KLN3_PARALLEL_TO_GEOM;
    d->along = axis;
    KLN3_idimension_system::d_node_stack made;
    ASSERT_TRUE(system.process_directed_distance(d, &made, true));
    EXPECT_EQ(system.made.size(), 2u);
    EXPECT_EQ(bond(made[1])->from(), axis);
    EXPECT_EQ(bond(made[0])->first_space, KLN3_HALF_SPACE_POSITIVE);
    EXPECT_EQ(bond(made[0])->second_space, KLN3_HALF_SPACE_NEGATIVE);
    EXPECT_FALSE(axis->fixed());
}

TEST_F(Rewrites, WhatCannotBeReplacedIsLeftAsItWas)
{
    bonding_node* a = node();
    bonding_node* b = node();
    bonding_node* c = node();
    directed* plain = distance(a, b, 1.0);
    plain->kind = KLN3_NOT_DIRECTED;
    directed* no_geometry = distance(a, b, 1.0);
    no_geometry->kind = KLN3_PARALLEL_TO_GEOM;
    directed* refused_at_end = distance(a, c, 1.0);
    directed* refused_by_planes = distance(b, c, 1.0);
    directed* refused_coincidence = distance(b, c, 0.0);
    const int nodes = count(p()->unknown_list());
    const int dimensions = count(p()->dimension_list());
    KLN3_idimension_system::d_node_stack made;
    EXPECT_FALSE(system.process_directed_distance(plain, &made, true));
    EXPECT_FALSE(system.process_directed_distance(no_geometry, &made, true));
    EXPECT_FALSE(system.process_directed_distance(nullptr, &made, true));
    c->refuse = true;
    EXPECT_FALSE(system.process_directed_distance(refused_at_end, &made, false));
    c->refuse = false;
    system.refuse_planes = true;
    EXPECT_FALSE(system.process_directed_distance(refused_by_planes, &made, false));
    EXPECT_FALSE(system.process_directed_distance(refused_coincidence, &made, true));
    EXPECT_EQ(made.size(), 0);
    EXPECT_EQ(count(p()->unknown_list()), nodes);
    EXPECT_EQ(count(p()->dimension_list()), dimensions);
    for (directed* d : {plain, no_geometry, refused_at_end, refused_by_planes, refused_coincidence}) {
        EXPECT_FALSE(d->pruned());
        EXPECT_EQ(d->kln_status(), KLN3_D_UNKNOWN);
        EXPECT_EQ(d->active()->state(), 0);
    }
    EXPECT_EQ(count(a->h_list()), 3);
    EXPECT_EQ(count(c->h_list()), 3);
}

namespace {

// A geometry node whose walk to fixed geometry answers as told and records
// how it was asked.
struct walk_end : bonding_node {
    using bonding_node::bonding_node;
    bool propagate_overdefined_to_fixed(bool angular_only, KLN3_flag& flag, KLN3_flagged<KLN3_node*>* walked) override
    {
        asked.push_back(angular_only);
        rule_marked = marked && marked->flag(flag);
        if (walked)
            walked->add(this);
        return answer;
    }
    std::vector<bool> asked;
    bool answer = true;
    bool rule_marked = false;
    KLN3_g_node* marked = nullptr;
};

} // namespace

TEST_F(Rewrites, OverdefinitionFoundByARuleCrossesPassiveBondsOnly)
{
    auto* n = new walk_end(g(), p()->unknown_list(), KLN3_GT_PLANE, 0x8, nullptr);
    struct row {
        int type;
        int own_state, partner_state;
        bool followed, angular;
    };
    const row rows[] = {
        {0, 2, 0, true, false},   // distance
        {1, 2, 1, true, true},    // angle
        {5, 2, 0, true, true},    // a perpendicular counts as an angle
        {6, 2, 0, false, false},  // coincidence: not carried
        {0, 0, 0, false, false},  // own end active
        {0, 2, 2, false, false},  // both ends passive
    };
    std::vector<walk_end*> ends;
    std::vector<made_bond*> bonds;
    for (const row& r : rows) {
        auto* e = new walk_end(g(), p()->unknown_list(), KLN3_GT_PLANE, 0x8, nullptr);
        e->marked = n;
        auto* d = new made_bond(g(), p()->dimension_list(), r.type, n, e);
        d->active()->set_state(r.own_state);
        d->active()->other()->set_state(r.partner_state);
        ends.push_back(e);
        bonds.push_back(d);
    }
    ends[1]->answer = false;  // the angle's far side reaches nothing fixed
    KLN3_idimension_system::g_node_stack nodes;
    nodes.push(n);
    system.propagate_overdefined_from_rule_fixed(&nodes);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        if (!rows[i].followed) {
            EXPECT_TRUE(ends[i]->asked.empty());
            EXPECT_EQ(bonds[i]->kln_status(), KLN3_D_UNKNOWN);
            continue;
        }
        ASSERT_EQ(ends[i]->asked.size(), 1u);
        EXPECT_EQ(ends[i]->asked[0], rows[i].angular);
        EXPECT_TRUE(ends[i]->rule_marked);
        EXPECT_EQ(bonds[i]->output_status(), ends[i]->answer ? KLN3_D_OVER_DEFINED : KLN3_D_UNKNOWN);
    }
    // The marks of the rule and of the walks are gone.
    KLN3_auto_flag probe(g());
    EXPECT_EQ(n->flags().word(0) | n->flags().word(1), 0u);
    for (walk_end* e : ends)
        EXPECT_EQ(e->flags().word(0) | e->flags().word(1), 0u);
}

TEST_F(Rewrites, StarBondsCarryOverdefinitionToThePartnerBehindAFixedReference)
{
    for (bool fixed_reference : {true, false}) {
        SCOPED_TRACE(fixed_reference);
        auto* n = new walk_end(g(), p()->unknown_list(), KLN3_GT_POINT, 0x1, nullptr);
        auto* partner = new walk_end(g(), p()->unknown_list(), KLN3_GT_POINT, 0x1, nullptr);
        auto* plane = new walk_end(g(), p()->unknown_list(), KLN3_GT_PLANE, 0x8, nullptr);
        if (fixed_reference)
            plane->toggle_fix();
        // A star of no kind: it only stores its bonds.
        struct plain_star : KLN3_star_node {
            using KLN3_star_node::KLN3_star_node;
            void set_star(KLN3_d_node* a, KLN3_d_node* o, KLN3_d_node* t) override { set_bonds(a, o, t); }
        };
        auto* star = new plain_star(g(), p()->unknown_list());
        star->set_nodes(n, partner, plane);
        // The star dimension runs from the node to the star; the star's
        // third node is the plane, but the walk goes to the partner.
        struct star_bond : KLN3_star_d_node {
            using KLN3_star_d_node::KLN3_star_d_node;
            void erase() override
            {
                drop_half_bonds(this);
                KLN3_star_d_node::erase();
            }
        };
        auto* d = new star_bond(g(), p()->dimension_list(), 120, star);
        join(g(), d, n, star);
        d->active()->set_state(2);
        KLN3_idimension_system::g_node_stack nodes;
        nodes.push(n);
        system.propagate_overdefined_from_rule_fixed(&nodes);
        EXPECT_TRUE(plane->asked.empty());
        EXPECT_EQ(partner->asked.size(), fixed_reference ? 1u : 0u);
        EXPECT_EQ(d->output_status(), fixed_reference ? KLN3_D_OVER_DEFINED : KLN3_D_UNKNOWN);
    }
}

TEST_F(Rewrites, EquivalencesPassTheirWorstStatusToTheClassOfTheirFirstEnd)
{
    struct equivalence : made_bond {
        using made_bond::made_bond;
        int equivalence_constraining() override { return code; }
        int code = 0;
    };
    // The partition's class tables take new classes, in the three
    // families.
    for (int f = 0; f < 3; ++f) {
        KLN3_types_tables* tables = p()->types_tables(static_cast<KLN3_tt_type>(f));
        ASSERT_NE(tables, nullptr);
        tables->set_update_mode(KLN3_TT_STATUS_ACTIVE);
    }
    bonding_node* a = node();
    bonding_node* b = node();
    a->create_new_type_classes();
    b->create_new_type_classes();
    const int code = a->g_comp();
    KLN3_type_class* first = a->type_class(code);
    KLN3_type_class* second = b->type_class(code);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    auto* e = new equivalence(g(), p()->dimension_list(), 6, a, b);
    e->code = code;
    auto* plain = new equivalence(g(), p()->dimension_list(), 0, b, a);  // no equivalence
    plain->set_output_status(KLN3_D_OVER_DEFINED);

    e->set_output_status(KLN3_D_SOLVED);
    system.propagate_od_to_trees();
    EXPECT_EQ(first->status(), KLN3_D_SOLVED);
    e->set_output_status(KLN3_D_OVER_DEFINED);
    system.propagate_od_to_trees();
    EXPECT_EQ(first->status(), KLN3_D_OVER_DEFINED);
    e->set_output_status(KLN3_D_SOLVED);  // a better status changes nothing
    system.propagate_od_to_trees();
    EXPECT_EQ(first->status(), KLN3_D_OVER_DEFINED);
    EXPECT_EQ(second->status(), 0);
}

TEST_F(Rewrites, ASubdiagramIsTheWholeProblemWhenTheRestIsFixedOrHeldInRigidSets)
{
    struct inside_bond : made_bond {
        using made_bond::made_bond;
        KLN3_set_g_node* still_inside_set() override { return inside; }
        KLN3_set_g_node* inside = nullptr;
    };
    struct set_member : bonding_node {
        using bonding_node::bonding_node;
        bool still_in_set() const override { return holder != nullptr; }
        KLN3_set_g_node* set() const override { return holder; }
        KLN3_set_g_node* holder = nullptr;
    };
    const auto unresolved = [&](KLN3_node_list* list) {
        geometries.push_back(std::make_unique<test_geometry>(g(), KLN3_GT_POINT, KLN3_vec_3d(0, 0, 0)));
        return new set_member(g(), list, KLN3_GT_POINT, KLN3_geometry_type_bit(KLN3_GT_POINT),
                              geometries.back().get());
    };
    KLN3_subdiagram sd(g(), p(), nullptr, nullptr, nullptr);
    set_member* held = unresolved(p()->unresolved_list());
    sd.assemble({held}, {}, {});
    set_member* fixed = unresolved(p()->unresolved_list());
    fixed->toggle_fix();
    auto* set = new KLN3_set_g_node(g(), p()->unresolved_list(), 0, nullptr);
    set_member* m1 = unresolved(p()->unknown_list());
    set_member* m2 = unresolved(p()->unknown_list());
    auto* s1 = new KLN3_si_node(g(), set->sinodes(), m1, false);
    auto* s2 = new KLN3_si_node(g(), set->sinodes(), m2, false);
    m1->set_si_node(s1);
    m2->set_si_node(s2);
    auto* bond = new inside_bond(g(), p()->dimension_list(), 0, m1, m2);
    bond->inside = set;
    EXPECT_TRUE(system.single_sub_is_global_sub(&sd));

    // A member bond that leaves the set counts until it is passive or its
    // member is split from the set.
    auto* out = new inside_bond(g(), p()->dimension_list(), 0, m1, fixed);
    EXPECT_FALSE(system.single_sub_is_global_sub(&sd));
    s1->set_split_from_set(true);
    EXPECT_TRUE(system.single_sub_is_global_sub(&sd));
    s1->set_split_from_set(false);
    out->active()->set_state(2);
    out->active()->move_to_tail();
    EXPECT_TRUE(system.single_sub_is_global_sub(&sd));

    // A free geometry still in the set is held by it; a free one that is
    // not is outside the subdiagram.
    set_member* in_set = unresolved(p()->unresolved_list());
    in_set->holder = set;
    EXPECT_TRUE(system.single_sub_is_global_sub(&sd));
    set_member* loose = unresolved(p()->auxiliary_g_node_list() ? p()->auxiliary_g_node_list()
                                                                 : p()->unresolved_list());
    EXPECT_FALSE(system.single_sub_is_global_sub(&sd));
    sd.assemble({held, loose}, {}, {});
    EXPECT_TRUE(system.single_sub_is_global_sub(&sd));
    EXPECT_FALSE(system.single_sub_is_global_sub(nullptr));
}
