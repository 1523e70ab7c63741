#include "kln3/geometry/dimension_roots.h"

#include <cmath>
#include <cstdlib>

#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/effective_type.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/dimension_geometry.h"

namespace {

constexpr int not_initialised = -9;
constexpr int failed = -1;
constexpr int specified_positive = 0;
constexpr int specified_negative = 1;
constexpr int chosen_positive = 2;
constexpr int chosen_negative = 3;
constexpr int unknown = 4;

constexpr dimension_type distance_type = static_cast<dimension_type>(0);
constexpr dimension_type coincident_type = static_cast<dimension_type>(6);
constexpr dimension_type surface_normal_type = static_cast<dimension_type>(61);

bool surface_type(int t) { return (t >= KLN3_GT_PLANE && t <= KLN3_GT_CONE) || (t >= 12 && t <= 16); }

bool line_like_type(int t)
{
    return t == KLN3_GT_LINE || t == KLN3_GT_CIRCLE || t == KLN3_GT_CYLINDER || t == KLN3_GT_PARAMETRIC_CURVE ||
           t == KLN3_GT_SPLINE_CURVE;
}

// The distance code of a signed strength: 1 positive, 2 negative, 0 none.
int code_of(int x) { return x > 0 ? 1 : (x < 0 ? 2 : 0); }

KLN3_geometry_type plain_alias(const KLN3_geometry* g) { return g->alias(); }

KLN3_geometry_type true_alias(const KLN3_geometry* g) { return g->true_alias(); }

int alignment_sign(KLN3_geometry* g) { return g->direction_alignment_sign(); }

// g keeps its sense with respect to its counterpart h unless both carry a
// direction in the same class and h's alignment sign negates g's.
bool keeps_sense(KLN3_geometry* g, KLN3_geometry* h)
{
    if (g == h || !g->directed() || !h->directed() || g->direction_class() != h->direction_class())
        return true;
    return alignment_sign(h) != -alignment_sign(g);
}

bool keeps_plane_sense(KLN3_geometry* g, KLN3_geometry* h, bool coincident)
{
    if (g == h || coincident || !g->directed() || !h->directed() || g->direction_class() != h->direction_class())
        return true;
    const int sg = alignment_sign(g);
    return sg == 0 || sg == alignment_sign(h);
}

int strength(int state, int other_value)
{
    switch (state) {
    case specified_positive:
        return 3;
    case specified_negative:
        return -3;
    case chosen_positive:
        return 2;
    case chosen_negative:
        return -2;
    default:
        return other_value;
    }
}

// The distance root that the surface root of a dimension implies.
KLN3_droot droot_from_half_spaces(KLN3_sroot root, KLN3_geometry* g1, KLN3_geometry* g2, int t1, int t2,
                                  bool unbalanced)
{
    root.set_consistent_values();
    int f = surface_type(t1) ? strength(root.active_state(), -1) : 0;
    int g = surface_type(t2) ? strength(root.other_state(), -1) : 0;
    int h = 0;
    if (surface_type(t1) && surface_type(t2)) {
        if (t1 == KLN3_GT_PLANE && t2 == KLN3_GT_PLANE)
            h = keeps_plane_sense(g1, g2, false) ? 3 : -3;
        else
            h = strength(root.orientation_state(), 1);
    }
    if (unbalanced)
        return KLN3_droot(code_of(f), code_of(g), KLN3_DROOT_UNBALANCED_DISTANCE);
    if ((std::abs(h) >= std::abs(f) || std::abs(h) >= std::abs(g)) && f * g * h >= 0) {
        if (std::abs(f) > std::abs(g)) {
            g = -(f * h);
        } else if (std::abs(f) < std::abs(g)) {
            f = -(g * h);
        } else if (h > 0) {
            f = -g;
        } else if (h < 0) {
            f = g;
        } else {
            f = 0;
            g = 0;
        }
    }
    return KLN3_droot(code_of(f), code_of(g), KLN3_DROOT_DISTANCE);
}

// The root of two line-like ends from the end-2 code of the direction root.
KLN3_droot droot_from_ddroot(const KLN3_dimension_data* data)
{
    const int e2 = data->ddroot().end2_code();
    if (e2 == 0)
        return KLN3_droot(0, 0, KLN3_DROOT_DISTANCE);
    if (e2 == 2 || e2 == 4)
        return KLN3_droot::negative_distance();
    return KLN3_droot::positive_distance();
}

}  // namespace

// Surface roots.

void KLN3_sroot::init_to_quiet()
{
    m_active = m_other = m_orientation = unknown;
    m_tangent = false;
    m_active_gives_way = false;
}

bool KLN3_sroot::set_failed_values()
{
    m_active = m_other = m_orientation = failed;
    return true;
}

KLN3_half_space KLN3_sroot::half_space_of(int state)
{
    if (positive(state))
        return KLN3_HALF_SPACE_POSITIVE;
    if (negative(state))
        return KLN3_HALF_SPACE_NEGATIVE;
    return KLN3_HALF_SPACE_NOT_SPECIFIED;
}

KLN3_half_space KLN3_sroot::specified_half_space_of(int state)
{
    if (state == specified_positive)
        return KLN3_HALF_SPACE_POSITIVE;
    if (state == specified_negative)
        return KLN3_HALF_SPACE_NEGATIVE;
    return KLN3_HALF_SPACE_NOT_SPECIFIED;
}

KLN3_surface_orientation KLN3_sroot::surf_orient() const
{
    if (positive(m_orientation))
        return KLN3_SURFACE_ORIENTATION_ALIGN;
    if (negative(m_orientation))
        return KLN3_SURFACE_ORIENTATION_ANTI_ALIGN;
    return KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED;
}

KLN3_surface_orientation KLN3_sroot::specified_surf_orient() const
{
    if (m_orientation == specified_positive)
        return KLN3_SURFACE_ORIENTATION_ALIGN;
    if (m_orientation == specified_negative)
        return KLN3_SURFACE_ORIENTATION_ANTI_ALIGN;
    return KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED;
}

bool KLN3_sroot::set_chosen(int& state, bool positive_value, int value)
{
    if (state < 2)
        return false;
    if (value != 0)
        state = positive_value ? chosen_positive : chosen_negative;
    return true;
}

bool KLN3_sroot::set_specified_values(KLN3_half_space h1, KLN3_half_space h2, KLN3_surface_orientation o,
                                      bool tangent, bool gives_way)
{
    m_tangent = tangent;
    m_active_gives_way = gives_way;
    if (tangent) {
        if (o == KLN3_SURFACE_ORIENTATION_ALIGN) {
            m_active = m_other = specified_negative;
            m_orientation = specified_positive;
        } else if (o == KLN3_SURFACE_ORIENTATION_ANTI_ALIGN) {
            m_active = m_other = specified_positive;
            m_orientation = specified_negative;
        } else {
            m_active = m_other = m_orientation = unknown;
        }
        return true;
    }
    const bool has1 = h1 != KLN3_HALF_SPACE_NOT_SPECIFIED;
    const bool has2 = h2 != KLN3_HALF_SPACE_NOT_SPECIFIED;
    const bool has_o = o != KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED;
    const bool align = o == KLN3_SURFACE_ORIENTATION_ALIGN;
    if (has1 && has2 && has_o && ((h1 == h2) == align)) {
        set_failed_values();
        return false;
    }
    m_active = has1 ? (h1 == KLN3_HALF_SPACE_POSITIVE ? specified_positive : specified_negative) : unknown;
    m_other = has2 ? (h2 == KLN3_HALF_SPACE_POSITIVE ? specified_positive : specified_negative) : unknown;
    m_orientation = has_o ? (align ? specified_positive : specified_negative) : unknown;
    const int given = (has1 ? 1 : 0) + (has2 ? 1 : 0) + (has_o ? 1 : 0);
    if (given == 2) {
        // The third value follows from the other two: aligned surfaces
        // have their half spaces on opposite sides.
        if (!has1)
            m_active = align ? 1 - m_other : m_other;
        else if (!has2)
            m_other = align ? 1 - m_active : m_active;
        else
            m_orientation = m_active == m_other ? specified_negative : specified_positive;
    }
    return true;
}

bool KLN3_sroot::consistent() const
{
    if (m_active == failed)
        return false;
    if (!m_tangent) {
        if (m_active == unknown || m_other == unknown)
            return true;
        if (m_orientation == unknown)
            return false;
        const bool signs_differ = active_hs_sign() != other_hs_sign();
        return so_align() ? signs_differ : !signs_differ;
    }
    if (m_orientation == unknown)
        return true;
    if (so_align())
        return active_hs_negative() && other_hs_negative();
    return active_hs_positive() && other_hs_positive();
}

bool KLN3_sroot::construct_consistent_values(KLN3_half_space* h1, KLN3_half_space* h2, KLN3_surface_orientation* o)
{
    if (m_active == not_initialised || m_active == failed)
        return false;
    const bool aligned = so_align();
    if (m_orientation != unknown && ((m_active == unknown) != (m_other == unknown))) {
        // Choose the unknown half space from the known one.
        int& target = m_active == unknown ? m_active : m_other;
        const bool source_positive = positive(m_active == unknown ? m_other : m_active);
        const bool positive_choice = aligned ? !source_positive : source_positive;
        target = positive_choice ? chosen_positive : chosen_negative;
    }
    if (m_orientation == unknown) {
        *h1 = active_hs();
        *h2 = other_hs();
        *o = KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED;
        return true;
    }
    if (m_tangent) {
        if (aligned) {
            *h1 = *h2 = KLN3_HALF_SPACE_NEGATIVE;
            *o = KLN3_SURFACE_ORIENTATION_ALIGN;
        } else {
            *h1 = *h2 = KLN3_HALF_SPACE_POSITIVE;
            *o = KLN3_SURFACE_ORIENTATION_ANTI_ALIGN;
        }
        return true;
    }
    *h1 = active_hs();
    *h2 = other_hs();
    *o = surf_orient();
    if (m_active == unknown && m_other == unknown) {
        *h1 = *h2 = KLN3_HALF_SPACE_NOT_SPECIFIED;
        return true;
    }
    const bool signs_differ = active_hs_sign() != other_hs_sign();
    if (aligned == signs_differ)
        return true;
    auto reversed = [](KLN3_half_space h) {
        return h == KLN3_HALF_SPACE_POSITIVE ? KLN3_HALF_SPACE_NEGATIVE : KLN3_HALF_SPACE_POSITIVE;
    };
    const bool active_specified = active_hs_specified();
    const bool other_specified = other_hs_specified();
    if (active_specified && other_specified) {
        *o = aligned ? KLN3_SURFACE_ORIENTATION_ANTI_ALIGN : KLN3_SURFACE_ORIENTATION_ALIGN;
    } else if (active_specified) {
        *h2 = reversed(*h2);
    } else if (other_specified) {
        *h1 = reversed(*h1);
    } else if (m_active_gives_way) {
        *h1 = reversed(*h1);
    } else {
        *h2 = reversed(*h2);
    }
    return true;
}

bool KLN3_sroot::set_consistent_values()
{
    if (m_active == not_initialised || m_active == failed)
        return false;
    KLN3_half_space h1 = KLN3_HALF_SPACE_NOT_SPECIFIED;
    KLN3_half_space h2 = KLN3_HALF_SPACE_NOT_SPECIFIED;
    KLN3_surface_orientation o = KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED;
    construct_consistent_values(&h1, &h2, &o);
    set_chosen(m_active, h1 == KLN3_HALF_SPACE_POSITIVE, h1);
    set_chosen(m_other, h2 == KLN3_HALF_SPACE_POSITIVE, h2);
    set_chosen(m_orientation, o == KLN3_SURFACE_ORIENTATION_ALIGN, o);
    return true;
}

// Circle roots.

int KLN3_croot::cr_case() const
{
    if (m_root >= 100 && m_root <= 115)
        return 2;
    if (m_root >= 200)
        return 3;
    if (m_root >= 10)
        return 1;
    return 0;
}

void KLN3_croot::signs(int* s1, int* s2, int* s3) const
{
    static const int triples[8][3] = {{-1, 1, 1}, {1, -1, -1}, {-1, -1, 1}, {1, 1, 1},
                                      {1, 1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, -1, 1}};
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
        const int sigma = ((code - 100) & 2) ? -1 : 1;
        if ((code - 100) & 1)
            *s2 = sigma;
        else
            *s1 = sigma;
    }
}

void KLN3_croot::signs_with_singular(int* s1, int* s2, int* s3) const
{
    if (m_singular) {
        *s1 = *s2 = *s3 = 0;
        return;
    }
    signs(s1, s2, s3);
}

void KLN3_croot::set_signs(int s1, int s2, int s3)
{
    if (cr_case() != 1)
        return;
    const int e1 = s1 < 0 ? 2 : s1;
    const int e2 = s2 < 0 ? 2 : s2;
    const int e3 = s3 < 0 ? 0 : s3;
    m_root = 10 + e1 + 3 * e2 + 9 * e3;
}

void KLN3_croot::set_pla_and_cyl_or_sph_root(bool b0, bool b1, bool b2, bool b3)
{
    m_root = 100 + (b0 ? 1 : 0) + 2 * (b1 ? 1 : 0) + 4 * (b2 ? 1 : 0) + 8 * (b3 ? 1 : 0);
}

void KLN3_croot::get_pla_and_cyl_or_sph_root(bool* b0, bool* b1, bool* b2, bool* b3) const
{
    const int bits = m_root - 100;
    *b0 = (bits & 1) != 0;
    *b1 = (bits & 2) != 0;
    if (b2)
        *b2 = (bits & 4) != 0;
    if (b3)
        *b3 = m_root >= 108;
}

double KLN3_croot::pla_to_cyl_or_sph_distance(double r, double x) const
{
    bool b0 = false;
    bool b1 = false;
    get_pla_and_cyl_or_sph_root(&b0, &b1, nullptr, nullptr);
    return b1 ? x + r : x - r;
}

void KLN3_croot::update_half_space_signs(int h1, int h2, int o, bool end1_help, bool end2_help, bool tangent,
                                         bool* changed)
{
    *changed = false;
    switch (cr_case()) {
    case 0:
        if ((m_root == 1 || m_root == 2) && h1 * h2 == -1)
            m_root = 3;
        break;
    case 1: {
        int s1 = 0;
        int s2 = 0;
        int s3 = 0;
        signs(&s1, &s2, &s3);
        if (o == 0 || o == s1 * s2) {
            if (h1 != 0)
                s1 = -h1;
            if (tangent)
                s2 = 1;
            else if (h2 != 0)
                s2 = h2;
            set_signs(s1, s2, s3);
        } else if (end1_help && !end2_help) {
            set_signs(s1, s1 * o, s3);
        } else if (end2_help && !end1_help) {
            set_signs(s2 * o, s2, s3);
        } else {
            *changed = true;
            set_signs(-h1, -h1 * o, s3);
        }
        break;
    }
    case 2: {
        bool b0 = false;
        bool b1 = false;
        bool b2 = false;
        get_pla_and_cyl_or_sph_root(&b0, &b1, &b2, nullptr);
        const bool B1 = h2 == 1 ? true : (h2 == -1 ? false : b1);
        const bool B2 = h1 == 1 ? true : (h1 == -1 ? false : b2);
        set_pla_and_cyl_or_sph_root(b0, B1, B2, false);
        break;
    }
    default:
        break;
    }
}

double KLN3_croot::effective_value(double x, KLN3_geometry* g1, KLN3_geometry* g2, bool circle_ends,
                                   KLN3_dimension_data* data) const
{
    const KLN3_alias_type a1 = data->alias_type_of(true);
    const KLN3_alias_type a2 = data->alias_type_of(false);
    return effective_value(x, g1->circle_root_radius(a1), g2->circle_root_radius(a2),
                           g1->alias_type(a1), g2->alias_type(a2), circle_ends,
                           KLN3_dimension_logically_parallel(g1, g2));
}

double KLN3_croot::effective_value(double x, double r1, double r2, KLN3_geometry_type t1, KLN3_geometry_type t2,
                                   bool circle_ends, bool parallel) const
{
    const int kase = cr_case();
    if (kase == 3)
        return x;
    if (kase == 2) {
        bool b0 = false;
        bool b1 = false;
        get_pla_and_cyl_or_sph_root(&b0, &b1, nullptr, nullptr);
        return pla_to_cyl_or_sph_distance(b0 ? r2 : r1, x);
    }
    int C = 0;
    int D = 0;
    int E = 0;
    signs(&C, &D, &E);
    auto round_or_torus = [](int t) {
        return t == KLN3_GT_CIRCLE || t == KLN3_GT_CYLINDER || t == KLN3_GT_SPHERE || t == KLN3_GT_TORUS;
    };
    if (circle_ends) {
        if (t1 == KLN3_GT_CIRCLE)
            C = 0;
        if (t2 == KLN3_GT_CIRCLE)
            D = 0;
        if (t1 == KLN3_GT_CIRCLE &&
            ((t2 == KLN3_GT_CIRCLE && !parallel) || !round_or_torus(t2)))
            E = 1;
        if (t2 == KLN3_GT_CIRCLE && !round_or_torus(t1))
            E = 1;
    }
    if (C == 0 && D == 0 && m_root > 8)
        E = 1;
    const double v = (x - C * r1 + D * r2) * E;
    if (m_root < 10)
        return std::fabs(v);
    return v;
}

// Droots.

void KLN3_droot::get_root(int* first, int* second, KLN3_droot_type* type) const
{
    *first = first_code();
    *second = second_code();
    *type = static_cast<KLN3_droot_type>(m_value >> 12);
}

KLN3_droot KLN3_droot::flip_distance_sign() const
{
    auto flip = [](int c) { return c == 1 ? 2 : (c == 2 ? 1 : c); };
    return KLN3_droot(flip(first_code()), flip(second_code()), type());
}

int KLN3_droot::surface_align() const
{
    if (type() == KLN3_DROOT_DISTANCE) {
        auto sigma = [](int c) { return c == 1 ? 1 : (c == 2 ? -1 : 0); };
        return -(sigma(first_code()) * sigma(second_code()));
    }
    return first_code() == 1 ? -1 : 1;
}

int KLN3_droot::symmetry1_sign() const
{
    const int c = first_code();
    return (c == 1 || c == 3 || c == 5 || c == 7) ? 1 : -1;
}

int KLN3_droot::symmetry2_sign() const
{
    const int c = first_code();
    return (c == 1 || c == 2 || c == 5 || c == 6) ? 1 : -1;
}

int KLN3_droot::symmetry3_sign() const
{
    const int c = first_code();
    return (c >= 1 && c <= 4) ? 1 : -1;
}

int KLN3_droot::symmetry_equation_sign() const
{
    const int c = first_code();
    return (c == 2 || c == 6) ? 1 : -1;
}

KLN3_droot KLN3_droot::make_droot(KLN3_dimension_data* data, KLN3_geometry* g1, KLN3_geometry* g2, bool,
                                  bool unbalanced)
{
    if (KLN3_effective_type(data->type()) != distance_type && data->type() != surface_normal_type)
        return KLN3_droot();
    const int t1 = data->applies_to(g1, true);
    const int t2 = data->applies_to(g2, false);
    if (line_like_type(t1) && line_like_type(t2))
        return droot_from_ddroot(data);
    if (surface_type(t1) || surface_type(t2))
        return droot_from_half_spaces(data->surf_root(), g1, g2, t1, t2, unbalanced);
    return KLN3_droot();
}

KLN3_droot KLN3_droot::make_plane_droot(KLN3_dimension_data* data, KLN3_geometry* g1, KLN3_geometry* g2, bool,
                                        bool unbalanced)
{
    if (KLN3_effective_type(data->type()) != distance_type)
        return KLN3_droot();
    if (true_alias(g1) == KLN3_GT_LINE && true_alias(g2) == KLN3_GT_LINE)
        return droot_from_ddroot(data);
    return droot_from_half_spaces(data->surf_root(), g1, g2, data->applies_to(g1, true), data->applies_to(g2, false),
                                  unbalanced);
}

KLN3_droot KLN3_droot::move(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_geometry* h1, KLN3_geometry* h2,
                            KLN3_dimension_data* data, KLN3_geometry* p1, KLN3_geometry* p2) const
{
    switch (type()) {
    case KLN3_DROOT_DISTANCE:
    case KLN3_DROOT_UNBALANCED_DISTANCE:
        return distance_move(g1, g2, h1, h2, data);
    case KLN3_DROOT_SYMMETRY:
        return symmetry_move(g1, g2, h1, h2).symmetry_plane_move(p1, p2, g1->type());
    default:
        return *this;
    }
}

KLN3_droot KLN3_droot::move_plane(KLN3_geometry_type t1, KLN3_geometry_type t2, KLN3_geometry* g1,
                                  KLN3_geometry* g2, KLN3_geometry* h1, KLN3_geometry* h2) const
{
    switch (type()) {
    case KLN3_DROOT_DISTANCE:
    case KLN3_DROOT_UNBALANCED_DISTANCE:
        if (plain_alias(g1) == KLN3_GT_LINE && plain_alias(g2) == KLN3_GT_LINE)
            return line_move(g1, g2, h1, h2);
        return plane_move(t1, t2, g1, g2, h1, h2, false);
    case KLN3_DROOT_SYMMETRY:
        return symmetry_move(g1, g2, h1, h2);
    default:
        return *this;
    }
}

KLN3_droot KLN3_droot::distance_move(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_geometry* h1, KLN3_geometry* h2,
                                     KLN3_dimension_data* data) const
{
    const KLN3_geometry_type t1 = data->applies_to(g1, true);
    const KLN3_geometry_type t2 = data->applies_to(g2, false);
    if (line_like_type(t1) && line_like_type(t2))
        return line_move(g1, g2, h1, h2);
    if (surface_type(t1) || surface_type(t2))
        return plane_move(t1, t2, g1, g2, h1, h2, data->type() == coincident_type);
    return *this;
}

KLN3_droot KLN3_droot::line_move(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_geometry* h1, KLN3_geometry* h2) const
{
    int d = first_code();
    if (keeps_sense(g1, h1) != keeps_sense(g2, h2))
        d = d == 1 ? 2 : (d == 2 ? 1 : d);
    return KLN3_droot(d, d, type());
}

KLN3_droot KLN3_droot::plane_move(KLN3_geometry_type t1, KLN3_geometry_type t2, KLN3_geometry* g1,
                                  KLN3_geometry* g2, KLN3_geometry* h1, KLN3_geometry* h2, bool coincident) const
{
    int c = first_code();
    int e = second_code();
    const bool unbalanced = type() == KLN3_DROOT_UNBALANCED_DISTANCE;
    if (t1 == KLN3_GT_PLANE && g1 != h1 && c != 0 && !keeps_plane_sense(g1, h1, coincident)) {
        c = 3 - c;
        if (unbalanced)
            e = c;
    }
    if (t2 == KLN3_GT_PLANE && g2 != h2 && e != 0 && !keeps_plane_sense(g2, h2, coincident)) {
        e = 3 - e;
        if (unbalanced)
            c = e;
    }
    return KLN3_droot(c, e, type());
}

KLN3_droot KLN3_droot::symmetry_move(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_geometry* h1,
                                     KLN3_geometry* h2) const
{
    // Codes 1 to 8 pack the first sign in their lowest bit: reversing it
    // exchanges 1 and 2, 3 and 4, 5 and 6, 7 and 8.
    auto reverse_first = [](int s) { return (s >= 1 && s <= 8) ? ((s % 2) ? s + 1 : s - 1) : s; };
    int s = first_code();
    if (!keeps_sense(g1, h1))
        s = reverse_first(s);
    if (!keeps_sense(g2, h2))
        s = reverse_first(s);
    return KLN3_droot(s, s, type());
}

KLN3_droot KLN3_droot::symmetry_plane_move(KLN3_geometry* p1, KLN3_geometry* p2, KLN3_geometry_type k) const
{
    int s = first_code();
    const bool directed_kind = k == KLN3_GT_LINE || k == KLN3_GT_CIRCLE || k == KLN3_GT_PLANE ||
                               k == KLN3_GT_CYLINDER || k == KLN3_GT_TORUS || k == KLN3_GT_CONE ||
                               k == KLN3_GT_CIRCULAR_PATTERN;
    if (directed_kind && p1 && p2 && !keeps_sense(p1, p2) && s >= 1 && s <= 8) {
        // The second sign: exchange 1 and 3, 2 and 4, 5 and 7, 6 and 8.
        s = (((s - 1) / 2) % 2 == 0) ? s + 2 : s - 2;
    }
    return KLN3_droot(s, s, type());
}

bool KLN3_droot::check_droot(KLN3_dimension_data* data, KLN3_droot droot, int ddroot_a, int ddroot_b,
                             KLN3_geometry* g1, KLN3_geometry* g2, const KLN3_dir_3d*, bool from_second_end)
{
    if (ddroot_b == 0)
        return true;
    const int t1 = data->applies_to(g1, !from_second_end);
    const int t2 = data->applies_to(g2, from_second_end);
    const int c1 = ddroot_b % 32;
    const int c2 = ddroot_b / 32;
    auto sigma = [](int c) { return (c == 1 || c == 3) ? 1 : ((c == 2 || c == 4) ? -1 : 0); };
    const int epsilon = from_second_end ? 1 : -1;
    const bool end1_agrees = sigma(droot.first_code()) * sigma(c1) != epsilon;
    const bool end2_agrees = sigma(droot.second_code()) * sigma(c2) != epsilon;
    auto weight = [](int t, int c) {
        if (!surface_type(t))
            return 0;
        if (t == KLN3_GT_CYLINDER || t == KLN3_GT_SPHERE)
            return 3;
        switch (c) {
        case 1:
            return 3;
        case 2:
            return -3;
        case 3:
            return 2;
        case 4:
            return -2;
        default:
            return -1;
        }
    };
    if (g1->type() == KLN3_GT_PLANE && g2->type() == KLN3_GT_PLANE) {
        const int w1 = std::abs(weight(t1, ddroot_a % 32));
        const int w2 = std::abs(weight(t2, ddroot_a / 32));
        if (w1 > 2 && w2 > 2)
            return end1_agrees || end2_agrees;
        if (w1 > 2)
            return end1_agrees;
        if (w2 > 2)
            return end2_agrees;
    }
    if (std::abs(weight(t1, c1)) > 2 && c1 != 0 && !end1_agrees)
        return false;
    if (std::abs(weight(t2, c2)) > 2 && c2 != 0 && !end2_agrees)
        return false;
    return true;
}
