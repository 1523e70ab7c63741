#include "v6n/hidden/cvec.h"

#include <cmath>
#include <new>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/curves/track.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/hidden/track_discontinuity_info.h"

void VZ_track_cvec::transform(const VZ_transform3* transform)
{
    transform->apply(&pvec);
    transform->apply_rotation(&d1, false);
    transform->apply_rotation(&d2, false);
}

bool VZ_track_cvec::matches(VZ_cvec& point) const
{
    return point.coincident(pvec) || (point.t_is_set() && std::fabs(point.t() - t) < 1e-16);
}

VZ_cvec::VZ_cvec(VZ_curve* curve, const VZ_track_cvec& record)
    : curve_(curve), pvec_(record.pvec), t_(record.t), t_is_set_(true), n_derivs_(2), derivs_{record.d1, record.d2}
{
}

VZ_cvec::VZ_cvec(VZ_curve* curve, const VZ_vec3& position, double t, int n, const VZ_vec3* derivatives)
{
    set(curve, position, t, n, derivatives);
}

VZ_cvec::VZ_cvec(VZ_curve* curve, double t, int order)
{
    set(curve, t, order);
}

VZ_cvec::VZ_cvec(const VZ_cvec& other)
    : V6N_transmit(),
      curve_(other.curve_),
      pvec_(other.pvec_),
      t_(other.t_),
      t_is_set_(other.t_is_set_),
      n_derivs_(other.n_derivs_),
      derivs_{other.derivs_[0], other.derivs_[1]}
{
}

VZ_cvec& VZ_cvec::operator=(const VZ_cvec& other)
{
    if (this == &other)
        return *this;
    V6N_transmit::operator=(other);
    curve_ = other.curve_;
    pvec_ = other.pvec_;
    t_ = other.t_;
    t_is_set_ = other.t_is_set_;
    n_derivs_ = other.n_derivs_;
    derivs_[0] = other.derivs_[0];
    derivs_[1] = other.derivs_[1];
    return *this;
}

VZ_cvec::~VZ_cvec() = default;

VZ_world* VZ_cvec::get_world() const
{
    return curve_ ? curve_->get_world() : nullptr;
}

// The point record belongs to the transmit writer, which the engine does
// not have yet; nothing is written.
void VZ_cvec::xmit_data() {}

bool VZ_cvec::is_tolerant(double*)
{
    return false;
}

void VZ_cvec::reset_unset()
{
    pvec_ = VZ_vec3();
    t_ = unset_t;
    t_is_set_ = false;
    n_derivs_ = 0;
}

bool VZ_cvec::set(VZ_curve* curve, double t, int order)
{
    curve_ = curve;
    t_ = t;
    t_is_set_ = true;
    if (order > 2)
        order = 2;
    if (order < 0)
        order = 0;
    int got = 0;
    VZ_vec3 derivs[3];
    if (!curve || !curve->evaluate(t, order, &got, &pvec_, derivs, false)) {
        reset_unset();
        return false;
    }
    n_derivs_ = got < 0 ? 0 : (got > 2 ? 2 : got);
    for (int i = 0; i < n_derivs_; ++i)
        derivs_[i] = derivs[i];
    return true;
}

bool VZ_cvec::set(VZ_curve* curve, const VZ_vec3& position)
{
    curve_ = curve;
    pvec_ = position;
    t_ = unset_t;
    t_is_set_ = false;
    n_derivs_ = 0;
    return true;
}

bool VZ_cvec::set(VZ_curve* curve, const VZ_vec3& position, double t, int n, const VZ_vec3* derivatives)
{
    curve_ = curve;
    pvec_ = position;
    t_ = t;
    t_is_set_ = true;
    n_derivs_ = n < 0 ? 0 : (n > 2 ? 2 : n);
    for (int i = 0; i < n_derivs_; ++i)
        derivs_[i] = derivatives[i];
    return true;
}

bool VZ_cvec::set(VZ_curve* curve, const VZ_track_cvec& record)
{
    curve_ = curve;
    pvec_ = record.pvec;
    t_ = record.t;
    t_is_set_ = true;
    n_derivs_ = 2;
    derivs_[0] = record.d1;
    derivs_[1] = record.d2;
    return true;
}

const VZ_resolution* VZ_cvec::get_res() const
{
    return curve_->get_res();
}

bool VZ_cvec::prepare_t()
{
    if (t_is_set_)
        return true;
    if (curve_)
        curve_->parameterise_cvec(this);
    return t_is_set_;
}

const VZ_vec3& VZ_cvec::deriv(int n)
{
    if (n > 2)
        n = 2;
    if (n < 1)
        n = 1;
    prepare_t();
    if (n_derivs_ < n && curve_) {
        int got = 0;
        VZ_vec3 scratch;
        VZ_vec3 derivs[3];
        if (curve_->evaluate(t_, n, &got, &scratch, derivs, false)) {
            n_derivs_ = got < 0 ? 0 : (got > 2 ? 2 : got);
            for (int i = 0; i < n_derivs_; ++i)
                derivs_[i] = derivs[i];
        } else {
            n_derivs_ = 0;
        }
    }
    return derivs_[n - 1];
}

VZ_vec3 VZ_cvec::tangent()
{
    return curve_->tangent(this);
}

double VZ_cvec::curvature(bool* ok)
{
    const VZ_vec3 d1 = deriv(1);
    const double speed = d1.length();
    if (speed < get_res()->resabs()) {
        *ok = false;
        return 0.0;
    }
    *ok = true;
    const VZ_vec3 d2 = deriv(2);
    return (d1 * d2).length() / (speed * speed * speed);
}

double VZ_cvec::compute_cerror(VZ_cvec* other)
{
    const VZ_vec3 t0 = VZ_unit_vector(deriv(1));
    const VZ_vec3 t1 = VZ_unit_vector(other->deriv(1));
    const VZ_vec3 d = other->pvec_ - pvec_;
    const double length = d.length();
    if (length < 1e-20)
        return 0.0;
    const VZ_vec3 unit = d / length;
    const double resnor = get_res()->resnor();
    // A tangent that points away from the chord counts as 60 degrees.
    double c1 = unit.dot(t0);
    double c2 = unit.dot(t1);
    if (c1 < resnor)
        c1 = 0.5;
    if (c2 < resnor)
        c2 = 0.5;
    const double c = c1 < c2 ? c1 : c2;
    const double w = 1.0 / (c * c) - 1.0;
    return w > resnor ? (length / 2.0) * std::sqrt(w) : 0.0;
}

bool VZ_cvec::snap()
{
    prepare_t();
    return set(curve_, t_, 0);
}

void VZ_cvec::reparameterise()
{
    if (!curve_ || !curve_->am_i_a(VZ_GEOMETRY_TRACK) || !t_is_set_)
        return;
    VZ_track_discontinuity_info* info = static_cast<VZ_track*>(curve_)->get_track_discontinuity_info();
    if (!info)
        return;
    t_ = info->to_internal(t_);
    const int held = n_derivs_;
    if (held > 0) {
        n_derivs_ = 0;
        deriv(held);
    }
}

void VZ_cvec::transform(const VZ_transform3* transform)
{
    transform->apply(&pvec_);
    for (int i = 0; i < n_derivs_; ++i)
        transform->apply_rotation(&derivs_[i], false);
}

VZ_cvec* VZ_cvec::replicate_cvec(VZ_curve* curve, const VZ_transform3* transform) const
{
    VZ_vec3 position = pvec_;
    VZ_vec3 derivs[2] = {derivs_[0], derivs_[1]};
    if (transform) {
        transform->apply(&position);
        for (int i = 0; i < n_derivs_; ++i)
            transform->apply_rotation(&derivs[i], false);
    }
    return V6N_core_new<VZ_cvec>(curve, position, t_, n_derivs_, derivs);
}

VZ_vec3 VZ_cvec::external_pvec() const
{
    VZ_vec3 p = pvec_;
    const VZ_transform3* t = curve_ ? curve_->my_transform() : nullptr;
    if (!VZ_transform3::is_identity(t))
        t->apply(&p);
    return p;
}

bool VZ_cvec::coincident(const VZ_cvec& other) const
{
    return (pvec_ - other.pvec_).sq() < get_res()->resabs_squared();
}

bool VZ_cvec::coincident(const VZ_vec3& point) const
{
    return (pvec_ - point).sq() < get_res()->resabs_squared();
}

namespace {
// One check at a time: a nested check (through the curve's own) passes.
bool cvec_check_running = false;
}  // namespace

bool VZ_cvec::DBG_check()
{
    if (cvec_check_running)
        return true;
    cvec_check_running = true;
    const VZ_resolution* res = get_res();
    const double limit = 2.0 * res->infinity();
    const bool position_ok =
        !(std::fabs(pvec_.x) > limit || std::fabs(pvec_.y) > limit || std::fabs(pvec_.z) > limit);
    VZ_geometry::parameter_property_type type = VZ_geometry::VZ_PARAMETER_UNBOUNDED;
    double low = 0.0;
    double high = 0.0;
    double period = 0.0;
    curve_->parameter_property(&type, &low, &high, &period);
    bool result = position_ok;
    if (t_is_set_) {
        if (deriv(1).sq() < res->resabs_squared()) {
            result = false;
        } else if (position_ok && type == VZ_geometry::VZ_PARAMETER_BOUNDED &&
                   (t_ < low - res->resabs() || t_ > high + res->resabs())) {
            result = true;
        } else if (position_ok) {
            int got = 0;
            VZ_vec3 p;
            VZ_vec3 derivs[3];
            result = curve_->evaluate(t_, 0, &got, &p, derivs, false) && (p - pvec_).length() < res->resabs();
        }
    }
    cvec_check_running = false;
    return result;
}

VZ_track_cvec* VZ_new_track_cvec_array(int n)
{
    if (n < 0)
        n = 0;
    return V6N_core_new_array<VZ_track_cvec>(static_cast<std::uint64_t>(n));
}
