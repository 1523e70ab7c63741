#ifndef KLN3_NUMERIC_SUBDIAGRAM_NR_H
#define KLN3_NUMERIC_SUBDIAGRAM_NR_H

// Whether a numerical solver of a subdiagram may be stopped part way: the
// minimiser and Newton-Raphson with simplex may, plain Newton-Raphson may
// not. The abort controllers ask it when a solver phase begins.
//
// Only the part that the abort controllers use is declared so far; the
// solvers grow with the numerical subsystem.

#include "kln3/include/kln3_export.h"

class KLN3_API KLN3_i_subdiagram_solver_abortability {
public:
    virtual bool abortable() const = 0;

protected:
    ~KLN3_i_subdiagram_solver_abortability() = default;
};

class KLN3_API KLN3_subdiagram_nr : public KLN3_i_subdiagram_solver_abortability {
public:
    virtual ~KLN3_subdiagram_nr() = default;
};

#endif
