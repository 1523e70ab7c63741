#ifndef KLN2_GEOMETRY_BS2_BASIS_FUNCS_H
#define KLN2_GEOMETRY_BS2_BASIS_FUNCS_H

#include "kln2_export.h"
#include "kln2/geometry/bs2_arrays.h"

class KLN2_bs2_basis_funcs;

// A parameter value with the span to use: a span index when 0 or more, or a
// side that says which span to take when the value lies on a knot.
class KLN2_API KLN2_bs2_parameter {
public:
    enum Side {
        SIDE_LOWER = -1,  // the span that ends at u: values from below
        SIDE_UPPER = -2   // the span that starts at u: values from above
    };

    KLN2_bs2_parameter(double value, int span_or_side_value = SIDE_LOWER)
        : u(value), span_or_side(span_or_side_value)
    {
    }

    double u;
    int span_or_side;
};

// Closed forms of the basis functions of degrees 1 to 3, with their
// span-dependent coefficients computed once per span; any other degree uses
// the general triangular-table evaluation. Output (k, j) is the k-th
// derivative of the function of control point span - p + j.
struct KLN2_API KLN2_bs2_D1Eval {
    void set(const KLN2_bs2_basis_funcs* basis, int span);
    void evaluate(double u, int nder, KLN2_bs2_Arr2Ddouble& out) const;
    double t0, t1, c0, c1;
};

struct KLN2_API KLN2_bs2_D2Eval {
    void set(const KLN2_bs2_basis_funcs* basis, int span);
    void evaluate(double u, int nder, KLN2_bs2_Arr2Ddouble& out) const;
    double t0, t1, a, b, a2, b2;
};

struct KLN2_API KLN2_bs2_D3Eval {
    void set(const KLN2_bs2_basis_funcs* basis, int span);
    void evaluate(double u, int nder, KLN2_bs2_Arr2Ddouble& out) const;
    double t0, t1, e0, e2c3, e2c2, e2c1, e2c0, e3, e2d1c2, e2d2c1, e2d1c1, e0d1, e0d2, e3d1, e3d2;
};

struct KLN2_API KLN2_bs2_DnEval {
    void set(const KLN2_bs2_basis_funcs* basis, int span);
    void evaluate(double u, int nder, KLN2_bs2_Arr2Ddouble& out) const;
    int deg;
    const double* knot_ptr;
    int span;
};

// The coefficients of the last span evaluated; span -1 when empty.
class KLN2_API KLN2_bs2_bf_cache {
public:
    KLN2_bs2_bf_cache() : span(-1) {}
    KLN2_bs2_bf_cache(const KLN2_bs2_bf_cache& other) = default;
    KLN2_bs2_bf_cache& operator=(const KLN2_bs2_bf_cache& other) = default;

    void cache_span_data(int span_index, const KLN2_bs2_basis_funcs* basis);
    void reset() { span = -1; }

    union {
        KLN2_bs2_D1Eval d1;
        KLN2_bs2_D2Eval d2;
        KLN2_bs2_D3Eval d3;
        KLN2_bs2_DnEval dn;
    } eval;
    int span;
};

// The knot vector and degree of a B-spline, and the evaluation of its basis
// functions. With n knots and degree p there are n - p - 1 control points;
// the parameter range is [knots[p], knots[n-p-1]] and the valid spans run
// from p to n - p - 2. Knot equality is exact comparison throughout.
class KLN2_API KLN2_bs2_basis_funcs {
public:
    enum KnotType {
        KNOT_ANY = 0,
        KNOT_REAL = 1,         // start() <= u <= end()
        KNOT_REAL_CLOSED = 2,  // the same test
        KNOT_INTERIOR = 3      // start() < u < end()
    };

    KLN2_bs2_basis_funcs();
    KLN2_bs2_basis_funcs(const KLN2_bs2_basis_funcs& other);
    KLN2_bs2_basis_funcs& operator=(const KLN2_bs2_basis_funcs& other);
    ~KLN2_bs2_basis_funcs();

    void allocate(int degree, int nknots);
    // With multiplicities, n is the number of distinct values, each written
    // as often as its multiplicity.
    void set(int degree, int n, const double* values, const int* multiplicities);
    void clear();
    // 1 when the knot vector is usable, else 0.
    int check() const;

    int degree() const { return deg_; }
    int first_real_ind() const { return deg_; }
    int last_real_ind() const { return nknots() - deg_ - 1; }
    int ncp() const { return nknots() - deg_ - 1; }
    int nknots() const { return knot_vector_.Size(); }
    double* knots() { return knot_vector_.Ptr(); }
    const double* knots() const { return knot_vector_.Ptr(); }
    double& knot(int i) { return knot_vector_[i]; }
    double knot(int i) const { return knot_vector_[i]; }
    KLN2_bs2_DynamicArrdouble& Knots() { return knot_vector_; }
    const KLN2_bs2_DynamicArrdouble& Knots() const { return knot_vector_; }
    // A view of the n - 2p knots from index p.
    KLN2_bs2_Arrdouble RealKnots();
    double start() const { return knot_vector_[deg_]; }
    double end() const { return knot_vector_[nknots() - deg_ - 1]; }

    int span_index(double u, KLN2_bs2_parameter::Side side) const;
    // Basis values and derivatives 0..nder into out (nder + 1 rows, p + 1
    // columns); answers the span used.
    int evaluate(const KLN2_bs2_parameter& parameter, int nder, KLN2_bs2_Arr2Ddouble& out) const;
    void knot_multiplicity(int min_mult, KnotType type, int& count, double* values, int* mults,
                           int periodic) const;
    // The interior knots where the k-th derivative is discontinuous.
    void discontinuity(int k, int& count, double* values, int periodic) const;
    void cp_influence(int span, int& first, int& last) const;
    void periodic(int flag) { periodic_flag_ = flag; }
    int periodic() const { return periodic_flag_; }
    // Call after changing knot values in place.
    void reset_cache() { cache_.reset(); }

private:
    KLN2_bs2_bf_cache& non_const_cache() const { return cache_; }
    void copy_cache_from(const KLN2_bs2_basis_funcs& other);

    mutable KLN2_bs2_bf_cache cache_;
    int deg_;
    int periodic_flag_;
    KLN2_bs2_DynamicArrdouble knot_vector_;
};

// Whether a knot value passes the filter of a knot type.
bool bs2_knot_type_accepts(double value, KLN2_bs2_basis_funcs::KnotType type,
                           const KLN2_bs2_basis_funcs& basis);

#endif
