#ifndef KLN3_BASE_G_COMPONENT_H
#define KLN3_BASE_G_COMPONENT_H

#include "kln3/base/geometry_type.h"
#include "kln3/include/kln3_export.h"

class KLN3_geometry;
enum KLN3_alias_type : int;
enum dimension_type : int;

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
    // transform 0xc000, patterns 17 and 81, groups 0x20000, 0 for kind 27
    // and the radius alone for any other type. The geometry (may be null)
    // tells whether a curve is planar.
    KLN3_API KLN3_g_component(KLN3_geometry_type type, const KLN3_geometry* geometry);
    // The component of the geometry at an alias: the bare direction for
    // alias 0, else the whole component of the alias's geometry type.
    KLN3_API KLN3_g_component(KLN3_alias_type alias, const KLN3_geometry* geometry);
    // The size a dimension type fixes: radius for 3 and 10, minor radius
    // for 11, half angle for 51, pattern value for 63, nothing otherwise.
    explicit KLN3_g_component(dimension_type type)
    {
        switch (static_cast<int>(type)) {
        case 3: case 10: m_bits = 0x2; break;
        case 11: m_bits = 0x4; break;
        case 51: m_bits = 0x8; break;
        case 63: m_bits = 0x10; break;
        default: m_bits = 0; break;
        }
    }
    void set_from(KLN3_geometry_type type, const KLN3_geometry* geometry)
    {
        *this = KLN3_g_component(type, geometry);
    }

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
    // Every component of other is in this set (other is not empty); an
    // axis line with its radius is no part of a set that holds a plane.
    bool has_sub_component(KLN3_g_component other) const
    {
        if ((other.m_bits == 0x42 || other.m_bits == 0x43) && (m_bits & 0x80))
            return false;
        return other.m_bits != 0 && (other.m_bits & ~m_bits) == 0;
    }
    // The alias that the set stands for: 0 the direction, 1 a point or
    // axis, 2 a plane, 3 a circle, 4 anything else.
    int alias() const
    {
        switch (m_bits) {
        case 0x1: return 0;
        case 0x20: case 0x40: case 0x41: return 1;
        case 0x80: case 0x81: return 2;
        case 0xc0: case 0xc1: case 0xc2: case 0xc3: return 3;
        default: return 4;
        }
    }
    // The centre of the set: the sizes dropped, a circle's or cone's centre
    // reduced to its axis, a cone's apex alone to nothing.
    KLN3_g_component centre_comp() const
    {
        int c = m_bits & ~0x1e;
        switch (c) {
        case 0xc0: case 0x140: c = 0x40; break;
        case 0xc1: case 0x141: c = 0x41; break;
        case 0x100: c = 0; break;
        default: break;
        }
        return KLN3_g_component(c);
    }
    // The dimension type that sizes this internal freedom of the geometry:
    // the geometry's first internal freedom for the radius, 11, 51 and 63
    // for the minor radius, half angle and pattern value; 0 otherwise.
    KLN3_API int d_type(KLN3_geometry* geometry) const;
    // The constraints the set stands for, by sort.
    int n_ang_con() const
    {
        if (((m_bits & 0x200) && (m_bits & 0x1)) || (m_bits & 0x8000))
            return 3;
        return (m_bits & 0x1) ? 2 : 0;
    }
    int n_cen_con() const
    {
        if (m_bits & 0x20)
            return 3;
        return (m_bits & 0x40) ? 2 : 0;
    }
    int n_pla_con() const { return (m_bits & 0x80) ? 1 : 0; }
    int n_if_con() const { return ((m_bits & 0x1a) ? 1 : 0) + ((m_bits & 0x4) ? 1 : 0); }
    int n_iden_con() const
    {
        if (m_bits & 0x100)
            return 1;
        if (((m_bits & 0x800) && (m_bits & 0x80)) || (m_bits & 0x200))
            return 2;
        if (m_bits & (0x400 | 0x800 | 0x1000 | 0x4000 | 0x8000))
            return 3;
        return 0;
    }
    int n_pos_con() const { return n_cen_con() + n_pla_con() + n_if_con() + n_iden_con(); }
    int n_bits() const
    {
        int n = 0;
        for (unsigned int b = static_cast<unsigned int>(m_bits); b; b &= b - 1)
            ++n;
        return n;
    }
    bool position_only_resolvable() const { return (m_bits & 0x1) && m_bits != 0x1; }
    bool non_centre_only_resolvable() const { return (m_bits & 0x60) && (m_bits & ~0x61); }
    bool non_circle_only_resolvable() const { return (m_bits & 0xc2) == 0xc2 && (m_bits & ~0xc3); }
    bool non_plane_only_resolvable() const { return (m_bits & 0x80) && (m_bits & ~0x81); }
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
    // The geometry type (internal numbering) of a component: a plane for
    // the bare direction, 26 (not known) for the bare sizes and any mask
    // that is no geometry's.
    int geometry_type() const
    {
        switch (m_bits) {
        case 0x1: case 0x80: case 0x81: case 0x101: return 4;
        case 0x11: return 20;
        case 0x20: return 0;
        case 0x22: return 6;
        case 0x40: case 0x41: return 1;
        case 0x42: case 0x43: return 5;
        case 0x51: return 21;
        case 0xc0: case 0xc1: case 0xc2: case 0xc3: return 2;
        case 0xc6: case 0xc7: return 7;
        case 0x100: case 0x140: case 0x141: case 0x148: case 0x149: return 8;
        case 0x201: return 12;
        case 0x441: return 13;
        case 0x800: case 0x880: case 0x881: return 9;
        case 0x1000: case 0x10c1: return 3;
        case 0x2000: case 0x2001: return 14;
        case 0x8000: return 17;
        case 0xc000: return 19;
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
