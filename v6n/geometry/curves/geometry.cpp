#include "v6n/geometry/curves/geometry.h"

#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/model/vertex.h"

namespace {

// The class above each kind in the tree; VZ_GEOMETRY_ANY ends the chain.
// The two intersection tracks of cylinders and spheres answer the track's
// own code and need no entry.
VZ_geometry_type parent_kind(VZ_geometry_type kind)
{
    switch (kind) {
    case VZ_GEOMETRY_POINT:
    case VZ_GEOMETRY_CURVE:
    case VZ_GEOMETRY_SURFACE:
        return VZ_GEOMETRY_ANY;
    case VZ_GEOMETRY_LINE:
    case VZ_GEOMETRY_CIRCLE:
    case VZ_GEOMETRY_TRACK:
        return VZ_GEOMETRY_CURVE;
    case VZ_GEOMETRY_ELLIPSE:
    case VZ_GEOMETRY_TORSIL:
    case VZ_GEOMETRY_GENSIL:
    case VZ_GEOMETRY_BSPLINE_CURVE:
    case VZ_GEOMETRY_POLYLINE:
    case VZ_GEOMETRY_SURFCURVE:
    case VZ_GEOMETRY_GENCURVE:
        return VZ_GEOMETRY_TRACK;
    case VZ_GEOMETRY_RBSIL:
        return VZ_GEOMETRY_GENSIL;
    case VZ_GEOMETRY_UVSPLINE:
    case VZ_GEOMETRY_UVISOPAR:
    case VZ_GEOMETRY_UVGENCURVE:
    case VZ_GEOMETRY_GENERIC_SURFCURVE:
        return VZ_GEOMETRY_SURFCURVE;
    case VZ_GEOMETRY_PLANE:
    case VZ_GEOMETRY_CYLINDER:
    case VZ_GEOMETRY_SPHERE:
    case VZ_GEOMETRY_CONE:
    case VZ_GEOMETRY_TORUS:
    case VZ_GEOMETRY_NETSURFACE:
    case VZ_GEOMETRY_FREEFORM_SURFACE:
        return VZ_GEOMETRY_SURFACE;
    case VZ_GEOMETRY_BSPLINE_SURFACE:
    case VZ_GEOMETRY_GENSURFACE:
        return VZ_GEOMETRY_FREEFORM_SURFACE;
    case VZ_GEOMETRY_ROLLING_BALL_SURFACE:
        return VZ_GEOMETRY_GENSURFACE;
    case VZ_GEOMETRY_ANY:
        break;
    }
    return VZ_GEOMETRY_ANY;
}

}  // namespace

bool VZ_geometry_kind_is_a(VZ_geometry_type kind, VZ_geometry_type asked)
{
    if (asked == VZ_GEOMETRY_ANY)
        return true;
    for (VZ_geometry_type k = kind; k != VZ_GEOMETRY_ANY; k = parent_kind(k))
        if (k == asked)
            return true;
    return false;
}

// ---------------------------------------------------------------- VZ_geometry

VZ_geometry::VZ_geometry(VZ_world* w) : world(w)
{
    set_transmit_tag(0);
}

VZ_geometry::~VZ_geometry() = default;

VZ_world* VZ_geometry::get_world() const
{
    return world;
}

void VZ_geometry::detach_geom3() {}

VZ_geometry_type VZ_geometry::identify() const
{
    return VZ_GEOMETRY_ANY;
}

VZ_geometry_type VZ_geometry::extremal_type(double* size)
{
    *size = 0.0;
    return identify();
}

bool VZ_geometry::am_i_a(VZ_geometry_type type) const
{
    return type == VZ_GEOMETRY_ANY;
}

void VZ_geometry::hidden_reset(bool) {}

void VZ_geometry::transform(VZ_transform3*) {}

void VZ_geometry::fill_cache() {}

void VZ_geometry::empty_cache() {}

VZ_answer VZ_geometry::coincident(VZ_geometry*)
{
    return VZ_ANSWER_UNKNOWN;
}

bool VZ_geometry::DBG_check()
{
    return identify() != VZ_GEOMETRY_ANY;
}

bool VZ_geometry::distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* gradient, VZ_vec3x3* tensor,
                                           VZ_vec3 const& point)
{
    // No distance field is known for a bare geometry.
    if (nearest)
        *nearest = point;
    if (gradient)
        *gradient = VZ_vec3();
    if (tensor)
        *tensor = VZ_vec3x3();
    return false;
}

int VZ_geometry::ray_extrema(VZ_vec3*, VZ_vec3*, VZ_ray3 const&)
{
    return 0;
}

int VZ_geometry::vec_extrema(VZ_vec3*, VZ_vec3*, VZ_vec3 const&)
{
    return 0;
}

int VZ_geometry::plane_extrema(VZ_vec3*, VZ_vec3*, VZ_pla3&)
{
    return 0;
}

const VZ_resolution* VZ_geometry::get_res() const
{
    return world->resolution();
}

bool VZ_geometry::analytic() const
{
    switch (identify()) {
    case VZ_GEOMETRY_POINT:
    case VZ_GEOMETRY_LINE:
    case VZ_GEOMETRY_CIRCLE:
    case VZ_GEOMETRY_PLANE:
    case VZ_GEOMETRY_CYLINDER:
    case VZ_GEOMETRY_SPHERE:
    case VZ_GEOMETRY_CONE:
    case VZ_GEOMETRY_TORUS:
        return true;
    default:
        return false;
    }
}

bool VZ_geometry::placed_by(const VZ_transform3* t) const
{
    return !world->untransformed() && !VZ_transform3::is_identity(t);
}

VZ_vec3 VZ_geometry::place_point(const VZ_vec3& p, const VZ_transform3* t) const
{
    VZ_vec3 out = p;
    if (placed_by(t))
        t->apply(&out);
    return out;
}

VZ_vec3 VZ_geometry::place_direction(const VZ_vec3& d, const VZ_transform3* t) const
{
    VZ_vec3 out = d;
    if (placed_by(t))
        t->apply_rotation(&out, false);
    return out;
}

// ------------------------------------------------------------------- VZ_point

VZ_point::VZ_point(VZ_world* w) : VZ_geometry(w) {}

VZ_point::~VZ_point() = default;

VZ_geometry_type VZ_point::identify() const
{
    return VZ_GEOMETRY_POINT;
}

bool VZ_point::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_POINT, type);
}

void VZ_point::transform(VZ_transform3* t)
{
    t->apply(&position_);
}

bool VZ_point::DBG_check()
{
    return VZ_geometry::DBG_check() && identify() == VZ_GEOMETRY_POINT;
}

V6N_AG* VZ_point::get_ap() const
{
    return vertex_ ? vertex_->get_ap() : nullptr;
}

VZ_transform3* VZ_point::my_transform() const
{
    return vertex_ ? vertex_->my_transform() : nullptr;
}

VZ_box3* VZ_point::my_box() const
{
    return vertex_ ? vertex_->my_box() : nullptr;
}
