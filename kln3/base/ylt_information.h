#ifndef KLN3_BASE_YLT_INFORMATION_H
#define KLN3_BASE_YLT_INFORMATION_H

// What the assembly-constraint side asks of an internal dimension system:
// whether it is solving for the assembly-constraint manager (classically or
// not), the abort callbacks to use meanwhile, and the switch that records a
// numerical abort.

#include "kln3/include/kln3_export.h"

class KLN3_i_abort_frustum;

class KLN3_API KLN3_i_ylt_information {
public:
    virtual KLN3_i_abort_frustum* ylt_kln_abort_frustum() = 0;
    virtual bool solving_for_ylt() const = 0;
    virtual bool solving_for_ylt_classic() const = 0;
    virtual void set_ylt_abort_numerics(bool on) = 0;

protected:
    KLN3_i_ylt_information() = default;
    KLN3_i_ylt_information(const KLN3_i_ylt_information&) = default;
    KLN3_i_ylt_information& operator=(const KLN3_i_ylt_information&) = default;
    ~KLN3_i_ylt_information() = default;
};

#endif
