#include "kln3/geometry/ellipse.h"

#include "kln3/api/base_frustum.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/cache_refresh.h"
#include "kln3/geometry/temp_apply_transforms.h"

#include <cmath>

KLN3_ellipse::KLN3_ellipse(KLN3_g3_globals& g, KLN3_application_geometry* application,
                           KLN3_internal_geometry* internal, KLN3_base_frustum* frustum)
    : KLN3_geometry(g, application, internal, KLN3_GT_ELLIPSE, frustum),
      m_discontinuities(this, KLN3_PARAMETRIC_PERIODIC, 0, nullptr, 2.0 * M_PI, 0.0, 0.0)
{
}

KLN3_ellipse::~KLN3_ellipse() = default;

bool KLN3_ellipse::update_cache(bool check)
{
    KLN3_vec_3d centre;
    KLN3_dir_3d axis, major;
    double a = 0.0, b = 0.0;
    if (check) {
        KLN3_previous_position_scope scope(g3_globals());
        centre = ellipse_centre();
        axis = ellipse_axis();
        major = major_axis_dir();
        a = ellipse_major_radius();
        b = ellipse_minor_radius();
    }
    if (external() && frustum())
        frustum()->ellipse_data(&m_ellipse, external());
    if (!check)
        return false;
    KLN3_g3_globals& g = g3_globals();
    const double accuracy = KLN3_tolerance::linear_accuracy(g);
    return centre.distance_to_vec(ellipse_centre()) > accuracy ||
           !axis.aligned(g, ellipse_axis(), true, KLN3_current_accuracy()) ||
           std::fabs(a - ellipse_major_radius()) > accuracy || std::fabs(b - ellipse_minor_radius()) > accuracy ||
           (major * major_axis_dir()).length() > KLN3_tolerance::exact;
}

KLN3_vec_3d KLN3_ellipse::ellipse_centre() { return transformed(m_ellipse.centre()); }

KLN3_dir_3d KLN3_ellipse::ellipse_axis() { return transformed(m_ellipse.direction(), true); }

double KLN3_ellipse::ellipse_major_radius() { return with_offset(m_ellipse.major_radius(), 0); }

double KLN3_ellipse::ellipse_minor_radius() { return with_offset(m_ellipse.minor_radius(), 1); }

KLN3_dir_3d KLN3_ellipse::major_axis_dir() { return transformed(m_ellipse.major_axis_dir(), false); }

KLN3_dir_3d KLN3_ellipse::minor_axis_dir()
{
    KLN3_dir_3d m = m_ellipse.major_axis_dir();
    m = normal(g3_globals(), m_ellipse.direction() * m_ellipse.major_axis_dir());
    return transformed(m, false);
}

void KLN3_ellipse::parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                              KLN3_discontinuity_side, bool, bool transformed)
{
    KLN3_temp_apply_transforms scope(g3_globals(), !transformed);
    const KLN3_ell_3d ellipse(this);
    ellipse.parametric_curve_evaluator(g3_globals(), t, p, d1, d2);
}

KLN3_parametric_type KLN3_ellipse::parametric_curve_limits(double* low, double* high)
{
    if (low)
        *low = 0.0;
    if (high)
        *high = 2.0 * M_PI;
    return KLN3_PARAMETRIC_PERIODIC;
}
