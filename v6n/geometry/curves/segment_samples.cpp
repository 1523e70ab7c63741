#include "v6n/geometry/curves/segment_samples.h"

#include "v6n/collision/delete_cvec_array.h"
#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/cubic_hermite.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/freeform/curve_discontinuities.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/model/edge.h"

namespace {

int sign_of(double x)
{
    return x > 0.0 ? 1 : (x < 0.0 ? -1 : 0);
}

int banded_sign(double x, double band)
{
    return x > band ? 1 : (x < -band ? -1 : 0);
}

// The apex of the two tangent lines of the projection at a and b.
double apex_value(double ta, double va, double sa, double tb, double vb, double sb)
{
    const double t = (va - vb + sb * tb - sa * ta) / (sb - sa);
    return va + sa * (t - ta);
}

void merge(double* min, double* max, double value)
{
    if (value < *min)
        *min = value;
    if (value > *max)
        *max = value;
}

}  // namespace

bool VZ_projected_sample::set(const VZ_vec3& axis)
{
    if (!point->prepare_t())
        return false;
    t = point->t();
    value = point->pvec().dot(axis);
    slope = point->deriv(1).dot(axis);
    curvature = point->deriv(2).dot(axis);
    return true;
}

VZ_segment_samples::~VZ_segment_samples()
{
    if (points_)
        V6N_delete_cvec_array(points_);
}

bool VZ_segment_samples::segment_box(VZ_cvec* start, VZ_cvec* end, const VZ_vec3& axis, double* min, double* max)
{
    if (state_ == 1)
        return false;
    if (state_ == 2 || !start_.coincident(*start) || !end_.coincident(*end)) {
        if (points_)
            V6N_delete_cvec_array(points_);
        points_ = nullptr;
        count_ = 0;
        if (!curve_->march_default(start, end, &count_, &points_, &chordal_) || count_ < 1) {
            if (points_)
                V6N_delete_cvec_array(points_);
            points_ = nullptr;
            count_ = 0;
            if (curve_->edge())
                curve_->edge()->set_corrupt(4);
            state_ = 1;
            return false;
        }
        state_ = 0;
        start_ = *start;
        end_ = *end;
    }
    min_at_inner_ = false;
    max_at_inner_ = false;
    const double infinity = curve_->get_res()->infinity();
    VZ_projected_sample previous(&points_[0]);
    if (!previous.set(axis))
        return false;
    double low = previous.value;
    double high = previous.value;
    for (int i = 1; i < count_; ++i) {
        VZ_projected_sample sample(&points_[i]);
        if (!sample.set(axis))
            return false;
        const bool inner = i != 1 && i != count_ - 1;
        if (sample.value < low) {
            low = sample.value;
            min_at_inner_ = inner;
        }
        if (sample.value > high) {
            high = sample.value;
            max_at_inner_ = inner;
        }
        double local_min = infinity;
        double local_max = -infinity;
        if (span_extent(&local_min, &local_max, axis, previous, sample, 0)) {
            if (local_min < low) {
                low = local_min;
                min_at_inner_ = false;
            }
            if (local_max > high) {
                high = local_max;
                max_at_inner_ = false;
            }
        }
        previous = sample;
    }
    if (min_at_inner_ && chordal_ < high - low)
        low -= chordal_;
    if (max_at_inner_ && chordal_ < high - low)
        high += chordal_;
    *min = low;
    *max = high;
    return true;
}

bool VZ_segment_samples::span_extent(double* min, double* max, const VZ_vec3& axis, VZ_projected_sample const& a,
                                     VZ_projected_sample const& b, int depth)
{
    if (sign_of(a.slope) * sign_of(b.slope) != -1)
        return false;
    if (curve_->identify() == VZ_GEOMETRY_BSPLINE_CURVE) {
        double lo = curve_->get_res()->infinity();
        double hi = -lo;
        if (bspline_span_extent(a.point, b.point, axis, &lo, &hi)) {
            min_at_inner_ = false;
            max_at_inner_ = false;
            merge(min, max, lo);
            merge(min, max, hi);
            return true;
        }
    }
    if (depth + 1 < 2) {
        const VZ_resolution* res = curve_->get_res();
        const double band = res->rescurvature();
        if (banded_sign(a.curvature, band) != banded_sign(b.curvature, band)) {
            const VZ_cubic_hermite cubic(a.t, a.value, a.slope, b.t, b.value, b.slope, res);
            double roots[2];
            const int n = cubic.find_roots(a.t, b.t, roots, false);
            VZ_cvec points[2];
            VZ_projected_sample chain[4] = {a, VZ_projected_sample(&points[0]), VZ_projected_sample(&points[1]), b};
            int length = 1;
            for (int k = 0; k < n; ++k) {
                if (!points[k].set(curve_, roots[k], 2))
                    continue;
                chain[length] = VZ_projected_sample(&points[k]);
                if (chain[length].set(axis))
                    ++length;
            }
            chain[length++] = b;
            for (int k = 0; k + 1 < length; ++k)
                span_extent(min, max, axis, chain[k], chain[k + 1], depth + 1);
        }
    }
    merge(min, max, apex_value(a.t, a.value, a.slope, b.t, b.value, b.slope));
    return true;
}

bool VZ_segment_samples::bspline_span_extent(VZ_cvec* a, VZ_cvec* b, const VZ_vec3& axis, double* min, double* max)
{
    if (curve_->identify() != VZ_GEOMETRY_BSPLINE_CURVE || !a->prepare_t() || !b->prepare_t())
        return false;
    const VZ_resolution* res = curve_->get_res();
    double* knots = nullptr;
    const int n = VZ_curve_discontinuities_in_range(curve_, &knots, a->t(), b->t(), -res->resnor(), false);
    if (n <= 0)
        return false;
    VZ_cvec previous_point = *a;
    VZ_projected_sample previous(&previous_point);
    bool ok = previous.set(axis);
    if (ok)
        merge(min, max, previous.value);
    for (int i = 0; ok && i <= n; ++i) {
        VZ_cvec point;
        if (i < n) {
            if (!point.set(curve_, knots[i], 1))
                continue;
        } else {
            point = *b;
        }
        if (point.coincident(previous_point))
            continue;
        VZ_projected_sample sample(&point);
        if (!sample.set(axis))
            continue;
        merge(min, max, sample.value);
        if (sign_of(previous.slope) * sign_of(sample.slope) == -1)
            merge(min, max, apex_value(previous.t, previous.value, previous.slope, sample.t, sample.value, sample.slope));
        previous_point = point;
        previous = VZ_projected_sample(&previous_point);
        previous.set(axis);
    }
    V6N_free_pod_array(knots);
    return true;
}
