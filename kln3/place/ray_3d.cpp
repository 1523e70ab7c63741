#include "kln3/base/ray_3d.h"

KLN3_vec_3d KLN3_ray_3d::projected_vec(KLN3_g3_globals&, const KLN3_vec_3d& p) const
{
    return m_point + ((p - m_point) % m_direction.vec_3d()) * m_direction;
}

double KLN3_ray_3d::distance_to_vec(KLN3_g3_globals&, const KLN3_vec_3d& p) const
{
    return ((p - m_point) * m_direction.vec_3d()).length();
}
