#include "kln3/geometry/dd_help_point.h"

KLN3_dd_help_point* KLN3_new_dd_help_point(KLN3_geometry* g, KLN3_geometry_type t)
{
    // The kinds keep their offsets in the undoable records of the transform
    // protocol and are made here once those exist; until then no end of an
    // internal dimension gets a record of its own.
    (void)g;
    (void)t;
    return nullptr;
}
