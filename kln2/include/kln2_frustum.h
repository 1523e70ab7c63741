#ifndef KLN2_FRUSTUM_H
#define KLN2_FRUSTUM_H

// The two records of host functions through which kln2lib reaches the host's
// model: the callback table proper and the optional table of dense
// linear-algebra routines. The host fills them and registers them with a
// dimension system; a null member means that the host has not registered
// that callback (most have a built-in default that then answers).
//
// Conventions of the arguments: an untyped pointer is an application pointer
// of a host object (or a node handle, or a task array) that the solver passes
// through; a vector is a pointer to two doubles (x, y); a matrix is a 3x3
// matrix in row order, rotation in the upper 2x2, translation in the third
// column, bottom row 0 0 1. Out-arguments are filled by the host. Answers
// that count as true or false are ints, true when non-zero.

#include "kln2_types.h"

using KLN_matrix3 = double (*)[3];
using KLN_const_matrix3 = const double (*)[3];

struct KLN_frustum_functions {
    // Geometry of points, lines, circles and ellipses.
    KLN_g_type (*g_identify)(void* g);
    void (*point_point)(double* position, void* g);
    void (*line_point)(double* position, void* g);
    void (*line_direction)(double* direction, void* g);
    void (*circle_center)(double* centre, void* g);
    double (*circle_radius)(void* g);
    void (*ellipse_center)(double* centre, void* g);
    void (*ellipse_direction)(double* direction, void* g);
    double (*ellipse_major_radius)(void* g);
    double (*ellipse_minor_radius)(void* g);
    KLN_allow_zero_radius (*circle_allow_zero_radius)(void* g);
    KLN_allow_circle_inversion (*circle_allow_inversion)(void* g);
    // Transform biases, scaling and copy transforms.
    KLN_transform_bias (*g_transform_bias)(void* g, double* value);
    KLN_transform_bias (*v_transform_bias)(void* v, double* value);
    KLN_scaling_centre_type (*scaling_centre)(void* g, void** centre);
    KLN_scaling_direction_type (*scale_direction)(void* g, double* direction);
    KLN_relative_transform_type (*relative_transform_transform)(KLN_matrix3 matrix, void* g);
    void (*copy_transform)(void* copy, void* parent, KLN_matrix3 matrix);
    // Dimension data, alignments and half spaces.
    KLN_d_type (*dimension_type)(void* d);
    double (*dimension_value)(void* d);
    int (*dimension_point)(double* point, void* d, void* g);
    void (*dimension_point_update)(const double* point, void* d, void* g);
    int (*equal_distance_dimension_point)(double* point, void* d, void* g1, void* g2);
    void (*equal_distance_dimension_point_update)(const double* point, void* d, void* g1, void* g2);
    KLN_directed_type (*directed_distance)(void* d, double* direction, void** line);
    KLN_alignment (*dd_alignment)(void* d);
    int (*pattern_multiplier)(void* d, void* g1, void* g2);
    void (*pattern_2d_multipliers)(void* d, void* g1, void* g2, int* multiplier1, int* multiplier2);
    KLN_zd_type (*resolve_zero_diamond)(void* d1, void* d2, void* d3, void* d4, KLN_zd_type proposed);
    KLN_ed_alignment (*equal_derivative_alignment)(void* d);
    KLN_tan_alignment (*tangent_alignment)(void* d);
    KLN_alignment (*dimension_alignment)(void* d);
    KLN_d_rigidity (*dimension_rigid)(void* d);
    void (*dimension_half_space)(void* d, void* g1, void* g2, KLN_half_space* hs1, KLN_half_space* hs2);
    void (*equal_distance_half_space)(void* d, void* g1, void* g2, KLN_half_space* hs1, KLN_half_space* hs2);
    int (*winding_angle_start_value)(double* angle, void* d);
    // New values of geometries and dimensions.
    void (*winding_angle_new_value)(double angle, void* d);
    void (*transform)(KLN_const_matrix3 matrix, void* g);
    void (*scale_transform)(double factor, void* g);
    void (*set_radius)(double radius, void* g);
    void (*set_major_radius)(double radius, void* g);
    void (*set_minor_radius)(double radius, void* g);
    // Statuses and circle inversions.
    void (*g_status)(g_node_status old_status, g_node_status new_status, void* g);
    void (*new_underdefined_status)(int old_bits, int new_bits, void* g);
    void (*d_status)(d_node_status old_status, d_node_status new_status, void* d);
    void (*circle_inverted)(void* g);
    void (*circle_just_inverted)(void* g);
    void (*pattern_value_update)(void* g, double value);
    void (*pattern_2d_value_update)(void* g, double value1, double value2);
    void (*update_copy_transform)(void* copy, void* parent, KLN_const_matrix3 matrix);
    void (*d_satisfied_status)(KLN_satisfied_status status, void* d);
    void (*r_satisfied_status)(KLN_satisfied_status status, void* r);
    void (*e_satisfied_status)(KLN_satisfied_status status, void* e);
    // Parametric curves.
    int (*parametric_limits)(double* maximum, double* minimum, void* g);
    double (*parametric_period)(void* g);
    void (*parametric_direction)(double* direction, void* g);
    void (*parametric_evaluator)(double* position, double* first, double* second, void* g, double t);
    int (*parametric_n_discons)(void* g);
    void (*parametric_discon_data)(double* t, double* position, double* first, double* second, void* g, int index,
                                   KLN_discontinuity_side side);
    KLN_pn_side (*p_node_discon_side)(void* p);
    KLN_para_ext (*parametric_extension_data)(KLN_para_ext_type* type, KLN_para_ext_start_type* start_type,
                                              KLN_para_ext_end_type* end_type, void* g, KLN_para_ext_end end);
    void (*parametric_extension_parameters)(double* start, double* finish, void* g, KLN_para_ext_end end);
    void (*parametric_extension_evaluator)(double* position, double* first, double* second, void* g, double t,
                                           KLN_para_ext_end end);
    void (*parametric_regenerate)(void* g);
    int (*parametric_undo_regenerate)(void* g);
    // Help parameters of dimensions.
    double (*dimension_parameter)(void* d, void* g);
    void (*dimension_parameters)(void* d, double* parameters);
    KLN_ed_parameter (*equal_distance_dimension_parameter)(void* d, void* g1, void* g2, double* parameter);
    void (*dimension_parameter_update)(double parameter, void* d, void* g);
    void (*dimension_parameters_update)(void* d, const double* parameters);
    void (*equal_distance_dimension_parameter_update)(double parameter, void* d, void* g1, void* g2);
    KLN_ellipse_parameter (*ellipse_dimension_parameter)(void* d, void* g, double* parameter);
    // Parameter nodes, splines and conics.
    void (*p_status)(g_node_status old_status, g_node_status new_status, void* p);
    void (*spline_update)(void* g, int mask);
    void (*spline_changed)(void* g);
    void (*spline_status)(void* g);
    void (*conic_update)(void* g, int mask);
    void (*conic_changed)(void* g);
    // Offset curves.
    KLN_offset_side (*offset_orientation)(void* g, void* base);
    double (*offset_distance)(void* g, void* base);
    void (*update_offset_data)(void* g, void* base, KLN_offset_side side, double distance, int flag);
    // Variables.
    double (*variable_start_value)(void* v);
    KLN_vdist_sign (*variable_dist_start_sign)(void* v);
    KLN_variable_angle_type (*variable_angle_value)(void* v, double* value);
    void (*variable_new_value)(double value, void* v);
    // Equations and inequalities.
    KLN_e_type (*equation_type)(void* e);
    double (*equation_constant_value)(void* e);
    double (*equation_coefficient_value)(void* e, void* v, void* term);
    KLN_equation_status (*equation_residual)(void* e, double* residual);
    KLN_equation_status (*equation_derivative_value)(void* e, void* v, void* term, double* derivative);
    KLN_equation_status (*equation_p_node_derivative_value)(void* e, void* p, void* term, double* derivative);
    int (*inequality_minimum)(double* minimum, void* e);
    int (*inequality_maximum)(double* maximum, void* e);
    void (*v_status)(g_node_status old_status, g_node_status new_status, void* v);
    void (*e_status)(d_node_status old_status, d_node_status new_status, void* e);
    // Automatic dimensioning, constraining and deduction.
    double (*autodim_weight)(KLN_d_type type, double value, void* g1, void* g2, const double* p1, const double* p2,
                             double t1, double t2);
    double (*autodim_dir_weight)(KLN_directed_type type, double value, void* g1, void* g2, const double* direction,
                                 void* line, const double* p1, const double* p2, double t1, double t2);
    void (*automatic_dimension)(KLN_d_type type, double value, void* g1, void* g2, void* p1, void* p2,
                                const double* point1, const double* point2, double t1, double t2);
    void (*automatic_dir_dimension)(KLN_directed_type type, double value, void* g1, void* g2, void* p1, void* p2,
                                    const double* direction, void* line, void* line_p, const double* point1,
                                    const double* point2, double t1, double t2);
    double (*autocon_weight)(KLN_d_type type, void* g1, void* g2, void* p1, void* p2, const double* point1,
                             const double* point2, double t1, double t2);
    double (*autocon_weight3)(KLN_d_type type, void* g1, void* g2, void* g3, void* p1, void* p2, void* p3);
    void (*automatic_class)(KLN_d_type type, int n, void** g_nodes, void** applications);
    void (*automatic_constraint)(KLN_d_type type, void* g1, void* g2, void* p1, void* p2, const double* point1,
                                 const double* point2, double t1, double t2);
    void (*automatic_constraint3)(KLN_d_type type, void* g1, void* g2, void* g3, void* p1, void* p2, void* p3);
    void (*deduced_class)(KLN_d_type type, int n, void** g_nodes, void** applications);
    void (*deduced_constraint)(KLN_d_type type, void* g1, void* g2, void* d1, void* d2, void* p1, void* p2,
                               const double* point1, const double* point2, double t1, double t2);
    void (*deduced_constraint4)(KLN_d_type type, void* g1, void* g2, void* g3, void* g4, void* a1, void* a2,
                                void* a3, void* a4);
    // Abort questions, erased nodes, tasks and messages.
    int (*abort_kln)(void* application);
    int (*abort)();
    void (*erased_node)(KLN_node_type kind, void* node, void* application);
    KLN_f_outcome (*run_multiple_tasks)(void* application, int count, void* tasks);
    void (*integration_debug_message)(void* application, KLN_debug_message_type kind, const char* message,
                                      const char* detail);
    void (*debug_message)(KLN_debug_message_type kind, const char* message, const char* detail);
};

// Number of callbacks in the table.
inline constexpr int KLN_FRUSTUM_FUNCTION_COUNT = 113;

// The optional host table of dense linear-algebra routines. Each routine has
// the argument list of the reference LAPACK routine of its name, every
// argument passed by pointer; the solver hands large dense problems to them.

// Least squares or minimum-norm solution of a general system.
using KLN_dgels_function = void (*)(char* trans, int* m, int* n, int* nrhs, double* a, int* lda, double* b,
                                    int* ldb, double* work, int* lwork, int* info);
// Singular value decomposition by divide and conquer.
using KLN_dgesdd_function = void (*)(char* jobz, int* m, int* n, double* a, int* lda, double* s, double* u,
                                     int* ldu, double* vt, int* ldvt, double* work, int* lwork, int* iwork,
                                     int* info);
// Square system by LU factorisation with partial pivoting.
using KLN_dgesv_function = void (*)(int* n, int* nrhs, double* a, int* lda, int* ipiv, double* b, int* ldb,
                                    int* info);
// Fills the version record of the host's maths library.
using KLN_maths_get_version_function = void (*)(KLN_maths_version_info* info);

struct KLN_maths_frustum_functions {
    KLN_dgels_function dgels;
    KLN_dgesdd_function dgesdd;
    KLN_dgesv_function dgesv;
    KLN_maths_get_version_function maths_get_version;
};

#endif
