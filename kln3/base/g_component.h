#ifndef KLN3_BASE_G_COMPONENT_H
#define KLN3_BASE_G_COMPONENT_H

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

private:
    int m_bits = 0;
};

#endif
