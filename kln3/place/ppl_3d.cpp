#include "kln3/base/ppl_3d.h"

KLN3_ppl_3d::KLN3_ppl_3d()
    : m_axis(KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::x_dir()),
      m_plane(KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::x_dir())
{
}

KLN3_ppl_3d::KLN3_ppl_3d(const KLN3_vec_3d& centre, const KLN3_dir_3d& direction)
    : m_axis(centre, direction), m_plane(centre, direction)
{
}
