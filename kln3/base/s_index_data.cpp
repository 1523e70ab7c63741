#include "kln3/base/s_index_data.h"

// Negative values code why a placement is not computable analytically;
// values above 1.5 are always computable. Comparisons are strict, so NaN and
// the boundary values count as ordinary computable values.
void KLN3_s_index_data::define_from_single_double(double v)
{
    m_value = v;
    if (v < -2.5)
        m_case = KLN3_SI_NOT_RESOLVABLE;
    else if (-1.75 < v && v < -1.25)
        m_case = KLN3_SI_NOT_ANALYTIC_SOLVABLE;
    else if (-2.5 < v && v < -0.5)
        m_case = KLN3_SI_NOT_ANALYTIC;
    else if (v > 1.5)
        m_case = KLN3_SI_ALWAYS_COMPUTABLE;
    else
        m_case = KLN3_SI_COMPUTABLE;
}
