#ifndef V6N_GEOMETRY_TOLERANCE_RES_CALCULATION_H
#define V6N_GEOMETRY_TOLERANCE_RES_CALCULATION_H

// The predicate calculator: tolerance-aware coincidence, intersection,
// distance, projection and extremum questions between the engine's analytic
// primitives, always within the linear and angular resolutions of one
// tolerance record. Callers build one on the stack around the record of the
// world they work in and drop it at once; it holds nothing but a pointer to
// that record and never writes it.

#include "v6n/geometry/tolerance/box3.h"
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

// The answer of the intersections in view: the number of crossing pairs
// (0 to 4); -1 when the two curves coincide in the picture (for two circles,
// with normals of positive dot product, or the same circle); -2 when two
// circles coincide in the picture with opposite normals; -999 when pairs
// were found but one fails the accuracy check (the outputs are written).
using VZ_view_intersection_count = int;

// The diagnosis of two surfaces meeting at a point where it is not clear
// whether they cross.
enum VZ_intersection_type : int {
    VZ_INTERSECTION_COINCIDENT = 0,  // the two are the same surface
    VZ_INTERSECTION_TANGENT = 1,     // they touch along a curve without crossing
    VZ_INTERSECTION_UNDIAGNOSED = 2  // no special configuration recognised
};

// How a line or curve passes a surface at a crossing point.
enum VZ_crossing_type : int {
    VZ_CROSSING_LEAVE = 0,          // leaves the solid
    VZ_CROSSING_ENTER = 1,          // enters it
    VZ_CROSSING_TOUCH_INSIDE = 2,   // touches the surface from inside
    VZ_CROSSING_TOUCH_OUTSIDE = 3,  // touches it from outside
    VZ_CROSSING_TOUCH_EDGE_ON = 4   // touches while a circle is seen edge-on
};

class VZ_vec3x3;
class VZ_view;
class VZ_world;

class V6N_API VZ_res_calculation {
public:
    explicit VZ_res_calculation(const VZ_resolution* res) : res_(res) {}

    const VZ_resolution* get_res() const { return res_; }

    // ---- Box corners -----------------------------------------------------
    // The eight corners in corner order: (Lx, Ly, Lz), (Hx, Ly, Lz),
    // (Hx, Hy, Lz), (Lx, Hy, Lz), (Lx, Hy, Hz), (Hx, Hy, Hz), (Hx, Ly, Hz),
    // (Lx, Ly, Hz), each formed from the previous by adding or subtracting a
    // side.
    void all_8_box_corners(const VZ_box3& b, VZ_vec3 corners[8]) const;
    // The four corners of one face when the box is flat (a side within
    // resabs, tested in x, y, z order), else all eight. The array holds 8.
    int box_corners(const VZ_box3& b, VZ_vec3* corners) const;
    // The same corners of a box in a frame, in world coordinates.
    int box_corners(const VZ_xbox3& b, VZ_vec3* corners) const;
    // The world-axis-aligned hull of a box in its frame.
    VZ_box3 aligned_box(const VZ_xbox3& b) const;
    // Compares the box the engine computed for a host-defined edge or face
    // with the box the host supplies, and writes a warning to the world's
    // journal for each axis that disagrees. Always true.
    bool compare_core_with_frustum_box(const VZ_box3& core, const VZ_box3& frustum, VZ_world* world) const;

    // ---- Box predicates ---------------------------------------------------
    // Conservative tests: false is a certain miss, true may be a near miss
    // within resabs; the strict forms demand an overlap deeper than resabs.
    // A box in a frame is tested in its own frame.
    bool intersect(const VZ_box3& b, const VZ_vec3& p) const;
    bool intersect(const VZ_xbox3& b, const VZ_vec3& p) const;
    // With max(resabs, tol) in place of resabs.
    bool intersect_tolerant(const VZ_xbox3& b, const VZ_vec3& p, double tol) const;
    bool intersect_box(const VZ_box3& a, const VZ_box3& b, bool strict) const;
    bool intersect_box(const VZ_xbox3& a, const VZ_xbox3& b, bool strict) const;
    // The separating-axis test of two boxes, each in its own frame.
    bool intersect_two_oriented_boxes(const VZ_xbox3& a, const VZ_xbox3& b, bool strict) const;
    // The whole line, and the half line from the ray's point.
    bool intersect_ray(const VZ_box3& b, const VZ_ray3& r) const;
    bool intersect_ray(const VZ_xbox3& b, const VZ_ray3& r) const;
    bool intersect_half_ray(const VZ_box3& b, const VZ_ray3& r) const;
    bool intersect_half_ray(const VZ_xbox3& b, const VZ_ray3& r) const;
    bool intersect_segment(const VZ_box3& b, const VZ_vec3& p, const VZ_vec3& q, bool strict) const;
    bool intersect_segment(const VZ_xbox3& b, const VZ_vec3& p, const VZ_vec3& q, bool strict) const;
    // False only when all eight corners lie beyond resabs on one side.
    bool intersect_pla(const VZ_box3& b, const VZ_pla3& pl) const;
    bool intersect_pla(const VZ_xbox3& b, const VZ_pla3& pl) const;
    // Whether the axis passes within about a radius of the box.
    bool intersect_cyl(const VZ_box3& b, const VZ_cyl3& c) const;
    bool intersect_cyl(const VZ_xbox3& b, const VZ_cyl3& c) const;
    // Clips the segment pq to the box without tolerance; whether anything
    // is left. The frame form maps the ends back whatever the answer.
    bool clip(const VZ_box3& b, VZ_vec3* p, VZ_vec3* q) const;
    bool clip(const VZ_xbox3& b, VZ_vec3* p, VZ_vec3* q) const;
    // Lower and upper bounds of the distance between a point of each: the
    // two world boxes' form writes squares, the others distances.
    void distance_extrema(double* lo, double* hi, const VZ_box3& a, const VZ_box3& b) const;
    void distance_extrema(double* lo, double* hi, const VZ_box3& b, const VZ_vec3& p) const;
    void distance_extrema(double* lo, double* hi, const VZ_xbox3& b, const VZ_vec3& p) const;
    void distance_extrema(double* lo, double* hi, const VZ_xbox3& a, const VZ_xbox3& b) const;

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

    // ---- Coincidence ------------------------------------------------------
    // Whether the two lie on one another within the resolutions. Directions
    // are parallel when the squared length of their cross product is below
    // resnor_squared, whatever their senses.
    bool coincident(const VZ_vec3& p, const VZ_vec3& q) const;
    bool coincident(const VZ_vec3& p, const VZ_ray3& l) const;
    bool coincident(const VZ_ray3& l, const VZ_vec3& p) const;
    bool coincident(const VZ_vec3& p, const VZ_pla3& s) const;
    bool coincident(const VZ_pla3& s, const VZ_vec3& p) const;
    bool coincident(const VZ_vec3& p, const VZ_sph3& s) const;
    bool coincident(const VZ_sph3& s, const VZ_vec3& p) const;
    bool coincident(const VZ_vec3& p, const VZ_cyl3& y) const;
    bool coincident(const VZ_cyl3& y, const VZ_vec3& p) const;
    bool coincident(const VZ_vec3& p, const VZ_cir3& c) const;
    bool coincident(const VZ_cir3& c, const VZ_vec3& p) const;
    bool coincident(const VZ_vec3& p, const VZ_con3& k) const;
    bool coincident(const VZ_con3& k, const VZ_vec3& p) const;
    bool coincident(const VZ_vec3& p, const VZ_tor3& t) const;
    bool coincident(const VZ_tor3& t, const VZ_vec3& p) const;
    bool coincident(const VZ_ray3& a, const VZ_ray3& b) const;
    bool coincident(const VZ_ray3& l, const VZ_pla3& s) const;
    bool coincident(const VZ_pla3& s, const VZ_ray3& l) const;
    bool coincident(const VZ_ray3& l, const VZ_cyl3& y) const;
    bool coincident(const VZ_cyl3& y, const VZ_ray3& l) const;
    bool coincident(const VZ_ray3& l, const VZ_con3& k) const;
    bool coincident(const VZ_con3& k, const VZ_ray3& l) const;
    bool coincident(const VZ_ray3& l, const VZ_cir3& c) const;
    bool coincident(const VZ_cir3& c, const VZ_ray3& l) const;
    bool coincident(const VZ_cyl3& y, const VZ_pla3& s) const;
    bool coincident(const VZ_pla3& s, const VZ_cyl3& y) const;
    bool coincident(const VZ_pla3& a, const VZ_pla3& b) const;
    bool coincident(const VZ_cir3& c, const VZ_pla3& s) const;
    bool coincident(const VZ_pla3& s, const VZ_cir3& c) const;
    bool coincident(const VZ_cir3& a, const VZ_cir3& b) const;
    bool coincident(const VZ_cir3& c, const VZ_cyl3& y) const;
    bool coincident(const VZ_cyl3& y, const VZ_cir3& c) const;
    bool coincident(const VZ_cyl3& a, const VZ_cyl3& b) const;
    bool coincident(const VZ_cir3& c, const VZ_sph3& s) const;
    bool coincident(const VZ_sph3& s, const VZ_cir3& c) const;
    bool coincident(const VZ_cir3& c, const VZ_con3& k) const;
    bool coincident(const VZ_con3& k, const VZ_cir3& c) const;
    bool coincident(const VZ_cir3& c, const VZ_tor3& t) const;
    bool coincident(const VZ_tor3& t, const VZ_cir3& c) const;
    bool coincident(const VZ_con3& a, const VZ_con3& b) const;
    bool coincident(const VZ_sph3& a, const VZ_sph3& b) const;
    bool coincident(const VZ_tor3& a, const VZ_tor3& b) const;
    // The squared distance of p and q strictly below tol squared (or tol_sq).
    bool coincident_local(const VZ_vec3& p, const VZ_vec3& q, double tol) const;
    static bool coincident_local_sq(const VZ_vec3& p, const VZ_vec3& q, double tol_sq);
    // Whether p lies on the ellipse; writes the ellipse parameter of the
    // matching point on every path past the first test.
    bool coincident_point(const VZ_ell3& e, const VZ_vec3& p, double* angle) const;

    // ---- Intersections of lines, circles and spheres ---------------------
    // Two lines: -1 no common point; 0 they meet near *point (the midpoint
    // of their nearest points); 1 they coincide.
    VZ_intersection_dim intersect_ray(VZ_vec3* point, const VZ_ray3& a, const VZ_ray3& b) const;
    // A sphere and a line: -1 miss; 0 touch at points[0]; 2 two points in
    // order along the ray.
    VZ_intersection_dim intersect_ray(VZ_vec3* points, const VZ_sph3& s, const VZ_ray3& l) const;
    // A cylinder and a line: -1 miss; 0 touch; 1 the line lies on it (the
    // caller's points[0] is projected onto the line); 2 two points in order.
    VZ_intersection_dim intersect_ray(VZ_vec3* points, const VZ_cyl3& y, const VZ_ray3& l) const;
    // A cone and a line: -1 miss; 0 touch; 1 the line is a generator; 2 two
    // crossings in order; 3 one crossing (the apex, or one nappe point).
    VZ_intersection_dim intersect_ray(VZ_vec3* points, const VZ_con3& k, const VZ_ray3& l) const;
    // An ellipse and a line: in its plane as the coplanar case; a piercing
    // line gives 1 when the crossing lies on the ellipse, 0 when not.
    VZ_intersection_dim intersect_ray(VZ_vec3* point, VZ_vec3* point2, const VZ_ell3& e, const VZ_ray3& l) const;
    // Two circles in one plane: -1 no common point; 0 the point(s) that mode
    // asks (0: the crossing on the side of the hint in points[0]; 1 and 3:
    // the plus crossing, 3 also the other in points[1]; 2: the minus
    // crossing; a touch fills both slots); 1 the circles coincide.
    VZ_intersection_dim intersect_coplanar_cir(VZ_vec3* points, const VZ_cir3& a, const VZ_cir3& b, int mode) const;
    // Two circles in space: -1 none; 0 a common point; else as coplanar.
    VZ_intersection_dim intersect_cir(VZ_vec3* points, const VZ_cir3& a, const VZ_cir3& b) const;
    // A sphere and a circle: -1 none; 0 touch; 1 the circle lies on the
    // sphere; 2 two points.
    VZ_intersection_dim intersect_circle(VZ_vec3* points, const VZ_sph3& s, const VZ_cir3& c) const;
    // The same with touching decided at the circle's extreme points: -1
    // none; 0 one or two points; 1 the circle lies on the sphere.
    VZ_intersection_dim intersect_circle_new(VZ_vec3* points, const VZ_sph3& s, const VZ_cir3& c) const;
    // Two spheres and their section circle.
    VZ_sph_x_sph_outcome intersect_sphere(const VZ_sph3& a, const VZ_sph3& b, VZ_cir3& section) const;

    // ---- Torus and cone point predicates ----------------------------------
    bool on_apex(const VZ_con3& k, const VZ_vec3& p) const;
    // With on set: p lies on the nappe (or at its apex) within resabs. With
    // on clear the test is made against -resabs and no point passes.
    bool on_half_cone(const VZ_con3& k, const VZ_vec3& p, bool on) const;
    bool on_axis(const VZ_tor3& t, const VZ_vec3& p) const;
    // The singular points of the torus on its axis: 2 for apple and lemon,
    // 1 (the centre) for horn, 0 otherwise (out untouched).
    int singularities(const VZ_tor3& t, VZ_vec3* out) const;
    bool point_on_axis_between_singularities(const VZ_tor3& t, const VZ_vec3& p) const;
    bool in_valid_range(const VZ_tor3& t, const VZ_vec3& p) const;
    // Whether d is perpendicular to the torus axis closely enough for the
    // silhouette finders; *nearly is set when it is close to being so.
    bool sloppy_perp(const VZ_tor3& t, const VZ_vec3& d, bool* nearly) const;
    // Negative inside the solid bounded by the part the type selects.
    double signed_distance_to_vec(const VZ_tor3& t, const VZ_vec3& p, VZ_vec3* grad) const;
    void fill_grad_vector(const VZ_tor3& t, const VZ_vec3& p, VZ_vec3* grad) const;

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
    // Points, lines, planes, spheres, cylinders, cones and tori against the
    // surfaces' primitives. The overloads that find two planes, a plane and
    // a line or a plane and a cylinder not parallel, a plane cutting a cone,
    // or a line that no cone pair is stationary with, return 0 without
    // appending.
    int extrema(VZ_extrema& record, const VZ_vec3& p, const VZ_vec3& q) const;
    int extrema(VZ_extrema& record, const VZ_ray3& l, const VZ_vec3& x) const;
    int extrema(VZ_extrema& record, const VZ_vec3& x, const VZ_ray3& l) const;
    int extrema(VZ_extrema& record, const VZ_ray3& a, const VZ_ray3& b) const;
    int extrema(VZ_extrema& record, const VZ_sph3& a, const VZ_sph3& b) const;
    int extrema(VZ_extrema& record, const VZ_cyl3& y, const VZ_sph3& s) const;
    int extrema(VZ_extrema& record, const VZ_sph3& s, const VZ_cyl3& y) const;
    int extrema(VZ_extrema& record, const VZ_cyl3& a, const VZ_cyl3& b) const;
    int extrema(VZ_extrema& record, const VZ_sph3& s, const VZ_pla3& p) const;
    int extrema(VZ_extrema& record, const VZ_cyl3& y, const VZ_pla3& p) const;
    int extrema(VZ_extrema& record, const VZ_con3& k, const VZ_pla3& p) const;
    int extrema(VZ_extrema& record, const VZ_tor3& t, const VZ_pla3& p) const;
    // Cones: the smooth pairs lie in the half-plane through the axis; the
    // apex is listed as a further candidate only with want_all, except where
    // a family runs through it.
    int extrema(VZ_extrema& record, const VZ_con3& k, const VZ_sph3& s) const;
    int extrema(VZ_extrema& record, const VZ_sph3& s, const VZ_con3& k) const;
    int extrema(VZ_extrema& record, const VZ_cyl3& y, const VZ_con3& k) const;
    int extrema(VZ_extrema& record, const VZ_con3& k, const VZ_cyl3& y) const;
    int extrema(VZ_extrema& record, const VZ_con3& k, const VZ_cir3& c) const;
    int extrema(VZ_extrema& record, const VZ_cir3& c, const VZ_con3& k) const;
    int extrema(VZ_extrema& record, const VZ_con3& k, const VZ_tor3& t) const;
    int extrema(VZ_extrema& record, const VZ_tor3& t, const VZ_con3& k) const;
    int extrema(VZ_extrema& record, const VZ_con3& a, const VZ_con3& b) const;
    // Tori: the spine's pairs moved out along the common normal by the minor
    // radius, with the axial and singular cases handled on top.
    int extrema(VZ_extrema& record, const VZ_sph3& s, const VZ_tor3& t) const;
    int extrema(VZ_extrema& record, const VZ_tor3& t, const VZ_sph3& s) const;
    int extrema(VZ_extrema& record, const VZ_cyl3& y, const VZ_tor3& t) const;
    int extrema(VZ_extrema& record, const VZ_tor3& t, const VZ_cyl3& y) const;
    int extrema(VZ_extrema& record, const VZ_tor3& t, const VZ_cir3& c) const;
    int extrema(VZ_extrema& record, const VZ_cir3& c, const VZ_tor3& t) const;
    int extrema(VZ_extrema& record, const VZ_tor3& a, const VZ_tor3& b) const;
    int extrema(VZ_extrema& record, const VZ_pla3& a, const VZ_pla3& b) const;
    int extrema(VZ_extrema& record, const VZ_pla3& s, const VZ_ray3& l) const;
    int extrema(VZ_extrema& record, const VZ_pla3& s, const VZ_vec3& x) const;
    int extrema(VZ_extrema& record, const VZ_pla3& s, const VZ_cyl3& y) const;
    int extrema(VZ_extrema& record, const VZ_pla3& s, const VZ_sph3& sphere) const;
    int extrema(VZ_extrema& record, const VZ_pla3& s, const VZ_con3& k) const;
    int extrema(VZ_extrema& record, const VZ_pla3& s, const VZ_tor3& t) const;
    int extrema(VZ_extrema& record, const VZ_cyl3& y, const VZ_ray3& l) const;
    int extrema(VZ_extrema& record, const VZ_cyl3& y, const VZ_vec3& x) const;
    int extrema(VZ_extrema& record, const VZ_sph3& s, const VZ_ray3& l) const;
    int extrema(VZ_extrema& record, const VZ_sph3& s, const VZ_vec3& x) const;
    int extrema(VZ_extrema& record, const VZ_con3& k, const VZ_ray3& l) const;
    int extrema(VZ_extrema& record, const VZ_con3& k, const VZ_vec3& x, VZ_vec3* dir) const;
    int extrema(VZ_extrema& record, const VZ_tor3& t, const VZ_ray3& l) const;
    int extrema(VZ_extrema& record, const VZ_tor3& t, const VZ_vec3& x) const;
    int extrema(VZ_extrema& record, const VZ_ray3& l, const VZ_pla3& s) const;
    int extrema(VZ_extrema& record, const VZ_vec3& x, const VZ_pla3& s) const;
    int extrema(VZ_extrema& record, const VZ_ray3& l, const VZ_cyl3& y) const;
    int extrema(VZ_extrema& record, const VZ_vec3& x, const VZ_cyl3& y) const;
    int extrema(VZ_extrema& record, const VZ_ray3& l, const VZ_sph3& s) const;
    int extrema(VZ_extrema& record, const VZ_vec3& x, const VZ_sph3& s) const;
    int extrema(VZ_extrema& record, const VZ_ray3& l, const VZ_con3& k) const;
    int extrema(VZ_extrema& record, const VZ_vec3& x, const VZ_con3& k) const;
    int extrema(VZ_extrema& record, const VZ_ray3& l, const VZ_tor3& t) const;
    int extrema(VZ_extrema& record, const VZ_vec3& x, const VZ_tor3& t) const;

    // ---- Distance gradients and tensors -----------------------------------
    // The nearest point of the primitive to p, the gradient of the distance
    // at p and its second-derivative tensor. nearest is always written; a
    // null grad or hess ends the work there. False, with nearest = p, a zero
    // gradient and a zero tensor, when p lies within resabs of the point the
    // gradient is taken from (or on a circle's, cylinder's or torus's axis).
    bool distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* grad, VZ_vec3x3* hess, const VZ_vec3& q,
                                  const VZ_vec3& p) const;
    // Half the squared distance to a point: gradient p - q, tensor I.
    bool distance2_gradient_tensor(VZ_vec3* nearest, VZ_vec3* grad, VZ_vec3x3* hess, const VZ_vec3& q,
                                   const VZ_vec3& p) const;
    bool distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* grad, VZ_vec3x3* hess, const VZ_ray3& l,
                                  const VZ_vec3& p) const;
    bool distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* grad, VZ_vec3x3* hess, const VZ_pla3& s,
                                  const VZ_vec3& p) const;
    bool distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* grad, VZ_vec3x3* hess, const VZ_cir3& c,
                                  const VZ_vec3& p) const;
    bool distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* grad, VZ_vec3x3* hess, const VZ_cyl3& y,
                                  const VZ_vec3& p) const;
    bool distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* grad, VZ_vec3x3* hess, const VZ_sph3& s,
                                  const VZ_vec3& p) const;
    bool distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* grad, VZ_vec3x3* hess, const VZ_con3& k,
                                  const VZ_vec3& p) const;
    bool distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* grad, VZ_vec3x3* hess, const VZ_tor3& t,
                                  const VZ_vec3& p) const;

    // ---- Tangent-intersection diagnosis ------------------------------------
    // Whether two surfaces meeting at `point` coincide, touch along a curve
    // or neither; `first` receives the flag of a, `second` that of b, both
    // written unless the answer is undiagnosed.
    VZ_intersection_type diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3& point,
                                                       const VZ_pla3& a, const VZ_pla3& b) const;
    VZ_intersection_type diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3& point,
                                                       const VZ_pla3& a, const VZ_cyl3& b) const;
    VZ_intersection_type diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3& point,
                                                       const VZ_pla3& a, const VZ_con3& b) const;
    VZ_intersection_type diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3& point,
                                                       const VZ_pla3& a, const VZ_sph3& b) const;
    VZ_intersection_type diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3& point,
                                                       const VZ_pla3& a, const VZ_tor3& b) const;
    VZ_intersection_type diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3& point,
                                                       const VZ_cyl3& a, const VZ_cyl3& b) const;
    VZ_intersection_type diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3& point,
                                                       const VZ_cyl3& a, const VZ_con3& b) const;
    VZ_intersection_type diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3& point,
                                                       const VZ_cyl3& a, const VZ_sph3& b) const;
    VZ_intersection_type diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3& point,
                                                       const VZ_cyl3& a, const VZ_tor3& b) const;
    VZ_intersection_type diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3& point,
                                                       const VZ_con3& a, const VZ_con3& b) const;
    VZ_intersection_type diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3& point,
                                                       const VZ_con3& a, const VZ_sph3& b) const;
    VZ_intersection_type diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3& point,
                                                       const VZ_con3& a, const VZ_tor3& b) const;
    VZ_intersection_type diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3& point,
                                                       const VZ_sph3& a, const VZ_sph3& b) const;
    VZ_intersection_type diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3& point,
                                                       const VZ_sph3& a, const VZ_tor3& b) const;
    VZ_intersection_type diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3& point,
                                                       const VZ_tor3& a, const VZ_tor3& b) const;

    // ---- Circles against cones, cylinders and tori -------------------------
    // The points where the circle meets the surface, with a touching flag
    // per point (room for four of each): the count, or -1 when the circle
    // lies on the surface.
    VZ_intersection_count intersect_circle(VZ_vec3* points, bool* touching, const VZ_con3& k,
                                           const VZ_cir3& c) const;
    VZ_intersection_count intersect_circle(VZ_vec3* points, bool* touching, const VZ_cyl3& y,
                                           const VZ_cir3& c) const;
    VZ_intersection_count intersect_circle(VZ_vec3* points, bool* touching, const VZ_tor3& t,
                                           const VZ_cir3& c) const;
    // The same points without flags, the torus's special planes tested
    // meridian first; -1 from those planes when the circle lies on the torus.
    VZ_intersection_count intersect_non_tangent_circle(VZ_vec3* points, const VZ_tor3& t, const VZ_cir3& c) const;
    // Ellipses: the count, or -1 when the ellipse lies on the surface. The
    // cone's answer keeps only the points of its real nappe.
    VZ_intersection_count intersect_ellipse(VZ_vec3* points, bool* touching, const VZ_con3& k,
                                            const VZ_ell3& e) const;
    VZ_intersection_count intersect_ellipse(VZ_vec3* points, bool* touching, const VZ_cyl3& y,
                                            const VZ_ell3& e) const;
    VZ_intersection_count intersect_ellipse(VZ_vec3* points, bool* touching, const VZ_sph3& s,
                                            const VZ_ell3& e) const;

    // ---- Line and circle extremes, three-point circle fit ------------------
    // The points of the line (1 to 4) where its distance from the circle is
    // stationary, with a multiplicity type each: 1 simple, 2 double (or a
    // degenerate place such as the foot of the centre on a line along the
    // axis).
    VZ_intersection_count circle_extremes(VZ_vec3* out, int* types, const VZ_ray3& l, const VZ_cir3& c) const;
    // The same places as points of the circle (0 to 4); -1 when an extreme
    // lies on the circle's axis and the plane across the line through it is
    // the circle's plane (nothing written then).
    VZ_intersection_count ray_extremes(VZ_vec3* out, const VZ_cir3& c, const VZ_ray3& l) const;
    // Improves in place a circle that should pass through a, b and p3, or
    // leaves it exactly as it was when the fit does not reach its target.
    void refine(const VZ_vec3& a, const VZ_vec3& b, const VZ_vec3& p3, VZ_cir3* c) const;

    // ---- Line against torus -------------------------------------------------
    // The points where the line meets the torus (room for seven), each with
    // how the line passes the solid there: the crossings in order along the
    // line, then the touching points, then a singular point the line only
    // touches. The count written.
    VZ_intersection_count intersect_ray(VZ_vec3* points, VZ_crossing_type* types, const VZ_tor3& t,
                                        const VZ_ray3& l) const;

    // ---- View predicates ------------------------------------------------------
    // A view is its perspective flag and a vector e: the eye point in
    // perspective, the unit view direction towards the viewer otherwise.
    VZ_tor3::silfinder_type choose_silfinder(const VZ_tor3& t, const VZ_view* view) const;
    // Whether the torus axis is so nearly along the view direction that its
    // sine times the outer radius stays below resabs.
    bool view_torus_nearly_parallel_safe(const VZ_tor3& t, const VZ_view* view) const;
    // The other point of a circle seen edge-on on p's sight line, behind p;
    // false when the circle is not edge-on or p is not the front point.
    bool next_point_in_view(VZ_vec3* out, const VZ_cir3& c, const VZ_vec3& p, bool perspective,
                            const VZ_vec3& e) const;
    // Whether p lies on the bundle of sight lines through the circle.
    bool on_view_cone(const VZ_cir3& c, const VZ_vec3& p, bool perspective, const VZ_vec3& e) const;
    // The implicit function of that bundle at p and its gradient; false,
    // with the plane's value and normal, when the circle is seen edge-on.
    bool view_cone_evaluate(double* value, VZ_vec3* grad, const VZ_cir3& c, const VZ_vec3& p, bool perspective,
                            const VZ_vec3& e) const;
    // The two points of a circle seen edge-on whose sight lines touch it
    // (2), or 0 when it is not seen edge-on.
    int tangent_points_to_eye(VZ_vec3* out, const VZ_cir3& c, bool perspective, const VZ_vec3& e) const;
    // Where a circle and a line cross in the picture: pairs of points on one
    // sight line, with the crossing type of each circle point.
    VZ_view_intersection_count intersect_line_in_view(VZ_vec3* circle_points, VZ_vec3* line_points, bool* edge_on,
                                                      VZ_crossing_type* types, const VZ_cir3& c, const VZ_ray3& l,
                                                      bool perspective, const VZ_vec3& e) const;
    // Where two circles cross in the picture: pairs (points1[i] on c1,
    // points2[i] on c2) on one sight line with each curve's crossing type,
    // and whether each circle is seen edge-on.
    VZ_view_intersection_count intersect_circle_in_view(VZ_vec3* points1, VZ_vec3* points2, bool* edge1,
                                                        VZ_crossing_type* types1, bool* edge2,
                                                        VZ_crossing_type* types2, const VZ_cir3& c1,
                                                        const VZ_cir3& c2, bool perspective, const VZ_vec3& e) const;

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
