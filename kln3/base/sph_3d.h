#ifndef KLN3_BASE_SPH_3D_H
#define KLN3_BASE_SPH_3D_H

#include <cmath>
#include <limits>

#include "kln3/include/kln3_export.h"
#include "kln3/base/vec_3d.h"

// A sphere: its centre and its radius (stored as a magnitude).
class KLN3_API KLN3_sph_3d : public KLN3_geo_3d {
public:
    KLN3_sph_3d() = default;
    KLN3_sph_3d(const KLN3_vec_3d& centre, double r) : m_centre(centre), m_radius(std::fabs(r)) {}
    // The sphere of a geometry (its centre and radius) under its current
    // transform.
    explicit KLN3_sph_3d(KLN3_geometry* g);

    const KLN3_vec_3d& centre() const { return m_centre; }
    double radius() const { return m_radius; }
    void set_centre(const KLN3_vec_3d& centre) { m_centre = centre; }
    // Stores the radius as given.
    void set_radius(double r) { m_radius = r; }

    void erase() override { delete this; }
    KLN3_geometry_type type() const override { return KLN3_GT_SPHERE; }
    // A sphere answers as its centre point.
    const KLN3_vec_3d* vec() const override { return &m_centre; }
    KLN3_vec_3d* vec() override { return &m_centre; }
    const KLN3_sph_3d* sph() const override { return this; }
    KLN3_sph_3d* sph() override { return this; }
    // The point of the sphere nearest p.
    KLN3_vec_3d projected_vec(KLN3_g3_globals& globals, const KLN3_vec_3d& p) const override;

private:
    KLN3_vec_3d m_centre;
    double m_radius = std::numeric_limits<double>::quiet_NaN();
};

#endif
