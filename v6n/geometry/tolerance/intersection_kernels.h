#ifndef V6N_GEOMETRY_TOLERANCE_INTERSECTION_KERNELS_H
#define V6N_GEOMETRY_TOLERANCE_INTERSECTION_KERNELS_H

// The shared kernels of the intersections of circles with cylinders and
// cones and of ellipses with spheres, cylinders and cones: two circles in
// parallel planes, a circle whose condition keeps one trigonometric term,
// and the quartics of an ellipse against a sphere, a cylinder or a cone.
// Private to the calculator; none allocates, the caller provides room for
// four answers.

#include "v6n/model/primitive_records.h"
#include "v6n/model/vec3.h"

class VZ_res_calculation;
class VZ_resolution;

// The circle c and the section circle of s (centre its axis point, normal
// its axis, radius its radius), taken to lie in parallel planes. -1 when
// they coincide, else the number of points written: 0, 1 (a touching
// point, its flag set) or 2 (crossings, flags clear).
int intersect_coplanar_circles(VZ_vec3* out, bool* touching, const VZ_cyl3& s, const VZ_cir3& c,
                               const VZ_res_calculation& calc);

// The points C + r (x U + y V) of the circle q (x^2 + y^2 = 1) with
// a y^2 + 2 b y + c = R^2. With a check cylinder a double root is accepted
// as a touching pair only when both points lie on it. Returns 0 to 4.
int intersect_circle_one_term(VZ_vec3* out, bool* touching, double a, double b, double c, const VZ_vec3& U,
                              const VZ_vec3& V, const VZ_cir3& q, double r, double R, const VZ_cyl3* check,
                              const VZ_resolution* res);

// The angles t with |D + cos t U + sin t V| = R, as (cos t, sin t) pairs
// with their multiplicities; the root t = pi, when there is one, first.
// -1 when every t is a root.
int ellipse_distance_roots(double* cosines, double* sines, int* mult, const VZ_vec3& D, const VZ_vec3& U,
                           const VZ_vec3& V, double R, const VZ_resolution* res);

// The same for |D + cos t U + sin t V| = r0 + r1 cos t + r2 sin t.
int ellipse_cone_roots(double* cosines, double* sines, int* mult, const VZ_vec3& D, const VZ_vec3& U,
                       const VZ_vec3& V, double r0, double r1, double r2, const VZ_resolution* res);

#endif
