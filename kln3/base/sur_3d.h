#ifndef KLN3_BASE_SUR_3D_H
#define KLN3_BASE_SUR_3D_H

#include "kln3/include/kln3_export.h"
#include "kln3/place/current_accuracy.h"
#include "kln3/place/geo_3d.h"

class KLN3_nr_info;
class KLN3_ray_3d;

// A parametric surface: the solver geometry it stands for (not owned).
// Surfaces with a closed form (the torus) evaluate themselves; the others
// ask their geometry.
class KLN3_API KLN3_sur_3d : public KLN3_geo_3d {
public:
    KLN3_sur_3d() = default;
    explicit KLN3_sur_3d(KLN3_geometry* g) : m_geometry(g) {}

    void erase() override { delete this; }
    KLN3_geometry_type type() const override { return KLN3_GT_PARAMETRIC_SURFACE; }
    KLN3_geometry* geometry() const override { return m_geometry; }
    void uv_evaluator(KLN3_g3_globals& globals, double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu,
                      KLN3_vec_3d* pv, KLN3_vec_3d* puu, KLN3_vec_3d* puv, KLN3_vec_3d* pvv,
                      KLN3_discontinuity_side side_u, KLN3_discontinuity_side side_v) const override;
    virtual void uv_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high, KLN3_parametric_type* v_type,
                           double* v_low, double* v_high) const;

    // A Newton search from (u, v) for the point where the line meets the
    // surface. intersect_ray answers the solve's success and gives back
    // (u, v) when it fails; relax_ray leaves what the solver reached.
    bool intersect_ray(KLN3_g3_globals& globals, const KLN3_ray_3d* line, double u, double v, double* out_u,
                       double* out_v, KLN3_nr_info* info, KLN3_current_accuracy accuracy) const;
    bool relax_ray(KLN3_g3_globals& globals, const KLN3_ray_3d* line, double u, double v, double* out_u,
                   double* out_v, KLN3_nr_info* info, KLN3_current_accuracy accuracy) const;

protected:
    KLN3_geometry* m_geometry = nullptr;
};

#endif
