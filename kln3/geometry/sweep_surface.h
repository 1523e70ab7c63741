#ifndef KLN3_GEOMETRY_SWEEP_SURFACE_H
#define KLN3_GEOMETRY_SWEEP_SURFACE_H

#include "kln3/geometry/evaluation_cache.h"
#include "kln3/geometry/geometry.h"

class KLN3_discontinuity_data;

// A host sweep surface: a profile curve C swept along a direction d, so
// that P(u, v) = C(u) + v d. The profile's range and the direction are read
// from the host; the profile and its derivatives at both limits and at the
// ten most recent parameters are kept.
class KLN3_API KLN3_sweep_surface : public KLN3_geometry {
public:
    KLN3_sweep_surface(KLN3_g3_globals& g, KLN3_application_geometry* application, KLN3_internal_geometry* internal,
                       KLN3_base_frustum* frustum);
    ~KLN3_sweep_surface() override;

    bool dont_call_frustum_for_immutable_data() const override;
    bool periodic() override { return m_type == KLN3_PARAMETRIC_PERIODIC; }
    bool update_cache(bool check) override;
    void apply_transform(bool* handed_to_host, int* n_sizes_changed) override;
    KLN3_dir_3d sweep_direction() override;
    double parameter_map_into_range(double t) override;
    // The profile.
    void parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                    KLN3_discontinuity_side side, bool jiggle, bool transformed) override;
    KLN3_parametric_type parametric_curve_limits(double* low, double* high) override;
    void sweep_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2, KLN3_discontinuity_side side,
                         bool jiggle) override;
    KLN3_parametric_type sweep_limits(double* low, double* high) override;
    void parametric_discon_data(KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2, int index, double t,
                                KLN3_discontinuity_side side) override;
    void get_parametric_discontinuities() override;
    KLN3_discontinuity_data* discons() override { return m_discons; }
    using KLN3_geometry::uv_evaluator;
    void uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv, KLN3_vec_3d* puu,
                      KLN3_vec_3d* puv, KLN3_vec_3d* pvv, KLN3_discontinuity_side side_u,
                      KLN3_discontinuity_side side_v, bool jiggle, bool transformed) override;
    // u over the profile's range, v bounded over plus and minus the model
    // size.
    void uv_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high, KLN3_parametric_type* v_type,
                   double* v_low, double* v_high) override;
    bool cached_value(KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2) override;

    bool cache_disabled() const { return m_cache.disabled; }

private:
    KLN3_parametric_type m_type = KLN3_PARAMETRIC_BOUNDED;
    KLN3_dir_3d m_direction;
    double m_high = 0.0;
    double m_low = 0.0;
    KLN3_curve_evaluation_cache m_cache;
    KLN3_discontinuity_data* m_discons = nullptr;
};

#endif
