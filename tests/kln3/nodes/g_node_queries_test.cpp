#include "kln3/nodes/g_node.h"

#include "kln3/api/rnv_data.h"
#include "kln3/base/resolvable_component.h"
#include "kln3/graph/signatures.h"
#include "kln3/nodes/relation_fixture.h"
#include "kln3/solve/resolvability_object.h"

#include <gtest/gtest.h>

namespace {

using rel::graph;

// Keeps a number for every kind of class.
class every_kind : public KLN3_gtype_classes {
public:
    int direction_class() const override { return n[0]; }
    void set_direction_class(int v) override { n[0] = v; }
    int point_class() const override { return n[1]; }
    void set_point_class(int v) override { n[1] = v; }
    int line_class() const override { return n[2]; }
    void set_line_class(int v) override { n[2] = v; }
    int circle_class() const override { return n[3]; }
    void set_circle_class(int v) override { n[3] = v; }
    int ellipse_class() const override { return n[4]; }
    void set_ellipse_class(int v) override { n[4] = v; }
    int plane_class() const override { return n[5]; }
    void set_plane_class(int v) override { n[5] = v; }
    int sphere_class() const override { return n[6]; }
    void set_sphere_class(int v) override { n[6] = v; }
    int cylinder_class() const override { return n[7]; }
    void set_cylinder_class(int v) override { n[7] = v; }
    int cone_class() const override { return n[8]; }
    void set_cone_class(int v) override { n[8] = v; }
    int torus_class() const override { return n[9]; }
    void set_torus_class(int v) override { n[9] = v; }
    int parametric_curve_class() const override { return n[10]; }
    void set_parametric_curve_class(int v) override { n[10] = v; }
    int relative_transform_class() const override { return n[11]; }
    void set_relative_transform_class(int v) override { n[11] = v; }
    int linear_pattern_class() const override { return n[12]; }
    void set_linear_pattern_class(int v) override { n[12] = v; }
    int circular_pattern_class() const override { return n[13]; }
    void set_circular_pattern_class(int v) override { n[13] = v; }
    int direction_alignment_class() const override { return n[14]; }
    void set_direction_alignment_class(int v) override { n[14] = v; }
    int n[15] = {};
};

class every_kind_geometry : public rel::geometry {
public:
    explicit every_kind_geometry(KLN3_g3_globals& g)
        : rel::geometry(g, KLN3_GT_CIRCLE, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 1.0)
    {
        for (int f = 0; f < KLN3_N_TT_TYPES; ++f)
            set_type_classes(f, new every_kind);
    }
};

TEST(GeometryNodeQueries, ClassNumbersOfEachKindAreKeptPerFamily)
{
    graph g;
    g.geometries.push_back(std::make_unique<every_kind_geometry>(g.g()));
    auto* c = new rel::node(g.g(), &g.g_list, KLN3_GT_CIRCLE, g.geometries.back().get());
    g.gnodes.push_back(c);
    using setter = void (KLN3_g_node::*)(KLN3_tt_type, int);
    using getter = int (KLN3_g_node::*)(KLN3_tt_type) const;
    const struct {
        setter set;
        getter get;
    } kinds[] = {{&KLN3_g_node::set_point_class_number, &KLN3_g_node::point_class_number},
                 {&KLN3_g_node::set_line_class_number, &KLN3_g_node::line_class_number},
                 {&KLN3_g_node::set_circle_class_number, &KLN3_g_node::circle_class_number},
                 {&KLN3_g_node::set_ellipse_class_number, &KLN3_g_node::ellipse_class_number},
                 {&KLN3_g_node::set_plane_class_number, &KLN3_g_node::plane_class_number},
                 {&KLN3_g_node::set_cylinder_class_number, &KLN3_g_node::cylinder_class_number},
                 {&KLN3_g_node::set_sphere_class_number, &KLN3_g_node::sphere_class_number},
                 {&KLN3_g_node::set_torus_class_number, &KLN3_g_node::torus_class_number},
                 {&KLN3_g_node::set_cone_class_number, &KLN3_g_node::cone_class_number},
                 {&KLN3_g_node::set_parametric_curve_class_number, &KLN3_g_node::parametric_curve_class_number},
                 {&KLN3_g_node::set_direction_class_number, &KLN3_g_node::direction_class_number}};
    int n = 10;
    for (const auto& k : kinds) {
        ++n;
        (c->*k.set)(KLN3_TT_LOCAL, n);
        EXPECT_EQ((c->*k.get)(KLN3_TT_LOCAL), n);
        // Another family keeps its own number.
        EXPECT_EQ((c->*k.get)(KLN3_TT_FIXED), 0);
    }
    // Each kind wrote its own slot: the first still holds its number.
    EXPECT_EQ(c->point_class_number(KLN3_TT_LOCAL), 11);
    EXPECT_EQ(c->geom()->circle_class(KLN3_TT_LOCAL), 13);
    c->set_circular_pattern_class_number(KLN3_TT_PARTITION, 4);
    c->set_linear_pattern_class_number(KLN3_TT_PARTITION, 5);
    c->set_relative_transform_class_number(KLN3_TT_PARTITION, 6);
    EXPECT_EQ(c->geom()->circular_pattern_class(KLN3_TT_PARTITION), 4);
    EXPECT_EQ(c->geom()->linear_pattern_class(KLN3_TT_PARTITION), 5);
    EXPECT_EQ(c->geom()->relative_transform_class(KLN3_TT_PARTITION), 6);
}

TEST(GeometryNodeQueries, SingleClassNumbersAndTheirResets)
{
    graph g;
    rel::node* c = g.circle();
    c->set_identity_class_number(3);
    c->set_centre_class_number(4);
    c->set_parallel_class_number(5);
    EXPECT_EQ(c->identity_class_number(), 3);
    EXPECT_EQ(c->geom()->identity_class(), 3);
    c->reset_centre_class();
    c->reset_parallel_class();
    EXPECT_EQ(c->centre_class_number(), 0);
    EXPECT_EQ(c->parallel_class_number(), 0);
    EXPECT_EQ(c->identity_class_number(), 3);
    c->geom()->set_internal_freedom_1_class(7);
    c->geom()->set_internal_freedom_2_class(8);
    c->reset_internal_freedom_classes();
    EXPECT_EQ(c->geom()->internal_freedom_1_class(), 0);
    EXPECT_EQ(c->geom()->internal_freedom_2_class(), 0);
    c->set_direction_alignment_class(KLN3_TT_PARTITION, -6);
    EXPECT_EQ(c->direction_alignment_class_number(KLN3_TT_PARTITION), -6);
}

TEST(GeometryNodeQueries, KindsAndFreedomsOfTheGeometry)
{
    graph g;
    rel::node* p = g.point();
    rel::node* l = g.line();
    rel::node* pattern = g.add(KLN3_GT_LINEAR_PATTERN);
    EXPECT_TRUE(p->same_type(g.point()));
    EXPECT_FALSE(p->same_type(l));
    EXPECT_FALSE(p->same_type(nullptr));
    // A pattern without a pattern reference node is not one of the host's.
    EXPECT_FALSE(pattern->a_hwk_pattern());
    EXPECT_FALSE(l->a_hwk_pattern());
    EXPECT_EQ(p->alias_type(KLN3_ALIAS_NONE), p->geom()->alias_type(KLN3_ALIAS_NONE));
    EXPECT_EQ(l->centre_alias(), l->geom()->centre_alias());
    EXPECT_EQ(p->positional_dof(), p->geom()->n_positional_dofs(KLN3_ALIAS_NONE));
    EXPECT_EQ(l->angular_dof(), l->geom()->n_angular_dofs(KLN3_ALIAS_NONE));
}

TEST(GeometryNodeQueries, AssemblyDataIsMadeOnDemand)
{
    graph g;
    rel::node* p = g.point();
    EXPECT_FALSE(p->has_ylt_data());
    auto* marker = reinterpret_cast<YLT_basic_geometry*>(0x10);
    p->set_ylt_geometry(marker);
    EXPECT_TRUE(p->has_ylt_data());
    EXPECT_EQ(p->ylt_geometry(), marker);
    p->erase_ylt_data();

    EXPECT_EQ(p->hrnv_list(), nullptr);
    auto* node = reinterpret_cast<RNV_g_node*>(0x20);
    p->set_rnv_g_node(node);
    EXPECT_EQ(p->rnv_g_node(), node);
    // The half-bond list is only read, never made here.
    EXPECT_EQ(p->hrnv_list(), nullptr);
    p->set_rnv_g_node(nullptr);
    p->erase_assembly_data();
}

TEST(DimensionNodeQueries, FlagBitsSetAndClearOnlyTheirOwnBit)
{
    graph g;
    rel::node* a = g.point();
    rel::node* b = g.point();
    KLN3_d_node* d = g.dim(0, a, b);
    using pred = bool (KLN3_d_node::*)() const;
    using act = void (KLN3_d_node::*)();
    const struct {
        pred get;
        act set, clear;
        unsigned bit;
    } rows[] = {{&KLN3_d_node::rnv_redundant, &KLN3_d_node::make_rnv_redundant, &KLN3_d_node::make_rnv_active, 0x2},
                {&KLN3_d_node::rnv_contact_angle, &KLN3_d_node::make_rnv_contact_angle,
                 &KLN3_d_node::unmake_rnv_contact_angle, 0x4},
                {&KLN3_d_node::rnv_initial_contact, &KLN3_d_node::make_rnv_initial_contact,
                 &KLN3_d_node::unmake_rnv_initial_contact, 0x8},
                {&KLN3_d_node::sing_tan, &KLN3_d_node::set_sing_tan, &KLN3_d_node::unset_sing_tan, 0x20},
                {&KLN3_d_node::alias_type_dnode, &KLN3_d_node::set_alias_type_dnode,
                 &KLN3_d_node::unset_alias_type_dnode, 0x80},
                {&KLN3_d_node::occ, &KLN3_d_node::set_occ, &KLN3_d_node::unset_occ, 0x100},
                {&KLN3_d_node::occ_by_ert, &KLN3_d_node::set_occ_by_ert, &KLN3_d_node::unset_occ_by_ert, 0x1000},
                {&KLN3_d_node::dont_pattern_replicate, &KLN3_d_node::set_dont_pattern_replicate,
                 &KLN3_d_node::unset_dont_pattern_replicate, 0x2000},
                {&KLN3_d_node::motor_construct_dnode, &KLN3_d_node::set_motor_construct_dnode,
                 &KLN3_d_node::unset_motor_construct_dnode, 0x4000},
                {&KLN3_d_node::was_pre_resolved, &KLN3_d_node::set_was_pre_resolved,
                 &KLN3_d_node::unset_was_pre_resolved, 0x8000}};
    for (const auto& r : rows) {
        d->set_flag_word(0);
        EXPECT_FALSE((d->*r.get)());
        (d->*r.set)();
        EXPECT_TRUE((d->*r.get)());
        EXPECT_EQ(static_cast<const KLN3_d_node*>(d)->flag_word(), r.bit);
        d->set_flag_word(~0u);
        (d->*r.clear)();
        EXPECT_FALSE((d->*r.get)());
        EXPECT_EQ(static_cast<const KLN3_d_node*>(d)->flag_word(), ~r.bit);
    }
    // Contacts share bit 16, read as bit 0 of the third byte.
    d->set_flag_word(0);
    EXPECT_FALSE(d->rnv_contact());
    d->set_implied_contact();
    EXPECT_TRUE(d->rnv_contact());
    EXPECT_EQ(static_cast<const KLN3_d_node*>(d)->flag_word(), 0x10000u);
}

TEST(DimensionNodeQueries, PermanentLocksAreNeverBothLowerAndUpper)
{
    graph g;
    KLN3_d_node* d = g.dim(0, g.point(), g.point());
    d->set_perm_lock_upper();
    EXPECT_TRUE(d->permanent_lock());
    EXPECT_TRUE(d->perm_lock_upper());
    EXPECT_FALSE(d->perm_lock_lower());
    d->set_perm_lock_lower();
    EXPECT_TRUE(d->perm_lock_lower());
    EXPECT_FALSE(d->perm_lock_upper());
    d->unset_permanent_lock();
    EXPECT_FALSE(d->permanent_lock());
    EXPECT_FALSE(d->perm_lock_lower());
    EXPECT_FALSE(d->perm_lock_upper());
}

TEST(DimensionNodeQueries, AttributeBitsAndTheirDoneTwins)
{
    graph g;
    KLN3_d_node* d = g.dim(0, g.point(), g.point(), 0x8 | 0x40);
    EXPECT_TRUE(d->implies_perpendicular());
    EXPECT_TRUE(d->replace_with_equal_radius());
    EXPECT_FALSE(d->implies_concentric());
    EXPECT_FALSE(d->implies_equal_internal_freedom());
    EXPECT_FALSE(d->implies_perpendicular_done());
    d->set_implies_perpendicular_done();
    d->set_implies_equal_internal_freedom_done();
    EXPECT_TRUE(d->implies_perpendicular_done());
    EXPECT_TRUE(d->implies_equal_internal_freedom_done());
    EXPECT_FALSE(d->implies_parallel_done());
    EXPECT_FALSE(d->implies_concentric_done());
    // The done word leaves the attributes alone.
    EXPECT_FALSE(d->implies_equal_internal_freedom());
    d->make_info();
    EXPECT_TRUE(static_cast<const KLN3_d_node*>(d)->info());
    d->make_not_info();
    EXPECT_FALSE(static_cast<const KLN3_d_node*>(d)->info());
}

TEST(DimensionNodeQueries, EndsAndSimpleForwards)
{
    graph g;
    rel::node* a = g.point();
    rel::node* b = g.line();
    KLN3_d_node* d = g.dim(0, a, b);
    EXPECT_EQ(d->gorig_a(), a);
    EXPECT_EQ(d->gorig_o(), b);
    EXPECT_EQ(d->bgorig_a(), a);
    EXPECT_EQ(d->bgorig_o(), b);
    EXPECT_EQ(d->symmetric_gact(), a);
    EXPECT_EQ(d->symmetric_goth(), b);
    EXPECT_FALSE(d->a_symmetry_d_node());
    EXPECT_FALSE(d->a_midstar_d_node());
    EXPECT_FALSE(d->an_equal_d_node());
    EXPECT_DOUBLE_EQ(d->distance_error(5.0, 3.5), 1.5);
    EXPECT_EQ(d->find_alignment_end(d->active()), d->active());
    auto* bare = new rel::dimension(g.g(), &g.d_list, 0);
    g.dnodes.push_back(bare);
    EXPECT_EQ(bare->gorig_a(), nullptr);
    EXPECT_EQ(bare->bgorig_o(), nullptr);
}

TEST(ResolvableComponent, BitsOfTheWord)
{
    const struct {
        int bits;
        bool direction, centre, if1, if2, plane;
    } rows[] = {{0x0, false, false, false, false, false},
                {0x1, true, false, false, false, false},
                {0x2, false, true, false, false, false},
                {0x10, false, false, true, false, false},
                {0x20, false, false, false, true, false},
                {0x40, false, false, false, false, true},
                {0x73, true, true, true, true, true}};
    for (const auto& r : rows) {
        KLN3_resolvable_component c(r.bits);
        EXPECT_EQ(c.has_direction(), r.direction) << r.bits;
        EXPECT_EQ(c.has_centre(), r.centre) << r.bits;
        EXPECT_EQ(c.has_if1(), r.if1) << r.bits;
        EXPECT_EQ(c.has_if2(), r.if2) << r.bits;
        EXPECT_EQ(c.has_plane(), r.plane) << r.bits;
        EXPECT_EQ(c.not_resolvable(), r.bits == 0) << r.bits;
    }
}

TEST(TransformSignature, OneMoreInternalFreedomChange)
{
    KLN3_transform_signature s;
    s.add_intf_changes_output(3);
    s.add_intf_change_output();
    EXPECT_EQ(s.word(4), 4);
    EXPECT_EQ(s.word(2), 0);
}

} // namespace

namespace {

TEST(ResolvabilityObject, FieldsOfTheRecord)
{
    KLN3_resolvability_object r;
    EXPECT_FALSE(r.doing_resolve());
    auto* c = reinterpret_cast<const KLN3_resolve_case*>(0x10);
    r.set_doing_resolve(c);
    EXPECT_TRUE(r.doing_resolve());
    EXPECT_EQ(r.resolve_in_progress(), c);
    r.set_doing_resolve(nullptr);
    EXPECT_FALSE(r.doing_resolve());
    auto* g = reinterpret_cast<KLN3_g_node*>(0x20);
    r.set_gthis(g);
    EXPECT_EQ(r.gthis(), g);
    r.null_gthis();
    EXPECT_EQ(r.gthis(), nullptr);
    r.set_defined_res_gcomp(KLN3_resolvable_component(0x41));
    EXPECT_TRUE(r.defined_res_gcomp().has_plane());
    EXPECT_TRUE(r.defined_res_gcomp().has_direction());
    EXPECT_FALSE(r.defined_res_gcomp().has_centre());
    // A copy takes every field.
    r.set_n_candidate_resolves(3);
    KLN3_resolvability_object copy(r);
    EXPECT_EQ(copy.n_candidate_resolves(), 3);
    EXPECT_EQ(copy.defined_res_gcomp().value(), 0x41);
}

} // namespace

namespace {

TEST(DimensionNodeQueries, ValueNodeKindsAndStatuses)
{
    graph g;
    KLN3_d_node* d = g.dim(0, g.point(), g.point());
    KLN3_v_node* v = d;
    EXPECT_TRUE(v->a_d_node());
    EXPECT_EQ(v->actual_d_node(), d);
    EXPECT_FALSE(v->an_r_node());
    EXPECT_FALSE(v->an_e_node());
    EXPECT_EQ(v->actual_r_node(), nullptr);
    EXPECT_EQ(v->actual_e_node(), nullptr);
    const struct {
        KLN3_node_status status;
        bool not_resolvable, promoted;
    } rows[] = {{3, true, false}, {20, false, true}, {16, false, false}};
    for (const auto& r : rows) {
        v->set_status(r.status);
        EXPECT_EQ(v->not_resolvable(), r.not_resolvable) << r.status;
        EXPECT_EQ(v->promoted(), r.promoted) << r.status;
    }
}

} // namespace
