#ifndef KLN3_BASE_SPN_3D_H
#define KLN3_BASE_SPN_3D_H

#include "kln3/include/kln3_export.h"
#include "kln3/base/ppl_3d.h"
#include "kln3/base/sur_3d.h"

// A spin surface: the frame of its axis and reference directions.
class KLN3_API KLN3_spn_3d : public KLN3_sur_3d {
public:
    KLN3_spn_3d() = default;

    KLN3_vec_3d centre() const { return m_frame.centre(); }
    KLN3_dir_3d direction() const { return m_frame.direction(); }
    KLN3_dir_3d x_axis() const { return m_frame.x_axis(); }
    KLN3_dir_3d y_axis() const { return m_frame.y_axis(); }

    void erase() override { delete this; }
    KLN3_geometry_type type() const override { return KLN3_GT_SPIN_SURFACE; }

private:
    KLN3_ppl_3d m_frame;
};

#endif
