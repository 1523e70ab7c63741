// Progress reporting and abort: how a computation's 100 per cent is shared
// among its stages, when the host is told and when it is asked to stop.

#include <cmath>

#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/world.h"

void VZ_world::begin_progress_stage(int kind, int units)
{
    double share = -1.0;
    if (kind == 0) {
        progress_.reset();
        share = 30.0;
    } else if (kind == 1) {
        share = progress_.total() != 0.0 ? 70.0 : 100.0;
    } else {
        units = -1;
    }
    progress_.set_fraction(kind, 2, share, units);
}

void VZ_world::begin_silhouette_progress(int kind, int units)
{
    progress_.reset();
    progress_.set_fraction(kind, 1, 100.0, units);
}

void VZ_world::begin_collision_progress(int slots, int kind, int units)
{
    int share = -1;
    if (kind == 3) {
        progress_.reset();
        if (slots > 1 && units != 0) {
            collision_report_step_ = settings_.progress_report_frequency / units;
        } else {
            slots = 1;
            collision_report_step_ = 0;
        }
        collision_units_ = units;
        share = 100;
    } else if (kind == 7) {
        share = collision_units_ != 0 ? 100 / collision_units_ : 100;
    }
    if (possible_collisions_running_)
        share /= 2;
    progress_.set_fraction(kind, slots, share, units);
}

void VZ_world::begin_clearance_progress(int kind, int units)
{
    double share = -1.0;
    if (kind == 8) {
        progress_.reset();
        share = 80.0;
    } else if (kind == 9) {
        share = 20.0;
    }
    progress_.set_fraction(kind, 2, share, units);
}

bool VZ_world::report_progress(int kind)
{
    double before = 0.0, after = 0.0;
    progress_.advance(kind, &before, &after);
    const double step = after - before;
    bool ask = false;
    if (kind == 4)
        ask = true;
    else if (kind == 5 || kind == 6)
        ask = std::fmod(before, 1.0) + step >= 1.0;
    else
        ask = std::fmod(before, 10.0) + step >= 10.0;
    const int n = settings_.progress_report_frequency;
    if (n > 0 && fvz_manager_) {
        const double every = 100.0 / n;
        if (std::fmod(before, every) + step >= every - step / 100.0)
            fvz_manager_->call_progress_report(application_, static_cast<int>(after));
    }
    return ask ? check_abort() : false;
}

bool VZ_world::check_abort()
{
    if (!abort_requested_ && fvz_manager_) {
        int answer = 0;
        if (fvz_manager_->call_abort(application_, &answer) == V6N_F_OUTCOME_OK && answer != 0)
            abort_requested_ = true;
    }
    return abort_requested_;
}
