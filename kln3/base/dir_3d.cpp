#include "kln3/base/dir_3d.h"

#include <cmath>

#include "kln3/base/angle.h"
#include "kln3/base/reference_directions.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/geometry.h"
#include "kln3/place/perpendicular_table.h"

namespace {

constexpr double two_pi = 6.283185307179586;

}  // namespace

KLN3_dir_3d::KLN3_dir_3d(const KLN3_dir_3d& d, KLN3_geometry* g)
    : m_vec(d.m_vec), m_par_class(g->parallel_class()), m_dir_class(g->direction_class())
{
}

KLN3_dir_3d::KLN3_dir_3d(KLN3_geometry* g) : KLN3_dir_3d(g->direction(), g) {}

const KLN3_dir_3d& KLN3_dir_3d::x_dir()
{
    static const KLN3_dir_3d d(1.0, 0.0, 0.0);
    return d;
}

const KLN3_dir_3d& KLN3_dir_3d::y_dir()
{
    static const KLN3_dir_3d d(0.0, 1.0, 0.0);
    return d;
}

const KLN3_dir_3d& KLN3_dir_3d::z_dir()
{
    static const KLN3_dir_3d d(0.0, 0.0, 1.0);
    return d;
}

KLN3_dir_3d KLN3_dir_3d::orthogonal(KLN3_g3_globals& globals) const
{
    KLN3_vec_3d c = m_vec * KLN3_orthogonal_reference_1();
    double l = c.length();
    if (l > KLN3_tolerance::angular(globals))
        return KLN3_dir_3d(c / l, -1, -1);
    c = m_vec * KLN3_orthogonal_reference_2();
    l = c.length();
    if (l == 0.0)
        return KLN3_dir_3d(0.0, 0.0, 1.0);
    return KLN3_dir_3d(c / l, -1, -1);
}

KLN3_dir_3d KLN3_dir_3d::mirror(KLN3_g3_globals& globals, const KLN3_dir_3d& n) const
{
    const double s = 2.0 * (m_vec % n.m_vec);
    return normal(globals, m_vec - s * n);
}

bool KLN3_dir_3d::aligned(KLN3_g3_globals& globals, const KLN3_dir_3d& d, bool strict,
                          KLN3_current_accuracy accuracy) const
{
    const double q = (m_vec - d.m_vec).length_squared();
    const double t = strict ? KLN3_tolerance::exact : KLN3_tolerance::angular(globals);
    if (strict)
        accuracy.reduce_to_approximate();
    if (q >= t * t)
        return false;
    accuracy.reduce_to_poor_if(!strict && q > KLN3_tolerance::exact_squared);
    return true;
}

bool KLN3_dir_3d::is_aligned(KLN3_g3_globals& globals, const KLN3_dir_3d& d, bool same_sense,
                             KLN3_current_accuracy accuracy) const
{
    if (!parallel(globals, d, accuracy, 0.0))
        return false;
    return (m_vec % d.m_vec > 0.0) == same_sense;
}

// A cheap test on the cosine first, then the sine computed as
// |(a - b) x (a + b)| / 2, which keeps its accuracy for nearly parallel
// and nearly opposite directions alike.
bool KLN3_dir_3d::parallel(KLN3_g3_globals& globals, const KLN3_dir_3d& d,
                           KLN3_current_accuracy accuracy, double extra) const
{
    accuracy.reduce_to_approximate();
    const double a = KLN3_tolerance::angular(globals);
    const double c = m_vec % d.m_vec;
    if (-(1.0 - a) < c && c < 1.0 - a)
        return false;
    const double w = ((m_vec - d.m_vec) * (m_vec + d.m_vec)).length() / 2.0;
    if (w >= a + extra)
        return false;
    accuracy.reduce_to_poor_if(w > KLN3_tolerance::exact);
    return true;
}

bool KLN3_dir_3d::parallel(KLN3_g3_globals& globals, const KLN3_vec_3d& p, const KLN3_vec_3d& q,
                           double extra) const
{
    const KLN3_vec_3d v = p - q;
    const double g = v.length();
    const KLN3_dir_3d line = g == 0.0 ? z_dir() : KLN3_dir_3d(v / g, -1, -1);
    if (g < KLN3_tolerance::linear(globals) + extra)
        return false;
    return parallel(globals, line);
}

bool KLN3_dir_3d::perpendicular(KLN3_g3_globals& globals, const KLN3_dir_3d& d,
                                KLN3_current_accuracy accuracy, double tol) const
{
    accuracy.reduce_to_approximate();
    const double c = std::fabs(m_vec % d.m_vec);
    const double t = tol > 0.0 ? tol : KLN3_tolerance::angular(globals);
    if (c >= t)
        return false;
    accuracy.reduce_to_poor_if(c > KLN3_tolerance::exact);
    return true;
}

bool KLN3_dir_3d::symmetric(KLN3_g3_globals& globals, const KLN3_dir_3d& a,
                            const KLN3_dir_3d& n) const
{
    return parallel(globals, a.mirror(globals, n));
}

bool KLN3_dir_3d::measured_angle(KLN3_g3_globals& globals, const KLN3_dir_3d& d, double* angle,
                                 const KLN3_dir_3d& ref) const
{
    const KLN3_vec_3d w = m_vec * d.m_vec;
    const double l = w.length();
    const double sine = (w % ref.m_vec > KLN3_tolerance::angular(globals)) ? l : -l;
    *angle = KLN3_map_into_range(std::atan2(sine, m_vec % d.m_vec), 0.0, two_pi);
    if (!ref.perpendicular(globals, *this, KLN3_current_accuracy(), -1.0))
        return false;
    return ref.perpendicular(globals, d, KLN3_current_accuracy(), -1.0);
}

bool KLN3_dir_3d::logically_parallel(const KLN3_dir_3d& d) const
{
    if (m_par_class > 0)
        return d.m_par_class == m_par_class;
    if (m_dir_class > 0)
        return d.m_dir_class == m_dir_class;
    return false;
}

bool KLN3_dir_3d::logically_perpendicular(const KLN3_perpendicular_table* table,
                                          const KLN3_dir_3d& d) const
{
    if (table && m_par_class >= 1 && d.m_par_class >= 1)
        return table->perpendicular(m_par_class, d.m_par_class);
    if (!table)
        return false;
    if (m_dir_class >= 1 && d.m_dir_class >= 1 && table->direction_classes())
        return table->perpendicular(m_dir_class, d.m_dir_class);
    return false;
}

KLN3_vec_3d KLN3_dir_3d::perpendicular_part(double s, const KLN3_vec_3d& w1) const
{
    if (s == 0.0)
        return KLN3_vec_3d(0.0, 0.0, 0.0);
    const KLN3_vec_3d b = w1 / s;
    return b - (m_vec % b) * m_vec;
}

KLN3_vec_3d KLN3_dir_3d::perpendicular_part_derivative(double s, const KLN3_vec_3d& w1,
                                                       const KLN3_vec_3d& w2) const
{
    if (s == 0.0)
        return KLN3_vec_3d(0.0, 0.0, 0.0);
    const KLN3_vec_3d b = w1 / s;
    const KLN3_vec_3d c = w2 / s;
    const double m = m_vec % b;
    return c - (2.0 * m) * b + (3.0 * (m * m) - b % b - m_vec % c) * m_vec;
}

double normal(const KLN3_vec_3d& v, KLN3_dir_3d* out)
{
    const double l = v.length();
    if (out) {
        if (l != 0.0)
            out->m_vec = v / l;
        else
            *out = KLN3_dir_3d::z_dir();
    }
    return l;
}

KLN3_dir_3d normal(KLN3_g3_globals&, const KLN3_vec_3d& v)
{
    KLN3_dir_3d d;
    normal(v, &d);
    return d;
}

KLN3_dir_3d small_normal(const KLN3_vec_3d& v)
{
    KLN3_dir_3d d;
    normal(v, &d);
    return d;
}

KLN3_dir_3d rnv_normal(const KLN3_vec_3d& v) { return small_normal(v); }

// (a + b) x (b - a) = 2 (a x b), formed from the sum and difference so that
// nearly parallel directions keep their accuracy.
double common_normal(KLN3_g3_globals&, const KLN3_dir_3d& a, const KLN3_dir_3d& b,
                     KLN3_dir_3d* out)
{
    const KLN3_vec_3d s = (a.m_vec + b.m_vec) * (b.m_vec - a.m_vec);
    const double m = s.length();
    if (m == 0.0)
        *out = KLN3_dir_3d(0.0, 0.0, 1.0);
    else
        *out = KLN3_dir_3d(s / m, -1, -1);
    return m / 2.0;
}

KLN3_dir_3d common_normal(KLN3_g3_globals& globals, const KLN3_dir_3d& a, const KLN3_dir_3d& b)
{
    KLN3_dir_3d n;
    const double sine = common_normal(globals, a, b, &n);
    if (sine < KLN3_tolerance::angular(globals))
        n = a.orthogonal(globals);
    return n;
}

KLN3_dir_3d orthogonal(KLN3_g3_globals& globals, const KLN3_dir_3d& d)
{
    return d.orthogonal(globals);
}

double dir_cos(const KLN3_dir_3d& a, const KLN3_dir_3d& b)
{
    return a.y() * b.y() + a.x() * b.x() + a.z() * b.z();
}

bool KLN3_logically_parallel(const KLN3_dir_3d& a, const KLN3_dir_3d& b)
{
    return a.logically_parallel(b);
}

double KLN3_orthogonal_pair(KLN3_g3_globals& globals, const KLN3_dir_3d& a, KLN3_dir_3d* o,
                            KLN3_dir_3d* n)
{
    *o = a.orthogonal(globals);
    return common_normal(globals, a, *o, n);
}
