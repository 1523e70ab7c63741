#include "kln3/base/direction_placement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/analysis/directions_table.h"
#include "kln3/base/angle.h"
#include "kln3/base/pla_3d.h"
#include "kln3/place/bond_data.h"
#include "kln3/place/perpendicular_table.h"

#include "kln3/base/geometry_fakes.h"
#include "kln3/base/system_fixture.h"

namespace {

constexpr double pi = 3.141592653589793;
constexpr double two_pi = 6.283185307179586;

dimension_type dt(int t) { return static_cast<dimension_type>(t); }

double angle_between(const KLN3_dir_3d& a, const KLN3_dir_3d& b)
{
    return std::atan2((a * b).length(), a.vec_3d() % b.vec_3d());
}

double gap(const KLN3_dir_3d& a, const KLN3_dir_3d& b) { return (a.vec_3d() - b.vec_3d()).length(); }

class DirectionPlacement : public ::testing::Test {
protected:
    geometry_system sys;
    KLN3_g3_globals& g = sys.globals;
    int level = KLN3_current_accuracy::full;
    KLN3_current_accuracy acc{&level};
    const KLN3_dir_3d x = KLN3_dir_3d::x_dir();
    const KLN3_dir_3d y = KLN3_dir_3d::y_dir();
    const KLN3_dir_3d z = KLN3_dir_3d::z_dir();

    // An angle bond from a plane being placed (normal: its current
    // direction) to a known plane (normal: the reference).
    KLN3_bond_data angle_bond(const KLN3_dir_3d& current, const KLN3_dir_3d& reference, double value,
                              int type = 1)
    {
        KLN3_pla_3d own(KLN3_vec_3d(0, 0, 0), current), support(KLN3_vec_3d(0, 0, 0), reference);
        return KLN3_bond_data(&own, &support, dt(type), value);
    }
};

TEST_F(DirectionPlacement, OneAngle)
{
    KLN3_dir_3d d = unit(1, 1, 0);
    EXPECT_EQ(d.from_one_angle(g, x, 0.0, nullptr, acc), 2);
    EXPECT_LT(gap(d, x), 1e-15);
    EXPECT_EQ(level, KLN3_current_accuracy::approximate);

    // From 60 degrees to 90 degrees in the same half-plane.
    d = unit(0.5, std::sqrt(0.75), 0);
    EXPECT_EQ(d.from_one_angle(g, x, pi / 2, nullptr, acc), 1);
    EXPECT_LT(gap(d, y), 1e-15);
    // 2 pi - theta goes to the other side of the reference.
    d = unit(0.5, std::sqrt(0.75), 0);
    EXPECT_EQ(d.from_one_angle(g, x, two_pi - pi / 3, nullptr, acc), 2);
    EXPECT_LT(gap(d, unit(0.5, -std::sqrt(0.75), 0)), 1e-15);

    // Along the reference, the plane perpendicular to perp decides.
    d = KLN3_dir_3d(z, 5, 6);
    EXPECT_EQ(d.from_one_angle(g, z, pi / 2, &x, acc), 1);
    EXPECT_LT(gap(d, -y), 1e-15);
    EXPECT_EQ(d.par_class(), 5);  // classes kept
    EXPECT_EQ(d.dir_class(), 6);
    // Without a usable perp, some direction at the angle.
    d = z;
    d.from_one_angle(g, z, pi / 3, &z, acc);
    EXPECT_NEAR(angle_between(d, z), pi / 3, 1e-15);
}

TEST_F(DirectionPlacement, TwoAnglesCases)
{
    KLN3_dir_3d d = unit(1, 1, 1);
    EXPECT_EQ(d.from_two_angles(g, x, y, pi / 2, pi / 2, KLN3_root1(0), acc), 2);
    EXPECT_LT(gap(d, z), 1e-15);
    EXPECT_EQ(d.from_two_angles(g, x, y, pi / 2, pi / 2, KLN3_root1(1), acc), 2);
    EXPECT_LT(gap(d, -z), 1e-15);
    EXPECT_EQ(d.from_two_angles_root(g, x, y).number(), 1);
    // Cones that do not meet.
    EXPECT_EQ(d.from_two_angles(g, x, y, 0.1, 0.1, KLN3_root1(0), acc), -1);
    // Cones that touch: the direction between the references.
    EXPECT_EQ(d.from_two_angles(g, x, y, pi / 4, pi / 4, KLN3_root1(0), acc), 2);
    EXPECT_LT(gap(d, unit(1, 1, 0)), 1e-15);
    // Equal references: one cone, when the angles agree.
    d = unit(1, 1, 0);
    EXPECT_EQ(d.from_two_angles(g, x, x, pi / 3, pi / 3, KLN3_root1(0), acc), 1);
    EXPECT_NEAR(angle_between(d, x), pi / 3, 1e-15);
    EXPECT_EQ(d.from_two_angles(g, x, x, pi / 3, pi / 4, KLN3_root1(0), acc), -1);
    // Opposite references: theta and pi - theta agree.
    EXPECT_NE(d.from_two_angles(g, x, -x, pi / 3, 2 * pi / 3, KLN3_root1(0), acc), -1);
    // theta and 2 pi - theta give the same direction.
    KLN3_dir_3d e = unit(1, 1, 1), f = unit(1, 1, 1);
    e.from_two_angles(g, x, y, 1.0, 1.2, KLN3_root1(0), acc);
    f.from_two_angles(g, x, y, two_pi - 1.0, two_pi - 1.2, KLN3_root1(0), acc);
    EXPECT_LT(gap(e, f), 1e-15);
}

// Random references and a random target (seed recorded): the angles of the
// target, with the target's own root, give the target back; the other root
// gives its mirror in the plane of the references; both satisfy both angles.
TEST_F(DirectionPlacement, TwoAnglesSubstitutedBack)
{
    random_geometry rnd(31337u);
    for (int k = 0; k < 200; ++k) {
        const KLN3_dir_3d d1 = rnd.direction(), d2 = rnd.direction(), target = rnd.direction();
        if ((d1 * d2).length() < 0.05)
            continue;
        const double a1 = angle_between(target, d1), a2 = angle_between(target, d2);
        const KLN3_root1 root = target.from_two_angles_root(g, d1, d2);
        for (int number : {root.number(), 1 - root.number()}) {
            KLN3_dir_3d d = rnd.direction();
            const int r = d.from_two_angles(g, d1, d2, a1, a2, KLN3_root1(number), KLN3_current_accuracy());
            if (r == -1)  // a target almost in the plane of the references
                continue;
            EXPECT_EQ(r, 2);
            EXPECT_NEAR(angle_between(d, d1), a1, 1e-9);
            EXPECT_NEAR(angle_between(d, d2), a2, 1e-9);
            if (number == root.number()) {
                EXPECT_LT(gap(d, target), 1e-8);
            }
            EXPECT_TRUE(KLN3_angle_between_matches(g, d, d1, two_pi - a1));
        }
    }
}

TEST_F(DirectionPlacement, AnglesThatCannotBothHold)
{
    // The first angle is a minimum: it gives way to a direction in the plane
    // of the references at the second angle.
    KLN3_dir_3d d = unit(1, 1, 1);
    EXPECT_EQ(KLN3_two_angle_dir_comp(g, nullptr, &d, x, y, 0.1, pi / 3, true, false,
                                      KLN3_root1(0), acc),
              1);
    EXPECT_NEAR(d.z(), 0.0, 1e-14);
    EXPECT_NEAR(angle_between(d, y), pi / 3, 1e-14);
    // Without a minimum: failure.
    d = unit(1, 1, 1);
    EXPECT_EQ(KLN3_two_angle_dir_comp(g, nullptr, &d, x, y, 0.1, 0.1, false, false, KLN3_root1(0), acc),
              -6);
    // Logically perpendicular to both references: -7.
    KLN3_perpendicular_table table(4);
    table.set_perpendicular(1, 3);
    table.set_perpendicular(2, 3);
    KLN3_dir_3d p(unit(1, 1, 1), 3, -1);
    EXPECT_EQ(KLN3_two_angle_dir_comp(g, &table, &p, KLN3_dir_3d(x, 1, -1), KLN3_dir_3d(y, 2, -1),
                                      0.1, 0.1, false, false, KLN3_root1(0), acc),
              -7);
    // Parallel references with disagreeing angles: the kept angle alone.
    d = unit(1, 1, 0);
    EXPECT_EQ(KLN3_two_angle_dir_comp(g, nullptr, &d, x, x, pi / 3, pi / 4, false, true,
                                      KLN3_root1(0), acc),
              1);
    EXPECT_NEAR(angle_between(d, x), pi / 3, 1e-14);

    // The bond forms.
    KLN3_bond_data b1 = angle_bond(unit(1, 1, 1), x, pi / 2), b2 = angle_bond(unit(1, 1, 1), y, pi / 2);
    d = unit(1, 1, -1);
    const KLN3_root1 root = KLN3_two_angle_bonds_dir_root(g, d, &b1, &b2);
    EXPECT_EQ(root.number(), 1);
    EXPECT_EQ(KLN3_two_angle_bonds_dir_comp(g, nullptr, &d, &b1, &b2, root, acc), 1);
    EXPECT_LT(gap(d, -z), 1e-15);
    EXPECT_EQ(KLN3_two_angle_dir_root(g, d, KLN3_dir_3d(x, 2, -1), KLN3_dir_3d(x, 2, -1)).number(), -2);
    d = unit(1, 0, 1);
    EXPECT_EQ(KLN3_one_angle_dir_comp(g, &d, &b1, acc), 1);
    EXPECT_LT(gap(d, z), 1e-15);
}

TEST_F(DirectionPlacement, ConditioningOfTwoAngles)
{
    KLN3_perpendicular_table table(4);
    table.set_perpendicular(1, 2);
    // Logically parallel references: not resolvable; a minimum bond: always.
    KLN3_bond_data p1 = angle_bond(z, KLN3_dir_3d(x, 1, -1), 1.0);
    KLN3_bond_data p2 = angle_bond(z, KLN3_dir_3d(unit(1, 1e-3, 0), 1, -1), 1.0);
    EXPECT_EQ(KLN3_two_angle_dir_index(g, &table, &p1, &p2).s_index_case(), KLN3_SI_NOT_RESOLVABLE);
    p2.load_minimum(true);
    EXPECT_EQ(KLN3_two_angle_dir_index(g, &table, &p1, &p2).s_index_case(), KLN3_SI_ALWAYS_COMPUTABLE);

    // The sine between the references' parts perpendicular to the current
    // direction.
    KLN3_bond_data a = angle_bond(unit(1, 1, 1), x, 1.0), b = angle_bond(unit(1, 1, 1), y, 1.0);
    const KLN3_s_index_data index = KLN3_two_angle_dir_index(g, &table, &a, &b);
    EXPECT_EQ(index.s_index_case(), KLN3_SI_COMPUTABLE);
    const KLN3_vec_3d c = unit(1, 1, 1).vec_3d();
    const KLN3_vec_3d P1 = (x.vec_3d() % c) * c - x.vec_3d(), P2 = (y.vec_3d() % c) * c - y.vec_3d();
    EXPECT_NEAR(index.value(), (P1 * P2).length() / (P1.length() * P2.length()), 1e-15);
    // A reference along the current direction without a planar-angle axis.
    KLN3_bond_data along = angle_bond(x, x, 0.0);
    EXPECT_EQ(KLN3_two_angle_dir_index(g, &table, &along, &b).value(), 0.0);
    // Perpendicular bonds to logically perpendicular classes: always computable.
    KLN3_bond_data q1 = angle_bond(unit(1, 1, 1), KLN3_dir_3d(x, 1, -1), pi / 2, 5);
    KLN3_bond_data q2 = angle_bond(unit(1, 1, 1), KLN3_dir_3d(y, 2, -1), pi / 2, 5);
    EXPECT_EQ(KLN3_two_angle_dir_index(g, &table, &q1, &q2).s_index_case(), KLN3_SI_ALWAYS_COMPUTABLE);
    // A parallel bond is not resolvable this way.
    KLN3_bond_data par = angle_bond(unit(1, 1, 1), y, 0.0, 4);
    EXPECT_EQ(KLN3_two_angle_dir_index(g, &table, &a, &par).s_index_case(), KLN3_SI_NOT_RESOLVABLE);

    // One direction bond: poor only for a perpendicular bond along its reference.
    KLN3_s_index_data one(KLN3_SI_NOT_RESOLVABLE, 0.0);
    KLN3_bond_data perp_along = angle_bond(x, x, pi / 2, 5);
    one.set_from_direction_bond(g, &perp_along);
    EXPECT_EQ(one.s_index_case(), KLN3_SI_COMPUTABLE);
    EXPECT_EQ(one.value(), 0.001);
    one.set_from_direction_bond(g, &q1);
    EXPECT_EQ(one.s_index_case(), KLN3_SI_ALWAYS_COMPUTABLE);
}

TEST_F(DirectionPlacement, MirrorPlaneNormals)
{
    KLN3_droot plain;
    plain.set_symmetry_signs(1);
    int kind = -1;
    KLN3_dir_3d n = z;
    KLN3_symmetry_plane_normal(g, &n, x, y, plain, &kind, acc);
    EXPECT_EQ(kind, 0);
    EXPECT_LT(gap(n, unit(1, -1, 0)), 1e-15);
    EXPECT_LT(gap(y.mirror(g, n), x), 1e-15);  // the plane mirrors dt onto df
    // Nearly aligned directions take the better conditioned form.
    n = z;
    const KLN3_dir_3d near = unit(1, 0.01, 0);
    KLN3_symmetry_plane_normal(g, &n, x, near, plain, &kind, acc);
    EXPECT_LT(gap(near.mirror(g, n), x), 1e-14);
    // Equal directions: the current normal's part perpendicular to df.
    n = unit(1, 0, 1);
    KLN3_symmetry_plane_normal(g, &n, x, x, plain, &kind, acc);
    EXPECT_EQ(kind, 1);
    EXPECT_LT(gap(n, z), 1e-15);
    // Opposite directions: df itself; symmetry sign 2 reverses it.
    KLN3_symmetry_plane_normal(g, &n, x, -x, plain, &kind, acc);
    EXPECT_EQ(kind, 2);
    EXPECT_LT(gap(n, x), 1e-15);
    KLN3_droot flipped;
    flipped.set_symmetry_signs(3);  // first sign -1, second +1 ... symmetry2 -1
    ASSERT_EQ(flipped.symmetry1_sign(), 1);
    ASSERT_EQ(flipped.symmetry2_sign(), -1);
    KLN3_symmetry_plane_normal(g, &n, x, -x, flipped, &kind, acc);
    EXPECT_LT(gap(n, -x), 1e-15);
    // Symmetry sign 1 reverses dt: -x is then treated as x.
    KLN3_droot reversed;
    reversed.set_symmetry_signs(2);
    ASSERT_EQ(reversed.symmetry1_sign(), -1);
    n = unit(1, 0, 1);
    KLN3_symmetry_plane_normal(g, &n, x, -x, reversed, &kind, acc);
    EXPECT_EQ(kind, 1);

    KLN3_dir_3d out;
    EXPECT_EQ(KLN3_mirror_dir_in_plane(g, &out, unit(1, 1, 0), KLN3_pla_3d(KLN3_vec_3d(0, 0, 0), x), 1), 1);
    EXPECT_LT(gap(out, unit(-1, 1, 0)), 1e-15);
    KLN3_mirror_dir_in_plane(g, &out, unit(1, 1, 0), KLN3_pla_3d(KLN3_vec_3d(0, 0, 0), x), -1);
    EXPECT_LT(gap(out, unit(1, -1, 0)), 1e-15);
}

TEST_F(DirectionPlacement, SignedNormalAndThirdDirections)
{
    fake_geometry third(KLN3_GT_LINE, 0x2, KLN3_vec_3d(0, 0, 0), y);
    for (double value : {pi / 2, -pi / 2, 3 * pi / 2}) {
        KLN3_bond_data b = angle_bond(z, x, value);
        b.load_third(&third);
        KLN3_dir_3d out = unit(1, 1, 1);
        ASSERT_EQ(KLN3_signed_normal_dir_comp(g, nullptr, &out, &b, acc), 1);
        // The angle from the reference to the third direction about out has
        // the sign of the value.
        const bool positive = KLN3_map_into_range(value, -pi, pi) > 0.0;
        EXPECT_LT(gap(out, positive ? z : -z), 1e-15) << value;
    }
    // Parallel reference and third direction: any direction perpendicular
    // to both, the angle between them being zero.
    fake_geometry along(KLN3_GT_LINE, 0x2, KLN3_vec_3d(0, 0, 0), x);
    KLN3_bond_data b = angle_bond(z, x, pi / 2);
    b.load_third(&along);
    KLN3_dir_3d out = unit(1, 1, 0);
    EXPECT_EQ(KLN3_signed_normal_dir_comp(g, nullptr, &out, &b, acc), 1);
    EXPECT_NEAR(out.vec_3d() % x.vec_3d(), 0.0, 1e-15);

    // The conditioning is the sine between the reference and the third direction.
    KLN3_s_index_data index(KLN3_SI_NOT_RESOLVABLE, -1.0);
    index.set_from_third_direction(g, &b);
    EXPECT_EQ(index.s_index_case(), KLN3_SI_COMPUTABLE);
    EXPECT_EQ(index.value(), 0.0);
    KLN3_bond_data c = angle_bond(z, x, pi / 2);
    c.load_third(&third);
    index.set_from_third_direction(g, &c);
    EXPECT_EQ(index.value(), 1.0);

    // A mirror-plane normal is conditioned by (1 - a.b) / 2, b signed by the root.
    fake_geometry mirrored(KLN3_GT_LINE, 0x2, KLN3_vec_3d(0, 0, 0), -x);
    KLN3_bond_data m = angle_bond(z, x, 0.0, 50);
    m.load_third(&mirrored);
    KLN3_droot root;
    root.set_symmetry_signs(1);
    m.load_droot(root);
    index.set_from_symmetry_bond(&m);
    EXPECT_EQ(index.value(), 1.0);
    root.set_symmetry_signs(2);
    m.load_droot(root);
    index.set_from_symmetry_bond(&m);
    EXPECT_EQ(index.value(), 0.0);
}

TEST_F(DirectionPlacement, LogicalCoplanarity)
{
    test_system solver;
    KLN3_perpendicular_table table(4);
    KLN3_directions_table classes(nullptr);
    const KLN3_dir_3d e1(x, 1, -1), e2(y, 2, -1), e3(unit(1, 1, 0), 3, -1);
    EXPECT_FALSE(KLN3_logically_coplanar_directions(&table, &classes, e1, e2, e3));
    new KLN3_parallel_class(solver.globals, &classes);
    // One class only: false, whatever the table says.
    table.set_perpendicular(1, 1);
    EXPECT_FALSE(KLN3_logically_coplanar_directions(&table, &classes, e1, e2, e3));
    for (int k = 0; k < 3; ++k)
        new KLN3_parallel_class(solver.globals, &classes);
    EXPECT_EQ(classes.classes()->next()->next()->next()->class_number(), 4);
    EXPECT_EQ(classes.classes()->next()->next()->next()->next(), classes.classes());
    EXPECT_FALSE(KLN3_logically_coplanar_directions(&table, &classes, e1, e2, e3));
    table.set_perpendicular(1, 4);
    table.set_perpendicular(2, 4);
    EXPECT_FALSE(KLN3_logically_coplanar_directions(&table, &classes, e1, e2, e3));
    table.set_perpendicular(3, 4);
    EXPECT_TRUE(KLN3_logically_coplanar_directions(&table, &classes, e1, e2, e3));
    EXPECT_FALSE(KLN3_logically_coplanar_directions(nullptr, &classes, e1, e2, e3));
    EXPECT_FALSE(KLN3_logically_coplanar_directions(&table, &classes, e1, e2, KLN3_dir_3d(z, -1, -1)));
}

} // namespace
