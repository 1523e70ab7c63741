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
    // A point is placed on the polyline by its nearest segment; its
    // parameter is interpolated along that segment.
    bool parameterise_cvec(VZ_cvec* point) override;
    bool parameterise_positioned_cvec(VZ_cvec* point) override;
    bool coincident_point(VZ_vec3 const& point, VZ_cvec* start, VZ_cvec* end, VZ_cvec* result) override;
    bool vec_in_seg(VZ_vec3 const& start, VZ_vec3 const& end, VZ_vec3 const& point) override;
    bool cvec_in_seg(VZ_cvec* start, VZ_cvec* end, VZ_cvec* point) override;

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
    // The parameter of the nearest point of the polyline to p (world
    // space) and the squared distance to it; false without points.
    bool nearest(const VZ_vec3& p, double* t, double* distance_sq) const;

    VZ_poly3* poly_;
};

#endif
