#include "kln3/base/transform_3d.h"

#include <cmath>

#include "kln3/base/pla_3d.h"
#include "kln3/base/tolerances.h"

KLN3_transform_3d operator*(const KLN3_transform_3d& a, const KLN3_transform_3d& b)
{
    KLN3_transform_3d r(KLN3_UNINITIALISE);
    r.m_rotation = a.m_rotation * b.m_rotation;
    r.m_translation = a.m_rotation * b.m_translation + a.m_translation;
    return r;
}

void KLN3_transform_3d::set_identity()
{
    m_rotation.set_identity_rotation();
    m_translation = KLN3_vec_3d(0.0, 0.0, 0.0);
}

void KLN3_transform_3d::set_identity_translation() { m_translation = KLN3_vec_3d(0.0, 0.0, 0.0); }

void KLN3_transform_3d::set_translation_only(const KLN3_vec_3d& t)
{
    m_rotation.set_identity_rotation();
    m_translation = t;
}

void KLN3_transform_3d::set_translation(const KLN3_vec_3d& t) { m_translation = t; }

void KLN3_transform_3d::set_translation(const KLN3_vec_3d& p1, const KLN3_vec_3d& p2)
{
    m_translation = p2 - m_rotation * p1;
}

void KLN3_transform_3d::set_stationary_point(const KLN3_vec_3d& p)
{
    m_translation = p - m_rotation * p;
}

void KLN3_transform_3d::set_rotation(KLN3_g3_globals& globals, const KLN3_vec_3d& centre,
                                     const KLN3_dir_3d& from, const KLN3_dir_3d& to,
                                     const KLN3_dir_3d* axis)
{
    m_rotation.set_rotation(globals, from, to, axis);
    set_stationary_point(centre);
}

void KLN3_transform_3d::set_rotation(const KLN3_resolutions* resolutions,
                                     const KLN3_vec_3d& centre, const KLN3_dir_3d& u, double s,
                                     double c)
{
    m_rotation.set_rotation(resolutions, u, s, c);
    set_stationary_point(centre);
}

void KLN3_transform_3d::set_anti_aligning_identity()
{
    m_rotation.set_anti_aligning_identity_rotation();
    m_translation = KLN3_vec_3d(0.0, 0.0, 0.0);
}

void KLN3_transform_3d::set_reflection_plane(const KLN3_pla_3d& plane)
{
    m_rotation.set_reflection_axis(plane.direction());
    set_stationary_point(plane.base_point());
}

void KLN3_transform_3d::set_transform(double (*const m)[4])
{
    m_rotation.set_rotation(m);
    m_translation = KLN3_vec_3d(m[0][3], m[1][3], m[2][3]);
}

void KLN3_transform_3d::then_rotate(KLN3_g3_globals& globals, const KLN3_vec_3d& centre,
                                    const KLN3_dir_3d& from, const KLN3_dir_3d& to,
                                    const KLN3_dir_3d* axis)
{
    KLN3_transform_3d p;
    p.set_rotation(globals, centre, from, to, axis);
    *this = p * *this;
}

void KLN3_transform_3d::then_rotate(KLN3_g3_globals& globals, const KLN3_vec_3d& centre,
                                    const KLN3_dir_3d& u, double s, double c)
{
    KLN3_transform_3d p;
    p.set_rotation(globals.resolutions(), centre, u, s, c);
    *this = p * *this;
}

void KLN3_transform_3d::then_translate(const KLN3_vec_3d& v) { m_translation += v; }

void KLN3_transform_3d::set_average(KLN3_g3_globals& globals, const KLN3_transform_3d& t1,
                                    const KLN3_transform_3d& t2)
{
    m_rotation.set_average_rotation(globals, t1.m_rotation, t2.m_rotation);
    set_average_translation(t1, t2);
}

void KLN3_transform_3d::set_average_translation(const KLN3_transform_3d& t1,
                                                const KLN3_transform_3d& t2)
{
    m_translation = (t1.m_translation + t2.m_translation) / 2.0;
}

void KLN3_transform_3d::set_average(int, const KLN3_transform_3d*) { set_identity(); }

void KLN3_transform_3d::get_transform(double (*const m)[4]) const
{
    m_rotation.get_rotation(m);
    m[0][3] = m_translation.x();
    m[1][3] = m_translation.y();
    m[2][3] = m_translation.z();
    m[3][0] = 0.0;
    m[3][1] = 0.0;
    m[3][2] = 0.0;
    m[3][3] = 1.0;
}

void KLN3_transform_3d::apply(KLN3_vec_3d* p) const { *p = m_rotation * *p + m_translation; }

void KLN3_transform_3d::apply(Orvane::kln3::utility::v1::vector<KLN3_vec_3d, 16>* list) const
{
    for (KLN3_vec_3d& p : *list)
        apply(&p);
}

void KLN3_transform_3d::apply(KLN3_transform_3d* t) const { *t = *this * *t; }

void KLN3_transform_3d::apply_rotation(KLN3_dir_3d* d) const { m_rotation.apply(d); }

KLN3_transform_3d KLN3_transform_3d::inverse() const
{
    KLN3_transform_3d r(KLN3_UNINITIALISE);
    r.m_rotation = m_rotation.inverse_rotation();
    r.m_translation = -(r.m_rotation * m_translation);
    return r;
}

bool KLN3_transform_3d::am_i_identity(KLN3_g3_globals& globals, bool strict,
                                      KLN3_current_accuracy accuracy) const
{
    return m_rotation.am_i_identity_rotation(globals, strict, accuracy) &&
           am_i_identity_translation(globals, strict, accuracy);
}

bool KLN3_transform_3d::am_i_identity_translation(KLN3_g3_globals& globals, bool strict,
                                                  KLN3_current_accuracy accuracy) const
{
    const double lambda = KLN3_tolerance::linear_accuracy(globals);
    const double tol = strict ? lambda : KLN3_tolerance::linear(globals);
    const double q = m_translation.length_squared();
    if (q >= tol * tol)
        return false;
    accuracy.reduce_to_poor_if(!strict && q > lambda);
    return true;
}

bool KLN3_transform_3d::am_i_translation_only(KLN3_g3_globals& globals, KLN3_vec_3d* out,
                                              bool strict, KLN3_current_accuracy accuracy) const
{
    if (!m_rotation.am_i_identity_rotation(globals, strict, accuracy))
        return false;
    if (out)
        *out = m_translation;
    return true;
}

bool KLN3_transform_3d::am_i_identical(KLN3_g3_globals& globals, const KLN3_transform_3d* other,
                                       bool strict) const
{
    const KLN3_transform_3d d = *other * inverse();
    if (!d.m_rotation.am_i_identity_rotation(globals, strict, KLN3_current_accuracy()))
        return false;
    const double tol =
        strict ? KLN3_tolerance::linear_accuracy(globals) : KLN3_tolerance::linear(globals);
    return d.m_translation.length_squared() < tol * tol;
}

bool KLN3_transform_3d::equal(KLN3_g3_globals& globals, const KLN3_transform_3d* other,
                              double lin_tol, double ang_tol) const
{
    if (!m_rotation.equal(globals, other->m_rotation, ang_tol))
        return false;
    return (inverse() * *other).m_translation.length() < lin_tol;
}

// For the mirror I - 2 n n^T with translation t, 1 - Mkk = 2 nk^2 and t is
// along n: dividing a translation component by 1 - Mkk of the dominant
// diagonal gives the point where the mirror plane crosses that axis.
bool KLN3_transform_3d::reflection_plane(KLN3_g3_globals& globals, KLN3_pla_3d* plane) const
{
    KLN3_dir_3d normal_dir;
    if (!m_rotation.reflection_axis(globals, &normal_dir))
        return false;
    double p[3] = {0.0, 0.0, 0.0};
    const double g = std::fabs(1.0 - m_rotation(0, 0));
    const double h = std::fabs(1.0 - m_rotation(1, 1));
    const double k = std::fabs(1.0 - m_rotation(2, 2));
    if (g > h && g > k)
        p[0] = m_translation.x() / (1.0 - m_rotation(0, 0));
    else if (h > g && h > k)
        p[1] = m_translation.y() / (1.0 - m_rotation(1, 1));
    else if (k > h && k > g)
        p[2] = m_translation.z() / (1.0 - m_rotation(2, 2));
    *plane = KLN3_pla_3d(KLN3_vec_3d(p[0], p[1], p[2]), normal_dir);
    return true;
}

// Solves (M - I) p = -t' in the two coordinates across the axis, with the
// coordinate along the dominant axis component set to 0; t' is the
// translation without its component along the axis.
bool KLN3_transform_3d::invariant_position(KLN3_g3_globals& globals, KLN3_vec_3d* p) const
{
    KLN3_dir_3d u;
    double s = 0.0;
    double c = 0.0;
    m_rotation.rotation_components(globals, &u, &s, &c, false, nullptr);
    const double a = KLN3_tolerance::angular(globals);
    if (std::fabs(s) < a && c > a)
        return false;
    const double w = u.vec_3d() % m_translation;
    const KLN3_vec_3d tp = m_translation - w * u;
    const double ax = std::fabs(u.x()), ay = std::fabs(u.y()), az = std::fabs(u.z());
    int i, j, k;
    if (ax > ay && ax > az) {
        k = 0;
        i = 1;
        j = 2;
    } else if (ay > az) {
        k = 1;
        i = 0;
        j = 2;
    } else {
        k = 2;
        i = 0;
        j = 1;
    }
    const double mii = m_rotation(i, i) - 1.0;
    const double mij = m_rotation(i, j);
    const double mji = m_rotation(j, i);
    const double mjj = m_rotation(j, j) - 1.0;
    const double d = mii * mjj - mij * mji;
    if (std::fabs(d) < a * a)
        return false;
    const double ri = -tp(i);
    const double rj = -tp(j);
    double q[3];
    q[k] = 0.0;
    q[i] = (ri * mjj - mij * rj) / d;
    q[j] = (mii * rj - ri * mji) / d;
    *p = KLN3_vec_3d(q[0], q[1], q[2]);
    return true;
}

bool KLN3_transform_3d::decompose_transform(KLN3_g3_globals& globals, KLN3_vec_3d* point,
                                            KLN3_dir_3d* axis, double* angle,
                                            KLN3_vec_3d* shift) const
{
    double s = 0.0;
    double c = 0.0;
    m_rotation.rotation_components(globals, axis, &s, &c, false, nullptr);
    *angle = std::atan2(s, c);
    const double w = axis->vec_3d() % m_translation;
    KLN3_transform_3d screwless(*this);
    screwless.m_translation = m_translation - w * *axis;
    const bool ok = screwless.invariant_position(globals, point);
    *shift = ok ? w * *axis : m_translation;
    return ok;
}

KLN3_transform_3d_with_globals& KLN3_transform_3d_with_globals::operator=(
    const KLN3_transform_3d_with_globals& other)
{
    m_transform = other.m_transform;
    if (this != &other)
        m_globals = other.m_globals;
    return *this;
}

// Compared at the fixed angular threshold and the linear accuracy, with no
// accuracy reported.
bool KLN3_transform_3d_with_globals::operator==(const KLN3_transform_3d_with_globals& other) const
{
    const KLN3_transform_3d d = other.m_transform * m_transform.inverse();
    const KLN3_rotation_3d& r = d.rotation();
    const double p = r(1, 2) * r(1, 2) + r(2, 0) * r(2, 0) + r(0, 1) * r(0, 1);
    const double q = r(0, 2) * r(0, 2) + r(2, 1) * r(2, 1) + r(1, 0) * r(1, 0);
    if (p > KLN3_tolerance::exact_squared || q > KLN3_tolerance::exact_squared)
        return false;
    if (r(0, 0) < 0.0 || r(1, 1) < 0.0 || r(2, 2) < 0.0)
        return false;
    const double lambda = KLN3_tolerance::linear_accuracy(m_globals);
    return d.translation().length_squared() < lambda * lambda;
}

void KLN3_find_transform(KLN3_g3_globals& globals, KLN3_transform_3d* t, const KLN3_vec_3d& p1,
                         const KLN3_dir_3d& d1, const KLN3_vec_3d& p2, const KLN3_dir_3d& d2,
                         const KLN3_dir_3d* axis)
{
    KLN3_rotation_3d r;
    r.set_rotation(globals, d1, d2, axis);
    double m[4][4];
    r.get_rotation(m);
    m[0][3] = m[1][3] = m[2][3] = 0.0;
    t->set_transform(m);
    t->set_translation(p1, p2);
}

void KLN3_find_transform(KLN3_g3_globals& globals, KLN3_transform_3d* t, const KLN3_vec_3d& p1,
                         const KLN3_dir_3d& a1, const KLN3_dir_3d& a2, const KLN3_dir_3d& a3,
                         const KLN3_vec_3d& p2, const KLN3_dir_3d& b1, const KLN3_dir_3d& b2,
                         const KLN3_dir_3d& b3)
{
    KLN3_rotation_3d r;
    r.set_rotation(globals, a1, b1, a2, b2, a3, b3);
    double m[4][4];
    r.get_rotation(m);
    m[0][3] = m[1][3] = m[2][3] = 0.0;
    t->set_transform(m);
    t->set_translation(p1, p2);
}

void KLN3_find_transform(KLN3_transform_3d* t, const KLN3_vec_3d& p1, const KLN3_vec_3d& p2)
{
    t->set_translation_only(p2 - p1);
}
