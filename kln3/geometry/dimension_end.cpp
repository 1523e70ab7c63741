#include "kln3/geometry/dimension_end.h"

int KLN3_dimension_point_geometry_status(KLN3_geometry_type t)
{
    switch (t) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE:
    case KLN3_GT_SPIN_SURFACE:
        return 2;
    case KLN3_GT_ELLIPSE:
        return 4;
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
        return 3;
    default:
        return 0;
    }
}

namespace {

bool a_sweep(KLN3_geometry_type t)
{
    return t == KLN3_GT_SWEEP_SURFACE || t == KLN3_GT_SWEEP_SPLINE_SURFACE;
}

// The pairs of a coincidence whose first end takes its dimension point on
// the surface (status 3).
bool point_on_surface_pair(KLN3_geometry_type own, KLN3_geometry_type other)
{
    switch (own) {
    case KLN3_GT_CYLINDER:
        return other == KLN3_GT_LINE;
    case KLN3_GT_SPHERE:
    case KLN3_GT_TORUS:
    case KLN3_GT_SPIN_SURFACE:
        return other == KLN3_GT_CIRCLE;
    case KLN3_GT_CONE:
        return other == KLN3_GT_LINE || other == KLN3_GT_CIRCLE;
    default:
        return a_sweep(own) && other == KLN3_GT_LINE;
    }
}

} // namespace

KLN3_if_dimension_point KLN3_dimension_point_status(KLN3_geometry_type own, dimension_type dt,
                                                    KLN3_geometry_type other)
{
    const int base = KLN3_dimension_point_geometry_status(own);
    if (base == 0)
        return KLN3_IF_DIMENSION_POINT_NOT_ASKED;
    const bool circle = own == KLN3_GT_CIRCLE;
    int s = 0;
    switch (static_cast<int>(dt)) {
    case 0:
    case 112:
        s = base;
        break;
    case 7:
    case 61:
        s = base == 2 ? 3 : base;
        break;
    case 19:
        s = own == KLN3_GT_ELLIPSE ? base : 0;
        break;
    case 20:
    case 21:
    case 22:
    case 59:
    case 127:
        s = circle ? 0 : base;
        break;
    case 52:
        s = circle ? 0 : 3;
        break;
    case 100:
        s = circle ? 3 : base;
        break;
    case 6:
        if (own == other)
            s = 0;
        else if (other == KLN3_GT_POINT)
            s = base == 2 ? 3 : base;
        else
            s = point_on_surface_pair(own, other) ? 3 : 0;
        break;
    default:
        s = 0;
        break;
    }
    return static_cast<KLN3_if_dimension_point>(s);
}

bool KLN3_default_constrained_component(dimension_type dt, KLN3_geometry_type t, int* component)
{
    *component = 1;
    switch (t) {
    case KLN3_GT_POINT:
    case KLN3_GT_LINE:
    case KLN3_GT_PLANE:
    case KLN3_GT_LINEAR_PATTERN:
        return true;
    case KLN3_GT_CIRCULAR_PATTERN:
        *component = 3;
        return true;
    default:
        break;
    }
    switch (static_cast<int>(dt)) {
    case 0:
    case 6:
    case 7:
        return false;
    case 2:
        switch (t) {
        case KLN3_GT_CIRCLE:
        case KLN3_GT_ELLIPSE:
        case KLN3_GT_CYLINDER:
        case KLN3_GT_TORUS:
        case KLN3_GT_CONE:
        case KLN3_GT_SPIN_SURFACE:
            *component = 3;
            break;
        case KLN3_GT_SPHERE:
            *component = 2;
            break;
        default:
            break;
        }
        return true;
    case 53:
        if (t == KLN3_GT_TORUS)
            *component = 5;
        return true;
    case 61:
        if (t == KLN3_GT_CIRCLE || t == KLN3_GT_CYLINDER || t == KLN3_GT_TORUS || t == KLN3_GT_CONE) {
            *component = 3;
            return true;
        }
        return false;
    default:
        return true;
    }
}

bool KLN3_component_asked_for_type(KLN3_geometry_type t)
{
    switch (t) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE:
    case KLN3_GT_SPIN_SURFACE:
        return true;
    default:
        return false;
    }
}

bool KLN3_component_valid_for_type(KLN3_geometry_type t, int component)
{
    const bool in_range = component >= -1 && component <= 6;
    switch (t) {
    case KLN3_GT_POINT:
    case KLN3_GT_LINE:
    case KLN3_GT_PLANE:
        return component == 1;
    case KLN3_GT_CIRCLE:
    case KLN3_GT_ELLIPSE:
        return in_range && component <= 4;
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPIN_SURFACE:
        return !in_range || component == -1 || component == 0 || component == 1 || component == 3;
    case KLN3_GT_SPHERE:
        return !in_range || component <= 2;
    case KLN3_GT_TORUS:
        return component != 6;
    default:
        return true;
    }
}

bool KLN3_component_valid_for_dimension(dimension_type dt, KLN3_geometry_type t, int component)
{
    const int d = static_cast<int>(dt);
    switch (component) {
    case -1:
    case 0:
    case 1:
    case 3:
        return true;
    case 5:
        return d == 0 || d == 6 || d == 7;
    case 2:
        return t == KLN3_GT_SPHERE && (d == 0 || d == 6);
    default:
        return false;
    }
}

KLN3_geometry_type KLN3_constrained_component_type(int component, KLN3_geometry_type t)
{
    switch (component) {
    case 2:
    case 6:
        return KLN3_GT_POINT;
    case 3:
        return KLN3_GT_LINE;
    case 4:
        return KLN3_GT_PLANE;
    case 5:
        return KLN3_GT_CIRCLE;
    default:
        return t;
    }
}
