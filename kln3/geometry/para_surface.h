#ifndef KLN3_GEOMETRY_PARA_SURFACE_H
#define KLN3_GEOMETRY_PARA_SURFACE_H

#include "kln3/geometry/evaluation_cache.h"
#include "kln3/geometry/geometry.h"

class KLN3_discontinuity_data;

// A host parametric surface: its u and v ranges, read once while its data
// is locked; the surface and its five derivatives at the four corners; the
// ten most recent evaluations; and the discontinuities of each direction.
class KLN3_API KLN3_para_surface : public KLN3_geometry {
public:
    KLN3_para_surface(KLN3_g3_globals& g, KLN3_application_geometry* application, KLN3_internal_geometry* internal,
                      KLN3_base_frustum* frustum);
    ~KLN3_para_surface() override;

    // Locked data counts only while the surface belongs to a set.
    bool dont_call_frustum_for_immutable_data() const override;
    bool update_cache(bool check) override;
    // Hands the result on, then stops trusting the recent evaluations.
    void apply_transform(bool* handed_to_host, int* n_sizes_changed) override;
    void get_parametric_discontinuities() override;
    KLN3_discontinuity_data* my_u_discons() override { return m_u_discons; }
    KLN3_discontinuity_data* my_v_discons() override { return m_v_discons; }
    using KLN3_geometry::uv_evaluator;
    void uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv, KLN3_vec_3d* puu,
                      KLN3_vec_3d* puv, KLN3_vec_3d* pvv, KLN3_discontinuity_side side_u,
                      KLN3_discontinuity_side side_v, bool jiggle, bool transformed) override;
    void uv_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high, KLN3_parametric_type* v_type,
                   double* v_low, double* v_high) override;
    bool cached_value(KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2) override;
    bool u_periodic() override { return m_u_type == KLN3_PARAMETRIC_PERIODIC; }
    bool v_periodic() override { return m_v_type == KLN3_PARAMETRIC_PERIODIC; }

    bool cache_disabled() const { return m_cache.disabled; }

private:
    KLN3_parametric_type m_u_type = KLN3_PARAMETRIC_BOUNDED;
    KLN3_parametric_type m_v_type = KLN3_PARAMETRIC_BOUNDED;
    double m_u_high = 0.0;
    double m_u_low = 0.0;
    double m_v_high = 0.0;
    double m_v_low = 0.0;
    KLN3_surface_evaluation_cache m_cache;
    KLN3_discontinuity_data* m_u_discons = nullptr;
    KLN3_discontinuity_data* m_v_discons = nullptr;
};

#endif
