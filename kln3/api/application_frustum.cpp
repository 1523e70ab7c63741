#include "kln3/api/application_frustum.h"

#include "kln3/api/frustum_call.h"
#include "kln3/api/journal_encodings.h"
#include "kln3/base/idimension_system.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/journal/journaller.h"

#include <type_traits>

void* KLN3_application_pointer = nullptr;

const char* const KLN3_application_frustum::record_names[KLN3_application_frustum::n_record_names] = {
    "Unregistered Frustum function",
    "KLN3_g_identify",
    "KLN3_point_point",
    "KLN3_line_point",
    "KLN3_line_direction",
    "KLN3_circle_center",
    "KLN3_circle_axis",
    "KLN3_circle_radius",
    "KLN3_plane_normal",
    "KLN3_plane_point",
    "KLN3_cylinder_center",
    "KLN3_cylinder_axis",
    "KLN3_cylinder_radius",
    "KLN3_sphere_center",
    "KLN3_sphere_radius",
    "KLN3_cone_data",
    "KLN3_torus_data",
    "KLN3_ellipse_data",
    "KLN3_pattern_data",
    "KLN3_dof_of_set",
    "KLN3_dimension_type",
    "KLN3_dimension_value",
    "KLN3_pattern_new_value",
    "KLN3_pattern_multipliers",
    "KLN3_dimension_bounds",
    "KLN3_angle_axis",
    "KLN3_dimension_align",
    "KLN3_tangent_alignment",
    "KLN3_dimension_half_space",
    "KLN3_dimension_surface_orientation",
    "KLN3_equal_radius_type",
    "KLN3_d_status",
    "KLN3_dimension_to_component",
    "KLN3_dimension_point",
    "KLN3_dimension_point_update",
    "KLN3_dimension_parameter",
    "KLN3_dimension_parameter_update",
    "KLN3_dimension_parameters",
    "KLN3_dimension_parameters_update",
    "KLN3_ellipse_dimension_parameter",
    "KLN3_dimension_rigid",
    "KLN3_directed_distance",
    "KLN3_d_satisfied_status",
    "KLN3_e_satisfied_status",
    "KLN3_r_satisfied_status",
    "KLN3_transform",
    "KLN3_set_radius",
    "KLN3_set_minor_radius",
    "KLN3_set_half_angle",
    "KLN3_g_status",
    "KLN3_p_status",
    "KLN3_new_underdefined_status",
    "KLN3_sweep_limits",
    "KLN3_sweep_evaluator",
    "KLN3_sweep_direction",
    "KLN3_sweep_n_discons",
    "KLN3_sweep_discon_values",
    "KLN3_sweep_discon_data",
    "KLN3_spin_limits",
    "KLN3_spin_evaluator",
    "KLN3_spin_axis",
    "KLN3_parametric_curve_limits",
    "KLN3_parametric_curve_evaluator",
    "KLN3_pcurve_n_discons",
    "KLN3_pcurve_discon_values",
    "KLN3_pcurve_discon_data",
    "KLN3_parametric_curve_planar",
    "KLN3_parametric_surface_limits",
    "KLN3_parametric_surface_evaluator",
    "KLN3_psurf_n_discons",
    "KLN3_psurf_discon_values",
    "KLN3_psurf_discon_data",
    "KLN3_spline_changed",
    "KLN3_spline_status",
    "KLN3_spline_update",
    "KLN3_equation_constant_value",
    "KLN3_equation_coefficient_value",
    "KLN3_variable_start_value",
    "KLN3_variable_new_value",
    "KLN3_variable_angle_value",
    "KLN3_e_status",
    "KLN3_v_status",
    "KLN3_equation_type",
    "KLN3_equation_derivative_value",
    "KLN3_equation_residual",
    "KLN3_erased_node",
    "KLN3_parametric_regenerate",
    "KLN3_integration_debug_message",
    "KLN3_abort_continue",
    "KLN3_abort_stop",
    "KLN3_abort_kln",
    "KLN3_debug_message",
    "KLN3_run_multiple_tasks",
    "ZFT_relative_transform_transform",
    "ZFT_pattern_multiplier",
    "ZFT_relative_transform_defining",
    "ZFT_pattern_start_value",
    "ZFT_pattern_new_value",
    "ZFT_equal_distance_start_value",
    "ZFT_equal_distance_new_value",
    "ZFT_dimension_planar_half_space",
    "KLN3_debug_abort",
    "KLN3_dynamic_debug_file_name",
    "KLN3_make_dormant_during_add",
    "KLN3_make_dormant_in_set",
};

namespace KLN3_frustum_defaults {

KLN3_dof default_dof_of_set(KLN3_application_geometry*)
{
    return KLN3_DOF_ALL;
}
void default_pattern_new_value(double, KLN3_application_geometry*) {}
KLN3_g_node* default_angle_axis(KLN3_application_dimension*)
{
    return nullptr;
}
KLN3_alignment default_dimension_align(KLN3_application_dimension*)
{
    return KLN3_ALIGNMENT_NOT_SPECIFIED;
}
KLN3_tan_alignment default_tangent_alignment(KLN3_application_dimension*)
{
    return KLN3_TAN_ALIGNMENT_FREE;
}
KLN3_half_space default_dimension_half_space(KLN3_application_dimension*, KLN3_application_geometry*)
{
    return KLN3_HALF_SPACE_NOT_SPECIFIED;
}
KLN3_surface_orientation default_dimension_surface_orientation(KLN3_application_dimension*)
{
    return KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED;
}
KLN3_d_type default_equal_radius_type(KLN3_application_dimension*, KLN3_application_geometry*)
{
    return KLN3_RADIUS;
}
void default_d_status(KLN3_d_node_status, KLN3_d_node_status, KLN3_application_dimension*) {}
KLN3_constrained_component default_dimension_to_component(KLN3_application_dimension*, KLN3_application_geometry*)
{
    return KLN3_DIMENSION_TO_NOT_SPECIFIED;
}
KLN3_ellipse_parameter default_ellipse_dimension_parameter(KLN3_application_dimension*, KLN3_application_geometry*,
                                                           double*)
{
    return KLN3_ELLIPSE_PARAMETER_VECTOR;
}
KLN3_d_rigidity default_dimension_rigid(KLN3_application_dimension*)
{
    return KLN3_DIMENSION_NON_RIGID;
}
KLN3_directed_type default_directed_distance(KLN3_application_dimension*, double*, KLN3_g_node**)
{
    return KLN3_NOT_DIRECTED;
}
void default_d_satisfied_status(KLN3_satisfied_status, KLN3_application_dimension*) {}
void default_e_satisfied_status(KLN3_satisfied_status, KLN3_application_equation*) {}
void default_r_satisfied_status(KLN3_satisfied_status, KLN3_application_dimension*) {}
void default_set_radius(double, KLN3_application_geometry*) {}
void default_set_minor_radius(double, KLN3_application_geometry*) {}
void default_set_half_angle(double, KLN3_application_geometry*) {}
void default_g_status(KLN3_g_node_status, KLN3_g_node_status, KLN3_application_geometry*) {}
void default_p_status(KLN3_g_node_status, KLN3_g_node_status, void*) {}
void default_new_underdefined_status(int, int, KLN3_application_geometry*) {}
int default_n_discons(KLN3_application_geometry*)
{
    return 0;
}
KLN3_pcurve_type default_parametric_curve_planar(double*, double*, KLN3_application_geometry*)
{
    return KLN3_PCURVE_NON_PLANAR;
}
KLN3_variable_angle_return default_variable_angle_value(KLN3_application_variable*, double*)
{
    return KLN3_VARIABLE_ANGLE_KEEP;
}
void default_e_status(KLN3_d_node_status, KLN3_d_node_status, KLN3_application_equation*) {}
void default_v_status(KLN3_g_node_status, KLN3_g_node_status, KLN3_application_variable*) {}
equation_type default_equation_type(KLN3_application_equation*)
{
    return KLN3_LINEAR_EQUATION;
}
KLN3_equation_status default_equation_derivative_value(KLN3_application_equation*, KLN3_application_variable*, void*,
                                                       double*)
{
    return KLN3_EQUATION_FAIL;
}
void default_erased_node(KLN3_node_type, void*, void*) {}
void default_integration_debug_message(KLN3_application*, KLN3_debug_message_type, const char*, const char*) {}
KLN3_abort_response default_abort_continue(KLN3_application*, KLN3_abort_code)
{
    return KLN3_ABORT_LATER;
}
KLN3_abort_response default_abort_stop(KLN3_application*, KLN3_abort_code)
{
    return KLN3_ABORT_NOW;
}
KLN3_f_outcome default_run_multiple_tasks(KLN3_dimension_system*, int, KLN3_int_task_manager*)
{
    return KLN3_F_OUTCOME_NOT_REGISTERED;
}
int default_pattern_start_value(double*, KLN3_application_geometry*)
{
    return 0;
}
void default_equal_distance_new_value(double, KLN3_application_geometry*) {}
KLN3_half_space default_dimension_planar_half_space(KLN3_application_dimension*, KLN3_application_geometry*,
                                                    KLN3_application_geometry*, KLN3_application_geometry*)
{
    return KLN3_HALF_SPACE_NOT_SPECIFIED;
}
char* default_dynamic_debug_file_name()
{
    return nullptr;
}

} // namespace KLN3_frustum_defaults

using namespace KLN3_frustum_defaults;

namespace {

// The host's entry, or the default when the host left it empty.
template <typename F>
F* take(F* host, std::type_identity_t<F>* fallback)
{
    return host ? host : fallback;
}

// The entry as the host registered it: null where the default stands.
template <typename F>
F* held(F* entry, std::type_identity_t<F>* fallback)
{
    return entry == fallback ? nullptr : entry;
}

} // namespace

KLN3_abort_response_backdoor KLN3_default_debug_abort(KLN3_abort_code_backdoor code, double*)
{
    return static_cast<KLN3_abort_response_backdoor>(code == 1 ? 1 : 0);
}

void KLN3_default_psurf_n_discons(KLN3_application_geometry*, int* u_count, int* v_count)
{
    if (u_count)
        *u_count = 0;
    if (v_count)
        *v_count = 0;
}

KLN3_application_frustum::KLN3_application_frustum(KLN3_g3_globals& globals) : KLN3_G3_GLOBALS_ACCESSOR(globals)
{
    set_functions(nullptr);
    set_zft_functions(nullptr);
    set_backdoor_functions(nullptr);
}

KLN3_application_frustum::~KLN3_application_frustum() = default;

void KLN3_application_frustum::set_functions(const KLN3_frustum_functions* f)
{
    functions_.g_identify = take(f ? f->g_identify : nullptr, nullptr);
    functions_.point_point = take(f ? f->point_point : nullptr, nullptr);
    functions_.line_point = take(f ? f->line_point : nullptr, nullptr);
    functions_.line_direction = take(f ? f->line_direction : nullptr, nullptr);
    functions_.circle_center = take(f ? f->circle_center : nullptr, nullptr);
    functions_.circle_axis = take(f ? f->circle_axis : nullptr, nullptr);
    functions_.circle_radius = take(f ? f->circle_radius : nullptr, nullptr);
    functions_.plane_normal = take(f ? f->plane_normal : nullptr, nullptr);
    functions_.plane_point = take(f ? f->plane_point : nullptr, nullptr);
    functions_.cylinder_center = take(f ? f->cylinder_center : nullptr, nullptr);
    functions_.cylinder_axis = take(f ? f->cylinder_axis : nullptr, nullptr);
    functions_.cylinder_radius = take(f ? f->cylinder_radius : nullptr, nullptr);
    functions_.sphere_center = take(f ? f->sphere_center : nullptr, nullptr);
    functions_.sphere_radius = take(f ? f->sphere_radius : nullptr, nullptr);
    functions_.cone_data = take(f ? f->cone_data : nullptr, nullptr);
    functions_.torus_data = take(f ? f->torus_data : nullptr, nullptr);
    functions_.ellipse_data = take(f ? f->ellipse_data : nullptr, nullptr);
    functions_.pattern_data = take(f ? f->pattern_data : nullptr, nullptr);
    functions_.dof_of_set = take(f ? f->dof_of_set : nullptr, default_dof_of_set);
    functions_.dimension_type = take(f ? f->dimension_type : nullptr, nullptr);
    functions_.dimension_value = take(f ? f->dimension_value : nullptr, nullptr);
    functions_.pattern_new_value = take(f ? f->pattern_new_value : nullptr, default_pattern_new_value);
    functions_.pattern_multipliers = take(f ? f->pattern_multipliers : nullptr, nullptr);
    functions_.dimension_bounds = take(f ? f->dimension_bounds : nullptr, nullptr);
    functions_.angle_axis = take(f ? f->angle_axis : nullptr, default_angle_axis);
    functions_.dimension_align = take(f ? f->dimension_align : nullptr, default_dimension_align);
    functions_.tangent_alignment = take(f ? f->tangent_alignment : nullptr, default_tangent_alignment);
    functions_.dimension_half_space = take(f ? f->dimension_half_space : nullptr, default_dimension_half_space);
    functions_.dimension_surface_orientation = take(f ? f->dimension_surface_orientation : nullptr, default_dimension_surface_orientation);
    functions_.equal_radius_type = take(f ? f->equal_radius_type : nullptr, default_equal_radius_type);
    functions_.d_status = take(f ? f->d_status : nullptr, default_d_status);
    functions_.dimension_to_component = take(f ? f->dimension_to_component : nullptr, default_dimension_to_component);
    functions_.dimension_point = take(f ? f->dimension_point : nullptr, nullptr);
    functions_.dimension_point_update = take(f ? f->dimension_point_update : nullptr, nullptr);
    functions_.dimension_parameter = take(f ? f->dimension_parameter : nullptr, nullptr);
    functions_.dimension_parameter_update = take(f ? f->dimension_parameter_update : nullptr, nullptr);
    functions_.dimension_parameters = take(f ? f->dimension_parameters : nullptr, nullptr);
    functions_.dimension_parameters_update = take(f ? f->dimension_parameters_update : nullptr, nullptr);
    functions_.ellipse_dimension_parameter = take(f ? f->ellipse_dimension_parameter : nullptr, default_ellipse_dimension_parameter);
    functions_.dimension_rigid = take(f ? f->dimension_rigid : nullptr, default_dimension_rigid);
    functions_.directed_distance = take(f ? f->directed_distance : nullptr, default_directed_distance);
    functions_.d_satisfied_status = take(f ? f->d_satisfied_status : nullptr, default_d_satisfied_status);
    functions_.e_satisfied_status = take(f ? f->e_satisfied_status : nullptr, default_e_satisfied_status);
    functions_.r_satisfied_status = take(f ? f->r_satisfied_status : nullptr, default_r_satisfied_status);
    functions_.transform = take(f ? f->transform : nullptr, nullptr);
    functions_.set_radius = take(f ? f->set_radius : nullptr, default_set_radius);
    functions_.set_minor_radius = take(f ? f->set_minor_radius : nullptr, default_set_minor_radius);
    functions_.set_half_angle = take(f ? f->set_half_angle : nullptr, default_set_half_angle);
    functions_.g_status = take(f ? f->g_status : nullptr, default_g_status);
    functions_.p_status = take(f ? f->p_status : nullptr, default_p_status);
    functions_.new_underdefined_status = take(f ? f->new_underdefined_status : nullptr, default_new_underdefined_status);
    functions_.sweep_limits = take(f ? f->sweep_limits : nullptr, nullptr);
    functions_.sweep_evaluator = take(f ? f->sweep_evaluator : nullptr, nullptr);
    functions_.sweep_direction = take(f ? f->sweep_direction : nullptr, nullptr);
    functions_.sweep_n_discons = take(f ? f->sweep_n_discons : nullptr, default_n_discons);
    functions_.sweep_discon_values = take(f ? f->sweep_discon_values : nullptr, nullptr);
    functions_.sweep_discon_data = take(f ? f->sweep_discon_data : nullptr, nullptr);
    functions_.spin_limits = take(f ? f->spin_limits : nullptr, nullptr);
    functions_.spin_evaluator = take(f ? f->spin_evaluator : nullptr, nullptr);
    functions_.spin_axis = take(f ? f->spin_axis : nullptr, nullptr);
    functions_.parametric_curve_limits = take(f ? f->parametric_curve_limits : nullptr, nullptr);
    functions_.parametric_curve_evaluator = take(f ? f->parametric_curve_evaluator : nullptr, nullptr);
    functions_.pcurve_n_discons = take(f ? f->pcurve_n_discons : nullptr, default_n_discons);
    functions_.pcurve_discon_values = take(f ? f->pcurve_discon_values : nullptr, nullptr);
    functions_.pcurve_discon_data = take(f ? f->pcurve_discon_data : nullptr, nullptr);
    functions_.parametric_curve_planar = take(f ? f->parametric_curve_planar : nullptr, default_parametric_curve_planar);
    functions_.parametric_surface_limits = take(f ? f->parametric_surface_limits : nullptr, nullptr);
    functions_.parametric_surface_evaluator = take(f ? f->parametric_surface_evaluator : nullptr, nullptr);
    functions_.psurf_n_discons = take(f ? f->psurf_n_discons : nullptr, KLN3_default_psurf_n_discons);
    functions_.psurf_discon_values = take(f ? f->psurf_discon_values : nullptr, nullptr);
    functions_.psurf_discon_data = take(f ? f->psurf_discon_data : nullptr, nullptr);
    functions_.spline_changed = take(f ? f->spline_changed : nullptr, nullptr);
    functions_.spline_status = take(f ? f->spline_status : nullptr, nullptr);
    functions_.spline_update = take(f ? f->spline_update : nullptr, nullptr);
    functions_.equation_constant_value = take(f ? f->equation_constant_value : nullptr, nullptr);
    functions_.equation_coefficient_value = take(f ? f->equation_coefficient_value : nullptr, nullptr);
    functions_.variable_start_value = take(f ? f->variable_start_value : nullptr, nullptr);
    functions_.variable_new_value = take(f ? f->variable_new_value : nullptr, nullptr);
    functions_.variable_angle_value = take(f ? f->variable_angle_value : nullptr, default_variable_angle_value);
    functions_.e_status = take(f ? f->e_status : nullptr, default_e_status);
    functions_.v_status = take(f ? f->v_status : nullptr, default_v_status);
    functions_.equation_type = take(f ? f->equation_type : nullptr, default_equation_type);
    functions_.equation_derivative_value = take(f ? f->equation_derivative_value : nullptr, default_equation_derivative_value);
    functions_.equation_residual = take(f ? f->equation_residual : nullptr, nullptr);
    functions_.erased_node = take(f ? f->erased_node : nullptr, default_erased_node);
    functions_.parametric_regenerate = take(f ? f->parametric_regenerate : nullptr, nullptr);
    functions_.integration_debug_message = take(f ? f->integration_debug_message : nullptr, default_integration_debug_message);
    functions_.abort_continue = take(f ? f->abort_continue : nullptr, default_abort_continue);
    functions_.abort_stop = take(f ? f->abort_stop : nullptr, default_abort_stop);
    functions_.abort_kln = take(f ? f->abort_kln : nullptr, nullptr);
    functions_.debug_message = take(f ? f->debug_message : nullptr, nullptr);
    functions_.run_multiple_tasks = take(f ? f->run_multiple_tasks : nullptr, default_run_multiple_tasks);
}

void KLN3_application_frustum::set_zft_functions(const KLN3_zft_frustum_functions* f)
{
    zft_functions_.relative_transform_transform = take(f ? f->relative_transform_transform : nullptr, nullptr);
    zft_functions_.pattern_multiplier = take(f ? f->pattern_multiplier : nullptr, nullptr);
    zft_functions_.relative_transform_defining = take(f ? f->relative_transform_defining : nullptr, nullptr);
    zft_functions_.pattern_start_value = take(f ? f->pattern_start_value : nullptr, default_pattern_start_value);
    zft_functions_.pattern_new_value = take(f ? f->pattern_new_value : nullptr, default_pattern_new_value);
    zft_functions_.equal_distance_start_value = take(f ? f->equal_distance_start_value : nullptr, nullptr);
    zft_functions_.equal_distance_new_value = take(f ? f->equal_distance_new_value : nullptr, default_equal_distance_new_value);
    zft_functions_.dimension_planar_half_space = take(f ? f->dimension_planar_half_space : nullptr, default_dimension_planar_half_space);
}

void KLN3_application_frustum::set_backdoor_functions(KLN3_backdoor_frustum_functions* f)
{
    backdoor_functions_.debug_abort = take(f ? f->debug_abort : nullptr, KLN3_default_debug_abort);
    backdoor_functions_.dynamic_debug_file_name = take(f ? f->dynamic_debug_file_name : nullptr, default_dynamic_debug_file_name);
    backdoor_functions_.make_dormant_during_add = take(f ? f->make_dormant_during_add : nullptr, nullptr);
    backdoor_functions_.make_dormant_in_set = take(f ? f->make_dormant_in_set : nullptr, nullptr);
}

void KLN3_application_frustum::enquire_functions(KLN3_frustum_functions* functions) const
{
    if (!functions)
        return;
    functions->g_identify = held(functions_.g_identify, nullptr);
    functions->point_point = held(functions_.point_point, nullptr);
    functions->line_point = held(functions_.line_point, nullptr);
    functions->line_direction = held(functions_.line_direction, nullptr);
    functions->circle_center = held(functions_.circle_center, nullptr);
    functions->circle_axis = held(functions_.circle_axis, nullptr);
    functions->circle_radius = held(functions_.circle_radius, nullptr);
    functions->plane_normal = held(functions_.plane_normal, nullptr);
    functions->plane_point = held(functions_.plane_point, nullptr);
    functions->cylinder_center = held(functions_.cylinder_center, nullptr);
    functions->cylinder_axis = held(functions_.cylinder_axis, nullptr);
    functions->cylinder_radius = held(functions_.cylinder_radius, nullptr);
    functions->sphere_center = held(functions_.sphere_center, nullptr);
    functions->sphere_radius = held(functions_.sphere_radius, nullptr);
    functions->cone_data = held(functions_.cone_data, nullptr);
    functions->torus_data = held(functions_.torus_data, nullptr);
    functions->ellipse_data = held(functions_.ellipse_data, nullptr);
    functions->pattern_data = held(functions_.pattern_data, nullptr);
    functions->dof_of_set = held(functions_.dof_of_set, default_dof_of_set);
    functions->dimension_type = held(functions_.dimension_type, nullptr);
    functions->dimension_value = held(functions_.dimension_value, nullptr);
    functions->pattern_new_value = held(functions_.pattern_new_value, default_pattern_new_value);
    functions->pattern_multipliers = held(functions_.pattern_multipliers, nullptr);
    functions->dimension_bounds = held(functions_.dimension_bounds, nullptr);
    functions->angle_axis = held(functions_.angle_axis, default_angle_axis);
    functions->dimension_align = held(functions_.dimension_align, default_dimension_align);
    functions->tangent_alignment = held(functions_.tangent_alignment, default_tangent_alignment);
    functions->dimension_half_space = held(functions_.dimension_half_space, default_dimension_half_space);
    functions->dimension_surface_orientation = held(functions_.dimension_surface_orientation, default_dimension_surface_orientation);
    functions->equal_radius_type = held(functions_.equal_radius_type, default_equal_radius_type);
    functions->d_status = held(functions_.d_status, default_d_status);
    functions->dimension_to_component = held(functions_.dimension_to_component, default_dimension_to_component);
    functions->dimension_point = held(functions_.dimension_point, nullptr);
    functions->dimension_point_update = held(functions_.dimension_point_update, nullptr);
    functions->dimension_parameter = held(functions_.dimension_parameter, nullptr);
    functions->dimension_parameter_update = held(functions_.dimension_parameter_update, nullptr);
    functions->dimension_parameters = held(functions_.dimension_parameters, nullptr);
    functions->dimension_parameters_update = held(functions_.dimension_parameters_update, nullptr);
    functions->ellipse_dimension_parameter = held(functions_.ellipse_dimension_parameter, default_ellipse_dimension_parameter);
    functions->dimension_rigid = held(functions_.dimension_rigid, default_dimension_rigid);
    functions->directed_distance = held(functions_.directed_distance, default_directed_distance);
    functions->d_satisfied_status = held(functions_.d_satisfied_status, default_d_satisfied_status);
    functions->e_satisfied_status = held(functions_.e_satisfied_status, default_e_satisfied_status);
    functions->r_satisfied_status = held(functions_.r_satisfied_status, default_r_satisfied_status);
    functions->transform = held(functions_.transform, nullptr);
    functions->set_radius = held(functions_.set_radius, default_set_radius);
    functions->set_minor_radius = held(functions_.set_minor_radius, default_set_minor_radius);
    functions->set_half_angle = held(functions_.set_half_angle, default_set_half_angle);
    functions->g_status = held(functions_.g_status, default_g_status);
    functions->p_status = held(functions_.p_status, default_p_status);
    functions->new_underdefined_status = held(functions_.new_underdefined_status, default_new_underdefined_status);
    functions->sweep_limits = held(functions_.sweep_limits, nullptr);
    functions->sweep_evaluator = held(functions_.sweep_evaluator, nullptr);
    functions->sweep_direction = held(functions_.sweep_direction, nullptr);
    functions->sweep_n_discons = held(functions_.sweep_n_discons, default_n_discons);
    functions->sweep_discon_values = held(functions_.sweep_discon_values, nullptr);
    functions->sweep_discon_data = held(functions_.sweep_discon_data, nullptr);
    functions->spin_limits = held(functions_.spin_limits, nullptr);
    functions->spin_evaluator = held(functions_.spin_evaluator, nullptr);
    functions->spin_axis = held(functions_.spin_axis, nullptr);
    functions->parametric_curve_limits = held(functions_.parametric_curve_limits, nullptr);
    functions->parametric_curve_evaluator = held(functions_.parametric_curve_evaluator, nullptr);
    functions->pcurve_n_discons = held(functions_.pcurve_n_discons, default_n_discons);
    functions->pcurve_discon_values = held(functions_.pcurve_discon_values, nullptr);
    functions->pcurve_discon_data = held(functions_.pcurve_discon_data, nullptr);
    functions->parametric_curve_planar = held(functions_.parametric_curve_planar, default_parametric_curve_planar);
    functions->parametric_surface_limits = held(functions_.parametric_surface_limits, nullptr);
    functions->parametric_surface_evaluator = held(functions_.parametric_surface_evaluator, nullptr);
    functions->psurf_n_discons = held(functions_.psurf_n_discons, KLN3_default_psurf_n_discons);
    functions->psurf_discon_values = held(functions_.psurf_discon_values, nullptr);
    functions->psurf_discon_data = held(functions_.psurf_discon_data, nullptr);
    functions->spline_changed = held(functions_.spline_changed, nullptr);
    functions->spline_status = held(functions_.spline_status, nullptr);
    functions->spline_update = held(functions_.spline_update, nullptr);
    functions->equation_constant_value = held(functions_.equation_constant_value, nullptr);
    functions->equation_coefficient_value = held(functions_.equation_coefficient_value, nullptr);
    functions->variable_start_value = held(functions_.variable_start_value, nullptr);
    functions->variable_new_value = held(functions_.variable_new_value, nullptr);
    functions->variable_angle_value = held(functions_.variable_angle_value, default_variable_angle_value);
    functions->e_status = held(functions_.e_status, default_e_status);
    functions->v_status = held(functions_.v_status, default_v_status);
    functions->equation_type = held(functions_.equation_type, default_equation_type);
    functions->equation_derivative_value = held(functions_.equation_derivative_value, default_equation_derivative_value);
    functions->equation_residual = held(functions_.equation_residual, nullptr);
    functions->erased_node = held(functions_.erased_node, default_erased_node);
    functions->parametric_regenerate = held(functions_.parametric_regenerate, nullptr);
    functions->integration_debug_message = held(functions_.integration_debug_message, default_integration_debug_message);
    functions->abort_continue = held(functions_.abort_continue, default_abort_continue);
    functions->abort_stop = held(functions_.abort_stop, default_abort_stop);
    functions->abort_kln = held(functions_.abort_kln, nullptr);
    functions->debug_message = held(functions_.debug_message, nullptr);
    functions->run_multiple_tasks = held(functions_.run_multiple_tasks, default_run_multiple_tasks);
}

void KLN3_application_frustum::enquire_zft_functions(KLN3_zft_frustum_functions* functions) const
{
    if (!functions)
        return;
    *functions = zft_functions_;
    functions->dimension_planar_half_space =
        held(zft_functions_.dimension_planar_half_space, default_dimension_planar_half_space);
}

void KLN3_note_default_callback(KLN3_g3_globals& globals)
{
    if (KLN3_journal_file* f = globals.unshared_globals()->jfrustfile(globals.idimension_system()))
        f->write_comment("No function registered - using default.");
}

KLN3_journalling& contents(KLN3_journalling& r, const KLN3_parametric_type* value)
{
    if (!value)
        return r << "NULL";
    return r << "&" << no_space << *value;
}

KLN3_journalling& contents(KLN3_journalling& r, const KLN3_torus_type* value)
{
    if (!value)
        return r << "NULL";
    return r << "&" << no_space << *value;
}

// The frame of a callback.

KLN3_frustum_call::KLN3_frustum_call(KLN3_application_frustum& frustum, KLN3_frustum_record name)
    : frustum_(frustum), name_(KLN3_application_frustum::record_names[name]),
      file_(frustum.g3_globals().unshared_globals()->jfrustfile(frustum.g3_globals().idimension_system())),
      record_(name_, nullptr, frustum.g3_globals().unshared_globals()->my_journaller()->next_line(), file_),
      nesting_(file_)
{
}

KLN3_application* KLN3_frustum_call::application() const
{
    const KLN3_g3_unshared_globals* g = frustum_.g3_globals().g3_unshared();
    return g ? g->application : nullptr;
}

void KLN3_frustum_call::publish()
{
    KLN3_application_pointer = application();
}

void KLN3_frustum_call::end()
{
    KLN3_application_pointer = nullptr;
}

void KLN3_frustum_call::report_missing()
{
    frustum_.integration_debug_message(application(), static_cast<KLN3_debug_message_type>(0),
                                       KLN3_application_frustum::record_names[0], name_);
}

void KLN3_frustum_call::note()
{
    KLN3_note_default_callback(frustum_.g3_globals());
}
