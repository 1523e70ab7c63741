#ifndef KLN3_BASE_GEOMETRY_TYPE_H
#define KLN3_BASE_GEOMETRY_TYPE_H

// The solver's internal geometry kinds. Analytic primitives answer one of
// these from type(); the geometry cache carries one per geometry. 11, 18 and
// 22 to 28 are kinds that placement never handles; 26 means "not yet known".
enum KLN3_geometry_type : int {
    KLN3_GT_POINT = 0,
    KLN3_GT_LINE = 1,
    KLN3_GT_CIRCLE = 2,
    KLN3_GT_ELLIPSE = 3,
    KLN3_GT_PLANE = 4,
    KLN3_GT_CYLINDER = 5,
    KLN3_GT_SPHERE = 6,
    KLN3_GT_TORUS = 7,
    KLN3_GT_CONE = 8,
    KLN3_GT_PARAMETRIC_CURVE = 9,
    KLN3_GT_SPLINE_CURVE = 10,
    KLN3_GT_ISO_PARAMETRIC_CURVE = 11,
    KLN3_GT_SWEEP_SURFACE = 12,
    KLN3_GT_SPIN_SURFACE = 13,
    KLN3_GT_PARAMETRIC_SURFACE = 14,
    KLN3_GT_SPLINE_SURFACE = 15,
    KLN3_GT_SWEEP_SPLINE_SURFACE = 16,
    KLN3_GT_SET = 17,
    KLN3_GT_RELATIVE_TRANSFORM = 19,
    KLN3_GT_LINEAR_PATTERN = 20,
    KLN3_GT_CIRCULAR_PATTERN = 21,
    KLN3_GT_PLACED_FRAME = 25,
    KLN3_GT_UNKNOWN = 26,
    KLN3_GT_PUBLIC_KIND_17 = 29,
    KLN3_GT_OTHER_PUBLIC_KIND = 30
};

// One bit per geometry kind, tested against fixed masks by the kind
// predicates of a geometry.
using KLN3_geometry_type_bp = unsigned int;

// The kind bit of a geometry kind (a plane curve has further bits of its
// own, which only its geometry knows).
constexpr KLN3_geometry_type_bp KLN3_geometry_type_bit(KLN3_geometry_type t)
{
    switch (t) {
    case KLN3_GT_POINT: return 0x1;
    case KLN3_GT_LINE: return 0x2;
    case KLN3_GT_CIRCLE: return 0x4;
    case KLN3_GT_PLANE: return 0x8;
    case KLN3_GT_CYLINDER: return 0x10;
    case KLN3_GT_SPHERE: return 0x20;
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE: return 0x40;
    case KLN3_GT_PARAMETRIC_CURVE: return 0x80;
    case KLN3_GT_ELLIPSE: return 0x100;
    case KLN3_GT_SPLINE_CURVE: return 0x200;
    case KLN3_GT_PARAMETRIC_SURFACE: return 0x1000;
    case KLN3_GT_TORUS: return 0x2000;
    case KLN3_GT_CONE: return 0x4000;
    case KLN3_GT_SPIN_SURFACE: return 0x8000;
    case KLN3_GT_SPLINE_SURFACE: return 0x40000;
    case KLN3_GT_SET: return 0x100000;
    case KLN3_GT_RELATIVE_TRANSFORM: return 0x4000000;
    case KLN3_GT_LINEAR_PATTERN: return 0x8000000;
    case KLN3_GT_CIRCULAR_PATTERN: return 0x10000000;
    default: break;
    }
    switch (static_cast<int>(t)) {
    case 22: return 0x200000;     // number
    case 23: return 0x800000;     // vector
    case 24: return 0x20000000;   // ladder class
    case 27: return 0x2000000;    // star
    case 29: return 0x80000000u;  // array pattern
    default: return 0x1000000;    // any other node
    }
}

#endif
