#include "kln2/geometry/offset_curve.h"

#include "kln2/api/frustum_callers.h"
#include "kln2/api/manager_globals.h"
#include "kln2/geometry/bounds.h"
#include "kln2/geometry/curve_extension.h"
#include "kln2/geometry/curve_placements.h"
#include "kln2/geometry/ellipse_routines.h"
#include "kln2/geometry/help_point.h"
#include "kln2/geometry/parametric.h"
#include "kln2/profile/txb_itf.h"

#include <cmath>

namespace {

// Samples of an offset searched for the start of a projection.
constexpr int nearest_point_samples = 100;

} // namespace

void KLN2_offset_values(double o, double precision, const QTW_vec2& m, QTW_vec2* position, QTW_vec2* first,
                        QTW_vec2* second) {
    const QTW_vec2 p1 = *first;
    const QTW_vec2 p2 = *second;
    const double a = p1.length();
    if (a < precision)
        return;
    const QTW_vec2 u = p1 / a;
    const QTW_vec2 n = u.rotated_minus_pi_by_2();
    const double h = u % p2;
    const QTW_vec2 rp2 = p2.rotated_minus_pi_by_2();
    *position += o * n;
    *first = p1 + (o / a) * (rp2 - h * n);
    *second = p2 + (o / (a * a)) * (a * m.rotated_minus_pi_by_2() - 2.0 * h * rp2 + (3.0 * h * h - p1 % m - p2 % p2) * n);
}

// --- Base behaviour of every offset ------------------------------------------------------

bool KLN2_offset_curve::size_change_agrees() const {
    const KLN2_geometry* b = base_curve();
    if (b != nullptr && b != this && !b->size_change_agrees())
        return false;
    const double o = offset_distance(false);
    return std::fabs((o + transforms[0].offset_1) - (o + transforms[2].offset_1)) < res_linear();
}

void KLN2_offset_curve::placement_in_copy(KLN2_placement& out, int i) const {
    if (const KLN2_geometry* b = base_curve(); b != nullptr && b != this)
        b->placement_in_copy(out, i);
}

void KLN2_offset_curve::fit_transform(KLN2_transform_2d& t, bool held) const {
    t.absorb_scale_into_size(offset_distance(!held), g2_globals->linear_tolerance);
}

void KLN2_offset_curve::offset_sample(double t, bool raw, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                                      QTW_vec2* third, bool transformed) const {
    const KLN2_geometry* b = base_curve();
    QTW_vec2 p(0.0, 0.0);
    QTW_vec2 d1(0.0, 0.0);
    QTW_vec2 d2(0.0, 0.0);
    QTW_vec2 m(0.0, 0.0);
    if (b != nullptr && b != this) {
        if (raw)
            b->evaluate_curve(t, &p, &d1, &d2, nullptr, transformed);
        else
            b->evaluate_parametric(t, &p, &d1, &d2, nullptr, transformed, 2);
        if (second != nullptr)
            b->third_derivative_at(t, &m, 2, transformed);
        KLN2_offset_values(offset_distance(transformed), precision(), m, &p, &d1, &d2);
    }
    if (position != nullptr)
        *position = p;
    if (first != nullptr)
        *first = d1;
    if (second != nullptr)
        *second = d2;
    if (third != nullptr)
        third_derivative_at(t, third, 2, transformed);
}

bool KLN2_offset_curve::evaluate_parametric(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                                            QTW_vec2* third, bool transformed, int mode) const {
    const KLN2_geometry* b = base_curve();
    if (b == nullptr || b == this)
        return false;
    KLN2_span_flag_guard bare(b);
    if (const KLN2_curve_extension* s = start_limit_handler();
        s != nullptr && s->evaluate(t, position, first, second, third, transformed, mode))
        return true;
    if (const KLN2_curve_extension* e = end_limit_handler();
        e != nullptr && e->evaluate(t, position, first, second, third, transformed, mode))
        return true;
    offset_sample(t, false, position, first, second, third, transformed);
    return true;
}

bool KLN2_offset_curve::evaluate_curve(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                                       QTW_vec2* third, bool transformed) const {
    offset_sample(t, true, position, first, second, third, transformed);
    return true;
}

bool KLN2_offset_curve::third_derivative_at(double t, QTW_vec2* out, int side, bool transformed) const {
    if (out == nullptr)
        return false;
    *out = KLN2_third_derivative(this, t, limits_object(nullptr), side, transformed);
    return true;
}

QTW_vec2 KLN2_offset_curve::parametric_direction(bool transformed, bool normalised) const {
    const KLN2_geometry* b = base_curve();
    return b != nullptr && b != this ? b->parametric_direction(transformed, normalised) : QTW_vec2(1.0, 0.0);
}

bool KLN2_offset_curve::parametric_limits(double* upper, double* lower) const {
    const KLN2_geometry* b = base_curve();
    const KLN2_curve_extension* s = start_limit_handler();
    const KLN2_curve_extension* e = end_limit_handler();
    bool bounded = s != nullptr || e != nullptr;
    if (b != nullptr && b != this) {
        KLN2_span_flag_guard bare(b);
        bounded = b->parametric_limits(upper, lower) || bounded;
    }
    if (s != nullptr && s->active != 0)
        *lower = s->far;
    if (e != nullptr && e->active != 0)
        *upper = e->far;
    return bounded;
}

bool KLN2_offset_curve::host_parametric_limits(double* upper, double* lower) const {
    const KLN2_geometry* b = base_curve();
    const KLN2_curve_extension* s = start_limit_handler();
    const KLN2_curve_extension* e = end_limit_handler();
    bool answer = s != nullptr || e != nullptr;
    if (b != nullptr && b != this)
        answer = b->host_parametric_limits(upper, lower) || answer;
    if (s != nullptr && s->active != 0)
        *lower = s->far;
    if (e != nullptr && e->active != 0)
        *upper = e->far;
    return answer;
}

bool KLN2_offset_curve::is_bounded() const {
    const bool extended = start_limit_handler() != nullptr || end_limit_handler() != nullptr;
    const KLN2_geometry* b = base_curve();
    if (b == nullptr || b == this)
        return extended;
    KLN2_span_flag_guard bare(b);
    return b->is_bounded() || extended;
}

double KLN2_offset_curve::parametric_period() const {
    const KLN2_geometry* b = base_curve();
    return b != nullptr && b != this ? b->parametric_period() : 0.0;
}

int KLN2_offset_curve::parametric_n_discons() const {
    const KLN2_geometry* b = base_curve();
    return b != nullptr && b != this ? b->parametric_n_discons() : 0;
}

double KLN2_offset_curve::parameter_resolution() const {
    const KLN2_geometry* b = base_curve();
    return b != nullptr && b != this ? b->parameter_resolution() : precision();
}

void KLN2_offset_curve::set_offset_curves(KLN2_geometry* offset_source_curve, KLN2_geometry* base_curve_value) {
    source = offset_source_curve;
    base = base_curve_value;
}

KLN2_geometry* KLN2_offset_curve::set_offset_source(KLN2_geometry* g) {
    source = g;
    base = g != nullptr ? g->base_curve() : nullptr;
    return base;
}

QTW_vec2 KLN2_offset_curve::offset_direction_at(double t, bool transformed) const {
    const KLN2_geometry* b = base_curve();
    if (b == nullptr || b == this)
        return QTW_vec2(0.0, 0.0);
    QTW_vec2 d(0.0, 0.0);
    b->evaluate_parametric(t, nullptr, &d, nullptr, nullptr, transformed);
    const double a = d.length();
    if (a < precision())
        return QTW_vec2(0.0, 0.0);
    return offset_distance(transformed) * (d / a).rotated_minus_pi_by_2();
}

void KLN2_offset_curve::set_parametric_mode(bool on) {
    if (KLN2_geometry* b = base_curve(); b != nullptr && b != this)
        b->set_parametric_mode(on);
}

bool KLN2_offset_curve::parametric_mode() const {
    const KLN2_geometry* b = base_curve();
    return b != nullptr && b != this && b->parametric_mode();
}

// --- Host-defined offsets ----------------------------------------------------------------

KLN2_orig_offset_curve::KLN2_orig_offset_curve(const KLN2_orig_offset_curve& prototype, KLN2_geometry* base_curve_value,
                                               KLN2_geometry* offset_source_curve, KLN2_g2_globals* g2)
    : KLN2_offset_curve(prototype, g2), orientation(prototype.orientation),
      stored_offset_distance(prototype.stored_offset_distance), prototype_byte(prototype.prototype_byte) {
    base = base_curve_value;
    source = offset_source_curve;
}

KLN2_orig_offset_curve::~KLN2_orig_offset_curve() {
    delete bound_handler;
    delete start_extension;
    delete end_extension;
}

void KLN2_orig_offset_curve::set_start_limit_handler(KLN2_curve_extension* h) {
    if (h != start_extension)
        delete start_extension;
    start_extension = h;
}

void KLN2_orig_offset_curve::set_end_limit_handler(KLN2_curve_extension* h) {
    if (h != end_extension)
        delete end_extension;
    end_extension = h;
}

void KLN2_orig_offset_curve::refresh_limit_handlers() {
    for (KLN2_curve_extension* r : {start_extension, end_extension})
        if (r != nullptr)
            r->refresh_parameters();
}

int KLN2_orig_offset_curve::update_limit_handlers(bool profile) {
    const int p = profile ? 1 : 0;
    int r = KLN2_curve_extension::refresh(start_extension, this, KLN2_curve_extension::start_end, p, false);
    r |= KLN2_curve_extension::refresh(end_extension, this, KLN2_curve_extension::finish_end, p, false);
    refresh_limits();
    return r;
}

bool KLN2_orig_offset_curve::profile_handles_pair() const {
    if (source == nullptr || !is_profile_defined() || !source->is_profile_defined())
        return false;
    KLN2_txb_itf* itf = manager_globals->profile_library();
    return itf != nullptr && itf->is_txb_offset_of(profile_geometry, source->profile_handle());
}

int KLN2_orig_offset_curve::host_orientation() const {
    if (source == nullptr)
        return orientation;
    if (profile_handles_pair())
        return manager_globals->profile_library()->offset_orientation(profile_geometry, source->profile_handle());
    return KLN2_fru_offset_orientation(application, source->application_pointer(), manager_globals);
}

double KLN2_orig_offset_curve::signed_host_distance(bool sign_rule) const {
    if (source == nullptr)
        return 0.0;
    double d;
    if (profile_handles_pair())
        d = manager_globals->profile_library()->offset_distance(profile_geometry, source->profile_handle());
    else
        d = KLN2_fru_offset_distance(application, source->application_pointer(), manager_globals);
    // Orientations 0 and 2 measure the host distance the other way.
    if (sign_rule && (orientation == 0 || orientation == 2))
        d = -d;
    return d;
}

double KLN2_orig_offset_curve::offset_distance(bool transformed) const {
    double x;
    if (reads_from_outside() && source != nullptr) {
        const bool both_profile = is_profile_defined() && source->is_profile_defined();
        x = source->offset_distance(transformed) + signed_host_distance(!both_profile);
    } else {
        x = stored_offset_distance;
    }
    if (transformed && transform_status() != 0)
        apply_first_offset(x);
    return x;
}

double KLN2_orig_offset_curve::host_offset_distance() const {
    if (source == nullptr)
        return stored_offset_distance;
    return source->offset_distance(false) + signed_host_distance(!profile_handles_pair());
}

void KLN2_orig_offset_curve::update_offset_side() { orientation = host_orientation(); }

void KLN2_orig_offset_curve::update_from_host() {
    refresh_offset();
    stored_offset_distance = host_offset_distance();
}

void KLN2_orig_offset_curve::reset_caches() {
    stored_offset_distance = offset_distance(true);
    KLN2_geometry::reset_caches();
}

KLN2_SI_bound_handler* KLN2_orig_offset_curve::limits_object(bool* present) const {
    if (present != nullptr)
        *present = bound_handler != nullptr;
    return bound_handler;
}

void KLN2_orig_offset_curve::refresh_limits() {
    if (bound_handler == nullptr || !bound_handler->matches_curve()) {
        update_limits();
        return;
    }
    bound_handler->setup(precision());
    double upper = 0.0;
    double lower = 0.0;
    bound_handler->range(upper, lower);
    if (end_extension != nullptr && end_extension->active != 0)
        end_extension->far = upper;
    if (start_extension != nullptr && start_extension->active != 0)
        start_extension->far = lower;
}

void KLN2_orig_offset_curve::update_limits() {
    delete bound_handler;
    bound_handler = nullptr;
    double upper = 0.0;
    double lower = 0.0;
    const bool bounded = parametric_limits(&upper, &lower);
    if (parametric_n_discons() > 0) {
        auto* gen = new KLN2_gen_bound_handler(this);
        bound_handler = gen;
        gen->setup(precision());
        gen->range(upper, lower);
        if (end_extension != nullptr && end_extension->active != 0)
            end_extension->far = upper;
        if (start_extension != nullptr && start_extension->active != 0)
            start_extension->far = lower;
    } else if (bounded) {
        bound_handler = new KLN2_para_limits(this, upper, lower);
    } else {
        bound_handler = new KLN2_period_limits(this, upper, lower);
    }
}

bool KLN2_orig_offset_curve::mode_or_source_bit_2() const {
    return parametric_mode() || (is_profile_defined() && !is_host_defined());
}

bool KLN2_orig_offset_curve::offset_side_check(int a, bool flag) const {
    int c = a * 4;
    KLN2_transform_2d mine;
    current_transform(mine);
    double x = mine.offset_1;
    if (source != nullptr && source != base) {
        KLN2_transform_2d theirs;
        source->current_transform(theirs);
        if (!theirs.is_pure_translation(g2_globals->linear_tolerance, nullptr))
            c += 4;
        x -= theirs.offset_1;
    }
    if (std::fabs(x) >= precision())
        c += 2;
    if (c == 0)
        return true;
    return report_offset_change(c, flag);
}

bool KLN2_orig_offset_curve::report_change(int code, bool flag) const {
    if (source == nullptr)
        return false;
    double before;
    {
        KLN2_int_restorer untransformed(0, &g2_globals->transform_status, true);
        before = offset_distance(true) - source->offset_distance(true);
    }
    const double now = offset_distance(true) - source->offset_distance(true);
    const double g = -res_linear();
    // Crossing over the source between the two readings.
    if ((before < g) != (now < g))
        code += 1;
    int side = -1;
    if (type == 16)
        side = now < g ? 0 : 1;
    else if (type == 17)
        side = (now < g ? 0 : 1) + 2;
    KLN2_offset_ellipse::report_offset_data(this, source, side, std::fabs(now), code, flag);
    return true;
}

void KLN2_offset_ellipse::report_offset_data(const KLN2_orig_offset_curve* offset, const KLN2_geometry* source,
                                             int side, double distance, int code, bool flag) {
    if (!flag) {
        KLN2_fru_update_offset_data(offset->application, source->application_pointer(),
                                    static_cast<KLN_offset_side>(side), distance, code, offset->manager_globals);
        return;
    }
    if (offset->is_profile_defined() && source->is_profile_defined())
        if (KLN2_txb_itf* itf = offset->manager_globals->profile_library())
            itf->update_offset_data(offset->profile_geometry, source->profile_handle(), side, distance, code);
}

// --- Kinds ----------------------------------------------------------------------------------

bool KLN2_offset_parametric::discontinuity_data(int index, int side, double* t, QTW_vec2* position, QTW_vec2* first,
                                                QTW_vec2* second, bool transformed) const {
    const KLN2_geometry* b = base_curve();
    if (b == nullptr || b == this)
        return false;
    double x = 0.0;
    QTW_vec2 p(0.0, 0.0);
    QTW_vec2 d1(0.0, 0.0);
    QTW_vec2 d2(0.0, 0.0);
    if (!b->discontinuity_data(index, side, &x, &p, &d1, &d2, transformed))
        return false;
    QTW_vec2 m(0.0, 0.0);
    b->third_derivative_at(x, &m, side, transformed);
    KLN2_offset_values(offset_distance(transformed), precision(), m, &p, &d1, &d2);
    if (t != nullptr)
        *t = x;
    if (position != nullptr)
        *position = p;
    if (first != nullptr)
        *first = d1;
    if (second != nullptr)
        *second = d2;
    return true;
}

void KLN2_offset_parametric::refresh_offset() {
    orientation = host_orientation();
    refresh_limit_handlers();
    refresh_limits();
}

void KLN2_offset_ellipse::refresh_offset() {
    orientation = host_orientation();
    refresh_limit_handlers();
    refresh_limits();
}

KLN2_copy_offset_curve::KLN2_copy_offset_curve(KLN2_geometry* copied_offset)
    : KLN2_offset_curve(*copied_offset), copied(copied_offset) {}

bool KLN2_copy_offset_curve::discontinuity_data(int index, int side, double* t, QTW_vec2* position, QTW_vec2* first,
                                                QTW_vec2* second, bool transformed) const {
    return copied->discontinuity_data(index, side, t, position, first, second, transformed);
}

double KLN2_copy_offset_curve::offset_distance(bool transformed) const {
    double x = copied->offset_distance(false);
    if (transformed && transform_status() != 0)
        apply_first_offset(x);
    return x;
}

// --- Helpers of the type-pair dispatchers --------------------------------------------------

namespace {

bool has_any_extension(const KLN2_geometry* g) {
    return g != nullptr && (g->start_limit_handler() != nullptr || g->end_limit_handler() != nullptr);
}

} // namespace

QTW_vec2 KLN2_offset_nearest_point(const QTW_vec2& q, const KLN2_geometry* offset, bool* failed) {
    const KLN2_geometry* b = offset->base_curve();
    bool not_found = false;
    QTW_vec2 answer(0.0, 0.0);
    if (has_any_extension(offset) || has_any_extension(b) || b == nullptr || b == offset) {
        double upper = 0.0;
        double lower = 0.0;
        offset->parametric_limits(&upper, &lower);
        const double step = (upper - lower) / nearest_point_samples;
        double best_t = lower;
        double best = -1.0;
        for (int i = 0; i <= nearest_point_samples; ++i) {
            const double t = lower + i * step;
            QTW_vec2 p(0.0, 0.0);
            offset->evaluate_parametric(t, &p, nullptr, nullptr, nullptr, true);
            const double d = (p - q).length_squared();
            if (best < 0.0 || d < best) {
                best = d;
                best_t = t;
            }
        }
        double t = best_t;
        not_found = !KLN2_project_point_to_parametric(q, offset, best_t, nullptr, &t);
        offset->evaluate_parametric(t, &answer, nullptr, nullptr, nullptr, true);
    } else {
        QTW_vec2 foot(0.0, 0.0);
        KLN2_nearest_point_on_curve(foot, q, b, &not_found);
        const double angle = b->angle_of_point(foot - b->ellipse_centre(true));
        answer = foot + offset->offset_direction_at(angle, true);
    }
    if (failed != nullptr)
        *failed = not_found;
    return answer;
}

double KLN2_offset_point_distance(const QTW_vec2& q, const KLN2_geometry* offset) {
    bool failed = false;
    const QTW_vec2 p = KLN2_offset_nearest_point(q, offset, &failed);
    return failed ? 1.0 : (p - q).length();
}

bool KLN2_offset_tangent_help_points(const KLN2_geometry* offset, KLN2_help_point* help, const KLN2_geometry* other,
                                     KLN2_help_point* help_other, KLN2_help_point* out, KLN2_help_point* out_other,
                                     KLN2_dimension_data*) {
    // Tangency is a stationary distance between the offset itself and the
    // other geometry, solved in their parameters.
    const KLN2_g2_globals* g = offset->g2_globals;
    const double u = help != nullptr ? help->parameter(g, true) : 0.0;
    const double v = help_other != nullptr && help_other->is_help_parameter() ? help_other->parameter(g, true) : 0.0;
    return KLN2_place_by_parameters(offset, u, other, v, KLN2_placement_goal::stationary, out, out_other);
}
