#include "v6n/geometry/curves/track.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/cubic_hermite.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/hidden/track_discontinuity_info.h"
#include "v6n/model/edge.h"

namespace {

// Words of the simplification record: point, direction or normal, radius.
constexpr int simplification_words = 7;

double* new_simplification_record()
{
    return static_cast<double*>(V6N_core_memory::singleton().allocate(simplification_words * sizeof(double)));
}

void free_block(void* block)
{
    if (block)
        V6N_core_memory::singleton().deallocate(block);
}

}  // namespace

VZ_track::VZ_track(VZ_world* world) : VZ_curve(world), tangent_cone_{1.0, 0.0, std::numbers::pi} {}

VZ_track::~VZ_track()
{
    tangent_cone_valid_ = false;
    free_steps();
    V6N_free_pod_array(bounds_);
    bounds_ = nullptr;
    free_block(simplification_);
    simplification_ = nullptr;
    V6N_core_delete(discontinuity_info_);
    discontinuity_info_ = nullptr;
}

void VZ_track::free_steps()
{
    V6N_free_pod_array(steps_);
    steps_ = nullptr;
    n_steps_ = 0;
}

VZ_geometry_type VZ_track::identify() const
{
    return VZ_GEOMETRY_TRACK;
}

bool VZ_track::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_TRACK, type);
}

void VZ_track::hidden_reset(bool)
{
    tangent_cone_valid_ = false;
}

bool VZ_track::can_cache_sinx()
{
    return true;
}

bool VZ_track::check_chord_interior(double&, double, double, VZ_vec3, VZ_vec3, bool, VZ_view*, double)
{
    return true;
}

void VZ_track::get_march_tolerance(double* chordal, double* angular)
{
    *chordal = 0.0;
    *angular = 0.4;
}

void VZ_track::set_data()
{
    free_steps();
    simplification_kind_ = 0;  // the record's memory stays for reuse
    V6N_free_pod_array(bounds_);
    bounds_ = nullptr;
    hidden_reset(false);
}

double VZ_track::param_scale()
{
    return 1.0;
}

VZ_track* VZ_track::replicate_curve(VZ_transform3*)
{
    return nullptr;
}

void VZ_track::xmit_continuity_data() {}

bool VZ_track::self_intersection_possible()
{
    return true;
}

void VZ_track::set_bounds(double start, double end)
{
    if (!bounds_)
        bounds_ = V6N_core_new_array<double>(2);
    if (!bounds_)
        return;
    bounds_[0] = start;
    bounds_[1] = end;
}

bool VZ_track::cache_positioned() const
{
    return placed_by(my_transform());
}

void VZ_track::record_into_frame(VZ_track_cvec* record) const
{
    const VZ_transform3* t = my_transform();
    if (VZ_transform3::is_identity(t))
        return;
    const VZ_transform3 inverse(t, true);
    record->transform(&inverse);
}

VZ_cvec VZ_track::read_step(int i, bool positioned)
{
    VZ_cvec out(this, steps_[i]);
    if (positioned)
        out.transform(my_transform());
    return out;
}

VZ_cvec VZ_track::march_step(int i)
{
    return read_step(i, cache_positioned());
}

void VZ_track::march_step(int i, VZ_cvec* out)
{
    *out = read_step(i, cache_positioned());
}

VZ_cvec VZ_track::positioned_march_step(int i)
{
    return read_step(i, my_transform() != nullptr);
}

void VZ_track::positioned_march_step(int i, VZ_cvec* out)
{
    *out = read_step(i, my_transform() != nullptr);
}

VZ_vec3 VZ_track::march_pvec(int i)
{
    VZ_vec3 p = steps_[i].pvec;
    if (cache_positioned())
        my_transform()->apply(&p);
    return p;
}

VZ_vec3 VZ_track::positioned_march_pvec(int i)
{
    VZ_vec3 p = steps_[i].pvec;
    if (const VZ_transform3* t = my_transform())
        t->apply(&p);
    return p;
}

int VZ_track::wrapped(int i) const
{
    return i > n_steps_ - 1 ? i - (n_steps_ - 1) : i;
}

int VZ_track::march_step_index_raw(double t, int hint) const
{
    const int n = n_steps_;
    long long lo = -1;
    long long hi = n;
    if (hint >= 0 && hint <= n - 1 && t >= steps_[hint].t) {
        if (hint == n - 1)
            return hint;
        // Gallop forward at hint + 1, + 3, + 7, + 15, ...
        lo = hint;
        for (long long stride = 2;; stride *= 2) {
            const long long probe = hint + stride - 1;
            if (probe >= n) {
                hi = n;
                break;
            }
            if (t >= steps_[probe].t) {
                lo = probe;
            } else {
                hi = probe;
                break;
            }
        }
    } else if (hint >= 0 && hint <= n - 1) {
        if (hint == 0)
            return -1;
        // Gallop backward at hint - 1, - 2, - 4, - 8, ...
        hi = hint;
        for (long long stride = 1;; stride *= 2) {
            const long long probe = hint - stride;
            if (probe < 0) {
                lo = -1;
                break;
            }
            if (t < steps_[probe].t) {
                hi = probe;
            } else {
                lo = probe;
                break;
            }
        }
    }
    while (hi - lo > 1) {
        const long long mid = (lo + hi) / 2;
        if (t <= steps_[mid].t)
            hi = mid;
        else
            lo = mid;
    }
    return static_cast<int>(lo);
}

int VZ_track::march_step_index(double t, double tolerance, bool* on_step)
{
    int i = march_step_index_raw(t, cached_step_);
    cached_step_ = i;
    *on_step = false;
    const int n = n_steps_;
    if (n == 0)
        return -1;
    const int found = i;
    while (i + 1 < n && std::fabs(steps_[i + 1].t - t) <= tolerance)
        ++i;
    if (i + 1 < n) {
        if (i != found || (i >= 0 && std::fabs(steps_[i].t - t) <= tolerance))
            *on_step = true;
        return i;
    }
    if (std::fabs(steps_[n - 1].t - t) <= tolerance) {
        *on_step = true;
        return n - 1;
    }
    return n;
}

int VZ_track::march_step_index_old(double t, double tolerance, bool* on_step) const
{
    *on_step = false;
    const int n = n_steps_;
    if (n < 2)
        return -1;
    if (t < steps_[0].t - tolerance)
        return -1;
    if (t > steps_[n - 1].t + tolerance)
        return n;
    for (int i = 0; i < n; ++i) {
        if (std::fabs(steps_[i].t - t) <= tolerance) {
            *on_step = true;
            return i;
        }
        if (steps_[i].t > t)
            return i - 1;
    }
    return n - 1;
}

bool VZ_track::interpolation_region(double t, int& i)
{
    if (!discontinuity_info_ || n_steps_ == 0 || !discontinuity_info_->interpolation())
        return false;
    i = march_step_index_raw(t, cached_step_);
    cached_step_ = i;
    return i >= 0 && i < n_steps_ - 1 && discontinuity_info_->bridges_discontinuity(i);
}

bool VZ_track::modify_t_for_evaluation(double* t, bool* outside, double* end_parameter)
{
    parameter_property_type type = VZ_PARAMETER_UNBOUNDED;
    double low = 0.0;
    double high = 0.0;
    double period = 0.0;
    if (!parameter_property(&type, &low, &high, &period))
        return false;
    const double resnor = get_res()->resnor();
    if (type == VZ_PARAMETER_BOUNDED || type == VZ_PARAMETER_CLOSED) {
        if (*t < low) {
            if (low - *t > resnor) {
                *outside = true;
                *end_parameter = low;
            } else {
                *t = low;
            }
        } else if (*t > high) {
            if (*t - high > resnor) {
                *outside = true;
                *end_parameter = high;
            } else {
                *t = high;
            }
        }
    } else if (type == VZ_PARAMETER_PERIODIC) {
        VZ_pull_into_range(t, low, period);
    }
    return true;
}

bool VZ_track::evaluate_on_curve_extension(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs,
                                           bool, double end_parameter, bool flag)
{
    int got = 0;
    VZ_vec3 p;
    VZ_vec3 d[3];
    if (!evaluate(end_parameter, 1, &got, &p, d, flag))
        return false;
    // The curve continues along its end tangent.
    *point = p + d[0] * (t - end_parameter);
    if (n_derivs >= 1)
        derivs[0] = d[0];
    if (n_derivs >= 2)
        derivs[1] = VZ_vec3();
    if (n_derivs >= 3)
        derivs[2] = VZ_vec3();
    *n_got = n_derivs;
    return true;
}

bool VZ_track::preempt_evaluation(double* t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs,
                                  int* step_index, bool flag)
{
    bool outside = false;
    double end_parameter = 0.0;
    if (!modify_t_for_evaluation(t, &outside, &end_parameter))
        return false;
    if (outside)
        return evaluate_on_curve_extension(*t, n_derivs, n_got, point, derivs, outside, end_parameter, flag);
    if (n_derivs < 3 && n_steps_ > 0) {
        bool on_step = false;
        const int i = march_step_index(*t, 1e-16, &on_step);
        if (step_index)
            *step_index = i;
        if (on_step) {
            const VZ_cvec step = march_step(i);
            *point = step.pvec();
            VZ_cvec reader = step;
            if (n_derivs >= 1)
                derivs[0] = reader.deriv(1);
            if (n_derivs >= 2)
                derivs[1] = reader.deriv(2);
            *n_got = n_derivs;
            return true;
        }
    }
    if (discontinuity_info_ && n_steps_ > 0 && discontinuity_info_->interpolation()) {
        const int i = march_step_index_raw(*t, cached_step_);
        cached_step_ = i;
        if (i >= 0 && i < n_steps_ - 1 && discontinuity_info_->bridges_discontinuity(i))
            return evaluate_interpolation(3, *t, n_derivs, n_got, point, derivs, i);
    }
    return false;
}

bool VZ_track::march_step_interpolate(double t, int i, bool, int n_derivs, VZ_vec3* point, VZ_vec3* derivs)
{
    VZ_cvec a = march_step(i);
    VZ_cvec b = march_step(i + 1);
    const VZ_vec3 pa = a.pvec();
    const VZ_vec3 pb = b.pvec();
    const VZ_vec3 da = a.deriv(1);
    const VZ_vec3 db = b.deriv(1);
    const VZ_resolution* res = get_res();
    const VZ_cubic_hermite hx(a.t(), pa.x, da.x, b.t(), pb.x, db.x, res);
    const VZ_cubic_hermite hy(a.t(), pa.y, da.y, b.t(), pb.y, db.y, res);
    const VZ_cubic_hermite hz(a.t(), pa.z, da.z, b.t(), pb.z, db.z, res);
    double x[4];
    double y[4];
    double z[4];
    const int order = n_derivs < 0 ? 0 : (n_derivs > 3 ? 3 : n_derivs);
    hx.evaluate(t, order, x);
    hy.evaluate(t, order, y);
    hz.evaluate(t, order, z);
    *point = VZ_vec3(x[0], y[0], z[0]);
    for (int k = 1; k <= order; ++k)
        derivs[k - 1] = VZ_vec3(x[k], y[k], z[k]);
    return true;
}

bool VZ_track::evaluate_interpolation(int mode, double t, int n_derivs, int* n_got, VZ_vec3* point,
                                      VZ_vec3* derivs, int hint)
{
    const int n = n_steps_;
    if (n == 0)
        return false;
    *n_got = n_derivs;
    int at_step = -1;
    int span = -1;
    if (hint == -1) {
        const double tol = get_res()->resabs() / steps_[n / 2].d1.length();
        if (t < steps_[0].t + tol) {
            if (std::fabs(steps_[0].t - t) < tol)
                at_step = 0;
            else
                span = 0;
        } else if (t > steps_[n - 1].t + tol) {
            span = n - 2;
        } else {
            for (int i = 1; i < n; ++i) {
                if (steps_[i].t - t > -tol) {
                    if (std::fabs(steps_[i].t - t) < tol)
                        at_step = i;
                    else
                        span = i - 1;
                    break;
                }
            }
        }
    } else {
        span = hint;
    }
    if (at_step < 0 && (span < 0 || span + 1 >= n))
        return false;

    for (int k = 0; k < n_derivs && k < 3; ++k)
        derivs[k] = VZ_vec3();
    if (mode == 2) {
        if (n < 2)
            return false;
        if (at_step >= 0) {
            const int g = at_step;
            const VZ_vec3 p = march_pvec(g);
            *point = p;
            if (n_derivs >= 1) {
                if (g == 0) {
                    derivs[0] = (p - march_pvec(1)) / (steps_[0].t - steps_[1].t);
                } else if (g == n - 1) {
                    derivs[0] = (p - march_pvec(g - 1)) / (steps_[g].t - steps_[g - 1].t);
                } else {
                    const VZ_vec3 back = (p - march_pvec(g - 1)) / (steps_[g].t - steps_[g - 1].t);
                    const VZ_vec3 ahead = (p - march_pvec(g + 1)) / (steps_[g].t - steps_[g + 1].t);
                    derivs[0] = (back + ahead) / 2.0;
                }
            }
            return true;
        }
        const VZ_vec3 p0 = march_pvec(span);
        const VZ_vec3 p1 = march_pvec(span + 1);
        const double t0 = steps_[span].t;
        const double t1 = steps_[span + 1].t;
        const VZ_vec3 slope = (p1 - p0) / (t1 - t0);
        *point = p0 + slope * (t - t0);
        if (n_derivs >= 1)
            derivs[0] = slope;
        return true;
    }
    if (mode == 3) {
        if (at_step >= 0) {
            VZ_cvec step = march_step(at_step);
            *point = step.pvec();
            if (n_derivs >= 1)
                derivs[0] = step.deriv(1);
            if (n_derivs >= 2)
                derivs[1] = step.deriv(2);
            return true;
        }
        return march_step_interpolate(t, span, false, n_derivs > 3 ? 3 : n_derivs, point, derivs);
    }
    return false;
}

bool VZ_track::periodic(double* period)
{
    parameter_property_type type = VZ_PARAMETER_UNBOUNDED;
    double low = 0.0;
    double high = 0.0;
    double p = 0.0;
    if (!parameter_property(&type, &low, &high, &p) || type != VZ_PARAMETER_PERIODIC)
        return false;
    if (period)
        *period = p;
    return true;
}

bool VZ_track::bounds(VZ_cvec* start, VZ_cvec* end)
{
    if (n_steps_ > 0) {
        march_step(0, start);
        march_step(n_steps_ - 1, end);
        return true;
    }
    V6N_lock_guard lock(&cache_lock_);
    if (bounds_) {
        const double b0 = bounds_[0];
        const double b1 = bounds_[1];
        return start->set(this, b0, 2) && end->set(this, b1, 2);
    }
    parameter_property_type type = VZ_PARAMETER_UNBOUNDED;
    double low = 0.0;
    double high = 0.0;
    double period = 0.0;
    if (!parameter_property(&type, &low, &high, &period)) {
        low = 0.0;
        high = 0.0;
    }
    const bool ok = start->set(this, low, 2) && end->set(this, high, 2);
    set_bounds(low, high);
    return ok;
}

bool VZ_track::parameterise_cvec(VZ_cvec* point)
{
    if (point->t_is_set())
        return true;
    return coincident_point(point->pvec(), point, nullptr, nullptr);
}

bool VZ_track::parameterise_positioned_cvec(VZ_cvec* point)
{
    if (point->t_is_set())
        return true;
    VZ_vec3 p = point->pvec();
    const VZ_transform3* t = my_transform();
    if (!VZ_transform3::is_identity(t))
        t->apply(&p);
    return coincident_point(p, point, nullptr, nullptr);
}

double VZ_track::Rparameter(VZ_cvec* a, VZ_cvec* b)
{
    return VZ_curve::Rparameter(a, b) * param_scale();
}

bool VZ_track::cvec_from_Rparameter(VZ_cvec* from, double r, VZ_cvec* result, int n_derivs)
{
    double reference = 0.0;
    if (from) {
        if (!parameterise_cvec(from))
            return false;
        reference = from->t();
    } else {
        VZ_cvec start = start_cvec();
        if (!start.t_is_set() && start.curve())
            start.curve()->parameterise_positioned_cvec(&start);
        reference = start.t();
    }
    return result->set(this, reference + r / param_scale(), n_derivs);
}

void VZ_track::transform(VZ_transform3* t)
{
    for (int i = 0; i < n_steps_; ++i)
        steps_[i].transform(t);
    if (simplification_ && simplification_kind_ >= 1 && simplification_kind_ <= 3) {
        VZ_vec3 point(simplification_);
        VZ_vec3 direction(simplification_ + 3);
        t->apply(&point);
        t->apply_rotation(&direction, false);
        point.array_out(simplification_);
        direction.array_out(simplification_ + 3);
    }
    tangent_cone_valid_ = false;
}

void VZ_track::replicate_march(VZ_track* other, VZ_transform3* transform)
{
    if (other->n_steps_ > 0) {
        VZ_track_cvec* copy = VZ_new_track_cvec_array(other->n_steps_);
        if (copy) {
            for (int i = 0; i < other->n_steps_; ++i) {
                copy[i] = other->steps_[i];
                if (transform)
                    copy[i].transform(transform);
            }
            free_steps();
            steps_ = copy;
            n_steps_ = other->n_steps_;
            chordal_error_ = other->chordal_error_;
            used_fallback_tangents_ = other->used_fallback_tangents_;
            cached_step_ = other->cached_step_;
        }
    }
    if (other->simplification_kind_ != 0) {
        simplification_kind_ = other->simplification_kind_;
        if (other->simplification_) {
            if (!simplification_)
                simplification_ = new_simplification_record();
            if (simplification_) {
                std::memcpy(simplification_, other->simplification_, simplification_words * sizeof(double));
                if (transform) {
                    VZ_vec3 point(simplification_);
                    VZ_vec3 direction(simplification_ + 3);
                    transform->apply(&point);
                    transform->apply_rotation(&direction, false);
                    point.array_out(simplification_);
                    direction.array_out(simplification_ + 3);
                }
            }
        }
    }
}

bool VZ_track::insert(int count, VZ_cvec** points, int* after)
{
    if (count <= 0 || n_steps_ == 0)
        return true;
    const bool silhouette = am_i_a(VZ_GEOMETRY_GENSIL);
    for (int k = 0; k < count; ++k) {
        points[k]->prepare_t();
        if (!silhouette)
            points[k]->deriv(2);
    }
    const int total = n_steps_ + count;
    VZ_track_cvec* merged = VZ_new_track_cvec_array(total);
    if (!merged)
        return true;
    merged[0] = steps_[0];
    int old_index = 1;
    int new_index = 0;
    for (int j = 1; j < total; ++j) {
        if (new_index < count && j == after[new_index] + new_index + 1) {
            VZ_cvec* p = points[new_index++];
            const VZ_vec3 d1 = p->deriv(1);
            const VZ_vec3 d2 = p->n_derivs() >= 2 ? p->deriv(2) : VZ_vec3();
            merged[j].set(p->pvec(), d1, d2, p->t());
        } else if (old_index < n_steps_) {
            merged[j] = steps_[old_index++];
        }
    }
    V6N_free_pod_array(steps_);
    steps_ = merged;
    n_steps_ = total;
    return true;
}

bool VZ_track::set_discontinuity_interpolation(bool on)
{
    if (!discontinuity_info_)
        return false;
    return discontinuity_info_->set_interpolation(on);
}

bool VZ_track::set_track_discontinuity_info(VZ_cvec* start, VZ_cvec* end)
{
    V6N_lock_guard lock(&cache_lock_);
    if (discontinuity_info_)
        return true;
    VZ_track_discontinuity_info* info = V6N_core_new<VZ_track_discontinuity_info>(this);
    if (!info)
        return false;
    VZ_cvec range_start;
    VZ_cvec range_end;
    bool ok = false;
    if (bounds(&range_start, &range_end)) {
        ok = info->set_up(&range_start, &range_end);
    } else {
        range_start = *start;
        range_end = *end;
        ok = info->set_up(&range_start, &range_end);
    }
    if (!ok) {
        V6N_core_delete(info);
        return false;
    }
    discontinuity_info_ = info;
    // The ends of a generic edge take their parameters again on the new
    // parameter map.
    if (V6N_edge* e = edge(); e && e->identify() == V6N_PRIMITIVE_TYPE_GENERIC_EDGE && e->curve() == this)
        static_cast<V6N_generic_edge*>(e)->reparameterise_ends();
    return true;
}
