#ifndef KLN3_BASE_ABORT_FRUSTUM_H
#define KLN3_BASE_ABORT_FRUSTUM_H

// The host's abort callbacks as the solver sees them, and the base of the
// host-callback table. The application frustum implements them; while the
// assembly-constraint manager solves, its own frustum takes the host's
// place.

#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

class KLN3_application;
class KLN3_application_geometry;

class KLN3_API KLN3_i_abort_frustum {
public:
    virtual KLN3_abort_response abort_continue(KLN3_application* application, KLN3_abort_code code) = 0;
    virtual KLN3_abort_response abort_stop(KLN3_application* application, KLN3_abort_code code) = 0;
    virtual KLN3_abort_response_backdoor debug_abort(KLN3_abort_code_backdoor code, double* factor) = 0;
    virtual KLN3_abort_response abort_kln(KLN3_abort_code code) = 0;

protected:
    KLN3_i_abort_frustum() = default;
    KLN3_i_abort_frustum(const KLN3_i_abort_frustum&) = default;
    KLN3_i_abort_frustum& operator=(const KLN3_i_abort_frustum&) = default;
    ~KLN3_i_abort_frustum() = default;
};

// The table of host callbacks. The geometry, dimension, status and debug
// callbacks follow the destructor as the callback table grows.
class KLN3_API KLN3_base_frustum : public KLN3_i_abort_frustum {
public:
    virtual ~KLN3_base_frustum() {}

    // The start value of an equal-distance value.
    virtual double equal_distance_start_value(KLN3_application_geometry*) { return 0.0; }
};

#endif
