#include "kln3/place/bond_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/internal_dimension.h"

#include "kln3/base/geometry_fakes.h"

namespace {

dimension_type dt(int t) { return static_cast<dimension_type>(t); }

// An internal dimension whose tangent alignment the test chooses.
class aligned_dimension : public KLN3_int_dim_tv {
public:
    aligned_dimension(KLN3_g3_globals& g, int t, KLN3_tan_alignment a)
        : KLN3_internal_dimension(g), KLN3_int_dim_tv(g, dt(t), 1.0), m_alignment(a)
    {
    }
    KLN3_tan_alignment tan_alignment() const override { return m_alignment; }
    KLN3_internal_dimension* copy() const override { return new aligned_dimension(*this); }

private:
    KLN3_tan_alignment m_alignment;
};

class BondData : public ::testing::Test {
protected:
    geometry_system sys;
    KLN3_g3_globals& g = sys.globals;
};

TEST_F(BondData, FreshBond)
{
    KLN3_bond_data b;
    EXPECT_EQ(b.daxis(), nullptr);  // although the axis storage holds z
    EXPECT_FALSE(b.tangent_alignment_fixed());
    EXPECT_FALSE(b.tangent_alignment_equal());
    EXPECT_EQ(b.applies_to(), KLN3_GT_UNKNOWN);
    EXPECT_EQ(b.to(), KLN3_ALIAS_NONE);
    EXPECT_TRUE(b.ord());
    EXPECT_EQ(b.n_constraints(), -1);
    EXPECT_EQ(b.spline_cp_index(), -1);
    EXPECT_EQ(b.droot().value(), 0);
    EXPECT_EQ(b.circle_root().croot(), 0);
    EXPECT_TRUE(std::isnan(b.conversion_plane().base_point().x()));
    EXPECT_EQ(b.offset().length(), 0.0);
    EXPECT_EQ(b.pgeo(), nullptr);
    b.load_effective_value(3.0);
    b.load_circum_value(7.0);
    b.use_circum_value();
    EXPECT_EQ(b.value(), 7.0);
    b.use_effective_value();
    EXPECT_EQ(b.value(), 3.0);
    KLN3_bond_data other;
    EXPECT_FALSE(b.rigid_set_partner(&other));  // both without a rigid set
    auto* set = reinterpret_cast<KLN3_set_g_node*>(&other);
    b.load_set_split(set);
    EXPECT_FALSE(b.rigid_set_partner(&other));
    other.load_set_split(set);
    EXPECT_TRUE(b.rigid_set_partner(&other));
}

TEST_F(BondData, DimensionTypeAndItsReplacement)
{
    KLN3_bond_data b;
    b.load_dtype(dt(0));
    b.replace_dtype(dt(7));
    EXPECT_EQ(b.dtype(), 7);
    EXPECT_EQ(b.original_dtype(), 0);
    b.replace_dtype(dt(1));
    EXPECT_EQ(b.original_dtype(), 7);
    EXPECT_EQ(b.effective_type(), 1);
    EXPECT_TRUE(b.effective_angle());

    struct {
        int dtype;
        bool defined_by_transform;
    } cases[] = {{120, true}, {122, true}, {132, true}, {121, false}, {0, false}};
    for (const auto& c : cases) {
        b.load_dtype(dt(c.dtype));
        EXPECT_EQ(b.defined_by_transform(), c.defined_by_transform) << c.dtype;
    }
    // A star bond counts as an angle only with a plane support and two constraints.
    b.load_dtype(dt(120));
    b.load_gtype_f(KLN3_GT_PLANE);
    EXPECT_FALSE(b.effective_angle());
    b.load_n_constraints(2);
    EXPECT_TRUE(b.effective_angle());
    b.load_gtype_f(KLN3_GT_LINE);
    EXPECT_FALSE(b.effective_angle());
}

TEST_F(BondData, SupportKinds)
{
    KLN3_bond_data b;
    for (int t = 0; t <= 21; ++t) {
        b.load_gtype_f(static_cast<KLN3_geometry_type>(t));
        const bool curve = t == 1 || t == 2 || t == 3 || t == 9 || t == 10 || t == 11 || t == 21;
        const bool surface = (t >= 4 && t <= 8) || (t >= 12 && t <= 16);
        EXPECT_EQ(b.a_curve_f(), curve) << t;
        EXPECT_EQ(b.a_surface_f(), surface) << t;
    }
}

TEST_F(BondData, CircleRootSigns)
{
    struct {
        int code;
        int s1, s2, s3;
    } cases[] = {{1, -1, 1, 1},  {2, 1, -1, -1}, {8, 1, -1, 1},  {0, 0, 0, 1},  {9, 0, 0, 1},
                 {21, -1, 0, 1}, {10, 0, 0, -1}, {27, -1, -1, 1}, {100, 1, 0, 1}, {103, 0, -1, 1},
                 {108, 0, 0, 1}, {200, 0, 0, 1}};
    KLN3_bond_data b;
    for (const auto& c : cases) {
        KLN3_croot r;
        r.set_croot(c.code);
        int s1 = 9, s2 = 9, s3 = 9;
        r.signs(&s1, &s2, &s3);
        EXPECT_EQ(s1, c.s1) << c.code;
        EXPECT_EQ(s2, c.s2) << c.code;
        EXPECT_EQ(s3, c.s3) << c.code;
        b.load_circle_root(r);
        b.load_ord(true);
        EXPECT_EQ(b.circle_root_sign(), c.s1);
        EXPECT_EQ(b.circle_root_sign_f(), c.s2);
        b.load_ord(false);
        EXPECT_EQ(b.circle_root_sign(), c.s2);
        EXPECT_EQ(b.circle_root_sign_f(), c.s1);
    }
    EXPECT_EQ(KLN3_droot::positive_distance().value(), 4161);
}

TEST_F(BondData, SupportRelationships)
{
    KLN3_bond_data a, b;
    const double five = 5.0;
    // With a value pointer the relation is rigid whatever its type; for a
    // coincidence or tangency even without a value.
    EXPECT_TRUE(KLN3_support_relationship(&b, dt(0), KLN3_GT_POINT, KLN3_GT_LINE, &five).rigid());
    EXPECT_TRUE(KLN3_support_relationship(&b, dt(6), KLN3_GT_POINT, KLN3_GT_LINE, nullptr).rigid());
    EXPECT_FALSE(KLN3_support_relationship(&b, dt(0), KLN3_GT_POINT, KLN3_GT_LINE, nullptr).rigid());
    EXPECT_EQ(KLN3_support_relationship(&b, dt(0), KLN3_GT_POINT, KLN3_GT_LINE, &five).value(), 5.0);
    // From a dimension: rigid only for a coincidence or a tangency.
    EXPECT_TRUE(KLN3_support_relationship(&b, dt(7), KLN3_GT_POINT, KLN3_GT_LINE, nullptr, false).rigid());
    EXPECT_FALSE(KLN3_support_relationship(&b, dt(0), KLN3_GT_POINT, KLN3_GT_LINE, nullptr, true).rigid());
    // Equality ignores the dimension and the end order; NaN values never match.
    auto* d = reinterpret_cast<KLN3_dimension_data*>(&a);
    EXPECT_TRUE(KLN3_support_relationship(&b, dt(6), KLN3_GT_POINT, KLN3_GT_LINE, d, false) ==
                KLN3_support_relationship(&b, dt(6), KLN3_GT_POINT, KLN3_GT_LINE, nullptr, true));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(KLN3_support_relationship(&b, dt(0), KLN3_GT_POINT, KLN3_GT_LINE, &nan) ==
                 KLN3_support_relationship(&b, dt(0), KLN3_GT_POINT, KLN3_GT_LINE, &nan));
    EXPECT_FALSE(KLN3_support_relationship(&a, dt(6), KLN3_GT_POINT, KLN3_GT_LINE, nullptr) ==
                 KLN3_support_relationship(&b, dt(6), KLN3_GT_POINT, KLN3_GT_LINE, nullptr));
    EXPECT_EQ(KLN3_support_relationship().dtype(), 3);
    EXPECT_EQ(KLN3_support_relationship().value(), -1.0);

    // The list starts with one inline slot and grows.
    for (int k = 0; k < 5; ++k)
        a.add_support_relationship(&b, dt(k), KLN3_GT_POINT, KLN3_GT_PLANE, &five);
    a.add_support_relationship(&b, dt(6), KLN3_GT_POINT, KLN3_GT_PLANE, d, false);
    EXPECT_EQ(a.n_support_relationships(), 6);
    b.copy_support_relationships(&a);
    EXPECT_EQ(b.n_support_relationships(), 6);
    EXPECT_TRUE(b.support_relationships()[0] == a.support_relationships()[0]);
    EXPECT_EQ(b.support_relationships()[0].dim_data(), d);
}

TEST_F(BondData, BondBetweenTwoPrimitives)
{
    KLN3_vec_3d p(1, 2, 3);
    KLN3_pla_3d q(KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir());
    KLN3_bond_data b(&p, &q, dt(6), 2.5);
    EXPECT_EQ(b.applies_to(), KLN3_GT_POINT);
    EXPECT_EQ(b.applies_to_f(), KLN3_GT_PLANE);
    EXPECT_EQ(b.gtype_f(), KLN3_GT_PLANE);
    EXPECT_EQ(b.original_dtype(), 6);
    EXPECT_EQ(b.droot().value(), KLN3_droot::positive_distance().value());
    for (double v : {b.application_value(), b.value(), b.effective_value(), b.circum_value()})
        EXPECT_EQ(v, 2.5);
    ASSERT_NE(b.pgeo(), nullptr);
    EXPECT_NE(b.pgeo(), static_cast<KLN3_geo_3d*>(&p));  // a copy
    EXPECT_EQ(b.vec().z(), 3.0);
    EXPECT_EQ(b.pla_f().direction().z(), 1.0);
    EXPECT_EQ(b.geom(), nullptr);
    // Another type keeps the default root.
    KLN3_bond_data c(&p, &q, dt(0), 2.5);
    EXPECT_EQ(c.droot().value(), 0);
}

TEST_F(BondData, CopiesOwnTheirPrimitivesAndAxis)
{
    KLN3_vec_3d p(1, 2, 3);
    KLN3_ray_3d r(KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::x_dir());
    KLN3_bond_data b(&p, &r, dt(0), 4.0);
    const double one = 1.0;
    b.add_support_relationship(&b, dt(0), KLN3_GT_POINT, KLN3_GT_LINE, &one);
    b.load_gtype_e(KLN3_GT_CIRCLE);
    b.load_set_split(reinterpret_cast<KLN3_set_g_node*>(&p));
    b.convert_to_2d(g, KLN3_pla_3d(KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir()));

    KLN3_bond_data no_axis(b);
    EXPECT_EQ(no_axis.daxis(), nullptr);
    b.load_daxis(KLN3_dir_3d(KLN3_dir_3d::y_dir(), 4, 2));
    ASSERT_NE(b.daxis(), nullptr);
    EXPECT_EQ(b.daxis()->par_class(), 4);

    KLN3_bond_data copy(b);
    ASSERT_NE(copy.daxis(), nullptr);
    EXPECT_NE(copy.daxis(), b.daxis());  // its own storage
    EXPECT_EQ(copy.daxis()->y(), 1.0);
    EXPECT_NE(copy.pgeo(), b.pgeo());
    EXPECT_NE(copy.pgeo_f(), b.pgeo_f());
    EXPECT_NE(copy.pgeo2(), b.pgeo2());
    EXPECT_EQ(copy.vec().x(), 1.0);
    EXPECT_EQ(copy.gtype_e(), KLN3_GT_POINT);  // not copied
    EXPECT_EQ(copy.rigid_set(), nullptr);      // not copied
    EXPECT_TRUE(std::isnan(copy.conversion_plane().base_point().x()));
    EXPECT_EQ(copy.orig_gtype(), KLN3_GT_POINT);
    EXPECT_EQ(copy.orig_gtype_f(), KLN3_GT_LINE);
    EXPECT_EQ(copy.n_support_relationships(), 1);

    // Assignment replaces what the target held; self-assignment keeps it.
    KLN3_vec_3d s(9, 9, 9);
    KLN3_bond_data target(&s, &s, dt(1), 1.0);
    target = b;
    EXPECT_EQ(target.vec().x(), 1.0);
    EXPECT_EQ(target.dtype(), 0);
    ASSERT_NE(target.daxis(), nullptr);
    EXPECT_NE(target.daxis(), b.daxis());
    target = target;
    EXPECT_EQ(target.vec().x(), 1.0);
    EXPECT_EQ(target.value(), 4.0);
}

TEST_F(BondData, AnswersFromTheDimensionData)
{
    KLN3_bond_data b;
    EXPECT_FALSE(b.a_contact_constraint());
    KLN3_dimension_data contact(g, new KLN3_rnv_dim_tv(g, dt(0), 2.0), KLN3_ALIAS_CENTRE,
                                KLN3_ALIAS_PLANE);
    b.load_dim_data(&contact);
    EXPECT_TRUE(b.a_contact_constraint());
    EXPECT_EQ(b.alias_type_of(), KLN3_ALIAS_CENTRE);
    EXPECT_EQ(b.alias_type_of_f(), KLN3_ALIAS_PLANE);
    b.load_ord(false);
    EXPECT_EQ(b.alias_type_of(), KLN3_ALIAS_PLANE);

    // The tangent alignment: the dimension's for a tangency, free for other
    // kinds, the stored one without dimension data.
    KLN3_dimension_data tangent(g, new aligned_dimension(g, 7, KLN3_TAN_ALIGNMENT_EQUAL),
                                KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    b.load_dim_data(&tangent);
    b.load_dtype(dt(7));
    EXPECT_TRUE(b.tangent_alignment_equal());
    b.load_dtype(dt(0));
    EXPECT_FALSE(b.tangent_alignment_fixed());
    b.load_dim_data(nullptr);
    b.load_tan_alignment(KLN3_TAN_ALIGNMENT_OPPOSITE);
    EXPECT_TRUE(b.tangent_alignment_fixed());
    EXPECT_FALSE(b.tangent_alignment_equal());
}

TEST_F(BondData, BondBetweenGeometries)
{
    fake_geometry point(KLN3_GT_POINT, 0x1, KLN3_vec_3d(1, 2, 3), KLN3_dir_3d::z_dir());
    fake_geometry plane(KLN3_GT_PLANE, 0x8, KLN3_vec_3d(0, 0, 1), KLN3_dir_3d::z_dir(), 7, 3);
    KLN3_bond_data b(&point, &plane, dt(0), true, 5.0);
    EXPECT_EQ(b.geom(), &point);
    EXPECT_EQ(b.orig_geom_f(), &plane);
    EXPECT_EQ(b.gtype(), KLN3_GT_POINT);
    EXPECT_EQ(b.gtype_f(), KLN3_GT_PLANE);
    EXPECT_TRUE(b.minimum());
    EXPECT_EQ(b.value(), 5.0);
    EXPECT_EQ(b.vec().z(), 3.0);
    EXPECT_EQ(b.pla_f().direction().par_class(), 7);
    EXPECT_EQ(b.droot().value(), 0);
    EXPECT_EQ(KLN3_bond_data(&point, &plane, dt(6)).droot().value(), 4161);

    // The support's primitive follows its reverse flag and offset.
    b.load_ftype(true);
    EXPECT_EQ(b.pla_f().direction().z(), -1.0);
    EXPECT_EQ(b.pla_f().direction().par_class(), 7);
    b.load_offset(KLN3_vec_3d(0, 0, 2));
    EXPECT_EQ(b.pla_f().base_point().z(), 3.0);

    // The compute type of the support.
    struct {
        int dtype, n_constraints, components, gtype_f_before, expected;
    } cases[] = {{1, -1, 0, 0, 4}, {5, -1, 0, 0, 4}, {103, 2, 0, 4, 4}, {103, 2, 0, 1, 4},
                 {0, -1, 1, 0, 4}, {0, -1, 0, 1, 4}};
    for (const auto& c : cases) {
        b.load_dtype(dt(c.dtype));
        b.load_n_constraints(c.n_constraints);
        b.load_components_code(c.components);
        b.load_gtype_f(static_cast<KLN3_geometry_type>(c.gtype_f_before));
        b.load_compute_type_f();
        EXPECT_EQ(b.gtype_f(), c.expected) << c.dtype;
    }
    // The last case takes the support's own type, a plane here; a line
    // support shows the difference.
    fake_geometry line(KLN3_GT_LINE, 0x2, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::x_dir());
    KLN3_bond_data to_line(&point, &line, dt(0));
    to_line.load_gtype_f(KLN3_GT_PLANE);
    to_line.load_compute_type_f();
    EXPECT_EQ(to_line.gtype_f(), KLN3_GT_LINE);
    to_line.load_components_code(1);
    to_line.load_compute_type_f();
    EXPECT_EQ(to_line.gtype_f(), KLN3_GT_PLANE);
    ASSERT_NE(to_line.pgeo_f()->pla(), nullptr);  // rebuilt as a plane

    // initialise keeps the owner and the positioning transform only.
    KLN3_transform_3d t;
    t.then_translate(KLN3_vec_3d(1, 1, 1));
    b.load_positioning_transform(t);
    b.set_owner(reinterpret_cast<KLN3_geo_data*>(&t));
    b.load_daxis(KLN3_dir_3d::x_dir());
    b.initialise();
    EXPECT_EQ(b.geom(), nullptr);
    EXPECT_EQ(b.pgeo(), nullptr);
    EXPECT_EQ(b.daxis(), nullptr);
    EXPECT_EQ(b.owner(), reinterpret_cast<KLN3_geo_data*>(&t));
    EXPECT_EQ(b.positioning_transform()->translation().x(), 1.0);
}

// The 2D conversions express both ends in the frame of a plane: what lies in
// the plane keeps its distances and lands in z = 0.
TEST_F(BondData, ConversionsIntoThePlaneFrame)
{
    random_geometry rnd(1357u);
    const KLN3_dir_3d n = rnd.direction();
    const KLN3_vec_3d base = rnd.point();
    const KLN3_pla_3d plane(base, n);
    const KLN3_dir_3d in_plane = n.orthogonal(g);
    KLN3_vec_3d p = base + 3.0 * in_plane;
    KLN3_ray_3d r(base, normal(g, in_plane * n));

    KLN3_bond_data b(&p, &r, dt(0), 3.0);
    b.convert_to_2d(g, plane);
    ASSERT_NE(b.pgeo2(), nullptr);
    ASSERT_NE(b.pgeo2_f(), nullptr);
    const KLN3_vec_3d p2 = b.vec2();
    const KLN3_ray_3d r2 = b.ray2_f();
    EXPECT_NEAR(p2.z(), 0.0, 1e-12);
    EXPECT_NEAR(r2.base_point().z(), 0.0, 1e-12);
    EXPECT_NEAR(r2.direction().z(), 0.0, 1e-12);
    EXPECT_NEAR(r2.distance_to_vec(g, p2), 3.0, 1e-12);
    EXPECT_EQ(b.conversion_plane().base_point().x(), base.x());

    // A point off the plane is dropped into it first; there and back again.
    KLN3_vec_3d off = base + 2.0 * in_plane + 5.0 * n;
    KLN3_vec_3d flat, back;
    KLN3_bond_data::convert_to_2d(g, plane, &off, &flat);
    EXPECT_NEAR(flat.z(), 0.0, 1e-12);
    KLN3_bond_data::convert_from_2d(g, plane, &flat, &back);
    EXPECT_NEAR((back - (base + 2.0 * in_plane)).length(), 0.0, 1e-12);
}

TEST_F(BondData, SupportTakenAsAPointOrALine)
{
    const KLN3_pla_3d xy(KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir());
    KLN3_vec_3d p(1, 0, 0);

    // A cylinder whose axis crosses the plane: the crossing point.
    KLN3_cyl_3d crossing(KLN3_ray_3d(KLN3_vec_3d(2, 3, 5), KLN3_dir_3d::z_dir()), 1.0);
    KLN3_bond_data a(&p, &crossing, dt(0), 1.0);
    a.convert_to_2d_point(g, xy);
    EXPECT_NEAR((a.vec2_f() - KLN3_vec_3d(2, 3, 0)).length(), 0.0, 1e-14);
    // One whose axis lies in the plane: the projection of its axis point.
    KLN3_cyl_3d lying(KLN3_ray_3d(KLN3_vec_3d(2, 3, 0), KLN3_dir_3d::x_dir()), 1.0);
    KLN3_bond_data b(&p, &lying, dt(0), 1.0);
    b.convert_to_2d_point(g, xy);
    EXPECT_NEAR((b.vec2_f() - KLN3_vec_3d(2, 3, 0)).length(), 0.0, 1e-14);
    // A kind without a point leaves it undefined.
    KLN3_pla_3d other(KLN3_vec_3d(0, 0, 4), KLN3_dir_3d::x_dir());
    KLN3_bond_data c(&p, &other, dt(0), 1.0);
    c.convert_to_2d_point(g, xy);
    EXPECT_TRUE(std::isnan(c.vec2_f().x()));

    // A support plane crossing the conversion plane becomes their common line.
    KLN3_bond_data d(&p, &other, dt(0), 1.0);
    d.convert_to_2d_perpendicular_plane(g, xy);
    EXPECT_NEAR(d.ray2_f().distance_to_vec(g, KLN3_vec_3d(0, 7, 0)), 0.0, 1e-14);
    EXPECT_NEAR(std::fabs(d.ray2_f().direction().y()), 1.0, 1e-14);
    // A parallel one: a line along x through the projection of its point.
    KLN3_pla_3d parallel(KLN3_vec_3d(5, 6, 4), KLN3_dir_3d::z_dir());
    KLN3_bond_data e(&p, &parallel, dt(0), 1.0);
    e.convert_to_2d_perpendicular_plane(g, xy);
    EXPECT_NEAR((e.ray2_f().base_point() - KLN3_vec_3d(5, 6, 0)).length(), 0.0, 1e-14);
    EXPECT_NEAR(e.ray2_f().direction().x(), 1.0, 1e-14);
}

TEST_F(BondData, GeometryDataLoadsInOrderAndSwapsOnlyItsMap)
{
    fake_geometry placed = point_geometry(KLN3_vec_3d(0, 0, 0));
    KLN3_root root;
    KLN3_geo_data data(g, &placed, 3, KLN3_ALIAS_NONE, &root);
    EXPECT_EQ(data.free_freedoms(), 6);
    EXPECT_EQ(data.numb(), 0);
    EXPECT_TRUE(data.jiggled_compute());  // switch 0 is not the normal solve
    for (int i = 0; i < KLN3_geo_data::max_bonds; ++i)
        EXPECT_EQ(data.bond_index(i), i);

    KLN3_vec_3d p(1, 2, 3);
    for (int k = 0; k < 3; ++k) {
        KLN3_bond_data b(&p, &p, dt(k), 10.0 + k);
        ASSERT_TRUE(data.load(b));
        EXPECT_EQ(data.bond(k)->owner(), &data);
    }
    EXPECT_FALSE(data.load(KLN3_bond_data(&p, &p, dt(9), 0.0)));  // full
    EXPECT_EQ(data.numb(), 3);
    const KLN3_bond_data* first = data.cbond(0);
    data.swap_indices(0, 2);
    EXPECT_EQ(data.value(0), 12.0);
    EXPECT_EQ(data.dtype(2), 0);
    EXPECT_EQ(data.cbond(2), first);  // the records did not move
    data.swap_indices(0, 5);          // outside the loaded bonds: nothing
    EXPECT_EQ(data.value(0), 12.0);

    data.set_free_freedoms(2);
    data.set_internal_freedom_free(true, 1);
    KLN3_geo_data copy(data);
    EXPECT_EQ(copy.value(0), 12.0);
    EXPECT_EQ(copy.free_freedoms(), 2);
    EXPECT_TRUE(copy.radius_free(1));
    EXPECT_EQ(copy.cbond(0)->owner(), &data);  // copied as it is
    EXPECT_NE(copy.cbond(0)->pgeo(), data.cbond(0)->pgeo());
    copy = copy;
    EXPECT_EQ(copy.numb(), 3);
    EXPECT_EQ(copy.value(1), 11.0);

    KLN3_geo_data fresh(data, 4);
    EXPECT_EQ(fresh.numb(), 0);
    EXPECT_EQ(fresh.free_freedoms(), 6);
    EXPECT_TRUE(fresh.radius_free(1));
    EXPECT_EQ(fresh.gthis(), &placed);
}

} // namespace
