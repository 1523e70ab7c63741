// What a dimension's value is, what the geometry measures for it now, and
// whether the current positions of its two ends satisfy it.

#include "kln3/analysis/type_class.h"
#include "kln3/nodes/d_node_end_helpers.h"
#include "kln3/base/angle.h"
#include "kln3/base/cir_3d.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/tor_3d.h"
#include "kln3/base/transform_3d.h"
#include "kln3/nodes/equivalence_bonds.h"
#include "kln3/base/user_settings.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/internal_dimension.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_support.h"

#include <cmath>
#include <initializer_list>
#include <memory>

using namespace KLN3_d_node_ends;

namespace {

constexpr double pi = 3.14159265358979323846;

constexpr int t_distance = 0;
constexpr int t_angle = 1;
constexpr int t_concentric = 2;
constexpr int t_radius = 3;
constexpr int t_parallel = 4;
constexpr int t_perpendicular = 5;
constexpr int t_coincident = 6;
constexpr int t_tangent = 7;
constexpr int t_equal_radius = 8;
constexpr int t_curve_length = 25;
constexpr int t_coincident_around_spine = 52;
constexpr int t_coincident_with_spine = 53;
constexpr int t_intersect = 100;
constexpr int t_coplanar = 101;
constexpr int t_rigidity = 125;

KLN3_g3_globals& g3_of(KLN3_d_node* d)
{
    return static_cast<KLN3_g3_globals&>(d->globals());
}

// Surface ends: plane, cylinder, sphere, torus, cone, sweep, spin,
// parametric or spline surface.
bool surface_node(KLN3_g_node* g)
{
    return of_kind(g, {KLN3_GT_PLANE, KLN3_GT_CYLINDER, KLN3_GT_SPHERE, KLN3_GT_TORUS, KLN3_GT_CONE,
                       KLN3_GT_SWEEP_SURFACE, KLN3_GT_SWEEP_SPLINE_SURFACE, KLN3_GT_SPIN_SURFACE,
                       KLN3_GT_PARAMETRIC_SURFACE, KLN3_GT_SPLINE_SURFACE});
}

// Both signs non-zero and different.
bool opposite_signs(KLN3_g_node* a, KLN3_g_node* b)
{
    if (!a || !b || !a->geometry() || !b->geometry())
        return false;
    const int s = a->geometry()->direction_alignment_sign();
    const int t = b->geometry()->direction_alignment_sign();
    return s != 0 && t != 0 && s != t;
}

bool equal_lengths(KLN3_g3_globals& g, double a, double b)
{
    return std::fabs(a - b) <= g.resabs();
}

bool equal_angles(KLN3_g3_globals& g, double a, double b)
{
    return std::fabs(KLN3_map_into_range(std::fabs(std::fabs(a) - std::fabs(b)), -pi, pi)) <= g.resnor();
}

// The fixed member of a node's direction class, or null.
KLN3_g_node* fixed_direction_member(KLN3_g_node* g)
{
    KLN3_type_class* c = g ? g->direction_class() : nullptr;
    KLN3_basic_g_node* m = c ? c->determine_fixed_member(false) : nullptr;
    return m ? m->gnode() : nullptr;
}

KLN3_vec_3d unit(const KLN3_vec_3d& v)
{
    const double l = v.length();
    return l > 0.0 ? v / l : v;
}

} // namespace

// ---- Tangent alignment ----

bool KLN3_tan_alignment_circle_line(KLN3_g3_globals& g, const KLN3_vec_3d& c, const KLN3_vec_3d& n, double r,
                                    const KLN3_vec_3d& p, const KLN3_vec_3d& d, double sigma)
{
    if (!equal_lengths(g, ((c - p) * d).length(), r))
        return false;
    return sigma * ((n * d) % (c - p)) > -g.resabs();
}

bool KLN3_tan_alignment_circle_circle(KLN3_g3_globals& g, const KLN3_vec_3d& c1, const KLN3_vec_3d& n1, double r1,
                                      const KLN3_vec_3d& c2, const KLN3_vec_3d& n2, double r2, double sigma)
{
    const double lin = g.resabs();
    const double ang = g.resnor();
    const double gap = (c1 - c2).length();
    if ((n1 * n2).length() < ang) {
        // Parallel axes: touching outside or inside.
        if (std::fabs(gap - std::fabs(r1 + r2)) < lin)
            return sigma * (n1 % n2) < ang;
        if (std::fabs(gap - std::fabs(r1 - r2)) < lin)
            return sigma * (n1 % n2) > -ang;
        return false;
    }
    // The centre line must be perpendicular to the line where the planes
    // meet.
    if (std::fabs(unit(c1 - c2) % unit(n1 * n2)) > ang)
        return false;
    const KLN3_vec_3d u1 = unit(n1 * (n2 * n1));
    const KLN3_vec_3d u2 = unit(n2 * (n1 * n2));
    const KLN3_vec_3d candidates[4][2] = {{c1 + r1 * u1, c2 + r2 * u2},
                                          {c1 - r1 * u1, c2 + r2 * u2},
                                          {c1 + r1 * u1, c2 - r2 * u2},
                                          {c1 - r1 * u1, c2 - r2 * u2}};
    for (const auto& pair : candidates) {
        if ((pair[0] - pair[1]).length() < lin) {
            const KLN3_vec_3d& p = pair[1];
            const KLN3_vec_3d t1 = unit(n1 * (p - c1));
            const KLN3_vec_3d t2 = unit(n2 * (p - c2));
            return sigma * (t1 % t2) > -ang;
        }
    }
    return false;
}

bool KLN3_tan_alignment_curve_line(KLN3_g3_globals& g, const KLN3_vec_3d& P, const KLN3_vec_3d& T,
                                   const KLN3_vec_3d& p, const KLN3_vec_3d& d, double sigma)
{
    if (((P - p) * d).length() > g.resabs())
        return false;
    if ((T * d).length() > g.resnor())
        return false;
    return sigma * (d % T) > -g.resnor();
}

bool KLN3_tan_alignment_curve_circle(KLN3_g3_globals& g, const KLN3_vec_3d& P, const KLN3_vec_3d& T,
                                     const KLN3_vec_3d& c, const KLN3_vec_3d& n, double r, double sigma)
{
    if (!equal_lengths(g, (P - c).length(), r))
        return false;
    const KLN3_vec_3d q = unit(n * (P - c));
    if ((q * T).length() > g.resnor())
        return false;
    return sigma * (q % T) > -g.resnor();
}

bool KLN3_tan_alignment_curve_curve(KLN3_g3_globals& g, const KLN3_vec_3d& P1, const KLN3_vec_3d& T1,
                                    const KLN3_vec_3d& P2, const KLN3_vec_3d& T2, double sigma)
{
    if ((P1 - P2).length() > g.resabs())
        return false;
    if ((T1 * T2).length() > g.resnor())
        return false;
    return sigma * (T1 % T2) > -g.resnor();
}

bool KLN3_d_node::tan_alignment_satisfied(bool current_ends, KLN3_tan_alignment a)
{
    KLN3_dimension_data* data = dimension_data();
    if (!data)
        return true;
    if (a == KLN3_TAN_ALIGNMENT_FREE)
        a = data->tan_alignment();
    if (a == KLN3_TAN_ALIGNMENT_FREE)
        return true;
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (!h2)
        return true;
    KLN3_g_node* e1 = current_ends ? h1->geometry_node() : original_node(h1);
    KLN3_g_node* e2 = current_ends ? h2->geometry_node() : original_node(h2);
    if (!e1 || !e2 || !e1->geometry() || !e2->geometry())
        return false;
    auto kind_of = [this](KLN3_g_node* g) {
        int k = dimensioned_to(g);
        if (k == KLN3_GT_ELLIPSE || k == KLN3_GT_SPLINE_CURVE)
            k = KLN3_GT_PARAMETRIC_CURVE;
        return k;
    };
    int k1 = kind_of(e1);
    int k2 = kind_of(e2);
    KLN3_geometry* g1 = e1->geometry();
    KLN3_geometry* g2 = e2->geometry();
    const double sigma = a == KLN3_TAN_ALIGNMENT_EQUAL ? 1.0 : -1.0;
    KLN3_g3_globals& glob = g3_of(this);
    // Order the pair as the functions take it: circle before line, curve
    // before line and circle.
    auto rank = [](int k) { return k == KLN3_GT_PARAMETRIC_CURVE ? 0 : k == KLN3_GT_CIRCLE ? 1 : 2; };
    if (rank(k2) < rank(k1)) {
        std::swap(k1, k2);
        std::swap(g1, g2);
    }
    auto curve_at = [&](KLN3_geometry* curve, KLN3_vec_3d* P, KLN3_vec_3d* T) {
        const double t = data->help_parameter(curve);
        KLN3_vec_3d first;
        KLN3_vec_3d second;
        glob.checked_parametric_curve_evaluator(P, &first, &second, curve, t);
        *T = unit(first);
    };
    if (k1 == KLN3_GT_CIRCLE && k2 == KLN3_GT_LINE)
        return KLN3_tan_alignment_circle_line(glob, g1->circle_centre(), g1->circle_axis().vec_3d(), g1->circle_radius(),
                                              g2->line_base_point(), g2->line_direction().vec_3d(), sigma);
    if (k1 == KLN3_GT_CIRCLE && k2 == KLN3_GT_CIRCLE)
        return KLN3_tan_alignment_circle_circle(glob, g1->circle_centre(), g1->circle_axis().vec_3d(), g1->circle_radius(),
                                                g2->circle_centre(), g2->circle_axis().vec_3d(), g2->circle_radius(), sigma);
    if (k1 == KLN3_GT_PARAMETRIC_CURVE && k2 == KLN3_GT_LINE) {
        KLN3_vec_3d P, T;
        curve_at(g1, &P, &T);
        return KLN3_tan_alignment_curve_line(glob, P, T, g2->line_base_point(), g2->line_direction().vec_3d(), sigma);
    }
    if (k1 == KLN3_GT_PARAMETRIC_CURVE && k2 == KLN3_GT_CIRCLE) {
        KLN3_vec_3d P, T;
        curve_at(g1, &P, &T);
        return KLN3_tan_alignment_curve_circle(glob, P, T, g2->circle_centre(), g2->circle_axis().vec_3d(),
                                               g2->circle_radius(), sigma);
    }
    if (k1 == KLN3_GT_PARAMETRIC_CURVE && k2 == KLN3_GT_PARAMETRIC_CURVE) {
        KLN3_vec_3d P1, T1, P2, T2;
        curve_at(g1, &P1, &T1);
        curve_at(g2, &P2, &T2);
        return KLN3_tan_alignment_curve_curve(glob, P1, T1, P2, T2, sigma);
    }
    return false;
}

// ---- Values ----

bool KLN3_d_node::value(double* out)
{
    KLN3_dimension_data* data = dimension_data();
    if (has_value_ || !data) {
        // A value stored on the node (by the kinds that keep one) answers
        // first.
        if (out)
            *out = has_value_ ? value_ : 0.0;
        return has_value_;
    }
    const int t = type_;
    auto put = [out](double v) {
        if (out)
            *out = v;
    };
    if (t > 101) {
        put(0.0);
        return false;
    }
    switch (t) {
    case t_distance:
    case t_curve_length:
        put(data->value());
        return true;
    case t_angle:
        put(data->value() + (add_pi() ? pi : 0.0));
        return true;
    case t_concentric:
    case t_parallel:
    case t_coincident:
    case t_tangent:
    case t_coincident_around_spine:
    case t_coincident_with_spine:
    case t_intersect:
    case t_coplanar:
        put(0.0);
        return true;
    case t_perpendicular:
        put(pi / 2.0);
        return true;
    case t_radius:
        return false;
    default:
        put(0.0);
        return false;
    }
}

bool KLN3_d_node::effective_value(double* out, bool flag)
{
    if (out)
        *out = 0.0;
    KLN3_dimension_data* data = dimension_data();
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (!data || !h2 || !out)
        return false;
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h2);
    KLN3_g_node* c1 = h1->geometry_node();
    KLN3_g_node* c2 = h2->geometry_node();
    if (!o1 || !o2)
        return false;
    // Ends of a geometry with a centre class are measured at the child
    // that shares the current node's centre.
    if (o1->geometry() && o1->geometry()->centre_class() != 0) {
        auto recentre = [](KLN3_g_node* o, KLN3_g_node* c) {
            if (!c || o->same_centre(c))
                return o;
            for (int i = 0; KLN3_g_node* child = o->child(i); ++i)
                if (child->same_centre(c))
                    return child;
            return o;
        };
        o1 = recentre(o1, c1);
        o2 = recentre(o2, c2);
    }
    KLN3_g3_globals& glob = g3_of(this);
    if (a_distance()) {
        const KLN3_at_status at = glob.idimsys_g3_unshared() ? glob.idimsys_g3_unshared()->transform_switch
                                                              : KLN3_AT_NONE;
        for (KLN3_g_node* g : {o1, o2}) {
            if (g->resolved() && !g->computed() && at != KLN3_AT_NONE && !g->numeric_g())
                if (g->compute_internal(false) < 1)
                    return false;
        }
        return data->effective_distance(out, o1->geometry(), o2->geometry(), flag);
    }
    if (an_angle()) {
        const bool same = !opposite_signs(c1, c2);
        *out = data->effective_angle(same);
        if (type_ != t_parallel && add_pi())
            *out += pi;
    }
    return true;
}

bool KLN3_d_node::measured_value(double* out, KLN3_geometry* g1, KLN3_geometry* g2, bool use_value, double value,
                                 KLN3_help_point** hp1, KLN3_help_point** hp2, bool p, bool q)
{
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!g1)
        g1 = geometry_of(n1);
    if (!g2)
        g2 = geometry_of(n2);
    if (!out || !g1 || !g2)
        return false;
    if (an_angle()) {
        KLN3_g_node* axis = nullptr;
        if (valid_planar_angle()) {
            axis = planar_angle_axis(false);
            if (!axis)
                axis = angle_axis();
            if (axis && n1 && n2 && n1->computed() && n2->computed() && !axis->computed())
                if (KLN3_g_node* f = fixed_direction_member(axis))
                    axis = f;
        }
        if (!g1->measured_angle(g2, out, axis ? axis->geometry() : nullptr))
            return false;
        if (axis && axis != angle_axis() && opposite_signs(axis, angle_axis()))
            *out = 2.0 * pi - *out;
        return true;
    }
    KLN3_dimension_data* data = dimension_data();
    if (!data)
        return g1->measured_distance(g2, out, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE, nullptr);
    bool flip1 = false;
    bool flip2 = false;
    if (a_distance()) {
        KLN3_h_node* h1 = active();
        KLN3_g_node* o1 = original_node(h1);
        KLN3_g_node* o2 = original_node(h1 ? h1->other() : nullptr);
        flip1 = of_kind(n1, {KLN3_GT_PLANE}) && g1 == n1->geometry() && o1 && n1->parallel_aligned(o1) == 3;
        flip2 = of_kind(n2, {KLN3_GT_PLANE}) && g2 == n2->geometry() && o2 && n2->parallel_aligned(o2) == 3;
    }
    return data->measured_distance(out, g1, g2, circle_root(), use_value, value, hp1, hp2, p, flip1, flip2, nullptr,
                                   q);
}

double KLN3_d_node::desired_value(double measured)
{
    (void)measured;
    KLN3_dimension_data* data = dimension_data();
    if (!cf_of_variable_g() && type_ != t_distance && type_ != t_angle && type_ != t_curve_length)
        return 0.0;
    return data ? data->value() : 0.0;
}

double KLN3_d_node::numerical_desired_value()
{
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    double v = 0.0;
    if (h2 && n1 && n2) {
        const int c1 = h1->applies_to();
        const int c2 = h2->applies_to();
        const bool same_value = (c1 == 67 && c2 == 67 && n1->same_line_class(n2)) ||
                                (c1 == 34 && c2 == 34 && n1->type_class(34) && n1->type_class(34) == n2->type_class(34)) ||
                                (c1 == 199 && c2 == 199 && n1->type_class(199) &&
                                 n1->type_class(199) == n2->type_class(199)) ||
                                (type_ == t_tangent && ((c1 == 199 && c2 == 67) || (c1 == 67 && c2 == 199)) &&
                                 n1->same_line_class(n2));
        if (same_value) {
            value(&v);
            return v;
        }
    }
    const bool circles = dimensioned_to(true) == KLN3_GT_CIRCLE || dimensioned_to(false) == KLN3_GT_CIRCLE;
    effective_value(&v, circles);
    return v;
}

bool KLN3_d_node::fixed_value(double* out)
{
    if (has_fixed_value_ || !dimension_data()) {
        if (has_fixed_value_ && out)
            *out = value_;
        return has_fixed_value_;
    }
    if (!constraint() && !rigid())
        return false;
    if (out)
        return effective_value(out, false);
    return true;
}

bool KLN3_d_node::signed_value()
{
    if (an_angle())
        return true;
    KLN3_dimension_data* data = dimension_data();
    if (type_ == t_distance && data && data->directed_distance() != KLN3_NOT_DIRECTED)
        return true;
    if (type_ == t_curve_length)
        return true;
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    return data && n1 && n2 && data->allowed_signed_distance(n1->geometry(), n2->geometry(), false);
}

KLN3_dimension_sign KLN3_d_node::sign_type()
{
    if (!a_distance())
        return KLN3_DIMENSION_SIGN_NONE;
    const int k1 = dimensioned_to(true);
    const int k2 = dimensioned_to(false);
    if (surface_kind(k1) || surface_kind(k2))
        return KLN3_DIMENSION_SIGN_HALF_SPACE;
    auto curve = [](int k) {
        return k == KLN3_GT_LINE || k == KLN3_GT_CIRCLE || k == KLN3_GT_ELLIPSE || k == KLN3_GT_PARAMETRIC_CURVE ||
               k == KLN3_GT_SPLINE_CURVE;
    };
    return curve(k1) && curve(k2) ? KLN3_DIMENSION_SIGN_CURVES : KLN3_DIMENSION_SIGN_NONE;
}

// ---- Alignment ----

int KLN3_d_node::alignment()
{
    if (!alignable())
        return KLN3_ALIGNMENT_NOT_SPECIFIED;
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    // The backdoor switch for infinite cones keeps no state in this system
    // yet: it counts as off.
    if ( (attributes() & 0x1u) != 0 && !minimum() && !system() &&
        of_kind(n1, {KLN3_GT_CONE}) && n2 && n2->geometry()) {
        const double h1 = n1->geometry()->cone_half_angle();
        const double h2 = n2->geometry()->cone_half_angle();
        const double ang = globals().resnor();
        if (std::fabs(h1) > ang && std::fabs(h2) > ang)
            return h1 * h2 >= 0.0 ? KLN3_ALIGNMENT_ALIGN : KLN3_ALIGNMENT_ANTI_ALIGN;
        return KLN3_ALIGNMENT_NOT_SPECIFIED;
    }
    KLN3_dimension_data* data = dimension_data();
    return data ? data->alignment() : KLN3_ALIGNMENT_NOT_SPECIFIED;
}

double KLN3_d_node::measured_alignment()
{
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!n1 || !n2 || !n1->geometry() || !n2->geometry())
        return 0.0;
    return n1->geometry()->direction().vec_3d() % n2->geometry()->direction().vec_3d();
}

int KLN3_d_node::wanted_direction_alignment()
{
    const int a = alignment();
    return a == KLN3_ALIGNMENT_ALIGN ? 1 : a == KLN3_ALIGNMENT_ANTI_ALIGN ? -1 : 0;
}

// ---- Half spaces ----

KLN3_half_space KLN3_d_node::raw_half_space(KLN3_g_node* end)
{
    KLN3_dimension_data* data = dimension_data();
    if (!data)
        return KLN3_HALF_SPACE_NOT_SPECIFIED;
    KLN3_h_node* h1 = active();
    const bool first = h1 && end && (end == h1->geometry_node() || end == original_node(h1));
    return data->raw_half_space(first);
}

int KLN3_d_node::half_space()
{
    KLN3_dimension_data* data = dimension_data();
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (!data || type_ != t_distance || !h2)
        return KLN3_IHS_NONE;
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h2);
    int h = data->half_space(geometry_of(o1), geometry_of(o2));
    KLN3_g_node* c1 = h1->geometry_node();
    KLN3_g_node* c2 = h2->geometry_node();
    if (of_kind(c1, {KLN3_GT_PLANE}) && opposite_signs(c1, o1) && (h == 1 || h == 2))
        h = 3 - h;
    if (of_kind(c2, {KLN3_GT_PLANE}) && opposite_signs(c2, o2) && (h == 3 || h == 4))
        h = 7 - h;
    return h;
}

int KLN3_d_node::end_side_at_help_points(bool first, KLN3_help_point* hp_e, KLN3_help_point* hp_o)
{
    KLN3_g_node* n = first ? gact() : goth();
    KLN3_geometry* g = geometry_of(n);
    if (!g || !hp_e || !hp_o)
        return 0;
    const KLN3_alias_type alias = static_cast<KLN3_alias_type>(to_alias_type(n));
    if (!surface_kind(g->alias_type(alias)))
        return 0;
    KLN3_vec_3d normal;
    if (of_kind(n, {KLN3_GT_TORUS, KLN3_GT_CONE, KLN3_GT_SPIN_SURFACE}) && alias == KLN3_ALIAS_PLANE) {
        normal = g->direction().vec_3d();
    } else {
        KLN3_dir_3d d;
        if (!g->surface_normal(hp_e, &d, KLN3_ALIAS_NONE))
            return 0;
        normal = d.vec_3d();
    }
    const double s = (hp_o->vector() - hp_e->vector()) % normal;
    const double lin = globals().resabs();
    return s > lin ? 1 : s < -lin ? 2 : 0;
}

KLN3_half_space KLN3_d_node::measured_half_space(bool end1)
{
    double v = 0.0;
    value(&v);
    KLN3_h_node* h1 = active();
    KLN3_g_node* g = end1 ? original_node(h1) : original_node(h1 ? h1->other() : nullptr);
    return static_cast<KLN3_half_space>(help_point_half_space(g, true, v));
}

bool KLN3_d_node::satisfied_half_space(KLN3_help_point* hp1, KLN3_help_point* hp2, bool zero_value, bool use_value,
                                       double value)
{
    (void)use_value, (void)value;
    if (type_ != t_distance)
        return true;
    for (bool first : {true, false}) {
        KLN3_g_node* n = first ? gact() : goth();
        if (!surface_node(n))
            continue;
        const KLN3_half_space want = raw_half_space(n);
        if (want == KLN3_HALF_SPACE_NOT_SPECIFIED || zero_value)
            continue;
        const int s = first ? end_side_at_help_points(true, hp1, hp2) : end_side_at_help_points(false, hp2, hp1);
        if ((want == KLN3_HALF_SPACE_POSITIVE && s == 2) || (want == KLN3_HALF_SPACE_NEGATIVE && s == 1))
            return false;
    }
    return true;
}

bool KLN3_d_node::check_half_space(bool zero_value, bool use_value, double value)
{
    if (type_ != t_distance)
        return true;
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (!h2)
        return true;
    KLN3_g_node* n1 = h1->geometry_node();
    KLN3_g_node* n2 = h2->geometry_node();
    for (KLN3_g_node* n : {n1, n2}) {
        if (!surface_node(n))
            continue;
        const KLN3_half_space want = raw_half_space(n);
        if (want == KLN3_HALF_SPACE_NOT_SPECIFIED || zero_value)
            continue;
        const int s = help_point_half_space(n == n1 ? original_node(h1) : original_node(h2), use_value, value);
        if ((want == KLN3_HALF_SPACE_POSITIVE && s == 2) || (want == KLN3_HALF_SPACE_NEGATIVE && s == 1))
            return false;
    }
    if (surface_node(n1) && surface_node(n2)) {
        const KLN3_half_space a = raw_half_space(n1);
        const KLN3_half_space b = raw_half_space(n2);
        int relation = 0;
        if (a != KLN3_HALF_SPACE_NOT_SPECIFIED && b != KLN3_HALF_SPACE_NOT_SPECIFIED)
            relation = a == b ? 2 : 1;
        if (relation != 0) {
            const KLN3_surface_orientation o = measure_surface_orientation(n1, n2, use_value);
            if ((relation == 1 && o == KLN3_SURFACE_ORIENTATION_ANTI_ALIGN) ||
                (relation == 2 && o == KLN3_SURFACE_ORIENTATION_ALIGN))
                return false;
        }
    }
    return true;
}

// ---- Surface orientation ----

bool KLN3_d_node::surface_orientable()
{
    return (attributes() & 0x100u) != 0;
}

int KLN3_d_node::surface_orientation(bool as_stored)
{
    KLN3_dimension_data* data = dimension_data();
    if (!data || !surface_orientable())
        return KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED;
    int r = data->surface_orientation();
    if (!as_stored && r != KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED) {
        KLN3_h_node* h1 = active();
        for (KLN3_h_node* h : {h1, h1 ? h1->other() : nullptr}) {
            KLN3_g_node* c = h ? h->geometry_node() : nullptr;
            if (of_kind(c, {KLN3_GT_PLANE}) && opposite_signs(c, original_node(h)))
                r = r == KLN3_SURFACE_ORIENTATION_ALIGN ? KLN3_SURFACE_ORIENTATION_ANTI_ALIGN
                                                        : KLN3_SURFACE_ORIENTATION_ALIGN;
        }
    }
    return r;
}

KLN3_surface_orientation KLN3_d_node::preferred_surface_orientation()
{
    KLN3_dimension_data* data = dimension_data();
    return data && surface_orientable() ? data->preferred_surface_orientation()
                                        : KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED;
}

KLN3_surface_orientation KLN3_d_node::measure_surface_orientation(KLN3_g_node* a, KLN3_g_node* b, bool use_value)
{
    KLN3_dimension_data* data = dimension_data();
    if (!data || !a || !b)
        return KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED;
    double v = 0.0;
    if (use_value)
        value(&v);
    return data->measure_surface_orientation(a->geometry(), b->geometry(), use_value, v);
}

bool KLN3_d_node::satisfied_surface_orientation(KLN3_help_point* hp1, KLN3_help_point* hp2)
{
    KLN3_dimension_data* data = dimension_data();
    if (!surface_orientable() || !data)
        return true;
    const KLN3_surface_orientation w = data->surface_orientation();
    if (w == KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED)
        return true;
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!n1 || !n2 || !hp1 || !hp2)
        return false;
    KLN3_dir_3d N1;
    KLN3_dir_3d N2;
    if (!n1->geometry()->surface_normal(hp1, &N1, static_cast<KLN3_alias_type>(to_alias_type(n1))) ||
        !n2->geometry()->surface_normal(hp2, &N2, static_cast<KLN3_alias_type>(to_alias_type(n2))))
        return false;
    const double c = N1.vec_3d() % N2.vec_3d();
    const double ang = globals().resnor();
    if (c > ang)
        return w == KLN3_SURFACE_ORIENTATION_ALIGN;
    if (c < -ang)
        return w == KLN3_SURFACE_ORIENTATION_ANTI_ALIGN;
    return false;
}

KLN3_tristate KLN3_d_node::consistent_alignment_and_orientation(KLN3_d_node* other)
{
    if (!other || type_ != t_tangent || other->type() != t_tangent)
        return KLN3_TRISTATE_UNKNOWN;
    // Each node: a plane end and a cylinder, sphere or torus end.
    auto split = [](KLN3_d_node* d, KLN3_g_node** plane, KLN3_g_node** round) {
        KLN3_g_node* a = d->gact();
        KLN3_g_node* b = d->goth();
        auto roundish = [](KLN3_g_node* g) { return of_kind(g, {KLN3_GT_CYLINDER, KLN3_GT_SPHERE, KLN3_GT_TORUS}); };
        if (of_kind(a, {KLN3_GT_PLANE}) && roundish(b)) {
            *plane = a;
            *round = b;
            return true;
        }
        if (of_kind(b, {KLN3_GT_PLANE}) && roundish(a)) {
            *plane = b;
            *round = a;
            return true;
        }
        return false;
    };
    KLN3_g_node *p1 = nullptr, *r1 = nullptr, *p2 = nullptr, *r2 = nullptr;
    if (!split(this, &p1, &r1) || !split(other, &p2, &r2) || r1->type() != r2->type())
        return KLN3_TRISTATE_UNKNOWN;
    auto original_of = [](KLN3_d_node* d, KLN3_g_node* current) {
        KLN3_h_node* h = d->active();
        return h->geometry_node() == current ? original_node(h) : original_node(h->other());
    };
    KLN3_g_node* q1 = original_of(this, p1);
    KLN3_g_node* q2 = original_of(other, p2);
    if (!q1 || !q2)
        return KLN3_TRISTATE_UNKNOWN;
    bool same = false;
    switch (q1->parallel_aligned(q2)) {
    case 1:
        return KLN3_TRISTATE_UNKNOWN;
    case 2:
        same = true;
        break;
    case 3:
        same = false;
        break;
    default:
        if (!p1->geometry()->coincident(KLN3_ALIAS_PLANE, p2->geometry(), KLN3_ALIAS_PLANE) ||
            !r1->geometry()->coincident(KLN3_ALIAS_NONE, r2->geometry(), KLN3_ALIAS_NONE))
            return KLN3_TRISTATE_UNKNOWN;
        same = (p1->geometry()->direction().vec_3d() % p2->geometry()->direction().vec_3d()) > 0.0;
        break;
    }
    const KLN3_surface_orientation u = preferred_surface_orientation();
    const KLN3_surface_orientation t = other->preferred_surface_orientation();
    if (u == KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED)
        return KLN3_TRISTATE_UNKNOWN;
    if (same)
        return (u == KLN3_SURFACE_ORIENTATION_ALIGN && t == KLN3_SURFACE_ORIENTATION_ANTI_ALIGN) ||
                       (u == KLN3_SURFACE_ORIENTATION_ANTI_ALIGN && t == KLN3_SURFACE_ORIENTATION_ALIGN)
                   ? KLN3_TRISTATE_YES
                   : KLN3_TRISTATE_NO;
    return u == t ? KLN3_TRISTATE_YES : KLN3_TRISTATE_NO;
}

// ---- Satisfaction ----

bool KLN3_d_node::satisfied_shortcuts()
{
    KLN3_dimension_data* data = dimension_data();
    return type_ == 124 || (between_rigid() && valid_info_coi()) || (minimum() && data && data->internal()) ||
           !data || rnv_minimum();
}

KLN3_g_node* KLN3_d_node::satisfied_angle_axis(KLN3_geometry* g1, KLN3_geometry* g2, bool& reversed)
{
    (void)g1, (void)g2;
    reversed = false;
    KLN3_g_node* axis = angle_axis();
    KLN3_h_node* h1 = active();
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h1 ? h1->other() : nullptr);
    auto known = [](KLN3_g_node* g) {
        if (!g)
            return false;
        if (g->computed() || (g->fixed_type(false) > 2 && g->fixed_not_dragged()))
            return true;
        const int s = g->status();
        return g->resolved() && (s == 2 || s == 3 || s == 5 || s == 6);
    };
    if (axis && known(o1) && known(o2) && !known(axis) && axis->direction_class()) {
        KLN3_g_node* f = fixed_direction_member(axis);
        reversed = f && opposite_signs(f, axis);
        return f;
    }
    return axis;
}

double KLN3_d_node::measure_special_constraint(KLN3_g_node* a, KLN3_g_node* b)
{
    const double e = 3.0 * globals().resabs();
    if (type_ == t_rigidity)
        return 0.0;
    if (!a || !b || !a->geometry() || !b->geometry())
        return e;
    KLN3_geometry* ga = a->geometry();
    KLN3_geometry* gb = b->geometry();
    if (type_ == t_coincident_with_spine)
        return ga->coincident(KLN3_ALIAS_RIGID, gb, KLN3_ALIAS_RIGID) ? 0.0 : e;
    auto circle_rules = [&](KLN3_g_node* circle, KLN3_g_node* other, bool circle_first) {
        KLN3_h_node* hc = active();
        if (hc && hc->geometry_node() != circle)
            hc = hc->other();
        KLN3_h_node* ho = hc ? hc->other() : nullptr;
        KLN3_g3_globals& glob = g3_of(this);
        if (type_ == t_tangent && other->type() == KLN3_GT_TORUS && hc && ho && hc->applies_to() == 65 &&
            ho->applies_to() == 195) {
            const KLN3_cir_3d c(circle->geometry());
            return KLN3_tor_3d(other->geometry()).tangent_to_spine(glob, c.axis()) ? 0.0 : e;
        }
        if (other->type() == KLN3_GT_TORUS &&
            (type_ == t_coincident_around_spine || (!circle_first && implied_coincident_around_spine(true))))
            return KLN3_tor_3d(other->geometry()).coincident_around_spine(glob, KLN3_cir_3d(circle->geometry()))
                       ? 0.0
                       : e;
        if (of_kind(other, {KLN3_GT_SPHERE, KLN3_GT_TORUS, KLN3_GT_CONE}))
            return extra_imp_con_checks(circle_first ? circle : other, circle_first ? other : circle) ? 0.0 : e;
        const KLN3_vec_3d c = circle->geometry()->circle_centre();
        return (other->geometry()->projected_point(c, KLN3_ALIAS_CENTRE) - c).length();
    };
    if (a->type() == KLN3_GT_CIRCLE)
        return circle_rules(a, b, true);
    if (b->type() == KLN3_GT_CIRCLE)
        return circle_rules(b, a, false);
    if ((a->type() == KLN3_GT_CONE && b->type() == KLN3_GT_LINE) ||
        (a->type() == KLN3_GT_LINE && b->type() == KLN3_GT_CONE))
        return ga->coincident(KLN3_ALIAS_NONE, gb, KLN3_ALIAS_NONE) ? 0.0 : e;
    if (of_kind(a, {KLN3_GT_SWEEP_SURFACE, KLN3_GT_SWEEP_SPLINE_SURFACE}) &&
        of_kind(b, {KLN3_GT_SWEEP_SURFACE, KLN3_GT_SWEEP_SPLINE_SURFACE}))
        return ga->coincident(KLN3_ALIAS_NONE, gb, KLN3_ALIAS_NONE) ? 0.0 : e;
    return e;
}

bool KLN3_d_node::valid_planar_angle()
{
    return type_ == t_angle && angle_axis() && valid_planar_angle_inner();
}

bool KLN3_d_node::valid_planar_angle_inner()
{
    KLN3_g_node* axis = angle_axis();
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!axis || !n1 || !n2)
        return false;
    if (n1->parallel_class())
        return n1->perpendicular(axis) && n2->perpendicular(axis);
    if (n1->perpendicular(axis, true, true) && n2->perpendicular(axis, true, true))
        return true;
    return axis->geometry()->perpendicular(n1->geometry()) && axis->geometry()->perpendicular(n2->geometry());
}

bool KLN3_d_node::satisfied(bool use_value)
{
    if (satisfied_shortcuts())
        return true;
    KLN3_dimension_data* data = dimension_data();
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!n1 || !n2 || !n1->geometry() || !n2->geometry())
        return false;
    KLN3_geometry* g1 = n1->geometry();
    KLN3_geometry* g2 = n2->geometry();
    KLN3_g3_globals& glob = g3_of(this);
    const double lin = glob.resabs();
    const double ang = glob.resnor();

    if (type_ == t_angle) {
        double m = 0.0;
        if (valid_planar_angle()) {
            bool reversed = false;
            KLN3_g_node* axis = satisfied_angle_axis(g1, g2, reversed);
            if (!g1->measured_angle(g2, &m, axis ? axis->geometry() : nullptr))
                return false;
            if (reversed)
                m = 2.0 * pi - m;
            const double d = KLN3_map_into_range(desired_value(m), 0.0, 2.0 * pi);
            return std::fabs(KLN3_map_into_range(std::fabs(d - m), -pi, pi)) <= ang;
        }
        if (!g1->measured_angle(g2, &m))
            return false;
        const double d = std::fabs(KLN3_map_into_range(desired_value(m), -pi, pi));
        return equal_angles(glob, m, d);
    }
    if (type_ == t_coplanar)
        return g1->coplanar(KLN3_ALIAS_CENTRE, g2, KLN3_ALIAS_CENTRE);

    // The directional part.
    if (type_ == t_parallel || ((attributes() & 0x4u) != 0 && !cf_of_variable_g())) {
        double m = 0.0;
        g1->measured_angle(g2, &m);
        m = KLN3_map_into_range(m, -pi / 2.0, 3.0 * pi / 2.0);
        const int a = alignment();
        double target = 0.0;
        if (a == KLN3_ALIGNMENT_ANTI_ALIGN)
            target = pi;
        else if (a == KLN3_ALIGNMENT_NOT_SPECIFIED)
            m = KLN3_map_into_range(m, -pi / 2.0, pi / 2.0);
        if (std::fabs(target - m) > ang)
            return false;
        if (type_ == t_parallel)
            return true;
    } else if (type_ == t_perpendicular || (attributes() & 0x8u) != 0) {
        double m = 0.0;
        g1->measured_angle(g2, &m);
        if (std::fabs(pi / 2.0 - m) > ang)
            return false;
        if (type_ == t_perpendicular)
            return true;
    } else if (type_ == t_equal_radius) {
        if (!equal_lengths(glob, g1->measured_internal_freedom(3), g2->measured_internal_freedom(3)))
            return false;
    }
    if (special_constraint(n1, n2))
        return measure_special_constraint(n1, n2) < lin;
    if (type_ != t_tangent && !a_distance())
        return true;

    const int c1 = to_alias_type(n1);
    const int c2 = to_alias_type(n2);
    KLN3_help_point hp1(glob, g1, static_cast<KLN3_alias_type>(c1));
    KLN3_help_point hp2(glob, g2, static_cast<KLN3_alias_type>(c2));
    if (type_ != t_tangent) {
        double v = 0.0;
        bool flag = type_ == t_distance ? value(&v) : true;
        if (!globals().settings().help_points_v46())
            flag = flag && use_value;
        double m = 0.0;
        KLN3_help_point* r1 = nullptr;
        KLN3_help_point* r2 = nullptr;
        if ((attributes() & 0x10u) != 0) {
            KLN3_i_partition* p = KLN3_partition_of(this);
            if (!g1->measured_effective_distance(p ? p->perpendicular_table() : nullptr, g2, &m))
                return false;
            if (!extra_imp_con_checks(n1, n2))
                return false;
        } else {
            const bool ok = measured_value(&m, g1, g2, flag, v, &r1, &r2, true, false);
            std::unique_ptr<KLN3_help_point> own1(r1);
            std::unique_ptr<KLN3_help_point> own2(r2);
            if (!ok)
                return false;
            if (r1 && r2) {
                hp1.set_value(r1);
                hp2.set_value(r2);
            }
        }
        const bool signed_ok = data->allowed_signed_distance(g1, g2, true);
        if (!signed_ok)
            m = std::fabs(m);
        if (!r1 || !r2)
            data->best_dimension_points(g1, g2, circle_root(), &hp1, &hp2, nullptr, use_value, 0.0);
        double d = desired_value(m);
        if (!signed_ok)
            d = std::fabs(d);
        return equal_lengths(glob, m, d) && satisfied_surface_orientation(&hp1, &hp2) &&
               satisfied_half_space(&hp1, &hp2, d < lin, use_value, d);
    }

    // A tangency.
    data->setup_for_jiggled_dimensions_compute(g1, g2);
    data->best_dimension_points(g1, g2, circle_root(), &hp1, &hp2, nullptr, use_value, 0.0);
    double u = (hp1.vector() - hp2.vector()).length();
    if (u >= lin && snap_line_help_point(&hp1, &hp2))
        u = (hp1.vector() - hp2.vector()).length();
    const bool r = u < lin && tangent_directions_satisfied(g1, g2, &hp1, &hp2) != 2 &&
                   tan_alignment_satisfied(false, KLN3_TAN_ALIGNMENT_FREE);
    data->tidy_jiggled_dimensions_compute();
    return r && satisfied_surface_orientation(&hp1, &hp2);
}

// ---- Adopting the measured value ----

bool KLN3_d_node::can_be_made_satisfied()
{
    if ((type_ != t_distance && type_ != t_angle) || rigid() || cf_of_variable_g())
        return false;
    KLN3_temp_apply_transforms scope(g3_of(this), KLN3_AT_ENQUIRY);
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (type_ == t_distance && n1 && n2 && n1->geometry() && n2->geometry()) {
        if ((attributes() & 0x4u) != 0)
            return n1->geometry()->parallel(n2->geometry());
        if ((attributes() & 0x8u) != 0)
            return n1->geometry()->perpendicular(n2->geometry());
    }
    return true;
}

bool KLN3_d_node::set_at_satisfied_value()
{
    KLN3_dimension_data* data = dimension_data();
    if (!data || !can_be_made_satisfied())
        return false;
    double m = 0.0;
    if (!measured_value(&m, nullptr, nullptr, false, 0.0, nullptr, nullptr, false, false))
        return false;
    data->set_use_value(m);
    const bool r = satisfied(false);
    if (!r)
        reset_satisfied_value();
    return r;
}

void KLN3_d_node::reset_satisfied_value()
{
    if (KLN3_dimension_data* data = dimension_data())
        data->reset_use_value();
}

bool KLN3_d_node::already_made_satisfied()
{
    KLN3_dimension_data* data = dimension_data();
    return data && data->already_set_use_value();
}

void KLN3_d_node::set_at_identity()
{
    if (KLN3_dimension_data* data = dimension_data())
        data->set_at_identity();
}

KLN3_compute_accuracy KLN3_d_node::worst_support(KLN3_h_node* h, KLN3_compute_accuracy acc)
{
    KLN3_h_node* far = h ? h->other() : nullptr;
    KLN3_g_node* g = far ? far->geometry_node() : nullptr;
    if (!g)
        return acc;
    const KLN3_compute_accuracy a = static_cast<KLN3_compute_accuracy>(g->compute_accuracy());
    return a < acc ? a : acc;
}

void KLN3_d_node::zero()
{
    KLN3_node::zero();
    KLN3_h_node* h1 = active();
    for (KLN3_h_node* h : {h1, h1 ? h1->other() : nullptr})
        if (h)
            h->zero();
}

bool KLN3_d_node::ladder_constraint_satisfied(KLN3_g_node* a, KLN3_g_node* b, KLN3_g_node* a_ref, KLN3_g_node* b_ref,
                                              KLN3_alias_type alias, const KLN3_transform_3d& t, bool copy_freedoms)
{
    if (!a || !b || !a->geometry() || !b->geometry())
        return false;
    auto round = [](KLN3_g_node* g) {
        return of_kind(g, {KLN3_GT_CIRCLE, KLN3_GT_CYLINDER, KLN3_GT_SPHERE, KLN3_GT_TORUS, KLN3_GT_CONE,
                           KLN3_GT_LINEAR_PATTERN, KLN3_GT_CIRCULAR_PATTERN});
    };
    if (!(round(a) && round(b)))
        copy_freedoms = false;
    if (a->type() != b->type())
        alias = KLN3_alias_intersection(
            KLN3_alias_intersection(alias, static_cast<KLN3_alias_type>(a->canonical_alias_type())),
            static_cast<KLN3_alias_type>(b->canonical_alias_type()));
    KLN3_g3_globals& glob = g3_of(this);
    const bool pattern_like = a->a_pattern_node() || b->a_pattern_node();
    const bool axial = of_kind(a, {KLN3_GT_LINE, KLN3_GT_CIRCLE, KLN3_GT_CYLINDER, KLN3_GT_CIRCULAR_PATTERN});
    if (pattern_like || axial) {
        KLN3_dir_3d d = t.rotation() * a->geometry()->direction();
        const bool ra = a_ref && a->parallel_aligned(a_ref) == 3;
        const bool rb = b_ref && b->parallel_aligned(b_ref) == 3;
        if (ra != rb)
            d = -d;
        if (!d.aligned(glob, b->geometry()->direction(), false, KLN3_current_accuracy()))
            return false;
        if (pattern_like)
            return true;
    }
    // The image is a solver-made snapshot that owns its internal geometry;
    // both go when the test is done.
    KLN3_geometry* copy = a->geometry()->make_new_copy(&t, alias);
    if (!copy)
        return false;
    if (!copy_freedoms && alias == KLN3_ALIAS_NONE) {
        const int n = b->geometry()->n_internal_dof();
        for (int i = 0; i < n; ++i)
            copy->set_internal_freedom(i, b->geometry()->internal_freedom(i));
    }
    const bool holds = copy->coincident(alias, b->geometry(), alias);
    copy->erase_internal();
    delete copy;
    return holds;
}
