#ifndef V6N_GEOMETRY_CURVES_ELLIPSE_H
#define V6N_GEOMETRY_CURVES_ELLIPSE_H

// The curve of elliptical edges: a track that answers evaluation, point
// membership and extreme points in closed form from its ellipse record,
// which it keeps in its model object's frame. Its point at parameter t is
// centre + a cos t U + b sin t V; the parameter is periodic with period
// 2 pi.

#include "v6n/geometry/curves/track.h"
#include "v6n_export.h"

class V6N_API VZ_ellipse : public VZ_track {
public:
    VZ_ellipse(VZ_world* world, const VZ_vec3& centre, const VZ_vec3& normal, const VZ_vec3& major_direction,
               const double& major_radius, const double& minor_radius);
    // Takes ownership of a record made in the core memory.
    VZ_ellipse(VZ_world* world, VZ_ell3* record);

    ~VZ_ellipse() override;
    void detach_geom3() override;
    VZ_geometry_type identify() const override;
    bool am_i_a(VZ_geometry_type type) const override;
    void transform(VZ_transform3* t) override;
    void fill_cache() override;
    void empty_cache() override;

    bool parameter_property(parameter_property_type* type, double* low, double* high, double* period) override;
    bool periodic(double* period) override;
    bool evaluate(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs, bool flag) override;
    bool is_planar(bool* planar, VZ_pla3* plane) override;
    // A point of a not too flat ellipse is decided in closed form; a flat
    // one is left to the track's search.
    bool coincident_point(VZ_vec3 const& point, VZ_cvec* start, VZ_cvec* end, VZ_cvec* result) override;
    bool vec_in_seg(VZ_vec3 const& start, VZ_vec3 const& end, VZ_vec3 const& point) override;
    bool cvec_in_seg(VZ_cvec* start, VZ_cvec* end, VZ_cvec* point) override;
    // The crossings of the arc from start to end with the plane (room for
    // two); -1 when the ellipse lies in the plane. With directed, an end on
    // the plane keeps its crossing only when the ellipse runs there from the
    // negative to the positive side (at the end) or the other way (at the
    // start).
    VZ_intersection_count fuzzy_plane_intersection(VZ_vec3* points, VZ_vec3 const& start, VZ_vec3 const& end,
                                                   VZ_pla3* plane, bool directed) override;
    bool segment_against_plane(VZ_enter_leave* set, VZ_cvec* start, VZ_cvec* end, VZ_pla3* plane,
                               VZ_svec_crossing* at_start, VZ_svec_crossing* at_end, VZ_svec_stack* stack,
                               VZ_surface* surface, bool flag) override;
    bool calc_view_box_of_segment(VZ_view* view, VZ_box2* box, VZ_cvec* start, VZ_cvec* end) override;
    bool calc_depth_box_of_segment(VZ_view* view, VZ_interval* depth, VZ_cvec* start, VZ_cvec* end) override;
    double param_scale() override;
    VZ_track* replicate_curve(VZ_transform3* t) override;

    // The ellipse in world position, and as the host gives it.
    VZ_ell3 ell() const;
    VZ_ell3 external_ell() const;
    bool has_record() const { return geom3_ != nullptr; }
    // The record in the model object's frame.
    const VZ_ell3* record() const { return geom3_; }
    // A copy of the record as stored (not placed); zeros when there is none.
    VZ_ell3 local_ell() const { return geom3_ ? *geom3_ : VZ_ell3(); }
    void set_ellipse_and_track_data(const VZ_vec3& centre, const VZ_vec3& normal, const VZ_vec3& major_direction,
                                    const double& major_radius, const double& minor_radius);
    // The highest and lowest points of the segment from start to end along
    // direction. Always true.
    bool find_extremes(VZ_cvec* start, VZ_cvec* end, const VZ_vec3& direction, VZ_vec3* highest,
                       VZ_vec3* lowest);
    VZ_ellipse* replicate_ellipse(VZ_transform3* t);

private:
    void set_plane_record();

    VZ_ell3* geom3_;
};

#endif
