#include "kln3/geometry/parametric_curve.h"

#include "kln3/api/base_frustum.h"
#include "kln3/base/globals.h"
#include "kln3/geometry/discontinuity_data.h"

#include <cfloat>
#include <cmath>
#include <vector>

KLN3_parametric_curve::KLN3_parametric_curve(KLN3_g3_globals& g, KLN3_application_geometry* application,
                                             KLN3_internal_geometry* internal, KLN3_base_frustum* frustum)
    : KLN3_geometry(g, application, internal, KLN3_GT_PARAMETRIC_CURVE, frustum)
{
}

KLN3_parametric_curve::~KLN3_parametric_curve() { delete m_discons; }

bool KLN3_parametric_curve::dont_call_frustum_for_immutable_data() const
{
    return immutable_cached_data_locked() && set() != nullptr;
}

bool KLN3_parametric_curve::update_cache(bool check)
{
    (void)check;
    if (!frustum() || !external())
        return true;
    const bool locked = dont_call_frustum_for_immutable_data();
    KLN3_pcurve_type planarity = KLN3_PCURVE_NON_PLANAR;
    frustum()->parametric_curve_data(locked ? nullptr : &m_type, locked ? nullptr : &m_low,
                                     locked ? nullptr : &m_high, &planarity, &m_plane, external());
    KLN3_kln_globals& g = g3_globals();
    KLN3_vec_3d* low = m_cache.ends(0);
    KLN3_vec_3d* high = m_cache.ends(1);
    g.checked_parametric_curve_evaluator(&low[0], &low[1], &low[2], this, m_low);
    g.checked_parametric_curve_evaluator(&high[0], &high[1], &high[2], this, m_high);
    if (planarity == KLN3_PCURVE_PLANAR)
        set_type_bp(KLN3_cache_bits::planar_curve);
    m_cache.switch_on();
    get_parametric_discontinuities();
    lock_immutable_cache();
    return true;
}

void KLN3_parametric_curve::apply_transform(bool* handed_to_host, int* n_sizes_changed)
{
    KLN3_geometry::apply_transform(handed_to_host, n_sizes_changed);
    if (external()) {
        m_cache.disabled = true;
        m_cache.empty();
    }
}

KLN3_dir_3d KLN3_parametric_curve::pcurve_direction() { return transformed(m_plane.direction(), true); }

KLN3_vec_3d KLN3_parametric_curve::pcurve_plane_point() { return transformed(m_plane.base_point()); }

double KLN3_parametric_curve::parameter_map_into_range(double t)
{
    if (m_type == KLN3_PARAMETRIC_BOUNDED)
        return t < m_low ? m_low : t > m_high ? m_high : t;
    const double period = m_high - m_low;
    if (!(period > 0.0))
        return t;
    return t - std::floor((t - m_low) / period) * period;
}

KLN3_parametric_type KLN3_parametric_curve::parametric_curve_limits(double* low, double* high)
{
    *low = m_low;
    *high = m_high;
    return m_type;
}

void KLN3_parametric_curve::parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                                       KLN3_discontinuity_side side, bool jiggle,
                                                       bool transformed_result)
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
        g3_globals().checked_parametric_curve_evaluator(&entry[0], &entry[1], &entry[2], this, t);
        found = entry;
    }
    if (p)
        *p = found[0];
    if (d1)
        *d1 = found[1];
    if (d2)
        *d2 = found[2];
    if (transformed_result)
        apply_transforms(p, d1, d2, nullptr, nullptr, nullptr);
}

void KLN3_parametric_curve::parametric_discon_data(KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2, int index,
                                                   double t, KLN3_discontinuity_side side)
{
    g3_globals().checked_parametric_curve_discon_data(p, d1, d2, this, index, t, side);
    apply_transforms(p, d1, d2, nullptr, nullptr, nullptr);
}

void KLN3_parametric_curve::get_parametric_discontinuities()
{
    if (dont_call_frustum_for_immutable_data() || !frustum() || !external())
        return;
    const int n = frustum()->parametric_curve_n_discons(external());
    std::vector<double> values(n > 0 ? static_cast<std::size_t>(n) : 0u, 0.0);
    if (n > 0) {
        frustum()->parametric_curve_discon_values(external(), values.data(), n);
        for (double& v : values)
            v = parameter_map_into_range(v);
    }
    delete m_discons;
    m_discons = new KLN3_discontinuity_data(this, m_type, n > 0 ? n : 0, values.data(), m_high, m_low, -1.0);
}

bool KLN3_parametric_curve::cached_value(KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2)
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

bool KLN3_parametric_curve::curve_length_calc(double a, double b, double* out, KLN3_curve_length_info* info)
{
    const int n = m_discons ? m_discons->num_discons() : 0;
    if (n == 0)
        return KLN3_geometry::curve_length_calc(a, b, out, info);
    if (n < 0) {
        *out = 0.0;
        return true;
    }
    const double accuracy = parametric_accuracy();
    const double resolution = g3_globals().resabs();
    double sum = 0.0;
    double start = a;
    for (int i = 0; i <= n; ++i) {
        double end = b;
        bool last = i == n;
        if (!last) {
            const double d = m_discons->discon_parameter(i);
            if (d < start)
                continue;
            if (d >= b)
                last = true;
            else
                end = d;
        }
        if (end - start >= accuracy) {
            double piece = 0.0;
            if (!integrate_span(start, end, &piece, nullptr) || piece < -resolution)
                return false;
            sum += piece;
            start = end;
        }
        if (last)
            break;
    }
    *out = sum;
    return true;
}
