// The point geometry's own answers: coincidence with the other kinds, the
// distance field and the stationary distances to rays, points and planes,
// each asked of the tolerance calculator with the point in world space.

#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/vector_helpers.h"

namespace {

VZ_answer yes_or_no(bool yes)
{
    return yes ? VZ_ANSWER_YES : VZ_ANSWER_NO;
}

}  // namespace

VZ_answer VZ_point::coincident(VZ_geometry* other)
{
    if (!other)
        return VZ_ANSWER_UNKNOWN;
    if (other->am_i_a(VZ_GEOMETRY_TRACK))
        return other->coincident(this);
    const VZ_vec3 p = pvec();
    VZ_res_calculation calc(get_res());
    switch (other->identify()) {
    case VZ_GEOMETRY_POINT:
        if (other == this)
            return VZ_ANSWER_YES;
        return yes_or_no((p - static_cast<VZ_point*>(other)->pvec()).sq() < get_res()->resabs_squared());
    case VZ_GEOMETRY_LINE:
        return yes_or_no(calc.coincident(p, static_cast<VZ_line*>(other)->ray()));
    case VZ_GEOMETRY_CIRCLE:
        return yes_or_no(calc.coincident(p, static_cast<VZ_circle*>(other)->cir()));
    case VZ_GEOMETRY_PLANE:
        return yes_or_no(calc.coincident(p, static_cast<VZ_plane*>(other)->pla()));
    case VZ_GEOMETRY_CYLINDER:
        return yes_or_no(calc.coincident(p, static_cast<VZ_cylinder*>(other)->cyl()));
    case VZ_GEOMETRY_SPHERE:
        return yes_or_no(calc.coincident(p, static_cast<VZ_sphere*>(other)->sph()));
    case VZ_GEOMETRY_TORUS:
        return yes_or_no(calc.coincident(p, static_cast<VZ_torus*>(other)->tor()));
    default:
        return VZ_ANSWER_UNKNOWN;
    }
}

bool VZ_point::DBG_check()
{
    if (identify() == VZ_GEOMETRY_ANY || identify() != VZ_GEOMETRY_POINT)
        return false;
    (void)pvec();
    return true;
}

bool VZ_point::distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* gradient, VZ_vec3x3* tensor,
                                        VZ_vec3 const& point)
{
    VZ_vec3 foot;
    return VZ_res_calculation(get_res())
        .distance_gradient_tensor(nearest ? nearest : &foot, gradient, tensor, pvec(), point);
}

bool VZ_point::distance2_gradient_tensor(VZ_vec3* nearest, VZ_vec3* gradient, VZ_vec3x3* tensor,
                                         VZ_vec3 const& point)
{
    VZ_vec3 foot;
    return VZ_res_calculation(get_res())
        .distance2_gradient_tensor(nearest ? nearest : &foot, gradient, tensor, pvec(), point);
}

int VZ_point::ray_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_ray3 const& ray)
{
    int kinds1[8];
    int kinds2[8];
    VZ_extrema record(on_other, on_this, kinds1, kinds2);
    return VZ_res_calculation(get_res()).extrema(record, ray, pvec());
}

int VZ_point::vec_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_vec3 const& point)
{
    int kinds1[8];
    int kinds2[8];
    VZ_extrema record(on_other, on_this, kinds1, kinds2);
    return VZ_res_calculation(get_res()).extrema(record, point, pvec());
}

int VZ_point::plane_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_pla3& plane)
{
    int kinds1[8];
    int kinds2[8];
    VZ_extrema record(on_other, on_this, kinds1, kinds2);
    return VZ_res_calculation(get_res()).extrema(record, plane, pvec());
}
