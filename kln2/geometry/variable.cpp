#include "kln2/geometry/variable.h"

#include "kln2/api/frustum_callers.h"
#include "kln2/geometry/position_cache.h"

#include <cmath>

KLN2_variable::KLN2_variable(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager, bool internal)
    : KLN2_geometry_freedom(11, application, g2, manager, internal) {}

KLN2_variable::~KLN2_variable() {
    if (position_cache != nullptr)
        KLN2_delete_position_cache(position_cache);
}

double KLN2_variable::current_copy_value() const {
    double x = selected_offset_value();
    if (KLN2_status_is_layered(transform_status()))
        x += offsets[1];
    return x;
}

double KLN2_variable::current_value(bool transformed) const {
    if (manager_globals->host_enquiry && !is_internal())
        return KLN2_fru_variable_start_value(application, manager_globals);
    double x = value;
    if (transformed && transform_status() != 0)
        x += current_copy_value();
    return x;
}

bool KLN2_variable::size_change_agrees() const {
    double first = 0.0;
    {
        KLN2_int_restorer status(1, &g2_globals->transform_status, true);
        first = current_value(true);
    }
    KLN2_int_restorer status(2, &g2_globals->transform_status, true);
    return std::fabs(current_value(true) - first) < res_linear();
}

void KLN2_variable::placement_in_copy(KLN2_placement& out, int i) const {
    out.position = QTW_vec2(value + offsets[i], 0.0);
    out.direction = QTW_vec2(0.0, 0.0);
    out.shape = 2;
}

void KLN2_variable::reset_caches() {
    value = current_value(true);
    reset_cached_values();
}

bool KLN2_variable::position_cache_restore_first() {
    if (manager_globals->position_caches == nullptr || position_cache == nullptr)
        return false;
    if (!manager_globals->position_caching)
        return true;
    if (!position_cache->save_state(manager_globals, g2_globals, nullptr))
        return false;
    return position_cache->reset_to_base(nullptr, false);
}

bool KLN2_variable::position_cache_restore_second() {
    if (manager_globals->position_caches == nullptr || position_cache == nullptr)
        return false;
    if (!manager_globals->position_caching)
        return true;
    if (!position_cache->save_state(manager_globals, g2_globals, nullptr))
        return false;
    return position_cache->reset_to_captured();
}

bool KLN2_variable::position_cache_restore_third() {
    if (manager_globals->position_caches == nullptr || position_cache == nullptr || !manager_globals->position_caching)
        return false;
    return position_cache->restore_state(g2_globals);
}

void KLN2_variable::register_in_position_cache() {
    // The variable kind of position cache is made by the profile-driven
    // solving that keeps the list; until a list exists there is nothing to do.
    if (manager_globals->position_caches == nullptr || position_cache != nullptr)
        return;
}

void KLN2_variable::set_value(const double* x) {
    if (!(is_angle != 0 && angle_answer == KLN_VARIABLE_ANGLE_VALUE)) {
        if (takes_start_value != 0 && !is_internal()) {
            value = KLN2_fru_variable_start_value(application, manager_globals);
        } else if (x != nullptr) {
            value = *x;
        } else {
            value = 0.0;
            return;
        }
    }
    register_in_position_cache();
}

double KLN2_variable::commit_current_value() {
    value = current_value(true);
    return value;
}

void KLN2_variable::set_transformed_value(double x, bool cache_in_status_4) {
    const int s = transform_status();
    if (s == 0)
        return;
    if (cache_in_status_4 && s == 4) {
        // The change of this status-4 stage, kept as a geometry keeps its
        // transform cache from the first change on.
        cached_change = x - current_value(true) + (has_cached_change != 0 ? cached_change : 0.0);
        has_cached_change = 1;
    }
    double o = x - value;
    if (KLN2_status_is_layered(s))
        o -= offsets[1];
    selected_offset() = o;
}

void KLN2_variable::reset_cached_values() {
    for (double& o : offsets)
        o = 0.0;
}

void KLN2_variable::clear_state() {
    has_cached_change = 0;
    cached_change = 0.0;
    has_saved_change = 0;
    saved_change = 0.0;
}

void KLN2_variable::prepare_selected_offset() {
    const int s = transform_status();
    const bool layered = g2_globals->layered != 0;
    if (s == 2 || (s >= 5 && s <= 9))
        selected_offset() = offsets[0];
    if (s != 1 && s != 4 && s != 5 && s != 8) {
        selected_offset() = 0.0;
        return;
    }
    const double a = selected_offset();
    if (s == 1 && !layered) {
        offsets[1] = a;
        selected_offset() = 0.0;
    } else {
        offsets[1] = -a;
        if (s == 1 || reset_on_prepare != 0 || layered) {
            selected_offset() = 0.0;
        } else if (has_cached_change != 0) {
            selected_offset() -= cached_change;
            if (s == 4)
                cached_change = 0.0;
        }
    }
    if (has_cached_change != 0 && s == 4) {
        saved_change = cached_change;
        has_saved_change = 1;
        cached_change = 0.0;
    }
}

void KLN2_variable::refresh_copy(bool keep) {
    const int s = transform_status();
    if (!KLN2_status_is_layered(s) || g2_globals->layered != 0 || (!keep && reset_on_prepare != 0)) {
        selected_offset() = 0.0;
        return;
    }
    const double x = offsets[1];
    if (std::fabs(x + selected_offset()) > precision())
        selected_offset() = -x;
}

void KLN2_variable::read_start_sign() {
    if (takes_start_value != 0)
        return;
    const int answer = KLN2_fru_variable_dist_start_sign(application, manager_globals);
    start_sign = answer;
    if (answer == KLN_VDIST_KEEP)
        start_sign = value < 0.0 ? 1 : 0;
}

void KLN2_variable::read_angle_answer() {
    if (is_angle == 0 || application == nullptr)
        return;
    double x = 0.0;
    angle_answer = KLN2_fru_variable_angle_value(application, &x, manager_globals);
    if (angle_answer == KLN_VARIABLE_ANGLE_VALUE)
        value = x;
}

int KLN2_variable::angle_answer_value(double* out) const {
    if (angle_answer == KLN_VARIABLE_ANGLE_VALUE && out != nullptr)
        *out = value;
    return angle_answer;
}

void KLN2_variable::send_new_value() const {
    KLN2_fru_variable_new_value(current_value(true), application, manager_globals);
}

void KLN2_variable::report_status(int old_status, int new_status, bool exact) const {
    if (old_status == new_status)
        return;
    auto reported = [exact](int s) { return (!exact && s >= 6 && s <= 8) ? 5 : s; };
    KLN2_fru_v_status(static_cast<g_node_status>(reported(old_status)), static_cast<g_node_status>(reported(new_status)),
                      application, manager_globals);
}
