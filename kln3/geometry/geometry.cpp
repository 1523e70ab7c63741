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
