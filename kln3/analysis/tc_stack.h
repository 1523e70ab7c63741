#ifndef KLN3_ANALYSIS_TC_STACK_H
#define KLN3_ANALYSIS_TC_STACK_H

// The working stack of the type-class code: 128 entries inline, doubling
// onto the heap when it overflows.

#include "common/stl/stack.h"

template <typename T>
using KLN3_tc_stack = Orvane::kln3::zq_stl::v1::X1::stack<T, 128>;

#endif
