#include "kln3/geometry/para_surface.h"

#include "kln3/api/base_frustum.h"
#include "kln3/base/globals.h"
#include "kln3/geometry/discontinuity_data.h"
#include "kln3/geometry/temp_apply_transforms.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace {

// The wrap rule: periodic parameters fold into [lo, hi), bounded ones are
// clamped.
double wrap(double t, KLN3_parametric_type type, double lo, double hi)
{
    if (type == KLN3_PARAMETRIC_PERIODIC) {
        if (!(hi - lo > 0.0))
            return t;
        const double e = std::fmod(t - lo, hi - lo);
        const double r = (e < 0.0 ? hi : lo) + e;
        return r < lo || r >= hi ? lo : r;
    }
    return std::clamp(t, lo, hi);
}

double direction_accuracy(double lo, double hi)
{
    return std::max(hi - lo, std::max(std::fabs(lo), std::fabs(hi))) * 10.0 * DBL_EPSILON;
}

void copy_out(const KLN3_vec_3d* from, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv, KLN3_vec_3d* puu,
              KLN3_vec_3d* puv, KLN3_vec_3d* pvv)
{
    KLN3_vec_3d* out[6] = {p, pu, pv, puu, puv, pvv};
    for (int i = 0; i < 6; ++i)
        if (out[i])
            *out[i] = from[i];
}

}  // namespace

KLN3_para_surface::KLN3_para_surface(KLN3_g3_globals& g, KLN3_application_geometry* application,
                                     KLN3_internal_geometry* internal, KLN3_base_frustum* frustum)
    : KLN3_geometry(g, application, internal, KLN3_GT_PARAMETRIC_SURFACE, frustum)
{
}

KLN3_para_surface::~KLN3_para_surface()
{
    delete m_u_discons;
    delete m_v_discons;
}

bool KLN3_para_surface::dont_call_frustum_for_immutable_data() const
{
    return immutable_cached_data_locked() && set() != nullptr;
}

bool KLN3_para_surface::update_cache(bool check)
{
    (void)check;
    if (!frustum() || !external())
        return true;
    if (!dont_call_frustum_for_immutable_data())
        frustum()->para_surface_limits(&m_u_type, &m_u_low, &m_u_high, &m_v_type, &m_v_low, &m_v_high, external());
    const double us[4] = {m_u_low, m_u_high, m_u_low, m_u_high};
    const double vs[4] = {m_v_low, m_v_low, m_v_high, m_v_high};
    for (int i = 0; i < 4; ++i) {
        KLN3_vec_3d* c = m_cache.corner(i);
        g3_globals().checked_para_surface_evaluator(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], this, us[i], vs[i]);
    }
    m_cache.switch_on();
    get_parametric_discontinuities();
    lock_immutable_cache();
    return true;
}

void KLN3_para_surface::apply_transform(bool* handed_to_host, int* n_sizes_changed)
{
    KLN3_geometry::apply_transform(handed_to_host, n_sizes_changed);
    if (external())
        m_cache.disabled = true;
}

void KLN3_para_surface::get_parametric_discontinuities()
{
    if (dont_call_frustum_for_immutable_data() || !frustum() || !external())
        return;
    int nu = 0, nv = 0;
    frustum()->para_surface_n_discons(external(), &nu, &nv);
    nu = std::max(nu, 0);
    nv = std::max(nv, 0);
    std::vector<double> u_values(static_cast<std::size_t>(nu) + 1, 0.0);
    std::vector<double> v_values(static_cast<std::size_t>(nv) + 1, 0.0);
    if (nu + nv > 0) {
        frustum()->para_surface_discon_values(u_values.data(), v_values.data(), external(), nu, nv);
        for (int i = 0; i < nu; ++i) {
            double v = m_v_low;
            uv_map_into_range(&u_values[static_cast<std::size_t>(i)], &v);
        }
        for (int i = 0; i < nv; ++i) {
            double u = m_u_low;
            uv_map_into_range(&u, &v_values[static_cast<std::size_t>(i)]);
        }
    }
    delete m_u_discons;
    delete m_v_discons;
    m_u_discons = new KLN3_discontinuity_data(this, m_u_type, nu, u_values.data(), m_u_high, m_u_low,
                                              direction_accuracy(m_u_low, m_u_high));
    m_v_discons = new KLN3_discontinuity_data(this, m_v_type, nv, v_values.data(), m_v_high, m_v_low,
                                              direction_accuracy(m_v_low, m_v_high));
}

void KLN3_para_surface::uv_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high,
                                  KLN3_parametric_type* v_type, double* v_low, double* v_high)
{
    *u_type = m_u_type;
    *u_low = m_u_low;
    *u_high = m_u_high;
    *v_type = m_v_type;
    *v_low = m_v_low;
    *v_high = m_v_high;
}

void KLN3_para_surface::uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv,
                                     KLN3_vec_3d* puu, KLN3_vec_3d* puv, KLN3_vec_3d* pvv,
                                     KLN3_discontinuity_side side_u, KLN3_discontinuity_side side_v, bool jiggle,
                                     bool transformed_result)
{
    (void)jiggle;
    u = wrap(u, m_u_type, m_u_low, m_u_high);
    v = wrap(v, m_v_type, m_v_low, m_v_high);
    KLN3_kln_globals& g = g3_globals();

    // Derivatives on a discontinuity come from the host's one-sided
    // evaluation and are not cached.
    if (pu || pv || puu || puv || pvv) {
        int ui = 0, vi = 0;
        const bool on_u = m_u_discons && m_u_discons->discontinuity_at_parameter(u, ui);
        const bool on_v = m_v_discons && m_v_discons->discontinuity_at_parameter(v, vi);
        if (on_u || on_v) {
            const KLN3_discontinuity_side su = on_u ? side_u : KLN3_DS_NO_DISCONTINUITY;
            const KLN3_discontinuity_side sv = on_v ? side_v : KLN3_DS_NO_DISCONTINUITY;
            g.checked_para_surface_discon_data(p, pu, pv, puu, puv, pvv, this, ui, vi, u, v, su, sv);
            KLN3_temp_apply_transforms scope(g3_globals(), !transformed_result);
            apply_transforms(p, pu, pv, puu, puv, pvv);
            return;
        }
    }
    const KLN3_vec_3d* found = nullptr;
    if (!m_cache.disabled) {
        const double us[4] = {m_u_low, m_u_high, m_u_low, m_u_high};
        const double vs[4] = {m_v_low, m_v_low, m_v_high, m_v_high};
        for (int i = 0; i < 4 && !found; ++i)
            if (u == us[i] && v == vs[i])
                found = m_cache.corner(i);
        if (!found)
            if (const int i = m_cache.find(u, v); i >= 0)
                found = m_cache.entry(i);
    }
    if (!found) {
        KLN3_vec_3d* e = m_cache.entry(m_cache.next(u, v));
        g.checked_para_surface_evaluator(&e[0], &e[1], &e[2], &e[3], &e[4], &e[5], this, u, v);
        found = e;
    }
    copy_out(found, p, pu, pv, puu, puv, pvv);
    if (transformed_result)
        apply_transforms(p, pu, pv, puu, puv, pvv);
}

bool KLN3_para_surface::cached_value(KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2)
{
    if (m_cache.count < 1)
        return false;
    const KLN3_vec_3d* e = m_cache.entry(0);
    if (p)
        *p = e[0];
    if (d1)
        *d1 = e[1];
    if (d2)
        *d2 = e[3];
    return true;
}
