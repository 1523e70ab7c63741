#ifndef KLN3_GRAPH_IDIMSYS_IMPLEMENTATION_H
#define KLN3_GRAPH_IDIMSYS_IMPLEMENTATION_H

// The per-internal-system parts of a system's globals: the geometry part
// (the active geometry graph and the transform switch) and the solver part
// (the hook tables of the assembly libraries, empty until registered, the
// solver globals of the solve in progress, and the system's timer with its
// counters and switches). The system's globals own one of these; an
// internal system that works on its own graph installs its own.

#include "kln3/api/rnv_callbacks.h"
#include "kln3/api/ylt_callbacks.h"
#include "kln3/base/timer.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/include/kln3_export.h"

class KLN3_i_solver_globals;

class KLN3_API KLN3_idimsys_kln3_unshared_globals {
public:
    KLN3_rnv_callbacks rnv_callbacks;
    KLN3_ylt_callbacks ylt_callbacks;
    KLN3_i_solver_globals* solver_globals = nullptr;
    // The system's timer, which takes the timing functions a host
    // registers through the backdoor.
    KLN3_timer timer;
    // Counters and switches kept for the internal system.
    int counters[3] = {0, 1, 0};
    bool switches[2] = {true, true};
};

class KLN3_API KLN3_idimsys_implementation {
public:
    KLN3_idimsys_g3_unshared_globals g3;
    KLN3_idimsys_kln3_unshared_globals kln3;
};

#endif
