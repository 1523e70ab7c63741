#include "kln3/geometry/equation_data.h"

#include <cmath>

#include "kln3/api/base_frustum.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/number.h"
#include "kln3/solve/dimension_jiggler.h"

namespace {

constexpr int non_linear_kind = 1;

bool moved(double before, double after) { return std::fabs(after - before) > KLN3_tolerance::exact; }

}  // namespace

KLN3_equation_data::~KLN3_equation_data() { delete m_internal_equation; }

bool KLN3_equation_data::inequality() const { return m_internal_equation && m_internal_equation->inequality(); }

bool KLN3_equation_data::residual(double* out) { return m_internal_equation && m_internal_equation->residual(out); }

void KLN3_equation_data::jiggle(KLN3_dimension_jiggler* jiggler, bool an_angle) { jiggle_constant(jiggler, an_angle); }

void KLN3_equation_data::jiggle_constant(KLN3_dimension_jiggler* jiggler, bool an_angle)
{
    if (!jiggler)
        m_jiggle_value = 0.0;
    else
        m_jiggle_value = an_angle ? jiggler->next_angle_offset() : jiggler->next_distance_offset();
}

double KLN3_equation_data::upper_limit() const { return m_internal_equation ? m_internal_equation->upper_limit() : 0.0; }

double KLN3_equation_data::lower_limit() const { return m_internal_equation ? m_internal_equation->lower_limit() : 0.0; }

bool KLN3_equation_data::has_upper() const { return m_internal_equation && m_internal_equation->has_upper(); }

bool KLN3_equation_data::has_lower() const { return m_internal_equation && m_internal_equation->has_lower(); }

void KLN3_equation_data::set_upper_limit(double x)
{
    if (m_internal_equation)
        m_internal_equation->set_upper_limit(x);
}

void KLN3_equation_data::set_lower_limit(double x)
{
    if (m_internal_equation)
        m_internal_equation->set_lower_limit(x);
}

bool KLN3_equation_data::fixed_constant() const { return m_internal_equation && m_internal_equation->fixed_constant(); }

double KLN3_equation_data::value() const
{
    return (m_internal_equation ? m_internal_equation->constant_value() : 0.0) + m_jiggle_value;
}

void KLN3_equation_data::set_constant(double x)
{
    if (m_internal_equation)
        m_internal_equation->set_constant(x);
}

bool KLN3_equation_data::host_status() const { return m_internal_equation && m_internal_equation->host_status(); }

KLN3_cached_equation_data::KLN3_cached_equation_data(KLN3_g3_globals& g, double constant,
                                                     KLN3_application_equation* equation, KLN3_base_frustum* frustum)
    : KLN3_equation_data(g, equation, frustum), m_constant(constant), m_flags(fixed_constant_bit | host_status_bit)
{
}

KLN3_cached_equation_data::KLN3_cached_equation_data(KLN3_g3_globals& g, KLN3_application_equation* equation,
                                                     KLN3_base_frustum* frustum)
    : KLN3_equation_data(g, equation, frustum), m_constant(0.0), m_flags(host_status_bit)
{
}

KLN3_cached_equation_data::~KLN3_cached_equation_data() { delete m_satisfied_value; }

bool KLN3_cached_equation_data::residual(double* out)
{
    if (frustum() && frustum()->equation_residual(application_equation(), out) == KLN3_EQUATION_OK)
        return true;
    *out = 1.0;
    return false;
}

void KLN3_cached_equation_data::jiggle(KLN3_dimension_jiggler* jiggler, bool an_angle)
{
    if (!fixed_constant())
        jiggle_constant(jiggler, an_angle);
}

bool KLN3_cached_equation_data::update_cache(bool report)
{
    if (kind() == non_linear_kind)
        return true;
    if (fixed_constant() || !host_status())
        return false;
    if (kind() != 0 && !inequality())
        return false;
    if (!frustum())
        return false;
    const double before = m_constant;
    m_constant = frustum()->equation_constant_value(application_equation());
    return report && moved(before, m_constant);
}

double KLN3_cached_equation_data::value() const
{
    return (m_satisfied_value ? *m_satisfied_value : m_constant) + jiggle_value();
}

void KLN3_cached_equation_data::status_changed(KLN3_d_node_status old_status, KLN3_d_node_status new_status)
{
    if (host_status() && old_status != new_status && frustum())
        frustum()->e_status(old_status, new_status, application_equation());
}

void KLN3_cached_equation_data::set_satisfied_value(double x)
{
    delete m_satisfied_value;
    m_satisfied_value = new double(x);
}

void KLN3_cached_equation_data::reset_satisfied_value()
{
    delete m_satisfied_value;
    m_satisfied_value = nullptr;
}

namespace {

// The callback table that answers for a term: the equation's, else the
// variable's.
KLN3_base_frustum* term_frustum(KLN3_equation_data* equation, KLN3_variable* variable)
{
    if (equation && equation->frustum())
        return equation->frustum();
    return variable ? variable->frustum() : nullptr;
}

}  // namespace

bool KLN3_equation_coefficient::update_cache(bool report)
{
    if ((m_equation && m_equation->kind() == non_linear_kind) || (m_kind & numeric_kind) != 0)
        return false;
    KLN3_base_frustum* frustum = term_frustum(m_equation, m_variable);
    if (!frustum)
        return false;
    const double before = m_value;
    m_value = frustum->equation_coefficient_value(m_equation ? m_equation->application_equation() : nullptr,
                                                  m_variable ? m_variable->external() : nullptr,
                                                  m_application_coefficient);
    return report && moved(before, m_value);
}

bool KLN3_equation_coefficient::derivative_value(double* out)
{
    if (!m_equation || !m_equation->application_equation() || !m_variable || !m_variable->external() ||
        m_equation->kind() != non_linear_kind)
        return false;
    KLN3_base_frustum* frustum = term_frustum(m_equation, m_variable);
    return frustum && frustum->equation_derivative_value(m_equation->application_equation(), m_variable->external(),
                                                         m_application_coefficient, out) == KLN3_EQUATION_OK;
}

void KLN3_equation_coefficient::jiggle(KLN3_dimension_jiggler* jiggler)
{
    if ((m_kind & numeric_kind) != 0)
        return;
    m_jiggle_value = jiggler ? jiggler->next_angle_offset() : 0.0;
}
