// Marching a track into a chain of curve points whose chords stay within an
// angular tolerance of the curve and, when asked, within a chordal
// (sagitta) tolerance: the cached march and its copies and refinements, the
// march span by span between discontinuities, the marching core with its
// step-size rule, the subdivision fallback, and the final cleaning with its
// chordal error estimate.

#include <cmath>
#include <cstdint>
#include <numbers>

#include "v6n/clearance/approach/new_cvec_array.h"
#include "v6n/collision/delete_cvec_array.h"
#include "v6n/core/core_memory.h"
#include "v6n/core/mutex.h"
#include "v6n/geometry/curves/gencurve.h"
#include "v6n/geometry/curves/track.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/hidden/track_discontinuity_info.h"

namespace {

// At most this many steps are accepted in one march.
constexpr int max_march_steps = 10000;
// Candidates tried for one step; the last is accepted untested.
constexpr int max_candidates = 10;
// A step turns the tangent by at most this share of the allowed angle.
constexpr double step_factor = 0.8;
// A cached span is refined into at most this many pieces.
constexpr int max_refined_pieces = 20;

double min_resabs(const VZ_resolution* res)
{
    return res->resabs() < 1e-6 ? res->resabs() : 1e-6;
}

// Deletes the curve points held on a stack and empties it.
void delete_stacked_points(VZ_stack* stack)
{
    void* p = nullptr;
    while (stack->pop(&p))
        V6N_core_delete(static_cast<VZ_cvec*>(p));
}

VZ_cvec* new_point(const VZ_cvec& value)
{
    return V6N_core_new<VZ_cvec>(value);
}

}  // namespace

double VZ_track_step_angle(VZ_resolution const& res, double angular, double chordal, double curvature)
{
    if (angular == 0.0 && chordal == 0.0)
        return 0.0;
    double d = 0.0;
    if (chordal == 0.0)
        d = res.infinity();
    else if (chordal * curvature >= 1.0 || curvature < res.resnor() * 0.001 / res.resabs())
        d = std::numbers::pi;
    else
        d = 2.0 * V6N_safe_acos(1.0 - chordal * curvature);  // the arc stays within the chordal tolerance
    if (angular == 0.0)
        return d;
    return angular < d ? angular : d;
}

double VZ_track_step_length(VZ_resolution const& res, double curvature, double speed, double angular, double chordal,
                            double factor, double floor, double ceiling)
{
    const double theta = VZ_track_step_angle(res, angular, chordal, curvature);
    if (theta == 0.0)
        return floor;
    const double g = theta * factor / speed;
    if (curvature * ceiling > g) {
        const double step = g / curvature;
        return step > floor ? step : floor;
    }
    return ceiling;
}

void VZ_track_record_from_cvec(VZ_cvec& point, VZ_track_cvec* record)
{
    point.prepare_t();
    const VZ_vec3 d1 = point.deriv(1);
    const VZ_vec3 d2 = point.deriv(2);
    record->set(point.pvec(), d1, d2, point.t());
}

bool VZ_same_curve_point(VZ_cvec& a, VZ_cvec& b)
{
    if ((a.pvec() - b.pvec()).sq() < a.get_res()->resabs_squared())
        return true;
    if (!a.prepare_t() || !b.prepare_t())
        return false;
    return std::fabs(a.t() - b.t()) < 1e-16;
}

// ------------------------------------------------------------ cache filling

void VZ_track::store_march_in_cache(int count, VZ_cvec* points, double chordal_error)
{
    VZ_track_cvec* records = VZ_new_track_cvec_array(count);
    if (!records)
        return;
    for (int i = 0; i < count; ++i) {
        VZ_track_record_from_cvec(points[i], &records[i]);
        record_into_frame(&records[i]);
    }
    free_steps();
    steps_ = records;
    n_steps_ = count;
    chordal_error_ = chordal_error;
}

bool VZ_track::march_default(VZ_cvec* start, VZ_cvec* end, int* count, VZ_cvec** points, double* chordal_error)
{
    *count = 0;
    *points = nullptr;
    VZ_cvec start_default;
    VZ_cvec end_default;
    if (!start) {
        start_default = start_cvec();
        start = &start_default;
    }
    if (!end) {
        end_default = end_cvec();
        end = &end_default;
    }
    double chordal = 0.0;
    double angular = 0.0;
    if (n_steps_ > 0) {
        if (march_copy_cache(start, end, count, points, chordal_error))
            return true;
        get_march_tolerance(&chordal, &angular);
        return march(start, end, angular, chordal, count, points, chordal_error) && *count > 0;
    }

    // The first march of the track covers all of it and fills the cache; a
    // task that finds the cache filled meanwhile stores nothing.
    bool same_ends = false;
    bool marched = false;
    int whole_count = 0;
    VZ_cvec* whole = nullptr;
    double whole_error = 0.0;
    {
        V6N_lock_guard lock(&cache_lock_);
        VZ_cvec b0;
        VZ_cvec b1;
        if (bounds(&b0, &b1)) {
            same_ends = VZ_same_curve_point(b0, *start) && VZ_same_curve_point(b1, *end);
        } else {
            b0 = *start;
            b1 = *end;
            same_ends = true;
        }
        get_march_tolerance(&chordal, &angular);
        marched = march(&b0, &b1, angular, chordal, &whole_count, &whole, &whole_error);
        if (marched && whole_count > 0 && n_steps_ == 0)
            store_march_in_cache(whole_count, whole, whole_error);
    }
    if (same_ends) {
        if (!marched || whole_count <= 0) {
            V6N_delete_cvec_array(whole);
            return false;
        }
        whole[0] = *start;
        whole[whole_count - 1] = *end;
        *count = whole_count;
        *points = whole;
        *chordal_error = whole_error;
        return true;
    }
    V6N_delete_cvec_array(whole);
    // Copy the segment from the cache; without one (the march failed) there
    // is nothing to copy, and marching again would only fail again.
    if (n_steps_ == 0)
        return false;
    return march_default(start, end, count, points, chordal_error);
}

bool VZ_track::get_indices(int* first, int* last, VZ_cvec* start, VZ_cvec* end)
{
    double t_start = 0.0;
    double t_end = 0.0;
    return get_indices(first, last, start, end, &t_start, &t_end);
}

bool VZ_track::get_indices(int* first, int* last, VZ_cvec* start, VZ_cvec* end, double* t_start, double* t_end)
{
    const int n = n_steps_;
    if (n == 0)
        return false;
    VZ_curve* parameteriser = start->curve() ? start->curve() : this;
    if (!parameteriser->parameterise_cvec(start) || !parameteriser->parameterise_cvec(end))
        return false;
    // Compare in the track's own frame.
    VZ_cvec s = *start;
    VZ_cvec e = *end;
    const VZ_transform3* placement = my_transform();
    if (!VZ_transform3::is_identity(placement)) {
        const VZ_transform3 inverse(placement, true);
        s.transform(&inverse);
        e.transform(&inverse);
    }
    double ts = s.t();
    double te = e.t();
    double period = 0.0;
    const bool is_periodic = periodic(&period);
    if (is_periodic) {
        VZ_pull_into_range(&ts, steps_[0].t, period);
        VZ_pull_into_range(&te, steps_[0].t, period);
        s.t(ts);
        e.t(te);
    }

    if (steps_[0].matches(s)) {
        *first = 1;
        ts = steps_[0].t;
    } else {
        const int i0 = march_step_index_raw(ts, cached_step_);
        cached_step_ = i0;
        int i = i0 + 1;
        while (i <= n - 1 && steps_[i].matches(s))
            ++i;
        *first = i <= n - 1 ? i : n + 1;
    }
    if (steps_[n - 1].matches(e)) {
        *last = n - 2;
        te = steps_[n - 1].t;
    } else {
        int j = march_step_index_raw(te, cached_step_);
        cached_step_ = j;
        while (j >= 0 && steps_[j].matches(e))
            --j;
        *last = j;
    }
    if (is_periodic && ts >= te)
        *last += n - 1;
    *t_start = ts;
    *t_end = te;
    return *last >= *first - 1;
}

bool VZ_track::march_copy_cache(VZ_cvec* start, VZ_cvec* end, int* count, VZ_cvec** points, double* chordal_error)
{
    int first = 0;
    int last = 0;
    double ts = 0.0;
    double te = 0.0;
    if (!get_indices(&first, &last, start, end, &ts, &te))
        return false;
    const int n = n_steps_;
    double period = 0.0;
    const bool is_periodic = periodic(&period);
    if (is_periodic) {
        if (last < first - 1) {
            last += n - 1;
        } else if (last == first - 1) {
            // A segment between two neighbouring steps that is longer than
            // the gap between them runs the long way around the period.
            double segment = te - ts;
            if (segment < 0.0)
                segment += period;
            double gap = steps_[wrapped(last + 1)].t - steps_[wrapped(first - 1)].t;
            if (gap < 0.0)
                gap += period;
            if (segment > gap + get_res()->resnor())
                last += n - 1;
        }
    }
    const int total = last - first + 3;
    VZ_cvec* out = V6N_new_cvec_array(total);
    if (!out)
        return false;
    out[0] = *start;
    for (int i = first; i <= last; ++i) {
        VZ_cvec step = march_step(wrapped(i));
        if (is_periodic) {
            double t = step.t();
            VZ_pull_into_range(&t, start->t(), period);
            step.t(t);
        }
        out[i - first + 1] = step;
    }
    out[total - 1] = *end;
    *count = total;
    *points = out;
    *chordal_error = chordal_error_;
    return true;
}

bool VZ_track::march(VZ_cvec* start, VZ_cvec* end, double angular, double chordal, int* count, VZ_cvec** points,
                     double* chordal_error)
{
    *count = 0;
    *points = nullptr;
    if (march_refine_cache(start, end, angular, chordal, count, points, chordal_error))
        return true;
    if (set_track_discontinuity_info(start, end)) {
        start->reparameterise();
        end->reparameterise();
        return march_internal_with_discontinuities(start, end, angular, chordal, count, points, chordal_error);
    }
    const VZ_cvec start_copy = *start;
    const VZ_cvec end_copy = *end;
    if (march_internal(start, end, angular, chordal, 5, count, points, chordal_error))
        return true;
    *start = start_copy;
    *end = end_copy;
    return march_subdivision_fallback(start, end, angular, chordal, count, points, chordal_error);
}

bool VZ_track::march_subdivision_fallback(VZ_cvec* start, VZ_cvec* end, double angular, double chordal,
                                          int* count, VZ_cvec** points, double* chordal_error)
{
    VZ_track_subdivision context(this, start, end, angular, chordal);
    bool result = false;
    if (context.start() && context.end()) {
        const bool ok = context.subdivide(context.start(), context.end(), 1);
        if (ok && context.stack()->size() >= 4) {
            bool allow_degenerate = false;
            VZ_curve* curve = start->curve();
            if (context.fallback_used() && curve && curve->am_i_a(VZ_GEOMETRY_GENCURVE)) {
                // From now on the host curve is evaluated by linear
                // interpolation over its march points.
                static_cast<VZ_gencurve*>(curve)->set_interpolation_mode(2);
                allow_degenerate = true;
            }
            VZ_track* cleaner = curve && curve->am_i_a(VZ_GEOMETRY_TRACK) ? static_cast<VZ_track*>(curve) : this;
            result = cleaner->clean_and_check_march(chordal, allow_degenerate, context.stack()->size(),
                                                    context.stack(), count, points, chordal_error);
        }
    }
    used_fallback_tangents_ = context.fallback_used();
    return result;
}

bool VZ_track::march_refine_cache(VZ_cvec* start, VZ_cvec* end, double angular, double chordal, int* count,
                                  VZ_cvec** points, double* chordal_error)
{
    *count = 0;
    *points = nullptr;
    int first = 0;
    int last = 0;
    double ts = 0.0;
    double te = 0.0;
    if (!get_indices(&first, &last, start, end, &ts, &te))
        return false;
    const VZ_resolution* res = get_res();
    const double ceiling = (te - ts) / 5.0;
    if (ceiling < res->resabs_confactor())
        return false;
    double period = 0.0;
    const bool is_periodic = periodic(&period);

    // Spans: start to step first, the cached spans between, step last to end.
    const int n_spans = last - first + 2;
    VZ_cvec* nears = V6N_new_cvec_array(n_spans + 1);
    int* pieces = V6N_core_new_array<int>(static_cast<std::uint64_t>(n_spans));
    if (!nears || !pieces) {
        V6N_delete_cvec_array(nears);
        V6N_core_delete_array(pieces);
        return false;
    }
    nears[0] = *start;
    nears[0].t(ts);
    for (int k = 1; k < n_spans; ++k)
        nears[k] = march_step(wrapped(first + k - 1));
    nears[n_spans] = *end;
    nears[n_spans].t(te);

    int total = 1;
    bool ok = true;
    for (int k = 0; k < n_spans && ok; ++k) {
        int m = 1;
        if (!used_fallback_tangents_) {
            const VZ_vec3 d1 = nears[k].deriv(1);
            const VZ_vec3 d2 = nears[k].deriv(2);
            const double speed = d1.length();
            if (speed < min_resabs(res)) {
                ok = false;
                break;
            }
            const double curvature = (d2 * (d1 / speed)).length() / (speed * speed);
            const double step = VZ_track_step_length(*res, curvature, speed, angular, chordal, step_factor,
                                                     res->resabs_confactor(), ceiling);
            double t_far = nears[k + 1].t();
            if (is_periodic)
                VZ_pull_into_range(&t_far, nears[k].t(), period);
            const double length = t_far - nears[k].t();
            if (step < length - res->resabs()) {
                m = static_cast<int>(std::ceil(length / step));
                if (m > max_refined_pieces)
                    m = max_refined_pieces;
            }
        }
        pieces[k] = m;
        total += m;
    }
    VZ_cvec* out = ok ? V6N_new_cvec_array(total) : nullptr;
    if (out) {
        int w = 0;
        out[w++] = *start;
        for (int k = 0; k < n_spans; ++k) {
            const int m = pieces[k];
            const double t_near = nears[k].t();
            double t_far = nears[k + 1].t();
            if (is_periodic)
                VZ_pull_into_range(&t_far, t_near, period);
            for (int j = 1; j < m; ++j) {
                const double f = static_cast<double>(j) / m;
                double t = (1.0 - f) * t_near + f * t_far;
                out[w].set(this, t, 0);
                if (is_periodic) {
                    VZ_pull_into_range(&t, start->t(), period);
                    out[w].t(t);
                }
                ++w;
            }
            out[w++] = k == n_spans - 1 ? *end : nears[k + 1];
        }
        *count = total;
        *points = out;
        *chordal_error = chordal_error_;
    }
    V6N_delete_cvec_array(nears);
    V6N_core_delete_array(pieces);
    return out != nullptr;
}

bool VZ_track::march_internal_with_discontinuities(VZ_cvec* start, VZ_cvec* end, double angular, double chordal,
                                                   int* count, VZ_cvec** points, double* chordal_error)
{
    *count = 0;
    *points = nullptr;
    VZ_track_discontinuity_info* info = discontinuity_info_;
    if (!start->prepare_t() || !end->prepare_t())
        return false;
    const double ts = start->t();
    const double te = end->t();
    const double* internal = info->internal();
    const int n_all = info->n_discontinuities();
    // The discontinuities strictly inside the segment; for the whole track
    // that is all of them.
    int lo = 1;
    while (lo <= n_all && !(internal[lo] > ts))
        ++lo;
    int hi = n_all;
    while (hi >= lo && !(internal[hi] < te))
        --hi;
    const int n = hi - lo + 1;
    const int n_spans = n + 1;
    const int divisions = n_spans <= 5 ? 5 : 1;

    VZ_cvec** results = V6N_core_new_array<VZ_cvec*>(static_cast<std::uint64_t>(n_spans));
    int* counts = V6N_core_new_array<int>(static_cast<std::uint64_t>(n_spans));
    bool ok = results && counts;
    double worst = 0.0;
    int total = 0;
    for (int k = 0; k < n_spans && ok; ++k) {
        // Span k runs from just after its opening discontinuity to just
        // before its closing one, so no discontinuity is marched through.
        VZ_cvec a = *start;
        VZ_cvec b = *end;
        if (k > 0)
            a.set(this, info->parameter_after(lo + k - 2), 2);
        if (k < n)
            b.set(this, info->parameter_before(lo + k - 1), 2);
        if (a.coincident(b)) {
            if (k == 0 || k == n_spans - 1) {
                results[k] = V6N_new_cvec_array(1);
                if (!results[k]) {
                    ok = false;
                    break;
                }
                results[k][0] = k == 0 ? a : b;
                counts[k] = 1;
                ++total;
            }
            continue;
        }
        double error = 0.0;
        if (!march_internal(&a, &b, angular, chordal, divisions, &counts[k], &results[k], &error)) {
            ok = false;
            break;
        }
        total += counts[k];
        if (error > worst)
            worst = error;
    }

    VZ_cvec* joined = ok ? V6N_new_cvec_array(total) : nullptr;
    std::uint8_t* flags = nullptr;
    if (joined && total > 1)
        flags = V6N_core_new_array<std::uint8_t>(static_cast<std::uint64_t>(total - 1));
    if (joined) {
        int w = 0;
        for (int k = 0; k < n_spans; ++k) {
            for (int i = 0; i < counts[k]; ++i)
                joined[w++] = results[k][i];
            // The gap after a span's last point bridges a discontinuity.
            if (flags && counts[k] > 0 && k < n_spans - 1 && w - 1 < total - 1)
                flags[w - 1] = 1;
        }
    }
    for (int k = 0; results && counts && k < n_spans; ++k)
        V6N_delete_cvec_array(results[k]);
    V6N_core_delete_array(results);
    V6N_core_delete_array(counts);
    if (!joined)
        return false;
    // The flags are read against the cached steps, so only a march of the
    // whole track (the one that fills the cache) replaces them.
    if (n == n_all)
        info->set_bridge_flags(flags);
    else
        V6N_free_pod_array(flags);
    *count = total;
    *points = joined;
    *chordal_error = worst;
    return true;
}

bool VZ_track::march_internal(VZ_cvec* start, VZ_cvec* end, double angular, double chordal, int divisions,
                              int* count, VZ_cvec** points, double* chordal_error)
{
    *count = 0;
    *points = nullptr;
    if (!start->prepare_t() || !end->prepare_t())
        return false;
    const VZ_resolution* res = get_res();
    const double resabs = res->resabs();
    const double small_speed = min_resabs(res);
    const double t_start = start->t();
    double t_end = end->t();
    double period = 0.0;
    if (periodic(&period) && t_end < t_start)
        t_end += period;

    const double span = t_end - t_start;
    const double ceiling = span / divisions;
    double floor = res->resabs_confactor();
    const double small = am_i_a(VZ_GEOMETRY_RBSIL) ? res->resabs_confactor() : span / 10000.0;
    VZ_curve* curve = start->curve() ? start->curve() : this;
    bool use_chord_interior = curve->am_i_a(VZ_GEOMETRY_BSPLINE_CURVE) || curve->am_i_a(VZ_GEOMETRY_RBSIL);
    if (!use_chord_interior && curve->am_i_a(VZ_GEOMETRY_SURFCURVE)) {
        const VZ_surface* s = curve->surface();
        use_chord_interior = s && s->am_i_a(VZ_GEOMETRY_BSPLINE_SURFACE);
    }

    const VZ_vec3 start_d1 = start->deriv(1);
    const VZ_vec3 start_d2 = start->deriv(2);
    const VZ_vec3 end_d1 = end->deriv(1);
    const VZ_vec3 end_d2 = end->deriv(2);
    const double start_speed = start_d1.length();
    const double end_speed = end_d1.length();
    if (start_speed < small_speed || end_speed < small_speed)
        return false;

    VZ_stack stack;
    VZ_vec3 derivs[2] = {start_d1, start_d2};
    stack.push(new_point(VZ_cvec(this, start->pvec(), t_start, 2, derivs)));

    // The state at the last accepted point.
    double t = t_start;
    VZ_vec3 last_point = start->pvec();
    VZ_vec3 tangent = start_d1 / start_speed;
    double speed = start_speed;
    double curvature = (start_d2 * tangent).length() / (speed * speed);
    int counter = 0;
    bool result = false;

    for (;;) {
        double h = VZ_track_step_length(*res, curvature, speed, angular, chordal, step_factor, floor, ceiling);
        double t_next = t + h;
        bool last_step = false;
        if (t_next > t_end - resabs) {
            last_step = true;
            h = t_end - t;
            t_next = t_end;
        }

        VZ_vec3 p_next;
        VZ_vec3 d_next[3];
        double speed_next = 0.0;
        VZ_vec3 tangent_next;
        double curvature_next = 0.0;
        bool speed_test_used = false;
        bool failed = false;
        for (int candidate = 1; candidate <= max_candidates; ++candidate) {
            if (last_step) {
                p_next = end->pvec();
                d_next[0] = end_d1;
                d_next[1] = end_d2;
            } else {
                int got = 0;
                if (!evaluate(t_next, 2, &got, &p_next, d_next, false) || got < 2 ||
                    d_next[0].length() < small_speed) {
                    failed = true;
                    break;
                }
            }
            speed_next = d_next[0].length();
            tangent_next = d_next[0] / speed_next;
            curvature_next = (d_next[1] * tangent_next).length() / (speed_next * speed_next);
            if (candidate == max_candidates)
                break;

            const double a1 = VZ_track_step_angle(*res, angular, chordal, curvature_next);
            const double a2 = VZ_track_step_angle(*res, angular, chordal, curvature);
            const double theta = a1 < a2 ? a1 : a2;
            bool accept = (tangent * tangent_next).length() < theta && tangent.dot(tangent_next) > 0.0;
            if (accept) {
                const VZ_vec3 chord = VZ_unit_vector(p_next - last_point);
                accept = (tangent * chord).length() < theta && (tangent_next * chord).length() < theta;
            }
            double t_fail = t;
            if (accept && use_chord_interior)
                accept = check_chord_interior(t_fail, t, t_next, tangent, tangent_next, false, nullptr, theta);
            if (accept && !speed_test_used && !last_step &&
                (speed_next > 5.0 * speed || speed > 5.0 * speed_next)) {
                accept = false;
                speed_test_used = true;
            }
            if (accept || h <= floor)
                break;
            // Shrink the step and try again.
            h = t_fail - t > floor ? t_fail - t : h / 2.0;
            if (h < floor)
                h = floor;
            t_next = t + h;
            last_step = false;
        }
        if (failed)
            break;

        // Adapt the floor: tenfold up after tiny steps, down again after
        // longer ones.
        if (h < small && 10.0 * floor < small)
            floor *= 10.0;
        else if (h >= small && h > floor && floor >= 10.0 * res->resabs_confactor())
            floor *= 0.1;

        if (counter > max_march_steps - 1)
            break;
        stack.push(new_point(VZ_cvec(this, p_next, t_next, 2, d_next)));
        ++counter;
        t = t_next;
        last_point = p_next;
        tangent = tangent_next;
        speed = speed_next;
        curvature = curvature_next;
        if (last_step) {
            result = clean_and_check_march(chordal, false, counter + 1, &stack, count, points, chordal_error);
            break;
        }
    }
    delete_stacked_points(&stack);
    insert_bspline_knots(count, points);
    return result;
}

bool VZ_track::check_tangents(VZ_vec3& chord, double length, VZ_vec3 const& tangent0, VZ_vec3 const& tangent1,
                              bool allow_degenerate, int& bad_tangents, double* error)
{
    *error = 0.0;
    const VZ_resolution* res = get_res();
    chord /= length;
    double c[2] = {chord.dot(tangent0), chord.dot(tangent1)};
    const VZ_vec3* tangents[2] = {&tangent0, &tangent1};
    for (int i = 0; i < 2; ++i) {
        if (c[i] < res->resnor()) {
            if (tangents[i]->sq() < res->resabs_squared()) {
                if (!allow_degenerate)
                    return false;
                *error = length;
                return true;
            }
            // A tangent across the chord counts as 60 degrees, a few times.
            ++bad_tangents;
            if (bad_tangents > 3 && !am_i_a(VZ_GEOMETRY_BSPLINE_CURVE))
                return false;
            c[i] = 0.5;
        }
    }
    const double cmin = c[0] < c[1] ? c[0] : c[1];
    // The height of the triangle over the chord whose base angles have
    // cosine cmin.
    const double e2 = (length / 2.0) * (length / 2.0) * (1.0 / (cmin * cmin) - 1.0);
    if (e2 > res->resabs_squared())
        *error = std::sqrt(e2);
    return true;
}

bool VZ_track::clean_and_check_march(double, bool allow_degenerate, int length, VZ_stack* stack, int* count,
                                     VZ_cvec** points, double* chordal_error)
{
    *count = 0;
    *points = nullptr;
    *chordal_error = 0.0;
    if (length < 1)
        return false;
    const VZ_resolution* res = get_res();
    const double longest = res->resabs() / res->resnor();
    const double shortest = min_resabs(res);
    const bool ellipse = am_i_a(VZ_GEOMETRY_ELLIPSE);

    // Scan from the top of the stack (the march's end) down to its start.
    VZ_cvec** scan = V6N_core_new_array<VZ_cvec*>(static_cast<std::uint64_t>(length));
    std::uint8_t* keep = V6N_core_new_array<std::uint8_t>(static_cast<std::uint64_t>(length));
    if (!scan || !keep) {
        V6N_core_delete_array(scan);
        V6N_core_delete_array(keep);
        return false;
    }
    for (int k = 0; k < length; ++k) {
        void* p = nullptr;
        stack->examine(&p, k);
        scan[k] = static_cast<VZ_cvec*>(p);
        keep[k] = 1;
    }
    bool ok = true;
    bool tangent_test_failed = false;
    int bad_tangents = 0;
    double error = 0.0;
    VZ_vec3 previous_tangent = scan[0]->deriv(1);
    if (!previous_tangent.normalise() && !allow_degenerate)
        ok = false;
    int previous = 0;
    for (int k = 1; ok && k < length; ++k) {
        VZ_vec3 tangent = scan[k]->deriv(1);
        if (!tangent.normalise() && !allow_degenerate) {
            ok = false;
            break;
        }
        VZ_vec3 chord = scan[previous]->pvec() - scan[k]->pvec();
        const double l = chord.length();
        if (!ellipse && l > longest) {
            ok = false;
            break;
        }
        if (l < shortest) {
            // Merge the two points; the march's start point stays.
            if (k == length - 1)
                keep[previous] = 0;
            else
                keep[k] = 0;
            continue;
        }
        double e = 0.0;
        if (!check_tangents(chord, l, previous_tangent, tangent, allow_degenerate, bad_tangents, &e)) {
            ok = false;
            tangent_test_failed = true;
            break;
        }
        if (e > error)
            error = e;
        previous = k;
        previous_tangent = tangent;
    }
    int kept = 0;
    for (int k = 0; ok && k < length; ++k)
        kept += keep[k];
    if (ok && kept > 1) {
        VZ_cvec* out = V6N_new_cvec_array(kept);
        if (out) {
            int w = 0;
            for (int k = length - 1; k >= 0; --k)
                if (keep[k])
                    out[w++] = *scan[k];
            *count = kept;
            *points = out;
            *chordal_error = error;
        } else {
            ok = false;
        }
    } else {
        ok = false;
    }
    V6N_core_delete_array(scan);
    V6N_core_delete_array(keep);
    // The stacked points are consumed on success and after a failed tangent
    // test; after the other failures they are left to the caller.
    if (*points || tangent_test_failed)
        delete_stacked_points(stack);
    return ok;
}

void VZ_track::insert_bspline_knots(int*, VZ_cvec**)
{
    // Only B-spline curves insert their knots into a march; the engine has
    // no B-spline curves yet.
}

bool VZ_track::march_default_force_cache(int count, VZ_cvec** points, bool merge, double chordal_error,
                                         bool keep_first)
{
    const bool silhouette = am_i_a(VZ_GEOMETRY_GENSIL);
    for (int i = 0; i < count; ++i) {
        points[i]->prepare_t();
        if (!silhouette)
            points[i]->deriv(2);
    }
    if (!merge) {
        VZ_track_cvec* records = VZ_new_track_cvec_array(count);
        if (!records)
            return true;
        for (int i = 0; i < count; ++i) {
            if (silhouette)
                records[i].set(points[i]->pvec(), points[i]->deriv(1), VZ_vec3(), points[i]->t());
            else
                VZ_track_record_from_cvec(*points[i], &records[i]);
            record_into_frame(&records[i]);
        }
        free_steps();
        steps_ = records;
        n_steps_ = count;
        chordal_error_ = chordal_error;
        if (silhouette && count >= 2) {
            // Silhouette steps carry the second derivative of the cubic
            // Hermite interpolant through them.
            VZ_vec3 p;
            VZ_vec3 d[3];
            for (int i = 0; i < count; ++i) {
                const int span = i < count - 1 ? i : count - 2;
                march_step_interpolate(steps_[i].t, span, false, 2, &p, d);
                steps_[i].set(p, d[0], d[1], steps_[i].t);
            }
        }
        return true;
    }

    if (n_steps_ == 0) {
        VZ_cvec b0;
        VZ_cvec b1;
        if (bounds(&b0, &b1)) {
            int n = 0;
            VZ_cvec* whole = nullptr;
            double e = 0.0;
            march_default(&b0, &b1, &n, &whole, &e);
            V6N_delete_cvec_array(whole);
        }
    }
    if (count <= 0)
        return true;

    parameter_property_type type = VZ_PARAMETER_UNBOUNDED;
    double low = 0.0;
    double high = 0.0;
    double period = 0.0;
    parameter_property(&type, &low, &high, &period);
    const int n_old = n_steps_;
    const double speed = n_old > 0 ? steps_[n_old / 2].d1.length() : 1.0;
    VZ_track_cvec* merged = VZ_new_track_cvec_array(n_old + count);
    if (!merged)
        return true;
    const double resabs = get_res()->resabs();
    int w = 0;
    int o = 0;
    if (keep_first && n_old > 0)
        merged[w++] = steps_[o++];
    for (int k = 0; k < count;) {
        VZ_cvec& p = *points[k];
        VZ_track_cvec record;
        VZ_track_record_from_cvec(p, &record);
        record_into_frame(&record);
        if (w > 0) {
            double adjusted = record.t;
            parameter_in_range(merged[w - 1].t, record.t, speed, type, low, high, &adjusted);
            record.t = adjusted;
            p.t(adjusted);
        }
        if (o < n_old) {
            if ((record.pvec - steps_[o].pvec).length() < resabs) {
                ++k;  // the point is already there
                continue;
            }
            if (record.t < steps_[o].t) {
                merged[w++] = record;
                ++k;
            } else {
                merged[w++] = steps_[o++];
            }
        } else {
            merged[w++] = record;
            ++k;
        }
    }
    while (o < n_old)
        merged[w++] = steps_[o++];
    free_steps();
    steps_ = merged;
    n_steps_ = w;
    return true;
}

// ------------------------------------------------------- subdivision fallback

VZ_track_subdivision::VZ_track_subdivision(VZ_track* track, VZ_cvec* start, VZ_cvec* end, double angular,
                                           double chordal)
    : track_(track),
      start_(new_point(*start)),
      end_(new_point(*end)),
      angular_(angular),
      chordal_(chordal),
      step_(0.0)
{
    if (start_)
        stack_.push(start_);
    if (start_ && end_) {
        start_->prepare_t();
        end_->prepare_t();
        step_ = (end_->t() - start_->t()) / 10000.0;
    }
}

VZ_track_subdivision::~VZ_track_subdivision()
{
    // Pushed points belong to the stack (the cleaning may have taken them
    // already); the end copy is the context's until it is pushed.
    delete_stacked_points(&stack_);
    if (!end_pushed_)
        V6N_core_delete(end_);
}

void VZ_track_subdivision::push(VZ_cvec* point)
{
    if (point == end_)
        end_pushed_ = true;
    stack_.push(point);
}

bool VZ_track_subdivision::fallback_tangent(VZ_cvec* p, VZ_vec3* tangent, bool at_start)
{
    fallback_used_ = true;
    if (!track_->am_i_a(VZ_GEOMETRY_GENCURVE))
        return false;
    VZ_cvec q;
    if (!q.set(track_, p->t() + (at_start ? step_ : -step_), 0))
        return false;
    // Both fallback tangents point towards decreasing parameter.
    VZ_vec3 d = at_start ? p->pvec() - q.pvec() : q.pvec() - p->pvec();
    const bool ok = d.normalise();
    *tangent = d;
    return ok;
}

bool VZ_track_subdivision::subdivide(VZ_cvec* a, VZ_cvec* b, int depth)
{
    VZ_vec3 ta = a->deriv(1);
    if (!ta.normalise() && !fallback_tangent(a, &ta, true)) {
        push(b);
        return false;
    }
    VZ_vec3 tb = b->deriv(1);
    if (!tb.normalise() && !fallback_tangent(b, &tb, false)) {
        push(b);
        return false;
    }
    const VZ_resolution* res = track_->get_res();
    const VZ_vec3 chord = a->pvec() - b->pvec();
    const double l = chord.length();
    const double shortest = res->resabs() < 1e-6 ? res->resabs() : 1e-6;
    if (depth > maximum_depth_ || l > res->resabs() / res->resnor() || (!allow_tiny_chords_ && l < shortest)) {
        push(b);
        return true;
    }
    // A flat piece: the tangents agree, and the chord's offsets from both
    // tangent lines are within the angular value.
    if ((ta * tb).length() < angular_ && ta.dot(tb) > 0.0 && (ta * chord).length() < angular_ &&
        (tb * chord).length() < angular_ && depth > flat_after_depth_) {
        push(b);
        return true;
    }
    VZ_cvec* m = V6N_core_new<VZ_cvec>();
    if (m && m->set(track_, (a->t() + b->t()) / 2.0, 2) && m->t_is_set()) {
        const bool first = subdivide(a, m, depth + 1);
        const bool second = subdivide(m, b, depth + 1);
        return first && second;
    }
    V6N_core_delete(m);
    push(b);
    return false;
}
