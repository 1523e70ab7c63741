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
    // The angle of the point about the centre in the ellipse's own axes,
    // in [0, 2 pi).
    bool parameterise_cvec(VZ_cvec* point) override;
    bool parameterise_positioned_cvec(VZ_cvec* point) override;
    bool is_planar(bool* planar, VZ_pla3* plane) override;
    bool coincident_point(VZ_vec3 const& point, VZ_cvec* start, VZ_cvec* end, VZ_cvec* result) override;
    bool vec_in_seg(VZ_vec3 const& start, VZ_vec3 const& end, VZ_vec3 const& point) override;
    bool cvec_in_seg(VZ_cvec* start, VZ_cvec* end, VZ_cvec* point) override;
    double param_scale() override;
    VZ_track* replicate_curve(VZ_transform3* t) override;

    // The ellipse in world position, and as the host gives it.
    VZ_ell3 ell() const;
    VZ_ell3 external_ell() const;
    bool has_record() const { return geom3_ != nullptr; }
    // The record in the model object's frame.
    const VZ_ell3* record() const { return geom3_; }
    void set_ellipse_and_track_data(const VZ_vec3& centre, const VZ_vec3& normal, const VZ_vec3& major_direction,
                                    const double& major_radius, const double& minor_radius);
    // The highest and lowest points of the segment from start to end along
    // direction. Always true.
    bool find_extremes(VZ_cvec* start, VZ_cvec* end, const VZ_vec3& direction, VZ_vec3* highest,
                       VZ_vec3* lowest);
    VZ_ellipse* replicate_ellipse(VZ_transform3* t);

private:
    void set_plane_record();
    // The angle of a world-space point.
    double angle_of(const VZ_vec3& p) const;

    VZ_ell3* geom3_;
};

#endif
