#include "kln3/geometry/discontinuity_data.h"

#include "kln3/geometry/geometry.h"

#include <cmath>

namespace {

constexpr double ten_epsilon = 2.220446049250313e-15;

double* duplicate(const double* values, int n)
{
    if (n <= 0 || !values)
        return nullptr;
    double* copy = new double[n];
    for (int i = 0; i < n; ++i)
        copy[i] = values[i];
    return copy;
}

}  // namespace

KLN3_discontinuity_data::KLN3_discontinuity_data(KLN3_geometry* g, KLN3_parametric_type type, int n,
                                                 const double* values, double high, double low,
                                                 double accuracy)
    : m_geometry(g), m_parametric_type(type), m_high(high), m_low(low), m_accuracy(accuracy)
{
    if (accuracy < 0.0 && g && g->can_have_discontinuity())
        m_accuracy = g->parametric_accuracy();
    if (n <= 0 || !values)
        return;
    m_count = n;
    m_values = duplicate(values, n);
    if (type == KLN3_PARAMETRIC_BOUNDED) {
        m_extended_count = n;
        m_extended_values = duplicate(values, n);
        return;
    }
    // A periodic range: a discontinuity at one limit is one at the other too.
    const double a = std::fabs(accuracy);
    const bool first_at_low = std::fabs(values[0] - low) < a;
    const bool last_at_high = std::fabs(values[n - 1] - high) < a;
    if (first_at_low == last_at_high) {
        m_extended_count = n;
        m_extended_values = duplicate(values, n);
        return;
    }
    m_extended_count = n + 1;
    m_extended_values = new double[n + 1];
    if (!first_at_low) {
        m_extended_values[0] = low;
        for (int i = 0; i < n; ++i)
            m_extended_values[i + 1] = values[i];
    } else {
        for (int i = 0; i < n; ++i)
            m_extended_values[i] = values[i];
        m_extended_values[n] = high;
    }
}

KLN3_discontinuity_data::KLN3_discontinuity_data(const KLN3_discontinuity_data& other)
    : m_geometry(other.m_geometry), m_parametric_type(other.m_parametric_type), m_high(other.m_high),
      m_low(other.m_low), m_accuracy(other.m_accuracy)
{
    copy_arrays_from(other);
}

KLN3_discontinuity_data& KLN3_discontinuity_data::operator=(const KLN3_discontinuity_data& other)
{
    if (this == &other)
        return *this;
    delete[] m_values;
    delete[] m_extended_values;
    m_geometry = other.m_geometry;
    m_parametric_type = other.m_parametric_type;
    m_high = other.m_high;
    m_low = other.m_low;
    m_accuracy = other.m_accuracy;
    copy_arrays_from(other);
    return *this;
}

KLN3_discontinuity_data::~KLN3_discontinuity_data()
{
    delete[] m_values;
    delete[] m_extended_values;
}

void KLN3_discontinuity_data::copy_arrays_from(const KLN3_discontinuity_data& other)
{
    m_count = other.m_count;
    m_values = duplicate(other.m_values, other.m_count);
    m_extended_count = other.m_extended_count;
    m_extended_values = duplicate(other.m_extended_values, other.m_extended_count);
}

bool KLN3_discontinuity_data::discontinuity_at_parameter(double t, int& index) const
{
    if (m_parametric_type == KLN3_PARAMETRIC_PERIODIC && m_high > m_low) {
        // Into [low, high); a remainder just below zero is left as it is.
        double r = std::fmod(t - m_low, m_high - m_low);
        if (r <= -ten_epsilon)
            r += m_high - m_low;
        t = r + m_low;
    }
    return parameter_value_match_at_discontinuity(t, index);
}

bool KLN3_discontinuity_data::parameter_value_match_at_discontinuity(double t, int& index) const
{
    for (int i = 0; i < m_count; ++i) {
        if (std::fabs(m_values[i] - t) < m_accuracy) {
            index = i;
            return true;
        }
    }
    index = m_count;
    return false;
}

namespace {

// Into [low, high) of a periodic range; a remainder just below zero is left
// as it is. Bounded parameters are left alone.
double into_range(double t, KLN3_parametric_type type, double low, double high)
{
    if (type != KLN3_PARAMETRIC_PERIODIC || !(high > low))
        return t;
    double r = std::fmod(t - low, high - low);
    if (r <= -ten_epsilon)
        r += high - low;
    return r + low;
}

}  // namespace

int KLN3_discontinuity_data::find_interval(const double& t, const double& tolerance, const int& direction) const
{
    const int k = m_extended_count;
    const bool periodic = m_parametric_type == KLN3_PARAMETRIC_PERIODIC;
    if (direction > 0) {
        int r = -1;
        for (int i = 0; i < k; ++i)
            if (t > tolerance + m_extended_values[i])
                r = i;
        if (periodic && r == k - 1)
            r = 0;
        return r;
    }
    if (direction < 0) {
        int r = m_count;
        for (int i = 0; i < k; ++i)
            if (t < tolerance + m_extended_values[i]) {
                r = i;
                break;
            }
        if (periodic && r == 0)
            r = k - 1;
        return r;
    }
    return 0;
}

KLN3_discontinuity_side KLN3_discontinuity_data::find_discontinuity(double t, double step, int& index,
                                                                    KLN3_discontinuity_side side) const
{
    if (m_count <= 0)
        return KLN3_DS_NO_DISCONTINUITY;
    const double from = into_range(t, m_parametric_type, m_low, m_high);
    const double to = into_range(t + step, m_parametric_type, m_low, m_high);
    double tolerance = m_accuracy;
    if (side == KLN3_DS_UPPER || (side == KLN3_DS_NO_DISCONTINUITY && step >= 0.0))
        tolerance = -tolerance;
    const int direction = step < 0.0 ? -1 : 1;
    const int first = find_interval(from, tolerance, direction);
    const int last = find_interval(to, tolerance, direction);
    if (first == last) {
        index = -1;
        return KLN3_DS_NO_DISCONTINUITY;
    }
    if (step < 0.0) {
        index = first - 1;
        if (index < 0)
            index += m_count;
        return KLN3_DS_LOWER;
    }
    index = first + 1;
    if (index > m_count - 1)
        index -= m_count;
    return KLN3_DS_UPPER;
}

void KLN3_discontinuity_data::check_missing_periodic_data(bool& low_found, bool& high_found) const
{
    low_found = false;
    high_found = false;
    if (m_parametric_type != KLN3_PARAMETRIC_PERIODIC || m_count <= 0)
        return;
    const double a = std::fabs(m_accuracy);
    low_found = std::fabs(m_values[0] - m_low) < a;
    high_found = std::fabs(m_values[m_count - 1] - m_high) < a;
}
