#include "kln2/geometry/bs2_basis_funcs.h"

#include <utility>

namespace {

void zero_rows(KLN2_bs2_Arr2Ddouble& out, int from, int nder, int cols)
{
    for (int k = from; k <= nder; ++k)
        for (int j = 0; j < cols; ++j)
            out(k, j) = 0.0;
}

}  // namespace

// ---------------------------------------------------------------- closed forms

void KLN2_bs2_D1Eval::set(const KLN2_bs2_basis_funcs* basis, int span)
{
    const double* k = basis->knots() + span;
    t0 = k[0];
    t1 = k[1];
    c0 = 1.0 / (t0 - t1);
    c1 = -c0;
}

void KLN2_bs2_D1Eval::evaluate(double u, int nder, KLN2_bs2_Arr2Ddouble& out) const
{
    out(0, 0) = (u - t1) * c0;
    out(0, 1) = (u - t0) * c1;
    if (nder >= 1) {
        out(1, 0) = c0;
        out(1, 1) = c1;
    }
    zero_rows(out, 2, nder, 2);
}

void KLN2_bs2_D2Eval::set(const KLN2_bs2_basis_funcs* basis, int span)
{
    const double* k = basis->knots() + span;  // k[j] is knot span + j
    const double h = k[1] - k[0];
    t0 = k[0];
    t1 = k[1];
    a = 1.0 / ((k[1] - k[-1]) * h);
    b = 1.0 / ((k[2] - k[0]) * h);
    a2 = 2.0 * a;
    b2 = 2.0 * b;
}

void KLN2_bs2_D2Eval::evaluate(double u, int nder, KLN2_bs2_Arr2Ddouble& out) const
{
    const double x = u - t0;
    const double y = u - t1;
    const double n0 = y * y * a;
    const double n2 = x * x * b;
    out(0, 0) = n0;
    out(0, 2) = n2;
    out(0, 1) = 1.0 - n0 - n2;
    if (nder >= 1) {
        out(1, 0) = y * a2;
        out(1, 2) = x * b2;
        out(1, 1) = -(out(1, 0) + out(1, 2));
    }
    if (nder >= 2) {
        out(2, 0) = a2;
        out(2, 1) = -(a2 + b2);
        out(2, 2) = b2;
    }
    zero_rows(out, 3, nder, 3);
}

void KLN2_bs2_D3Eval::set(const KLN2_bs2_basis_funcs* basis, int span)
{
    const double* k = basis->knots() + span;  // k[j] is knot span + j, j = -2..3
    const double h = k[1] - k[0];
    const double q = k[-1] - k[0];
    const double r = k[2] - k[0];
    const double s = k[3] - k[0];
    t0 = k[0];
    t1 = k[1];
    e0 = 1.0 / ((k[1] - k[-2]) * (k[-1] - k[1]) * h);
    const double d = 1.0 / ((k[2] - k[-1]) * (k[1] - k[-1]) * h);
    const double e = 1.0 / ((k[2] - k[-1]) * r * h);
    const double g = 1.0 / (r * h * s);
    e3 = g;
    e2c3 = -d - e - g;
    e2c2 = (2.0 * q + h) * d + (r + q) * e + g * s;
    e2c1 = (-2.0 * q * h - q * q) * d - r * q * e;
    e2c0 = q * q * h * d;
    e2d1c2 = 3.0 * e2c3;
    e2d2c1 = 6.0 * e2c3;
    e2d1c1 = 2.0 * e2c2;
    e0d1 = 3.0 * e0;
    e0d2 = 6.0 * e0;
    e3d1 = 3.0 * e3;
    e3d2 = 6.0 * e3;
}

void KLN2_bs2_D3Eval::evaluate(double u, int nder, KLN2_bs2_Arr2Ddouble& out) const
{
    const double x = u - t0;
    const double y = u - t1;
    const double n0 = y * y * y * e0;
    const double n2 = ((e2c3 * x + e2c2) * x + e2c1) * x + e2c0;
    const double n3 = x * x * x * e3;
    out(0, 0) = n0;
    out(0, 2) = n2;
    out(0, 3) = n3;
    out(0, 1) = 1.0 - (n0 + n2 + n3);
    if (nder >= 1) {
        out(1, 0) = e0d1 * y * y;
        out(1, 2) = (e2d1c2 * x + e2d1c1) * x + e2c1;
        out(1, 3) = e3d1 * x * x;
        out(1, 1) = -(out(1, 0) + out(1, 2) + out(1, 3));
    }
    if (nder >= 2) {
        out(2, 0) = e0d2 * y;
        out(2, 2) = e2d2c1 * x + e2d1c1;
        out(2, 3) = e3d2 * x;
        out(2, 1) = -(out(2, 0) + out(2, 2) + out(2, 3));
    }
    if (nder >= 3) {
        out(3, 0) = e0d2;
        out(3, 2) = e2d2c1;
        out(3, 3) = e3d2;
        out(3, 1) = -(out(3, 0) + out(3, 2) + out(3, 3));
    }
    zero_rows(out, 4, nder, 4);
}

// ---------------------------------------------------------------- general degree

void KLN2_bs2_DnEval::set(const KLN2_bs2_basis_funcs* basis, int span_index)
{
    deg = basis->degree();
    knot_ptr = basis->knots();
    span = span_index;
}

void KLN2_bs2_DnEval::evaluate(double u, int nder, KLN2_bs2_Arr2Ddouble& out) const
{
    const int p = deg;
    const double* k = knot_ptr;
    // Distances of u from the knots to the left and right of the span.
    KLN2_bs2_work_array left(p + 1);
    KLN2_bs2_work_array right(p + 1);
    // table(r, j), r <= j: the value of the degree-j function of control
    // point span - j + r; table(j, r), r < j: the width of that function's
    // support piece, right[r + 1] + left[j - r], by which it is divided.
    KLN2_bs2_work_array2D table(p + 1, p + 1);
    table(0, 0) = 1.0;
    for (int j = 1; j <= p; ++j) {
        left[j] = u - k[span + 1 - j];
        right[j] = k[span + j] - u;
        double carried = 0.0;
        for (int r = 0; r < j; ++r) {
            table(j, r) = right[r + 1] + left[j - r];
            const double ratio = table(r, j - 1) / table(j, r);
            table(r, j) = carried + right[r + 1] * ratio;
            carried = left[j - r] * ratio;
        }
        table(j, j) = carried;
    }
    for (int r = 0; r <= p; ++r)
        out(0, r) = table(r, p);

    const int top = nder < p ? nder : p;
    // Derivatives of each function: the k-th derivative is a combination of
    // the degree p - k functions, whose coefficients follow from those of
    // the (k - 1)-th by differencing; two rows alternate.
    KLN2_bs2_work_array2D coef(2, p + 1);
    for (int r = 0; r <= p; ++r) {
        int cur = 0;
        int nxt = 1;
        coef(cur, 0) = 1.0;
        for (int kd = 1; kd <= top; ++kd) {
            double sum = 0.0;
            const int rk = r - kd;
            const int pk = p - kd;
            if (r >= kd) {
                coef(nxt, 0) = coef(cur, 0) / table(pk + 1, rk);
                sum = coef(nxt, 0) * table(rk, pk);
            }
            const int j_first = rk >= -1 ? 1 : -rk;
            const int j_last = r - 1 <= pk ? kd - 1 : p - r;
            for (int j = j_first; j <= j_last; ++j) {
                coef(nxt, j) = (coef(cur, j) - coef(cur, j - 1)) / table(pk + 1, rk + j);
                sum += coef(nxt, j) * table(rk + j, pk);
            }
            if (r <= pk) {
                coef(nxt, kd) = -coef(cur, kd - 1) / table(pk + 1, r);
                sum += coef(nxt, kd) * table(r, pk);
            }
            out(kd, r) = sum;
            std::swap(cur, nxt);
        }
    }
    // Each differencing brings a factor of the degree: p!/(p-k)! in all.
    double factor = p;
    for (int kd = 1; kd <= top; ++kd) {
        for (int r = 0; r <= p; ++r)
            out(kd, r) *= factor;
        factor *= p - kd;
    }
    zero_rows(out, top + 1, nder, p + 1);
}

// ---------------------------------------------------------------- cache

void KLN2_bs2_bf_cache::cache_span_data(int span_index, const KLN2_bs2_basis_funcs* basis)
{
    switch (basis->degree()) {
    case 1:
        eval.d1.set(basis, span_index);
        break;
    case 2:
        eval.d2.set(basis, span_index);
        break;
    case 3:
        eval.d3.set(basis, span_index);
        break;
    default:
        eval.dn.set(basis, span_index);
        break;
    }
    span = span_index;
}

// ---------------------------------------------------------------- basis

KLN2_bs2_basis_funcs::KLN2_bs2_basis_funcs() : deg_(-1), periodic_flag_(0) {}

KLN2_bs2_basis_funcs::KLN2_bs2_basis_funcs(const KLN2_bs2_basis_funcs& other)
    : deg_(other.deg_), periodic_flag_(other.periodic_flag_), knot_vector_(other.knot_vector_)
{
    copy_cache_from(other);
}

KLN2_bs2_basis_funcs& KLN2_bs2_basis_funcs::operator=(const KLN2_bs2_basis_funcs& other)
{
    if (&other == this)
        return *this;
    deg_ = other.deg_;
    periodic_flag_ = other.periodic_flag_;
    knot_vector_ = other.knot_vector_;
    copy_cache_from(other);
    return *this;
}

KLN2_bs2_basis_funcs::~KLN2_bs2_basis_funcs() = default;

void KLN2_bs2_basis_funcs::copy_cache_from(const KLN2_bs2_basis_funcs& other)
{
    // The cache may point into the knots: it is rebuilt from this object's
    // own knots, and only for a span valid here.
    cache_.reset();
    const int s = other.cache_.span;
    if (s >= deg_ && deg_ >= 1 && s <= nknots() - deg_ - 2)
        cache_.cache_span_data(s, this);
}

void KLN2_bs2_basis_funcs::allocate(int degree, int nknots)
{
    clear();
    deg_ = degree;
    knot_vector_.resize(nknots > 0 ? nknots : 0, 0);
}

void KLN2_bs2_basis_funcs::set(int degree, int n, const double* values, const int* multiplicities)
{
    if (!multiplicities) {
        allocate(degree, n);
        for (int i = 0; i < n; ++i)
            knot_vector_[i] = values[i];
        return;
    }
    int total = 0;
    for (int j = 0; j < n; ++j)
        total += multiplicities[j] > 0 ? multiplicities[j] : 0;
    allocate(degree, total);
    int i = 0;
    for (int j = 0; j < n; ++j)
        for (int m = 0; m < multiplicities[j]; ++m)
            knot_vector_[i++] = values[j];
}

void KLN2_bs2_basis_funcs::clear()
{
    deg_ = -1;
    periodic_flag_ = 0;
    knot_vector_.clear();
    cache_.reset();
}

int KLN2_bs2_basis_funcs::check() const
{
    const int p = deg_;
    const int n = nknots();
    if (p < 1 || n < 2 * p + 2)
        return 0;
    const double* k = knots();
    for (int i = 0; i + 1 < n; ++i)
        if (!(k[i] <= k[i + 1]))
            return 0;
    for (int i = 1; i <= n - p - 2; ++i)
        if (k[i] == k[i + p])
            return 0;
    if (k[p] == k[n - p - 1])
        return 0;
    return 1;
}

KLN2_bs2_Arrdouble KLN2_bs2_basis_funcs::RealKnots()
{
    return KLN2_bs2_Arrdouble(knots() + deg_, nknots() - 2 * deg_);
}

int KLN2_bs2_basis_funcs::span_index(double u, KLN2_bs2_parameter::Side side) const
{
    const double* k = knots();
    int lo = deg_;
    int hi = nknots() - deg_ - 1;
    if (u >= k[hi]) {
        // At or beyond the end: the last non-empty span.
        int i = hi - 1;
        while (i > 0 && k[i] == k[hi])
            --i;
        return i;
    }
    if (u <= k[lo]) {
        // At or before the start: the first non-empty span.
        int i = lo;
        while (i + 1 < hi && k[i + 1] == k[lo])
            ++i;
        return i;
    }
    while (hi > lo + 1) {
        const int mid = (lo + hi) / 2;
        const bool below = side == KLN2_bs2_parameter::SIDE_LOWER ? u > k[mid] : u >= k[mid];
        if (below)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

int KLN2_bs2_basis_funcs::evaluate(const KLN2_bs2_parameter& parameter, int nder,
                                   KLN2_bs2_Arr2Ddouble& out) const
{
    const double u = parameter.u;
    const double* k = knots();
    KLN2_bs2_bf_cache& cache = non_const_cache();
    int span;
    if (parameter.span_or_side >= 0) {
        span = parameter.span_or_side;
    } else if (cache.span >= 0 && k[cache.span] < u && u < k[cache.span + 1]) {
        // Strictly inside the cached span; at a knot the side decides afresh.
        span = cache.span;
    } else {
        const auto side = parameter.span_or_side == KLN2_bs2_parameter::SIDE_LOWER
                              ? KLN2_bs2_parameter::SIDE_LOWER
                              : KLN2_bs2_parameter::SIDE_UPPER;
        span = span_index(u, side);
    }
    if (span != cache.span)
        cache.cache_span_data(span, this);
    switch (deg_) {
    case 1:
        cache.eval.d1.evaluate(u, nder, out);
        break;
    case 2:
        cache.eval.d2.evaluate(u, nder, out);
        break;
    case 3:
        cache.eval.d3.evaluate(u, nder, out);
        break;
    default:
        cache.eval.dn.evaluate(u, nder, out);
        break;
    }
    return span;
}

bool bs2_knot_type_accepts(double value, KLN2_bs2_basis_funcs::KnotType type,
                           const KLN2_bs2_basis_funcs& basis)
{
    switch (type) {
    case KLN2_bs2_basis_funcs::KNOT_ANY:
        return true;
    case KLN2_bs2_basis_funcs::KNOT_REAL:
    case KLN2_bs2_basis_funcs::KNOT_REAL_CLOSED:
        return basis.start() <= value && value <= basis.end();
    case KLN2_bs2_basis_funcs::KNOT_INTERIOR:
        return basis.start() < value && value < basis.end();
    }
    return false;
}

void KLN2_bs2_basis_funcs::knot_multiplicity(int min_mult, KnotType type, int& count, double* values,
                                             int* mults, int periodic_arg) const
{
    count = 0;
    const int n = nknots();
    if (n == 0)
        return;
    const double* k = knots();
    int first_run_end = 0;  // one past the first run
    while (first_run_end < n && k[first_run_end] == k[0])
        ++first_run_end;
    // A periodic basis whose first and last knots are equal reports its end
    // run and its start run as one knot, once.
    int end_limit = n;
    int extra = 0;
    if (periodic_arg && periodic_flag_ && first_run_end < n && k[n - 1] == k[0]) {
        while (end_limit > first_run_end && k[end_limit - 1] == k[0]) {
            --end_limit;
            ++extra;
        }
    }
    for (int i = 0; i < end_limit;) {
        int j = i;
        while (j < end_limit && k[j] == k[i])
            ++j;
        const int run = j - i + (i == 0 ? extra : 0);
        if (run >= min_mult && bs2_knot_type_accepts(k[i], type, *this)) {
            if (values)
                values[count] = k[i];
            if (mults)
                mults[count] = run;
            ++count;
        }
        i = j;
    }
}

void KLN2_bs2_basis_funcs::discontinuity(int k, int& count, double* values, int periodic_arg) const
{
    knot_multiplicity(deg_ - k + 1, KNOT_INTERIOR, count, values, nullptr, periodic_arg);
}

void KLN2_bs2_basis_funcs::cp_influence(int span, int& first, int& last) const
{
    first = span - deg_;
    last = span;
}
