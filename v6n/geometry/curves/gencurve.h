#ifndef V6N_GEOMETRY_CURVES_GENCURVE_H
#define V6N_GEOMETRY_CURVES_GENCURVE_H

// The curve of a generic edge: the host owns its geometry and the engine
// knows it only through the host's model-data callbacks for generic curves
// (its parameter range and whether it is periodic, and points with
// derivatives at a parameter). It marches the host curve into the track's
// cache and answers from the cache wherever it can, asking the host only
// where the cache cannot answer.

#include "v6n/geometry/curves/track.h"
#include "v6n_export.h"

class V6N_API VZ_gencurve : public VZ_track {
public:
    // The parameter type while the host has not been asked.
    static constexpr int type_not_asked = 6;

    VZ_gencurve(VZ_world* world, double low, double high);

    ~VZ_gencurve() override;
    VZ_geometry_type identify() const override;
    bool am_i_a(VZ_geometry_type type) const override;
    bool DBG_check() override;
    bool parameter_property(parameter_property_type* type, double* low, double* high, double* period) override;
    bool evaluate(double t, int n_derivs, int* n_got, VZ_vec3* point, VZ_vec3* derivs, bool flag) override;
    void set_data() override;
    double param_scale() override;
    VZ_track* replicate_curve(VZ_transform3* t) override;

    // Asks the host for the range, whether the curve is periodic or closed,
    // and the parameter scale; false when the host cannot answer.
    bool load_parameter_property();

    // 0 use the world's track interpolation setting; 2 linear and 3 cubic
    // interpolation between march points; negative: none.
    int interpolation_mode() const { return interpolation_mode_; }
    void set_interpolation_mode(int mode) { interpolation_mode_ = mode; }

    // The host's discontinuity parameters of the curve, in an array the
    // host owns and gets back through free_host_array; false when the host
    // cannot answer.
    bool host_discontinuities(int* count, double** parameters);
    void free_host_array(double* parameters);

private:
    int parameter_type_;
    double low_;
    double high_;
    double parameter_scale_;
    int interpolation_mode_;
};

#endif
