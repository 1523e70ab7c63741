#include "kln3/geometry/geometry.h"

KLN3_geometry::~KLN3_geometry()
{
    for (KLN3_gtype_classes*& holder : m_class_holders) {
        delete holder;
        holder = nullptr;
    }
}

bool KLN3_geometry::update_cache(bool) { return false; }

void KLN3_geometry::reset_type_classes()
{
    for (int t = 0; t < 3; ++t)
        if (KLN3_gtype_classes* holder = m_class_holders[t])
            holder->reset_classes();
}

void KLN3_geometry::set_type_classes(int t, KLN3_gtype_classes* holder)
{
    if (m_class_holders[t] != holder)
        delete m_class_holders[t];
    m_class_holders[t] = holder;
}

KLN3_geometry_type KLN3_geometry::alias_type(KLN3_alias_type a) const
{
    switch (a) {
    case KLN3_ALIAS_DIRECTION:
    case KLN3_ALIAS_PLANE:
        return KLN3_GT_PLANE;
    case KLN3_ALIAS_CENTRE:
        return centre_alias();
    case KLN3_ALIAS_RIGID:
        return rigid_alias();
    default:
        return m_type;
    }
}

KLN3_geometry_type KLN3_geometry::centre_alias() const
{
    if (a_point_or_sphere())
        return KLN3_GT_POINT;
    if (centre_a_line())
        return KLN3_GT_LINE;
    return m_type;
}

KLN3_geometry_type KLN3_geometry::rigid_alias() const
{
    switch (static_cast<int>(m_type)) {
    case KLN3_GT_POINT:
    case KLN3_GT_SPHERE:
        return KLN3_GT_POINT;
    case KLN3_GT_LINE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_LINEAR_PATTERN:
    case KLN3_GT_CIRCULAR_PATTERN:
        return KLN3_GT_LINE;
    case KLN3_GT_CIRCLE:
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE:
    case KLN3_GT_SPIN_SURFACE:
        return KLN3_GT_CIRCLE;
    case KLN3_GT_PLANE:
        return KLN3_GT_PLANE;
    case 11:
    case 18:
    case 22: case 23: case 24: case 25: case 26: case 27: case 28:
        return KLN3_GT_PARAMETRIC_SURFACE;
    default:
        return static_cast<int>(m_type) >= 30 ? KLN3_GT_PARAMETRIC_SURFACE : m_type;
    }
}
