#include "kln3/geometry/plane.h"

#include "kln3/api/base_frustum.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/cache_refresh.h"

KLN3_plane::KLN3_plane(KLN3_g3_globals& g, KLN3_application_geometry* application, KLN3_internal_geometry* internal,
                       KLN3_base_frustum* frustum)
    : KLN3_geometry(g, application, internal, KLN3_GT_PLANE, frustum)
{
}

KLN3_plane::~KLN3_plane() = default;

bool KLN3_plane::update_cache(bool check)
{
    KLN3_vec_3d point;
    KLN3_dir_3d normal_before;
    if (check) {
        KLN3_previous_position_scope scope(g3_globals());
        point = plane_base_point();
        normal_before = plane_normal();
    }
    if (external() && frustum())
        frustum()->plane_data(&m_plane, external());
    if (!check)
        return false;
    KLN3_g3_globals& g = g3_globals();
    return point.distance_to_vec(plane_base_point()) > KLN3_tolerance::linear_accuracy(g) ||
           !normal_before.aligned(g, plane_normal(), true, KLN3_current_accuracy());
}

KLN3_vec_3d KLN3_plane::plane_base_point() { return transformed(m_plane.base_point()); }

KLN3_dir_3d KLN3_plane::plane_normal() { return transformed(m_plane.direction(), true); }
