#ifndef V6N_GEOMETRY_CURVES_SURFCURVE_H
#define V6N_GEOMETRY_CURVES_SURFCURVE_H

// Curves that lie on a surface and are known by their parameters on it: a
// marched track that remembers its host surface. The kinds:
// - VZ_uvisopar: an iso-parameter line (one parameter held at a value);
// - VZ_uvspline: a cubic Hermite spline in the parameter plane through
//   knots with (u, v) and (du/dt, dv/dt), mapped onto the surface; the
//   knot parameters are those of the track's march steps;
// - VZ_uvgencurve: an edge whose parameter-plane curve the host supplies;
// - VZ_generic_surfcurve: an edge whose space curve the host supplies as a
//   generic curve on its face.
// They evaluate through the surface, report their parameter ranges, turn
// curve points into surface points, and refine the track's chord test on
// B-spline host surfaces at the surface's knots.

#include "v6n/geometry/curves/track.h"
#include "v6n/geometry/points/svec.h"
#include "v6n_export.h"

class V6N_API VZ_surfcurve : public VZ_track {
public:
    explicit VZ_surfcurve(VZ_surface* surface);

    ~VZ_surfcurve() override;
    VZ_geometry_type identify() const override;
    bool am_i_a(VZ_geometry_type type) const override;
    VZ_answer coincident(VZ_geometry* other) override;
    VZ_surface* surface() const override;
    // Moves the curve onto another surface (a replica face's), keeping its
    // parameters.
    void set_surface(VZ_surface* surface) { surface_ = surface; }

private:
    bool can_cache_sinx() override;

public:
    bool check_chord_interior(double& t_fail, double t0, double t1, VZ_vec3 tangent0, VZ_vec3 tangent1,
                              bool in_view, VZ_view* view, double angle) override;
    double param_scale() override;
    VZ_track* replicate_curve(VZ_transform3* t) override;
    bool set_track_discontinuity_info(VZ_cvec* start, VZ_cvec* end) override;

    double scale() const { return scale_; }

protected:
    // The chord test at the host surface's knots that lie in `span` of one
    // surface parameter, the curve's parameter mapped linearly from
    // [span_low, span_high] onto [t0, t1] (identical spans for an
    // iso-parameter line).
    bool check_chord_at_knots(double& t_fail, double t0, double t1, double span_low, double span_high, int count,
                              const double* knots, VZ_vec3 const& tangent0, VZ_vec3 const& tangent1, double angle);

    VZ_surface* surface_;
    double scale_ = 1.0;
};

class V6N_API VZ_uvisopar : public VZ_surfcurve {
public:
    VZ_uvisopar(VZ_surface* surface, VZ_isopar const& isopar);
    // Copies surface, scale, type and value, not the march.
    VZ_uvisopar(const VZ_uvisopar& other);

    ~VZ_uvisopar() override;
    VZ_geometry_type identify() const override;
    bool am_i_a(VZ_geometry_type type) const override;
    bool parameter_property(parameter_property_type* type, double* low, double* high, double* period) override;
    bool evaluate(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs, bool flag) override;
    bool svec_from_cvec(VZ_cvec* point, VZ_surface* surface, VZ_svec* out) override;
    bool check_chord_interior(double& t_fail, double t0, double t1, VZ_vec3 tangent0, VZ_vec3 tangent1,
                              bool in_view, VZ_view* view, double angle) override;
    VZ_track* replicate_curve(VZ_transform3* t) override;

    VZ_isopar::type type;
    double value;
};

class V6N_API VZ_uvspline : public VZ_surfcurve {
public:
    // count knots at parameters t with (u, v) and (du/dt, dv/dt), marched
    // into the track's cache under the given chordal error.
    VZ_uvspline(VZ_surface* surface, int count, double const* t, double const* u, double const* v,
                double const* du, double const* dv, double chordal_error, V6N_edge* edge);
    // Copies surface, scale and the knots of the source's march, not the
    // march.
    VZ_uvspline(const VZ_uvspline& other);

    ~VZ_uvspline() override;
    VZ_geometry_type identify() const override;
    bool am_i_a(VZ_geometry_type type) const override;
    VZ_transform3* my_transform() const override;
    bool parameter_property(parameter_property_type* type, double* low, double* high, double* period) override;
    bool evaluate(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs, bool flag) override;
    bool svec_from_cvec(VZ_cvec* point, VZ_surface* surface, VZ_svec* out) override;
    VZ_track* replicate_curve(VZ_transform3* t) override;

    // The surface parameters and their first two derivatives at t on the
    // segment from knot i (at t0) to knot i + 1 (at t1).
    void segment_parameters(int i, double t0, double t1, double t, double uv[3][2]) const;

    double* u_values = nullptr;
    double* v_values = nullptr;
    double* u_derivs = nullptr;
    double* v_derivs = nullptr;

private:
    // Evaluates the segment from knot i (at t0) to knot i + 1 (at t1).
    bool evaluate_segment(int i, double t0, double t1, double t, int order, int* n_got, VZ_vec3* point,
                          VZ_vec3* derivs);
    bool copy_knots(int count, double const* u, double const* v, double const* du, double const* dv);
    void free_knots();
};

// The host kinds: an edge whose curve on its face the host supplies.
class V6N_API VZ_uvgencurve : public VZ_surfcurve {
public:
    VZ_uvgencurve(VZ_surface* surface, V6N_edge* edge);

    ~VZ_uvgencurve() override;
    VZ_geometry_type identify() const override;
    bool am_i_a(VZ_geometry_type type) const override;
    bool parameter_property(parameter_property_type* type, double* low, double* high, double* period) override;
    bool evaluate(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs, bool flag) override;
    bool svec_from_cvec(VZ_cvec* point, VZ_surface* surface, VZ_svec* out) override;
    VZ_track* replicate_curve(VZ_transform3* t) override;

    // The host's (u, v) and their derivatives up to `order` at t, through
    // the face-edge uv-curve callback; the achieved order in n_got.
    bool host_uv(double t, int order, int* n_got, double uv[3][2]);
    // The point of the curve: the host's (u, v) mapped onto the surface.
    bool evaluate_host(double t, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs);
    // Asks the host (or the edge's own curve) for the parameter range.
    bool find_parameter_property();

    int range_type = 6;
    double range_low = 0.0;
    double range_high = 0.0;
};

class V6N_API VZ_generic_surfcurve : public VZ_surfcurve {
public:
    VZ_generic_surfcurve(VZ_surface* surface, V6N_edge* edge);

    ~VZ_generic_surfcurve() override;
    VZ_geometry_type identify() const override;
    bool am_i_a(VZ_geometry_type type) const override;
    bool parameter_property(parameter_property_type* type, double* low, double* high, double* period) override;
    bool evaluate(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs, bool flag) override;
    bool svec_from_cvec(VZ_cvec* point, VZ_surface* surface, VZ_svec* out) override;
    VZ_track* replicate_curve(VZ_transform3* t) override;

    bool find_parameter_property();

    int range_type = 6;
    double range_low = 0.0;
    double range_high = 0.0;
};

#endif
