#include "kln3/base/ell_3d.h"

#include "kln3/geometry/geometry.h"

#include <cmath>

KLN3_ell_3d::KLN3_ell_3d(KLN3_geometry* g)
    : KLN3_par_3d(KLN3_pla_3d(g->ellipse_centre(), g->ellipse_axis())),
      m_axis(g->ellipse_centre(), g->ellipse_axis()), m_major(g->major_axis_dir()),
      m_major_radius(g->ellipse_major_radius()), m_minor_radius(g->ellipse_minor_radius())
{
    m_geometry = g;
}

void KLN3_ell_3d::parametric_curve_evaluator(KLN3_g3_globals& globals, double t, KLN3_vec_3d* p, KLN3_vec_3d* d1,
                                             KLN3_vec_3d* d2) const
{
    const KLN3_vec_3d& major = m_major.vec_3d();
    const KLN3_vec_3d minor = minor_axis_dir(globals).vec_3d();
    const double c = std::cos(t), s = std::sin(t);
    const double a = m_major_radius, b = m_minor_radius;
    if (p)
        *p = centre() + (a * c) * major + (b * s) * minor;
    if (d1)
        *d1 = (-a * s) * major + (b * c) * minor;
    if (d2)
        *d2 = (-a * c) * major - (b * s) * minor;
}
