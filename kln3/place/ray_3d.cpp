#include "kln3/base/ray_3d.h"

#include "kln3/base/pla_3d.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/geometry.h"

KLN3_ray_3d::KLN3_ray_3d(KLN3_geometry* g) : m_point(g->value()), m_direction(g->direction()) {}

KLN3_vec_3d KLN3_ray_3d::projected_vec(KLN3_g3_globals&, const KLN3_vec_3d& p) const
{
    return m_point + ((p - m_point) % m_direction.vec_3d()) * m_direction;
}

double KLN3_ray_3d::distance_to_vec(KLN3_g3_globals&, const KLN3_vec_3d& p) const
{
    return ((p - m_point) * m_direction.vec_3d()).length();
}

KLN3_dir_3d KLN3_ray_3d::canonical_direction(KLN3_g3_globals& globals, const KLN3_ray_3d& other) const
{
    const KLN3_vec_3d n = m_direction.vec_3d() * other.m_direction.vec_3d();
    if (n.length() < KLN3_tolerance::angular(globals))
        return other.orthogonal_vec(globals, m_point);
    return normal(globals, n);
}

double KLN3_ray_3d::signed_distance_to_ray(KLN3_g3_globals& globals, const KLN3_ray_3d& other,
                                           const KLN3_dir_3d* reference) const
{
    const KLN3_dir_3d r = reference ? *reference : canonical_direction(globals, other);
    return (m_point - other.m_point) % r.vec_3d();
}

bool KLN3_ray_3d::nearest_vec_to_ray(KLN3_g3_globals& globals, KLN3_vec_3d* out_this, KLN3_vec_3d* out_other,
                                     const KLN3_ray_3d& other, KLN3_current_accuracy) const
{
    const KLN3_vec_3d u = m_direction.vec_3d(), v = other.m_direction.vec_3d();
    if ((u * v).length() < KLN3_tolerance::angular(globals)) {
        *out_this = m_point;
        *out_other = other.projected_vec(globals, m_point);
        return false;
    }
    // Unit directions: the nearest points solve a 2 x 2 system in the two
    // line parameters.
    const KLN3_vec_3d w = m_point - other.m_point;
    const double b = u % v, d = u % w, e = v % w;
    const double den = 1.0 - b * b;
    *out_this = m_point + ((b * e - d) / den) * u;
    *out_other = other.m_point + ((e - b * d) / den) * v;
    return true;
}

bool KLN3_ray_3d::coincident(KLN3_g3_globals& globals, const KLN3_pla_3d& plane,
                             KLN3_current_accuracy accuracy) const
{
    return m_direction.perpendicular(globals, plane.direction(), accuracy, -1.0) &&
           m_point.coincident(globals, plane, accuracy);
}

KLN3_dir_3d KLN3_ray_3d::orthogonal_vec(KLN3_g3_globals& globals, const KLN3_vec_3d& p) const
{
    const KLN3_vec_3d w = m_direction.vec_3d() * ((p - m_point) * m_direction.vec_3d());
    if (w.length() < KLN3_tolerance::linear(globals))
        return orthogonal(globals, m_direction);
    return normal(globals, w);
}
