#ifndef ORVANE_COMMON_MATRIX_SPARSE_MATRIX_H
#define ORVANE_COMMON_MATRIX_SPARSE_MATRIX_H

// Two sparse representations of the numerical code:
// - matrix_general_sparse, a building structure that keeps each row as a
//   sorted linked list of elements taken from a block allocator;
// - sparse_col<double>, the compressed-column matrix on which the sparse
//   Cholesky factorisation and the sparse simplex solver work.

#include "common/common_export.h"
#include "common/matrix/matrix.h"
#include "common/utility/vector.h"

#include <vector>

namespace Orvane::ORVANE_LIB::matrix::v1 {

struct ORVANE_COMMON_API sparse_element {
    sparse_element* next;
    int column;
    double value;
};

// One block of the element allocator.
struct ORVANE_COMMON_API sparse_element_heap_data {
    sparse_element_heap_data* next;
    sparse_element* elements;

    sparse_element_heap_data(int count, sparse_element_heap_data* next_block);
    ~sparse_element_heap_data();
    sparse_element_heap_data(const sparse_element_heap_data&) = delete;
    sparse_element_heap_data& operator=(const sparse_element_heap_data&) = delete;
};

// Hands out elements from blocks of 256, 512, 1024, ... elements. Elements are
// never freed one by one; all go with the heap.
class ORVANE_COMMON_API sparse_element_heap {
public:
    sparse_element_heap() = default;
    ~sparse_element_heap();
    sparse_element_heap(const sparse_element_heap&) = delete;
    sparse_element_heap& operator=(const sparse_element_heap&) = delete;

    sparse_element* next(double value, int column, sparse_element* next);

    int block_size() const { return block_size_; }
    int remaining() const { return remaining_; }
    const sparse_element_heap_data* blocks() const { return blocks_; }

private:
    int block_size_ = 256;
    int remaining_ = 0;
    sparse_element_heap_data* blocks_ = nullptr;
    sparse_element* next_free_ = nullptr;
};

class ORVANE_COMMON_API matrix_general_sparse {
public:
    class const_iterator {
    public:
        explicit const_iterator(const sparse_element* e = nullptr) : e_(e) {}
        const sparse_element& operator*() const { return *e_; }
        const sparse_element* operator->() const { return e_; }
        const_iterator& operator++()
        {
            e_ = e_->next;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return e_ == o.e_; }
        bool operator!=(const const_iterator& o) const { return e_ != o.e_; }

    private:
        const sparse_element* e_;
    };

    matrix_general_sparse(int rows, int cols);
    ~matrix_general_sparse();
    matrix_general_sparse(const matrix_general_sparse&) = delete;
    matrix_general_sparse& operator=(const matrix_general_sparse&) = delete;

    int rows() const { return rows_; }
    int cols() const { return cols_; }

    // Adds x at (r, c); a 0 adds no element (a NaN is added).
    void add(int r, int c, double x);
    // Every stored value becomes 0; the structure stays.
    void zero();

    const_iterator begin(int r) const { return const_iterator(row_heads_[r]); }
    const_iterator end(int) const { return const_iterator(nullptr); }

    const sparse_element_heap& heap() const { return *heap_; }

private:
    sparse_element& get_element(int r, int c);
    const sparse_element* get_element(int r) const { return row_heads_[r]; }

    int rows_;
    int cols_;
    sparse_element** row_heads_;
    sparse_element_heap* heap_;
};

// Compressed sparse column matrix. Row indices inside a column are increasing
// in every matrix built by the operations here.
template <typename T>
class ORVANE_COMMON_API sparse_col {
public:
    sparse_col();
    explicit sparse_col(const matrix& dense);
    sparse_col(const sparse_col& other);
    virtual ~sparse_col();
    sparse_col& operator=(const sparse_col& other);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    int nnz() const { return nnz_; }
    void set_rows(int rows) { rows_ = rows; }

    // Row-index and value arrays of exactly n entries (contents undefined).
    void resize_entries(int n);
    // Column-start array of n + 1 entries; the starts of the columns kept
    // stay, new ones are undefined.
    void resize_columns(int n);

    int* column_starts() { return starts_.data(); }
    const int* column_starts() const { return starts_.data(); }
    int* row_indices() { return rows_of_.data(); }
    const int* row_indices() const { return rows_of_.data(); }
    T* values() { return values_.data(); }
    const T* values() const { return values_.data(); }

    // T becomes the transpose, with increasing row indices in its columns.
    void transpose_to(sparse_col& t) const;

    // The previous arrays kept so that one change can be undone.
    int saved_nnz() const { return saved_nnz_; }
    // Installs new arrays; the current ones become the saved set.
    void replace_arrays(std::vector<int>&& starts, std::vector<int>&& rows_of,
                        std::vector<T>&& values, int nnz);
    // Exchanges the current and the saved arrays; false when nothing is saved.
    bool swap_saved();

    // x = -A^T (A A^T)^-1 b through the sparse Cholesky factorisation of the
    // normal matrix: the minimum-norm solution of A x = -b. False when the
    // factorisation fails; *singular tells a singular matrix from one that
    // was not positive definite. The work matrices are used when given.
    bool solve_minimum_norm(const utility::v1::vector<double, 16>& b,
                            utility::v1::vector<double, 16>& x, bool scaled, bool* singular,
                            sparse_col* transpose_work = nullptr,
                            sparse_col* product_work = nullptr) const;

private:
    int rows_ = 0;
    int cols_ = 0;
    int nnz_ = 0;
    std::vector<int> starts_;
    std::vector<int> rows_of_;
    std::vector<T> values_;
    mutable std::vector<int> row_counts_;
    std::vector<int> saved_starts_;
    std::vector<int> saved_rows_of_;
    std::vector<T> saved_values_;
    int saved_nnz_ = -1;
};

extern template class sparse_col<double>;

// C = upper triangle (diagonal included) of A B; row indices sorted.
ORVANE_COMMON_API void multiply_upper(sparse_col<double>& c, const sparse_col<double>& a,
                                      const sparse_col<double>& b);

// y = S x; x must have S.cols() entries.
ORVANE_COMMON_API utility::v1::vector<double, 16> operator*(const sparse_col<double>& s,
                                                           const utility::v1::vector<double, 16>& x);

} // namespace Orvane::ORVANE_LIB::matrix::v1

#endif
