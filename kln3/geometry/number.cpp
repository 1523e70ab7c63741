#include "kln3/geometry/number.h"

#include <cmath>

#include "kln3/api/base_frustum.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/temp_apply_transforms.h"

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

namespace {

// A solved change large enough to hand to the host.
bool significant_offset(const KLN3_undoable_double& n, const KLN3_g3_globals& g)
{
    const double* offset = n.offset(g);
    return offset && std::fabs(*offset) > KLN3_tolerance::exact;
}

}  // namespace

void KLN3_equal_dimension_number::update_cache(KLN3_g3_globals& g, double x)
{
    if (m_external && frustum())
        set_cached_value(g, frustum()->equal_distance_start_value(m_external));
    else
        set_cached_value(g, x);
}

void KLN3_equal_dimension_number::apply_transform(KLN3_g3_globals& g)
{
    if (significant_offset(*this, g) && frustum())
        frustum()->equal_distance_new_value(value(g), m_external);
}

void KLN3_equal_dimension_number::apply_changed_status(KLN3_g3_globals&, KLN3_g_node_status old_status,
                                                       KLN3_g_node_status new_status)
{
    if (old_status != new_status && frustum())
        frustum()->g_status(old_status, new_status, m_external);
}

double KLN3_variable::value() const
{
    if (m_fresh)
        return KLN3_number::value(g3_globals());
    KLN3_temp_apply_transforms host_values(g3_globals(), KLN3_AT_NONE);
    return KLN3_number::value(g3_globals());
}

void KLN3_variable::read_angle_value()
{
    double x = 0.0;
    m_angle_return = frustum()->variable_angle_value(m_external, &x);
    if (m_angle_return == KLN3_VARIABLE_ANGLE_VALUE)
        set_cached_value(g3_globals(), x);
}

void KLN3_variable::update_cache()
{
    m_fresh = true;
    if (!m_external || !frustum())
        return;
    if (m_angle)
        read_angle_value();
    else if (m_simple)
        set_cached_value(g3_globals(), frustum()->variable_start_value(m_external));
}

void KLN3_variable::set_initial_value(double x)
{
    set_cached_value(g3_globals(), x);
    update_cache();
}

void KLN3_variable::initialise_angle_value()
{
    if (!m_angle || !m_external || !frustum())
        return;
    m_fresh = true;
    read_angle_value();
}

KLN3_variable_angle_return KLN3_variable::angle_start_value(double* out)
{
    double x = 0.0;
    const KLN3_variable_angle_return r =
        frustum() ? frustum()->variable_angle_value(m_external, &x) : KLN3_VARIABLE_ANGLE_KEEP;
    if (r == KLN3_VARIABLE_ANGLE_VALUE)
        *out = x;
    return r;
}

void KLN3_variable::update_internal_cached_value()
{
    set_cached_value(g3_globals(), value());
    m_fresh = false;
}

void KLN3_variable::apply_transform(bool* changed)
{
    if (m_external && significant_offset(*this, g3_globals()) && frustum()) {
        *changed = true;
        frustum()->variable_new_value(value(), m_external);
    }
    const bool host_keeps_value =
        (m_external && m_simple) || (m_angle && m_angle_return == KLN3_VARIABLE_ANGLE_VALUE);
    if (!host_keeps_value)
        update_internal_cached_value();
}

void KLN3_variable::apply_changed_status(KLN3_g_node_status old_status, KLN3_g_node_status new_status)
{
    if (old_status != new_status && frustum())
        frustum()->v_status(old_status, new_status, m_external);
}
