#ifndef KLN3_GEOMETRY_SPIN_SURFACE_H
#define KLN3_GEOMETRY_SPIN_SURFACE_H

#include "kln3/geometry/geometry.h"

class KLN3_discontinuity_data;

// A host spin surface: a profile curve turned about an axis. Besides the
// axis it keeps a frame (x and y axes perpendicular to the axis) and a
// special point of the profile off the axis; its v parameter is the angle
// about the axis from the x axis towards the y axis.
class KLN3_API KLN3_spin_surface : public KLN3_geometry {
public:
    KLN3_spin_surface(KLN3_g3_globals& g, KLN3_application_geometry* application, KLN3_internal_geometry* internal,
                      KLN3_base_frustum* frustum);
    ~KLN3_spin_surface() override;

    bool dont_call_frustum_for_immutable_data() const override;
    bool update_cache(bool check) override;
    KLN3_vec_3d spin_centre() override { return transformed(m_centre); }
    KLN3_dir_3d spin_direction() override { return transformed(m_direction, true); }
    KLN3_dir_3d x_axis() override { return transformed(m_x_axis, false); }
    KLN3_dir_3d y_axis() override { return transformed(m_y_axis, false); }
    // The profile.
    void parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                    KLN3_discontinuity_side side, bool jiggle, bool transformed) override;
    KLN3_parametric_type parametric_curve_limits(double* low, double* high) override;
    KLN3_vec_3d spin_special_point(bool transformed) override;
    void spin_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2, KLN3_discontinuity_side side,
                        bool transformed) override;
    KLN3_parametric_type spin_limits(double* low, double* high) override;
    void get_parametric_discontinuities() override;
    KLN3_discontinuity_data* discons() override { return m_discons; }
    KLN3_discontinuity_data* my_u_discons() override { return m_discons; }
    using KLN3_geometry::uv_evaluator;
    void uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv, KLN3_vec_3d* puu,
                      KLN3_vec_3d* puv, KLN3_vec_3d* pvv, KLN3_discontinuity_side side_u,
                      KLN3_discontinuity_side side_v, bool jiggle, bool transformed) override;
    // u over the profile's range, v periodic over [0, 2 pi].
    void uv_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high, KLN3_parametric_type* v_type,
                   double* v_low, double* v_high) override;

private:
    // The frame from the profile: a profile point off the axis, found by
    // halving towards the lower limit from the middle of the range.
    void work_out_frame();

    KLN3_parametric_type m_type = KLN3_PARAMETRIC_BOUNDED;
    KLN3_vec_3d m_centre;
    KLN3_dir_3d m_direction;
    KLN3_dir_3d m_x_axis;
    KLN3_dir_3d m_y_axis;
    double m_high = 0.0;
    double m_low = 0.0;
    KLN3_vec_3d m_special_point;
    KLN3_discontinuity_data* m_discons = nullptr;
};

#endif
