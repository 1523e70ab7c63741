#ifndef KLN3_BASE_RESOLVABLE_COMPONENT_H
#define KLN3_BASE_RESOLVABLE_COMPONENT_H

// Components of a geometry that resolving can fix, one bit each.
enum KLN3_res_comp : int {
    KLN3_RC_NONE = 0,
    KLN3_RC_DIRECTION = 1,
    KLN3_RC_CENTRE = 2,
    KLN3_RC_INTERNAL_FREEDOM_1 = 16,
    KLN3_RC_INTERNAL_FREEDOM_2 = 32,
    KLN3_RC_PLANE = 64
};

// A set of resolvable components.
class KLN3_resolvable_component {
public:
    KLN3_resolvable_component() = default;
    KLN3_resolvable_component(int bits) : m_bits(bits) {}
    KLN3_resolvable_component(KLN3_res_comp bits) : m_bits(bits) {}

    int value() const { return m_bits; }
    // The components of the set, one bit each; a set without any is not
    // resolvable.
    bool has_direction() const { return (m_bits & 0x1) != 0; }
    bool has_centre() const { return (m_bits & 0x2) != 0; }
    bool has_if1() const { return (m_bits & 0x10) != 0; }
    bool has_if2() const { return (m_bits & 0x20) != 0; }
    bool has_plane() const { return (m_bits & 0x40) != 0; }
    bool not_resolvable() const { return m_bits == 0; }
    bool operator==(const KLN3_resolvable_component& other) const = default;

    KLN3_resolvable_component operator+(const KLN3_resolvable_component& other) const
    {
        return KLN3_resolvable_component(m_bits | other.m_bits);
    }
    KLN3_resolvable_component operator-(const KLN3_resolvable_component& other) const
    {
        return KLN3_resolvable_component(m_bits & ~other.m_bits);
    }
    // The union and the difference in place; the new set is returned.
    KLN3_resolvable_component operator+=(const KLN3_resolvable_component& other)
    {
        *this = *this + other;
        return *this;
    }
    KLN3_resolvable_component operator-=(const KLN3_resolvable_component& other)
    {
        *this = *this - other;
        return *this;
    }

private:
    int m_bits = 0;
};

#endif
