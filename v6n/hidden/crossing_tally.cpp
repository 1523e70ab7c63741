#include "v6n/hidden/crossing_tally.h"

#include "v6n/core/core_memory.h"
#include "v6n/geometry/tolerance/resolution.h"

namespace {

double linear_tolerance(const VZ_resolution* resolution)
{
    return resolution ? resolution->resabs() : 1e-6;
}

} // namespace

VZ_crossing_tally::VZ_crossing_tally(const VZ_resolution* resolution)
    : resolution_(resolution),
      tolerance_(linear_tolerance(resolution)),
      parameters_(nullptr),
      counts_(nullptr),
      count_(0),
      start_depth_(0)
{
}

VZ_crossing_tally::~VZ_crossing_tally()
{
    V6N_free_pod_array(parameters_);
    V6N_free_pod_array(counts_);
}
