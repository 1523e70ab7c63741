#include "kln2/geometry/parametric.h"

#include "kln2/api/frustum_callers.h"
#include "kln2/geometry/bounds.h"
#include "kln2/geometry/curve_extension.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

namespace {

// The step of the forward difference of the third derivative, in parameter
// resolutions: far enough above rounding, close enough for the difference.
constexpr double third_derivative_step = 100.0;

bool from_outside(const KLN2_geometry* g) {
    return (g->source_flags & (KLN2_geometry_freedom::SOURCE_HOST | KLN2_geometry_freedom::SOURCE_PROFILE)) != 0;
}

} // namespace

// --- Discontinuity map ------------------------------------------------------------------

KLN2_discontinuity_map::KLN2_discontinuity_map(const KLN2_discontinuity_map& other) : count(other.count) {
    if (count <= 0)
        return;
    gap_starts = new double[count];
    gap_ends = new double[count];
    std::copy(other.gap_starts, other.gap_starts + count, gap_starts);
    std::copy(other.gap_ends, other.gap_ends + count, gap_ends);
}

KLN2_discontinuity_map::~KLN2_discontinuity_map() { clear(); }

void KLN2_discontinuity_map::clear() {
    delete[] gap_starts;
    delete[] gap_ends;
    gap_starts = nullptr;
    gap_ends = nullptr;
    count = 0;
}

void KLN2_discontinuity_map::rebuild(const KLN2_geometry* curve) {
    clear();
    const int n = curve->parametric_n_discons();
    if (n <= 0)
        return;
    gap_starts = new double[n];
    gap_ends = new double[n];
    count = n;
    for (int i = 0; i < n; ++i) {
        double t = 0.0;
        curve->discontinuity_data(i + 1, 0, &t, nullptr, nullptr, nullptr, false);
        gap_starts[i] = t;
        curve->discontinuity_data(i + 1, 1, &t, nullptr, nullptr, nullptr, false);
        gap_ends[i] = t;
    }
}

double KLN2_discontinuity_map::to_continuous(double t) const {
    double s = t;
    for (int i = 0; i < count; ++i) {
        if (t >= gap_ends[i]) {
            s -= gap_ends[i] - gap_starts[i];
        } else {
            if (t > gap_starts[i])
                s -= t - gap_starts[i];
            break;
        }
    }
    return s;
}

double KLN2_discontinuity_map::from_continuous(double s) const {
    double removed = 0.0;
    for (int i = 0; i < count; ++i) {
        if (s <= gap_starts[i] - removed)
            return s + removed;
        removed += gap_ends[i] - gap_starts[i];
    }
    return s + removed;
}

double KLN2_discontinuity_map::snap(double t) const {
    for (int i = 0; i < count; ++i)
        if (gap_starts[i] < t && t < gap_ends[i])
            return t - gap_starts[i] < gap_ends[i] - t ? gap_starts[i] : gap_ends[i];
    return t;
}

int KLN2_discontinuity_map::piece_of(double t, double lower, double upper, double* piece_lower,
                                     double* piece_upper) const {
    double lo = lower;
    for (int i = 0; i <= count; ++i) {
        const double hi = i < count ? gap_starts[i] : upper;
        if (t <= hi || i == count) {
            if (piece_lower != nullptr)
                *piece_lower = lo;
            if (piece_upper != nullptr)
                *piece_upper = hi;
            return i;
        }
        if (t < gap_ends[i])
            return -1;
        lo = gap_ends[i];
    }
    return -1;
}

// --- Extension handler ----------------------------------------------------------------

bool KLN2_extension_handler::has_extension() const {
    return curve->start_limit_handler() != nullptr || curve->end_limit_handler() != nullptr;
}

bool KLN2_extension_handler::evaluate(int end, double t, QTW_vec2* position, QTW_vec2* first,
                                      QTW_vec2* second) const {
    const KLN2_curve_extension* r = end == 0 ? curve->start_limit_handler() : curve->end_limit_handler();
    return r != nullptr && r->evaluate(t, position, first, second, nullptr, true, 2);
}

bool KLN2_extension_handler::parameters(int end, double* joint, double* far) const {
    const KLN2_curve_extension* r = end == 0 ? curve->start_limit_handler() : curve->end_limit_handler();
    if (r == nullptr)
        return false;
    if (joint != nullptr)
        *joint = r->joint;
    if (far != nullptr)
        *far = r->far;
    return true;
}

void KLN2_extension_handler::refresh() {
    for (KLN2_curve_extension* r : {curve->start_limit_handler(), curve->end_limit_handler()})
        if (r != nullptr)
            r->refresh_parameters();
}

void KLN2_extension_handler::off() {
    if (KLN2_curve_extension* s = curve->start_limit_handler(); s != nullptr && s->active != 0) {
        s->active = 0;
        start_off = true;
    }
    if (KLN2_curve_extension* e = curve->end_limit_handler(); e != nullptr && e->active != 0) {
        e->active = 0;
        end_off = true;
    }
}

void KLN2_extension_handler::on() {
    if (start_off)
        if (KLN2_curve_extension* s = curve->start_limit_handler())
            s->active = 1;
    if (end_off)
        if (KLN2_curve_extension* e = curve->end_limit_handler())
            e->active = 1;
    start_off = false;
    end_off = false;
}

// --- Parametric curve -------------------------------------------------------------------------

KLN2_parametric::KLN2_parametric(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager, int type)
    : KLN2_geometry(application, type, g2, manager, false), discontinuity_map(new KLN2_discontinuity_map),
      extension(new KLN2_extension_handler(this)) {
    refresh_parameter_tolerance();
    extension->refresh();
}

KLN2_parametric::KLN2_parametric(const KLN2_parametric& source, KLN2_g2_globals* g2)
    : KLN2_geometry(source, g2), reference_direction(source.reference_direction),
      upper_limit(source.upper_limit), lower_limit(source.lower_limit), bounded(source.bounded),
      period(source.period),
      discontinuity_map(new KLN2_discontinuity_map(source.discontinuity_map != nullptr
                                                       ? *source.discontinuity_map
                                                       : KLN2_discontinuity_map())),
      parametric_mode_value(source.parametric_mode_value) {
    if (source.extension != nullptr) {
        extension = new KLN2_extension_handler(*source.extension, this);
        extension->refresh();
    }
    refresh_parameter_tolerance();
}

KLN2_parametric::~KLN2_parametric() {
    delete start_limits;
    delete end_limits;
    delete start_handler;
    delete end_handler;
    delete extension;
    delete discontinuity_map;
}

void KLN2_parametric::refresh_parameter_tolerance() {
    const double span = std::max(upper_limit - lower_limit, std::max(std::fabs(lower_limit), std::fabs(upper_limit)));
    parameter_tolerance = span * precision();
}

void KLN2_parametric::fit_transform(KLN2_transform_2d& t, bool) const {
    // A curve keeps its shape: only the rotation of the transform remains.
    t.offset_1 = 0.0;
    t.offset_2 = 0.0;
    t.translation = QTW_vec2(0.0, 0.0);
    t.scale->reset();
}

void KLN2_parametric::store_transformed_definition() { reference_direction = parametric_direction(true, false); }

void KLN2_parametric::reset_caches() {
    store_transformed_definition();
    KLN2_geometry::reset_caches();
}

bool KLN2_parametric::evaluate_parametric(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                                          QTW_vec2* third, bool transformed, int mode) const {
    if (start_handler != nullptr && start_handler->evaluate(t, position, first, second, third, transformed, mode))
        return true;
    if (end_handler != nullptr && end_handler->evaluate(t, position, first, second, third, transformed, mode))
        return true;
    return evaluate_curve(t, position, first, second, third, transformed);
}

bool KLN2_parametric::evaluate_curve(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                                     QTW_vec2* third, bool transformed) const {
    KLN2_geometry::evaluate_parametric(t, position, first, second, nullptr, transformed);
    if (third != nullptr)
        third_derivative_at(t, third, 2, transformed);
    return true;
}

bool KLN2_parametric::third_derivative_at(double t, QTW_vec2* out, int side, bool transformed) const {
    if (out == nullptr)
        return false;
    *out = KLN2_third_derivative(this, t, start_limits, side, transformed);
    return true;
}

QTW_vec2 KLN2_parametric::parametric_direction(bool transformed, bool normalised) const {
    if (reads_from_outside() && !is_internal())
        return KLN2_geometry::parametric_direction(transformed, normalised);
    return turned_direction(reference_direction, transformed, normalised);
}

bool KLN2_parametric::extended_limits(double upper_value, double lower_value, double* upper, double* lower) const {
    *upper = upper_value;
    *lower = lower_value;
    if (end_handler != nullptr && end_handler->active != 0 && end_handler->far > *upper)
        *upper = end_handler->far;
    if (start_handler != nullptr && start_handler->active != 0 && start_handler->far < *lower)
        *lower = start_handler->far;
    return bounded != 0;
}

bool KLN2_parametric::parametric_limits(double* upper, double* lower) const {
    if (reads_from_outside() && !is_internal()) {
        double u = 0.0;
        double l = 0.0;
        const bool b = KLN2_geometry::parametric_limits(&u, &l);
        extended_limits(u, l, upper, lower);
        return b;
    }
    return extended_limits(upper_limit, lower_limit, upper, lower);
}

bool KLN2_parametric::host_parametric_limits(double* upper, double* lower) const {
    const bool b = parametric_limits(upper, lower);
    return b || start_handler != nullptr || end_handler != nullptr;
}

double KLN2_parametric::parametric_period() const {
    if (reads_from_outside() && !is_internal())
        return KLN2_geometry::parametric_period();
    return period;
}

int KLN2_parametric::parametric_n_discons() const {
    if (type != 4 || is_internal())
        return 0;
    return KLN2_geometry::parametric_n_discons();
}

bool KLN2_parametric::discontinuity_data(int index, int side, double* t, QTW_vec2* position, QTW_vec2* first,
                                         QTW_vec2* second, bool transformed) const {
    if (type != 4 || (source_flags & SOURCE_HOST) == 0)
        return false;
    double x = 0.0;
    double p[2] = {0.0, 0.0};
    double d1[2] = {0.0, 0.0};
    double d2[2] = {0.0, 0.0};
    KLN2_fru_parametric_discon_data(&x, p, d1, d2, application, index,
                                    side == 0 ? KLN_DS_LOWER : KLN_DS_UPPER, manager_globals);
    if (t != nullptr)
        *t = x;
    if (position != nullptr)
        *position = moved_point(QTW_vec2(p[0], p[1]), transformed);
    if (first != nullptr)
        *first = turned_direction(QTW_vec2(d1[0], d1[1]), transformed, false);
    if (second != nullptr)
        *second = turned_direction(QTW_vec2(d2[0], d2[1]), transformed, false);
    return true;
}

bool KLN2_parametric::has_extension() const { return extension != nullptr && extension->has_extension(); }

bool KLN2_parametric::extension_evaluate(int end, double t, QTW_vec2* position, QTW_vec2* first,
                                         QTW_vec2* second) const {
    return extension != nullptr && extension->evaluate(end, t, position, first, second);
}

bool KLN2_parametric::extension_parameters(int end, double* joint, double* far) const {
    return extension != nullptr && extension->parameters(end, joint, far);
}

void KLN2_parametric::refresh_extension() {
    if (extension != nullptr)
        extension->refresh();
}

void KLN2_parametric::extension_off() {
    if (extension != nullptr)
        extension->off();
}

void KLN2_parametric::extension_on() {
    if (extension != nullptr)
        extension->on();
}

KLN2_SI_bound_handler* KLN2_parametric::limits_object(bool* present) const {
    if (present != nullptr)
        *present = start_limits != nullptr;
    return start_limits;
}

void KLN2_parametric::refresh_limits() {
    if (start_limits == nullptr || !start_limits->matches_curve())
        update_limits();
    else
        start_limits->setup(precision());
}

void KLN2_parametric::update_limits() {
    delete start_limits;
    start_limits = nullptr;
    double upper = 0.0;
    double lower = 0.0;
    const bool b = parametric_limits(&upper, &lower);
    if (parametric_n_discons() > 0) {
        auto* gen = new KLN2_gen_bound_handler(this);
        start_limits = gen;
        gen->setup(precision());
        double u = upper;
        double l = lower;
        gen->range(u, l);
        if (end_handler != nullptr && end_handler->active != 0)
            end_handler->far = u;
        if (start_handler != nullptr && start_handler->active != 0)
            start_handler->far = l;
    } else if (b) {
        start_limits = new KLN2_para_limits(this, upper, lower);
    } else {
        start_limits = new KLN2_period_limits(this, upper, lower);
    }
}

bool KLN2_parametric::mode_or_source_bit_2() const {
    return parametric_mode_value != 0 || (source_flags & SOURCE_BIT_2) != 0;
}

bool KLN2_parametric::source_bit_2_unless_mode() const {
    return parametric_mode_value == 0 && (source_flags & SOURCE_BIT_2) != 0;
}

void KLN2_parametric::set_start_limit_handler(KLN2_curve_extension* h) {
    if (h != start_handler)
        delete start_handler;
    start_handler = h;
}

void KLN2_parametric::set_end_limit_handler(KLN2_curve_extension* h) {
    if (h != end_handler)
        delete end_handler;
    end_handler = h;
}

void KLN2_parametric::refresh_limit_handlers() {
    for (KLN2_curve_extension* r : {start_handler, end_handler})
        if (r != nullptr)
            r->refresh_parameters();
}

int KLN2_parametric::update_limit_handlers(bool profile) {
    const int p = profile ? 1 : 0;
    int r = KLN2_curve_extension::refresh(start_handler, this, KLN2_curve_extension::start_end, p, false);
    r |= KLN2_curve_extension::refresh(end_handler, this, KLN2_curve_extension::finish_end, p, false);
    refresh_limits();
    return r;
}

void KLN2_parametric::update_from_host() {
    if (!from_outside(this))
        return;
    if (type == 4) {
        reference_direction = KLN2_geometry::parametric_direction(false, false);
        double u = upper_limit;
        double l = lower_limit;
        bounded = KLN2_geometry::parametric_limits(&u, &l) ? 1 : 0;
        upper_limit = u;
        lower_limit = l;
        period = KLN2_geometry::parametric_period();
    }
    refresh_parameter_tolerance();
    rebuild_discontinuity_map();
    refresh_limits();
    refresh_limit_handlers();
}

void KLN2_parametric::rebuild_discontinuity_map() {
    if (discontinuity_map == nullptr)
        discontinuity_map = new KLN2_discontinuity_map;
    discontinuity_map->rebuild(this);
}

double KLN2_parametric::to_continuous_parameter(double t) const {
    return discontinuity_map != nullptr ? discontinuity_map->to_continuous(t) : t;
}

double KLN2_parametric::from_continuous_parameter(double t) const {
    return discontinuity_map != nullptr ? discontinuity_map->from_continuous(t) : t;
}

double KLN2_parametric::snap_parameter(double t) const {
    return discontinuity_map != nullptr ? discontinuity_map->snap(t) : t;
}

bool KLN2_parametric::discontinuity_segment_of(double t, double* lower, double* upper, QTW_vec2* point) const {
    if (discontinuity_map == nullptr || discontinuity_map->count == 0)
        return false;
    double u = 0.0;
    double l = 0.0;
    parametric_limits(&u, &l);
    if (discontinuity_map->piece_of(t, l, u, lower, upper) < 0)
        return false;
    if (point != nullptr)
        evaluate_parametric(t, point, nullptr, nullptr, nullptr, true);
    return true;
}

// --- Shared curve operations ---------------------------------------------------------------

bool KLN2_geometry::evaluate_derivatives(double x, int n, QTW_vec2* out) const {
    if (out == nullptr || n < 0)
        return false;
    for (int k = 3; k <= n; ++k)
        out[k] = QTW_vec2(0.0, 0.0);
    if (n > 2)
        n = 2;
    double upper = 0.0;
    double lower = 0.0;
    parametric_limits(&upper, &lower);
    evaluate_curve(x, &out[0], n >= 1 ? &out[1] : nullptr, n >= 2 ? &out[2] : nullptr, nullptr, true);
    return true;
}

int KLN2_geometry::offset_side(double x) const {
    const double r = res_linear();
    if (type == 16)
        return x >= -r ? 1 : 0;
    if (type == 17)
        return x < -r ? 2 : 3;
    return -1;
}

QTW_vec2 KLN2_third_derivative(const KLN2_geometry* curve, double t, KLN2_SI_bound_handler* handler, int side,
                               bool transformed) {
    double h = third_derivative_step * curve->parameter_resolution();
    if (handler != nullptr) {
        if (KLN2_gen_bound_handler* gen = handler->as_gen_bound_handler()) {
            // At a discontinuity the side says which piece to difference on.
            const double r = curve->parameter_resolution();
            for (int i = 1; i + 1 < gen->count; ++i) {
                const KLN2_bound* b = gen->bounds[i];
                if (b != nullptr && t > b->end_value() - r && t < b->start_value() + r) {
                    h = side == 0 ? -std::fabs(h) : std::fabs(h);
                    break;
                }
            }
        }
        switch (handler->step_crossing(t, h, curve->manager_globals)) {
        case 1:
            h = -h;
            break;
        case 2:
            return QTW_vec2(0.0, 0.0);
        default:
            break;
        }
    }
    QTW_vec2 a(0.0, 0.0);
    QTW_vec2 b(0.0, 0.0);
    curve->evaluate_parametric(t + h, nullptr, nullptr, &a, nullptr, transformed);
    curve->evaluate_parametric(t, nullptr, nullptr, &b, nullptr, transformed);
    return (a - b) / h;
}

// --- Extension suspender ------------------------------------------------------------------

KLN2_extension_suspender::KLN2_extension_suspender(const KLN2_geometry* geometry) {
    if (geometry == nullptr)
        return;
    KLN2_geometry* source = geometry->source_geometry();
    if (source != nullptr && source->type_code() == 4 && source->has_extension()) {
        source->extension_off();
        suspended_ = source;
    }
}

KLN2_extension_suspender::~KLN2_extension_suspender() {
    if (suspended_ != nullptr)
        suspended_->extension_on();
}

void KLN2_destroy_parametric(KLN2_geometry* curve) {
    if (curve != nullptr)
        std::destroy_at(curve);
}
