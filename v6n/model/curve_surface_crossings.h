#ifndef V6N_MODEL_CURVE_SURFACE_CROSSINGS_H
#define V6N_MODEL_CURVE_SURFACE_CROSSINGS_H

// The points where an analytic curve (line, circle, ellipse) meets an
// analytic surface (plane, cylinder, sphere, cone, torus), each classified:
// a crossing where the curve enters or leaves the surface's inside, or a
// point where it only touches the surface. The edge split finders, the
// face-interior intersectors and the collision verification read them.
//
// Every function writes up to four points and one code per point (callers
// give room for four of each) and answers
//   n > 0  n points and codes were written;
//   0      the curve misses the surface (or the pair of kinds is not
//          handled);
//   -1     the curve lies in the surface.
// A code's bit 1 (value 2) marks a point where the curve only touches the
// surface; its bit 0 is a side value. At a crossing (codes 0 and 1) bit 0 is
// 1 when the surface's outward direction there has a non-positive dot
// product with the curve's direction of travel: for a line, 1 enters the
// inside and 0 leaves it. At a touching point classified on its own (codes
// 2 and 3) bit 0 is 1 when the test point each case names lies outside the
// surface. Outside is the side the outward direction points to: the plane's
// normal, away from a cylinder's axis or a sphere's centre, the positive
// side of the cone's signed distance.

#include "v6n/model/primitive_records.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_curve;
class VZ_surface;
class VZ_resolution;

// The crossing codes.
constexpr int VZ_CROSSING_CODE_SIDE = 1;
constexpr int VZ_CROSSING_CODE_TOUCH = 2;

// Dispatches on the kinds of curve and surface: a line against a plane,
// cylinder, sphere, cone or torus; a circle against a plane, cylinder,
// sphere or cone; an ellipse against a plane. 0 for any other pair.
V6N_API int VZ_curve_surface_crossings(VZ_vec3* points, int* codes, VZ_curve* curve, VZ_surface* surface,
                                       VZ_resolution* res);
// A line, circle or ellipse against a plane; 0 for other curve kinds.
V6N_API int VZ_curve_plane_crossings(VZ_vec3* points, int* codes, VZ_curve* curve, VZ_pla3* plane,
                                     VZ_resolution* res);
// The curve is a line, a circle or an ellipse.
V6N_API bool VZ_plane_crossing_supported(VZ_curve* curve);
// The dispatcher handles the pair.
V6N_API bool VZ_surface_crossing_supported(VZ_curve* curve, VZ_surface* surface);

// The pairs.
V6N_API int VZ_line_plane_crossings(VZ_vec3* points, int* codes, const VZ_ray3& line, const VZ_pla3& plane,
                                    const VZ_resolution* res);
V6N_API int VZ_line_cylinder_crossings(VZ_vec3* points, int* codes, const VZ_ray3& line, const VZ_cyl3& cylinder,
                                       const VZ_resolution* res);
V6N_API int VZ_line_sphere_crossings(VZ_vec3* points, int* codes, const VZ_ray3& line, const VZ_sph3& sphere,
                                     const VZ_resolution* res);
V6N_API int VZ_line_cone_crossings(VZ_vec3* points, int* codes, const VZ_ray3& line, const VZ_con3& cone,
                                   const VZ_resolution* res);
V6N_API int VZ_line_torus_crossings(VZ_vec3* points, int* codes, const VZ_ray3& line, const VZ_tor3& torus,
                                    const VZ_resolution* res);
V6N_API int VZ_circle_plane_crossings(VZ_vec3* points, int* codes, const VZ_cir3& circle, const VZ_pla3& plane,
                                      const VZ_resolution* res);
V6N_API int VZ_circle_cylinder_crossings(VZ_vec3* points, int* codes, const VZ_cir3& circle,
                                         const VZ_cyl3& cylinder, const VZ_resolution* res);
V6N_API int VZ_circle_sphere_crossings(VZ_vec3* points, int* codes, const VZ_cir3& circle, const VZ_sph3& sphere,
                                       const VZ_resolution* res);
V6N_API int VZ_circle_cone_crossings(VZ_vec3* points, int* codes, const VZ_cir3& circle, const VZ_con3& cone,
                                     const VZ_resolution* res);
V6N_API int VZ_ellipse_plane_crossings(VZ_vec3* points, int* codes, const VZ_ell3& ellipse, const VZ_pla3& plane,
                                       const VZ_resolution* res);

// The point of the circle in the direction u x a from its centre, u the
// unit vector from q to p and a the circle's axis: centre + radius (u x a).
// Written to out, which is returned.
V6N_API VZ_vec3* VZ_circle_arc_midpoint(VZ_vec3* out, const VZ_cir3& circle, const VZ_vec3& p, const VZ_vec3& q);

#endif
