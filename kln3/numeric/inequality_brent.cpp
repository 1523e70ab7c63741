#include "kln3/numeric/inequality_brent.h"

#include <cmath>

KLN3_inequality_brent::KLN3_inequality_brent(KLN3_kln3_globals& g, int max_iterations)
    : KLN3_brent(*this, *this, max_iterations),
      KLN3_brent_stepper(static_cast<KLN3_brent_enquiry&>(*this)), KLN3_GLOBALS_ACCESSOR(g)
{
}

KLN3_inequality_brent::~KLN3_inequality_brent() = default;

bool KLN3_inequality_brent::initialise()
{
    if (!bracket(&a, &b, &fa, &fb)) {
        bool changed = false;
        if (!evaluate(a, &fa, &changed) || !evaluate(b, &fb, &changed))
            return false;
    }
    c = b;
    fc = fb;
    return true;
}

bool KLN3_inequality_brent::converged(double f, double)
{
    return std::fabs(f) < value_tolerance();
}
