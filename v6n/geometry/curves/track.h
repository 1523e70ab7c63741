#ifndef V6N_GEOMETRY_CURVES_TRACK_H
#define V6N_GEOMETRY_CURVES_TRACK_H

// The engine's marched curve: a curve whose exact shape is known only
// through an evaluator that a kind supplies (host curves, B-splines,
// silhouettes, curves on surfaces, ellipses, polylines), approximated by a
// cached chain of march steps, each a point with its parameter and its first
// and second derivatives.
//
// The cache and the simplification record are held in the track's own frame.
// A reading of the cache is positioned (passed through my_transform) when the
// world's untransformed flag is clear and my_transform is a transform other
// than a logical identity. Writers that start from world-space points (the
// cache fills) undo my_transform whenever it is not an identity, without
// consulting the world's flag.
//
// The track cache lock guards the lazily built members (bounds, the first
// march and its cache fill, the discontinuity info); it is re-entrant for
// its holder. Readers of the cache take no lock.

#include <cstdint>

#include "v6n/core/mutex.h"
#include "v6n/core/stack.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/hidden/cvec.h"
#include "v6n_export.h"

class VZ_track_discontinuity_info;
class VZ_view;
class VZ_svec;

class V6N_API VZ_track : public VZ_curve {
public:
    explicit VZ_track(VZ_world* world);

    ~VZ_track() override;
    VZ_geometry_type identify() const override;
    bool am_i_a(VZ_geometry_type type) const override;
    void hidden_reset(bool all) override;
    void transform(VZ_transform3* t) override;
    bool set_discontinuity_interpolation(bool on) override;
    bool periodic(double* period) override;
    bool bounds(VZ_cvec* start, VZ_cvec* end) override;
    bool parameterise_cvec(VZ_cvec* point) override;
    bool parameterise_positioned_cvec(VZ_cvec* point) override;
    double Rparameter(VZ_cvec* a, VZ_cvec* b) override;
    bool cvec_from_Rparameter(VZ_cvec* from, double r, VZ_cvec* result, int n_derivs) override;
    bool march_default(VZ_cvec* start, VZ_cvec* end, int* count, VZ_cvec** points, double* chordal_error) override;
    bool march(VZ_cvec* start, VZ_cvec* end, double angular, double chordal, int* count, VZ_cvec** points,
               double* chordal_error) override;
    bool self_intersection_possible() override;

    // ---- Simplification and point queries ----------------------------------
    // Linear, planar and coincidence answers come from the track's one-time
    // classification as a line, a circle, a plane curve or none of these.
    bool is_linear(bool* linear, VZ_vec3* direction) override;
    bool is_planar(bool* planar, VZ_pla3* plane) override;
    VZ_answer coincident(VZ_geometry* other) override;
    // The track point at a position: an end it coincides with, else the
    // nearest root of the distance search within resabs.
    bool coincident_point(VZ_vec3 const& point, VZ_cvec* start, VZ_cvec* end, VZ_cvec* result) override;
    bool vec_in_seg(VZ_vec3 const& start, VZ_vec3 const& end, VZ_vec3 const& point) override;
    bool cvec_in_seg(VZ_cvec* start, VZ_cvec* end, VZ_cvec* point) override;
    // The nearest track point within `distance`, else an end within it.
    bool projected_vec(VZ_vec3 const& point, VZ_cvec* result, double distance) override;
    bool any_interior_point(VZ_cvec* start, VZ_cvec* end, VZ_cvec* out) override;
    bool quick_interior_point(VZ_cvec* start, VZ_cvec* end, double fraction, VZ_cvec* out, int n_derivs) override;
    // -1 when the other curve coincides with this track, else 0.
    VZ_intersection_count intersect_curve(VZ_vec3* points, int* kinds, VZ_curve* other) override;
    bool segment_against_plane(VZ_enter_leave* set, VZ_cvec* start, VZ_cvec* end, VZ_pla3* plane,
                               VZ_svec_crossing* at_start, VZ_svec_crossing* at_end, VZ_svec_stack* stack,
                               VZ_surface* surface, bool flag) override;
    bool segment_against_quadric_surface(VZ_enter_leave* set, VZ_cvec* start, VZ_cvec* end, VZ_surface* surface,
                                         VZ_svec_crossing* at_start, VZ_svec_crossing* at_end,
                                         VZ_svec_stack* stack) override;

    // The classification (computed once, from the first segment asked, under
    // the track cache lock) in the track's own frame: a line (point and
    // direction), a circle (centre, normal, radius) or a plane curve (point
    // and normal); all three flags false for none. A null res is the
    // world's. False when the segment cannot be marched.
    bool simplify_local(VZ_cvec* start, VZ_cvec* end, bool* is_line, bool* is_circle, bool* is_planar,
                        VZ_vec3* point, VZ_vec3* direction, double* radius, const VZ_resolution* res);
    // The same placed by my_transform.
    bool simplify(VZ_cvec* start, VZ_cvec* end, bool* is_line, bool* is_circle, bool* is_planar, VZ_vec3* point,
                  VZ_vec3* direction, double* radius, const VZ_resolution* res);
    // Whether the segment, seen in a parallel view, projects to a circle
    // while it keeps receding from or approaching the eye (a helix seen
    // along its axis); false when it cannot be examined.
    bool simplify_to_circular_projection_in_view(VZ_view* view, VZ_cvec* start, VZ_cvec* end, bool* is_circle,
                                                 VZ_vec3* centre, VZ_vec3* normal, double* radius,
                                                 const VZ_resolution* res);
    // Whether every point of this track's march lies on the other curve.
    bool temp_coincident_curve(VZ_curve* other);
    // The simplification kind: 0 not examined, 1 line, 2 circle, 3 plane
    // curve, 4 none.
    int simplification_kind() const { return simplification_kind_; }

    // ---- View geometry --------------------------------------------------------
    bool calc_view_box_of_segment(VZ_view* view, VZ_box2* box, VZ_cvec* start, VZ_cvec* end) override;
    // The cone of the track's tangent directions in a parallel view,
    // computed for the whole track and cached (the points are not read).
    bool tangent_cone_in_view(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_direction_con2* cone) override;
    // Whether the point is a cusp in view: its tangent runs along the line
    // of sight, or its projected speed vanishes there.
    bool is_cusp(VZ_cvec* point, VZ_view const* view) override;
    // The plane of a planar track (or of a straight one) that holds the
    // line of sight of a parallel view.
    bool view_plane(VZ_view* view, VZ_pla3* plane) override;
    // The side of the track, across the line of sight, that counts as its
    // inside; ok is cleared when it is not a true normal in view.
    VZ_vec3 geometric_perturbation_direction(VZ_cvec* point, VZ_view* view, bool* cusp_side, bool* ok) override;

    // ---- Self-occlusion in view -------------------------------------------
    int self_intersections_in_view(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_cvec_stack* first,
                                   VZ_cvec_stack* second) override;
    bool is_self_occluding(VZ_cvec* start, VZ_cvec* end, VZ_view* view);
    void self_occluded_segmentation(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_enter_leave* set);
    void self_occluded_segmentation_circular_projection_in_view(VZ_cvec* start, VZ_cvec* end, VZ_view* view,
                                                                 VZ_enter_leave* set);
    void self_occluded_segmentation_nonsilsu(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_surface* surface,
                                             VZ_enter_leave* set);
    void self_occluded_segmentation_silsu(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_surface* surface,
                                          VZ_enter_leave* set);
    void self_occluded_segmentation_simple_nonsilsu(VZ_cvec* start, VZ_cvec* end, VZ_view* view,
                                                    VZ_surface* surface, VZ_cvec_stack* points, VZ_enter_leave* set);
    bool tangent_points_to_eye_nonsilsu(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_surface* surface,
                                        VZ_cvec_stack* out);
    // The points of the segment where N . (T x E) changes sign: the tangent
    // points to the eye relative to the surface, refined by regula falsi.
    bool tangent_points_to_eye_silsu(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_surface* surface,
                                     VZ_cvec_stack* out);
    // Segments the stretches that the segment hides itself into the set,
    // from the hidden-boundary points of its ends and of the given points.
    void segment_self_occlusion(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_cvec_stack* points,
                                VZ_surface* surface, VZ_enter_leave* set);
    // The self-occlusion of a segment whose picture is a circle; false when
    // it cannot be found that way.
    bool segment_circular_projection(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_enter_leave* set);
    // The points of the segment hidden behind q on its line of sight,
    // pushed onto out.
    bool collect_hidden_points(VZ_cvec* start, VZ_cvec* end, VZ_cvec* q, VZ_surface* surface, VZ_view* view,
                               VZ_cvec_stack* out);

private:
    // Virtual operations that VZ_track adds, in order.
    virtual bool can_cache_sinx();

public:
    // True when the chord between t0 and t1 is acceptable; t_fail receives
    // where a kind found it is not.
    virtual bool check_chord_interior(double& t_fail, double t0, double t1, VZ_vec3 tangent0, VZ_vec3 tangent1,
                                      bool in_view, VZ_view* view, double angle);
    virtual void get_march_tolerance(double* chordal, double* angular);
    // Drops the cache and the bounds; the next march rebuilds them.
    virtual void set_data();
    virtual double param_scale();
    // A transformed copy of this track; null in the base.
    virtual VZ_track* replicate_curve(VZ_transform3* t);
    virtual bool set_track_discontinuity_info(VZ_cvec* start, VZ_cvec* end);
    virtual void xmit_continuity_data();

    // The cache.
    int number_of_march_steps() const { return n_steps_; }
    double march_t(int i) const { return steps_[i].t; }
    double chordal_error() const { return chordal_error_; }
    VZ_track_discontinuity_info* get_track_discontinuity_info() const { return discontinuity_info_; }
    void lock_track_cache() { cache_lock_.lock(); }
    void unlock_track_cache() { cache_lock_.unlock(); }
    bool used_fallback_tangents() const { return used_fallback_tangents_; }
    void set_bounds(double start, double end);

    // Step i as a curve point or a position: positioned by the rule above,
    // or always passed through my_transform. Indices are not checked.
    VZ_cvec march_step(int i);
    void march_step(int i, VZ_cvec* out);
    VZ_cvec positioned_march_step(int i);
    void positioned_march_step(int i, VZ_cvec* out);
    VZ_vec3 march_pvec(int i);
    VZ_vec3 positioned_march_pvec(int i);

    // Index searches over the step parameters: the step before t (-1 before
    // the first step, n past the last), galloping from the hint.
    int march_step_index_raw(double t, int hint) const;
    // The last step within tolerance of t (on_step set), else the step
    // before t; starts from the cached step index and stores it.
    int march_step_index(double t, double tolerance, bool* on_step);
    // The same contract by a linear scan.
    int march_step_index_old(double t, double tolerance, bool* on_step) const;
    // True when t lies in a gap flagged as bridging a discontinuity.
    bool interpolation_region(double t, int& i);

    // Evaluation between cached steps: mode 2 linear, mode 3 cubic
    // Hermite; hint is the span to use, or -1 to search.
    bool evaluate_interpolation(int mode, double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs,
                                int hint);
    // Cubic Hermite between steps i and i + 1.
    bool march_step_interpolate(double t, int i, bool unused, int n_derivs, VZ_vec3* point, VZ_vec3* derivs);

    // Copies other's cache (moved by transform when given).
    void replicate_march(VZ_track* other, VZ_transform3* transform);
    // Inserts count points; point k goes right after existing step after[k].
    bool insert(int count, VZ_cvec** points, int* after);
    // The cached steps strictly inside the segment: first .. last (indices
    // above n - 1 wrap on a periodic track); false without a cache.
    bool get_indices(int* first, int* last, VZ_cvec* start, VZ_cvec* end);
    // Fills the cache from points the caller has (merged into it, or
    // replacing it).
    bool march_default_force_cache(int count, VZ_cvec** points, bool merge, double chordal_error,
                                   bool keep_first);
    // Cleans a marched chain held on a stack (end on top) into a counted
    // array, dropping points closer than min(resabs, 1e-6) and estimating
    // the chordal error; the chordal argument is not used.
    bool clean_and_check_march(double chordal, bool allow_degenerate, int length, VZ_stack* stack, int* count,
                               VZ_cvec** points, double* chordal_error);
    // The chord test of one pair of neighbouring points; error receives
    // the sagitta estimate.
    bool check_tangents(VZ_vec3& chord, double length, VZ_vec3 const& tangent0, VZ_vec3 const& tangent1,
                        bool allow_degenerate, int& bad_tangents, double* error);
    void insert_bspline_knots(int* count, VZ_cvec** points);

protected:
    // Services that a kind's evaluate calls first: true when the cache or
    // the linear extension beyond the ends answered.
    bool preempt_evaluation(double* t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs,
                            int* step_index, bool flag);
    bool modify_t_for_evaluation(double* t, bool* outside, double* end_parameter);
    bool evaluate_on_curve_extension(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs,
                                     bool outside, double end_parameter, bool flag);

    // The step's record read as a curve point, with or without placement.
    VZ_cvec read_step(int i, bool positioned);
    // True when the cache is read positioned.
    bool cache_positioned() const;
    // Moves a world-space record into the track's frame.
    void record_into_frame(VZ_track_cvec* record) const;
    // Step index i of a wrapped walk (periodic tracks).
    int wrapped(int i) const;

    // Simplification kind (0 not examined, 1 line, 2 circle, 3 plane, 4
    // none) and its record: point (3), direction or normal (3), radius (1).
    int simplification_kind_ = 0;
    double* simplification_ = nullptr;
    double* bounds_ = nullptr;
    int n_steps_ = 0;
    VZ_track_cvec* steps_ = nullptr;
    double chordal_error_ = -99.9;
    bool used_fallback_tangents_ = false;
    mutable int cached_step_ = -1;
    bool tangent_cone_valid_ = false;
    double tangent_cone_[3];
    V6N_mutex cache_lock_;
    VZ_track_discontinuity_info* discontinuity_info_ = nullptr;

private:
    bool get_indices(int* first, int* last, VZ_cvec* start, VZ_cvec* end, double* t_start, double* t_end);
    bool march_copy_cache(VZ_cvec* start, VZ_cvec* end, int* count, VZ_cvec** points, double* chordal_error);
    bool march_refine_cache(VZ_cvec* start, VZ_cvec* end, double angular, double chordal, int* count,
                            VZ_cvec** points, double* chordal_error);
    bool march_internal_with_discontinuities(VZ_cvec* start, VZ_cvec* end, double angular, double chordal,
                                             int* count, VZ_cvec** points, double* chordal_error);
    bool march_internal(VZ_cvec* start, VZ_cvec* end, double angular, double chordal, int divisions, int* count,
                        VZ_cvec** points, double* chordal_error);
    bool march_subdivision_fallback(VZ_cvec* start, VZ_cvec* end, double angular, double chordal, int* count,
                                    VZ_cvec** points, double* chordal_error);
    // Replaces the cache by the records of a march result.
    void store_march_in_cache(int count, VZ_cvec* points, double chordal_error);
    void free_steps();
};

// The context of the subdivision fallback of a march: the segment's ends
// (owned copies), the stack of owned points in parameter order, the
// tolerances and the finite-difference step for fallback tangents.
class V6N_API VZ_track_subdivision {
public:
    static constexpr int max_depth = 5;
    // Beyond this depth a flat segment may be accepted as a leaf.
    static constexpr int flat_depth = 2;

    VZ_track_subdivision(VZ_track* track, VZ_cvec* start, VZ_cvec* end, double angular, double chordal);
    ~VZ_track_subdivision();
    VZ_track_subdivision(const VZ_track_subdivision&) = delete;
    VZ_track_subdivision& operator=(const VZ_track_subdivision&) = delete;

    // Splits a to b at the parameter midpoint until each piece is flat or
    // too short or too deep, pushing the far end of every leaf.
    bool subdivide(VZ_cvec* a, VZ_cvec* b, int depth);
    // A finite-difference tangent at p pointing towards decreasing
    // parameter; only host curves get one.
    bool fallback_tangent(VZ_cvec* p, VZ_vec3* tangent, bool at_start);

    VZ_cvec* start() const { return start_; }
    VZ_cvec* end() const { return end_; }
    VZ_stack* stack() { return &stack_; }
    bool fallback_used() const { return fallback_used_; }

private:
    void push(VZ_cvec* point);

    VZ_track* track_;
    bool end_pushed_ = false;
    bool allow_tiny_chords_ = false;
    bool fallback_used_ = false;
    int maximum_depth_ = max_depth;
    int flat_after_depth_ = flat_depth;
    VZ_cvec* start_;
    VZ_cvec* end_;
    VZ_stack stack_;
    double angular_;
    double chordal_;
    double step_;
};

// The eye-tangency function of a curve point relative to a surface: N . (T
// x E), with T the curve's unit tangent, E the direction towards the eye
// and N the surface normal at the point's surface point.
V6N_API double VZ_eye_tangency_value(VZ_cvec* point, VZ_svec* surface_point, VZ_view* view);
// Regula falsi between a and b (values f_a and f_b of opposite signs) for
// the point where the eye-tangency function vanishes: at most 40 steps,
// ending when |f| < resnor; out holds the last point. Always true.
V6N_API bool VZ_refine_eye_tangency(VZ_cvec* a, VZ_svec* sa, VZ_cvec* b, VZ_svec* sb, VZ_view* view, double f_a,
                                    double f_b, VZ_cvec* out);

// The largest turn of the tangent that one march step may take at
// curvature k under the two tolerances (0 when both are 0).
V6N_API double VZ_track_step_angle(VZ_resolution const& res, double angular, double chordal, double curvature);
// The parameter step that turns the tangent by at most factor times that
// angle at the given speed, kept between floor and ceiling.
V6N_API double VZ_track_step_length(VZ_resolution const& res, double curvature, double speed, double angular,
                                    double chordal, double factor, double floor, double ceiling);
// A march record from a curve point (parameterised, with both derivatives).
V6N_API void VZ_track_record_from_cvec(VZ_cvec& point, VZ_track_cvec* record);
// Same position within resabs, or the same parameter within 1e-16.
V6N_API bool VZ_same_curve_point(VZ_cvec& a, VZ_cvec& b);

#endif
