#ifndef KLN3_GEOMETRY_TORUS_H
#define KLN3_GEOMETRY_TORUS_H

#include "kln3/base/tor_3d.h"
#include "kln3/geometry/discontinuity_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/geometry_axes.h"

// A torus: its central circle and minor radius, cached, with in-plane axes
// and (empty) discontinuity data for both surface directions.
class KLN3_API KLN3_torus : public KLN3_geometry {
public:
    KLN3_torus(KLN3_g3_globals& g, KLN3_application_geometry* application, KLN3_internal_geometry* internal,
               KLN3_base_frustum* frustum);
    ~KLN3_torus() override;

    bool update_cache(bool check) override;
    void apply_transform(bool* handed_to_host, int* n_sizes_changed) override;
    KLN3_dir_3d x_axis() override { return m_axes.x_axis(); }
    KLN3_dir_3d y_axis() override { return m_axes.y_axis(); }
    KLN3_vec_3d torus_centre() override;
    double torus_major_radius() override;
    double torus_minor_radius() override;
    int torus_type() override { return m_torus_type; }
    KLN3_dir_3d torus_axis_dir() override;
    KLN3_discontinuity_data* my_u_discons() override { return &m_discontinuities; }
    KLN3_discontinuity_data* my_v_discons() override { return &m_discontinuities; }
    using KLN3_geometry::uv_evaluator;
    void uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv, KLN3_vec_3d* puu,
                      KLN3_vec_3d* puv, KLN3_vec_3d* pvv, KLN3_discontinuity_side side_u,
                      KLN3_discontinuity_side side_v, bool jiggle, bool transformed) override;
    void uv_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high, KLN3_parametric_type* v_type,
                   double* v_low, double* v_high) override;

private:
    KLN3_tor_3d m_torus;
    int m_torus_type = 0;
    KLN3_geometry_axes m_axes;
    KLN3_discontinuity_data m_discontinuities;
};

#endif
