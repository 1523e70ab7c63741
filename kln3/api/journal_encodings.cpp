#include "kln3/api/journal_encodings.h"

#include "kln3/api/enum_names.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/spline/solve_interpolation_conditions.h"
#include "kln3/spline/spline_g_node_data.h"
#include "kln3/spline/spline_wrapper.h"

#include <cmath>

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

// The spline records.

namespace {

bool has(unsigned int mask, unsigned int bit)
{
    return (mask & bit) != 0;
}

KLN3_journalling& pointer(KLN3_journalling& r, const void* p)
{
    return r << p;
}

// The number of control points that the interpolation conditions imply:
// conditions at one parameter (within a relative 10 machine epsilons of
// the first of them) form a group that adds ceil(freedoms / 3).
int implied_control_points(const KLN3_bs_data& d)
{
    if (!has(d.mask, KLN3_BS_INTERP_PARAMETERS))
        return d.n_interp;
    if (!d.interp_parameters)
        return d.n_interp;
    const bool typed = has(d.mask, KLN3_BS_INTERP_TYPES) && d.interp_types;
    int count = 0;
    for (int i = 0; i < d.n_interp;) {
        const double t0 = d.interp_parameters[i];
        int freedoms = 0;
        int j = i;
        for (; j < d.n_interp; ++j) {
            const double t = d.interp_parameters[j];
            if (j > i && !(t - t0 <= (std::fabs(t0) + 1.0) * 2.220446049250313e-15))
                break;
            freedoms += KLN3_n_dof(typed ? d.interp_types[j] : KLN3_BS_ITYPE_COI);
        }
        count += (freedoms + 2) / 3;
        i = j;
    }
    return count;
}

template <typename E>
KLN3_journalling& write_enum_list(KLN3_journalling& r, const E* data, int count)
{
    if (!data)
        return r << "NULL";
    r << "[";
    for (int i = 0; i < count; ++i)
        write_enum(r, data[i]);
    return r << "]";
}

KLN3_journalling& write_doubles(KLN3_journalling& r, const double* data, int count)
{
    return r << jarray_double{data, count};
}

KLN3_journalling& write_pointers(KLN3_journalling& r, g_node* const* data, int count)
{
    return r << jarray_void_cptr{reinterpret_cast<const void* const*>(data), count};
}

} // namespace

KLN3_journalling& write_bs_data(KLN3_journalling& r, const KLN3_bs_data* data, bool contents, bool invalid,
                                KLN3_basic_g_node* node)
{
    const KLN3_bs_data empty{};
    const KLN3_bs_data& d = data ? *data : empty;
    const unsigned int m = d.mask;
    r << "&(";
    spline_mask(r, m);
    if (!contents) {
        const struct {
            unsigned int bit;
            const void* p;
        } arrays[] = {
            {KLN3_BS_KNOT_VECTOR, d.knots},
            {KLN3_BS_CP_G_NODES, d.cp_g_nodes},
            {KLN3_BS_CP_VECTORS, d.cp_vectors},
            {KLN3_BS_CP_WEIGHTS, d.cp_weights},
            {KLN3_BS_CP_FREEDOMS, d.cp_freedoms},
            {KLN3_BS_INTERP_G_NODES, d.interp_g_nodes},
            {KLN3_BS_INTERP_VECTORS, d.interp_vectors},
            {KLN3_BS_INTERP_PARAMETERS, d.interp_parameters},
            {KLN3_BS_INTERP_TYPES, d.interp_types},
            {KLN3_BS_INTERP_WEIGHTS, d.interp_weights},
            {KLN3_BS_INTERP_DURATIONS, d.interp_durations},
            {KLN3_BS_INTERP_STATUSES, d.interp_statuses},
            {KLN3_BS_INTERP_D_STATUSES, d.interp_d_statuses},
        };
        for (const auto& a : arrays)
            if (has(m, a.bit))
                pointer(r, a.p);
        return r << ")";
    }
    if (invalid)
        spline_mask(r, d.invalid_mask);
    if (has(m, KLN3_BS_RIGIDITY))
        write_enum(r, d.rigidity);
    if (has(m, KLN3_BS_PERIODICITY))
        write_enum(r, d.periodicity);
    if (has(m, KLN3_BS_RATIONALITY))
        write_enum(r, d.rationality);
    if (has(m, KLN3_BS_PLANARITY))
        write_enum(r, d.planarity);
    if (has(m, KLN3_BS_DEPENDENCE))
        write_enum(r, d.dependence);
    if (has(m, KLN3_BS_SOLVING_MODE))
        write_enum(r, d.solving_mode);
    if (has(m, KLN3_BS_PARAMETERISATION))
        write_enum(r, d.parameterisation);
    if (has(m, KLN3_BS_KNOT_GENERATION))
        write_enum(r, d.knot_generation);
    if (has(m, KLN3_BS_DEGREE))
        r << d.degree;

    // The sizes of the arrays.
    const KLN3_spline_g_node_data* spline = node ? node->spline_g_node() : nullptr;
    const int degree = has(m, KLN3_BS_DEGREE) ? d.degree : spline ? spline->order() - 1 : -1;
    const bool periodic = has(m, KLN3_BS_PERIODICITY) ? d.periodicity == KLN3_BS_PERIODICITY_PER
                                                      : spline ? spline->periodic() : false;
    int n = -1;
    if (has(m, KLN3_BS_CP_N))
        n = d.n_cp;
    else if (spline)
        n = KLN3_spline_wrapper::n_control_points(spline);
    else if (has(m, KLN3_BS_INTERP_N))
        n = implied_control_points(d) + (periodic ? degree : 0);
    const int interp = has(m, KLN3_BS_INTERP_N) ? d.n_interp : spline ? spline->n_interp_conditions() : -1;

    if (has(m, KLN3_BS_KNOT_VECTOR))
        write_doubles(r, d.knots, degree + n + 1);
    if (has(m, KLN3_BS_CP_N))
        r << n;
    if (has(m, KLN3_BS_CP_G_NODES))
        write_pointers(r, d.cp_g_nodes, n);
    if (has(m, KLN3_BS_CP_VECTORS))
        write_doubles(r, d.cp_vectors, 3 * n);
    if (has(m, KLN3_BS_CP_WEIGHTS))
        write_doubles(r, d.cp_weights, n);
    if (has(m, KLN3_BS_CP_FREEDOMS))
        write_enum_list(r, d.cp_freedoms, n);
    if (has(m, KLN3_BS_INTERP_N))
        r << interp;
    if (has(m, KLN3_BS_INTERP_G_NODES))
        write_pointers(r, d.interp_g_nodes, interp);
    if (has(m, KLN3_BS_INTERP_VECTORS))
        write_doubles(r, d.interp_vectors, 3 * interp);
    if (has(m, KLN3_BS_INTERP_PARAMETERS))
        write_doubles(r, d.interp_parameters, periodic ? interp + 1 : interp);
    if (has(m, KLN3_BS_INTERP_TYPES))
        write_enum_list(r, d.interp_types, interp);
    if (has(m, KLN3_BS_INTERP_WEIGHTS))
        write_doubles(r, d.interp_weights, interp);
    if (has(m, KLN3_BS_INTERP_DURATIONS))
        write_enum_list(r, d.interp_durations, interp);
    if (has(m, KLN3_BS_INTERP_STATUSES))
        write_enum_list(r, d.interp_statuses, interp);
    if (has(m, KLN3_BS_INTERP_CON_BAL))
        r << d.con_bal;
    if (has(m, KLN3_BS_INTERP_D_STATUSES))
        write_enum_list(r, d.interp_d_statuses, interp);
    if (has(m, KLN3_BS_INTERP_MAGNITUDE))
        write_enum(r, d.interp_magnitude);
    return r << ")";
}

KLN3_journalling& write_bs_surface_data(KLN3_journalling& r, const KLN3_bs_surface_data* data, bool contents,
                                        KLN3_basic_g_node* node)
{
    const KLN3_bs_surface_data empty{};
    const KLN3_bs_surface_data& d = data ? *data : empty;
    const unsigned int m = d.mask;
    r << "&(";
    write_bs_surface_mask(r, m);
    if (!contents) {
        if (has(m, KLN3_BS_SURFACE_U_KNOT_VECTOR))
            pointer(r, d.u_knots);
        if (has(m, KLN3_BS_SURFACE_V_KNOT_VECTOR))
            pointer(r, d.v_knots);
        if (has(m, KLN3_BS_SURFACE_CP_VECTORS))
            pointer(r, d.cp_vectors);
        if (has(m, KLN3_BS_SURFACE_CP_WEIGHTS))
            pointer(r, d.cp_weights);
        return r << ")";
    }
    if (has(m, KLN3_BS_SURFACE_RIGIDITY))
        write_enum(r, d.rigidity);
    if (has(m, KLN3_BS_SURFACE_U_PERIODICITY))
        write_enum(r, d.u_periodicity);
    if (has(m, KLN3_BS_SURFACE_V_PERIODICITY))
        write_enum(r, d.v_periodicity);
    if (has(m, KLN3_BS_SURFACE_RATIONALITY))
        write_enum(r, d.rationality);
    if (has(m, KLN3_BS_SURFACE_U_DEGREE))
        r << d.u_degree;
    if (has(m, KLN3_BS_SURFACE_V_DEGREE))
        r << d.v_degree;
    const KLN3_spline_surface_g_node_data* spline = node ? node->spline_surface_g_node() : nullptr;
    const int du = has(m, KLN3_BS_SURFACE_U_DEGREE) ? d.u_degree : spline ? spline->u_order() - 1 : -1;
    const int dv = has(m, KLN3_BS_SURFACE_V_DEGREE) ? d.v_degree : spline ? spline->v_order() - 1 : -1;
    const int nu = has(m, KLN3_BS_SURFACE_U_CP_N) ? d.n_u : spline ? spline->n_u() : -1;
    const int nv = has(m, KLN3_BS_SURFACE_V_CP_N) ? d.n_v : spline ? spline->n_v() : -1;
    if (has(m, KLN3_BS_SURFACE_U_KNOT_VECTOR))
        write_doubles(r, d.u_knots, du + nu + 1);
    if (has(m, KLN3_BS_SURFACE_V_KNOT_VECTOR))
        write_doubles(r, d.v_knots, dv + nv + 1);
    if (has(m, KLN3_BS_SURFACE_U_CP_N))
        r << nu;
    if (has(m, KLN3_BS_SURFACE_V_CP_N))
        r << nv;
    if (has(m, KLN3_BS_SURFACE_CP_VECTORS))
        write_doubles(r, d.cp_vectors, 3 * nu * nv);
    if (has(m, KLN3_BS_SURFACE_CP_WEIGHTS))
        write_doubles(r, d.cp_weights, nu * nv);
    return r << ")";
}

KLN3_journalling& write_generated_surface_data(KLN3_journalling& r, const KLN3_generated_surface_data* data,
                                               bool contents, bool invalid, KLN3_basic_g_node* node)
{
    if (!data)
        return r << "&(NULL)";
    const unsigned int m = data->mask;
    r << "&(";
    write_gs_mask(r, m);
    if (!contents) {
        if (has(m, KLN3_GS_GENERATOR_BS))
            write_bs_data(r, data->generator_bs, false, invalid, node);
        return r << ")";
    }
    if (invalid)
        write_gs_mask(r, data->invalid_mask);
    if (has(m, KLN3_GS_TYPE))
        write_enum(r << (invalid ? "&" : ""), data->type);
    if (has(m, KLN3_GS_GENERATOR_BS))
        write_bs_data(r, data->generator_bs, true, invalid, node);
    if (has(m, KLN3_GS_GENERATOR_GNODE))
        pointer(r, data->generator_g_node);
    if (has(m, KLN3_GS_DIRECTION))
        r << "[" << data->direction[0] << data->direction[1] << data->direction[2] << "]";
    if (has(m, KLN3_GS_BASEPOINT))
        r << "[" << data->base_point[0] << data->base_point[1] << data->base_point[2] << "]";
    return r << ")";
}
