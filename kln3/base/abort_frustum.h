#ifndef KLN3_BASE_ABORT_FRUSTUM_H
#define KLN3_BASE_ABORT_FRUSTUM_H

// The host's abort callbacks as the solver sees them: the first four
// operations of every host-callback table object (KLN3_base_frustum). The
// abort controllers see a table only through this view; while the
// assembly-constraint manager solves, its own frustum takes the host's
// place.

#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

class KLN3_application;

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

#endif
