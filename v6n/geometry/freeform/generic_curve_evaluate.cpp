#include "v6n/geometry/freeform/generic_curve_evaluate.h"

#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/curves/track.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/track_discontinuity_info.h"
#include "v6n/model/vec3.h"

namespace {

// The host's point and derivatives of a generic curve at a host parameter:
// three doubles for the point, then three for each derivative returned.
bool host_point_of_parameter(VZ_world* world, V6N_AG* host, double u, int n_derivs, int* returned,
                             double* values)
{
    VZ_FVZ_manager* manager = world->fvz_manager();
    return manager && manager->call_generic_curve_point_of_parameter(world->application(), host, u, n_derivs,
                                                                     returned, values) == V6N_F_OUTCOME_OK;
}

}  // namespace

bool VZ_generic_curve_evaluate(VZ_world* world, VZ_curve* curve, double t, int n_derivs, int* n_got,
                               VZ_vec3* point, VZ_vec3* derivs)
{
    if (n_derivs < 0)
        n_derivs = 0;
    if (n_derivs > 3)
        n_derivs = 3;
    VZ_track_discontinuity_info* map = nullptr;
    if (curve->am_i_a(VZ_GEOMETRY_TRACK))
        map = static_cast<VZ_track*>(curve)->get_track_discontinuity_info();
    const double u = map ? map->to_external(t) : t;

    double values[12] = {};
    int returned = 0;
    if (!host_point_of_parameter(world, curve->get_ap(), u, n_derivs, &returned, values))
        return false;
    if (returned != n_derivs && !(n_derivs == 3 && returned == 2))
        return false;
    *point = VZ_vec3(values[0], values[1], values[2]);
    for (int k = 0; k < returned; ++k)
        derivs[k] = VZ_vec3(values[3 * k + 3], values[3 * k + 4], values[3 * k + 5]);
    if (map)
        map->derivatives_to_internal(u, returned, returned >= 1 ? &derivs[0] : nullptr,
                                     returned >= 2 ? &derivs[1] : nullptr);
    *n_got = returned;
    return true;
}
