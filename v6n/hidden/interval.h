#ifndef V6N_HIDDEN_INTERVAL_H
#define V6N_HIDDEN_INTERVAL_H

// A closed interval of depths in a view, with a flag that it holds a
// computed range.

#include "v6n_export.h"

class V6N_API VZ_interval {
public:
    VZ_interval() = default;
    VZ_interval(double low, double high, bool valid) : low(low), high(high), valid(valid) {}

    void set(double l, double h, bool v)
    {
        low = l;
        high = h;
        valid = v;
    }

    double low = 0.0;
    double high = 0.0;
    bool valid = false;
};

#endif
