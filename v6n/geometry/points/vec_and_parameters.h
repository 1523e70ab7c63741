#ifndef V6N_GEOMETRY_POINTS_VEC_AND_PARAMETERS_H
#define V6N_GEOMETRY_POINTS_VEC_AND_PARAMETERS_H

// A point together with whatever curve or surface parameters are known for
// it, so that a nearest-point or clearance result can be handed back as a
// curve point or a surface point without evaluating again when its
// parameters are known. A curve point has the first parameter only; a
// surface point is complete with both.

#include "v6n/model/vec3.h"
#include "v6n_export.h"

class V6N_primitive;
class VZ_cvec;
class VZ_svec;

class V6N_API VZ_vec_and_parameters {
public:
    VZ_vec_and_parameters() = default;
    explicit VZ_vec_and_parameters(const VZ_vec3& p) : position_(p) {}
    VZ_vec_and_parameters(const VZ_vec3& p, double u) : has_u_(true), u_(u), position_(p) {}

    void set_from(VZ_cvec const& point);
    void set_from(VZ_svec const& point);
    void set_from(VZ_vec3 const& point);
    // The point on the primitive's curve (an edge) or surface (a face),
    // parameterised there; the position alone for any other primitive.
    void set_from(V6N_primitive* primitive, VZ_vec3 const& point);

    // Sets the curve point: evaluated at the parameter when there is one,
    // else placed at the position and parameterised. The point's curve is
    // kept.
    void output_into(VZ_cvec* point) const;
    // Sets the surface point: at the parameters when both are known, else
    // at the position with its parameters worked out.
    void output_into(VZ_svec* point) const;

    void set_u(double u)
    {
        u_ = u;
        has_u_ = true;
    }
    void set_v(double v)
    {
        v_ = v;
        has_v_ = true;
    }
    double get_u() const { return u_; }
    double get_v() const { return v_; }
    bool u() const { return has_u_; }
    bool v() const { return has_v_; }
    bool u(double* out) const
    {
        if (has_u_)
            *out = u_;
        return has_u_;
    }
    bool v(double* out) const
    {
        if (has_v_)
            *out = v_;
        return has_v_;
    }
    void swap_u_and_v();

    const VZ_vec3& position() const { return position_; }
    void position(const VZ_vec3& p) { position_ = p; }

private:
    bool has_u_ = false;
    double u_ = -999.0;
    bool has_v_ = false;
    double v_ = -999.0;
    VZ_vec3 position_;
};

#endif
