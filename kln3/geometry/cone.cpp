#include "kln3/geometry/cone.h"

#include "kln3/api/base_frustum.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/cache_refresh.h"
#include "kln3/geometry/temp_apply_transforms.h"

#include <cmath>

namespace {

KLN3_con_3d untransformed_cone(KLN3_geometry* other)
{
    KLN3_temp_apply_transforms scope(other->g3_globals(), KLN3_AT_NONE);
    return KLN3_con_3d(other);
}

}  // namespace

KLN3_cone::KLN3_cone(KLN3_g3_globals& g, KLN3_application_geometry* application, KLN3_internal_geometry* internal,
                     KLN3_base_frustum* frustum)
    : KLN3_geometry(g, application, internal, KLN3_GT_CONE, frustum), m_axes(this),
      m_discontinuities(this, KLN3_PARAMETRIC_PERIODIC, 0, nullptr, 2.0 * M_PI, 0.0, 0.0)
{
}

KLN3_cone::KLN3_cone(KLN3_geometry* other)
    : KLN3_geometry(other, KLN3_GT_CONE), m_cone(untransformed_cone(other)), m_axes(this),
      m_discontinuities(this, KLN3_PARAMETRIC_PERIODIC, 0, nullptr, 2.0 * M_PI, 0.0, 0.0)
{
}

KLN3_cone::~KLN3_cone() = default;

bool KLN3_cone::update_cache(bool check)
{
    KLN3_vec_3d centre;
    KLN3_dir_3d axis;
    double r = 0.0, angle = 0.0;
    if (check) {
        KLN3_previous_position_scope scope(g3_globals());
        centre = cone_centre();
        axis = cone_axis_dir();
        r = cone_radius();
        angle = cone_half_angle();
    }
    if (external() && frustum())
        frustum()->cone_data(&m_cone, external());
    m_axes.update_cache();
    if (!check)
        return false;
    KLN3_g3_globals& g = g3_globals();
    const double accuracy = KLN3_tolerance::linear_accuracy(g);
    return centre.distance_to_vec(cone_centre()) > accuracy ||
           !axis.aligned(g, cone_axis_dir(), true, KLN3_current_accuracy()) ||
           std::fabs(r - cone_radius()) > accuracy || std::fabs(angle - cone_half_angle()) > KLN3_tolerance::exact;
}

void KLN3_cone::apply_transform(bool* handed_to_host, int* n_sizes_changed)
{
    m_axes.apply_transform();
    KLN3_geometry::apply_transform(handed_to_host, n_sizes_changed);
}

double KLN3_cone::cone_half_angle() { return with_offset(m_cone.half_angle(), 0); }

KLN3_vec_3d KLN3_cone::cone_centre() { return transformed(m_cone.centre()); }

KLN3_dir_3d KLN3_cone::cone_axis_dir() { return transformed(m_cone.direction(), true); }

double KLN3_cone::cone_radius() { return with_offset(m_cone.radius(), 1); }

void KLN3_cone::uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv, KLN3_vec_3d* puu,
                             KLN3_vec_3d* puv, KLN3_vec_3d* pvv, KLN3_discontinuity_side side_u,
                             KLN3_discontinuity_side side_v, bool jiggle, bool transformed)
{
    KLN3_geometry::uv_evaluator(u, v, p, pu, pv, puu, puv, pvv, side_u, side_v, jiggle, transformed);
}

void KLN3_cone::uv_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high, KLN3_parametric_type* v_type,
                          double* v_low, double* v_high)
{
    KLN3_con_3d(this).uv_limits(g3_globals(), u_type, u_low, u_high, v_type, v_low, v_high);
}

bool KLN3_cone::too_close_to_apex(double u, double v)
{
    (void)v;
    double high = 0.0;
    uv_limits(nullptr, nullptr, &high, nullptr, nullptr, nullptr);
    return u > high;
}
