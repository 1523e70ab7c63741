#include "kln3/solve/solver_factory.h"

KLN3_solver_ptr KLN3_solver_factory::make_solver(KLN3_kln3_globals& globals, KLN3_i_partition* partition)
{
    (void)globals, (void)partition;
    return KLN3_solver_ptr();
}
