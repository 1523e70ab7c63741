#ifndef KLN3_API_BASE_FRUSTUM_H
#define KLN3_API_BASE_FRUSTUM_H

// The host callbacks as the solver's code sees them. Every geometry,
// dimension, equation and variable node keeps a pointer to the table object
// that answers for it; the system's own object is the application frustum,
// which holds the host's tables and makes every call through a journalled
// wrapper. The operations are in a fixed order that other libraries derive
// from: the four abort questions, the destructor, then the callbacks.
//
// Only the few operations with a body here have an answer of their own;
// every other operation must be given by a derived table object.

#include "kln3/base/abort_frustum.h"
#include "kln3/geometry/dimension_type.h"
#include "kln3/base/geometry_type.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

class KLN3_application_dimension;
class KLN3_application_equation;
class KLN3_application_geometry;
class KLN3_application_variable;
class KLN3_basic_g_node;
class KLN3_cir_3d;
class KLN3_con_3d;
class KLN3_cyl_3d;
class KLN3_dir_3d;
class KLN3_ell_3d;
class KLN3_g_node;
class KLN3_int_task_manager;
class KLN3_pla_3d;
class KLN3_ray_3d;
class KLN3_sph_3d;
class KLN3_tor_3d;
class KLN3_transform_3d;
class KLN3_vec_3d;

class KLN3_API KLN3_base_frustum : public KLN3_i_abort_frustum {
public:
    KLN3_base_frustum() = default;
    KLN3_base_frustum(const KLN3_base_frustum&) = default;
    KLN3_base_frustum& operator=(const KLN3_base_frustum&) = default;
    virtual ~KLN3_base_frustum();

    // Identification and analytic data.
    virtual KLN3_geometry_type g_identify(KLN3_application_geometry* geometry) = 0;
    virtual void point_data(KLN3_vec_3d* point, KLN3_application_geometry* geometry) = 0;
    virtual void line_data(KLN3_ray_3d* line, KLN3_application_geometry* geometry) = 0;
    virtual void circle_data(KLN3_cir_3d* circle, KLN3_application_geometry* geometry) = 0;
    virtual void plane_data(KLN3_pla_3d* plane, KLN3_application_geometry* geometry) = 0;
    virtual void cylinder_data(KLN3_cyl_3d* cylinder, KLN3_application_geometry* geometry) = 0;
    virtual void sphere_data(KLN3_sph_3d* sphere, KLN3_application_geometry* geometry) = 0;
    virtual void cone_data(KLN3_con_3d* cone, KLN3_application_geometry* geometry) = 0;
    virtual void torus_data(KLN3_tor_3d* torus, KLN3_application_geometry* geometry) = 0;
    virtual void ellipse_data(KLN3_ell_3d* ellipse, KLN3_application_geometry* geometry) = 0;
    virtual void pattern_data(double* value, KLN3_ray_3d* ray, KLN3_application_geometry* geometry) = 0;
    virtual void pattern_multipliers(KLN3_application_dimension* dimension, int count, double* multipliers) = 0;
    virtual void pattern_new_value(double value, KLN3_application_geometry* geometry);

    // Parametric curves, sweeps and spins.
    virtual void parametric_curve_data(KLN3_parametric_type* type, double* low, double* high,
                                       KLN3_pcurve_type* planarity, KLN3_pla_3d* plane,
                                       KLN3_application_geometry* geometry) = 0;
    virtual void parametric_curve_evaluator(KLN3_vec_3d* point, KLN3_vec_3d* first, KLN3_vec_3d* second,
                                            KLN3_application_geometry* geometry, double t) = 0;
    virtual int parametric_curve_n_discons(KLN3_application_geometry* geometry) = 0;
    virtual void parametric_curve_discon_values(KLN3_application_geometry* geometry, double* values, int count) = 0;
    virtual void parametric_curve_discon_data(KLN3_vec_3d* point, KLN3_vec_3d* first, KLN3_vec_3d* second,
                                              KLN3_application_geometry* geometry, int index, double t,
                                              KLN3_discontinuity_side side) = 0;
    virtual void sweep_data(KLN3_parametric_type* type, double* low, double* high, KLN3_dir_3d* direction,
                            KLN3_application_geometry* geometry) = 0;
    virtual void sweep_evaluator(KLN3_vec_3d* point, KLN3_vec_3d* first, KLN3_vec_3d* second,
                                 KLN3_application_geometry* geometry, double t) = 0;
    virtual int sweep_n_discons(KLN3_application_geometry* geometry) = 0;
    virtual void sweep_discon_values(double* values, KLN3_application_geometry* geometry, int count) = 0;
    virtual void sweep_discon_data(KLN3_vec_3d* point, KLN3_vec_3d* first, KLN3_vec_3d* second,
                                   KLN3_application_geometry* geometry, int index, double t,
                                   KLN3_discontinuity_side side) = 0;
    virtual void spin_data(KLN3_parametric_type* type, double* low, double* high, KLN3_vec_3d* axis_point,
                           KLN3_dir_3d* axis_direction, KLN3_application_geometry* geometry) = 0;
    virtual void spin_evaluator(KLN3_vec_3d* point, KLN3_vec_3d* first, KLN3_vec_3d* second,
                                KLN3_application_geometry* geometry, double t) = 0;
    virtual KLN3_parametric_type spin_limits(double* low, double* high, KLN3_application_geometry* geometry) = 0;

    // Parametric surfaces.
    virtual void para_surface_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high,
                                     KLN3_parametric_type* v_type, double* v_low, double* v_high,
                                     KLN3_application_geometry* geometry) = 0;
    virtual void para_surface_evaluator(KLN3_vec_3d* point, KLN3_vec_3d* qu, KLN3_vec_3d* qv, KLN3_vec_3d* quu,
                                        KLN3_vec_3d* quv, KLN3_vec_3d* qvv, KLN3_application_geometry* geometry,
                                        double u, double v) = 0;
    virtual void para_surface_n_discons(KLN3_application_geometry* geometry, int* u_count, int* v_count) = 0;
    virtual void para_surface_discon_values(double* u_values, double* v_values, KLN3_application_geometry* geometry,
                                            int u_count, int v_count) = 0;
    virtual void para_surface_discon_data(KLN3_vec_3d* point, KLN3_vec_3d* qu, KLN3_vec_3d* qv, KLN3_vec_3d* quu,
                                          KLN3_vec_3d* quv, KLN3_vec_3d* qvv, KLN3_application_geometry* geometry,
                                          int u_index, int v_index, double u, double v,
                                          KLN3_discontinuity_side u_side, KLN3_discontinuity_side v_side) = 0;

    // Sets, regeneration and the geometry output of a solve.
    virtual KLN3_dof dof_of_set(KLN3_application_geometry* geometry) = 0;
    virtual void parametric_regenerate(KLN3_application_geometry* geometry) = 0;
    virtual void transform(const KLN3_transform_3d& transform, KLN3_application_geometry* geometry) = 0;
    virtual void set_radius(double radius, KLN3_application_geometry* geometry) = 0;
    virtual void set_minor_radius(double radius, KLN3_application_geometry* geometry) = 0;
    virtual void set_half_angle(double angle, KLN3_application_geometry* geometry) = 0;
    virtual void spline_changed(KLN3_application_geometry* geometry) = 0;
    virtual void spline_status(KLN3_application_geometry* geometry) = 0;
    virtual void spline_update(KLN3_application_geometry* geometry, unsigned int mask) = 0;

    // Dimensions.
    virtual ::dimension_type dimension_type(KLN3_application_dimension* dimension) = 0;
    virtual double dimension_value(KLN3_application_dimension* dimension) = 0;
    virtual KLN3_d_rigidity dimension_rigid(KLN3_application_dimension* dimension) = 0;
    virtual KLN3_directed_type directed_distance(KLN3_application_dimension* dimension, KLN3_dir_3d* direction,
                                                 KLN3_g_node** node) = 0;
    virtual KLN3_alignment dimension_align(KLN3_application_dimension* dimension) = 0;
    virtual KLN3_tan_alignment tangent_alignment(KLN3_application_dimension* dimension) = 0;
    virtual KLN3_half_space dimension_half_space(KLN3_application_dimension* dimension,
                                                 KLN3_application_geometry* geometry) = 0;
    virtual KLN3_half_space dimension_planar_half_space(KLN3_application_dimension* dimension,
                                                        KLN3_application_geometry* first,
                                                        KLN3_application_geometry* second,
                                                        KLN3_application_geometry* third) = 0;
    virtual KLN3_surface_orientation dimension_surface_orientation(KLN3_application_dimension* dimension) = 0;
    virtual KLN3_constrained_component dimension_to_component(KLN3_application_dimension* dimension,
                                                              KLN3_application_geometry* geometry) = 0;
    virtual KLN3_help_points dimension_point(KLN3_vec_3d* point, KLN3_application_dimension* dimension,
                                             KLN3_application_geometry* geometry) = 0;
    virtual void dimension_point_update(const KLN3_vec_3d& point, KLN3_application_dimension* dimension,
                                        KLN3_application_geometry* geometry) = 0;
    virtual KLN3_g_node* angle_axis(KLN3_application_dimension* dimension) = 0;
    virtual double dimension_parameter(KLN3_application_dimension* dimension,
                                       KLN3_application_geometry* geometry) = 0;
    virtual void dimension_parameter_update(double parameter, KLN3_application_dimension* dimension,
                                            KLN3_application_geometry* geometry) = 0;
    virtual void dimension_parameters(double* first, double* second, KLN3_application_dimension* dimension,
                                      KLN3_application_geometry* geometry) = 0;
    virtual void dimension_parameters_update(double first, double second, KLN3_application_dimension* dimension,
                                             KLN3_application_geometry* geometry) = 0;
    virtual KLN3_ellipse_parameter ellipse_dimension_parameter(KLN3_application_dimension* dimension,
                                                               KLN3_application_geometry* geometry,
                                                               double* parameter) = 0;
    // The last argument is not used.
    virtual void dimension_bounds(KLN3_application_dimension* dimension, bool* has_minimum, double* minimum,
                                  bool* has_maximum, double* maximum, bool unused) = 0;
    virtual KLN3_d_type equal_radius_type(KLN3_application_dimension* dimension,
                                          KLN3_application_geometry* geometry) = 0;

    // Variables and equations.
    virtual void variable_new_value(double value, KLN3_application_variable* variable) = 0;
    virtual double variable_start_value(KLN3_application_variable* variable) = 0;
    virtual KLN3_variable_angle_return variable_angle_value(KLN3_application_variable* variable, double* value) = 0;
    virtual double equation_constant_value(KLN3_application_equation* equation) = 0;
    virtual double equation_coefficient_value(KLN3_application_equation* equation,
                                              KLN3_application_variable* variable, void* coefficient) = 0;
    virtual void e_status(KLN3_d_node_status first, KLN3_d_node_status second,
                          KLN3_application_equation* equation) = 0;
    virtual ::equation_type equation_type(KLN3_application_equation* equation) = 0;
    virtual KLN3_equation_status equation_derivative_value(KLN3_application_equation* equation,
                                                           KLN3_application_variable* variable, void* coefficient,
                                                           double* value) = 0;
    virtual KLN3_equation_status equation_residual(KLN3_application_equation* equation, double* value) = 0;

    // Statuses.
    virtual void g_status(KLN3_g_node_status first, KLN3_g_node_status second,
                          KLN3_application_geometry* geometry) = 0;
    virtual void d_status(KLN3_d_node_status first, KLN3_d_node_status second,
                          KLN3_application_dimension* dimension) = 0;
    virtual void v_status(KLN3_g_node_status first, KLN3_g_node_status second,
                          KLN3_application_variable* variable) = 0;
    virtual void p_status(KLN3_g_node_status first, KLN3_g_node_status second, void* parameter) = 0;
    virtual void d_satisfied_status(KLN3_satisfied_status status, KLN3_application_dimension* dimension) = 0;
    virtual void e_satisfied_status(KLN3_satisfied_status status, KLN3_application_equation* equation) = 0;
    virtual void r_satisfied_status(KLN3_satisfied_status status, KLN3_application_dimension* dimension) = 0;
    virtual void new_underdefined_status(int first, int second, KLN3_application_geometry* geometry) = 0;

    // The extension table: relative transforms, patterns, equal distances.
    // The identity.
    virtual void relative_transform_transform(KLN3_transform_3d& transform, KLN3_application_geometry* geometry);
    virtual int pattern_multiplier(KLN3_application_dimension* dimension, KLN3_application_geometry* first,
                                   KLN3_application_geometry* second);
    virtual int relative_transform_defining(KLN3_application_dimension* dimension);
    virtual void zft_pattern_new_value(double value, KLN3_application_geometry* geometry);
    virtual int pattern_start_value(double* value, KLN3_application_geometry* geometry);
    virtual double equal_distance_start_value(KLN3_application_geometry* geometry);
    virtual void equal_distance_new_value(double value, KLN3_application_geometry* geometry);

    // Notifications, tasks and debugging.
    virtual void erased_node(KLN3_node_type type, void* node, void* application) = 0;
    // Not registered: the tasks run in the calling thread.
    virtual KLN3_f_outcome run_multiple_tasks(int count, KLN3_int_task_manager* tasks);
    virtual void integration_debug_message(KLN3_application* application, KLN3_debug_message_type type,
                                           const char* text, const char* text2) = 0;
    virtual char* dynamic_debug_file_name() = 0;
    virtual int make_dormant_during_add(KLN3_node_type type, void* application) = 0;
    virtual int make_dormant_in_set(void* application) = 0;
    virtual void debug_message(KLN3_debug_message_type type, const char* text, const char* text2) = 0;
    // Whether the table belongs to the assembly-constraint layer: 0.
    virtual int an_ylt_frustum();

    // The type of a dimension between two nodes: equal pattern values
    // (126) between two patterns that both have a pattern reference node,
    // else the host's dimension_type.
    int pair_dimension_type(KLN3_application_dimension* dimension, KLN3_g_node* g1, KLN3_g_node* g2);
    // The component of one end of a dimension of the type: implied by the
    // dimension and geometry kinds, asked of the host for the kinds whose
    // component it chooses, or none (-1); false when the host's answer is
    // not acceptable.
    bool dimension_end_component(KLN3_application_dimension* dimension, int type, KLN3_basic_g_node* node,
                                 int* component);
};

#endif
