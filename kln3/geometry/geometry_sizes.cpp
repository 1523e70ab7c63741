#include "kln3/geometry/geometry_sizes.h"

#include "kln3/include/kln3_types.h"
#include "kln3/geometry/geometry.h"

// The sizes are the geometry's typed queries, the size offsets of its
// current transform included.

double KLN3_geometry_radius(KLN3_geometry* g) { return g->radius(); }

double KLN3_geometry_major_radius(KLN3_geometry* g) { return g->major_radius(); }

double KLN3_geometry_minor_radius(KLN3_geometry* g) { return g->minor_radius(); }

double KLN3_geometry_half_angle(KLN3_geometry* g)
{
    return g->type() == KLN3_GT_CONE ? g->cone_half_angle() : 0.0;
}

double KLN3_geometry_cone_radius(KLN3_geometry* g) { return g->type() == KLN3_GT_CONE ? g->cone_radius() : 0.0; }

double KLN3_geometry_pattern_value(KLN3_geometry* g)
{
    const int t = g->type();
    return t == KLN3_GT_LINEAR_PATTERN || t == KLN3_GT_CIRCULAR_PATTERN ? g->pattern_value() : 0.0;
}
