#include "kln3/geometry/point.h"

#include "kln3/api/base_frustum.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/cache_refresh.h"
#include "kln3/geometry/temp_apply_transforms.h"

KLN3_point::KLN3_point(KLN3_g3_globals& g, KLN3_application_geometry* application, KLN3_internal_geometry* internal,
                       KLN3_base_frustum* frustum)
    : KLN3_geometry(g, application, internal, KLN3_GT_POINT, frustum)
{
}

KLN3_point::KLN3_point(KLN3_g3_globals& g, const KLN3_vec_3d& p)
    : KLN3_geometry(g, nullptr, nullptr, KLN3_GT_POINT, nullptr), m_point(p)
{
}

KLN3_point::KLN3_point(KLN3_geometry* other) : KLN3_geometry(other, KLN3_GT_POINT)
{
    KLN3_temp_apply_transforms untransformed(g3_globals(), KLN3_AT_NONE);
    m_point = other->value();
}

KLN3_point::~KLN3_point() = default;

bool KLN3_point::update_cache(bool check)
{
    KLN3_vec_3d before;
    if (check) {
        KLN3_previous_position_scope scope(g3_globals());
        before = point_value();
    }
    if (external() && frustum())
        frustum()->point_data(&m_point, external());
    if (!check)
        return false;
    return before.distance_to_vec(point_value()) > KLN3_tolerance::linear_accuracy(g3_globals());
}

void KLN3_point::apply_transform_internal()
{
    m_point = point_value();
}

void KLN3_point::set_value(const KLN3_vec_3d& v)
{
    if (external() || &v == &m_point)
        return;
    m_point = v;
}

KLN3_vec_3d KLN3_point::point_value() { return transformed(m_point); }
