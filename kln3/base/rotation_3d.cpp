#include "kln3/base/rotation_3d.h"

#include <cmath>

#include "kln3/base/tolerances.h"

namespace {

// Below this sine a rotation is too small for its axis to be read from the
// antisymmetric part alone.
constexpr double small_rotation_sine = 0.001;

// Below this sine two opposite directions need a half turn about a chosen
// axis; an absolute value, not a resolution.
constexpr double opposite_sine = 1e-11;

}  // namespace

void KLN3_rotation_3d::set_identity_rotation()
{
    for (int i = 0; i < 9; ++i)
        m_m[i] = (i % 4 == 0) ? 1.0 : 0.0;
}

void KLN3_rotation_3d::set_anti_aligning_identity_rotation()
{
    for (int i = 0; i < 9; ++i)
        m_m[i] = (i % 4 == 0) ? -1.0 : 0.0;
}

void KLN3_rotation_3d::set_reflection_axis(const KLN3_dir_3d& n)
{
    const double u[3] = {n.x(), n.y(), n.z()};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m_m[3 * i + j] = (i == j ? 1.0 : 0.0) - 2.0 * u[i] * u[j];
}

void KLN3_rotation_3d::set_rotation(const KLN3_resolutions*, const KLN3_dir_3d& u, double s,
                                    double c)
{
    const double h = std::sqrt(s * s + c * c);
    s /= h;
    c /= h;
    const double ux = u.x(), uy = u.y(), uz = u.z();
    const double t = 1.0 - c;
    m_m[0] = c + t * ux * ux;
    m_m[1] = t * ux * uy + s * uz;
    m_m[2] = t * ux * uz - s * uy;
    m_m[3] = t * uy * ux - s * uz;
    m_m[4] = c + t * uy * uy;
    m_m[5] = t * uy * uz + s * ux;
    m_m[6] = t * uz * ux + s * uy;
    m_m[7] = t * uz * uy - s * ux;
    m_m[8] = c + t * uz * uz;
}

void KLN3_rotation_3d::set_rotation(KLN3_g3_globals& globals, const KLN3_dir_3d& from,
                                    const KLN3_dir_3d& to, const KLN3_dir_3d* axis)
{
    KLN3_dir_3d n;
    const double s = common_normal(globals, to, from, &n);
    const double c = to.x() * from.x() + to.y() * from.y() + to.z() * from.z();
    if (s < opposite_sine && c < 0.0) {
        // Opposite directions: a half turn, then whatever small rotation is
        // left between the turned direction and the target.
        const KLN3_dir_3d turn_axis = axis ? *axis : orthogonal(globals, from);
        KLN3_rotation_3d half_turn;
        half_turn.set_rotation(nullptr, turn_axis, 0.0, -1.0);
        KLN3_rotation_3d rest;
        rest.set_rotation(globals, half_turn * from, to, nullptr);
        *this = rest * half_turn;
    } else if (s < KLN3_tolerance::exact && c > 0.0) {
        set_identity_rotation();
    } else {
        set_rotation(nullptr, n, s, c);
    }
}

void KLN3_rotation_3d::set_rotation(KLN3_g3_globals&, const KLN3_dir_3d& a1,
                                    const KLN3_dir_3d& b1, const KLN3_dir_3d& a2,
                                    const KLN3_dir_3d& b2, const KLN3_dir_3d& a3,
                                    const KLN3_dir_3d& b3)
{
    double a[4][4] = {{a1.x(), a2.x(), a3.x(), 0.0},
                      {a1.y(), a2.y(), a3.y(), 0.0},
                      {a1.z(), a2.z(), a3.z(), 0.0},
                      {0.0, 0.0, 0.0, 1.0}};
    double b[4][4] = {{b1.x(), b2.x(), b3.x(), 0.0},
                      {b1.y(), b2.y(), b3.y(), 0.0},
                      {b1.z(), b2.z(), b3.z(), 0.0},
                      {0.0, 0.0, 0.0, 1.0}};
    KLN3_rotation_3d from_frame;
    from_frame.set_rotation(a);
    KLN3_rotation_3d to_frame;
    to_frame.set_rotation(b);
    *this = to_frame * from_frame.inverse_rotation();
}

void KLN3_rotation_3d::set_rotation(double (*const m)[4])
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m_m[3 * i + j] = m[i][j];
}

void KLN3_rotation_3d::get_rotation(double (*const m)[4]) const
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = m_m[3 * i + j];
}

KLN3_rotation_3d operator*(const KLN3_rotation_3d& a, const KLN3_rotation_3d& b)
{
    KLN3_rotation_3d r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m_m[3 * i + j] = a.m_m[3 * i] * b.m_m[j] + a.m_m[3 * i + 1] * b.m_m[3 + j] +
                               a.m_m[3 * i + 2] * b.m_m[6 + j];
    return r;
}

KLN3_vec_3d operator*(const KLN3_rotation_3d& m, const KLN3_vec_3d& v)
{
    const double* e = m.m_m;
    return KLN3_vec_3d(e[0] * v.x() + e[1] * v.y() + e[2] * v.z(),
                       e[3] * v.x() + e[4] * v.y() + e[5] * v.z(),
                       e[6] * v.x() + e[7] * v.y() + e[8] * v.z());
}

KLN3_dir_3d operator*(const KLN3_rotation_3d& m, const KLN3_dir_3d& d)
{
    return small_normal(m * d.vec_3d());
}

void KLN3_rotation_3d::apply(KLN3_rotation_3d* r) const { *r = *this * *r; }

void KLN3_rotation_3d::apply(KLN3_dir_3d* d) const { *d = *this * *d; }

void KLN3_rotation_3d::apply(KLN3_vec_3d* v) const { *v = *this * *v; }

// The adjugate over the determinant: the transpose for a proper rotation,
// the matrix itself for a reflection or the point inversion.
KLN3_rotation_3d KLN3_rotation_3d::inverse_rotation() const
{
    const double* e = m_m;
    const double c00 = e[4] * e[8] - e[5] * e[7];
    const double c01 = e[5] * e[6] - e[3] * e[8];
    const double c02 = e[3] * e[7] - e[4] * e[6];
    const double det = e[0] * c00 + e[1] * c01 + e[2] * c02;
    KLN3_rotation_3d r;
    r.m_m[0] = c00 / det;
    r.m_m[1] = (e[2] * e[7] - e[1] * e[8]) / det;
    r.m_m[2] = (e[1] * e[5] - e[2] * e[4]) / det;
    r.m_m[3] = c01 / det;
    r.m_m[4] = (e[0] * e[8] - e[2] * e[6]) / det;
    r.m_m[5] = (e[2] * e[3] - e[0] * e[5]) / det;
    r.m_m[6] = c02 / det;
    r.m_m[7] = (e[1] * e[6] - e[0] * e[7]) / det;
    r.m_m[8] = (e[0] * e[4] - e[1] * e[3]) / det;
    return r;
}

double KLN3_rotation_3d::determinant() const
{
    const double* e = m_m;
    const double det = e[0] * (e[4] * e[8] - e[5] * e[7]) + e[1] * (e[5] * e[6] - e[3] * e[8]) +
                       e[2] * (e[3] * e[7] - e[4] * e[6]);
    return std::fabs(det);
}

bool KLN3_rotation_3d::equal(KLN3_g3_globals& globals, const KLN3_rotation_3d& other,
                             double tol) const
{
    const KLN3_rotation_3d between = inverse_rotation() * other;
    KLN3_dir_3d axis;
    double s = 0.0;
    double c = 0.0;
    between.rotation_components(globals, &axis, &s, &c, false, nullptr);
    return s < tol && c > 0.0;
}

// The off-diagonal sums vanish for the identity, a half turn about an axis
// and the point inversion; the diagonal tells the identity from the others.
bool KLN3_rotation_3d::am_i_identity_rotation(KLN3_g3_globals& globals, bool strict,
                                              KLN3_current_accuracy accuracy) const
{
    const double t = strict ? KLN3_tolerance::exact : KLN3_tolerance::angular(globals);
    const double* e = m_m;
    const double p = e[5] * e[5] + e[6] * e[6] + e[1] * e[1];
    const double q = e[2] * e[2] + e[7] * e[7] + e[3] * e[3];
    if (p > t * t || q > t * t)
        return false;
    accuracy.reduce_to_poor_if(!strict && (p > KLN3_tolerance::exact || q > KLN3_tolerance::exact));
    return !(e[0] < 0.0 || e[4] < 0.0 || e[8] < 0.0);
}

bool KLN3_rotation_3d::am_i_rotating(KLN3_g3_globals& globals, const KLN3_dir_3d& d) const
{
    return !(*this * d).aligned(globals, d, false, KLN3_current_accuracy());
}

bool KLN3_rotation_3d::am_i_a_flip_rotation(KLN3_g3_globals& globals, KLN3_dir_3d* axis) const
{
    double s = 0.0;
    double c = 0.0;
    rotation_components(globals, axis, &s, &c, false, nullptr);
    return s < KLN3_tolerance::angular(globals) && c < 0.0;
}

// The cosine comes from the trace and the sine from the antisymmetric part,
// which is 2 s u. Near a half turn that part vanishes and the axis is read
// from the symmetric part instead: its diagonal gives the magnitudes of the
// axis components, the off-diagonal sums their relative signs.
bool KLN3_rotation_3d::rotation_components(KLN3_g3_globals& globals, KLN3_dir_3d* axis, double* s,
                                           double* c, bool, axis_status* status) const
{
    const double* e = m_m;
    if (status)
        *status = general;
    double cc = (e[0] + e[4] + e[8]) / 2.0 - 0.5;
    const KLN3_vec_3d v(e[5] - e[7], e[6] - e[2], e[1] - e[3]);
    double ss = v.length() / 2.0;
    normal(v, axis);
    bool result = true;
    if (ss < small_rotation_sine) {
        result = false;
        if (status)
            *status = small_angle;
        if (cc < 0.0) {
            const double a = KLN3_tolerance::angular(globals);
            const double f = 1.0 - cc;
            const double rx = (e[0] - cc) / f;
            const double ry = (e[4] - cc) / f;
            const double rz = (e[8] - cc) / f;
            const double gx = rx > 0.0 ? std::sqrt(rx) : 0.0;
            const double gy = ry > 0.0 ? std::sqrt(ry) : 0.0;
            const double gz = rz > 0.0 ? std::sqrt(rz) : 0.0;
            double u[3];
            int dominant;
            if (gx - gy > a && gx - gz > a) {
                dominant = 0;
                u[0] = gx;
                u[1] = (e[1] + e[3]) / (2.0 * gx * f);
                u[2] = (e[2] + e[6]) / (2.0 * gx * f);
            } else if (gy - gz > a) {
                dominant = 1;
                u[0] = (e[1] + e[3]) / (2.0 * gy * f);
                u[1] = gy;
                u[2] = (e[5] + e[7]) / (2.0 * gy * f);
            } else {
                dominant = 2;
                u[0] = (e[2] + e[6]) / (2.0 * gz * f);
                u[1] = (e[5] + e[7]) / (2.0 * gz * f);
                u[2] = gz;
            }
            if (status)
                *status = near_half_turn;
            if (ss < KLN3_tolerance::exact) {
                ss = 0.0;
                cc = -1.0;
                if (status)
                    *status = exact_half_turn;
            } else if (v(dominant) < 0.0) {
                u[0] = -u[0];
                u[1] = -u[1];
                u[2] = -u[2];
            }
            normal(KLN3_vec_3d(u[0], u[1], u[2]), axis);
            *s = ss;
            *c = cc;
            return false;
        }
    }
    if (ss < KLN3_tolerance::exact && cc > 0.0) {
        ss = 0.0;
        cc = 1.0;
        *axis = KLN3_dir_3d::z_dir();
        if (status)
            *status = identity;
    }
    *s = ss;
    *c = cc;
    return result;
}

// For a reflection the images of the axes form a left-handed frame, and the
// sum of an axis and its image lies in the mirror plane: the cross product
// of two such sums is the mirror normal.
bool KLN3_rotation_3d::reflection_axis(KLN3_g3_globals& globals, KLN3_dir_3d* axis) const
{
    const double* e = m_m;
    const KLN3_dir_3d X = small_normal(KLN3_vec_3d(e[0], e[3], e[6]));
    const KLN3_dir_3d Y = small_normal(KLN3_vec_3d(e[1], e[4], e[7]));
    const KLN3_dir_3d Z = small_normal(KLN3_vec_3d(e[2], e[5], e[8]));
    if (!((X * Y) % Z.vec_3d() < 0.0))
        return false;
    const KLN3_vec_3d sx = KLN3_dir_3d::x_dir() + X.vec_3d();
    const KLN3_vec_3d sy = KLN3_dir_3d::y_dir() + Y.vec_3d();
    const KLN3_vec_3d sz = KLN3_dir_3d::z_dir() + Z.vec_3d();
    KLN3_dir_3d n1, n2, n3;
    const double m1 = normal(sx * sy, &n1);
    const double m2 = normal(sx * sz, &n2);
    const double m3 = normal(sz * sy, &n3);
    const double a = KLN3_tolerance::angular(globals);
    if (m1 > a && m1 > m2 && m1 > m3)
        *axis = n1;
    else if (m2 > a && m2 > m1 && m2 > m3)
        *axis = n2;
    else if (m3 > a)
        *axis = n3;
    else
        return false;
    const KLN3_dir_3d r = *this * *axis;
    return (r.vec_3d() + axis->vec_3d()).length() <= KLN3_tolerance::linear(globals);
}

void KLN3_rotation_3d::euler_angles(double* a, double* b, double* c) const
{
    const double* e = m_m;
    *a = std::atan2(e[7], e[8]);
    *b = std::atan2(-e[6], std::sqrt(e[7] * e[7] + e[8] * e[8]));
    *c = std::atan2(e[3], e[0]);
}

// About one axis the angles average directly. Otherwise the rotation d
// taking b to a (a = d b) is halved and applied to b, which puts the result
// on the shortest path from b to a.
void KLN3_rotation_3d::set_average_rotation(KLN3_g3_globals& globals, const KLN3_rotation_3d& a,
                                            const KLN3_rotation_3d& b)
{
    KLN3_dir_3d ua, ub;
    double sa = 0.0, ca = 0.0, sb = 0.0, cb = 0.0;
    a.rotation_components(globals, &ua, &sa, &ca, false, nullptr);
    b.rotation_components(globals, &ub, &sb, &cb, false, nullptr);
    const double ang = KLN3_tolerance::angular(globals);
    if (ua.vec_3d() % ub.vec_3d() > 1.0 - ang) {
        const double theta = (std::atan2(sb, cb) + std::atan2(sa, ca)) / 2.0;
        set_rotation(nullptr, ua, std::sin(theta), std::cos(theta));
        return;
    }
    const KLN3_rotation_3d d = a * b.inverse_rotation();
    KLN3_dir_3d u;
    double s = 0.0, c = 0.0;
    d.rotation_components(globals, &u, &s, &c, false, nullptr);
    if (s < ang && c < 0.0) {
        set_identity_rotation();
        return;
    }
    const double phi = std::atan2(s, c);
    KLN3_rotation_3d half;
    half.set_rotation(nullptr, u, std::sin(phi / 2.0), std::cos(phi / 2.0));
    *this = half * b;
}
