#ifndef TESTS_KLN3_NULL_FRUSTUM_H
#define TESTS_KLN3_NULL_FRUSTUM_H

// A callback table object that answers every question with nothing (null,
// zero, the first enumeration value) and records nothing: the base of test
// doubles that override only the callbacks their test is about.

#include "kln3/api/base_frustum.h"

class null_frustum : public KLN3_base_frustum {
public:
    KLN3_abort_response abort_continue(KLN3_application*, KLN3_abort_code) override { return KLN3_ABORT_LATER; }
    KLN3_abort_response abort_stop(KLN3_application*, KLN3_abort_code) override { return KLN3_ABORT_LATER; }
    KLN3_abort_response_backdoor debug_abort(KLN3_abort_code_backdoor, double*) override
    {
        return KLN3_abort_response_backdoor{};
    }
    KLN3_abort_response abort_kln(KLN3_abort_code) override { return KLN3_ABORT_LATER; }

    KLN3_geometry_type g_identify(KLN3_application_geometry* /*geometry*/) override { return KLN3_GT_UNKNOWN; }
    void point_data(KLN3_vec_3d* /*point*/, KLN3_application_geometry* /*geometry*/) override {}
    void line_data(KLN3_ray_3d* /*line*/, KLN3_application_geometry* /*geometry*/) override {}
    void circle_data(KLN3_cir_3d* /*circle*/, KLN3_application_geometry* /*geometry*/) override {}
    void plane_data(KLN3_pla_3d* /*plane*/, KLN3_application_geometry* /*geometry*/) override {}
    void cylinder_data(KLN3_cyl_3d* /*cylinder*/, KLN3_application_geometry* /*geometry*/) override {}
    void sphere_data(KLN3_sph_3d* /*sphere*/, KLN3_application_geometry* /*geometry*/) override {}
    void cone_data(KLN3_con_3d* /*cone*/, KLN3_application_geometry* /*geometry*/) override {}
    void torus_data(KLN3_tor_3d* /*torus*/, KLN3_application_geometry* /*geometry*/) override {}
    void ellipse_data(KLN3_ell_3d* /*ellipse*/, KLN3_application_geometry* /*geometry*/) override {}
    void pattern_data(double* /*value*/, KLN3_ray_3d* /*ray*/, KLN3_application_geometry* /*geometry*/) override {}
    void pattern_multipliers(KLN3_application_dimension* /*dimension*/, int /*count*/, double* /*multipliers*/) override {}
    void pattern_new_value(double /*value*/, KLN3_application_geometry* /*geometry*/) override {}
    void parametric_curve_data(KLN3_parametric_type* /*type*/, double* /*low*/, double* /*high*/, KLN3_pcurve_type* /*planarity*/, KLN3_pla_3d* /*plane*/, KLN3_application_geometry* /*geometry*/) override {}
    void parametric_curve_evaluator(KLN3_vec_3d* /*point*/, KLN3_vec_3d* /*first*/, KLN3_vec_3d* /*second*/, KLN3_application_geometry* /*geometry*/, double /*t*/) override {}
    int parametric_curve_n_discons(KLN3_application_geometry* /*geometry*/) override { return 0; }
    void parametric_curve_discon_values(KLN3_application_geometry* /*geometry*/, double* /*values*/, int /*count*/) override {}
    void parametric_curve_discon_data(KLN3_vec_3d* /*point*/, KLN3_vec_3d* /*first*/, KLN3_vec_3d* /*second*/, KLN3_application_geometry* /*geometry*/, int /*index*/, double /*t*/, KLN3_discontinuity_side /*side*/) override {}
    void sweep_data(KLN3_parametric_type* /*type*/, double* /*low*/, double* /*high*/, KLN3_dir_3d* /*direction*/, KLN3_application_geometry* /*geometry*/) override {}
    void sweep_evaluator(KLN3_vec_3d* /*point*/, KLN3_vec_3d* /*first*/, KLN3_vec_3d* /*second*/, KLN3_application_geometry* /*geometry*/, double /*t*/) override {}
    int sweep_n_discons(KLN3_application_geometry* /*geometry*/) override { return 0; }
    void sweep_discon_values(double* /*values*/, KLN3_application_geometry* /*geometry*/, int /*count*/) override {}
    void sweep_discon_data(KLN3_vec_3d* /*point*/, KLN3_vec_3d* /*first*/, KLN3_vec_3d* /*second*/, KLN3_application_geometry* /*geometry*/, int /*index*/, double /*t*/, KLN3_discontinuity_side /*side*/) override {}
    void spin_data(KLN3_parametric_type* /*type*/, double* /*low*/, double* /*high*/, KLN3_vec_3d* /*axis_point*/, KLN3_dir_3d* /*axis_direction*/, KLN3_application_geometry* /*geometry*/) override {}
    void spin_evaluator(KLN3_vec_3d* /*point*/, KLN3_vec_3d* /*first*/, KLN3_vec_3d* /*second*/, KLN3_application_geometry* /*geometry*/, double /*t*/) override {}
    KLN3_parametric_type spin_limits(double* /*low*/, double* /*high*/, KLN3_application_geometry* /*geometry*/) override { return KLN3_parametric_type{}; }
    void para_surface_limits(KLN3_parametric_type* /*u_type*/, double* /*u_low*/, double* /*u_high*/, KLN3_parametric_type* /*v_type*/, double* /*v_low*/, double* /*v_high*/, KLN3_application_geometry* /*geometry*/) override {}
    void para_surface_evaluator(KLN3_vec_3d* /*point*/, KLN3_vec_3d* /*qu*/, KLN3_vec_3d* /*qv*/, KLN3_vec_3d* /*quu*/, KLN3_vec_3d* /*quv*/, KLN3_vec_3d* /*qvv*/, KLN3_application_geometry* /*geometry*/, double /*u*/, double /*v*/) override {}
    void para_surface_n_discons(KLN3_application_geometry* /*geometry*/, int* /*u_count*/, int* /*v_count*/) override {}
    void para_surface_discon_values(double* /*u_values*/, double* /*v_values*/, KLN3_application_geometry* /*geometry*/, int /*u_count*/, int /*v_count*/) override {}
    void para_surface_discon_data(KLN3_vec_3d* /*point*/, KLN3_vec_3d* /*qu*/, KLN3_vec_3d* /*qv*/, KLN3_vec_3d* /*quu*/, KLN3_vec_3d* /*quv*/, KLN3_vec_3d* /*qvv*/, KLN3_application_geometry* /*geometry*/, int /*u_index*/, int /*v_index*/, double /*u*/, double /*v*/, KLN3_discontinuity_side /*u_side*/, KLN3_discontinuity_side /*v_side*/) override {}
    KLN3_dof dof_of_set(KLN3_application_geometry* /*geometry*/) override { return KLN3_dof{}; }
    void parametric_regenerate(KLN3_application_geometry* /*geometry*/) override {}
    void transform(const KLN3_transform_3d& /*transform*/, KLN3_application_geometry* /*geometry*/) override {}
    void set_radius(double /*radius*/, KLN3_application_geometry* /*geometry*/) override {}
    void set_minor_radius(double /*radius*/, KLN3_application_geometry* /*geometry*/) override {}
    void set_half_angle(double /*angle*/, KLN3_application_geometry* /*geometry*/) override {}
    void spline_changed(KLN3_application_geometry* /*geometry*/) override {}
    void spline_status(KLN3_application_geometry* /*geometry*/) override {}
    void spline_update(KLN3_application_geometry* /*geometry*/, unsigned int /*mask*/) override {}
    ::dimension_type dimension_type(KLN3_application_dimension* /*dimension*/) override { return ::dimension_type{}; }
    double dimension_value(KLN3_application_dimension* /*dimension*/) override { return 0.0; }
    KLN3_d_rigidity dimension_rigid(KLN3_application_dimension* /*dimension*/) override { return KLN3_d_rigidity{}; }
    KLN3_directed_type directed_distance(KLN3_application_dimension* /*dimension*/, KLN3_dir_3d* /*direction*/, KLN3_g_node** /*node*/) override { return KLN3_directed_type{}; }
    KLN3_alignment dimension_align(KLN3_application_dimension* /*dimension*/) override { return KLN3_alignment{}; }
    KLN3_tan_alignment tangent_alignment(KLN3_application_dimension* /*dimension*/) override { return KLN3_tan_alignment{}; }
    KLN3_half_space dimension_half_space(KLN3_application_dimension* /*dimension*/, KLN3_application_geometry* /*geometry*/) override { return KLN3_half_space{}; }
    KLN3_half_space dimension_planar_half_space(KLN3_application_dimension* /*dimension*/, KLN3_application_geometry* /*first*/, KLN3_application_geometry* /*second*/, KLN3_application_geometry* /*third*/) override { return KLN3_half_space{}; }
    KLN3_surface_orientation dimension_surface_orientation(KLN3_application_dimension* /*dimension*/) override { return KLN3_surface_orientation{}; }
    KLN3_constrained_component dimension_to_component(KLN3_application_dimension* /*dimension*/, KLN3_application_geometry* /*geometry*/) override { return KLN3_constrained_component{}; }
    KLN3_help_points dimension_point(KLN3_vec_3d* /*point*/, KLN3_application_dimension* /*dimension*/, KLN3_application_geometry* /*geometry*/) override { return KLN3_help_points{}; }
    void dimension_point_update(const KLN3_vec_3d& /*point*/, KLN3_application_dimension* /*dimension*/, KLN3_application_geometry* /*geometry*/) override {}
    KLN3_g_node* angle_axis(KLN3_application_dimension* /*dimension*/) override { return nullptr; }
    double dimension_parameter(KLN3_application_dimension* /*dimension*/, KLN3_application_geometry* /*geometry*/) override { return 0.0; }
    void dimension_parameter_update(double /*parameter*/, KLN3_application_dimension* /*dimension*/, KLN3_application_geometry* /*geometry*/) override {}
    void dimension_parameters(double* /*first*/, double* /*second*/, KLN3_application_dimension* /*dimension*/, KLN3_application_geometry* /*geometry*/) override {}
    void dimension_parameters_update(double /*first*/, double /*second*/, KLN3_application_dimension* /*dimension*/, KLN3_application_geometry* /*geometry*/) override {}
    KLN3_ellipse_parameter ellipse_dimension_parameter(KLN3_application_dimension* /*dimension*/, KLN3_application_geometry* /*geometry*/, double* /*parameter*/) override { return KLN3_ellipse_parameter{}; }
    void dimension_bounds(KLN3_application_dimension* /*dimension*/, bool* /*has_minimum*/, double* /*minimum*/, bool* /*has_maximum*/, double* /*maximum*/, bool /*unused*/) override {}
    KLN3_d_type equal_radius_type(KLN3_application_dimension* /*dimension*/, KLN3_application_geometry* /*geometry*/) override { return KLN3_d_type{}; }
    void variable_new_value(double /*value*/, KLN3_application_variable* /*variable*/) override {}
    double variable_start_value(KLN3_application_variable* /*variable*/) override { return 0.0; }
    KLN3_variable_angle_return variable_angle_value(KLN3_application_variable* /*variable*/, double* /*value*/) override { return KLN3_variable_angle_return{}; }
    double equation_constant_value(KLN3_application_equation* /*equation*/) override { return 0.0; }
    double equation_coefficient_value(KLN3_application_equation* /*equation*/, KLN3_application_variable* /*variable*/, void* /*coefficient*/) override { return 0.0; }
    void e_status(KLN3_d_node_status /*first*/, KLN3_d_node_status /*second*/, KLN3_application_equation* /*equation*/) override {}
    ::equation_type equation_type(KLN3_application_equation* /*equation*/) override { return ::equation_type{}; }
    KLN3_equation_status equation_derivative_value(KLN3_application_equation* /*equation*/, KLN3_application_variable* /*variable*/, void* /*coefficient*/, double* /*value*/) override { return KLN3_equation_status{}; }
    KLN3_equation_status equation_residual(KLN3_application_equation* /*equation*/, double* /*value*/) override { return KLN3_equation_status{}; }
    void g_status(KLN3_g_node_status /*first*/, KLN3_g_node_status /*second*/, KLN3_application_geometry* /*geometry*/) override {}
    void d_status(KLN3_d_node_status /*first*/, KLN3_d_node_status /*second*/, KLN3_application_dimension* /*dimension*/) override {}
    void v_status(KLN3_g_node_status /*first*/, KLN3_g_node_status /*second*/, KLN3_application_variable* /*variable*/) override {}
    void p_status(KLN3_g_node_status /*first*/, KLN3_g_node_status /*second*/, void* /*parameter*/) override {}
    void d_satisfied_status(KLN3_satisfied_status /*status*/, KLN3_application_dimension* /*dimension*/) override {}
    void e_satisfied_status(KLN3_satisfied_status /*status*/, KLN3_application_equation* /*equation*/) override {}
    void r_satisfied_status(KLN3_satisfied_status /*status*/, KLN3_application_dimension* /*dimension*/) override {}
    void new_underdefined_status(int /*first*/, int /*second*/, KLN3_application_geometry* /*geometry*/) override {}
    void relative_transform_transform(KLN3_transform_3d& /*transform*/, KLN3_application_geometry* /*geometry*/) override {}
    int pattern_multiplier(KLN3_application_dimension* /*dimension*/, KLN3_application_geometry* /*first*/, KLN3_application_geometry* /*second*/) override { return 0; }
    int relative_transform_defining(KLN3_application_dimension* /*dimension*/) override { return 0; }
    void zft_pattern_new_value(double /*value*/, KLN3_application_geometry* /*geometry*/) override {}
    int pattern_start_value(double* /*value*/, KLN3_application_geometry* /*geometry*/) override { return 0; }
    double equal_distance_start_value(KLN3_application_geometry* /*geometry*/) override { return 0.0; }
    void equal_distance_new_value(double /*value*/, KLN3_application_geometry* /*geometry*/) override {}
    void erased_node(KLN3_node_type /*type*/, void* /*node*/, void* /*application*/) override {}
    KLN3_f_outcome run_multiple_tasks(int /*count*/, KLN3_int_task_manager* /*tasks*/) override { return KLN3_f_outcome{}; }
    void integration_debug_message(KLN3_application* /*application*/, KLN3_debug_message_type /*type*/, const char* /*text*/, const char* /*text2*/) override {}
    char* dynamic_debug_file_name() override { return nullptr; }
    int make_dormant_during_add(KLN3_node_type /*type*/, void* /*application*/) override { return 0; }
    int make_dormant_in_set(void* /*application*/) override { return 0; }
    void debug_message(KLN3_debug_message_type /*type*/, const char* /*text*/, const char* /*text2*/) override {}
};

#endif
