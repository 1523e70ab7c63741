#ifndef KLN3_BASE_USER_SETTINGS_H
#define KLN3_BASE_USER_SETTINGS_H

// The user settings of a 3D dimension system: its two resolutions, the
// behaviour options that the host sets by integer key (30000 to 30140 in
// steps of 10) or by option value, the apply-biases level, p3 mode and the
// application-data-checking mode. Every part of the solver reads them through
// the small accessors here; the settings live in the system's globals.

#include "kln3/api/application_data_checking.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

// The linear resolution (the smallest length the solver distinguishes) and
// the angular resolution (the linear resolution divided by the model size).
struct KLN3_API KLN3_resolutions {
    static constexpr double default_linear = 1e-8;
    static constexpr double default_angular = 1e-11;  // model size 1000

    double linear_resolution = default_linear;
    double angular_resolution = default_angular;

    KLN3_resolutions() = default;

    // From a linear resolution and a model size; a pair that fails valid()
    // gives the defaults instead.
    KLN3_resolutions(double linear, double size);

    // Both positive beyond rounding, the size within (1e-10, 1e10), the
    // resolution within (1e-20, 1e20) and their quotient beyond rounding.
    static bool valid(double linear, double size);

    void set_to_default();
    // Stores linear and linear / size without a test.
    void set(double linear, double size);

    double resabs() const { return linear_resolution; }
    double resnor() const { return angular_resolution; }
};

// The option values. Booleans hold their meaning (true: on) whatever the key
// encodes; the version number is 0, 1 or 2 for the behaviour of 2.4.0, 2.5.0
// and 2.6.0 onwards.
class KLN3_API KLN3_user_options {
public:
    KLN3_user_options() = default;

    // The option store by key: see the key table in the source.
    KLN3_set_option_return set2(int key, int value);
    KLN3_set_option_return state(int key, int* value) const;
    KLN3_set_option_return default_state(int key, int* value) const;
    void set(KLN3_option option);

    int version_number() const { return version_number_; }
    bool version_number_is_default() const { return version_number_ == 2; }
    int opval_version_number() const;

    bool compute_rigid_to_fixed() const { return compute_rigid_to_fixed_; }
    bool propagate_overdef_status_onto_set() const { return propagate_overdef_status_onto_set_; }
    bool analyse_overdefined() const { return analyse_overdefined_; }
    bool last_chance_eval() const { return last_chance_eval_; }
    bool last_chance_drag() const { return last_chance_drag_; }
    bool calc_within_bounds_status() const { return calc_within_bounds_status_; }
    bool freeze_bounded_d_on_jiggle() const { return freeze_bounded_d_on_jiggle_; }
    bool calc_statuses_on_full_re_evaluate() const { return calc_statuses_on_full_re_evaluate_; }
    bool point_order_on_curve() const { return point_order_on_curve_; }
    bool help_points_v46() const { return help_points_v46_; }
    bool new_bounded_dimensions() const { return new_bounded_dimensions_; }
    bool minimum_move_strict() const { return minimum_move_strict_; }
    bool smart_drag_general_translate() const { return (smart_drag_general_ & 1) != 0; }
    bool smart_drag_general_rotate() const { return (smart_drag_general_ & 2) != 0; }
    bool underdefined_dof_always_enquire_geometry_data() const
    {
        return underdefined_dof_always_enquire_geometry_data_;
    }
    bool partitioning_active() const { return partitioning_active_; }

    // The values as the option keys encode them (journal and transmit).
    int opval_calc_within_bounds_status() const;
    int opval_point_order_on_curve() const { return point_order_on_curve_ ? 0 : 1; }
    int opval_minimum_move_strict() const { return minimum_move_strict_ ? 0 : 1; }
    int opval_new_bounded_dimensions() const { return new_bounded_dimensions_ ? 1 : 0; }
    int opval_smart_drag_general() const { return smart_drag_general_; }
    int opval_smart_underdefined_dof_enquire_geometry_data() const
    {
        return underdefined_dof_always_enquire_geometry_data_ ? 1 : 0;
    }

private:
    int version_number_ = 2;
    bool compute_rigid_to_fixed_ = false;
    bool propagate_overdef_status_onto_set_ = false;
    bool analyse_overdefined_ = false;
    bool last_chance_eval_ = true;
    bool last_chance_drag_ = true;
    bool calc_within_bounds_status_ = false;
    bool freeze_bounded_d_on_jiggle_ = false;
    bool calc_statuses_on_full_re_evaluate_ = false;
    bool point_order_on_curve_ = false;
    bool help_points_v46_ = false;
    bool new_bounded_dimensions_ = true;
    bool minimum_move_strict_ = false;
    int smart_drag_general_ = 3;  // bit 1 general translate, bit 2 general rotate
    bool underdefined_dof_always_enquire_geometry_data_ = false;
    bool partitioning_active_ = false;
};

// One boolean option held on its own: true at first exactly when the key's
// default is 1; set() follows the rules of a boolean key.
class KLN3_API KLN3_user_option {
public:
    KLN3_user_option(int key, const KLN3_user_options& options);

    explicit operator bool() const { return (word_ & 0xffu) != 0; }
    int opval() const { return static_cast<bool>(*this) ? 1 : 0; }
    KLN3_set_option_return set(int value);

private:
    unsigned int word_ = 0;
};

class KLN3_API KLN3_user_settings {
public:
    KLN3_user_settings() = default;

    const KLN3_resolutions* resolutions() const { return &resolutions_; }
    KLN3_resolutions* resolutions() { return &resolutions_; }
    double resabs() const { return resolutions_.linear_resolution; }
    double resnor() const { return resolutions_.angular_resolution; }
    void set_resolutions(const KLN3_resolutions& r) { resolutions_ = r; }
    // From a linear resolution and a model size, validated as the host's
    // resolutions are: an invalid pair silently gives the defaults.
    void set_resolutions(double linear, double size) { resolutions_ = KLN3_resolutions(linear, size); }

    const KLN3_user_options& options() const { return options_; }

    int version_number() const { return options_.version_number(); }
    int opval_version_number() const { return options_.opval_version_number(); }
    bool version_number_is_default() const { return options_.version_number_is_default(); }
    bool compute_rigid_to_fixed() const { return options_.compute_rigid_to_fixed(); }
    bool propagate_overdef_status_onto_set() const { return options_.propagate_overdef_status_onto_set(); }
    bool analyse_overdefined() const { return options_.analyse_overdefined(); }
    bool eval_resolve_not_consistent() const { return options_.last_chance_eval(); }
    bool drag_resolve_not_consistent() const { return options_.last_chance_drag(); }
    bool calc_within_bounds_status() const { return options_.calc_within_bounds_status(); }
    bool freeze_bounded_d_on_jiggle() const { return options_.freeze_bounded_d_on_jiggle(); }
    bool calc_statuses_on_full_re_evaluate() const { return options_.calc_statuses_on_full_re_evaluate(); }
    bool point_order_on_curve() const { return options_.point_order_on_curve(); }
    bool help_points_v46() const { return options_.help_points_v46(); }
    bool new_bounded_dimensions() const { return options_.new_bounded_dimensions(); }
    bool minimum_move_strict() const { return options_.minimum_move_strict(); }
    bool smart_drag_general_translate() const { return options_.smart_drag_general_translate(); }
    bool smart_drag_general_rotate() const { return options_.smart_drag_general_rotate(); }
    bool underdefined_dof_always_enquire_geometry_data() const
    {
        return options_.underdefined_dof_always_enquire_geometry_data();
    }
    bool partitioning_active() const { return options_.partitioning_active(); }

    KLN3_set_option_return option_state(int key, int* value) const { return options_.state(key, value); }
    KLN3_set_option_return option_default(int key, int* value) const
    {
        return options_.default_state(key, value);
    }
    KLN3_set_option_return set_option2(int key, int value) { return options_.set2(key, value); }
    void set_option(KLN3_option option) { options_.set(option); }

    int apply_biases() const { return apply_biases_; }
    void set_apply_biases(int level) { apply_biases_ = level; }
    bool p3_mode_active() const { return p3_mode_; }
    void set_p3_mode(bool on) { p3_mode_ = on; }

    bool application_data_checking_is_on() const { return application_data_checking_.on(); }
    bool application_data_checking_is_checking(KLN3_data_checking_mode mode) const
    {
        return application_data_checking_.is_checking(mode);
    }
    KLN3_outcome set_application_data_checking(int mode) { return application_data_checking_.set(mode); }

private:
    KLN3_resolutions resolutions_;
    KLN3_user_options options_;
    int apply_biases_ = 3;
    bool p3_mode_ = false;
    KLN3_application_data_checking application_data_checking_;
};

#endif
