#include "kln3/geometry/dimension_end.h"

#include <initializer_list>

#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/geometry.h"

int KLN3_dimension_point_geometry_status(KLN3_geometry_type t)
{
    switch (t) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE:
    case KLN3_GT_SPIN_SURFACE:
        return 2;
    case KLN3_GT_ELLIPSE:
        return 4;
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
        return 3;
    default:
        return 0;
    }
}

namespace {

bool a_sweep(KLN3_geometry_type t)
{
    return t == KLN3_GT_SWEEP_SURFACE || t == KLN3_GT_SWEEP_SPLINE_SURFACE;
}

// The pairs of a coincidence whose first end takes its dimension point on
// the surface (status 3).
bool point_on_surface_pair(KLN3_geometry_type own, KLN3_geometry_type other)
{
    switch (own) {
    case KLN3_GT_CYLINDER:
        return other == KLN3_GT_LINE;
    case KLN3_GT_SPHERE:
    case KLN3_GT_TORUS:
    case KLN3_GT_SPIN_SURFACE:
        return other == KLN3_GT_CIRCLE;
    case KLN3_GT_CONE:
        return other == KLN3_GT_LINE || other == KLN3_GT_CIRCLE;
    default:
        return a_sweep(own) && other == KLN3_GT_LINE;
    }
}

} // namespace

KLN3_if_dimension_point KLN3_dimension_point_status(KLN3_geometry_type own, dimension_type dt,
                                                    KLN3_geometry_type other)
{
    const int base = KLN3_dimension_point_geometry_status(own);
    if (base == 0)
        return KLN3_IF_DIMENSION_POINT_NOT_ASKED;
    const bool circle = own == KLN3_GT_CIRCLE;
    int s = 0;
    switch (static_cast<int>(dt)) {
    case 0:
    case 112:
        s = base;
        break;
    case 7:
    case 61:
        s = base == 2 ? 3 : base;
        break;
    case 19:
        s = own == KLN3_GT_ELLIPSE ? base : 0;
        break;
    case 20:
    case 21:
    case 22:
    case 59:
    case 127:
        s = circle ? 0 : base;
        break;
    case 52:
        s = circle ? 0 : 3;
        break;
    case 100:
        s = circle ? 3 : base;
        break;
    case 6:
        if (own == other)
            s = 0;
        else if (other == KLN3_GT_POINT)
            s = base == 2 ? 3 : base;
        else
            s = point_on_surface_pair(own, other) ? 3 : 0;
        break;
    default:
        s = 0;
        break;
    }
    return static_cast<KLN3_if_dimension_point>(s);
}

bool KLN3_default_constrained_component(dimension_type dt, KLN3_geometry_type t, int* component)
{
    *component = 1;
    switch (t) {
    case KLN3_GT_POINT:
    case KLN3_GT_LINE:
    case KLN3_GT_PLANE:
    case KLN3_GT_LINEAR_PATTERN:
        return true;
    case KLN3_GT_CIRCULAR_PATTERN:
        *component = 3;
        return true;
    default:
        break;
    }
    switch (static_cast<int>(dt)) {
    case 0:
    case 6:
    case 7:
        return false;
    case 2:
        switch (t) {
        case KLN3_GT_CIRCLE:
        case KLN3_GT_ELLIPSE:
        case KLN3_GT_CYLINDER:
        case KLN3_GT_TORUS:
        case KLN3_GT_CONE:
        case KLN3_GT_SPIN_SURFACE:
            *component = 3;
            break;
        case KLN3_GT_SPHERE:
            *component = 2;
            break;
        default:
            break;
        }
        return true;
    case 53:
        if (t == KLN3_GT_TORUS)
            *component = 5;
        return true;
    case 61:
        if (t == KLN3_GT_CIRCLE || t == KLN3_GT_CYLINDER || t == KLN3_GT_TORUS || t == KLN3_GT_CONE) {
            *component = 3;
            return true;
        }
        return false;
    default:
        return true;
    }
}

bool KLN3_component_asked_for_type(KLN3_geometry_type t)
{
    switch (t) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE:
    case KLN3_GT_SPIN_SURFACE:
        return true;
    default:
        return false;
    }
}

bool KLN3_component_valid_for_type(KLN3_geometry_type t, int component)
{
    const bool in_range = component >= -1 && component <= 6;
    switch (t) {
    case KLN3_GT_POINT:
    case KLN3_GT_LINE:
    case KLN3_GT_PLANE:
        return component == 1;
    case KLN3_GT_CIRCLE:
    case KLN3_GT_ELLIPSE:
        return in_range && component <= 4;
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPIN_SURFACE:
        return !in_range || component == -1 || component == 0 || component == 1 || component == 3;
    case KLN3_GT_SPHERE:
        return !in_range || component <= 2;
    case KLN3_GT_TORUS:
        return component != 6;
    default:
        return true;
    }
}

bool KLN3_component_valid_for_dimension(dimension_type dt, KLN3_geometry_type t, int component)
{
    const int d = static_cast<int>(dt);
    switch (component) {
    case -1:
    case 0:
    case 1:
    case 3:
        return true;
    case 5:
        return d == 0 || d == 6 || d == 7;
    case 2:
        return t == KLN3_GT_SPHERE && (d == 0 || d == 6);
    default:
        return false;
    }
}

KLN3_geometry_type KLN3_constrained_component_type(int component, KLN3_geometry_type t)
{
    switch (component) {
    case 2:
    case 6:
        return KLN3_GT_POINT;
    case 3:
        return KLN3_GT_LINE;
    case 4:
        return KLN3_GT_PLANE;
    case 5:
        return KLN3_GT_CIRCLE;
    default:
        return t;
    }
}

namespace {

bool in(int x, std::initializer_list<int> set)
{
    for (int y : set)
        if (x == y)
            return true;
    return false;
}

bool curve_type(int t) { return t == KLN3_GT_ELLIPSE || t == KLN3_GT_PARAMETRIC_CURVE || t == KLN3_GT_SPLINE_CURVE; }

bool sweep_type(int t) { return t == KLN3_GT_SWEEP_SURFACE || t == KLN3_GT_SWEEP_SPLINE_SURFACE; }

// The other-end types that make an end of type own take no help point (16),
// take one on its surface of revolution (6), or keep its own status under a
// coincidence.
struct coincidence_row {
    std::initializer_list<int> not_taken;
    std::initializer_list<int> on_revolution;
    std::initializer_list<int> own_status;
};

const coincidence_row* coincidence_row_of(int own)
{
    static const coincidence_row circle{{1, 2, 4, 5, 6, 7, 8, 13, 14}, {0}, {}};
    static const coincidence_row ellipse{{3, 4, 5, 8}, {}, {0}};
    static const coincidence_row cylinder{{2, 3, 5}, {0, 1}, {}};
    static const coincidence_row sphere{{1, 2, 6}, {0}, {}};
    static const coincidence_row torus{{7}, {0, 2}, {}};
    static const coincidence_row cone{{1, 2, 3, 8}, {0}, {}};
    static const coincidence_row parametric_curve{{4, 12, 14, 16}, {}, {0}};
    static const coincidence_row spline_curve{{4, 10, 12, 14, 16}, {}, {0}};
    static const coincidence_row sweep{{9, 10, 12, 16}, {}, {0, 1}};
    static const coincidence_row spin{{13}, {}, {0, 2}};
    static const coincidence_row surface{{}, {}, {0, 2, 9, 10}};
    switch (own) {
    case KLN3_GT_CIRCLE:
        return &circle;
    case KLN3_GT_ELLIPSE:
        return &ellipse;
    case KLN3_GT_CYLINDER:
        return &cylinder;
    case KLN3_GT_SPHERE:
        return &sphere;
    case KLN3_GT_TORUS:
        return &torus;
    case KLN3_GT_CONE:
        return &cone;
    case KLN3_GT_PARAMETRIC_CURVE:
        return &parametric_curve;
    case KLN3_GT_SPLINE_CURVE:
        return &spline_curve;
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
        return &sweep;
    case KLN3_GT_SPIN_SURFACE:
        return &spin;
    case KLN3_GT_PARAMETRIC_SURFACE:
    case KLN3_GT_SPLINE_SURFACE:
        return &surface;
    default:
        return nullptr;
    }
}

}  // namespace

KLN3_if_help_point KLN3_help_point_geometry_type_status(KLN3_geometry_type t)
{
    switch (t) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
        return KLN3_IF_HELP_POINT_POSITION;
    case KLN3_GT_ELLIPSE:
        return KLN3_IF_HELP_POINT_PARAMETER;
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE:
        return KLN3_IF_HELP_POINT_ON_REVOLUTION;
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
    case KLN3_GT_SPIN_SURFACE:
    case KLN3_GT_PARAMETRIC_SURFACE:
    case KLN3_GT_SPLINE_SURFACE:
        return KLN3_IF_HELP_POINT_PARAMETERS;
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
        return KLN3_IF_HELP_POINT_PARAMETERS_AND_POSITION;
    default:
        return KLN3_IF_HELP_POINT_NONE;
    }
}

KLN3_if_help_point KLN3_help_point_status(KLN3_geometry_type own, dimension_type dimension, KLN3_geometry_type other)
{
    const KLN3_if_help_point base = KLN3_help_point_geometry_type_status(own);
    const int dt = dimension;
    if (dt == 0 || dt == 112)
        return base;
    if (in(dt, {1, 2, 3, 4, 5, 14, 17, 25, 101, 102, 105, 106, 113, 114, 118, 119, 129, 130}))
        return KLN3_IF_HELP_POINT_NONE;
    if (in(dt, {12, 15, 16, 50, 53, 56, 57, 62, 103, 104, 131, 132}) || (dt >= 107 && dt <= 111) ||
        (dt >= 120 && dt <= 126))
        return KLN3_IF_HELP_POINT_NOT_TAKEN;
    if (dt == 7 || dt == 61)
        return base == KLN3_IF_HELP_POINT_POSITION ? KLN3_IF_HELP_POINT_ON_REVOLUTION : base;
    if (in(dt, {19, 20, 21, 22, 59, 127}))
        return curve_type(own) ? base : KLN3_IF_HELP_POINT_NONE;
    if (dt == 52)
        return own == KLN3_GT_CIRCLE ? KLN3_IF_HELP_POINT_NOT_TAKEN : KLN3_IF_HELP_POINT_ON_REVOLUTION;
    if (dt == 100)
        return (own == KLN3_GT_CIRCLE || own == KLN3_GT_ELLIPSE) ? KLN3_IF_HELP_POINT_ON_REVOLUTION : base;
    if (dt == 115)
        return own == KLN3_GT_POINT ? KLN3_IF_HELP_POINT_NONE : KLN3_IF_HELP_POINT_NOT_TAKEN;

    // Coincidence and every other type: by the types of the two ends.
    const coincidence_row* row = coincidence_row_of(own);
    if (!row)
        return KLN3_IF_HELP_POINT_NONE;
    if (in(other, row->not_taken))
        return KLN3_IF_HELP_POINT_NOT_TAKEN;
    if (in(other, row->on_revolution))
        return KLN3_IF_HELP_POINT_ON_REVOLUTION;
    if (dt == 6) {
        const int o = other;
        if (o <= -1 || (o >= 18 && o <= 21) || o == 24 || o == 25 || o >= 28 || in(o, row->own_status))
            return base;
    }
    return KLN3_IF_HELP_POINT_NONE;
}

KLN3_alias_type KLN3_end_alias_type(KLN3_geometry_type own, int component, dimension_type dimension,
                                    KLN3_geometry_type other)
{
    const int dt = dimension;
    int r = KLN3_ALIAS_NONE;
    if (own == KLN3_GT_PLANE) {
        r = KLN3_ALIAS_PLANE;
    } else if (own == KLN3_GT_POINT || own == KLN3_GT_LINE) {
        r = KLN3_ALIAS_CENTRE;
    } else if (component >= 2 && component <= 6) {
        const KLN3_geometry_type b = KLN3_constrained_component_type(component, own);
        if (b == own)
            r = KLN3_ALIAS_NONE;
        else if (b == KLN3_GT_PLANE)
            r = KLN3_ALIAS_PLANE;
        else if (b == KLN3_GT_CIRCLE)
            r = KLN3_ALIAS_RIGID;
        else
            r = KLN3_ALIAS_CENTRE;
    }
    if (in(component, {2, 3, 4, 6}))
        return static_cast<KLN3_alias_type>(r);
    int c = own;
    if (component == 5) {
        c = KLN3_GT_CIRCLE;
    } else {
        if (own == KLN3_GT_POINT || own == KLN3_GT_LINE || own == KLN3_GT_PLANE)
            return static_cast<KLN3_alias_type>(r);
        if (own == KLN3_GT_CIRCULAR_PATTERN)
            return in(dt, {16, 122, 123}) ? KLN3_ALIAS_NONE : KLN3_ALIAS_CENTRE;
    }
    if (dt == 0 || dt == 7 || dt == 61)
        return static_cast<KLN3_alias_type>(r);
    if (in(dt, {1, 2, 4, 5, 101, 102, 129, 130}))
        return KLN3_ALIAS_CENTRE;
    if (in(dt, {3, 12, 25, 50, 52, 57, 59, 112, 113, 114, 115, 127}) || (dt >= 14 && dt <= 17) ||
        (dt >= 20 && dt <= 22) || (dt >= 103 && dt <= 108) || (dt >= 120 && dt <= 125))
        return KLN3_ALIAS_NONE;
    if (dt == 19)
        return curve_type(own) ? KLN3_ALIAS_NONE : KLN3_ALIAS_CENTRE;
    if (dt == 53)
        return KLN3_ALIAS_PLANE;
    if (dt == 100) {
        if (own == KLN3_GT_POINT || own == KLN3_GT_LINE)
            return KLN3_ALIAS_CENTRE;
        if (own == KLN3_GT_CIRCLE || curve_type(own))
            return KLN3_ALIAS_NONE;
        return KLN3_ALIAS_CENTRE;
    }
    if (c == other)
        return static_cast<KLN3_alias_type>(r);
    if ((c == KLN3_GT_CIRCLE || curve_type(c)) && other == KLN3_GT_PLANE)
        return KLN3_ALIAS_PLANE;
    return static_cast<KLN3_alias_type>(r);
}

bool KLN3_end_has_help_point(KLN3_geometry_type t, dimension_type dimension, KLN3_geometry_type other)
{
    const int dt = dimension;
    if (!(curve_type(t) || sweep_type(t) || t == KLN3_GT_SPIN_SURFACE || t == KLN3_GT_PARAMETRIC_SURFACE ||
          t == KLN3_GT_SPLINE_SURFACE))
        return false;
    if (dt == 6 && t == other)
        return false;
    return !in(dt, {12, 15, 17, 25, 50, 57, 124});
}

int KLN3_half_space_relation(int a, int b)
{
    const bool known_a = a == KLN3_HALF_SPACE_POSITIVE || a == KLN3_HALF_SPACE_NEGATIVE;
    const bool known_b = b == KLN3_HALF_SPACE_POSITIVE || b == KLN3_HALF_SPACE_NEGATIVE;
    if (!known_a || !known_b)
        return 0;
    return a == b ? 2 : 1;
}

namespace {

bool one_of_round_axial(int t)
{
    return t == KLN3_GT_CIRCLE || t == KLN3_GT_CYLINDER || t == KLN3_GT_TORUS || t == KLN3_GT_CONE ||
           t == KLN3_GT_SPIN_SURFACE;
}

bool line_or_pattern(int t) { return t == KLN3_GT_LINE || t == KLN3_GT_CIRCULAR_PATTERN; }

int first_end_bits(int a)
{
    switch (a) {
    case KLN3_ALIAS_PLANE:
        return 0x10000;
    case KLN3_ALIAS_RIGID:
        return 0x40000;
    case KLN3_ALIAS_NONE:
        return 0x20000;
    default:
        return 0;
    }
}

// The bits of the end components; under tangency and coincidence only for
// ends whose geometry is neither a point nor a line.
int end_bits(KLN3_geometry* g1, int a1, KLN3_geometry* g2, int a2, bool skip_points_and_lines)
{
    auto counts = [&](KLN3_geometry* g) {
        return !skip_points_and_lines || (g->type() != KLN3_GT_POINT && g->type() != KLN3_GT_LINE);
    };
    int w = 0;
    if (counts(g1))
        w |= first_end_bits(a1);
    if (counts(g2))
        w |= first_end_bits(a2) << 4;
    return w;
}

int line_plane_rule(int t1, int t2)
{
    auto line_like = [](int t) { return t == KLN3_GT_LINE || t == KLN3_GT_CYLINDER || sweep_type(t); };
    if ((line_like(t1) && t2 == KLN3_GT_PLANE) || (line_like(t2) && t1 == KLN3_GT_PLANE))
        return 0x8;
    if (t1 == KLN3_GT_PLANE && t2 == KLN3_GT_PLANE)
        return 0x4;
    return 0;
}

constexpr dimension_type coincident_type = static_cast<dimension_type>(6);
constexpr dimension_type concentric_type = static_cast<dimension_type>(2);

int concentric_word(KLN3_geometry* g1, KLN3_geometry* g2, int orientable, dimension_type* type)
{
    const int t = g1->type();
    const int u = g2->type();
    const int ct = g1->centre_alias();
    const int cu = g2->centre_alias();
    int w = (t == KLN3_GT_PLANE ? 0x10000 : 0) | (u == KLN3_GT_PLANE ? 0x100000 : 0);
    if (t == u) {
        if (t == KLN3_GT_POINT) {
            w |= 0x83;
            *type = coincident_type;
        } else if (t == KLN3_GT_LINE || t == KLN3_GT_PLANE) {
            w |= 0x87;
            *type = coincident_type;
        } else if (one_of_round_axial(t) || t == KLN3_GT_CIRCULAR_PATTERN) {
            w |= 0x6;
        } else if (t == KLN3_GT_ELLIPSE) {
            w |= 0x4;
        } else if (t == KLN3_GT_SPHERE || t == KLN3_GT_SPLINE_CURVE) {
            w |= 0x2;
        }
    } else if (ct == cu) {
        if (ct == KLN3_GT_LINE) {
            w |= 0x6;
        } else if (ct == KLN3_GT_PLANE) {
            w |= 0x86;
            *type = coincident_type;
        } else if (ct == KLN3_GT_POINT) {
            w |= 0x2;
        }
        auto no_common_point = [](int k) {
            return k == KLN3_GT_CIRCLE || k == KLN3_GT_TORUS || k == KLN3_GT_CONE || k == KLN3_GT_SPIN_SURFACE;
        };
        if (no_common_point(t) || no_common_point(u))
            w &= ~0x2;
    } else if (ct == KLN3_GT_POINT && (cu == KLN3_GT_PLANE || line_or_pattern(cu))) {
        w |= 0x80;
        *type = coincident_type;
    } else if (line_or_pattern(ct)) {
        if (cu == KLN3_GT_POINT) {
            w |= 0x80;
            *type = coincident_type;
        } else if (cu == KLN3_GT_PLANE) {
            w |= 0x88;
            *type = coincident_type;
        } else if (sweep_type(cu)) {
            w |= 0x84;
        }
    } else if (one_of_round_axial(ct) && cu == KLN3_GT_PLANE) {
        w |= 0x8;
    } else if (ct == KLN3_GT_PLANE) {
        if (cu == KLN3_GT_POINT) {
            w |= 0x80;
            *type = coincident_type;
        } else if (line_or_pattern(cu)) {
            w |= 0x88;
            *type = coincident_type;
        } else if (one_of_round_axial(cu)) {
            w |= 0x8;
        }
    } else if (sweep_type(ct) && line_or_pattern(cu)) {
        w |= 0x84;
    }
    return w | orientable;
}

// The word of a coincidence between ends of kinds k and m; *end_word takes
// the place of the end bits where the pair sets one.
int coincidence_word(KLN3_geometry* g1, int k, KLN3_geometry* g2, int m, int orientable, dimension_type* type,
                     int* end_word)
{
    const int own1 = g1->type();
    const int own2 = g2->type();
    int w = 0;
    if (g1->centred() && g2->centred()) {
        const bool centre1 = k == g1->centre_alias();
        const bool centre2 = m == g2->centre_alias();
        if (centre1 && centre2 && k == own1 && m == own2) {
            w = 0x80;
        } else if (centre1 && centre2) {
            *type = concentric_type;
            w = 0;
        }
    }
    if (k == g1->rigid_alias() && m == g2->rigid_alias() && k == m)
        w |= 0x200;
    switch (k) {
    case KLN3_GT_POINT:
        if (m == KLN3_GT_LINE) {
            if (own1 == KLN3_GT_POINT && own2 == KLN3_GT_LINE)
                w |= 0x80;
        } else if (m == KLN3_GT_PLANE) {
            if (own1 == KLN3_GT_POINT && own2 == KLN3_GT_PLANE)
                w |= 0x80;
        } else if (m == KLN3_GT_POINT || (m >= 9 && m <= 12) || m > 13) {
            if (own1 == KLN3_GT_POINT)
                w |= 0x80;
        }
        break;
    case KLN3_GT_LINE:
        if (m == KLN3_GT_POINT) {
            if (own1 == KLN3_GT_LINE && own2 == KLN3_GT_POINT)
                w |= 0x80;
        } else if (m == KLN3_GT_PLANE) {
            w |= 0x8;
        } else if (m == KLN3_GT_CYLINDER) {
            w |= 0x4;
        } else if (sweep_type(m)) {
            w |= own1 == KLN3_GT_LINE ? 0x84 : 0x4;
        }
        break;
    case KLN3_GT_CIRCLE:
        if (m == KLN3_GT_CIRCLE) {
            w = 0x34;
            *end_word = 0x110000;
        } else if (m == KLN3_GT_PLANE) {
            w |= 0x4;
            *end_word = 0x10000;
        } else if (m == KLN3_GT_CYLINDER) {
            w |= 0x454;
        } else if (m == KLN3_GT_SPHERE) {
            w |= 0x10;
        } else if (m == KLN3_GT_TORUS || m == KLN3_GT_CONE || m == KLN3_GT_SPIN_SURFACE) {
            w |= 0x14;
        }
        break;
    case KLN3_GT_ELLIPSE:
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
        if (m == KLN3_GT_POINT) {
            if (own2 == KLN3_GT_POINT)
                w |= 0x80;
        } else if (m == KLN3_GT_PLANE) {
            w |= 0x4;
            *end_word = 0x10000;
        }
        break;
    case KLN3_GT_PLANE:
        if (m == KLN3_GT_LINE) {
            w |= 0x8;
        } else if (m == KLN3_GT_CIRCLE || curve_type(m)) {
            w |= 0x4;
            *end_word = 0x100000;
        } else if (m == KLN3_GT_PLANE) {
            w |= 0x4;
        } else if (m == KLN3_GT_POINT) {
            // As its neighbours: a plane that lies on a point.
            if (own1 == KLN3_GT_PLANE && own2 == KLN3_GT_POINT)
                w |= 0x80;
        }
        break;
    case KLN3_GT_CYLINDER:
        if (m == KLN3_GT_LINE)
            w |= 0x4;
        else if (m == KLN3_GT_CIRCLE)
            w |= 0x454;
        break;
    case KLN3_GT_SPHERE:
        if (m == KLN3_GT_CIRCLE)
            w |= 0x10;
        break;
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE:
    case KLN3_GT_SPIN_SURFACE:
        if (m == KLN3_GT_CIRCLE)
            w |= 0x14;
        break;
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
        if (m == KLN3_GT_POINT) {
            if (own2 == KLN3_GT_POINT)
                w |= 0x80;
        } else if (m == KLN3_GT_LINE) {
            w |= 0x4;
            if (own2 == KLN3_GT_LINE)
                w |= 0x80;
        }
        break;
    default:
        if (m == KLN3_GT_POINT && own2 == KLN3_GT_POINT)
            w |= 0x80;
        break;
    }
    w |= orientable;
    if (k == KLN3_GT_PLANE)
        w |= 0x10000;
    if (m == KLN3_GT_PLANE)
        w |= 0x100000;
    return w;
}

}  // namespace

int KLN3_dimension_flags(KLN3_geometry* g1, KLN3_dimension_data* d, KLN3_geometry* g2, dimension_type* type)
{
    *type = d->type();
    const int dt = d->type();
    const int a1 = d->alias_type_of(true);
    const int a2 = d->alias_type_of(false);
    const int t1 = d->applies_to(g1, true);
    const int t2 = d->applies_to(g2, false);
    const int orientable = d->surface_orientable(g1, g2) ? KLN3_DIMENSION_FLAG_SURFACE_ORIENTABLE : 0;

    switch (dt) {
    case 0: {
        int w = end_bits(g1, a1, g2, a2, false);
        if (t1 == KLN3_GT_PLANE)
            w |= 0x10000;
        if (t2 == KLN3_GT_PLANE)
            w |= 0x100000;
        return w | line_plane_rule(t1, t2) | orientable;
    }
    case 7:
        return end_bits(g1, a1, g2, a2, true) | line_plane_rule(t1, t2) | orientable;
    case 2:
        return concentric_word(g1, g2, orientable, type);
    case 6: {
        const int own1 = g1->type();
        const int own2 = g2->type();
        if (t1 == t2 && own1 == t1 && own2 == t2) {
            int w = end_bits(g1, a1, g2, a2, true);
            switch (t1) {
            case KLN3_GT_POINT:
                w |= 0x82;
                break;
            case KLN3_GT_LINE:
            case KLN3_GT_PLANE:
                w |= 0x86;
                break;
            case KLN3_GT_CIRCLE:
            case KLN3_GT_ELLIPSE:
            case KLN3_GT_TORUS:
            case KLN3_GT_CONE:
                w |= 0x34;
                break;
            case KLN3_GT_CYLINDER:
            case KLN3_GT_CIRCULAR_PATTERN:
                w |= 0x454;
                break;
            case KLN3_GT_SPHERE:
                w |= 0x450;
                break;
            case KLN3_GT_SWEEP_SURFACE:
            case KLN3_GT_SWEEP_SPLINE_SURFACE:
                w |= 0x4;
                break;
            case KLN3_GT_SPIN_SURFACE:
                w |= 0x14;
                break;
            default:
                break;
            }
            return w | 0x1 | KLN3_DIMENSION_FLAG_RIGID_IDENTITY | orientable;
        }
        if (t1 == g1->centre_alias() && t2 == g2->centre_alias() && !(t1 == own1 && t2 == own2)) {
            *type = concentric_type;
            return concentric_word(g1, g2, orientable, type);
        }
        int end_word = -1;
        const int w = coincidence_word(g1, t1, g2, t2, orientable, type, &end_word);
        if ((own1 == KLN3_GT_TORUS && t1 == KLN3_GT_CIRCLE && own2 == KLN3_GT_CIRCLE && t2 == KLN3_GT_CIRCLE) ||
            (own2 == KLN3_GT_TORUS && t2 == KLN3_GT_CIRCLE && own1 == KLN3_GT_CIRCLE && t1 == KLN3_GT_CIRCLE))
            *type = static_cast<dimension_type>(53);
        return w | (end_word >= 0 ? end_word : end_bits(g1, a1, g2, a2, true));
    }
    case 19:
    case 59:
    case 127:
        return ((g1->type_bp() & 0x30380u) ? 0x20000 : 0) | ((g2->type_bp() & 0x30380u) ? 0x200000 : 0);
    case 52:
        return 0x220428;
    case 53:
        return 0x110034;
    case 61: {
        auto surface = [](int t) { return t >= 12 && t <= 16; };
        int w = surface(t1) ? 0x20000 : (surface(t2) ? 0x200000 : 0);
        if (sweep_type(t1) || sweep_type(t2))
            w |= 0x8;
        return w;
    }
    case 100:
        if (t1 == KLN3_GT_LINE && t2 == KLN3_GT_LINE)
            return (curve_type(g1->type()) ? 0x20000 : 0) | (curve_type(g2->type()) ? 0x200000 : 0);
        return ((t1 == KLN3_GT_CIRCLE || t1 == KLN3_GT_ELLIPSE) ? 0x40000 : 0) |
               ((t2 == KLN3_GT_CIRCLE || t2 == KLN3_GT_ELLIPSE) ? 0x400000 : 0);
    case 112:
        return orientable;
    case 115:
        return g1->type() != KLN3_GT_POINT ? 0x70000 : 0x700000;
    default:
        break;
    }
    if (in(dt, {14, 16, 50, 57, 103, 104, 113, 114, 120, 121, 122, 123, 125}))
        return 0x770000;
    if (in(dt, {1, 3, 4, 5, 15, 17, 25, 56, 62, 101, 102, 105, 106, 118, 119, 124, 129, 130, 131, 132}))
        return 0;
    return 0x220000;
}
