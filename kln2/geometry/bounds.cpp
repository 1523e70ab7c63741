#include "kln2/geometry/bounds.h"

#include "kln2/api/manager_globals.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/help_point.h"
#include "kln2/numeric/bound_action.h"
#include "kln2/numeric/param_point.h"
#include "kln2/profile/txb_itf.h"

#include <cmath>

namespace {

constexpr double two_pi = 6.283185307179586;

double accuracy_of(const KLN2_geometry* curve) { return curve->manager_globals->precision; }

// Whether the curve is closed; its limits go to upper and lower either way.
bool closed_limits(const KLN2_geometry* curve, double& upper, double& lower) {
    upper = 0.0;
    lower = 0.0;
    return !curve->parametric_limits(&upper, &lower);
}

bool copy_selected(const KLN2_geometry* g) { return g != nullptr && g->transform_status() != 0; }

} // namespace

// --- Samples ------------------------------------------------------------------------------

KLN2_curve_sample::KLN2_curve_sample(const KLN2_geometry* curve, double t, bool transformed) : parameter(t) {
    curve->evaluate_parametric(t, &position, &first, &second, nullptr, transformed);
}

void KLN2_transform_curve_sample(const KLN2_discontinuity*, const KLN2_geometry* geometry, KLN2_curve_sample& s) {
    KLN2_transform_2d t;
    geometry->current_transform(t);
    if (t.is_identity(geometry->precision(), geometry->g2_globals->linear_tolerance))
        return;
    t.apply(s.position, geometry->precision());
    t.rotate_vector(s.first);
    t.rotate_vector(s.second);
}

// --- Bounds ---------------------------------------------------------------------------------

bool KLN2_bound::has_gap() const {
    const KLN2_geometry* c = bound_curve();
    const double r = c != nullptr ? c->parameter_resolution() : 0.0;
    return std::fabs(start_value() - end_value()) > r;
}

bool KLN2_bound::belongs_to(const KLN2_geometry* geometry) const {
    const KLN2_geometry* c = bound_curve();
    if (c == nullptr || geometry == nullptr)
        return false;
    return c == geometry || c == geometry->source_geometry() || c == geometry->base_curve();
}

bool KLN2_function_bound::covers(double t, double tolerance) const { return std::fabs(value - t) < tolerance; }

bool KLN2_function_bound::accept(KLN2_bound_action& action, double tol_1, double tol_2) {
    return action.plain_bound(*this, tol_1, tol_2);
}

KLN2_curve_limit::~KLN2_curve_limit() { delete cached; }

bool KLN2_curve_limit::covers(double t, double tolerance) const {
    double v = value;
    double upper = 0.0;
    double lower = 0.0;
    if (closed_limits(curve, upper, lower) && upper > lower) {
        // Both ends of one period are the same point: compare at the lower.
        t = KLN2_periodic_reduce(t, accuracy_of(curve), upper, lower);
        if (std::fabs(v - upper) < tolerance)
            v = lower;
        if (std::fabs(t - upper) < tolerance)
            t = lower;
    }
    return std::fabs(v - t) < tolerance;
}

bool KLN2_curve_limit::accept(KLN2_bound_action& action, double tol_1, double tol_2) {
    return action.curve_limit(*this, tol_1, tol_2);
}

void KLN2_curve_limit::ensure_sample(int) const {
    if (cached == nullptr)
        cached = new KLN2_curve_sample(curve, value, false);
}

void KLN2_curve_limit::release_samples(bool) {
    delete cached;
    cached = nullptr;
}

void KLN2_curve_limit::sample(KLN2_curve_sample& out, bool transformed) const {
    ensure_sample(0);
    out = *cached;
    if (transformed && copy_selected(curve))
        KLN2_transform_curve_sample(nullptr, curve, out);
}

bool KLN2_parametric_limit::accept(KLN2_bound_action& action, double tol_1, double tol_2) {
    return action.parametric_limit(*this, tol_1, tol_2);
}

bool KLN2_ellipse_limit::accept(KLN2_bound_action& action, double tol_1, double tol_2) {
    return action.ellipse_limit(*this, tol_1, tol_2);
}

void KLN2_ellipse_limit::sample(KLN2_curve_sample& out, bool transformed) const {
    out = KLN2_curve_sample(curve, value, false);
    if (transformed && copy_selected(curve))
        KLN2_transform_curve_sample(nullptr, curve, out);
}

bool KLN2_periodic_limit::accept(KLN2_bound_action& action, double tol_1, double tol_2) {
    return action.periodic_limit(*this, tol_1, tol_2);
}

double KLN2_periodic_limit::shifted_base() const {
    const double p = curve->parametric_period();
    return upper != 0 ? base_value + p : base_value - p;
}

double KLN2_periodic_limit::wrapped_value() const {
    const double p = curve->parametric_period();
    return upper != 0 ? end_value() - p : start_value() + p;
}

// --- Discontinuities ------------------------------------------------------------------

KLN2_discontinuity::~KLN2_discontinuity() {
    // Each held point leaves this bound's stack as it is detached.
    while (!attached.empty()) {
        KLN2_param_point* p = attached.top();
        p->detach_from_bound();
        if (!attached.empty() && attached.top() == p)
            attached.pop(nullptr);
    }
    delete end_side_sample;
    delete start_side_sample;
}

void KLN2_discontinuity::ensure_sample(int side) const {
    KLN2_curve_sample*& s = side == 0 ? end_side_sample : start_side_sample;
    if (s != nullptr)
        return;
    s = new KLN2_curve_sample;
    curve->discontinuity_data(number, side, &s->parameter, &s->position, &s->first, &s->second, false);
}

const KLN2_curve_sample& KLN2_discontinuity::end_sample() const {
    ensure_sample(0);
    return *end_side_sample;
}

const KLN2_curve_sample& KLN2_discontinuity::start_sample() const {
    ensure_sample(1);
    return *start_side_sample;
}

double KLN2_discontinuity::end_value() const { return end_sample().parameter; }

void KLN2_discontinuity::set_end_value(double x) {
    ensure_sample(0);
    end_side_sample->parameter = x;
}

double KLN2_discontinuity::start_value() const { return start_sample().parameter; }

void KLN2_discontinuity::set_start_value(double x) {
    ensure_sample(1);
    start_side_sample->parameter = x;
}

double KLN2_discontinuity::active_value() const {
    return active_side == 0 ? end_sample().parameter : start_sample().parameter;
}

void KLN2_discontinuity::select_side(int side) {
    ensure_sample(side);
    active_side = side;
}

void KLN2_discontinuity::release_samples(bool keep_side) {
    delete end_side_sample;
    end_side_sample = nullptr;
    delete start_side_sample;
    start_side_sample = nullptr;
    kind = unclassified;
    if (!keep_side)
        active_side = 0;
}

void KLN2_discontinuity::sample(KLN2_curve_sample& out, bool transformed) const {
    out = active_side == 0 ? end_sample() : start_sample();
    if (transformed && copy_selected(curve))
        KLN2_transform_curve_sample(this, curve, out);
}

KLN2_curve_sample KLN2_discontinuity::end_frame(const KLN2_geometry* geometry, bool transformed) const {
    KLN2_curve_sample s = end_sample();
    if (transformed && copy_selected(geometry))
        KLN2_transform_curve_sample(this, geometry, s);
    return s;
}

KLN2_curve_sample KLN2_discontinuity::start_frame(const KLN2_geometry* geometry, bool transformed) const {
    KLN2_curve_sample s = start_sample();
    if (transformed && copy_selected(geometry))
        KLN2_transform_curve_sample(this, geometry, s);
    return s;
}

bool KLN2_discontinuity::covers(double t, double tolerance) const {
    double upper = 0.0;
    double lower = 0.0;
    if (!closed_limits(curve, upper, lower) || !(upper > lower))
        return t > end_value() - tolerance && t < start_value() + tolerance;
    const double acc = accuracy_of(curve);
    const double rt = KLN2_periodic_reduce(t, acc, upper, lower);
    const double rs = KLN2_periodic_reduce(start_value(), acc, upper, lower);
    const double re = KLN2_periodic_reduce(end_value(), acc, upper, lower);
    const double f = re - tolerance;
    if (rs >= f)
        return f < rt && rt < rs + tolerance;
    // The reduced window runs over the seam of the period.
    return rt > f || rt < rs + tolerance;
}

int KLN2_discontinuity::classify(double angular_tolerance, double accuracy) {
    if (kind != unclassified)
        return kind;
    ensure_sample(0);
    ensure_sample(1);
    double upper = 0.0;
    double lower = 0.0;
    const double r = curve->parameter_resolution();
    if (curve->parametric_limits(&upper, &lower)) {
        if (std::fabs(end_side_sample->parameter - lower) < r) {
            kind = at_lower_limit;
            return kind;
        }
        if (std::fabs(start_side_sample->parameter - upper) < r) {
            kind = at_upper_limit;
            return kind;
        }
    }
    const QTW_vec2 dl = end_side_sample->first.normalised();
    const QTW_vec2 dr = start_side_sample->first.normalised();
    const double cross = std::fabs(dl * dr);
    kind = (dl % dr >= 0.0 && angular_tolerance >= cross) ? smooth : corner;
    kinked = (kind == smooth && accuracy < cross) ? 1 : 0;
    return kind;
}

bool KLN2_discontinuity::accept(KLN2_bound_action& action, double tol_1, double tol_2) {
    if (kind == unclassified)
        classify(tol_1, tol_2);
    if (kind == corner)
        return action.corner(*this, tol_1, tol_2);
    return action.smooth_discontinuity(*this, tol_1, tol_2);
}

// --- The handler of curves with discontinuities ---------------------------------------

KLN2_gen_bound_handler::KLN2_gen_bound_handler(const KLN2_geometry* c) : curve(c) {
    double upper = 0.0;
    double lower = 0.0;
    periodic = closed_limits(c, upper, lower) ? 1 : 0;
}

KLN2_gen_bound_handler::~KLN2_gen_bound_handler() { delete_bounds(); }

void KLN2_gen_bound_handler::delete_bounds() {
    for (int i = 0; i < capacity; ++i)
        delete bounds[i];
    delete[] bounds;
    bounds = nullptr;
    capacity = 0;
}

KLN2_bound* KLN2_gen_bound_handler::bound_at(int i) const { return i < 0 || i >= count ? nullptr : bounds[i]; }

bool KLN2_gen_bound_handler::matches_curve() {
    const unsigned char p = curve->is_bounded() ? 0 : 1;
    const bool same = p == periodic && curve->parametric_n_discons() + 2 == count;
    periodic = p;
    valid = same ? 1 : 0;
    return same;
}

bool KLN2_gen_bound_handler::setup(double accuracy) {
    const int n = curve->parametric_n_discons();
    if (valid == 0) {
        const int old = count;
        count = n + 2;
        // A new array whenever the number of bounds changed, so that no
        // bound of the old layout stands at an index of the new one.
        if (capacity < count || old != count) {
            delete_bounds();
            bounds = new KLN2_bound*[count]();
            capacity = count;
        }
        for (int i = 0; i < count; ++i)
            if (KLN2_bound* b = bounds[i])
                static_cast<KLN2_curve_bound*>(b)->release_samples(false);
    }
    for (int i = 1; i <= n; ++i) {
        if (bounds[i] != nullptr)
            static_cast<KLN2_curve_bound*>(bounds[i])->release_samples(true);
        else
            bounds[i] = new KLN2_discontinuity(curve, i);
    }
    const bool ok = build_end_limits(accuracy);
    if (ok) {
        lower_index = 0;
        upper_index = 1;
    }
    valid = ok ? 1 : 0;
    return ok;
}

bool KLN2_gen_bound_handler::build_end_limits(double accuracy) {
    const int last = count - 1;
    double upper = 0.0;
    double lower = 0.0;
    const bool bounded = curve->parametric_limits(&upper, &lower);
    // a: where the last discontinuity's segment above begins; b: where the
    // first discontinuity's segment below ends.
    const double a = last >= 2 ? bounds[last - 1]->start_value() : lower;
    const double b = last >= 2 ? bounds[1]->end_value() : lower;
    bool ok;
    if (!bounded) {
        const double p = curve->parametric_period();
        const double span = a - b;
        const double d = (p - span) * 0.5;
        lower = b - d;
        upper = a + d;
        ok = span < p - tolerance(accuracy);
        if (bounds[0] == nullptr)
            bounds[0] = new KLN2_periodic_limit(curve, lower, false);
        if (auto* l = dynamic_cast<KLN2_periodic_limit*>(bounds[0]))
            l->base_value = a;
        if (bounds[last] == nullptr)
            bounds[last] = new KLN2_periodic_limit(curve, upper, true);
        if (auto* u = dynamic_cast<KLN2_periodic_limit*>(bounds[last]))
            u->base_value = b;
    } else {
        const double c = tolerance(accuracy);
        ok = !(a > upper + c || b < lower - c);
        if (bounds[0] == nullptr)
            bounds[0] = new KLN2_parametric_limit(curve, lower);
        if (bounds[last] == nullptr)
            bounds[last] = new KLN2_parametric_limit(curve, upper);
    }
    bounds[0]->set_start_value(lower);
    bounds[last]->set_end_value(upper);
    return ok;
}

bool KLN2_gen_bound_handler::reset_bound_states() {
    for (int i = 0; i < count; ++i)
        if (bounds[i] != nullptr)
            bounds[i]->state = 0;
    return true;
}

bool KLN2_gen_bound_handler::range(double& upper, double& lower) {
    if (count >= 2) {
        lower = bounds[0]->end_value();
        upper = bounds[count - 1]->start_value();
    }
    return periodic != 0;
}

double KLN2_gen_bound_handler::tolerance(double) { return curve->parameter_resolution(); }

double KLN2_gen_bound_handler::reduced(double t) const {
    if (periodic == 0 || count < 2)
        return t;
    return KLN2_periodic_reduce(t, accuracy_of(curve), bounds[count - 1]->start_value(), bounds[0]->end_value());
}

int KLN2_gen_bound_handler::neighbourhood(int k, double t, double c) const {
    const int j = k + 1;
    if (j >= 1 && j <= count - 2) {
        const KLN2_bound* b = bounds[j];
        const double e = b->end_value();
        // A parameter at a gapless discontinuity belongs to the segment above.
        if (b->start_value() - e <= c && e - c < t && t <= e)
            return j;
    }
    if (k >= 0 && j < count && bounds[k]->start_value() - c < t && t < bounds[j]->end_value() + c)
        return k;
    // Inside the gap of discontinuity k: the segment below it.
    if (k >= 1 && j < count && bounds[k]->end_value() + c < t && t < bounds[k]->start_value() - c)
        return k - 1;
    return -1;
}

int KLN2_gen_bound_handler::locate(double t) const {
    const double c = const_cast<KLN2_gen_bound_handler*>(this)->tolerance(accuracy_of(curve));
    int hi = count;
    int lo = -1;
    while (hi - lo > 1) {
        const int mid = (hi + lo) >> 1;
        if (t < bounds[mid]->end_value() - c)
            hi = mid;
        else
            lo = mid;
    }
    const int i = neighbourhood(lo - 1, t, c);
    return i >= 0 ? i : neighbourhood(lo, t, c);
}

bool KLN2_gen_bound_handler::segment_at(KLN2_bound*& upper, KLN2_bound*& lower, double& t,
                                        const KLN2_manager_globals*, bool commit) {
    if (valid == 0)
        return false;
    const double r = reduced(t);
    const int i = locate(r);
    if (i < 0)
        return false;
    static_cast<KLN2_curve_bound*>(bounds[i])->select_side(1);
    static_cast<KLN2_curve_bound*>(bounds[i + 1])->select_side(0);
    upper = bounds[i + 1];
    lower = bounds[i];
    if (commit) {
        lower_index = i;
        upper_index = i + 1;
    }
    t = r;
    return true;
}

bool KLN2_gen_bound_handler::current_segment(KLN2_bound*& upper, KLN2_bound*& lower) {
    static_cast<KLN2_curve_bound*>(bounds[lower_index])->select_side(1);
    static_cast<KLN2_curve_bound*>(bounds[upper_index])->select_side(0);
    upper = bounds[upper_index];
    lower = bounds[lower_index];
    return true;
}

int KLN2_gen_bound_handler::index_of(const KLN2_bound* b) const {
    for (int i = 0; i < count; ++i)
        if (bounds[i] == b)
            return i;
    return -1;
}

bool KLN2_gen_bound_handler::next_segment(KLN2_bound*& upper, KLN2_bound*& lower, const KLN2_bound* crossed,
                                          bool commit) {
    int i = count < 1 ? -1 : index_of(crossed);
    if (i < 0)
        return false;
    if (i == count - 1) {
        if (periodic == 0)
            return false;
        i = 0;
    }
    static_cast<KLN2_curve_bound*>(bounds[i])->select_side(1);
    static_cast<KLN2_curve_bound*>(bounds[i + 1])->select_side(0);
    lower = bounds[i];
    upper = bounds[i + 1];
    if (commit) {
        lower_index = i;
        upper_index = i + 1;
    }
    return true;
}

bool KLN2_gen_bound_handler::previous_segment(KLN2_bound*& upper, KLN2_bound*& lower, const KLN2_bound* crossed,
                                              bool commit) {
    int i = count < 1 ? -1 : index_of(crossed);
    if (i < 0)
        return false;
    if (i == 0) {
        if (periodic == 0)
            return false;
        i = count - 1;
    }
    static_cast<KLN2_curve_bound*>(bounds[i])->select_side(0);
    static_cast<KLN2_curve_bound*>(bounds[i - 1])->select_side(1);
    upper = bounds[i];
    lower = bounds[i - 1];
    if (commit) {
        lower_index = i - 1;
        upper_index = i;
    }
    return true;
}

void KLN2_gen_bound_handler::save_segment() {
    saved_lower = lower_index;
    saved_upper = upper_index;
}

void KLN2_gen_bound_handler::restore_segment() {
    lower_index = saved_lower;
    upper_index = saved_upper;
}

int KLN2_gen_bound_handler::step_crossing(double t, double step, const KLN2_manager_globals*) {
    if (valid == 0)
        return 2;
    const double r = reduced(t);
    const int i = locate(r);
    if (i < 0)
        return 2;
    const double x = r + step;
    const double d = tolerance(accuracy_of(curve));
    if (step > 0.0)
        return x > bounds[i + 1]->end_value() - d ? 1 : 0;
    return x < bounds[i]->start_value() + d ? 1 : 0;
}

// --- Two-bound handlers -------------------------------------------------------------

bool KLN2_limit_handler::reset_bound_states() {
    upper_bound->state = 0;
    lower_bound->state = 0;
    return true;
}

bool KLN2_limit_handler::range(double& upper, double& lower) {
    lower = lower_bound->start_value();
    upper = upper_bound->end_value();
    return false;
}

bool KLN2_limit_handler::segment_at(KLN2_bound*& upper, KLN2_bound*& lower, double& t,
                                    const KLN2_manager_globals* context, bool) {
    upper = upper_bound;
    lower = lower_bound;
    const double c = tolerance(context->precision);
    if (t > upper_bound->end_value() + c) {
        t = upper_bound->end_value();
        return false;
    }
    if (t < lower_bound->start_value() - c) {
        t = lower_bound->start_value();
        return false;
    }
    return true;
}

bool KLN2_limit_handler::current_segment(KLN2_bound*& upper, KLN2_bound*& lower) {
    upper = upper_bound;
    lower = lower_bound;
    return true;
}

int KLN2_limit_handler::step_crossing(double t, double step, const KLN2_manager_globals* context) {
    const double c = tolerance(context->precision);
    const double u = upper_bound->end_value();
    const double l = lower_bound->start_value();
    if (t > u + c || t < l - c)
        return 2;
    const double x = t + step;
    return (x > u + c || x < l - c) ? 1 : 0;
}

KLN2_para_limits::KLN2_para_limits(const KLN2_geometry* c, double upper, double lower)
    : curve(c), upper_limit(c, upper), lower_limit(c, lower) {
    upper_bound = &upper_limit;
    lower_bound = &lower_limit;
}

bool KLN2_para_limits::matches_curve() {
    if (curve->parametric_n_discons() > 0)
        return false;
    return curve->is_bounded();
}

bool KLN2_para_limits::setup(double) {
    double upper = 0.0;
    double lower = 0.0;
    curve->parametric_limits(&upper, &lower);
    upper_limit.release_samples(false);
    lower_limit.release_samples(false);
    upper_limit.value = upper;
    lower_limit.value = lower;
    return true;
}

double KLN2_para_limits::tolerance(double) { return curve->parameter_resolution(); }

KLN2_period_limits::KLN2_period_limits(const KLN2_geometry* c, double upper, double lower)
    : curve(c), upper_limit(c, upper, true), lower_limit(c, lower, false) {
    upper_bound = &upper_limit;
    lower_bound = &lower_limit;
}

bool KLN2_period_limits::matches_curve() {
    if (curve->parametric_n_discons() > 0)
        return false;
    return !curve->is_bounded();
}

bool KLN2_period_limits::setup(double) {
    double upper = 0.0;
    double lower = 0.0;
    curve->parametric_limits(&upper, &lower);
    upper_limit.release_samples(false);
    lower_limit.release_samples(false);
    upper_limit.value = upper;
    lower_limit.value = lower;
    upper_limit.base_value = upper;
    lower_limit.base_value = lower;
    return true;
}

bool KLN2_period_limits::range(double& upper, double& lower) {
    KLN2_limit_handler::range(upper, lower);
    return true;
}

bool KLN2_period_limits::segment_at(KLN2_bound*& upper, KLN2_bound*& lower, double& t,
                                    const KLN2_manager_globals* context, bool) {
    upper = upper_bound;
    lower = lower_bound;
    const double u = upper_limit.end_value();
    const double l = lower_limit.start_value();
    const double p = curve->parametric_period();
    if (!(p > 0.0))
        return true;
    const double acc = context->precision;
    double d = std::fmod(t, p);
    while (d > u)
        d -= p;
    while (d < l - acc)
        d += p;
    t = d;
    return true;
}

bool KLN2_period_limits::next_segment(KLN2_bound*& upper, KLN2_bound*& lower, const KLN2_bound*, bool) {
    upper = upper_bound;
    lower = lower_bound;
    return true;
}

bool KLN2_period_limits::previous_segment(KLN2_bound*& upper, KLN2_bound*& lower, const KLN2_bound*, bool) {
    upper = upper_bound;
    lower = lower_bound;
    return true;
}

KLN2_ellipse_limits::KLN2_ellipse_limits(const KLN2_geometry* ellipse, bool no_wrap_flag)
    : upper_limit(ellipse, ten_pi), lower_limit(ellipse, -ten_pi), no_wrap(no_wrap_flag ? 1 : 0) {
    upper_bound = &upper_limit;
    lower_bound = &lower_limit;
}

bool KLN2_ellipse_limits::segment_at(KLN2_bound*& upper, KLN2_bound*& lower, double& t,
                                     const KLN2_manager_globals* context, bool) {
    upper = upper_bound;
    lower = lower_bound;
    if (no_wrap == 0) {
        const double acc = context->precision;
        while (t > two_pi)
            t -= two_pi;
        while (t < -acc)
            t += two_pi;
    }
    return true;
}

KLN2_function_limits::KLN2_function_limits(double upper, double lower) : upper_limit(upper), lower_limit(lower) {
    upper_bound = &upper_limit;
    lower_bound = &lower_limit;
}

// --- The limit query ------------------------------------------------------------------

void KLN2_limit_query::corner_point_and_tangent(QTW_vec2* point, QTW_vec2* tangent_sum) {
    if (point == nullptr && tangent_sum == nullptr)
        return;
    const KLN2_curve_sample l = bound->end_frame(geometry, true);
    const KLN2_curve_sample r = bound->start_frame(geometry, true);
    if (point != nullptr)
        *point = l.position;
    if (tangent_sum != nullptr)
        *tangent_sum = l.first.normalised() + r.first.normalised();
    bound->select_side(1);
}

bool KLN2_limit_query::evaluate(const QTW_vec2& p, int mode, int* side) {
    if (bound != nullptr && bound->curve != nullptr && bound->curve->source_bit_2_unless_mode()) {
        // A profile loop that runs the curve backwards admits every point.
        const KLN2_geometry* c = bound->curve;
        if (KLN2_txb_itf* itf = c->manager_globals->profile_library()) {
            if (itf->loop_parametric_edge_reversed_from_initial(c->profile_handle(), bound->end_value()) ||
                itf->loop_parametric_edge_reversed_from_initial(c->profile_handle(), bound->start_value()))
                return true;
        }
    }
    const KLN2_curve_sample l = bound->end_frame(geometry, true);
    const KLN2_curve_sample r = bound->start_frame(geometry, true);
    bound->select_side(1);
    const QTW_vec2 dl = l.first.normalised();
    const QTW_vec2 dr = r.first.normalised();
    const QTW_vec2 v = p - l.position;
    const double e = geometry->g2_globals->linear_tolerance;
    const double tol = two_stage != 0 ? geometry->res_linear() : e;
    if (v.length() < tol)
        return true;
    const double a = v % dl;
    const double b = v % dr;
    const bool before = a < e && b > -e;
    const bool after = a > -e && b < e;
    QTW_vec2 s = dl + dr;
    bool answer;
    if (mode == -1) {
        answer = after;
    } else if (mode == 0) {
        answer = before || after;
    } else {
        QTW_vec2 w = s.rotated_minus_pi_by_2();
        if (dr % w > 0.0)
            w = -w;
        const int turn = (w * s < 0.0) ? 2 : 1;
        if (turn != mode) {
            answer = before;
            s = -s;
        } else {
            answer = after;
        }
    }
    if (answer)
        return true;
    if (side != nullptr)
        *side = (v % s >= e) ? 1 : 0;
    return false;
}

bool KLN2_limit_query::direction_admitted(const QTW_vec2& u, double tol, int* nearer) {
    const QTW_vec2 dl = bound->end_frame(geometry, true).first.normalised();
    const QTW_vec2 dr = bound->start_frame(geometry, true).first.normalised();
    const QTW_vec2 n = u.normalised().rotated_minus_pi_by_2();
    const double nl = n % dl;
    const double nr = n % dr;
    if ((nl > -tol && nr < tol) || (nl < tol && nr > -tol))
        return true;
    if (nearer != nullptr)
        *nearer = std::fabs(u * dl) < std::fabs(u * dr) ? 0 : 1;
    return false;
}

bool KLN2_limit_query::evaluate_with_direction(const QTW_vec2& p, const QTW_vec2& direction, int mode,
                                               double tolerance, int* out) {
    const unsigned char saved = two_stage;
    two_stage = 1;
    const bool ok = evaluate(p, mode, out);
    two_stage = saved;
    return ok ? direction_admitted(direction, tolerance, out) : false;
}
