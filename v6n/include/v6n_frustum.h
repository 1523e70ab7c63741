#ifndef V6N_FRUSTUM_H
#define V6N_FRUSTUM_H

// The host callbacks of the engine (the frustum functions), handed over in
// six register records, one per family. Each field is one 64-bit code
// pointer; the order of the fields is part of the interface, since the host
// fills the records. A field the host does not provide is null.

#include "v6n_enums.h"
#include "v6n_export.h"
#include "v6n_records.h"

#ifdef __cplusplus
extern "C" {
#endif

// Model data callbacks
typedef enum V6N_F_OUTCOME (*V6N_MDF_edge_type_f)(V6N_AP* ap, V6N_AG* edge, enum V6N_EDGE_TYPE* type);
typedef enum V6N_F_OUTCOME (*V6N_MDF_edge_data_f)(V6N_AP* ap, V6N_AG* edge, double* start, double* end);
typedef enum V6N_F_OUTCOME (*V6N_MDF_line_data_f)(V6N_AP* ap, V6N_AG* edge, double* point, double* direction);
typedef enum V6N_F_OUTCOME (*V6N_MDF_circle_data_f)(V6N_AP* ap, V6N_AG* edge, double* centre, double* axis, double* radius);
typedef enum V6N_F_OUTCOME (*V6N_MDF_ellipse_data_f)(V6N_AP* ap, V6N_AG* edge, double* centre, double* axis, double* major_axis, double* major_radius, double* minor_radius);
typedef enum V6N_F_OUTCOME (*V6N_MDF_bspline_curve_info_f)(V6N_AP* ap, V6N_AG* edge, V6N_BSPLINE_CURVE_INFO* info);
typedef enum V6N_F_OUTCOME (*V6N_MDF_bspline_curve_data_f)(V6N_AP* ap, V6N_AG* edge, V6N_BSPLINE_CURVE_INFO* info, V6N_BSPLINE_CURVE_DATA* data);
typedef enum V6N_F_OUTCOME (*V6N_MDF_polyline_info_f)(V6N_AP* ap, V6N_AG* edge, V6N_POLYLINE_INFO* info);
typedef enum V6N_F_OUTCOME (*V6N_MDF_polyline_data_f)(V6N_AP* ap, V6N_AG* edge, V6N_POLYLINE_INFO* info, V6N_POLYLINE_DATA* data);
typedef enum V6N_F_OUTCOME (*V6N_MDF_edge_parameter_range_f)(V6N_AP* ap, V6N_AG* edge, double* start, double* end);
typedef enum V6N_F_OUTCOME (*V6N_MDF_generic_curve_parameter_property_f)(V6N_AP* ap, V6N_AG* edge, double* start, double* end, int* flag);
typedef enum V6N_F_OUTCOME (*V6N_MDF_generic_curve_point_of_parameter_f)(V6N_AP* ap, V6N_AG* edge, double parameter, int nderivs, int* nreturned, double* values);
typedef enum V6N_F_OUTCOME (*V6N_MDF_face_edge_is_tolerant_f)(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, int* answer, double* tolerance);
typedef enum V6N_F_OUTCOME (*V6N_MDF_edge_vertex_is_tolerant_f)(V6N_AP* ap, V6N_AG* edge, int at_end, int* answer, double* tolerance, double* point);
typedef enum V6N_F_OUTCOME (*V6N_MDF_face_edge_has_uvcurve_f)(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, int* answer);
typedef enum V6N_F_OUTCOME (*V6N_MDF_face_edge_uvcurve_evaluate_f)(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, double parameter, int nderivs, int* nreturned, double* values);
typedef enum V6N_F_OUTCOME (*V6N_MDF_tolerant_edge_evaluation_type_f)(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, enum V6N_TOLERANT_EDGE_EVALUATION_TYPE* type);
typedef enum V6N_F_OUTCOME (*V6N_MDF_face_edge_generic_curve_parameter_property_f)(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, double* start, double* end, int* flag);
typedef enum V6N_F_OUTCOME (*V6N_MDF_face_edge_parameter_range_f)(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, double* start, double* end);
typedef enum V6N_F_OUTCOME (*V6N_MDF_generic_curve_discontinuities_f)(V6N_AP* ap, V6N_AG* edge, int order, int* count, double** parameters);
typedef enum V6N_F_OUTCOME (*V6N_MDF_edge_tolerance_f)(V6N_AP* ap, V6N_AG* edge, enum V6N_TOLERANCE_TYPE* kind, double* tolerance);
typedef enum V6N_F_OUTCOME (*V6N_MDF_edge_is_smooth_f)(V6N_AP* ap, V6N_AG* edge, int* answer);
typedef enum V6N_F_OUTCOME (*V6N_MDF_face_edge_generic_curve_point_of_parameter_f)(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, double parameter, int nderivs, int* nreturned, double* values);
typedef enum V6N_F_OUTCOME (*V6N_MDF_face_type_f)(V6N_AP* ap, V6N_AG* face, enum V6N_FACE_TYPE* type);
typedef enum V6N_F_OUTCOME (*V6N_MDF_face_sense_f)(V6N_AP* ap, V6N_AG* face, enum V6N_F_FACE_SENSE* sense);
typedef enum V6N_F_OUTCOME (*V6N_MDF_plane_data_f)(V6N_AP* ap, V6N_AG* face, double* point, double* normal);
typedef enum V6N_F_OUTCOME (*V6N_MDF_cylinder_data_f)(V6N_AP* ap, V6N_AG* face, double* point, double* axis, double* radius);
typedef enum V6N_F_OUTCOME (*V6N_MDF_sphere_data_f)(V6N_AP* ap, V6N_AG* face, double* centre, double* radius);
typedef enum V6N_F_OUTCOME (*V6N_MDF_cone_data_f)(V6N_AP* ap, V6N_AG* face, double* point, double* axis, double* radius, double* sin_half_angle, double* cos_half_angle);
typedef enum V6N_F_OUTCOME (*V6N_MDF_torus_data_f)(V6N_AP* ap, V6N_AG* face, double* centre, double* axis, double* major_radius, double* minor_radius, int* flag);
typedef enum V6N_F_OUTCOME (*V6N_MDF_bspline_surface_info_f)(V6N_AP* ap, V6N_AG* face, V6N_BSPLINE_SURFACE_INFO* info);
typedef enum V6N_F_OUTCOME (*V6N_MDF_bspline_surface_data_f)(V6N_AP* ap, V6N_AG* face, V6N_BSPLINE_SURFACE_INFO* info, V6N_BSPLINE_SURFACE_DATA* data);
typedef enum V6N_F_OUTCOME (*V6N_MDF_generic_surface_parameters_of_point_f)(V6N_AP* ap, V6N_AG* face, const double* point, double* u, double* v);
typedef enum V6N_F_OUTCOME (*V6N_MDF_generic_surface_parameters_of_point_on_curve_f)(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, const double* point, int flag, double value, double* u, double* v, int* found);
typedef enum V6N_F_OUTCOME (*V6N_MDF_generic_surface_parameters_of_point_on_seam_f)(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, const double* point, enum V6N_EDGE_FACE_SENSE sense, int flag, double value, double* u, double* v, int* found);
typedef enum V6N_F_OUTCOME (*V6N_MDF_generic_surface_parameters_of_curve_f)(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, double* u, double* v, double* second_u, double* second_v, enum V6N_F_ISOPAR_TYPE* type);
typedef enum V6N_F_OUTCOME (*V6N_MDF_generic_surface_point_of_parameters_f)(V6N_AP* ap, V6N_AG* face, double u, double v, int order, int* order_returned, double* values);
typedef enum V6N_F_OUTCOME (*V6N_MDF_generic_surface_parameter_property_f)(V6N_AP* ap, V6N_AG* face, double* u_start, double* u_end, double* v_start, double* v_end, int* flag_1, int* flag_2, int* flag_3, int* flag_4, int* flag_5, int* flag_6);
typedef enum V6N_F_OUTCOME (*V6N_MDF_generic_surface_continuity_f)(V6N_AP* ap, V6N_AG* face, int* continuity);
typedef enum V6N_F_OUTCOME (*V6N_MDF_generic_surface_discontinuities_u_f)(V6N_AP* ap, V6N_AG* face, int order, int* count, double** parameters);
typedef enum V6N_F_OUTCOME (*V6N_MDF_generic_surface_discontinuities_v_f)(V6N_AP* ap, V6N_AG* face, int order, int* count, double** parameters);
typedef enum V6N_F_OUTCOME (*V6N_MDF_generic_face_parameter_range_f)(V6N_AP* ap, V6N_AG* face, double* u_start, double* u_end, double* v_start, double* v_end);
typedef enum V6N_F_OUTCOME (*V6N_MDF_face_tolerance_f)(V6N_AP* ap, V6N_AG* face, enum V6N_TOLERANCE_TYPE* kind, double* tolerance);
typedef enum V6N_F_OUTCOME (*V6N_MDF_face_facet_normal_data_f)(V6N_AP* ap, V6N_AG* face, int* count, int* flag, double** normals, double** second);
typedef enum V6N_F_OUTCOME (*V6N_MDF_edge_facet_data_f)(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, int* count, int** indices, double** parameters);
typedef enum V6N_F_OUTCOME (*V6N_MDF_face_facet_data_f)(V6N_AP* ap, V6N_AG* face, int* npoints, double** points, int* nfacets, int** facet_sizes, int** vertex_indices);
typedef enum V6N_F_OUTCOME (*V6N_MDF_set_facet_data_f)(V6N_AP* ap, V6N_AG* set, int* npoints, double** points, int* nfacets, int** facet_sizes, int** vertex_indices, int* flag);
typedef enum V6N_F_OUTCOME (*V6N_MDF_set_box_with_transform_f)(V6N_AP* ap, V6N_AG* set, double* box, double* transform);
typedef enum V6N_F_OUTCOME (*V6N_MDF_face_box_with_transform_f)(V6N_AP* ap, V6N_AG* face, double* box, double* transform);
typedef enum V6N_F_OUTCOME (*V6N_MDF_edge_box_with_transform_f)(V6N_AP* ap, V6N_AG* edge, double* box, double* transform);
typedef enum V6N_F_OUTCOME (*V6N_MDF_edge_box_f)(V6N_AP* ap, V6N_AG* edge, double* box);
typedef enum V6N_F_OUTCOME (*V6N_MDF_face_box_f)(V6N_AP* ap, V6N_AG* face, double* box);
typedef enum V6N_F_OUTCOME (*V6N_MDF_set_box_f)(V6N_AP* ap, V6N_AG* set, double* box);
typedef enum V6N_F_OUTCOME (*V6N_MDF_face_edge_uvbox_f)(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, double* uv_box);
typedef enum V6N_F_OUTCOME (*V6N_MDF_set_load_f)(V6N_AP* ap, V6N_AG* set);
typedef enum V6N_F_OUTCOME (*V6N_MDF_generic_surface_is_extruded_f)(V6N_AP* ap, V6N_AG* face, int* answer, int* flag, double* direction);
typedef enum V6N_F_OUTCOME (*V6N_MDF_generic_surface_is_extruded_ellipse_f)(V6N_AP* ap, V6N_AG* face, int* answer, double* centre, double* axis, double* major_axis, double* major_radius, double* minor_radius);
typedef enum V6N_F_OUTCOME (*V6N_MDF_generic_surface_is_rotated_f)(V6N_AP* ap, V6N_AG* face, int* answer, double* point, double* axis);
typedef enum V6N_F_OUTCOME (*V6N_MDF_generic_surface_is_helical_sweep_f)(V6N_AP* ap, V6N_AG* face, int* answer, V6N_HELICAL_SWEEP_DATA* data);
typedef enum V6N_F_OUTCOME (*V6N_MDF_generic_surface_is_rolling_ball_f)(V6N_AP* ap, V6N_AG* face, int* answer, double* radius, V6N_AG** spine, enum V6N_F_SPINE_CURVE_TYPE* spine_type);
typedef enum V6N_F_OUTCOME (*V6N_MDF_face_is_boundary_of_solid_f)(V6N_AP* ap, V6N_AG* face, int* answer);
typedef enum V6N_F_OUTCOME (*V6N_MDF_face_is_boundary_of_void_f)(V6N_AP* ap, V6N_AG* face, int* answer);
typedef enum V6N_F_OUTCOME (*V6N_MDF_face_is_pipe_f)(V6N_AP* ap, V6N_AG* face, int* answer, double* radius);
typedef enum V6N_F_OUTCOME (*V6N_MDF_face_is_pipelike_f)(V6N_AP* ap, V6N_AG* face, int* answer);
typedef enum V6N_F_OUTCOME (*V6N_MDF_face_normal_cone_f)(V6N_AP* ap, V6N_AG* face, int* answer, double* axis, double* angle);
typedef enum V6N_F_OUTCOME (*V6N_MDF_vertex_data_f)(V6N_AP* ap, V6N_AG* vertex, double* point);

typedef struct V6N_MDF_register {
    V6N_MDF_edge_type_f edge_type;
    V6N_MDF_edge_data_f edge_data;
    V6N_MDF_line_data_f line_data;
    V6N_MDF_circle_data_f circle_data;
    V6N_MDF_ellipse_data_f ellipse_data;
    V6N_MDF_bspline_curve_info_f bspline_curve_info;
    V6N_MDF_bspline_curve_data_f bspline_curve_data;
    V6N_MDF_polyline_info_f polyline_info;
    V6N_MDF_polyline_data_f polyline_data;
    V6N_MDF_edge_parameter_range_f edge_parameter_range;
    V6N_MDF_generic_curve_parameter_property_f generic_curve_parameter_property;
    V6N_MDF_generic_curve_point_of_parameter_f generic_curve_point_of_parameter;
    V6N_MDF_face_edge_is_tolerant_f face_edge_is_tolerant;
    V6N_MDF_edge_vertex_is_tolerant_f edge_vertex_is_tolerant;
    V6N_MDF_face_edge_has_uvcurve_f face_edge_has_uvcurve;
    V6N_MDF_face_edge_uvcurve_evaluate_f face_edge_uvcurve_evaluate;
    V6N_MDF_tolerant_edge_evaluation_type_f tolerant_edge_evaluation_type;
    V6N_MDF_face_edge_generic_curve_parameter_property_f face_edge_generic_curve_parameter_property;
    V6N_MDF_face_edge_parameter_range_f face_edge_parameter_range;
    V6N_MDF_generic_curve_discontinuities_f generic_curve_discontinuities;
    V6N_MDF_edge_tolerance_f edge_tolerance;
    V6N_MDF_edge_is_smooth_f edge_is_smooth;
    V6N_MDF_face_edge_generic_curve_point_of_parameter_f face_edge_generic_curve_point_of_parameter;
    V6N_MDF_face_type_f face_type;
    V6N_MDF_face_sense_f face_sense;
    V6N_MDF_plane_data_f plane_data;
    V6N_MDF_cylinder_data_f cylinder_data;
    V6N_MDF_sphere_data_f sphere_data;
    V6N_MDF_cone_data_f cone_data;
    V6N_MDF_torus_data_f torus_data;
    V6N_MDF_bspline_surface_info_f bspline_surface_info;
    V6N_MDF_bspline_surface_data_f bspline_surface_data;
    V6N_MDF_generic_surface_parameters_of_point_f generic_surface_parameters_of_point;
    V6N_MDF_generic_surface_parameters_of_point_on_curve_f generic_surface_parameters_of_point_on_curve;
    V6N_MDF_generic_surface_parameters_of_point_on_seam_f generic_surface_parameters_of_point_on_seam;
    V6N_MDF_generic_surface_parameters_of_curve_f generic_surface_parameters_of_curve;
    V6N_MDF_generic_surface_point_of_parameters_f generic_surface_point_of_parameters;
    V6N_MDF_generic_surface_parameter_property_f generic_surface_parameter_property;
    V6N_MDF_generic_surface_continuity_f generic_surface_continuity;
    V6N_MDF_generic_surface_discontinuities_u_f generic_surface_discontinuities_u;
    V6N_MDF_generic_surface_discontinuities_v_f generic_surface_discontinuities_v;
    V6N_MDF_generic_face_parameter_range_f generic_face_parameter_range;
    V6N_MDF_face_tolerance_f face_tolerance;
    V6N_MDF_face_facet_normal_data_f face_facet_normal_data;
    V6N_MDF_edge_facet_data_f edge_facet_data;
    V6N_MDF_face_facet_data_f face_facet_data;
    V6N_MDF_set_facet_data_f set_facet_data;
    V6N_MDF_set_box_with_transform_f set_box_with_transform;
    V6N_MDF_face_box_with_transform_f face_box_with_transform;
    V6N_MDF_edge_box_with_transform_f edge_box_with_transform;
    V6N_MDF_edge_box_f edge_box;
    V6N_MDF_face_box_f face_box;
    V6N_MDF_set_box_f set_box;
    V6N_MDF_face_edge_uvbox_f face_edge_uvbox;
    V6N_MDF_set_load_f set_load;
    V6N_MDF_generic_surface_is_extruded_f generic_surface_is_extruded;
    V6N_MDF_generic_surface_is_extruded_ellipse_f generic_surface_is_extruded_ellipse;
    V6N_MDF_generic_surface_is_rotated_f generic_surface_is_rotated;
    V6N_MDF_generic_surface_is_helical_sweep_f generic_surface_is_helical_sweep;
    V6N_MDF_generic_surface_is_rolling_ball_f generic_surface_is_rolling_ball;
    V6N_MDF_face_is_boundary_of_solid_f face_is_boundary_of_solid;
    V6N_MDF_face_is_boundary_of_void_f face_is_boundary_of_void;
    V6N_MDF_face_is_pipe_f face_is_pipe;
    V6N_MDF_face_is_pipelike_f face_is_pipelike;
    V6N_MDF_face_normal_cone_f face_normal_cone;
    V6N_MDF_vertex_data_f vertex_data;
} V6N_MDF_register;

// Sets every field of the record to null.
V6N_API void V6N_MDF_INITIALIZE_REGISTER(V6N_MDF_register* record);

// Geometry utilities callbacks
typedef enum V6N_F_OUTCOME (*V6N_GUF_generic_surface_rayfire_f)(V6N_AP* ap, V6N_AG* face, V6N_AG* other, const double* origin, const double* direction, int* count, double** points, double** first, double** second);
typedef enum V6N_F_OUTCOME (*V6N_GUF_curve_x_generic_surface_f)(V6N_AP* ap, V6N_AG* curve, V6N_AG* curve_instance, const double* curve_transform, const double* start_point, double start_parameter, const double* end_point, double end_parameter, V6N_AG* surface, V6N_AG* surface_instance, const double* surface_transform, int flag, int* count, int** first_types, int** second_types, double** points, double** first, double** second, double** third);
typedef enum V6N_F_OUTCOME (*V6N_GUF_face_point_containment_f)(V6N_AP* ap, V6N_AG* face, V6N_AG* other, int count, const double* points, const double* first, const double* second, int* answers);

typedef struct V6N_GUF_register {
    V6N_GUF_generic_surface_rayfire_f generic_surface_rayfire;
    V6N_GUF_curve_x_generic_surface_f curve_x_generic_surface;
    V6N_GUF_face_point_containment_f face_point_containment;
} V6N_GUF_register;

// Sets every field of the record to null.
V6N_API void V6N_GUF_INITIALIZE_REGISTER(V6N_GUF_register* record);

// Hidden line callbacks
typedef enum V6N_F_OUTCOME (*V6N_VZF_edge_suppress_f)(V6N_AP* ap, V6N_AG* edge, int* answer);
typedef enum V6N_F_OUTCOME (*V6N_VZF_edge_occludee_f)(V6N_AP* ap, V6N_AG* edge, int* answer);
typedef enum V6N_F_OUTCOME (*V6N_VZF_face_is_pipe_f)(V6N_AP* ap, V6N_AG* face, int* answer, double* radius);
typedef enum V6N_F_OUTCOME (*V6N_VZF_face_is_pipelike_f)(V6N_AP* ap, V6N_AG* face, int* answer);
typedef enum V6N_F_OUTCOME (*V6N_VZF_face_normal_cone_f)(V6N_AP* ap, V6N_AG* face, int* answer, double* axis, double* angle);
typedef enum V6N_F_OUTCOME (*V6N_VZF_face_face_intersection_possible_f)(V6N_AP* ap, V6N_AG* first_face, V6N_AG* first_instance, V6N_AG* second_face, V6N_AG* second_instance, int* answer);
typedef enum V6N_F_OUTCOME (*V6N_VZF_edge_face_intersection_possible_f)(V6N_AP* ap, V6N_AG* edge, V6N_AG* edge_instance, V6N_AG* face, V6N_AG* face_instance, int* answer);
typedef enum V6N_F_OUTCOME (*V6N_VZF_edge_erase_f)(V6N_AP* ap, V6N_AG* edge);
typedef enum V6N_F_OUTCOME (*V6N_VZF_set_visibility_status_f)(V6N_AP* ap, V6N_AG* set, V6N_AG* instance, enum V6N_SET_VISIBILITY_STATUS* status);
typedef enum V6N_F_OUTCOME (*V6N_VZF_face_visibility_status_f)(V6N_AP* ap, V6N_AG* face, V6N_AG* instance, enum V6N_FACE_VISIBILITY_STATUS* status);
typedef enum V6N_F_OUTCOME (*V6N_VZF_face_visibility_hint_f)(V6N_AP* ap, V6N_AG* face, V6N_AG* instance, enum V6N_FACE_VISIBILITY_HINT* hint);
typedef void (*V6N_VZF_reserved_f)(void);

typedef struct V6N_VZF_register {
    V6N_VZF_edge_suppress_f edge_suppress;
    V6N_VZF_edge_occludee_f edge_occludee;
    V6N_VZF_face_is_pipe_f face_is_pipe;
    V6N_VZF_face_is_pipelike_f face_is_pipelike;
    V6N_VZF_face_normal_cone_f face_normal_cone;
    V6N_VZF_face_face_intersection_possible_f face_face_intersection_possible;
    V6N_VZF_edge_face_intersection_possible_f edge_face_intersection_possible;
    V6N_VZF_edge_erase_f edge_erase;
    V6N_VZF_set_visibility_status_f set_visibility_status;
    V6N_VZF_face_visibility_status_f face_visibility_status;
    V6N_VZF_face_visibility_hint_f face_visibility_hint;
    V6N_VZF_reserved_f reserved;
} V6N_VZF_register;

// Sets every field of the record to null.
V6N_API void V6N_VZF_INITIALIZE_REGISTER(V6N_VZF_register* record);

// Interpenetration callbacks
typedef enum V6N_F_OUTCOME (*V6N_INF_face_face_interpenetration_possible_f)(V6N_AP* ap, V6N_AG* first_face, V6N_AG* first_instance, V6N_AG* second_face, V6N_AG* second_instance, int* answer);
typedef enum V6N_F_OUTCOME (*V6N_INF_face_face_interpenetration_f)(V6N_AP* ap, V6N_AG* first_face, V6N_AG* first_instance, const double* first_transform, V6N_AG* second_face, V6N_AG* second_instance, const double* second_transform);

typedef struct V6N_INF_register {
    V6N_INF_face_face_interpenetration_possible_f face_face_interpenetration_possible;
    V6N_INF_face_face_interpenetration_f face_face_interpenetration;
} V6N_INF_register;

// Sets every field of the record to null.
V6N_API void V6N_INF_INITIALIZE_REGISTER(V6N_INF_register* record);

// Collision callbacks
typedef enum V6N_F_OUTCOME (*V6N_JXF_consider_pair_f)(V6N_AP* ap, V6N_AG* first_set, V6N_AG* second_set, int* answer);

typedef struct V6N_JXF_register {
    V6N_JXF_consider_pair_f consider_pair;
} V6N_JXF_register;

// Sets every field of the record to null.
V6N_API void V6N_JXF_INITIALIZE_REGISTER(V6N_JXF_register* record);

// Miscellaneous callbacks
typedef enum V6N_F_OUTCOME (*V6N_MISCF_abort_f)(V6N_AP* ap, int* answer);
typedef enum V6N_F_OUTCOME (*V6N_MISCF_progress_report_f)(V6N_AP* ap, int value);
typedef enum V6N_F_OUTCOME (*V6N_MISCF_free_array_f)(V6N_AP* ap, void* array);
typedef enum V6N_F_OUTCOME (*V6N_MISCF_debug_message_f)(V6N_AP* ap, enum V6N_DEBUG_MESSAGE_TYPE type, const char* text, const char* detail);
typedef enum V6N_F_OUTCOME (*V6N_MISCF_run_multiple_tasks_f)(V6N_AP* ap, int count, void** tasks);

typedef struct V6N_MISCF_register {
    V6N_MISCF_abort_f abort;
    V6N_MISCF_progress_report_f progress_report;
    V6N_MISCF_free_array_f free_array;
    V6N_MISCF_debug_message_f debug_message;
    V6N_MISCF_run_multiple_tasks_f run_multiple_tasks;
} V6N_MISCF_register;

// Sets every field of the record to null.
V6N_API void V6N_MISCF_INITIALIZE_REGISTER(V6N_MISCF_register* record);

#ifdef __cplusplus
}
#endif

#endif
