#include "kln3/base/con_3d.h"

#include "kln3/geometry/geometry.h"

#include <cmath>
#include <limits>

KLN3_con_3d::KLN3_con_3d(KLN3_geometry* g)
    : m_circle(g), m_sin_half_angle(std::sin(g->cone_half_angle())), m_cos_half_angle(std::cos(g->cone_half_angle())),
      m_half_angle(std::atan2(m_sin_half_angle, m_cos_half_angle))
{
}

KLN3_vec_3d KLN3_con_3d::apex(KLN3_g3_globals&) const
{
    if (m_sin_half_angle == 0.0) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return KLN3_vec_3d(nan, nan, nan);
    }
    return centre() + (radius() * m_cos_half_angle / m_sin_half_angle) * direction();
}

void KLN3_con_3d::uv_limits(KLN3_g3_globals& globals, KLN3_parametric_type* u_type, double* u_low, double* u_high,
                            KLN3_parametric_type* v_type, double* v_low, double* v_high) const
{
    const double size = globals.resabs() / globals.resnor();
    if (u_type)
        *u_type = KLN3_PARAMETRIC_BOUNDED;
    if (u_low)
        *u_low = -size;
    if (u_high)
        *u_high = m_sin_half_angle > 0.0 ? radius() / m_sin_half_angle : size;
    if (v_type)
        *v_type = KLN3_PARAMETRIC_PERIODIC;
    if (v_low)
        *v_low = 0.0;
    if (v_high)
        *v_high = 2.0 * M_PI;
}

void KLN3_con_3d::uv_evaluator(KLN3_g3_globals&, double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu,
                               KLN3_vec_3d* pv, KLN3_vec_3d* puu, KLN3_vec_3d* puv, KLN3_vec_3d* pvv,
                               KLN3_discontinuity_side, KLN3_discontinuity_side) const
{
    const KLN3_vec_3d n = direction().vec_3d();
    const KLN3_vec_3d x = x_axis().vec_3d();
    const KLN3_vec_3d y = y_axis().vec_3d();
    const double cv = std::cos(v), sv = std::sin(v);
    const KLN3_vec_3d rho = cv * x + sv * y;
    const KLN3_vec_3d rho_v = -sv * x + cv * y;
    const double s = m_sin_half_angle, c = m_cos_half_angle;
    const double ring = radius() - u * s;
    if (p)
        *p = centre() + (u * c) * n + ring * rho;
    if (pu)
        *pu = c * n - s * rho;
    if (pv)
        *pv = ring * rho_v;
    if (puu)
        *puu = KLN3_vec_3d(0.0, 0.0, 0.0);
    if (puv)
        *puv = -s * rho_v;
    if (pvv)
        *pvv = -ring * rho;
}

bool KLN3_con_3d::surface_normal_uv(KLN3_g3_globals& globals, double u, double v, KLN3_dir_3d* out)
{
    KLN3_vec_3d pu, pv;
    uv_evaluator(globals, u, v, nullptr, &pu, &pv, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY,
                 KLN3_DS_NO_DISCONTINUITY);
    const KLN3_vec_3d n = pu * pv;
    if (n.length() == 0.0)
        return false;
    *out = normal(globals, n);
    return true;
}
