#ifndef KLN2_API_FRUSTUM_CALLERS_H
#define KLN2_API_FRUSTUM_CALLERS_H

// One journalled caller per host callback: the only way the 2D solver calls
// the host. A caller takes the callback's arguments in the host's order,
// followed by the solver context; it reports an empty slot to the host
// instead of calling it, notes in the journal when the built-in default is
// about to answer, writes a call line and a return line (nested one level
// below the public call in progress), calls the host and hands its answer
// back. Answers that count as true or false come back as bool.
//
// A caller whose slot is empty sends "unregistered frustum function" with
// the callback's name, calls nothing, leaves its out-arguments as they are
// and answers 0, false or the first value of its enumeration.

#include "common/matrix/matrix.h"
#include "kln2_frustum.h"
#include "kln2_types.h"

class KLN2_manager_globals;
class KLN2_transform_2d;

// Sends the unregistered-function message for the callback named `name`.
void KLN2_fru_report_unregistered(const char* name, KLN2_manager_globals* context);

// Geometry enquiries.
KLN_g_type KLN2_fru_g_identify(void* g, KLN2_manager_globals* context);
void KLN2_fru_point_point(double* position, void* g, KLN2_manager_globals* context);
void KLN2_fru_line_point(double* position, void* g, KLN2_manager_globals* context);
void KLN2_fru_line_direction(double* direction, void* g, KLN2_manager_globals* context);
void KLN2_fru_circle_center(double* centre, void* g, KLN2_manager_globals* context);
double KLN2_fru_circle_radius(void* g, KLN2_manager_globals* context);
void KLN2_fru_ellipse_center(double* centre, void* g, KLN2_manager_globals* context);
void KLN2_fru_ellipse_direction(double* direction, void* g, KLN2_manager_globals* context);
double KLN2_fru_ellipse_major_radius(void* g, KLN2_manager_globals* context);
double KLN2_fru_ellipse_minor_radius(void* g, KLN2_manager_globals* context);
bool KLN2_fru_parametric_limits(double* maximum, double* minimum, void* g, KLN2_manager_globals* context);
double KLN2_fru_parametric_period(void* g, KLN2_manager_globals* context);
void KLN2_fru_parametric_direction(double* direction, void* g, KLN2_manager_globals* context);
void KLN2_fru_parametric_evaluator(double* position, double* first, double* second, void* g, double t,
                                   KLN2_manager_globals* context);
int KLN2_fru_parametric_n_discons(void* g, KLN2_manager_globals* context);
void KLN2_fru_parametric_discon_data(double* t, double* position, double* first, double* second, void* g, int index,
                                     KLN_discontinuity_side side, KLN2_manager_globals* context);
KLN_pn_side KLN2_fru_p_node_discon_side(void* p, KLN2_manager_globals* context);
KLN_para_ext KLN2_fru_parametric_extension_data(KLN_para_ext_type* type, KLN_para_ext_start_type* start_type,
                                                KLN_para_ext_end_type* end_type, void* g, KLN_para_ext_end end,
                                                KLN2_manager_globals* context);
void KLN2_fru_parametric_extension_parameters(double* start, double* finish, void* g, KLN_para_ext_end end,
                                              KLN2_manager_globals* context);
void KLN2_fru_parametric_extension_evaluator(double* position, double* first, double* second, void* g, double t,
                                             KLN_para_ext_end end, KLN2_manager_globals* context);
void KLN2_fru_parametric_regenerate(void* g, KLN2_manager_globals* context);
bool KLN2_fru_parametric_undo_regenerate(void* g, KLN2_manager_globals* context);

// Geometry output, transforms and circle questions. The transform callers
// hand the host the matrix record of the solver's transform.
void KLN2_fru_transform(const KLN2_transform_2d& transform, double angular, double linear, void* g,
                        KLN2_manager_globals* context);
void KLN2_fru_scale_transform(double factor, void* g, KLN2_manager_globals* context);
void KLN2_fru_set_radius(double radius, void* g, KLN2_manager_globals* context);
void KLN2_fru_set_major_radius(double radius, void* g, KLN2_manager_globals* context);
void KLN2_fru_set_minor_radius(double radius, void* g, KLN2_manager_globals* context);
void KLN2_fru_copy_transform(void* copy, void* parent, KLN_matrix3 matrix, KLN2_manager_globals* context);
void KLN2_fru_update_copy_transform(void* copy, void* parent, const KLN2_transform_2d& transform, double angular,
                                    double linear, KLN2_manager_globals* context);
// Sets `transform` from the host's matrix when the host answers SPECIFIED.
KLN_relative_transform_type KLN2_fru_relative_transform_transform(KLN2_transform_2d& transform, void* g,
                                                                  KLN2_manager_globals* context);
// The direction comes first here and on the journal lines; the host
// receives (geometry, direction).
KLN_scaling_direction_type KLN2_fru_scale_direction(double* direction, void* g, KLN2_manager_globals* context);
KLN_scaling_centre_type KLN2_fru_scaling_centre(void* g, void** centre, KLN2_manager_globals* context);
KLN_allow_zero_radius KLN2_fru_circle_allow_zero_radius(void* g, KLN2_manager_globals* context);
KLN_allow_circle_inversion KLN2_fru_circle_allow_inversion(void* g, KLN2_manager_globals* context);
void KLN2_fru_circle_inverted(void* g, KLN2_manager_globals* context);
void KLN2_fru_circle_just_inverted(void* g, KLN2_manager_globals* context);
KLN_transform_bias KLN2_fru_g_transform_bias(void* g, double* value, KLN2_manager_globals* context);
KLN_transform_bias KLN2_fru_v_transform_bias(void* v, double* value, KLN2_manager_globals* context);

// Dimensions, patterns and parameters.
KLN_d_type KLN2_fru_dimension_type(void* d, KLN2_manager_globals* context);
double KLN2_fru_dimension_value(void* d, KLN2_manager_globals* context);
KLN_directed_type KLN2_fru_directed_distance(void* d, double* direction, void** line, KLN2_manager_globals* context);
KLN_alignment KLN2_fru_dd_alignment(void* d, KLN2_manager_globals* context);
bool KLN2_fru_dimension_point(double* point, void* d, void* g, KLN2_manager_globals* context);
void KLN2_fru_dimension_point_update(const double* point, void* d, void* g, KLN2_manager_globals* context);
bool KLN2_fru_equal_distance_dimension_point(double* point, void* d, void* g1, void* g2,
                                             KLN2_manager_globals* context);
void KLN2_fru_equal_distance_dimension_point_update(const double* point, void* d, void* g1, void* g2,
                                                    KLN2_manager_globals* context);
KLN_ed_parameter KLN2_fru_equal_distance_dimension_parameter(void* d, void* g1, void* g2, double* parameter,
                                                             KLN2_manager_globals* context);
void KLN2_fru_equal_distance_dimension_parameter_update(double parameter, void* d, void* g1, void* g2,
                                                        KLN2_manager_globals* context);
int KLN2_fru_pattern_multiplier(void* d, void* g1, void* g2, KLN2_manager_globals* context);
void KLN2_fru_pattern_2d_multipliers(void* d, void* g1, void* g2, int* multiplier1, int* multiplier2,
                                     KLN2_manager_globals* context);
void KLN2_fru_pattern_value_update(void* g, double value, KLN2_manager_globals* context);
void KLN2_fru_pattern_2d_value_update(void* g, double value1, double value2, KLN2_manager_globals* context);
KLN_zd_type KLN2_fru_resolve_zero_diamond(void* d1, void* d2, void* d3, void* d4, KLN_zd_type proposed,
                                          KLN2_manager_globals* context);
KLN_ed_alignment KLN2_fru_equal_derivative_alignment(void* d, KLN2_manager_globals* context);
KLN_tan_alignment KLN2_fru_tangent_alignment(void* d, KLN2_manager_globals* context);
KLN_alignment KLN2_fru_dimension_alignment(void* d, KLN2_manager_globals* context);
KLN_d_rigidity KLN2_fru_dimension_rigid(void* d, KLN2_manager_globals* context);
void KLN2_fru_dimension_half_space(void* d, void* g1, void* g2, KLN_half_space* hs1, KLN_half_space* hs2,
                                   KLN2_manager_globals* context);
void KLN2_fru_equal_distance_half_space(void* d, void* g1, void* g2, KLN_half_space* hs1, KLN_half_space* hs2,
                                        KLN2_manager_globals* context);
bool KLN2_fru_winding_angle_start_value(double* angle, void* d, KLN2_manager_globals* context);
void KLN2_fru_winding_angle_new_value(double angle, void* d, KLN2_manager_globals* context);
double KLN2_fru_dimension_parameter(void* d, void* g, KLN2_manager_globals* context);
void KLN2_fru_dimension_parameters(void* d, double* parameters, KLN2_manager_globals* context);
void KLN2_fru_dimension_parameter_update(double parameter, void* d, void* g, KLN2_manager_globals* context);
void KLN2_fru_dimension_parameters_update(void* d, const double* parameters, KLN2_manager_globals* context);
KLN_ellipse_parameter KLN2_fru_ellipse_dimension_parameter(void* d, void* g, double* parameter,
                                                           KLN2_manager_globals* context);

// Offsets.
KLN_offset_side KLN2_fru_offset_orientation(void* g, void* base, KLN2_manager_globals* context);
double KLN2_fru_offset_distance(void* g, void* base, KLN2_manager_globals* context);
void KLN2_fru_update_offset_data(void* g, void* base, KLN_offset_side side, double distance, int flag,
                                 KLN2_manager_globals* context);

// Variables, equations and inequalities.
double KLN2_fru_variable_start_value(void* v, KLN2_manager_globals* context);
void KLN2_fru_variable_new_value(double value, void* v, KLN2_manager_globals* context);
KLN_vdist_sign KLN2_fru_variable_dist_start_sign(void* v, KLN2_manager_globals* context);
KLN_variable_angle_type KLN2_fru_variable_angle_value(void* v, double* value, KLN2_manager_globals* context);
KLN_e_type KLN2_fru_equation_type(void* e, KLN2_manager_globals* context);
double KLN2_fru_equation_constant_value(void* e, KLN2_manager_globals* context);
double KLN2_fru_equation_coefficient_value(void* e, void* v, void* term, KLN2_manager_globals* context);
KLN_equation_status KLN2_fru_equation_residual(void* e, double* residual, KLN2_manager_globals* context);
KLN_equation_status KLN2_fru_equation_derivative_value(void* e, void* v, void* term, double* derivative,
                                                       KLN2_manager_globals* context);
KLN_equation_status KLN2_fru_equation_p_node_derivative_value(void* e, void* p, void* term, double* derivative,
                                                              KLN2_manager_globals* context);
bool KLN2_fru_inequality_minimum(double* minimum, void* e, KLN2_manager_globals* context);
bool KLN2_fru_inequality_maximum(double* maximum, void* e, KLN2_manager_globals* context);

// Status notifications.
void KLN2_fru_g_status(g_node_status old_status, g_node_status new_status, void* g, KLN2_manager_globals* context);
void KLN2_fru_p_status(g_node_status old_status, g_node_status new_status, void* p, KLN2_manager_globals* context);
void KLN2_fru_v_status(g_node_status old_status, g_node_status new_status, void* v, KLN2_manager_globals* context);
void KLN2_fru_d_status(d_node_status old_status, d_node_status new_status, void* d, KLN2_manager_globals* context);
void KLN2_fru_e_status(d_node_status old_status, d_node_status new_status, void* e, KLN2_manager_globals* context);
void KLN2_fru_new_underdefined_status(int old_bits, int new_bits, void* g, KLN2_manager_globals* context);
void KLN2_fru_d_satisfied_status(KLN_satisfied_status status, void* d, KLN2_manager_globals* context);
void KLN2_fru_r_satisfied_status(KLN_satisfied_status status, void* r, KLN2_manager_globals* context);
void KLN2_fru_e_satisfied_status(KLN_satisfied_status status, void* e, KLN2_manager_globals* context);
void KLN2_fru_spline_update(void* g, int mask, KLN2_manager_globals* context);
void KLN2_fru_spline_changed(void* g, KLN2_manager_globals* context);
void KLN2_fru_spline_status(void* g, KLN2_manager_globals* context);
void KLN2_fru_conic_update(void* g, int mask, KLN2_manager_globals* context);
void KLN2_fru_conic_changed(void* g, KLN2_manager_globals* context);
void KLN2_fru_erased_node(KLN_node_type kind, void* node, void* application, KLN2_manager_globals* context);

// Automatic constraining and dimensioning.
double KLN2_fru_autodim_weight(KLN_d_type type, double value, void* g1, void* g2, const double* p1,
                               const double* p2, double t1, double t2, KLN2_manager_globals* context);
double KLN2_fru_autodim_dir_weight(KLN_directed_type type, double value, void* g1, void* g2,
                                   const double* direction, void* line, const double* p1, const double* p2,
                                   double t1, double t2, KLN2_manager_globals* context);
void KLN2_fru_automatic_dimension(KLN_d_type type, double value, void* g1, void* g2, void* a1, void* a2,
                                  const double* p1, const double* p2, double t1, double t2,
                                  KLN2_manager_globals* context);
void KLN2_fru_automatic_dir_dimension(KLN_directed_type type, double value, void* g1, void* g2, void* a1, void* a2,
                                      const double* direction, void* line, void* line_application,
                                      const double* p1, const double* p2, double t1, double t2,
                                      KLN2_manager_globals* context);
double KLN2_fru_autocon_weight(KLN_d_type type, void* g1, void* g2, void* a1, void* a2, const double* p1,
                               const double* p2, double t1, double t2, KLN2_manager_globals* context);
double KLN2_fru_autocon_weight3(KLN_d_type type, void* g1, void* g2, void* g3, void* a1, void* a2, void* a3,
                                KLN2_manager_globals* context);
void KLN2_fru_automatic_class(KLN_d_type type, int n, void** nodes, void** applications,
                              KLN2_manager_globals* context);
void KLN2_fru_automatic_constraint(KLN_d_type type, void* g1, void* g2, void* a1, void* a2, const double* p1,
                                   const double* p2, double t1, double t2, KLN2_manager_globals* context);
void KLN2_fru_automatic_constraint3(KLN_d_type type, void* g1, void* g2, void* g3, void* a1, void* a2, void* a3,
                                    KLN2_manager_globals* context);
void KLN2_fru_deduced_class(KLN_d_type type, int n, void** nodes, void** applications,
                            KLN2_manager_globals* context);
void KLN2_fru_deduced_constraint(KLN_d_type type, void* g1, void* g2, void* d1, void* d2, void* a1, void* a2,
                                 const double* p1, const double* p2, double t1, double t2,
                                 KLN2_manager_globals* context);
void KLN2_fru_deduced_constraint4(KLN_d_type type, void* g1, void* g2, void* g3, void* g4, void* a1, void* a2,
                                  void* a3, void* a4, KLN2_manager_globals* context);

// Control and messages. The abort, task and message callers put the
// system's application pointer in front of the host's other arguments.
// The abort caller serves `abort_kln` and, when only it is registered, the
// deprecated `abort`; the message caller likewise `debug_message`.
bool KLN2_fru_abort_kln(KLN2_manager_globals* context);
KLN_f_outcome KLN2_fru_run_multiple_tasks(int count, void* tasks, KLN2_manager_globals* context);
void KLN2_fru_integration_debug_message(KLN_debug_message_type kind, const char* message, const char* detail,
                                        KLN2_manager_globals* context);
void KLN2_fru_debug_message(KLN_debug_message_type kind, const char* message, const char* detail,
                            KLN2_manager_globals* context);

// The maths callers: the dense solves of the solver, through the host's
// linear-algebra routines when they serve this matrix (journalled only
// then, and only while maths callbacks are journalled); they set the
// statistic "math_frustum_used" when the host's routines were used.
bool KLN2_fru_solve_general_linear(const Orvane::kln2::matrix::v1::matrix& a,
                                   const Orvane::kln2::matrix::v1::dvector& b, Orvane::kln2::matrix::v1::dvector& x,
                                   KLN2_manager_globals* context);
bool KLN2_fru_form_nr_svd(const Orvane::kln2::matrix::v1::matrix& a, Orvane::kln2::matrix::v1::dvector& w,
                          Orvane::kln2::matrix::v1::matrix* u, Orvane::kln2::matrix::v1::matrix* v,
                          KLN2_manager_globals* context);
// Fills the record from the host (or with the no-version values) and copies
// it into the context.
void KLN2_fru_maths_get_version(KLN_maths_version_info* info, KLN2_manager_globals* context);

#endif
