#ifndef KLN3_GEOMETRY_ELLIPSE_H
#define KLN3_GEOMETRY_ELLIPSE_H

#include "kln3/base/ell_3d.h"
#include "kln3/geometry/discontinuity_data.h"
#include "kln3/geometry/geometry.h"

// An ellipse: its centre, normal, major axis and radii, cached; a closed
// curve on [0, 2 pi] without discontinuities.
class KLN3_API KLN3_ellipse : public KLN3_geometry {
public:
    KLN3_ellipse(KLN3_g3_globals& g, KLN3_application_geometry* application, KLN3_internal_geometry* internal,
                 KLN3_base_frustum* frustum);
    ~KLN3_ellipse() override;

    bool periodic() override { return true; }
    bool update_cache(bool check) override;
    KLN3_dir_3d pcurve_direction() override { return ellipse_axis(); }
    KLN3_vec_3d pcurve_plane_point() override { return ellipse_centre(); }
    KLN3_vec_3d ellipse_centre() override;
    KLN3_dir_3d ellipse_axis() override;
    double ellipse_major_radius() override;
    double ellipse_minor_radius() override;
    KLN3_dir_3d major_axis_dir() override;
    KLN3_dir_3d minor_axis_dir() override;
    void parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                    KLN3_discontinuity_side side, bool jiggle, bool transformed) override;
    KLN3_parametric_type parametric_curve_limits(double* low, double* high) override;
    KLN3_discontinuity_data* discons() override { return &m_discontinuities; }

private:
    KLN3_ell_3d m_ellipse;
    KLN3_discontinuity_data m_discontinuities;
};

#endif
