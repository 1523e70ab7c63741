#include "kln2/geometry/spline.h"

#include "kln2/geometry/curve_extension.h"
#include "kln2/geometry/help_point.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// Derivatives that derivatives_at computes on the stack.
constexpr int stack_derivatives = 20;

bool from_outside(const KLN2_geometry* g) {
    return (g->source_flags & (KLN2_geometry_freedom::SOURCE_HOST | KLN2_geometry_freedom::SOURCE_PROFILE)) != 0;
}

bool usable(const KLN2_bs2_curve* c) {
    return c != nullptr && c->bf().degree() >= 1 && c->bf().nknots() >= 2 * c->bf().degree() + 2 &&
           c->ncp() == c->bf().ncp();
}

} // namespace

// --- Snapshots ---------------------------------------------------------------------------------

KLN2_spline_data::~KLN2_spline_data() { delete b_spline; }

void KLN2_spline_data::read_definition(const KLN2_spline* from) {
    const int n = from->spline_n_control_points();
    control_points.resize(n);
    weights.resize(n);
    for (int i = 0; i < n; ++i) {
        control_points[i] = from->spline_control_point(i, true);
        weights[i] = from->spline_weight(i);
    }
    const int k = n > 0 ? n + from->spline_order() : 0;
    knots.resize(k);
    for (int i = 0; i < k; ++i)
        knots[i] = from->spline_knot(i);
    start_direction = from->start_direction();
}

void KLN2_spline_data::load(const KLN2_spline* from, bool flags) {
    read_definition(from);
    if (flags) {
        with_flags = 1;
        not_bounded = from->is_bounded() ? 0 : 1;
        rational = from->spline_flag() ? 1 : 0;
    }
    if (b_spline == nullptr)
        b_spline = new KLN2_bs2_curve;
    else
        b_spline->clear();
    const int n = control_points.count();
    if (n == 0)
        return;
    const int degree = knots.count() - n - 1;
    if (knots.count() > 0)
        b_spline->bf().set(degree, knots.count(), knots.data(), nullptr);
    b_spline->allocate_cp();
    for (int i = 0; i < n && i < b_spline->ncp(); ++i) {
        const double w = weights[i];
        b_spline->cp(i) = KLN2_bs2_wvec{control_points[i].x * w, control_points[i].y * w, w};
    }
    b_spline->compute_rational();
}

void KLN2_spline_data::capture() { read_definition(spline); }

void KLN2_spline_data::restore() {
    const int n = std::min(control_points.count(), spline->spline_n_control_points());
    for (int i = 0; i < n; ++i)
        spline->set_spline_control_point(i, control_points[i]);
    if (weights.count() > 0 && weights.count() == spline->spline_n_control_points())
        spline->set_spline_weights(weights.data());
    const int k = std::min(knots.count(), spline->spline_n_control_points() + spline->spline_order());
    for (int i = 0; i < k; ++i)
        spline->set_spline_knot(i, knots[i]);
    spline->set_scale_direction_from(start_direction, false);
}

void KLN2_spline_data::exchange() {
    // The snapshot's former definition.
    KLN2_inline_array<QTW_vec2, 10> points(control_points);
    KLN2_inline_array<double, 16> old_weights(weights);
    KLN2_inline_array<double, 16> old_knots(knots);
    const QTW_vec2 old_direction = start_direction;
    const bool periodic = with_flags != 0 ? not_bounded != 0 : !spline->is_bounded();
    const bool is_rational = with_flags != 0 ? rational != 0 : spline->spline_flag();

    // The spline's present definition, untransformed.
    const int n = spline->spline_n_control_points();
    control_points.resize(n);
    weights.resize(n);
    for (int i = 0; i < n; ++i) {
        control_points[i] = spline->spline_control_point(i, false);
        weights[i] = spline->spline_weight(i);
    }
    const int k = n > 0 ? n + spline->spline_order() : 0;
    knots.resize(k);
    for (int i = 0; i < k; ++i)
        knots[i] = spline->spline_knot(i);
    if (with_flags != 0) {
        not_bounded = spline->is_bounded() ? 0 : 1;
        rational = spline->spline_flag() ? 1 : 0;
    }
    start_direction = spline->start_direction();

    const int count = points.count();
    const int order = count > 0 ? old_knots.count() - count : 0;
    spline->rebuild(periodic, is_rational, order, count, points.data(),
                    old_weights.count() == count ? old_weights.data() : nullptr,
                    old_knots.count() > 0 ? old_knots.data() : nullptr, false);
    spline->set_scale_direction_from(old_direction, false);
}

void KLN2_spline_data::set_control_point(int i, const QTW_vec2& point) {
    if (i >= 0 && i < control_points.count())
        control_points[i] = point;
}

void KLN2_spline_data::set_control_points(const QTW_vec2* points) {
    for (int i = 0; i < control_points.count(); ++i)
        control_points[i] = points[i];
}

// --- Construction --------------------------------------------------------------------------------

KLN2_spline::KLN2_spline(const KLN2_spline& prototype, KLN2_g2_globals* g2) : KLN2_parametric(prototype, g2) {
    const bool periodic = !prototype.is_bounded();
    const bool is_rational = prototype.spline_flag();
    const int order = prototype.spline_order();
    const int count = prototype.spline_n_control_points();
    std::vector<QTW_vec2> points(static_cast<std::size_t>(count));
    std::vector<double> weights(static_cast<std::size_t>(count));
    std::vector<double> knots(static_cast<std::size_t>(count > 0 ? count + order : 0));
    for (int i = 0; i < count; ++i) {
        points[static_cast<std::size_t>(i)] = prototype.spline_control_point(i, true);
        weights[static_cast<std::size_t>(i)] = prototype.spline_weight(i);
    }
    for (std::size_t i = 0; i < knots.size(); ++i)
        knots[i] = prototype.spline_knot(static_cast<int>(i));
    start_dir = prototype.start_dir;
    make_snapshots();
    length_cache_enabled = prototype.length_cache_enabled;
    shape_mode = prototype.shape_mode;
    rebuild(periodic, is_rational, order, count, points.data(), weights.data(), knots.empty() ? nullptr : knots.data(),
            true);
}

KLN2_spline::KLN2_spline(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager)
    : KLN2_parametric(application, g2, manager, 5), main_curve(new KLN2_bs2_curve) {
    make_snapshots();
}

KLN2_spline::~KLN2_spline() {
    delete_snapshots();
    delete fsecond_shape_cache;
    delete main_curve;
    drop_length_entries();
}

void KLN2_spline::delete_snapshots() {
    for (KLN2_spline_data** s : {&finter, &fprevious, &fcomputed, &fjiggled, &fjiggled_2}) {
        delete *s;
        *s = nullptr;
    }
}

void KLN2_spline::make_snapshots() {
    delete_snapshots();
    finter = new KLN2_spline_data(this);
    fprevious = new KLN2_spline_data(this);
    fcomputed = new KLN2_spline_data(this);
    fjiggled = new KLN2_spline_data(this);
    fjiggled_2 = new KLN2_spline_data(this);
    drop_length_entries();
}

void KLN2_spline::load_all() {
    for (KLN2_spline_data* s : {finter, fprevious, fcomputed, fjiggled, fjiggled_2})
        s->load(this, false);
}

void KLN2_spline::make_second_shape() {
    delete fsecond_shape_cache;
    fsecond_shape_cache = new KLN2_spline_data(this);
    fsecond_shape_cache->load(this, true);
}

KLN2_spline_data* KLN2_spline::snapshot_for_status() const {
    switch (transform_status()) {
    case 2:
    case 5:
    case 6:
        return fjiggled;
    case 7:
    case 8:
    case 9:
        return fjiggled_2;
    default:
        return fcomputed;
    }
}

// --- Definition ------------------------------------------------------------------------------------

void KLN2_spline::rebuild(bool periodic, bool is_rational, int order, int count, const QTW_vec2* points,
                          const double* weights, const double* knots, bool reload) {
    if (main_curve == nullptr)
        main_curve = new KLN2_bs2_curve;
    else
        main_curve->clear();
    if (order >= 2 && count > 0) {
        const int n_knots = order + count;
        if (knots != nullptr)
            main_curve->bf().set(order - 1, n_knots, knots, nullptr);
        else
            main_curve->bf().allocate(order - 1, n_knots);
        main_curve->allocate_cp();
        for (int i = 0; i < count; ++i) {
            const double w = weights != nullptr ? weights[i] : 1.0;
            main_curve->cp(i) = KLN2_bs2_wvec{points[i].x * w, points[i].y * w, w};
        }
        main_curve->compute_rational();
    }
    update_from_knots(periodic, is_rational, reload);
}

void KLN2_spline::update_from_knots(bool periodic, bool is_rational, bool reload) {
    rational = is_rational ? 1 : 0;
    bounded = periodic ? 0 : 1;
    discontinuity_params.clear();
    discontinuity_count = 0;
    const KLN2_bs2_curve* c = b_spline();
    if (c != nullptr && c->bf().nknots() > 0 && c->bf().degree() >= 1) {
        const KLN2_bs2_basis_funcs& bf = c->bf();
        const int n = bf.nknots();
        const int degree = bf.degree();
        upper_limit = bf.knot(n - degree - 1);
        lower_limit = bf.knot(degree);
        period = upper_limit - lower_limit;
        // Discontinuities: interior knots whose multiplicity reaches the degree.
        std::vector<double> values(static_cast<std::size_t>(n));
        int found = 0;
        bf.knot_multiplicity(degree, KLN2_bs2_basis_funcs::KNOT_INTERIOR, found, values.data(), nullptr, 0);
        discontinuity_params.assign(values.data(), found);
        if (periodic) {
            // The seam is a discontinuity when the first valid knot is
            // repeated degree times.
            const double s = bf.knot(degree);
            const double e = precision();
            const double h = std::max(e, std::fabs(s) * e);
            int repeats = 0;
            for (int i = 0; i < n; ++i) {
                if (bf.knot(i) > s + h)
                    break;
                if (std::fabs(bf.knot(i) - s) <= h)
                    ++repeats;
            }
            if (repeats >= degree)
                discontinuity_params.insert_front(s);
        }
        discontinuity_count = discontinuity_params.count();
    } else {
        upper_limit = 1.0;
        lower_limit = -1.0;
        period = 0.0;
    }
    refresh_parameter_tolerance();
    rebuild_discontinuity_map();
    update_from_host();
    if (reload)
        load_all();
    drop_length_entries();
    use_length_integral =
        (length_cache_enabled != 0 && spline_order() > 2 && spline_n_control_points() > 4) ? 1 : 0;
}

void KLN2_spline::update_basis(const double* knots, int n_knots) {
    if (main_curve == nullptr)
        return;
    const int order = spline_order();
    const int count = spline_n_control_points();
    if (order < 2)
        return;
    if (knots != nullptr && n_knots > 0)
        main_curve->bf().set(order - 1, order + count, knots, nullptr);
    else
        main_curve->bf().allocate(order - 1, order + count);
}

void KLN2_spline::select_shape(bool periodic, bool is_rational, bool use_main) {
    current_curve = use_main || fsecond_shape_cache == nullptr ? nullptr : fsecond_shape_cache->b_spline;
    update_from_knots(periodic, is_rational, false);
}

void KLN2_spline::update_from_host() {
    if (!from_outside(this))
        return;
    refresh_parameter_tolerance();
    reference_direction = parametric_direction(false, true);
    refresh_limits();
    refresh_limit_handlers();
}

// --- Evaluation ---------------------------------------------------------------------------------------

double KLN2_spline::into_range(double t) const {
    if (bounded != 0)
        return t < lower_limit ? lower_limit : (t > upper_limit ? upper_limit : t);
    if (!(upper_limit > lower_limit))
        return t;
    return KLN2_periodic_reduce(t, precision(), upper_limit, lower_limit);
}

void KLN2_spline::evaluate_side(double t, bool from_right, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                                QTW_vec2* third, bool transformed) const {
    const KLN2_bs2_curve* c = b_spline();
    QTW_vec2* outs[4] = {position, first, second, third};
    if (!usable(c)) {
        for (QTW_vec2* o : outs)
            if (o != nullptr)
                *o = QTW_vec2(0.0, 0.0);
        return;
    }
    const int n = third != nullptr ? 3 : second != nullptr ? 2 : first != nullptr ? 1 : 0;
    KLN2_bs2_evec values[4];
    c->evaluate(KLN2_bs2_parameter(t, from_right ? KLN2_bs2_parameter::SIDE_UPPER : KLN2_bs2_parameter::SIDE_LOWER),
                n, values);
    for (int k = 0; k <= 3; ++k)
        if (outs[k] != nullptr)
            *outs[k] = k <= n ? QTW_vec2(values[k].x, values[k].y) : QTW_vec2(0.0, 0.0);
    if (!transformed || transform_status() == 0)
        return;
    KLN2_transform_2d m;
    current_transform(m);
    if (m.is_identity(precision(), zero_distance()))
        return;
    if (position != nullptr)
        m.apply(*position, precision());
    for (int k = 1; k <= 3; ++k)
        if (outs[k] != nullptr)
            m.rotate_vector(*outs[k]);
}

bool KLN2_spline::evaluate_parametric(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second,
                                      QTW_vec2* third, bool transformed, int mode) const {
    // Beyond a joint the extensions answer.
    if (start_handler != nullptr && start_handler->evaluate(t, position, first, second, third, transformed, 2))
        return true;
    if (end_handler != nullptr && end_handler->evaluate(t, position, first, second, third, transformed, 2))
        return true;
    const double x = into_range(t);
    if (mode != 2) {
        // Near a joint the side that the mode names answers.
        if (start_handler != nullptr && start_handler->evaluate(x, position, first, second, third, transformed, mode))
            return true;
        if (end_handler != nullptr && end_handler->evaluate(x, position, first, second, third, transformed, mode))
            return true;
    }
    return evaluate_curve(x, position, first, second, third, transformed);
}

bool KLN2_spline::evaluate_curve(double t, QTW_vec2* position, QTW_vec2* first, QTW_vec2* second, QTW_vec2* third,
                                 bool transformed) const {
    evaluate_side(t, false, position, first, second, third, transformed);
    return true;
}

QTW_vec2 KLN2_spline::parametric_direction(bool transformed, bool normalised) const {
    if (shape_mode == 2)
        return normalised ? start_dir.normalised() : start_dir;
    const KLN2_bs2_curve* c = b_spline();
    if (!usable(c))
        return QTW_vec2(1.0, 0.0);
    if (bounded != 0) {
        QTW_vec2 a(0.0, 0.0);
        QTW_vec2 b(0.0, 0.0);
        evaluate_side(c->startU(), false, &a, nullptr, nullptr, nullptr, transformed);
        evaluate_side(c->endU(), false, &b, nullptr, nullptr, nullptr, transformed);
        if ((b - a).length() > res_linear())
            return (b - a).normalised();
    }
    if (spline_n_control_points() < 2)
        return QTW_vec2(1.0, 0.0);
    const QTW_vec2 d = spline_control_point(1, transformed) - spline_control_point(0, transformed);
    return normalised ? d.normalised() : d;
}

bool KLN2_spline::parametric_limits(double* upper, double* lower) const {
    return extended_limits(upper_limit, lower_limit, upper, lower);
}

bool KLN2_spline::host_parametric_limits(double* upper, double* lower) const {
    const KLN2_bs2_curve* c = b_spline();
    if (!usable(c))
        return extended_limits(upper_limit, lower_limit, upper, lower);
    const KLN2_bs2_basis_funcs& bf = c->bf();
    return extended_limits(bf.knot(bf.nknots() - bf.degree() - 1), bf.knot(bf.degree()), upper, lower);
}

bool KLN2_spline::discontinuity_data(int index, int side, double* t, QTW_vec2* position, QTW_vec2* first,
                                     QTW_vec2* second, bool transformed) const {
    if (index < 1 || index > discontinuity_count)
        return false;
    const double c = discontinuity_params[index - 1];
    double x = c;
    // The end side of a closed spline's seam lies at its upper limit.
    if (side == 0 && bounded == 0 && std::fabs(c - lower_limit) <= parameter_resolution())
        x = upper_limit;
    if (t != nullptr)
        *t = c;
    evaluate_side(x, side == 1, position, first, second, nullptr, transformed);
    return true;
}

QTW_vec2 KLN2_spline::position_at(bool transformed) const {
    const KLN2_bs2_curve* c = b_spline();
    QTW_vec2 p(0.0, 0.0);
    if (usable(c))
        evaluate_side(c->startU(), false, &p, nullptr, nullptr, nullptr, transformed);
    return p;
}

void KLN2_spline::set_scale_direction_from(const QTW_vec2& v, bool) { start_dir = v.normalised(); }

void KLN2_spline::store_transformed_definition() {
    reference_direction = parametric_direction(true, false);
    transform_spline_curve();
}

void KLN2_spline::reset_caches() {
    store_transformed_definition();
    KLN2_geometry::reset_caches();
    drop_length_entries();
}

// --- Definition queries -----------------------------------------------------------------------------------

int KLN2_spline::spline_order() const {
    const KLN2_bs2_curve* c = b_spline();
    return c != nullptr && c->bf().degree() >= 0 && c->bf().nknots() > 0 ? c->bf().degree() + 1 : 0;
}

int KLN2_spline::spline_n_control_points() const {
    const KLN2_bs2_curve* c = b_spline();
    return c != nullptr ? c->ncp() : 0;
}

QTW_vec2 KLN2_spline::spline_control_point(int i, bool transformed) const {
    const KLN2_bs2_curve* c = b_spline();
    if (c == nullptr || i < 0 || i >= c->ncp())
        return QTW_vec2(0.0, 0.0);
    const KLN2_bs2_wvec& w = c->cp(i);
    if (w.w <= 0.0)
        return QTW_vec2(0.0, 0.0);
    return moved_point(QTW_vec2(w.x / w.w, w.y / w.w), transformed);
}

double KLN2_spline::spline_weight(int i) const {
    const KLN2_bs2_curve* c = b_spline();
    return c != nullptr && i >= 0 && i < c->ncp() ? c->cp(i).w : 0.0;
}

double KLN2_spline::spline_knot(int i) const {
    const KLN2_bs2_curve* c = b_spline();
    return c != nullptr && i >= 0 && i < c->bf().nknots() ? c->bf().knot(i) : 0.0;
}

void KLN2_spline::set_spline_control_point(int i, const QTW_vec2& point) {
    KLN2_bs2_curve* c = const_cast<KLN2_bs2_curve*>(b_spline());
    if (c == nullptr || i < 0 || i >= c->ncp())
        return;
    KLN2_bs2_wvec& w = c->cp(i);
    w.x = point.x * w.w;
    w.y = point.y * w.w;
}

void KLN2_spline::set_spline_weights(const double* weights) {
    KLN2_bs2_curve* c = const_cast<KLN2_bs2_curve*>(b_spline());
    if (c == nullptr || weights == nullptr)
        return;
    for (int i = 0; i < c->ncp(); ++i) {
        KLN2_bs2_wvec& w = c->cp(i);
        const QTW_vec2 p = w.w != 0.0 ? QTW_vec2(w.x / w.w, w.y / w.w) : QTW_vec2(0.0, 0.0);
        w = KLN2_bs2_wvec{p.x * weights[i], p.y * weights[i], weights[i]};
    }
    c->compute_rational();
    drop_length_entries();
}

void KLN2_spline::set_spline_knot(int i, double value) {
    KLN2_bs2_curve* c = const_cast<KLN2_bs2_curve*>(b_spline());
    if (c == nullptr || i < 0 || i >= c->bf().nknots())
        return;
    c->bf().knot(i) = value;
    c->bf().reset_cache();
}

void KLN2_spline::transform_spline_curve() {
    if (main_curve == nullptr)
        return;
    KLN2_transform_2d t;
    current_transform(t);
    double m[3][3];
    t.to_matrix(m, res_angular(), res_linear(), nullptr, nullptr, nullptr);
    main_curve->transform(m);
}

void KLN2_spline::transform_b_spline(const double (*matrix)[3]) {
    if (main_curve != nullptr)
        main_curve->transform(matrix);
}

int KLN2_spline::spline_matches(const KLN2_geometry* other, bool compare_knots) const {
    if (other == nullptr || other->type_code() != 5 || other->spline_order() != spline_order() ||
        other->spline_n_control_points() != spline_n_control_points())
        return 0;
    const int n = spline_n_control_points();
    if (spline_flag() || other->spline_flag())
        for (int i = 0; i < n; ++i)
            if (std::fabs(spline_weight(i) - other->spline_weight(i)) > res_angular())
                return 0;
    if (!compare_knots)
        return 1;
    const int k = n + spline_order();
    bool same = true;
    for (int j = 0; j < k && same; ++j)
        same = parameters_equivalent(spline_knot(j), other->spline_knot(j));
    if (same)
        return 1;
    // The other spline runs the other way: its knots mirrored.
    const double sum = other->spline_knot(0) + other->spline_knot(k - 1);
    for (int j = 0; j < k; ++j)
        if (!parameters_equivalent(spline_knot(j), sum - other->spline_knot(k - 1 - j)))
            return 0;
    return 2;
}

bool KLN2_spline::derivatives_at(double t, int n, QTW_vec2* results, bool from_right) const {
    if (results == nullptr || n < 0)
        return false;
    const KLN2_bs2_curve* c = b_spline();
    for (int k = 0; k <= n; ++k)
        results[k] = QTW_vec2(0.0, 0.0);
    if (!usable(c))
        return true;
    const int top = std::min(n, c->bf().degree());
    KLN2_bs2_evec buffer[stack_derivatives + 1];
    std::vector<KLN2_bs2_evec> heap;
    KLN2_bs2_evec* out = buffer;
    if (top > stack_derivatives) {
        heap.resize(static_cast<std::size_t>(top + 1));
        out = heap.data();
    }
    double x = into_range(t);
    // The span is taken within the joints of the active extensions.
    if (start_handler != nullptr && start_handler->active != 0 && x < start_handler->joint)
        x = start_handler->joint;
    if (end_handler != nullptr && end_handler->active != 0 && x > end_handler->joint)
        x = end_handler->joint;
    const int span = c->bf().span_index(x, from_right ? KLN2_bs2_parameter::SIDE_UPPER : KLN2_bs2_parameter::SIDE_LOWER);
    c->evaluate(KLN2_bs2_parameter(into_range(t), span), top, out);
    for (int k = 0; k <= top; ++k)
        results[k] = QTW_vec2(out[k].x, out[k].y);
    return true;
}

void KLN2_spline::discontinuity_parameters(int continuity, int* count, double* parameters) const {
    int found = 0;
    const KLN2_bs2_curve* c = b_spline();
    if (usable(c)) {
        const KLN2_bs2_basis_funcs& bf = c->bf();
        std::vector<double> values(static_cast<std::size_t>(bf.nknots()));
        bf.knot_multiplicity(bf.degree() - continuity + 1, KLN2_bs2_basis_funcs::KNOT_INTERIOR, found, values.data(),
                             nullptr, 0);
        if (parameters != nullptr)
            std::copy(values.begin(), values.begin() + found, parameters);
    }
    if (count != nullptr)
        *count = found;
}

double KLN2_spline::basis_value(int i, double x) const {
    const KLN2_bs2_curve* c = b_spline();
    if (c == nullptr || c->bf().nknots() == 0)
        return 0.0;
    const KLN2_bs2_basis_funcs& bf = c->bf();
    const int p = bf.degree();
    const int k = p + 1;
    const int n_knots = bf.nknots();
    const int n_functions = n_knots - k;
    if (i < 0 || i >= n_functions)
        return 0.0;
    if (i == 0 && x == bf.knot(0))
        return 1.0;
    if (i == n_functions - 1 && x == bf.knot(n_knots - 1))
        return 1.0;
    if (x < bf.knot(i) || x >= bf.knot(i + k))
        return 0.0;
    // The triangle of degree-0 to degree-p functions from knot i.
    std::vector<double> n(static_cast<std::size_t>(k));
    for (int j = 0; j < k; ++j)
        n[static_cast<std::size_t>(j)] = (bf.knot(i + j) <= x && x < bf.knot(i + j + 1)) ? 1.0 : 0.0;
    for (int d = 1; d <= p; ++d) {
        for (int j = 0; j + d < k; ++j) {
            const double a0 = bf.knot(i + j);
            const double a1 = bf.knot(i + j + d);
            const double b0 = bf.knot(i + j + 1);
            const double b1 = bf.knot(i + j + d + 1);
            double v = 0.0;
            if (a1 - a0 != 0.0)
                v += (x - a0) / (a1 - a0) * n[static_cast<std::size_t>(j)];
            if (b1 - b0 != 0.0)
                v += (b1 - x) / (b1 - b0) * n[static_cast<std::size_t>(j + 1)];
            n[static_cast<std::size_t>(j)] = v;
        }
    }
    return n[0];
}
