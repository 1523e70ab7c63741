#include "kln3/base/direction_placement.h"

#include <cmath>

#include "kln3/analysis/directions_table.h"
#include "kln3/base/angle.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/geometry.h"
#include "kln3/place/bond_data.h"
#include "kln3/place/perpendicular_table.h"

namespace {

constexpr double pi = 3.141592653589793;
constexpr double two_pi = 6.283185307179586;
constexpr double half_pi = 1.5707963267948966;

// Angle bonds: the reference direction is the support's, the current
// direction that of the primitive being placed.
const KLN3_dir_3d& reference_dir(const KLN3_bond_data* bond)
{
    return *bond->pgeo_f()->dir();
}

const KLN3_dir_3d& current_dir(const KLN3_bond_data* bond)
{
    return *bond->pgeo()->dir();
}

constexpr int parallel_type = 4;
constexpr int perpendicular_type = 5;
constexpr int angle_type = 1;

} // namespace

// The direction at theta from a, in the half-plane that a and the current
// direction span: c a + s p with p the unit part of the current direction
// perpendicular to a.
int KLN3_dir_3d::from_one_angle(KLN3_g3_globals& globals, const KLN3_dir_3d& a, double angle,
                                const KLN3_dir_3d* perp, KLN3_current_accuracy accuracy)
{
    accuracy.reduce_to_approximate();
    const double A = KLN3_tolerance::angular(globals);
    const double theta = KLN3_map_into_range(angle, 0.0, two_pi);
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    const KLN3_vec_3d p = a.m_vec * (m_vec * a.m_vec);
    const double m = p.length();
    KLN3_vec_3d p_hat = m == 0.0 ? KLN3_vec_3d(0.0, 0.0, 1.0) : p / m;
    if (m < A) {
        // The current direction lies along a: the half-plane is undefined.
        if (perp && perp->perpendicular(globals, a, accuracy, -1.0))
            p_hat = small_normal(*perp * a).m_vec;
        else
            p_hat = a.orthogonal(globals).m_vec;
    }
    normal(c * a.m_vec + s * p_hat, this);
    return s < A ? 2 : 1;
}

// The two cones about d1 and d2 cut the unit sphere in two circles; their
// crossings are p +- h n, p the point of the plane of the references with
// p.d1 = c1 and p.d2 = c2, n the unit common normal.
int KLN3_dir_3d::from_two_angles(KLN3_g3_globals& globals, const KLN3_dir_3d& d1,
                                 const KLN3_dir_3d& d2, double angle1, double angle2,
                                 KLN3_root1 root, KLN3_current_accuracy accuracy)
{
    accuracy.reduce_to_approximate();
    const double A = KLN3_tolerance::angular(globals);
    const double eps = KLN3_tolerance::exact;
    const double theta1 = KLN3_map_into_range(angle1, 0.0, two_pi);
    const double theta2 = KLN3_map_into_range(angle2, 0.0, two_pi);
    const double c1 = std::cos(theta1);
    const double c2 = std::cos(theta2);
    KLN3_dir_3d n;
    const double s = common_normal(globals, d1, d2, &n);
    const double d1d2 = d1.m_vec % d2.m_vec;

    if (s < A) {
        // Parallel references: one cone, when the angles agree.
        accuracy.reduce_to_poor_if(s > eps);
        const double e = d1d2 > -A ? std::fabs(c1 - c2) : std::fabs(c1 + c2);
        if (e >= A)
            return -1;
        accuracy.reduce_to_poor_if(e > eps);
        return from_one_angle(globals, d1, theta1, nullptr, accuracy);
    }

    const double S1 = std::fabs(std::sin(theta1));
    const double S2 = std::fabs(std::sin(theta2));
    double phi = KLN3_safe_asin((d1.m_vec * d2.m_vec).length());
    if (d1d2 < 0.0)
        phi = pi - phi;
    const double f1 = theta1 > pi ? two_pi - theta1 : theta1;
    const double f2 = theta2 > pi ? two_pi - theta2 : theta2;
    double sigma = f1 + f2;
    if (sigma > pi)
        sigma = two_pi - sigma;
    const bool tangent = std::fabs(sigma - phi) < A || std::fabs(std::fabs(f1 - f2) - phi) < A;

    const KLN3_vec_3d u = c1 * d1.m_vec - c2 * d2.m_vec;
    KLN3_vec_3d p;
    double h2;
    double slack;
    // Built from the reference with the smaller circle radius.
    if (S1 - S2 < A) {
        const KLN3_vec_3d w = ((u % d2.m_vec) / s) * (d1.m_vec * n.m_vec);
        p = c1 * d1.m_vec + w;
        h2 = S1 * S1 - w % w;
        slack = (A + S1) * A;
    } else {
        const KLN3_vec_3d w = ((u % d1.m_vec) / s) * (d2.m_vec * n.m_vec);
        p = c2 * d2.m_vec + w;
        h2 = S2 * S2 - w % w;
        slack = (A + S2) * A;
    }
    if (h2 < -slack)
        return -1;
    double h = tangent ? 0.0 : std::sqrt(std::fabs(h2));
    if (root.number() > 0)
        h = -h;
    normal(p + h * n.m_vec, this);
    return KLN3_angle_between_matches(globals, *this, d1, theta1) &&
                   KLN3_angle_between_matches(globals, *this, d2, theta2)
               ? 2
               : -1;
}

KLN3_root1 KLN3_dir_3d::from_two_angles_root(KLN3_g3_globals& globals, const KLN3_dir_3d& d1,
                                             const KLN3_dir_3d& d2) const
{
    return KLN3_root1(m_vec % (d1.m_vec * d2.m_vec) < -KLN3_tolerance::angular(globals) ? 1 : 0);
}

bool KLN3_angle_between_matches(KLN3_g3_globals& globals, const KLN3_dir_3d& a,
                                const KLN3_dir_3d& b, double angle)
{
    const double theta = KLN3_map_into_range(angle, 0.0, two_pi);
    const double residual = std::fabs(std::sin(theta)) * (a.vec_3d() % b.vec_3d()) -
                            std::cos(theta) * (a * b).length();
    return std::fabs(residual) < KLN3_tolerance::angular(globals);
}

int KLN3_one_angle_dir_comp(KLN3_g3_globals& globals, KLN3_dir_3d* out, KLN3_bond_data* bond,
                            KLN3_current_accuracy accuracy)
{
    out->from_one_angle(globals, reference_dir(bond), bond->value(), bond->daxis(), accuracy);
    return 1;
}

int KLN3_two_angle_dir_comp(KLN3_g3_globals& globals, const KLN3_perpendicular_table* table,
                            KLN3_dir_3d* out, const KLN3_dir_3d& d1, const KLN3_dir_3d& d2,
                            double angle1, double angle2, bool minimum1, bool minimum2,
                            KLN3_root1 root, KLN3_current_accuracy accuracy)
{
    if (out->from_two_angles(globals, d1, d2, angle1, angle2, root, accuracy) != -1)
        return 1;
    if (out->logically_perpendicular(table, d1) && out->logically_perpendicular(table, d2))
        return -7;
    if (!minimum1 && !minimum2)
        return -6;

    // A minimum angle that cannot hold is given up for a right angle to the
    // common normal: the direction stays in the plane of the references.
    const KLN3_vec_3d m = d1 * d2;
    KLN3_dir_3d n;
    normal(m, &n);
    const double A = KLN3_tolerance::angular(globals);
    if (m.length() >= A) {
        const KLN3_dir_3d& kept = minimum1 ? d2 : d1;
        const double kept_angle = minimum1 ? angle2 : angle1;
        const KLN3_root1 side = n.logically_parallel(kept)
                                    ? KLN3_root1(-2)
                                    : out->from_two_angles_root(globals, n, kept);
        return KLN3_two_angle_dir_comp(globals, table, out, n, kept, half_pi, kept_angle, false,
                                       false, side, accuracy);
    }
    // Parallel references: the kept angle alone, through a temporary bond
    // between two planes.
    const KLN3_dir_3d& kept = minimum1 ? d2 : d1;
    KLN3_pla_3d own(KLN3_vec_3d(0.0, 0.0, 0.0), *out);
    KLN3_pla_3d support(KLN3_vec_3d(0.0, 0.0, 0.0), kept);
    KLN3_bond_data bond(&own, &support, static_cast<dimension_type>(angle_type),
                        minimum1 ? angle2 : angle1);
    return KLN3_one_angle_dir_comp(globals, out, &bond, accuracy);
}

int KLN3_two_angle_bonds_dir_comp(KLN3_g3_globals& globals, const KLN3_perpendicular_table* table,
                                  KLN3_dir_3d* out, KLN3_bond_data* bond1, KLN3_bond_data* bond2,
                                  KLN3_root1 root, KLN3_current_accuracy accuracy)
{
    return KLN3_two_angle_dir_comp(globals, table, out, reference_dir(bond1), reference_dir(bond2),
                                   bond1->value(), bond2->value(), bond1->minimum(),
                                   bond2->minimum(), root, accuracy);
}

KLN3_root1 KLN3_two_angle_dir_root(KLN3_g3_globals& globals, const KLN3_dir_3d& current,
                                   const KLN3_dir_3d& d1, const KLN3_dir_3d& d2)
{
    if (d1.logically_parallel(d2))
        return KLN3_root1(-2);
    return current.from_two_angles_root(globals, d1, d2);
}

KLN3_root1 KLN3_two_angle_bonds_dir_root(KLN3_g3_globals& globals, const KLN3_dir_3d& current,
                                         KLN3_bond_data* bond1, KLN3_bond_data* bond2)
{
    return KLN3_two_angle_dir_root(globals, current, reference_dir(bond1), reference_dir(bond2));
}

// The two angles fix the direction well when the references' parts
// perpendicular to the current direction are far from parallel: the index
// is the sine between them.
KLN3_s_index_data KLN3_two_angle_dir_index(KLN3_g3_globals& globals,
                                           const KLN3_perpendicular_table* table,
                                           KLN3_bond_data* bond1, KLN3_bond_data* bond2)
{
    if (bond1->minimum() || bond2->minimum())
        return KLN3_s_index_data(2.0);
    const KLN3_dir_3d& d1 = reference_dir(bond1);
    const KLN3_dir_3d& d2 = reference_dir(bond2);
    if (bond1->dtype() == parallel_type || bond2->dtype() == parallel_type || d1.logically_parallel(d2))
        return KLN3_s_index_data(-3.0);

    const double A = KLN3_tolerance::angular(globals);
    KLN3_s_index_case index_case = KLN3_SI_COMPUTABLE;
    if ((bond1->dtype() == perpendicular_type || bond2->dtype() == perpendicular_type) &&
        d1.par_class() >= 1 && d2.par_class() >= 1)
        index_case = d1.logically_perpendicular(table, d2) ? KLN3_SI_ALWAYS_COMPUTABLE
                                                           : KLN3_SI_COMPUTABLE;
    auto perpendicular_part = [](const KLN3_dir_3d& a, const KLN3_dir_3d& b) {
        return (a.vec_3d() % b.vec_3d()) * b.vec_3d() - a.vec_3d();
    };
    const KLN3_vec_3d P1 = perpendicular_part(d1, current_dir(bond1));
    const KLN3_vec_3d P2 = perpendicular_part(d2, current_dir(bond2));
    const double K = P1.length();
    const double M = P2.length();
    if ((K < A && !bond1->planar_angle_axis()) || (M < A && !bond2->planar_angle_axis()))
        return KLN3_s_index_data(index_case, 0.0);
    if (index_case == KLN3_SI_ALWAYS_COMPUTABLE)
        return KLN3_s_index_data(2.0);
    const double N = (P1 * P2).length();
    const double KM = K * M;
    if (N < A * KM) {
        const bool both_perpendicular =
            bond1->dtype() == perpendicular_type && bond2->dtype() == perpendicular_type;
        return KLN3_s_index_data(KLN3_SI_COMPUTABLE, both_perpendicular ? -0.1 : 0.0);
    }
    return KLN3_s_index_data(KLN3_SI_COMPUTABLE, KM < A ? 0.0 : N / KM);
}

void KLN3_s_index_data::set_from_direction_bond(KLN3_g3_globals& globals, KLN3_bond_data* bond)
{
    const double g = (reference_dir(bond) * current_dir(bond)).length();
    if (bond->dtype() == perpendicular_type && g < KLN3_tolerance::angular(globals))
        define_from_single_double(0.001);
    else
        define_from_single_double(2.0);
}

int KLN3_symmetry_plane_normal(KLN3_g3_globals& globals, KLN3_dir_3d* n, const KLN3_dir_3d& df,
                               const KLN3_dir_3d& dt, const KLN3_droot& r, int* kind,
                               KLN3_current_accuracy accuracy)
{
    const KLN3_dir_3d t = r.symmetry1_sign() == -1 ? -dt : dt;
    accuracy.reduce_to_approximate();
    *kind = 0;
    KLN3_dir_3d result;
    if (!df.parallel(globals, t, accuracy)) {
        // The bisecting normal df - t; nearly aligned directions take the
        // same direction from a better conditioned product.
        const KLN3_vec_3d v = df.vec_3d() % t.vec_3d() > 0.99
                                  ? small_normal(df.vec_3d() + t.vec_3d()).vec_3d() * (df * t)
                                  : df.vec_3d() - t.vec_3d();
        normal(v, &result);
        if (r.symmetry2_sign() == -1)
            result = -result;
    } else if (df.aligned(globals, t, false, accuracy)) {
        *kind = 1;
        if (n->parallel(globals, df, accuracy))
            result = df.orthogonal(globals);
        else
            normal(small_normal(df * *n) * df, &result);
    } else {
        *kind = 2;
        result = r.symmetry2_sign() == -1 ? -df : df;
    }
    *n = result;
    return 1;
}

void KLN3_s_index_data::set_from_symmetry_bond(KLN3_bond_data* bond)
{
    const KLN3_dir_3d& a = reference_dir(bond);
    KLN3_dir_3d b = bond->third()->direction();
    if (bond->droot().symmetry1_sign() == -1)
        b = -b;
    define_from_single_double((1.0 - a.vec_3d() % b.vec_3d()) / 2.0);
}

int KLN3_signed_normal_dir_comp(KLN3_g3_globals& globals, const KLN3_perpendicular_table* table,
                                KLN3_dir_3d* out, KLN3_bond_data* bond,
                                KLN3_current_accuracy accuracy)
{
    const double A = KLN3_tolerance::angular(globals);
    const KLN3_dir_3d df = reference_dir(bond);
    const KLN3_dir_3d dt = bond->third()->direction();
    const double v = KLN3_map_into_range(bond->value(), -pi, pi);
    for (int side = 0; side < 2; ++side) {
        if (out->from_two_angles(globals, df, dt, half_pi, half_pi, KLN3_root1(side), accuracy) == -1)
            break;
        if (side == 1)
            return 1;
        double a = 0.0;
        df.measured_angle(globals, dt, &a, *out);
        a = KLN3_map_into_range(a, -pi, pi);
        if ((v > -A && a > -A) || (v < A && a < A))
            return 1;
    }
    return out->logically_perpendicular(table, df) && out->logically_perpendicular(table, dt) ? -7
                                                                                             : -6;
}

void KLN3_s_index_data::set_from_third_direction(KLN3_g3_globals&, KLN3_bond_data* bond)
{
    define_from_single_double((reference_dir(bond) * bond->third()->direction()).length());
}

int KLN3_mirror_dir_in_plane(KLN3_g3_globals& globals, KLN3_dir_3d* out, const KLN3_dir_3d& d,
                             const KLN3_pla_3d& q, int sign)
{
    const KLN3_dir_3d m = d.mirror(globals, q.direction());
    *out = sign < 0 ? -m : m;
    return 1;
}

bool KLN3_logically_coplanar_directions(const KLN3_perpendicular_table* table,
                                        const KLN3_directions_table* directions,
                                        const KLN3_dir_3d& e1, const KLN3_dir_3d& e2,
                                        const KLN3_dir_3d& e3)
{
    if (e1.par_class() == -1 || e2.par_class() == -1 || e3.par_class() == -1 || !table ||
        !directions)
        return false;
    KLN3_parallel_class* first = directions->classes();
    if (!first || first->next() == first)
        return false;
    KLN3_parallel_class* c = first;
    do {
        const int k = c->class_number();
        if (table->perpendicular(e1.par_class(), k) && table->perpendicular(e2.par_class(), k) &&
            table->perpendicular(e3.par_class(), k))
            return true;
        c = c->next();
    } while (c != first);
    return false;
}
