#ifndef TESTS_KLN3_GEOMETRY_POLYNOMIAL_CURVE_H
#define TESTS_KLN3_GEOMETRY_POLYNOMIAL_CURVE_H

// The parametric curve shift + (t, a t^2, b t^3) on [low, high], with exact
// derivatives, for tests of parameter searches and help parameters.

#include "kln3/base/vec_3d.h"
#include "kln3/geometry/geometry.h"

class polynomial_curve : public KLN3_geometry {
public:
    polynomial_curve(KLN3_g3_globals& g, double a, double b, const KLN3_vec_3d& shift = KLN3_vec_3d(0, 0, 0),
                     double low = -10.0, double high = 10.0)
        : KLN3_geometry(g, KLN3_GT_PARAMETRIC_CURVE, KLN3_geometry_type_bit(KLN3_GT_PARAMETRIC_CURVE)), a(a), b(b),
          shift(shift), low(low), high(high)
    {
    }
    void parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                    KLN3_discontinuity_side, bool, bool) override
    {
        if (p)
            *p = shift + KLN3_vec_3d(t, a * t * t, b * t * t * t);
        if (d1)
            *d1 = KLN3_vec_3d(1.0, 2.0 * a * t, 3.0 * b * t * t);
        if (d2)
            *d2 = KLN3_vec_3d(0.0, 2.0 * a, 6.0 * b * t);
    }
    KLN3_parametric_type parametric_curve_limits(double* lo, double* hi) override
    {
        *lo = low;
        *hi = high;
        return KLN3_PARAMETRIC_BOUNDED;
    }

    double a, b;
    KLN3_vec_3d shift;
    double low, high;
};

#endif
