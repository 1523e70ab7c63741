#ifndef TESTS_KLN3_GEOMETRY_EVALUATED_TORUS_H
#define TESTS_KLN3_GEOMETRY_EVALUATED_TORUS_H

// A solver-made torus whose surface points the test computes itself, so that
// the help points' tests rest on a known parameterisation: u turns around
// the tube from the outer equator towards the axis direction, v about the
// axis from the torus's own x axis towards its y axis.

#include <cmath>

#include "kln3/base/cir_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_geometry.h"

class evaluated_torus : public KLN3_geometry {
public:
    evaluated_torus(KLN3_g3_globals& g, const KLN3_cir_3d& spine, double minor)
        : KLN3_geometry(g, nullptr, new KLN3_internal_torus(g, spine, minor), KLN3_GT_UNKNOWN, nullptr)
    {
    }
    void uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv, KLN3_vec_3d* puu,
                      KLN3_vec_3d* puv, KLN3_vec_3d* pvv, KLN3_discontinuity_side, KLN3_discontinuity_side, bool,
                      bool) override
    {
        const KLN3_vec_3d n = torus_axis_dir().vec_3d();
        const KLN3_vec_3d x = x_axis().vec_3d();
        const KLN3_vec_3d y = y_axis().vec_3d();
        const double big = torus_major_radius(), r = torus_minor_radius();
        const KLN3_vec_3d rho = std::cos(v) * x + std::sin(v) * y;
        const KLN3_vec_3d rho_v = -std::sin(v) * x + std::cos(v) * y;
        const double ring = big + r * std::cos(u);
        if (p)
            *p = torus_centre() + ring * rho + (r * std::sin(u)) * n;
        if (pu)
            *pu = (-r * std::sin(u)) * rho + (r * std::cos(u)) * n;
        if (pv)
            *pv = ring * rho_v;
        if (puu)
            *puu = (-r * std::cos(u)) * rho - (r * std::sin(u)) * n;
        if (puv)
            *puv = (-r * std::sin(u)) * rho_v;
        if (pvv)
            *pvv = -ring * rho;
    }
};

#endif
