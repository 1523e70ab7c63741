#include <cmath>

#include "kln3/base/transform_3d.h"
#include "kln3/geometry/internal_geometry.h"

// How the solver's own geometries move with the transforms of the geometry
// that wraps them, and how their sizes take the size offsets: points by the
// whole transform, directions by its rotation, sizes by addition.

namespace {

KLN3_vec_3d moved(const KLN3_transform_3d* t, const KLN3_vec_3d& p)
{
    KLN3_vec_3d q = p;
    t->apply(&q);
    return q;
}

// A direction is replaced by direction assignment: its class numbers stay
// unless the rotated direction carries its own.
KLN3_dir_3d turned(const KLN3_transform_3d* t, const KLN3_dir_3d& d)
{
    KLN3_dir_3d e = d;
    t->apply_rotation(&e);
    return e;
}

// A circle moved: its centre by the transform, then its frame rotated.
KLN3_cir_3d moved(KLN3_g3_globals& g, const KLN3_transform_3d* t, const KLN3_cir_3d& c)
{
    KLN3_cir_3d out = c;
    out.set_centre(moved(t, c.centre()));
    out.rotate(g, t->rotation());
    return out;
}

}  // namespace

void KLN3_internal_point::concatenate_transform(const KLN3_transform_3d* t)
{
    if (t)
        m_point = moved(t, m_point);
}

void KLN3_internal_line::concatenate_transform(const KLN3_transform_3d* t)
{
    if (!t)
        return;
    const KLN3_vec_3d p = moved(t, m_ray.base_point());
    m_ray = KLN3_ray_3d(p, m_ray.direction());
    m_ray.set_direction(g3_globals(), turned(t, m_ray.direction()));
}

void KLN3_internal_plane::concatenate_transform(const KLN3_transform_3d* t)
{
    if (!t)
        return;
    const KLN3_vec_3d p = moved(t, m_plane.base_point());
    m_plane = KLN3_pla_3d(p, m_plane.direction());
    m_plane.set_direction(g3_globals(), turned(t, m_plane.direction()));
}

void KLN3_internal_circle::concatenate_transform(const KLN3_transform_3d* t)
{
    if (t)
        m_circle = moved(g3_globals(), t, m_circle);
}

void KLN3_internal_circle::concatenate_intf_offset(double d, int) { m_circle.set_radius(m_circle.radius() + d); }

void KLN3_internal_ellipse::concatenate_transform(const KLN3_transform_3d* t)
{
    if (!t)
        return;
    const KLN3_ray_3d axis(moved(t, m_ellipse.centre()), turned(t, m_ellipse.direction()));
    m_ellipse = KLN3_ell_3d(axis, turned(t, m_ellipse.major_axis_dir()), m_ellipse.major_radius(),
                            m_ellipse.minor_radius());
}

void KLN3_internal_ellipse::concatenate_intf_offset(double d, int which)
{
    const KLN3_ray_3d axis(m_ellipse.centre(), m_ellipse.direction());
    const double a = m_ellipse.major_radius() + (which == 0 ? d : 0.0);
    const double b = m_ellipse.minor_radius() + (which == 0 ? 0.0 : d);
    m_ellipse = KLN3_ell_3d(axis, m_ellipse.major_axis_dir(), a, b);
}

void KLN3_internal_cylinder::concatenate_transform(const KLN3_transform_3d* t)
{
    if (!t)
        return;
    const KLN3_dir_3d d = turned(t, m_cylinder.axis().direction());
    m_cylinder.set_base_point(moved(t, m_cylinder.axis().base_point()));
    m_cylinder.set_direction(g3_globals(), d);
}

void KLN3_internal_cylinder::concatenate_intf_offset(double d, int) { m_cylinder.set_radius(m_cylinder.radius() + d); }

void KLN3_internal_sphere::concatenate_transform(const KLN3_transform_3d* t)
{
    if (t)
        m_sphere.set_centre(moved(t, m_sphere.centre()));
}

void KLN3_internal_sphere::concatenate_intf_offset(double d, int) { m_sphere.set_radius(m_sphere.radius() + d); }

void KLN3_internal_torus::concatenate_transform(const KLN3_transform_3d* t)
{
    if (t)
        m_torus = KLN3_tor_3d(moved(g3_globals(), t, m_torus.cir_3d()), m_torus.minor_radius());
}

void KLN3_internal_torus::concatenate_intf_offset(double d, int which)
{
    if (which == 0) {
        KLN3_cir_3d spine = m_torus.cir_3d();
        spine.set_radius(spine.radius() + d);
        const double minor = m_torus.minor_radius();
        m_torus = KLN3_tor_3d(spine, minor);
        m_torus.set_minor_radius(minor);
    } else {
        m_torus.set_minor_radius(m_torus.minor_radius() + d);
    }
}

void KLN3_internal_cone::concatenate_transform(const KLN3_transform_3d* t)
{
    if (t)
        m_cone = KLN3_con_3d(moved(g3_globals(), t, m_cone.cir_3d()), m_cone.sin_half_angle(),
                             m_cone.cos_half_angle());
}

void KLN3_internal_cone::concatenate_intf_offset(double d, int)
{
    const double angle = m_cone.half_angle() + d;
    m_cone = KLN3_con_3d(m_cone.cir_3d(), std::sin(angle), std::cos(angle));
}

void KLN3_internal_parametric_curve::concatenate_transform(const KLN3_transform_3d* t)
{
    if (!t)
        return;
    m_set_point = moved(t, m_set_point);
    if (m_evaluated)
        m_eval_point = moved(t, m_eval_point);
}

void KLN3_internal_sweep::concatenate_transform(const KLN3_transform_3d* t)
{
    if (!t)
        return;
    m_set_direction = turned(t, m_set_direction);
    m_set_point = moved(t, m_set_point);
    if (m_evaluated)
        m_eval_point = moved(t, m_eval_point);
}

void KLN3_internal_parametric_surface::concatenate_transform(const KLN3_transform_3d* t)
{
    if (!t)
        return;
    m_set_point = moved(t, m_set_point);
    if (m_evaluated)
        m_eval_point = moved(t, m_eval_point);
    if (m_has_direction)
        m_direction = turned(t, m_direction);
}
