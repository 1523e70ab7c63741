#ifndef KLN3_BASE_PAR_3D_H
#define KLN3_BASE_PAR_3D_H

#include "kln3/include/kln3_export.h"
#include "kln3/base/pla_3d.h"

// A parametric curve: the solver geometry it stands for (not owned) and the
// plane the curve lies in, undefined unless the curve is planar.
class KLN3_API KLN3_par_3d : public KLN3_geo_3d {
public:
    KLN3_par_3d() = default;
    // A curve in the given plane, not tied to a solver geometry.
    explicit KLN3_par_3d(const KLN3_pla_3d& plane) { m_plane = plane; }

    void erase() override { delete this; }
    KLN3_geometry_type type() const override { return KLN3_GT_PARAMETRIC_CURVE; }
    KLN3_geometry* geometry() const override { return m_geometry; }
    // A general curve offers no projection.
    KLN3_vec_3d projected_vec(KLN3_g3_globals&, const KLN3_vec_3d&) const override
    {
        return KLN3_vec_3d(0.0, 0.0, 0.0);
    }

protected:
    KLN3_geometry* m_geometry = nullptr;
    KLN3_pla_3d m_plane;
};

#endif
