#ifndef KLN3_API_CHECKED_EVALUATION_H
#define KLN3_API_CHECKED_EVALUATION_H

// The checks of the derivatives that the host's evaluators of parametric
// curves, sweeps and surfaces supply. A host that returns wrong derivatives
// makes numerical solving fail in ways that are hard to trace, so while the
// system checks host data at the extra level and journals (or while its
// debug transmit writer runs its own check), every derivative is compared
// with a finite-difference estimate made from one further evaluation, and
// each suspicious one is reported with the words "Possibly inaccurate".
// The evaluators themselves are operations of the system's globals
// (KLN3_kln_globals::checked_*); nothing here changes a value.

#include "kln3/base/parametric_types.h"

class KLN3_kln_globals;
class KLN3_vec_3d;

// The signed finite-difference step for parameter t in [lower, upper]:
// 2^-26, scaled by t above 1, at least min_step, rounded so that t + step
// is exact; upwards for side upper, downwards for side lower, upwards when
// there is room and else downwards for no side. False when the step does
// not fit.
bool finite_difference_step(double t, double* step, double lower, double upper, double min_step,
                            KLN3_discontinuity_side side);

// Compares a supplied derivative with its estimate and reports each
// suspicious property (length, direction, sign) under the label; answers
// the number of reports.
int compare_derivative(KLN3_kln_globals& globals, const KLN3_vec_3d& estimate, const KLN3_vec_3d& supplied,
                       const char* label, int call_number);

// "WARNING: (call N): " and the text, as a journal warning of the system.
void write_derivative_warning(KLN3_kln_globals& globals, int call_number, const char* text);

// Sample i of n equal steps over [lower, upper]: a closed (bounded) range
// has n + 1 samples including both ends, an open (periodic) one n, without
// the upper end. False for an index outside them.
bool sample_parameter(double* out, int i, int n, bool closed, double lower, double upper);

#endif
