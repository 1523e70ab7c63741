#ifndef ORVANE_COMMON_MATRIX_MATRIX_H
#define ORVANE_COMMON_MATRIX_MATRIX_H

// The dense matrix of the numerical code (Jacobians, interpolation systems,
// rank checks, singular value decomposition), its raw column- and row-major
// copies, the LU factorisation behind inversion, and the products with the
// numeric vector.
//
// Indices are zero-based and never checked. Operations on operands of
// unsuitable shape do nothing, as stated per operation, or are the caller's
// responsibility; nothing throws but allocation failure.

#include "common/common_export.h"
#include "common/utility/vector.h"

namespace Orvane::ORVANE_LIB::matrix::v1 {

using dvector = utility::v1::vector<double, 16>;

// Below this an entry or a relative error counts as exact: 10 x 2^-52.
inline constexpr double matrix_eps10 = 2.220446049250313e-15;

class ORVANE_COMMON_API matrix {
public:
    matrix() = default;
    matrix(int rows, int cols);
    matrix(const matrix& other);
    virtual ~matrix();

    // Copies the entries only when both shapes are equal; otherwise the
    // target is left as it is.
    matrix& operator=(const matrix& other);

    // A new shape takes new storage whose entries are not initialised.
    void resize(int rows, int cols);
    void zero();
    void set_identity();

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    int n_row() const { return rows_; }
    int n_col() const { return cols_; }
    double* data() { return data_; }
    const double* data() const { return data_; }

    double& operator()(int i, int j) { return data_[i + j * rows_]; }
    const double& operator()(int i, int j) const { return data_[i + j * rows_]; }

    void add_submatrix(const matrix& b, int r0, int c0);
    void sub_submatrix(const matrix& b, int r0, int c0);
    void copy_submatrix(const matrix& b);
    bool a_zero_row(int r) const;
    double max_absolute_value() const;
    matrix& premultiply_by(const dvector& d);
    matrix transpose() const;

    matrix& operator+=(const matrix& b);
    matrix& operator-=(const matrix& b);
    matrix& operator*=(double s);
    matrix& operator/=(double s);

    // Inverse through LU factorisation; result must already be square of
    // this order. With check, the product with this matrix must reproduce
    // the identity to sqrt(10 x 2^-52).
    bool inverse(matrix& result, bool check) const;

    // With this matrix holding U of a singular value decomposition
    // U diag(w) V^T: x = -V diag(1/w) U^T b, where a singular value of exactly
    // 0 contributes nothing. Sums over the cols() singular values; writes the
    // V.rows() entries of x.
    void svd_back_substitute(const dvector& w, const matrix& v, const dvector& b,
                             dvector& x) const;

private:
    // Matrices of up to this many entries live in the object.
    static constexpr int inline_entries = 25;

    void take_storage(int rows, int cols);
    void release_storage();

    int rows_ = 0;
    int cols_ = 0;
    double* data_ = nullptr;
    double buffer_[inline_entries];
};

ORVANE_COMMON_API matrix operator*(const matrix& a, const matrix& b);
ORVANE_COMMON_API matrix operator*(const matrix& a, double s);
ORVANE_COMMON_API matrix operator+(const matrix& a, const matrix& b);
ORVANE_COMMON_API matrix operator-(const matrix& a, const matrix& b);
ORVANE_COMMON_API dvector operator*(const matrix& a, const dvector& v);

// out = A v; out must have at least A.rows() entries (all of them are zeroed).
ORVANE_COMMON_API void mat_mul_m_v(const matrix& a, const dvector& v, dvector& out);
// out = A^T v; out must have at least A.cols() entries.
ORVANE_COMMON_API void mat_mul_mt_v(const matrix& a, const dvector& v, dvector& out);

// Raw heap copies of a matrix in column-major and row-major order.
struct ORVANE_COMMON_API matrix_raw_column_major {
    int rows = 0;
    int cols = 0;
    double* data = nullptr;

    explicit matrix_raw_column_major(const matrix& m);
    matrix_raw_column_major(int rows, int cols);
    ~matrix_raw_column_major();
    matrix_raw_column_major(const matrix_raw_column_major&) = delete;
    matrix_raw_column_major& operator=(const matrix_raw_column_major&) = delete;

    // New array of rows x cols zeros.
    void resize(int rows, int cols);
    void write_to_matrix(matrix& m) const;
    void write_transpose_to_matrix(matrix& m) const;
    double& get(int i, int j) { return data[i + j * rows]; }
    const double& get(int i, int j) const { return data[i + j * rows]; }
};

struct ORVANE_COMMON_API matrix_raw_row_major {
    int rows = 0;
    int cols = 0;
    double* data = nullptr;

    explicit matrix_raw_row_major(const matrix& m);
    ~matrix_raw_row_major();
    matrix_raw_row_major(const matrix_raw_row_major&) = delete;
    matrix_raw_row_major& operator=(const matrix_raw_row_major&) = delete;

    void write_to_matrix(matrix& m) const;
    double& get(int i, int j) { return data[j + i * cols]; }
    const double& get(int i, int j) const { return data[j + i * cols]; }
};

// LU factorisation by Crout's method with implicit row scaling. The copy of
// the matrix is overwritten by its factors; solve is usable only after a
// successful factorise.
class ORVANE_COMMON_API lu_matrix : public matrix {
public:
    explicit lu_matrix(const matrix& m);
    ~lu_matrix() override;
    lu_matrix(const lu_matrix&) = delete;
    lu_matrix& operator=(const lu_matrix&) = delete;

    bool factorise();
    // In place: b becomes x with A x = -b. Does nothing unless factorised.
    void solve(dvector& b) const;
    bool factored() const { return factored_; }

private:
    int* pivots_;
    bool factored_ = false;
};

// out = A A^T (m x m, both triangles) for A m x n in row-major order; the
// sparse product is used when at most a tenth of the entries are non-zero.
ORVANE_COMMON_API void calculate_AAt(const double* a, int m, int n, double* out);
ORVANE_COMMON_API void calculate_AAt_non_sparse(const double* a, int m, int n, double* out);
ORVANE_COMMON_API void calculate_AAt_sparse(const double* a, int m, int n, double* out);

} // namespace Orvane::ORVANE_LIB::matrix::v1

#endif
