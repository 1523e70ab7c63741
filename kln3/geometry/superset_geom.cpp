#include "kln3/geometry/superset_geom.h"

#include "kln3/base/transform_3d.h"

KLN3_superset_geom::KLN3_superset_geom(KLN3_g3_globals& g, KLN3_internal_geometry* internal)
    : KLN3_geometry(g, nullptr, internal, KLN3_GT_SET, nullptr)
{
}

KLN3_superset_geom::~KLN3_superset_geom() = default;

KLN3_transform_3d KLN3_superset_geom::current() const
{
    const KLN3_transform_3d* t = transform();
    return t ? *t : KLN3_transform_3d();
}

void KLN3_superset_geom::move_members(const KLN3_transform_3d& x)
{
    for (int i = 0; i < m_members.size(); ++i)
        if (KLN3_geometry* g = m_members[static_cast<std::uint64_t>(i)])
            g->concatenate_transform(&x, static_cast<KLN3_transform_reason>(1));
}

void KLN3_superset_geom::set_transform(const KLN3_transform_3d* x)
{
    const KLN3_transform_3d before = current();
    KLN3_geometry::set_transform(x);
    if (x)
        move_members(*x * before.inverse());
}

void KLN3_superset_geom::set_drag_transform(const KLN3_transform_3d* x, const KLN3_transform_3d* y,
                                            KLN3_transform_reason r)
{
    KLN3_geometry::set_drag_transform(x, y, r);
    for (int i = 0; i < m_members.size(); ++i)
        if (KLN3_geometry* g = m_members[static_cast<std::uint64_t>(i)])
            g->set_drag_transform(x, y, r);
}

void KLN3_superset_geom::set_at_first()
{
    const KLN3_transform_3d before = current();
    KLN3_geometry::set_at_first();
    move_members(current() * before.inverse());
}

void KLN3_superset_geom::set_at_identity()
{
    const KLN3_transform_3d before = current();
    KLN3_geometry::set_at_identity();
    move_members(before.inverse());
}

void KLN3_superset_geom::apply_computation_undo()
{
    const KLN3_transform_3d before = current();
    KLN3_geometry::apply_computation_undo();
    move_members(current() * before.inverse());
}

void KLN3_superset_geom::concatenate_transform(const KLN3_transform_3d* x, KLN3_transform_reason r)
{
    KLN3_geometry::concatenate_transform(x, r);
    for (int i = 0; i < m_members.size(); ++i)
        if (KLN3_geometry* g = m_members[static_cast<std::uint64_t>(i)])
            g->concatenate_transform(x, r);
}

void KLN3_superset_geom::concatenate_rigid(const KLN3_transform_3d* x)
{
    KLN3_geometry::concatenate_rigid(x);
    for (int i = 0; i < m_members.size(); ++i)
        if (KLN3_geometry* g = m_members[static_cast<std::uint64_t>(i)])
            g->concatenate_rigid(x);
}

void KLN3_superset_geom::concatenate_offset(double x, int i)
{
    KLN3_geometry::concatenate_offset(x, i);
    for (int k = 0; k < m_members.size(); ++k)
        if (KLN3_geometry* g = m_members[static_cast<std::uint64_t>(k)])
            g->concatenate_offset(x, i);
}
