#include "v6n/hidden/track_discontinuity_info.h"

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/gencurve.h"
#include "v6n/geometry/curves/track.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/hidden/cvec.h"

namespace {

// The cosine of one degree: a smaller turn of the tangent at a candidate is
// no corner.
constexpr double cos_one_degree = 0.999847695;

}  // namespace

VZ_track_discontinuity_info::VZ_track_discontinuity_info(VZ_track* track) : track_(track) {}

VZ_track_discontinuity_info::~VZ_track_discontinuity_info()
{
    free_tables();
    V6N_free_pod_array(bridge_flags_);
}

void VZ_track_discontinuity_info::free_tables()
{
    V6N_free_pod_array(external_);
    V6N_free_pod_array(internal_);
    external_ = nullptr;
    internal_ = nullptr;
}

double VZ_track_discontinuity_info::speed_at(double t)
{
    int got = 0;
    VZ_vec3 p;
    VZ_vec3 d[3];
    if (!track_->evaluate(t, 1, &got, &p, d, false) || got < 1)
        return -1.0;
    return d[0].length();
}

int VZ_track_discontinuity_info::find_discontinuities(double a, double b, double* out)
{
    // Candidates come from the curve's own data: the host's list for a host
    // curve; B-spline knots once B-spline curves exist; none otherwise.
    int count = 0;
    double* candidates = nullptr;
    VZ_gencurve* host_curve = nullptr;
    if (track_->am_i_a(VZ_GEOMETRY_GENCURVE)) {
        host_curve = static_cast<VZ_gencurve*>(track_);
        if (!host_curve->host_discontinuities(&count, &candidates))
            return -1;
    }
    const VZ_resolution* res = track_->get_res();
    int kept = 0;
    bool failed = false;
    for (int i = 0; i < count && kept < max_discontinuities; ++i) {
        const double c = candidates[i];
        int got = 0;
        VZ_vec3 p;
        VZ_vec3 d[3];
        if (!track_->evaluate(c, 1, &got, &p, d, false) || got < 1) {
            failed = true;
            break;
        }
        const double v = d[0].length();
        const double step = v < 1e-20 ? res->resabs() : 10.0 * res->resabs() / v;
        // The angular resolution serves as the margin from the ends.
        if (!(c - a > res->resnor() && c - b < -res->resnor()))
            continue;
        int got1 = 0;
        int got2 = 0;
        VZ_vec3 d1[3];
        VZ_vec3 d2[3];
        if (!track_->evaluate(std::fmax(a, c - step), 1, &got1, &p, d1, false) || got1 < 1 ||
            !track_->evaluate(std::fmin(b, c + step), 1, &got2, &p, d2, false) || got2 < 1) {
            failed = true;
            break;
        }
        const double l1 = d1[0].length();
        const double l2 = d2[0].length();
        const bool jump = l1 > 2.0 * l2 || l2 > 2.0 * l1;
        const bool corner = !jump && d1[0].dot(d2[0]) / (l1 * l2) < cos_one_degree;
        if (jump || corner)
            out[kept++] = c;
    }
    if (host_curve && candidates)
        host_curve->free_host_array(candidates);
    return failed ? -1 : kept;
}

bool VZ_track_discontinuity_info::set_up(VZ_cvec* start, VZ_cvec* end)
{
    ready_ = false;
    n_discontinuities_ = 0;
    n_entries_ = 0;
    free_tables();

    VZ_geometry::parameter_property_type kind = static_cast<VZ_geometry::parameter_property_type>(6);
    double low = 0.0;
    double high = 0.0;
    double period = 0.0;
    track_->parameter_property(&kind, &low, &high, &period);
    if (!track_->parameterise_cvec(start) || !track_->parameterise_cvec(end))
        return false;
    const double a = start->t();
    const double b = end->t();

    double found[max_discontinuities];
    const int n = find_discontinuities(a, b, found);
    if (n <= 0)
        return false;

    external_ = V6N_core_new_array<double>(static_cast<std::uint64_t>(n + 2));
    internal_ = V6N_core_new_array<double>(static_cast<std::uint64_t>(n + 2));
    if (!external_ || !internal_) {
        free_tables();
        return false;
    }
    external_[0] = a;
    for (int j = 0; j < n; ++j)
        external_[j + 1] = found[j];
    external_[n + 1] = b;

    // Internal parameters by arc length, estimated span by span from the
    // speed at the span's middle.
    const double resabs = track_->get_res()->resabs();
    internal_[0] = 0.0;
    for (int j = 1; j < n + 2; ++j) {
        const double speed = speed_at((external_[j - 1] + external_[j]) * 0.5);
        if (speed < 0.0) {
            free_tables();
            return false;
        }
        double estimate = speed * (external_[j] - external_[j - 1]);
        if (resabs > estimate)
            estimate = 100.0 * resabs;
        internal_[j] = internal_[j - 1] + estimate;
    }
    // Both tables run from a to b.
    const double total = internal_[n + 1];
    for (int j = 0; j < n + 2; ++j)
        internal_[j] = (b - a) / total * internal_[j] + a;

    n_discontinuities_ = n;
    n_entries_ = n + 2;
    cached_span_ = 0;
    if (kind == VZ_geometry::VZ_PARAMETER_PERIODIC) {
        periodic_ = true;
        period_ = high - low;
    }
    ready_ = true;
    return true;
}

int VZ_track_discontinuity_info::span_index(double x, const double* table)
{
    const int c = cached_span_;
    if (c >= 0 && c + 1 < n_entries_ && table[c] < x && x <= table[c + 1])
        return c;
    int lo = 0;
    int hi = n_entries_ - 1;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (x > table[mid])
            lo = mid;
        else
            hi = mid;
    }
    cached_span_ = lo;
    return lo;
}

double VZ_track_discontinuity_info::map(double x, const double* from, const double* to)
{
    if (!ready_)
        return x;
    double shift = 0.0;
    if (periodic_) {
        const double p0 = from[0];
        const double delta = track_->get_res()->smallest_delta();
        if (!(x > p0 - delta && x < p0 + period_ + delta)) {
            const double k = std::floor((x - p0) / period_);
            x -= k * period_;
            shift = k * period_;
        }
    }
    const int s = span_index(x, from);
    const double value = (to[s] * from[s + 1] - to[s + 1] * from[s] + (to[s + 1] - to[s]) * x) / (from[s + 1] - from[s]);
    return value + shift;
}

double VZ_track_discontinuity_info::to_internal(double u)
{
    return map(u, external_, internal_);
}

double VZ_track_discontinuity_info::to_external(double t)
{
    return map(t, internal_, external_);
}

void VZ_track_discontinuity_info::derivatives_to_internal(double u, int order, VZ_vec3* first, VZ_vec3* second)
{
    if (order == 0 || !ready_)
        return;
    const int s = span_index(u, external_);
    const double m = (external_[s + 1] - external_[s]) / (internal_[s + 1] - internal_[s]);
    if (order > 0 && first)
        *first *= m;
    if (order >= 2 && second)
        *second *= m * m;
}

double VZ_track_discontinuity_info::parameter_before(int s)
{
    const double t = internal_[s + 1];
    double offset = 0.4 * (t - internal_[s]);
    VZ_cvec at(track_, t, 1);
    const double v = at.n_derivs() >= 1 ? at.deriv(1).length() : 0.0;
    if (v > 1e-20) {
        const double near = 100.0 * track_->get_res()->resabs() / v;
        if (near < offset)
            offset = near;
    }
    return t - offset;
}

double VZ_track_discontinuity_info::parameter_after(int s)
{
    const double t = internal_[s + 1];
    double offset = 0.4 * (internal_[s + 2] - t);
    VZ_cvec at(track_, t, 1);
    const double v = at.n_derivs() >= 1 ? at.deriv(1).length() : 0.0;
    if (v > 1e-20) {
        const double near = 100.0 * track_->get_res()->resabs() / v;
        if (near < offset)
            offset = near;
    }
    return t + offset;
}

bool VZ_track_discontinuity_info::bridges_discontinuity(int i) const
{
    if (!interpolation_ || !bridge_flags_ || i < 0)
        return false;
    if (static_cast<std::uint64_t>(i) >= V6N_counted_array_count(bridge_flags_))
        return false;
    return bridge_flags_[i] != 0;
}

void VZ_track_discontinuity_info::set_bridge_flags(std::uint8_t* flags)
{
    V6N_free_pod_array(bridge_flags_);
    bridge_flags_ = flags;
}

bool VZ_track_discontinuity_info::set_interpolation(bool on)
{
    const bool old = interpolation_;
    interpolation_ = on;
    return old;
}
