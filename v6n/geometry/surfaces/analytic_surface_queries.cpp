// The geometric queries of the analytic surfaces: normals and normal
// curvatures at surface points, the signed distance of a point with its
// gradient and tensor, the geometry of which the surface is an offset, the
// stationary distance pairs against a plane, a line or a point, the
// crossings of a line, a straight line on the surface through a point, and
// whether the surface is spun or swept. Nearly all of it hands the
// world-placed record to the tolerance calculator.

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/model/typed_stacks.h"

namespace {

// Room for the pairs that any extrema overload of these kinds appends.
constexpr int extrema_capacity = 8;

// The stationary distance pairs between a given primitive (points on it go
// to on_other) and a surface's record (points on it go to on_this).
template <class Given, class Record>
int surface_extrema(const VZ_resolution* res, bool want_all, VZ_vec3* on_other, VZ_vec3* on_this,
                    const Given& given, const Record& record)
{
    int kinds1[extrema_capacity];
    int kinds2[extrema_capacity];
    VZ_extrema extrema(on_other, on_this, kinds1, kinds2);
    extrema.want_all = want_all;
    extrema.count = 0;
    extrema.may_intersect = true;
    return VZ_res_calculation(res).extrema(extrema, given, record);
}

// Pushes a new surface point at a crossing; a failed allocation drops it.
void push_hit(VZ_svec_stack* hits, VZ_surface* surface, const VZ_vec3& p)
{
    if (VZ_svec* hit = V6N_core_new<VZ_svec>(surface, p))
        hits->push(hit);
}

// The nearest point of a geometry to p, into a local when not asked for.
template <class Record>
bool gradient_tensor(const VZ_resolution* res, VZ_vec3* nearest, VZ_vec3* gradient, VZ_vec3x3* tensor,
                     const Record& record, const VZ_vec3& p)
{
    VZ_vec3 scratch;
    return VZ_res_calculation(res).distance_gradient_tensor(nearest ? nearest : &scratch, gradient, tensor, record,
                                                            p);
}

// The gradient of the signed distance at a surface point: the outward unit
// normal of a cylinder or sphere.
template <class Record>
VZ_vec3 outward_normal(const VZ_resolution* res, const Record& record, VZ_svec* s, bool* ok)
{
    VZ_vec3 normal;
    *ok = s->prepare_derivs(0);
    if (*ok)
        VZ_res_calculation(res).signed_distance_to_vec(record, s->p(), &normal);
    return normal;
}

}  // namespace

// ====================================================================== plane

VZ_vec3 VZ_plane::surface_normal(VZ_svec*, bool* ok)
{
    *ok = true;
    return pla().normal();
}

bool VZ_plane::normal_curvature(VZ_svec*, VZ_vec3 const&, VZ_vec3 const&, double* k)
{
    *k = 0.0;
    return true;
}

double VZ_plane::distance_to_quadric(VZ_vec3 const& p, VZ_vec3* gradient)
{
    const VZ_pla3 plane = pla();
    if (gradient)
        *gradient = plane.normal();
    return (p - plane.point()).dot(plane.normal());
}

bool VZ_plane::distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* gradient, VZ_vec3x3* tensor,
                                        VZ_vec3 const& point)
{
    return gradient_tensor(get_res(), nearest, gradient, tensor, pla(), point);
}

int VZ_plane::plane_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_pla3& plane)
{
    return surface_extrema(get_res(), false, on_other, on_this, plane, pla());
}

int VZ_plane::ray_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_ray3 const& ray)
{
    return surface_extrema(get_res(), false, on_other, on_this, ray, pla());
}

int VZ_plane::vec_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_vec3 const& point)
{
    return surface_extrema(get_res(), false, on_other, on_this, point, pla());
}

VZ_intersection_dim VZ_plane::intersect_ray(VZ_vec3* points, VZ_ray3* line)
{
    return VZ_res_calculation(get_res()).intersect_ray(points, pla(), *line, nullptr);
}

bool VZ_plane::rayfire(VZ_ray3 const& ray, VZ_svec_stack* hits, bool)
{
    VZ_vec3 point;
    if (VZ_res_calculation(get_res()).intersect_ray(&point, pla(), ray, nullptr) == VZ_INTERSECTION_DIM_POINT)
        push_hit(hits, this, point);
    return true;
}

bool VZ_plane::ray_on_surface(VZ_ray3* ray, VZ_svec* s)
{
    if (!s->prepare_derivs(0))
        return false;
    *ray = VZ_ray3(s->p(), ref_dir());
    return true;
}

bool VZ_plane::is_swept(VZ_vec3* direction, bool* planar)
{
    *direction = pla().normal();
    *planar = true;
    return true;
}

// =================================================================== cylinder

VZ_vec3 VZ_cylinder::surface_normal(VZ_svec* s, bool* ok)
{
    return outward_normal(get_res(), cyl(), s, ok);
}

double VZ_cylinder::distance_to_quadric(VZ_vec3 const& p, VZ_vec3* gradient)
{
    return VZ_res_calculation(get_res()).signed_distance_to_vec(cyl(), p, gradient);
}

bool VZ_cylinder::distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* gradient, VZ_vec3x3* tensor,
                                           VZ_vec3 const& point)
{
    return gradient_tensor(get_res(), nearest, gradient, tensor, cyl(), point);
}

int VZ_cylinder::plane_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_pla3& plane)
{
    return surface_extrema(get_res(), false, on_other, on_this, plane, cyl());
}

int VZ_cylinder::ray_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_ray3 const& ray)
{
    return surface_extrema(get_res(), false, on_other, on_this, ray, cyl());
}

int VZ_cylinder::vec_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_vec3 const& point)
{
    return surface_extrema(get_res(), false, on_other, on_this, point, cyl());
}

VZ_intersection_dim VZ_cylinder::intersect_ray(VZ_vec3* points, VZ_ray3* line)
{
    return VZ_res_calculation(get_res()).intersect_ray(points, cyl(), *line);
}

bool VZ_cylinder::rayfire(VZ_ray3 const& ray, VZ_svec_stack* hits, bool)
{
    VZ_vec3 points[2];
    if (VZ_res_calculation(get_res()).intersect_ray(points, cyl(), ray) == VZ_INTERSECTION_DIM_SURFACE) {
        push_hit(hits, this, points[0]);
        push_hit(hits, this, points[1]);
    }
    return true;
}

bool VZ_cylinder::ray_on_surface(VZ_ray3* ray, VZ_svec* s)
{
    if (!s->prepare_derivs(0))
        return false;
    *ray = VZ_ray3(s->p(), cyl().axis().direction());
    return true;
}

bool VZ_cylinder::is_swept(VZ_vec3* direction, bool* planar)
{
    *direction = cyl().axis().direction();
    *planar = false;
    return true;
}

bool VZ_cylinder::is_spun(VZ_ray3* axis)
{
    *axis = cyl().axis();
    return true;
}

// ======================================================================= cone

VZ_vec3 VZ_cone::surface_normal(VZ_svec* s, bool* ok)
{
    *ok = true;
    return VZ_res_calculation(get_res()).surface_normal(con(), s->p());
}

double VZ_cone::distance_to_quadric(VZ_vec3 const& p, VZ_vec3* gradient)
{
    return VZ_res_calculation(get_res()).signed_distance_to_vec(con(), p, gradient);
}

bool VZ_cone::distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* gradient, VZ_vec3x3* tensor,
                                       VZ_vec3 const& point)
{
    return gradient_tensor(get_res(), nearest, gradient, tensor, con(), point);
}

// The cone's pairs include those at its apex.
int VZ_cone::plane_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_pla3& plane)
{
    return surface_extrema(get_res(), true, on_other, on_this, plane, con());
}

int VZ_cone::ray_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_ray3 const& ray)
{
    return surface_extrema(get_res(), true, on_other, on_this, ray, con());
}

int VZ_cone::vec_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_vec3 const& point)
{
    return surface_extrema(get_res(), true, on_other, on_this, point, con());
}

VZ_intersection_dim VZ_cone::intersect_ray(VZ_vec3* points, VZ_ray3* line)
{
    return VZ_res_calculation(get_res()).intersect_ray(points, con(), *line);
}

bool VZ_cone::rayfire(VZ_ray3 const& ray, VZ_svec_stack* hits, bool)
{
    VZ_vec3 points[2];
    switch (VZ_res_calculation(get_res()).intersect_ray(points, con(), ray)) {
    case VZ_INTERSECTION_DIM_SURFACE:
        push_hit(hits, this, points[0]);
        push_hit(hits, this, points[1]);
        break;
    case VZ_INTERSECTION_DIM_CROSSING:
        push_hit(hits, this, points[0]);
        break;
    default:
        break;
    }
    return true;
}

bool VZ_cone::ray_on_surface(VZ_ray3* ray, VZ_svec* s)
{
    if (!s->prepare_derivs(1))
        return false;
    // The generator through the point.
    *ray = VZ_ray3(s->p(), VZ_unit_vector(s->pv()));
    return true;
}

bool VZ_cone::is_spun(VZ_ray3* axis)
{
    const VZ_con3 k = con();
    *axis = VZ_ray3(k.point(), k.axis());
    return true;
}

// ===================================================================== sphere

VZ_vec3 VZ_sphere::surface_normal(VZ_svec* s, bool* ok)
{
    return outward_normal(get_res(), sph(), s, ok);
}

bool VZ_sphere::normal_curvature(VZ_svec*, VZ_vec3 const&, VZ_vec3 const&, double* k)
{
    *k = -1.0 / geom3->radius();
    return true;
}

double VZ_sphere::distance_to_quadric(VZ_vec3 const& p, VZ_vec3* gradient)
{
    return VZ_res_calculation(get_res()).signed_distance_to_vec(sph(), p, gradient);
}

bool VZ_sphere::distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* gradient, VZ_vec3x3* tensor,
                                         VZ_vec3 const& point)
{
    return gradient_tensor(get_res(), nearest, gradient, tensor, sph(), point);
}

int VZ_sphere::plane_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_pla3& plane)
{
    return surface_extrema(get_res(), false, on_other, on_this, plane, sph());
}

int VZ_sphere::ray_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_ray3 const& ray)
{
    return surface_extrema(get_res(), false, on_other, on_this, ray, sph());
}

int VZ_sphere::vec_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_vec3 const& point)
{
    return surface_extrema(get_res(), false, on_other, on_this, point, sph());
}

VZ_intersection_dim VZ_sphere::intersect_ray(VZ_vec3* points, VZ_ray3* line)
{
    return VZ_res_calculation(get_res()).intersect_ray(points, sph(), *line);
}

bool VZ_sphere::rayfire(VZ_ray3 const& ray, VZ_svec_stack* hits, bool)
{
    VZ_vec3 points[2];
    // A touching line gives no crossing.
    if (VZ_res_calculation(get_res()).intersect_ray(points, sph(), ray) == VZ_INTERSECTION_DIM_SURFACE) {
        push_hit(hits, this, points[0]);
        push_hit(hits, this, points[1]);
    }
    return true;
}

bool VZ_sphere::is_spun(VZ_ray3* axis)
{
    *axis = VZ_ray3(sph().centre(), ref_dir2());
    return true;
}

// ====================================================================== torus

VZ_vec3 VZ_torus::surface_normal(VZ_svec* s, bool* ok)
{
    VZ_vec3 normal;
    *ok = s->prepare_derivs(0);
    const VZ_tor3 t = tor();
    const VZ_res_calculation calc(get_res());
    // No normal at a singular point of the torus.
    VZ_vec3 singular[2];
    const int n = calc.singularities(t, singular);
    for (int i = 0; *ok && i < n; ++i)
        if (s->coincident(singular[i]))
            *ok = false;
    if (*ok) {
        // From the tube's centre: the nearest spine point, or for a lemon
        // the farthest.
        VZ_vec3 q;
        if (t.type() == VZ_tor3::VZ_TORUS_LEMON)
            calc.furthest_projected_vec(&q, t.spine(), s->p(), true);
        else
            calc.projected_vec(&q, t.spine(), s->p(), true);
        normal = VZ_unit_vector(s->p() - q);
    }
    if (reflected())
        normal = -normal;
    return normal;
}

double VZ_torus::distance_to_quadric(VZ_vec3 const& p, VZ_vec3* gradient)
{
    return VZ_res_calculation(get_res()).signed_distance_to_vec(tor(), p, gradient);
}

bool VZ_torus::distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* gradient, VZ_vec3x3* tensor,
                                        VZ_vec3 const& point)
{
    return gradient_tensor(get_res(), nearest, gradient, tensor, tor(), point);
}

// The torus's pairs include those at its singular points.
int VZ_torus::plane_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_pla3& plane)
{
    return surface_extrema(get_res(), true, on_other, on_this, plane, tor());
}

int VZ_torus::ray_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_ray3 const& ray)
{
    return surface_extrema(get_res(), true, on_other, on_this, ray, tor());
}

int VZ_torus::vec_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_vec3 const& point)
{
    return surface_extrema(get_res(), true, on_other, on_this, point, tor());
}

bool VZ_torus::rayfire(VZ_ray3 const& ray, VZ_svec_stack* hits, bool)
{
    // Up to four crossings, two touching points and a singular point.
    VZ_vec3 points[8];
    VZ_crossing_type types[8];
    const int n = VZ_res_calculation(get_res()).intersect_ray(points, types, tor(), ray);
    for (int i = 0; i < n; ++i)
        if (types[i] == VZ_CROSSING_LEAVE || types[i] == VZ_CROSSING_ENTER)
            push_hit(hits, this, points[i]);
    return true;
}

bool VZ_torus::is_spun(VZ_ray3* axis)
{
    const VZ_tor3 t = tor();
    *axis = VZ_ray3(t.centre(), t.axis());
    return true;
}
