#include "kln3/geometry/cylinder.h"

#include "kln3/api/base_frustum.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/cache_refresh.h"
#include "kln3/geometry/temp_apply_transforms.h"

#include <cmath>

namespace {

KLN3_cyl_3d untransformed_cylinder(KLN3_geometry* other)
{
    KLN3_temp_apply_transforms scope(other->g3_globals(), KLN3_AT_NONE);
    return KLN3_cyl_3d(other);
}

}  // namespace

KLN3_cylinder::KLN3_cylinder(KLN3_g3_globals& g, KLN3_application_geometry* application,
                             KLN3_internal_geometry* internal, KLN3_base_frustum* frustum)
    : KLN3_geometry(g, application, internal, KLN3_GT_CYLINDER, frustum)
{
}

KLN3_cylinder::KLN3_cylinder(KLN3_geometry* other)
    : KLN3_geometry(other, KLN3_GT_CYLINDER), m_cylinder(untransformed_cylinder(other))
{
}

KLN3_cylinder::~KLN3_cylinder() = default;

bool KLN3_cylinder::update_cache(bool check)
{
    KLN3_vec_3d point;
    KLN3_dir_3d axis;
    double r = 0.0;
    if (check) {
        KLN3_previous_position_scope scope(g3_globals());
        point = cylinder_centre();
        axis = cylinder_axis_dir();
        r = cylinder_radius();
    }
    if (external() && frustum())
        frustum()->cylinder_data(&m_cylinder, external());
    if (!check)
        return false;
    KLN3_g3_globals& g = g3_globals();
    const double accuracy = KLN3_tolerance::linear_accuracy(g);
    return point.distance_to_vec(cylinder_centre()) > accuracy ||
           !axis.aligned(g, cylinder_axis_dir(), true, KLN3_current_accuracy()) ||
           std::fabs(r - cylinder_radius()) > accuracy;
}

KLN3_vec_3d KLN3_cylinder::cylinder_centre() { return transformed(m_cylinder.axis().base_point()); }

KLN3_dir_3d KLN3_cylinder::cylinder_axis_dir() { return transformed(m_cylinder.axis().direction(), true); }

double KLN3_cylinder::cylinder_radius() { return with_offset(m_cylinder.radius(), 0); }
