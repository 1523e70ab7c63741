#include "kln3/geometry/sphere.h"

#include "kln3/api/base_frustum.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/cache_refresh.h"

#include <cmath>

KLN3_sphere::KLN3_sphere(KLN3_g3_globals& g, KLN3_application_geometry* application,
                         KLN3_internal_geometry* internal, KLN3_base_frustum* frustum)
    : KLN3_geometry(g, application, internal, KLN3_GT_SPHERE, frustum)
{
}

KLN3_sphere::~KLN3_sphere() = default;

bool KLN3_sphere::update_cache(bool check)
{
    KLN3_vec_3d centre;
    double r = 0.0;
    if (check) {
        KLN3_previous_position_scope scope(g3_globals());
        centre = sphere_centre();
        r = sphere_radius();
    }
    if (external() && frustum())
        frustum()->sphere_data(&m_sphere, external());
    if (!check)
        return false;
    const double accuracy = KLN3_tolerance::linear_accuracy(g3_globals());
    return centre.distance_to_vec(sphere_centre()) > accuracy || std::fabs(r - sphere_radius()) > accuracy;
}

KLN3_vec_3d KLN3_sphere::sphere_centre() { return transformed(m_sphere.centre()); }

double KLN3_sphere::sphere_radius() { return with_offset(m_sphere.radius(), 0); }
