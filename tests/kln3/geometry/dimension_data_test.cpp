#include "kln3/geometry/dimension_data.h"

#include <gtest/gtest.h>

#include "dimension_fakes.h"

#include <cmath>
#include <memory>

#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/solve/dimension_jiggler.h"
#include "tests/kln3/null_frustum.h"

namespace {

dimension_type dt(int t) { return static_cast<dimension_type>(t); }

// An internal dimension that counts its deletions.
class counted_dimension : public KLN3_int_dim_tv {
public:
    counted_dimension(KLN3_g3_globals& g, int t, double v, int* deleted)
        : KLN3_internal_dimension(g), KLN3_int_dim_tv(g, dt(t), v), m_deleted(deleted)
    {
    }
    ~counted_dimension() override { ++*m_deleted; }
    KLN3_tan_alignment tan_alignment() const override { return KLN3_TAN_ALIGNMENT_OPPOSITE; }

private:
    int* m_deleted;
};

struct DimensionData : ::testing::Test {
    test_system sys;
    KLN3_g3_globals& g = sys.globals;
};

TEST_F(DimensionData, AFreshRecordHasNoRootsNoValueAndCentreAliases)
{
    KLN3_dimension_data d(g, nullptr, nullptr, nullptr, dt(0), nullptr);
    EXPECT_TRUE(d.null());
    EXPECT_EQ(d.value(), 0.0);
    EXPECT_FALSE(d.has_value());
    EXPECT_EQ(d.alias_type_of(true), KLN3_ALIAS_CENTRE);
    EXPECT_EQ(d.alias_type_of(false), KLN3_ALIAS_CENTRE);
    EXPECT_FALSE(d.surf_root().is_init());
    EXPECT_EQ(d.sroot().active_state(), -9);
    EXPECT_EQ(d.sroot().orientation_state(), -9);
    EXPECT_EQ(d.circle_root().croot(), 0);
    EXPECT_FALSE(d.circle_root().singular());
    EXPECT_EQ(d.ddroot().ddroot(), 0);
    EXPECT_EQ(d.chain_dist_root(), 0);
    EXPECT_FALSE(d.bounded());
    // Without an internal dimension it is no copy, and reads as rigid.
    EXPECT_FALSE(d.a_copy_dimension());
    EXPECT_TRUE(d.a_rigid_dimension());
    EXPECT_EQ(d.xmit_cc(true), -1);
    EXPECT_EQ(d.help_vector(static_cast<KLN3_geometry*>(nullptr)).length(), 0.0);
    EXPECT_EQ(d.multiplier_vec().size(), 1);
    EXPECT_EQ(d.double_multiplier_vec()[0], 0.0);
}

TEST_F(DimensionData, NullUntilEitherDimensionIsSet)
{
    KLN3_dimension_data host(g, nullptr, nullptr, nullptr, dt(0), nullptr);
    host.set_external_pointer(reinterpret_cast<void*>(0x40));
    EXPECT_FALSE(host.null());
    KLN3_dimension_data internal(g, new KLN3_int_dim_tv(g, dt(0), 1.0), KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    EXPECT_FALSE(internal.null());
}

TEST_F(DimensionData, BoundedCanOnlyBeSet)
{
    KLN3_dimension_data d(g, nullptr, nullptr, nullptr, dt(0), nullptr);
    d.set_bounded(false);
    EXPECT_FALSE(d.bounded());
    d.set_bounded(true);
    d.set_bounded(false);
    EXPECT_TRUE(d.bounded());
}

TEST_F(DimensionData, TypeAndAliasTypesComeFromTheInternalDimension)
{
    test_geometry a, b;
    KLN3_dimension_data coincident(g, new KLN3_int_dim_tv(g, dt(6), 0.0), &a, &b);
    EXPECT_EQ(coincident.type(), 6);
    EXPECT_EQ(coincident.alias_type_of(true), KLN3_ALIAS_NONE);
    KLN3_dimension_data distance(g, new KLN3_int_dim_tv(g, dt(0), 0.0), &a, &b);
    EXPECT_EQ(distance.alias_type_of(false), KLN3_ALIAS_CENTRE);
    KLN3_dimension_data given(g, new KLN3_int_dim_tv(g, dt(1), 0.0), KLN3_ALIAS_PLANE, KLN3_ALIAS_RIGID);
    EXPECT_EQ(given.type(), 1);
    EXPECT_EQ(given.alias_type_of(true), KLN3_ALIAS_PLANE);
    EXPECT_EQ(given.alias_type_of(false), KLN3_ALIAS_RIGID);
}

TEST_F(DimensionData, ValueIsTheInternalValuePlusTheJiggle)
{
    int deleted = 0;
    {
        KLN3_dimension_data d(g, new counted_dimension(g, 0, 10.0, &deleted), KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
        d.set_jiggle_value(0.25);
        EXPECT_EQ(d.value(), 10.25);
        EXPECT_EQ(d.non_variable_value(), 10.25);
        d.initialise();
        EXPECT_EQ(d.value(), 10.0);
        EXPECT_EQ(d.tan_alignment(), KLN3_TAN_ALIGNMENT_OPPOSITE);
        EXPECT_FALSE(d.a_rigid_dimension());

        // The record reports a value of its own only while it is a variable.
        d.make_variable();
        d.make_variable();
        EXPECT_TRUE(d.has_value());
        d.make_not_variable();
        EXPECT_FALSE(d.has_value());
        d.make_variable();
    }
    // The internal dimension and the variable values go with the record.
    EXPECT_EQ(deleted, 1);
}

TEST_F(DimensionData, RigidityAndContactsAreTheInternalDimensions)
{
    KLN3_dimension_data rigid(g, new KLN3_int_dim_tvr(g, dt(0), 1.0, KLN3_DIMENSION_RIGID), KLN3_ALIAS_NONE,
                              KLN3_ALIAS_NONE);
    EXPECT_TRUE(rigid.a_rigid_dimension());
    EXPECT_FALSE(rigid.a_contact_constraint());
    KLN3_dimension_data contact(g, new KLN3_rnv_dim_tv(g, dt(0), 1.0), KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    EXPECT_TRUE(contact.a_contact_constraint());
    EXPECT_FALSE(contact.a_copy_dimension());
    KLN3_dimension_data aligned(g, new KLN3_int_dim_tva(g, dt(4), KLN3_ALIGNMENT_ALIGN), KLN3_ALIAS_NONE,
                                KLN3_ALIAS_NONE);
    EXPECT_TRUE(aligned.has_align());
    EXPECT_TRUE(aligned.calc_aligned());
}

TEST_F(DimensionData, HelpPointQuestionsNeedHelpData)
{
    test_geometry a, b;
    KLN3_dimension_data without(g, new KLN3_int_dim_tv(g, dt(0), 1.0), &a, &b);
    double t = -1.0;
    EXPECT_FALSE(without.help_parameter(&a, &t, nullptr, nullptr));
    EXPECT_EQ(without.enquire_help_point(true), nullptr);

    auto* d = new contact_with_records(g, 1.0, &a, &b);
    auto* r1 = new fake_record(g, nullptr);
    r1->t = 0.5;
    d->set_help_point_record(true, r1);
    KLN3_dimension_data with(g, d, &a, &b);
    EXPECT_TRUE(with.help_parameter(&a, &t, nullptr, nullptr));
    EXPECT_EQ(t, 0.5);
    EXPECT_EQ(with.enquire_help_point(true), r1);
    EXPECT_EQ(with.geom1(), &a);
    with.add_curve_length_ref(&a);
    EXPECT_EQ(r1->curve_length_refs(), 1);
}

TEST(DimensionRoots, SurfaceRootStates)
{
    const KLN3_sroot fresh;
    EXPECT_FALSE(fresh.is_init());
    EXPECT_EQ(fresh.active_hs_sign(), -1);
    EXPECT_EQ(fresh.other_hs_sign(), -1);
    // Uninitialised states count as specified: the test is signed.
    EXPECT_TRUE(fresh.hs_specified());
    EXPECT_FALSE(fresh.so_specified_align());
    KLN3_sroot copy;
    copy = fresh;
    EXPECT_EQ(copy.other_state(), -9);
    EXPECT_FALSE(copy.tangent());
}

TEST(DimensionRoots, DistanceRootPacksThreeFields)
{
    KLN3_droot r;
    EXPECT_EQ(r.value(), 0);
    r.set_symmetry_signs(3);
    EXPECT_EQ(r.value(), 8259);
    r.set_root(2, 2, KLN3_DROOT_DISTANCE);
    EXPECT_EQ(r.value(), 4226);
    // Sign of the first symmetry and of the second, by the first code.
    const int first[] = {0, 1, -1, 1, -1, 1, -1, 1, -1};
    const int second[] = {0, 1, 1, -1, -1, 1, 1, -1, -1};
    for (int code = 1; code <= 8; ++code) {
        r.set_symmetry_signs(code);
        EXPECT_EQ(r.symmetry1_sign(), first[code]) << code;
        EXPECT_EQ(r.symmetry2_sign(), second[code]) << code;
    }
}

TEST(DimensionRoots, CircleAndDirectionRoots)
{
    KLN3_croot c;
    c.set_singular(true);
    c.set_croot(104);
    KLN3_croot copy;
    copy = c;
    EXPECT_TRUE(copy.singular());
    EXPECT_EQ(copy.croot(), 104);
    KLN3_ddroot d;
    EXPECT_EQ(d.ddroot(), 0);
    d.set_ddroot(65);
    EXPECT_EQ(d.ddroot(), 65);
}

} // namespace

namespace {

// Amount i, scales 1 (angles) and 1 (distances), with a sign.
struct signed_jiggler : KLN3_dimension_jiggler {
    signed_jiggler(KLN3_g3_globals& g, bool positive) : KLN3_dimension_jiggler(g, positive, 9, 9) {}
    double amount(int i) const override { return positive() ? i : -i; }
    double angle_scale() const override { return 0.5; }
    double distance_scale() const override { return 1.0; }
};

// A system whose transform switch can be set.
struct switch_system {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3_unshared;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    KLN3_g3_globals globals{&unshared, &g3_unshared, &idimsys, &system};
};

struct recording_host : null_frustum {
    int statuses = 0;
    void d_status(KLN3_d_node_status, KLN3_d_node_status, KLN3_application_dimension*) override { ++statuses; }
};

TEST_F(DimensionData, VariableValuesFollowTheTransformCopy)
{
    switch_system sys;
    KLN3_g3_globals& g = sys.globals;
    KLN3_dimension_data d(g, reinterpret_cast<KLN3_application_dimension*>(0x40), nullptr, nullptr, dt(0),
                          nullptr);
    d.set_variable_value(3.0);  // not variable: nothing
    d.reset_variable_values(3.0);
    EXPECT_FALSE(d.has_value());
    d.make_variable();
    d.reset_variable_values(5.0);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(d.variable_value(k), 5.0);
    const struct {
        KLN3_at_status s;
        int slot;
    } cases[] = {{KLN3_AT_NORMAL, 1}, {KLN3_AT_JIGGLED, 2}, {KLN3_AT_JIGGLED_DIMENSIONS, 3}, {KLN3_AT_ENQUIRY, 1},
                 {KLN3_AT_NONE, 1}};
    for (const auto& c : cases) {
        d.reset_variable_values(0.0);
        KLN3_temp_apply_transforms scope(g, c.s);
        d.set_variable_value(7.0);
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(d.variable_value(k), k == c.slot ? 7.0 : 0.0) << c.s << " " << k;
    }
    // In the rigid-to-fixed jiggled computation only the third value resets.
    d.reset_variable_values(0.0);
    g.g3_unshared()->in_rigid_jiggle = true;
    {
        KLN3_temp_apply_transforms scope(g, KLN3_AT_JIGGLED_DIMENSIONS);
        d.reset_variable_values(9.0);
    }
    EXPECT_EQ(d.variable_value(1), 0.0);
    EXPECT_EQ(d.variable_value(3), 9.0);
    d.reset_variable_values(4.0);
    EXPECT_EQ(d.variable_value(1), 4.0);
    g.g3_unshared()->in_rigid_jiggle = false;

    // A solver-made dimension takes the value itself.
    KLN3_dimension_data internal(g, new KLN3_int_dim_tv(g, dt(0), 1.0), KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    internal.set_internal_value(2.5);
    EXPECT_EQ(internal.value(), 2.5);
}

TEST_F(DimensionData, JigglesNeverMakeAnUnsignedValueNegative)
{
    KLN3_dimension_data d(g, new KLN3_int_dim_tv(g, dt(0), 5.0), KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    signed_jiggler down(g, false);
    d.jiggle(&down, false, false);  // -10 below zero: refused
    EXPECT_EQ(d.jiggle_value(), 0.0);
    EXPECT_EQ(down.distance_counter(), 10);
    d.jiggle(&down, false, true);  // signed: taken
    EXPECT_EQ(d.jiggle_value(), -11.0);
    d.jiggle(&down, true, false);  // -5 for the angle, exactly zero: taken
    EXPECT_EQ(d.jiggle_value(), -5.0);
    signed_jiggler up(g, true);
    d.jiggle(&up, false, false);
    EXPECT_EQ(d.jiggle_value(), 10.0);
    EXPECT_EQ(d.value(), 15.0);
    d.jiggle(nullptr, false, false);
    EXPECT_EQ(d.jiggle_value(), 0.0);
}

TEST_F(DimensionData, EffectiveAnglesAndDerivativeKinds)
{
    const double pi = 3.141592653589793;
    struct case_t {
        int type;
        bool same_sense;
        double angle;
        bool equal_derivative;
    } cases[] = {
        {1, false, 0.75, false}, {129, false, 0.75, false}, {4, false, pi, false},  {4, true, 0.0, false},
        {5, false, pi / 2, false}, {0, false, 0.0, false},  {19, false, 0.0, true}, {22, false, 0.0, true},
        {59, false, 0.0, true},  {111, false, 0.0, true},   {127, false, 0.0, true}, {23, false, 0.0, false},
    };
    for (const case_t& c : cases) {
        KLN3_dimension_data d(g, new KLN3_int_dim_tv(g, dt(c.type), 0.75), KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
        EXPECT_EQ(d.effective_angle(c.same_sense), c.angle) << c.type;
        EXPECT_EQ(d.equal_derivative_constraint(), c.equal_derivative) << c.type;
    }
    KLN3_dimension_data directed(g, new KLN3_int_dim_tv(g, dt(102), 0.0), KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    EXPECT_EQ(directed.effective_type(), 0);
}

TEST_F(DimensionData, StatusChangesReachTheHostOnlyForItsDimensions)
{
    recording_host host;
    KLN3_dimension_data d(g, reinterpret_cast<KLN3_application_dimension*>(0x40), nullptr, nullptr, dt(0), &host);
    d.status(KLN3_d_node_status{}, KLN3_d_node_status{});
    EXPECT_EQ(host.statuses, 0);
    d.status(KLN3_d_node_status{}, static_cast<KLN3_d_node_status>(1));
    EXPECT_EQ(host.statuses, 1);
    KLN3_dimension_data internal(g, new KLN3_int_dim_tv(g, dt(0), 1.0), KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    internal.set_frustum(&host);
    internal.status(KLN3_d_node_status{}, static_cast<KLN3_d_node_status>(1));
    EXPECT_EQ(host.statuses, 1);
}

TEST_F(DimensionData, ConstraintCounts)
{
    auto geometry = [](int t) {
        return std::make_unique<test_geometry>(static_cast<KLN3_geometry_type>(t),
                                               KLN3_geometry_type_bit(static_cast<KLN3_geometry_type>(t)));
    };
    struct case_t {
        int type, a, b, count;
    } cases[] = {
        {6, 6, 6, 4},   {2, 6, 6, 3},   {0, 6, 6, 1},   {6, 0, 0, 3},   {0, 0, 0, 1},    {4, 0, 0, 2},
        {4, 5, 7, 2},   {1, 4, 4, 1},   {129, 4, 4, 0}, {6, 0, 1, 2},   {0, 0, 1, 1},    {6, 0, 2, 2},
        {102, 0, 6, 3}, {6, 1, 7, 3},   {2, 1, 8, 2},   {6, 2, 2, 1},   {2, 2, 2, 2},    {7, 2, 2, 1},
        {52, 2, 7, 3},  {6, 3, 3, 0},   {6, 9, 12, 4},  {0, 4, 8, 2},   {0, 4, 20, 0},   {6, 5, 5, 3},
        {102, 5, 5, 2}, {0, 5, 17, 0},  {52, 7, 2, 3},  {6, 8, 1, 3},   {6, 8, 3, 4},    {6, 12, 12, 3},
        {6, 16, 10, 4}, {2, 13, 0, 2},  {6, 14, 14, 1}, {6, 11, 0, 0},  {6, 0, 11, 0},   {15, 9, 1, 2},
        {15, 9, 0, 1},  {50, 5, 1, 4},  {125, 0, 0, 3},
    };
    for (const case_t& c : cases) {
        auto g1 = geometry(c.a);
        auto g2 = geometry(c.b);
        EXPECT_EQ(KLN3_n_constraints(g1.get(), g2.get(), dt(c.type), static_cast<KLN3_geometry_type>(c.a),
                                     static_cast<KLN3_geometry_type>(c.b)),
                  c.count)
            << c.type << " " << c.a << " " << c.b;
    }
    // A tangency of a line to a planar curve counts 1 when they share a
    // plane, 3 otherwise.
    auto line = geometry(1);
    auto curve = geometry(3);
    EXPECT_EQ(KLN3_n_constraints(line.get(), curve.get(), dt(7), KLN3_GT_LINE, KLN3_GT_ELLIPSE), 3);
    curve->set_coplanar_class_number(KLN3_ALIAS_PLANE, 7);
    line->set_coplanar_class_number(KLN3_ALIAS_CENTRE, 7);
    EXPECT_EQ(KLN3_n_constraints(line.get(), curve.get(), dt(7), KLN3_GT_LINE, KLN3_GT_ELLIPSE), 1);
    // The record counts between the kinds at its ends.
    KLN3_dimension_data d(g, new KLN3_int_dim_tv(g, dt(6), 0.0), KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    auto s1 = geometry(6);
    auto s2 = geometry(6);
    EXPECT_EQ(d.applies_to(s1.get(), true), KLN3_GT_SPHERE);
    EXPECT_EQ(d.n_constraints(s1.get(), s2.get()), 4);
}

}  // namespace

namespace {

// A geometry with a direction and a radius of its own.
class shaped_geometry : public test_geometry {
    KLN3_dir_3d own_direction() const
    {
        KLN3_dir_3d d;
        normal(m_direction, &d);
        return d;
    }

public:
    shaped_geometry(int type, KLN3_vec_3d direction = KLN3_vec_3d(0.0, 0.0, 1.0), double radius = 0.0)
        : test_geometry(static_cast<KLN3_geometry_type>(type),
                        KLN3_geometry_type_bit(static_cast<KLN3_geometry_type>(type))),
          m_direction(direction), m_radius(radius)
    {
    }
    KLN3_dir_3d line_direction() override { return own_direction(); }
    KLN3_dir_3d circle_axis() override { return own_direction(); }
    KLN3_dir_3d plane_normal() override { return own_direction(); }
    KLN3_dir_3d cylinder_axis_dir() override { return own_direction(); }
    KLN3_dir_3d ellipse_axis() override { return own_direction(); }
    double measured_internal_freedom(int t) override { return t == 3 ? m_radius : 0.0; }
    double circle_radius() override { return m_radius; }
    double cylinder_radius() override { return m_radius; }
    double sphere_radius() override { return m_radius; }

private:
    KLN3_vec_3d m_direction;
    double m_radius;
};

// A solver-made dimension with a tangent alignment.
class tangent_dimension : public KLN3_int_dim_tv {
public:
    tangent_dimension(KLN3_g3_globals& g, double v, KLN3_tan_alignment a)
        : KLN3_internal_dimension(g), KLN3_int_dim_tv(g, dt(7), v), m_alignment(a)
    {
    }
    KLN3_tan_alignment tan_alignment() const override { return m_alignment; }
    KLN3_internal_dimension* copy() const override { return new tangent_dimension(*this); }

private:
    KLN3_tan_alignment m_alignment;
};

struct DimensionHalfSpaces : ::testing::Test {
    KLN3_g3_globals& g = bare_geometry_globals();
    std::unique_ptr<KLN3_dimension_data> data(int type, double value, KLN3_alias_type a1, KLN3_alias_type a2)
    {
        return std::make_unique<KLN3_dimension_data>(g, new KLN3_int_dim_tv(g, dt(type), value), a1, a2);
    }
};

TEST_F(DimensionHalfSpaces, MeasuredAlignment)
{
    auto d = data(0, 1.0, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    shaped_geometry up(4);
    shaped_geometry also_up(4);
    shaped_geometry down(4, KLN3_vec_3d(0.0, 0.0, -1.0));
    shaped_geometry side(1, KLN3_vec_3d(1.0, 0.0, 0.0));
    shaped_geometry point(0);
    EXPECT_EQ(d->measure_alignment(&up, &also_up), KLN3_ALIGNMENT_ALIGN);
    EXPECT_EQ(d->measure_alignment(&up, &down), KLN3_ALIGNMENT_ANTI_ALIGN);
    EXPECT_EQ(d->measure_alignment(&up, &side), KLN3_ALIGNMENT_NOT_SPECIFIED);
    EXPECT_EQ(d->measure_alignment(&up, &point), KLN3_ALIGNMENT_NOT_SPECIFIED);
}

TEST_F(DimensionHalfSpaces, SpecifiedHalfSpacesOfTheEnds)
{
    shaped_geometry cylinder(5, KLN3_vec_3d(0.0, 0.0, 1.0), 2.0);
    shaped_geometry plane(4);
    shaped_geometry point(0);
    auto d = data(0, 1.0, KLN3_ALIAS_CENTRE, KLN3_ALIAS_NONE);
    d->sroot().set_specified_values(KLN3_HALF_SPACE_NOT_SPECIFIED, KLN3_HALF_SPACE_NEGATIVE,
                                    KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED, false, false);
    EXPECT_EQ(d->half_space(&cylinder, &plane), KLN3_IHS_SECOND_NEGATIVE);
    EXPECT_EQ(d->raw_half_space(false), KLN3_HALF_SPACE_NEGATIVE);
    EXPECT_EQ(d->raw_half_space(true), KLN3_HALF_SPACE_NOT_SPECIFIED);
    EXPECT_TRUE(d->has_half_space(&cylinder, &plane));
    EXPECT_FALSE(d->has_half_space(&cylinder, true));  // its axis is no surface
    EXPECT_TRUE(d->has_half_space(&plane, false));
    EXPECT_TRUE(d->allowed_signed_distance(&cylinder, &plane, true));

    auto unspecified = data(0, 1.0, KLN3_ALIAS_CENTRE, KLN3_ALIAS_NONE);
    unspecified->sroot().init_to_quiet();
    EXPECT_EQ(unspecified->half_space(&cylinder, &plane), KLN3_IHS_NONE);
    EXPECT_FALSE(unspecified->allowed_signed_distance(&cylinder, &plane, true));
    EXPECT_FALSE(unspecified->has_half_space(&point, &point));
    auto length = data(25, 1.0, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    EXPECT_TRUE(length->allowed_signed_distance(&point, &point, true));

    // The first end with a specified half space decides.
    auto first = data(0, 1.0, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    first->sroot().set_specified_values(KLN3_HALF_SPACE_POSITIVE, KLN3_HALF_SPACE_NEGATIVE,
                                        KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED, false, false);
    EXPECT_EQ(first->half_space(&plane, &plane), KLN3_IHS_FIRST_POSITIVE);
    EXPECT_EQ(first->half_space(true), KLN3_HALF_SPACE_POSITIVE);
}

TEST_F(DimensionHalfSpaces, Circumferences)
{
    struct row {
        int type, own;
        KLN3_alias_type alias;
        bool expected;
    } rows[] = {
        {0, 0, KLN3_ALIAS_CENTRE, true},  {0, 4, KLN3_ALIAS_PLANE, true},   {0, 12, KLN3_ALIAS_CENTRE, true},
        {0, 5, KLN3_ALIAS_CENTRE, false}, {0, 5, KLN3_ALIAS_NONE, true},    {0, 10, KLN3_ALIAS_NONE, true},
        {0, 13, KLN3_ALIAS_CENTRE, true}, {0, 3, KLN3_ALIAS_CENTRE, false},  {6, 2, KLN3_ALIAS_NONE, true},    {7, 2, KLN3_ALIAS_CENTRE, false},
        {100, 6, KLN3_ALIAS_NONE, true},  {1, 4, KLN3_ALIAS_NONE, false},
    };
    for (const row& r : rows) {
        auto d = data(r.type, 0.0, r.alias, r.alias);
        shaped_geometry geometry(r.own);
        EXPECT_EQ(d->to_circumference(&geometry, true), r.expected) << r.type << " " << r.own;
    }
}

TEST_F(DimensionHalfSpaces, EffectiveDistances)
{
    shaped_geometry sphere(6, KLN3_vec_3d(0.0, 0.0, 1.0), 2.0);
    shaped_geometry point(0);
    double out = 9.0;
    EXPECT_FALSE(data(4, 1.0, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE)->effective_distance(&out, &point, &point, false));
    EXPECT_EQ(out, 0.0);
    out = 9.0;
    EXPECT_TRUE(data(2, 1.0, KLN3_ALIAS_CENTRE, KLN3_ALIAS_CENTRE)->effective_distance(&out, &point, &point, false));
    EXPECT_EQ(out, 0.0);
    // A plain distance without roots is the value.
    auto plain = data(0, 3.0, KLN3_ALIAS_CENTRE, KLN3_ALIAS_CENTRE);
    plain->sroot().init_to_quiet();
    EXPECT_TRUE(plain->effective_distance(&out, &point, &point, false));
    EXPECT_EQ(out, 3.0);

    // A distance from the surface of a sphere of radius 2 to a point.
    const struct {
        KLN3_half_space h;
        double expected;
    } sides[] = {{KLN3_HALF_SPACE_POSITIVE, 5.0}, {KLN3_HALF_SPACE_NEGATIVE, 1.0}};
    for (const auto& c : sides) {
        auto d = data(0, 3.0, KLN3_ALIAS_NONE, KLN3_ALIAS_CENTRE);
        d->sroot().set_specified_values(c.h, KLN3_HALF_SPACE_NOT_SPECIFIED, KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED,
                                        false, false);
        double v = 3.0;
        EXPECT_TRUE(d->adjust_distance_value(&v, &sphere, &point, false));
        EXPECT_EQ(v, c.expected);
    }
    // Tangent to a plane: the sphere's radius.
    shaped_geometry plane(4);
    EXPECT_TRUE(data(7, 0.0, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE)->effective_distance(&out, &plane, &sphere, false));
    EXPECT_EQ(out, 2.0);
    // Two circles meeting: the sum of the radii unless the circle root says
    // one lies inside the other.
    shaped_geometry c1(2, KLN3_vec_3d(0.0, 0.0, 1.0), 1.0);
    shaped_geometry c2(2, KLN3_vec_3d(0.0, 0.0, 1.0), 3.0);
    EXPECT_TRUE(data(100, 0.0, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE)->effective_distance(&out, &c1, &c2, false));
    EXPECT_EQ(out, 4.0);
}

TEST_F(DimensionHalfSpaces, TangentCirclesFollowTheirAlignment)
{
    const struct {
        KLN3_tan_alignment a;
        int sign2;
        double incoming, expected;
    } cases[] = {
        {KLN3_TAN_ALIGNMENT_EQUAL, 1, 5.0, 2.0},     {KLN3_TAN_ALIGNMENT_EQUAL, 1, -5.0, -2.0},
        {KLN3_TAN_ALIGNMENT_OPPOSITE, 1, 5.0, 4.0},  {KLN3_TAN_ALIGNMENT_OPPOSITE, 1, -5.0, -4.0},
        {KLN3_TAN_ALIGNMENT_EQUAL, -1, 5.0, 4.0},    {KLN3_TAN_ALIGNMENT_FREE, 1, 5.0, 5.0},
    };
    for (const auto& c : cases) {
        shaped_geometry c1(2, KLN3_vec_3d(0.0, 0.0, 1.0), 1.0);
        shaped_geometry c2(2, KLN3_vec_3d(0.0, 0.0, 1.0), 3.0);
        c1.set_direction_alignment_class(static_cast<KLN3_tt_type>(0), 4);
        c2.set_direction_alignment_class(static_cast<KLN3_tt_type>(0), 4 * c.sign2);
        KLN3_dimension_data d(g, new tangent_dimension(g, 0.0, c.a), KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
        double v = c.incoming;
        EXPECT_TRUE(d.adjust_distance_value(&v, &c1, &c2, false));
        EXPECT_EQ(v, c.expected) << c.a << " " << c.sign2 << " " << c.incoming;
    }
}

}  // namespace

namespace {

// A geometry at a position, with a direction and a radius.
class placed_geometry : public shaped_geometry {
public:
    placed_geometry(int type, KLN3_vec_3d position, KLN3_vec_3d direction = KLN3_vec_3d(0.0, 0.0, 1.0),
                    double radius = 0.0)
        : shaped_geometry(type, direction, radius), m_position(position)
    {
    }
    KLN3_vec_3d point_value() override { return m_position; }
    KLN3_vec_3d line_base_point() override { return m_position; }
    KLN3_vec_3d circle_centre() override { return m_position; }
    KLN3_vec_3d plane_base_point() override { return m_position; }
    KLN3_vec_3d cylinder_centre() override { return m_position; }
    KLN3_vec_3d sphere_centre() override { return m_position; }
    KLN3_vec_3d ellipse_centre() override { return m_position; }

private:
    KLN3_vec_3d m_position;
};

struct ChosenRoots : ::testing::Test {
    KLN3_g3_globals& g = bare_geometry_globals();
    std::unique_ptr<KLN3_dimension_data> data(int type, KLN3_alias_type a1, KLN3_alias_type a2)
    {
        return std::make_unique<KLN3_dimension_data>(g, new KLN3_int_dim_tv(g, dt(type), 1.0), a1, a2);
    }
};

TEST_F(ChosenRoots, PlaneRootsFromTheSideOfThePoint)
{
    const double saved_accuracy = g.g3_unshared()->linear_accuracy;
    g.g3_unshared()->linear_accuracy = 1e-12;
    placed_geometry plane(4, KLN3_vec_3d(0.0, 0.0, 1.0));
    const struct {
        double z;
        int code;
    } cases[] = {{2.0, 3}, {-1.0, 4}, {1.0, 0}, {1.0 + 1e-13, 0}, {1.0 + 1e-11, 3}};
    for (const auto& c : cases) {
        placed_geometry point(0, KLN3_vec_3d(0.5, -3.0, c.z));
        auto d = data(0, KLN3_ALIAS_NONE, KLN3_ALIAS_CENTRE);
        const KLN3_ddroot forward = d->surface_root(&plane, &point, true, KLN3_HALF_SPACE_NOT_SPECIFIED,
                                                    KLN3_HALF_SPACE_NOT_SPECIFIED, nullptr, nullptr);
        EXPECT_EQ(forward.ddroot(), c.code) << c.z;
        auto reversed = data(0, KLN3_ALIAS_CENTRE, KLN3_ALIAS_NONE);
        const KLN3_ddroot back = reversed->surface_root(&point, &plane, true, KLN3_HALF_SPACE_NOT_SPECIFIED,
                                                        KLN3_HALF_SPACE_NOT_SPECIFIED, nullptr, nullptr);
        EXPECT_EQ(back.ddroot(), 32 * c.code) << c.z;
    }
    // Specified half spaces win over the geometry.
    placed_geometry above(0, KLN3_vec_3d(0.0, 0.0, 5.0));
    auto d = data(0, KLN3_ALIAS_NONE, KLN3_ALIAS_CENTRE);
    EXPECT_EQ(d->surface_root(&plane, &above, true, KLN3_HALF_SPACE_NEGATIVE, KLN3_HALF_SPACE_NOT_SPECIFIED, nullptr,
                              nullptr)
                  .ddroot(),
              2);
    EXPECT_EQ(d->surface_root(&plane, &above, true, KLN3_HALF_SPACE_NOT_SPECIFIED, KLN3_HALF_SPACE_POSITIVE, nullptr,
                              nullptr)
                  .ddroot(),
              32);
    // An angle has no plane root.
    auto angle = data(1, KLN3_ALIAS_NONE, KLN3_ALIAS_CENTRE);
    EXPECT_EQ(angle->surface_root(&plane, &above, false, KLN3_HALF_SPACE_NOT_SPECIFIED, KLN3_HALF_SPACE_NOT_SPECIFIED,
                                  nullptr, nullptr)
                  .ddroot(),
              0);
    g.g3_unshared()->linear_accuracy = saved_accuracy;
}

TEST_F(ChosenRoots, InitChoosesThePlaneRootOfAPointDistance)
{
    const double saved_accuracy = g.g3_unshared()->linear_accuracy;
    g.g3_unshared()->linear_accuracy = 1e-12;
    placed_geometry plane(4, KLN3_vec_3d(0.0, 0.0, 1.0));
    const struct {
        double z;
        int code;
    } cases[] = {{2.0, 3}, {-1.0, 4}, {1.0, 0}};
    for (const auto& c : cases) {
        placed_geometry point(0, KLN3_vec_3d(0.5, -3.0, c.z));
        auto d = data(0, KLN3_ALIAS_NONE, KLN3_ALIAS_CENTRE);
        d->set_ddroot(KLN3_ddroot());
        d->set_jiggle_value(0.5);
        d->set_chain_dist_root(7);
        d->init(&plane, &point, KLN3_ALIGNMENT_NOT_SPECIFIED, KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED,
                KLN3_HALF_SPACE_NOT_SPECIFIED, KLN3_HALF_SPACE_NOT_SPECIFIED, nullptr);
        EXPECT_EQ(d->ddroot().ddroot(), c.code) << c.z;
        EXPECT_EQ(d->jiggle_value(), 0.0);
        EXPECT_EQ(d->chain_dist_root(), 0);
        auto reversed = data(0, KLN3_ALIAS_CENTRE, KLN3_ALIAS_NONE);
        reversed->init(&point, &plane, KLN3_ALIGNMENT_NOT_SPECIFIED, KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED,
                       KLN3_HALF_SPACE_NOT_SPECIFIED, KLN3_HALF_SPACE_NOT_SPECIFIED, nullptr);
        EXPECT_EQ(reversed->ddroot().ddroot(), 32 * c.code) << c.z;
    }
    // A coincidence of two points has no directed root.
    placed_geometry a(0, KLN3_vec_3d(0.0, 0.0, 0.0));
    placed_geometry b(0, KLN3_vec_3d(0.0, 0.0, 3.0));
    auto coi = data(6, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    EXPECT_EQ(coi->find_ddroot(&a, &b, KLN3_ALIGNMENT_NOT_SPECIFIED, KLN3_HALF_SPACE_NOT_SPECIFIED,
                               KLN3_HALF_SPACE_NOT_SPECIFIED, nullptr, nullptr, true, nullptr, false)
                  .ddroot(),
              0);
    g.g3_unshared()->linear_accuracy = saved_accuracy;
}

TEST_F(ChosenRoots, TangentPlanesOfCurvedEndsAtTheirHelpPoints)
{
    placed_geometry sphere(6, KLN3_vec_3d(0.0, 0.0, 3.0), KLN3_vec_3d(0.0, 0.0, 1.0), 2.0);
    placed_geometry point(0, KLN3_vec_3d(0.0, 0.0, 10.0));
    auto d = data(0, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    KLN3_help_vector top(g, KLN3_vec_3d(0.0, 0.0, 5.0));
    KLN3_help_vector above(g, KLN3_vec_3d(7.0, 0.0, 9.0));
    KLN3_help_vector below(g, KLN3_vec_3d(0.0, 0.0, 0.0));
    EXPECT_EQ(d->get_plane_root(&sphere, &point, &top, &above, true), 3);
    EXPECT_EQ(d->get_plane_root(&sphere, &point, &top, &below, true), 4);
    // Without the other's help point its value point counts.
    EXPECT_EQ(d->get_plane_root(&sphere, &point, &top, nullptr, true), 3);
    // Without a help point a curved end has no plane.
    EXPECT_EQ(d->get_plane_root(&sphere, &point, nullptr, &above, true), 0);
}

TEST_F(ChosenRoots, LineRootsFromTheSideOfTheOtherLine)
{
    const double saved_accuracy = g.g3_unshared()->linear_accuracy;
    g.g3_unshared()->linear_accuracy = 1e-12;
    placed_geometry first(1, KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_vec_3d(1.0, 0.0, 0.0));
    const struct {
        double z;
        KLN3_vec_3d direction;
        bool axis;
        int code;
    } cases[] = {
        // Along x cross y = z the first line lies below the second.
        {2.0, KLN3_vec_3d(0.0, 1.0, 0.0), false, 4},
        {-2.0, KLN3_vec_3d(0.0, 1.0, 0.0), false, 3},
        {0.0, KLN3_vec_3d(0.0, 1.0, 0.0), false, 0},
        // Parallel lines have no side.
        {2.0, KLN3_vec_3d(1.0, 0.0, 0.0), false, 0},
        // A given axis decides the sense: here -z.
        {2.0, KLN3_vec_3d(0.0, 1.0, 0.0), true, 3},
    };
    const KLN3_dir_3d down = normal(g, KLN3_vec_3d(0.0, 0.0, -1.0));
    for (const auto& c : cases) {
        placed_geometry second(1, KLN3_vec_3d(0.0, 0.0, c.z), c.direction);
        auto d = data(0, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
        const KLN3_ddroot r = d->find_ddroot(&first, &second, KLN3_ALIGNMENT_NOT_SPECIFIED,
                                             KLN3_HALF_SPACE_NOT_SPECIFIED, KLN3_HALF_SPACE_NOT_SPECIFIED, nullptr,
                                             nullptr, true, c.axis ? &down : nullptr, false);
        EXPECT_EQ(r.ddroot(), 33 * c.code) << c.z;
    }
    g.g3_unshared()->linear_accuracy = saved_accuracy;
}

TEST_F(ChosenRoots, SymmetryRootsFromTheMirroredDirection)
{
    const KLN3_dir_3d axis = KLN3_dir_3d::z_dir();
    const double tilt = 0.3;
    const struct {
        KLN3_vec_3d d1, d2;
        KLN3_alignment alignment;
        int code;
    } cases[] = {
        // Near the axis on its positive side; the mirror of the second
        // agrees with the first, or opposes it.
        {KLN3_vec_3d(tilt, 0.0, 1.0), KLN3_vec_3d(tilt, 0.0, -1.0), KLN3_ALIGNMENT_NOT_SPECIFIED, 1},
        {KLN3_vec_3d(tilt, 0.0, 1.0), KLN3_vec_3d(-tilt, 0.0, 1.0), KLN3_ALIGNMENT_NOT_SPECIFIED, 2},
        // The alignment decides over the geometry.
        {KLN3_vec_3d(tilt, 0.0, 1.0), KLN3_vec_3d(tilt, 0.0, -1.0), KLN3_ALIGNMENT_ANTI_ALIGN, 2},
        // On the negative side: plus 2; further than 45 degrees: plus 4.
        {KLN3_vec_3d(tilt, 0.0, -1.0), KLN3_vec_3d(tilt, 0.0, 1.0), KLN3_ALIGNMENT_NOT_SPECIFIED, 3},
        {KLN3_vec_3d(1.0, 0.0, tilt), KLN3_vec_3d(1.0, 0.0, -tilt), KLN3_ALIGNMENT_NOT_SPECIFIED, 5},
    };
    for (const auto& c : cases) {
        placed_geometry l1(1, KLN3_vec_3d(0.0, 0.0, 0.0), c.d1);
        placed_geometry l2(1, KLN3_vec_3d(5.0, 0.0, 0.0), c.d2);
        auto d = data(103, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
        const KLN3_ddroot r = d->find_ddroot(&l1, &l2, c.alignment, KLN3_HALF_SPACE_NOT_SPECIFIED,
                                             KLN3_HALF_SPACE_NOT_SPECIFIED, nullptr, nullptr, true, &axis, false);
        EXPECT_EQ(r.ddroot(), c.code) << c.d1.x() << " " << c.d2.x();
        // Circles taken as surfaces have no symmetry root.
        EXPECT_EQ(d->find_ddroot(&l1, &l2, c.alignment, KLN3_HALF_SPACE_NOT_SPECIFIED, KLN3_HALF_SPACE_NOT_SPECIFIED,
                                 nullptr, nullptr, true, &axis, true)
                      .ddroot(),
                  0);
    }
    // A point is always on the first side.
    placed_geometry point(0, KLN3_vec_3d(1.0, 0.0, 0.0));
    placed_geometry other(0, KLN3_vec_3d(-1.0, 0.0, 0.0));
    auto d = data(50, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    EXPECT_EQ(d->find_ddroot(&point, &other, KLN3_ALIGNMENT_NOT_SPECIFIED, KLN3_HALF_SPACE_NOT_SPECIFIED,
                             KLN3_HALF_SPACE_NOT_SPECIFIED, nullptr, nullptr, true, &axis, false)
                  .ddroot(),
              1);
}

TEST_F(ChosenRoots, SurfaceRootsFromTheHostsChoices)
{
    placed_geometry p1(4, KLN3_vec_3d(0.0, 0.0, 0.0));
    placed_geometry p2(4, KLN3_vec_3d(0.0, 0.0, 1.0));
    // Two planes whose orientation contradicts their alignment.
    KLN3_dimension_data conflicting(g, new KLN3_int_dim_tva(g, dt(0), KLN3_ALIGNMENT_ANTI_ALIGN), KLN3_ALIAS_NONE,
                                    KLN3_ALIAS_NONE);
    conflicting.set_surface_root(&p1, &p2, KLN3_SURFACE_ORIENTATION_ALIGN, KLN3_HALF_SPACE_NOT_SPECIFIED,
                                 KLN3_HALF_SPACE_NOT_SPECIFIED);
    EXPECT_FALSE(conflicting.sroot().specified_consistent());
    // The alignment alone gives the orientation of two planes.
    KLN3_dimension_data aligned(g, new KLN3_int_dim_tva(g, dt(0), KLN3_ALIGNMENT_ALIGN), KLN3_ALIAS_NONE,
                                KLN3_ALIAS_NONE);
    aligned.set_surface_root(&p1, &p2, KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED, KLN3_HALF_SPACE_POSITIVE,
                             KLN3_HALF_SPACE_NOT_SPECIFIED);
    EXPECT_TRUE(aligned.sroot().so_specified_align());
    EXPECT_TRUE(aligned.sroot().other_hs_specified_negative());
    EXPECT_TRUE(aligned.sroot().active_gives_way());

    // A tangent sphere on a plane from the anti-aligned side.
    placed_geometry sphere(6, KLN3_vec_3d(0.0, 0.0, 3.0), KLN3_vec_3d(0.0, 0.0, 1.0), 2.0);
    auto tangent = data(7, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    tangent->set_surface_root(&p1, &sphere, KLN3_SURFACE_ORIENTATION_ANTI_ALIGN, KLN3_HALF_SPACE_NOT_SPECIFIED,
                              KLN3_HALF_SPACE_NOT_SPECIFIED);
    EXPECT_EQ(tangent->half_space(true), KLN3_HALF_SPACE_POSITIVE);
    EXPECT_EQ(tangent->half_space(false), KLN3_HALF_SPACE_POSITIVE);
    EXPECT_TRUE(tangent->sroot().tangent());

    // Dimensions that are not distance-like have a quiet root.
    auto angle = data(1, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    angle->set_surface_root(&p1, &p2, KLN3_SURFACE_ORIENTATION_ALIGN, KLN3_HALF_SPACE_POSITIVE,
                            KLN3_HALF_SPACE_POSITIVE);
    EXPECT_TRUE(angle->sroot().active_hs_unknown());
    EXPECT_TRUE(angle->sroot().so_unknown());
}

TEST_F(ChosenRoots, CircleRootsOfTouchingCircles)
{
    const KLN3_vec_3d z(0.0, 0.0, 1.0);
    const struct {
        double distance;
        int code;
    } cases[] = {{4.0, 1}, {2.0, 4}, {1.0, 6}, {3.0, 2}};
    for (const auto& c : cases) {
        placed_geometry small(2, KLN3_vec_3d(0.0, 0.0, 0.0), z, 1.0);
        placed_geometry large(2, KLN3_vec_3d(c.distance, 0.0, 0.0), z, 3.0);
        auto d = data(7, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
        // The points coincide where the circles touch (or anywhere for the
        // intersecting pair).
        const KLN3_vec_3d P(1.0, 0.0, 0.0);
        const KLN3_croot r = d->circle_root(&small, &large, P, P, small.value(), large.value(), z, z, false);
        EXPECT_EQ(r.croot(), c.code) << c.distance;
    }
    // Separate points: the sides of each end and of the centres.
    placed_geometry a(2, KLN3_vec_3d(0.0, 0.0, 0.0), z, 1.0);
    placed_geometry b(2, KLN3_vec_3d(5.0, 0.0, 0.0), z, 1.0);
    auto d = data(0, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    const KLN3_vec_3d P1(1.0, 0.0, 0.0);
    const KLN3_vec_3d P2(4.0, 0.0, 0.0);
    const KLN3_croot near_sides = d->circle_root(&a, &b, P1, P2, a.value(), b.value(), z, z, false);
    // d = unit(P1 - P2) = -x: P1 - C1 = +x against it (2), P2 - C2 = -x along
    // it (1), C1 - C2 = -5x along it (1): 10 + 2 + 3 + 9.
    EXPECT_EQ(near_sides.croot(), 24);
    EXPECT_EQ(d->circle_root(&a, &b, P1, P2, a.value(), b.value(), z, z, true).croot(), 10 + 1 + 6);
    // Whether points satisfy a wanted root.
    EXPECT_EQ(d->equal_roots(P1, P2, a.value(), b.value(), z, z, KLN3_croot(3), true, &a, &b), KLN3_DP_CONSISTENT);
    EXPECT_EQ(d->equal_roots(P1, P2, a.value(), b.value(), z, z, near_sides, true, &a, &b), KLN3_DP_CONSISTENT);
    EXPECT_EQ(d->equal_roots(P1, P2, a.value(), b.value(), z, z, KLN3_croot(17), true, &a, &b), KLN3_DP_REVERSED);
    EXPECT_EQ(d->equal_roots(P1, P2, a.value(), b.value(), z, z, KLN3_croot(14), true, &a, &b), KLN3_DP_OTHER_ROOT);
    // Without a round end there is no circle root.
    placed_geometry p(0, KLN3_vec_3d(0.0, 0.0, 0.0));
    EXPECT_EQ(d->circle_root(&p, &p, P1, P2, P1, P2, z, z, false).croot(), 0);
}

TEST_F(ChosenRoots, PlaneAndRoundRoots)
{
    const KLN3_vec_3d z(0.0, 0.0, 1.0);
    // A sphere of radius 2 centred 5 above the plane: its near point.
    const KLN3_croot above =
        KLN3_pla_and_cyl_or_sph_croot(g, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 3), KLN3_vec_3d(0, 0, 5), z,
                                      KLN3_vec_3d(0, 0, -1), true);
    EXPECT_EQ(above.croot(), 107);
    // Its far point, outside the sphere and on the plane's negative side.
    const KLN3_croot below =
        KLN3_pla_and_cyl_or_sph_croot(g, KLN3_vec_3d(0, 0, 10), KLN3_vec_3d(0, 0, 7), KLN3_vec_3d(0, 0, 5), z,
                                      KLN3_vec_3d(0, 0, 1), false);
    EXPECT_EQ(below.croot(), 102);
    // Touching: the centre's side and the normals decide.
    const KLN3_croot touching =
        KLN3_pla_and_cyl_or_sph_croot(g, KLN3_vec_3d(0, 0, 3), KLN3_vec_3d(0, 0, 3), KLN3_vec_3d(0, 0, 5), z,
                                      KLN3_vec_3d(0, 0, -1), true);
    EXPECT_EQ(touching.croot(), 100 + 1 + 2 + 4);

    // The computed root follows the half spaces of a plane-to-cylinder
    // distance.
    placed_geometry plane(4, KLN3_vec_3d(0.0, 0.0, 0.0));
    placed_geometry cylinder(5, KLN3_vec_3d(0.0, 0.0, 5.0), KLN3_vec_3d(1.0, 0.0, 0.0), 2.0);
    auto d = data(0, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    d->sroot().set_specified_values(KLN3_HALF_SPACE_POSITIVE, KLN3_HALF_SPACE_NEGATIVE,
                                    KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED, false, false);
    KLN3_croot basic;
    basic.set_pla_and_cyl_or_sph_root(true, false, false, true);
    d->set_basic_circle_root(basic);
    bool make_absolute = true;
    d->set_compute_circle_root(&plane, &cylinder, &make_absolute);
    EXPECT_FALSE(make_absolute);
    EXPECT_EQ(d->circle_root().croot(), 100 + 1 + 0 + 4);
    EXPECT_TRUE(d->is_pla_and_cyl_or_sph(KLN3_GT_PLANE, KLN3_GT_CYLINDER));
    EXPECT_FALSE(d->is_pla_and_cyl_or_sph(KLN3_GT_CYLINDER, KLN3_GT_PLANE));
}

}  // namespace

namespace {

TEST(CurveLengthDimensionData, EachTransformCopyReadsItsOwnVariableValue)
{
    switch_system sys;
    KLN3_g3_globals& g = sys.globals;
    test_geometry a(KLN3_GT_SPLINE_CURVE, 0x200);
    test_geometry b(KLN3_GT_SPLINE_CURVE, 0x200);
    KLN3_curve_length_dimension_data d(g, new KLN3_int_dim_tv(g, dt(119), 7.0), &a, &b);
    d.set_jiggle_value(0.5);
    d.set_variable_value(3.0);  // not variable: nothing, and not passed on
    EXPECT_EQ(d.value(), 7.5);
    d.make_variable();
    const struct {
        KLN3_at_status s;
        double x, expected;
    } cases[] = {{KLN3_AT_NORMAL, 1.0, 1.0},
                 {KLN3_AT_JIGGLED, 2.0, 2.0},
                 {KLN3_AT_JIGGLED_DIMENSIONS, 3.0, 3.5},
                 {KLN3_AT_ENQUIRY, 4.0, 4.0}};
    for (const auto& c : cases) {
        KLN3_temp_apply_transforms scope(g, c.s);
        d.set_variable_value(c.x);
        EXPECT_EQ(d.value(), c.expected) << c.s;
    }
    EXPECT_EQ(d.variable_value(1), 4.0);
    EXPECT_EQ(d.variable_value(2), 2.0);
    EXPECT_EQ(d.variable_value(3), 3.0);
    EXPECT_EQ(d.internal()->value(), 7.0);
}

}  // namespace

namespace {

// A spline curve whose control point i lies at (i, 0, 0).
class control_points : public test_geometry {
public:
    control_points() : test_geometry(KLN3_GT_SPLINE_CURVE, 0x200) {}
    KLN3_vec_3d my_control_point(int i, bool) override { return KLN3_vec_3d(i, 0.0, 0.0); }
};

class located_point : public test_geometry {
public:
    explicit located_point(const KLN3_vec_3d& p) : m_p(p) {}
    KLN3_vec_3d point_value() override { return m_p; }
    KLN3_vec_3d line_base_point() override { return m_p; }
    KLN3_vec_3d circle_centre() override { return m_p; }
    KLN3_vec_3d plane_base_point() override { return m_p; }
    KLN3_vec_3d cylinder_centre() override { return m_p; }
    KLN3_vec_3d sphere_centre() override { return m_p; }
    KLN3_vec_3d ellipse_centre() override { return m_p; }

private:
    KLN3_vec_3d m_p;
};

TEST_F(DimensionData, LocksAndReferencesOfTheEndsRecords)
{
    test_geometry a, b;
    KLN3_help_point h(a.g3_globals(), &a, KLN3_ALIAS_NONE);
    h.set_value(KLN3_vec_3d(1.0, 0.0, 0.0));
    KLN3_dimension_data d(g, new KLN3_int_dim_tvhp(a.g3_globals(), dt(0), 1.0, &a, &b, &h, nullptr), &a, &b);
    ASSERT_TRUE(d.help_point_available(true));
    KLN3_dd_help_point* r = d.enquire_help_point(true);
    d.lock_parameters(true, 1);
    EXPECT_EQ(r->lock_first(), 1);
    EXPECT_EQ(r->lock_second(), 0);
    d.lock_parameters(true, 2);
    EXPECT_EQ(r->lock_second(), 1);
    d.unlock_parameters(true, 2);
    EXPECT_EQ(r->lock_first() + r->lock_second(), 0);
    d.lock_u_for_compute(true);
    d.lock_v_for_compute(true);
    EXPECT_EQ(r->compute_lock_first() + r->compute_lock_second(), 2);
    d.unlock_u_for_compute(true);
    EXPECT_EQ(r->compute_lock_first(), 0);
    // A position record never counts as locked.
    EXPECT_FALSE(d.hp_locked(true));
    EXPECT_FALSE(d.hp_unmapped(true));
    d.add_curve_length_ref(&a);
    EXPECT_TRUE(d.hp_unmapped(true));
    EXPECT_FALSE(d.hp_unmapped(false));
    EXPECT_EQ(d.help_parameter(&a), 0.0);
    // The second end has no record: nothing to lock.
    d.lock_parameters(false, 2);
    EXPECT_FALSE(d.help_point_available(false));
}

TEST_F(DimensionData, HelpPointsOfEndsAreBroughtOntoTheirGeometry)
{
    const struct {
        int type;
        KLN3_vec_3d stored, expected;
    } cases[] = {
        {KLN3_GT_SPHERE, KLN3_vec_3d(3.0, 0.0, 4.0), KLN3_vec_3d(1.2, 0.0, 1.6)},
        {KLN3_GT_CYLINDER, KLN3_vec_3d(0.0, 4.0, 7.0), KLN3_vec_3d(0.0, 2.0, 7.0)},
        {KLN3_GT_LINE, KLN3_vec_3d(5.0, 6.0, 7.0), KLN3_vec_3d(0.0, 0.0, 7.0)},
        {KLN3_GT_POINT, KLN3_vec_3d(5.0, 6.0, 7.0), KLN3_vec_3d(0.0, 0.0, 0.0)},
    };
    for (const auto& c : cases) {
        placed_geometry end(c.type, KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_vec_3d(0.0, 0.0, 1.0), 2.0);
        test_geometry other;
        KLN3_help_point given(end.g3_globals(), &end, KLN3_ALIAS_NONE);
        given.set_value(c.stored);
        KLN3_dimension_data d(g, new KLN3_int_dim_tvhp(end.g3_globals(), dt(0), 1.0, &end, &other, &given, nullptr),
                              &end, &other);
        KLN3_help_point h(end.g3_globals(), &end, KLN3_ALIAS_NONE);
        ASSERT_TRUE(KLN3_dm_help_point(&end, &d, true, &h)) << c.type;
        EXPECT_NEAR((h.vector() - c.expected).length(), 0.0, 1e-12) << c.type;
        KLN3_help_point same(end.g3_globals(), &end, KLN3_ALIAS_NONE);
        ASSERT_TRUE(KLN3_dm_same_help_point(&end, &d, true, &same));
        // Points and lines are compared as stored; round ends as projected.
        const bool round = c.type == KLN3_GT_SPHERE || c.type == KLN3_GT_CYLINDER;
        EXPECT_NEAR((same.vector() - (round ? c.expected : c.stored)).length(), 0.0, 1e-12) << c.type;
        // The second end has none: the geometry's value point stands in.
        KLN3_help_point none(end.g3_globals(), &end, KLN3_ALIAS_NONE);
        EXPECT_FALSE(KLN3_dm_help_point(&other, &d, false, &none));
        EXPECT_FALSE(KLN3_dm_same_help_point(&end, &d, false, &none));
        EXPECT_EQ(none.vector().length(), 0.0);
    }
}

// The curve (t, 0, 0) on [0, 1].
class unit_segment : public KLN3_geometry {
public:
    explicit unit_segment(KLN3_g3_globals& g) : KLN3_geometry(g, KLN3_GT_PARAMETRIC_CURVE, 0x80) {}
    KLN3_parametric_type parametric_limits(double* low, double* high) override
    {
        *low = 0.0;
        *high = 1.0;
        return KLN3_PARAMETRIC_BOUNDED;
    }
    double parameter_map_into_range(double t) override { return t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t); }
};

TEST_F(DimensionData, JigglingAnEndsHelpParameter)
{
    switch_system with_switch;
    unit_segment curve(with_switch.globals);
    test_geometry other;
    KLN3_g3_globals& cg = curve.g3_globals();
    KLN3_help_point given(cg, &curve, KLN3_ALIAS_NONE);
    given.set_value(0.25);
    KLN3_dimension_data d(g, new KLN3_int_dim_tvhp(cg, dt(0), 1.0, &curve, &other, &given, nullptr), &curve,
                          &other);
    KLN3_dd_help_point* r = d.enquire_help_point(true);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->is_help_parameter());
    EXPECT_EQ(r->parameter(), 0.25);
    KLN3_set_transform_switch(cg, KLN3_AT_NORMAL);
    ASSERT_TRUE(d.jiggle_help_parameter(true, 1.0, nullptr));
    EXPECT_NEAR(r->parameter(), 0.25 + std::sqrt(cg.resnor()) * 1.23456789, 1e-15);
    // Locked, or without a record: no jiggle.
    d.lock_parameters(true, 1);
    EXPECT_FALSE(d.jiggle_help_parameter(true, 1.0, nullptr));
    EXPECT_FALSE(d.jiggle_help_parameter(false, 1.0, nullptr));
    KLN3_set_transform_switch(cg, KLN3_AT_NONE);
    EXPECT_EQ(r->parameter(), 0.25);
}

TEST_F(DimensionData, SplineControlPointDistances)
{
    KLN3_dimension_data d(g, new KLN3_int_dim_tv(g, dt(115), 0.0), KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    control_points spline;
    located_point p(KLN3_vec_3d(3.0, 4.0, 0.0));
    double out = -1.0;
    EXPECT_TRUE(d.measured_spline_cp_coi(&out, &spline, &p, 0));
    EXPECT_EQ(out, 5.0);
    EXPECT_TRUE(d.measured_spline_cp_coi(&out, &p, &spline, 3));
    EXPECT_EQ(out, 4.0);
}

}  // namespace
