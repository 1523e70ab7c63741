#include "kln3/spline/curve_length_info.h"

namespace {

constexpr int initial_capacity = 1024;

}  // namespace

KLN3_curve_length_info::KLN3_curve_length_info()
    : m_capacity(initial_capacity), m_segments(new KLN3_curve_length_segment[initial_capacity])
{
}

KLN3_curve_length_info::~KLN3_curve_length_info() { delete[] m_segments; }

bool KLN3_curve_length_info::add_segment(double start, double end)
{
    if (m_n_segment == m_capacity) {
        const int capacity = 2 * m_capacity;
        KLN3_curve_length_segment* grown = new KLN3_curve_length_segment[capacity];
        for (int i = 0; i < m_n_segment; ++i)
            grown[i] = m_segments[i];
        delete[] m_segments;
        m_segments = grown;
        m_capacity = capacity;
    }
    m_segments[m_n_segment++] = KLN3_curve_length_segment{start, end};
    return true;
}

KLN3_curve_length_info& KLN3_curve_length_info::operator+=(const KLN3_curve_length_info& other)
{
    // Read the count first: other may be this record.
    const int n = other.m_n_segment;
    for (int i = 0; i < n; ++i)
        add_segment(other.m_segments[i].start, other.m_segments[i].end);
    return *this;
}
