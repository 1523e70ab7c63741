#ifndef KLN2_GEOMETRY_BS2_CURVE_H
#define KLN2_GEOMETRY_BS2_CURVE_H

#include "kln2_export.h"
#include "kln2/geometry/bs2_arrays.h"
#include "kln2/geometry/bs2_basis_funcs.h"

// What rational(0, action) does with the weights.
enum BS_NonRationalAction {
    BS_RESET_WEIGHTS = 0,  // every weight becomes 1
    BS_KEEP_WEIGHTS = 1    // the weights are left (any non-zero value)
};

// A 2D B-spline curve, rational or not: a basis and one weighted control
// point per basis function. A usable curve has as many control points as
// the basis has functions, and a non-rational one has unit weights (check()).
class KLN2_API KLN2_bs2_curve {
public:
    KLN2_bs2_curve();
    KLN2_bs2_curve(const KLN2_bs2_curve& other);
    KLN2_bs2_curve& operator=(const KLN2_bs2_curve& other);
    ~KLN2_bs2_curve();

    KLN2_bs2_basis_funcs& bf() { return basis_; }
    const KLN2_bs2_basis_funcs& bf() const { return basis_; }
    KLN2_bs2_DynamicArrKLN2_bs2_wvec& Cp() { return control_points_; }
    const KLN2_bs2_DynamicArrKLN2_bs2_wvec& Cp() const { return control_points_; }
    KLN2_bs2_wvec& cp(int i) { return control_points_[i]; }
    const KLN2_bs2_wvec& cp(int i) const { return control_points_[i]; }
    KLN2_bs2_wvec* cp() { return control_points_.Ptr(); }
    const KLN2_bs2_wvec* cp() const { return control_points_.Ptr(); }
    int ncp() const { return control_points_.Size(); }

    // Sizes the control points to the basis; values are not kept when the
    // storage grows.
    void allocate_cp();
    void set_cp(const KLN2_bs2_wvec* points);
    void set_cp(const KLN2_bs2_ArrKLN2_bs2_wvec& points);
    // Unweighted points: weights 1, not rational.
    void set_cp(const KLN2_bs2_evec* points);
    // Rational exactly when some weight differs from 1.
    void compute_rational();
    void rational(int flag, BS_NonRationalAction action);
    int rational() const { return rational_flag_; }
    int check() const;
    void clear();
    void clear_cp();

    double startU() const { return basis_.start(); }
    double endU() const { return basis_.end(); }
    KLN2_bs2_evec start() const;
    KLN2_bs2_evec end() const;
    // Point and derivatives 0..nder into out[0..nder].
    void evaluate(const KLN2_bs2_parameter& parameter, int nder, KLN2_bs2_evec* out) const;
    // Homogeneous point and derivatives 0..nder.
    void evaluate(const KLN2_bs2_parameter& parameter, int nder, KLN2_bs2_wvec* out) const;
    // Scales the curve about the origin.
    void scale(double s);
    // Every control point (x, y, w) as a column becomes m * (x, y, w).
    void transform(const double (*const m)[3]);

private:
    bool has_non_unit_weight() const;

    KLN2_bs2_basis_funcs basis_;
    KLN2_bs2_DynamicArrKLN2_bs2_wvec control_points_;
    int rational_flag_;
};

// Binomial coefficient C(n, k): a table for n < 8, a running product above.
int bs2_binomial(int n, int k);

#endif
