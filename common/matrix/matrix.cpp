#include "common/matrix/matrix.h"

#include "common/matrix/sparse_matrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvane::ORVANE_LIB::matrix::v1 {

namespace {
// Rows and pivots below this magnitude make the LU factorisation fail.
constexpr double lu_tiny = 1e-30;
// An inverse whose product misses the identity by more than sqrt(10 x 2^-52)
// is rejected when checked.
constexpr double inverse_check_tolerance = 4.712160915387242e-8;
} // namespace

// ---------------------------------------------------------------- storage

void matrix::take_storage(int rows, int cols)
{
    rows_ = rows;
    cols_ = cols;
    const long long n = static_cast<long long>(rows) * cols;
    data_ = n < inline_entries + 1 ? buffer_ : new double[n];
}

void matrix::release_storage()
{
    if (data_ != buffer_)
        delete[] data_;
    data_ = nullptr;
}

matrix::matrix(int rows, int cols)
{
    take_storage(rows, cols);
    zero();
}

matrix::matrix(const matrix& other)
{
    take_storage(other.rows_, other.cols_);
    if (other.data_ != nullptr)
        std::copy(other.data_, other.data_ + rows_ * cols_, data_);
}

matrix::~matrix()
{
    release_storage();
}

matrix& matrix::operator=(const matrix& other)
{
    if (this != &other && rows_ == other.rows_ && cols_ == other.cols_ && data_ != nullptr)
        std::copy(other.data_, other.data_ + rows_ * cols_, data_);
    return *this;
}

void matrix::resize(int rows, int cols)
{
    if (rows == rows_ && cols == cols_)
        return;
    release_storage();
    take_storage(rows, cols);
}

void matrix::zero()
{
    std::fill(data_, data_ + rows_ * cols_, 0.0);
}

void matrix::set_identity()
{
    zero();
    const int n = std::min(rows_, cols_);
    for (int i = 0; i < n; ++i)
        (*this)(i, i) = 1.0;
}

// ---------------------------------------------------------------- blocks

void matrix::add_submatrix(const matrix& b, int r0, int c0)
{
    if (rows_ < r0 + b.rows_ || cols_ < c0 + b.cols_)
        return;
    for (int j = 0; j < b.cols_; ++j)
        for (int i = 0; i < b.rows_; ++i)
            (*this)(r0 + i, c0 + j) += b(i, j);
}

void matrix::sub_submatrix(const matrix& b, int r0, int c0)
{
    if (rows_ < r0 + b.rows_ || cols_ < c0 + b.cols_)
        return;
    for (int j = 0; j < b.cols_; ++j)
        for (int i = 0; i < b.rows_; ++i)
            (*this)(r0 + i, c0 + j) -= b(i, j);
}

void matrix::copy_submatrix(const matrix& b)
{
    if (b.rows_ >= rows_ && b.cols_ >= cols_) {
        for (int j = 0; j < cols_; ++j)
            for (int i = 0; i < rows_; ++i)
                (*this)(i, j) = b(i, j);
    } else if (rows_ >= b.rows_ && cols_ >= b.cols_) {
        zero();
        for (int j = 0; j < b.cols_; ++j)
            for (int i = 0; i < b.rows_; ++i)
                (*this)(i, j) = b(i, j);
    }
}

bool matrix::a_zero_row(int r) const
{
    for (int j = 0; j < cols_; ++j)
        if (!(std::fabs((*this)(r, j)) <= matrix_eps10))
            return false;
    return true;
}

double matrix::max_absolute_value() const
{
    double m = 0.0;
    for (int k = 0; k < rows_ * cols_; ++k)
        m = std::max(m, std::fabs(data_[k]));
    return m;
}

matrix& matrix::premultiply_by(const dvector& d)
{
    if (d.size() != rows_)
        return *this;
    for (int j = 0; j < cols_; ++j)
        for (int i = 0; i < rows_; ++i)
            (*this)(i, j) *= d[i];
    return *this;
}

matrix matrix::transpose() const
{
    matrix t(cols_, rows_);
    for (int j = 0; j < cols_; ++j)
        for (int i = 0; i < rows_; ++i)
            t(j, i) = (*this)(i, j);
    return t;
}

// ---------------------------------------------------------------- arithmetic

matrix& matrix::operator+=(const matrix& b)
{
    if (rows_ == b.rows_ && cols_ == b.cols_)
        for (int k = 0; k < rows_ * cols_; ++k)
            data_[k] += b.data_[k];
    return *this;
}

matrix& matrix::operator-=(const matrix& b)
{
    if (rows_ == b.rows_ && cols_ == b.cols_)
        for (int k = 0; k < rows_ * cols_; ++k)
            data_[k] -= b.data_[k];
    return *this;
}

matrix& matrix::operator*=(double s)
{
    for (int k = 0; k < rows_ * cols_; ++k)
        data_[k] *= s;
    return *this;
}

matrix& matrix::operator/=(double s)
{
    for (int k = 0; k < rows_ * cols_; ++k)
        data_[k] /= s;
    return *this;
}

matrix operator*(const matrix& a, const matrix& b)
{
    matrix r(a.rows(), b.cols());
    for (int j = 0; j < b.cols(); ++j)
        for (int i = 0; i < a.rows(); ++i) {
            double s = 0.0;
            for (int k = 0; k < a.cols(); ++k)
                s += a(i, k) * b(k, j);
            r(i, j) = s;
        }
    return r;
}

matrix operator*(const matrix& a, double s)
{
    matrix r(a);
    r *= s;
    return r;
}

matrix operator+(const matrix& a, const matrix& b)
{
    matrix r(a);
    r += b;
    return r;
}

matrix operator-(const matrix& a, const matrix& b)
{
    matrix r(a);
    r -= b;
    return r;
}

dvector operator*(const matrix& a, const dvector& v)
{
    dvector r(a.rows());
    for (int i = 0; i < a.rows(); ++i) {
        double s = 0.0;
        for (int j = 0; j < a.cols(); ++j)
            s += a(i, j) * v[j];
        r[i] = s;
    }
    return r;
}

void mat_mul_m_v(const matrix& a, const dvector& v, dvector& out)
{
    out.zero();
    for (int j = 0; j < a.cols(); ++j) {
        const double vj = v[j];
        for (int i = 0; i < a.rows(); ++i)
            out[i] += a(i, j) * vj;
    }
}

void mat_mul_mt_v(const matrix& a, const dvector& v, dvector& out)
{
    for (int j = 0; j < a.cols(); ++j) {
        double s = 0.0;
        for (int i = 0; i < a.rows(); ++i)
            s += a(i, j) * v[i];
        out[j] = s;
    }
}

// ---------------------------------------------------------------- raw copies

matrix_raw_column_major::matrix_raw_column_major(const matrix& m)
    : rows(m.rows()), cols(m.cols()), data(new double[static_cast<long long>(m.rows()) * m.cols()])
{
    if (m.data() != nullptr)
        std::copy(m.data(), m.data() + rows * cols, data);
}

matrix_raw_column_major::matrix_raw_column_major(int r, int c)
{
    resize(r, c);
}

matrix_raw_column_major::~matrix_raw_column_major()
{
    delete[] data;
}

void matrix_raw_column_major::resize(int r, int c)
{
    double* block = new double[static_cast<long long>(r) * c]();
    delete[] data;
    data = block;
    rows = r;
    cols = c;
}

void matrix_raw_column_major::write_to_matrix(matrix& m) const
{
    m.resize(rows, cols);
    std::copy(data, data + rows * cols, m.data());
}

void matrix_raw_column_major::write_transpose_to_matrix(matrix& m) const
{
    m.resize(cols, rows);
    for (int j = 0; j < cols; ++j)
        for (int i = 0; i < rows; ++i)
            m(j, i) = get(i, j);
}

matrix_raw_row_major::matrix_raw_row_major(const matrix& m)
    : rows(m.rows()), cols(m.cols()), data(new double[static_cast<long long>(m.rows()) * m.cols()])
{
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            get(i, j) = m(i, j);
}

matrix_raw_row_major::~matrix_raw_row_major()
{
    delete[] data;
}

void matrix_raw_row_major::write_to_matrix(matrix& m) const
{
    m.resize(rows, cols);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            m(i, j) = get(i, j);
}

// ---------------------------------------------------------------- LU

lu_matrix::lu_matrix(const matrix& m)
    : matrix(m), pivots_(new int[m.rows() > 0 ? m.rows() : 1])
{
}

lu_matrix::~lu_matrix()
{
    delete[] pivots_;
}

bool lu_matrix::factorise()
{
    matrix& a = *this;
    const int n = rows();
    dvector scale(n);
    for (int i = 0; i < n; ++i) {
        double big = 0.0;
        for (int j = 0; j < n; ++j)
            big = std::max(big, std::fabs(a(i, j)));
        if (big < lu_tiny)
            return false;
        scale[i] = 1.0 / big;
    }

    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < j; ++i) {
            double sum = 0.0;
            for (int k = 0; k < i; ++k)
                sum += a(i, k) * a(k, j);
            a(i, j) -= sum;
        }
        // A later row wins a tie of weights.
        double best = 0.0;
        int p = j;
        for (int i = j; i < n; ++i) {
            double sum = 0.0;
            for (int k = 0; k < j; ++k)
                sum += a(i, k) * a(k, j);
            a(i, j) -= sum;
            const double weight = scale[i] * std::fabs(a(i, j));
            if (weight >= best) {
                best = weight;
                p = i;
            }
        }
        if (p != j) {
            for (int k = 0; k < n; ++k)
                std::swap(a(p, k), a(j, k));
            scale[p] = scale[j];
        }
        pivots_[j] = p;
        if (std::fabs(a(j, j)) < lu_tiny)
            return false;
        const double inv = 1.0 / a(j, j);
        for (int i = j + 1; i < n; ++i)
            a(i, j) *= inv;
    }
    factored_ = true;
    return true;
}

void lu_matrix::solve(dvector& b) const
{
    if (!factored_)
        return;
    const matrix& a = *this;
    const int n = rows();
    for (int i = 0; i < n; ++i)
        b[i] = -b[i];

    // Forward substitution with the row interchanges; leading zeros of the
    // right-hand side need no work.
    int first = -1;
    for (int i = 0; i < n; ++i) {
        const int p = pivots_[i];
        double s = b[p];
        b[p] = b[i];
        if (first >= 0) {
            double sum = 0.0;
            for (int k = first; k < i; ++k)
                sum += a(i, k) * b[k];
            s -= sum;
        } else if (s != 0.0) {
            first = i;
        }
        b[i] = s;
    }
    for (int i = n - 1; i >= 0; --i) {
        double sum = 0.0;
        for (int k = i + 1; k < n; ++k)
            sum += a(i, k) * b[k];
        b[i] = (b[i] - sum) / a(i, i);
    }
}

bool matrix::inverse(matrix& result, bool check) const
{
    const int n = rows_;
    lu_matrix lu(*this);
    if (!lu.factorise())
        return false;
    for (int j = 0; j < n; ++j) {
        dvector col(n);
        col[j] = -1.0; // the solve negates it into the unit vector
        lu.solve(col);
        for (int i = 0; i < n; ++i)
            result(i, j) = col[i];
    }
    if (check) {
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k) {
                double s = 0.0;
                for (int i = 0; i < n; ++i)
                    s += (*this)(j, i) * result(i, k);
                const double target = j == k ? 1.0 : 0.0;
                if (!(std::fabs(s - target) <= inverse_check_tolerance))
                    return false;
            }
    }
    return true;
}

// ---------------------------------------------------------------- SVD solve

void matrix::svd_back_substitute(const dvector& w, const matrix& v, const dvector& b,
                                 dvector& x) const
{
    const int n = cols_;
    dvector t(n);
    for (int k = 0; k < n; ++k) {
        if (w[k] == 0.0)
            continue;
        double s = 0.0;
        for (int i = 0; i < rows_; ++i)
            s += (*this)(i, k) * b[i];
        t[k] = s / w[k];
    }
    for (int j = 0; j < v.rows(); ++j) {
        double s = 0.0;
        for (int k = 0; k < n; ++k)
            s += v(j, k) * t[k];
        x[j] = -s;
    }
}

// ---------------------------------------------------------------- A A^T

void calculate_AAt(const double* a, int m, int n, double* out)
{
    long long non_zero = 0;
    const long long total = static_cast<long long>(m) * n;
    for (long long k = 0; k < total; ++k)
        if (a[k] != 0.0) // a NaN counts as not 0
            ++non_zero;
    if (static_cast<double>(non_zero) > static_cast<double>(m) * 0.1 * static_cast<double>(n))
        calculate_AAt_non_sparse(a, m, n, out);
    else
        calculate_AAt_sparse(a, m, n, out);
}

void calculate_AAt_non_sparse(const double* a, int m, int n, double* out)
{
    for (int i = 0; i < m; ++i)
        for (int j = i; j < m; ++j) {
            const double* ri = a + static_cast<long long>(i) * n;
            const double* rj = a + static_cast<long long>(j) * n;
            double s = 0.0;
            for (int k = 0; k < n; ++k)
                s += ri[k] * rj[k];
            out[i * m + j] = s;
            out[j * m + i] = s;
        }
}

void calculate_AAt_sparse(const double* a, int m, int n, double* out)
{
    matrix_general_sparse s(m, n);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j) {
            const double v = a[static_cast<long long>(i) * n + j];
            if (v != 0.0)
                s.add(i, j, v);
        }
    // Dot products of two rows by merging their sorted element lists.
    for (int i = 0; i < m; ++i)
        for (int j = i; j < m; ++j) {
            double sum = 0.0;
            auto p = s.begin(i);
            auto q = s.begin(j);
            while (p != s.end(i) && q != s.end(j)) {
                if (p->column < q->column)
                    ++p;
                else if (q->column < p->column)
                    ++q;
                else {
                    sum += p->value * q->value;
                    ++p;
                    ++q;
                }
            }
            out[i * m + j] = sum;
            out[j * m + i] = sum;
        }
}

} // namespace Orvane::ORVANE_LIB::matrix::v1
