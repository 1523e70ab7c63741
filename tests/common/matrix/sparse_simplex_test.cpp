#include "common/matrix/sparse_simplex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace mx = Orvane::ORVANE_LIB::matrix::v1;
using mx::dvector;
using mx::matrix;
using mx::sparse_simplex;

namespace {

// The caller: accepts a residual whose largest entry is within the
// tolerance, and can be told to refuse everything in a given phase.
struct Caller {
    double tolerance = 1e-9;
    const sparse_simplex* simplex = nullptr;
    int refuse_phase = 0;
    bool refuse_loose = false;
    int calls = 0;
    int loose_calls = 0;

    static bool accept(void* self, bool loose, const dvector& r)
    {
        Caller& c = *static_cast<Caller*>(self);
        ++c.calls;
        if (loose)
            ++c.loose_calls;
        if (loose && c.refuse_loose)
            return false;
        if (c.simplex != nullptr && c.simplex->phase() == c.refuse_phase)
            return false;
        for (double v : r)
            if (!(std::fabs(v) <= c.tolerance))
                return false;
        return true;
    }
};

dvector vec(std::initializer_list<double> v)
{
    dvector r(static_cast<int>(v.size()));
    int i = 0;
    for (double x : v)
        r[i++] = x;
    return r;
}

matrix rows_of(int r, int c, std::initializer_list<double> v)
{
    matrix m(r, c);
    auto it = v.begin();
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < c; ++j)
            m(i, j) = *it++;
    return m;
}

double dot(const dvector& a, const dvector& b)
{
    double s = 0;
    for (int i = 0; i < a.size(); ++i)
        s += a[i] * b[i];
    return s;
}

void expect_feasible(const matrix& a, const dvector& b, const dvector& x, double tol)
{
    for (int j = 0; j < x.size(); ++j)
        EXPECT_GE(x[j], -tol) << "x" << j;
    for (int i = 0; i < a.rows(); ++i) {
        double s = 0;
        for (int j = 0; j < a.cols(); ++j)
            s += a(i, j) * x[j];
        EXPECT_NEAR(s, b[i], tol) << "equation " << i;
    }
}

// Best objective over all feasible basic solutions (vertex enumeration).
double brute_force_minimum(const matrix& a, const dvector& b, const dvector& c)
{
    const int m = a.rows(), n = a.cols();
    double best = INFINITY;
    std::vector<int> pick(m);
    for (int mask = 0; mask < (1 << n); ++mask) {
        if (__builtin_popcount(mask) != m)
            continue;
        int k = 0;
        for (int j = 0; j < n; ++j)
            if (mask & (1 << j))
                pick[k++] = j;
        matrix ab(m, m);
        for (int i = 0; i < m; ++i)
            for (int q = 0; q < m; ++q)
                ab(i, q) = a(i, pick[q]);
        mx::lu_matrix lu(ab);
        if (!lu.factorise())
            continue;
        dvector xb(b);
        lu.solve(xb); // gives -x_B
        bool feasible = true;
        double obj = 0;
        for (int q = 0; q < m; ++q) {
            if (-xb[q] < -1e-11)
                feasible = false;
            obj += c[pick[q]] * -xb[q];
        }
        if (feasible)
            best = std::min(best, obj);
    }
    return best;
}

} // namespace

// The costs of the solver's programmes are never negative, so an objective
// of 0 ends phases two and three: the tests keep to such costs.

TEST(SparseSimplex, TwoConstraintProgrammeWithSurplusVariables)
{
    // minimise x1 + x2 subject to x1 + 2 x2 >= 4, 3 x1 + x2 >= 6: (1.6, 1.2).
    matrix a = rows_of(2, 4, {1, 2, -1, 0, 3, 1, 0, -1});
    dvector b = vec({4, 6}), c = vec({1, 1, 0, 0}), d(4), x(4);
    // Accepting the artificials' residual as soon as it is zero stops phase
    // one early; refusing the loose test runs it to its end. Both reach the
    // optimum.
    for (bool refuse_loose : {false, true}) {
        Caller caller;
        caller.refuse_loose = refuse_loose;
        sparse_simplex s(a, b, c, d, &caller, &Caller::accept, x);
        ASSERT_EQ(s.solve(), refuse_loose ? sparse_simplex::success : sparse_simplex::early_success);
        EXPECT_NEAR(x[0], 1.6, 1e-12);
        EXPECT_NEAR(x[1], 1.2, 1e-12);
        EXPECT_NEAR(x[2], 0.0, 1e-12);
        EXPECT_NEAR(x[3], 0.0, 1e-12);
        EXPECT_GT(caller.loose_calls, 0);
        EXPECT_GE(s.pivots(), 2);
    }
}

TEST(SparseSimplex, ZeroRightHandSideStopsPhaseOneAtOnce)
{
    matrix a = rows_of(1, 2, {1, -1});
    dvector b(1), c = vec({1, 1}), d(2), x = vec({7, 7});
    Caller caller;
    sparse_simplex s(a, b, c, d, &caller, &Caller::accept, x);
    EXPECT_EQ(s.solve(), sparse_simplex::early_success);
    EXPECT_EQ(x[0], 0.0);
    EXPECT_EQ(x[1], 0.0);
}

TEST(SparseSimplex, NegativeRightHandSideEqualsTheNegatedEquation)
{
    // x1 + x2 = 2 given as -x1 - x2 = -2; minimise x1 + 3 x2: (2, 0).
    dvector c = vec({1, 3}), d(2);
    dvector x1(2), x2(2);
    Caller caller;
    matrix a1 = rows_of(1, 2, {-1, -1}), a2 = rows_of(1, 2, {1, 1});
    dvector b1 = vec({-2}), b2 = vec({2});
    sparse_simplex s1(a1, b1, c, d, &caller, &Caller::accept, x1);
    sparse_simplex s2(a2, b2, c, d, &caller, &Caller::accept, x2);
    ASSERT_EQ(s1.solve(), sparse_simplex::early_success);
    ASSERT_EQ(s2.solve(), sparse_simplex::early_success);
    EXPECT_EQ(x1, x2);
    EXPECT_NEAR(x1[0], 2.0, 1e-14);
}

TEST(SparseSimplex, ZeroCostsKeepTheFeasiblePoint)
{
    matrix a = rows_of(2, 3, {1, 1, 0, 0, 1, 1});
    dvector b = vec({1, 2}), c(3), d(3), x(3);
    Caller caller;
    sparse_simplex s(a, b, c, d, &caller, &Caller::accept, x);
    ASSERT_EQ(s.solve(), sparse_simplex::early_success);
    expect_feasible(a, b, x, 1e-12);
}

TEST(SparseSimplex, UnboundedDirectionIsSkipped)
{
    // minimise -x1 subject to x1 - x2 = 1: x1 grows without bound along x2,
    // whose column has no positive entry below the objective row.
    matrix a = rows_of(1, 2, {1, -1});
    dvector b = vec({1}), c = vec({-1, 0}), d(2), x(2);
    Caller caller;
    sparse_simplex s(a, b, c, d, &caller, &Caller::accept, x);
    ASSERT_EQ(s.solve(), sparse_simplex::early_success);
    EXPECT_NEAR(x[0], 1.0, 1e-14);
    EXPECT_EQ(x[1], 0.0);
}

TEST(SparseSimplex, PhaseThreeKeepsCostedVariablesAtTheirPhaseTwoValues)
{
    // x1 + x2 + x3 = 1. Phase two minimises x3 (to 0); phase three
    // minimises 2 x1 + x2 - 5 x3 with x3 held at 0: x2 = 1.
    matrix a = rows_of(1, 3, {1, 1, 1});
    dvector b = vec({1}), c = vec({0, 0, 1}), d = vec({2, 1, -5}), x(3);
    Caller caller;
    sparse_simplex s(a, b, c, d, &caller, &Caller::accept, x);
    ASSERT_EQ(s.solve(), sparse_simplex::early_success);
    EXPECT_NEAR(x[0], 0.0, 1e-14);
    EXPECT_NEAR(x[1], 1.0, 1e-14);
    EXPECT_NEAR(x[2], 0.0, 1e-14);

    // A costed variable that is basic after phase two: x2 >= 0.5 through
    // the surplus x3, and x2 + x4 + x5 = 3. Phase two minimises x2 (0.5);
    // phase three would raise x2 (cost -5) but holds it, and prefers x4 to
    // x5. Another column takes over the row where x2 was basic.
    matrix a2 = rows_of(2, 5, {0, 1, -1, 0, 0, 0, 1, 0, 1, 1});
    dvector b2 = vec({0.5, 3}), c2 = vec({0, 1, 0, 0, 0}), d2 = vec({0, -5, 0, 1, 2}), x2(5);
    sparse_simplex s2(a2, b2, c2, d2, &caller, &Caller::accept, x2);
    const int r2 = s2.solve();
    EXPECT_TRUE(r2 == sparse_simplex::early_success || r2 == sparse_simplex::success);
    expect_feasible(a2, b2, x2, 1e-12);
    EXPECT_NEAR(x2[1], 0.5, 1e-14) << "x2 keeps its phase-two value although d rewards it";
    EXPECT_NEAR(x2[3], 2.5, 1e-14) << "phase three prefers x4 over x5";
    EXPECT_NEAR(x2[4], 0.0, 1e-14);
}

TEST(SparseSimplex, RefusedCandidatesEndThePhaseWithTheCurrentBasis)
{
    matrix a = rows_of(2, 4, {1, 2, -1, 0, 3, 1, 0, -1});
    dvector b = vec({4, 6}), c = vec({1, 1, 0, 0}), d(4), x(4);
    Caller caller;
    caller.refuse_phase = 2;
    sparse_simplex s(a, b, c, d, &caller, &Caller::accept, x);
    caller.simplex = &s;
    EXPECT_EQ(s.solve(), sparse_simplex::early_success);
    expect_feasible(a, b, x, 1e-12);
    EXPECT_GE(dot(c, x), 2.8 - 1e-12);

    Caller refuse_all;
    refuse_all.refuse_phase = 1;
    sparse_simplex s1(a, b, c, d, &refuse_all, &Caller::accept, x);
    refuse_all.simplex = &s1;
    EXPECT_EQ(s1.solve(), sparse_simplex::phase_one_failed)
        << "no pivot is accepted and the final artificial residuals are refused";
    EXPECT_EQ(s1.pivots(), 0);
}

TEST(SparseSimplex, RandomBoundedProgrammesReachTheVertexOptimum)
{
    std::mt19937 rng(271828); // fixed seed
    std::uniform_real_distribution<double> pos(0.1, 2.0), cost(0.0, 3.0);
    for (int trial = 0; trial < 40; ++trial) {
        const int m = 1 + trial % 3, n = m + 2 + trial % 4;
        // Positive rows and right-hand sides: feasible and bounded.
        matrix a(m, n);
        dvector b(m), c(n), d(n), x(n);
        for (int i = 0; i < m; ++i) {
            for (int j = 0; j < n; ++j)
                a(i, j) = pos(rng);
            b[i] = pos(rng) * 3;
        }
        for (int j = 0; j < n; ++j)
            c[j] = cost(rng);
        const double best = brute_force_minimum(a, b, c);
        if (!std::isfinite(best))
            continue; // no feasible vertex for this draw
        Caller caller;
        sparse_simplex s(a, b, c, d, &caller, &Caller::accept, x);
        const int r = s.solve();
        ASSERT_TRUE(r == sparse_simplex::success || r == sparse_simplex::early_success) << trial;
        expect_feasible(a, b, x, 1e-9);
        EXPECT_NEAR(dot(c, x), best, 1e-9) << "trial " << trial;
    }
}
