#include "kln3/base/sph_3d.h"

#include "kln3/base/dir_3d.h"
#include "kln3/geometry/geometry.h"

KLN3_sph_3d::KLN3_sph_3d(KLN3_geometry* g) : m_centre(g->value()), m_radius(std::fabs(g->radius())) {}

KLN3_vec_3d KLN3_sph_3d::projected_vec(KLN3_g3_globals&, const KLN3_vec_3d& p) const
{
    return m_centre + m_radius * small_normal(p - m_centre);
}
