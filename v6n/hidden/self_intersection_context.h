#ifndef V6N_HIDDEN_SELF_INTERSECTION_CONTEXT_H
#define V6N_HIDDEN_SELF_INTERSECTION_CONTEXT_H

// Whether a curve segment can cross itself in a view: built for the
// segment's two end points and a view; with decide_only set, the
// computation only decides whether the segment can hide part of itself
// (state 1) or not (state 0).

#include "v6n_export.h"

class VZ_cvec;
class VZ_view;

class V6N_API VZ_self_intersection_context {
public:
    VZ_self_intersection_context(VZ_cvec* start, VZ_cvec* end, VZ_view* view)
        : start(start), end(end), view(view)
    {
    }

    // False when the decision cannot be made; state is then left at -1.
    bool compute();

    VZ_cvec* start;
    VZ_cvec* end;
    VZ_view* view;
    bool decide_only = false;
    int state = -1;
};

#endif
