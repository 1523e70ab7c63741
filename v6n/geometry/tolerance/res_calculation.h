#ifndef V6N_GEOMETRY_TOLERANCE_RES_CALCULATION_H
#define V6N_GEOMETRY_TOLERANCE_RES_CALCULATION_H

// The predicate calculator: tolerance-aware coincidence, intersection,
// distance, projection and extremum questions between the engine's analytic
// primitives, always within the linear and angular resolutions of one
// tolerance record. Callers build one on the stack around the record of the
// world they work in and drop it at once; it holds nothing but a pointer to
// that record and never writes it.

#include "v6n/geometry/tolerance/extrema.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/model/primitive_records.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

// The answer of the intersections with planes, lines, circles and spheres.
// Its reading depends on the operation (each operation says which values it
// gives); in general -1 is no intersection, 0 a single (touching or only)
// point, 1 a shared line or curve (or, for the two-point coplanar and plane
// forms of a circle, two crossing points), 2 two points or a shared plane,
// and 3 a single crossing point.
enum VZ_intersection_dim : int {
    VZ_INTERSECTION_DIM_NONE = -1,
    VZ_INTERSECTION_DIM_POINT = 0,
    VZ_INTERSECTION_DIM_CURVE = 1,
    VZ_INTERSECTION_DIM_SURFACE = 2,
    VZ_INTERSECTION_DIM_CROSSING = 3
};

// The number of points a curve-against-surface intersection wrote (0 to 4),
// or -1 when the curve lies on the surface or the configuration is
// degenerate.
using VZ_intersection_count = int;

// The section of two spheres.
enum VZ_sph_x_sph_outcome : int {
    VZ_SPHERES_COINCIDENT = 0,     // centres and radii within resabs
    VZ_SPHERES_CONCENTRIC = 1,     // centres within resabs, radii differ
    VZ_SPHERES_APART = 2,
    VZ_SPHERES_TOUCH_OUTSIDE = 3,  // circle of radius 0
    VZ_SPHERES_CIRCLE = 4,
    VZ_SPHERES_TOUCH_INSIDE = 5,   // circle of radius 0
    VZ_SPHERES_NESTED = 6
};

class V6N_API VZ_res_calculation {
public:
    explicit VZ_res_calculation(const VZ_resolution* res) : res_(res) {}

    const VZ_resolution* get_res() const { return res_; }

    // ---- Intersections with planes -------------------------------------
    // Two planes: -1 parallel and apart (separation, when given, receives
    // their distance); 1 they meet in line; 2 they coincide.
    VZ_intersection_dim intersect_pla(VZ_ray3* line, const VZ_pla3& a, const VZ_pla3& b,
                                      double* separation = nullptr) const;
    // A plane and a line: -1 parallel and off the plane; 0 point is where the
    // line pierces it; 1 the line lies in it. With a segment length given the
    // parallel test allows a sideways drift of resabs over that length.
    VZ_intersection_dim intersect_ray(VZ_vec3* point, const VZ_pla3& s, const VZ_ray3& l,
                                      double* length = nullptr) const;
    // A circle and a line: -1 no common point; 0 point lies on the circle.
    // For a line in the circle's plane the caller's point in *point is the
    // hint that chooses between two crossings.
    VZ_intersection_dim intersect_ray(VZ_vec3* point, const VZ_cir3& c, const VZ_ray3& l) const;
    // A circle and a line in its plane, one output: -1 miss; 0 the touching
    // point or the crossing on the side of the hint in *point.
    VZ_intersection_dim intersect_coplanar_ray(VZ_vec3* point, const VZ_cir3& c, const VZ_ray3& l) const;
    // Two outputs: -1 miss; 0 touch (both outputs); 1 two crossings, the one
    // further along the ray first.
    VZ_intersection_dim intersect_coplanar_ray(VZ_vec3* point, VZ_vec3* point2, const VZ_cir3& c,
                                               const VZ_ray3& l) const;
    // An ellipse and a line in its plane: as the ellipse and a plane.
    VZ_intersection_dim intersect_coplanar_ray(VZ_vec3* point, VZ_vec3* point2, const VZ_ell3& e,
                                               const VZ_ray3& l) const;
    // A circle and a plane: -1 no common point; 0 one point (touch, or the
    // crossing chosen by the hint in *point); 2 the circle lies in the plane.
    VZ_intersection_dim intersect_pla(VZ_vec3* point, const VZ_cir3& c, const VZ_pla3& s) const;
    // -1 no common point; 0 touch; 1 two crossings; 2 the circle lies in it.
    VZ_intersection_dim intersect_pla(VZ_vec3* point, VZ_vec3* point2, const VZ_cir3& c, const VZ_pla3& s) const;
    // The same, with touching decided at the circle's extreme points.
    VZ_intersection_dim intersect_pla_new(VZ_vec3* point, VZ_vec3* point2, const VZ_cir3& c,
                                          const VZ_pla3& s) const;
    // An ellipse and a plane: -1, 0 touch, 1 two crossings, 2 in the plane.
    VZ_intersection_dim intersect_pla(VZ_vec3* point, VZ_vec3* point2, const VZ_ell3& e, const VZ_pla3& s) const;
    // A sphere cut by a plane: -1 miss; 0 touch (radius 0); 1 the section.
    VZ_intersection_dim intersect_plane(VZ_cir3* section, const VZ_sph3& sphere, const VZ_pla3& s) const;

    // ---- Distances, projections and parameters ---------------------------
    double distance_to_vec(const VZ_vec3& p, const VZ_vec3& q) const;
    double distance_to_vec(const VZ_ray3& l, const VZ_vec3& p) const;
    double distance_to_vec(const VZ_cir3& c, const VZ_vec3& p) const;
    double distance_to_vec(const VZ_pla3& s, const VZ_vec3& p) const;
    double signed_distance_to_vec(const VZ_pla3& s, const VZ_vec3& p) const;
    double furthest_distance_to_vec(const VZ_cir3& c, const VZ_vec3& p) const;
    double distance_to_ray(const VZ_pla3& s, const VZ_ray3& l) const;
    double distance_to_ray(const VZ_ray3& l1, const VZ_ray3& l2) const;
    double distance_to_ray(const VZ_cir3& c, const VZ_ray3& l) const;
    double distance_to_plane(const VZ_pla3& s1, const VZ_pla3& s2) const;

    VZ_vec3 projected_vec(const VZ_pla3& s, const VZ_vec3& p) const;
    VZ_vec3 projected_vec(const VZ_ray3& l, const VZ_vec3& p) const;
    VZ_vec3 projected_vec(const VZ_cyl3& y, const VZ_vec3& p) const;
    VZ_vec3 projected_vec(const VZ_con3& k, const VZ_vec3& p) const;
    // The nearest point of the circle; false, with some point of the circle
    // written, when p lies on the axis (radially within resabs, or 1e-16
    // with any_point set).
    bool projected_vec(VZ_vec3* out, const VZ_cir3& c, const VZ_vec3& p, bool any_point) const;
    bool furthest_projected_vec(VZ_vec3* out, const VZ_cir3& c, const VZ_vec3& p, bool any_point) const;
    // The line projected into the plane; false, out untouched, for a line
    // perpendicular to the plane.
    bool projected_ray(const VZ_pla3& s, const VZ_ray3& l, VZ_ray3* out) const;

    // The two mutually nearest points of two lines; false for parallel lines
    // (the first line's point and its foot on the second).
    bool nearest_vec_to_ray(VZ_vec3* on_first, VZ_vec3* on_second, const VZ_ray3& l1, const VZ_ray3& l2) const;
    // A good starting pair of near points of a circle and a line.
    bool nearest_vec_to_ray(VZ_vec3* on_circle, VZ_vec3* on_line, const VZ_cir3& c, const VZ_ray3& l) const;
    // The unit vector from the line towards p, perpendicular to the line.
    VZ_vec3 orthogonal_vec(const VZ_ray3& l, const VZ_vec3& p) const;

    double parameter(const VZ_ray3& l, const VZ_vec3& p) const;
    double parameter(const VZ_ray3& l, const VZ_vec3& from, const VZ_vec3& p) const;
    // The angle from `from` to p about the circle, in [resabs / r, 2 pi + resabs / r).
    double parameter(const VZ_cir3& c, const VZ_vec3& from, const VZ_vec3& p) const;
    VZ_vec3 vec_from_parameter(const VZ_ray3& l, const VZ_vec3& from, double t, int n, VZ_vec3* derivs) const;
    VZ_vec3 vec_from_parameter(const VZ_cir3& c, const VZ_vec3& from, double t, int n, VZ_vec3* derivs) const;
    VZ_vec3 vec_from_parameter(const VZ_ell3& e, double t, int n, VZ_vec3* derivs) const;

    VZ_vec3 cross(const VZ_vec3& a, const VZ_vec3& b) const;
    VZ_vec3 surface_normal(const VZ_con3& k, const VZ_vec3& p) const;
    VZ_vec3 cone_normal(const VZ_con3& k, const VZ_vec3& p) const;
    double signed_height(const VZ_con3& k, const VZ_vec3& p) const;
    double signed_radius(const VZ_con3& k, const VZ_vec3& p) const;
    VZ_vec3 tangent(const VZ_ell3& e, const VZ_vec3& p) const;
    double signed_distance_to_vec(const VZ_cyl3& y, const VZ_vec3& p, VZ_vec3* grad) const;
    double signed_distance_to_vec(const VZ_sph3& s, const VZ_vec3& p, VZ_vec3* grad) const;
    double signed_distance_to_vec(const VZ_con3& k, const VZ_vec3& p, VZ_vec3* grad) const;
    bool vec_in_seg(const VZ_ray3& l, const VZ_vec3& a, const VZ_vec3& b, const VZ_vec3& p) const;
    bool vec_in_seg(const VZ_cir3& c, const VZ_vec3& a, const VZ_vec3& b, const VZ_vec3& p) const;

    // ---- Distance extrema ------------------------------------------------
    // Each appends the stationary pairs (point on the first argument, point
    // on the second) to the record and returns its count. The orders with
    // the circle first forward to the opposite order with the sides swapped.
    int extrema(VZ_extrema& record, const VZ_vec3& x, const VZ_cir3& c) const;
    int extrema(VZ_extrema& record, const VZ_cir3& c, const VZ_vec3& x) const;
    int extrema(VZ_extrema& record, const VZ_ray3& l, const VZ_cir3& c) const;
    int extrema(VZ_extrema& record, const VZ_cir3& c, const VZ_ray3& l) const;
    int extrema(VZ_extrema& record, const VZ_pla3& s, const VZ_cir3& c) const;
    int extrema(VZ_extrema& record, const VZ_cir3& c, const VZ_pla3& s) const;
    int extrema(VZ_extrema& record, const VZ_sph3& s, const VZ_cir3& c) const;
    int extrema(VZ_extrema& record, const VZ_cir3& c, const VZ_sph3& s) const;
    int extrema(VZ_extrema& record, const VZ_cyl3& y, const VZ_cir3& c) const;
    int extrema(VZ_extrema& record, const VZ_cir3& c, const VZ_cyl3& y) const;
    int extrema(VZ_extrema& record, const VZ_cir3& c1, const VZ_cir3& c2) const;
    // The extreme points of an ellipse along dir; false when dir is
    // perpendicular to the ellipse's plane.
    bool extrema(const VZ_ell3& e, const VZ_vec3& dir, VZ_vec3* high, VZ_vec3* low) const;

private:
    // The configurations of two circles in crossing planes (A the circle
    // whose points come first, B the other).
    void circle_extrema_parallel(VZ_extrema& record, const VZ_cir3& c1, const VZ_cir3& c2) const;
    void circle_extrema_centre_on_axis(VZ_extrema& record, const VZ_cir3& A, const VZ_cir3& B,
                                       const VZ_vec3& k) const;
    void circle_extrema_symmetric(VZ_extrema& record, const VZ_cir3& A, const VZ_cir3& B, const VZ_vec3& u,
                                  double h) const;
    void circle_extrema_general(VZ_extrema& record, const VZ_cir3& A, const VZ_cir3& B, const VZ_vec3& u) const;

    const VZ_resolution* res_;
};

#endif
