#include "kln3/geometry/dimension_data.h"

#include <gtest/gtest.h>

#include "dimension_fakes.h"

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
