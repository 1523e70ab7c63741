#ifndef V6N_GEOMETRY_CURVES_UVSPLINE_H
#define V6N_GEOMETRY_CURVES_UVSPLINE_H

// A curve on a surface given in the surface's parameter plane: knots of
// (curve parameter, u, v, du/dt, dv/dt), between which u and v follow cubic
// Hermite interpolants. The curve is the surface's point at (u(t), v(t));
// the arcs that bridge gaps of tolerant faces and the tracks of tolerant
// edges on their faces are such curves.

#include "v6n/geometry/curves/track.h"
#include "v6n_export.h"

class V6N_API VZ_uvspline : public VZ_track {
public:
    // Copies the n knots (n at least 2, parameters increasing).
    VZ_uvspline(VZ_surface* surface, int n, const double* t, const double* u, const double* v, const double* du,
                const double* dv);
    // A copy on the same surface (set_surface may move it to another).
    VZ_uvspline(const VZ_uvspline& other);
    VZ_uvspline& operator=(const VZ_uvspline&) = delete;

    ~VZ_uvspline() override;
    VZ_geometry_type identify() const override;
    bool am_i_a(VZ_geometry_type type) const override;
    VZ_surface* surface() const override { return surface_; }
    bool parameter_property(parameter_property_type* type, double* low, double* high, double* period) override;
    bool evaluate(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs, bool flag) override;
    bool parameterise_cvec(VZ_cvec* point) override;
    bool parameterise_positioned_cvec(VZ_cvec* point) override;
    bool coincident_point(VZ_vec3 const& point, VZ_cvec* start, VZ_cvec* end, VZ_cvec* result) override;
    bool vec_in_seg(VZ_vec3 const& start, VZ_vec3 const& end, VZ_vec3 const& point) override;
    bool cvec_in_seg(VZ_cvec* start, VZ_cvec* end, VZ_cvec* point) override;
    bool svec_from_cvec(VZ_cvec* point, VZ_surface* surface, VZ_svec* out) override;
    VZ_track* replicate_curve(VZ_transform3* t) override;

    void set_surface(VZ_surface* surface) { surface_ = surface; }
    int knot_count() const { return n_; }
    // u and v at t, and their first and second derivatives.
    bool uv(double t, double* u, double* v, double* du, double* dv, double* ddu, double* ddv) const;

private:
    // The parameter of the curve's point nearest p and its squared distance.
    bool nearest(const VZ_vec3& p, double* t, double* distance_sq);

    VZ_surface* surface_;
    int n_;
    double* knots_;  // 5 per knot: t, u, v, du, dv
};

#endif
