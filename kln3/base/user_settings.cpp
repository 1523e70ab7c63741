#include "kln3/base/user_settings.h"

namespace {

// Ten machine epsilons: below this a resolution or size is indistinguishable
// from rounding noise.
constexpr double rounding_floor = 2.220446049250313e-15;

// Option keys of the store, in steps of 10.
enum option_key {
    key_version = 30000,
    key_rigid_to_fixed = 30010,
    key_analyse_overdefined = 30020,
    key_propagate_overdefined = 30030,
    key_last_chance_eval = 30040,
    key_last_chance_drag = 30050,
    key_within_bounds = 30060,
    key_statuses_on_full_re_evaluate = 30070,
    key_point_order_on_curve = 30080,  // inverted: 0 strict order, 1 none
    key_help_points_v46 = 30090,
    key_new_bounded_dimensions = 30100,
    key_minimum_move = 30110,          // inverted: 0 strict, 1 local
    key_smart_drag_general = 30120,
    key_partitioning_active = 30130,
    key_underdefined_dof_enquire = 30140
};

// The key's default as state() would report it; false for an unknown key.
bool default_of(int key, int* value)
{
    switch (key) {
    case key_version: *value = 260; return true;
    case key_last_chance_eval:
    case key_last_chance_drag:
    case key_point_order_on_curve:
    case key_new_bounded_dimensions:
    case key_minimum_move: *value = 1; return true;
    case key_within_bounds: *value = 2; return true;
    case key_smart_drag_general: *value = 3; return true;
    case key_rigid_to_fixed:
    case key_analyse_overdefined:
    case key_propagate_overdefined:
    case key_statuses_on_full_re_evaluate:
    case key_help_points_v46:
    case key_partitioning_active:
    case key_underdefined_dof_enquire: *value = 0; return true;
    default: return false;
    }
}

} // namespace

KLN3_resolutions::KLN3_resolutions(double linear, double size)
{
    if (valid(linear, size))
        set(linear, size);
}

bool KLN3_resolutions::valid(double linear, double size)
{
    return linear > rounding_floor && size > rounding_floor && size > 1e-10 && size < 1e10 &&
           linear > 1e-20 && linear < 1e20 && linear / size > rounding_floor;
}

void KLN3_resolutions::set_to_default()
{
    linear_resolution = default_linear;
    angular_resolution = default_angular;
}

void KLN3_resolutions::set(double linear, double size)
{
    linear_resolution = linear;
    angular_resolution = linear / size;
}

int KLN3_user_options::opval_version_number() const
{
    switch (version_number_) {
    case 0: return 240;
    case 1: return 250;
    case 2: return 260;
    default: return 2;
    }
}

int KLN3_user_options::opval_calc_within_bounds_status() const
{
    if (calc_within_bounds_status_)
        return 0;
    return freeze_bounded_d_on_jiggle_ ? 1 : 2;
}

KLN3_set_option_return KLN3_user_options::state(int key, int* value) const
{
    int v = -1;
    switch (key) {
    case key_version: v = opval_version_number(); break;
    case key_rigid_to_fixed: v = compute_rigid_to_fixed_; break;
    case key_analyse_overdefined: v = analyse_overdefined_; break;
    case key_propagate_overdefined: v = propagate_overdef_status_onto_set_; break;
    case key_last_chance_eval: v = last_chance_eval_; break;
    case key_last_chance_drag: v = last_chance_drag_; break;
    case key_within_bounds: v = opval_calc_within_bounds_status(); break;
    case key_statuses_on_full_re_evaluate: v = calc_statuses_on_full_re_evaluate_; break;
    case key_point_order_on_curve: v = opval_point_order_on_curve(); break;
    case key_help_points_v46: v = help_points_v46_; break;
    case key_new_bounded_dimensions: v = new_bounded_dimensions_; break;
    case key_minimum_move: v = opval_minimum_move_strict(); break;
    case key_smart_drag_general: v = smart_drag_general_; break;
    case key_partitioning_active: v = partitioning_active_; break;
    case key_underdefined_dof_enquire: v = underdefined_dof_always_enquire_geometry_data_; break;
    default:
        if (value)
            *value = -1;
        return KLN3_SET_OPT_INVALID_KEY;
    }
    if (value)
        *value = v;
    return KLN3_SET_OPT_OK_NO_CHANGE;
}

KLN3_set_option_return KLN3_user_options::default_state(int key, int* value) const
{
    int v = -1;
    const bool known = default_of(key, &v);
    if (value)
        *value = known ? v : -1;
    return known ? KLN3_SET_OPT_OK_NO_CHANGE : KLN3_SET_OPT_INVALID_KEY;
}

KLN3_set_option_return KLN3_user_options::set2(int key, int value)
{
    int before = 0;
    if (state(key, &before) == KLN3_SET_OPT_INVALID_KEY)
        return KLN3_SET_OPT_INVALID_KEY;

    const bool boolean = value == 0 || value == 1;
    switch (key) {
    case key_version:
        if (value == 240)
            version_number_ = 0;
        else if (value == 250)
            version_number_ = 1;
        else if (value == 260 || value == 1000)
            version_number_ = 2;
        else
            return KLN3_SET_OPT_INVALID_VALUE;
        break;
    case key_within_bounds:
        if (value == 0) {
            calc_within_bounds_status_ = true;
        } else if (value == 1) {
            calc_within_bounds_status_ = false;
            freeze_bounded_d_on_jiggle_ = true;
        } else if (value == 2) {
            calc_within_bounds_status_ = false;
            freeze_bounded_d_on_jiggle_ = false;
        } else {
            return KLN3_SET_OPT_INVALID_VALUE;
        }
        break;
    case key_smart_drag_general:
        if (value < 0 || value > 3)
            return KLN3_SET_OPT_INVALID_VALUE;
        smart_drag_general_ = value;
        break;
    default: {
        if (!boolean)
            return KLN3_SET_OPT_INVALID_VALUE;
        const bool on = value == 1;
        switch (key) {
        case key_rigid_to_fixed: compute_rigid_to_fixed_ = on; break;
        case key_analyse_overdefined: analyse_overdefined_ = on; break;
        case key_propagate_overdefined: propagate_overdef_status_onto_set_ = on; break;
        case key_last_chance_eval: last_chance_eval_ = on; break;
        case key_last_chance_drag: last_chance_drag_ = on; break;
        case key_statuses_on_full_re_evaluate: calc_statuses_on_full_re_evaluate_ = on; break;
        case key_point_order_on_curve: point_order_on_curve_ = !on; break;
        case key_help_points_v46: help_points_v46_ = on; break;
        case key_new_bounded_dimensions: new_bounded_dimensions_ = on; break;
        case key_minimum_move: minimum_move_strict_ = !on; break;
        case key_partitioning_active: partitioning_active_ = on; break;
        case key_underdefined_dof_enquire: underdefined_dof_always_enquire_geometry_data_ = on; break;
        default: break;
        }
    }
    }

    int after = 0;
    state(key, &after);
    return after == before ? KLN3_SET_OPT_OK_NO_CHANGE : KLN3_SET_OPT_OK_CHANGE;
}

void KLN3_user_options::set(KLN3_option option)
{
    switch (option) {
    case KLN3_OP_STATUS_240: version_number_ = 0; break;
    case KLN3_OP_STATUS_250: version_number_ = 1; break;
    case KLN3_OP_STATUS_260:
    case KLN3_OP_STATUS_CURRENT: version_number_ = 2; break;
    case KLN3_OP_RIGID_TO_FIXED_ON: compute_rigid_to_fixed_ = true; break;
    case KLN3_OP_RIGID_TO_FIXED_OFF: compute_rigid_to_fixed_ = false; break;
    case KLN3_OP_ANALYSE_OVERDEFINED_ON: analyse_overdefined_ = true; break;
    case KLN3_OP_ANALYSE_OVERDEFINED_OFF: analyse_overdefined_ = false; break;
    case KLN3_OP_OVER_DEFINED_SET_STATUS_ADJUSTMENT_ON: propagate_overdef_status_onto_set_ = true; break;
    case KLN3_OP_OVER_DEFINED_SET_STATUS_ADJUSTMENT_OFF: propagate_overdef_status_onto_set_ = false; break;
    case KLN3_OP_EVAL_RESOLVE_NOT_CONSISTENT_OFF: last_chance_eval_ = false; break;
    case KLN3_OP_EVAL_RESOLVE_NOT_CONSISTENT_ON: last_chance_eval_ = true; break;
    case KLN3_OP_DRAG_RESOLVE_NOT_CONSISTENT_OFF: last_chance_drag_ = false; break;
    case KLN3_OP_DRAG_RESOLVE_NOT_CONSISTENT_ON: last_chance_drag_ = true; break;
    case KLN3_OP_WITHIN_BOUNDS_WITHIN_ON: calc_within_bounds_status_ = true; break;
    case KLN3_OP_WITHIN_BOUNDS_WELL_DEFINED:
        calc_within_bounds_status_ = false;
        freeze_bounded_d_on_jiggle_ = true;
        break;
    case KLN3_OP_WITHIN_BOUNDS_UNDER_DEFINED:
        calc_within_bounds_status_ = false;
        freeze_bounded_d_on_jiggle_ = false;
        break;
    case KLN3_OP_RE_EVAL_STATUSES_FROM_RESET_OFF: calc_statuses_on_full_re_evaluate_ = false; break;
    case KLN3_OP_RE_EVAL_STATUSES_FROM_RESET_ON: calc_statuses_on_full_re_evaluate_ = true; break;
    case KLN3_OP_USE_OPENMP_OFF:
    case KLN3_OP_USE_OPENMP_ON: break;  // accepted for compatibility; no effect
    case KLN3_OP_STRICT_PCURVE_ORDER_POINTS: point_order_on_curve_ = true; break;
    case KLN3_OP_STRICT_PCURVE_ORDER_NONE: point_order_on_curve_ = false; break;
    case KLN3_OP_HELP_POINTS_V46_OFF: help_points_v46_ = false; break;
    case KLN3_OP_HELP_POINTS_V46_ON: help_points_v46_ = true; break;
    case KLN3_OP_BOUNDED_DIMENSIONS_V48: new_bounded_dimensions_ = false; break;
    case KLN3_OP_BOUNDED_DIMENSIONS_DEFAULT: new_bounded_dimensions_ = true; break;
    case KLN3_OP_MINIMUM_MOVE_MODE_STRICT: minimum_move_strict_ = true; break;
    case KLN3_OP_MINIMUM_MOVE_MODE_LOCAL: minimum_move_strict_ = false; break;
    default: break;
    }
}

KLN3_user_option::KLN3_user_option(int key, const KLN3_user_options& options)
{
    int d = 0;
    if (options.default_state(key, &d) != KLN3_SET_OPT_INVALID_KEY && d == 1)
        word_ = 1;
}

KLN3_set_option_return KLN3_user_option::set(int value)
{
    if (value != 0 && value != 1)
        return KLN3_SET_OPT_INVALID_VALUE;
    const unsigned int before = word_ & 0xffu;
    word_ = static_cast<unsigned int>(value);
    return before == word_ ? KLN3_SET_OPT_OK_NO_CHANGE : KLN3_SET_OPT_OK_CHANGE;
}
