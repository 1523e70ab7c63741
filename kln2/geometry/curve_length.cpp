#include "kln2/geometry/curve_length.h"

#include "kln2/api/manager_globals.h"
#include "kln2/geometry/curve_extension.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/gl_table.h"
#include "kln2/geometry/help_point.h"
#include "kln2/geometry/offset_curve.h"
#include "kln2/geometry/parametric.h"
#include "kln2/geometry/spline.h"
#include "kln2/geometry/task_list.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Points of the rule that measures a general curve between two parameters.
constexpr int curve_rule_points = 6;
// Intervals per length task, and the most tasks one spline length makes.
constexpr int intervals_per_task = 4;
constexpr int max_length_tasks = 8;
// Fewer knot intervals than this are measured in the calling thread.
constexpr int min_task_intervals = 5;
// Bisection stops once the halves agree with the whole to within a few
// roundings of the sum, whatever the tolerance asks, and never goes deeper
// than this: a parameter interval halved this often is below any resolution.
constexpr double rounding_agreement = 8.0;
constexpr int max_bisection_depth = 60;

bool agrees(double sum, double whole, double tol, double eps) {
    const double d = std::fabs(sum - whole);
    return d < tol || d <= rounding_agreement * eps * std::fabs(sum);
}

double refine(double estimate, double a, double b, const KLN2_gl_integral& integral, double tol, bool& ok,
              int depth) {
    if (!ok)
        return estimate;
    const double m = 0.5 * (a + b);
    double left = 0.0;
    double right = 0.0;
    if (!integral.integrate(a, m, &left) || !integral.integrate(m, b, &right)) {
        ok = false;
        return estimate;
    }
    if (agrees(left + right, estimate, tol, KLN2_manager_globals::numerical_tolerance) || depth >= max_bisection_depth)
        return left + right;
    return refine(left, a, m, integral, tol, ok, depth + 1) + refine(right, m, b, integral, tol, ok, depth + 1);
}

double refine_polygon(const KLN2_geometry* curve, double estimate, double a, double m, double b, double tol,
                      const QTW_vec2& pa, const QTW_vec2& pm, const QTW_vec2& pb, bool transformed, int depth) {
    const double r = curve->parameter_resolution();
    if (m - a < r || b - m < r || tol > estimate)
        return estimate;
    const double m1 = 0.5 * (a + m);
    const double m2 = 0.5 * (m + b);
    QTW_vec2 q1(0.0, 0.0);
    QTW_vec2 q2(0.0, 0.0);
    curve->evaluate_parametric(m1, &q1, nullptr, nullptr, nullptr, transformed);
    curve->evaluate_parametric(m2, &q2, nullptr, nullptr, nullptr, transformed);
    const double left = KLN2_chord_length_estimate(pa, q1, pm);
    const double right = KLN2_chord_length_estimate(pm, q2, pb);
    if (agrees(left + right, estimate, tol, KLN2_manager_globals::numerical_tolerance) || depth >= max_bisection_depth)
        return left + right;
    return refine_polygon(curve, left, a, m1, m, tol, pa, q1, pm, transformed, depth + 1) +
           refine_polygon(curve, right, m, m2, b, tol, pm, q2, pb, transformed, depth + 1);
}

// The length of one knot interval of a spline.
double measure_interval(const KLN2_gl_integral& integral, double a, double b, double tol) {
    double estimate = 0.0;
    integral.integrate(a, b, &estimate);
    bool ok = true;
    return KLN2_refine_length(estimate, a, b, integral, tol, ok);
}

// The shared job of the tasks of one spline length.
struct curve_length_job {
    const KLN2_spline* spline;
    int points;
    double integral_tolerance;
    double tol;
    int intervals;
    int tasks;
};

// Measures a contiguous run of knot intervals, each with an integral of its
// own made for it.
class CurveLengthTask : public KLN2_task {
public:
    CurveLengthTask(const curve_length_job* job, int index, KLN2_spline_length_interval* table)
        : job_(job), index_(index), table_(table) {}

    void run() override {
        state = 1;
        const int first = job_->intervals * index_ / job_->tasks;
        const int last = job_->intervals * (index_ + 1) / job_->tasks;
        const KLN2_gl_table* rules = job_->spline->manager_globals->quadrature_table();
        for (int i = first; i < last; ++i) {
            auto* integral =
                new KLN2_spline_curve_length_integral(job_->points, job_->integral_tolerance, rules, job_->spline);
            table_[i].length = measure_interval(*integral, table_[i].start, table_[i].end, job_->tol);
            delete integral;
        }
        state = 2;
    }

private:
    const curve_length_job* job_;
    int index_;
    KLN2_spline_length_interval* table_;
};

} // namespace

// --- Integrals ----------------------------------------------------------------------------------

KLN2_gl_integral::KLN2_gl_integral(int n, double tol, const KLN2_gl_table* rules)
    : points(KLN2_gl_table::clamp(n)), tolerance(tol), table(rules) {}

bool KLN2_gl_integral::integrate(double a, double b, double* out) const {
    const double c = tolerance;
    if (a > b - c) {
        if (a > b + c)
            return false;
        *out = 0.0;
        return true;
    }
    const double* x = table->nodes(points);
    const double* w = table->weights(points);
    const double half = (b - a) / 2.0;
    const double mid = (a + b) / 2.0;
    double sum = 0.0;
    for (int j = 0; j < points; ++j)
        sum += w[j] * integrand(half * x[j] + mid);
    *out = half * sum;
    return true;
}

KLN2_curve_length_integral::KLN2_curve_length_integral(int n, double tol, const KLN2_gl_table* rules,
                                                       const KLN2_geometry* c, bool transformed_flag)
    : KLN2_gl_integral(n, tol, rules), curve(c), transformed(transformed_flag ? 1 : 0) {}

double KLN2_curve_length_integral::integrand(double t) const {
    QTW_vec2 d(0.0, 0.0);
    curve->evaluate_parametric(t, nullptr, &d, nullptr, nullptr, transformed != 0);
    return d.length();
}

KLN2_spline_curve_length_integral::KLN2_spline_curve_length_integral(int n, double tol, const KLN2_gl_table* rules,
                                                                     const KLN2_spline* s)
    : KLN2_curve_length_integral(n, tol, rules, s, false), spline(s), b_spline(*s->b_spline()),
      closed(s->is_bounded() ? 0 : 1),
      extended((s->start_limit_handler() != nullptr || s->end_limit_handler() != nullptr) ? 1 : 0),
      lower(s->lower_limit), upper(s->upper_limit) {}

double KLN2_spline_curve_length_integral::integrand(double t) const {
    if (extended != 0) {
        QTW_vec2 d(0.0, 0.0);
        spline->evaluate_parametric(t, nullptr, &d, nullptr, nullptr, false);
        return d.length();
    }
    double x = t;
    if (closed != 0 && upper > lower)
        x = KLN2_periodic_reduce(t, KLN2_manager_globals::numerical_tolerance, upper, lower);
    KLN2_bs2_evec out[2];
    b_spline.evaluate(KLN2_bs2_parameter(x, KLN2_bs2_parameter::SIDE_LOWER), 1, out);
    return std::sqrt(out[1].x * out[1].x + out[1].y * out[1].y);
}

double KLN2_refine_length(double estimate, double a, double b, const KLN2_gl_integral& integral, double tol,
                          bool& ok) {
    return refine(estimate, a, b, integral, tol, ok, 0);
}

bool KLN2_integrate_and_refine(double a, double b, double tol, const KLN2_gl_integral& integral, double* out) {
    double estimate = 0.0;
    if (!integral.integrate(a, b, &estimate))
        return false;
    bool ok = true;
    *out = KLN2_refine_length(estimate, a, b, integral, tol, ok);
    return ok;
}

double KLN2_chord_length_estimate(const QTW_vec2& p, const QTW_vec2& q, const QTW_vec2& r) {
    const double l = (p - q).length() + (q - r).length();
    return l + (l - (p - r).length()) / 3.0;
}

double KLN2_refine_polygon_length(const KLN2_geometry* curve, double estimate, double a, double m, double b,
                                  double tol, const QTW_vec2& pa, const QTW_vec2& pm, const QTW_vec2& pb,
                                  bool transformed) {
    return refine_polygon(curve, estimate, a, m, b, tol, pa, pm, pb, transformed, 0);
}

// --- The base of every geometry -------------------------------------------------------------------

bool KLN2_geometry::polygon_length(double a, double b, double tol, double* out, bool transformed) const {
    const double m = 0.5 * (a + b);
    QTW_vec2 pa(0.0, 0.0);
    QTW_vec2 pm(0.0, 0.0);
    QTW_vec2 pb(0.0, 0.0);
    evaluate_parametric(a, &pa, nullptr, nullptr, nullptr, transformed);
    evaluate_parametric(m, &pm, nullptr, nullptr, nullptr, transformed);
    evaluate_parametric(b, &pb, nullptr, nullptr, nullptr, transformed);
    const double estimate = KLN2_chord_length_estimate(pa, pm, pb);
    *out = KLN2_refine_polygon_length(this, estimate, a, m, b, tol, pa, pm, pb, transformed);
    return true;
}

bool KLN2_geometry::curve_length_between(double a, double b, double* out, bool use_integration,
                                         bool transformed) const {
    if (geometry_class() != 3)
        return false;
    if (b - a < parameter_resolution()) {
        *out = 0.0;
        return true;
    }
    const double tol = g2_globals->linear_tolerance;
    if (!use_integration)
        return polygon_length(a, b, tol, out, transformed);
    // Rigid motions of curves do not change their lengths.
    const int t = type_code();
    const bool moved = transformed && t != 4 && t != 5 && t != 6;
    const KLN2_curve_length_integral integral(curve_rule_points, parameter_resolution(),
                                              manager_globals->quadrature_table(), this, moved);
    return KLN2_integrate_and_refine(a, b, tol, integral, out);
}

namespace {

// The length of an extension's part [a, b]: host extensions are integrated
// through the curve, linear and spline ones measured by their chord.
bool extension_length(const KLN2_geometry* curve, const KLN2_curve_extension* e, double a, double b, double* out,
                      bool use_integration, bool transformed) {
    if (e->kind == KLN2_curve_extension::host_kind)
        return curve->curve_length_between(a, b, out, use_integration, transformed);
    // The joint end is the curve's own point; beyond it the extension answers.
    QTW_vec2 p(0.0, 0.0);
    QTW_vec2 q(0.0, 0.0);
    curve->evaluate_parametric(a, &p, nullptr, nullptr, nullptr, transformed, 2);
    curve->evaluate_parametric(b, &q, nullptr, nullptr, nullptr, transformed, 2);
    *out = (q - p).length();
    return true;
}

} // namespace

bool KLN2_geometry::curve_length_across(double a, double b, double* out, bool use_integration,
                                        bool transformed) const {
    const double rho = parameter_resolution();
    if (std::fabs(b - a) < rho) {
        *out = 0.0;
        return true;
    }
    double upper = 0.0;
    double lower = 0.0;
    const bool bounded = parametric_limits(&upper, &lower);
    const double g = b >= a ? 1.0 : -1.0;
    double lo = std::min(a, b);
    double hi = std::max(a, b);
    if (bounded) {
        if (lo < lower - rho || hi > upper + rho)
            return false;
        double total = 0.0;
        double part = 0.0;
        const KLN2_curve_extension* s = start_limit_handler();
        if (s != nullptr && s->active != 0 && lo < s->joint) {
            if (hi <= s->joint) {
                if (!extension_length(this, s, lo, hi, &part, use_integration, transformed))
                    return false;
                *out = g * part;
                return true;
            }
            if (!extension_length(this, s, lo, s->joint, &part, use_integration, transformed))
                return false;
            total += part;
            lo = s->joint;
        }
        const KLN2_curve_extension* e = end_limit_handler();
        if (e != nullptr && e->active != 0 && hi > e->joint) {
            if (lo >= e->joint) {
                if (!extension_length(this, e, lo, hi, &part, use_integration, transformed))
                    return false;
                *out = g * part;
                return true;
            }
            if (!extension_length(this, e, e->joint, hi, &part, use_integration, transformed))
                return false;
            total += part;
            hi = e->joint;
        }
        bool ok;
        {
            const KLN2_span_flag_guard bare(this);
            ok = curve_length_between(lo, hi, &part, use_integration, transformed);
        }
        if (!ok)
            return false;
        *out = g * (total + part);
        return true;
    }
    // A closed curve: whole periods, then what remains of one.
    const double p = upper - lower;
    if (!(p > 0.0))
        return false;
    double total = 0.0;
    double part = 0.0;
    const double k = std::floor((hi - lo) / p);
    if (k > 0.0) {
        if (!curve_length_between(lower, upper, &part, use_integration, transformed))
            return false;
        total += k * part;
    }
    const double t_hi = KLN2_periodic_reduce(hi, precision(), upper, lower);
    const double t_lo = KLN2_periodic_reduce(lo, precision(), upper, lower);
    if (t_hi >= t_lo + rho) {
        if (!curve_length_between(t_lo, t_hi, &part, use_integration, transformed))
            return false;
        total += part;
    } else if (std::fabs(t_hi - t_lo) > rho) {
        double part2 = 0.0;
        if (!curve_length_between(t_lo, upper, &part, use_integration, transformed) ||
            !curve_length_between(lower, t_hi, &part2, use_integration, transformed))
            return false;
        total += part + part2;
    }
    *out = g * total;
    return true;
}

// --- Parametric kinds: pieces between discontinuities ---------------------------------------

bool KLN2_parametric::curve_length_between(double a, double b, double* out, bool use_integration,
                                           bool transformed) const {
    const int n = parametric_n_discons();
    if (n <= 0)
        return KLN2_geometry::curve_length_between(a, b, out, use_integration, transformed);
    const double rho = parameter_resolution();
    double total = 0.0;
    double from = a;
    for (int i = 1; i <= n + 1; ++i) {
        double to = b;
        if (i <= n) {
            double t = 0.0;
            discontinuity_data(i, 1, &t, nullptr, nullptr, nullptr, transformed);
            if (!(t > from && t < b))
                continue;
            to = t;
        }
        if (to - from < rho) {
            from = to;
            continue;
        }
        double part = 0.0;
        if (!KLN2_geometry::curve_length_between(from, to, &part, use_integration, transformed) ||
            part < -res_linear())
            return false;
        total += part;
        from = to;
    }
    *out = total;
    return true;
}

double KLN2_parametric::tangent_length_at(int direction, double t, bool transformed) const {
    const int n = parametric_n_discons();
    const double rho = parameter_resolution();
    for (int i = 1; i <= n; ++i) {
        double x = 0.0;
        discontinuity_data(i, 0, &x, nullptr, nullptr, nullptr, transformed);
        if (std::fabs(t - x) <= rho) {
            // At a discontinuity: the speed on the side the direction faces.
            QTW_vec2 d(0.0, 0.0);
            discontinuity_data(i, direction > 0 ? 0 : 1, nullptr, nullptr, &d, nullptr, transformed);
            return d.length();
        }
    }
    return KLN2_geometry::tangent_length_at(direction, t, transformed);
}

// --- Offsets -----------------------------------------------------------------------------------

bool KLN2_offset_curve::curve_length_between(double a, double b, double* out, bool use_integration,
                                             bool transformed) const {
    const KLN2_geometry* base_curve_value = base_curve();
    if (base_curve_value != nullptr && base_curve_value != this &&
        std::fabs(offset_distance(transformed)) < res_linear()) {
        const KLN2_span_flag_guard bare(base_curve_value);
        return base_curve_value->curve_length_between(a, b, out, use_integration, transformed);
    }
    return KLN2_geometry::curve_length_between(a, b, out, use_integration, transformed);
}

// --- Splines --------------------------------------------------------------------------------------

bool KLN2_spline::curve_length_between(double a, double b, double* out, bool, bool) const {
    const KLN2_bs2_curve* c = b_spline();
    if (c == nullptr || c->bf().nknots() < 2) {
        *out = 0.0;
        return true;
    }
    const int order = spline_order();
    const int points = rational != 0 ? 10 * order - 5 : 2 * order - 1;
    const double rho = parameter_resolution();
    const KLN2_bs2_basis_funcs& bf = c->bf();
    std::vector<KLN2_spline_length_interval> intervals;
    for (int j = 1; j < bf.nknots(); ++j) {
        const double c0 = bf.knot(j - 1) < a - rho ? a : bf.knot(j - 1);
        const double d0 = bf.knot(j) > b + rho ? b : bf.knot(j);
        if (c0 < d0 - rho)
            intervals.push_back({c0, d0, 0.0});
    }
    const int n = static_cast<int>(intervals.size());
    if (n == 0) {
        *out = 0.0;
        return true;
    }
    if (order == 2) {
        // A polyline: the distances between the ends of its pieces.
        QTW_vec2 p(0.0, 0.0);
        evaluate_parametric(intervals[0].start, &p, nullptr, nullptr, nullptr, false);
        double sum = 0.0;
        for (const KLN2_spline_length_interval& iv : intervals) {
            QTW_vec2 q(0.0, 0.0);
            evaluate_parametric(iv.end, &q, nullptr, nullptr, nullptr, false);
            sum += (q - p).length();
            p = q;
        }
        *out = sum;
        return true;
    }
    const double tol = g2_globals->linear_tolerance;
    const KLN2_gl_table* rules = manager_globals->quadrature_table();
    if (n < min_task_intervals || has_extension()) {
        const KLN2_spline_curve_length_integral integral(points, rho, rules, this);
        for (KLN2_spline_length_interval& iv : intervals)
            iv.length = measure_interval(integral, iv.start, iv.end, tol);
    } else {
        const int tasks = std::min((n + intervals_per_task - 1) / intervals_per_task, max_length_tasks);
        const curve_length_job job{this, points, rho, tol, n, tasks};
        KLN2_task_list list(manager_globals, 0);
        for (int i = 0; i < tasks; ++i)
            list.add(new CurveLengthTask(&job, i, intervals.data()));
        if (!list.run() || !list.all_finished())
            return false;
    }
    double sum = 0.0;
    for (const KLN2_spline_length_interval& iv : intervals)
        sum += iv.length;
    *out = sum;
    return true;
}

bool KLN2_spline::curve_length_across(double a, double b, double* out, bool use_integration, bool transformed) const {
    return curve_length_across_cached(a, b, out, use_integration, transformed, true);
}

bool KLN2_spline::curve_length_across_cached(double a, double b, double* out, bool use_integration, bool transformed,
                                             bool use_cache) const {
    if (use_cache && use_length_integral != 0) {
        if (const KLN2_spline_length_entry* hit = length_lookup(a, b)) {
            *out = hit->length;
            return true;
        }
    }
    if (!KLN2_geometry::curve_length_across(a, b, out, use_integration, transformed))
        return false;
    if (use_cache && use_length_integral != 0)
        length_store(a, b, *out);
    return true;
}

void KLN2_spline::drop_length_entries() {
    for (KLN2_spline_length_entry*& e : length_entries) {
        delete e;
        e = nullptr;
    }
    length_count = 0;
    length_replace = 1;
}

const KLN2_spline_length_entry* KLN2_spline::length_lookup(double a, double b) const {
    const int n = spline_n_control_points();
    const int k = n > 0 ? n + spline_order() : 0;
    for (int i = 0; i < length_count; ++i) {
        KLN2_spline_length_entry* e = length_entries[i];
        if (e->start != a || e->end != b || e->control_points.count() != n || e->knots.count() != k)
            continue;
        bool same = true;
        for (int j = 0; j < n && same; ++j) {
            const QTW_vec2 p = spline_control_point(j, false);
            same = p.x == e->control_points[j].x && p.y == e->control_points[j].y;
        }
        for (int j = 0; j < k && same; ++j)
            same = spline_knot(j) == e->knots[j];
        if (!same)
            continue;
        // A hit moves to the front; the entries before it move back.
        for (int j = i; j > 0; --j)
            length_entries[j] = length_entries[j - 1];
        length_entries[0] = e;
        return e;
    }
    return nullptr;
}

void KLN2_spline::length_store(double a, double b, double length) const {
    auto* e = new KLN2_spline_length_entry;
    e->length = length;
    e->start = a;
    e->end = b;
    const int n = spline_n_control_points();
    const int k = n > 0 ? n + spline_order() : 0;
    e->control_points.resize(n);
    for (int j = 0; j < n; ++j)
        e->control_points[j] = spline_control_point(j, false);
    e->knots.resize(k);
    for (int j = 0; j < k; ++j)
        e->knots[j] = spline_knot(j);
    if (length_count < max_length_entries) {
        length_entries[length_count++] = e;
        return;
    }
    // The front entry is never replaced this way.
    delete length_entries[length_replace];
    length_entries[length_replace] = e;
    length_replace = length_replace >= max_length_entries - 1 ? 1 : length_replace + 1;
}
