#ifndef V6N_GEOMETRY_CURVES_LINE_H
#define V6N_GEOMETRY_CURVES_LINE_H

// The straight-line curve of the engine, the geometry of a linear edge. It
// keeps a point and a unit direction in its model object's frame and hands
// them out in world space (ray()); its parameter is the signed length along
// the direction from the record's point. Every geometric answer is asked of
// the tolerance calculator on the world's resolution.

#include "v6n/geometry/curves/geometry.h"
#include "v6n_export.h"

class VZ_line;

// The perturbation direction of a silhouette line: across the line of sight
// towards the side its surface lies on; ok is cleared (and a perpendicular
// of the line returned) when no such direction exists.
V6N_API VZ_vec3 VZ_silhouette_line_perturbation_direction(const VZ_line* line, VZ_cvec* point, VZ_view* view,
                                                          bool* ok);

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
    bool distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* gradient, VZ_vec3x3* tensor,
                                  VZ_vec3 const& point) override;
    // The stationary distance pairs with a ray, a point or a plane: the
    // caller's arrays receive the points on the other primitive (first) and
    // on this line (second); the count is returned.
    int ray_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_ray3 const& ray) override;
    int vec_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_vec3 const& point) override;
    int plane_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_pla3& plane) override;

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
    // Linear, with the stored (model-space) direction.
    bool is_linear(bool* linear, VZ_vec3* direction) override;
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
    // The points where this line meets another line or a circle, with their
    // kinds (1 crossing, 2 touching); -1 when the lines coincide.
    VZ_intersection_count intersect_curve(VZ_vec3* points, int* kinds, VZ_curve* other) override;
    // Where the segment from a to b crosses the plane: one point, 0 when it
    // does not, -1 when it lies in the plane. With one_sided, a segment that
    // only starts or ends on the plane counts when it runs to the positive
    // side from there (starting) or arrives from it (ending).
    VZ_intersection_count fuzzy_plane_intersection(VZ_vec3* point, VZ_vec3 const& a, VZ_vec3 const& b,
                                                   VZ_pla3* plane, bool one_sided) override;
    bool segment_against_plane(VZ_enter_leave* set, VZ_cvec* start, VZ_cvec* end, VZ_pla3* plane,
                               VZ_svec_crossing* at_start, VZ_svec_crossing* at_end, VZ_svec_stack* touches,
                               VZ_surface* surface, bool touching_goes_on) override;
    bool segment_against_quadric_surface(VZ_enter_leave* set, VZ_cvec* start, VZ_cvec* end, VZ_surface* surface,
                                         VZ_svec_crossing* at_start, VZ_svec_crossing* at_end,
                                         VZ_svec_stack* touches) override;
    bool invariant_under_transform(V6N_geometric_transform* t) override;
    bool self_intersection_possible() override;
    // ---- View operations ----------------------------------------------------
    // The side of the line across the line of sight that counts as its
    // inside (for a silhouette line, towards its surface).
    VZ_vec3 geometric_perturbation_direction(VZ_cvec* point, VZ_view* view, bool* flag, bool* ok) override;
    // The plane through the line holding its perturbation direction as
    // normal; the answer is whether that direction is a true one.
    bool view_plane(VZ_view* view, VZ_pla3* plane) override;
    // Whether the point lies in the given plane (the view is not read).
    coi_view_result coincident_in_view(VZ_vec3 const& point, VZ_view* view, VZ_pla3* plane) override;
    // True when the line is seen end-on.
    bool is_cusp(VZ_cvec* point, VZ_view const* view) override;
    bool tangent_cone_in_view(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_direction_con2* cone) override;
    // -3 with the points of this line on the sight lines through s and e
    // when the other segment lies in the given plane; else 0.
    int coincident_segment_in_view(bool* ok, VZ_vec3* on_this, VZ_vec3* on_other, VZ_curve* other, VZ_vec3 const& s,
                                   VZ_vec3 const& e, VZ_view* view, VZ_pla3* plane) override;
    // The points of this line on the sight lines through the other
    // segment's crossings of the given plane.
    int intersect_fuzzy_segment_in_view(bool* ok, VZ_vec3* on_this, VZ_vec3* on_other, VZ_curve* other,
                                        VZ_vec3 const& s, VZ_vec3 const& e, VZ_view* view, VZ_pla3* plane,
                                        bool strict) override;
    // A segment seen end-on hides itself: the set's start value becomes
    // false.
    void self_occluded_segmentation(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_enter_leave* set);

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
