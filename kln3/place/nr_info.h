#ifndef KLN3_PLACE_NR_INFO_H
#define KLN3_PLACE_NR_INFO_H

// The caller's report record of a small Newton solve, passed by pointer (it
// may be null). The caller clears it before a solve; the solvers write only
// the status and read limit_ok.
//
// Status codes: 1 converged, 2 the acceptable start is returned, 3 the final
// point is acceptable, 4 and 5 a lower or upper bound stopped the iteration,
// 6 the line search failed while clamped (or two passes in a row were
// clamped), 7 no convergence, 8 the line search failed away from the bounds,
// 9 the derivative vanished without a usable start, 12 the evaluation at the
// start failed.
class KLN3_nr_info {
public:
    KLN3_nr_info() = default;
    KLN3_nr_info(int status, bool limit_ok) : status(status), limit_ok(limit_ok) {}

    int status = 0;
    // A point on a bound or a boundary is an acceptable answer.
    bool limit_ok = false;
    // Read by callers only: they keep the last point even when a solve fails.
    bool use_last_iterate = false;
};

#endif
