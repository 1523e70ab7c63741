#include "kln3/geometry/effective_type.h"

dimension_type KLN3_effective_type(dimension_type t)
{
    const int code = t;
    int e = code;
    switch (code) {
    case 0: case 2: case 6: case 7: case 53: case 100: case 101: case 102: case 112: case 116:
        e = 0;
        break;
    case 1: case 4: case 5: case 129: case 130:
        e = 1;
        break;
    case 14: case 113: case 114:
        e = 14;
        break;
    case 16: case 62: case 122: case 123: case 131: case 132:
        e = 16;
        break;
    case 25: case 118: case 119:
        e = 25;
        break;
    case 50: case 103: case 104:
        e = 103;
        break;
    case 57: case 120: case 121:
        e = 57;
        break;
    default:
        break;
    }
    return static_cast<dimension_type>(e);
}
