#include "kln3/place/g_type_map.h"

KLN3_geometry_type KLN3_geometry_type_from_g_type(KLN3_g_type type)
{
    switch (static_cast<int>(type)) {
    case KLN3_POINT: return KLN3_GT_POINT;
    case KLN3_LINE: return KLN3_GT_LINE;
    case KLN3_CIRCLE: return KLN3_GT_CIRCLE;
    case KLN3_PLANE: return KLN3_GT_PLANE;
    case KLN3_CYLINDER: return KLN3_GT_CYLINDER;
    case KLN3_SPHERE: return KLN3_GT_SPHERE;
    case KLN3_SWEEP_SURFACE: return KLN3_GT_SWEEP_SURFACE;
    case KLN3_PARAMETRIC_SURFACE: return KLN3_GT_PARAMETRIC_SURFACE;
    case KLN3_PARAMETRIC_CURVE: return KLN3_GT_PARAMETRIC_CURVE;
    case KLN3_SPLINE_CURVE: return KLN3_GT_SPLINE_CURVE;
    case KLN3_SET: return KLN3_GT_SET;
    case KLN3_TORUS: return KLN3_GT_TORUS;
    case KLN3_CONE: return KLN3_GT_CONE;
    case KLN3_ELLIPSE: return KLN3_GT_ELLIPSE;
    case KLN3_SPLINE_SURFACE: return KLN3_GT_SPLINE_SURFACE;
    case KLN3_SPIN_SURFACE: return KLN3_GT_SPIN_SURFACE;
    case KLN3_LINEAR_PATTERN: return KLN3_GT_LINEAR_PATTERN;
    case 17: return KLN3_GT_PUBLIC_KIND_17;
    case KLN3_CIRCULAR_PATTERN: return KLN3_GT_CIRCULAR_PATTERN;
    case KLN3_SWEEP_SPLINE_SURFACE: return KLN3_GT_SWEEP_SPLINE_SURFACE;
    default: return KLN3_GT_OTHER_PUBLIC_KIND;
    }
}
