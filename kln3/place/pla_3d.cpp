#include "kln3/base/pla_3d.h"

#include <cmath>

#include "kln3/base/ray_3d.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/geometry.h"

KLN3_pla_3d::KLN3_pla_3d(KLN3_geometry* g) : m_point(g->value()), m_normal(g->direction()) {}

KLN3_vec_3d KLN3_pla_3d::projected_vec(KLN3_g3_globals&, const KLN3_vec_3d& p) const
{
    return p + ((m_point - p) % m_normal.vec_3d()) * m_normal;
}

double KLN3_pla_3d::distance_to_vec(KLN3_g3_globals&, const KLN3_vec_3d& p) const
{
    return std::fabs((p - m_point) % m_normal.vec_3d());
}

bool KLN3_pla_3d::coincident(KLN3_g3_globals& globals, const KLN3_ray_3d& line,
                             KLN3_current_accuracy accuracy) const
{
    return line.coincident(globals, *this, accuracy);
}

int KLN3_pla_3d::intersect_pla(KLN3_g3_globals& globals, KLN3_ray_3d* out, const KLN3_pla_3d& other,
                               KLN3_current_accuracy accuracy) const
{
    accuracy.reduce_to_approximate();
    const KLN3_vec_3d& na = m_normal.vec_3d();
    const KLN3_vec_3d& nb = other.m_normal.vec_3d();
    const KLN3_vec_3d c = na * nb;
    const double w = c % c;
    if (std::sqrt(w) < KLN3_tolerance::angular(globals)) {
        accuracy.reduce_to_poor_if(std::sqrt(w) > KLN3_tolerance::exact);
        const double e = std::fabs((other.m_point - m_point) % na);
        if (e < KLN3_tolerance::linear(globals)) {
            accuracy.reduce_to_poor_if(e > KLN3_tolerance::linear_accuracy(globals));
            return 2;
        }
        return -1;
    }
    // The point of the line nearest the midpoint of the two base points.
    const KLN3_vec_3d d = m_point - other.m_point;
    const KLN3_vec_3d point = 0.5 * (m_point + other.m_point) +
                              ((na * c) * (nb % d) + (nb * c) * (na % d)) / (2.0 * w);
    KLN3_dir_3d direction;
    if (common_normal(globals, m_normal, other.m_normal, &direction) < KLN3_tolerance::angular(globals))
        direction = m_normal.orthogonal(globals);
    *out = KLN3_ray_3d(point, direction);
    return 1;
}

int KLN3_pla_3d::intersect_ray(KLN3_g3_globals& globals, KLN3_vec_3d* out, const KLN3_ray_3d& line,
                               KLN3_current_accuracy accuracy) const
{
    accuracy.reduce_to_approximate();
    const double c = line.direction().vec_3d() % m_normal.vec_3d();
    const double h = (line.base_point() - m_point) % m_normal.vec_3d();
    if (std::fabs(c) < KLN3_tolerance::angular(globals)) {
        accuracy.reduce_to_poor_if(std::fabs(c) > KLN3_tolerance::exact);
        const double e = std::fabs(h);
        if (e < KLN3_tolerance::linear(globals)) {
            accuracy.reduce_to_poor_if(e > KLN3_tolerance::linear_accuracy(globals));
            return 1;
        }
        return -1;
    }
    *out = line.base_point() - (h / c) * line.direction();
    return 0;
}
