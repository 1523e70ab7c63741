#ifndef KLN3_BASE_PLA_3D_H
#define KLN3_BASE_PLA_3D_H

#include "kln3/include/kln3_export.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/vec_3d.h"

// A plane: a base point and a unit normal.
class KLN3_API KLN3_pla_3d : public KLN3_geo_3d {
public:
    KLN3_pla_3d() = default;
    KLN3_pla_3d(const KLN3_vec_3d& point, const KLN3_dir_3d& normal)
        : m_point(point), m_normal(normal)
    {
    }

    const KLN3_vec_3d& base_point() const { return m_point; }
    // The unit normal.
    const KLN3_dir_3d& direction() const { return m_normal; }

    void erase() override { delete this; }
    KLN3_geometry_type type() const override { return KLN3_GT_PLANE; }
    void set_direction(KLN3_g3_globals&, const KLN3_dir_3d& normal) override { m_normal = normal; }
    KLN3_vec_3d projected_vec(KLN3_g3_globals& globals, const KLN3_vec_3d& p) const override;

    // Unsigned distance of p from the plane.
    double distance_to_vec(KLN3_g3_globals& globals, const KLN3_vec_3d& p) const;

private:
    KLN3_vec_3d m_point;
    KLN3_dir_3d m_normal;
};

#endif
