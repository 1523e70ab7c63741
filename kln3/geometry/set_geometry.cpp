#include "kln3/geometry/set_geometry.h"

#include "kln3/api/base_frustum.h"

KLN3_set::KLN3_set(KLN3_g3_globals& g, KLN3_application_geometry* application, KLN3_internal_geometry* internal,
                   KLN3_base_frustum* frustum)
    : KLN3_geometry(g, application, internal, KLN3_GT_SET, frustum)
{
}

KLN3_set::~KLN3_set() = default;

// The freedoms of a set do not change while its data is locked.
bool KLN3_set::update_cache(bool check)
{
    if (dont_call_frustum_for_immutable_data())
        return false;
    const bool before = m_full_dof;
    if (frustum() && external())
        m_full_dof = frustum()->dof_of_set(external()) == KLN3_DOF_ALL;
    lock_immutable_cache();
    return check && m_full_dof != before;
}

KLN3_pattern_geometry::KLN3_pattern_geometry(KLN3_g3_globals& g, KLN3_application_geometry* application,
                                             KLN3_internal_geometry* internal, KLN3_geometry_type type,
                                             KLN3_base_frustum* frustum, bool gref)
    : KLN3_geometry(g, application, internal, type, frustum), m_gref(gref)
{
}

KLN3_pattern_geometry::~KLN3_pattern_geometry() = default;

bool KLN3_pattern_geometry::update_cache(bool check)
{
    (void)check;
    double value = 0.0;
    if (frustum() && external()) {
        if (gref()) {
            m_initial_value_valid = frustum()->pattern_start_value(&value, external()) != 0;
        } else {
            KLN3_ray_3d ray;
            frustum()->pattern_data(&value, &ray, external());
            set_ray(ray);
            m_initial_value_valid = true;
        }
    }
    m_initial_value = value;
    return true;
}

void KLN3_pattern_geometry::apply_transform_internal()
{
    m_ray = KLN3_ray_3d(pattern_base_point(), pattern_direction());
}

KLN3_vec_3d KLN3_pattern_geometry::pattern_base_point() { return transformed(m_ray.base_point()); }

KLN3_dir_3d KLN3_pattern_geometry::pattern_direction() { return transformed(m_ray.direction(), true); }
