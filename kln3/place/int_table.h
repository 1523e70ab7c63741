#ifndef KLN3_PLACE_INT_TABLE_H
#define KLN3_PLACE_INT_TABLE_H

#include "kln3/include/kln3_export.h"

// A symmetric table of ints over unordered pairs of indices: the cell of
// (a, b) is the cell of (b, a). Small tables are dense (a packed triangle);
// large ones are sparse (rows allocated when first written).
class KLN3_internal_int_table {
public:
    virtual ~KLN3_internal_int_table() = default;
    virtual int get(int a, int b) const = 0;
    virtual void set(int a, int b, int value) = 0;
    // One more index.
    virtual void grow() = 0;
    // Room for n indices.
    virtual void reserve(int n) = 0;
    virtual int size() const = 0;
};

// Dense form: the cell of (lo, hi), 1 <= lo <= hi, lies at
// lo + hi (hi - 1) / 2 - 1 of a packed triangle of capacity (capacity + 1) / 2
// cells.
class KLN3_internal_int_table_static : public KLN3_internal_int_table {
public:
    KLN3_internal_int_table_static(int n, int default_value);
    ~KLN3_internal_int_table_static() override;
    KLN3_internal_int_table_static(const KLN3_internal_int_table_static&) = delete;
    KLN3_internal_int_table_static& operator=(const KLN3_internal_int_table_static&) = delete;

    int get(int a, int b) const override;
    void set(int a, int b, int value) override;
    void grow() override;
    void reserve(int n) override;
    int size() const override { return m_count; }

private:
    // Index of the cell of (a, b), or -1 when the pair lies outside the cells.
    long long cell_index(int a, int b) const;
    // New cell array for new_capacity indices: the first keep cells copied,
    // the rest set to fill.
    void reallocate(int new_capacity, long long keep, int fill);

    int m_count;
    int* m_cells;
    int m_capacity;
    int m_default;
};

// Sparse form: one row per index hi, allocated on its first write with hi + 1
// cells; cell (lo, hi) is row[hi][lo]. Index 0 is a valid row here.
class KLN3_internal_int_table_sparse : public KLN3_internal_int_table {
public:
    KLN3_internal_int_table_sparse(int n, int default_value);
    ~KLN3_internal_int_table_sparse() override;
    KLN3_internal_int_table_sparse(const KLN3_internal_int_table_sparse&) = delete;
    KLN3_internal_int_table_sparse& operator=(const KLN3_internal_int_table_sparse&) = delete;

    int get(int a, int b) const override;
    void set(int a, int b, int value) override;
    void grow() override;
    void reserve(int) override {}
    int size() const override { return m_count; }

private:
    int m_count;
    int** m_rows;
    int m_default;
};

// The owner of one symmetric table, dense up to 9999 indices and sparse
// above.
class KLN3_int_table {
public:
    KLN3_int_table(int n, int default_value);
    ~KLN3_int_table();
    KLN3_int_table(const KLN3_int_table&) = delete;
    KLN3_int_table& operator=(const KLN3_int_table&) = delete;

    int get(int a, int b) const { return m_table->get(a, b); }
    void set(int a, int b, int value) { m_table->set(a, b, value); }
    void grow() { m_table->grow(); }
    void reserve(int n) { m_table->reserve(n); }
    int size() const { return m_table->size(); }
    bool sparse() const { return m_sparse; }

    // Cells of the perpendicular table: flag bits below bit 4, an index in
    // the bits from 4 up.
    int planar_angle_index(int a, int b) const { return get(a, b) >> 4; }
    void add_bits(int a, int b, int bits) { set(a, b, get(a, b) | bits); }
    void set_planar_angle_index(int a, int b, int i) { set(a, b, (get(a, b) & 0xf) | (i << 4)); }

private:
    KLN3_internal_int_table* m_table;
    bool m_sparse;
};

#endif
