#ifndef V6N_CORE_FRUSTUM_MANAGER_H
#define V6N_CORE_FRUSTUM_MANAGER_H

// VZ_FVZ_manager: every call the engine makes to a host callback goes through
// one member here, named call_ and the register-record field. A member finds
// the function in the world's registries (the host's registered function,
// else the default stub, else nothing: then it reports the missing function
// to the host and answers V6N_F_OUTCOME_NOT_REGISTERED itself). Around the
// call it writes a journal entry with a call line and a result line, presets
// some outputs, and after a successful answer normalises the returned axes
// and checks the answer. The host's outcome is returned unchanged.

#include "v6n_enums.h"
#include "v6n_export.h"
#include "v6n_frustum.h"
#include "v6n_records.h"

class VZ_world;
class V6N_journal_file;

class V6N_API VZ_FVZ_manager {
public:
    explicit VZ_FVZ_manager(VZ_world* world) : world_(world) {}

    VZ_world* world() const { return world_; }

    // Reports a missing callback, by its entry name, in the journal and to
    // the host's debug-message callback.
    void report_unregistered(V6N_AP* ap, const char* name);

    // Makes a returned axis usable: a vector of length at most
    // min(resabs, 1e-6) becomes (1, 0, 0) and the answer is false; one whose
    // length differs from 1 by more than that is normalised.
    bool check_axis(double* vector);

    V6N_F_OUTCOME call_edge_type(V6N_AP* ap, V6N_AG* edge, V6N_EDGE_TYPE* type);
    V6N_F_OUTCOME call_edge_data(V6N_AP* ap, V6N_AG* edge, double* start, double* end);
    V6N_F_OUTCOME call_line_data(V6N_AP* ap, V6N_AG* edge, double* point, double* direction);
    V6N_F_OUTCOME call_circle_data(V6N_AP* ap, V6N_AG* edge, double* centre, double* axis, double* radius);
    V6N_F_OUTCOME call_ellipse_data(V6N_AP* ap, V6N_AG* edge, double* centre, double* axis, double* major_axis, double* major_radius, double* minor_radius);
    V6N_F_OUTCOME call_bspline_curve_info(V6N_AP* ap, V6N_AG* edge, V6N_BSPLINE_CURVE_INFO* info);
    V6N_F_OUTCOME call_bspline_curve_data(V6N_AP* ap, V6N_AG* edge, V6N_BSPLINE_CURVE_INFO* info, V6N_BSPLINE_CURVE_DATA* data);
    V6N_F_OUTCOME call_polyline_info(V6N_AP* ap, V6N_AG* edge, V6N_POLYLINE_INFO* info);
    V6N_F_OUTCOME call_polyline_data(V6N_AP* ap, V6N_AG* edge, V6N_POLYLINE_INFO* info, V6N_POLYLINE_DATA* data);
    V6N_F_OUTCOME call_edge_parameter_range(V6N_AP* ap, V6N_AG* edge, double* start, double* end);
    V6N_F_OUTCOME call_generic_curve_parameter_property(V6N_AP* ap, V6N_AG* edge, double* start, double* end, int* flag);
    V6N_F_OUTCOME call_generic_curve_point_of_parameter(V6N_AP* ap, V6N_AG* edge, double parameter, int nderivs, int* nreturned, double* values);
    V6N_F_OUTCOME call_face_edge_is_tolerant(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, int* answer, double* tolerance);
    V6N_F_OUTCOME call_edge_vertex_is_tolerant(V6N_AP* ap, V6N_AG* edge, int at_end, int* answer, double* tolerance, double* point);
    V6N_F_OUTCOME call_face_edge_has_uvcurve(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, int* answer);
    V6N_F_OUTCOME call_face_edge_uvcurve_evaluate(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, double parameter, int nderivs, int* nreturned, double* values);
    V6N_F_OUTCOME call_tolerant_edge_evaluation_type(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, V6N_TOLERANT_EDGE_EVALUATION_TYPE* type);
    V6N_F_OUTCOME call_face_edge_generic_curve_parameter_property(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, double* start, double* end, int* flag);
    V6N_F_OUTCOME call_face_edge_parameter_range(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, double* start, double* end);
    V6N_F_OUTCOME call_generic_curve_discontinuities(V6N_AP* ap, V6N_AG* edge, int order, int* count, double** parameters);
    V6N_F_OUTCOME call_edge_tolerance(V6N_AP* ap, V6N_AG* edge, V6N_TOLERANCE_TYPE* kind, double* tolerance);
    V6N_F_OUTCOME call_edge_is_smooth(V6N_AP* ap, V6N_AG* edge, int* answer);
    V6N_F_OUTCOME call_face_edge_generic_curve_point_of_parameter(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, double parameter, int nderivs, int* nreturned, double* values);
    V6N_F_OUTCOME call_face_type(V6N_AP* ap, V6N_AG* face, V6N_FACE_TYPE* type);
    V6N_F_OUTCOME call_face_sense(V6N_AP* ap, V6N_AG* face, V6N_F_FACE_SENSE* sense);
    V6N_F_OUTCOME call_plane_data(V6N_AP* ap, V6N_AG* face, double* point, double* normal);
    V6N_F_OUTCOME call_cylinder_data(V6N_AP* ap, V6N_AG* face, double* point, double* axis, double* radius);
    V6N_F_OUTCOME call_sphere_data(V6N_AP* ap, V6N_AG* face, double* centre, double* radius);
    V6N_F_OUTCOME call_cone_data(V6N_AP* ap, V6N_AG* face, double* point, double* axis, double* radius, double* sin_half_angle, double* cos_half_angle);
    V6N_F_OUTCOME call_torus_data(V6N_AP* ap, V6N_AG* face, double* centre, double* axis, double* major_radius, double* minor_radius, int* flag);
    V6N_F_OUTCOME call_bspline_surface_info(V6N_AP* ap, V6N_AG* face, V6N_BSPLINE_SURFACE_INFO* info);
    V6N_F_OUTCOME call_bspline_surface_data(V6N_AP* ap, V6N_AG* face, V6N_BSPLINE_SURFACE_INFO* info, V6N_BSPLINE_SURFACE_DATA* data);
    V6N_F_OUTCOME call_generic_surface_parameters_of_point(V6N_AP* ap, V6N_AG* face, const double* point, double* u, double* v);
    V6N_F_OUTCOME call_generic_surface_parameters_of_point_on_curve(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, const double* point, int flag, double value, double* u, double* v, int* found);
    V6N_F_OUTCOME call_generic_surface_parameters_of_point_on_seam(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, const double* point, V6N_EDGE_FACE_SENSE sense, int flag, double value, double* u, double* v, int* found);
    V6N_F_OUTCOME call_generic_surface_parameters_of_curve(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, double* u, double* v, double* second_u, double* second_v, V6N_F_ISOPAR_TYPE* type);
    V6N_F_OUTCOME call_generic_surface_point_of_parameters(V6N_AP* ap, V6N_AG* face, double u, double v, int order, int* order_returned, double* values);
    V6N_F_OUTCOME call_generic_surface_parameter_property(V6N_AP* ap, V6N_AG* face, double* u_start, double* u_end, double* v_start, double* v_end, int* flag_1, int* flag_2, int* flag_3, int* flag_4, int* flag_5, int* flag_6);
    V6N_F_OUTCOME call_generic_surface_continuity(V6N_AP* ap, V6N_AG* face, int* continuity);
    V6N_F_OUTCOME call_generic_surface_discontinuities_u(V6N_AP* ap, V6N_AG* face, int order, int* count, double** parameters);
    V6N_F_OUTCOME call_generic_surface_discontinuities_v(V6N_AP* ap, V6N_AG* face, int order, int* count, double** parameters);
    V6N_F_OUTCOME call_generic_face_parameter_range(V6N_AP* ap, V6N_AG* face, double* u_start, double* u_end, double* v_start, double* v_end);
    V6N_F_OUTCOME call_face_facet_normal_data(V6N_AP* ap, V6N_AG* face, int* count, int* flag, double** normals, double** second);
    V6N_F_OUTCOME call_edge_facet_data(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, int* count, int** indices, double** parameters);
    V6N_F_OUTCOME call_face_facet_data(V6N_AP* ap, V6N_AG* face, int* npoints, double** points, int* nfacets, int** facet_sizes, int** vertex_indices);
    V6N_F_OUTCOME call_set_facet_data(V6N_AP* ap, V6N_AG* set, int* npoints, double** points, int* nfacets, int** facet_sizes, int** vertex_indices, int* flag);
    V6N_F_OUTCOME call_set_box_with_transform(V6N_AP* ap, V6N_AG* set, double* box, double* transform);
    V6N_F_OUTCOME call_face_box_with_transform(V6N_AP* ap, V6N_AG* face, double* box, double* transform);
    V6N_F_OUTCOME call_edge_box_with_transform(V6N_AP* ap, V6N_AG* edge, double* box, double* transform);
    V6N_F_OUTCOME call_edge_box(V6N_AP* ap, V6N_AG* edge, double* box);
    V6N_F_OUTCOME call_face_box(V6N_AP* ap, V6N_AG* face, double* box);
    V6N_F_OUTCOME call_set_box(V6N_AP* ap, V6N_AG* set, double* box);
    V6N_F_OUTCOME call_face_edge_uvbox(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, double* uv_box);
    V6N_F_OUTCOME call_set_load(V6N_AP* ap, V6N_AG* set);
    V6N_F_OUTCOME call_generic_surface_is_extruded(V6N_AP* ap, V6N_AG* face, int* answer, int* flag, double* direction);
    V6N_F_OUTCOME call_generic_surface_is_extruded_ellipse(V6N_AP* ap, V6N_AG* face, int* answer, double* centre, double* axis, double* major_axis, double* major_radius, double* minor_radius);
    V6N_F_OUTCOME call_generic_surface_is_rotated(V6N_AP* ap, V6N_AG* face, int* answer, double* point, double* axis);
    V6N_F_OUTCOME call_generic_surface_is_helical_sweep(V6N_AP* ap, V6N_AG* face, int* answer, V6N_HELICAL_SWEEP_DATA* data);
    V6N_F_OUTCOME call_generic_surface_is_rolling_ball(V6N_AP* ap, V6N_AG* face, int* answer, double* radius, V6N_AG** spine, V6N_F_SPINE_CURVE_TYPE* spine_type);
    V6N_F_OUTCOME call_face_is_boundary_of_solid(V6N_AP* ap, V6N_AG* face, int* answer);
    V6N_F_OUTCOME call_face_is_boundary_of_void(V6N_AP* ap, V6N_AG* face, int* answer);
    V6N_F_OUTCOME call_face_is_pipe(V6N_AP* ap, V6N_AG* face, int* answer, double* radius);
    V6N_F_OUTCOME call_face_is_pipelike(V6N_AP* ap, V6N_AG* face, int* answer);
    V6N_F_OUTCOME call_face_normal_cone(V6N_AP* ap, V6N_AG* face, int* answer, double* axis, double* angle);
    V6N_F_OUTCOME call_vertex_data(V6N_AP* ap, V6N_AG* vertex, double* point);
    V6N_F_OUTCOME call_edge_suppress(V6N_AP* ap, V6N_AG* edge, int* answer);
    V6N_F_OUTCOME call_edge_occludee(V6N_AP* ap, V6N_AG* edge, int* answer);
    V6N_F_OUTCOME call_face_face_intersection_possible(V6N_AP* ap, V6N_AG* first_face, V6N_AG* first_instance, V6N_AG* second_face, V6N_AG* second_instance, int* answer);
    V6N_F_OUTCOME call_edge_face_intersection_possible(V6N_AP* ap, V6N_AG* edge, V6N_AG* edge_instance, V6N_AG* face, V6N_AG* face_instance, int* answer);
    V6N_F_OUTCOME call_edge_erase(V6N_AP* ap, V6N_AG* edge);
    V6N_F_OUTCOME call_set_visibility_status(V6N_AP* ap, V6N_AG* set, V6N_AG* instance, V6N_SET_VISIBILITY_STATUS* status);
    V6N_F_OUTCOME call_face_visibility_status(V6N_AP* ap, V6N_AG* face, V6N_AG* instance, V6N_FACE_VISIBILITY_STATUS* status);
    V6N_F_OUTCOME call_face_visibility_hint(V6N_AP* ap, V6N_AG* face, V6N_AG* instance, V6N_FACE_VISIBILITY_HINT* hint);
    V6N_F_OUTCOME call_face_face_interpenetration_possible(V6N_AP* ap, V6N_AG* first_face, V6N_AG* first_instance, V6N_AG* second_face, V6N_AG* second_instance, int* answer);
    V6N_F_OUTCOME call_face_face_interpenetration(V6N_AP* ap, V6N_AG* first_face, V6N_AG* first_instance, const double* first_transform, V6N_AG* second_face, V6N_AG* second_instance, const double* second_transform);
    V6N_F_OUTCOME call_generic_surface_rayfire(V6N_AP* ap, V6N_AG* face, V6N_AG* other, const double* origin, const double* direction, int* count, double** points, double** first, double** second);
    V6N_F_OUTCOME call_curve_x_generic_surface(V6N_AP* ap, V6N_AG* curve, V6N_AG* curve_instance, const double* curve_transform, const double* start_point, double start_parameter, const double* end_point, double end_parameter, V6N_AG* surface, V6N_AG* surface_instance, const double* surface_transform, int flag, int* count, int** first_types, int** second_types, double** points, double** first, double** second, double** third);
    V6N_F_OUTCOME call_face_point_containment(V6N_AP* ap, V6N_AG* face, V6N_AG* other, int count, const double* points, const double* first, const double* second, int* answers);
    V6N_F_OUTCOME call_consider_pair(V6N_AP* ap, V6N_AG* first_set, V6N_AG* second_set, int* answer);
    V6N_F_OUTCOME call_abort(V6N_AP* ap, int* answer);
    V6N_F_OUTCOME call_progress_report(V6N_AP* ap, int value);
    V6N_F_OUTCOME VZ_FVZ_free_array(V6N_AP* ap, void* array);
    V6N_F_OUTCOME call_debug_message(V6N_AP* ap, V6N_DEBUG_MESSAGE_TYPE type, const char* text, const char* detail);
    V6N_F_OUTCOME call_run_multiple_tasks(V6N_AP* ap, int count, void** tasks);

private:
    // Finds the function to call; false when there is none (after reporting).
    template <class Registry, class Record, class F>
    bool resolve(Registry* registry, F Record::*field, V6N_AP* ap, const char* name, F& function,
                 V6N_journal_file*& file);

    VZ_world* world_;
};

#endif
