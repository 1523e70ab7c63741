// The dimension, equation and variable callbacks of the application
// frustum, and the routing that decides which frustum answers a question
// that concerns a dimension and one of its geometries (or an equation and
// one of its variables) when the two have frustums of their own.

#include "kln3/api/application_frustum.h"
#include "kln3/api/frustum_call.h"
#include "kln3/api/frustum_routing.h"
#include "kln3/api/journal_encodings.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/transform_3d.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/g3_unshared_globals.h"

using namespace KLN3_frustum_defaults;

namespace {

const void* ptr(const void* p)
{
    return p;
}

// The wrapper of a host function that answers one value of a dimension.
template <typename R>
R ask_dimension(KLN3_application_frustum& frustum, KLN3_frustum_record name,
                R (*entry)(KLN3_application_dimension*), R (*fallback)(KLN3_application_dimension*),
                bool note_default, KLN3_application_dimension* dimension)
{
    KLN3_frustum_call call(frustum, name);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(dimension) << jendl;
    R answer = R();
    if (call.begin(entry, fallback, note_default))
        answer = entry(dimension);
    call.end();
    if (call.journalling())
        r << ptr(dimension) << returning << answer << jendl;
    return answer;
}

// The wrapper of a host function that answers one value of a dimension at
// one of its geometries.
template <typename R>
R ask_dimension_end(KLN3_application_frustum& frustum, KLN3_frustum_record name,
                    R (*entry)(KLN3_application_dimension*, KLN3_application_geometry*),
                    R (*fallback)(KLN3_application_dimension*, KLN3_application_geometry*), bool note_default,
                    KLN3_application_dimension* dimension, KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(frustum, name);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(dimension) << ptr(geometry) << jendl;
    R answer = R();
    if (call.begin(entry, fallback, note_default))
        answer = entry(dimension, geometry);
    call.end();
    if (call.journalling())
        r << ptr(dimension) << ptr(geometry) << returning << answer << jendl;
    return answer;
}

KLN3_journalling& write_answer(KLN3_journalling& r, KLN3_g_node* node)
{
    return r << static_cast<const void*>(node);
}

} // namespace

// Dimension enquiries.

::dimension_type KLN3_application_frustum::dimension_type(KLN3_application_dimension* dimension)
{
    const KLN3_d_type answer = ask_dimension<KLN3_d_type>(*this, rn_dimension_type, functions_.dimension_type,
                                                          nullptr, true, dimension);
    return static_cast<::dimension_type>(answer);
}

double KLN3_application_frustum::dimension_value(KLN3_application_dimension* dimension)
{
    return ask_dimension<double>(*this, rn_dimension_value, functions_.dimension_value, nullptr, true, dimension);
}

KLN3_d_rigidity KLN3_application_frustum::dimension_rigid(KLN3_application_dimension* dimension)
{
    return ask_dimension(*this, rn_dimension_rigid, functions_.dimension_rigid, default_dimension_rigid, true,
                         dimension);
}

KLN3_alignment KLN3_application_frustum::dimension_align(KLN3_application_dimension* dimension)
{
    return ask_dimension(*this, rn_dimension_align, functions_.dimension_align, default_dimension_align, true,
                         dimension);
}

KLN3_tan_alignment KLN3_application_frustum::tangent_alignment(KLN3_application_dimension* dimension)
{
    return ask_dimension(*this, rn_tangent_alignment, functions_.tangent_alignment, default_tangent_alignment, true,
                         dimension);
}

KLN3_surface_orientation KLN3_application_frustum::dimension_surface_orientation(KLN3_application_dimension* dimension)
{
    return ask_dimension(*this, rn_dimension_surface_orientation, functions_.dimension_surface_orientation,
                         default_dimension_surface_orientation, true, dimension);
}

KLN3_half_space KLN3_application_frustum::dimension_half_space(KLN3_application_dimension* dimension,
                                                               KLN3_application_geometry* geometry)
{
    return ask_dimension_end(*this, rn_dimension_half_space, functions_.dimension_half_space,
                             default_dimension_half_space, true, dimension, geometry);
}

KLN3_constrained_component KLN3_application_frustum::dimension_to_component(KLN3_application_dimension* dimension,
                                                                            KLN3_application_geometry* geometry)
{
    return ask_dimension_end(*this, rn_dimension_to_component, functions_.dimension_to_component,
                             default_dimension_to_component, false, dimension, geometry);
}

KLN3_d_type KLN3_application_frustum::equal_radius_type(KLN3_application_dimension* dimension,
                                                        KLN3_application_geometry* geometry)
{
    return ask_dimension_end(*this, rn_equal_radius_type, functions_.equal_radius_type, default_equal_radius_type,
                             true, dimension, geometry);
}

double KLN3_application_frustum::dimension_parameter(KLN3_application_dimension* dimension,
                                                     KLN3_application_geometry* geometry)
{
    return ask_dimension_end<double>(*this, rn_dimension_parameter, functions_.dimension_parameter, nullptr, true,
                                     dimension, geometry);
}

KLN3_g_node* KLN3_application_frustum::angle_axis(KLN3_application_dimension* dimension)
{
    KLN3_frustum_call call(*this, rn_angle_axis);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(dimension) << jendl;
    KLN3_g_node* answer = nullptr;
    if (call.begin(functions_.angle_axis, default_angle_axis))
        answer = functions_.angle_axis(dimension);
    call.end();
    if (call.journalling())
        write_answer(r << ptr(dimension) << returning, answer) << jendl;
    return answer;
}

int KLN3_application_frustum::relative_transform_defining(KLN3_application_dimension* dimension)
{
    return ask_dimension<int>(*this, rn_zft_relative_transform_defining, zft_functions_.relative_transform_defining,
                              nullptr, true, dimension);
}

KLN3_half_space KLN3_application_frustum::dimension_planar_half_space(KLN3_application_dimension* dimension,
                                                                      KLN3_application_geometry* first,
                                                                      KLN3_application_geometry* second,
                                                                      KLN3_application_geometry* third)
{
    KLN3_frustum_call call(*this, rn_zft_dimension_planar_half_space);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(dimension) << ptr(first) << ptr(second) << ptr(third) << jendl;
    KLN3_half_space answer = static_cast<KLN3_half_space>(0);
    if (call.begin(zft_functions_.dimension_planar_half_space, default_dimension_planar_half_space))
        answer = zft_functions_.dimension_planar_half_space(dimension, first, second, third);
    call.end();
    if (call.journalling())
        r << ptr(dimension) << ptr(first) << ptr(second) << ptr(third) << returning << answer << jendl;
    return answer;
}

// Dimension operations with adapted arguments.

void KLN3_application_frustum::dimension_bounds(KLN3_application_dimension* dimension, bool* has_minimum,
                                                double* minimum, bool* has_maximum, double* maximum, bool)
{
    KLN3_frustum_call call(*this, rn_dimension_bounds);
    KLN3_journalling& r = call.record();
    int min_flag = has_minimum && *has_minimum ? 1 : 0;
    int max_flag = has_maximum && *has_maximum ? 1 : 0;
    int* min_arg = has_minimum ? &min_flag : nullptr;
    int* max_arg = has_maximum ? &max_flag : nullptr;
    if (call.journalling())
        r << ptr(dimension) << ptr(has_minimum) << ptr(minimum) << ptr(has_maximum) << ptr(maximum) << jendl;
    if (call.begin(functions_.dimension_bounds)) {
        functions_.dimension_bounds(dimension, min_arg, minimum, max_arg, maximum);
        if (has_minimum)
            *has_minimum = min_flag != 0;
        if (has_maximum)
            *has_maximum = max_flag != 0;
    }
    call.end();
    if (call.journalling()) {
        r << ptr(dimension);
        boolean_contents(r, min_arg);
        contents(r, minimum);
        boolean_contents(r, max_arg);
        contents(r, maximum) << jendl;
    }
}

KLN3_directed_type KLN3_application_frustum::directed_distance(KLN3_application_dimension* dimension,
                                                               KLN3_dir_3d* direction, KLN3_g_node** node)
{
    KLN3_frustum_call call(*this, rn_directed_distance);
    KLN3_journalling& r = call.record();
    double buffer[3] = {0.0, 0.0, 0.0};
    KLN3_g_node* host_node = nullptr;
    if (call.journalling())
        r << ptr(dimension) << ptr(buffer) << ptr(&host_node) << jendl;
    KLN3_directed_type answer = static_cast<KLN3_directed_type>(0);
    if (call.begin(functions_.directed_distance, default_directed_distance))
        answer = functions_.directed_distance(dimension, buffer, &host_node);
    call.end();
    if (call.journalling()) {
        r << ptr(dimension);
        vector3(r, buffer);
        void* as_pointer = host_node;
        contents(r, &as_pointer) << returning << answer << jendl;
    }
    if (answer == KLN3_FIXED_DIRECTION) {
        if (direction)
            *direction = normal(g3_globals(), KLN3_vec_3d(buffer[0], buffer[1], buffer[2]));
        if (node)
            *node = nullptr;
    } else if (answer == KLN3_PARALLEL_TO_GEOM) {
        if (node)
            *node = host_node;
    }
    return answer;
}

KLN3_help_points KLN3_application_frustum::dimension_point(KLN3_vec_3d* point, KLN3_application_dimension* dimension,
                                                           KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(*this, rn_dimension_point);
    KLN3_journalling& r = call.record();
    double buffer[3] = {point->x(), point->y(), point->z()};
    if (call.journalling())
        r << ptr(buffer) << ptr(dimension) << ptr(geometry) << jendl;
    KLN3_help_points answer = static_cast<KLN3_help_points>(0);
    const bool asked = call.begin(functions_.dimension_point);
    if (asked)
        answer = functions_.dimension_point(buffer, dimension, geometry);
    call.end();
    if (asked && answer == KLN3_DIM_TO_HELP_POINT)
        *point = KLN3_vec_3d(buffer[0], buffer[1], buffer[2]);
    if (call.journalling()) {
        switch (answer) {
        case KLN3_DIM_TO_HELP_POINT: vector3(r, buffer); break;
        case KLN3_DIM_TO_BOUNDARY:
        case KLN3_DIM_TO_CENTRE:
        case KLN3_DIM_TO_INTERNAL_HELP_POINT: r << ptr(buffer); break;
        default: break;
        }
        r << ptr(dimension) << ptr(geometry) << returning << answer << jendl;
    }
    return answer;
}

void KLN3_application_frustum::dimension_point_update(const KLN3_vec_3d& point, KLN3_application_dimension* dimension,
                                                      KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(*this, rn_dimension_point_update);
    KLN3_journalling& r = call.record();
    const double buffer[3] = {point.x(), point.y(), point.z()};
    if (call.journalling()) {
        vector3(r, buffer);
        r << ptr(dimension) << ptr(geometry) << jendl;
    }
    if (call.begin(functions_.dimension_point_update))
        functions_.dimension_point_update(buffer, dimension, geometry);
    call.end();
    if (call.journalling()) {
        vector3(r, buffer);
        r << ptr(dimension) << ptr(geometry) << jendl;
    }
}

void KLN3_application_frustum::dimension_parameter_update(double parameter, KLN3_application_dimension* dimension,
                                                          KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(*this, rn_dimension_parameter_update);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << parameter << ptr(dimension) << ptr(geometry) << jendl;
    if (call.begin(functions_.dimension_parameter_update))
        functions_.dimension_parameter_update(parameter, dimension, geometry);
    call.end();
    if (call.journalling())
        r << parameter << ptr(dimension) << ptr(geometry) << jendl;
}

void KLN3_application_frustum::dimension_parameters(double* first, double* second,
                                                    KLN3_application_dimension* dimension,
                                                    KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(*this, rn_dimension_parameters);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(first) << ptr(second) << ptr(dimension) << ptr(geometry) << jendl;
    if (call.begin(functions_.dimension_parameters))
        functions_.dimension_parameters(first, second, dimension, geometry);
    call.end();
    if (call.journalling()) {
        contents(r, first);
        contents(r, second) << ptr(dimension) << ptr(geometry) << jendl;
    }
}

void KLN3_application_frustum::dimension_parameters_update(double first, double second,
                                                           KLN3_application_dimension* dimension,
                                                           KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(*this, rn_dimension_parameters_update);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << first << second << ptr(dimension) << ptr(geometry) << jendl;
    if (call.begin(functions_.dimension_parameters_update))
        functions_.dimension_parameters_update(first, second, dimension, geometry);
    call.end();
    if (call.journalling())
        r << first << second << ptr(dimension) << ptr(geometry) << jendl;
}

KLN3_ellipse_parameter KLN3_application_frustum::ellipse_dimension_parameter(KLN3_application_dimension* dimension,
                                                                             KLN3_application_geometry* geometry,
                                                                             double* parameter)
{
    KLN3_frustum_call call(*this, rn_ellipse_dimension_parameter);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(dimension) << ptr(geometry) << ptr(parameter) << jendl;
    KLN3_ellipse_parameter answer = static_cast<KLN3_ellipse_parameter>(0);
    if (call.begin(functions_.ellipse_dimension_parameter, default_ellipse_dimension_parameter))
        answer = functions_.ellipse_dimension_parameter(dimension, geometry, parameter);
    call.end();
    if (call.journalling()) {
        r << ptr(dimension) << ptr(geometry);
        if (answer == KLN3_ELLIPSE_PARAMETER_PARAMETER)
            contents(r, parameter);
        else
            r << ptr(parameter);
        r << returning << answer << jendl;
    }
    return answer;
}

void KLN3_application_frustum::relative_transform_transform(KLN3_transform_3d& transform,
                                                            KLN3_application_geometry* geometry)
{
    KLN3_frustum_call call(*this, rn_zft_relative_transform_transform);
    KLN3_journalling& r = call.record();
    double m[4][4];
    transform.get_transform(m);
    if (call.journalling())
        r << ptr(m) << ptr(geometry) << jendl;
    if (call.begin(zft_functions_.relative_transform_transform)) {
        zft_functions_.relative_transform_transform(m, geometry);
        transform.set_transform(m);
    }
    call.end();
    if (call.journalling()) {
        transform3(r, m[0]);
        r << ptr(geometry) << jendl;
    }
}

// Equations and variables.

::equation_type KLN3_application_frustum::equation_type(KLN3_application_equation* equation)
{
    KLN3_frustum_call call(*this, rn_equation_type);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(equation) << jendl;
    ::equation_type answer = static_cast<::equation_type>(0);
    if (call.begin(functions_.equation_type, default_equation_type, false))
        answer = functions_.equation_type(equation);
    call.end();
    if (call.journalling())
        r << ptr(equation) << returning << answer << jendl;
    return answer;
}

double KLN3_application_frustum::equation_constant_value(KLN3_application_equation* equation)
{
    KLN3_frustum_call call(*this, rn_equation_constant_value);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(equation) << jendl;
    double answer = 0.0;
    if (call.begin(functions_.equation_constant_value))
        answer = functions_.equation_constant_value(equation);
    call.end();
    if (call.journalling())
        r << ptr(equation) << returning << answer << jendl;
    return answer;
}

double KLN3_application_frustum::equation_coefficient_value(KLN3_application_equation* equation,
                                                            KLN3_application_variable* variable, void* coefficient)
{
    KLN3_frustum_call call(*this, rn_equation_coefficient_value);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(equation) << ptr(variable) << ptr(coefficient) << jendl;
    double answer = 0.0;
    if (call.begin(functions_.equation_coefficient_value))
        answer = functions_.equation_coefficient_value(equation, variable, coefficient);
    call.end();
    if (call.journalling())
        r << ptr(equation) << ptr(variable) << ptr(coefficient) << returning << answer << jendl;
    return answer;
}

KLN3_equation_status KLN3_application_frustum::equation_derivative_value(KLN3_application_equation* equation,
                                                                         KLN3_application_variable* variable,
                                                                         void* coefficient, double* value)
{
    KLN3_frustum_call call(*this, rn_equation_derivative_value);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(equation) << ptr(variable) << ptr(coefficient) << ptr(value) << jendl;
    KLN3_equation_status answer = static_cast<KLN3_equation_status>(0);
    if (call.begin(functions_.equation_derivative_value, default_equation_derivative_value))
        answer = functions_.equation_derivative_value(equation, variable, coefficient, value);
    call.end();
    if (call.journalling()) {
        r << ptr(equation) << ptr(variable) << ptr(coefficient);
        if (answer == KLN3_EQUATION_OK)
            contents(r, value);
        else
            r << ptr(value);
        r << returning << answer << jendl;
    }
    return answer;
}

KLN3_equation_status KLN3_application_frustum::equation_residual(KLN3_application_equation* equation, double* value)
{
    KLN3_frustum_call call(*this, rn_equation_residual);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(equation) << ptr(value) << jendl;
    KLN3_equation_status answer = static_cast<KLN3_equation_status>(0);
    if (call.begin(functions_.equation_residual))
        answer = functions_.equation_residual(equation, value);
    call.end();
    if (call.journalling()) {
        r << ptr(equation);
        if (answer == KLN3_EQUATION_OK)
            contents(r, value);
        else
            r << ptr(value);
        r << returning << answer << jendl;
    }
    return answer;
}

double KLN3_application_frustum::variable_start_value(KLN3_application_variable* variable)
{
    KLN3_frustum_call call(*this, rn_variable_start_value);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(variable) << jendl;
    double answer = 0.0;
    if (call.begin(functions_.variable_start_value))
        answer = functions_.variable_start_value(variable);
    call.end();
    if (call.journalling())
        r << ptr(variable) << returning << answer << jendl;
    return answer;
}

void KLN3_application_frustum::variable_new_value(double value, KLN3_application_variable* variable)
{
    KLN3_frustum_call call(*this, rn_variable_new_value);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << value << ptr(variable) << jendl;
    if (call.begin(functions_.variable_new_value))
        functions_.variable_new_value(value, variable);
    call.end();
    if (call.journalling())
        r << value << ptr(variable) << jendl;
}

KLN3_variable_angle_return KLN3_application_frustum::variable_angle_value(KLN3_application_variable* variable,
                                                                          double* value)
{
    KLN3_frustum_call call(*this, rn_variable_angle_value);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        contents(r << ptr(variable), value) << jendl;
    KLN3_variable_angle_return answer = static_cast<KLN3_variable_angle_return>(0);
    if (call.begin(functions_.variable_angle_value, default_variable_angle_value))
        answer = functions_.variable_angle_value(variable, value);
    call.end();
    if (call.journalling())
        contents(r << ptr(variable), value) << returning << answer << jendl;
    return answer;
}

// Routing.

namespace {

KLN3_base_frustum* answering(KLN3_g3_globals& globals, KLN3_base_frustum* first, KLN3_base_frustum* second)
{
    if (first == second)
        return first;
    const KLN3_g3_unshared_globals* g = globals.g3_unshared();
    if (g && first == g->frustum)
        return second;
    return first;
}

} // namespace

KLN3_half_space KLN3_route_dimension_half_space(KLN3_g3_globals& globals, KLN3_application_dimension* dimension,
                                                KLN3_application_geometry* geometry,
                                                KLN3_base_frustum* geometry_frustum,
                                                KLN3_base_frustum* dimension_frustum)
{
    return answering(globals, geometry_frustum, dimension_frustum)->dimension_half_space(dimension, geometry);
}

double KLN3_route_dimension_parameter(KLN3_g3_globals& globals, KLN3_application_dimension* dimension,
                                      KLN3_application_geometry* geometry, KLN3_base_frustum* geometry_frustum,
                                      KLN3_base_frustum* dimension_frustum)
{
    return answering(globals, geometry_frustum, dimension_frustum)->dimension_parameter(dimension, geometry);
}

void KLN3_route_dimension_parameter_update(KLN3_g3_globals& globals, double parameter,
                                           KLN3_application_dimension* dimension,
                                           KLN3_application_geometry* geometry, KLN3_base_frustum* geometry_frustum,
                                           KLN3_base_frustum* dimension_frustum)
{
    answering(globals, geometry_frustum, dimension_frustum)->dimension_parameter_update(parameter, dimension,
                                                                                        geometry);
}

void KLN3_route_dimension_parameters(KLN3_g3_globals& globals, double* first, double* second,
                                     KLN3_application_dimension* dimension, KLN3_application_geometry* geometry,
                                     KLN3_base_frustum* geometry_frustum, KLN3_base_frustum* dimension_frustum)
{
    answering(globals, geometry_frustum, dimension_frustum)->dimension_parameters(first, second, dimension, geometry);
}

void KLN3_route_dimension_parameters_update(KLN3_g3_globals& globals, double first, double second,
                                            KLN3_application_dimension* dimension,
                                            KLN3_application_geometry* geometry, KLN3_base_frustum* geometry_frustum,
                                            KLN3_base_frustum* dimension_frustum)
{
    answering(globals, geometry_frustum, dimension_frustum)
        ->dimension_parameters_update(first, second, dimension, geometry);
}

KLN3_help_points KLN3_route_dimension_point(KLN3_g3_globals& globals, KLN3_vec_3d* point,
                                            KLN3_application_dimension* dimension,
                                            KLN3_application_geometry* geometry, KLN3_base_frustum* geometry_frustum,
                                            KLN3_base_frustum* dimension_frustum)
{
    return answering(globals, geometry_frustum, dimension_frustum)->dimension_point(point, dimension, geometry);
}

void KLN3_route_dimension_point_update(KLN3_g3_globals& globals, const KLN3_vec_3d& point,
                                       KLN3_application_dimension* dimension, KLN3_application_geometry* geometry,
                                       KLN3_base_frustum* geometry_frustum, KLN3_base_frustum* dimension_frustum)
{
    answering(globals, geometry_frustum, dimension_frustum)->dimension_point_update(point, dimension, geometry);
}

KLN3_ellipse_parameter KLN3_route_ellipse_dimension_parameter(KLN3_g3_globals& globals,
                                                              KLN3_application_dimension* dimension,
                                                              KLN3_application_geometry* geometry, double* parameter,
                                                              KLN3_base_frustum* geometry_frustum,
                                                              KLN3_base_frustum* dimension_frustum)
{
    return answering(globals, geometry_frustum, dimension_frustum)
        ->ellipse_dimension_parameter(dimension, geometry, parameter);
}

double KLN3_route_equation_coefficient_value(KLN3_g3_globals& globals, KLN3_application_equation* equation,
                                             KLN3_application_variable* variable, void* coefficient,
                                             KLN3_base_frustum* equation_frustum,
                                             KLN3_base_frustum* variable_frustum)
{
    return answering(globals, equation_frustum, variable_frustum)
        ->equation_coefficient_value(equation, variable, coefficient);
}

KLN3_equation_status KLN3_route_equation_derivative_value(KLN3_g3_globals& globals,
                                                          KLN3_application_equation* equation,
                                                          KLN3_application_variable* variable, void* coefficient,
                                                          double* value, KLN3_base_frustum* equation_frustum,
                                                          KLN3_base_frustum* variable_frustum)
{
    return answering(globals, equation_frustum, variable_frustum)
        ->equation_derivative_value(equation, variable, coefficient, value);
}

KLN3_half_space KLN3_route_dimension_planar_half_space(KLN3_g3_globals&, KLN3_application_dimension* dimension,
                                                       KLN3_application_geometry* first,
                                                       KLN3_application_geometry* second,
                                                       KLN3_application_geometry* third, KLN3_base_frustum* frustum)
{
    return frustum->dimension_planar_half_space(dimension, first, second, third);
}
