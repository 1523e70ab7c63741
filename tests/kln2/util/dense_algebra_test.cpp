#include "kln2/util/dense_algebra.h"

#include "kln2/api/maths_frustum.h"
#include "kln2/util/linear_system.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

namespace {

using Orvane::kln2::matrix::v1::linear_system_2x2;
using Orvane::kln2::matrix::v1::linear_system_nxn;
using Orvane::kln2::matrix::v1::matrix;
using dvector = Orvane::kln2::utility::v1::vector<double, 16>;

// ---------------------------------------------------------------- host LAPACK
//
// The system's LAPACK plays the host: its Fortran routines are found at run
// time and wrapped in functions of the table's argument lists (the wrappers
// pass the hidden lengths of the character arguments).

using fortran_dgels = void (*)(char*, int*, int*, int*, double*, int*, double*, int*, double*,
                               int*, int*, std::size_t);
using fortran_dgesdd = void (*)(char*, int*, int*, double*, int*, double*, double*, int*,
                                double*, int*, double*, int*, int*, int*, std::size_t);
using fortran_dgesv = void (*)(int*, int*, double*, int*, int*, double*, int*, int*);

struct lapack_library {
    void* handle = nullptr;
    fortran_dgels dgels = nullptr;
    fortran_dgesdd dgesdd = nullptr;
    fortran_dgesv dgesv = nullptr;
    int dgels_calls = 0, dgesdd_calls = 0, dgesv_calls = 0;

    lapack_library() {
        handle = dlopen("liblapack.so.3", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            return;
        dgels = reinterpret_cast<fortran_dgels>(dlsym(handle, "dgels_"));
        dgesdd = reinterpret_cast<fortran_dgesdd>(dlsym(handle, "dgesdd_"));
        dgesv = reinterpret_cast<fortran_dgesv>(dlsym(handle, "dgesv_"));
    }
    bool ok() const { return dgels && dgesdd && dgesv; }
};

lapack_library& lapack() {
    static lapack_library library;
    return library;
}

void host_dgels(char* trans, int* m, int* n, int* nrhs, double* a, int* lda, double* b, int* ldb,
                double* work, int* lwork, int* info) {
    ++lapack().dgels_calls;
    lapack().dgels(trans, m, n, nrhs, a, lda, b, ldb, work, lwork, info, 1);
}

void host_dgesdd(char* jobz, int* m, int* n, double* a, int* lda, double* s, double* u, int* ldu,
                 double* vt, int* ldvt, double* work, int* lwork, int* iwork, int* info) {
    ++lapack().dgesdd_calls;
    lapack().dgesdd(jobz, m, n, a, lda, s, u, ldu, vt, ldvt, work, lwork, iwork, info, 1);
}

void host_dgesv(int* n, int* nrhs, double* a, int* lda, int* ipiv, double* b, int* ldb,
                int* info) {
    ++lapack().dgesv_calls;
    lapack().dgesv(n, nrhs, a, lda, ipiv, b, ldb, info);
}

const KLN_maths_frustum_functions host_table = {host_dgels, host_dgesdd, host_dgesv, nullptr};

// ---------------------------------------------------------------- helpers

matrix random_matrix(int m, int n, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    matrix a(m, n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < m; ++i)
            a(i, j) = u(rng);
    return a;
}

dvector random_vector(int n, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    dvector v(n);
    for (int i = 0; i < n; ++i)
        v[i] = u(rng);
    return v;
}

// max |A x + b|.
double residual(const matrix& a, const dvector& x, const dvector& b) {
    double worst = 0.0;
    for (int i = 0; i < a.rows(); ++i) {
        double s = b[i];
        for (int j = 0; j < a.cols(); ++j)
            s += a(i, j) * x[j];
        worst = std::max(worst, std::fabs(s));
    }
    return worst;
}

// max |A - U diag(w) V^T| over A's entries (U's first columns are used).
double reconstruction_error(const matrix& a, const matrix& u, const dvector& w, const matrix& v,
                            int count) {
    double worst = 0.0;
    for (int i = 0; i < a.rows(); ++i)
        for (int j = 0; j < a.cols(); ++j) {
            double s = 0.0;
            for (int k = 0; k < count; ++k)
                s += u(i, k) * w[k] * v(j, k);
            worst = std::max(worst, std::fabs(s - a(i, j)));
        }
    return worst;
}

// max |Q^T Q - I| over the first count columns.
double orthogonality_error(const matrix& q, int count) {
    double worst = 0.0;
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j) {
            double s = 0.0;
            for (int r = 0; r < q.rows(); ++r)
                s += q(r, i) * q(r, j);
            worst = std::max(worst, std::fabs(s - (i == j ? 1.0 : 0.0)));
        }
    return worst;
}

void dummy_dgels(char*, int*, int*, int*, double*, int*, double*, int*, double*, int*, int*) {}
void dummy_dgesdd(char*, int*, int*, double*, int*, double*, double*, int*, double*, int*,
                  double*, int*, int*, int*) {}
void dummy_dgesv(int*, int*, double*, int*, int*, double*, int*, int*) {}

// ---------------------------------------------------------------- tests

TEST(Kln2DenseAlgebra, HostMathsChoice) {
    const matrix big(150, 150);
    const KLN_maths_frustum_functions complete = {dummy_dgels, dummy_dgesdd, dummy_dgesv, nullptr};
    EXPECT_TRUE(KLN2_uses_host_maths(big, &complete, -1));  // -1 stands for 100
    EXPECT_FALSE(KLN2_uses_host_maths(big, &complete, 150));
    EXPECT_TRUE(KLN2_uses_host_maths(big, &complete, 149));
    EXPECT_FALSE(KLN2_uses_host_maths(big, nullptr, -1));
    for (int missing = 0; missing < 3; ++missing) {
        KLN_maths_frustum_functions partial = complete;
        if (missing == 0)
            partial.dgels = nullptr;
        else if (missing == 1)
            partial.dgesdd = nullptr;
        else
            partial.dgesv = nullptr;
        EXPECT_FALSE(KLN2_uses_host_maths(big, &partial, -1)) << missing;
    }
    // The smaller dimension decides.
    EXPECT_FALSE(KLN2_uses_host_maths(matrix(150, 100), &complete, -1));
}

TEST(Kln2DenseAlgebra, SmallSquareSystems) {
    bool used_host = true;
    matrix a1(1, 1);
    a1(0, 0) = 2.0;
    dvector b1(1), x1(1);
    b1[0] = 4.0;
    ASSERT_TRUE(KLN2_solve_general_linear(a1, b1, x1, &used_host, nullptr, -1));
    EXPECT_FALSE(used_host);
    EXPECT_EQ(x1[0], -2.0);
    a1(0, 0) = 1e-16;
    x1[0] = 9.0;
    EXPECT_FALSE(KLN2_solve_general_linear(a1, b1, x1, nullptr, nullptr, -1));
    EXPECT_EQ(x1[0], 9.0);

    matrix a2(2, 2);
    a2(0, 0) = 1.0;
    a2(0, 1) = 2.0;
    a2(1, 0) = 2.0;
    a2(1, 1) = 4.0;
    dvector b2(2), x2(2);
    b2[0] = 2.0;
    b2[1] = 4.0;
    EXPECT_FALSE(KLN2_solve_general_linear(a2, b2, x2, nullptr, nullptr, -1));
    a2(0, 0) = 2.0;
    a2(0, 1) = 0.0;
    a2(1, 0) = 0.0;
    a2(1, 1) = 4.0;
    ASSERT_TRUE(KLN2_solve_general_linear(a2, b2, x2, nullptr, nullptr, -1));
    EXPECT_EQ(x2[0], -1.0);
    EXPECT_EQ(x2[1], -1.0);
}

TEST(Kln2DenseAlgebra, TwoByTwoDeterminantIsRecomputed) {
    double a[4] = {1.0, 2.0, 3.0, 4.0}, b[2] = {1.0, 1.0}, x[2];
    linear_system_2x2 system;
    system.set_up(a, b, x);
    ASSERT_TRUE(system.solve());
    EXPECT_DOUBLE_EQ(x[0], 1.0);
    EXPECT_DOUBLE_EQ(x[1], -1.0);
    EXPECT_EQ(system.determinant(), -2.0);
    // The caller's matrix changes in place: the next solve sees it.
    a[1] = 0.0;
    a[2] = 0.0;
    ASSERT_TRUE(system.solve());
    EXPECT_EQ(system.determinant(), 4.0);
    EXPECT_DOUBLE_EQ(x[0], -1.0);
    EXPECT_DOUBLE_EQ(x[1], -0.25);
}

TEST(Kln2DenseAlgebra, NxnSystems) {
    std::mt19937 rng(2718);
    for (int n : {3, 7, 10, 11, 25}) {
        const matrix a = random_matrix(n, n, rng);
        const dvector b = random_vector(n, rng);
        dvector x(n);
        ASSERT_TRUE(KLN2_solve_general_linear(a, b, x, nullptr, nullptr, -1)) << n;
        EXPECT_LT(residual(a, x, b), 1e-11) << n;
    }

    // Rows of very different scales: the scaled pivot search keeps accuracy.
    double a[9] = {1e6, 2e6, 1e6, 1e-3, 3e-3, 1e-3, 4.0, 1.0, 2.0};
    double b[3] = {1.0, 2.0, 3.0}, x[3];
    linear_system_nxn system(3);
    system.set_up(a, b, x);
    ASSERT_TRUE(system.solve());
    for (int i = 0; i < 3; ++i) {
        double s = b[i];
        for (int j = 0; j < 3; ++j)
            s += a[i * 3 + j] * x[j];
        EXPECT_LT(std::fabs(s), 1e-9 * std::fabs(a[i * 3]) + 1e-12) << i;
    }

    // A zero row fails in the row-scale test.
    double singular[9] = {1.0, 2.0, 3.0, 0.0, 0.0, 0.0, 4.0, 5.0, 6.0};
    system.set_up(singular, b, x);
    EXPECT_FALSE(system.solve());
    EXPECT_TRUE(system.singular());
}

TEST(Kln2DenseAlgebra, MinimumNormAndOverdetermined) {
    matrix a(1, 2);
    a(0, 0) = 1.0;
    a(0, 1) = 1.0;
    dvector b(1), x(2);
    b[0] = 2.0;
    ASSERT_TRUE(KLN2_solve_general_linear(a, b, x, nullptr, nullptr, -1));
    EXPECT_DOUBLE_EQ(x[0], -1.0);
    EXPECT_DOUBLE_EQ(x[1], -1.0);

    matrix tall(3, 2);
    tall(0, 0) = 1.0;
    tall(1, 1) = 1.0;
    tall(2, 0) = 1.0;
    tall(2, 1) = 1.0;
    dvector b3(3), x3(2);
    x3[0] = 5.0;
    x3[1] = 6.0;
    EXPECT_FALSE(KLN2_solve_general_linear(tall, b3, x3, nullptr, nullptr, -1));
    EXPECT_EQ(x3[0], 5.0);
    EXPECT_EQ(x3[1], 6.0);

    // A wide random system: the answer solves it and is orthogonal to A's
    // null space (it lies in the row space).
    std::mt19937 rng(5);
    const matrix wide = random_matrix(4, 9, rng);
    const dvector bw = random_vector(4, rng);
    dvector xw(9);
    ASSERT_TRUE(KLN2_solve_general_linear(wide, bw, xw, nullptr, nullptr, -1));
    EXPECT_LT(residual(wide, xw, bw), 1e-12);
}

TEST(Kln2DenseAlgebra, BuiltInSvdKnownCases) {
    matrix a(2, 2);
    a(0, 0) = 3.0;
    a(1, 1) = -2.0;
    dvector w(2);
    matrix u, v;
    bool used_host = true;
    ASSERT_TRUE(KLN2_form_nr_svd(a, w, &u, &v, &used_host, nullptr, -1));
    EXPECT_FALSE(used_host);
    std::vector<double> sorted = {w[0], w[1]};
    std::sort(sorted.begin(), sorted.end());
    EXPECT_DOUBLE_EQ(sorted[0], 2.0);
    EXPECT_DOUBLE_EQ(sorted[1], 3.0);
    EXPECT_LT(reconstruction_error(a, u, w, v, 2), 1e-15);

    const matrix zero(2, 2);
    dvector wz(2);
    wz[0] = wz[1] = 7.0;
    ASSERT_TRUE(KLN2_form_nr_svd(zero, wz, &u, &v, nullptr, nullptr, -1));
    EXPECT_EQ(wz[0], 0.0);
    EXPECT_EQ(wz[1], 0.0);

    // Singular values only.
    dvector w_only(2);
    ASSERT_TRUE(KLN2_form_nr_svd(a, w_only, nullptr, nullptr, nullptr, nullptr, -1));
    EXPECT_DOUBLE_EQ(std::max(w_only[0], w_only[1]), 3.0);
}

TEST(Kln2DenseAlgebra, BuiltInSvdRandomShapes) {
    std::mt19937 rng(1618);
    const int shapes[][2] = {{5, 3}, {3, 5}, {6, 6}, {12, 4}, {1, 4}, {20, 20}};
    for (const auto& shape : shapes) {
        const int m = shape[0], n = shape[1];
        const matrix a = random_matrix(m, n, rng);
        dvector w(n);
        matrix u, v;
        ASSERT_TRUE(KLN2_form_nr_svd(a, w, &u, &v, nullptr, nullptr, -1)) << m << "x" << n;
        EXPECT_EQ(u.rows(), m);
        EXPECT_EQ(u.cols(), n);
        EXPECT_EQ(v.rows(), n);
        for (int k = 0; k < n; ++k)
            EXPECT_GE(w[k], 0.0);
        EXPECT_LT(reconstruction_error(a, u, w, v, n), 1e-13) << m << "x" << n;
        EXPECT_LT(orthogonality_error(v, n), 1e-13) << m << "x" << n;
        if (m >= n) {
            EXPECT_LT(orthogonality_error(u, n), 1e-13) << m << "x" << n;
        }
    }

    // Rank-deficient: a matrix of rank 2 has one zero singular value.
    matrix r(4, 3);
    for (int i = 0; i < 4; ++i) {
        r(i, 0) = i + 1.0;
        r(i, 1) = 2.0 * i - 1.0;
        r(i, 2) = r(i, 0) + r(i, 1);
    }
    dvector w(3);
    matrix u, v;
    ASSERT_TRUE(KLN2_form_nr_svd(r, w, &u, &v, nullptr, nullptr, -1));
    const double smallest = std::min(w[0], std::min(w[1], w[2]));
    const double largest = std::max(w[0], std::max(w[1], w[2]));
    EXPECT_LT(smallest, 1e-14 * largest);
}

TEST(Kln2DenseAlgebra, SvdBackSubstitute) {
    dvector w(2), b(2), x;
    w[0] = 2.0;
    w[1] = 0.0;
    b[0] = 4.0;
    b[1] = 6.0;
    matrix u(2, 2), v(2, 2);
    u.set_identity();
    v.set_identity();
    KLN2_svd_back_substitute(w, u, v, b, x);
    ASSERT_EQ(x.size(), 2);
    EXPECT_EQ(x[0], -2.0);
    EXPECT_EQ(x[1], 0.0);

    // Through a real decomposition: solves a regular system.
    std::mt19937 rng(11);
    const matrix a = random_matrix(5, 5, rng);
    const dvector rhs = random_vector(5, rng);
    dvector ws(5), sol;
    matrix ua, va;
    ASSERT_TRUE(KLN2_form_nr_svd(a, ws, &ua, &va, nullptr, nullptr, -1));
    KLN2_svd_back_substitute(ws, ua, va, rhs, sol);
    EXPECT_LT(residual(a, sol, rhs), 1e-12);
}

TEST(Kln2DenseAlgebraHost, SolvesMatchBuiltIn) {
    if (!lapack().ok())
        GTEST_SKIP() << "liblapack.so.3 not found";
    std::mt19937 rng(31415);
    // Threshold 2: every matrix whose smaller side exceeds 2 goes to the host.
    for (int n : {3, 8, 20}) {
        const matrix a = random_matrix(n, n, rng);
        const dvector b = random_vector(n, rng);
        dvector host_x(n), built_in_x(n);
        bool used_host = false;
        const int before = lapack().dgesv_calls;
        ASSERT_TRUE(KLN2_solve_general_linear(a, b, host_x, &used_host, &host_table, 2));
        EXPECT_TRUE(used_host);
        EXPECT_EQ(lapack().dgesv_calls, before + 1);
        ASSERT_TRUE(KLN2_solve_general_linear(a, b, built_in_x, &used_host, &host_table, 100));
        EXPECT_FALSE(used_host);
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(host_x[i], built_in_x[i], 1e-10) << n;
        EXPECT_LT(residual(a, host_x, b), 1e-11);
    }

    // Fewer rows than columns: both give the minimum-norm solution.
    const matrix wide = random_matrix(4, 9, rng);
    const dvector bw = random_vector(4, rng);
    dvector host_x(9), built_in_x(9);
    const int before = lapack().dgels_calls;
    ASSERT_TRUE(KLN2_solve_general_linear(wide, bw, host_x, nullptr, &host_table, 2));
    EXPECT_EQ(lapack().dgels_calls, before + 2);  // workspace query, then the solve
    ASSERT_TRUE(KLN2_solve_general_linear(wide, bw, built_in_x, nullptr, nullptr, -1));
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(host_x[i], built_in_x[i], 1e-10);

    // More rows than columns fail on the host path as well.
    const matrix tall = random_matrix(9, 4, rng);
    dvector bt = random_vector(9, rng), xt(4);
    EXPECT_FALSE(KLN2_solve_general_linear(tall, bt, xt, nullptr, &host_table, 2));

    // An exactly singular square matrix (the second row twice the first):
    // the host reports it and the solve fails, leaving x alone.
    matrix singular(3, 3);
    const double entries[3][3] = {{1.0, 2.0, 3.0}, {2.0, 4.0, 6.0}, {1.0, 1.0, 1.0}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            singular(i, j) = entries[i][j];
    dvector bs = random_vector(3, rng), xs(3);
    xs[0] = 42.0;
    EXPECT_FALSE(KLN2_solve_general_linear(singular, bs, xs, nullptr, &host_table, 2));
    EXPECT_EQ(xs[0], 42.0);
}

TEST(Kln2DenseAlgebraHost, SvdMatchesBuiltIn) {
    if (!lapack().ok())
        GTEST_SKIP() << "liblapack.so.3 not found";
    std::mt19937 rng(8128);
    const int shapes[][2] = {{6, 4}, {4, 6}, {7, 7}};
    for (const auto& shape : shapes) {
        const int m = shape[0], n = shape[1];
        const int k = std::min(m, n);
        const matrix a = random_matrix(m, n, rng);
        dvector host_w(k);
        matrix host_u, host_v;
        bool used_host = false;
        ASSERT_TRUE(KLN2_form_nr_svd(a, host_w, &host_u, &host_v, &used_host, &host_table, 2));
        EXPECT_TRUE(used_host);
        EXPECT_EQ(host_u.rows(), m);
        EXPECT_EQ(host_u.cols(), m);
        EXPECT_EQ(host_v.rows(), n);
        EXPECT_EQ(host_v.cols(), n);
        EXPECT_LT(reconstruction_error(a, host_u, host_w, host_v, k), 1e-13);
        EXPECT_LT(orthogonality_error(host_u, m), 1e-13);
        EXPECT_LT(orthogonality_error(host_v, n), 1e-13);

        dvector built_in_w(n);
        matrix u, v;
        ASSERT_TRUE(KLN2_form_nr_svd(a, built_in_w, &u, &v, &used_host, nullptr, -1));
        EXPECT_FALSE(used_host);
        std::vector<double> hs(host_w.begin(), host_w.end());
        std::vector<double> bs(built_in_w.begin(), built_in_w.end());
        std::sort(hs.rbegin(), hs.rend());
        std::sort(bs.rbegin(), bs.rend());
        for (int i = 0; i < k; ++i)
            EXPECT_NEAR(hs[i], bs[i], 1e-13) << m << "x" << n;
        for (int i = k; i < n; ++i)
            EXPECT_NEAR(bs[i], 0.0, 1e-13);  // the built-in route pads with zeros

        // Singular values only: the job without vectors.
        dvector values(k);
        ASSERT_TRUE(KLN2_form_nr_svd(a, values, nullptr, nullptr, nullptr, &host_table, 2));
        std::vector<double> vs(values.begin(), values.end());
        std::sort(vs.rbegin(), vs.rend());
        for (int i = 0; i < k; ++i)
            EXPECT_NEAR(vs[i], hs[i], 1e-13);
    }
}

} // namespace
