#include "kln3/base/dir_3d.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/place/current_accuracy.h"

#include <algorithm>
#include <cmath>

// The comparisons of two geometries that their directions decide, and the
// per-alias coplanar class numbers.

bool KLN3_geometry::measured_angle(KLN3_geometry* other, double* angle)
{
    if (!other)
        return false;
    const KLN3_vec_3d a = direction().vec_3d();
    const KLN3_vec_3d b = other->direction().vec_3d();
    const double c = std::clamp(a.x() * b.x() + a.y() * b.y() + a.z() * b.z(), -1.0, 1.0);
    if (angle)
        *angle = std::acos(c);
    return true;
}

bool KLN3_geometry::parallel(KLN3_geometry* other)
{
    return other && direction().parallel(g3_globals(), other->direction());
}

bool KLN3_geometry::perpendicular(KLN3_geometry* other)
{
    return other && direction().perpendicular(g3_globals(), other->direction());
}

bool KLN3_geometry::is_aligned(KLN3_geometry* other, bool aligned)
{
    return other && direction().is_aligned(g3_globals(), other->direction(), aligned, KLN3_current_accuracy());
}

KLN3_geometry* KLN3_geometry::make_new_copy(KLN3_geometry* g, const KLN3_transform_3d* t, KLN3_alias_type a)
{
    if (!g)
        return nullptr;
    KLN3_geometry* copy = g->make_copy(a);
    if (copy && t)
        copy->concatenate_transform(t, KLN3_TRANSFORM_REASON_NONE);
    return copy;
}

int KLN3_geometry::coplanar_class_number(int alias) const
{
    return alias >= 0 && alias < 5 ? m_coplanar_classes[alias] : 0;
}

void KLN3_geometry::set_coplanar_class_number(int alias, int number)
{
    if (alias >= 0 && alias < 5)
        m_coplanar_classes[alias] = number;
    if (alias == KLN3_ALIAS_PLANE)
        m_plane_coplanar_class = number;
}

void KLN3_geometry::replace_coplanar_class_number(int alias, int old_number, int new_number)
{
    if (coplanar_class_number(alias) == old_number)
        set_coplanar_class_number(alias, new_number);
}

void KLN3_geometry::reset_coplanar_data()
{
    for (int& n : m_coplanar_classes)
        n = 0;
    m_plane_coplanar_class = 0;
}

bool KLN3_geometry::common_coplanar_class(int alias, KLN3_geometry* other, int other_alias) const
{
    if (!other)
        return false;
    const int n = coplanar_class_number(alias);
    return n != 0 && n == other->coplanar_class_number(other_alias);
}

KLN3_vec_3d KLN3_geometry::projected_point(const KLN3_vec_3d& p, KLN3_alias_type a)
{
    const KLN3_vec_3d at = value();
    if (type() == KLN3_GT_PLANE && a != KLN3_ALIAS_CENTRE) {
        const KLN3_vec_3d n = direction().vec_3d();
        return p - ((p - at) % n) * n;
    }
    if (a == KLN3_ALIAS_CENTRE && directed() && type() != KLN3_GT_PLANE) {
        const KLN3_vec_3d d = direction().vec_3d();
        return at + ((p - at) % d) * d;
    }
    return at;
}

KLN3_transform_3d KLN3_geometry::relative_transform()
{
    return KLN3_transform_3d();
}

bool KLN3_geometry::turning_point(KLN3_geometry* other, KLN3_vec_3d* here, KLN3_vec_3d* there)
{
    if (!other || !a_point_or_sphere() || !other->a_point_or_sphere())
        return false;
    *here = value();
    *there = other->value();
    return true;
}
