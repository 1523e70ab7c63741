#include "kln3/base/tor_3d.h"

#include <cmath>
#include <numbers>

#include "kln3/geometry/geometry.h"

KLN3_tor_3d::KLN3_tor_3d(KLN3_geometry* g) : m_circle(g), m_minor_radius(std::fabs(g->minor_radius())) {}

void KLN3_tor_3d::uv_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high,
                            KLN3_parametric_type* v_type, double* v_low, double* v_high) const
{
    if (u_type)
        *u_type = KLN3_PARAMETRIC_PERIODIC;
    if (v_type)
        *v_type = KLN3_PARAMETRIC_PERIODIC;
    if (u_low)
        *u_low = 0.0;
    if (v_low)
        *v_low = 0.0;
    if (u_high)
        *u_high = 2.0 * M_PI;
    if (v_high)
        *v_high = 2.0 * M_PI;
}

void KLN3_tor_3d::uv_evaluator(KLN3_g3_globals&, double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu,
                               KLN3_vec_3d* pv, KLN3_vec_3d* puu, KLN3_vec_3d* puv, KLN3_vec_3d* pvv,
                               KLN3_discontinuity_side, KLN3_discontinuity_side) const
{
    const KLN3_vec_3d n = m_circle.direction().vec_3d();
    const KLN3_vec_3d x = m_circle.x_axis().vec_3d();
    const KLN3_vec_3d y = m_circle.y_axis().vec_3d();
    const double cu = std::cos(u), su = std::sin(u), cv = std::cos(v), sv = std::sin(v);
    const KLN3_vec_3d rho = cv * x + sv * y;
    const KLN3_vec_3d rho_v = -sv * x + cv * y;
    const double big = m_circle.radius();
    const double r = m_minor_radius;
    const double ring = big + r * cu;
    if (p)
        *p = m_circle.centre() + ring * rho + (r * su) * n;
    if (pu)
        *pu = (-r * su) * rho + (r * cu) * n;
    if (pv)
        *pv = ring * rho_v;
    if (puu)
        *puu = (-r * cu) * rho - (r * su) * n;
    if (puv)
        *puv = (-r * su) * rho_v;
    if (pvv)
        *pvv = -ring * rho;
}

bool KLN3_tor_3d::surface_normal_uv(KLN3_g3_globals& globals, double u, double v, KLN3_dir_3d* out)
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

bool KLN3_tor_3d::on_lemon(double u) const
{
    const double R = major_radius(), r = m_minor_radius;
    if (R > r)
        return false;
    const double c = std::acos(-R / r);
    const double two_pi = 2.0 * std::numbers::pi;
    double w = std::fmod(u, two_pi);
    if (w < 0.0)
        w += two_pi;
    return c < w && w < two_pi - c;
}

KLN3_torus_coi_point_case KLN3_tor_3d::coi_point_case(KLN3_g3_globals& globals, const KLN3_vec_3d& p) const
{
    double u = 0.0, v = 0.0;
    parameters_of_point(globals, p, &u, &v);
    if (on_lemon(u))
        return KLN3_TORUS_COI_POINT_LEMON;
    const double pi = std::numbers::pi;
    return (pi / 2.0 < u && u < 3.0 * pi / 2.0) ? KLN3_TORUS_COI_POINT_INNER : KLN3_TORUS_COI_POINT_OUTER;
}

bool KLN3_tor_3d::tangent_to_spine(KLN3_g3_globals& globals, const KLN3_ray_3d& line) const
{
    const double lin = globals.resabs();
    const KLN3_vec_3d n = direction().vec_3d();
    const KLN3_vec_3d d = line.direction().vec_3d();
    const KLN3_vec_3d w = line.base_point() - centre();
    if (std::fabs(n % d) > globals.resnor() || std::fabs(n % w) > lin)
        return false;
    // The distance from the centre to the line, in the spine's plane.
    return std::fabs((w * d).length() - major_radius()) <= lin;
}

bool KLN3_tor_3d::coincident_around_spine(KLN3_g3_globals& globals, const KLN3_cir_3d& circle) const
{
    const double lin = globals.resabs();
    const double ang = globals.resnor();
    if (std::fabs(circle.radius() - minor_radius()) > lin)
        return false;
    const KLN3_vec_3d n = direction().vec_3d();
    const KLN3_vec_3d w = circle.centre() - centre();
    if (std::fabs(n % w) > lin || std::fabs(w.length() - major_radius()) > lin)
        return false;
    // The circle's axis runs along the spine: perpendicular to the spine's
    // axis and to the radius through the circle's centre.
    const KLN3_vec_3d a = circle.direction().vec_3d();
    const double l = w.length();
    return std::fabs(a % n) <= ang && (l == 0.0 || std::fabs(a % (w / l)) <= ang);
}
