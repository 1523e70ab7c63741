#ifndef KLN3_SOLVE_COMPUTE_ARGS_H
#define KLN3_SOLVE_COMPUTE_ARGS_H

// The solve driver hands nodes the one argument record of a computation.

#include "kln3/nodes/compute_args.h"

#endif
