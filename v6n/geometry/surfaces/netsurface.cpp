#include "v6n/geometry/surfaces/netsurface.h"

#include <cmath>

#include "v6n/clearance/net.h"
#include "v6n/core/core_memory.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/model/facetted_face.h"

VZ_netsurface::VZ_netsurface(V6N_AG* host_object, VZ_world* w) : VZ_surface(host_object, w) {}

VZ_netsurface::~VZ_netsurface()
{
    V6N_core_delete(net);
    V6N_core_delete(transformed_net);
    V6N_core_delete(net_transform);
}

void VZ_netsurface::detach_geom3()
{
    net = nullptr;
}

VZ_geometry_type VZ_netsurface::identify() const
{
    return VZ_GEOMETRY_NETSURFACE;
}

bool VZ_netsurface::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_NETSURFACE, type);
}

bool VZ_netsurface::DBG_check()
{
    return true;
}

VZ_vec3 VZ_netsurface::surface_normal(VZ_svec*, bool* ok)
{
    *ok = false;
    return VZ_vec3();
}

bool VZ_netsurface::normal_curvature(VZ_svec*, VZ_vec3 const&, VZ_vec3 const&, double* k)
{
    *k = 0.0;
    return false;
}

bool VZ_netsurface::is_in_silhouette(VZ_view*)
{
    return false;
}

VZ_surface::silhouette_plane_result VZ_netsurface::silhouette_plane(VZ_view*, VZ_pla3*)
{
    return VZ_SIL_PLANE_NOT_PLANAR;
}

VZ_netsurface* VZ_netsurface::replicate_netsurface()
{
    VZ_netsurface* replica = V6N_core_new<VZ_netsurface>(get_ap(), world);
    if (replica)
        replica->net = net;
    return replica;
}

bool VZ_netsurface::ensure_net()
{
    if (net)
        return true;
    V6N_face* f = face();
    return f && f->am_i_a(V6N_PRIMITIVE_TYPE_FACETTED_FACE) && static_cast<V6N_facetted_face*>(f)->make_facet_net();
}

void VZ_netsurface::drop_transformed_net()
{
    V6N_core_delete(transformed_net);
    V6N_core_delete(net_transform);
    transformed_net = nullptr;
    net_transform = nullptr;
}

VZ_net* VZ_netsurface::get_net(bool transformed)
{
    if (!net)
        return nullptr;
    VZ_transform3* placement = my_transform();
    V6N_lock_guard guard(&net_mutex);
    if (net_transform) {
        // The copy belongs to one placement: drop it once the face has moved
        // (or lost its placement altogether).
        bool same = false;
        if (placement) {
            VZ_transform3 relative(*placement);
            net_transform->apply_inverse(&relative);
            same = relative.am_i_identity(get_res());
        }
        if (!same)
            drop_transformed_net();
    }
    VZ_net* candidate = transformed_net && transformed ? transformed_net : net;
    if (world->path_preprocessing() && candidate->alternative)
        candidate = candidate->alternative;
    if (transformed && !transformed_net && placement && !placement->am_i_logical_identity()) {
        net_transform = V6N_core_new<VZ_transform3>(placement, false);
        transformed_net = V6N_core_new<VZ_transformed_net>();
        if (net_transform && transformed_net && transformed_net->transform_from(placement, candidate)) {
            candidate = transformed_net;
        } else {
            drop_transformed_net();
        }
    }
    return candidate;
}

bool VZ_netsurface::is_swept(VZ_vec3* direction, bool* planar)
{
    // Callers build the net first; without facets nothing is swept.
    if (!net || net->facet_count == 0)
        return false;
    VZ_vec3 ref;
    net->facet_normal(&ref, 0);
    *planar = true;
    bool swept = true;
    const VZ_resolution* res = get_res();
    for (int i = 1; i < net->facet_count && swept; ++i) {
        VZ_vec3 n;
        net->facet_normal(&n, i);
        if (*planar) {
            // The first normal not parallel to the others gives the sweep
            // direction, across both.
            if (!((ref * n).sq() < res->resnor_squared())) {
                ref = VZ_unit_vector(ref * n);
                *planar = false;
            }
        } else if (!(std::fabs(n.dot(ref)) < res->resnor())) {
            swept = false;
        }
    }
    if (swept)
        *direction = ref;
    return swept;
}

bool VZ_netsurface::mid_svec(VZ_svec* out, bool)
{
    // A net of fewer than three points is corrupt and offers no point.
    if (!net || net->facet_count == 0 || net->point_count < 3)
        return false;
    out->set(this, net->points[2]);
    return true;
}
