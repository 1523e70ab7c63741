#include "kln3/geometry/circle.h"

#include "kln3/api/base_frustum.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/cache_refresh.h"

#include <cmath>

KLN3_circle::KLN3_circle(KLN3_g3_globals& g, KLN3_application_geometry* application,
                         KLN3_internal_geometry* internal, KLN3_base_frustum* frustum)
    : KLN3_geometry(g, application, internal, KLN3_GT_CIRCLE, frustum), m_axes(this)
{
}

KLN3_circle::~KLN3_circle() = default;

bool KLN3_circle::update_cache(bool check)
{
    const bool axes_were_set = !m_axes.first_call();
    KLN3_vec_3d centre;
    KLN3_dir_3d axis;
    double radius_before = 0.0;
    if (check && axes_were_set) {
        KLN3_previous_position_scope scope(g3_globals());
        centre = circle_centre();
        axis = circle_axis();
        radius_before = circle_radius();
    }
    if (external() && frustum())
        frustum()->circle_data(&m_circle, external());
    m_axes.update_cache();
    if (!check)
        return false;
    if (!axes_were_set)
        return true;
    KLN3_g3_globals& g = g3_globals();
    const double accuracy = KLN3_tolerance::linear_accuracy(g);
    return centre.distance_to_vec(circle_centre()) > accuracy ||
           !axis.aligned(g, circle_axis(), true, KLN3_current_accuracy()) ||
           std::fabs(radius_before - circle_radius()) > accuracy;
}

void KLN3_circle::apply_transform(bool* handed_to_host, int* n_sizes_changed)
{
    m_axes.apply_transform();
    KLN3_geometry::apply_transform(handed_to_host, n_sizes_changed);
}

KLN3_vec_3d KLN3_circle::circle_centre() { return transformed(m_circle.centre()); }

KLN3_dir_3d KLN3_circle::circle_axis() { return transformed(m_circle.direction(), true); }

KLN3_dir_3d KLN3_circle::x_axis() { return m_axes.x_axis(); }

KLN3_dir_3d KLN3_circle::y_axis() { return m_axes.y_axis(); }

double KLN3_circle::circle_radius() { return with_offset(m_circle.radius(), 0); }

double KLN3_circle::parameter_map_into_range(double t)
{
    const double two_pi = 2.0 * M_PI;
    return t - two_pi * std::floor(t / two_pi);
}
