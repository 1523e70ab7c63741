#ifndef KLN3_GEOMETRY_EVALUATION_CACHE_H
#define KLN3_GEOMETRY_EVALUATION_CACHE_H

// The evaluations that a host curve or surface keeps, because the host call
// is expensive: the values at the parameter limits and up to ten recent
// evaluations, kept untransformed. The recent list grows to ten entries and
// then works as a ring. A parameter matches by exact equality only. While
// the cache is disabled every evaluation goes to the host and is still
// recorded.

#include "kln3/base/vec_3d.h"

// A curve: point, first and second derivative at the lower and the upper
// limit, then the same for each recent evaluation.
struct KLN3_curve_evaluation_cache {
    double recent[10] = {};
    // The number of recent evaluations minus one (-1: none).
    int count = -1;
    bool disabled = false;
    // The entry that the next evaluation overwrites once the list is full.
    int ring = 0;
    KLN3_vec_3d values[36];

    // Empties the recent list and switches the cache on.
    void switch_on()
    {
        count = -1;
        ring = 0;
        disabled = false;
    }
    void empty()
    {
        count = -1;
        ring = 0;
    }
    // The three vectors of entry i (0 and 1: the limits, from 2: recent).
    KLN3_vec_3d* ends(int limit) { return &values[3 * limit]; }
    KLN3_vec_3d* entry(int i) { return &values[6 + 3 * i]; }
    // The recent entry of parameter t, or -1.
    int find(double t) const
    {
        for (int i = 0; i <= count; ++i)
            if (recent[i] == t)
                return i;
        return -1;
    }
    // The entry that a new evaluation at t takes.
    int next(double t)
    {
        int i;
        if (count < 9) {
            i = ++count;
        } else {
            i = ring;
            ring = (ring + 1) % 10;
        }
        recent[i] = t;
        return i;
    }
};

// A surface: point and the five derivatives (u, v, uu, uv, vv) at the four
// corners, in the order (u low, v low), (u high, v low), (u low, v high),
// (u high, v high), then the same for each recent evaluation.
struct KLN3_surface_evaluation_cache {
    double recent_u[10] = {};
    double recent_v[10] = {};
    int count = -1;
    bool disabled = false;
    int ring = 0;
    KLN3_vec_3d values[84];

    void switch_on()
    {
        count = -1;
        ring = 0;
        disabled = false;
    }
    KLN3_vec_3d* corner(int i) { return &values[6 * i]; }
    KLN3_vec_3d* entry(int i) { return &values[24 + 6 * i]; }
    int find(double u, double v) const
    {
        for (int i = 0; i <= count; ++i)
            if (recent_u[i] == u && recent_v[i] == v)
                return i;
        return -1;
    }
    int next(double u, double v)
    {
        int i;
        if (count < 9) {
            i = ++count;
        } else {
            i = ring;
            ring = (ring + 1) % 10;
        }
        recent_u[i] = u;
        recent_v[i] = v;
        return i;
    }
};

#endif
