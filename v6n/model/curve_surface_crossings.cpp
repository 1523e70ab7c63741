#include "v6n/model/curve_surface_crossings.h"

#include <cmath>
#include <limits>

#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/ellipse.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"

namespace {

// The side bit of a crossing: 1 when the outward direction does not point
// along the direction of travel.
int crossing_code(const VZ_vec3& outward, const VZ_vec3& travel)
{
    return outward.dot(travel) <= 0.0 ? 1 : 0;
}

// The direction of travel of a circle at one of its points.
VZ_vec3 circle_travel(const VZ_cir3& c, const VZ_vec3& p)
{
    return (p - c.centre()) * c.axis();
}

VZ_vec3 cylinder_outward(const VZ_res_calculation& calc, const VZ_cyl3& y, const VZ_vec3& p)
{
    return p - calc.projected_vec(y.axis(), p);
}

VZ_vec3 cone_outward(const VZ_res_calculation& calc, const VZ_con3& k, const VZ_vec3& p)
{
    VZ_vec3 grad;
    calc.signed_distance_to_vec(k, p, &grad);
    return grad;
}

// Two crossings of a line with an outward direction at the first: the
// second is the other way.
int two_line_crossings(VZ_vec3* points, int* codes, const VZ_vec3* found, const VZ_vec3& outward_first,
                       const VZ_vec3& direction)
{
    points[0] = found[0];
    points[1] = found[1];
    codes[0] = crossing_code(outward_first, direction);
    codes[1] = 1 - codes[0];
    return 2;
}

// Circle against cylinder or cone: the classification of up to four points
// of which some are only touching points. `outside` tells whether a point
// lies on the outer side of the surface, `outward` gives the surface's
// outward direction at a point.
template <class Outside, class Outward>
int classify_circle_points(VZ_vec3* points, int* codes, const VZ_cir3& circle, int count, const VZ_vec3* found,
                           const bool* touching, Outside outside, Outward outward)
{
    if (count < 0)
        return -1;
    if (count == 0)
        return 0;
    if (count == 1) {
        points[0] = found[0];
        codes[0] = VZ_CROSSING_CODE_TOUCH + (outside(circle.centre() * 2.0 - found[0]) ? 1 : 0);
        return 1;
    }
    if (count == 2 && touching[0]) {
        VZ_vec3 mid;
        VZ_circle_arc_midpoint(&mid, circle, found[0], found[1]);
        const int code = VZ_CROSSING_CODE_TOUCH + (outside(mid) ? 1 : 0);
        points[0] = found[0];
        points[1] = found[1];
        codes[0] = code;
        codes[1] = code;
        return 2;
    }
    // The start: the better conditioned of the first two points.
    const double dot0 = std::fabs(outward(found[0]).dot(circle_travel(circle, found[0])));
    const double dot1 = std::fabs(outward(found[1]).dot(circle_travel(circle, found[1])));
    const int start = (touching[0] || dot1 > dot0) ? 1 : 0;
    int last_crossing = 0;
    for (int k = 0; k < count; ++k) {
        const int i = (start + k) % count;
        points[k] = found[i];
        if (k == 0) {
            codes[k] = crossing_code(outward(found[i]), circle_travel(circle, found[i]));
            last_crossing = codes[k];
        } else if (touching[i]) {
            codes[k] = VZ_CROSSING_CODE_TOUCH + last_crossing;
        } else {
            codes[k] = 1 - last_crossing;
            last_crossing = codes[k];
        }
    }
    return count;
}

}  // namespace

VZ_vec3* VZ_circle_arc_midpoint(VZ_vec3* out, const VZ_cir3& circle, const VZ_vec3& p, const VZ_vec3& q)
{
    const VZ_vec3 u = VZ_unit_vector(p - q);
    *out = circle.centre() + (u * circle.axis()) * circle.radius();
    return out;
}

int VZ_line_plane_crossings(VZ_vec3* points, int* codes, const VZ_ray3& line, const VZ_pla3& plane,
                            const VZ_resolution* res)
{
    VZ_vec3 point;
    switch (VZ_res_calculation(res).intersect_ray(&point, plane, line)) {
    case VZ_INTERSECTION_DIM_POINT:
        points[0] = point;
        codes[0] = crossing_code(plane.normal(), line.direction());
        return 1;
    case VZ_INTERSECTION_DIM_CURVE:
        return -1;
    default:
        return 0;
    }
}

int VZ_line_cylinder_crossings(VZ_vec3* points, int* codes, const VZ_ray3& line, const VZ_cyl3& cylinder,
                               const VZ_resolution* res)
{
    const VZ_res_calculation calc(res);
    VZ_vec3 found[2] = {line.point(), line.point()};
    switch (calc.intersect_ray(found, cylinder, line)) {
    case VZ_INTERSECTION_DIM_POINT:
        points[0] = found[0];
        codes[0] = VZ_CROSSING_CODE_TOUCH + VZ_CROSSING_CODE_SIDE;
        return 1;
    case VZ_INTERSECTION_DIM_CURVE:
        return -1;
    case VZ_INTERSECTION_DIM_SURFACE:
        return two_line_crossings(points, codes, found, cylinder_outward(calc, cylinder, found[0]),
                                  line.direction());
    default:
        return 0;
    }
}

int VZ_line_sphere_crossings(VZ_vec3* points, int* codes, const VZ_ray3& line, const VZ_sph3& sphere,
                             const VZ_resolution* res)
{
    VZ_vec3 found[2];
    switch (VZ_res_calculation(res).intersect_ray(found, sphere, line)) {
    case VZ_INTERSECTION_DIM_POINT:
        points[0] = found[0];
        codes[0] = VZ_CROSSING_CODE_TOUCH + VZ_CROSSING_CODE_SIDE;
        return 1;
    case VZ_INTERSECTION_DIM_SURFACE:
        return two_line_crossings(points, codes, found, found[0] - sphere.centre(), line.direction());
    default:
        return 0;
    }
}

int VZ_line_cone_crossings(VZ_vec3* points, int* codes, const VZ_ray3& line, const VZ_con3& cone,
                           const VZ_resolution* res)
{
    const VZ_res_calculation calc(res);
    VZ_vec3 found[2];
    switch (calc.intersect_ray(found, cone, line)) {
    case VZ_INTERSECTION_DIM_POINT:
        points[0] = found[0];
        codes[0] = VZ_CROSSING_CODE_TOUCH + VZ_CROSSING_CODE_SIDE;
        return 1;
    case VZ_INTERSECTION_DIM_CURVE:
        return -1;
    case VZ_INTERSECTION_DIM_SURFACE:
        return two_line_crossings(points, codes, found, cone_outward(calc, cone, found[0]), line.direction());
    case VZ_INTERSECTION_DIM_CROSSING:
        points[0] = found[0];
        codes[0] = crossing_code(cone_outward(calc, cone, found[0]), line.direction());
        return 1;
    default:
        return 0;
    }
}

int VZ_line_torus_crossings(VZ_vec3* points, int* codes, const VZ_ray3& line, const VZ_tor3& torus,
                            const VZ_resolution* res)
{
    // The torus predicate lists its points with their crossing types, whose
    // values are the codes (leave 0, enter 1, touch inside 2, touch outside 3).
    VZ_vec3 found[8];
    VZ_crossing_type types[8];
    const int count = VZ_res_calculation(res).intersect_ray(found, types, torus, line);
    if (count < 0)
        return -1;
    const int n = count < 4 ? count : 4;
    for (int i = 0; i < n; ++i) {
        points[i] = found[i];
        codes[i] = static_cast<int>(types[i]);
    }
    return n;
}

int VZ_circle_plane_crossings(VZ_vec3* points, int* codes, const VZ_cir3& circle, const VZ_pla3& plane,
                              const VZ_resolution* res)
{
    VZ_vec3 a, b;
    switch (VZ_res_calculation(res).intersect_pla_new(&a, &b, circle, plane)) {
    case VZ_INTERSECTION_DIM_POINT:
        points[0] = a;
        codes[0] = VZ_CROSSING_CODE_TOUCH + ((circle.centre() - plane.point()).dot(plane.normal()) > 0.0 ? 1 : 0);
        return 1;
    case VZ_INTERSECTION_DIM_CURVE:
        points[0] = a;
        points[1] = b;
        codes[0] = crossing_code(plane.normal(), circle_travel(circle, a));
        codes[1] = 1 - codes[0];
        return 2;
    case VZ_INTERSECTION_DIM_SURFACE:
        return -1;
    default:
        return 0;
    }
}

int VZ_ellipse_plane_crossings(VZ_vec3* points, int* codes, const VZ_ell3& ellipse, const VZ_pla3& plane,
                               const VZ_resolution* res)
{
    const VZ_res_calculation calc(res);
    VZ_vec3 a, b;
    switch (calc.intersect_pla(&a, &b, ellipse, plane)) {
    case VZ_INTERSECTION_DIM_POINT:
        points[0] = a;
        codes[0] =
            VZ_CROSSING_CODE_TOUCH + ((ellipse.centre() - plane.point()).dot(plane.normal()) > 0.0 ? 1 : 0);
        return 1;
    case VZ_INTERSECTION_DIM_CURVE:
        points[0] = a;
        points[1] = b;
        codes[0] = crossing_code(plane.normal(), calc.tangent(ellipse, a));
        codes[1] = 1 - codes[0];
        return 2;
    case VZ_INTERSECTION_DIM_SURFACE:
        return -1;
    default:
        return 0;
    }
}

int VZ_circle_sphere_crossings(VZ_vec3* points, int* codes, const VZ_cir3& circle, const VZ_sph3& sphere,
                               const VZ_resolution* res)
{
    const VZ_res_calculation calc(res);
    // A touching point fills only the first slot; two crossings fill both.
    const double unset = std::numeric_limits<double>::infinity();
    VZ_vec3 found[2] = {VZ_vec3(), VZ_vec3(unset, unset, unset)};
    switch (calc.intersect_circle_new(found, sphere, circle)) {
    case VZ_INTERSECTION_DIM_POINT: {
        const bool single = found[1].x == unset || calc.coincident(found[0], found[1]);
        if (single) {
            VZ_vec3 grad;
            const VZ_vec3 opposite = circle.centre() * 2.0 - found[0];
            points[0] = found[0];
            codes[0] = VZ_CROSSING_CODE_TOUCH + (calc.signed_distance_to_vec(sphere, opposite, &grad) > 0.0 ? 1 : 0);
            return 1;
        }
        points[0] = found[0];
        points[1] = found[1];
        codes[0] = crossing_code(found[0] - sphere.centre(), circle_travel(circle, found[0]));
        codes[1] = 1 - codes[0];
        return 2;
    }
    case VZ_INTERSECTION_DIM_CURVE:
        return -1;
    default:
        return 0;
    }
}

int VZ_circle_cylinder_crossings(VZ_vec3* points, int* codes, const VZ_cir3& circle, const VZ_cyl3& cylinder,
                                 const VZ_resolution* res)
{
    const VZ_res_calculation calc(res);
    VZ_vec3 found[4];
    bool touching[4] = {false, false, false, false};
    const int count = calc.intersect_circle(found, touching, cylinder, circle);
    return classify_circle_points(
        points, codes, circle, count, found, touching,
        [&](const VZ_vec3& p) { return calc.signed_distance_to_vec(cylinder, p, nullptr) > 0.0; },
        [&](const VZ_vec3& p) { return cylinder_outward(calc, cylinder, p); });
}

int VZ_circle_cone_crossings(VZ_vec3* points, int* codes, const VZ_cir3& circle, const VZ_con3& cone,
                             const VZ_resolution* res)
{
    const VZ_res_calculation calc(res);
    VZ_vec3 found[4];
    bool touching[4] = {false, false, false, false};
    const int count = calc.intersect_circle(found, touching, cone, circle);
    return classify_circle_points(
        points, codes, circle, count, found, touching,
        [&](const VZ_vec3& p) {
            VZ_vec3 grad;
            return calc.signed_distance_to_vec(cone, p, &grad) > 0.0;
        },
        [&](const VZ_vec3& p) { return cone_outward(calc, cone, p); });
}

bool VZ_plane_crossing_supported(VZ_curve* curve)
{
    if (!curve)
        return false;
    const VZ_geometry_type kind = curve->identify();
    return kind == VZ_GEOMETRY_LINE || kind == VZ_GEOMETRY_CIRCLE || kind == VZ_GEOMETRY_ELLIPSE;
}

bool VZ_surface_crossing_supported(VZ_curve* curve, VZ_surface* surface)
{
    if (!curve || !surface)
        return false;
    const VZ_geometry_type s = surface->identify();
    switch (curve->identify()) {
    case VZ_GEOMETRY_LINE:
        return s >= VZ_GEOMETRY_PLANE && s <= VZ_GEOMETRY_TORUS;
    case VZ_GEOMETRY_CIRCLE:
        return s >= VZ_GEOMETRY_PLANE && s <= VZ_GEOMETRY_CONE;
    case VZ_GEOMETRY_ELLIPSE:
        return s == VZ_GEOMETRY_PLANE;
    default:
        return false;
    }
}

int VZ_curve_plane_crossings(VZ_vec3* points, int* codes, VZ_curve* curve, VZ_pla3* plane, VZ_resolution* res)
{
    if (!curve || !plane)
        return 0;
    switch (curve->identify()) {
    case VZ_GEOMETRY_LINE:
        return VZ_line_plane_crossings(points, codes, static_cast<VZ_line*>(curve)->ray(), *plane, res);
    case VZ_GEOMETRY_CIRCLE:
        return VZ_circle_plane_crossings(points, codes, static_cast<VZ_circle*>(curve)->cir(), *plane, res);
    case VZ_GEOMETRY_ELLIPSE:
        return VZ_ellipse_plane_crossings(points, codes, static_cast<VZ_ellipse*>(curve)->ell(), *plane, res);
    default:
        return 0;
    }
}

int VZ_curve_surface_crossings(VZ_vec3* points, int* codes, VZ_curve* curve, VZ_surface* surface,
                               VZ_resolution* res)
{
    if (!VZ_surface_crossing_supported(curve, surface))
        return 0;
    const VZ_geometry_type s = surface->identify();
    if (s == VZ_GEOMETRY_PLANE) {
        VZ_pla3 plane = static_cast<VZ_plane*>(surface)->pla();
        return VZ_curve_plane_crossings(points, codes, curve, &plane, res);
    }
    if (curve->identify() == VZ_GEOMETRY_LINE) {
        const VZ_ray3 line = static_cast<VZ_line*>(curve)->ray();
        switch (s) {
        case VZ_GEOMETRY_CYLINDER:
            return VZ_line_cylinder_crossings(points, codes, line, static_cast<VZ_cylinder*>(surface)->cyl(), res);
        case VZ_GEOMETRY_SPHERE:
            return VZ_line_sphere_crossings(points, codes, line, static_cast<VZ_sphere*>(surface)->sph(), res);
        case VZ_GEOMETRY_CONE:
            return VZ_line_cone_crossings(points, codes, line, static_cast<VZ_cone*>(surface)->con(), res);
        case VZ_GEOMETRY_TORUS:
            return VZ_line_torus_crossings(points, codes, line, static_cast<VZ_torus*>(surface)->tor(), res);
        default:
            return 0;
        }
    }
    const VZ_cir3 circle = static_cast<VZ_circle*>(curve)->cir();
    switch (s) {
    case VZ_GEOMETRY_CYLINDER:
        return VZ_circle_cylinder_crossings(points, codes, circle, static_cast<VZ_cylinder*>(surface)->cyl(), res);
    case VZ_GEOMETRY_SPHERE:
        return VZ_circle_sphere_crossings(points, codes, circle, static_cast<VZ_sphere*>(surface)->sph(), res);
    case VZ_GEOMETRY_CONE:
        return VZ_circle_cone_crossings(points, codes, circle, static_cast<VZ_cone*>(surface)->con(), res);
    default:
        return 0;
    }
}
