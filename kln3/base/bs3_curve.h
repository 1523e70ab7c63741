#ifndef KLN3_BASE_BS3_CURVE_H
#define KLN3_BASE_BS3_CURVE_H

// The basis functions of a knot vector and a B-spline curve, as records with
// their inline accessors. A knot vector of degree p has p extra knots at each
// end beyond the real knots: the real knots are those with indices p to
// nknots - p - 1, the parameter range is [knot p, knot (nknots - p - 1)] and
// the curve has nknots - p - 1 control points. Evaluation, knot insertion and
// interpolation belong to the spline kernel.

#include "kln3/base/bs3_arrays.h"
#include "kln3_export.h"

#include <cstring>

// The precomputed coefficients of one knot span, filled by the kernel.
struct KLN3_bs3_bf_cache {
    double c[15];
};

class KLN3_API KLN3_bs3_basis_funcs {
public:
    // Which knots knot_multiplicity lists.
    enum KnotType {
        KNOT_ANY = 0,          // every distinct value
        KNOT_REAL = 1,         // values within [start, end]
        KNOT_REAL_CLOSED = 2,  // the same test
        KNOT_INTERIOR = 3      // values strictly inside (start, end)
    };

    KLN3_bs3_basis_funcs() = default;
    // A copy has the same degree, periodic flag and knots; its span cache
    // starts empty, since a cache may refer to its source's knots.
    KLN3_bs3_basis_funcs(const KLN3_bs3_basis_funcs& other) { copy_from(other); }
    KLN3_bs3_basis_funcs& operator=(const KLN3_bs3_basis_funcs& other)
    {
        if (this != &other)
            copy_from(other);
        return *this;
    }
    KLN3_bs3_basis_funcs& operator=(KLN3_bs3_basis_funcs&& other)
    {
        if (this != &other)
            copy_from(other);
        return *this;
    }
    ~KLN3_bs3_basis_funcs() = default;

    int degree() const { return degree_; }
    int first_real_ind() const { return degree_; }
    int last_real_ind() const { return nknots() - degree_ - 1; }
    int ncp() const { return nknots() - degree_ - 1; }
    int nknots() const { return knots_.Size(); }
    double* knots() const { return knots_.Ptr(); }
    double knot(int i) const { return knots_[i]; }
    KLN3_bs3_DynamicArrdouble& Knots() { return knots_; }
    const KLN3_bs3_DynamicArrdouble& Knots() const { return knots_; }
    KLN3_bs3_Arrdouble RealKnots() const
    {
        return KLN3_bs3_Arrdouble(knots_.Ptr() + degree_, nknots() - 2 * degree_);
    }
    double start() const { return knots_[degree_]; }
    double end() const { return knots_[nknots() - degree_ - 1]; }
    int periodic() const { return periodic_; }
    void periodic(int p) { periodic_ = p; }
    // The control points that act on a knot span.
    void cp_influence(int span, int& first, int& last) const
    {
        first = span - degree_;
        last = span;
    }
    void reset_cache() { cached_span_ = -1; }

    // Degree -1, periodic 0, knots released, cache emptied.
    void clear();
    // clear(), then degree p and n knots (values to be filled by the caller).
    void allocate(int p, int n);

    // The distinct knot values of at least min_mult repetitions that pass
    // the kind's filter, in increasing order: count, and (when given) the
    // values and their multiplicities. Calling with null arrays counts.
    void knot_multiplicity(int min_mult, KnotType kind, int& count, double* values,
                           int* mults) const;
    // The interior knots at which the i-th derivative jumps: those repeated
    // at least degree - i + 1 times.
    void discontinuity(int i, int& count, double* values) const
    {
        knot_multiplicity(degree_ - i + 1, KNOT_INTERIOR, count, values, nullptr);
    }

private:
    KLN3_bs3_bf_cache& non_const_cache() const { return cache_; }

    void copy_from(const KLN3_bs3_basis_funcs& other)
    {
        std::memcpy(&cache_, &other.cache_, sizeof cache_);
        cached_span_ = -1;
        degree_ = other.degree_;
        periodic_ = other.periodic_;
        knots_ = other.knots_;
    }

    mutable KLN3_bs3_bf_cache cache_{};
    mutable int cached_span_ = -1;
    int degree_ = -1;
    int periodic_ = 0;
    KLN3_bs3_DynamicArrdouble knots_;
};

class KLN3_API KLN3_bs3_curve {
public:
    KLN3_bs3_curve() = default;
    KLN3_bs3_curve(const KLN3_bs3_curve&) = default;
    KLN3_bs3_curve& operator=(const KLN3_bs3_curve&) = default;
    KLN3_bs3_curve& operator=(KLN3_bs3_curve&& other)
    {
        return *this = static_cast<const KLN3_bs3_curve&>(other);
    }
    // Destroys the control points, then the basis functions.
    ~KLN3_bs3_curve() = default;

    KLN3_bs3_basis_funcs& bf() { return bf_; }
    const KLN3_bs3_basis_funcs& bf() const { return bf_; }
    KLN3_bs3_DynamicArrKLN3_bs3_wvec& Cp() { return cp_; }
    const KLN3_bs3_DynamicArrKLN3_bs3_wvec& Cp() const { return cp_; }
    KLN3_bs3_wvec& cp(int i) { return cp_[i]; }
    const KLN3_bs3_wvec& cp(int i) const { return cp_[i]; }
    KLN3_bs3_wvec* cp() const { return cp_.Ptr(); }
    int ncp() const { return cp_.Size(); }
    void clear_cp() { cp_.clear(); }
    int rational() const { return rational_; }
    double startU() const { return bf_.start(); }
    double endU() const { return bf_.end(); }

private:
    KLN3_bs3_basis_funcs bf_;
    KLN3_bs3_DynamicArrKLN3_bs3_wvec cp_;
    int rational_ = 0;
};

#endif
