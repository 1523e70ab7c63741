#ifndef KLN3_API_APPLICATION_FRUSTUM_H
#define KLN3_API_APPLICATION_FRUSTUM_H

// The system's own callback table object: a copy of the host's three
// tables, with a default function in place of every optional entry the host
// left empty, and one journalled wrapper per callback. Each wrapper records
// the call as a journal record of its own, nested in the public call that
// caused it and numbered from the same counter; publishes the system's
// application pointer in KLN3_application_pointer while the host function
// runs; notes a default answer; reports a missing host function to the
// host's debug callbacks; and converts between the solver's types and the
// host's plain arrays.

#include "kln3/api/base_frustum.h"
#include "kln3/base/globals.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_frustum.h"

class KLN3_journalling;

class KLN3_API KLN3_application_frustum : public KLN3_base_frustum, public KLN3_G3_GLOBALS_ACCESSOR {
public:
    // Every entry as if the host had registered tables of null pointers.
    explicit KLN3_application_frustum(KLN3_g3_globals& globals);
    KLN3_application_frustum(const KLN3_application_frustum&) = delete;
    KLN3_application_frustum& operator=(const KLN3_application_frustum&) = delete;

    KLN3_abort_response abort_continue(KLN3_application* application, KLN3_abort_code code) override;
    KLN3_abort_response abort_stop(KLN3_application* application, KLN3_abort_code code) override;
    KLN3_abort_response_backdoor debug_abort(KLN3_abort_code_backdoor code, double* value) override;
    KLN3_abort_response abort_kln(KLN3_abort_code code) override;
    ~KLN3_application_frustum() override;
    KLN3_geometry_type g_identify(KLN3_application_geometry* geometry) override;
    void point_data(KLN3_vec_3d* point, KLN3_application_geometry* geometry) override;
    void line_data(KLN3_ray_3d* line, KLN3_application_geometry* geometry) override;
    void circle_data(KLN3_cir_3d* circle, KLN3_application_geometry* geometry) override;
    void plane_data(KLN3_pla_3d* plane, KLN3_application_geometry* geometry) override;
    void cylinder_data(KLN3_cyl_3d* cylinder, KLN3_application_geometry* geometry) override;
    void sphere_data(KLN3_sph_3d* sphere, KLN3_application_geometry* geometry) override;
    void cone_data(KLN3_con_3d* cone, KLN3_application_geometry* geometry) override;
    void torus_data(KLN3_tor_3d* torus, KLN3_application_geometry* geometry) override;
    void ellipse_data(KLN3_ell_3d* ellipse, KLN3_application_geometry* geometry) override;
    void pattern_data(double* value, KLN3_ray_3d* ray, KLN3_application_geometry* geometry) override;
    void pattern_multipliers(KLN3_application_dimension* dimension, int count, double* multipliers) override;
    void pattern_new_value(double value, KLN3_application_geometry* geometry) override;
    void parametric_curve_data(KLN3_parametric_type* type, double* low, double* high, KLN3_pcurve_type* planarity, KLN3_pla_3d* plane, KLN3_application_geometry* geometry) override;
    void parametric_curve_evaluator(KLN3_vec_3d* point, KLN3_vec_3d* first, KLN3_vec_3d* second, KLN3_application_geometry* geometry, double t) override;
    int parametric_curve_n_discons(KLN3_application_geometry* geometry) override;
    void parametric_curve_discon_values(KLN3_application_geometry* geometry, double* values, int count) override;
    void parametric_curve_discon_data(KLN3_vec_3d* point, KLN3_vec_3d* first, KLN3_vec_3d* second, KLN3_application_geometry* geometry, int index, double t, KLN3_discontinuity_side side) override;
    void sweep_data(KLN3_parametric_type* type, double* low, double* high, KLN3_dir_3d* direction, KLN3_application_geometry* geometry) override;
    void sweep_evaluator(KLN3_vec_3d* point, KLN3_vec_3d* first, KLN3_vec_3d* second, KLN3_application_geometry* geometry, double t) override;
    int sweep_n_discons(KLN3_application_geometry* geometry) override;
    void sweep_discon_values(double* values, KLN3_application_geometry* geometry, int count) override;
    void sweep_discon_data(KLN3_vec_3d* point, KLN3_vec_3d* first, KLN3_vec_3d* second, KLN3_application_geometry* geometry, int index, double t, KLN3_discontinuity_side side) override;
    void spin_data(KLN3_parametric_type* type, double* low, double* high, KLN3_vec_3d* axis_point, KLN3_dir_3d* axis_direction, KLN3_application_geometry* geometry) override;
    void spin_evaluator(KLN3_vec_3d* point, KLN3_vec_3d* first, KLN3_vec_3d* second, KLN3_application_geometry* geometry, double t) override;
    KLN3_parametric_type spin_limits(double* low, double* high, KLN3_application_geometry* geometry) override;
    void para_surface_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high, KLN3_parametric_type* v_type, double* v_low, double* v_high, KLN3_application_geometry* geometry) override;
    void para_surface_evaluator(KLN3_vec_3d* point, KLN3_vec_3d* qu, KLN3_vec_3d* qv, KLN3_vec_3d* quu, KLN3_vec_3d* quv, KLN3_vec_3d* qvv, KLN3_application_geometry* geometry, double u, double v) override;
    void para_surface_n_discons(KLN3_application_geometry* geometry, int* u_count, int* v_count) override;
    void para_surface_discon_values(double* u_values, double* v_values, KLN3_application_geometry* geometry, int u_count, int v_count) override;
    void para_surface_discon_data(KLN3_vec_3d* point, KLN3_vec_3d* qu, KLN3_vec_3d* qv, KLN3_vec_3d* quu, KLN3_vec_3d* quv, KLN3_vec_3d* qvv, KLN3_application_geometry* geometry, int u_index, int v_index, double u, double v, KLN3_discontinuity_side u_side, KLN3_discontinuity_side v_side) override;
    KLN3_dof dof_of_set(KLN3_application_geometry* geometry) override;
    void parametric_regenerate(KLN3_application_geometry* geometry) override;
    void transform(const KLN3_transform_3d& transform, KLN3_application_geometry* geometry) override;
    void set_radius(double radius, KLN3_application_geometry* geometry) override;
    void set_minor_radius(double radius, KLN3_application_geometry* geometry) override;
    void set_half_angle(double angle, KLN3_application_geometry* geometry) override;
    void spline_changed(KLN3_application_geometry* geometry) override;
    void spline_status(KLN3_application_geometry* geometry) override;
    void spline_update(KLN3_application_geometry* geometry, unsigned int mask) override;
    ::dimension_type dimension_type(KLN3_application_dimension* dimension) override;
    double dimension_value(KLN3_application_dimension* dimension) override;
    KLN3_d_rigidity dimension_rigid(KLN3_application_dimension* dimension) override;
    KLN3_directed_type directed_distance(KLN3_application_dimension* dimension, KLN3_dir_3d* direction, KLN3_g_node** node) override;
    KLN3_alignment dimension_align(KLN3_application_dimension* dimension) override;
    KLN3_tan_alignment tangent_alignment(KLN3_application_dimension* dimension) override;
    KLN3_half_space dimension_half_space(KLN3_application_dimension* dimension, KLN3_application_geometry* geometry) override;
    KLN3_half_space dimension_planar_half_space(KLN3_application_dimension* dimension, KLN3_application_geometry* first, KLN3_application_geometry* second, KLN3_application_geometry* third) override;
    KLN3_surface_orientation dimension_surface_orientation(KLN3_application_dimension* dimension) override;
    KLN3_constrained_component dimension_to_component(KLN3_application_dimension* dimension, KLN3_application_geometry* geometry) override;
    KLN3_help_points dimension_point(KLN3_vec_3d* point, KLN3_application_dimension* dimension, KLN3_application_geometry* geometry) override;
    void dimension_point_update(const KLN3_vec_3d& point, KLN3_application_dimension* dimension, KLN3_application_geometry* geometry) override;
    KLN3_g_node* angle_axis(KLN3_application_dimension* dimension) override;
    double dimension_parameter(KLN3_application_dimension* dimension, KLN3_application_geometry* geometry) override;
    void dimension_parameter_update(double parameter, KLN3_application_dimension* dimension, KLN3_application_geometry* geometry) override;
    void dimension_parameters(double* first, double* second, KLN3_application_dimension* dimension, KLN3_application_geometry* geometry) override;
    void dimension_parameters_update(double first, double second, KLN3_application_dimension* dimension, KLN3_application_geometry* geometry) override;
    KLN3_ellipse_parameter ellipse_dimension_parameter(KLN3_application_dimension* dimension, KLN3_application_geometry* geometry, double* parameter) override;
    void dimension_bounds(KLN3_application_dimension* dimension, bool* has_minimum, double* minimum, bool* has_maximum, double* maximum, bool unused) override;
    KLN3_d_type equal_radius_type(KLN3_application_dimension* dimension, KLN3_application_geometry* geometry) override;
    void variable_new_value(double value, KLN3_application_variable* variable) override;
    double variable_start_value(KLN3_application_variable* variable) override;
    KLN3_variable_angle_return variable_angle_value(KLN3_application_variable* variable, double* value) override;
    double equation_constant_value(KLN3_application_equation* equation) override;
    double equation_coefficient_value(KLN3_application_equation* equation, KLN3_application_variable* variable, void* coefficient) override;
    void e_status(KLN3_d_node_status first, KLN3_d_node_status second, KLN3_application_equation* equation) override;
    ::equation_type equation_type(KLN3_application_equation* equation) override;
    KLN3_equation_status equation_derivative_value(KLN3_application_equation* equation, KLN3_application_variable* variable, void* coefficient, double* value) override;
    KLN3_equation_status equation_residual(KLN3_application_equation* equation, double* value) override;
    void g_status(KLN3_g_node_status first, KLN3_g_node_status second, KLN3_application_geometry* geometry) override;
    void d_status(KLN3_d_node_status first, KLN3_d_node_status second, KLN3_application_dimension* dimension) override;
    void v_status(KLN3_g_node_status first, KLN3_g_node_status second, KLN3_application_variable* variable) override;
    void p_status(KLN3_g_node_status first, KLN3_g_node_status second, void* parameter) override;
    void d_satisfied_status(KLN3_satisfied_status status, KLN3_application_dimension* dimension) override;
    void e_satisfied_status(KLN3_satisfied_status status, KLN3_application_equation* equation) override;
    void r_satisfied_status(KLN3_satisfied_status status, KLN3_application_dimension* dimension) override;
    void new_underdefined_status(int first, int second, KLN3_application_geometry* geometry) override;
    void relative_transform_transform(KLN3_transform_3d& transform, KLN3_application_geometry* geometry) override;
    int pattern_multiplier(KLN3_application_dimension* dimension, KLN3_application_geometry* first, KLN3_application_geometry* second) override;
    int relative_transform_defining(KLN3_application_dimension* dimension) override;
    void zft_pattern_new_value(double value, KLN3_application_geometry* geometry) override;
    int pattern_start_value(double* value, KLN3_application_geometry* geometry) override;
    double equal_distance_start_value(KLN3_application_geometry* geometry) override;
    void equal_distance_new_value(double value, KLN3_application_geometry* geometry) override;
    void erased_node(KLN3_node_type type, void* node, void* application) override;
    KLN3_f_outcome run_multiple_tasks(int count, KLN3_int_task_manager* tasks) override;
    void integration_debug_message(KLN3_application* application, KLN3_debug_message_type type, const char* text, const char* text2) override;
    char* dynamic_debug_file_name() override;
    int make_dormant_during_add(KLN3_node_type type, void* application) override;
    int make_dormant_in_set(void* application) override;
    void debug_message(KLN3_debug_message_type type, const char* text, const char* text2) override;

    // Registration: each replaces every entry of its table (defaults for
    // the empty optional ones); the host's table need not outlive the call.
    // A null table counts as a table of null entries.
    void set_functions(const KLN3_frustum_functions* functions);
    void set_zft_functions(const KLN3_zft_frustum_functions* functions);
    void set_backdoor_functions(KLN3_backdoor_frustum_functions* functions);
    // The registered entries, null where a default stands (for the
    // extension table, only its last entry is so reported).
    void enquire_functions(KLN3_frustum_functions* functions) const;
    void enquire_zft_functions(KLN3_zft_frustum_functions* functions) const;

    // The names of the records: index 0 is the report text of a missing
    // function, then the main table, the extension and the diagnostic
    // table in member order.
    static constexpr int n_record_names = 105;
    static const char* const record_names[n_record_names];

private:
    // The pieces the composed data operations ask for, one host call each.
    // Those that fill a vector answer whether the host gave it (the vector
    // is left alone when the host function is missing).
    bool circle_center(KLN3_vec_3d* centre, KLN3_application_geometry* geometry);
    bool circle_axis(KLN3_vec_3d* axis, KLN3_application_geometry* geometry);
    double circle_radius(KLN3_application_geometry* geometry);
    bool cylinder_center(KLN3_vec_3d* point, KLN3_application_geometry* geometry);
    bool cylinder_axis(KLN3_vec_3d* axis, KLN3_application_geometry* geometry);
    double cylinder_radius(KLN3_application_geometry* geometry);
    bool sphere_center(KLN3_vec_3d* centre, KLN3_application_geometry* geometry);
    double sphere_radius(KLN3_application_geometry* geometry);
    bool line_point(KLN3_vec_3d* point, KLN3_application_geometry* geometry);
    bool line_direction(KLN3_vec_3d* direction, KLN3_application_geometry* geometry);
    bool plane_point(KLN3_vec_3d* point, KLN3_application_geometry* geometry);
    bool plane_normal(KLN3_vec_3d* normal, KLN3_application_geometry* geometry);
    bool cone_data(KLN3_vec_3d* centre, KLN3_vec_3d* axis, double* radius, double* sine, double* cosine,
                   KLN3_application_geometry* geometry);
    bool torus_data(KLN3_vec_3d* centre, KLN3_vec_3d* axis, double* major_radius, double* minor_radius,
                    KLN3_torus_type* type, KLN3_application_geometry* geometry);
    bool ellipse_data(KLN3_vec_3d* centre, KLN3_vec_3d* major_axis, KLN3_vec_3d* minor_axis, double* major_radius,
                      double* minor_radius, KLN3_application_geometry* geometry);
    bool pattern_data(double* value, KLN3_vec_3d* direction, KLN3_vec_3d* point,
                      KLN3_application_geometry* geometry);
    KLN3_parametric_type parametric_curve_limits(double* low, double* high, KLN3_application_geometry* geometry);
    KLN3_pcurve_type parametric_curve_planar(KLN3_pla_3d* plane, KLN3_application_geometry* geometry);
    KLN3_parametric_type sweep_limits(double* low, double* high, KLN3_application_geometry* geometry);
    bool sweep_direction(KLN3_vec_3d* direction, KLN3_application_geometry* geometry);
    bool spin_axis(KLN3_vec_3d* point, KLN3_vec_3d* direction, KLN3_application_geometry* geometry);

    friend class KLN3_frustum_call;

    KLN3_frustum_functions functions_;
    KLN3_zft_frustum_functions zft_functions_;
    KLN3_backdoor_frustum_functions backdoor_functions_;
    bool abort_continue_called_ = false;
};

// Writes the comment "No function registered - using default." into the
// system's journal when host callbacks are journalled.
KLN3_API void KLN3_note_default_callback(KLN3_g3_globals& globals);

// The default of the diagnostic abort callback: 1 for code 1, else 0.
KLN3_API KLN3_abort_response_backdoor KLN3_default_debug_abort(KLN3_abort_code_backdoor code, double* value);
// The default of psurf_n_discons: no discontinuities in u or in v.
KLN3_API void KLN3_default_psurf_n_discons(KLN3_application_geometry* geometry, int* u_count, int* v_count);

// Output enumerations of callbacks by contents: "NULL", or "&" joined to
// the value's name.
KLN3_API KLN3_journalling& contents(KLN3_journalling& r, const KLN3_parametric_type* value);
KLN3_API KLN3_journalling& contents(KLN3_journalling& r, const KLN3_torus_type* value);

#endif
