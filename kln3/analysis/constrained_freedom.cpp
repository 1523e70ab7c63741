#include "kln3/analysis/constrained_freedom.h"

#include "kln3/geometry/geometry.h"
#include "kln3/nodes/g_node.h"

#include <cmath>

int KLN3_merge_fc_states(int current, int other)
{
    switch (current) {
    case KLN3_FC_FREE:
        return other;
    case KLN3_FC_EXCITED_BY_DIMENSION:
        if (other == 2)
            return 2;
        return other >= 3 && other <= 5 ? 5 : 1;
    case KLN3_FC_FULLY_DEFINED:
    case KLN3_FC_FURTHER_DEFINED:
        return other >= 2 && other <= 5 ? 5 : current;
    case KLN3_FC_FIXED:
        return other == 1 || other == 2 || other == 4 || other == 5 ? 5 : 3;
    default:
        return KLN3_FC_CONTRADICTED;
    }
}

void KLN3_constrained_freedom::merge(const KLN3_constrained_freedom& other)
{
    merge_state(other.fc_state());
}

bool KLN3_constrained_freedom::compatible_with(const KLN3_constrained_freedom& other) const
{
    return KLN3_merge_fc_states(fc_state(), other.fc_state()) != KLN3_FC_CONTRADICTED;
}

// Geometry records.

KLN3_constrained_geometry::KLN3_constrained_geometry(KLN3_kln3_globals& g, KLN3_g_node* node, int alias,
                                                     KLN3_geometry* geometry)
    : KLN3_constrained_freedom(g, KLN3_FC_FIXED), m_gnode(node), m_alias(alias)
{
    m_geometry[0] = geometry ? geometry : (node ? node->geometry() : nullptr);
}

KLN3_constrained_freedom* KLN3_constrained_geometry::copy() const
{
    auto* c = new KLN3_constrained_geometry(*this);
    c->set_owner(nullptr);
    return c;
}

void KLN3_constrained_geometry::add_geometry(KLN3_geometry* g)
{
    if (!g || g == m_geometry[0] || g == m_geometry[1])
        return;
    if (!m_geometry[0])
        m_geometry[0] = g;
    else if (!m_geometry[1])
        m_geometry[1] = g;
}

void KLN3_constrained_geometry::merge(const KLN3_constrained_freedom& other)
{
    const int before = fc_state();
    merge_state(other.fc_state());
    auto* o = const_cast<KLN3_constrained_freedom&>(other).constrained_geometry();
    if (!o)
        return;
    if (!m_geometry[0] || (before != KLN3_FC_FIXED && other.fc_state() == KLN3_FC_FIXED)) {
        // A fixed record takes over what the record rests on.
        if (o->m_geometry[0]) {
            if (m_geometry[0] && !m_geometry[1] && before != KLN3_FC_FIXED)
                m_geometry[1] = m_geometry[0];
            m_geometry[0] = o->m_geometry[0];
            m_gnode = o->m_gnode;
            m_alias = o->m_alias;
        }
    } else {
        add_geometry(o->m_geometry[0]);
    }
}

namespace {

bool same_geometry(KLN3_geometry* a, int alias_a, KLN3_geometry* b, int alias_b)
{
    if (!a || !b)
        return true;
    return a->coincident(static_cast<KLN3_alias_type>(alias_a), b, static_cast<KLN3_alias_type>(alias_b));
}

} // namespace

bool KLN3_constrained_geometry::compatible_with(const KLN3_constrained_freedom& other) const
{
    auto* o = const_cast<KLN3_constrained_freedom&>(other).constrained_geometry();
    if (o && fc_state() == KLN3_FC_FULLY_DEFINED && other.fc_state() == KLN3_FC_FULLY_DEFINED)
        return same_geometry(m_geometry[0], m_alias, o->m_geometry[0], o->m_alias) &&
               same_geometry(m_geometry[1], m_alias, o->m_geometry[1], o->m_alias);
    if (o && fc_state() == KLN3_FC_FIXED && other.fc_state() == KLN3_FC_FIXED)
        return same_geometry(m_geometry[0], m_alias, o->m_geometry[0], o->m_alias);
    return KLN3_constrained_freedom::compatible_with(other);
}

void KLN3_constrained_geometry::apply_transform(const KLN3_transform_3d& t)
{
    for (KLN3_geometry* g : m_geometry) {
        if (g)
            g->concatenate_transform(&t, KLN3_TRANSFORM_REASON_NONE);
    }
}

bool KLN3_constrained_geometry::forget(KLN3_g_node* g)
{
    if (!g || g != m_gnode)
        return false;
    m_gnode = nullptr;
    m_geometry[0] = m_geometry[1] = nullptr;
    set_fc_state(KLN3_FC_FREE);
    return true;
}

// Value records.

KLN3_constrained_value::KLN3_constrained_value(KLN3_kln3_globals& g, int kind, double value)
    : KLN3_constrained_freedom(g, KLN3_FC_FIXED), m_kind(kind), m_has_value(true), m_low(value), m_high(value)
{
}

KLN3_constrained_freedom* KLN3_constrained_value::copy() const
{
    auto* c = new KLN3_constrained_value(*this);
    c->set_owner(nullptr);
    return c;
}

double KLN3_constrained_value::tolerance() const
{
    return m_kind == 1 ? kln3_globals().resnor() : kln3_globals().resabs();
}

void KLN3_constrained_value::merge(const KLN3_constrained_freedom& other)
{
    const int before = fc_state();
    merge_state(other.fc_state());
    auto* o = const_cast<KLN3_constrained_freedom&>(other).constrained_value();
    if (!o || !o->m_has_value)
        return;
    if (!m_has_value || (before != KLN3_FC_FIXED && other.fc_state() == KLN3_FC_FIXED)) {
        m_low = o->m_low;
        m_high = o->m_high;
        m_has_value = true;
    }
}

bool KLN3_constrained_value::compatible_with(const KLN3_constrained_freedom& other) const
{
    auto* o = const_cast<KLN3_constrained_freedom&>(other).constrained_value();
    if (!o)
        return KLN3_constrained_freedom::compatible_with(other);
    if (o->m_kind != m_kind)
        return false;
    const double tol = tolerance();
    if (m_has_value && o->m_has_value) {
        if (fc_state() == KLN3_FC_FULLY_DEFINED && other.fc_state() == KLN3_FC_FULLY_DEFINED)
            return std::fabs(m_low - o->m_low) <= tol && std::fabs(m_high - o->m_high) <= tol;
        if (fc_state() == KLN3_FC_FIXED && other.fc_state() == KLN3_FC_FIXED)
            return std::fabs(m_low - o->m_low) <= tol;
    }
    return KLN3_constrained_freedom::compatible_with(other);
}
