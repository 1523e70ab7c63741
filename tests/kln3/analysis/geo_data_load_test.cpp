#include "kln3/analysis/geo_data_load.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/internal_dimension.h"

#include "graph_fakes.h"
#include "small_stack.h"

namespace {

constexpr double pi = 3.141592653589793;

dimension_type dt(int t) { return static_cast<dimension_type>(t); }

// A geometry g being placed with bonds to supports; each dimension's first
// end is at g unless the test says otherwise.
class GeoDataLoad : public ::testing::Test {
protected:
    fake_graph graph;
    KLN3_g3_globals& g3 = graph.sys.globals;
    fake_g_node* placed = graph.point(KLN3_vec_3d(0, 0, 0));
    KLN3_dimension_data centre_to_plane{g3, new KLN3_int_dim_tv(g3, dt(0), 0.0), KLN3_ALIAS_CENTRE,
                                        KLN3_ALIAS_PLANE};
    KLN3_dimension_data whole{g3, new KLN3_int_dim_tv(g3, dt(0), 0.0), KLN3_ALIAS_NONE,
                              KLN3_ALIAS_NONE};

    // A dimension from placed to support, and its half-bond at the support.
    fake_d_node* bond_to(fake_g_node* support, int type, fake_h_node** at_support,
                         bool placed_first = true)
    {
        fake_d_node* d = placed_first ? graph.join(type, placed, support) : graph.join(type, support, placed);
        *at_support = placed_first ? d->first->partner : d->first;
        d->data = &whole;
        return d;
    }

    bool load(KLN3_geo_data& data, fake_g_node* support, fake_d_node* d, fake_h_node* h,
              bool computing = true, const KLN3_perpendicular_table* table = nullptr)
    {
        return data.load(table, true, placed, support, d, h, computing, false, false);
    }
};

TEST_F(GeoDataLoad, BondsFillInOrderUpToTheCapacity)
{
    KLN3_geo_data data(g3, placed->geometry(), 2, KLN3_ALIAS_NONE, nullptr);
    fake_h_node* h[3];
    fake_g_node* supports[3];
    for (int k = 0; k < 3; ++k) {
        supports[k] = graph.point(KLN3_vec_3d(k + 1.0, 0, 0));
        fake_d_node* d = bond_to(supports[k], 0, &h[k]);
        d->values[0] = d->effective[0] = 10.0 + k;
        const bool loaded = load(data, supports[k], d, h[k]);
        EXPECT_EQ(loaded, k < 2);
    }
    EXPECT_EQ(data.numb(), 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(data.bond_index(k), k);
        EXPECT_EQ(data.bond(k)->owner(), &data);
        EXPECT_EQ(data.bond(k)->geom_f(), supports[k]->geometry());
        EXPECT_EQ(data.value(k), 10.0 + k);
        EXPECT_TRUE(data.ord(k));  // the placed geometry is the first end
        EXPECT_EQ(data.bond(k)->vec_f().x(), k + 1.0);
    }
    // A geometry data made for the normal solve computes unjiggled.
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_kln_unshared_globals u;
    KLN3_g3_unshared_globals g3u;
    KLN3_idimension_system* system = nullptr;
    KLN3_g3_globals normal(&u, &g3u, &idimsys, &system);
    KLN3_set_transform_switch(normal, KLN3_AT_NORMAL);
    EXPECT_FALSE(KLN3_geo_data(normal, placed->geometry(), 2, KLN3_ALIAS_NONE, nullptr).jiggled_compute());
}

TEST_F(GeoDataLoad, EndsAliasesAndValues)
{
    KLN3_geo_data data(g3, placed->geometry(), 4, KLN3_ALIAS_NONE, nullptr);
    fake_g_node* plane = graph.node(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 2), KLN3_dir_3d::z_dir(), 4);
    fake_h_node* h;
    fake_d_node* d = bond_to(plane, 0, &h, false);  // the plane is the first end
    d->data = &centre_to_plane;
    d->values[0] = 3.0;
    d->effective[0] = 3.5;
    d->has_second_effective = true;
    d->effective[1] = 1.5;
    d->constraints = 2;
    h->pnode_constraints = 1;
    d->croot.set_croot(21);
    d->droot.set_root(2, 2, KLN3_DROOT_DISTANCE);
    ASSERT_TRUE(load(data, plane, d, h));
    const KLN3_bond_data* b = data.cbond(0);
    EXPECT_FALSE(b->ord());
    // The plain end under the second end's alias, the support under the first's.
    EXPECT_EQ(b->to(), KLN3_ALIAS_PLANE);
    EXPECT_EQ(b->to_f(), KLN3_ALIAS_CENTRE);
    EXPECT_EQ(b->applies_to(), KLN3_GT_PLANE);
    EXPECT_EQ(b->applies_to_f(), KLN3_GT_PLANE);
    EXPECT_EQ(b->application_value(), 3.0);
    EXPECT_EQ(b->effective_value(), 3.5);
    EXPECT_EQ(b->value(), 3.5);
    EXPECT_EQ(b->circum_value(), 1.5);
    EXPECT_EQ(b->n_constraints(), 3);
    EXPECT_EQ(b->circle_root().croot(), 21);
    EXPECT_EQ(b->droot().value(), d->droot.value());
    EXPECT_EQ(b->dim_data(), &centre_to_plane);

    // An angle-like dimension takes both ends by their centres. A dimension
    // without a value is marked -9999 while its bond is built, and its
    // values, loaded last, take its value as 0.
    fake_g_node* line = graph.line(KLN3_dir_3d::x_dir(), 2);
    fake_d_node* a = bond_to(line, 5, &h);
    a->has_value = false;
    a->effective[0] = pi / 2;
    ASSERT_TRUE(load(data, line, a, h));
    EXPECT_EQ(data.cbond(1)->to(), KLN3_ALIAS_CENTRE);
    EXPECT_EQ(data.cbond(1)->to_f(), KLN3_ALIAS_CENTRE);
    EXPECT_EQ(data.cbond(1)->applies_to_f(), KLN3_GT_LINE);
    EXPECT_EQ(data.cbond(1)->application_value(), 0.0);
    EXPECT_EQ(data.cbond(1)->value(), pi / 2);
}

TEST_F(GeoDataLoad, AnglesAreFoldedUnlessDrivenRound)
{
    KLN3_geo_data data(g3, placed->geometry(), 4, KLN3_ALIAS_NONE, nullptr);
    fake_g_node* line = graph.line(KLN3_dir_3d::x_dir(), 2);
    fake_h_node* h;
    fake_d_node* a = bond_to(line, 1, &h);
    a->effective[0] = 1.5 * pi;
    a->axis = line;
    ASSERT_TRUE(load(data, line, a, h));
    EXPECT_NEAR(data.value(0), 0.5 * pi, 1e-15);
    // An explicit angle axis gives the bond's axis and planar-angle axis.
    ASSERT_NE(data.daxis(0), nullptr);
    EXPECT_EQ(data.daxis(0)->x(), 1.0);
    EXPECT_EQ(data.cbond(0)->planar_angle_axis(), line->geometry());

    fake_motor motor;
    motor.axis = line;
    motor.members[0] = placed;
    motor.members[1] = line;
    motor.motor_kind = 1;
    a->driver = &motor;
    ASSERT_TRUE(load(data, line, a, h));
    EXPECT_NEAR(data.value(1), 1.5 * pi, 1e-15);
    EXPECT_FALSE(data.minimum(1));  // a motor of kind 1 is no minimum
    a->driver = nullptr;
    a->variable = true;
    a->planar_angle_valid = false;
    ASSERT_TRUE(load(data, line, a, h));
    EXPECT_NEAR(data.value(2), 0.5 * pi, 1e-15);
}

TEST_F(GeoDataLoad, MotorAxisBySenseOfResolution)
{
    KLN3_geo_data data(g3, placed->geometry(), 4, KLN3_ALIAS_NONE, nullptr);
    fake_g_node* line = graph.line(KLN3_dir_3d::x_dir(), 2);
    fake_g_node* axis = graph.line(KLN3_dir_3d::z_dir(), 3);
    fake_h_node* h;
    fake_d_node* a = bond_to(line, 5, &h);
    a->effective[0] = pi / 2;
    fake_motor motor;
    motor.axis = axis;
    motor.members[0] = placed;
    motor.members[1] = line;
    motor.motor_kind = 2;
    a->driver = &motor;
    placed->resolve_order = 1;
    line->resolve_order = 3;
    ASSERT_TRUE(load(data, line, a, h));
    EXPECT_EQ(data.daxis(0)->z(), 1.0);
    EXPECT_TRUE(data.minimum(0));  // driven by a motor of another kind
    line->resolve_order = 0;
    ASSERT_TRUE(load(data, line, a, h));
    EXPECT_EQ(data.daxis(1)->z(), -1.0);
    // A motor with its own dimension takes its members from that dimension's ends.
    fake_h_node* other_h;
    fake_d_node* own = graph.join(0, line, placed);
    (void)other_h;
    motor.dimension = own;
    ASSERT_TRUE(load(data, line, a, h));
    EXPECT_EQ(data.daxis(2)->z(), 1.0);  // placed (1) after line (0)
}

TEST_F(GeoDataLoad, FailuresAfterTheBondIsCounted)
{
    KLN3_geo_data data(g3, placed->geometry(), 4, KLN3_ALIAS_NONE, nullptr);
    fake_g_node* p = graph.point(KLN3_vec_3d(4, 0, 0));
    fake_h_node* h;
    fake_d_node* d = bond_to(p, 0, &h);
    d->has_effective = false;
    EXPECT_FALSE(load(data, p, d, h, true));
    EXPECT_EQ(data.numb(), 1);
    d->values[0] = 2.0;
    EXPECT_TRUE(load(data, p, d, h, false));  // resolving goes on without it
    EXPECT_EQ(data.cbond(1)->application_value(), 2.0);

    // An offset distance needs its effective offset, negated for the second end.
    fake_d_node* off = bond_to(p, 102, &h, false);
    EXPECT_FALSE(load(data, p, off, h));
    off->has_offset = true;
    off->offset = KLN3_vec_3d(0, 0, 1);
    ASSERT_TRUE(load(data, p, off, h));
    EXPECT_EQ(data.offset(3).z(), -1.0);
    EXPECT_EQ(data.cbond(3)->vec_f().z(), -1.0);  // the support's point moved
    EXPECT_EQ(data.numb(), 4);
    EXPECT_FALSE(load(data, p, d, h));  // full
    EXPECT_EQ(data.numb(), 4);
}

TEST_F(GeoDataLoad, StarSupportsFillTheBondThemselves)
{
    KLN3_geo_data data(g3, placed->geometry(), 2, KLN3_ALIAS_NONE, nullptr);
    fake_g_node* star = graph.node(static_cast<KLN3_geometry_type>(27), KLN3_vec_3d(0, 0, 0),
                                   KLN3_dir_3d::z_dir(), 0);
    fake_h_node* h;
    fake_d_node* d = bond_to(star, 122, &h);
    fake_star_d_node star_dimension;
    d->star_dimension = &star_dimension;
    fake_motor motor;
    d->driver = &motor;  // not looked at
    d->has_fixed_value = true;
    ASSERT_TRUE(load(data, star, d, h, false));
    EXPECT_EQ(star_dimension.into_bond_calls, 1);
    EXPECT_EQ(star_dimension.droot_calls, 1);
    EXPECT_EQ(star_dimension.placed, placed);
    EXPECT_EQ(data.value(0), 77.0);
    EXPECT_EQ(data.daxis(0), nullptr);
    EXPECT_FALSE(data.cbond(0)->fixed_value());
    EXPECT_EQ(data.numb(), 1);
}

TEST_F(GeoDataLoad, FlagsAndTransforms)
{
    KLN3_geo_data data(g3, placed->geometry(), 4, KLN3_ALIAS_NONE, nullptr);
    fake_g_node* p = graph.point(KLN3_vec_3d(4, 0, 0));
    fake_h_node* h;
    fake_d_node* d = bond_to(p, 0, &h);
    d->between_fixed = true;
    d->rigid = true;
    d->has_fixed_value = true;
    d->is_rnv_minimum = true;
    int drag_node = 0;
    placed->drag = &drag_node;
    p->drag = &drag_node;
    ASSERT_TRUE(load(data, p, d, h, false));
    const KLN3_bond_data* b = data.cbond(0);
    EXPECT_TRUE(b->between_fixed());
    EXPECT_TRUE(b->accurate());
    EXPECT_TRUE(b->fixed_value());
    EXPECT_TRUE(b->minimum());
    EXPECT_TRUE(b->dn_internal());
    ASSERT_TRUE(load(data, p, d, h, true));  // only a resolving load takes the fixed value
    EXPECT_FALSE(data.cbond(1)->fixed_value());

    // A renormalised angle between rigid geometry names the set it splits.
    fake_d_node partner;
    partner.rigid = true;
    partner.first = d->first;
    int set = 0;
    placed->rigid_set = &set;
    placed->in_set = true;
    d->partner = &partner;
    ASSERT_TRUE(load(data, p, d, h));
    EXPECT_EQ(data.cbond(2)->rigid_set(), static_cast<void*>(&set));

    // A transform-defined bond takes its positioning transform, and a
    // reversed support when the far geometry is anti-aligned with its origin.
    fake_g_node* line = graph.line(KLN3_dir_3d::x_dir(), 6, 1);
    fake_g_node* origin = graph.line(KLN3_dir_3d::x_dir(), 6, -1);
    fake_h_node* hl;
    fake_d_node* t = bond_to(line, 62, &hl);
    t->positioning.then_translate(KLN3_vec_3d(0, 5, 0));
    t->angular = true;
    fake_rigid_star rigid_star;
    rigid_star.code = 65;
    t->star = &rigid_star;
    hl->partner->original = origin;
    hl->partner->geometry = line;
    ASSERT_TRUE(load(data, line, t, hl));
    EXPECT_FALSE(data.defined_by_transform(3));  // 62 is not a transform-defined kind
    KLN3_bond_data* tb = data.bond(3);
    tb->load_dtype(dt(122));
    tb->load_positioning_transform(hl, hl->partner);
    EXPECT_EQ(tb->positioning_transform()->translation().y(), 5.0);
    EXPECT_TRUE(tb->ftype());
}

TEST_F(GeoDataLoad, EffectiveValuesAndRenormalisedSigns)
{
    KLN3_geo_data data(g3, placed->geometry(), 4, KLN3_ALIAS_NONE, nullptr);
    fake_g_node* p = graph.point(KLN3_vec_3d(4, 0, 0));
    fake_h_node* h;
    fake_d_node* d = bond_to(p, 0, &h);
    d->effective[0] = 4.0;
    ASSERT_TRUE(load(data, p, d, h));
    d->effective[0] = 6.0;
    EXPECT_TRUE(data.update_effective_value(0, d));
    EXPECT_EQ(data.value(0), 6.0);
    d->has_effective = false;
    EXPECT_FALSE(data.update_effective_value(0, d));
    EXPECT_TRUE(data.update_effective_value<fake_d_node>(0, nullptr));

    // One bond only: the sign stays; with two, a changed angle turns.
    fake_g_node* line = graph.line(KLN3_dir_3d::x_dir(), 2);
    fake_h_node* ha;
    fake_d_node* a = bond_to(line, 1, &ha);
    a->effective[0] = 0.5;
    a->directions_changed = true;
    data.calculate_signs_for_renormalised_angles(ha, 0);
    EXPECT_EQ(data.value(0), 6.0);
    ASSERT_TRUE(load(data, line, a, ha));
    data.calculate_signs_for_renormalised_angles(ha, 1);
    EXPECT_EQ(data.value(1), -0.5);
    EXPECT_EQ(data.cbond(1)->effective_value(), -0.5);
}

// A distance between two lines whose angle the model fixes is measured along
// their common normal, turned to point from the support towards the line
// being placed when the two are parallel.
TEST_F(GeoDataLoad, DistancesBetweenAxesAtAKnownAngle)
{
    KLN3_perpendicular_table table(8);
    fake_g_node* own = graph.node(KLN3_GT_LINE, KLN3_vec_3d(0, 0, -3), KLN3_dir_3d::x_dir(), 1);
    fake_g_node* support = graph.node(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::x_dir(), 2);
    fake_g_node* n1 = graph.line(KLN3_dir_3d::z_dir(), 3);
    fake_g_node* n2 = graph.line(KLN3_dir_3d::z_dir(), 3);
    fake_g_node* x = graph.line(KLN3_dir_3d::z_dir(), 3);
    fake_g_node* e1 = graph.line(KLN3_dir_3d::x_dir(), 1);
    fake_g_node* e2 = graph.line(KLN3_dir_3d::x_dir(), 2);
    fake_d_node* angle = graph.join(60, e1, e2);
    angle->axis = x;
    table.set_planar_angle(1, 2, angle);
    graph.join(5, own, n1);
    graph.join(5, support, n2);
    fake_d_node* d = graph.join(0, own, support);
    d->data = &whole;
    fake_h_node* h = d->first->partner;
    KLN3_geo_data data(g3, own->geometry(), 2, KLN3_ALIAS_NONE, nullptr);
    ASSERT_TRUE(data.load(&table, true, own, support, d, h, true, false, false));
    ASSERT_NE(data.daxis(0), nullptr);
    EXPECT_EQ(data.daxis(0)->z(), -1.0);  // towards the own line, below
    // Without the table nothing is known.
    const KLN3_perpendicular_table* no_table = nullptr;
    ASSERT_TRUE(data.load(no_table, true, own, support, d, h, true, false, false));
    EXPECT_EQ(data.daxis(1), nullptr);
}

// The reference axis of an angle: the best angle-like bond hanging off the
// placed line's network of parallels.
class AngleReferenceAxis : public ::testing::Test {
protected:
    fake_graph graph;
    fake_g_node* g = graph.line(KLN3_dir_3d::z_dir(), 1);

    // A passive angle-like bond from node to a geometry along d.
    fake_g_node* hang(fake_g_node* node, int type, const KLN3_dir_3d& d)
    {
        fake_g_node* o = graph.line(d, 0);
        fake_d_node* a = graph.join(type, node, o);
        a->first->passify();
        return o;
    }
};

TEST_F(AngleReferenceAxis, ChoosesThePerpendicularAndTheNearestRightAngle)
{
    KLN3_dir_3d out;
    EXPECT_FALSE((KLN3_angle_reference_axis<fake_g_node, fake_h_node>(g, &out)));
    // A candidate parallel to g is skipped.
    hang(g, 1, KLN3_dir_3d::z_dir());
    EXPECT_FALSE((KLN3_angle_reference_axis<fake_g_node, fake_h_node>(g, &out)));
    // One candidate at 60 degrees: its part perpendicular to g.
    hang(g, 1, unit(std::sqrt(0.75), 0, 0.5));
    ASSERT_TRUE((KLN3_angle_reference_axis<fake_g_node, fake_h_node>(g, &out)));
    EXPECT_NEAR(out.x(), 1.0, 1e-14);
    EXPECT_NEAR(out.vec_3d() % g->geometry()->direction().vec_3d(), 0.0, 1e-14);
    // Nearer a right angle wins among angles.
    hang(g, 1, unit(0, 1, 0.1));
    ASSERT_TRUE((KLN3_angle_reference_axis<fake_g_node, fake_h_node>(g, &out)));
    EXPECT_NEAR(out.y(), 1.0, 1e-14);
    // A perpendicular beats an angle even when farther from a right angle,
    // and an angle does not replace it.
    hang(g, 5, unit(1, 1, 0.3));
    hang(g, 1, unit(1, -1, 0));
    ASSERT_TRUE((KLN3_angle_reference_axis<fake_g_node, fake_h_node>(g, &out)));
    EXPECT_NEAR(out.x(), std::sqrt(0.5), 1e-14);
    EXPECT_NEAR(out.y(), std::sqrt(0.5), 1e-14);
    // No mark is left behind.
    EXPECT_EQ(g->flags().word(0), 0u);
}

TEST_F(AngleReferenceAxis, TiesGoToTheOlderGeometryAndParallelsAreWalked)
{
    fake_g_node* first = hang(g, 1, KLN3_dir_3d::x_dir());
    fake_g_node* second = hang(g, 1, KLN3_dir_3d::y_dir());
    ASSERT_LT(first->creation_number(), second->creation_number());
    KLN3_dir_3d out;
    ASSERT_TRUE((KLN3_angle_reference_axis<fake_g_node, fake_h_node>(g, &out)));
    EXPECT_EQ(out.x(), 1.0);

    // Bonds hanging off a parallel of g count; an active angle does not, nor
    // a passive bond whose partner is passive too.
    fake_graph other;
    fake_g_node* start = other.line(KLN3_dir_3d::z_dir(), 1);
    fake_g_node* twin = other.line(KLN3_dir_3d::z_dir(), 1);
    other.join(4, start, twin);
    fake_g_node* active_partner = other.line(KLN3_dir_3d::x_dir(), 0);
    other.join(1, twin, active_partner);
    EXPECT_FALSE((KLN3_angle_reference_axis<fake_g_node, fake_h_node>(start, &out)));
    fake_g_node* via_twin = other.line(KLN3_dir_3d::y_dir(), 0);
    fake_d_node* a = other.join(1, twin, via_twin);
    a->first->passify();
    a->first->partner->passify();
    EXPECT_FALSE((KLN3_angle_reference_axis<fake_g_node, fake_h_node>(start, &out)));
    a->first->partner->activate();
    ASSERT_TRUE((KLN3_angle_reference_axis<fake_g_node, fake_h_node>(start, &out)));
    EXPECT_EQ(out.y(), 1.0);
}

TEST_F(AngleReferenceAxis, LongChainOfParallelsOnASmallStack)
{
    fake_g_node* previous = g;
    for (int k = 0; k < 5000; ++k) {
        fake_g_node* next = graph.line(KLN3_dir_3d::z_dir(), 1);
        graph.join(4, previous, next);
        previous = next;
    }
    hang(previous, 5, KLN3_dir_3d::y_dir());
    bool found = false;
    KLN3_dir_3d out;
    auto task = [&] { found = KLN3_angle_reference_axis<fake_g_node, fake_h_node>(g, &out); };
    ASSERT_TRUE(run_on_small_stack(task, 128 * 1024));
    EXPECT_TRUE(found);
    EXPECT_EQ(out.y(), 1.0);
}

} // namespace
