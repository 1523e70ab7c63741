#ifndef V6N_GEOMETRY_FREEFORM_FREEFORM_SURFACE_H
#define V6N_GEOMETRY_FREEFORM_FREEFORM_SURFACE_H

// The base of the free-form surfaces (B-spline and host surfaces). They use
// the surface base's generic bodies wherever they do not override them.
// Here: their kind and the discontinuity (knot) parameters they store in
// each parameter direction.

#include "v6n/geometry/curves/geometry.h"
#include "v6n_export.h"

class V6N_API VZ_freeform_surface : public VZ_surface {
public:
    VZ_freeform_surface(V6N_AG* host_object, VZ_world* world);

    ~VZ_freeform_surface() override;
    VZ_geometry_type identify() const override;
    bool am_i_a(VZ_geometry_type type) const override;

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

private:
    int u_count_ = 0;
    double* u_discontinuities_ = nullptr;
    int v_count_ = 0;
    double* v_discontinuities_ = nullptr;
};

#endif
