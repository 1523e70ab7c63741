#include "kln3/place/int_table.h"

#include <algorithm>

namespace {

// Largest index count held densely; a dense triangle of this size is about
// fifty million cells.
constexpr int largest_dense_table = 9999;

long long triangle_cells(long long n) { return n * (n + 1) / 2; }

}  // namespace

KLN3_internal_int_table_static::KLN3_internal_int_table_static(int n, int default_value)
    : m_count(std::max(n, 0)), m_cells(nullptr), m_capacity(std::max(n, 0)),
      m_default(default_value)
{
    const long long cells = triangle_cells(m_capacity);
    m_cells = new int[cells > 0 ? cells : 1];
    std::fill(m_cells, m_cells + cells, m_default);
}

KLN3_internal_int_table_static::~KLN3_internal_int_table_static() { delete[] m_cells; }

long long KLN3_internal_int_table_static::cell_index(int a, int b) const
{
    const long long lo = std::min(a, b);
    const long long hi = std::max(a, b);
    if (lo < 1 || hi > m_capacity)
        return -1;
    return lo + hi * (hi - 1) / 2 - 1;
}

int KLN3_internal_int_table_static::get(int a, int b) const
{
    const long long i = cell_index(a, b);
    return i < 0 ? m_default : m_cells[i];
}

void KLN3_internal_int_table_static::set(int a, int b, int value)
{
    const long long i = cell_index(a, b);
    if (i >= 0)
        m_cells[i] = value;
}

void KLN3_internal_int_table_static::reallocate(int new_capacity, long long keep, int fill)
{
    const long long cells = triangle_cells(new_capacity);
    int* fresh = new int[cells > 0 ? cells : 1];
    keep = std::min(keep, cells);
    std::copy(m_cells, m_cells + keep, fresh);
    std::fill(fresh + keep, fresh + cells, fill);
    delete[] m_cells;
    m_cells = fresh;
    m_capacity = new_capacity;
}

// Indices beyond the capacity come twenty at a time.
void KLN3_internal_int_table_static::grow()
{
    const int old_count = m_count;
    ++m_count;
    if (old_count + 1 > m_capacity)
        reallocate(m_capacity + 20, triangle_cells(old_count), m_default);
}

void KLN3_internal_int_table_static::reserve(int n)
{
    if (n < m_capacity)
        return;
    reallocate(n, triangle_cells(m_count), 0);
}

KLN3_internal_int_table_sparse::KLN3_internal_int_table_sparse(int n, int default_value)
    : m_count(std::max(n, 0)), m_rows(new int*[std::max(n, 1)]()), m_default(default_value)
{
}

KLN3_internal_int_table_sparse::~KLN3_internal_int_table_sparse()
{
    for (int i = 0; i < m_count; ++i)
        delete[] m_rows[i];
    delete[] m_rows;
}

int KLN3_internal_int_table_sparse::get(int a, int b) const
{
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    if (lo < 0 || hi >= m_count || !m_rows[hi])
        return m_default;
    return m_rows[hi][lo];
}

void KLN3_internal_int_table_sparse::set(int a, int b, int value)
{
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    if (lo < 0 || hi >= m_count)
        return;
    if (!m_rows[hi])
        m_rows[hi] = new int[static_cast<long long>(hi) + 1]();
    m_rows[hi][lo] = value;
}

void KLN3_internal_int_table_sparse::grow()
{
    int** rows = new int*[static_cast<long long>(m_count) + 1]();
    std::copy(m_rows, m_rows + m_count, rows);
    delete[] m_rows;
    m_rows = rows;
    ++m_count;
}

KLN3_int_table::KLN3_int_table(int n, int default_value) : m_sparse(n > largest_dense_table)
{
    if (m_sparse)
        m_table = new KLN3_internal_int_table_sparse(n, default_value);
    else
        m_table = new KLN3_internal_int_table_static(n, default_value);
}

KLN3_int_table::~KLN3_int_table() { delete m_table; }
