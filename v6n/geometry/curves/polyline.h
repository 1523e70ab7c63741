#ifndef V6N_GEOMETRY_CURVES_POLYLINE_H
#define V6N_GEOMETRY_CURVES_POLYLINE_H

// A curve of straight segments through a list of points, each carrying a
// parameter (the index when none is given). It is a track whose march is
// its own point list, so evaluation, bounds and marching are exact. The
// polygon is held in the curve's own frame.

#include "v6n/geometry/curves/track.h"
#include "v6n_export.h"

class VZ_poly3;

class V6N_API VZ_polyline : public VZ_track {
public:
    // Without points (n 0) the polyline has no polygon until one is given.
    VZ_polyline(VZ_world* world, int n, const VZ_vec3* points, const double* parameters);

    ~VZ_polyline() override;
    VZ_geometry_type identify() const override;
    bool am_i_a(VZ_geometry_type type) const override;
    bool parameter_property(parameter_property_type* type, double* low, double* high, double* period) override;
    bool bounds(VZ_cvec* start, VZ_cvec* end) override;
    bool evaluate(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs, bool flag) override;
    bool march_default(VZ_cvec* start, VZ_cvec* end, int* count, VZ_cvec** points,
                       double* chordal_error) override;
    bool march(VZ_cvec* start, VZ_cvec* end, double angular, double chordal, int* count, VZ_cvec** points,
               double* chordal_error) override;
    VZ_track* replicate_curve(VZ_transform3* t) override;
    // The side across the line of sight at a point, from the segment (or,
    // at an interior vertex, the two segments) there.
    VZ_vec3 geometric_perturbation_direction(VZ_cvec* point, VZ_view* view, bool* side, bool* found) override;
    // The points of the segment on the sight line through the point, as new
    // curve points pushed onto out.
    bool point_on_segment_in_view(VZ_cvec* start, VZ_cvec* end, VZ_cvec* point, VZ_pla3* plane, VZ_view* view,
                                  VZ_cvec_stack* out, bool use_plane) override;
    bool calc_view_box_of_segment(VZ_view* view, VZ_box2* box, VZ_cvec* start, VZ_cvec* end) override;
    bool calc_depth_box_of_segment(VZ_view* view, VZ_interval* depth, VZ_cvec* start, VZ_cvec* end) override;

    // False when the point's parameter lies on a vertex other than the
    // first and the last (a crossing at an interior corner).
    bool off_interior_vertex(VZ_cvec* point);

    // The polygon (null when there is none), and its replacement: the
    // polyline takes ownership of a record made in the core memory.
    VZ_poly3* poly() const { return poly_; }
    void set_poly(VZ_poly3* poly);
    bool has_points() const;
    // The segment that holds t: -1 before the start, n after the end; a
    // vertex index with on_vertex set when t lies on that vertex.
    int segment_index(double t, double tolerance, bool* on_vertex) const;
    // The stored polygon when no transform applies, else scratch filled
    // with the transformed polygon; null without polygon or scratch.
    VZ_poly3* positioned_poly(VZ_poly3* scratch) const;
    // Point i in world space.
    VZ_vec3 transformed_point(int i) const;

private:
    // A polyline's self-intersections are not kept on its edge.
    bool can_cache_sinx() override;

    VZ_poly3* poly_;
};

#endif
