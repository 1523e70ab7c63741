#ifndef V6N_CORE_FRUSTUM_FIELDS_H
#define V6N_CORE_FRUSTUM_FIELDS_H

// The fields of the six register records, each with whether the engine can
// do without it (optional: the default table holds a stub that answers
// V6N_F_OUTCOME_NOT_REGISTERED) or not (mandatory: no default). One list per
// family, in record order: X(field, optional).

#define V6N_MDF_FIELDS(X) \
    X(edge_type, 0) \
    X(edge_data, 0) \
    X(line_data, 0) \
    X(circle_data, 0) \
    X(ellipse_data, 0) \
    X(bspline_curve_info, 0) \
    X(bspline_curve_data, 0) \
    X(polyline_info, 0) \
    X(polyline_data, 0) \
    X(edge_parameter_range, 0) \
    X(generic_curve_parameter_property, 0) \
    X(generic_curve_point_of_parameter, 0) \
    X(face_edge_is_tolerant, 1) \
    X(edge_vertex_is_tolerant, 1) \
    X(face_edge_has_uvcurve, 1) \
    X(face_edge_uvcurve_evaluate, 1) \
    X(tolerant_edge_evaluation_type, 1) \
    X(face_edge_generic_curve_parameter_property, 1) \
    X(face_edge_parameter_range, 1) \
    X(generic_curve_discontinuities, 1) \
    X(edge_tolerance, 1) \
    X(edge_is_smooth, 1) \
    X(face_edge_generic_curve_point_of_parameter, 1) \
    X(face_type, 0) \
    X(face_sense, 1) \
    X(plane_data, 0) \
    X(cylinder_data, 0) \
    X(sphere_data, 0) \
    X(cone_data, 0) \
    X(torus_data, 0) \
    X(bspline_surface_info, 0) \
    X(bspline_surface_data, 0) \
    X(generic_surface_parameters_of_point, 1) \
    X(generic_surface_parameters_of_point_on_curve, 1) \
    X(generic_surface_parameters_of_point_on_seam, 1) \
    X(generic_surface_parameters_of_curve, 1) \
    X(generic_surface_point_of_parameters, 0) \
    X(generic_surface_parameter_property, 0) \
    X(generic_surface_continuity, 1) \
    X(generic_surface_discontinuities_u, 1) \
    X(generic_surface_discontinuities_v, 1) \
    X(generic_face_parameter_range, 1) \
    X(face_tolerance, 1) \
    X(face_facet_normal_data, 1) \
    X(edge_facet_data, 0) \
    X(face_facet_data, 0) \
    X(set_facet_data, 0) \
    X(set_box_with_transform, 1) \
    X(face_box_with_transform, 1) \
    X(edge_box_with_transform, 1) \
    X(edge_box, 1) \
    X(face_box, 1) \
    X(set_box, 1) \
    X(face_edge_uvbox, 1) \
    X(set_load, 1) \
    X(generic_surface_is_extruded, 1) \
    X(generic_surface_is_extruded_ellipse, 1) \
    X(generic_surface_is_rotated, 1) \
    X(generic_surface_is_helical_sweep, 1) \
    X(generic_surface_is_rolling_ball, 1) \
    X(face_is_boundary_of_solid, 1) \
    X(face_is_boundary_of_void, 1) \
    X(face_is_pipe, 1) \
    X(face_is_pipelike, 1) \
    X(face_normal_cone, 1) \
    X(vertex_data, 0)

#define V6N_GUF_FIELDS(X) \
    X(generic_surface_rayfire, 1) \
    X(curve_x_generic_surface, 1) \
    X(face_point_containment, 1)

#define V6N_VZF_FIELDS(X) \
    X(edge_suppress, 1) \
    X(edge_occludee, 1) \
    X(face_is_pipe, 1) \
    X(face_is_pipelike, 1) \
    X(face_normal_cone, 1) \
    X(face_face_intersection_possible, 1) \
    X(edge_face_intersection_possible, 1) \
    X(edge_erase, 1) \
    X(set_visibility_status, 1) \
    X(face_visibility_status, 1) \
    X(face_visibility_hint, 1) \
    X(reserved, 1)

#define V6N_INF_FIELDS(X) \
    X(face_face_interpenetration_possible, 1) \
    X(face_face_interpenetration, 1)

#define V6N_JXF_FIELDS(X) \
    X(consider_pair, 1)

#define V6N_MISCF_FIELDS(X) \
    X(abort, 1) \
    X(progress_report, 1) \
    X(free_array, 0) \
    X(debug_message, 1) \
    X(run_multiple_tasks, 1)

// The model-data fields in the order of the record's journal form;
// vertex_data is not written.
#define V6N_MDF_JOURNAL_FIELDS(X) \
    X(edge_type) \
    X(edge_data) \
    X(line_data) \
    X(circle_data) \
    X(ellipse_data) \
    X(bspline_curve_info) \
    X(bspline_curve_data) \
    X(polyline_info) \
    X(polyline_data) \
    X(edge_parameter_range) \
    X(generic_curve_parameter_property) \
    X(generic_curve_point_of_parameter) \
    X(edge_facet_data) \
    X(face_edge_is_tolerant) \
    X(edge_vertex_is_tolerant) \
    X(face_edge_has_uvcurve) \
    X(face_edge_uvcurve_evaluate) \
    X(tolerant_edge_evaluation_type) \
    X(face_edge_generic_curve_parameter_property) \
    X(face_edge_parameter_range) \
    X(generic_curve_discontinuities) \
    X(edge_tolerance) \
    X(edge_is_smooth) \
    X(face_edge_generic_curve_point_of_parameter) \
    X(face_type) \
    X(face_sense) \
    X(plane_data) \
    X(cylinder_data) \
    X(sphere_data) \
    X(cone_data) \
    X(torus_data) \
    X(bspline_surface_info) \
    X(bspline_surface_data) \
    X(generic_surface_parameters_of_point) \
    X(generic_surface_parameters_of_point_on_curve) \
    X(generic_surface_parameters_of_point_on_seam) \
    X(generic_surface_parameters_of_curve) \
    X(generic_surface_point_of_parameters) \
    X(generic_surface_parameter_property) \
    X(generic_face_parameter_range) \
    X(generic_surface_continuity) \
    X(face_facet_normal_data) \
    X(face_facet_data) \
    X(generic_surface_discontinuities_u) \
    X(generic_surface_discontinuities_v) \
    X(face_tolerance) \
    X(face_box_with_transform) \
    X(set_box_with_transform) \
    X(edge_box_with_transform) \
    X(face_box) \
    X(set_box) \
    X(edge_box) \
    X(face_edge_uvbox) \
    X(set_load) \
    X(set_facet_data) \
    X(generic_surface_is_extruded) \
    X(generic_surface_is_extruded_ellipse) \
    X(generic_surface_is_rotated) \
    X(generic_surface_is_helical_sweep) \
    X(generic_surface_is_rolling_ball) \
    X(face_is_boundary_of_solid) \
    X(face_is_boundary_of_void) \
    X(face_is_pipe) \
    X(face_is_pipelike) \
    X(face_normal_cone)

#endif
