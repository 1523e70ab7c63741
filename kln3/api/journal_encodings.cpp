#include "kln3/api/journal_encodings.h"

#include "kln3/api/enum_names.h"

#include <cstring>

namespace {

template <typename E>
KLN3_journalling& write_enum(KLN3_journalling& r, E value)
{
    if (const char* name = KLN3_enum_to_string(value))
        return r << name;
    return enum_error(r, static_cast<int>(value));
}

template <typename E>
KLN3_journalling& write_enum_array(KLN3_journalling& r, const E* data, int count)
{
    if (!data)
        return r << "NULL";
    r << "[";
    for (int i = 0; i < count; ++i)
        write_enum(r, data[i]);
    return r << "]";
}

// A token joined to the next one: "&" and a name read "&NAME".
KLN3_journalling& ampersand(KLN3_journalling& r)
{
    return r << "&" << no_space;
}

template <typename E>
KLN3_journalling& write_enum_contents(KLN3_journalling& r, const E* value)
{
    if (!value)
        return r << "NULL";
    return write_enum(ampersand(r), *value);
}

// The set bits among the first width bits, each named by its enumeration,
// "|" between them.
template <typename E>
KLN3_journalling& write_bits(KLN3_journalling& r, unsigned int mask, int width)
{
    bool first = true;
    for (int bit = 0; bit < width; ++bit) {
        const unsigned int value = 1u << bit;
        if (!(mask & value))
            continue;
        if (!first)
            r << "|";
        first = false;
        write_enum(r, static_cast<E>(value));
    }
    return r;
}

template <typename E>
KLN3_journalling& write_mask(KLN3_journalling& r, unsigned int mask, int width)
{
    r << "[";
    write_bits<E>(r, mask, width);
    return r << "]";
}

template <typename F>
const void* function_address(F* f)
{
    return reinterpret_cast<const void*>(f);
}

struct table_entry {
    const char* name;
    const void* (*address)(const KLN3_frustum_functions&);
};

// The callback table as the journal lists it (not the member order).
const table_entry table_entries[] = {
    {"g_identify", [](const KLN3_frustum_functions& f) { return function_address(f.g_identify); }},
    {"point_point", [](const KLN3_frustum_functions& f) { return function_address(f.point_point); }},
    {"line_point", [](const KLN3_frustum_functions& f) { return function_address(f.line_point); }},
    {"line_direction", [](const KLN3_frustum_functions& f) { return function_address(f.line_direction); }},
    {"circle_center", [](const KLN3_frustum_functions& f) { return function_address(f.circle_center); }},
    {"circle_axis", [](const KLN3_frustum_functions& f) { return function_address(f.circle_axis); }},
    {"circle_radius", [](const KLN3_frustum_functions& f) { return function_address(f.circle_radius); }},
    {"plane_normal", [](const KLN3_frustum_functions& f) { return function_address(f.plane_normal); }},
    {"plane_point", [](const KLN3_frustum_functions& f) { return function_address(f.plane_point); }},
    {"cylinder_center", [](const KLN3_frustum_functions& f) { return function_address(f.cylinder_center); }},
    {"cylinder_axis", [](const KLN3_frustum_functions& f) { return function_address(f.cylinder_axis); }},
    {"cylinder_radius", [](const KLN3_frustum_functions& f) { return function_address(f.cylinder_radius); }},
    {"sphere_center", [](const KLN3_frustum_functions& f) { return function_address(f.sphere_center); }},
    {"sphere_radius", [](const KLN3_frustum_functions& f) { return function_address(f.sphere_radius); }},
    {"cone_data", [](const KLN3_frustum_functions& f) { return function_address(f.cone_data); }},
    {"torus_data", [](const KLN3_frustum_functions& f) { return function_address(f.torus_data); }},
    {"ellipse_data", [](const KLN3_frustum_functions& f) { return function_address(f.ellipse_data); }},
    {"dof_of_set", [](const KLN3_frustum_functions& f) { return function_address(f.dof_of_set); }},
    {"dimension_type", [](const KLN3_frustum_functions& f) { return function_address(f.dimension_type); }},
    {"dimension_value", [](const KLN3_frustum_functions& f) { return function_address(f.dimension_value); }},
    {"dimension_bounds", [](const KLN3_frustum_functions& f) { return function_address(f.dimension_bounds); }},
    {"angle_axis", [](const KLN3_frustum_functions& f) { return function_address(f.angle_axis); }},
    {"directed_distance", [](const KLN3_frustum_functions& f) { return function_address(f.directed_distance); }},
    {"dimension_align", [](const KLN3_frustum_functions& f) { return function_address(f.dimension_align); }},
    {"tangent_alignment", [](const KLN3_frustum_functions& f) { return function_address(f.tangent_alignment); }},
    {"dimension_half_space", [](const KLN3_frustum_functions& f) { return function_address(f.dimension_half_space); }},
    {"dimension_surface_orientation", [](const KLN3_frustum_functions& f) { return function_address(f.dimension_surface_orientation); }},
    {"equal_radius_type", [](const KLN3_frustum_functions& f) { return function_address(f.equal_radius_type); }},
    {"d_status", [](const KLN3_frustum_functions& f) { return function_address(f.d_status); }},
    {"dimension_to_component", [](const KLN3_frustum_functions& f) { return function_address(f.dimension_to_component); }},
    {"dimension_point", [](const KLN3_frustum_functions& f) { return function_address(f.dimension_point); }},
    {"dimension_point_update", [](const KLN3_frustum_functions& f) { return function_address(f.dimension_point_update); }},
    {"dimension_parameter", [](const KLN3_frustum_functions& f) { return function_address(f.dimension_parameter); }},
    {"dimension_parameter_update", [](const KLN3_frustum_functions& f) { return function_address(f.dimension_parameter_update); }},
    {"dimension_parameters", [](const KLN3_frustum_functions& f) { return function_address(f.dimension_parameters); }},
    {"dimension_parameters_update", [](const KLN3_frustum_functions& f) { return function_address(f.dimension_parameters_update); }},
    {"ellipse_dimension_parameter", [](const KLN3_frustum_functions& f) { return function_address(f.ellipse_dimension_parameter); }},
    {"dimension_rigid", [](const KLN3_frustum_functions& f) { return function_address(f.dimension_rigid); }},
    {"transform", [](const KLN3_frustum_functions& f) { return function_address(f.transform); }},
    {"set_radius", [](const KLN3_frustum_functions& f) { return function_address(f.set_radius); }},
    {"set_minor_radius", [](const KLN3_frustum_functions& f) { return function_address(f.set_minor_radius); }},
    {"set_half_angle", [](const KLN3_frustum_functions& f) { return function_address(f.set_half_angle); }},
    {"g_status", [](const KLN3_frustum_functions& f) { return function_address(f.g_status); }},
    {"p_status", [](const KLN3_frustum_functions& f) { return function_address(f.p_status); }},
    {"new_underdefined_status", [](const KLN3_frustum_functions& f) { return function_address(f.new_underdefined_status); }},
    {"sweep_limits", [](const KLN3_frustum_functions& f) { return function_address(f.sweep_limits); }},
    {"sweep_evaluator", [](const KLN3_frustum_functions& f) { return function_address(f.sweep_evaluator); }},
    {"sweep_direction", [](const KLN3_frustum_functions& f) { return function_address(f.sweep_direction); }},
    {"sweep_n_discons", [](const KLN3_frustum_functions& f) { return function_address(f.sweep_n_discons); }},
    {"sweep_discon_values", [](const KLN3_frustum_functions& f) { return function_address(f.sweep_discon_values); }},
    {"sweep_discon_data", [](const KLN3_frustum_functions& f) { return function_address(f.sweep_discon_data); }},
    {"spin_limits", [](const KLN3_frustum_functions& f) { return function_address(f.spin_limits); }},
    {"spin_evaluator", [](const KLN3_frustum_functions& f) { return function_address(f.spin_evaluator); }},
    {"spin_axis", [](const KLN3_frustum_functions& f) { return function_address(f.spin_axis); }},
    {"parametric_curve_limits", [](const KLN3_frustum_functions& f) { return function_address(f.parametric_curve_limits); }},
    {"parametric_curve_evaluator", [](const KLN3_frustum_functions& f) { return function_address(f.parametric_curve_evaluator); }},
    {"pcurve_n_discons", [](const KLN3_frustum_functions& f) { return function_address(f.pcurve_n_discons); }},
    {"pcurve_discon_values", [](const KLN3_frustum_functions& f) { return function_address(f.pcurve_discon_values); }},
    {"pcurve_discon_data", [](const KLN3_frustum_functions& f) { return function_address(f.pcurve_discon_data); }},
    {"parametric_curve_planar", [](const KLN3_frustum_functions& f) { return function_address(f.parametric_curve_planar); }},
    {"parametric_surface_limits", [](const KLN3_frustum_functions& f) { return function_address(f.parametric_surface_limits); }},
    {"parametric_surface_evaluator", [](const KLN3_frustum_functions& f) { return function_address(f.parametric_surface_evaluator); }},
    {"psurf_n_discons", [](const KLN3_frustum_functions& f) { return function_address(f.psurf_n_discons); }},
    {"psurf_discon_values", [](const KLN3_frustum_functions& f) { return function_address(f.psurf_discon_values); }},
    {"psurf_discon_data", [](const KLN3_frustum_functions& f) { return function_address(f.psurf_discon_data); }},
    {"spline_changed", [](const KLN3_frustum_functions& f) { return function_address(f.spline_changed); }},
    {"spline_status", [](const KLN3_frustum_functions& f) { return function_address(f.spline_status); }},
    {"spline_update", [](const KLN3_frustum_functions& f) { return function_address(f.spline_update); }},
    {"equation_constant_value", [](const KLN3_frustum_functions& f) { return function_address(f.equation_constant_value); }},
    {"equation_coefficient_value", [](const KLN3_frustum_functions& f) { return function_address(f.equation_coefficient_value); }},
    {"variable_start_value", [](const KLN3_frustum_functions& f) { return function_address(f.variable_start_value); }},
    {"variable_new_value", [](const KLN3_frustum_functions& f) { return function_address(f.variable_new_value); }},
    {"variable_angle_value", [](const KLN3_frustum_functions& f) { return function_address(f.variable_angle_value); }},
    {"e_status", [](const KLN3_frustum_functions& f) { return function_address(f.e_status); }},
    {"v_status", [](const KLN3_frustum_functions& f) { return function_address(f.v_status); }},
    {"equation_type", [](const KLN3_frustum_functions& f) { return function_address(f.equation_type); }},
    {"equation_derivative_value", [](const KLN3_frustum_functions& f) { return function_address(f.equation_derivative_value); }},
    {"equation_residual", [](const KLN3_frustum_functions& f) { return function_address(f.equation_residual); }},
    {"erased_node", [](const KLN3_frustum_functions& f) { return function_address(f.erased_node); }},
    {"run_multiple_tasks", [](const KLN3_frustum_functions& f) { return function_address(f.run_multiple_tasks); }},
    {"parametric_regenerate", [](const KLN3_frustum_functions& f) { return function_address(f.parametric_regenerate); }},
    {"integration_debug_message", [](const KLN3_frustum_functions& f) { return function_address(f.integration_debug_message); }},
    {"debug_message", [](const KLN3_frustum_functions& f) { return function_address(f.debug_message); }},
    {"abort_continue", [](const KLN3_frustum_functions& f) { return function_address(f.abort_continue); }},
    {"abort_stop", [](const KLN3_frustum_functions& f) { return function_address(f.abort_stop); }},
    {"abort_kln", [](const KLN3_frustum_functions& f) { return function_address(f.abort_kln); }},
    {"d_satisfied_status", [](const KLN3_frustum_functions& f) { return function_address(f.d_satisfied_status); }},
    {"e_satisfied_status", [](const KLN3_frustum_functions& f) { return function_address(f.e_satisfied_status); }},
    {"r_satisfied_status", [](const KLN3_frustum_functions& f) { return function_address(f.r_satisfied_status); }},
    {"pattern_data", [](const KLN3_frustum_functions& f) { return function_address(f.pattern_data); }},
    {"pattern_multipliers", [](const KLN3_frustum_functions& f) { return function_address(f.pattern_multipliers); }},
    {"pattern_new_value", [](const KLN3_frustum_functions& f) { return function_address(f.pattern_new_value); }},
};

static_assert(sizeof table_entries / sizeof table_entries[0] == 92, "every callback of the table is listed");

} // namespace

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_abort_code value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_abort_response value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_alignment value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bias value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bias_component value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_cp_freedom value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_dependence value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_iduration value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_interp_magnitude value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_istatus value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_itype value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_knot_generation value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_parameterisation value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_periodicity value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_planarity value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_rationality value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_rigidity value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_solving_mode value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_bs_status value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_check_result value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_chirality_status value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_consbal_status value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_d_node_status value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_d_rigidity value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_d_type value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_dimension_to value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_directed_type value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_discontinuity_side value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_dof value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_dof_result_status value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_dof_status value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_drag_mode value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_drag_option value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_drag_result value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_drag_transformation value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, ::equation_type value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_ellipse_parameter value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_equation_status value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_evaluate_mode value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_f_outcome value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_g_node_status value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_g_type value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_half_space value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_help_points value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_m_and_e_outcome value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_measured_status value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_move_eval_mode value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_node_type value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_outcome value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_overdefined_region_type value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_overdefined_regions_return value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_parametric_type value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_pcurve_type value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_rigidity_info value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_satisfied_status value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_set_option_return value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_solve_type value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_surface_orientation value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_tan_alignment value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_task_outcome value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_torus_type value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_undo_mode value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_variable_angle_return value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_bias& value)
{
    return write_enum_array(r, value.data, value.count);
}

KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_bias_component& value)
{
    return write_enum_array(r, value.data, value.count);
}

KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_cp_freedom& value)
{
    return write_enum_array(r, value.data, value.count);
}

KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_d_node_status& value)
{
    return write_enum_array(r, value.data, value.count);
}

KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_drag_option& value)
{
    return write_enum_array(r, value.data, value.count);
}

KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_drag_transformation& value)
{
    return write_enum_array(r, value.data, value.count);
}

KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_g_type& value)
{
    return write_enum_array(r, value.data, value.count);
}

KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_iduration& value)
{
    return write_enum_array(r, value.data, value.count);
}

KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_istatus& value)
{
    return write_enum_array(r, value.data, value.count);
}

KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_itype& value)
{
    return write_enum_array(r, value.data, value.count);
}

KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_m_and_e_outcome& value)
{
    return write_enum_array(r, value.data, value.count);
}

KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_move_eval_change& value)
{
    return write_enum_array(r, value.data, value.count);
}
KLN3_journalling& operator<<(KLN3_journalling& r, dimension_type value)
{
    return write_enum(r, value);
}

KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_piece_data& value)
{
    if (!value.data)
        return r << "NULL";
    r << "[";
    for (int i = 0; i < value.count; ++i) {
        const KLN3_piece_data& p = value.data[i];
        r << "(" << static_cast<const void*>(p.object) << static_cast<const void*>(p.geometry_1);
        write_enum(r, p.dimension_to_1) << static_cast<const void*>(p.geometry_2);
        write_enum(r, p.dimension_to_2) << static_cast<const void*>(p.geometry_3);
        write_enum(r, p.dimension_to_3);
        write_enum(r, p.piece_type) << static_cast<const void*>(p.piece) << ")";
    }
    return r << "]";
}

KLN3_journalling& operator<<(KLN3_journalling& r, const jarray_jtransform_ptr& value)
{
    if (!value.data)
        return r << "NULL";
    r << "[";
    for (int i = 0; i < value.count; ++i)
        transform3(r, value.data[i] ? value.data[i][0] : nullptr);
    return r << "]";
}

void jnl_mask(KLN3_journalling& r, unsigned int mask)
{
    write_mask<KLN3_bs_mask>(r, mask, 26);
}

KLN3_journalling& spline_mask(KLN3_journalling& r, unsigned int mask)
{
    return write_mask<KLN3_bs_mask>(r, mask, 26);
}

KLN3_journalling& write_bs_surface_mask(KLN3_journalling& r, unsigned int mask)
{
    return write_mask<KLN3_bs_surface_mask>(r, mask, 12);
}

KLN3_journalling& write_gs_mask(KLN3_journalling& r, unsigned int mask)
{
    return write_mask<KLN3_gs_mask>(r, mask, 5);
}

KLN3_journalling& write_gs_status(KLN3_journalling& r, const unsigned int* status)
{
    r << "[";
    if (status)
        write_bits<KLN3_gs_status>(r, *status, 4);
    return r << "]";
}

KLN3_journalling& write_data_checking(KLN3_journalling& r, int mode)
{
    r << "[";
    if (mode == 0)
        write_enum(r, KLN3_DATA_CHECKING_OFF);
    else
        write_bits<KLN3_data_checking_mode>(r, static_cast<unsigned int>(mode), 32);
    return r << "]";
}

KLN3_journalling& write_jou_opts(KLN3_journalling& r, unsigned int options)
{
    r << "[";
    write_enum(r, (options & 1u) ? KLN3_JOU_OPT_ON : KLN3_JOU_OPT_OFF);
    for (int bit = 1; bit < 32 && (options >> bit) != 0; ++bit) {
        const unsigned int value = 1u << bit;
        if (options & value)
            write_enum(r << "|", static_cast<KLN3_jou_opt>(value));
    }
    return r << "]";
}

KLN3_journalling& contents(KLN3_journalling& r, const KLN3_frustum_functions* functions)
{
    if (!functions)
        return r << "NULL";
    ampersand(r) << "{";
    for (const table_entry& e : table_entries) {
        r << "{";
        quote(r, e.name) << e.address(*functions) << "}";
    }
    return r << "}";
}

KLN3_journalling& contents(KLN3_journalling& r, const KLN3_file* file)
{
    if (!file)
        return r << "NULL";
    return ampersand(r) << "{" << static_cast<const void*>(file->file) << function_address(file->write)
                        << function_address(file->flush) << "}";
}

KLN3_journalling& write_version_info(KLN3_journalling& r, const KLN3_version_info* info)
{
    return r << "{" << info->major_version << info->minor_version << info->patch_version << "}";
}

KLN3_journalling& contents(KLN3_journalling& r, const KLN3_version_info* info)
{
    if (!info)
        return r << "NULL";
    return write_version_info(ampersand(r), info);
}

KLN3_journalling& contents(KLN3_journalling& r, const KLN3_dof_result_status* value)
{
    return write_enum_contents(r, value);
}

KLN3_journalling& contents(KLN3_journalling& r, const KLN3_dof_status* value)
{
    return write_enum_contents(r, value);
}

KLN3_journalling& contents(KLN3_journalling& r, const KLN3_drag_result* value)
{
    return write_enum_contents(r, value);
}

KLN3_journalling& contents(KLN3_journalling& r, const KLN3_drag_transformation* value)
{
    return write_enum_contents(r, value);
}

KLN3_journalling& contents(KLN3_journalling& r, const KLN3_g_type* value)
{
    return write_enum_contents(r, value);
}

KLN3_journalling& contents(KLN3_journalling& r, const KLN3_overdefined_region_type* value)
{
    return write_enum_contents(r, value);
}
