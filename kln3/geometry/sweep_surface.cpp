#include "kln3/geometry/sweep_surface.h"

#include "kln3/api/base_frustum.h"
#include "kln3/base/globals.h"
#include "kln3/geometry/discontinuity_data.h"

#include <cmath>
#include <vector>

KLN3_sweep_surface::KLN3_sweep_surface(KLN3_g3_globals& g, KLN3_application_geometry* application,
                                       KLN3_internal_geometry* internal, KLN3_base_frustum* frustum)
    : KLN3_geometry(g, application, internal, KLN3_GT_SWEEP_SURFACE, frustum)
{
}

KLN3_sweep_surface::~KLN3_sweep_surface() { delete m_discons; }

bool KLN3_sweep_surface::dont_call_frustum_for_immutable_data() const
{
    return immutable_cached_data_locked() && set() != nullptr;
}

bool KLN3_sweep_surface::update_cache(bool check)
{
    (void)check;
    if (!frustum() || !external())
        return true;
    const bool locked = dont_call_frustum_for_immutable_data();
    frustum()->sweep_data(locked ? nullptr : &m_type, locked ? nullptr : &m_low, locked ? nullptr : &m_high,
                          &m_direction, external());
    KLN3_kln_globals& g = g3_globals();
    KLN3_vec_3d* low = m_cache.ends(0);
    KLN3_vec_3d* high = m_cache.ends(1);
    g.checked_sweep_evaluator(&low[0], &low[1], &low[2], this, m_low);
    g.checked_sweep_evaluator(&high[0], &high[1], &high[2], this, m_high);
    m_cache.switch_on();
    get_parametric_discontinuities();
    lock_immutable_cache();
    return true;
}

void KLN3_sweep_surface::apply_transform(bool* handed_to_host, int* n_sizes_changed)
{
    KLN3_geometry::apply_transform(handed_to_host, n_sizes_changed);
    if (external())
        m_cache.disabled = true;
}

KLN3_dir_3d KLN3_sweep_surface::sweep_direction() { return transformed(m_direction, true); }

double KLN3_sweep_surface::parameter_map_into_range(double t)
{
    if (m_type == KLN3_PARAMETRIC_BOUNDED)
        return t < m_low ? m_low : t > m_high ? m_high : t;
    const double period = m_high - m_low;
    if (!(period > 0.0))
        return t;
    return t - std::floor((t - m_low) / period) * period;
}

void KLN3_sweep_surface::parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                                    KLN3_discontinuity_side side, bool jiggle, bool transformed_result)
{
    (void)jiggle;
    sweep_evaluator(t, p, d1, d2, side, transformed_result);
}

KLN3_parametric_type KLN3_sweep_surface::parametric_curve_limits(double* low, double* high)
{
    return sweep_limits(low, high);
}

KLN3_parametric_type KLN3_sweep_surface::sweep_limits(double* low, double* high)
{
    *low = m_low;
    *high = m_high;
    return m_type;
}

void KLN3_sweep_surface::sweep_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                         KLN3_discontinuity_side side, bool jiggle)
{
    (void)jiggle;
    t = parameter_map_into_range(t);
    int index = 0;
    if (m_discons && m_discons->discontinuity_at_parameter(t, index)) {
        parametric_discon_data(p, d1, d2, index, t, side);
        return;
    }
    const KLN3_vec_3d* found = nullptr;
    if (!m_cache.disabled) {
        if (t == m_low)
            found = m_cache.ends(0);
        else if (t == m_high)
            found = m_cache.ends(1);
        else if (const int i = m_cache.find(t); i >= 0)
            found = m_cache.entry(i);
    }
    if (!found) {
        KLN3_vec_3d* entry = m_cache.entry(m_cache.next(t));
        g3_globals().checked_sweep_evaluator(&entry[0], &entry[1], &entry[2], this, t);
        found = entry;
    }
    if (p)
        *p = found[0];
    if (d1)
        *d1 = found[1];
    if (d2)
        *d2 = found[2];
    apply_transforms(p, d1, d2, nullptr, nullptr, nullptr);
}

void KLN3_sweep_surface::parametric_discon_data(KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2, int index,
                                                double t, KLN3_discontinuity_side side)
{
    g3_globals().checked_sweep_discon_data(p, d1, d2, this, index, t, side);
    apply_transforms(p, d1, d2, nullptr, nullptr, nullptr);
}

void KLN3_sweep_surface::get_parametric_discontinuities()
{
    if (dont_call_frustum_for_immutable_data() || !frustum() || !external())
        return;
    const int n = frustum()->sweep_n_discons(external());
    std::vector<double> values(n > 0 ? static_cast<std::size_t>(n) : 0u, 0.0);
    if (n > 0) {
        frustum()->sweep_discon_values(values.data(), external(), n);
        for (double& v : values)
            v = parameter_map_into_range(v);
    }
    delete m_discons;
    m_discons = new KLN3_discontinuity_data(this, m_type, n > 0 ? n : 0, values.data(), m_high, m_low, -1.0);
}

void KLN3_sweep_surface::uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv,
                                      KLN3_vec_3d* puu, KLN3_vec_3d* puv, KLN3_vec_3d* pvv,
                                      KLN3_discontinuity_side side_u, KLN3_discontinuity_side side_v, bool jiggle,
                                      bool transformed_result)
{
    (void)side_v, (void)transformed_result;
    KLN3_vec_3d c, c1, c2;
    sweep_evaluator(u, &c, &c1, &c2, side_u, jiggle);
    const KLN3_dir_3d d = sweep_direction();
    if (p)
        *p = c + v * d;
    if (pu)
        *pu = c1;
    if (pv)
        *pv = d.vec_3d();
    if (puu)
        *puu = c2;
    if (puv)
        *puv = KLN3_vec_3d(0.0, 0.0, 0.0);
    if (pvv)
        *pvv = KLN3_vec_3d(0.0, 0.0, 0.0);
}

void KLN3_sweep_surface::uv_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high,
                                   KLN3_parametric_type* v_type, double* v_low, double* v_high)
{
    *u_type = m_type;
    *u_low = m_low;
    *u_high = m_high;
    const KLN3_resolutions* r = g3_globals().resolutions();
    const double size = r->linear_resolution / r->angular_resolution;
    *v_type = KLN3_PARAMETRIC_BOUNDED;
    *v_low = -size;
    *v_high = size;
}

bool KLN3_sweep_surface::cached_value(KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2)
{
    if (m_cache.count < 1)
        return false;
    const KLN3_vec_3d* entry = m_cache.entry(0);
    if (p)
        *p = entry[0];
    if (d1)
        *d1 = entry[1];
    if (d2)
        *d2 = entry[2];
    return true;
}
