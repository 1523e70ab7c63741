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
    return measured_angle(other, angle, nullptr);
}

bool KLN3_geometry::parallel(KLN3_geometry* other) { return parallel(other, KLN3_current_accuracy()); }

bool KLN3_geometry::perpendicular(KLN3_geometry* other) { return perpendicular(other, KLN3_current_accuracy()); }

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
