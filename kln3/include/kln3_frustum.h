#ifndef KLN3_FRUSTUM_H
#define KLN3_FRUSTUM_H

// The host's callback tables. kln3lib never reads the host's model itself:
// it asks these functions for every geometry, dimension, equation and
// variable it needs, and reports statuses, new positions and values back
// through them. The host fills a table and registers it with
// KLN3_register_frustum_functions; a null entry that has a default gets
// the default (noted in the journal), any other null entry is reported to
// the host's debug callbacks when the solver needs it.
//
// Points and vectors are three doubles (x, y, z). A transform is a 4 by 4
// row-major matrix: the rotation in the upper-left 3 by 3 block, the
// translation in the first three rows of the last column, the last row
// 0 0 0 1. An argument the host fills is marked "out".

#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

class KLN3_dimension_system;
class KLN3_int_task_manager;

// The main table, 92 entries in this order.
struct KLN3_frustum_functions {
    KLN3_g_type (*g_identify)(KLN3_application_geometry* geometry);
    void (*point_point)(double* point, KLN3_application_geometry* geometry);
    void (*line_point)(double* point, KLN3_application_geometry* geometry);
    void (*line_direction)(double* vector, KLN3_application_geometry* geometry);
    void (*circle_center)(double* point, KLN3_application_geometry* geometry);
    void (*circle_axis)(double* vector, KLN3_application_geometry* geometry);
    double (*circle_radius)(KLN3_application_geometry* geometry);
    void (*plane_normal)(double* vector, KLN3_application_geometry* geometry);
    void (*plane_point)(double* point, KLN3_application_geometry* geometry);
    void (*cylinder_center)(double* point, KLN3_application_geometry* geometry);
    void (*cylinder_axis)(double* vector, KLN3_application_geometry* geometry);
    double (*cylinder_radius)(KLN3_application_geometry* geometry);
    void (*sphere_center)(double* point, KLN3_application_geometry* geometry);
    double (*sphere_radius)(KLN3_application_geometry* geometry);
    void (*cone_data)(KLN3_application_geometry* geometry, double* centre, double* axis, double* radius,
                      double* sin_half_angle, double* cos_half_angle);
    void (*torus_data)(KLN3_application_geometry* geometry, double* centre, double* axis, double* major_radius,
                       double* minor_radius, KLN3_torus_type* type);
    void (*ellipse_data)(KLN3_application_geometry* geometry, double* centre, double* major_axis,
                         double* minor_axis, double* major_radius, double* minor_radius);
    void (*pattern_data)(KLN3_application_geometry* geometry, double* value, double* direction, double* point);
    KLN3_dof (*dof_of_set)(KLN3_application_geometry* geometry);
    KLN3_d_type (*dimension_type)(KLN3_application_dimension* dimension);
    double (*dimension_value)(KLN3_application_dimension* dimension);
    void (*pattern_new_value)(double value, KLN3_application_geometry* geometry);
    void (*pattern_multipliers)(KLN3_application_dimension* dimension, int count, double* multipliers);
    void (*dimension_bounds)(KLN3_application_dimension* dimension, int* has_minimum, double* minimum,
                             int* has_maximum, double* maximum);
    KLN3_g_node* (*angle_axis)(KLN3_application_dimension* dimension);
    KLN3_alignment (*dimension_align)(KLN3_application_dimension* dimension);
    KLN3_tan_alignment (*tangent_alignment)(KLN3_application_dimension* dimension);
    KLN3_half_space (*dimension_half_space)(KLN3_application_dimension* dimension,
                                            KLN3_application_geometry* geometry);
    KLN3_surface_orientation (*dimension_surface_orientation)(KLN3_application_dimension* dimension);
    KLN3_d_type (*equal_radius_type)(KLN3_application_dimension* dimension, KLN3_application_geometry* geometry);
    void (*d_status)(KLN3_d_node_status first, KLN3_d_node_status second, KLN3_application_dimension* dimension);
    KLN3_constrained_component (*dimension_to_component)(KLN3_application_dimension* dimension,
                                                         KLN3_application_geometry* geometry);
    KLN3_help_points (*dimension_point)(double* point, KLN3_application_dimension* dimension,
                                        KLN3_application_geometry* geometry);
    void (*dimension_point_update)(const double* point, KLN3_application_dimension* dimension,
                                   KLN3_application_geometry* geometry);
    double (*dimension_parameter)(KLN3_application_dimension* dimension, KLN3_application_geometry* geometry);
    void (*dimension_parameter_update)(double parameter, KLN3_application_dimension* dimension,
                                       KLN3_application_geometry* geometry);
    void (*dimension_parameters)(double* first, double* second, KLN3_application_dimension* dimension,
                                 KLN3_application_geometry* geometry);
    void (*dimension_parameters_update)(double first, double second, KLN3_application_dimension* dimension,
                                        KLN3_application_geometry* geometry);
    KLN3_ellipse_parameter (*ellipse_dimension_parameter)(KLN3_application_dimension* dimension,
                                                          KLN3_application_geometry* geometry, double* parameter);
    KLN3_d_rigidity (*dimension_rigid)(KLN3_application_dimension* dimension);
    KLN3_directed_type (*directed_distance)(KLN3_application_dimension* dimension, double* direction,
                                            KLN3_g_node** node);
    void (*d_satisfied_status)(KLN3_satisfied_status status, KLN3_application_dimension* dimension);
    void (*e_satisfied_status)(KLN3_satisfied_status status, KLN3_application_equation* equation);
    void (*r_satisfied_status)(KLN3_satisfied_status status, KLN3_application_dimension* dimension);
    void (*transform)(const double (*transform)[4], KLN3_application_geometry* geometry);
    void (*set_radius)(double radius, KLN3_application_geometry* geometry);
    void (*set_minor_radius)(double radius, KLN3_application_geometry* geometry);
    void (*set_half_angle)(double angle, KLN3_application_geometry* geometry);
    void (*g_status)(KLN3_g_node_status first, KLN3_g_node_status second, KLN3_application_geometry* geometry);
    void (*p_status)(KLN3_g_node_status first, KLN3_g_node_status second, void* parameter);
    void (*new_underdefined_status)(int first, int second, KLN3_application_geometry* geometry);
    KLN3_parametric_type (*sweep_limits)(double* low, double* high, KLN3_application_geometry* geometry);
    void (*sweep_evaluator)(double* point, double* first, double* second, KLN3_application_geometry* geometry,
                            double t);
    void (*sweep_direction)(double* vector, KLN3_application_geometry* geometry);
    int (*sweep_n_discons)(KLN3_application_geometry* geometry);
    void (*sweep_discon_values)(KLN3_application_geometry* geometry, double* values);
    void (*sweep_discon_data)(double* point, double* first, double* second, KLN3_application_geometry* geometry,
                              int index, double t, KLN3_discontinuity_side side);
    KLN3_parametric_type (*spin_limits)(double* low, double* high, KLN3_application_geometry* geometry);
    void (*spin_evaluator)(double* point, double* first, double* second, KLN3_application_geometry* geometry,
                           double t);
    void (*spin_axis)(double* point, double* vector, KLN3_application_geometry* geometry);
    KLN3_parametric_type (*parametric_curve_limits)(double* low, double* high, KLN3_application_geometry* geometry);
    void (*parametric_curve_evaluator)(double* point, double* first, double* second,
                                       KLN3_application_geometry* geometry, double t);
    int (*pcurve_n_discons)(KLN3_application_geometry* geometry);
    void (*pcurve_discon_values)(KLN3_application_geometry* geometry, double* values);
    void (*pcurve_discon_data)(double* point, double* first, double* second, KLN3_application_geometry* geometry,
                               int index, double t, KLN3_discontinuity_side side);
    // The plane point and normal come in as (0, 0, 0) and (0, 0, 1).
    KLN3_pcurve_type (*parametric_curve_planar)(double* plane_point, double* plane_normal,
                                                KLN3_application_geometry* geometry);
    void (*parametric_surface_limits)(KLN3_parametric_type* u_type, double* u_low, double* u_high,
                                      KLN3_parametric_type* v_type, double* v_low, double* v_high,
                                      KLN3_application_geometry* geometry);
    // Outputs (any may be null): point, first derivatives in u and v, second
    // derivatives uu, uv, vv.
    void (*parametric_surface_evaluator)(double* point, double* qu, double* qv, double* quu, double* quv,
                                         double* qvv, KLN3_application_geometry* geometry, double u, double v);
    void (*psurf_n_discons)(KLN3_application_geometry* geometry, int* u_count, int* v_count);
    void (*psurf_discon_values)(KLN3_application_geometry* geometry, double* u_values, double* v_values);
    void (*psurf_discon_data)(double* point, double* qu, double* qv, double* quu, double* quv, double* qvv,
                              KLN3_application_geometry* geometry, int u_index, int v_index, double u, double v,
                              KLN3_discontinuity_side u_side, KLN3_discontinuity_side v_side);
    void (*spline_changed)(KLN3_application_geometry* geometry);
    void (*spline_status)(KLN3_application_geometry* geometry);
    void (*spline_update)(KLN3_application_geometry* geometry, unsigned int mask);
    double (*equation_constant_value)(KLN3_application_equation* equation);
    double (*equation_coefficient_value)(KLN3_application_equation* equation, KLN3_application_variable* variable,
                                         void* coefficient);
    double (*variable_start_value)(KLN3_application_variable* variable);
    void (*variable_new_value)(double value, KLN3_application_variable* variable);
    KLN3_variable_angle_return (*variable_angle_value)(KLN3_application_variable* variable, double* value);
    void (*e_status)(KLN3_d_node_status first, KLN3_d_node_status second, KLN3_application_equation* equation);
    void (*v_status)(KLN3_g_node_status first, KLN3_g_node_status second, KLN3_application_variable* variable);
    ::equation_type (*equation_type)(KLN3_application_equation* equation);
    KLN3_equation_status (*equation_derivative_value)(KLN3_application_equation* equation,
                                                      KLN3_application_variable* variable, void* coefficient,
                                                      double* value);
    KLN3_equation_status (*equation_residual)(KLN3_application_equation* equation, double* value);
    void (*erased_node)(KLN3_node_type type, void* node, void* application);
    void (*parametric_regenerate)(KLN3_application_geometry* geometry);
    void (*integration_debug_message)(KLN3_application* application, KLN3_debug_message_type type,
                                      const char* text, const char* text2);
    KLN3_abort_response (*abort_continue)(KLN3_application* application, KLN3_abort_code code);
    KLN3_abort_response (*abort_stop)(KLN3_application* application, KLN3_abort_code code);
    KLN3_abort_response (*abort_kln)(KLN3_abort_code code);
    void (*debug_message)(KLN3_debug_message_type type, const char* text, const char* text2);
    // Offers count tasks to the host, which runs each through
    // KLN3_run_single_task (from any of its threads) before it returns.
    KLN3_f_outcome (*run_multiple_tasks)(KLN3_dimension_system* system, int count, KLN3_int_task_manager* tasks);
};

// The extension table, 8 entries in this order.
struct KLN3_zft_frustum_functions {
    void (*relative_transform_transform)(double (*transform)[4], KLN3_application_geometry* geometry);
    int (*pattern_multiplier)(KLN3_application_dimension* dimension, KLN3_application_geometry* first,
                              KLN3_application_geometry* second);
    int (*relative_transform_defining)(KLN3_application_dimension* dimension);
    int (*pattern_start_value)(double* value, KLN3_application_geometry* geometry);
    void (*pattern_new_value)(double value, KLN3_application_geometry* geometry);
    double (*equal_distance_start_value)(KLN3_application_geometry* geometry);
    void (*equal_distance_new_value)(double value, KLN3_application_geometry* geometry);
    KLN3_half_space (*dimension_planar_half_space)(KLN3_application_dimension* dimension,
                                                   KLN3_application_geometry* first,
                                                   KLN3_application_geometry* second,
                                                   KLN3_application_geometry* third);
};

// The diagnostic table, 4 entries in this order.
struct KLN3_backdoor_frustum_functions {
    KLN3_abort_response_backdoor (*debug_abort)(KLN3_abort_code_backdoor code, double* value);
    char* (*dynamic_debug_file_name)();
    int (*make_dormant_during_add)(KLN3_node_type type, void* application);
    int (*make_dormant_in_set)(void* application);
};

// The application pointer of the system whose callback is running (null
// between callbacks); one for the whole process.
extern "C" KLN3_API void* KLN3_application_pointer;

#endif
