#include "kln3/api/checked_evaluation.h"

#include "kln3/api/base_frustum.h"
#include "kln3/base/globals.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/discontinuity_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_geometry.h"
#include "kln3/journal/debug_xmt.h"
#include "kln3/journal/journaller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Below this length a derivative counts as zero-length (100 x 2^-26).
constexpr double small_length = 1.4901161193847656e-06;
// Allowed relative difference of lengths.
constexpr double length_tolerance = 0.2;
// Allowed sine of the angle between supplied and estimated derivative.
constexpr double angle_tolerance = 0.2;
// Allowed length difference when either length is small (100000 x 2^-26).
constexpr double absolute_length_tolerance = 0.0014901161193847656;
constexpr double degrees_per_radian = 57.29577951308232;

// The debug transmit writer of the system while it exists.
KLN3_debug_xmt* transmit_writer(KLN3_kln_globals& globals)
{
    KLN3_idimension_system* s = globals.idimension_system();
    return s ? s->transmit().debug_xmt() : nullptr;
}

// Whether a check follows the evaluation: when host data are checked at the
// extra level while journalling, and for curves and sweeps also while the
// debug transmit writer exists.
bool checking(KLN3_kln_globals& globals, bool curve_or_sweep)
{
    if (globals.journalling_and_application_data_checking_is_checking(KLN3_DATA_CHECKING_EXTRA))
        return true;
    return curve_or_sweep && transmit_writer(globals);
}

int call_number(KLN3_kln_globals& globals)
{
    return globals.unshared_globals()->my_journaller()->last_line();
}

void report(KLN3_kln_globals& globals, int call, const char* text)
{
    KLN3_debug_xmt* writer = transmit_writer(globals);
    if (writer && writer->check_derivs())
        writer->write_check_error(text);
    else
        write_derivative_warning(globals, call, text);
}

const char* curve_side_word(KLN3_discontinuity_side side)
{
    return side == KLN3_DS_UPPER ? "upper discontinuity " : "lower discontinuity ";
}

const char* surface_side_word(KLN3_discontinuity_side side, bool u)
{
    switch (side) {
    case KLN3_DS_UPPER: return u ? "upper u discontinuity " : "upper v discontinuity ";
    case KLN3_DS_LOWER: return u ? "lower u discontinuity " : "lower v discontinuity ";
    default: return "";
    }
}

// Evaluates position and first derivative of a curve or a sweep's profile
// at t: through the host, or through the internal geometry.
bool evaluate_curve(KLN3_geometry* g, bool curve, double t, KLN3_vec_3d* p, KLN3_vec_3d* d1)
{
    if (KLN3_application_geometry* host = g->external()) {
        KLN3_base_frustum* f = g->frustum();
        if (!f)
            return false;
        if (curve)
            f->parametric_curve_evaluator(p, d1, nullptr, host, t);
        else
            f->sweep_evaluator(p, d1, nullptr, host, t);
        return true;
    }
    if (KLN3_internal_geometry* internal = g->internal()) {
        if (curve)
            internal->parametric_curve_evaluator(t, p, d1, nullptr, KLN3_DS_NO_DISCONTINUITY);
        else
            internal->sweep_evaluator(t, p, d1, nullptr, KLN3_DS_NO_DISCONTINUITY);
        return true;
    }
    return false;
}

// Evaluates position, qu and qv of a surface at (u, v): through the host's
// discontinuity evaluator when asked, else its plain evaluator, or through
// the internal surface.
bool evaluate_surface(KLN3_geometry* g, double u, double v, bool at_discontinuity, int u_index, int v_index,
                      KLN3_discontinuity_side u_side, KLN3_discontinuity_side v_side, KLN3_vec_3d* p,
                      KLN3_vec_3d* qu, KLN3_vec_3d* qv)
{
    if (KLN3_application_geometry* host = g->external()) {
        KLN3_base_frustum* f = g->frustum();
        if (!f)
            return false;
        if (at_discontinuity)
            f->para_surface_discon_data(p, qu, qv, nullptr, nullptr, nullptr, host, u_index + 1, v_index + 1, u, v,
                                        u_side, v_side);
        else
            f->para_surface_evaluator(p, qu, qv, nullptr, nullptr, nullptr, host, u, v);
        return true;
    }
    if (auto* internal = dynamic_cast<KLN3_internal_parametric_surface*>(g->internal())) {
        internal->uv_evaluator(u, v, p, qu, qv, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY,
                               KLN3_DS_NO_DISCONTINUITY);
        return true;
    }
    return false;
}

// The checks of a curve's or a sweep's derivatives, labelled kind + side
// word + "first" / "second".
void check_curve(KLN3_kln_globals& globals, KLN3_geometry* g, double t, const KLN3_vec_3d* p,
                 const KLN3_vec_3d* d1, const KLN3_vec_3d* d2, KLN3_discontinuity_side side, const char* kind,
                 const char* side_word)
{
    if (!(d1 || d2) || !checking(globals, true))
        return;
    const int call = call_number(globals);
    KLN3_vec_3d e1, e2;
    if (!g->fd_curve_derivatives(t, p, d1, d1 ? &e1 : nullptr, d2 ? &e2 : nullptr, side))
        return;
    const std::string prefix = std::string(kind) + side_word;
    if (d1)
        compare_derivative(globals, e1, *d1, (prefix + "first").c_str(), call);
    if (d2)
        compare_derivative(globals, e2, *d2, (prefix + "second").c_str(), call);
}

void check_surface(KLN3_kln_globals& globals, KLN3_geometry* g, double u, double v, const KLN3_vec_3d* p,
                   const KLN3_vec_3d* qu, const KLN3_vec_3d* qv, const KLN3_vec_3d* quu, const KLN3_vec_3d* quv,
                   const KLN3_vec_3d* qvv, KLN3_discontinuity_side u_side, KLN3_discontinuity_side v_side,
                   const std::string& prefix)
{
    if (!(qu || qv || quu || quv || qvv) || !checking(globals, false))
        return;
    const int call = call_number(globals);
    KLN3_vec_3d eu, ev, euu, euv, evv;
    if (!g->fd_surface_derivatives(u, v, p, qu, qv, qu ? &eu : nullptr, qv ? &ev : nullptr, quu ? &euu : nullptr,
                                   quv ? &euv : nullptr, qvv ? &evv : nullptr, u_side, v_side))
        return;
    const struct {
        const KLN3_vec_3d* supplied;
        const KLN3_vec_3d* estimate;
        const char* name;
    } checks[] = {{qu, &eu, "qu"}, {qv, &ev, "qv"}, {quu, &euu, "quu"}, {quv, &euv, "quv"}, {qvv, &evv, "qvv"}};
    for (const auto& c : checks)
        if (c.supplied)
            compare_derivative(globals, *c.estimate, *c.supplied, (prefix + c.name).c_str(), call);
}

} // namespace

bool finite_difference_step(double t, double* step, double lower, double upper, double min_step,
                            KLN3_discontinuity_side side)
{
    double h = t <= 1.0 ? KLN3_sqrt_double_epsilon : t * KLN3_sqrt_double_epsilon;
    if (min_step > h)
        h = min_step;
    h = (t + h) - t;
    bool usable = false;
    switch (side) {
    case KLN3_DS_UPPER: usable = t + h <= upper; break;
    case KLN3_DS_LOWER:
        usable = t - h >= lower;
        h = -h;
        break;
    default:
        if (t + h <= upper) {
            usable = true;
        } else if (t - h >= lower) {
            usable = true;
            h = -h;
        }
        break;
    }
    if (usable && step)
        *step = h;
    return usable;
}

int compare_derivative(KLN3_kln_globals& globals, const KLN3_vec_3d& estimate, const KLN3_vec_3d& supplied,
                       const char* label, int call_number)
{
    const double e = estimate.length();
    const double s = supplied.length();
    char text[512];
    int reports = 0;
    if (e > small_length && s > small_length) {
        if (std::fabs(s - e) > length_tolerance * e) {
            std::snprintf(text, sizeof text,
                          "Possibly inaccurate %s derivative. Supplied length %g, expected length (from finite "
                          "differencing) %g, supplied/expected ratio = %1f",
                          label, s, e, s / e);
            report(globals, call_number, text);
            ++reports;
        }
        const double c = std::clamp((estimate * supplied).length() / (e * s), 0.0, 1.0);
        if (c > angle_tolerance) {
            std::snprintf(text, sizeof text, "Possibly inaccurate %s derivative. Direction approximately %lf %s", label,
                          std::asin(c) * degrees_per_radian,
                          "degrees from the expected direction (obtained from finite differencing)");
            report(globals, call_number, text);
            ++reports;
        }
        if (estimate % supplied < 0.0) {
            std::snprintf(text, sizeof text,
                          "Possibly inaccurate %s derivative. Opposite sign to the expected derivative (obtained "
                          "from finite differencing)",
                          label);
            report(globals, call_number, text);
            ++reports;
        }
    } else if (std::fabs(s - e) > absolute_length_tolerance) {
        std::snprintf(text, sizeof text,
                      "Possibly inaccurate %s derivative. Supplied length %g, expected length (from finite "
                      "differencing) %g",
                      label, s, e);
        report(globals, call_number, text);
        ++reports;
    }
    return reports;
}

void write_derivative_warning(KLN3_kln_globals& globals, int call_number, const char* text)
{
    KLN3_journal_file* f = globals.unshared_globals()->jfile(globals.idimension_system());
    if (!f)
        return;
    const std::string message = "WARNING: (call " + std::to_string(call_number) + "): " + text;
    f->write_warning("KLN3", message.c_str());
}

bool sample_parameter(double* out, int i, int n, bool closed, double lower, double upper)
{
    if (i < 0 || (closed && i > n) || (!closed && i >= n))
        return false;
    *out = lower + (upper - lower) / n * i;
    return true;
}

// Finite-difference estimates.

bool KLN3_geometry::fd_curve_derivatives(double t, const KLN3_vec_3d* position, const KLN3_vec_3d* first,
                                         KLN3_vec_3d* first_estimate, KLN3_vec_3d* second_estimate,
                                         KLN3_discontinuity_side side)
{
    const bool curve = a_pcurve();
    if (!curve && type() != KLN3_GT_SWEEP_SURFACE && type() != KLN3_GT_SWEEP_SPLINE_SURFACE)
        return false;
    double low = 0.0, high = 0.0;
    if (curve)
        parametric_curve_limits(&low, &high);
    else
        sweep_limits(&low, &high);
    if (t < low || t > high)
        return false;
    const KLN3_discontinuity_data* d = discons();
    if (!d)
        return false;
    int index = 0;
    const bool on_discontinuity = d->discontinuity_at_parameter(t, index);
    double h = 0.0;
    if (!finite_difference_step(t, &h, low, high, parametric_accuracy(),
                                on_discontinuity ? side : KLN3_DS_NO_DISCONTINUITY))
        return false;
    if (!on_discontinuity && d->find_discontinuity(t, h, index) != KLN3_DS_NO_DISCONTINUITY)
        return false;
    if ((first_estimate && !position) || (second_estimate && !first))
        return false;
    KLN3_vec_3d p, d1;
    if (!evaluate_curve(this, curve, t + h, &p, &d1))
        return false;
    if (first_estimate)
        *first_estimate = (p - *position) / h;
    if (second_estimate)
        *second_estimate = (d1 - *first) / h;
    return true;
}

bool KLN3_geometry::fd_surface_derivatives(double u, double v, const KLN3_vec_3d* position, const KLN3_vec_3d* qu,
                                           const KLN3_vec_3d* qv, KLN3_vec_3d* qu_estimate, KLN3_vec_3d* qv_estimate,
                                           KLN3_vec_3d* quu_estimate, KLN3_vec_3d* quv_estimate,
                                           KLN3_vec_3d* qvv_estimate, KLN3_discontinuity_side u_side,
                                           KLN3_discontinuity_side v_side)
{
    if (!a_parametric_surface())
        return false;
    double u_low = 0.0, u_high = 0.0, v_low = 0.0, v_high = 0.0;
    KLN3_parametric_type u_type = KLN3_PARAMETRIC_BOUNDED, v_type = KLN3_PARAMETRIC_BOUNDED;
    uv_limits(&u_type, &u_low, &u_high, &v_type, &v_low, &v_high);
    if (u < u_low || u > u_high || v < v_low || v > v_high)
        return false;
    const KLN3_discontinuity_data* ud = my_u_discons();
    const KLN3_discontinuity_data* vd = my_v_discons();
    if (!ud || !vd)
        return false;
    int ui = 0, vi = 0;
    const bool on_u = ud->discontinuity_at_parameter(u, ui);
    const bool on_v = vd->discontinuity_at_parameter(v, vi);
    const KLN3_discontinuity_side us = on_u ? u_side : KLN3_DS_NO_DISCONTINUITY;
    const KLN3_discontinuity_side vs = on_v ? v_side : KLN3_DS_NO_DISCONTINUITY;
    double u_accuracy = 0.0, v_accuracy = 0.0;
    parametric_accuracies(&u_accuracy, &v_accuracy);
    double hu = 0.0, hv = 0.0;
    if (!finite_difference_step(u, &hu, u_low, u_high, u_accuracy, us) ||
        !finite_difference_step(v, &hv, v_low, v_high, v_accuracy, vs))
        return false;
    // Off a u discontinuity neither step may cross one of its direction.
    int crossed = 0;
    if (!on_u && (ud->find_discontinuity(u, hu, crossed) != KLN3_DS_NO_DISCONTINUITY ||
                  vd->find_discontinuity(v, hv, crossed) != KLN3_DS_NO_DISCONTINUITY))
        return false;
    if (((qu_estimate || qv_estimate) && !position) || (quu_estimate && !qu) || (qvv_estimate && !qv) ||
        (quv_estimate && !(qu && qv)))
        return false;
    KLN3_vec_3d pu, quu_at, qvu_at, pv, quv_at, qvv_at;
    if (!evaluate_surface(this, u + hu, v, on_v, ui, vi, us, vs, &pu, &quu_at, &qvu_at) ||
        !evaluate_surface(this, u, v + hv, on_u, ui, vi, us, vs, &pv, &quv_at, &qvv_at))
        return false;
    if (qu_estimate)
        *qu_estimate = (pu - *position) / hu;
    if (qv_estimate)
        *qv_estimate = (pv - *position) / hv;
    if (quu_estimate)
        *quu_estimate = (quu_at - *qu) / hu;
    if (qvv_estimate)
        *qvv_estimate = (qvv_at - *qv) / hv;
    if (quv_estimate)
        *quv_estimate = ((qvu_at - *qv) / hu + (quv_at - *qu) / hv) / 2.0;
    return true;
}

// The checked evaluators.

void KLN3_kln_globals::checked_parametric_curve_evaluator(KLN3_vec_3d* position, KLN3_vec_3d* first,
                                                          KLN3_vec_3d* second, KLN3_geometry* geometry, double t)
{
    if (KLN3_application_geometry* host = geometry->external()) {
        if (KLN3_base_frustum* f = geometry->frustum())
            f->parametric_curve_evaluator(position, first, second, host, t);
    } else if (KLN3_internal_geometry* internal = geometry->internal()) {
        internal->parametric_curve_evaluator(t, position, first, second, KLN3_DS_NO_DISCONTINUITY);
    }
    check_curve(*this, geometry, t, position, first, second, KLN3_DS_NO_DISCONTINUITY, "curve ", "");
}

void KLN3_kln_globals::checked_sweep_evaluator(KLN3_vec_3d* position, KLN3_vec_3d* first, KLN3_vec_3d* second,
                                               KLN3_geometry* geometry, double t)
{
    if (KLN3_application_geometry* host = geometry->external()) {
        if (KLN3_base_frustum* f = geometry->frustum())
            f->sweep_evaluator(position, first, second, host, t);
    } else if (KLN3_internal_geometry* internal = geometry->internal()) {
        internal->sweep_evaluator(t, position, first, second, KLN3_DS_NO_DISCONTINUITY);
    }
    check_curve(*this, geometry, t, position, first, second, KLN3_DS_NO_DISCONTINUITY, "sweep ", "");
}

void KLN3_kln_globals::checked_para_surface_evaluator(KLN3_vec_3d* position, KLN3_vec_3d* qu, KLN3_vec_3d* qv,
                                                      KLN3_vec_3d* quu, KLN3_vec_3d* quv, KLN3_vec_3d* qvv,
                                                      KLN3_geometry* geometry, double u, double v)
{
    if (KLN3_application_geometry* host = geometry->external()) {
        if (KLN3_base_frustum* f = geometry->frustum())
            f->para_surface_evaluator(position, qu, qv, quu, quv, qvv, host, u, v);
    } else if (auto* internal = dynamic_cast<KLN3_internal_parametric_surface*>(geometry->internal())) {
        internal->uv_evaluator(u, v, position, qu, qv, quu, quv, qvv, KLN3_DS_NO_DISCONTINUITY,
                               KLN3_DS_NO_DISCONTINUITY);
    }
    check_surface(*this, geometry, u, v, position, qu, qv, quu, quv, qvv, KLN3_DS_NO_DISCONTINUITY,
                  KLN3_DS_NO_DISCONTINUITY, "surface ");
}

void KLN3_kln_globals::checked_parametric_curve_discon_data(KLN3_vec_3d* position, KLN3_vec_3d* first,
                                                            KLN3_vec_3d* second, KLN3_geometry* geometry,
                                                            int discontinuity, double t,
                                                            KLN3_discontinuity_side side)
{
    KLN3_application_geometry* host = geometry->external();
    KLN3_base_frustum* f = geometry->frustum();
    if (!host || !f)
        return;
    f->parametric_curve_discon_data(position, first, second, host, discontinuity + 1, t, side);
    check_curve(*this, geometry, t, position, first, second, side, "curve ", curve_side_word(side));
}

void KLN3_kln_globals::checked_sweep_discon_data(KLN3_vec_3d* position, KLN3_vec_3d* first, KLN3_vec_3d* second,
                                                 KLN3_geometry* geometry, int discontinuity, double t,
                                                 KLN3_discontinuity_side side)
{
    KLN3_application_geometry* host = geometry->external();
    KLN3_base_frustum* f = geometry->frustum();
    if (!host || !f)
        return;
    f->sweep_discon_data(position, first, second, host, discontinuity + 1, t, side);
    check_curve(*this, geometry, t, position, first, second, side, "sweep ", curve_side_word(side));
}

void KLN3_kln_globals::checked_para_surface_discon_data(KLN3_vec_3d* position, KLN3_vec_3d* qu, KLN3_vec_3d* qv,
                                                        KLN3_vec_3d* quu, KLN3_vec_3d* quv, KLN3_vec_3d* qvv,
                                                        KLN3_geometry* geometry, int u_discontinuity,
                                                        int v_discontinuity, double u, double v,
                                                        KLN3_discontinuity_side u_side,
                                                        KLN3_discontinuity_side v_side)
{
    KLN3_application_geometry* host = geometry->external();
    KLN3_base_frustum* f = geometry->frustum();
    if (!host || !f)
        return;
    f->para_surface_discon_data(position, qu, qv, quu, quv, qvv, host, u_discontinuity + 1, v_discontinuity + 1, u, v,
                                u_side, v_side);
    const std::string prefix =
        std::string("surface ") + surface_side_word(u_side, true) + surface_side_word(v_side, false);
    check_surface(*this, geometry, u, v, position, qu, qv, quu, quv, qvv, u_side, v_side, prefix);
}

void KLN3_kln_globals::checked_spin_evaluator(KLN3_vec_3d* position, KLN3_vec_3d* first, KLN3_vec_3d* second,
                                              KLN3_geometry* geometry, double t)
{
    KLN3_application_geometry* host = geometry->external();
    KLN3_base_frustum* f = geometry->frustum();
    if (host && f)
        f->spin_evaluator(position, first, second, host, t);
}

void KLN3_debug_xmt::check_derivative(KLN3_geometry* geometry, double t)
{
    derivative_checking_ = 1;
    struct clear_on_exit {
        int& flag;
        ~clear_on_exit() { flag = 0; }
    } clear{derivative_checking_};
    KLN3_vec_3d p, d1, d2;
    KLN3_kln3_globals& g = globals();
    if (geometry->a_pcurve())
        g.checked_parametric_curve_evaluator(&p, &d1, &d2, geometry, t);
    else if (geometry->type() == KLN3_GT_SWEEP_SURFACE || geometry->type() == KLN3_GT_SWEEP_SPLINE_SURFACE)
        g.checked_sweep_evaluator(&p, &d1, &d2, geometry, t);
    else if (geometry->type() == KLN3_GT_SPIN_SURFACE)
        g.checked_spin_evaluator(&p, &d1, &d2, geometry, t);
}
