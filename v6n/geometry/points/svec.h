#ifndef V6N_GEOMETRY_POINTS_SVEC_H
#define V6N_GEOMETRY_POINTS_SVEC_H

// A point on a surface: the surface, the position, the two surface
// parameters and, on demand, the partial derivatives up to third order.
// Whichever of position or parameters is known first, the other is computed
// only when asked for, and derivatives are evaluated only up to the order
// asked so far (always from the parameters). On top of that cache it gives
// the local differential geometry the engine needs: the unit normal, the
// cross product of the partials and a moving orthonormal frame with their
// derivatives, iso-parameter tangents, normal curvature and the curvature of
// an intersection curve; and the tolerance predicates of a surface point.
//
// The derivative array of order k holds (k + 2)(k + 1) / 2 - 1 vectors, in
// the order pu, pv, puu, puv, pvv, puuu, puuv, puvv, pvvv. The accessors
// fill the caches although they are const: one point is not evaluated from
// two threads at once.

#include "v6n/geometry/curves/geometry.h"
#include "v6n/model/typed_stacks.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_resolution;
class VZ_surface;
class VZ_world;

// An iso-parameter line: u runs with v held (type 1), or v runs with u held
// (type 0).
class V6N_API VZ_isopar {
public:
    enum type : int { VZ_ISOPAR_V_RUNS = 0, VZ_ISOPAR_U_RUNS = 1 };

    VZ_isopar() = default;
    VZ_isopar(type t, double held) : kind(t), value(held) {}

    type kind = VZ_ISOPAR_U_RUNS;
    double value = 0.0;
};

class V6N_API VZ_svec {
public:
    // The value of a coordinate or parameter not yet worked out.
    static constexpr double unknown = -999.0;

    VZ_svec();
    explicit VZ_svec(VZ_surface* surface);
    VZ_svec(VZ_surface* surface, VZ_vec3 const& p);
    VZ_svec(VZ_surface* surface, VZ_vec3 const& p, double u, double v);
    VZ_svec(VZ_surface* surface, double u, double v);
    VZ_svec(const VZ_svec& other);
    VZ_svec& operator=(const VZ_svec& other);

    virtual ~VZ_svec();
    virtual VZ_world* get_world() const;

    // Setters; none evaluates.
    void set(VZ_surface* surface, VZ_vec3 const& p);
    void set(VZ_surface* surface, VZ_vec3 const& p, double u, double v);
    void set(VZ_surface* surface, double u, double v);
    void set(VZ_surface* surface, VZ_vec3 const& p, int order, VZ_vec3 const* const derivs, double u, double v);
    // Replaces the position and keeps parameters and derivatives.
    void adjust_p(VZ_vec3 const& p);

    // Accessors (evaluating on demand).
    VZ_vec3 const& p() const;
    double u() const;
    double v() const;
    VZ_vec3 const& pu() const { return derivative(1, 0); }
    VZ_vec3 const& pv() const { return derivative(1, 1); }
    VZ_vec3 const& puu() const { return derivative(2, 2); }
    VZ_vec3 const& puv() const { return derivative(2, 3); }
    VZ_vec3 const& pvv() const { return derivative(2, 4); }
    VZ_vec3 const& puuu() const { return derivative(3, 5); }
    VZ_vec3 const& puuv() const { return derivative(3, 6); }
    VZ_vec3 const& puvv() const { return derivative(3, 7); }
    VZ_vec3 const& pvvv() const { return derivative(3, 8); }
    const VZ_resolution* get_res() const;

    VZ_surface* surface() const { return surface_; }
    void surface(VZ_surface* s) { surface_ = s; }
    bool uv_are_set() const { return params_known_; }
    bool point_known() const { return point_known_; }
    int deriv_order() const { return deriv_order_; }

    // Evaluation.
    bool prepare_derivs(int order);
    bool prepare_uv(bool tolerant, double tolerance);

    // Differential geometry: out receives the quantity and its derivatives
    // up to `order` (0, 1 or 2) in the order value; _u, _v; _uu, _uv, _vv.
    bool n(VZ_vec3* out, int order);
    bool puxpv(VZ_vec3* out, int order);
    bool x(VZ_vec3* out, int order);
    bool y(VZ_vec3* out, int order);
    // The unit tangent of the iso-parameter direction and its derivatives
    // with respect to the running parameter.
    bool t(VZ_vec3* out, VZ_isopar::type type, int order);
    bool pt(VZ_vec3* out, VZ_isopar::type type, int order);

    VZ_vec3 normal(bool* ok);
    bool normal(VZ_vec3* out);
    double normal_curvature(VZ_vec3 const& direction, bool* ok);
    bool intersection_tangent_and_curvature(VZ_vec3* tangent, VZ_vec3* curvature, VZ_svec* other);

    // Predicates and adjustments.
    bool coincident(VZ_svec const& other) const;
    bool coincident(VZ_vec3 const& point) const;
    bool in_valid_range();
    bool on_boundary(bool* near, bool* on_collapsed);
    bool snap();

    // Relaxation onto the point nearest a target: along an iso-parameter
    // line (the running parameter bounded by its range widened by 0.05 of
    // its length at each end when bounded), or over the surface (each
    // bounded parameter widened by 0.075 of its range, 0.5 with `widen`);
    // with `use_limit` a point within `limit` of the target is accepted.
    // at_bound, when given, tells whether the result lies at a bound. The
    // point keeps the final parameters; the answer is the relaxer's.
    bool relax(VZ_vec3 const& target, VZ_isopar const& isopar);
    bool relax(VZ_vec3 const& target, bool widen, bool use_limit, double limit, bool* at_bound);

private:
    VZ_vec3 const& derivative(int order, int index) const;
    void free_derivs();
    bool allocate_derivs(int order);
    void copy_from(const VZ_svec& other);

    VZ_surface* surface_;
    VZ_vec3 point_;
    double u_param_;
    double v_param_;
    VZ_vec3* derivs_;
    int deriv_order_;
    bool point_known_;
    bool params_known_;
};

#endif
