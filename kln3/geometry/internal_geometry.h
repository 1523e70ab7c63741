#ifndef KLN3_GEOMETRY_INTERNAL_GEOMETRY_H
#define KLN3_GEOMETRY_INTERNAL_GEOMETRY_H

// The geometries that the solver makes itself instead of receiving them from
// the host: points, lines, planes and other analytic shapes derived from
// other geometries while solving, the frame of a rigid set, and curves and
// surfaces that wrap host evaluation functions handed over directly. The
// geometry model wraps each one behind the usual geometry interface.

#include <limits>

#include "kln3/include/kln3_export.h"
#include "kln3/base/cir_3d.h"
#include "kln3/base/con_3d.h"
#include "kln3/base/cyl_3d.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/ell_3d.h"
#include "kln3/base/geometry_type.h"
#include "kln3/base/globals.h"
#include "kln3/base/parametric_types.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/sph_3d.h"
#include "kln3/base/spn_3d.h"
#include "kln3/base/tor_3d.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/alias_type.h"
#include "kln3/geometry/dimension_roots.h"

class KLN3_discontinuity_data;
class KLN3_geometry;

// The value of a cached parameter before anything is cached.
inline constexpr double KLN3_no_parameter = std::numeric_limits<double>::quiet_NaN();
class KLN3_transform_3d;

// When, in the solve, an internal geometry was made (the pre-processing
// phase that the partition's watermark names).
enum KLN3_internal_geometry_reason : int {
};

// The outcome of recomputing an internal geometry from its defining
// geometries.
enum KLN3_internal_geometry_compute : int {
    KLN3_IG_NO_CONSTRUCTION = 0,  // the defining geometries fit no construction
    KLN3_IG_COMPUTED = 1,
    KLN3_IG_DEGENERATE = 2        // the construction failed on degenerate input
};

class KLN3_API KLN3_internal_geometry : public KLN3_G3_GLOBALS_ACCESSOR {
public:
    explicit KLN3_internal_geometry(KLN3_g3_globals& g);
    KLN3_internal_geometry(const KLN3_internal_geometry&) = default;
    // The target's context receives the source's values, then every field.
    KLN3_internal_geometry& operator=(const KLN3_internal_geometry&) = default;

    virtual ~KLN3_internal_geometry() = default;
    virtual KLN3_geometry_type identify() const { return KLN3_GT_POINT; }
    // Recomputes the shape from the defining geometries.
    virtual KLN3_internal_geometry_compute set_location(double*, const KLN3_transform_3d*)
    {
        return KLN3_IG_NO_CONSTRUCTION;
    }
    virtual void concatenate_transform(const KLN3_transform_3d*) {}
    virtual void concatenate_intf_offset(double, int) {}
    virtual KLN3_discontinuity_data* discons(KLN3_geometry*) { return nullptr; }
    virtual KLN3_discontinuity_data* u_discons(KLN3_geometry*) { return nullptr; }
    virtual KLN3_discontinuity_data* v_discons(KLN3_geometry*) { return nullptr; }
    virtual void parametric_curve_evaluator(double, KLN3_vec_3d*, KLN3_vec_3d*, KLN3_vec_3d*,
                                            KLN3_discontinuity_side)
    {
    }
    virtual void sweep_evaluator(double, KLN3_vec_3d*, KLN3_vec_3d*, KLN3_vec_3d*, KLN3_discontinuity_side) {}

    // Bit 0: kept beyond the solve that made it.
    bool persistent() const { return (m_flags & 1u) != 0; }
    void set_persistent() { m_flags |= 1u; }
    void reset_persistent() { m_flags &= ~1u; }
    // Bit 1: never passive.
    bool never_passive() const { return (m_flags & 2u) != 0; }
    void set_never_passive() { m_flags |= 2u; }
    void reset_never_passive() { m_flags &= ~2u; }
    KLN3_internal_geometry_reason watermark() const { return m_watermark; }

    // The defining geometries, their aliases and the construction mode.
    KLN3_geometry* first_geometry() const { return m_defining[0]; }
    KLN3_geometry* second_geometry() const { return m_defining[1]; }
    KLN3_geometry* third_geometry() const { return m_defining[2]; }
    KLN3_alias_type first_alias() const { return m_alias[0]; }
    KLN3_alias_type second_alias() const { return m_alias[1]; }
    KLN3_alias_type third_alias() const { return m_alias[2]; }
    int construction_mode() const { return m_location_mode; }

protected:
    // The geometries the shape is computed from (not owned), the aliases
    // under which they are seen, and the construction to perform.
    KLN3_geometry* m_defining[3] = {nullptr, nullptr, nullptr};
    KLN3_alias_type m_alias[3] = {KLN3_ALIAS_CENTRE, KLN3_ALIAS_CENTRE, KLN3_ALIAS_CENTRE};
    int m_location_mode = 0;

private:
    unsigned int m_flags = 0;
    KLN3_internal_geometry_reason m_watermark;
};

class KLN3_API KLN3_internal_point : public KLN3_internal_geometry {
public:
    explicit KLN3_internal_point(KLN3_g3_globals& g) : KLN3_internal_geometry(g) {}
    KLN3_internal_point(KLN3_g3_globals& g, const KLN3_vec_3d& p) : KLN3_internal_geometry(g), m_point(p) {}
    KLN3_internal_point(const KLN3_internal_point&) = default;
    KLN3_internal_point(KLN3_internal_point&& o) : KLN3_internal_point(static_cast<const KLN3_internal_point&>(o)) {}
    KLN3_internal_point& operator=(const KLN3_internal_point& o);

    void concatenate_transform(const KLN3_transform_3d* t) override;
    // The point from its defining geometries: a circle's centre, the
    // nearest point of a line to another line, where a line meets a plane,
    // where three planes meet, else the first geometry's position.
    KLN3_internal_geometry_compute set_location(double* quality, const KLN3_transform_3d* t) override;
    // Stores the defining geometries and places the point; the quality, 0
    // when nothing was computed.
    double construct(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_geometry* g3);
    const KLN3_vec_3d& point() const { return m_point; }
    const KLN3_vec_3d& point_point() const { return m_point; }
    void set_point(const KLN3_vec_3d& p) { m_point = p; }

private:
    KLN3_vec_3d m_point;
};

class KLN3_API KLN3_internal_line : public KLN3_internal_geometry {
public:
    explicit KLN3_internal_line(KLN3_g3_globals& g) : KLN3_internal_geometry(g) {}
    KLN3_internal_line(KLN3_g3_globals& g, const KLN3_vec_3d& p, const KLN3_dir_3d& d)
        : KLN3_internal_geometry(g), m_ray(p, d)
    {
    }
    KLN3_internal_line(const KLN3_internal_line&) = default;
    KLN3_internal_line(KLN3_internal_line&& o) : KLN3_internal_line(static_cast<const KLN3_internal_line&>(o)) {}
    KLN3_internal_line& operator=(const KLN3_internal_line& o);

    KLN3_geometry_type identify() const override { return KLN3_GT_LINE; }
    void concatenate_transform(const KLN3_transform_3d* t) override;
    // The line from its defining geometries in the stored mode (2 across
    // the second geometry's direction, 3 across that and its orthogonal).
    KLN3_internal_geometry_compute set_location(double* quality, const KLN3_transform_3d* t) override;
    double construct(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_geometry* g3, int mode);
    double construct(KLN3_geometry* g1, KLN3_alias_type a1, KLN3_geometry* g2, KLN3_alias_type a2);
    const KLN3_ray_3d& ray() const { return m_ray; }
    const KLN3_vec_3d& line_point() const { return m_ray.base_point(); }
    const KLN3_dir_3d& line_direction() const { return m_ray.direction(); }
    void set_point(const KLN3_vec_3d& p) { m_ray = KLN3_ray_3d(p, m_ray.direction()); }
    // By direction assignment: a direction without a parallel class keeps
    // the line's.
    void set_direction(const KLN3_dir_3d& d) { m_ray.set_direction(g3_globals(), d); }

private:
    KLN3_ray_3d m_ray;
};

class KLN3_API KLN3_internal_plane : public KLN3_internal_geometry {
public:
    explicit KLN3_internal_plane(KLN3_g3_globals& g) : KLN3_internal_geometry(g) {}
    KLN3_internal_plane(KLN3_g3_globals& g, const KLN3_vec_3d& p, const KLN3_dir_3d& n)
        : KLN3_internal_geometry(g), m_plane(p, n)
    {
    }
    // The root cell is duplicated, never shared.
    KLN3_internal_plane(const KLN3_internal_plane& o);
    KLN3_internal_plane(KLN3_internal_plane&& o) : KLN3_internal_plane(static_cast<const KLN3_internal_plane&>(o)) {}
    KLN3_internal_plane& operator=(const KLN3_internal_plane& o);
    ~KLN3_internal_plane() override;

    KLN3_geometry_type identify() const override { return KLN3_GT_PLANE; }
    void concatenate_transform(const KLN3_transform_3d* t) override;
    // The plane from its defining geometries in the stored mode (3 through
    // a point or line across a direction, 4 and 6 the symmetry plane of two
    // planes, 7 midway between planes of one direction class, 8 along two
    // directions).
    KLN3_internal_geometry_compute set_location(double* quality, const KLN3_transform_3d* t) override;
    double construct(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_geometry* g3, int mode);
    const KLN3_pla_3d& plane() const { return m_plane; }
    const KLN3_vec_3d& plane_point() const { return m_plane.base_point(); }
    const KLN3_dir_3d& plane_normal() const { return m_plane.direction(); }
    void set_base_point(const KLN3_vec_3d& p) { m_plane = KLN3_pla_3d(p, m_plane.direction()); }
    void set_normal(const KLN3_dir_3d& n) { m_plane.set_direction(g3_globals(), n); }
    // The root that places the plane between g1 and g2, which become its
    // defining geometries.
    void set_droot(const KLN3_droot& root, KLN3_geometry* g1, KLN3_geometry* g2);
    // The plane's root cell, or null.
    const KLN3_droot* root() const { return m_root; }
    KLN3_geometry* defining(int i) const { return i >= 0 && i < 3 ? m_defining[i] : nullptr; }
    int construction_kind() const { return m_location_mode; }

private:
    KLN3_pla_3d m_plane;
    KLN3_droot* m_root = nullptr;  // owned
};

class KLN3_API KLN3_internal_circle : public KLN3_internal_geometry {
public:
    explicit KLN3_internal_circle(KLN3_g3_globals& g) : KLN3_internal_geometry(g) {}
    KLN3_internal_circle(KLN3_g3_globals& g, const KLN3_cir_3d& c) : KLN3_internal_geometry(g), m_circle(c) {}
    // Centred at c in the plane normal to the axis.
    KLN3_internal_circle(KLN3_g3_globals& g, const KLN3_vec_3d& c, const KLN3_dir_3d& axis, double r)
        : KLN3_internal_geometry(g), m_circle(g, KLN3_pla_3d(c, axis), r)
    {
    }
    KLN3_internal_circle(const KLN3_internal_circle&) = default;
    KLN3_internal_circle(KLN3_internal_circle&& o)
        : KLN3_internal_circle(static_cast<const KLN3_internal_circle&>(o))
    {
    }
    KLN3_internal_circle& operator=(const KLN3_internal_circle& o);

    KLN3_geometry_type identify() const override { return KLN3_GT_CIRCLE; }
    void concatenate_transform(const KLN3_transform_3d* t) override;
    void concatenate_intf_offset(double d, int which) override;
    // Evaluates the circle, always away from any discontinuity.
    void parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                    KLN3_discontinuity_side side) override;

    // The base circle of a cone.
    KLN3_internal_geometry_compute set_location(double* quality, const KLN3_transform_3d* t) override;
    double construct(KLN3_geometry* g1, KLN3_geometry* g2);
    const KLN3_cir_3d& circle() const { return m_circle; }
    KLN3_vec_3d circle_center() const { return m_circle.centre(); }
    KLN3_dir_3d circle_axis() const { return m_circle.direction(); }
    KLN3_dir_3d x_axis() const { return m_circle.x_axis(); }
    KLN3_dir_3d y_axis() const { return m_circle.y_axis(); }
    double circle_radius() const { return m_circle.radius(); }
    void set_centre(const KLN3_vec_3d& c) { m_circle.set_centre(c); }
    void set_axis(const KLN3_dir_3d& d) { m_circle.set_direction(g3_globals(), d); }
    void set_radius(double r) { m_circle.set_radius(r); }

private:
    KLN3_cir_3d m_circle;
};

class KLN3_API KLN3_internal_ellipse : public KLN3_internal_geometry {
public:
    KLN3_internal_ellipse(KLN3_g3_globals& g, const KLN3_ell_3d& e) : KLN3_internal_geometry(g), m_ellipse(e) {}
    KLN3_internal_ellipse(KLN3_g3_globals& g, const KLN3_pla_3d& plane, const KLN3_dir_3d& major, double a,
                          double b)
        : KLN3_internal_geometry(g), m_ellipse(plane, major, a, b)
    {
    }
    KLN3_internal_ellipse(KLN3_g3_globals& g, const KLN3_ray_3d& axis, const KLN3_dir_3d& major, double a, double b)
        : KLN3_internal_geometry(g), m_ellipse(axis, major, a, b)
    {
    }
    KLN3_internal_ellipse(const KLN3_internal_ellipse&) = default;
    KLN3_internal_ellipse(KLN3_internal_ellipse&& o)
        : KLN3_internal_ellipse(static_cast<const KLN3_internal_ellipse&>(o))
    {
    }
    KLN3_internal_ellipse& operator=(const KLN3_internal_ellipse& o);

    KLN3_geometry_type identify() const override { return KLN3_GT_ELLIPSE; }
    void concatenate_transform(const KLN3_transform_3d* t) override;
    void concatenate_intf_offset(double d, int which) override;
    void parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                    KLN3_discontinuity_side side) override;

    KLN3_ell_3d ell() const { return m_ellipse; }
    KLN3_vec_3d centre() const { return m_ellipse.centre(); }
    KLN3_dir_3d axis() const { return m_ellipse.direction(); }
    KLN3_dir_3d major_axis() const { return m_ellipse.major_axis_dir(); }
    KLN3_dir_3d minor_axis() const { return m_ellipse.minor_axis_dir(g3_globals()); }
    double major_radius() const { return m_ellipse.major_radius(); }
    double minor_radius() const { return m_ellipse.minor_radius(); }
    // The plane of the ellipse: through its centre, normal to its axis.
    KLN3_pla_3d plane() const { return KLN3_pla_3d(m_ellipse.centre(), m_ellipse.direction()); }

private:
    KLN3_ell_3d m_ellipse;
};

class KLN3_API KLN3_internal_cylinder : public KLN3_internal_geometry {
public:
    // The radius is not set.
    explicit KLN3_internal_cylinder(KLN3_g3_globals& g) : KLN3_internal_geometry(g) {}
    // The radius is stored as its magnitude.
    KLN3_internal_cylinder(KLN3_g3_globals& g, const KLN3_vec_3d& p, const KLN3_dir_3d& axis, double r)
        : KLN3_internal_geometry(g), m_cylinder(KLN3_ray_3d(p, axis), r)
    {
    }
    KLN3_internal_cylinder(const KLN3_internal_cylinder&) = default;
    KLN3_internal_cylinder(KLN3_internal_cylinder&& o)
        : KLN3_internal_cylinder(static_cast<const KLN3_internal_cylinder&>(o))
    {
    }
    KLN3_internal_cylinder& operator=(const KLN3_internal_cylinder& o);

    KLN3_geometry_type identify() const override { return KLN3_GT_CYLINDER; }
    void concatenate_transform(const KLN3_transform_3d* t) override;
    void concatenate_intf_offset(double d, int which) override;
    const KLN3_cyl_3d& cylinder() const { return m_cylinder; }
    const KLN3_vec_3d& cylinder_center() const { return m_cylinder.axis().base_point(); }
    const KLN3_dir_3d& cylinder_axis() const { return m_cylinder.axis().direction(); }
    double cylinder_radius() const { return m_cylinder.radius(); }
    void set_base_point(const KLN3_vec_3d& p) { m_cylinder.set_base_point(p); }
    void set_axis(const KLN3_dir_3d& d) { m_cylinder.set_direction(g3_globals(), d); }
    // Stored as given.
    void set_radius(double r) { m_cylinder.set_radius(r); }

private:
    KLN3_cyl_3d m_cylinder;
};

class KLN3_API KLN3_internal_sphere : public KLN3_internal_geometry {
public:
    // The radius is stored as its magnitude.
    KLN3_internal_sphere(KLN3_g3_globals& g, const KLN3_vec_3d& c, double r)
        : KLN3_internal_geometry(g), m_sphere(c, r)
    {
    }
    KLN3_internal_sphere(const KLN3_internal_sphere&) = default;
    KLN3_internal_sphere(KLN3_internal_sphere&& o)
        : KLN3_internal_sphere(static_cast<const KLN3_internal_sphere&>(o))
    {
    }
    KLN3_internal_sphere& operator=(const KLN3_internal_sphere& o);

    KLN3_geometry_type identify() const override { return KLN3_GT_SPHERE; }
    void concatenate_transform(const KLN3_transform_3d* t) override;
    void concatenate_intf_offset(double d, int which) override;
    const KLN3_sph_3d& sphere() const { return m_sphere; }
    const KLN3_vec_3d& sphere_center() const { return m_sphere.centre(); }
    double sphere_radius() const { return m_sphere.radius(); }
    void set_centre(const KLN3_vec_3d& c) { m_sphere.set_centre(c); }
    // Stored as given.
    void set_radius(double r) { m_sphere.set_radius(r); }

private:
    KLN3_sph_3d m_sphere;
};

class KLN3_API KLN3_internal_torus : public KLN3_internal_geometry {
public:
    // The minor radius is stored as its magnitude.
    KLN3_internal_torus(KLN3_g3_globals& g, const KLN3_cir_3d& centres, double r)
        : KLN3_internal_geometry(g), m_torus(centres, r)
    {
    }
    KLN3_internal_torus(KLN3_g3_globals& g, const KLN3_tor_3d& t) : KLN3_internal_geometry(g), m_torus(t) {}
    KLN3_internal_torus(const KLN3_internal_torus&) = default;
    KLN3_internal_torus(KLN3_internal_torus&& o) : KLN3_internal_torus(static_cast<const KLN3_internal_torus&>(o))
    {
    }
    KLN3_internal_torus& operator=(const KLN3_internal_torus& o);

    KLN3_geometry_type identify() const override { return KLN3_GT_TORUS; }
    void concatenate_transform(const KLN3_transform_3d* t) override;
    void concatenate_intf_offset(double d, int which) override;
    KLN3_tor_3d tor_3d() const { return m_torus; }
    KLN3_vec_3d torus_centre() const { return m_torus.centre(); }
    KLN3_dir_3d torus_axis_dir() const { return m_torus.direction(); }
    double torus_major_radius() const { return m_torus.major_radius(); }
    double torus_minor_radius() const { return m_torus.minor_radius(); }
    // The torus surface at (u, v), away from any discontinuity.
    void uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* du, KLN3_vec_3d* dv, KLN3_vec_3d* duu,
                      KLN3_vec_3d* duv, KLN3_vec_3d* dvv) const;

private:
    KLN3_tor_3d m_torus;
};

class KLN3_API KLN3_internal_cone : public KLN3_internal_geometry {
public:
    // s and c are stored as given, the half angle as atan2(s, c).
    KLN3_internal_cone(KLN3_g3_globals& g, const KLN3_cir_3d& base, double s, double c)
        : KLN3_internal_geometry(g), m_cone(base, s, c)
    {
    }
    KLN3_internal_cone(KLN3_g3_globals& g, const KLN3_con_3d& c) : KLN3_internal_geometry(g), m_cone(c) {}
    KLN3_internal_cone(const KLN3_internal_cone&) = default;
    KLN3_internal_cone(KLN3_internal_cone&& o) : KLN3_internal_cone(static_cast<const KLN3_internal_cone&>(o)) {}
    KLN3_internal_cone& operator=(const KLN3_internal_cone& o);

    KLN3_geometry_type identify() const override { return KLN3_GT_CONE; }
    void concatenate_transform(const KLN3_transform_3d* t) override;
    void concatenate_intf_offset(double d, int which) override;
    KLN3_con_3d con_3d() const { return m_cone; }
    KLN3_vec_3d cone_centre() const { return m_cone.centre(); }
    KLN3_dir_3d cone_axis_dir() const { return m_cone.direction(); }
    double cone_radius() const { return m_cone.radius(); }
    double cone_half_angle() const { return m_cone.half_angle(); }
    double cone_sin_half_angle() const { return m_cone.sin_half_angle(); }
    double cone_cos_half_angle() const { return m_cone.cos_half_angle(); }
    void uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* du, KLN3_vec_3d* dv, KLN3_vec_3d* duu,
                      KLN3_vec_3d* duv, KLN3_vec_3d* dvv) const;

private:
    KLN3_con_3d m_cone;
};

// A spin surface; a transform does not move it.
class KLN3_API KLN3_internal_spin : public KLN3_internal_geometry {
public:
    explicit KLN3_internal_spin(KLN3_g3_globals& g) : KLN3_internal_geometry(g) {}
    KLN3_internal_spin(const KLN3_internal_spin&) = default;
    KLN3_internal_spin(KLN3_internal_spin&& o) : KLN3_internal_spin(static_cast<const KLN3_internal_spin&>(o)) {}
    KLN3_internal_spin& operator=(const KLN3_internal_spin& o);

    KLN3_geometry_type identify() const override { return KLN3_GT_SPIN_SURFACE; }
    KLN3_vec_3d spin_centre() const { return m_spin.centre(); }
    KLN3_dir_3d spin_direction() const { return m_spin.direction(); }

private:
    KLN3_spn_3d m_spin;
};

// The frame of a rigid set.
class KLN3_API KLN3_internal_set : public KLN3_internal_geometry {
public:
    explicit KLN3_internal_set(KLN3_g3_globals& g) : KLN3_internal_geometry(g) {}
    KLN3_internal_set(const KLN3_internal_set&) = default;
    KLN3_internal_set& operator=(const KLN3_internal_set&) = default;

    KLN3_geometry_type identify() const override { return KLN3_GT_SET; }
};

// Host functions of a parametric curve; each is called with the application
// pointer first. Zero-filled by default.
struct KLN3_API KLN3_parametric_curve_function_ptrs {
    void* application = nullptr;
    KLN3_parametric_type (*limits)(void* app, double* low, double* high) = nullptr;
    void (*evaluator)(void* app, double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                      KLN3_discontinuity_side side) = nullptr;
    bool (*planar)(void* app, KLN3_pla_3d* plane) = nullptr;
    int (*n_discons)(void* app) = nullptr;
    void (*discon_values)(void* app, double* values, int n) = nullptr;
};

// Host functions of a parametric surface.
struct KLN3_API KLN3_parametric_surface_function_ptrs {
    void* application = nullptr;
    void (*limits)(void* app, KLN3_parametric_type* u_type, double* u_low, double* u_high,
                   KLN3_parametric_type* v_type, double* v_low, double* v_high) = nullptr;
    void (*evaluator)(void* app, double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv,
                      KLN3_vec_3d* puu, KLN3_vec_3d* puv, KLN3_vec_3d* pvv, KLN3_discontinuity_side u_side,
                      KLN3_discontinuity_side v_side) = nullptr;
    void (*n_discons)(void* app, int* nu, int* nv) = nullptr;
    void (*discon_values)(void* app, double* u_values, double* v_values, int nu, int nv) = nullptr;
};

// Host functions of a sweep surface.
struct KLN3_API KLN3_sweep_function_ptrs {
    void* application = nullptr;
    KLN3_parametric_type (*limits)(void* app, double* low, double* high) = nullptr;
    void (*evaluator)(void* app, double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                      KLN3_discontinuity_side side) = nullptr;
    KLN3_dir_3d (*direction)(void* app) = nullptr;
    int (*n_discons)(void* app) = nullptr;
    void (*discon_values)(void* app, double* values, int n) = nullptr;
    bool (*swept_in_u)(void* app) = nullptr;
};

// A curve given by host functions. Its discontinuity data is made on first
// request and owned; a copy or an assignment never shares it, and leaves the
// target to make its own when next asked.
class KLN3_API KLN3_internal_parametric_curve : public KLN3_internal_geometry {
public:
    explicit KLN3_internal_parametric_curve(KLN3_g3_globals& g) : KLN3_internal_geometry(g) {}
    KLN3_internal_parametric_curve(const KLN3_internal_parametric_curve& o);
    KLN3_internal_parametric_curve& operator=(const KLN3_internal_parametric_curve& o);
    ~KLN3_internal_parametric_curve() override;

    KLN3_geometry_type identify() const override { return KLN3_GT_PARAMETRIC_CURVE; }
    void concatenate_transform(const KLN3_transform_3d* t) override;
    // The discontinuities the host reports, for geometry g; null when the
    // host gives no limits function.
    KLN3_discontinuity_data* discons(KLN3_geometry* g) override;
    // A position-only request away from discontinuities is answered from the
    // set cache or the evaluation cache when the parameter matches exactly;
    // anything else asks the host and caches the point it gives.
    void parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                    KLN3_discontinuity_side side) override;

    void set_function_ptrs(const KLN3_parametric_curve_function_ptrs& table) { m_table = table; }
    KLN3_parametric_type parametric_curve_limits(double* low, double* high) const;
    bool curve_planar(KLN3_pla_3d* plane) const;
    // A host curve is never one of the simple analytic kinds.
    bool simple_geometry() const { return false; }
    int n_discons() const;
    void discon_values(double* values, int n) const;
    void set_cache(double t, const KLN3_vec_3d& p);

private:
    KLN3_parametric_curve_function_ptrs m_table;
    KLN3_discontinuity_data* m_discons = nullptr;  // owned
    double m_set_t = KLN3_no_parameter;
    KLN3_vec_3d m_set_point;
    bool m_evaluated = false;
    double m_eval_t = KLN3_no_parameter;
    KLN3_vec_3d m_eval_point;
};

// A sweep surface given by host functions, with the same ownership of its
// discontinuity data as the curve.
class KLN3_API KLN3_internal_sweep : public KLN3_internal_geometry {
public:
    explicit KLN3_internal_sweep(KLN3_g3_globals& g) : KLN3_internal_geometry(g) {}
    KLN3_internal_sweep(const KLN3_internal_sweep& o);
    KLN3_internal_sweep& operator=(const KLN3_internal_sweep& o);
    ~KLN3_internal_sweep() override;

    KLN3_geometry_type identify() const override { return KLN3_GT_SWEEP_SURFACE; }
    void concatenate_transform(const KLN3_transform_3d* t) override;
    KLN3_discontinuity_data* discons(KLN3_geometry* g) override;
    void sweep_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                         KLN3_discontinuity_side side) override;

    void set_function_ptrs(const KLN3_sweep_function_ptrs& table) { m_table = table; }
    KLN3_parametric_type sweep_limits(double* low, double* high) const;
    int n_discons() const;
    void discon_values(double* values, int n) const;
    // The direction of the set cache.
    KLN3_dir_3d sweep_direction() const { return m_set_direction; }
    // False when the host gives no swept-in-u function.
    bool swept_in_u() const;
    void set_cache(double t, const KLN3_vec_3d& p, const KLN3_dir_3d& d);

private:
    KLN3_sweep_function_ptrs m_table;
    KLN3_discontinuity_data* m_discons = nullptr;  // owned
    double m_set_t = KLN3_no_parameter;
    KLN3_dir_3d m_set_direction;
    KLN3_vec_3d m_set_point;
    bool m_evaluated = false;
    double m_eval_t = KLN3_no_parameter;
    KLN3_vec_3d m_eval_point;
};

// A surface given by host functions. It owns the discontinuity data of both
// directions, as the curve owns its one.
class KLN3_API KLN3_internal_parametric_surface : public KLN3_internal_geometry {
public:
    explicit KLN3_internal_parametric_surface(KLN3_g3_globals& g) : KLN3_internal_geometry(g) {}
    KLN3_internal_parametric_surface(const KLN3_internal_parametric_surface& o);
    KLN3_internal_parametric_surface& operator=(const KLN3_internal_parametric_surface& o);
    ~KLN3_internal_parametric_surface() override;

    KLN3_geometry_type identify() const override { return KLN3_GT_PARAMETRIC_SURFACE; }
    void concatenate_transform(const KLN3_transform_3d* t) override;
    // Both directions' discontinuities are built together on first use.
    KLN3_discontinuity_data* u_discons(KLN3_geometry* g) override;
    KLN3_discontinuity_data* v_discons(KLN3_geometry* g) override;
    // Builds the u and v discontinuity data from the host's limits, counts
    // and values and the surface accuracies of g; nothing without a limits
    // function.
    void create_uv_discons(KLN3_geometry* g);

    void set_function_ptrs(const KLN3_parametric_surface_function_ptrs& table) { m_table = table; }
    void uv_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high, KLN3_parametric_type* v_type,
                   double* v_low, double* v_high) const;
    void n_discons(int* nu, int* nv) const;
    void discon_values(double* u_values, double* v_values, int nu, int nv) const;
    void uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv, KLN3_vec_3d* puu,
                      KLN3_vec_3d* puv, KLN3_vec_3d* pvv, KLN3_discontinuity_side u_side,
                      KLN3_discontinuity_side v_side) const;
    bool has_direction() const { return m_has_direction; }
    KLN3_dir_3d parametric_surface_direction() const { return m_direction; }
    // Sets has_direction, then assigns the direction.
    void set_direction(const KLN3_dir_3d& d);
    void set_cache(double u, double v, const KLN3_vec_3d& p);

private:
    KLN3_parametric_surface_function_ptrs m_table;
    KLN3_discontinuity_data* m_u_discons = nullptr;  // owned
    KLN3_discontinuity_data* m_v_discons = nullptr;  // owned
    bool m_has_direction = false;
    KLN3_dir_3d m_direction;
    double m_set_u = KLN3_no_parameter;
    double m_set_v = KLN3_no_parameter;
    KLN3_vec_3d m_set_point;
    bool m_evaluated = false;
    double m_eval_u = KLN3_no_parameter;
    double m_eval_v = KLN3_no_parameter;
    KLN3_vec_3d m_eval_point;
};

#endif
