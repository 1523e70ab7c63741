// The search loop of the one-dimensional root finder over one range. It
// belongs to the engine's numerics (function values, span segmentation and
// the root search itself), which are not built yet: until they are, the
// search fails, and callers fall back on what they can decide without it.

#include "v6n/geometry/tolerance/rootfinder.h"

bool VZ_global_rootfinder::find_roots()
{
    found = false;
    return false;
}
