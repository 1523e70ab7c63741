#ifndef KLN3_GEOMETRY_PARAMETRIC_CURVE_H
#define KLN3_GEOMETRY_PARAMETRIC_CURVE_H

#include "kln3/base/pla_3d.h"
#include "kln3/geometry/evaluation_cache.h"
#include "kln3/geometry/geometry.h"

class KLN3_discontinuity_data;

// A host parametric curve: its parameter range and, for a curve in a plane,
// the plane, read once while its data is locked; the curve and its
// derivatives at both limits; the ten most recent evaluations, so that the
// host is asked again only for new parameters; and its discontinuities.
class KLN3_API KLN3_parametric_curve : public KLN3_geometry {
public:
    KLN3_parametric_curve(KLN3_g3_globals& g, KLN3_application_geometry* application,
                          KLN3_internal_geometry* internal, KLN3_base_frustum* frustum);
    ~KLN3_parametric_curve() override;

    // Locked data counts only while the curve belongs to a set.
    bool dont_call_frustum_for_immutable_data() const override;
    bool periodic() override { return m_type == KLN3_PARAMETRIC_PERIODIC; }
    bool update_cache(bool check) override;
    // Hands the result on, then stops trusting the recent evaluations.
    void apply_transform(bool* handed_to_host, int* n_sizes_changed) override;
    KLN3_dir_3d pcurve_direction() override;
    KLN3_vec_3d pcurve_plane_point() override;
    double parameter_map_into_range(double t) override;
    void parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                    KLN3_discontinuity_side side, bool jiggle, bool transformed) override;
    KLN3_parametric_type parametric_curve_limits(double* low, double* high) override;
    void parametric_discon_data(KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2, int index, double t,
                                KLN3_discontinuity_side side) override;
    void get_parametric_discontinuities() override;
    KLN3_discontinuity_data* discons() override { return m_discons; }
    bool cached_value(KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2) override;

    bool cache_disabled() const { return m_cache.disabled; }
    int n_recent() const { return m_cache.count + 1; }

protected:
    // Piecewise between the discontinuities.
    bool curve_length_calc(double a, double b, double* out, KLN3_curve_length_info* info) override;

private:
    KLN3_parametric_type m_type = KLN3_PARAMETRIC_BOUNDED;
    double m_high = 0.0;
    double m_low = 0.0;
    KLN3_pla_3d m_plane;
    KLN3_curve_evaluation_cache m_cache;
    KLN3_discontinuity_data* m_discons = nullptr;
};

#endif
