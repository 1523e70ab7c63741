#ifndef KLN3_BASE_CYL_3D_H
#define KLN3_BASE_CYL_3D_H

#include <cmath>
#include <limits>

#include "kln3/include/kln3_export.h"
#include "kln3/base/ray_3d.h"

// A cylinder: its axis line and its radius (stored as a magnitude).
class KLN3_API KLN3_cyl_3d : public KLN3_geo_3d {
public:
    KLN3_cyl_3d() = default;
    KLN3_cyl_3d(const KLN3_ray_3d& axis, double r) : m_axis(axis), m_radius(std::fabs(r)) {}
    // The cylinder of a geometry (its axis and radius) under its current
    // transform.
    explicit KLN3_cyl_3d(KLN3_geometry* g);

    const KLN3_ray_3d& axis() const { return m_axis; }
    double radius() const { return m_radius; }
    // Moves the axis to pass through p, keeping its direction.
    void set_base_point(const KLN3_vec_3d& p) { m_axis = KLN3_ray_3d(p, m_axis.direction()); }
    // Stores the radius as given.
    void set_radius(double r) { m_radius = r; }

    void erase() override { delete this; }
    KLN3_geometry_type type() const override { return KLN3_GT_CYLINDER; }
    // A cylinder answers as its axis.
    const KLN3_vec_3d* vec() const override { return m_axis.vec(); }
    KLN3_vec_3d* vec() override { return m_axis.vec(); }
    const KLN3_ray_3d* ray() const override { return &m_axis; }
    KLN3_ray_3d* ray() override { return &m_axis; }
    const KLN3_cyl_3d* cyl() const override { return this; }
    KLN3_cyl_3d* cyl() override { return this; }
    const KLN3_dir_3d* dir() const override { return m_axis.dir(); }
    void set_direction(KLN3_g3_globals& globals, const KLN3_dir_3d& direction) override
    {
        m_axis.set_direction(globals, direction);
    }
    bool curve_tangent_dir(KLN3_g3_globals& globals, KLN3_dir_3d* out,
                           KLN3_help_point* help) override
    {
        return m_axis.curve_tangent_dir(globals, out, help);
    }

private:
    KLN3_ray_3d m_axis;
    double m_radius = std::numeric_limits<double>::quiet_NaN();
};

#endif
