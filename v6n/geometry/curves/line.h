#ifndef V6N_GEOMETRY_CURVES_LINE_H
#define V6N_GEOMETRY_CURVES_LINE_H

// The straight-line curve of the engine, the geometry of a linear edge. It
// keeps a point and a unit direction in its model object's frame and hands
// them out in world space (ray()); its parameter is the signed length along
// the direction from the record's point. Every geometric answer is asked of
// the tolerance calculator on the world's resolution.

#include "v6n/geometry/curves/geometry.h"
#include "v6n_export.h"

class V6N_API VZ_line : public VZ_curve {
public:
    explicit VZ_line(VZ_world* world);
    VZ_line(VZ_world* world, VZ_ray3 const& ray);
    VZ_line(VZ_world* world, VZ_vec3 const& point, VZ_vec3 const& direction);
    // Takes ownership of a record made in the core memory.
    VZ_line(VZ_world* world, VZ_ray3* record);

    ~VZ_line() override;
    void detach_geom3() override;
    VZ_geometry_type identify() const override;
    bool am_i_a(VZ_geometry_type type) const override;
    void transform(VZ_transform3* t) override;
    void fill_cache() override;
    void empty_cache() override;
    VZ_answer coincident(VZ_geometry* other) override;
    bool DBG_check() override;

    bool is_analytic() override;
    VZ_surface* surface() const override;
    VZ_vec3 tangent(VZ_cvec* point) override;
    VZ_vec3 principal_normal(VZ_cvec* point) override;
    bool parameter_property(parameter_property_type* type, double* low, double* high, double* period) override;
    bool periodic(double* period) override;
    bool bounds(VZ_cvec* start, VZ_cvec* end) override;
    bool evaluate(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs, bool flag) override;
    bool parameterise_cvec(VZ_cvec* point) override;
    bool parameterise_positioned_cvec(VZ_cvec* point) override;
    double Rparameter_from_vec(VZ_vec3 const& from, VZ_vec3 const& to) override;
    double Rparameter(VZ_cvec* a, VZ_cvec* b) override;
    VZ_vec3 vec_from_Rparameter(VZ_vec3 const& from, double r) override;
    bool cvec_from_Rparameter(VZ_cvec* from, double r, VZ_cvec* result, int n_derivs) override;
    bool coincident_point(VZ_vec3 const& point, VZ_cvec* start, VZ_cvec* end, VZ_cvec* result) override;
    bool vec_in_seg(VZ_vec3 const& start, VZ_vec3 const& end, VZ_vec3 const& point) override;
    bool cvec_in_seg(VZ_cvec* start, VZ_cvec* end, VZ_cvec* point) override;
    bool projected_vec(VZ_vec3 const& point, VZ_cvec* result, double tolerance) override;
    // The extent of the segment from start to end in a view: the box of its
    // projection, and its interval of depths.
    bool calc_view_box_of_segment(VZ_view* view, VZ_box2* box, VZ_cvec* start, VZ_cvec* end) override;
    bool calc_depth_box_of_segment(VZ_view* view, VZ_interval* depth, VZ_cvec* start, VZ_cvec* end) override;
    bool march_default(VZ_cvec* start, VZ_cvec* end, int* count, VZ_cvec** points,
                       double* chordal_error) override;
    bool march(VZ_cvec* start, VZ_cvec* end, double angular, double chordal, int* count, VZ_cvec** points,
               double* chordal_error) override;
    bool self_intersection_possible() override;
    int self_intersections_in_view(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_cvec_stack* first,
                                   VZ_cvec_stack* second) override;

    // The record in world space.
    VZ_ray3 ray() const;
    // The line as the host gives it.
    VZ_ray3 external_ray() const;
    bool has_record() const { return geom3_ != nullptr; }
    // The record in the model object's frame.
    const VZ_ray3* record() const { return geom3_; }
    // Overwrites the record (it must exist).
    void set_data(VZ_vec3 const& point, VZ_vec3 const& direction);
    // A new line of this world without model object; see the .cpp for the
    // sharing of the record when no transform is given.
    VZ_line* replicate_line(VZ_transform3* t) const;

private:
    VZ_ray3* geom3_;
};

#endif
