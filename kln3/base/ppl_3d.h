#ifndef KLN3_BASE_PPL_3D_H
#define KLN3_BASE_PPL_3D_H

#include "kln3/include/kln3_export.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ray_3d.h"

// A placed frame: a centre with an axis, the plane through the centre normal
// to the axis, and two reference directions in that plane.
class KLN3_API KLN3_ppl_3d : public KLN3_geo_3d {
public:
    // Centre at the origin, axis along x, reference directions undefined.
    KLN3_ppl_3d();
    KLN3_ppl_3d(const KLN3_vec_3d& centre, const KLN3_dir_3d& direction);

    KLN3_ray_3d axis() const { return m_axis; }
    KLN3_vec_3d centre() const { return m_axis.base_point(); }
    KLN3_dir_3d direction() const { return m_axis.direction(); }
    KLN3_pla_3d plane() const { return m_plane; }
    KLN3_dir_3d x_axis() const { return m_x_axis; }
    KLN3_dir_3d y_axis() const { return m_y_axis; }

    void erase() override { delete this; }
    KLN3_geometry_type type() const override { return KLN3_GT_PLACED_FRAME; }
    // The frame answers its centre for any point.
    KLN3_vec_3d projected_vec(KLN3_g3_globals&, const KLN3_vec_3d&) const override
    {
        return m_axis.base_point();
    }

private:
    KLN3_ray_3d m_axis;
    KLN3_pla_3d m_plane;
    KLN3_dir_3d m_x_axis;
    KLN3_dir_3d m_y_axis;
};

#endif
