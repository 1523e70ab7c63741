#include "kln3/geometry/torus.h"

#include "kln3/api/base_frustum.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/cache_refresh.h"
#include "kln3/geometry/temp_apply_transforms.h"

#include <cmath>

KLN3_torus::KLN3_torus(KLN3_g3_globals& g, KLN3_application_geometry* application,
                       KLN3_internal_geometry* internal, KLN3_base_frustum* frustum)
    : KLN3_geometry(g, application, internal, KLN3_GT_TORUS, frustum), m_axes(this),
      m_discontinuities(this, KLN3_PARAMETRIC_PERIODIC, 0, nullptr, 2.0 * M_PI, 0.0, 0.0)
{
}

KLN3_torus::~KLN3_torus() = default;

bool KLN3_torus::update_cache(bool check)
{
    KLN3_vec_3d centre;
    KLN3_dir_3d axis;
    double major = 0.0, minor = 0.0;
    if (check) {
        KLN3_previous_position_scope scope(g3_globals());
        centre = torus_centre();
        axis = torus_axis_dir();
        major = torus_major_radius();
        minor = torus_minor_radius();
    }
    if (external() && frustum())
        frustum()->torus_data(&m_torus, external());
    m_axes.update_cache();
    if (!check)
        return false;
    KLN3_g3_globals& g = g3_globals();
    const double accuracy = KLN3_tolerance::linear_accuracy(g);
    return centre.distance_to_vec(torus_centre()) > accuracy ||
           !axis.aligned(g, torus_axis_dir(), true, KLN3_current_accuracy()) ||
           std::fabs(minor - torus_minor_radius()) > accuracy || std::fabs(major - torus_major_radius()) > accuracy;
}

void KLN3_torus::apply_transform(bool* handed_to_host, int* n_sizes_changed)
{
    m_axes.apply_transform();
    KLN3_geometry::apply_transform(handed_to_host, n_sizes_changed);
}

KLN3_vec_3d KLN3_torus::torus_centre() { return transformed(m_torus.centre()); }

double KLN3_torus::torus_major_radius() { return with_offset(m_torus.major_radius(), 0); }

double KLN3_torus::torus_minor_radius() { return with_offset(m_torus.minor_radius(), 1); }

KLN3_dir_3d KLN3_torus::torus_axis_dir() { return transformed(m_torus.direction(), true); }

void KLN3_torus::uv_evaluator(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv,
                              KLN3_vec_3d* puu, KLN3_vec_3d* puv, KLN3_vec_3d* pvv, KLN3_discontinuity_side side_u,
                              KLN3_discontinuity_side side_v, bool jiggle, bool transformed)
{
    KLN3_geometry::uv_evaluator(u, v, p, pu, pv, puu, puv, pvv, side_u, side_v, jiggle, transformed);
}

void KLN3_torus::uv_limits(KLN3_parametric_type* u_type, double* u_low, double* u_high,
                           KLN3_parametric_type* v_type, double* v_low, double* v_high)
{
    KLN3_tor_3d(this).uv_limits(u_type, u_low, u_high, v_type, v_low, v_high);
}
