#ifndef KLN3_API_FRUSTUM_ROUTING_H
#define KLN3_API_FRUSTUM_ROUTING_H

// The choice of the frustum that answers a question about a dimension at
// one of its geometries (or an equation with one of its variables) when
// the two have different frustums: the common one when they share it;
// otherwise the geometry's (the equation's) own, unless that is the
// system's frustum, in which case the dimension's (the variable's). So a
// node with a frustum of its own answers for itself. Each function takes
// the callback's arguments, then the geometry-side (equation) frustum and
// the dimension-side (variable) frustum.

#include "kln3/api/base_frustum.h"
#include "kln3/include/kln3_export.h"

class KLN3_g3_globals;

KLN3_API KLN3_half_space KLN3_route_dimension_half_space(KLN3_g3_globals& globals,
                                                         KLN3_application_dimension* dimension,
                                                         KLN3_application_geometry* geometry,
                                                         KLN3_base_frustum* geometry_frustum,
                                                         KLN3_base_frustum* dimension_frustum);
KLN3_API double KLN3_route_dimension_parameter(KLN3_g3_globals& globals, KLN3_application_dimension* dimension,
                                               KLN3_application_geometry* geometry,
                                               KLN3_base_frustum* geometry_frustum,
                                               KLN3_base_frustum* dimension_frustum);
KLN3_API void KLN3_route_dimension_parameter_update(KLN3_g3_globals& globals, double parameter,
                                                    KLN3_application_dimension* dimension,
                                                    KLN3_application_geometry* geometry,
                                                    KLN3_base_frustum* geometry_frustum,
                                                    KLN3_base_frustum* dimension_frustum);
KLN3_API void KLN3_route_dimension_parameters(KLN3_g3_globals& globals, double* first, double* second,
                                              KLN3_application_dimension* dimension,
                                              KLN3_application_geometry* geometry,
                                              KLN3_base_frustum* geometry_frustum,
                                              KLN3_base_frustum* dimension_frustum);
KLN3_API void KLN3_route_dimension_parameters_update(KLN3_g3_globals& globals, double first, double second,
                                                     KLN3_application_dimension* dimension,
                                                     KLN3_application_geometry* geometry,
                                                     KLN3_base_frustum* geometry_frustum,
                                                     KLN3_base_frustum* dimension_frustum);
KLN3_API KLN3_help_points KLN3_route_dimension_point(KLN3_g3_globals& globals, KLN3_vec_3d* point,
                                                     KLN3_application_dimension* dimension,
                                                     KLN3_application_geometry* geometry,
                                                     KLN3_base_frustum* geometry_frustum,
                                                     KLN3_base_frustum* dimension_frustum);
KLN3_API void KLN3_route_dimension_point_update(KLN3_g3_globals& globals, const KLN3_vec_3d& point,
                                                KLN3_application_dimension* dimension,
                                                KLN3_application_geometry* geometry,
                                                KLN3_base_frustum* geometry_frustum,
                                                KLN3_base_frustum* dimension_frustum);
KLN3_API KLN3_ellipse_parameter KLN3_route_ellipse_dimension_parameter(KLN3_g3_globals& globals,
                                                                       KLN3_application_dimension* dimension,
                                                                       KLN3_application_geometry* geometry,
                                                                       double* parameter,
                                                                       KLN3_base_frustum* geometry_frustum,
                                                                       KLN3_base_frustum* dimension_frustum);
KLN3_API double KLN3_route_equation_coefficient_value(KLN3_g3_globals& globals, KLN3_application_equation* equation,
                                                      KLN3_application_variable* variable, void* coefficient,
                                                      KLN3_base_frustum* equation_frustum,
                                                      KLN3_base_frustum* variable_frustum);
KLN3_API KLN3_equation_status KLN3_route_equation_derivative_value(KLN3_g3_globals& globals,
                                                                   KLN3_application_equation* equation,
                                                                   KLN3_application_variable* variable,
                                                                   void* coefficient, double* value,
                                                                   KLN3_base_frustum* equation_frustum,
                                                                   KLN3_base_frustum* variable_frustum);
// Always the given frustum.
KLN3_API KLN3_half_space KLN3_route_dimension_planar_half_space(KLN3_g3_globals& globals,
                                                                KLN3_application_dimension* dimension,
                                                                KLN3_application_geometry* first,
                                                                KLN3_application_geometry* second,
                                                                KLN3_application_geometry* third,
                                                                KLN3_base_frustum* frustum);

#endif
