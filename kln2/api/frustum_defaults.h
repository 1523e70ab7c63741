#ifndef KLN2_API_FRUSTUM_DEFAULTS_H
#define KLN2_API_FRUSTUM_DEFAULTS_H

// The built-in defaults of the host callback table: private functions of
// the solver that answer for an empty slot that has a default. They are
// recognised by their identity and never handed out to the host.

#include "kln2_frustum.h"

// The members of KLN_frustum_functions in slot order.
#define KLN2_FRUSTUM_SLOTS(X) \
    X(g_identify) \
    X(point_point) \
    X(line_point) \
    X(line_direction) \
    X(circle_center) \
    X(circle_radius) \
    X(ellipse_center) \
    X(ellipse_direction) \
    X(ellipse_major_radius) \
    X(ellipse_minor_radius) \
    X(circle_allow_zero_radius) \
    X(circle_allow_inversion) \
    X(g_transform_bias) \
    X(v_transform_bias) \
    X(scaling_centre) \
    X(scale_direction) \
    X(relative_transform_transform) \
    X(copy_transform) \
    X(dimension_type) \
    X(dimension_value) \
    X(dimension_point) \
    X(dimension_point_update) \
    X(equal_distance_dimension_point) \
    X(equal_distance_dimension_point_update) \
    X(directed_distance) \
    X(dd_alignment) \
    X(pattern_multiplier) \
    X(pattern_2d_multipliers) \
    X(resolve_zero_diamond) \
    X(equal_derivative_alignment) \
    X(tangent_alignment) \
    X(dimension_alignment) \
    X(dimension_rigid) \
    X(dimension_half_space) \
    X(equal_distance_half_space) \
    X(winding_angle_start_value) \
    X(winding_angle_new_value) \
    X(transform) \
    X(scale_transform) \
    X(set_radius) \
    X(set_major_radius) \
    X(set_minor_radius) \
    X(g_status) \
    X(new_underdefined_status) \
    X(d_status) \
    X(circle_inverted) \
    X(circle_just_inverted) \
    X(pattern_value_update) \
    X(pattern_2d_value_update) \
    X(update_copy_transform) \
    X(d_satisfied_status) \
    X(r_satisfied_status) \
    X(e_satisfied_status) \
    X(parametric_limits) \
    X(parametric_period) \
    X(parametric_direction) \
    X(parametric_evaluator) \
    X(parametric_n_discons) \
    X(parametric_discon_data) \
    X(p_node_discon_side) \
    X(parametric_extension_data) \
    X(parametric_extension_parameters) \
    X(parametric_extension_evaluator) \
    X(parametric_regenerate) \
    X(parametric_undo_regenerate) \
    X(dimension_parameter) \
    X(dimension_parameters) \
    X(equal_distance_dimension_parameter) \
    X(dimension_parameter_update) \
    X(dimension_parameters_update) \
    X(equal_distance_dimension_parameter_update) \
    X(ellipse_dimension_parameter) \
    X(p_status) \
    X(spline_update) \
    X(spline_changed) \
    X(spline_status) \
    X(conic_update) \
    X(conic_changed) \
    X(offset_orientation) \
    X(offset_distance) \
    X(update_offset_data) \
    X(variable_start_value) \
    X(variable_dist_start_sign) \
    X(variable_angle_value) \
    X(variable_new_value) \
    X(equation_type) \
    X(equation_constant_value) \
    X(equation_coefficient_value) \
    X(equation_residual) \
    X(equation_derivative_value) \
    X(equation_p_node_derivative_value) \
    X(inequality_minimum) \
    X(inequality_maximum) \
    X(v_status) \
    X(e_status) \
    X(autodim_weight) \
    X(autodim_dir_weight) \
    X(automatic_dimension) \
    X(automatic_dir_dimension) \
    X(autocon_weight) \
    X(autocon_weight3) \
    X(automatic_class) \
    X(automatic_constraint) \
    X(automatic_constraint3) \
    X(deduced_class) \
    X(deduced_constraint) \
    X(deduced_constraint4) \
    X(abort_kln) \
    X(abort) \
    X(erased_node) \
    X(run_multiple_tasks) \
    X(integration_debug_message) \
    X(debug_message)

// The members in the order in which the journal writes a callback record.
#define KLN2_FRUSTUM_JOURNAL_ORDER(X) \
    X(g_identify) \
    X(point_point) \
    X(line_point) \
    X(line_direction) \
    X(circle_center) \
    X(circle_radius) \
    X(set_radius) \
    X(ellipse_center) \
    X(ellipse_direction) \
    X(ellipse_major_radius) \
    X(ellipse_minor_radius) \
    X(set_major_radius) \
    X(set_minor_radius) \
    X(circle_allow_zero_radius) \
    X(circle_allow_inversion) \
    X(transform) \
    X(scale_transform) \
    X(dimension_type) \
    X(dimension_value) \
    X(directed_distance) \
    X(dimension_point) \
    X(dimension_point_update) \
    X(equal_distance_dimension_point) \
    X(equal_distance_dimension_point_update) \
    X(pattern_multiplier) \
    X(pattern_2d_multipliers) \
    X(pattern_value_update) \
    X(pattern_2d_value_update) \
    X(circle_inverted) \
    X(circle_just_inverted) \
    X(parametric_limits) \
    X(parametric_period) \
    X(parametric_evaluator) \
    X(parametric_direction) \
    X(parametric_regenerate) \
    X(parametric_undo_regenerate) \
    X(parametric_n_discons) \
    X(parametric_discon_data) \
    X(p_node_discon_side) \
    X(parametric_extension_data) \
    X(parametric_extension_parameters) \
    X(parametric_extension_evaluator) \
    X(dimension_parameter) \
    X(dimension_parameters) \
    X(dimension_parameter_update) \
    X(dimension_parameters_update) \
    X(equal_distance_dimension_parameter) \
    X(equal_distance_dimension_parameter_update) \
    X(ellipse_dimension_parameter) \
    X(offset_orientation) \
    X(offset_distance) \
    X(update_offset_data) \
    X(spline_update) \
    X(spline_changed) \
    X(spline_status) \
    X(conic_update) \
    X(conic_changed) \
    X(variable_start_value) \
    X(variable_new_value) \
    X(variable_dist_start_sign) \
    X(variable_angle_value) \
    X(equation_type) \
    X(equation_constant_value) \
    X(equation_coefficient_value) \
    X(equation_derivative_value) \
    X(equation_p_node_derivative_value) \
    X(equation_residual) \
    X(inequality_minimum) \
    X(inequality_maximum) \
    X(g_status) \
    X(new_underdefined_status) \
    X(v_status) \
    X(d_status) \
    X(e_status) \
    X(p_status) \
    X(abort_kln) \
    X(abort) \
    X(resolve_zero_diamond) \
    X(equal_derivative_alignment) \
    X(tangent_alignment) \
    X(dimension_alignment) \
    X(dimension_rigid) \
    X(winding_angle_start_value) \
    X(winding_angle_new_value) \
    X(g_transform_bias) \
    X(v_transform_bias) \
    X(autodim_weight) \
    X(autodim_dir_weight) \
    X(automatic_dimension) \
    X(automatic_dir_dimension) \
    X(autocon_weight) \
    X(autocon_weight3) \
    X(automatic_class) \
    X(automatic_constraint) \
    X(automatic_constraint3) \
    X(deduced_class) \
    X(deduced_constraint) \
    X(deduced_constraint4) \
    X(erased_node) \
    X(integration_debug_message) \
    X(debug_message) \
    X(scaling_centre) \
    X(scale_direction) \
    X(relative_transform_transform) \
    X(copy_transform) \
    X(update_copy_transform) \
    X(dimension_half_space) \
    X(equal_distance_half_space) \
    X(dd_alignment) \
    X(d_satisfied_status) \
    X(r_satisfied_status) \
    X(e_satisfied_status) \
    X(run_multiple_tasks)

// The table of built-in defaults: a member is null where the callback has
// no default and the host must register it.
const KLN_frustum_functions& KLN2_frustum_defaults();

// The two functions that the scaling-centre caller uses in place of the
// installed default: both write a null centre; the first answers
// KLN_SCALING_CENTRE_DEFAULT (option 10210 at 1), the second
// KLN_SCALING_CENTRE_ORIGIN (option 10210 at 0).
KLN_scaling_centre_type KLN2_scaling_centre_enquire(void* g, void** centre);
KLN_scaling_centre_type KLN2_scaling_centre_origin(void* g, void** centre);

#endif
