#include "v6n/geometry/points/vec_and_parameters.h"

#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/hidden/cvec.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"

void VZ_vec_and_parameters::set_from(VZ_cvec const& point)
{
    position_ = point.pvec();
    has_u_ = point.t_is_set();
    if (has_u_)
        u_ = point.t();
    has_v_ = false;
}

void VZ_vec_and_parameters::set_from(VZ_svec const& point)
{
    position_ = point.p();
    has_u_ = point.uv_are_set();
    has_v_ = has_u_;
    if (has_u_) {
        u_ = point.u();
        v_ = point.v();
    }
}

void VZ_vec_and_parameters::set_from(VZ_vec3 const& point)
{
    position_ = point;
    has_u_ = false;
    has_v_ = false;
}

void VZ_vec_and_parameters::set_from(V6N_primitive* primitive, VZ_vec3 const& point)
{
    const bool edge = primitive && primitive->am_i_a(V6N_PRIMITIVE_TYPE_EDGE);
    const bool face = primitive && primitive->am_i_a(V6N_PRIMITIVE_TYPE_FACE);
    if (VZ_curve* curve = edge ? static_cast<V6N_edge*>(primitive)->curve() : nullptr) {
        // Parameterising may move the point onto the curve.
        VZ_cvec on_curve(curve, point);
        on_curve.prepare_t();
        set_from(on_curve);
        return;
    }
    if (VZ_surface* surface = face ? static_cast<V6N_face*>(primitive)->surface() : nullptr) {
        VZ_svec on_surface(surface, point);
        on_surface.prepare_uv(false, 0.0);
        set_from(on_surface);
        return;
    }
    set_from(point);
}

void VZ_vec_and_parameters::output_into(VZ_cvec* point) const
{
    VZ_curve* curve = point->curve();
    if (has_u_) {
        point->set(curve, u_, 0);
        return;
    }
    point->set(curve, position_);
    if (curve)
        curve->parameterise_cvec(point);
}

void VZ_vec_and_parameters::output_into(VZ_svec* point) const
{
    if (has_u_ && has_v_) {
        point->set(point->surface(), u_, v_);
        return;
    }
    point->set(point->surface(), position_);
    point->prepare_uv(false, 0.0);
}

void VZ_vec_and_parameters::swap_u_and_v()
{
    const double u = u_;
    const bool has_u = has_u_;
    u_ = v_;
    has_u_ = has_v_;
    v_ = u;
    has_v_ = has_u;
}
