#include "kln3/base/cir_3d.h"

#include <cmath>

#include "kln3/base/rotation_3d.h"

KLN3_cir_3d::KLN3_cir_3d()
    : KLN3_par_3d(KLN3_pla_3d(KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::x_dir())),
      m_axis(KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::x_dir()), m_x_axis(KLN3_dir_3d::x_dir()),
      m_y_axis(KLN3_dir_3d::x_dir())
{
}

KLN3_cir_3d::KLN3_cir_3d(KLN3_g3_globals& globals, const KLN3_pla_3d& plane, double r)
    : KLN3_par_3d(plane), m_axis(plane.base_point(), plane.direction()),
      m_x_axis(orthogonal(globals, plane.direction())),
      m_y_axis(normal(globals, plane.direction() * m_x_axis)), m_radius(std::fabs(r))
{
    verify_dirs(globals);
}

KLN3_pla_3d KLN3_cir_3d::plane() const
{
    return KLN3_pla_3d(m_axis.base_point(), m_axis.direction());
}

void KLN3_cir_3d::set_direction(KLN3_g3_globals& globals, const KLN3_dir_3d& normal_dir)
{
    m_axis.set_direction(globals, normal_dir);
    m_x_axis = orthogonal(globals, normal_dir);
    m_y_axis = normal(globals, normal_dir * m_x_axis);
    verify_dirs(globals);
}

void KLN3_cir_3d::set_centre(const KLN3_vec_3d& centre)
{
    if (&centre != &m_axis.base_point())
        m_axis = KLN3_ray_3d(centre, m_axis.direction());
}

void KLN3_cir_3d::rotate(KLN3_g3_globals& globals, const KLN3_rotation_3d& rotation)
{
    KLN3_dir_3d n = m_axis.direction();
    rotation.apply(&n);
    m_axis.set_direction(globals, n);
    rotation.apply(&m_x_axis);
    rotation.apply(&m_y_axis);
    verify_dirs(globals);
}

// Only badly non-orthogonal reference directions are repaired.
void KLN3_cir_3d::verify_dirs(KLN3_g3_globals& globals)
{
    if (m_x_axis.vec_3d() % m_y_axis.vec_3d() > 0.5) {
        const KLN3_dir_3d n = m_axis.direction();
        m_x_axis = orthogonal(globals, n);
        m_y_axis = normal(globals, n * m_x_axis);
    }
}
