#ifndef KLN3_SOLVE_SOLVER_FACTORY_H
#define KLN3_SOLVE_SOLVER_FACTORY_H

// Makes the solver of one partition for an internal dimension system. The
// solver comes in a reference-counted owner and is deleted with its last
// owner. A factory that cannot make a solver answers an empty owner, and the
// caller then reports that nothing was evaluated.

#include "common/utility/managed_ptr.h"
#include "kln3/include/kln3_export.h"
#include "kln3/solve/solver.h"

class KLN3_i_partition;
class KLN3_kln3_globals;

using KLN3_solver_ptr = Orvane::kln3::utility::v1::managed_ptr<KLN3_solver>;

class KLN3_API KLN3_i_solver_factory {
public:
    virtual ~KLN3_i_solver_factory() = default;
    virtual KLN3_solver_ptr make_solver(KLN3_kln3_globals& globals, KLN3_i_partition* partition) = 0;
};

// The factory of the internal dimension system. No solve driver is built
// into this library yet, so it makes no solver.
class KLN3_API KLN3_solver_factory : public KLN3_i_solver_factory {
public:
    KLN3_solver_ptr make_solver(KLN3_kln3_globals& globals, KLN3_i_partition* partition) override;
};

#endif
