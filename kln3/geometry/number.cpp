#include "kln3/geometry/number.h"

KLN3_number::KLN3_number(const KLN3_number& other)
    : KLN3_undoable_double(), m_frustum(other.m_frustum), m_cached_value(other.m_cached_value)
{
}

KLN3_number& KLN3_number::operator=(const KLN3_number& other)
{
    KLN3_undoable_double::operator=(other);
    m_frustum = other.m_frustum;
    m_cached_value = other.m_cached_value;
    return *this;
}

double KLN3_number::value(const KLN3_g3_globals& g) const
{
    const double* offset = KLN3_undoable_double::offset(g);
    return offset ? m_cached_value + *offset : m_cached_value;
}

void KLN3_number::set_value(const KLN3_g3_globals& g, double x)
{
    if (KLN3_undoable_double::offset(g))
        concatenate_offset(g, x - value(g));
}

KLN3_equal_dimension_number& KLN3_equal_dimension_number::operator=(const KLN3_equal_dimension_number& other)
{
    KLN3_number::operator=(other);
    m_external = other.m_external;
    return *this;
}

KLN3_variable::KLN3_variable(const KLN3_variable& other)
    : KLN3_number(other), KLN3_G3_GLOBALS_ACCESSOR(other), m_external(other.m_external), m_simple(other.m_simple),
      m_angle(other.m_angle), m_angle_return(other.m_angle_return), m_fresh(other.m_fresh)
{
}

KLN3_variable& KLN3_variable::operator=(const KLN3_variable& other)
{
    KLN3_G3_GLOBALS_ACCESSOR::operator=(other);
    KLN3_number::operator=(other);
    m_external = other.m_external;
    m_simple = other.m_simple;
    m_angle = other.m_angle;
    m_angle_return = other.m_angle_return;
    m_fresh = other.m_fresh;
    return *this;
}
