#include "kln3/geometry/dd_help_point.h"

#include "kln3/base/transform_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"

KLN3_dd_help_point* KLN3_new_dd_help_point(KLN3_geometry* g, KLN3_geometry_type t)
{
    // Only the position kind is made so far: the curve and surface kinds
    // evaluate their geometry's parametric form, which the geometry model
    // provides.
    if (!g)
        return nullptr;
    switch (t) {
    case KLN3_GT_POINT:
    case KLN3_GT_LINE:
    case KLN3_GT_PLANE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
        return new KLN3_dd_help_vector(g->g3_globals());
    default:
        return nullptr;
    }
}

KLN3_vec_3d KLN3_dd_help_vector::vector()
{
    const KLN3_vec_3d* offset = m_vector_offsets.offset(g3_globals());
    return offset ? m_original_vector + *offset : m_original_vector;
}

void KLN3_dd_help_vector::initialise_from(KLN3_help_point* h)
{
    if (h)
        m_original_vector = h->vector();
}

void KLN3_dd_help_vector::set_help_vector(const KLN3_vec_3d& p, KLN3_geometry* frame)
{
    KLN3_vec_3d target = p;
    if (frame) {
        if (const KLN3_transform_3d* t = frame->transform())
            t->inverse().apply(&target);
    }
    m_vector_offsets.concatenate_offset(g3_globals(), target - vector());
}

void KLN3_dd_help_vector::set_help_point(KLN3_help_point* h, KLN3_geometry* frame)
{
    if (!h)
        return;
    if (frame)
        set_help_vector(h->vector(), frame);
    else
        m_vector_offsets.concatenate_offset(g3_globals(), h->vector() - vector());
}

void KLN3_dd_help_vector::write_current(KLN3_help_point* h)
{
    if (h)
        h->set_value(vector());
}

void KLN3_dd_help_vector::reset_for_compute()
{
    if (!locked())
        m_vector_offsets.set_at_identity(g3_globals());
}
