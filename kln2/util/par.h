#ifndef KLN2_UTIL_PAR_H
#define KLN2_UTIL_PAR_H

#include "kln2_export.h"

// Rules for mapping curve parameters into periodic or open ranges. A periodic
// range is given by its start and its period.
class KLN2_API QTW_par {
public:
    // Into [start, start + period) for a positive period.
    static double map_periodic(double t, double start, double period);
    // As above, but values up to tol below start stay below it, and values
    // within tol of start + period map to start.
    static double map_periodic(double t, double start, double period, double tol);
    // The value equivalent to t nearest to ref.
    static double map_nearest_periodic(double t, double ref, double period);
    // t clamped to [low, high]; the midpoint of an inverted range for t below it.
    static double map_open(double t, double low, double high);
    static double map_parameter(double t, double low, double high, bool periodic);
    static bool is_periodic_equal(double a, double b, double period, double tol);
};

#endif
