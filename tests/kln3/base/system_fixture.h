#ifndef TESTS_KLN3_BASE_SYSTEM_FIXTURE_H
#define TESTS_KLN3_BASE_SYSTEM_FIXTURE_H

// The per-system state of one 3D dimension system, as its implementation
// object lays it out, with the solver's globals built on it.

#include "kln3/base/globals.h"
#include "kln3/geometry/g3_unshared_globals.h"

struct test_system {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3_unshared;
    KLN3_kln3_unshared_globals shared;
    KLN3_idimension_system* system = nullptr;
    KLN3_kln3_globals globals{&unshared, &g3_unshared, &shared, &system};
};

#endif
