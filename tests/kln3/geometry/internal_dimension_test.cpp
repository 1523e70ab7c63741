#include "kln3/geometry/internal_dimension.h"

#include <gtest/gtest.h>

#include <memory>

#include "kln3/geometry/dimension_data.h"

#include "dimension_fakes.h"

namespace {

dimension_type dt(int t) { return static_cast<dimension_type>(t); }

// The interface with nothing overridden but copy().
class bare_dimension : public KLN3_internal_dimension {
public:
    explicit bare_dimension(KLN3_g3_globals& g) : KLN3_internal_dimension(g) {}
    KLN3_internal_dimension* copy() const override { return new bare_dimension(*this); }
};

struct InternalDimension : ::testing::Test {
    test_system sys;
    KLN3_g3_globals& g = sys.globals;
};

TEST_F(InternalDimension, TheBareInterfaceAnswersThatThereIsNoSuchProperty)
{
    bare_dimension d(g);
    EXPECT_EQ(d.type(), 0);
    EXPECT_EQ(d.value(), 0.0);
    EXPECT_FALSE(d.has_type());
    EXPECT_EQ(d.dimension_rigid(), KLN3_DIMENSION_RIGID);
    EXPECT_EQ(d.tan_alignment(), KLN3_TAN_ALIGNMENT_FREE);
    EXPECT_EQ(d.spline_cp_index(), -1);
    EXPECT_EQ(d.multiplier_vec().size(), 0);
    EXPECT_EQ(d.help_vector(true).length(), 0.0);
    EXPECT_EQ(d.parameter_value(nullptr), 0.0);
    EXPECT_FALSE(d.persistent());
    EXPECT_EQ(d.alias_type_of(true, nullptr), KLN3_ALIAS_CENTRE);

    // Only a typed, valued record is non-rigid.
    EXPECT_EQ(KLN3_int_dim_tv(g, dt(0), 1.0).dimension_rigid(), KLN3_DIMENSION_NON_RIGID);
}

TEST_F(InternalDimension, DefaultAliasTypesFollowTheDimensionType)
{
    test_geometry torus(KLN3_GT_TORUS, 0x2000), cylinder(KLN3_GT_CYLINDER, 0x10);
    test_geometry ellipse(KLN3_GT_ELLIPSE, 0x100), plane(KLN3_GT_PLANE, 0x8);
    struct {
        int type;
        KLN3_geometry* geometry;
        KLN3_alias_type expected;
    } cases[] = {
        {53, &torus, KLN3_ALIAS_RIGID},  {53, &cylinder, KLN3_ALIAS_NONE}, {0, &plane, KLN3_ALIAS_CENTRE},
        {100, &ellipse, KLN3_ALIAS_NONE}, {100, &plane, KLN3_ALIAS_CENTRE}, {6, &plane, KLN3_ALIAS_NONE},
        {2, &plane, KLN3_ALIAS_CENTRE},  {25, &plane, KLN3_ALIAS_NONE},    {101, &plane, KLN3_ALIAS_CENTRE},
        {102, &plane, KLN3_ALIAS_NONE},  {111, &plane, KLN3_ALIAS_NONE},   {112, &plane, KLN3_ALIAS_CENTRE},
        {113, &plane, KLN3_ALIAS_NONE},  {116, &plane, KLN3_ALIAS_CENTRE}, {118, &plane, KLN3_ALIAS_NONE},
        {128, &plane, KLN3_ALIAS_CENTRE}, {132, &plane, KLN3_ALIAS_NONE},  {133, &plane, KLN3_ALIAS_CENTRE},
    };
    for (const auto& c : cases) {
        KLN3_int_dim_tv d(g, dt(c.type), 0.0);
        EXPECT_EQ(d.alias_type_of(true, c.geometry), c.expected) << "type " << c.type;
    }
}

TEST_F(InternalDimension, CopiesKeepTheContextAndThePersistentFlag)
{
    KLN3_int_dim_tv d(g, dt(3), 2.5);
    d.set_persistent();
    std::unique_ptr<KLN3_internal_dimension> copy(d.copy());
    EXPECT_TRUE(copy->persistent());
    EXPECT_EQ(&copy->g3_globals(), &g);
    EXPECT_EQ(copy->type(), 3);
    EXPECT_EQ(copy->value(), 2.5);
    copy->set_value(4.0);
    EXPECT_EQ(d.value(), 2.5);

    KLN3_int_dim_tv other(g, dt(1), 0.0);
    other = d;
    EXPECT_TRUE(other.persistent());
    EXPECT_EQ(other.type(), 3);
}

TEST_F(InternalDimension, PatternMultipliersAreCopiedNotShared)
{
    KLN3_multiplier_vector m(20);
    for (int i = 0; i < 20; ++i)
        m[i] = i * i;
    auto source = std::make_unique<KLN3_int_dim_pat>(g, dt(62), m);
    std::unique_ptr<KLN3_internal_dimension> copy(source->copy());
    KLN3_int_dim_pat assigned(g, dt(62), 1);
    assigned = *source;
    source.reset();
    ASSERT_EQ(copy->n_multiplier(), 20);
    EXPECT_EQ(copy->multiplier(19), 361);
    EXPECT_EQ(copy->multiplier_vec()[7], 49);
    EXPECT_EQ(assigned.multiplier(18), 324);

    const KLN3_int_dim_pat single(g, dt(62), 3);
    EXPECT_EQ(single.n_multiplier(), 1);
    EXPECT_EQ(single.multiplier(0), 3);
    EXPECT_EQ(single.value(), 0.0);
}

TEST_F(InternalDimension, ContactCopiesStayContacts)
{
    test_geometry a, b;
    const KLN3_rnv_dim_tvhp contact(g, dt(0), 7.5, &a, &b, nullptr, nullptr);
    std::unique_ptr<KLN3_internal_dimension> copy(contact.copy());
    EXPECT_TRUE(copy->contact_constraint());
    EXPECT_TRUE(copy->tvhp());
    EXPECT_EQ(copy->type(), 0);
    EXPECT_EQ(copy->value(), 7.5);
    EXPECT_EQ(copy->geom2(), &b);
    EXPECT_EQ(copy->alias_type_of(true, &a), KLN3_ALIAS_NONE);

    const KLN3_rnv_dim_tv plain(g, dt(1), 0.5);
    std::unique_ptr<KLN3_internal_dimension> plain_copy(plain.copy());
    EXPECT_TRUE(plain_copy->contact_constraint());
    EXPECT_FALSE(plain_copy->tvhp());
    EXPECT_EQ(plain_copy->dimension_rigid(), KLN3_DIMENSION_NON_RIGID);

    const KLN3_int_dim_ert ert(g, dt(57), true);
    std::unique_ptr<KLN3_internal_dimension> ert_copy(ert.copy());
    EXPECT_TRUE(ert_copy->defines_relative_transform());
    EXPECT_FALSE(ert_copy->contact_constraint());
}

TEST_F(InternalDimension, HelpPointRecordsAreCountedPerEnd)
{
    test_geometry a, b;
    contact_with_records d(g, 1.0, &a, &b);
    EXPECT_EQ(d.n_help_points(), 0);
    EXPECT_TRUE(d.has_help_data());
    auto* second = new fake_record(g, nullptr);
    d.set_help_point_record(false, second);
    EXPECT_EQ(d.n_help_points(), 1);
    EXPECT_FALSE(d.help_point_available(true));
    EXPECT_TRUE(d.help_point_available(false));
    EXPECT_EQ(d.enquire_help_point(true), nullptr);
    EXPECT_EQ(d.enquire_help_point(false), second);
    // An end without a record answers as having no help point.
    EXPECT_EQ(d.help_vector(true).length(), 0.0);
    KLN3_help_vector h(g);
    EXPECT_FALSE(d.enquire_help_point(true, &h));
}

TEST_F(InternalDimension, GeometryQuestionsGoToTheFirstMatchingEnd)
{
    // Both ends on one host geometry, seen through two geometry objects.
    test_geometry a, b, elsewhere;
    a.set_external_pointer(host(1));
    b.set_external_pointer(host(1));
    elsewhere.set_external_pointer(host(2));
    contact_with_records d(g, 1.0, &a, &b);
    auto* r1 = new fake_record(g, nullptr);
    auto* r2 = new fake_record(g, nullptr);
    r1->t = 0.25;
    r2->t = 0.75;
    d.set_help_point_record(true, r1);
    d.set_help_point_record(false, r2);

    d.add_curve_length_ref(&b);
    EXPECT_EQ(r1->curve_length_refs(), 1);
    EXPECT_EQ(r2->curve_length_refs(), 1);

    double t = 0.0;
    bool mapped = false;
    EXPECT_TRUE(d.help_parameter(&b, &t, nullptr, &mapped));
    EXPECT_EQ(t, 0.25);
    EXPECT_TRUE(mapped);
    EXPECT_FALSE(d.help_parameter(&elsewhere, &t, nullptr, nullptr));
    EXPECT_EQ(d.parameter_value(&elsewhere), 0.0);

    d.remove_curve_length_ref(&a);
    EXPECT_EQ(r1->curve_length_refs(), 0);
    EXPECT_EQ(d.parameter_value(&a), 0.25);

    // A record of the wrong kind does not answer for a parameter.
    auto* uv = new fake_record(g, nullptr, false, true);
    uv->u = 0.5;
    uv->v = 0.125;
    d.set_help_point_record(true, uv);
    EXPECT_EQ(d.parameter_value(&a), 0.75);
    double u = 0.0, v = 0.0;
    EXPECT_TRUE(d.help_uv_parameters(&a, &u, &v, &elsewhere));
    EXPECT_EQ(v, 0.125);
    EXPECT_EQ(uv->last_frame, &elsewhere);
}

TEST_F(InternalDimension, BareGeometriesAreNotTheSameGeometry)
{
    test_geometry a, b, c;
    contact_with_records d(g, 1.0, &a, &b);
    auto* r1 = new fake_record(g, nullptr);
    d.set_help_point_record(true, r1);
    double t = 0.0;
    EXPECT_FALSE(d.help_parameter(&c, &t, nullptr, nullptr));
    EXPECT_TRUE(d.help_parameter(&a, &t, nullptr, nullptr));
}

TEST_F(InternalDimension, SettersAndUpkeepReachThePresentRecords)
{
    test_geometry a, b;
    contact_with_records d(g, 1.0, &a, &b);
    auto* r1 = new fake_record(g, nullptr);
    d.set_help_point_record(true, r1);

    d.set_help_vector(true, KLN3_vec_3d(1.0, 2.0, 3.0));
    EXPECT_EQ(r1->position.y(), 2.0);
    EXPECT_EQ(r1->last_frame, &a);
    d.update_help_point(KLN3_vec_3d(4.0, 5.0, 6.0), &b, true);
    EXPECT_EQ(r1->position.x(), 4.0);
    EXPECT_EQ(r1->last_frame, nullptr);
    KLN3_help_vector h(g);
    d.set_help_point(true, &h, false);
    EXPECT_EQ(r1->last_frame, &a);
    d.set_help_point(true, &h, true);
    EXPECT_EQ(r1->last_frame, nullptr);
    d.set_help_parameter(true, 0.5);
    EXPECT_EQ(r1->t, 0.5);
    d.set_help_uv_parameters(true, 1.0, 1.0, &b);  // not a surface record
    EXPECT_EQ(r1->u, 0.0);
    d.set_help_vector(false, KLN3_vec_3d(9.0, 9.0, 9.0));  // no record: skipped

    r1->set_compute_lock_first(1);
    r1->set_compute_lock_second(1);
    d.reset_help_points();
    EXPECT_EQ(r1->compute_resets, 1);
    EXPECT_EQ(r1->locks_at_compute_reset, 0);
    d.init();
    d.re_init();
    d.reset_help_for_resolve(&b);
    d.reset_help_for_resolve(&a);
    EXPECT_EQ(r1->resolve_resets, 3);
    d.output();
    EXPECT_EQ(r1->commits, 1);
    d.toggle_with_start();
    d.toggle_with_inter();
    d.set_at_identity();
    d.set_inter_from_current();
    d.reset_all_transforms();
    d.use_dynamic_undo();
    EXPECT_EQ(r1->undo_steps, 6);
}

TEST_F(InternalDimension, EnquiringGivesTheHelpPointTheRecordsCurveLengthReference)
{
    test_geometry a, b;
    contact_with_records d(g, 1.0, &a, &b);
    auto* r1 = new fake_record(g, nullptr);
    r1->position = KLN3_vec_3d(1.0, 1.0, 1.0);
    r1->add_curve_length_ref();
    r1->add_curve_length_ref();
    d.set_help_point_record(true, r1);
    KLN3_help_vector h(g);
    ASSERT_TRUE(d.enquire_help_point(true, &h));
    EXPECT_TRUE(r1->written_unmapped);
    EXPECT_TRUE(h.unmapped());
    EXPECT_EQ(h.vector().x(), 1.0);
    // A help point that already has a reference gains no second one.
    EXPECT_TRUE(d.enquire_help_point(true, &h));
    h.remove_curve_length_ref();
    EXPECT_FALSE(h.unmapped());
}

TEST_F(InternalDimension, CopiesNeverShareHelpPointRecords)
{
    test_geometry a, b;
    int deleted = 0;
    {
        contact_with_records d(g, 1.0, &a, &b);
        d.set_help_point_record(true, new fake_record(g, &deleted));
        d.set_help_point_record(false, new fake_record(g, &deleted));
        std::unique_ptr<KLN3_internal_dimension> copy(d.copy());
        EXPECT_NE(copy->enquire_help_point(true), d.enquire_help_point(true));
        EXPECT_NE(copy->enquire_help_point(false), d.enquire_help_point(false));
        EXPECT_TRUE(copy->contact_constraint());
        // Replacing a record deletes the one before.
        d.set_help_point_record(true, nullptr);
        EXPECT_EQ(deleted, 1);
    }
    EXPECT_EQ(deleted, 2);
}

TEST_F(InternalDimension, AlignmentAndRigidityParts)
{
    const KLN3_int_dim_tva tva(g, dt(4), KLN3_ALIGNMENT_ANTI_ALIGN);
    EXPECT_EQ(tva.value(), 0.0);
    EXPECT_TRUE(tva.has_alignment());
    EXPECT_EQ(tva.alignment(), KLN3_ALIGNMENT_ANTI_ALIGN);
    EXPECT_EQ(tva.dimension_rigid(), KLN3_DIMENSION_NON_RIGID);
    std::unique_ptr<KLN3_internal_dimension> tva_copy(tva.copy());
    EXPECT_EQ(tva_copy->alignment(), KLN3_ALIGNMENT_ANTI_ALIGN);
    EXPECT_EQ(tva_copy->type(), 4);

    for (KLN3_d_rigidity r : {KLN3_DIMENSION_NON_RIGID, KLN3_DIMENSION_RIGID}) {
        const KLN3_int_dim_tvr tvr(g, dt(0), 3.0, r);
        EXPECT_EQ(tvr.dimension_rigid(), r);
        EXPECT_FALSE(tvr.has_alignment());
        std::unique_ptr<KLN3_internal_dimension> copy(tvr.copy());
        EXPECT_EQ(copy->dimension_rigid(), r);
        EXPECT_EQ(copy->value(), 3.0);
    }
}

TEST_F(InternalDimension, BorrowedHelpDataIsSharedAndOutlivesItsBorrowers)
{
    test_geometry a, b;
    auto* owner = new contact_with_records(g, 1.0, &a, &b);
    auto* r2 = new fake_record(g, nullptr);
    r2->position = KLN3_vec_3d(0.0, 0.0, 8.0);
    owner->set_help_point_record(false, r2);
    KLN3_dimension_data data(g, owner, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);

    auto tvp = std::make_unique<KLN3_int_dim_tvp>(dt(7), 0.5, &data);
    EXPECT_EQ(&tvp->g3_globals(), &data.g3_globals());
    EXPECT_TRUE(tvp->has_help_data());
    EXPECT_EQ(tvp->help_data(), &data);
    EXPECT_EQ(tvp->n_help_points(), 1);
    EXPECT_TRUE(tvp->help_point_available(false));
    EXPECT_EQ(tvp->enquire_help_point(false), r2);
    EXPECT_EQ(tvp->help_vector(false).z(), 8.0);
    tvp->set_help_vector(false, KLN3_vec_3d(0.0, 1.0, 0.0));
    EXPECT_EQ(r2->position.y(), 1.0);
    EXPECT_EQ(tvp->dimension_rigid(), KLN3_DIMENSION_NON_RIGID);

    std::unique_ptr<KLN3_internal_dimension> copy(tvp->copy());
    EXPECT_EQ(copy->help_data(), &data);
    tvp.reset();
    copy.reset();
    // The borrowed data and its records are intact.
    EXPECT_EQ(data.n_help_points(), 1);
    EXPECT_EQ(data.enquire_help_point(false), r2);
}

TEST_F(InternalDimension, AliasPartAnswersWhateverTheGeometry)
{
    test_geometry a, b;
    KLN3_dimension_data data(g, new contact_with_records(g, 1.0, &a, &b), KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    const KLN3_int_dim_tvlp d(dt(6), &data, KLN3_ALIAS_PLANE, KLN3_ALIAS_DIRECTION);
    KLN3_int_dim_tvlp copy(d);
    for (KLN3_geometry* geometry : {static_cast<KLN3_geometry*>(&a), static_cast<KLN3_geometry*>(&b),
                                    static_cast<KLN3_geometry*>(nullptr)}) {
        EXPECT_EQ(copy.alias_type_of(true, geometry), KLN3_ALIAS_PLANE);
        EXPECT_EQ(copy.alias_type_of(false, geometry), KLN3_ALIAS_DIRECTION);
    }
    EXPECT_EQ(copy.value(), 0.0);
    EXPECT_EQ(copy.type(), 6);
    EXPECT_EQ(copy.help_data(), &data);
}

} // namespace

namespace {

KLN3_g_node* axis_node(int i) { return reinterpret_cast<KLN3_g_node*>(0x500 + 16 * i); }

TEST_F(InternalDimension, HalfSpacePartsAnswerForTheirEnd)
{
    struct case_t {
        KLN3_ihalf_space h;
        KLN3_half_space first, second;
    } cases[] = {
        {KLN3_IHS_NONE, KLN3_HALF_SPACE_NOT_SPECIFIED, KLN3_HALF_SPACE_NOT_SPECIFIED},
        {KLN3_IHS_FIRST_POSITIVE, KLN3_HALF_SPACE_POSITIVE, KLN3_HALF_SPACE_NOT_SPECIFIED},
        {KLN3_IHS_FIRST_NEGATIVE, KLN3_HALF_SPACE_NEGATIVE, KLN3_HALF_SPACE_NOT_SPECIFIED},
        {KLN3_IHS_SECOND_POSITIVE, KLN3_HALF_SPACE_NOT_SPECIFIED, KLN3_HALF_SPACE_POSITIVE},
        {KLN3_IHS_SECOND_NEGATIVE, KLN3_HALF_SPACE_NOT_SPECIFIED, KLN3_HALF_SPACE_NEGATIVE},
    };
    for (const case_t& c : cases) {
        KLN3_int_dim_tvah d(g, dt(0), 2.0, KLN3_ALIGNMENT_ANTI_ALIGN, c.h);
        std::unique_ptr<KLN3_internal_dimension> copy(d.copy());
        EXPECT_EQ(copy->half_space(), c.h);
        EXPECT_EQ(copy->cached_raw_half_space(nullptr, true), c.first) << c.h;
        EXPECT_EQ(copy->cached_raw_half_space(nullptr, false), c.second) << c.h;
        EXPECT_EQ(copy->alignment(), KLN3_ALIGNMENT_ANTI_ALIGN);
        EXPECT_EQ(copy->value(), 2.0);
        // The raw half space is not the internal one.
        EXPECT_EQ(copy->raw_half_space(true), KLN3_HALF_SPACE_NOT_SPECIFIED);
    }

    KLN3_int_dim_tvahhl both(g, dt(0), 1.0, KLN3_ALIGNMENT_ALIGN, KLN3_HALF_SPACE_NEGATIVE, KLN3_HALF_SPACE_POSITIVE,
                             KLN3_ALIAS_PLANE, KLN3_ALIAS_NONE);
    std::unique_ptr<KLN3_internal_dimension> copy(both.copy());
    EXPECT_EQ(copy->cached_raw_half_space(nullptr, true), KLN3_HALF_SPACE_NEGATIVE);
    EXPECT_EQ(copy->cached_raw_half_space(nullptr, false), KLN3_HALF_SPACE_POSITIVE);
    EXPECT_EQ(copy->half_space(), KLN3_IHS_NONE);
    EXPECT_EQ(copy->alias_type_of(true, nullptr), KLN3_ALIAS_PLANE);
    EXPECT_EQ(copy->alias_type_of(false, nullptr), KLN3_ALIAS_NONE);
    EXPECT_TRUE(copy->has_alignment());
    EXPECT_EQ(copy->dimension_rigid(), KLN3_DIMENSION_NON_RIGID);

    KLN3_int_dim_tvlhhr rigid(g, dt(0), 3.0, KLN3_ALIAS_CENTRE, KLN3_ALIAS_PLANE, KLN3_HALF_SPACE_POSITIVE,
                              KLN3_HALF_SPACE_NOT_SPECIFIED, KLN3_DIMENSION_RIGID);
    EXPECT_EQ(rigid.dimension_rigid(), KLN3_DIMENSION_RIGID);
    EXPECT_EQ(rigid.cached_raw_half_space(nullptr, true), KLN3_HALF_SPACE_POSITIVE);
    EXPECT_EQ(rigid.alias_type_of(false, nullptr), KLN3_ALIAS_PLANE);
}

TEST_F(InternalDimension, KindsBetweenTwoGeometries)
{
    test_geometry a(KLN3_GT_PLANE, 0x8);
    test_geometry b(KLN3_GT_CYLINDER, 0x10);
    KLN3_int_dim_tval aligned(dt(4), KLN3_ALIGNMENT_ALIGN, KLN3_ALIAS_DIRECTION, KLN3_ALIAS_CENTRE, &a, &b);
    EXPECT_EQ(&aligned.g3_globals(), &a.g3_globals());
    EXPECT_EQ(aligned.value(), 0.0);
    EXPECT_EQ(aligned.type(), 4);
    EXPECT_EQ(aligned.geom1(), &a);
    EXPECT_EQ(aligned.geom2(), &b);
    EXPECT_EQ(aligned.alias_type_of(true, &a), KLN3_ALIAS_DIRECTION);
    EXPECT_EQ(aligned.alignment(), KLN3_ALIGNMENT_ALIGN);

    KLN3_int_dim_tvl valued(dt(0), 4.5, KLN3_ALIAS_PLANE, KLN3_ALIAS_CENTRE, &a, &b);
    std::unique_ptr<KLN3_internal_dimension> copy(valued.copy());
    EXPECT_EQ(copy->value(), 4.5);
    EXPECT_EQ(copy->geom2(), &b);
    EXPECT_EQ(copy->alias_type_of(false, &b), KLN3_ALIAS_CENTRE);
    EXPECT_FALSE(copy->has_alignment());

    KLN3_int_dim_tvsol oriented(dt(7), KLN3_SURFACE_ORIENTATION_ANTI_ALIGN, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE, &a, &b);
    std::unique_ptr<KLN3_internal_dimension> oc(oriented.copy());
    EXPECT_TRUE(oc->has_surface_orientation());
    EXPECT_EQ(oc->surface_orientation(), KLN3_SURFACE_ORIENTATION_ANTI_ALIGN);
    EXPECT_EQ(oc->geom1(), &a);

    KLN3_int_dim_tvso plain(g, dt(0), KLN3_SURFACE_ORIENTATION_ALIGN);
    EXPECT_EQ(plain.surface_orientation(), KLN3_SURFACE_ORIENTATION_ALIGN);
    EXPECT_EQ(plain.geom1(), nullptr);

    // Between the planes of the two geometries, whatever they are.
    KLN3_int_dim_tvpl planes(g, dt(0), 1.0);
    std::unique_ptr<KLN3_internal_dimension> pc(planes.copy());
    EXPECT_EQ(pc->alias_type_of(true, &b), KLN3_ALIAS_PLANE);
    EXPECT_EQ(pc->alias_type_of(false, nullptr), KLN3_ALIAS_PLANE);

    // A control-point coincidence is of type 115 and keeps its index.
    KLN3_int_dim_cp cp(&a, &b, 7);
    cp.set_persistent();
    std::unique_ptr<KLN3_internal_dimension> cpc(cp.copy());
    EXPECT_EQ(cpc->type(), 115);
    EXPECT_EQ(cpc->spline_cp_index(), 7);
    EXPECT_EQ(cpc->geom1(), &a);
    EXPECT_TRUE(cpc->persistent());
    EXPECT_FALSE(cpc->has_value());
}

TEST_F(InternalDimension, AngleAxisParts)
{
    KLN3_int_dim_x x(g, axis_node(1));
    EXPECT_TRUE(x.has_angle_axis());
    EXPECT_EQ(x.angle_axis(), axis_node(1));
    std::unique_ptr<KLN3_internal_dimension> copy(x.copy());
    EXPECT_EQ(copy->angle_axis(), axis_node(1));
    EXPECT_FALSE(copy->has_value());
}

}  // namespace

namespace {

// A help point holding a position on geometry g.
std::unique_ptr<KLN3_help_point> position_on(KLN3_g3_globals& g, KLN3_geometry* geometry, const KLN3_vec_3d& p)
{
    auto h = std::make_unique<KLN3_help_point>(g, geometry, KLN3_ALIAS_NONE);
    h->set_value(p);
    return h;
}

bool same(const KLN3_vec_3d& a, const KLN3_vec_3d& b) { return a.x() == b.x() && a.y() == b.y() && a.z() == b.z(); }

TEST_F(InternalDimension, OwnedHelpPointsWithAliasesAndAlignments)
{
    test_geometry a(KLN3_GT_POINT, 0x1);
    test_geometry b(KLN3_GT_PLANE, 0x8);
    auto h2 = position_on(a.g3_globals(), &b, KLN3_vec_3d(1.0, 2.0, 0.0));
    KLN3_int_dim_tvhpl d(dt(0), 2.0, &a, &b, KLN3_ALIAS_CENTRE, KLN3_ALIAS_PLANE, nullptr, h2.get());
    EXPECT_TRUE(d.tvhp());
    EXPECT_EQ(d.alias_type_of(true, &a), KLN3_ALIAS_CENTRE);
    EXPECT_EQ(d.alias_type_of(false, &b), KLN3_ALIAS_PLANE);
    EXPECT_EQ(d.n_help_points(), 1);
    EXPECT_FALSE(d.help_point_available(true));
    EXPECT_EQ(d.enquire_help_point(true), nullptr);
    ASSERT_TRUE(d.help_point_available(false));
    EXPECT_TRUE(same(d.help_vector(false), KLN3_vec_3d(1.0, 2.0, 0.0)));
    EXPECT_TRUE(same(d.help_vector(true), KLN3_vec_3d(0.0, 0.0, 0.0)));

    // Copies own records of their own with the same values.
    std::unique_ptr<KLN3_internal_dimension> copy(d.copy());
    ASSERT_NE(copy->enquire_help_point(false), nullptr);
    EXPECT_NE(copy->enquire_help_point(false), d.enquire_help_point(false));
    EXPECT_TRUE(same(copy->help_vector(false), KLN3_vec_3d(1.0, 2.0, 0.0)));
    EXPECT_EQ(copy->alias_type_of(false, &b), KLN3_ALIAS_PLANE);

    KLN3_int_dim_tvhpa aligned(dt(4), 0.0, &a, &b, nullptr, h2.get(), KLN3_ALIGNMENT_ANTI_ALIGN);
    EXPECT_EQ(aligned.alignment(), KLN3_ALIGNMENT_ANTI_ALIGN);
    EXPECT_FALSE(aligned.tvhp());
    EXPECT_TRUE(aligned.has_help_data());
    EXPECT_EQ(aligned.alias_type_of(true, &a), KLN3_ALIAS_NONE);
    std::unique_ptr<KLN3_internal_dimension> aligned_copy(aligned.copy());
    EXPECT_EQ(aligned_copy->alignment(), KLN3_ALIGNMENT_ANTI_ALIGN);
    EXPECT_EQ(aligned_copy->n_help_points(), 1);
}

TEST_F(InternalDimension, LinkedHelpPoints)
{
    test_geometry a(KLN3_GT_POINT, 0x1);
    test_geometry b(KLN3_GT_POINT, 0x1);
    KLN3_dimension_data linked(g, new KLN3_int_dim_tv(g, dt(0), 1.0), KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    auto h1 = position_on(a.g3_globals(), &a, KLN3_vec_3d(3.0, 0.0, 0.0));
    KLN3_int_dim_tvhprl d(dt(0), 1.0, &a, KLN3_ALIAS_NONE, true, h1.get(), &b, KLN3_ALIAS_CENTRE, false, nullptr,
                          &linked);
    EXPECT_EQ(d.hprl(), &d);
    EXPECT_EQ(d.linked_data(), &linked);
    EXPECT_TRUE(d.linked(true));
    EXPECT_FALSE(d.linked(false));
    EXPECT_EQ(d.alias_type_of(false, &b), KLN3_ALIAS_CENTRE);
    // A position record keeps its position through the reset.
    d.reset_help_points();
    EXPECT_TRUE(same(d.help_vector(true), KLN3_vec_3d(3.0, 0.0, 0.0)));
    std::unique_ptr<KLN3_internal_dimension> copy(d.copy());
    ASSERT_NE(copy->hprl(), nullptr);
    EXPECT_NE(copy->hprl(), d.hprl());
    EXPECT_EQ(copy->value(), 1.0);
}

TEST_F(InternalDimension, HelpPointsBorrowedFromTwoDimensions)
{
    test_geometry a(KLN3_GT_POINT, 0x1);
    test_geometry b(KLN3_GT_POINT, 0x1);
    auto on_b = position_on(a.g3_globals(), &b, KLN3_vec_3d(0.0, 4.0, 0.0));
    // The first borrowed data has a help point at its second end only.
    KLN3_dimension_data d1(g, new KLN3_int_dim_tvhp(a.g3_globals(), dt(0), 1.0, &a, &b, nullptr, on_b.get()),
                           KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    KLN3_dimension_data d2(g, new KLN3_int_dim_tv(g, dt(0), 1.0), KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    KLN3_int_dim_tvpp pp(dt(0), 1.0, &a, &b, &d1, &d2, false, true);
    EXPECT_EQ(pp.n_help_points(), 1);
    EXPECT_TRUE(pp.help_point_available(true));
    EXPECT_FALSE(pp.help_point_available(false));
    EXPECT_TRUE(same(pp.help_vector(true), KLN3_vec_3d(0.0, 4.0, 0.0)));
    EXPECT_EQ(pp.enquire_help_point(true), d1.enquire_help_point(false));
    EXPECT_EQ(pp.help_data(), &d1);
    EXPECT_TRUE(pp.has_help_data());
    std::unique_ptr<KLN3_internal_dimension> copy(pp.copy());
    EXPECT_EQ(copy->enquire_help_point(true), d1.enquire_help_point(false));
}

TEST_F(InternalDimension, CopyDimensionsAnswerFromTheirData)
{
    test_geometry a(KLN3_GT_POINT, 0x1);
    test_geometry b(KLN3_GT_PLANE, 0x8);
    test_geometry c(KLN3_GT_POINT, 0x1);
    KLN3_dimension_data data(g, new KLN3_int_dim_pat(g, dt(16), 3), KLN3_ALIAS_CENTRE, KLN3_ALIAS_PLANE);
    KLN3_copy_dimension copy(&data, &c, &b);
    EXPECT_TRUE(copy.a_copy_dimension());
    EXPECT_EQ(copy.copy_dimension(), &copy);
    EXPECT_TRUE(copy.has_type());
    EXPECT_EQ(copy.type(), 16);
    EXPECT_FALSE(copy.has_value());
    EXPECT_EQ(copy.value(), 0.0);
    EXPECT_EQ(copy.geom1(), &c);
    EXPECT_EQ(copy.alias_type_of(false, &a), KLN3_ALIAS_PLANE);
    EXPECT_EQ(copy.n_multiplier(), 1);
    EXPECT_EQ(copy.multiplier(0), 3);
    EXPECT_EQ(copy.half_space(), KLN3_IHS_NONE);
    EXPECT_TRUE(copy.has_help_data());
    EXPECT_EQ(copy.help_data(), &data);
    // A variable dimension passes its value through.
    data.make_variable();
    EXPECT_TRUE(copy.has_value());
    std::unique_ptr<KLN3_internal_dimension> again(copy.copy());
    EXPECT_EQ(again->geom2(), &b);
    EXPECT_TRUE(again->a_copy_dimension());
}

}  // namespace
