#ifndef KLN3_API_FRUSTUM_CALL_H
#define KLN3_API_FRUSTUM_CALL_H

// The frame of one host callback, made on the stack of its wrapper. It
// takes the next number of the system's call counter (shared with the
// public calls), builds the callback's journal record, attached to the
// journal only while host callbacks are journalled, and raises the
// journal's nesting depth while the callback lasts. begin() publishes the
// system's application pointer and decides whether the host function is
// called: a missing function is reported to the host's debug callbacks
// instead, and a default answer is noted in the journal. end() clears the
// application pointer again (the destructor does so too).

#include "kln3/api/application_frustum.h"
#include "kln3/journal/journal_file.h"
#include "kln3/journal/journalling.h"

#include <type_traits>

// The index of each wrapper's record name in
// KLN3_application_frustum::record_names.
enum KLN3_frustum_record : int {
    rn_unregistered = 0,
    rn_g_identify = 1,
    rn_point_point = 2,
    rn_line_point = 3,
    rn_line_direction = 4,
    rn_circle_center = 5,
    rn_circle_axis = 6,
    rn_circle_radius = 7,
    rn_plane_normal = 8,
    rn_plane_point = 9,
    rn_cylinder_center = 10,
    rn_cylinder_axis = 11,
    rn_cylinder_radius = 12,
    rn_sphere_center = 13,
    rn_sphere_radius = 14,
    rn_cone_data = 15,
    rn_torus_data = 16,
    rn_ellipse_data = 17,
    rn_pattern_data = 18,
    rn_dof_of_set = 19,
    rn_dimension_type = 20,
    rn_dimension_value = 21,
    rn_pattern_new_value = 22,
    rn_pattern_multipliers = 23,
    rn_dimension_bounds = 24,
    rn_angle_axis = 25,
    rn_dimension_align = 26,
    rn_tangent_alignment = 27,
    rn_dimension_half_space = 28,
    rn_dimension_surface_orientation = 29,
    rn_equal_radius_type = 30,
    rn_d_status = 31,
    rn_dimension_to_component = 32,
    rn_dimension_point = 33,
    rn_dimension_point_update = 34,
    rn_dimension_parameter = 35,
    rn_dimension_parameter_update = 36,
    rn_dimension_parameters = 37,
    rn_dimension_parameters_update = 38,
    rn_ellipse_dimension_parameter = 39,
    rn_dimension_rigid = 40,
    rn_directed_distance = 41,
    rn_d_satisfied_status = 42,
    rn_e_satisfied_status = 43,
    rn_r_satisfied_status = 44,
    rn_transform = 45,
    rn_set_radius = 46,
    rn_set_minor_radius = 47,
    rn_set_half_angle = 48,
    rn_g_status = 49,
    rn_p_status = 50,
    rn_new_underdefined_status = 51,
    rn_sweep_limits = 52,
    rn_sweep_evaluator = 53,
    rn_sweep_direction = 54,
    rn_sweep_n_discons = 55,
    rn_sweep_discon_values = 56,
    rn_sweep_discon_data = 57,
    rn_spin_limits = 58,
    rn_spin_evaluator = 59,
    rn_spin_axis = 60,
    rn_parametric_curve_limits = 61,
    rn_parametric_curve_evaluator = 62,
    rn_pcurve_n_discons = 63,
    rn_pcurve_discon_values = 64,
    rn_pcurve_discon_data = 65,
    rn_parametric_curve_planar = 66,
    rn_parametric_surface_limits = 67,
    rn_parametric_surface_evaluator = 68,
    rn_psurf_n_discons = 69,
    rn_psurf_discon_values = 70,
    rn_psurf_discon_data = 71,
    rn_spline_changed = 72,
    rn_spline_status = 73,
    rn_spline_update = 74,
    rn_equation_constant_value = 75,
    rn_equation_coefficient_value = 76,
    rn_variable_start_value = 77,
    rn_variable_new_value = 78,
    rn_variable_angle_value = 79,
    rn_e_status = 80,
    rn_v_status = 81,
    rn_equation_type = 82,
    rn_equation_derivative_value = 83,
    rn_equation_residual = 84,
    rn_erased_node = 85,
    rn_parametric_regenerate = 86,
    rn_integration_debug_message = 87,
    rn_abort_continue = 88,
    rn_abort_stop = 89,
    rn_abort_kln = 90,
    rn_debug_message = 91,
    rn_run_multiple_tasks = 92,
    rn_zft_relative_transform_transform = 93,
    rn_zft_pattern_multiplier = 94,
    rn_zft_relative_transform_defining = 95,
    rn_zft_pattern_start_value = 96,
    rn_zft_pattern_new_value = 97,
    rn_zft_equal_distance_start_value = 98,
    rn_zft_equal_distance_new_value = 99,
    rn_zft_dimension_planar_half_space = 100,
    rn_debug_abort = 101,
    rn_dynamic_debug_file_name = 102,
    rn_make_dormant_during_add = 103,
    rn_make_dormant_in_set = 104,
};

// The defaults of the optional entries. The wrappers recognise a default by
// its address.
namespace KLN3_frustum_defaults {
KLN3_dof default_dof_of_set(KLN3_application_geometry*);
void default_pattern_new_value(double, KLN3_application_geometry*);
KLN3_g_node* default_angle_axis(KLN3_application_dimension*);
KLN3_alignment default_dimension_align(KLN3_application_dimension*);
KLN3_tan_alignment default_tangent_alignment(KLN3_application_dimension*);
KLN3_half_space default_dimension_half_space(KLN3_application_dimension*, KLN3_application_geometry*);
KLN3_surface_orientation default_dimension_surface_orientation(KLN3_application_dimension*);
KLN3_d_type default_equal_radius_type(KLN3_application_dimension*, KLN3_application_geometry*);
void default_d_status(KLN3_d_node_status, KLN3_d_node_status, KLN3_application_dimension*);
KLN3_constrained_component default_dimension_to_component(KLN3_application_dimension*, KLN3_application_geometry*);
KLN3_ellipse_parameter default_ellipse_dimension_parameter(KLN3_application_dimension*, KLN3_application_geometry*, double*);
KLN3_d_rigidity default_dimension_rigid(KLN3_application_dimension*);
KLN3_directed_type default_directed_distance(KLN3_application_dimension*, double*, KLN3_g_node**);
void default_d_satisfied_status(KLN3_satisfied_status, KLN3_application_dimension*);
void default_e_satisfied_status(KLN3_satisfied_status, KLN3_application_equation*);
void default_r_satisfied_status(KLN3_satisfied_status, KLN3_application_dimension*);
void default_set_radius(double, KLN3_application_geometry*);
void default_set_minor_radius(double, KLN3_application_geometry*);
void default_set_half_angle(double, KLN3_application_geometry*);
void default_g_status(KLN3_g_node_status, KLN3_g_node_status, KLN3_application_geometry*);
void default_p_status(KLN3_g_node_status, KLN3_g_node_status, void*);
void default_new_underdefined_status(int, int, KLN3_application_geometry*);
int default_n_discons(KLN3_application_geometry*);
KLN3_pcurve_type default_parametric_curve_planar(double*, double*, KLN3_application_geometry*);
KLN3_variable_angle_return default_variable_angle_value(KLN3_application_variable*, double*);
void default_e_status(KLN3_d_node_status, KLN3_d_node_status, KLN3_application_equation*);
void default_v_status(KLN3_g_node_status, KLN3_g_node_status, KLN3_application_variable*);
equation_type default_equation_type(KLN3_application_equation*);
KLN3_equation_status default_equation_derivative_value(KLN3_application_equation*, KLN3_application_variable*, void*, double*);
void default_erased_node(KLN3_node_type, void*, void*);
void default_integration_debug_message(KLN3_application*, KLN3_debug_message_type, const char*, const char*);
KLN3_abort_response default_abort_continue(KLN3_application*, KLN3_abort_code);
KLN3_abort_response default_abort_stop(KLN3_application*, KLN3_abort_code);
KLN3_f_outcome default_run_multiple_tasks(KLN3_dimension_system*, int, KLN3_int_task_manager*);
int default_pattern_start_value(double*, KLN3_application_geometry*);
void default_equal_distance_new_value(double, KLN3_application_geometry*);
KLN3_half_space default_dimension_planar_half_space(KLN3_application_dimension*, KLN3_application_geometry*, KLN3_application_geometry*, KLN3_application_geometry*);
char* default_dynamic_debug_file_name();
} // namespace KLN3_frustum_defaults

class KLN3_frustum_call {
public:
    KLN3_frustum_call(KLN3_application_frustum& frustum, KLN3_frustum_record name);
    ~KLN3_frustum_call() { end(); }
    KLN3_frustum_call(const KLN3_frustum_call&) = delete;
    KLN3_frustum_call& operator=(const KLN3_frustum_call&) = delete;

    bool journalling() const { return file_ != nullptr; }
    KLN3_journalling& record() { return record_; }
    KLN3_application* application() const;

    // True when the host function (or its default) is to be called.
    template <typename F>
    bool begin(F* entry, std::type_identity_t<F>* default_entry = nullptr, bool note_default = true)
    {
        publish();
        if (!entry) {
            report_missing();
            return false;
        }
        if (note_default && default_entry && entry == default_entry)
            note();
        return true;
    }
    void end();

private:
    void publish();
    void report_missing();
    void note();

    KLN3_application_frustum& frustum_;
    const char* name_;
    KLN3_journal_file* file_;
    KLN3_journalling record_;
    KLN3_journal_nesting nesting_;
};

#endif
