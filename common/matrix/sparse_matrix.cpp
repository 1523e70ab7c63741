#include "common/matrix/sparse_matrix.h"

#include "common/matrix/sparse_cholesky.h"

#include <algorithm>
#include <utility>

namespace Orvane::ORVANE_LIB::matrix::v1 {

using dvector = utility::v1::vector<double, 16>;

// ---------------------------------------------------------------- element heap

sparse_element_heap_data::sparse_element_heap_data(int count, sparse_element_heap_data* next_block)
    : next(next_block), elements(new sparse_element[count])
{
}

sparse_element_heap_data::~sparse_element_heap_data()
{
    delete[] elements;
}

sparse_element_heap::~sparse_element_heap()
{
    while (blocks_ != nullptr) {
        sparse_element_heap_data* next = blocks_->next;
        delete blocks_;
        blocks_ = next;
    }
}

sparse_element* sparse_element_heap::next(double value, int column, sparse_element* next)
{
    if (remaining_ == 0) {
        blocks_ = new sparse_element_heap_data(block_size_, blocks_);
        next_free_ = blocks_->elements;
        remaining_ = block_size_;
        block_size_ *= 2;
    }
    sparse_element* e = next_free_++;
    --remaining_;
    e->next = next;
    e->column = column;
    e->value = value;
    return e;
}

// ---------------------------------------------------------------- general sparse

matrix_general_sparse::matrix_general_sparse(int rows, int cols)
    : rows_(rows), cols_(cols), row_heads_(new sparse_element*[rows > 0 ? rows : 1]()),
      heap_(new sparse_element_heap)
{
}

matrix_general_sparse::~matrix_general_sparse()
{
    delete[] row_heads_;
    delete heap_;
}

sparse_element& matrix_general_sparse::get_element(int r, int c)
{
    // Walk to the sorted place of column c, inserting a 0 element when absent.
    sparse_element** link = &row_heads_[r];
    while (*link != nullptr && (*link)->column < c)
        link = &(*link)->next;
    if (*link == nullptr || (*link)->column != c)
        *link = heap_->next(0.0, c, *link);
    return **link;
}

void matrix_general_sparse::add(int r, int c, double x)
{
    if (x == 0.0)
        return;
    get_element(r, c).value += x;
}

void matrix_general_sparse::zero()
{
    for (int r = 0; r < rows_; ++r)
        for (sparse_element* e = row_heads_[r]; e != nullptr; e = e->next)
            e->value = 0.0;
}

// ---------------------------------------------------------------- compressed column

template <typename T>
sparse_col<T>::sparse_col() : starts_(1, 0)
{
}

template <typename T>
sparse_col<T>::sparse_col(const matrix& dense) : starts_(1, 0)
{
    rows_ = dense.rows();
    resize_columns(dense.cols());
    int count = 0;
    for (int j = 0; j < dense.cols(); ++j)
        for (int i = 0; i < dense.rows(); ++i)
            if (dense(i, j) != 0.0) // a NaN is stored
                ++count;
    resize_entries(count);
    int p = 0;
    for (int j = 0; j < dense.cols(); ++j) {
        starts_[j] = p;
        for (int i = 0; i < dense.rows(); ++i)
            if (dense(i, j) != 0.0) {
                rows_of_[p] = i;
                values_[p] = dense(i, j);
                ++p;
            }
    }
    starts_[cols_] = p;
}

template <typename T>
sparse_col<T>::sparse_col(const sparse_col& other)
    : rows_(other.rows_), cols_(other.cols_), nnz_(other.nnz_), starts_(other.starts_),
      rows_of_(other.rows_of_), values_(other.values_)
{
}

template <typename T>
sparse_col<T>::~sparse_col() = default;

template <typename T>
sparse_col<T>& sparse_col<T>::operator=(const sparse_col& other)
{
    if (this == &other)
        return *this;
    rows_ = other.rows_;
    resize_columns(other.cols_);
    resize_entries(other.nnz_);
    std::copy(other.starts_.begin(), other.starts_.begin() + cols_ + 1, starts_.begin());
    std::copy(other.rows_of_.begin(), other.rows_of_.begin() + nnz_, rows_of_.begin());
    std::copy(other.values_.begin(), other.values_.begin() + nnz_, values_.begin());
    return *this;
}

template <typename T>
void sparse_col<T>::resize_entries(int n)
{
    if (n == nnz_ && static_cast<int>(rows_of_.size()) == n)
        return;
    nnz_ = n;
    rows_of_.assign(n, 0);
    rows_of_.shrink_to_fit();
    values_.assign(n, T{});
    values_.shrink_to_fit();
}

template <typename T>
void sparse_col<T>::resize_columns(int n)
{
    if (n == cols_ && static_cast<int>(starts_.size()) == n + 1)
        return;
    cols_ = n;
    starts_.resize(n + 1);
}

template <typename T>
void sparse_col<T>::transpose_to(sparse_col& t) const
{
    // Count the entries of each row, reusing the work array when it fits.
    if (static_cast<int>(row_counts_.size()) != rows_)
        row_counts_.assign(rows_, 0);
    else
        std::fill(row_counts_.begin(), row_counts_.end(), 0);
    for (int p = 0; p < nnz_; ++p)
        ++row_counts_[rows_of_[p]];

    t.rows_ = cols_;
    t.resize_columns(rows_);
    t.resize_entries(nnz_);
    int sum = 0;
    for (int i = 0; i < rows_; ++i) {
        t.starts_[i] = sum;
        sum += row_counts_[i];
        row_counts_[i] = t.starts_[i]; // next free slot of column i of t
    }
    t.starts_[rows_] = sum;
    // Walking the columns in order makes the row indices of t increase.
    for (int j = 0; j < cols_; ++j)
        for (int p = starts_[j]; p < starts_[j + 1]; ++p) {
            const int q = row_counts_[rows_of_[p]]++;
            t.rows_of_[q] = j;
            t.values_[q] = values_[p];
        }
    // Leave the counts, not the fill positions, in the work array.
    for (int i = 0; i < rows_; ++i)
        row_counts_[i] = t.starts_[i + 1] - t.starts_[i];
}

template <typename T>
void sparse_col<T>::replace_arrays(std::vector<int>&& starts, std::vector<int>&& rows_of,
                                   std::vector<T>&& values, int nnz)
{
    saved_starts_ = std::move(starts_);
    saved_rows_of_ = std::move(rows_of_);
    saved_values_ = std::move(values_);
    saved_nnz_ = nnz_;
    starts_ = std::move(starts);
    rows_of_ = std::move(rows_of);
    values_ = std::move(values);
    nnz_ = nnz;
}

template <typename T>
bool sparse_col<T>::swap_saved()
{
    if (saved_nnz_ < 0)
        return false;
    std::swap(starts_, saved_starts_);
    std::swap(rows_of_, saved_rows_of_);
    std::swap(values_, saved_values_);
    std::swap(nnz_, saved_nnz_);
    return true;
}

template <typename T>
bool sparse_col<T>::solve_minimum_norm(const dvector& b, dvector& x, bool scaled, bool* singular,
                                       sparse_col* transpose_work, sparse_col* product_work) const
{
    *singular = false;
    sparse_col local_t;
    sparse_col local_c;
    sparse_col& t = transpose_work != nullptr ? *transpose_work : local_t;
    sparse_col& c = product_work != nullptr ? *product_work : local_c;

    transpose_to(t);
    multiply_upper(c, *this, t); // the m x m normal matrix A A^T
    dvector y = -b;
    sparse_cholesky_result r;
    if (!sparse_cholesky_solve(c, y, scaled, &r)) {
        *singular = r.singular;
        return false;
    }
    x = t * y;
    x.resize(cols_);
    return true;
}

template class sparse_col<double>;

// ---------------------------------------------------------------- products

void multiply_upper(sparse_col<double>& c, const sparse_col<double>& a, const sparse_col<double>& b)
{
    const int m = a.rows();
    const int n = b.cols();
    const int* ap = a.column_starts();
    const int* ai = a.row_indices();
    const double* ax = a.values();
    const int* bp = b.column_starts();
    const int* bi = b.row_indices();
    const double* bx = b.values();

    // Symbolic pass: the distinct rows i <= j reached from column j of B.
    // A's rows are sorted, so the walk down an A column stops at its first
    // row beyond j.
    std::vector<int> mark(m > 0 ? m : 1, -1);
    std::vector<int> starts(n + 1, 0);
    int total = 0;
    for (int j = 0; j < n; ++j) {
        starts[j] = total;
        for (int p = bp[j]; p < bp[j + 1]; ++p) {
            const int k = bi[p];
            for (int q = ap[k]; q < ap[k + 1] && ai[q] <= j; ++q)
                if (mark[ai[q]] != j) {
                    mark[ai[q]] = j;
                    ++total;
                }
        }
    }
    starts[n] = total;

    // Numeric pass: accumulate column j in a dense work vector.
    c.set_rows(m);
    c.resize_columns(n);
    c.resize_entries(total);
    std::copy(starts.begin(), starts.end(), c.column_starts());
    int* ci = c.row_indices();
    double* cx = c.values();
    std::vector<double> work(m > 0 ? m : 1, 0.0);
    std::fill(mark.begin(), mark.end(), -1);
    for (int j = 0; j < n; ++j) {
        int fill = starts[j];
        for (int p = bp[j]; p < bp[j + 1]; ++p) {
            const int k = bi[p];
            const double bkj = bx[p];
            for (int q = ap[k]; q < ap[k + 1] && ai[q] <= j; ++q) {
                const int i = ai[q];
                if (mark[i] != j) {
                    mark[i] = j;
                    ci[fill++] = i;
                    work[i] = ax[q] * bkj;
                } else {
                    work[i] += ax[q] * bkj;
                }
            }
        }
        for (int p = starts[j]; p < fill; ++p)
            cx[p] = work[ci[p]];
    }

    // Sort the row indices of every column by transposing twice.
    sparse_col<double> tmp;
    c.transpose_to(tmp);
    tmp.transpose_to(c);
}

dvector operator*(const sparse_col<double>& s, const dvector& x)
{
    dvector y(s.rows());
    const int* sp = s.column_starts();
    const int* si = s.row_indices();
    const double* sx = s.values();
    for (int j = 0; j < x.size(); ++j)
        for (int p = sp[j]; p < sp[j + 1]; ++p)
            y[si[p]] += sx[p] * x[j];
    return y;
}

} // namespace Orvane::ORVANE_LIB::matrix::v1
