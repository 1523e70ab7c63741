#include "kln3/geometry/geometry.h"

#include "kln3/api/base_frustum.h"
#include "kln3/geometry/geometry_box.h"
#include "kln3/nodes/node_support.h"

#include <cmath>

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

void KLN3_geometry::add_to_box(KLN3_geometry_box* box)
{
    const KLN3_vec_3d p = value();
    if (box && std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z()))
        box->add(p);
}

int KLN3_geometry::degrees_of_freedom()
{
    switch (static_cast<int>(m_type)) {
    case 0:
    case 4:
    case 6:
        return 3;
    case 1:
    case 5:
    case 21:
        return 4;
    case 2:
    case 7:
    case 8:
        return 5;
    case 20:
        return 2;
    case 3:
    case 9:
    case 10:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 19:
        return 6;
    default:
        return 0;
    }
}

int KLN3_geometry::n_internal_dof()
{
    switch (static_cast<int>(m_type)) {
    case 2:
    case 5:
    case 6:
    case 8:
    case 20:
    case 21:
        return 1;
    case 3:
    case 7:
        return 2;
    default:
        return 0;
    }
}

int KLN3_geometry::internal_freedom_type(int i)
{
    switch (static_cast<int>(m_type)) {
    case 2:
    case 5:
    case 6:
        return i == 0 ? 3 : -1;
    case 3:
    case 7:
        return i == 0 ? 10 : i == 1 ? 11 : -1;
    case 8:
        return i == 0 ? 51 : -1;
    case 20:
    case 21:
        return i == 0 ? 63 : -1;
    default:
        return -1;
    }
}

void KLN3_geometry::apply_transform(bool* sent, int* intf_changes)
{
    if (sent)
        *sent = false;
    if (intf_changes)
        *intf_changes = 0;
    if (!m_external)
        return;
    KLN3_base_frustum* f = KLN3_frustum_or_system(m_frustum, g3_globals());
    if (!f)
        return;
    f->transform(transform_from_start(), m_external);
    if (sent)
        *sent = true;
}

void KLN3_geometry::apply_changed_status(int old_status, int new_status)
{
    if (!m_external || old_status == new_status)
        return;
    if (KLN3_base_frustum* f = KLN3_frustum_or_system(m_frustum, g3_globals()))
        f->g_status(static_cast<KLN3_g_node_status>(old_status), static_cast<KLN3_g_node_status>(new_status),
                    m_external);
}

void KLN3_geometry::apply_changed_underdefined_status(int old_bits, int new_bits)
{
    if (!m_external || old_bits == new_bits)
        return;
    if (KLN3_base_frustum* f = KLN3_frustum_or_system(m_frustum, g3_globals()))
        f->new_underdefined_status(old_bits, new_bits, m_external);
}
