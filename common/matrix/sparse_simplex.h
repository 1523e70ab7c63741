#ifndef ORVANE_COMMON_MATRIX_SPARSE_SIMPLEX_H
#define ORVANE_COMMON_MATRIX_SPARSE_SIMPLEX_H

// A linear programme on a sparse tableau in up to three phases: phase one
// finds a feasible basis of A x = b, x >= 0 with one artificial variable per
// equation; phase two minimises the cost vector c; phase three keeps every
// variable with a non-zero cost in c at its phase-two value and minimises
// the second cost vector d. The caller's callback judges whether a residual
// vector is small enough: it may stop phase one early and it vetoes pivots
// whose solution does not satisfy the equations numerically.

#include "common/common_export.h"
#include "common/matrix/matrix.h"
#include "common/matrix/sparse_matrix.h"
#include "common/utility/vector.h"

namespace Orvane::ORVANE_LIB::matrix::v1 {

// The tableau held twice: rows has one compressed column per tableau row
// (entries: tableau column, value), columns one per tableau column (entries:
// tableau row, value).
struct ORVANE_COMMON_API sparse_col_pair {
    sparse_col<double> rows;
    sparse_col<double> columns;
    bool current = false;

    sparse_col_pair() = default;
    // columns is a copy of s, rows its transpose.
    explicit sparse_col_pair(const sparse_col<double>& s);
    ~sparse_col_pair();
    sparse_col_pair(const sparse_col_pair&) = delete;
    sparse_col_pair& operator=(const sparse_col_pair&) = delete;
};

class ORVANE_COMMON_API sparse_simplex {
public:
    // Whether the residual vector is small enough; loose asks for the
    // caller's looser tolerance.
    using accept_function = bool (*)(void* caller, bool loose,
                                     const utility::v1::vector<double, 16>& residual);

    // Results of solve().
    enum result {
        early_success = 0,    // phase one stopped early: the callback accepted the artificials
        success = 1,          // phase one ran to its end
        phase_one_failed = 2, // iteration limit, or the final residuals were rejected
        phase_two_failed = 3  // iteration limit; x is not written
    };

    sparse_simplex(const matrix& a, const utility::v1::vector<double, 16>& b,
                   const utility::v1::vector<double, 16>& c,
                   const utility::v1::vector<double, 16>& d, void* caller, accept_function accept,
                   utility::v1::vector<double, 16>& x);
    ~sparse_simplex();
    sparse_simplex(const sparse_simplex&) = delete;
    sparse_simplex& operator=(const sparse_simplex&) = delete;

    int solve();

    int phase() const { return phase_; }
    // Pivots made so far, over all phases.
    int pivots() const { return pivots_; }

private:
    using dvector = utility::v1::vector<double, 16>;
    using ivector = utility::v1::vector<int, 16>;

    struct candidate {
        int row = -1;
        int column = -1;
        double value = 0.0;
        double objective = 0.0;
    };

    void build_phase_one();
    void build_phase_two();
    void build_phase_three();
    // Installs a dense tableau as the current one.
    void set_tableau(const matrix& t);
    matrix dense_tableau() const;

    bool iterate();
    bool accept_artificials(bool loose);
    bool choose_pivot(candidate& best);
    bool evaluate_candidate(int p, int j, double t, double* objective);
    bool pivot(int p, int j, double t);
    bool pivot_tableau(int p, int j, double t);
    void rebuild_columns();
    void extract();

    int tableau_rows() const { return tableau_.rows.cols(); }
    int tableau_cols() const { return tableau_.columns.cols(); }
    int rhs_column() const { return tableau_cols() - 1; }
    double rhs(int i) const;
    void clear_rhs(int i);
    double entry(int i, int j) const;
    // Value of tableau column k in the basic solution of the basis given.
    double basic_value(int k, const ivector& column_row) const;

    const matrix* a_;
    const dvector* b_;
    const dvector* c_;
    const dvector* d_;
    dvector* x_;
    sparse_col_pair tableau_;
    bool column_copy_current_ = true;
    ivector row_basis_;
    ivector column_row_;
    int phase_ = -1;
    bool early_ = false;
    int pivots_ = 0;
    void* caller_;
    accept_function accept_;
};

} // namespace Orvane::ORVANE_LIB::matrix::v1

#endif
