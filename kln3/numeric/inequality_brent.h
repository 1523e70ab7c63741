#ifndef KLN3_NUMERIC_INEQUALITY_BRENT_H
#define KLN3_NUMERIC_INEQUALITY_BRENT_H

// The Brent root search that the numerical solvers run on the step fraction
// t in [0, 1] to find where the first violated inequality reaches its limit.
// It is its own driver, stepper and enquiry: the search function, the
// bracket and the value tolerance come from the inequality rows of the
// subdiagram being solved, which the numerical solvers supply.

#include "kln3/base/brent.h"
#include "kln3/base/globals.h"
#include "kln3_export.h"

class KLN3_API KLN3_inequality_brent : public KLN3_brent,
                                       public KLN3_brent_stepper,
                                       public KLN3_brent_enquiry,
                                       public KLN3_GLOBALS_ACCESSOR {
public:
    KLN3_inequality_brent(KLN3_kln3_globals& g, int max_iterations);
    ~KLN3_inequality_brent() override;

    // The bracket with its function values; when the search cannot give
    // one, both ends are evaluated through the enquiry. Then c = b.
    bool initialise() override;

    // The search's own bracket: sets a = 1 (the full step) and b = 0 (no
    // step), then the function values at both; false when an evaluation
    // failed (the ends stay set for the fallback).
    virtual bool bracket(double* a, double* b, double* fa, double* fb) = 0;

    // |f| lies below the search's value tolerance.
    bool converged(double f, double x) override;
};

#endif
