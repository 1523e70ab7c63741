#include "v6n/hidden/enter_leave.h"

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/tolerance/resolution.h"

namespace {

double* new_toggles(int n)
{
    return static_cast<double*>(V6N_core_allocate_counted_array(static_cast<std::uint64_t>(n), sizeof(double)));
}

}  // namespace

VZ_enter_leave::VZ_enter_leave()
    : resolution_(nullptr), tolerance_(0.0), start_logical_(true), count_(0), toggles_(nullptr)
{
}

VZ_enter_leave::VZ_enter_leave(const VZ_resolution* resolution)
    : resolution_(resolution),
      tolerance_(resolution ? resolution->resabs() : 0.0),
      start_logical_(true),
      count_(0),
      toggles_(nullptr)
{
}

VZ_enter_leave::~VZ_enter_leave()
{
    V6N_free_pod_array(toggles_);
}

VZ_enter_leave& VZ_enter_leave::operator=(const VZ_enter_leave& other)
{
    if (this == &other)
        return *this;
    empty();
    tolerance_ = other.tolerance_;
    start_logical_ = other.start_logical_;
    for (int i = 0; i < other.count_; ++i)
        add_crossing_point(other.toggles_[i]);
    return *this;
}

void VZ_enter_leave::initialise_resolutions(const VZ_resolution* resolution)
{
    resolution_ = resolution;
    tolerance_ = resolution ? resolution->resabs() : 0.0;
}

double VZ_enter_leave::resabs() const
{
    return resolution_ ? resolution_->resabs() : tolerance_;
}

void VZ_enter_leave::add_crossing_point(double t)
{
    const int old_count = count_;
    double* fresh = new_toggles(old_count + 1);
    if (!fresh)
        return;
    count_ = old_count + 1;
    if (!toggles_) {
        fresh[0] = t;
        toggles_ = fresh;
        return;
    }
    int out = 0;
    int i = 0;
    bool placed = false;
    while (!placed && i < old_count) {
        const double c = toggles_[i];
        if (std::fabs(t - c) < tolerance_) {
            // The two cancel: c is dropped and t not inserted.
            ++i;
            count_ -= 2;
            placed = true;
        } else if (t > c) {
            fresh[out++] = c;
            ++i;
        } else {
            fresh[out++] = t;
            placed = true;
        }
    }
    while (i < old_count)
        fresh[out++] = toggles_[i++];
    if (!placed)
        fresh[out++] = t;
    V6N_free_pod_array(toggles_);
    toggles_ = fresh;
}

void VZ_enter_leave::account_for_intersection(int* start_crossings, double length, double t)
{
    if (t < tolerance_) {
        ++*start_crossings;
        return;
    }
    if (t > length - tolerance_)
        return;
    add_crossing_point(t);
}

bool VZ_enter_leave::get_logical(double t) const
{
    bool value = start_logical_;
    for (int i = 0; i < count_ && t > toggles_[i]; ++i)
        value = !value;
    return value;
}

int VZ_enter_leave::get_index(double t) const
{
    const double r = resabs();
    int i = 0;
    while (i < count_ && t > toggles_[i] - r)
        ++i;
    return i;
}

bool VZ_enter_leave::end_logical() const
{
    return (count_ & 1) ? !start_logical_ : start_logical_;
}

void VZ_enter_leave::set_start_logical(bool value, int n)
{
    start_logical_ = (n & 1) ? !value : value;
}

void VZ_enter_leave::empty()
{
    count_ = 0;
    start_logical_ = true;
    V6N_free_pod_array(toggles_);
    toggles_ = nullptr;
}

void VZ_enter_leave::merge(const VZ_enter_leave* other, bool intersect)
{
    if (other->count_ == 0 && other->start_logical_ == intersect)
        return;
    if (count_ == 0 && intersect && !start_logical_)
        return;
    const bool start =
        intersect ? (start_logical_ && other->start_logical_) : (start_logical_ || other->start_logical_);
    const bool this_start = start_logical_;
    start_logical_ = start;
    const int total = count_ + other->count_;
    if (total == 0)
        return;
    double* fresh = new_toggles(total);
    if (!fresh)
        return;
    bool a = this_start;
    bool b = other->start_logical_;
    bool last = start;
    int i = 0;
    int j = 0;
    int emitted = 0;
    while (i < count_ || j < other->count_) {
        double t = 0.0;
        if (j >= other->count_ || (i < count_ && other->toggles_[j] > toggles_[i])) {
            t = toggles_[i++];
            a = !a;
        } else {
            t = other->toggles_[j++];
            b = !b;
        }
        const bool combined = intersect ? (a && b) : (a || b);
        if (combined == last)
            continue;
        if (emitted > 0 && std::fabs(t - fresh[emitted - 1]) < tolerance_)
            --emitted;
        else
            fresh[emitted++] = t;
        last = combined;
    }
    V6N_free_pod_array(toggles_);
    count_ = emitted;
    if (emitted == 0) {
        V6N_free_pod_array(fresh);
        toggles_ = nullptr;
    } else {
        toggles_ = fresh;
    }
}

void VZ_enter_leave::force_false(double from, double to)
{
    VZ_enter_leave mask;
    mask.resolution_ = resolution_;
    mask.tolerance_ = tolerance_;
    mask.start_logical_ = true;
    if (from < tolerance_)
        mask.start_logical_ = false;
    else
        mask.add_crossing_point(from);
    mask.add_crossing_point(to);
    merge(&mask, true);
}

bool VZ_enter_leave::concatenate(double length, const VZ_enter_leave& next)
{
    if (end_logical() != next.start_logical_) {
        if (length < resabs())
            start_logical_ = next.start_logical_;
        else
            add_crossing_point(length);
    }
    for (int i = 0; i < next.count_; ++i)
        add_crossing_point(length + next.toggles_[i]);
    return true;
}

bool VZ_enter_leave::split(double from, double to, VZ_enter_leave* out) const
{
    out->empty();
    out->start_logical_ = start_logical_;
    if (count_ == 0)
        return true;
    const double r = resabs();
    int i = 0;
    while (i < count_ && toggles_[i] < from + r) {
        out->start_logical_ = !out->start_logical_;
        ++i;
    }
    while (i < count_ && toggles_[i] < to - r) {
        if (!out->toggles_) {
            out->toggles_ = new_toggles(count_);
            if (!out->toggles_)
                return true;
        }
        out->toggles_[out->count_++] = toggles_[i] - from;
        ++i;
    }
    return true;
}

void VZ_enter_leave::convert_relative_parameters_to_absolute(double start)
{
    for (int i = 0; i < count_; ++i)
        toggles_[i] += start;
}

void VZ_enter_leave::scale(double factor)
{
    for (int i = 0; i < count_; ++i)
        toggles_[i] *= factor;
}
