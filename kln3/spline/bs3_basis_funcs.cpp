#include "kln3/base/bs3_curve.h"

void KLN3_bs3_basis_funcs::clear()
{
    degree_ = -1;
    periodic_ = 0;
    knots_.clear();
    cached_span_ = -1;
}

void KLN3_bs3_basis_funcs::allocate(int p, int n)
{
    clear();
    degree_ = p;
    knots_.resize(n, 0);
}

void KLN3_bs3_basis_funcs::knot_multiplicity(int min_mult, KnotType kind, int& count,
                                             double* values, int* mults) const
{
    count = 0;
    const int n = nknots();
    const double* t = knots_.Ptr();
    for (int i = 0; i < n;) {
        // A run of exactly equal values.
        int j = i + 1;
        while (j < n && t[j] == t[i])
            ++j;
        const int m = j - i;
        const double u = t[i];
        bool accepted = true;
        switch (kind) {
        case KNOT_ANY:
            break;
        case KNOT_REAL:
        case KNOT_REAL_CLOSED:
            accepted = start() <= u && u <= end();
            break;
        case KNOT_INTERIOR:
            accepted = start() < u && u < end();
            break;
        }
        if (m >= min_mult && accepted) {
            if (values != nullptr)
                values[count] = u;
            if (mults != nullptr)
                mults[count] = m;
            ++count;
        }
        i = j;
    }
}
