#ifndef V6N_MODEL_HOST_SIMPLIFICATION_H
#define V6N_MODEL_HOST_SIMPLIFICATION_H

// Simplification of host geometry. A host may describe an edge by a generic
// curve and a face by a generic surface although the shape is a line, a
// circle, a plane, a cylinder, a cone, a sphere or a torus. Analytic shapes
// are much cheaper for every later computation, so when the world's
// simplification settings allow it the loading code passes each new generic
// edge and face through the two operations here: the analytic shape is
// recognised from the host geometry (an edge's track classifies itself; a
// face's surface is sampled on a grid whose rows and columns are its two
// families of isolines), the analytic curve or surface is built, and the
// generic model object is replaced by an analytic one with the same
// application pointer and tag. Face recognition also records on the free-form
// surface whether it is swept, spun or a pipe, for the silhouette code.

#include "v6n/model/primitive_records.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

class V6N_edge;
class V6N_face;
class VZ_world;
class VZ_cvec;
class VZ_curve;
class VZ_track;
class VZ_surface;
class VZ_resolution;
class V6N_surface_sample_grid;

// What one family of isolines of a surface was found to be. Every flag
// starts true except seen and reference set; vectors and the radius start
// at zero.
struct V6N_API V6N_isoline_family {
    bool seen = false;             // an isoline was classified
    bool consistent = true;        // every isoline so far was straight or planar
    bool all_straight = true;      // every isoline so far was straight
    VZ_vec3 first_direction;       // of the first straight isoline
    bool parallel = true;          // the straight isolines are parallel to the first
    bool all_circles = true;       // every isoline so far was a circle
    double first_radius = 0.0;     // of the first circle
    bool same_radius = true;       // every circle's radius is the first's within resabs
    bool coaxial = true;           // every circle lies on the first's axis
    bool reference_set = false;    // a reference point and normal are recorded
    VZ_vec3 reference_point;       // the first circle's centre, or a point of the first line
    bool in_plane = true;          // later reference points lie in the reference plane
    VZ_vec3 reference_normal;      // the first circle's normal, or of the plane of the first lines
    bool normals_parallel = true;  // later isolines' normals are parallel to the reference
};

// The outcome of classifying a surface from its isolines. Codes: 0 none,
// 1 cylinder, 2 cone, 3 sphere, 4 torus, 5 plane, 6 swept, 7 spun, 8 pipe.
struct V6N_API V6N_isoline_classification {
    int code = 0;
    VZ_vec3 point;      // cylinder, cone and plane: a point; sphere and torus: the centre
    VZ_vec3 axis;       // cylinder, cone, torus: the axis; plane: the normal; swept: the direction
    double radius = 0.0;  // cylinder, cone (at point), sphere, torus major, pipe
    double minor = 0.0;   // torus minor radius
    double cosine = 0.0;  // cone: cosine of the half angle
    bool apple = false;   // torus: the apple part of a self-intersecting torus (or an ordinary torus)
    VZ_ray3 spin_axis;    // spun: the axis
    bool pipe = false;
    bool spine_planar = false;
    VZ_ray3 spine;        // planar pipe: a point of the spine's plane and its normal
    int circle_family = 0;  // pipe: 0 the first family (rows) holds the circles, 1 the second
    VZ_vec3 sample_point;   // codes 1-5: the point of grid sample (0, 0)
    VZ_vec3 host_normal;    // codes 1-5: the host's normal there
};

// Replaces a generic edge by a linear or circular one when its track is a
// line or a circle between start and end and the world's curve
// simplification allows it. On success *edge is the new edge (the old one
// deleted when asked) and *exact, when given, tells whether the fit check
// held.
V6N_API bool V6N_simplify_generic_edge(V6N_edge** edge, VZ_world* world, VZ_cvec* start, VZ_cvec* end, bool* exact,
                                       bool delete_old);
// Replaces a generic face by an analytic one when its surface is a plane,
// cylinder, cone, sphere or torus and the world's surface simplification is
// on. *same_orientation, when given, tells whether the analytic surface's
// normal runs with the host's.
V6N_API bool V6N_simplify_generic_face(V6N_face** face, VZ_world* world, bool* same_orientation, bool delete_old);

// Journal reports of a replacement ("Treating generic edge as line").
V6N_API void V6N_report_edge_simplification(const char* curve_name, VZ_world* world);
V6N_API void V6N_report_face_simplification(const char* surface_name, VZ_world* world);

// The recognisers.
// The point of the track at 0.45 of the way between start and end (by
// parameter) and the point of the analytic curve at 0.45 between a and b
// coincide within the track's resolution.
V6N_API bool V6N_analytic_curve_matches_track(VZ_curve* analytic, VZ_cvec* a, VZ_cvec* b, VZ_track* track,
                                              VZ_cvec* start, VZ_cvec* end);
// The analytic surface of a generic face (a new surface, or null): the
// result code 0 none, 1 plane, 2 cylinder, 3 cone, 4 sphere, 5 torus. Also
// records on the face's free-form surface whether it is swept, spun or a
// pipe.
V6N_API int V6N_analytic_surface_from_generic(V6N_face* face, VZ_world* world, VZ_surface** analytic,
                                              bool* same_orientation);
V6N_API int V6N_classify_surface_from_isolines(VZ_surface* surface, int n, const VZ_resolution* res,
                                               V6N_isoline_classification* out);
// Classifies the isoline through points[0 .. count-1] into its family's
// record; false when there are too few points.
V6N_API bool V6N_classify_isoline(const VZ_vec3* points, int count, V6N_isoline_family* family,
                                  const VZ_resolution* res);
V6N_API bool V6N_sphere_from_isolines(const V6N_isoline_family& a, const V6N_isoline_family& b,
                                      const VZ_resolution* res, VZ_vec3* centre, double* radius);
V6N_API bool V6N_torus_from_isolines(const V6N_isoline_family& a, const V6N_isoline_family& b,
                                     const VZ_vec3& sample_point, const VZ_resolution* res,
                                     V6N_isoline_classification* out);
V6N_API bool V6N_cone_from_isolines(const V6N_isoline_family& a, const V6N_isoline_family& b,
                                    V6N_surface_sample_grid& grid, const VZ_resolution* res,
                                    V6N_isoline_classification* out);
// The pipe of a surface whose one family is all circles of one radius whose
// radial directions follow the surface normal; the radius, 0 when none.
V6N_API double V6N_pipe_from_isolines(const V6N_isoline_family& a, const V6N_isoline_family& b,
                                      V6N_surface_sample_grid& grid, const VZ_resolution* res,
                                      V6N_isoline_classification* out);
// Whether the centres lie on a line or in a plane: true for a planar spine
// (point and normal zero when the centres are on a line), false when they
// are in no plane.
V6N_API bool V6N_centres_on_line_or_plane(const VZ_vec3* centres, int count, const VZ_resolution* res,
                                          VZ_vec3* point, VZ_vec3* normal);

#endif
