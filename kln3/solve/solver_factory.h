#ifndef KLN3_SOLVE_SOLVER_FACTORY_H
#define KLN3_SOLVE_SOLVER_FACTORY_H

// Makes the solver of one partition for an internal dimension system.
//
// Only its ownership is declared so far; the creation operation grows with
// the solve driver.

#include "kln3/include/kln3_export.h"

class KLN3_API KLN3_i_solver_factory {
public:
    virtual ~KLN3_i_solver_factory() = default;
};

#endif
