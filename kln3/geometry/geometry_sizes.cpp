#include "kln3/geometry/geometry_sizes.h"

#include "kln3/include/kln3_types.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_geometry.h"

double KLN3_geometry_radius(KLN3_geometry* g)
{
    switch (static_cast<int>(g->type())) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
        return g->measured_internal_freedom(KLN3_RADIUS);
    case KLN3_GT_ELLIPSE:
    case KLN3_GT_TORUS:
        return g->measured_internal_freedom(KLN3_MAJOR_RADIUS);
    case KLN3_GT_CONE:
        return KLN3_geometry_cone_radius(g);
    case KLN3_GT_SPIN_SURFACE:
        return 1.0;
    default:
        return 0.0;
    }
}

double KLN3_geometry_major_radius(KLN3_geometry* g)
{
    const int t = g->type();
    return t == KLN3_GT_ELLIPSE || t == KLN3_GT_TORUS ? g->measured_internal_freedom(KLN3_MAJOR_RADIUS) : 0.0;
}

double KLN3_geometry_minor_radius(KLN3_geometry* g)
{
    const int t = g->type();
    return t == KLN3_GT_ELLIPSE || t == KLN3_GT_TORUS ? g->measured_internal_freedom(KLN3_MINOR_RADIUS) : 0.0;
}

double KLN3_geometry_half_angle(KLN3_geometry* g)
{
    return g->type() == KLN3_GT_CONE ? g->measured_internal_freedom(KLN3_HALF_ANGLE) : 0.0;
}

double KLN3_geometry_cone_radius(KLN3_geometry* g)
{
    if (g->type() != KLN3_GT_CONE)
        return 0.0;
    const auto* cone = dynamic_cast<const KLN3_internal_cone*>(g->internal());
    if (!cone)
        return 0.0;
    double r = cone->cone_radius();
    if (const double* offset = g->intf_offset(1))
        r += *offset;
    return r;
}

double KLN3_geometry_pattern_value(KLN3_geometry* g)
{
    const int t = g->type();
    return t == KLN3_GT_LINEAR_PATTERN || t == KLN3_GT_CIRCULAR_PATTERN
               ? g->measured_internal_freedom(KLN3_PATTERN_VALUE)
               : 0.0;
}
