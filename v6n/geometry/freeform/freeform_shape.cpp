// The shape record of a free-form surface: what the host says, or other
// code found, about the surface being an extrusion, a plane, a surface of
// revolution or a pipe.

#include <cmath>

#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/freeform/freeform_surface.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/world.h"

namespace {

constexpr unsigned known_bit(int s)
{
    return 1u << s;
}
constexpr unsigned value_bit(int s)
{
    return 2u << s;
}

}  // namespace

VZ_answer VZ_freeform_surface::shape_answer(shape s) const
{
    if (!(shape_flags_ & known_bit(s)))
        return VZ_ANSWER_UNKNOWN;
    return (shape_flags_ & value_bit(s)) ? VZ_ANSWER_YES : VZ_ANSWER_NO;
}

void VZ_freeform_surface::set_shape(shape s, bool value)
{
    shape_flags_ |= known_bit(s);
    if (value)
        shape_flags_ |= value_bit(s);
    else
        shape_flags_ &= ~value_bit(s);
}

void VZ_freeform_surface::clear_shape_value(shape s)
{
    shape_flags_ &= ~value_bit(s);
}

VZ_answer VZ_freeform_surface::is_swept_frustum(VZ_vec3* direction, bool* planar)
{
    VZ_FVZ_manager* manager = world ? world->fvz_manager() : nullptr;
    if (!manager)
        return VZ_ANSWER_UNKNOWN;
    int swept = 0;
    int flat = 0;
    double d[3] = {0.0, 0.0, 0.0};
    if (manager->call_generic_surface_is_extruded(world->application(), host_object(), &swept, &flat, d) !=
        V6N_F_OUTCOME_OK)
        return VZ_ANSWER_UNKNOWN;
    if (!swept && !flat)
        return VZ_ANSWER_NO;
    VZ_vec3 v(d);
    const VZ_transform3* t = my_transform();
    if (placed_by(t))
        t->apply_rotation(&v, false);
    if (direction)
        *direction = v;
    if (planar)
        *planar = flat != 0;
    return VZ_ANSWER_YES;
}

VZ_answer VZ_freeform_surface::is_spun_frustum(VZ_ray3* axis)
{
    VZ_FVZ_manager* manager = world ? world->fvz_manager() : nullptr;
    if (!manager)
        return VZ_ANSWER_UNKNOWN;
    int spun = 0;
    double p[3] = {0.0, 0.0, 0.0};
    double d[3] = {0.0, 0.0, 0.0};
    if (manager->call_generic_surface_is_rotated(world->application(), host_object(), &spun, p, d) !=
        V6N_F_OUTCOME_OK)
        return VZ_ANSWER_UNKNOWN;
    if (!spun)
        return VZ_ANSWER_NO;
    VZ_vec3 point(p);
    VZ_vec3 direction(d);
    const VZ_transform3* t = my_transform();
    if (placed_by(t)) {
        t->apply(&point);
        t->apply_rotation(&direction, false);
    }
    if (axis)
        *axis = VZ_ray3(point, direction);
    return VZ_ANSWER_YES;
}

void VZ_freeform_surface::set_is_swept(bool swept, bool planar, VZ_vec3* direction)
{
    shape_flags_ |= known_bit(shape_swept);
    if (swept) {
        set_shape(shape_swept, true);
        set_shape(shape_spun, false);
        if (direction)
            shape_axis_direction_ = *direction;
    } else {
        clear_shape_value(shape_swept);
    }
    shape_flags_ |= known_bit(shape_planar);
    if (planar) {
        set_shape(shape_planar, true);
        if (direction)
            shape_axis_direction_ = *direction;
    } else {
        clear_shape_value(shape_planar);
    }
}

void VZ_freeform_surface::set_is_spun(bool spun, VZ_ray3* axis)
{
    shape_flags_ |= known_bit(shape_spun);
    if (spun) {
        set_shape(shape_spun, true);
        set_shape(shape_swept, false);
        set_shape(shape_planar, false);
        if (axis) {
            shape_axis_point_ = axis->point();
            shape_axis_direction_ = axis->direction();
        }
    } else {
        clear_shape_value(shape_spun);
    }
}

void VZ_freeform_surface::set_is_pipe(bool pipe, double radius, bool planar_pipe, const VZ_ray3& spine,
                                      bool spine_along_u)
{
    shape_flags_ |= known_bit(shape_pipe);
    if (pipe) {
        set_shape(shape_pipe, true);
        shape_spine_along_u_ = spine_along_u ? 0 : 1;
        set_shape(shape_swept, false);
        set_shape(shape_planar, false);
        set_shape(shape_spun, false);
        shape_radius_ = radius;
    } else {
        set_shape(shape_pipe, false);
        set_shape(shape_planar_pipe, false);
    }
    shape_flags_ |= known_bit(shape_planar_pipe);
    if (planar_pipe) {
        set_shape(shape_planar_pipe, true);
        set_shape(shape_helical_sweep, false);
        shape_axis_point_ = spine.point();
        shape_axis_direction_ = spine.direction();
    } else {
        clear_shape_value(shape_planar_pipe);
    }
}

bool VZ_freeform_surface::is_swept(VZ_vec3* direction, bool* planar)
{
    if (planar)
        *planar = false;
    const VZ_transform3* t = my_transform();
    const bool placed = placed_by(t);
    simplification_mutex_.lock();
    if (!(shape_flags_ & known_bit(shape_swept))) {
        VZ_vec3 d;
        bool flat = false;
        // The host is asked once; a failed call counts as no.
        if (is_swept_frustum(&d, &flat) == VZ_ANSWER_YES) {
            set_shape(shape_swept, true);
            set_shape(shape_spun, false);
            set_shape(shape_helical_sweep, false);
            set_shape(shape_planar, flat);
            // Kept in the surface's own frame.
            if (placed)
                t->apply_inverse_rotation(&d, false);
            shape_axis_direction_ = d;
        } else {
            set_shape(shape_swept, false);
            set_shape(shape_planar, false);
            simplification_mutex_.unlock();
            return false;
        }
    }
    const bool swept = shape_value(shape_swept);
    const bool flat = shape_value(shape_planar);
    simplification_mutex_.unlock();
    if (!swept && !flat)
        return false;
    if (planar)
        *planar = flat;
    if (direction) {
        *direction = shape_axis_direction_;
        if (placed)
            t->apply_rotation(direction, false);
    }
    return true;
}

int VZ_freeform_surface::swept_parameter_value(double* parameter, const VZ_vec3* point)
{
    VZ_vec3 direction;
    bool flat = false;
    if (!is_swept(&direction, &flat))
        return 0;
    if (flat)
        return 3;
    parameter_property_type ut;
    parameter_property_type vt;
    double ul = 0.0;
    double uh = 0.0;
    double up = 0.0;
    double vl = 0.0;
    double vh = 0.0;
    double vp = 0.0;
    int ends = 0;
    if (!parameter_property(&ut, &ul, &uh, &up, &vt, &vl, &vh, &vp, &ends))
        return 0;
    int along = 0;
    if (ut == VZ_PARAMETER_PERIODIC) {
        along = 2;
    } else if (vt == VZ_PARAMETER_PERIODIC) {
        along = 1;
    } else {
        VZ_vec3 p0;
        VZ_vec3 derivs[2];
        int got = 0;
        if (!evaluate(ul, vl, 1, &got, &p0, derivs) || got < 1)
            derivs[0] = derivs[1] = VZ_vec3();
        along = std::fabs(direction.dot(derivs[0])) > std::fabs(direction.dot(derivs[1])) ? 1 : 2;
    }
    if (point && parameter) {
        const double s0 = along == 1 ? ul : vl;
        const double s1 = along == 1 ? uh : vh;
        VZ_vec3 p0;
        VZ_vec3 p1;
        VZ_vec3 unused[2];
        int got = 0;
        const bool have0 = evaluate(ul, vl, 0, &got, &p0, unused);
        const bool have1 = along == 1 ? evaluate(uh, vl, 0, &got, &p1, unused) : evaluate(ul, vh, 0, &got, &p1, unused);
        const VZ_vec3 span = p1 - p0;
        const double span_sq = span.sq();
        const VZ_resolution* res = get_res();
        if (!have0 || !have1 || !res || !(span_sq > res->resabs_squared()))
            *parameter = s0;
        else
            *parameter = s0 + ((*point - p0).dot(span)) * (s1 - s0) / span_sq;
    }
    return along;
}
