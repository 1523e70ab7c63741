// The facet net of a facetted face, built from the host's facet data the
// first time it is needed and handed to the face's net surface.

#include <initializer_list>

#include "v6n/clearance/net.h"
#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/surfaces/netsurface.h"
#include "v6n/geometry/world.h"
#include "v6n/model/primitive.h"

bool V6N_face::make_facet_net()
{
    VZ_surface* s = surface();
    if (!s || s->identify() != VZ_GEOMETRY_NETSURFACE)
        return false;
    auto* net_surface = static_cast<VZ_netsurface*>(s);
    V6N_lock_guard guard(&facet_lock_);
    if (net_surface->model_net())
        return true;
    int n_points = 0;
    double* points = nullptr;
    int n_facets = 0;
    int* facet_sizes = nullptr;
    int* indices = nullptr;
    VZ_FVZ_manager* manager = world_->fvz_manager();
    V6N_AP* ap = world_->application();
    if (manager->call_face_facet_data(ap, get_ap(), &n_points, &points, &n_facets, &facet_sizes, &indices) !=
        V6N_F_OUTCOME_OK)
        return false;
    VZ_net* net = nullptr;
    if (n_points >= 0 && n_facets >= 0 && (points || n_points == 0) && (facet_sizes || n_facets == 0) &&
        (indices || n_facets == 0))
        net = V6N_core_new<VZ_net>(n_points, points, n_facets, facet_sizes, indices, get_res());
    // The host's arrays go back to the host.
    for (void* array : {static_cast<void*>(points), static_cast<void*>(facet_sizes), static_cast<void*>(indices)})
        if (array)
            manager->VZ_FVZ_free_array(ap, array);
    if (!net)
        return false;
    net_surface->set_net(net);
    if (net->point_count < 3)
        set_corrupt(512);
    return true;
}
