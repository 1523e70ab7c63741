#include "kln3/place/perpendicular_table.h"

namespace {

// Flag bits of a cell; the planar-angle index sits above them.
constexpr int perpendicular_bit = 1;
constexpr int angled_bit = 2;
constexpr int variable_angled_bit = 8;

// The planar-angle array stops growing at this many entries.
constexpr int largest_planar_angle_array = 16384;

}  // namespace

KLN3_perpendicular_table::KLN3_perpendicular_table(int n)
    : m_table(new KLN3_int_table(n + 1, 0)), m_planar_angles(new void*[4]()),
      m_planar_angle_capacity(4), m_planar_angle_count(1)
{
}

KLN3_perpendicular_table::~KLN3_perpendicular_table()
{
    delete m_table;
    delete[] m_planar_angles;
}

bool KLN3_perpendicular_table::perpendicular(int a, int b) const
{
    if (a <= 0 || b <= 0)
        return false;
    return (m_table->get(a, b) & perpendicular_bit) != 0;
}

void KLN3_perpendicular_table::set_perpendicular(int a, int b)
{
    if (a > 0 && b > 0)
        m_table->add_bits(a, b, perpendicular_bit);
}

bool KLN3_perpendicular_table::angled(int a, int b) const
{
    if (a == 0 || b == 0)
        return a == 0 && b == 0;
    return (m_table->get(a, b) & angled_bit) != 0;
}

void KLN3_perpendicular_table::set_angled(int a, int b)
{
    if (a > 0 && b > 0)
        m_table->add_bits(a, b, angled_bit);
}

bool KLN3_perpendicular_table::variable_angled(int a, int b) const
{
    if (a < 0 || b < 0)
        return false;
    if (a == 0 || b == 0)
        return a == 0 && b == 0;
    return (m_table->get(a, b) & variable_angled_bit) != 0;
}

void KLN3_perpendicular_table::set_variable_angled(int a, int b)
{
    if (a > 0 && b > 0)
        m_table->add_bits(a, b, variable_angled_bit);
}

void* KLN3_perpendicular_table::planar_angle(int a, int b) const
{
    if (a <= 0 || b <= 0)
        return nullptr;
    const int i = m_table->planar_angle_index(a, b);
    return (i > 0 && i < m_planar_angle_count) ? m_planar_angles[i] : nullptr;
}

void* KLN3_perpendicular_table::variable_planar_angle(int a, int b) const
{
    if (a < 0 || b < 0 || !variable_angled(a, b) || a == 0 || b == 0)
        return nullptr;
    const int i = m_table->planar_angle_index(a, b);
    return (i > 0 && i < m_planar_angle_count) ? m_planar_angles[i] : nullptr;
}

int KLN3_perpendicular_table::append_planar_angle(void* angle)
{
    if (m_planar_angle_count == m_planar_angle_capacity) {
        if (m_planar_angle_capacity == largest_planar_angle_array)
            return 0;
        int capacity = 2 * m_planar_angle_capacity;
        if (!(capacity == largest_planar_angle_array || capacity < largest_planar_angle_array - 1))
            capacity = largest_planar_angle_array;
        void** entries = new void*[capacity]();
        for (int i = 0; i < m_planar_angle_count; ++i)
            entries[i] = m_planar_angles[i];
        delete[] m_planar_angles;
        m_planar_angles = entries;
        m_planar_angle_capacity = capacity;
    }
    m_planar_angles[m_planar_angle_count] = angle;
    return m_planar_angle_count++;
}

void KLN3_perpendicular_table::set_planar_angle(int a, int b, void* angle)
{
    if (a == 0 || b == 0)
        return;
    const int existing = m_table->planar_angle_index(a, b);
    if (existing > 0 && existing < m_planar_angle_count && m_planar_angles[existing])
        return;
    const int i = append_planar_angle(angle);
    if (i > 0)
        m_table->set_planar_angle_index(a, b, i);
}

void KLN3_perpendicular_table::set_variable_planar_angle(int a, int b, void* angle)
{
    set_planar_angle(a, b, angle);
}

void KLN3_perpendicular_table::reset_planar_angle(int a, int b)
{
    if (a == 0 || b == 0)
        return;
    const int i = m_table->planar_angle_index(a, b);
    if (i > 0 && i < m_planar_angle_count)
        m_planar_angles[i] = nullptr;
}

void KLN3_perpendicular_table::clear_class(int a)
{
    if (a <= 0)
        return;
    const int n = size();
    for (int i = 1; i < n; ++i)
        m_table->set(i, a, 0);
}

int KLN3_perpendicular_table::mutual_perpendicular(int a, int b) const
{
    if (a <= 0 || b <= 0)
        return -1;
    const int n = size();
    for (int i = 1; i < n; ++i) {
        if (i != a && i != b && perpendicular(i, a) && perpendicular(i, b))
            return i;
    }
    return -1;
}

void KLN3_perpendicular_table::merge(int a, int b)
{
    if (a == 0 || b == 0)
        return;
    const int n = size();
    for (int i = 1; i < n; ++i) {
        if (perpendicular(i, a))
            set_perpendicular(i, b);
        else if (perpendicular(i, b))
            set_perpendicular(i, a);
        if (angled(i, a))
            set_angled(i, b);
        else if (angled(i, b))
            set_angled(i, a);
        void* with_a = planar_angle(i, a);
        void* with_b = planar_angle(i, b);
        if (with_a && !with_b)
            set_planar_angle(i, b, with_a);
        else if (with_b && !with_a)
            set_planar_angle(i, a, with_b);
    }
}
