#ifndef KLN3_GEOMETRY_DIMENSION_ROOTS_H
#define KLN3_GEOMETRY_DIMENSION_ROOTS_H

// The records by which a dimension remembers which of several geometric
// solutions it stands for. All four are plain values: copyable, compared by
// their fields, without resources.

#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"
#include "kln3/base/geometry_type.h"

class KLN3_dimension_data;
class KLN3_dir_3d;
class KLN3_geometry;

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

    // Every state unknown, both flags clear.
    void init_to_quiet();
    bool is_init() const { return m_active != -9 && m_other != -9; }
    // Every state failed; true.
    bool set_failed_values();
    bool specified_consistent() const { return m_active != -1; }

    KLN3_half_space active_hs() const { return half_space_of(m_active); }
    KLN3_half_space other_hs() const { return half_space_of(m_other); }
    KLN3_half_space active_specified_hs() const { return specified_half_space_of(m_active); }
    KLN3_half_space other_specified_hs() const { return specified_half_space_of(m_other); }
    KLN3_surface_orientation surf_orient() const;
    KLN3_surface_orientation specified_surf_orient() const;

    bool active_hs_positive() const { return positive(m_active); }
    bool other_hs_positive() const { return positive(m_other); }
    bool so_align() const { return positive(m_orientation); }
    bool active_hs_negative() const { return negative(m_active); }
    bool other_hs_negative() const { return negative(m_other); }
    bool so_anti_align() const { return negative(m_orientation); }
    int active_hs_sign() const { return positive(m_active) ? 1 : -1; }
    int other_hs_sign() const { return positive(m_other) ? 1 : -1; }
    int so_sign() const { return positive(m_orientation) ? 1 : -1; }
    // Below 2, compared as signed: a failed or uninitialised state counts.
    bool active_hs_specified() const { return m_active < 2; }
    bool other_hs_specified() const { return m_other < 2; }
    bool surf_orient_specified() const { return m_orientation < 2; }
    // 0 or 1 only.
    bool so_specified() const { return m_orientation == 0 || m_orientation == 1; }
    bool hs_specified() const { return active_hs_specified() && other_hs_specified(); }
    bool active_hs_specified_positive() const { return m_active == 0; }
    bool other_hs_specified_positive() const { return m_other == 0; }
    bool so_specified_align() const { return m_orientation == 0; }
    bool active_hs_specified_negative() const { return m_active == 1; }
    bool other_hs_specified_negative() const { return m_other == 1; }
    bool so_specified_anti_align() const { return m_orientation == 1; }
    bool active_hs_unknown() const { return m_active == 4; }
    bool other_hs_unknown() const { return m_other == 4; }
    bool so_unknown() const { return m_orientation == 4; }

    // A chosen value for a state that is neither specified nor failed; false
    // (and nothing changed) otherwise.
    bool set_active_hs(KLN3_half_space h) { return set_chosen(m_active, h == KLN3_HALF_SPACE_POSITIVE, h); }
    bool set_other_hs(KLN3_half_space h) { return set_chosen(m_other, h == KLN3_HALF_SPACE_POSITIVE, h); }
    bool set_surf_orient(KLN3_surface_orientation o)
    {
        return set_chosen(m_orientation, o == KLN3_SURFACE_ORIENTATION_ALIGN, o);
    }

    // Loads the specified values; false (every state failed) when they
    // contradict each other.
    bool set_specified_values(KLN3_half_space h1, KLN3_half_space h2, KLN3_surface_orientation o, bool tangent,
                              bool gives_way);
    bool consistent() const;
    // Three values that agree with each other, favouring specified values
    // over the orientation and the orientation over chosen values. May
    // choose an unknown half space in place. False without output for a
    // failed or uninitialised root.
    bool construct_consistent_values(KLN3_half_space* h1, KLN3_half_space* h2, KLN3_surface_orientation* o);
    // Writes the consistent values into every state that is not specified.
    bool set_consistent_values();

    bool operator==(const KLN3_sroot&) const = default;

private:
    static bool positive(int state) { return state == 0 || state == 2; }
    static bool negative(int state) { return state == 1 || state == 3; }
    static KLN3_half_space half_space_of(int state);
    static KLN3_half_space specified_half_space_of(int state);
    // Stores 2 for a positive, 3 for a negative value; none leaves it.
    static bool set_chosen(int& state, bool positive_value, int value);

    int m_active = -9;
    int m_other = -9;
    int m_orientation = -9;
    bool m_tangent = false;
    bool m_active_gives_way = false;
};

// The circle root: which side of a circle, cylinder or sphere a distance is
// measured to, and whether the configuration is singular.
//   codes 1 to 8: fixed sign triples (minimum distance);
//   10 to 27: three signs spelt 10 + e1 + 3 e2 + 9 e3;
//   100 to 115: a plane against a cylinder or sphere, four flags;
//   200 and above: the value is used unchanged.
class KLN3_API KLN3_croot {
public:
    KLN3_croot() = default;
    explicit KLN3_croot(int root) : m_root(root) {}
    KLN3_croot(const KLN3_croot&) = default;
    KLN3_croot& operator=(const KLN3_croot&) = default;
    KLN3_croot& operator=(KLN3_croot&&) = default;

    int croot() const { return m_root; }
    void set_croot(int root) { m_root = root; }
    bool singular() const { return m_singular; }
    void set_singular(bool b) { m_singular = b; }

    // 0 minimum distance, 1 general signs, 2 plane and cylinder or sphere,
    // 3 the value unchanged.
    int cr_case() const;
    bool minimum_distance() const { return m_root < 10; }
    // The signs of the radius at end 1, the radius at end 2 and the value.
    void signs(int* s1, int* s2, int* s3) const;
    void signs_with_singular(int* s1, int* s2, int* s3) const;
    // Only for general-sign codes.
    void set_signs(int s1, int s2, int s3);
    void set_pla_and_cyl_or_sph_root(bool b0, bool b1, bool b2, bool b3);
    void get_pla_and_cyl_or_sph_root(bool* b0, bool* b1, bool* b2, bool* b3) const;
    bool is_pla_and_cyl_or_sph_root() const { return m_root >= 100 && m_root <= 115; }
    double pla_to_cyl_or_sph_distance(double r, double x) const;
    // Adapts the code to the known signs of the half spaces and the
    // orientation.
    void update_half_space_signs(int h1, int h2, int o, bool end1_help, bool end2_help, bool tangent,
                                 bool* changed);
    // The dimension value x, measured to the surfaces of round geometries at
    // the ends, turned into the value between their centre elements: r1 and
    // r2 are the radii that count at the ends (0 for kinds without one), t1
    // and t2 the kinds at the ends, parallel whether two circles at the ends
    // are logically parallel. Where the signs leave the side open, the
    // signed value is the answer.
    double effective_value(double x, double r1, double r2, KLN3_geometry_type t1, KLN3_geometry_type t2,
                           bool circle_ends, bool parallel) const;
    // The same with the radii and kinds of g1 and g2 at the ends of data.
    double effective_value(double x, KLN3_geometry* g1, KLN3_geometry* g2, bool circle_ends,
                           KLN3_dimension_data* data) const;

    bool operator==(const KLN3_croot&) const = default;

private:
    int m_root = 0;
    bool m_singular = false;
};

// The kind of a distance root.
enum KLN3_droot_type : int {
    KLN3_DROOT_NONE = 0,
    KLN3_DROOT_DISTANCE = 1,
    KLN3_DROOT_SYMMETRY = 2,
    KLN3_DROOT_UNBALANCED_DISTANCE = 4
};

// The distance root, packed in one word: bits 0 to 5 the first code, bits 6
// to 11 the second, bits 12 and up the type. A distance code is 0 (no sign),
// 1 (positive) or 2 (negative), as seen from end 1 and from end 2; a
// symmetry packs its three signs into the first code.
class KLN3_API KLN3_droot {
public:
    KLN3_droot() = default;
    KLN3_droot(int first, int second, KLN3_droot_type type) { set_root(first, second, type); }

    int value() const { return m_value; }
    // Stores first + 64 second + 4096 type, the codes unmasked.
    void set_root(int first, int second, KLN3_droot_type type)
    {
        m_value = ((static_cast<int>(type) << 6 | second) << 6) | first;
    }
    void get_root(int* first, int* second, KLN3_droot_type* type) const;
    void set_symmetry_signs(int s) { set_root(s, 1, KLN3_DROOT_SYMMETRY); }
    static KLN3_droot positive_distance() { return KLN3_droot(1, 1, KLN3_DROOT_DISTANCE); }
    static KLN3_droot negative_distance() { return KLN3_droot(2, 2, KLN3_DROOT_DISTANCE); }
    static KLN3_droot symmetry_default() { return KLN3_droot(1, 1, KLN3_DROOT_SYMMETRY); }

    int first_code() const { return m_value & 0x3f; }
    int second_code() const { return (m_value >> 6) & 0x3f; }
    KLN3_droot_type type() const { return static_cast<KLN3_droot_type>(m_value >> 12); }

    int distance1_sign() const { return first_code() == 2 ? -1 : 1; }
    int distance2_sign() const { return second_code() == 2 ? -1 : 1; }
    KLN3_droot flip_distance_sign() const;
    // As seen from the other end.
    KLN3_droot partner() const { return KLN3_droot(second_code(), first_code(), type()); }
    KLN3_droot switch_distance_sign() const { return partner(); }
    int surface_align() const;
    int symmetry1_sign() const;
    int symmetry2_sign() const;
    int symmetry3_sign() const;
    int symmetry_equation_sign() const;

    // The root of a distance-like dimension between g1 and g2, from the
    // direction root or the surface root of its data; empty when it has none.
    static KLN3_droot make_droot(KLN3_dimension_data* data, KLN3_geometry* g1, KLN3_geometry* g2,
                                 bool from_second_end, bool unbalanced);
    static KLN3_droot make_plane_droot(KLN3_dimension_data* data, KLN3_geometry* g1, KLN3_geometry* g2,
                                       bool from_second_end, bool unbalanced);
    // The root carried from g1, g2 to their current counterparts h1, h2; p1
    // and p2 are the symmetry planes before and after.
    KLN3_droot move(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_geometry* h1, KLN3_geometry* h2,
                    KLN3_dimension_data* data, KLN3_geometry* p1, KLN3_geometry* p2) const;
    KLN3_droot move_plane(KLN3_geometry_type t1, KLN3_geometry_type t2, KLN3_geometry* g1, KLN3_geometry* g2,
                          KLN3_geometry* h1, KLN3_geometry* h2) const;
    // Whether a root agrees with the direction roots; the direction is not
    // read.
    static bool check_droot(KLN3_dimension_data* data, KLN3_droot droot, int ddroot_a, int ddroot_b,
                            KLN3_geometry* g1, KLN3_geometry* g2, const KLN3_dir_3d* direction,
                            bool from_second_end);

    bool operator==(const KLN3_droot&) const = default;

private:
    KLN3_droot distance_move(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_geometry* h1, KLN3_geometry* h2,
                             KLN3_dimension_data* data) const;
    KLN3_droot line_move(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_geometry* h1, KLN3_geometry* h2) const;
    KLN3_droot plane_move(KLN3_geometry_type t1, KLN3_geometry_type t2, KLN3_geometry* g1, KLN3_geometry* g2,
                          KLN3_geometry* h1, KLN3_geometry* h2, bool coincident) const;
    KLN3_droot symmetry_move(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_geometry* h1, KLN3_geometry* h2) const;
    KLN3_droot symmetry_plane_move(KLN3_geometry* p1, KLN3_geometry* p2, KLN3_geometry_type k) const;

    int m_value = 0;
};

// The direction root: the code of end 1 in the remainder modulo 32, that of
// end 2 in the quotient (1 strong positive, 2 strong negative, 3 weak
// positive, 4 weak negative); 0 means nothing to check.
class KLN3_API KLN3_ddroot {
public:
    KLN3_ddroot() = default;
    int ddroot() const { return m_value; }
    void set_ddroot(int value) { m_value = value; }
    int end1_code() const { return m_value % 32; }
    int end2_code() const { return m_value / 32; }

    bool operator==(const KLN3_ddroot&) const = default;

private:
    int m_value = 0;
};

#endif
