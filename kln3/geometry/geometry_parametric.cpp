// Parametric evaluation as the base geometry answers it: parameter limits,
// bringing parameters into range, parameter accuracies, curve and surface
// evaluation through the analytic primitives or the internal geometry,
// discontinuities and parameter step factors.

#include "kln3/geometry/geometry.h"

#include "kln3/api/base_frustum.h"
#include "kln3/analysis/undoable_transform.h"
#include "kln3/base/angle.h"
#include "kln3/base/cir_3d.h"
#include "kln3/base/con_3d.h"
#include "kln3/base/ell_3d.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/tolerances.h"
#include "kln3/base/tor_3d.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/discontinuity_data.h"
#include "kln3/geometry/internal_geometry.h"
#include "kln3/geometry/parameters.h"
#include "kln3/geometry/temp_apply_transforms.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr double two_pi = 2.0 * M_PI;

// The wrap rule: periodic parameters fold into [lo, hi), bounded ones are
// clamped, any other type is left alone.
double wrap(double t, KLN3_parametric_type type, double lo, double hi)
{
    if (type == KLN3_PARAMETRIC_PERIODIC) {
        if (!(hi - lo > 0.0))
            return t;
        const double e = std::fmod(t - lo, hi - lo);
        const double r = (e < 0.0 ? hi : lo) + e;
        return r < lo || r >= hi ? lo : r;
    }
    if (type == KLN3_PARAMETRIC_BOUNDED)
        return std::clamp(t, lo, hi);
    return t;
}

// 10 machine epsilons of the largest magnitude of a range.
double range_accuracy(double lo, double hi)
{
    return 10.0 * DBL_EPSILON * std::max({std::fabs(lo), std::fabs(hi), std::fabs(hi - lo)});
}

}  // namespace

// The plain geometry reads nothing.
bool KLN3_geometry::update_cache(bool check)
{
    (void)check;
    return false;
}

// Limits.

KLN3_parametric_type KLN3_geometry::parametric_curve_limits(double* low, double* high)
{
    switch (static_cast<int>(m_type)) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_ELLIPSE:
    case KLN3_GT_TORUS:
        *low = 0.0;
        *high = two_pi;
        return KLN3_PARAMETRIC_PERIODIC;
    case KLN3_GT_SWEEP_SURFACE: return sweep_limits(low, high);
    case KLN3_GT_SPIN_SURFACE: return spin_limits(low, high);
    default: break;
    }
    if (const auto* c = dynamic_cast<const KLN3_internal_parametric_curve*>(m_internal))
        return c->parametric_curve_limits(low, high);
    KLN3_parametric_type type = KLN3_PARAMETRIC_PERIODIC;
    if (!m_internal && m_external && m_frustum)
        m_frustum->parametric_curve_data(&type, low, high, nullptr, nullptr, m_external);
    return type;
}

KLN3_parametric_type KLN3_geometry::parametric_limits(double* low, double* high)
{
    switch (static_cast<int>(m_type)) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_TORUS:
        *low = 0.0;
        *high = two_pi;
        return KLN3_PARAMETRIC_PERIODIC;
    case KLN3_GT_ELLIPSE:
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE: return parametric_curve_limits(low, high);
    case KLN3_GT_SWEEP_SURFACE: return sweep_limits(low, high);
    case KLN3_GT_SPIN_SURFACE: return spin_limits(low, high);
    default:
        *low = 0.0;
        *high = 0.0;
        return KLN3_PARAMETRIC_PERIODIC;
    }
}

KLN3_parametric_type KLN3_geometry::sweep_limits(double* low, double* high)
{
    if (const auto* s = dynamic_cast<const KLN3_internal_sweep*>(m_internal))
        return s->sweep_limits(low, high);
    KLN3_parametric_type type = KLN3_PARAMETRIC_PERIODIC;
    if (!m_internal && m_external && m_frustum) {
        KLN3_dir_3d d;
        m_frustum->sweep_data(&type, low, high, &d, m_external);
    }
    return type;
}

void KLN3_geometry::uv_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high,
                              KLN3_parametric_type* v_type, double* v_low, double* v_high)
{
    switch (static_cast<int>(m_type)) {
    case KLN3_GT_CONE:
        KLN3_con_3d(this).uv_limits(g3_globals(), u_type, u_low, u_high, v_type, v_low, v_high);
        return;
    case KLN3_GT_TORUS: KLN3_tor_3d(this).uv_limits(u_type, u_low, u_high, v_type, v_low, v_high); return;
    default: break;
    }
    if (const auto* s = dynamic_cast<const KLN3_internal_parametric_surface*>(m_internal))
        s->uv_limits(u_type, u_low, u_high, v_type, v_low, v_high);
}

// Bringing parameters into range.

double KLN3_geometry::parameter_map_into_range(double t)
{
    switch (static_cast<int>(m_type)) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_TORUS: return t - two_pi * std::floor(t / two_pi);
    case KLN3_GT_ELLIPSE:
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE: {
        double lo = 0.0, hi = 0.0;
        const KLN3_parametric_type type = parametric_limits(&lo, &hi);
        return wrap(t, type, lo, hi);
    }
    case KLN3_GT_SPIN_SURFACE: {
        KLN3_parametric_type ut = KLN3_PARAMETRIC_BOUNDED, vt = KLN3_PARAMETRIC_BOUNDED;
        double ul = 0.0, uh = 0.0, vl = 0.0, vh = 0.0;
        uv_limits(&ut, &ul, &uh, &vt, &vl, &vh);
        return wrap(t, ut, ul, uh);
    }
    default: return t;
    }
}

void KLN3_geometry::uv_map_into_range(double* u, double* v)
{
    KLN3_parametric_type ut = static_cast<KLN3_parametric_type>(-1), vt = static_cast<KLN3_parametric_type>(-1);
    double ul = 0.0, uh = 0.0, vl = 0.0, vh = 0.0;
    uv_limits(&ut, &ul, &uh, &vt, &vl, &vh);
    *u = wrap(*u, ut, ul, uh);
    *v = wrap(*v, vt, vl, vh);
}

// Accuracies.

double KLN3_geometry::parametric_accuracy()
{
    switch (static_cast<int>(m_type)) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_TORUS: return KLN3_cir_3d(this).parametric_accuracy();
    case KLN3_GT_ELLIPSE:
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SPIN_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE: {
        double lo = 0.0, hi = 0.0;
        parametric_limits(&lo, &hi);
        return range_accuracy(lo, hi);
    }
    default: return 0.0;
    }
}

void KLN3_geometry::uv_accuracies(double* u_accuracy, double* v_accuracy)
{
    KLN3_parametric_type ut = KLN3_PARAMETRIC_BOUNDED, vt = KLN3_PARAMETRIC_BOUNDED;
    double ul = 0.0, uh = 0.0, vl = 0.0, vh = 0.0;
    uv_limits(&ut, &ul, &uh, &vt, &vl, &vh);
    *u_accuracy = range_accuracy(ul, uh);
    *v_accuracy = range_accuracy(vl, vh);
}

void KLN3_geometry::parametric_accuracies(double* u_accuracy, double* v_accuracy)
{
    uv_accuracies(u_accuracy, v_accuracy);
}

// Curve evaluation.

void KLN3_geometry::curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                    const KLN3_dir_3d* x, const KLN3_dir_3d* y, KLN3_discontinuity_side side)
{
    switch (static_cast<int>(m_type)) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_TORUS: {
        const KLN3_dir_3d xa = x ? *x : x_axis();
        const KLN3_dir_3d ya = y ? *y : y_axis();
        KLN3_cir_3d(this, &xa, &ya).curve_evaluator(g3_globals(), t, p, d1, d2, KLN3_DS_NO_DISCONTINUITY);
        return;
    }
    case KLN3_GT_ELLIPSE:
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE: parametric_curve_evaluator(t, p, d1, d2, side, true, true); return;
    case KLN3_GT_SWEEP_SURFACE: sweep_evaluator(t, p, d1, d2, side, true); return;
    case KLN3_GT_SPIN_SURFACE: spin_evaluator(t, p, d1, d2, side, true); return;
    default: return;
    }
}

void KLN3_geometry::parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                               KLN3_discontinuity_side side, bool jiggle, bool transformed_result)
{
    (void)side, (void)jiggle;
    if (m_external || !m_internal)
        return;
    switch (static_cast<int>(m_type)) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_TORUS: {
        KLN3_temp_apply_transforms scope(g3_globals(), !transformed_result);
        KLN3_cir_3d(this).curve_evaluator(g3_globals(), t, p, d1, d2, KLN3_DS_NO_DISCONTINUITY);
        return;
    }
    case KLN3_GT_ELLIPSE: {
        KLN3_temp_apply_transforms scope(g3_globals(), !transformed_result);
        KLN3_ell_3d(this).parametric_curve_evaluator(g3_globals(), t, p, d1, d2);
        return;
    }
    default:
        m_internal->parametric_curve_evaluator(t, p, d1, d2, KLN3_DS_NO_DISCONTINUITY);
        if (transformed_result)
            apply_transforms(p, d1, d2, nullptr, nullptr, nullptr);
        return;
    }
}

void KLN3_geometry::sweep_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                    KLN3_discontinuity_side side, bool jiggle)
{
    (void)side, (void)jiggle;
    if (!m_internal)
        return;
    m_internal->sweep_evaluator(t, p, d1, d2, KLN3_DS_NO_DISCONTINUITY);
    apply_transforms(p, d1, d2, nullptr, nullptr, nullptr);
}

// The special points of a sweep: its profile's start, and (k = 1) the first
// of the profile points at 5/12 ... 9/12 of the sweep range that stands
// farther than the linear resolution from the start (the 9/12 point when
// none does). The transform switch is restored afterwards.
KLN3_vec_3d KLN3_geometry::sweep_special_point(int k)
{
    KLN3_g3_globals& glob = g3_globals();
    const KLN3_at_status saved = KLN3_transform_switch(glob);
    double lo = 0.0;
    double hi = 0.0;
    sweep_limits(&lo, &hi);
    KLN3_vec_3d start;
    sweep_evaluator(lo, &start, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY, false);
    KLN3_vec_3d result = start;
    if (k == 1) {
        const double lin = KLN3_tolerance::linear(glob);
        for (int i = 5; i <= 9; ++i) {
            sweep_evaluator(lo + (i / 12.0) * (hi - lo), &result, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY, false);
            if ((result - start).length() > lin)
                break;
        }
    }
    KLN3_set_transform_switch(glob, saved);
    return result;
}

// Surface evaluation.

void KLN3_geometry::uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv,
                                 KLN3_vec_3d* puu, KLN3_vec_3d* puv, KLN3_vec_3d* pvv, KLN3_discontinuity_side side_u,
                                 KLN3_discontinuity_side side_v, bool jiggle, bool transformed_result)
{
    (void)side_u, (void)side_v, (void)jiggle;
    KLN3_temp_apply_transforms scope(g3_globals(), !transformed_result);
    switch (static_cast<int>(m_type)) {
    case KLN3_GT_TORUS:
        KLN3_tor_3d(this).uv_evaluator(g3_globals(), u, v, p, pu, pv, puu, puv, pvv, KLN3_DS_NO_DISCONTINUITY,
                                       KLN3_DS_NO_DISCONTINUITY);
        return;
    case KLN3_GT_CONE:
        KLN3_con_3d(this).uv_evaluator(g3_globals(), u, v, p, pu, pv, puu, puv, pvv, KLN3_DS_NO_DISCONTINUITY,
                                       KLN3_DS_NO_DISCONTINUITY);
        return;
    case KLN3_GT_PARAMETRIC_SURFACE:
        if (const auto* s = dynamic_cast<const KLN3_internal_parametric_surface*>(m_internal)) {
            s->uv_evaluator(u, v, p, pu, pv, puu, puv, pvv, KLN3_DS_NO_DISCONTINUITY, KLN3_DS_NO_DISCONTINUITY);
            if (transformed_result) {
                apply_transforms(p, pu, pv, puu, puv, pvv);
            }
        }
        return;
    default: return;
    }
}

void KLN3_geometry::uv_evaluator(const KLN3_parameters* parameters, KLN3_vec_3d* p, KLN3_vec_3d* pu,
                                 KLN3_vec_3d* pv, KLN3_vec_3d* puu, KLN3_vec_3d* puv, KLN3_vec_3d* pvv)
{
    const auto* uv = dynamic_cast<const KLN3_2_parameters*>(parameters);
    if (!uv)
        return;
    uv_evaluator(uv->u(), uv->v(), p, pu, pv, puu, puv, pvv, uv->u_side(), uv->v_side(), true, true);
}

// Discontinuities and steps.

bool KLN3_geometry::can_have_discontinuity() const
{
    switch (static_cast<int>(m_type)) {
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SPIN_SURFACE:
    case KLN3_GT_PARAMETRIC_SURFACE:
    case KLN3_GT_SPLINE_SURFACE: return true;
    default: return false;
    }
}

KLN3_discontinuity_data* KLN3_geometry::discons() { return m_internal ? m_internal->discons(this) : nullptr; }

KLN3_discontinuity_data* KLN3_geometry::my_u_discons() { return m_internal ? m_internal->u_discons(this) : nullptr; }

KLN3_discontinuity_data* KLN3_geometry::my_v_discons() { return m_internal ? m_internal->v_discons(this) : nullptr; }

bool KLN3_geometry::get_non_discon_parameter(double t, double& t_out)
{
    if (m_type != KLN3_GT_SWEEP_SURFACE)
        return false;
    t_out = t;
    const KLN3_discontinuity_data* d = discons();
    int index = 0;
    if (!d || !d->discontinuity_at_parameter(t_out, index))
        return true;
    double lo = 0.0, hi = 0.0;
    sweep_limits(&lo, &hi);
    const double step = (hi - lo) / 13.146915546;
    for (int i = 0; i < 13; ++i) {
        t_out += step;
        if (!d->discontinuity_at_parameter(t_out, index))
            return true;
    }
    return false;
}

bool KLN3_geometry::straddles_join(double a, double b)
{
    double lo = 0.0, hi = 0.0;
    if (parametric_limits(&lo, &hi) != KLN3_PARAMETRIC_PERIODIC || !periodic())
        return false;
    return std::fabs(a - b) > 0.5 * (hi - lo);
}

namespace {

// The fraction of a step in one parameter direction that reaches the next
// discontinuity of d, 2 when it reaches none.
double direction_factor(const KLN3_discontinuity_data* d, double t, double step, double lo, double hi)
{
    if (!d || step == 0.0)
        return 2.0;
    int index = -1;
    if (d->find_discontinuity(t, step, index) == KLN3_DS_NO_DISCONTINUITY || index < 0 ||
        index >= d->num_discons())
        return 2.0;
    double m = d->discon_parameter(index) - t;
    if ((m < 0.0) != (step < 0.0) && m != 0.0)
        m = m < 0.0 ? m + (hi - lo) : m - (hi - lo);
    return m / step;
}

}  // namespace

double KLN3_geometry::parametric_step_factor(double t, double step, KLN3_discontinuity_side side, int* index)
{
    (void)side;
    if (index)
        *index = -1;
    double lo = 0.0, hi = 0.0;
    parametric_limits(&lo, &hi);
    const double mapped = hi > lo ? KLN3_map_into_range(t, lo, hi) : t;
    return direction_factor(discons(), mapped, step, lo, hi);
}

double KLN3_geometry::parasurface_step_factor(double u, double v, double du, double dv,
                                              KLN3_discontinuity_side side_u, KLN3_discontinuity_side side_v)
{
    (void)side_u, (void)side_v;
    if (m_type != KLN3_GT_PARAMETRIC_SURFACE && m_type != KLN3_GT_SPLINE_SURFACE)
        return 2.0;
    KLN3_parametric_type ut = KLN3_PARAMETRIC_BOUNDED, vt = KLN3_PARAMETRIC_BOUNDED;
    double ul = 0.0, uh = 0.0, vl = 0.0, vh = 0.0;
    uv_limits(&ut, &ul, &uh, &vt, &vl, &vh);
    const double mu = uh > ul ? KLN3_map_into_range(u, ul, uh) : u;
    const double mv = vh > vl ? KLN3_map_into_range(v, vl, vh) : v;
    return std::min(direction_factor(my_u_discons(), mu, du, ul, uh),
                    direction_factor(my_v_discons(), mv, dv, vl, vh));
}
