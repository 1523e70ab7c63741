#include "kln3/geometry/dimension_type.h"

const char* KLN3_enum_to_string(dimension_type value)
{
    switch (static_cast<int>(value)) {
    case 0: return "DISTANCE";
    case 1: return "ANGLE";
    case 2: return "CONCENTRIC";
    case 3: return "RADIUS";
    case 4: return "PARALLEL";
    case 5: return "PERPENDICULAR";
    case 6: return "COINCIDENT";
    case 7: return "TANGENT";
    case 10: return "MAJOR_RADIUS";
    case 11: return "MINOR_RADIUS";
    case 12: return "EQUAL_RADIUS";
    case 14: return "MIDPOINT";
    case 15: return "DEPENDENCE";
    case 17: return "EQUAL_PARAMETER";
    case 19: return "EQUAL_DIRECTION";
    case 20: return "EQUAL_CURVATURE";
    case 21: return "EQUAL_FIRST_DERIVATIVE";
    case 22: return "EQUAL_SECOND_DERIVATIVE";
    case 25: return "CURVE_LENGTH";
    case 50: return "SYMMETRIC";
    case 51: return "HALF_ANGLE";
    case 52: return "COINCIDENT_AROUND_SPINE";
    case 53: return "COINCIDENT_WITH_SPINE";
    case 56: return "EQUAL_HALF_ANGLE";
    case 59: return "EQUAL_CURVATURE_VECTOR";
    case 60: return "ANGLE_PLANAR";
    case 61: return "SURFACE_NORMAL";
    case 62: return "PATTERNED";
    case 63: return "PATTERN_VALUE";
    default: return nullptr;
    }
}
