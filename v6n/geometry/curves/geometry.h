#ifndef V6N_GEOMETRY_CURVES_GEOMETRY_H
#define V6N_GEOMETRY_CURVES_GEOMETRY_H

// The engine's geometry family: every curve, surface and point that the
// hidden-line, clearance and collision work computes with derives from
// VZ_geometry. This header fixes the family once: the kind codes, the fields
// of the three bases, and the order of every virtual operation of
// VZ_geometry, VZ_curve and VZ_surface. Kinds override; they never add a
// base operation elsewhere.
//
// Each geometry keeps its defining data in its model object's frame and
// hands it out in world space: the accessors apply my_transform() when the
// world's untransformed flag is clear, my_transform() is not null and that
// transform is not a logical identity (see place_point / place_direction).

#include "v6n/debug/transmit.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/model/primitive_records.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_world;
class VZ_resolution;
class VZ_box3;
class VZ_box2;
class VZ_vec3x3;
class VZ_cvec;
class VZ_svec;
class VZ_view;
class VZ_interval;
class VZ_enter_leave;
class VZ_svec_crossing;
class VZ_svec_stack;
class VZ_cvec_stack;
class VZ_direction_con2;
class VZ_tile_stack;
class V6N_geometric_transform;
class V6N_primitive;
class V6N_edge;
class V6N_face;
class V6N_vertex;
class VZ_surface;
struct V6N_AG;

// Kind codes of the family, as identify() answers them.
enum VZ_geometry_type : int {
    VZ_GEOMETRY_ANY = 0,
    VZ_GEOMETRY_POINT = 1,
    VZ_GEOMETRY_CURVE = 2,
    VZ_GEOMETRY_LINE = 3,
    VZ_GEOMETRY_CIRCLE = 4,
    VZ_GEOMETRY_TRACK = 5,
    VZ_GEOMETRY_ELLIPSE = 6,
    VZ_GEOMETRY_TORSIL = 7,
    VZ_GEOMETRY_GENSIL = 8,
    VZ_GEOMETRY_RBSIL = 9,
    VZ_GEOMETRY_BSPLINE_CURVE = 10,
    VZ_GEOMETRY_POLYLINE = 11,
    VZ_GEOMETRY_SURFCURVE = 12,
    VZ_GEOMETRY_UVSPLINE = 13,
    VZ_GEOMETRY_UVISOPAR = 14,
    VZ_GEOMETRY_GENCURVE = 15,
    VZ_GEOMETRY_UVGENCURVE = 16,
    VZ_GEOMETRY_GENERIC_SURFCURVE = 17,
    VZ_GEOMETRY_SURFACE = 18,
    VZ_GEOMETRY_PLANE = 19,
    VZ_GEOMETRY_CYLINDER = 20,
    VZ_GEOMETRY_SPHERE = 21,
    VZ_GEOMETRY_CONE = 22,
    VZ_GEOMETRY_TORUS = 23,
    VZ_GEOMETRY_NETSURFACE = 24,
    VZ_GEOMETRY_BSPLINE_SURFACE = 25,
    VZ_GEOMETRY_FREEFORM_SURFACE = 26,
    VZ_GEOMETRY_GENSURFACE = 27,
    VZ_GEOMETRY_ROLLING_BALL_SURFACE = 28
};

// Answers of three-valued questions.
enum VZ_answer : int { VZ_ANSWER_YES = 0, VZ_ANSWER_NO = 1, VZ_ANSWER_UNKNOWN = 2 };

// The kind code of a class and of every class above it in the tree;
// VZ_GEOMETRY_ANY ends the chain. Kinds answer am_i_a through it.
V6N_API bool VZ_geometry_kind_is_a(VZ_geometry_type kind, VZ_geometry_type asked);

class V6N_API VZ_geometry : public V6N_transmit {
public:
    // The kind of a parameter range. VZ_PARAMETER_CLOSED is a bounded range
    // whose lower end is identified with its upper end.
    enum parameter_property_type : int {
        VZ_PARAMETER_BOUNDED = 0,
        VZ_PARAMETER_UNBOUNDED = 1,
        VZ_PARAMETER_PERIODIC = 2,
        VZ_PARAMETER_CLOSED = 3,
        VZ_PARAMETER_BOUNDED_BELOW = 4
    };

    explicit VZ_geometry(VZ_world* world);
    VZ_geometry(const VZ_geometry&) = delete;
    VZ_geometry& operator=(const VZ_geometry&) = delete;

    // Virtual operations, in order (the first seven are V6N_transmit's).
    ~VZ_geometry() override;
    VZ_world* get_world() const override;
    virtual void detach_geom3();
    virtual VZ_geometry_type identify() const;
    virtual VZ_geometry_type extremal_type(double* size);
    virtual bool am_i_a(VZ_geometry_type type) const;
    virtual void hidden_reset(bool all);
    virtual void transform(VZ_transform3* t);
    virtual void fill_cache();
    virtual void empty_cache();
    virtual VZ_answer coincident(VZ_geometry* other);
    virtual bool DBG_check();
    virtual bool distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* gradient, VZ_vec3x3* tensor,
                                          VZ_vec3 const& point);
    virtual int ray_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_ray3 const& ray);
    virtual int vec_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_vec3 const& point);
    virtual int plane_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_pla3& plane);

    // The world's tolerance record.
    const VZ_resolution* get_res() const;
    // True for points, lines, circles and the five analytic surfaces.
    bool analytic() const;

protected:
    // True when stored data must be moved by `t` to be handed out in world
    // space: the world's untransformed flag is clear and t is a transform
    // other than a logical identity.
    bool placed_by(const VZ_transform3* t) const;
    // A stored point or direction in world space under the rule above.
    VZ_vec3 place_point(const VZ_vec3& p, const VZ_transform3* t) const;
    VZ_vec3 place_direction(const VZ_vec3& d, const VZ_transform3* t) const;

    VZ_world* world;
};

// A point: a vertex's geometry.
class V6N_API VZ_point : public VZ_geometry {
public:
    explicit VZ_point(VZ_world* world);
    VZ_point(VZ_world* world, VZ_vec3 const& position);

    ~VZ_point() override;
    VZ_geometry_type identify() const override;
    bool am_i_a(VZ_geometry_type type) const override;
    void transform(VZ_transform3* t) override;
    VZ_answer coincident(VZ_geometry* other) override;
    bool DBG_check() override;
    bool distance_gradient_tensor(VZ_vec3* nearest, VZ_vec3* gradient, VZ_vec3x3* tensor,
                                  VZ_vec3 const& point) override;
    // The stationary distance pairs with a ray, a point or a plane: the
    // caller's arrays receive the points on the other primitive (first) and
    // this point (second); the count is returned.
    int ray_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_ray3 const& ray) override;
    int vec_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_vec3 const& point) override;
    int plane_extrema(VZ_vec3* on_other, VZ_vec3* on_this, VZ_pla3& plane) override;
    // Half the squared distance from the point, its gradient and tensor.
    bool distance2_gradient_tensor(VZ_vec3* nearest, VZ_vec3* gradient, VZ_vec3x3* tensor, VZ_vec3 const& point);

    V6N_vertex* vertex() const { return vertex_; }
    void set_vertex(V6N_vertex* v) { vertex_ = v; }
    // The stored (model-space) position, and the position in world space.
    VZ_vec3 local_pvec() const { return position_; }
    void set_pvec(VZ_vec3 const& p) { position_ = p; }
    VZ_vec3 pvec() const { return place_point(position_, my_transform()); }

    V6N_AG* get_ap() const;
    VZ_transform3* my_transform() const;
    VZ_box3* my_box() const;

private:
    V6N_vertex* vertex_ = nullptr;
    VZ_vec3 position_;
};

// A curve: the base of lines, circles, tracks and everything marched.
class V6N_API VZ_curve : public VZ_geometry {
public:
    // Whether a point lies on the curve as seen in a view.
    enum coi_view_result : int { VZ_COI_VIEW_NO = 0, VZ_COI_VIEW_YES = 1, VZ_COI_VIEW_UNDECIDED = 2 };

    explicit VZ_curve(VZ_world* world);

    ~VZ_curve() override;
    VZ_geometry_type identify() const override;
    bool am_i_a(VZ_geometry_type type) const override;
    bool DBG_check() override;

    // Virtual operations that VZ_curve adds, in order.
    virtual VZ_transform3* my_transform() const;
    virtual bool is_analytic();
    virtual bool set_discontinuity_interpolation(bool on);
    virtual VZ_surface* surface() const;
    virtual VZ_vec3 tangent(VZ_cvec* point);
    virtual VZ_vec3 principal_normal(VZ_cvec* point);
    virtual bool parameter_property(parameter_property_type* type, double* low, double* high, double* period);
    virtual bool periodic(double* period);
    virtual bool bounds(VZ_cvec* start, VZ_cvec* end);
    virtual bool evaluate(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs, bool flag);
    virtual bool parameterise_cvec(VZ_cvec* point);
    virtual bool parameterise_positioned_cvec(VZ_cvec* point);
    virtual double Rparameter_from_vec(VZ_vec3 const& from, VZ_vec3 const& to);
    virtual double Rparameter(VZ_cvec* a, VZ_cvec* b);
    virtual VZ_vec3 vec_from_Rparameter(VZ_vec3 const& from, double r);
    virtual bool cvec_from_Rparameter(VZ_cvec* from, double r, VZ_cvec* result, int n_derivs);
    virtual bool is_linear(bool* linear, VZ_vec3* direction);
    virtual bool is_planar(bool* planar, VZ_pla3* plane);
    virtual bool get_segment_rayfire_point(double r0, double r1, VZ_cvec* start, VZ_cvec* out, int n_derivs,
                                           double fraction);
    virtual bool any_interior_point(VZ_cvec* start, VZ_cvec* end, VZ_cvec* out);
    virtual bool quick_interior_point(VZ_cvec* start, VZ_cvec* end, double fraction, VZ_cvec* out,
                                      int n_derivs);
    virtual bool coincident_point(VZ_vec3 const& point, VZ_cvec* start, VZ_cvec* end, VZ_cvec* result);
    virtual bool vec_in_seg(VZ_vec3 const& start, VZ_vec3 const& end, VZ_vec3 const& point);
    virtual bool cvec_in_seg(VZ_cvec* start, VZ_cvec* end, VZ_cvec* point);
    virtual bool projected_vec(VZ_vec3 const& point, VZ_cvec* result, double tolerance);
    virtual bool march_default(VZ_cvec* start, VZ_cvec* end, int* count, VZ_cvec** points,
                               double* chordal_error);
    virtual bool march(VZ_cvec* start, VZ_cvec* end, double angular, double chordal, int* count,
                       VZ_cvec** points, double* chordal_error);
    // kinds: one entry a point, 1 crossing, 2 touching.
    virtual VZ_intersection_count intersect_curve(VZ_vec3* points, int* kinds, VZ_curve* other);
    virtual VZ_intersection_count fuzzy_plane_intersection(VZ_vec3* points, VZ_vec3 const& a, VZ_vec3 const& b,
                                                           VZ_pla3* plane, bool flag);
    virtual bool segment_against_plane(VZ_enter_leave* set, VZ_cvec* start, VZ_cvec* end, VZ_pla3* plane,
                                       VZ_svec_crossing* at_start, VZ_svec_crossing* at_end, VZ_svec_stack* stack,
                                       VZ_surface* surface, bool flag);
    virtual bool segment_against_quadric_surface(VZ_enter_leave* set, VZ_cvec* start, VZ_cvec* end,
                                                 VZ_surface* surface, VZ_svec_crossing* at_start,
                                                 VZ_svec_crossing* at_end, VZ_svec_stack* stack);
    virtual bool invariant_under_transform(V6N_geometric_transform* t);
    virtual bool svec_from_cvec(VZ_cvec* point, VZ_surface* surface, VZ_svec* out);
    virtual bool view_plane(VZ_view* view, VZ_pla3* plane);
    virtual bool tangent_cone_in_view(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_direction_con2* cone);
    virtual VZ_vec3 geometric_perturbation_direction(VZ_cvec* point, VZ_view* view, bool* flag1, bool* flag2);
    virtual bool self_intersection_possible();
    virtual int self_intersections_in_view(VZ_cvec* start, VZ_cvec* end, VZ_view* view, VZ_cvec_stack* first,
                                           VZ_cvec_stack* second);
    virtual coi_view_result coincident_in_view(VZ_vec3 const& point, VZ_view* view, VZ_pla3* plane);
    virtual bool point_on_segment_in_view(VZ_cvec* start, VZ_cvec* end, VZ_cvec* point, VZ_pla3* plane,
                                          VZ_view* view, VZ_cvec_stack* out, bool use_plane);
    virtual bool is_cusp(VZ_cvec* point, VZ_view const* view);
    virtual bool find_cusps_in_view(VZ_cvec* start, VZ_cvec* end, VZ_surface* surface, VZ_view* view,
                                    VZ_cvec_stack* cusps, int* type);
    virtual int coincident_segment_in_view(bool* flag, VZ_vec3* a, VZ_vec3* b, VZ_curve* other,
                                           VZ_vec3 const& start, VZ_vec3 const& end, VZ_view* view,
                                           VZ_pla3* plane);
    virtual int intersect_fuzzy_segment_in_view(bool* flag, VZ_vec3* a, VZ_vec3* b, VZ_curve* other,
                                                VZ_vec3 const& start, VZ_vec3 const& end, VZ_view* view,
                                                VZ_pla3* plane, bool use_plane);
    virtual double tolerance(VZ_cvec* point);
    virtual bool calc_view_box_of_segment(VZ_view* view, VZ_box2* box, VZ_cvec* start, VZ_cvec* end);
    virtual bool calc_depth_box_of_segment(VZ_view* view, VZ_interval* depth, VZ_cvec* start, VZ_cvec* end);

    // The model edge the curve bounds, or null.
    V6N_edge* edge() const { return edge_; }
    void set_edge(V6N_edge* e) { edge_ = e; }
    V6N_AG* get_ap() const;
    VZ_box3* my_box() const;

    // The ends of the curve: the edge's end points when this is the edge's
    // own curve, else the ends of the curve's bounds.
    VZ_cvec start_cvec();
    VZ_cvec end_cvec();
    double start_t();
    double end_t();

    // Sets out at (1 - fraction) t_a + fraction t_b of the segment's
    // parameter interval, with n derivatives; false only when the interval
    // cannot be found.
    bool interior_point(VZ_cvec* a, VZ_cvec* b, double fraction, VZ_cvec* out, int n);
    // The closing parameter of a segment from `previous` to t: on a
    // periodic curve t moved by whole periods into (previous + e, previous +
    // period + e], e = resabs / speed, so that a segment ending where it
    // starts spans the whole period; on a closed curve t snapped to the high
    // end when it lies within e of the low end. Always true.
    bool parameter_in_range(double previous, double t, double speed, parameter_property_type type, double low,
                            double high, double* out) const;
    // The parameter interval [t(a), t'(b)] of a segment under the closing
    // rule; false when a point cannot be parameterised.
    bool parameter_interval(VZ_cvec* a, VZ_cvec* b, double* low, double* high);
    // The tangent direction in view on the given side of a cusp.
    bool tangent_in_view_at_cusp(VZ_cvec* point, VZ_view* view, bool side, VZ_vec3* out);
    // Whether another part of the segment hides the point in view: state -1
    // when one does, 0 when a part coincides with it in view, 1 otherwise.
    bool point_behind_segment_in_view(VZ_cvec* start, VZ_cvec* end, VZ_cvec* point, VZ_view* view, int* state,
                                      VZ_cvec* out);
    // Orders the points of the stack along the curve from the given point.
    bool order_cvec_stack(VZ_cvec* from, VZ_cvec_stack* points);
    // The points of the segment where its tangent points to the eye
    // relative to the surface, pushed onto out.
    bool xsilsu(VZ_cvec* start, VZ_cvec* end, VZ_surface* surface, VZ_view* view, VZ_cvec_stack* out);
    // The point `in` on this curve: copied when it lies on this curve,
    // taken by parameter when either curve is a polyline, else projected
    // onto this curve within the tolerance.
    bool localise_cvec(VZ_cvec const* in, VZ_cvec* out, double tolerance);

private:
    V6N_edge* edge_ = nullptr;
};

// A surface: the base of the analytic, faceted and free-form surfaces.
class V6N_API VZ_surface : public VZ_geometry {
public:
    // Whether a surface's silhouette in a view lies in one plane.
    enum silhouette_plane_result : int {
        VZ_SIL_PLANE_FOUND = 0,
        VZ_SIL_PLANE_ALL_FRONT = 1,
        VZ_SIL_PLANE_ALL_BACK = 2,
        VZ_SIL_PLANE_EDGE_ON = 3,
        VZ_SIL_PLANE_NOT_PLANAR = 4
    };

    VZ_surface(V6N_AG* host_object, VZ_world* world);

    ~VZ_surface() override;
    VZ_geometry_type identify() const override;
    bool am_i_a(VZ_geometry_type type) const override;
    bool DBG_check() override;

protected:
    // Virtual operations that VZ_surface adds, in order; the first two are
    // called by the surface point's normal code.
    friend class VZ_svec;
    virtual VZ_vec3 surface_normal(VZ_svec* point, bool* ok);
    virtual bool normal_curvature(VZ_svec* point, VZ_vec3 const& normal, VZ_vec3 const& direction, double* k);

public:
    virtual bool is_analytic() const;
    virtual bool is_quadric() const;
    virtual bool is_ruled() const;
    virtual bool is_pipe(double* radius) const;
    virtual bool is_pipelike() const;
    virtual bool identical_surface(VZ_surface* other);
    virtual bool parameter_property(parameter_property_type* u_type, double* u_low, double* u_high,
                                    double* u_period, parameter_property_type* v_type, double* v_low,
                                    double* v_high, double* v_period, int* singular_ends);
    virtual double uparam_scale();
    virtual double vparam_scale();
    virtual bool discontinuities_u(int flag, int* count, double** values);
    virtual bool discontinuities_v(int flag, int* count, double** values);
    virtual bool mid_svec(VZ_svec* out, bool off_centre);
    // Position and derivatives at (u, v): derivs receives pu, pv, puu, puv,
    // pvv, puuu, puuv, puvv, pvvv up to the order asked; n_got the order
    // reached.
    virtual bool evaluate(double u, double v, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs);
    virtual bool parameters_of_point(VZ_vec3 const& point, double* u, double* v);
    virtual bool is_swept(VZ_vec3* direction, bool* planar);
    virtual bool is_spun(VZ_ray3* axis);
    virtual bool is_helical_sweep(VZ_ray3* axis, VZ_answer& answer);
    virtual bool is_in_silhouette(VZ_view* view);
    virtual silhouette_plane_result silhouette_plane(VZ_view* view, VZ_pla3* plane);
    virtual bool invariant_under_transform(V6N_geometric_transform* t);
    virtual bool ray_on_surface(VZ_ray3* ray, VZ_svec* point);
    virtual bool rayfire(VZ_ray3 const& ray, VZ_svec_stack* hits, bool flag);
    virtual bool projected_vec(VZ_vec3 const& point, VZ_svec* out, VZ_svec* start, VZ_tile_stack const* tiles,
                               bool flag1, bool flag2, double value, bool* flag);
    virtual double distance_to_quadric(VZ_vec3 const& point, VZ_vec3* gradient);
    virtual bool is_G2();
    virtual int apices(VZ_svec* const out, int* const codes);
    virtual int apices(VZ_vec3* out);
    virtual VZ_answer is_singular();
    virtual bool point_on_apex(VZ_vec3 const& point);
    virtual void lock_surface_for_bispan();
    virtual void release_surface_for_bispan();

    // The face the surface belongs to, or null.
    V6N_face* face() const { return face_; }
    void set_face(V6N_face* f) { face_ = f; }
    V6N_AG* get_ap() const;
    VZ_transform3* my_transform() const;
    VZ_box3* my_box() const;
    // True when the surface's placement reverses orientation.
    bool reflected() const;

    // Complexity rank of the kind: 1 plane ... 9 rolling-ball, 10 others.
    int complexity() const;
    bool periodic_in_u(double* period);
    bool periodic_in_v(double* period);
    // Whether this surface and `other` coincide, touch along a curve or
    // neither at `point`, for pairs of analytic kinds; this_flag receives the
    // flag of this surface and other_flag that of `other`, neither written
    // when undiagnosed.
    VZ_intersection_type diagnose_tangent_intersection(bool* this_flag, bool* other_flag, VZ_vec3 const& point,
                                                       VZ_surface* other);
    // The points where a circle meets the surface (room for four, with a
    // touching flag each): their number, or -1 when the circle lies on it.
    VZ_intersection_count intersect_circle(VZ_vec3* const points, bool* const touching, VZ_cir3& circle);

private:
    V6N_face* face_ = nullptr;
};

// Bits of `singular_ends`: parameter ends at which an iso-parameter line
// collapses into one point.
constexpr int VZ_SINGULAR_U_LOW = 1;
constexpr int VZ_SINGULAR_U_HIGH = 2;
constexpr int VZ_SINGULAR_V_LOW = 4;
constexpr int VZ_SINGULAR_V_HIGH = 8;

#endif
