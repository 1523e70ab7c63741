#ifndef KLN3_GEOMETRY_CONE_H
#define KLN3_GEOMETRY_CONE_H

#include "kln3/base/con_3d.h"
#include "kln3/geometry/discontinuity_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/geometry_axes.h"

// A cone: its base circle and half angle, cached, with in-plane axes and
// (empty) discontinuity data for both surface directions.
class KLN3_API KLN3_cone : public KLN3_geometry {
public:
    KLN3_cone(KLN3_g3_globals& g, KLN3_application_geometry* application, KLN3_internal_geometry* internal,
              KLN3_base_frustum* frustum);
    // A bare cone with the transform copies of other, caching other's cone
    // where other stands untransformed.
    explicit KLN3_cone(KLN3_geometry* other);
    ~KLN3_cone() override;

    bool update_cache(bool check) override;
    void apply_transform(bool* handed_to_host, int* n_sizes_changed) override;
    KLN3_dir_3d x_axis() override { return m_axes.x_axis(); }
    KLN3_dir_3d y_axis() override { return m_axes.y_axis(); }
    double cone_half_angle() override;
    KLN3_vec_3d cone_centre() override;
    KLN3_dir_3d cone_axis_dir() override;
    double cone_radius() override;
    KLN3_discontinuity_data* my_u_discons() override { return &m_discontinuities; }
    KLN3_discontinuity_data* my_v_discons() override { return &m_discontinuities; }
    using KLN3_geometry::uv_evaluator;
    void uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv, KLN3_vec_3d* puu,
                      KLN3_vec_3d* puv, KLN3_vec_3d* pvv, KLN3_discontinuity_side side_u,
                      KLN3_discontinuity_side side_v, bool jiggle, bool transformed) override;
    void uv_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high, KLN3_parametric_type* v_type,
                   double* v_low, double* v_high) override;
    // Whether u lies beyond the apex.
    bool too_close_to_apex(double u, double v);

private:
    KLN3_con_3d m_cone;
    KLN3_geometry_axes m_axes;
    KLN3_discontinuity_data m_discontinuities;
};

#endif
