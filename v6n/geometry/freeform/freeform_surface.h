#ifndef V6N_GEOMETRY_FREEFORM_FREEFORM_SURFACE_H
#define V6N_GEOMETRY_FREEFORM_FREEFORM_SURFACE_H

// The base of the free-form surfaces (B-spline and host surfaces), whose
// geometry the host evaluates: their parameter ranges, periodicity and
// collapsed ends are read from the host once and cached; points with
// derivatives and the parameters of a point are asked of the host. They keep
// the discontinuity (knot) parameters of each direction, and use the surface
// base's generic bodies wherever they do not override them. VZ_gensurface is
// the generic kind, the surface of a generic face.

#include "v6n/core/mutex.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n_export.h"

class V6N_API VZ_freeform_surface : public VZ_surface {
public:
    // The parameter kind while the host has not been asked.
    static constexpr int not_cached = 6;
    // How smooth the host says the surface is: 0 not asked, 1 the host
    // could not say, 2 the host answered 0, 3 it answered 1, 4 any other
    // answer (curvature continuous).
    enum geometric_continuity_type : int {
        continuity_not_asked = 0,
        continuity_unknown = 1,
        continuity_host_0 = 2,
        continuity_host_1 = 3,
        continuity_G2 = 4
    };

    VZ_freeform_surface(V6N_AG* host_object, VZ_world* world);

    ~VZ_freeform_surface() override;
    VZ_geometry_type identify() const override;
    bool am_i_a(VZ_geometry_type type) const override;
    bool parameter_property(parameter_property_type* u_type, double* u_low, double* u_high, double* u_period,
                            parameter_property_type* v_type, double* v_low, double* v_high, double* v_period,
                            int* singular_ends) override;
    bool evaluate(double u, double v, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs) override;
    bool parameters_of_point(VZ_vec3 const& point, double* u, double* v) override;
    bool is_swept(VZ_vec3* direction, bool* planar) override;
    // Curvature continuous: the continuity is 4 (asked of the host once).
    bool is_G2() override;
    void lock_surface_for_bispan() override;
    void release_surface_for_bispan() override;

    // Virtual operations that the free-form surface adds.
    // A copy of the surface for another host object; null when memory runs
    // out.
    virtual VZ_freeform_surface* replicate_for(V6N_AG* host_object) const;
    // Reads the surface's data from the host again.
    virtual void set_data();
    // Asks the host how smooth the surface is; stores and returns the
    // answer.
    virtual geometric_continuity_type set_geometric_continuity();

    geometric_continuity_type continuity() const { return continuity_; }
    // For callers that search near points on the surface.
    void nearpoint_finder_lock() { nearpoint_finder_mutex_.lock(); }
    void nearpoint_finder_release() { nearpoint_finder_mutex_.unlock(); }

    // The host object; the face's when the surface has one.
    V6N_AG* host_object() const;
    // Reads and caches the host's parameter property; false when the host
    // cannot answer.
    bool cache_parameter_property();
    // Whether u (v) is periodic, with the start of its range and its
    // period when it is; false when the parameter property cannot be read
    // (outputs untouched). A parameter that is not periodic leaves start and
    // period untouched.
    bool check_u_periodic(bool* periodic, double* start, double* period);
    bool check_v_periodic(bool* periodic, double* start, double* period);
    // The face's parameter range as the host gives it.
    bool face_parameter_range_from_frustum(double* u_low, double* u_high, double* v_low, double* v_high);

    // Replaces the stored discontinuity parameters of one direction (in
    // ascending order); false when memory runs out.
    bool set_discontinuities(bool u_direction, int count, const double* values);

    // The stored discontinuity parameters k of a free-form surface in one
    // direction with a - margin < k < b + margin (a and b taken in
    // increasing order; a negative margin keeps only knots lying more than
    // |margin| inside), in their stored order, in a new counted core-memory
    // array written to out when out is given. 0, writing nothing, when
    // |a - b| is below resnor, when there is none or when the surface is
    // not free-form.
    static int discontinuities_in_range(VZ_surface* surface, double** out, double a, double b, double margin,
                                        bool u_direction);

    // ---- Shape records ----------------------------------------------------
    // The host's answers, asked every time and kept nowhere: whether the
    // surface is an extrusion or a plane (its direction, planar), or a
    // surface of revolution (its axis), in world space. 0 yes (outputs
    // written), 1 no, 2 unknown (the call failed or is not registered).
    VZ_answer is_swept_frustum(VZ_vec3* direction, bool* planar);
    VZ_answer is_spun_frustum(VZ_ray3* axis);
    // Record what other code found out about the surface's shape, stored as
    // given (in the surface's own frame).
    void set_is_swept(bool swept, bool planar, VZ_vec3* direction);
    void set_is_spun(bool spun, VZ_ray3* axis);
    void set_is_pipe(bool pipe, double radius, bool planar_pipe, const VZ_ray3& spine, bool spine_along_u);
    // Which parameter runs along the sweep: 0 not swept (or unknown), 1 u,
    // 2 v, 3 planar. With a point (and 1 or 2) also the sweep parameter of
    // the point, measured along the surface's edge at the start of the
    // other parameter.
    int swept_parameter_value(double* parameter, const VZ_vec3* point);
    // The recorded shape: a property's answer is 2 while nothing was recorded.
    VZ_answer recorded_swept() const { return shape_answer(shape_swept); }
    VZ_answer recorded_planar() const { return shape_answer(shape_planar); }
    VZ_answer recorded_spun() const { return shape_answer(shape_spun); }
    VZ_answer recorded_pipe() const { return shape_answer(shape_pipe); }
    VZ_answer recorded_planar_pipe() const { return shape_answer(shape_planar_pipe); }
    // The recorded axis (a sweep direction, a spin axis or a pipe's spine),
    // the pipe's radius and which parameter runs along the spine (0 u, 1 v,
    // 2 not known).
    const VZ_vec3& shape_axis_point() const { return shape_axis_point_; }
    const VZ_vec3& shape_axis_direction() const { return shape_axis_direction_; }
    double shape_radius() const { return shape_radius_; }
    int shape_spine_along_u() const { return shape_spine_along_u_; }

    // The shape flags one by one: set_ records a yes, set_not_ a no,
    // reset_ forgets the shape, known_if_ tells whether it was recorded and
    // the shape's own name reads the recorded answer.
    void set_swept() { set_shape(shape_swept, true); }
    void set_not_swept() { set_shape(shape_swept, false); }
    void reset_swept() { reset_shape(shape_swept); }
    bool known_if_swept() const { return shape_known(shape_swept); }
    bool swept() const { return shape_value(shape_swept); }
    void set_planar() { set_shape(shape_planar, true); }
    void set_not_planar() { set_shape(shape_planar, false); }
    void reset_planar() { reset_shape(shape_planar); }
    bool known_if_planar() const { return shape_known(shape_planar); }
    bool planar() const { return shape_value(shape_planar); }
    void set_spun() { set_shape(shape_spun, true); }
    void set_not_spun() { set_shape(shape_spun, false); }
    void reset_spun() { reset_shape(shape_spun); }
    bool known_if_spun() const { return shape_known(shape_spun); }
    bool spun() const { return shape_value(shape_spun); }
    void set_pipe() { set_shape(shape_pipe, true); }
    void set_not_pipe() { set_shape(shape_pipe, false); }
    void reset_pipe() { reset_shape(shape_pipe); }
    bool known_if_pipe() const { return shape_known(shape_pipe); }
    bool pipe() const { return shape_value(shape_pipe); }
    void set_planar_pipe() { set_shape(shape_planar_pipe, true); }
    void set_not_planar_pipe() { set_shape(shape_planar_pipe, false); }
    void reset_planar_pipe() { reset_shape(shape_planar_pipe); }
    bool known_if_planar_pipe() const { return shape_known(shape_planar_pipe); }
    bool planar_pipe() const { return shape_value(shape_planar_pipe); }
    void set_pipelike() { set_shape(shape_pipelike, true); }
    void set_not_pipelike() { set_shape(shape_pipelike, false); }
    void reset_pipelike() { reset_shape(shape_pipelike); }
    bool known_if_pipelike() const { return shape_known(shape_pipelike); }
    bool pipelike() const { return shape_value(shape_pipelike); }
    void set_rolling_ball() { set_shape(shape_rolling_ball, true); }
    void set_not_rolling_ball() { set_shape(shape_rolling_ball, false); }
    void reset_rolling_ball() { reset_shape(shape_rolling_ball); }
    bool known_if_rolling_ball() const { return shape_known(shape_rolling_ball); }
    bool rolling_ball() const { return shape_value(shape_rolling_ball); }
    void set_elliptical_cylinder() { set_shape(shape_elliptical_cylinder, true); }
    void set_not_elliptical_cylinder() { set_shape(shape_elliptical_cylinder, false); }
    void reset_elliptical_cylinder() { reset_shape(shape_elliptical_cylinder); }
    bool known_if_elliptical_cylinder() const { return shape_known(shape_elliptical_cylinder); }
    bool elliptical_cylinder() const { return shape_value(shape_elliptical_cylinder); }
    void set_helical_sweep() { set_shape(shape_helical_sweep, true); }
    void set_not_helical_sweep() { set_shape(shape_helical_sweep, false); }
    void reset_helical_sweep() { reset_shape(shape_helical_sweep); }
    bool known_if_helical_sweep() const { return shape_known(shape_helical_sweep); }
    bool helical_sweep() const { return shape_value(shape_helical_sweep); }
    void set_continuous_u() { shape_flags_ |= continuous_u_bit; }
    void reset_continuous_u() { shape_flags_ &= ~continuous_u_bit; }
    bool continuous_u() const { return (shape_flags_ & continuous_u_bit) != 0; }
    void set_continuous_v() { shape_flags_ |= continuous_v_bit; }
    void reset_continuous_v() { shape_flags_ &= ~continuous_v_bit; }
    bool continuous_v() const { return (shape_flags_ & continuous_v_bit) != 0; }
    // Forgets every shape and continuity answer.
    void reset_all_flags() { shape_flags_ = 0; }
    // The whole flag word.
    unsigned shape_flags() const { return shape_flags_; }

protected:
    // The shapes of the record: two bits each (known, value).
    // Each value is the shape's known bit; its answer bit is the next one.
    enum shape : int { shape_swept = 0, shape_planar = 2, shape_spun = 4, shape_pipe = 6, shape_planar_pipe = 8,
                       shape_pipelike = 10, shape_rolling_ball = 12, shape_elliptical_cylinder = 16,
                       shape_helical_sweep = 18 };
    // The continuity answers have no known bit.
    static constexpr unsigned continuous_u_bit = 1u << 14;
    static constexpr unsigned continuous_v_bit = 1u << 15;
    VZ_answer shape_answer(shape s) const;
    void set_shape(shape s, bool value);
    void clear_shape_value(shape s);
    void reset_shape(shape s) { shape_flags_ &= ~((1u << s) | (2u << s)); }
    bool shape_known(shape s) const { return (shape_flags_ & (1u << s)) != 0; }
    bool shape_value(shape s) const { return (shape_flags_ & (2u << s)) != 0; }

    V6N_AG* host_;
    int u_kind_ = not_cached;
    int v_kind_ = not_cached;
    double u_start_ = 0.0;
    double u_end_ = 0.0;
    double v_start_ = 0.0;
    double v_end_ = 0.0;
    int degeneracy_ = 0;
    unsigned shape_flags_ = 0;
    VZ_vec3 shape_axis_point_;
    VZ_vec3 shape_axis_direction_;
    double shape_radius_ = 0.0;
    int shape_spine_along_u_ = 2;
    geometric_continuity_type continuity_ = continuity_not_asked;
    V6N_mutex bispan_mutex_;
    V6N_mutex simplification_mutex_;
    V6N_mutex nearpoint_finder_mutex_;
    int u_count_ = 0;
    double* u_discontinuities_ = nullptr;
    int v_count_ = 0;
    double* v_discontinuities_ = nullptr;
};

class V6N_API VZ_gensurface : public VZ_freeform_surface {
public:
    VZ_gensurface(V6N_AG* host_object, VZ_world* world);

    ~VZ_gensurface() override;
    VZ_geometry_type identify() const override;
    bool am_i_a(VZ_geometry_type type) const override;
    bool DBG_check() override;
    double uparam_scale() override;
    double vparam_scale() override;
    // Order above 2 fails; otherwise the host's point and derivatives.
    bool evaluate(double u, double v, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs) override;
    VZ_freeform_surface* replicate_for(V6N_AG* host_object) const override;

private:
    void compute_scales();

    double u_scale_ = -1.0;
    double v_scale_ = -1.0;
};

#endif
