#include "kln3/base/pla_3d.h"

#include <cmath>

KLN3_vec_3d KLN3_pla_3d::projected_vec(KLN3_g3_globals&, const KLN3_vec_3d& p) const
{
    return p + ((m_point - p) % m_normal.vec_3d()) * m_normal;
}

double KLN3_pla_3d::distance_to_vec(KLN3_g3_globals&, const KLN3_vec_3d& p) const
{
    return std::fabs((p - m_point) % m_normal.vec_3d());
}
