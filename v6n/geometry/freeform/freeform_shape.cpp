// The shape record of a free-form surface: what the host says, or other
// code found, about the surface being an extrusion, a plane, a surface of
// revolution or a pipe.

#include "v6n/core/frustum_manager.h"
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
