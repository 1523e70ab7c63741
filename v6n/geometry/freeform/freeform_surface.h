#ifndef V6N_GEOMETRY_FREEFORM_FREEFORM_SURFACE_H
#define V6N_GEOMETRY_FREEFORM_FREEFORM_SURFACE_H

// The base of the free-form surfaces (B-spline and host surfaces), whose
// geometry the host evaluates: their parameter ranges, periodicity and
// collapsed ends are read from the host once and cached; points with
// derivatives and the parameters of a point are asked of the host. They keep
// the discontinuity (knot) parameters of each direction, and use the surface
// base's generic bodies wherever they do not override them. VZ_gensurface is
// the generic kind, the surface of a generic face.

#include "v6n/geometry/curves/geometry.h"
#include "v6n_export.h"

class V6N_API VZ_freeform_surface : public VZ_surface {
public:
    // The parameter kind while the host has not been asked.
    static constexpr int not_cached = 6;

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

    // Virtual operations that the free-form surface adds.
    // A copy of the surface for another host object; null when memory runs
    // out.
    virtual VZ_freeform_surface* replicate_for(V6N_AG* host_object) const;
    // Reads the surface's data from the host again.
    virtual void set_data();

    // The host object; the face's when the surface has one.
    V6N_AG* host_object() const;
    // Reads and caches the host's parameter property; false when the host
    // cannot answer.
    bool cache_parameter_property();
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

protected:
    V6N_AG* host_;
    int u_kind_ = not_cached;
    int v_kind_ = not_cached;
    double u_start_ = 0.0;
    double u_end_ = 0.0;
    double v_start_ = 0.0;
    double v_end_ = 0.0;
    int degeneracy_ = 0;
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
