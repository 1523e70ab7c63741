#include "kln3/geometry/line.h"

#include "kln3/api/base_frustum.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/cache_refresh.h"

KLN3_line::KLN3_line(KLN3_g3_globals& g, KLN3_application_geometry* application, KLN3_internal_geometry* internal,
                     KLN3_base_frustum* frustum)
    : KLN3_geometry(g, application, internal, KLN3_GT_LINE, frustum)
{
}

KLN3_line::KLN3_line(KLN3_g3_globals& g, const KLN3_ray_3d& ray)
    : KLN3_geometry(g, nullptr, nullptr, KLN3_GT_LINE, nullptr), m_ray(ray)
{
}

KLN3_line::~KLN3_line() = default;

bool KLN3_line::update_cache(bool check)
{
    KLN3_vec_3d point;
    KLN3_dir_3d direction;
    if (check) {
        KLN3_previous_position_scope scope(g3_globals());
        point = line_base_point();
        direction = line_direction();
    }
    if (external() && frustum())
        frustum()->line_data(&m_ray, external());
    if (!check)
        return false;
    KLN3_g3_globals& g = g3_globals();
    return point.distance_to_vec(line_base_point()) > KLN3_tolerance::linear_accuracy(g) ||
           !direction.aligned(g, line_direction(), true, KLN3_current_accuracy());
}

void KLN3_line::apply_transform_internal()
{
    m_ray = KLN3_ray_3d(line_base_point(), line_direction());
}

KLN3_vec_3d KLN3_line::line_base_point() { return transformed(m_ray.base_point()); }

KLN3_dir_3d KLN3_line::line_direction() { return transformed(m_ray.direction(), true); }
