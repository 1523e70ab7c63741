#ifndef KLN3_BASE_G_COMPONENT_H
#define KLN3_BASE_G_COMPONENT_H

#include "kln3/base/geometry_type.h"
#include "kln3/include/kln3_export.h"

class KLN3_geometry;

// Components of a geometry, one bit each. Whole geometries are combinations:
// a point 32, a line 65 (direction and axis), a circle 195, a plane 129.
enum KLN3_g_comp : int {
    KLN3_GC_NONE = 0,
    KLN3_GC_DIRECTION = 1,
    KLN3_GC_RADIUS = 2,
    KLN3_GC_MINOR_RADIUS = 4,
    KLN3_GC_HALF_ANGLE = 8,
    KLN3_GC_PATTERN_VALUE = 16,
    KLN3_GC_POINT = 32,
    KLN3_GC_AXIS = 64,
    KLN3_GC_PLANE = 128,
    KLN3_GC_APEX = 256,
    KLN3_GC_SWEEP = 512,
    KLN3_GC_SPIN = 1024,
    KLN3_GC_CURVE = 2048,
    KLN3_GC_ELLIPSE = 4096,
    KLN3_GC_SURFACE = 8192,
    KLN3_GC_SET = 0x8000,
    KLN3_GC_GROUP = 0x20000
};

// A set of geometry components: which parts of a geometry a relation fixes.
class KLN3_g_component {
public:
    KLN3_g_component() = default;
    KLN3_g_component(int bits) : m_bits(bits) {}
    KLN3_g_component(KLN3_g_comp bits) : m_bits(bits) {}
    // The whole component of a geometry of the type: point 32, line 65,
    // circle 195, ellipse 4289, plane 129, cylinder 67, sphere 34, torus
    // 199, cone 329, curves 2048 (2177 for a curve known to be planar),
    // sweeps 513, spin surface 1089, surfaces 8192, set 0x8000, relative
    // transform 0xc000, patterns 17 and 81, numbers and vectors 0x10000,
    // groups 0x20000; 0 for any other type. The geometry (may be null)
    // tells whether a curve is planar.
    KLN3_API KLN3_g_component(KLN3_geometry_type type, const KLN3_geometry* geometry);

    int value() const { return m_bits; }
    bool operator==(const KLN3_g_component& other) const = default;

    KLN3_g_component operator+(const KLN3_g_component& other) const
    {
        return KLN3_g_component(m_bits | other.m_bits);
    }
    KLN3_g_component operator-(const KLN3_g_component& other) const
    {
        return KLN3_g_component(m_bits & ~other.m_bits);
    }
    KLN3_g_component& operator+=(const KLN3_g_component& other) { return add(other); }
    KLN3_g_component& operator-=(const KLN3_g_component& other) { return remove(other); }
    KLN3_g_component& add(KLN3_g_component other)
    {
        m_bits |= other.m_bits;
        return *this;
    }
    KLN3_g_component& remove(KLN3_g_component other)
    {
        m_bits &= ~other.m_bits;
        return *this;
    }
    KLN3_g_component& keep(KLN3_g_component other)
    {
        m_bits &= other.m_bits;
        return *this;
    }
    KLN3_g_component common_components(KLN3_g_component other) const
    {
        return KLN3_g_component(m_bits & other.m_bits);
    }
    bool any_common_components(KLN3_g_component other) const
    {
        return (m_bits & other.m_bits) != 0;
    }
    // Every component of this set is in other; the empty set is in every set.
    bool sub_component(KLN3_g_component other) const { return (m_bits & ~other.m_bits) == 0; }
    // Every component of other is in this set (other is not empty).
    bool has_sub_component(KLN3_g_component other) const
    {
        return other.m_bits != 0 && (other.m_bits & ~m_bits) == 0;
    }
    // The codes whose classes are held directly by bonds, not through the
    // classes of their parts.
    bool simple() const
    {
        switch (m_bits) {
        case 1: case 32: case 65: case 129: case 329: case 513: case 1089: case 2048: case 4289: case 8192:
        case 0xc000:
            return true;
        default:
            return false;
        }
    }
    // The geometry type (internal numbering) of a whole component; 26 (not
    // known) for the direction and the bare sizes.
    int geometry_type() const
    {
        switch (m_bits) {
        case 32: return 0;
        case 64: case 65: return 1;
        case 192: case 193: case 194: case 195: return 2;
        case 4096: case 4289: return 3;
        case 128: case 129: return 4;
        case 66: case 67: return 5;
        case 34: return 6;
        case 198: case 199: return 7;
        case 256: case 264: case 320: case 321: case 328: case 329: return 8;
        case 2048: case 2176: case 2177: return 9;
        case 512: case 513: return 12;
        case 1024: case 1089: return 13;
        case 8192: case 8193: return 14;
        case 0x4000: case 0x8000: case 0xc000: return 19;
        case 17: return 20;
        case 81: return 21;
        case 0x10000: return 22;
        default: return 26;
        }
    }
    // The dimension type that sizes this internal freedom on a geometry of
    // the given type: radius 3 (10 on a torus), minor radius 11, half angle
    // 51, pattern value 63; -1 for any other component.
    int d_type(int geometry_type) const
    {
        switch (m_bits) {
        case 2: return geometry_type == 7 ? 10 : 3;
        case 4: return 11;
        case 8: return 51;
        case 16: return 63;
        default: return -1;
        }
    }

private:
    int m_bits = 0;
};

#endif
