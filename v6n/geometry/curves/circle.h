#ifndef V6N_GEOMETRY_CURVES_CIRCLE_H
#define V6N_GEOMETRY_CURVES_CIRCLE_H

// The full-circle curve of the engine, the geometry of a circular edge. It
// keeps a circle record and a reference direction in its model object's
// frame; its parameter is the angle from the reference point, increasing
// towards (reference direction) x (normal), periodic with period 2 pi.
// Rparameter values are arc lengths.

#include "v6n/geometry/curves/geometry.h"
#include "v6n_export.h"

class VZ_circle;

// Classifies the in-view intersections of a circle with another segment at
// one end q of that segment (start marks the segment's start): the pair
// nearest q gets its status there (-1 drop, +1 keep), and is snapped to q
// when not within resabs of it.
V6N_API void VZ_classify_view_intersections_at_end(VZ_circle* circle, VZ_view* view, const VZ_vec3& q, bool start,
                                                   int n, VZ_vec3* on_this, VZ_vec3* on_other, const int* types,
                                                   bool edge_on, int* status);
// Moves the listed pairs onto q: the circle's points on q's sight line
// replace their points on this circle, q their points on the other curve,
// when there are as many as pairs listed.
V6N_API void VZ_snap_view_intersections_to_point(VZ_circle* circle, VZ_view* view, const VZ_vec3& q, int count,
                                                 const int* pairs, VZ_vec3* on_this, VZ_vec3* on_other);

class V6N_API VZ_circle : public VZ_curve {
public:
    explicit VZ_circle(VZ_world* world);
    VZ_circle(VZ_world* world, VZ_cir3 const& circle, VZ_vec3 const& ref_dir);
    VZ_circle(VZ_world* world, VZ_vec3 const& centre, VZ_vec3 const& normal, VZ_vec3 const& ref_dir,
              double radius);
    // Takes ownership of a record made in the core memory.
    VZ_circle(VZ_world* world, VZ_cir3* record, VZ_vec3 const& ref_dir);

    ~VZ_circle() override;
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
    // on this circle (second), room for four; the count is returned.
    int ray_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_ray3 const& ray) override;
    int vec_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_vec3 const& point) override;
    int plane_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_pla3& plane) override;

    bool is_analytic() override;
    bool set_discontinuity_interpolation(bool on) override;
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
    bool is_planar(bool* planar, VZ_pla3* plane) override;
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
    // The points where this circle meets a line or another circle, with
    // their kinds (1 crossing, 2 touching); -1 when the circles coincide.
    VZ_intersection_count intersect_curve(VZ_vec3* points, int* kinds, VZ_curve* other) override;
    // The crossings of the arc from a to b with the plane (room for two); -1
    // when the circle lies in the plane. one_sided is not read.
    VZ_intersection_count fuzzy_plane_intersection(VZ_vec3* points, VZ_vec3 const& a, VZ_vec3 const& b,
                                                   VZ_pla3* plane, bool one_sided) override;
    bool segment_against_plane(VZ_enter_leave* set, VZ_cvec* start, VZ_cvec* end, VZ_pla3* plane,
                               VZ_svec_crossing* at_start, VZ_svec_crossing* at_end, VZ_svec_stack* touches,
                               VZ_surface* surface, bool touching_goes_on) override;
    bool segment_against_quadric_surface(VZ_enter_leave* set, VZ_cvec* start, VZ_cvec* end, VZ_surface* surface,
                                         VZ_svec_crossing* at_start, VZ_svec_crossing* at_end,
                                         VZ_svec_stack* touches) override;
    // True for no motion and for a rotation about the circle's own axis.
    bool invariant_under_transform(V6N_geometric_transform* t) override;
    bool self_intersection_possible() override;
    // ---- View operations ----------------------------------------------------
    // Towards the centre as seen, or along the normal when the circle is
    // seen edge-on; reversed for some silhouettes of tori.
    VZ_vec3 geometric_perturbation_direction(VZ_cvec* point, VZ_view* view, bool* flag, bool* ok) override;
    // The circle's plane, when a parallel view sees it edge-on.
    bool view_plane(VZ_view* view, VZ_pla3* plane) override;
    // Whether the point lies on the circle's view cone.
    coi_view_result coincident_in_view(VZ_vec3 const& point, VZ_view* view, VZ_pla3* plane) override;
    // A circle seen edge-on has cusps at the two ends of its picture.
    bool is_cusp(VZ_cvec* point, VZ_view const* view) override;
    bool tangent_cone_in_view(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_direction_con2* cone) override;
    int coincident_segment_in_view(bool* ok, VZ_vec3* on_this, VZ_vec3* on_other, VZ_curve* other, VZ_vec3 const& s,
                                   VZ_vec3 const& e, VZ_view* view, VZ_pla3* plane) override;
    int intersect_fuzzy_segment_in_view(bool* ok, VZ_vec3* on_this, VZ_vec3* on_other, VZ_curve* other,
                                        VZ_vec3 const& s, VZ_vec3 const& e, VZ_view* view, VZ_pla3* plane,
                                        bool strict) override;
    // The stretches of an edge-on circle hidden behind its own front.
    void self_occluded_segmentation(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_enter_leave* set);
    // Whether the inside of this circle, as a silhouette of a torus, lies the
    // other way.
    bool reverse_perturbation_direction();
    // The view cone's implicit function and gradient, negated unless the
    // perturbation direction is reversed.
    bool view_cone_evaluate(double* value, VZ_vec3* gradient, VZ_vec3 const& point, bool perspective,
                            VZ_vec3 const& e);

    int self_intersections_in_view(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_cvec_stack* first,
                                   VZ_cvec_stack* second) override;

    // The record and the reference direction in world space.
    VZ_cir3 cir() const;
    VZ_vec3 xaxis() const;
    // The circle as the host gives it: the normal is the negated host axis.
    VZ_cir3 external_cir() const;
    bool has_record() const { return geom3_ != nullptr; }
    // The record in the model object's frame.
    const VZ_cir3* record() const { return geom3_; }
    // A copy of the record as stored (not placed); zeros when there is none.
    VZ_cir3 local_cir() const { return geom3_ ? *geom3_ : VZ_cir3(); }
    // Overwrites the record (it must exist) and the reference direction.
    void set_data(VZ_vec3 const& centre, VZ_vec3 const& normal, VZ_vec3 const& ref_dir, double radius);
    VZ_circle* replicate_circle(VZ_transform3* t) const;
    // The middle of the arc from a to b towards increasing parameter; the
    // point opposite a when a and b coincide.
    VZ_vec3 mid_point(VZ_vec3 const& a, VZ_vec3 const& b) const;

private:
    // centre + radius * reference direction, in world space.
    VZ_vec3 reference_point() const;

    VZ_cir3* geom3_;
    VZ_vec3 ref_dir_;
};

#endif
