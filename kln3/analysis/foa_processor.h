#ifndef KLN3_ANALYSIS_FOA_PROCESSOR_H
#define KLN3_ANALYSIS_FOA_PROCESSOR_H

// The processor of first-order freedom analysis that an internal dimension
// system owns per analysis mode.
//
// Only its ownership is declared so far; the analysis grows with the
// freedom subsystem.

#include "kln3/include/kln3_export.h"

class KLN3_API KLN3_foa_processor {
public:
    virtual ~KLN3_foa_processor() = default;
};

#endif
