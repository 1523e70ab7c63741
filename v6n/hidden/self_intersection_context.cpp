#include "v6n/hidden/self_intersection_context.h"

// The self-crossing search of a segment in view runs over the segment
// polylines and crossing candidates of the visibility code, which the engine
// does not have yet: until then no decision is made.
bool VZ_self_intersection_context::compute()
{
    return false;
}
