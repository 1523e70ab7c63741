#ifndef KLN3_BASE_ELL_3D_H
#define KLN3_BASE_ELL_3D_H

#include <limits>

#include "kln3/include/kln3_export.h"
#include "kln3/base/par_3d.h"
#include "kln3/base/ray_3d.h"

// A planar ellipse: its axis (centre and plane normal), the direction of its
// major axis and its two radii (stored as given, signs included).
class KLN3_API KLN3_ell_3d : public KLN3_par_3d {
public:
    KLN3_ell_3d() = default;
    KLN3_ell_3d(const KLN3_pla_3d& plane, const KLN3_dir_3d& major, double a, double b)
        : KLN3_par_3d(plane), m_axis(plane.base_point(), plane.direction()), m_major(major),
          m_major_radius(a), m_minor_radius(b)
    {
    }
    KLN3_ell_3d(const KLN3_ray_3d& axis, const KLN3_dir_3d& major, double a, double b)
        : KLN3_par_3d(KLN3_pla_3d(axis.base_point(), axis.direction())), m_axis(axis),
          m_major(major), m_major_radius(a), m_minor_radius(b)
    {
    }

    // The ellipse of a geometry under its current transform.
    explicit KLN3_ell_3d(KLN3_geometry* g);

    // The point and derivatives at t: centre + a cos t M + b sin t N, with M
    // the major and N the minor axis.
    void parametric_curve_evaluator(KLN3_g3_globals& globals, double t, KLN3_vec_3d* p, KLN3_vec_3d* d1,
                                    KLN3_vec_3d* d2) const;

    KLN3_vec_3d centre() const { return m_axis.base_point(); }
    KLN3_vec_3d ellipse_centre() const { return m_axis.base_point(); }
    KLN3_dir_3d direction() const { return m_axis.direction(); }
    KLN3_dir_3d major_axis_dir() const { return m_major; }
    // normal x major, normalised.
    KLN3_dir_3d minor_axis_dir(KLN3_g3_globals& globals) const
    {
        return normal(globals, m_axis.direction() * m_major);
    }
    double major_radius() const { return m_major_radius; }
    double minor_radius() const { return m_minor_radius; }

    void erase() override { delete this; }
    KLN3_geometry_type type() const override { return KLN3_GT_ELLIPSE; }

private:
    KLN3_ray_3d m_axis;
    KLN3_dir_3d m_major;
    double m_major_radius = std::numeric_limits<double>::quiet_NaN();
    double m_minor_radius = std::numeric_limits<double>::quiet_NaN();
};

#endif
