#include "kln3/geometry/parameters.h"

#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/geometry.h"

#include <cmath>

namespace {

constexpr double two_pi_inverse = 0.15915494309189535;
constexpr double ten_epsilon = 2.220446049250313e-15;

double range_scale(double low, double high, double size)
{
    const double range = std::fabs(high - low);
    return range <= ten_epsilon ? 10.0 * size : 10.0 * size / range;
}

// A new scale differs from the old one; NaN counts as different.
bool changed(double before, double after) { return !(before == after); }

}  // namespace

double KLN3_parameter_scale(KLN3_geometry* g, double t, KLN3_discontinuity_side side, double size, bool angular)
{
    switch (static_cast<int>(g->type())) {
    case KLN3_GT_CIRCLE:
        if (angular)
            return two_pi_inverse;
        [[fallthrough]];
    case KLN3_GT_ELLIPSE:
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE: {
        if (g->g3_globals().g3_unshared() && g->g3_globals().g3_unshared()->correct_parameter_scaling) {
            KLN3_vec_3d d1;
            g->curve_evaluator(t, nullptr, &d1, nullptr, nullptr, nullptr, side);
            return d1.length();
        }
        double low = 0.0, high = 0.0;
        g->parametric_limits(&low, &high);
        return range_scale(low, high, size);
    }
    default:
        return 1.0;
    }
}

void KLN3_parameter_scales(KLN3_geometry* g, double size, bool angular, double* u_scale, double* v_scale)
{
    const int type = static_cast<int>(g->type());
    double us = 1.0, vs = 1.0;
    if (angular && (type == KLN3_GT_TORUS || type == KLN3_GT_CONE || type == KLN3_GT_SPIN_SURFACE)) {
        us = type == KLN3_GT_CONE ? 1.0 : two_pi_inverse;
        vs = two_pi_inverse;
    } else if (type == KLN3_GT_TORUS || type == KLN3_GT_CONE || type == KLN3_GT_SPIN_SURFACE ||
               type == KLN3_GT_PARAMETRIC_SURFACE || type == KLN3_GT_SPLINE_SURFACE) {
        KLN3_parametric_type ut = KLN3_PARAMETRIC_BOUNDED, vt = KLN3_PARAMETRIC_BOUNDED;
        double ul = 0.0, uh = 0.0, vl = 0.0, vh = 0.0;
        g->uv_limits(&ut, &ul, &uh, &vt, &vl, &vh);
        us = range_scale(ul, uh, size);
        vs = range_scale(vl, vh, size);
    }
    *u_scale = us;
    *v_scale = vs;
}

void KLN3_1_parameter::reset_scales(KLN3_geometry* g)
{
    if (g && g->type() == KLN3_GT_CIRCLE)
        m_scale = two_pi_inverse;
}

bool KLN3_1_parameter::update_scales(KLN3_geometry* g, KLN3_d_node*, double size, bool angular)
{
    if (!g)
        return false;
    const double before = m_scale;
    m_scale = KLN3_parameter_scale(g, m_value, m_side, size, angular);
    return changed(before, m_scale);
}

void KLN3_2_parameters::reset_scales(KLN3_geometry* g)
{
    if (!g)
        return;
    switch (static_cast<int>(g->type())) {
    case KLN3_GT_TORUS:
        m_u_scale = m_v_scale = two_pi_inverse;
        break;
    case KLN3_GT_CONE:
    case KLN3_GT_SPIN_SURFACE:
        m_u_scale = 1.0;
        m_v_scale = two_pi_inverse;
        break;
    default:
        break;
    }
}

bool KLN3_2_parameters::update_scales(KLN3_geometry* g, KLN3_d_node*, double size, bool angular)
{
    if (!g)
        return false;
    const double u_before = m_u_scale, v_before = m_v_scale;
    KLN3_parameter_scales(g, size, angular, &m_u_scale, &m_v_scale);
    return changed(u_before, m_u_scale) || changed(v_before, m_v_scale);
}
