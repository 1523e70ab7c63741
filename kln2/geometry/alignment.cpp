#include "kln2/geometry/alignment.h"

#include "kln2/geometry/dimension_data.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/help_point.h"
#include "kln2/geometry/point_queries.h"
#include "kln2/geometry/relations.h"
#include "kln2/util/d_node_pair_update.h"

#include <cmath>
#include <memory>

namespace {

struct signs {
    int s0;
    int s1;
    int s2;
};

signs decode(int code) {
    if ((code & 0x40) != 0)
        return {(code & 1) != 0 ? 1 : -1, (code & 2) != 0 ? 1 : -1, (code & 4) != 0 ? 1 : -1};
    switch (code) {
    case 1:
        return {-1, 1, 1};
    case 2:
        return {1, -1, -1};
    case 3:
        return {-1, -1, 1};
    case 4:
        return {1, 1, 1};
    case 5:
        return {1, 1, -1};
    case 6:
        return {-1, -1, -1};
    case 7:
        return {-1, 1, -1};
    case 8:
        return {1, -1, 1};
    default:
        return {0, 0, 1};
    }
}

int group_of(int type) {
    switch (type) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
    case 10:
        return 2;
    case 3:
    case 17:
        return 3;
    case 4:
    case 5:
    case 6:
    case 16:
        return 4;
    default:
        return -1;
    }
}

} // namespace

int KLN2_decode_alignment_signs(int code, int* s0, int* s1, int* s2) {
    const signs s = decode(code);
    if (s0 != nullptr)
        *s0 = s.s0;
    if (s1 != nullptr)
        *s1 = s.s1;
    if (s2 != nullptr)
        *s2 = s.s2;
    return s.s0;
}

bool KLN2_alignment_is_implicit(int code) { return (code & 0x40) == 0; }

bool KLN2_alignment_has_explicit_sign(int code, int i) {
    return (code & 0x40) != 0 && (code & (0x08 << i)) != 0;
}

int KLN2_flip_alignment_sign(int code, int i) {
    signs s = decode(code);
    if (i == 0 || i == 1)
        s.s0 = -s.s0;
    if (i == 0 || i == 2)
        s.s1 = -s.s1;
    if (i == 0 || i == 3)
        s.s2 = -s.s2;
    const bool is_explicit = (code & 0x40) != 0;
    int result = KLN2_encode_alignment(is_explicit, s.s0, s.s1, s.s2);
    if (is_explicit) {
        if ((code & 0x48) == 0x48)
            result |= 0x08;
        if ((code & 0x50) == 0x50)
            result |= 0x10;
        if ((code & 0x60) == 0x60)
            result |= 0x20;
    }
    return result;
}

int KLN2_circle_relation_code(const QTW_vec2& c1, const QTW_vec2& c2, double r1, double r2, double t) {
    const double d = (c1 - c2).length();
    if (d > r1 + r2 - t)
        return 1;
    if (d > r1 && d > r2)
        return 2;
    if (d > std::fabs(r1 - r2) - t)
        return r1 > r2 ? 3 : 4;
    return r1 > r2 ? 5 : 6;
}

int KLN2_circle_alignment_case(int code, const KLN2_geometry* g1, const KLN2_geometry* g2) {
    const bool c1 = KLN2_geometry_is_circular(g1);
    const bool c2 = KLN2_geometry_is_circular(g2);
    if (!c1 && !c2)
        return 0;
    if (c1 && c2)
        return 4;
    const signs s = decode(code);
    if ((c1 && s.s0 == 1) || (c2 && s.s1 == -1))
        return 1;
    return s.s2 == -1 ? 3 : 2;
}

QTW_vec2 KLN2_alignment_reference_direction(const QTW_vec2& p1, const QTW_vec2& p2, const QTW_vec2& p3,
                                            const QTW_vec2& p4, double t1, double t2) {
    const double l12 = (p1 - p2).length();
    const double l34 = (p3 - p4).length();
    if (l12 < t1 && l34 < t1)
        return (p1 - p3).normalised();
    if (l12 >= t2)
        return (p1 - p2).normalised();
    if (l34 < t2)
        return (p1 - p3).normalised();
    return (p3 - p4).normalised();
}

int KLN2_measured_alignment_bits(const QTW_vec2& p1, const QTW_vec2& p2, const QTW_vec2& p3, const QTW_vec2& p4,
                                 const QTW_vec2& d, double t) {
    int code = 0x40;
    const QTW_vec2 w0 = p1 - p3;
    const QTW_vec2 w1 = p2 - p4;
    const QTW_vec2 w2 = p3 - p4;
    if ((w0 % d) > -t)
        code |= 1;
    if (w0.length() < t)
        code |= 0x08;
    if ((w1 % d) > -t)
        code |= 2;
    if (w1.length() < t)
        code |= 0x10;
    if ((w2 % d) > t)
        code |= 4;
    if (w2.length() < t)
        code |= 0x20;
    return code;
}

int KLN2_check_alignment(const QTW_vec2& p1, const QTW_vec2& p2, const QTW_vec2& p3, const QTW_vec2& p4, int code,
                         int mask, double t1, double t2) {
    const signs s = decode(code);
    const int k = (s.s0 > 0 ? 1 : 0) + (s.s1 > 0 ? 2 : 0) + (s.s2 > 0 ? 4 : 0);
    const QTW_vec2 d = KLN2_alignment_reference_direction(p1, p2, p3, p4, t1, t2);
    if ((mask & k) == (mask & KLN2_measured_alignment_bits(p1, p2, p3, p4, d, t1)))
        return 0;
    if ((mask & k) == (mask & KLN2_measured_alignment_bits(p1, p2, p3, p4, -d, t1)))
        return 1;
    return 2;
}

bool KLN2_alignment_end_states(int e, int code, int type1, int type2, int* out1, int* out2) {
    const int g1 = group_of(type1);
    const int g2 = group_of(type2);
    if ((out1 == nullptr && out2 == nullptr) || g1 < 0 || g2 < 0 || (g1 == 0 && g2 == 0))
        return false;
    const auto c = [](int x) { return x == 1 ? 2 : x == 2 ? 1 : 0; };
    const auto a = [](int s) { return s == -1 ? 1 : s == 1 ? 2 : 0; };
    const auto b = [](int s) { return s == -1 ? 2 : s == 1 ? 1 : 0; };
    const int e_star = (e == 1 || e == 2) ? e : 0;
    const int f = (code & 0x04) != 0 ? e : 3 - e;
    const signs s = decode(code);
    int first = 0;
    int second = 0;
    const bool curve_like_2 = g2 == 3 || g2 == 4;
    switch (g1) {
    case 0:
        second = g2 == 2 ? a(s.s1) : c(e);
        break;
    case 1:
        if (g2 == 0) {
            first = c(e);
        } else if (g2 == 1) {
            if ((e == 1 || e == 2) && code != 0) {
                first = c(e);
                second = ((e + code) % 2 == 0) ? 1 : 2;
            }
        } else if (g2 == 2) {
            first = c(f);
            second = a(s.s1);
        } else {
            first = e_star;
        }
        break;
    case 2:
        first = b(s.s0);
        if (g2 == 1 || curve_like_2)
            second = c(f);
        else if (g2 == 2)
            second = a(s.s1);
        break;
    default:
        if (g2 == 0) {
            first = c(e);
        } else if (g2 == 1) {
            second = e_star;
        } else if (g2 == 2) {
            first = g1 == 3 ? c(f) : c(e);
            second = a(s.s1);
        }
        break;
    }
    if (out1 != nullptr)
        *out1 = first;
    if (out2 != nullptr)
        *out2 = second;
    return true;
}

void KLN2_d_node_set_end_states(const KLN2_dimension_data* source, KLN2_dimension_data* target, bool enable) {
    if (source == nullptr || target == nullptr)
        return;
    target->set_end_side(source->end_side(0), enable, 0);
    target->set_end_side(source->end_side(1), enable, 1);
}

namespace {

// Whether the help point lies at a limit of a bounded curve.
bool at_limit(const KLN2_geometry* g, const KLN2_help_point* h) {
    if (h == nullptr || !h->is_help_parameter())
        return false;
    double upper = 0.0;
    double lower = 0.0;
    if (!g->parametric_limits(&upper, &lower))
        return false;
    const double t = h->parameter(g->g2_globals, true);
    const double res = g->parameter_resolution();
    return std::fabs(t - lower) <= res || std::fabs(t - upper) <= res;
}

} // namespace

int KLN2_geometry::measure_alignment(const KLN2_geometry* other, const KLN2_dimension_data* data) const {
    const bool c1 = KLN2_geometry_is_circular(this);
    const bool c2 = KLN2_geometry_is_circular(other);
    if (!c1 && !c2)
        return 0;
    const double lin = res_linear();
    KLN2_flag_pool* pool = &manager_globals->flag_pool();
    KLN2_help_point h1(const_cast<KLN2_geometry*>(this), false, pool);
    KLN2_help_point h2(const_cast<KLN2_geometry*>(other), false, pool);
    QTW_vec2 p1 = position();
    QTW_vec2 p2 = other->position();
    const bool placed1 = update_help_point(this, data, &h1);
    const bool placed2 = update_help_point(other, data, &h2);
    if (placed1)
        h1.position(p1, g2_globals, true);
    double r1 = 0.0;
    double r2 = 0.0;
    if (c1) {
        r1 = circle_radius(true);
        p1 = circle_centre(true);
    }
    if (c2) {
        r2 = other->circle_radius(true);
        p2 = other->circle_centre(true);
    }
    if (placed1 && !placed2) {
        QTW_vec2 q(0.0, 0.0);
        KLN2_geometry_nearest_point(q, p1, other, nullptr);
        h2.reposition(q, other->g2_globals);
        if (!c2)
            p2 = q;
    } else if (placed2 && !placed1) {
        QTW_vec2 q(0.0, 0.0);
        KLN2_geometry_nearest_point(q, p2, this, nullptr);
        h1.reposition(q, g2_globals);
        if (!c1)
            p1 = q;
    } else if (!placed1 && !placed2) {
        QTW_vec2 on_other(0.0, 0.0);
        QTW_vec2 on_this(0.0, 0.0);
        KLN2_geometry_closest_points(on_other, on_this, this, other, nullptr);
        h1.reposition(on_this, g2_globals);
        h2.reposition(on_other, other->g2_globals);
    }
    KLN2_geometry_pair_tangent_help_points(this, &h1, other, &h2, &h1, &h2, data);
    QTW_vec2 hp1(0.0, 0.0);
    QTW_vec2 hp2(0.0, 0.0);
    h1.position(hp1, g2_globals, true);
    h2.position(hp2, other->g2_globals, true);
    if (!c1)
        p1 = hp1;
    if (!c2)
        p2 = hp2;
    const bool tangent = data != nullptr && data->kind == 7;
    const bool counts1 = placed1 && (!tangent || c1);
    const bool counts2 = placed2 && (!tangent || c2);
    if (!counts1 && !counts2)
        return KLN2_circle_relation_code(p1, p2, r1, r2, lin);
    const double tol = g2_globals->linear_tolerance;
    QTW_vec2 d;
    if (at_limit(this, &h1) || at_limit(other, &h2)) {
        const QTW_vec2 h = at_limit(this, &h1) ? hp1 : hp2;
        const double l = (p1 - p2).length();
        d = (l < lin || l < tol) ? (h - p1).normalised() : (p1 - p2).normalised();
    } else {
        d = KLN2_alignment_reference_direction(hp1, hp2, p1, p2, lin, tol);
    }
    return KLN2_measured_alignment_bits(hp1, hp2, p1, p2, d, lin);
}
