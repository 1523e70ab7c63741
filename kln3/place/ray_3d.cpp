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
