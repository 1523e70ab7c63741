// The type class model: component codes and tables, the freedom states,
// membership holders, class creation per geometry kind, member order and
// the fixed, preferred and resolved members.

#include <gtest/gtest.h>

#include "kln3/analysis/constrained_freedom.h"
#include "kln3/analysis/type_class_codes.h"
#include "kln3/base/g_component.h"

#include "type_class_fixture.h"

TEST(TypeClassCodes, TableIndexOfEveryCode)
{
    struct row {
        int index;
        std::vector<int> codes;
    };
    const row rows[] = {{0, {1}},
                        {1, {32}},
                        {2, {65, 64}},
                        {3, {195, 192, 193, 194}},
                        {4, {4289, 4096}},
                        {5, {2048, 2176, 2177}},
                        {6, {129, 128}},
                        {7, {34}},
                        {8, {67, 66}},
                        {9, {329, 256, 264, 320, 321, 328}},
                        {10, {199, 198}},
                        {11, {513, 512}},
                        {12, {1089, 1024}},
                        {13, {8192, 8193}},
                        {14, {17}},
                        {15, {81}},
                        {16, {0xc000, 0x4000, 0x8000}},
                        {17, {0x10000}}};
    for (const row& r : rows) {
        EXPECT_EQ(KLN3_table_index_g_comp(r.index), r.codes[0]);
        for (int c : r.codes)
            EXPECT_EQ(KLN3_g_comp_table_index(c), r.index) << c;
    }
    for (int c : {0, 2, 33, 300, 0x20000})
        EXPECT_EQ(KLN3_g_comp_table_index(c), -1) << c;
    EXPECT_EQ(KLN3_table_index_g_comp(18), 0);
    EXPECT_EQ(KLN3_table_index_g_comp(-1), 0);
}

TEST(TypeClassCodes, BiggerEndOfACoincidence)
{
    EXPECT_TRUE(KLN3_g_comp_contains(195, 32));
    EXPECT_TRUE(KLN3_g_comp_contains(129, 65));
    EXPECT_FALSE(KLN3_g_comp_contains(195, 65));
    EXPECT_FALSE(KLN3_g_comp_contains(32, 32));
    EXPECT_TRUE(KLN3_g_comp_contains(65, 32));
    EXPECT_TRUE(KLN3_g_comp_contains(67, 195));
}

TEST(TypeClassCodes, ComponentHelpers)
{
    for (int c : {1, 32, 65, 129, 329, 513, 1089, 2048, 4289, 8192, 0xc000})
        EXPECT_TRUE(KLN3_g_component(c).simple()) << c;
    for (int c : {195, 199, 67, 34, 17, 81})
        EXPECT_FALSE(KLN3_g_component(c).simple()) << c;
    EXPECT_TRUE(KLN3_g_component(195).has_sub_component(129));
    EXPECT_TRUE(KLN3_g_component(34).has_sub_component(32));
    EXPECT_FALSE(KLN3_g_component(129).has_sub_component(65));
    EXPECT_EQ(KLN3_g_component(2).d_type(7), 10);
    EXPECT_EQ(KLN3_g_component(2).d_type(2), 3);
}

// The merge rule of the freedom-constrained states, row by the current
// state, column by the merged one.
TEST(FreedomConstrainedState, MergeTable)
{
    const int table[6][6] = {{0, 1, 2, 3, 4, 5}, {1, 1, 2, 5, 5, 5}, {2, 2, 5, 5, 5, 5},
                             {3, 5, 5, 3, 5, 5}, {4, 4, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5}};
    for (int c = 0; c < 6; ++c)
        for (int o = 0; o < 6; ++o)
            EXPECT_EQ(KLN3_merge_fc_states(c, o), table[c][o]) << c << "," << o;
}

TEST(FreedomConstrainedState, ValueRecordsCompareWithinTheirTolerance)
{
    tc_system sys;
    KLN3_constrained_value a(sys.globals, 0, 1.0);
    KLN3_constrained_value near(sys.globals, 0, 1.0 + 0.5 * sys.L());
    KLN3_constrained_value far(sys.globals, 0, 1.0 + 2.0 * sys.L());
    KLN3_constrained_value other_kind(sys.globals, 1, 1.0);
    EXPECT_TRUE(a.compatible_with(near));
    EXPECT_FALSE(a.compatible_with(far));
    EXPECT_FALSE(a.compatible_with(other_kind));
}

// Holders: a cylinder finds its membership under 66 but stores it only
// under 67; a rigid set has no holder at all.
TEST(TypeNodes, HoldersByGeometryType)
{
    EXPECT_EQ(KLN3_new_type_nodes(17), nullptr);
    EXPECT_EQ(KLN3_new_type_nodes(11), nullptr);
    for (int t : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 19, 20, 21, 22}) {
        KLN3_type_nodes* h = KLN3_new_type_nodes(t);
        ASSERT_NE(h, nullptr) << t;
        delete h;
    }
    std::unique_ptr<KLN3_type_nodes> plane(KLN3_new_type_nodes(4));
    EXPECT_TRUE(plane->holds(KLN3_TNP_DIRECTION));
    EXPECT_TRUE(plane->holds(KLN3_TNP_PLANE));
    EXPECT_FALSE(plane->holds(KLN3_TNP_LINE));

    tc_graph g;
    tc_g_node* cyl = g.node(KLN3_GT_CYLINDER, tc_bits::cylinder, 67);
    g.classes(cyl);
    KLN3_type_node* n67 = cyl->type_node(67, 0);
    ASSERT_NE(n67, nullptr);
    EXPECT_EQ(cyl->type_node(66, 0), n67);
    cyl->set_type_node(66, nullptr, 0);
    EXPECT_EQ(cyl->type_node(67, 0), n67);

    tc_g_node* set_node = g.node(KLN3_GT_SET, 0x100000, 0x8000);
    g.classes(set_node);
    EXPECT_EQ(set_node->type_class(1, 0), nullptr);
    EXPECT_EQ(set_node->point_class(0), nullptr);
}

// Each kind of geometry gets exactly the classes of its sub-classes, in
// every partition family, and is their only member.
TEST(ClassCreation, SubClassesOfEachKind)
{
    struct kind {
        KLN3_geometry_type type;
        unsigned bit;
        int own;
        std::vector<int> codes;
    };
    const kind kinds[] = {
        {KLN3_GT_POINT, tc_bits::point, 32, {32}},
        {KLN3_GT_LINE, tc_bits::line, 65, {1, 65}},
        {KLN3_GT_CIRCLE, tc_bits::circle, 195, {1, 65, 129, 195}},
        {KLN3_GT_PLANE, tc_bits::plane, 129, {1, 129}},
        {KLN3_GT_CYLINDER, tc_bits::cylinder, 67, {1, 65, 67}},
        {KLN3_GT_SPHERE, tc_bits::sphere, 34, {32, 34}},
        {KLN3_GT_TORUS, tc_bits::torus, 199, {1, 65, 129, 195, 199}},
        {KLN3_GT_CONE, tc_bits::cone, 329, {1, 65, 329}},
        {KLN3_GT_SPLINE_CURVE, tc_bits::spline, 2048, {2048}},
        {KLN3_GT_SWEEP_SURFACE, tc_bits::sweep, 513, {1, 513}},
        {KLN3_GT_SPIN_SURFACE, tc_bits::spin, 1089, {1, 65, 1089}},
        {KLN3_GT_PARAMETRIC_SURFACE, tc_bits::psurface, 8192, {8192}},
        {KLN3_GT_RELATIVE_TRANSFORM, tc_bits::rt, 0xc000, {0xc000}},
        {KLN3_GT_LINEAR_PATTERN, tc_bits::lpattern, 17, {1, 17}},
        {KLN3_GT_CIRCULAR_PATTERN, tc_bits::cpattern, 81, {1, 65, 81}},
    };
    for (const kind& k : kinds) {
        tc_graph g;
        tc_g_node* n = g.node(k.type, k.bit, k.own);
        g.classes(n);
        ASSERT_EQ(n->n_sub_classes(), static_cast<int>(k.codes.size())) << k.type;
        for (std::size_t i = 0; i < k.codes.size(); ++i) {
            EXPECT_EQ(n->sub_class(static_cast<int>(i)), k.codes[i]);
            for (int f = 0; f < 3; ++f) {
                KLN3_type_class* c = n->type_class(k.codes[i], f);
                ASSERT_NE(c, nullptr) << k.type << " code " << k.codes[i] << " family " << f;
                EXPECT_EQ(c->g_comp(), k.codes[i]);
                EXPECT_EQ(c->tt_type(), f);
                EXPECT_EQ(c->cmembers()->count(), 1);
                EXPECT_EQ(c->head_member()->gnode(), n);
                EXPECT_EQ(c->class_number(), 1);
                EXPECT_EQ(dynamic_cast<KLN3_dir_type_class*>(c) != nullptr, k.codes[i] == 1);
            }
        }
        EXPECT_EQ(n->type_class(k.own, 3), nullptr);
        if (n->type_bp() & 0x180be15eu) {
            EXPECT_NE(n->direction_alignment_class(0), nullptr);
        }
    }
}

TEST(ClassCreation, SplineWithAPlaneHasThreeSubClasses)
{
    tc_graph g;
    tc_g_node* flat = g.node(KLN3_GT_SPLINE_CURVE, tc_bits::spline, 2048);
    EXPECT_EQ(flat->n_sub_classes(), 1);
    flat->m_has_a_plane = true;
    EXPECT_EQ(flat->n_sub_classes(), 3);
    EXPECT_EQ(flat->sub_class(2), 129);
    EXPECT_EQ(flat->sub_class(3), 0);
    EXPECT_EQ(flat->equiv_sub_class(2), 128);
}

TEST(ClassCreation, VariableClassesAndEquivalenceNumbers)
{
    tc_graph g;
    auto* v = new KLN3_variable_g_node(g.sys.globals, &g.g_list, 1);
    v->create_new_type_classes();
    KLN3_variable_type_class* c = v->variable_type_class();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->variable_type(), 1);
    EXPECT_NE(c->constrained_value(), nullptr);
    EXPECT_EQ(v->type_node(32, 0), nullptr);
    EXPECT_NE(v->type_node(0x10000, 2), nullptr);
    EXPECT_EQ(v->type_node(0x10000, 3), nullptr);
    delete g.partition;
    g.partition = nullptr;
    delete v;
}

// A new class reuses a member-less class of its table, keeping its number.
TEST(TypesTable, NewClassReusesAnEmptyClass)
{
    tc_graph g;
    tc_g_node* a = g.point();
    tc_g_node* b = g.point();
    g.classes(a);
    g.classes(b);
    KLN3_type_class* ca = a->point_class(0);
    KLN3_type_class* cb = b->point_class(0);
    EXPECT_EQ(ca->class_number(), 1);
    EXPECT_EQ(cb->class_number(), 2);
    ca->head_member()->erase();
    EXPECT_TRUE(ca->empty());
    EXPECT_TRUE(ca->all_resolved());
    KLN3_types_table* t = g.partition->types_table(32, 0);
    EXPECT_EQ(t->new_class(g.g()), ca);
    EXPECT_EQ(b->geometry()->point_class(KLN3_TT_PARTITION), 2);
    t->compact_and_renumber();
    EXPECT_EQ(cb->class_number(), 1);
    EXPECT_EQ(b->geometry()->point_class(KLN3_TT_PARTITION), 1);
    EXPECT_EQ(t->classes(), cb);
}

TEST(TypesTable, CopyToCopiesFlaggedClassesAndMembers)
{
    tc_graph g;
    tc_g_node* a = g.point();
    tc_g_node* b = g.point();
    tc_g_node* c = g.point();
    g.classes(a);
    g.classes(b);
    g.classes(c);
    a->point_class(0)->include(b->point_class(0));
    KLN3_types_table* source = g.partition->types_table(32, 0);
    KLN3_types_table* target = g.partition->types_table(32, 3);
    KLN3_auto_flag f(g.g());
    KLN3_type_class* ab = a->point_class(0);
    KLN3_type_class* empty = b->point_class(0) == ab ? nullptr : b->point_class(0);
    ab->set_flag(f);
    a->set_flag(f);
    c->point_class(0)->set_flag(f);
    source->copy_to(target, &f);
    KLN3_type_class* copy = a->type_class(32, 3);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->class_number(), ab->class_number());
    EXPECT_EQ(copy->cmembers()->count(), 1);  // b is not flagged
    EXPECT_EQ(b->type_class(32, 3), nullptr);
    EXPECT_EQ(ab->sibling(), copy);
    EXPECT_EQ(copy->sibling(), ab);
    EXPECT_EQ(c->type_class(32, 3), nullptr);  // flagged class, unflagged member
    EXPECT_TRUE(target->active());
    EXPECT_EQ(target->max_class(), source->max_class());
    (void)empty;
    ab->reset_flag(f);
    a->reset_flag(f);
    c->point_class(0)->reset_flag(f);
}

// Member order: fixed and not dragged members at the head, passive ones at
// the tail, first_passive marking the first passive member.
TEST(Members, OrderAndFirstPassive)
{
    tc_graph g;
    tc_g_node* n[4];
    for (tc_g_node*& x : n) {
        x = g.point();
        g.classes(x);
    }
    KLN3_type_class* c = n[0]->point_class(0);
    for (int i = 1; i < 4; ++i)
        c->include(n[i]->point_class(0));
    ASSERT_EQ(c->cmembers()->count(), 4);
    KLN3_type_node* t2 = n[2]->point_class_node(0);
    t2->passify();
    EXPECT_EQ(c->cmembers()->first_passive(), t2);
    EXPECT_EQ(c->cmembers()->head()->last(), t2);
    n[3]->m_fixed_type = 7;
    n[3]->point_class_node(0)->move_to_correct_position();
    EXPECT_EQ(c->head_member()->gnode(), n[3]);
    t2->activate();
    EXPECT_EQ(c->cmembers()->first_passive(), nullptr);
    EXPECT_EQ(c->n_active_members(), 4);
}

// The fixed-member walk stops at the first member of fixed type below 3.
TEST(Members, FixedMemberRules)
{
    tc_graph g;
    tc_g_node* n[3];
    for (tc_g_node*& x : n) {
        x = g.point();
        g.classes(x);
    }
    KLN3_type_class* c = n[0]->point_class(0);
    c->include(n[1]->point_class(0));
    c->include(n[2]->point_class(0));
    // A free member at the head hides a fixed one behind it.
    n[2]->m_fixed_type = 7;
    EXPECT_EQ(c->fixed_member(false, false), nullptr);
    n[2]->point_class_node(0)->move_to_correct_position();
    EXPECT_EQ(c->fixed_member(false, false), n[2]);
    // With exclusion, a type-6 member is passed over for the next fixed one.
    n[2]->m_fixed_type = 6;
    n[1]->m_fixed_type = 7;
    n[1]->point_class_node(0)->move_to_correct_position();
    EXPECT_EQ(c->fixed_member(false, false), n[1]);
    n[1]->m_fixed_type = 0;
    n[2]->point_class_node(0)->move_to_correct_position();
    EXPECT_EQ(c->fixed_member(false, false), n[2]);
    EXPECT_EQ(c->fixed_member(true, false), nullptr);
    EXPECT_TRUE(c->has_fixed_member());
}

TEST(Members, SimplestPreferredAndTreeNode)
{
    tc_graph g;
    tc_g_node* sphere = g.node(KLN3_GT_SPHERE, tc_bits::sphere, 34);
    tc_g_node* sphere2 = g.node(KLN3_GT_SPHERE, tc_bits::sphere, 34);
    tc_g_node* p = g.point();
    for (tc_g_node* x : {sphere, sphere2, p})
        g.classes(x);
    KLN3_type_class* c = sphere->point_class(0);
    c->include(sphere2->point_class(0));
    EXPECT_EQ(c->simplest_node(0), sphere);
    c->include(p->point_class(0));
    EXPECT_EQ(c->simplest_node(0), p);
    EXPECT_EQ(c->preferred_member(false), p);
    KLN3_g_node* first = c->tree_node(sphere);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(c->tree_node(p), first);
    c->make_tree_node_invalid();
    EXPECT_TRUE(c->tree_node_valid() == false);
}
