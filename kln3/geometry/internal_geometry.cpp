#include "kln3/geometry/internal_geometry.h"

#include "kln3/geometry/discontinuity_data.h"
#include "kln3/geometry/geometry.h"

#include <algorithm>
#include <vector>

KLN3_internal_geometry::KLN3_internal_geometry(KLN3_g3_globals& g)
    : KLN3_G3_GLOBALS_ACCESSOR(g), m_watermark(static_cast<KLN3_internal_geometry_reason>(0))
{
}

// The simple kinds assign their shape by the primitives' own assignment
// (directions by direction assignment), after the base fields.

KLN3_internal_point& KLN3_internal_point::operator=(const KLN3_internal_point& o)
{
    KLN3_internal_geometry::operator=(o);
    if (this != &o)
        m_point = o.m_point;
    return *this;
}

KLN3_internal_line& KLN3_internal_line::operator=(const KLN3_internal_line& o)
{
    KLN3_internal_geometry::operator=(o);
    if (this != &o)
        m_ray = o.m_ray;
    return *this;
}

KLN3_internal_plane::KLN3_internal_plane(const KLN3_internal_plane& o)
    : KLN3_internal_geometry(o), m_plane(o.m_plane), m_root(o.m_root ? new KLN3_droot(*o.m_root) : nullptr)
{
}

KLN3_internal_plane& KLN3_internal_plane::operator=(const KLN3_internal_plane& o)
{
    if (this == &o)
        return *this;
    KLN3_internal_geometry::operator=(o);
    m_plane = o.m_plane;
    delete m_root;
    m_root = o.m_root ? new KLN3_droot(*o.m_root) : nullptr;
    return *this;
}

KLN3_internal_plane::~KLN3_internal_plane() { delete m_root; }

void KLN3_internal_plane::set_droot(const KLN3_droot& root, KLN3_geometry* g1, KLN3_geometry* g2)
{
    m_defining[0] = g1;
    m_defining[1] = g2;
    m_defining[2] = nullptr;
    KLN3_droot* cell = new KLN3_droot(root);
    delete m_root;
    m_root = cell;
}

KLN3_internal_circle& KLN3_internal_circle::operator=(const KLN3_internal_circle& o)
{
    KLN3_internal_geometry::operator=(o);
    m_circle = o.m_circle;
    return *this;
}

void KLN3_internal_circle::parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                                      KLN3_discontinuity_side)
{
    m_circle.curve_evaluator(g3_globals(), t, p, d1, d2, KLN3_DS_NO_DISCONTINUITY);
}

KLN3_internal_ellipse& KLN3_internal_ellipse::operator=(const KLN3_internal_ellipse& o)
{
    KLN3_internal_geometry::operator=(o);
    m_ellipse = o.m_ellipse;
    return *this;
}

void KLN3_internal_ellipse::parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                                       KLN3_discontinuity_side)
{
    // An ellipse has no discontinuities: the side asked for does not matter.
    m_ellipse.curve_evaluator(g3_globals(), t, p, d1, d2, KLN3_DS_NO_DISCONTINUITY);
}

KLN3_internal_cylinder& KLN3_internal_cylinder::operator=(const KLN3_internal_cylinder& o)
{
    KLN3_internal_geometry::operator=(o);
    m_cylinder = o.m_cylinder;
    return *this;
}

KLN3_internal_sphere& KLN3_internal_sphere::operator=(const KLN3_internal_sphere& o)
{
    KLN3_internal_geometry::operator=(o);
    if (this != &o)
        m_sphere = o.m_sphere;
    return *this;
}

KLN3_internal_torus& KLN3_internal_torus::operator=(const KLN3_internal_torus& o)
{
    KLN3_internal_geometry::operator=(o);
    m_torus = o.m_torus;
    return *this;
}

void KLN3_internal_torus::uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* du, KLN3_vec_3d* dv,
                                       KLN3_vec_3d* duu, KLN3_vec_3d* duv, KLN3_vec_3d* dvv) const
{
    m_torus.uv_evaluator(g3_globals(), u, v, p, du, dv, duu, duv, dvv, KLN3_DS_NO_DISCONTINUITY,
                         KLN3_DS_NO_DISCONTINUITY);
}

KLN3_internal_cone& KLN3_internal_cone::operator=(const KLN3_internal_cone& o)
{
    KLN3_internal_geometry::operator=(o);
    m_cone = o.m_cone;
    return *this;
}

void KLN3_internal_cone::uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* du, KLN3_vec_3d* dv,
                                      KLN3_vec_3d* duu, KLN3_vec_3d* duv, KLN3_vec_3d* dvv) const
{
    m_cone.uv_evaluator(g3_globals(), u, v, p, du, dv, duu, duv, dvv, KLN3_DS_NO_DISCONTINUITY,
                        KLN3_DS_NO_DISCONTINUITY);
}

KLN3_internal_spin& KLN3_internal_spin::operator=(const KLN3_internal_spin& o)
{
    KLN3_internal_geometry::operator=(o);
    m_spin = o.m_spin;
    return *this;
}

namespace {

// The discontinuities a host reports for a curve or a sweep: made when the
// host gives a limits function.
template <typename Table>
KLN3_discontinuity_data* host_discons(const Table& table, KLN3_geometry* g)
{
    if (!table.limits)
        return nullptr;
    double low = 0.0;
    double high = 0.0;
    const KLN3_parametric_type type = table.limits(table.application, &low, &high);
    const int n = table.n_discons ? table.n_discons(table.application) : 0;
    if (n <= 0 || !table.discon_values)
        return new KLN3_discontinuity_data(g, type, 0, nullptr, high, low, -1.0);
    double* values = new double[n];
    table.discon_values(table.application, values, n);
    KLN3_discontinuity_data* data = new KLN3_discontinuity_data(g, type, n, values, high, low, -1.0);
    delete[] values;
    return data;
}

}  // namespace

KLN3_internal_parametric_curve::KLN3_internal_parametric_curve(const KLN3_internal_parametric_curve& o)
    : KLN3_internal_geometry(o), m_table(o.m_table), m_set_t(o.m_set_t), m_set_point(o.m_set_point),
      m_evaluated(o.m_evaluated), m_eval_t(o.m_eval_t), m_eval_point(o.m_eval_point)
{
}

KLN3_internal_parametric_curve& KLN3_internal_parametric_curve::operator=(const KLN3_internal_parametric_curve& o)
{
    KLN3_internal_geometry::operator=(o);
    if (this == &o)
        return *this;
    m_table = o.m_table;
    delete m_discons;
    m_discons = nullptr;
    m_set_t = o.m_set_t;
    m_set_point = o.m_set_point;
    m_evaluated = o.m_evaluated;
    m_eval_t = o.m_eval_t;
    m_eval_point = o.m_eval_point;
    return *this;
}

KLN3_internal_parametric_curve::~KLN3_internal_parametric_curve() { delete m_discons; }

KLN3_discontinuity_data* KLN3_internal_parametric_curve::discons(KLN3_geometry* g)
{
    if (!m_discons)
        m_discons = host_discons(m_table, g);
    return m_discons;
}

void KLN3_internal_parametric_curve::parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1,
                                                                KLN3_vec_3d* d2, KLN3_discontinuity_side side)
{
    if (p && !d1 && !d2 && side == KLN3_DS_NO_DISCONTINUITY) {
        if (t == m_set_t) {
            *p = m_set_point;
            return;
        }
        if (m_evaluated && t == m_eval_t) {
            *p = m_eval_point;
            return;
        }
    }
    if (!m_table.evaluator)
        return;
    m_table.evaluator(m_table.application, t, p, d1, d2, side);
    if (p) {
        m_eval_t = t;
        m_eval_point = *p;
        m_evaluated = true;
    }
}

KLN3_parametric_type KLN3_internal_parametric_curve::parametric_curve_limits(double* low, double* high) const
{
    return m_table.limits(m_table.application, low, high);
}

bool KLN3_internal_parametric_curve::curve_planar(KLN3_pla_3d* plane) const
{
    return m_table.planar(m_table.application, plane);
}

int KLN3_internal_parametric_curve::n_discons() const { return m_table.n_discons(m_table.application); }

void KLN3_internal_parametric_curve::discon_values(double* values, int n) const
{
    m_table.discon_values(m_table.application, values, n);
}

void KLN3_internal_parametric_curve::set_cache(double t, const KLN3_vec_3d& p)
{
    m_set_t = t;
    m_set_point = p;
    m_evaluated = false;
}

KLN3_internal_sweep::KLN3_internal_sweep(const KLN3_internal_sweep& o)
    : KLN3_internal_geometry(o), m_table(o.m_table), m_set_t(o.m_set_t), m_set_direction(o.m_set_direction),
      m_set_point(o.m_set_point), m_evaluated(o.m_evaluated), m_eval_t(o.m_eval_t), m_eval_point(o.m_eval_point)
{
}

KLN3_internal_sweep& KLN3_internal_sweep::operator=(const KLN3_internal_sweep& o)
{
    KLN3_internal_geometry::operator=(o);
    if (this == &o)
        return *this;
    m_table = o.m_table;
    delete m_discons;
    m_discons = nullptr;
    m_set_t = o.m_set_t;
    m_set_direction = o.m_set_direction;
    m_set_point = o.m_set_point;
    m_evaluated = o.m_evaluated;
    m_eval_t = o.m_eval_t;
    m_eval_point = o.m_eval_point;
    return *this;
}

KLN3_internal_sweep::~KLN3_internal_sweep() { delete m_discons; }

KLN3_discontinuity_data* KLN3_internal_sweep::discons(KLN3_geometry* g)
{
    if (!m_discons)
        m_discons = host_discons(m_table, g);
    return m_discons;
}

void KLN3_internal_sweep::sweep_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                          KLN3_discontinuity_side side)
{
    if (p && !d1 && !d2 && side == KLN3_DS_NO_DISCONTINUITY) {
        if (t == m_set_t) {
            *p = m_set_point;
            return;
        }
        if (m_evaluated && t == m_eval_t) {
            *p = m_eval_point;
            return;
        }
    }
    if (!m_table.evaluator)
        return;
    m_table.evaluator(m_table.application, t, p, d1, d2, side);
    if (p) {
        m_eval_t = t;
        m_eval_point = *p;
        m_evaluated = true;
    }
}

KLN3_parametric_type KLN3_internal_sweep::sweep_limits(double* low, double* high) const
{
    return m_table.limits(m_table.application, low, high);
}

int KLN3_internal_sweep::n_discons() const { return m_table.n_discons(m_table.application); }

void KLN3_internal_sweep::discon_values(double* values, int n) const
{
    m_table.discon_values(m_table.application, values, n);
}

bool KLN3_internal_sweep::swept_in_u() const
{
    return m_table.swept_in_u ? m_table.swept_in_u(m_table.application) : false;
}

void KLN3_internal_sweep::set_cache(double t, const KLN3_vec_3d& p, const KLN3_dir_3d& d)
{
    m_set_t = t;
    m_set_point = p;
    m_set_direction = d;
    m_evaluated = false;
}

KLN3_internal_parametric_surface::KLN3_internal_parametric_surface(const KLN3_internal_parametric_surface& o)
    : KLN3_internal_geometry(o), m_table(o.m_table), m_has_direction(o.m_has_direction),
      m_direction(o.m_direction), m_set_u(o.m_set_u), m_set_v(o.m_set_v), m_set_point(o.m_set_point),
      m_evaluated(o.m_evaluated), m_eval_u(o.m_eval_u), m_eval_v(o.m_eval_v), m_eval_point(o.m_eval_point)
{
}

KLN3_internal_parametric_surface&
KLN3_internal_parametric_surface::operator=(const KLN3_internal_parametric_surface& o)
{
    KLN3_internal_geometry::operator=(o);
    if (this == &o)
        return *this;
    m_table = o.m_table;
    delete m_u_discons;
    delete m_v_discons;
    m_u_discons = nullptr;
    m_v_discons = nullptr;
    m_has_direction = o.m_has_direction;
    m_direction = o.m_direction;
    m_set_u = o.m_set_u;
    m_set_v = o.m_set_v;
    m_set_point = o.m_set_point;
    m_evaluated = o.m_evaluated;
    m_eval_u = o.m_eval_u;
    m_eval_v = o.m_eval_v;
    m_eval_point = o.m_eval_point;
    return *this;
}

KLN3_internal_parametric_surface::~KLN3_internal_parametric_surface()
{
    delete m_u_discons;
    delete m_v_discons;
}

KLN3_discontinuity_data* KLN3_internal_parametric_surface::u_discons(KLN3_geometry* g)
{
    if (!m_u_discons)
        create_uv_discons(g);
    return m_u_discons;
}

KLN3_discontinuity_data* KLN3_internal_parametric_surface::v_discons(KLN3_geometry* g)
{
    if (!m_v_discons)
        create_uv_discons(g);
    return m_v_discons;
}

void KLN3_internal_parametric_surface::create_uv_discons(KLN3_geometry* g)
{
    if (!m_table.limits)
        return;
    KLN3_parametric_type u_type = KLN3_PARAMETRIC_BOUNDED, v_type = KLN3_PARAMETRIC_BOUNDED;
    double u_low = 0.0, u_high = 0.0, v_low = 0.0, v_high = 0.0;
    m_table.limits(m_table.application, &u_type, &u_low, &u_high, &v_type, &v_low, &v_high);
    int nu = 0, nv = 0;
    if (m_table.n_discons)
        m_table.n_discons(m_table.application, &nu, &nv);
    nu = std::max(nu, 0);
    nv = std::max(nv, 0);
    std::vector<double> u_values(static_cast<std::size_t>(nu)), v_values(static_cast<std::size_t>(nv));
    if ((nu > 0 || nv > 0) && m_table.discon_values)
        m_table.discon_values(m_table.application, u_values.data(), v_values.data(), nu, nv);
    else
        nu = nv = 0;
    double u_accuracy = -1.0, v_accuracy = -1.0;
    if (g)
        g->uv_accuracies(&u_accuracy, &v_accuracy);
    delete m_u_discons;
    delete m_v_discons;
    m_u_discons = new KLN3_discontinuity_data(g, u_type, nu, u_values.data(), u_high, u_low, u_accuracy);
    m_v_discons = new KLN3_discontinuity_data(g, v_type, nv, v_values.data(), v_high, v_low, v_accuracy);
}

void KLN3_internal_parametric_surface::uv_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high,
                                                 KLN3_parametric_type* v_type, double* v_low, double* v_high) const
{
    m_table.limits(m_table.application, u_type, u_low, u_high, v_type, v_low, v_high);
}

void KLN3_internal_parametric_surface::n_discons(int* nu, int* nv) const
{
    m_table.n_discons(m_table.application, nu, nv);
}

void KLN3_internal_parametric_surface::discon_values(double* u_values, double* v_values, int nu, int nv) const
{
    m_table.discon_values(m_table.application, u_values, v_values, nu, nv);
}

void KLN3_internal_parametric_surface::uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu,
                                                    KLN3_vec_3d* pv, KLN3_vec_3d* puu, KLN3_vec_3d* puv,
                                                    KLN3_vec_3d* pvv, KLN3_discontinuity_side u_side,
                                                    KLN3_discontinuity_side v_side) const
{
    m_table.evaluator(m_table.application, u, v, p, pu, pv, puu, puv, pvv, u_side, v_side);
}

void KLN3_internal_parametric_surface::set_direction(const KLN3_dir_3d& d)
{
    m_has_direction = true;
    m_direction = d;
}

void KLN3_internal_parametric_surface::set_cache(double u, double v, const KLN3_vec_3d& p)
{
    m_set_u = u;
    m_set_v = v;
    m_set_point = p;
    m_evaluated = false;
}
