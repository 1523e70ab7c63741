#include "v6n/geometry/freeform/face_edge_curve.h"

#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/world.h"
#include "v6n/model/edge.h"

bool VZ_frustum_face_edge_curve_point_and_derivs(VZ_FVZ_manager* manager, VZ_surface* surface, V6N_edge* edge,
                                                 double t, int order, int* achieved, VZ_vec3* point,
                                                 VZ_vec3* derivs)
{
    // Room for the point and three derivatives.
    if (order < 0 || order > 3)
        return false;
    double values[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    int returned = 0;
    if (manager->call_face_edge_generic_curve_point_of_parameter(manager->world()->application(), surface->get_ap(),
                                                                 edge->get_ap(), t, order, &returned,
                                                                 values) != V6N_F_OUTCOME_OK ||
        returned != order)
        return false;
    *achieved = returned;
    *point = VZ_vec3(values);
    for (int k = 0; k < returned; ++k)
        derivs[k] = VZ_vec3(values + 3 * (k + 1));
    const VZ_transform3* placement = edge->my_transform();
    if (!VZ_transform3::is_identity(placement)) {
        placement->apply(point);
        for (int k = 0; k < returned; ++k)
            placement->apply_rotation(&derivs[k], false);
    }
    return true;
}

int VZ_frustum_surface_parameters_of_curve_point(VZ_FVZ_manager* manager, VZ_surface* surface, VZ_curve*,
                                                 VZ_vec3 const& point, double* u, double* v)
{
    VZ_vec3 local = point;
    const VZ_transform3* placement = surface->my_transform();
    if (!VZ_transform3::is_identity(placement))
        placement->apply_inverse(&local);
    double coordinates[3];
    local.array_out(coordinates);
    return manager->call_generic_surface_parameters_of_point(manager->world()->application(), surface->get_ap(),
                                                             coordinates, u, v) == V6N_F_OUTCOME_OK
               ? 0
               : 1;
}
