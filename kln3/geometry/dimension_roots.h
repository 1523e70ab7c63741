#ifndef KLN3_GEOMETRY_DIMENSION_ROOTS_H
#define KLN3_GEOMETRY_DIMENSION_ROOTS_H

// The records by which a dimension remembers which of several geometric
// solutions it stands for. All four are plain values.

#include "kln3/include/kln3_export.h"

// The surface root: the half space at each end and the orientation of two
// surfaces. Each state is -9 not initialised, -1 failed, 0 specified positive
// (or aligned), 1 specified negative (or anti-aligned), 2 chosen positive,
// 3 chosen negative, 4 unknown.
class KLN3_API KLN3_sroot {
public:
    KLN3_sroot() = default;
    KLN3_sroot(const KLN3_sroot&) = default;
    KLN3_sroot& operator=(const KLN3_sroot&) = default;
    KLN3_sroot& operator=(KLN3_sroot&&) = default;

    int active_state() const { return m_active; }
    int other_state() const { return m_other; }
    int orientation_state() const { return m_orientation; }
    bool tangent() const { return m_tangent; }
    bool active_gives_way() const { return m_active_gives_way; }

    bool is_init() const { return m_active != -9 && m_other != -9; }
    bool active_hs_positive() const { return m_active == 0 || m_active == 2; }
    bool other_hs_positive() const { return m_other == 0 || m_other == 2; }
    // Below 2, compared as signed: a failed or uninitialised state counts.
    bool active_hs_specified() const { return m_active < 2; }
    bool other_hs_specified() const { return m_other < 2; }
    bool hs_specified() const { return active_hs_specified() && other_hs_specified(); }
    int active_hs_sign() const { return active_hs_positive() ? 1 : -1; }
    int other_hs_sign() const { return other_hs_positive() ? 1 : -1; }
    bool so_specified_align() const { return m_orientation == 0; }

private:
    int m_active = -9;
    int m_other = -9;
    int m_orientation = -9;
    bool m_tangent = false;
    bool m_active_gives_way = false;
};

// The circle root: which side of a circle, cylinder or sphere a distance is
// measured to, and whether the configuration is singular.
class KLN3_API KLN3_croot {
public:
    KLN3_croot() = default;
    KLN3_croot(const KLN3_croot&) = default;
    KLN3_croot& operator=(const KLN3_croot&) = default;
    KLN3_croot& operator=(KLN3_croot&&) = default;

    int croot() const { return m_root; }
    void set_croot(int root) { m_root = root; }
    bool singular() const { return m_singular; }
    void set_singular(bool b) { m_singular = b; }
    // The three signs the code fixes: the radius at end 1, the radius at
    // end 2 and the whole value.
    void signs(int* s1, int* s2, int* s3) const;

private:
    explicit KLN3_croot(int root) : m_root(root) {}

    int m_root = 0;
    bool m_singular = false;
};

// Codes 1 to 8 are fixed sign triples; 10 to 27 spell the three signs in
// base 3 (0 none, 1 plus, 2 minus) with the third as a bit; 100 to 107 name
// the end whose radius counts (bit 0) and whether it is subtracted (bit 1);
// every other code gives (0, 0, +1).
inline void KLN3_croot::signs(int* s1, int* s2, int* s3) const
{
    static const int triples[8][3] = {{-1, 1, 1},  {1, -1, -1}, {-1, -1, 1}, {1, 1, 1},
                                      {1, 1, -1},  {-1, -1, -1}, {-1, 1, -1}, {1, -1, 1}};
    const int code = m_root;
    *s1 = 0;
    *s2 = 0;
    *s3 = 1;
    if (code >= 1 && code <= 8) {
        *s1 = triples[code - 1][0];
        *s2 = triples[code - 1][1];
        *s3 = triples[code - 1][2];
    } else if (code >= 10 && code <= 27) {
        static const int digit_sign[3] = {0, 1, -1};
        *s1 = digit_sign[(code - 10) % 3];
        *s2 = digit_sign[((code - 10) / 3) % 3];
        *s3 = (code - 10) / 9 == 1 ? 1 : -1;
    } else if (code >= 100 && code <= 107) {
        const int sigma = (code - 100) & 2 ? -1 : 1;
        if ((code - 100) & 1)
            *s2 = sigma;
        else
            *s1 = sigma;
    }
}

// The kind of a distance root.
enum KLN3_droot_type : int {
    KLN3_DROOT_NONE = 0,
    KLN3_DROOT_DISTANCE = 1,
    KLN3_DROOT_SYMMETRY = 2,
    KLN3_DROOT_UNBALANCED_DISTANCE = 4
};

// The distance root, packed in one word: bits 0 to 5 the first code, bits 6
// to 11 the second, bits 12 and up the type.
class KLN3_API KLN3_droot {
public:
    KLN3_droot() = default;

    int value() const { return m_value; }
    // Stores ((type << 6 | second) << 6) | first, the codes unmasked.
    void set_root(int first, int second, KLN3_droot_type type)
    {
        m_value = ((static_cast<int>(type) << 6 | second) << 6) | first;
    }
    void set_symmetry_signs(int s) { set_root(s, 1, KLN3_DROOT_SYMMETRY); }
    // The distance root with both signs positive: (1, 1, distance).
    static KLN3_droot positive_distance() { return KLN3_droot(1, 1, KLN3_DROOT_DISTANCE); }
    int first_code() const { return m_value & 0x3f; }
    // +1 when the first code is 1, 3, 5 or 7.
    int symmetry1_sign() const
    {
        const int c = first_code();
        return (c == 1 || c == 3 || c == 5 || c == 7) ? 1 : -1;
    }
    // +1 when the first code is 1, 2, 5 or 6.
    int symmetry2_sign() const
    {
        const int c = first_code();
        return (c == 1 || c == 2 || c == 5 || c == 6) ? 1 : -1;
    }

private:
    KLN3_droot(int first, int second, KLN3_droot_type type) { set_root(first, second, type); }

    int m_value = 0;
};

// The direction root: the code of end 1 in the remainder modulo 32, that of
// end 2 in the quotient; 0 means nothing to check.
class KLN3_API KLN3_ddroot {
public:
    KLN3_ddroot() = default;
    int ddroot() const { return m_value; }
    void set_ddroot(int value) { m_value = value; }

private:
    int m_value = 0;
};

#endif
