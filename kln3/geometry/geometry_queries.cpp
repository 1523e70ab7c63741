// The typed queries of a geometry as the base answers them (from the
// internal geometry, else from the host where a host fallback exists, else a
// neutral value), the generic dispatchers over them, and the size setters
// that record offsets instead of changing the cache.

#include "kln3/geometry/geometry.h"

#include "kln3/api/base_frustum.h"
#include "kln3/base/cir_3d.h"
#include "kln3/base/con_3d.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/tor_3d.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/new_geo_3d.h"
#include "kln3/geometry/parameters.h"
#include "kln3/place/geo_3d.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/internal_geometry.h"
#include "kln3/geometry/temp_apply_transforms.h"

#include <cmath>

namespace {

template <class T>
const T* as(KLN3_internal_geometry* g)
{
    return dynamic_cast<const T*>(g);
}

// While the rigid-to-fixed jiggled solution is computed under switch 3,
// curves and surfaces are evaluated under switch 1; the switch in force
// before is restored when the scope ends.
class rigid_jiggle_switch {
public:
    explicit rigid_jiggle_switch(KLN3_g3_globals& g) : m_saved(g, false)
    {
        if (g.g3_unshared() && g.g3_unshared()->in_rigid_jiggle &&
            KLN3_transform_switch(g) == KLN3_AT_JIGGLED_DIMENSIONS)
            KLN3_set_transform_switch(g, KLN3_AT_NORMAL);
    }

private:
    KLN3_temp_apply_transforms m_saved;
};

}  // namespace

// The current transform and offsets.

KLN3_vec_3d KLN3_geometry::transformed(const KLN3_vec_3d& p) const
{
    KLN3_vec_3d q = p;
    apply_transform_to(&q);
    return q;
}

KLN3_dir_3d KLN3_geometry::transformed(const KLN3_dir_3d& d, bool tag) const
{
    KLN3_dir_3d r = d;
    apply_transform_rotation_to(&r);
    return tag ? tagged(r) : r;
}

KLN3_dir_3d KLN3_geometry::tagged(const KLN3_dir_3d& d) const
{
    return KLN3_dir_3d(d, parallel_class(), direction_class());
}

double KLN3_geometry::with_offset(double size, int i) const
{
    apply_intf_offset_to(&size, i);
    return size;
}

void KLN3_geometry::apply_transform_to(KLN3_vec_3d* p) const
{
    if (const KLN3_transform_3d* t = transform())
        t->apply(p);
}

void KLN3_geometry::apply_transform_to(Orvane::kln3::utility::v1::vector<KLN3_vec_3d, 16>* points) const
{
    if (const KLN3_transform_3d* t = transform())
        t->apply(points);
}

void KLN3_geometry::apply_transform_rotation_to(KLN3_vec_3d* v) const
{
    if (const KLN3_transform_3d* t = transform())
        *v = t->rotation() * *v;
}

void KLN3_geometry::apply_transform_rotation_to(KLN3_dir_3d* d) const
{
    if (const KLN3_transform_3d* t = transform())
        t->apply_rotation(d);
}

void KLN3_geometry::apply_transforms(KLN3_vec_3d* p, KLN3_vec_3d* v1, KLN3_vec_3d* v2, KLN3_vec_3d* v3,
                                     KLN3_vec_3d* v4, KLN3_vec_3d* v5) const
{
    if (!transform())
        return;
    if (p)
        apply_transform_to(p);
    for (KLN3_vec_3d* v : {v1, v2, v3, v4, v5})
        if (v)
            apply_transform_rotation_to(v);
}

void KLN3_geometry::apply_intf_offset_to(double* value, int i) const
{
    if (const double* o = intf_offset(i))
        *value += *o;
}

// Point, line, plane, cylinder, sphere, pattern.

KLN3_vec_3d KLN3_geometry::point_value()
{
    KLN3_vec_3d p(0.0, 0.0, 0.0);
    if (const auto* i = as<KLN3_internal_point>(m_internal))
        p = i->point();
    else if (!m_internal && m_external && m_frustum)
        m_frustum->point_data(&p, m_external);
    return transformed(p);
}

KLN3_vec_3d KLN3_geometry::line_base_point()
{
    KLN3_vec_3d p;
    if (const auto* i = as<KLN3_internal_line>(m_internal)) {
        p = i->line_point();
    } else if (!m_internal && m_external && m_frustum) {
        KLN3_ray_3d r(p, KLN3_dir_3d());
        m_frustum->line_data(&r, m_external);
        p = r.base_point();
    }
    return transformed(p);
}

KLN3_dir_3d KLN3_geometry::line_direction()
{
    KLN3_dir_3d d;
    if (const auto* i = as<KLN3_internal_line>(m_internal)) {
        d = i->line_direction();
    } else if (!m_internal && m_external && m_frustum) {
        KLN3_ray_3d r(KLN3_vec_3d(), d);
        m_frustum->line_data(&r, m_external);
        d = r.direction();
    }
    return transformed(d, true);
}

KLN3_vec_3d KLN3_geometry::plane_base_point()
{
    KLN3_vec_3d p;
    if (const auto* i = as<KLN3_internal_plane>(m_internal))
        p = i->plane_point();
    else if (const auto* s = as<KLN3_internal_sphere>(m_internal))
        p = s->sphere_center();
    return transformed(p);
}

KLN3_dir_3d KLN3_geometry::plane_normal()
{
    KLN3_dir_3d d;
    if (const auto* i = as<KLN3_internal_plane>(m_internal))
        d = i->plane_normal();
    return transformed(d, true);
}

KLN3_vec_3d KLN3_geometry::cylinder_centre()
{
    KLN3_vec_3d p;
    if (const auto* i = as<KLN3_internal_cylinder>(m_internal))
        p = i->cylinder_center();
    return transformed(p);
}

KLN3_dir_3d KLN3_geometry::cylinder_axis_dir()
{
    KLN3_dir_3d d;
    if (const auto* i = as<KLN3_internal_cylinder>(m_internal))
        d = i->cylinder_axis();
    return transformed(d, true);
}

double KLN3_geometry::cylinder_radius()
{
    if (const auto* i = as<KLN3_internal_cylinder>(m_internal))
        return with_offset(i->cylinder_radius(), 0);
    return 0.0;
}

// The sphere's centre is read by the same body as a plane's base point.
KLN3_vec_3d KLN3_geometry::sphere_centre() { return KLN3_geometry::plane_base_point(); }

double KLN3_geometry::sphere_radius()
{
    if (const auto* i = as<KLN3_internal_sphere>(m_internal))
        return with_offset(i->sphere_radius(), 0);
    return 0.0;
}

// No internal pattern keeps a base point, direction or start value of its
// own: the base answers undefined values transformed, and a start value 0.
KLN3_vec_3d KLN3_geometry::pattern_base_point() { return transformed(KLN3_vec_3d()); }

KLN3_dir_3d KLN3_geometry::pattern_direction() { return transformed(KLN3_dir_3d(), true); }

double KLN3_geometry::initial_pattern_value() { return 0.0; }

double KLN3_geometry::pattern_value() { return with_offset(initial_pattern_value(), 0); }

// Circle, ellipse.

KLN3_vec_3d KLN3_geometry::circle_centre()
{
    KLN3_vec_3d p;
    if (const auto* c = as<KLN3_internal_circle>(m_internal))
        p = c->circle_center();
    else if (const auto* e = as<KLN3_internal_ellipse>(m_internal))
        p = e->centre();
    return transformed(p);
}

KLN3_dir_3d KLN3_geometry::circle_axis()
{
    KLN3_dir_3d d;
    if (const auto* c = as<KLN3_internal_circle>(m_internal))
        d = c->circle_axis();
    else if (const auto* e = as<KLN3_internal_ellipse>(m_internal))
        d = e->axis();
    return transformed(d, true);
}

double KLN3_geometry::circle_radius()
{
    if (const auto* c = as<KLN3_internal_circle>(m_internal))
        return with_offset(c->circle_radius(), 0);
    return 0.0;
}

KLN3_vec_3d KLN3_geometry::ellipse_centre() { return KLN3_geometry::circle_centre(); }

KLN3_dir_3d KLN3_geometry::ellipse_axis() { return KLN3_geometry::circle_axis(); }

double KLN3_geometry::ellipse_major_radius()
{
    double r = 0.0;
    if (const auto* e = as<KLN3_internal_ellipse>(m_internal))
        r = e->major_radius();
    return with_offset(r, 0);
}

double KLN3_geometry::ellipse_minor_radius()
{
    if (const auto* e = as<KLN3_internal_ellipse>(m_internal))
        return with_offset(e->minor_radius(), 1);
    return 0.0;
}

KLN3_dir_3d KLN3_geometry::major_axis_dir()
{
    KLN3_dir_3d d;
    if (const auto* e = as<KLN3_internal_ellipse>(m_internal))
        d = e->major_axis();
    return transformed(d, false);
}

KLN3_dir_3d KLN3_geometry::minor_axis_dir()
{
    const auto* e = as<KLN3_internal_ellipse>(m_internal);
    if (!e)
        return KLN3_dir_3d::y_dir();
    const KLN3_dir_3d a = e->axis();
    const KLN3_dir_3d m = e->major_axis();
    KLN3_dir_3d r;
    r = normal(g3_globals(), a * m);
    return transformed(r, false);
}

// Cone, torus.

KLN3_vec_3d KLN3_geometry::cone_centre()
{
    KLN3_vec_3d p(0.0, 0.0, 0.0);
    if (const auto* c = as<KLN3_internal_cone>(m_internal))
        p = c->cone_centre();
    return transformed(p);
}

// One body serves the cone's and the torus's axis.
KLN3_dir_3d KLN3_geometry::cone_axis_dir()
{
    KLN3_dir_3d d = KLN3_dir_3d::x_dir();
    if (const auto* c = as<KLN3_internal_cone>(m_internal))
        d = c->cone_axis_dir();
    else if (const auto* t = as<KLN3_internal_torus>(m_internal))
        d = t->torus_axis_dir();
    return transformed(d, true);
}

KLN3_dir_3d KLN3_geometry::torus_axis_dir() { return KLN3_geometry::cone_axis_dir(); }

double KLN3_geometry::cone_radius()
{
    if (const auto* c = as<KLN3_internal_cone>(m_internal))
        return c->cone_radius();
    return 0.0;
}

double KLN3_geometry::cone_half_angle()
{
    if (m_internal && m_internal->identify() == KLN3_GT_CONE)
        if (const auto* c = as<KLN3_internal_cone>(m_internal))
            return with_offset(c->cone_half_angle(), 0);
    return 0.0;
}

KLN3_vec_3d KLN3_geometry::cone_apex() { return KLN3_con_3d(this).apex(g3_globals()); }

KLN3_vec_3d KLN3_geometry::torus_centre()
{
    KLN3_vec_3d p;
    if (const auto* t = as<KLN3_internal_torus>(m_internal))
        p = t->torus_centre();
    return transformed(p);
}

double KLN3_geometry::torus_major_radius()
{
    double r = 0.0;
    if (const auto* t = as<KLN3_internal_torus>(m_internal))
        r = t->torus_major_radius();
    return with_offset(r, 0);
}

double KLN3_geometry::torus_minor_radius()
{
    double r = 0.0;
    if (const auto* t = as<KLN3_internal_torus>(m_internal))
        r = t->torus_minor_radius();
    return with_offset(r, 1);
}

// Swept, spun and parametric geometry.

KLN3_dir_3d KLN3_geometry::sweep_direction()
{
    KLN3_dir_3d d;
    if (!m_internal && m_external && m_frustum) {
        KLN3_parametric_type type = KLN3_PARAMETRIC_BOUNDED;
        double low = 0.0, high = 0.0;
        m_frustum->sweep_data(&type, &low, &high, &d, m_external);
    }
    return transformed(d, true);
}

KLN3_vec_3d KLN3_geometry::spin_centre()
{
    KLN3_vec_3d p;
    if (const auto* s = as<KLN3_internal_spin>(m_internal))
        p = s->spin_centre();
    return transformed(p);
}

KLN3_dir_3d KLN3_geometry::spin_direction()
{
    KLN3_dir_3d d;
    if (const auto* s = as<KLN3_internal_spin>(m_internal))
        d = s->spin_direction();
    return transformed(d, true);
}

KLN3_dir_3d KLN3_geometry::para_surface_direction() { return KLN3_geometry::spin_direction(); }

KLN3_vec_3d KLN3_geometry::spin_special_point(bool transformed_point)
{
    (void)transformed_point;
    return KLN3_vec_3d(0.0, 0.0, 0.0);
}

KLN3_dir_3d KLN3_geometry::pcurve_direction()
{
    KLN3_pla_3d plane{KLN3_vec_3d(), KLN3_dir_3d()};
    if (const auto* c = as<KLN3_internal_parametric_curve>(m_internal)) {
        c->curve_planar(&plane);
        return transformed(plane.direction(), false);
    }
    if (const auto* e = as<KLN3_internal_ellipse>(m_internal))
        return transformed(e->plane().direction(), false);
    return KLN3_dir_3d::x_dir();
}

KLN3_vec_3d KLN3_geometry::pcurve_plane_point()
{
    KLN3_pla_3d plane{KLN3_vec_3d(), KLN3_dir_3d()};
    if (const auto* c = as<KLN3_internal_parametric_curve>(m_internal)) {
        c->curve_planar(&plane);
        return transformed(plane.base_point());
    }
    if (const auto* e = as<KLN3_internal_ellipse>(m_internal))
        return transformed(e->plane().base_point());
    return KLN3_vec_3d(0.0, 0.0, 0.0);
}

KLN3_dir_3d KLN3_geometry::x_axis()
{
    KLN3_dir_3d d = KLN3_dir_3d::x_dir();
    if (m_type == KLN3_GT_CIRCLE) {
        if (const auto* c = as<KLN3_internal_circle>(m_internal))
            d = c->x_axis();
    } else if (m_type == KLN3_GT_TORUS) {
        if (const auto* t = as<KLN3_internal_torus>(m_internal))
            d = t->tor_3d().x_axis();
    } else if (m_type == KLN3_GT_CONE) {
        if (const auto* c = as<KLN3_internal_cone>(m_internal))
            d = c->con_3d().x_axis();
    }
    return transformed(d, false);
}

KLN3_dir_3d KLN3_geometry::y_axis()
{
    KLN3_dir_3d d = KLN3_dir_3d::y_dir();
    if (m_type == KLN3_GT_CIRCLE) {
        if (const auto* c = as<KLN3_internal_circle>(m_internal))
            d = c->y_axis();
    } else if (m_type == KLN3_GT_TORUS) {
        if (const auto* t = as<KLN3_internal_torus>(m_internal))
            d = t->tor_3d().y_axis();
    } else if (m_type == KLN3_GT_CONE) {
        if (const auto* c = as<KLN3_internal_cone>(m_internal))
            d = c->con_3d().y_axis();
    }
    return transformed(d, false);
}

// Generic dispatchers.

KLN3_vec_3d KLN3_geometry::value()
{
    switch (static_cast<int>(m_type)) {
    case KLN3_GT_POINT: return point_value();
    case KLN3_GT_LINE: return line_base_point();
    case KLN3_GT_CIRCLE: return circle_centre();
    case KLN3_GT_ELLIPSE: return ellipse_centre();
    case KLN3_GT_PLANE: return plane_base_point();
    case KLN3_GT_CYLINDER: return cylinder_centre();
    case KLN3_GT_SPHERE: return sphere_centre();
    case KLN3_GT_TORUS: return torus_centre();
    case KLN3_GT_CONE: return cone_centre();
    case KLN3_GT_SPIN_SURFACE: return spin_centre();
    case KLN3_GT_LINEAR_PATTERN:
    case KLN3_GT_CIRCULAR_PATTERN: return pattern_base_point();
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE: {
        if (m_type_bp & (KLN3_cache_bits::planar_curve | KLN3_cache_bits::marked_spline))
            return pcurve_plane_point();
        rigid_jiggle_switch scope(g3_globals());
        double low = 0.0, high = 0.0;
        parametric_limits(&low, &high);
        KLN3_vec_3d p;
        curve_evaluator(low, &p, nullptr, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY);
        return p;
    }
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE: {
        KLN3_temp_apply_transforms scope(g3_globals(), false);
        double low = 0.0, high = 0.0;
        parametric_limits(&low, &high);
        KLN3_vec_3d p;
        sweep_evaluator(low, &p, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY, false);
        return p;
    }
    case KLN3_GT_PARAMETRIC_SURFACE:
    case KLN3_GT_SPLINE_SURFACE: {
        rigid_jiggle_switch scope(g3_globals());
        KLN3_parametric_type ut = KLN3_PARAMETRIC_BOUNDED, vt = KLN3_PARAMETRIC_BOUNDED;
        double ul = 0.0, uh = 0.0, vl = 0.0, vh = 0.0;
        uv_limits(&ut, &ul, &uh, &vt, &vl, &vh);
        KLN3_vec_3d p;
        uv_evaluator(ul, vl, &p, nullptr, nullptr, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY,
                     KLN3_DS_NO_DISCONTINUITY, true, true);
        return p;
    }
    default: return KLN3_vec_3d::origin();
    }
}

KLN3_dir_3d KLN3_geometry::direction()
{
    switch (static_cast<int>(m_type)) {
    case KLN3_GT_LINE: return line_direction();
    case KLN3_GT_CIRCLE: return circle_axis();
    case KLN3_GT_ELLIPSE: return ellipse_axis();
    case KLN3_GT_PLANE: return plane_normal();
    case KLN3_GT_CYLINDER: return cylinder_axis_dir();
    case KLN3_GT_TORUS: return torus_axis_dir();
    case KLN3_GT_CONE: return cone_axis_dir();
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE: return pcurve_direction();
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE: return sweep_direction();
    case KLN3_GT_SPIN_SURFACE: return spin_direction();
    case KLN3_GT_LINEAR_PATTERN:
    case KLN3_GT_CIRCULAR_PATTERN: return pattern_direction();
    default: return KLN3_dir_3d::z_dir();
    }
}

double KLN3_geometry::radius()
{
    switch (static_cast<int>(m_type)) {
    case KLN3_GT_CIRCLE: return circle_radius();
    case KLN3_GT_ELLIPSE: return ellipse_major_radius();
    case KLN3_GT_CYLINDER: return cylinder_radius();
    case KLN3_GT_SPHERE: return sphere_radius();
    case KLN3_GT_TORUS: return torus_major_radius();
    case KLN3_GT_CONE: return cone_radius();
    case KLN3_GT_SPIN_SURFACE: return 1.0;
    default: return 0.0;
    }
}

double KLN3_geometry::major_radius()
{
    if (m_type == KLN3_GT_ELLIPSE)
        return ellipse_major_radius();
    if (m_type == KLN3_GT_TORUS)
        return torus_major_radius();
    return 0.0;
}

double KLN3_geometry::minor_radius()
{
    if (m_type == KLN3_GT_ELLIPSE)
        return ellipse_minor_radius();
    if (m_type == KLN3_GT_TORUS)
        return torus_minor_radius();
    return 0.0;
}

double KLN3_geometry::circle_root_radius(KLN3_alias_type a)
{
    const KLN3_geometry_type t = alias_type(a);
    return t == KLN3_GT_CIRCLE || t == KLN3_GT_CYLINDER || t == KLN3_GT_SPHERE ? radius() : 0.0;
}

bool KLN3_geometry::help_vector() const { return (m_type_bp & (0x4u | 0x100u | 0x10u | 0x20u | 0x2000u | 0x4000u)) != 0; }

// Setters: the difference to the current size becomes an offset of the
// transform history.

void KLN3_geometry::set_radius(double r) { concatenate_offset(r - radius(), 0); }

void KLN3_geometry::set_cone_radius(double r) { concatenate_offset(r - radius(), 1); }

void KLN3_geometry::set_half_angle(double a) { concatenate_offset(a - cone_half_angle(), 0); }

void KLN3_geometry::set_major_radius(double r)
{
    const double now = m_type == KLN3_GT_ELLIPSE ? ellipse_major_radius()
                       : m_type == KLN3_GT_TORUS ? torus_major_radius()
                                                 : 0.0;
    concatenate_offset(r - now, 0);
}

void KLN3_geometry::set_minor_radius(double r)
{
    const double now = m_type == KLN3_GT_ELLIPSE ? ellipse_minor_radius()
                       : m_type == KLN3_GT_TORUS ? torus_minor_radius()
                                                 : 0.0;
    concatenate_offset(r - now, 1);
}

void KLN3_geometry::set_pattern_value(double x) { set_intf_offset(x - initial_pattern_value(), 0); }

// Surface normals and curve tangents.

bool KLN3_geometry::surface_normal(KLN3_help_point* help, KLN3_dir_3d* out, KLN3_alias_type a)
{
    if (!out)
        return false;
    KLN3_g3_globals& g = g3_globals();
    const double accuracy = g.g3_unshared() ? g.g3_unshared()->linear_accuracy : 0.0;
    switch (static_cast<int>(alias_type(a))) {
    case KLN3_GT_PLANE: *out = direction(); return true;
    case KLN3_GT_CYLINDER: {
        if (!help)
            return false;
        const KLN3_vec_3d p = help->vector();
        const KLN3_vec_3d foot = KLN3_ray_3d(this).projected_vec(g, p);
        const KLN3_vec_3d n = p - foot;
        *out = normal(g, n);
        return n.length() > accuracy;
    }
    case KLN3_GT_SPHERE: {
        if (!help)
            return false;
        const KLN3_vec_3d n = help->vector() - value();
        *out = normal(g, n);
        return n.length() > accuracy;
    }
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
        // No sweep primitive answers a normal yet.
        return false;
    default: {
        if (!help)
            return false;
        double u = 0.0, v = 0.0;
        help->uv_parameters(&u, &v);
        return surface_normal_uv(u, v, out);
    }
    }
}

bool KLN3_geometry::surface_normal_uv(double u, double v, KLN3_dir_3d* out)
{
    switch (static_cast<int>(m_type)) {
    case KLN3_GT_TORUS: return KLN3_tor_3d(this).surface_normal_uv(g3_globals(), u, v, out);
    case KLN3_GT_CONE: return KLN3_con_3d(this).surface_normal_uv(g3_globals(), u, v, out);
    default: return false;
    }
}

bool KLN3_geometry::surface_normal_par(const KLN3_parameters* parameters, KLN3_dir_3d* out)
{
    const auto* uv = dynamic_cast<const KLN3_2_parameters*>(parameters);
    return uv && surface_normal_uv(uv->u(), uv->v(), out);
}

bool KLN3_geometry::curve_tangent_dir(KLN3_dir_3d* out, KLN3_help_point* help, KLN3_alias_type a)
{
    KLN3_geo_3d* primitive = KLN3_new_geo_3d(this, a);
    if (!primitive)
        return false;
    const bool ok = primitive->curve_tangent_dir(g3_globals(), out, help);
    primitive->erase();
    return ok;
}
