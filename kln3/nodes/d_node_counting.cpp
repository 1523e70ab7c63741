// How many freedoms a dimension removes and of which kind, and whether it
// lies between geometry that is already fixed or held by one rigid set.

#include "kln3/analysis/type_class.h"
#include "kln3/nodes/d_node_end_helpers.h"
#include "kln3/analysis/types_table.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/idimension_system.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/geometry.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/bounded_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hx_node.h"
#include "kln3/nodes/node_support.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/solve/set_g_node.h"

#include <cmath>
#include <initializer_list>

using namespace KLN3_d_node_ends;

namespace {

// A resolving dependence between the directions of its two ends.
bool resolving_directions_only(KLN3_d_node* d)
{
    KLN3_h_node* h1 = d->active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    return d->type() == 124 && h2 && h1->applies_to() == 1 && h2->applies_to() == 1;
}

constexpr int t_distance = 0;
constexpr int t_angle = 1;
constexpr int t_concentric = 2;
constexpr int t_parallel = 4;
constexpr int t_perpendicular = 5;
constexpr int t_coincident = 6;
constexpr int t_tangent = 7;
constexpr int t_dependence = 15;
constexpr int t_equal_parameter = 17;
constexpr int t_equal_direction = 19;
constexpr int t_curve_length = 25;
constexpr int t_symmetric = 50;
constexpr int t_coincident_around_spine = 52;
constexpr int t_coincident_with_spine = 53;
constexpr int t_surface_normal = 61;

bool fixed_not_dragged(KLN3_basic_g_node* b)
{
    return b && b->fixed_type(false) > 2 && b->fixed_not_dragged();
}

bool directed_kind(KLN3_g_node* g)
{
    return of_kind(g, {KLN3_GT_LINE, KLN3_GT_CIRCLE, KLN3_GT_PLANE, KLN3_GT_CYLINDER, KLN3_GT_SWEEP_SURFACE,
                       KLN3_GT_SWEEP_SPLINE_SURFACE, KLN3_GT_ELLIPSE, KLN3_GT_TORUS, KLN3_GT_CONE,
                       KLN3_GT_SPIN_SURFACE, KLN3_GT_LINEAR_PATTERN, KLN3_GT_CIRCULAR_PATTERN});
}

} // namespace

bool KLN3_g_node::lines_coplanar_or_intersecting(KLN3_g_node* other)
{
    KLN3_type_class* mine = line_class();
    if (!mine || !other)
        return false;
    if (coplanar(KLN3_ALIAS_CENTRE, other, KLN3_ALIAS_CENTRE, false))
        return true;
    KLN3_type_class* theirs = other->line_class();
    return theirs && mine->coincident(theirs, false, nullptr);
}

// ---- Constraint counts ----

int KLN3_d_node::n_constraints()
{
    if (n_constraints_ < 0)
        set_n_constraints();
    return n_constraints_;
}

void KLN3_d_node::set_n_constraints()
{
    KLN3_dimension_data* data = dimension_data();
    if (!data) {
        n_constraints_ = 0;
        return;
    }
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    switch (type_) {
    case t_equal_parameter:
    case 110:
    case 111:
        n_constraints_ = 1;
        return;
    case 107:
    case 108:
        n_constraints_ = 3;
        return;
    case 109:
        n_constraints_ = 2;
        return;
    default:
        n_constraints_ = data->n_constraints(n1 ? n1->geometry() : nullptr, n2 ? n2->geometry() : nullptr);
        break;
    }
    // Axes that meet lower the count when the circle table says so.
    if (!n1 || !n2)
        return;
    KLN3_i_partition* p = KLN3_partition_of(this);
    KLN3_types_tables* tables = p ? p->current_types_tables() : nullptr;
    KLN3_types_table* circles = tables ? tables->table_of(195) : nullptr;
    if (!circles || circles->status() != 1)
        return;
    const int c1 = active()->applies_to();
    const int c2 = active()->other()->applies_to();
    const bool meet = n1->lines_coplanar_or_intersecting(n2);
    if (a_distance() && c1 == 329 && c2 == 329 && meet) {
        if (!(n1->equal_half_angle(n2) && n1->same_direction_class(n2)))
            n_constraints_ = 2;
    } else if (a_distance() && ((c1 == 329 && (c2 == 65 || c2 == 67)) || (c2 == 329 && (c1 == 65 || c1 == 67))) &&
               meet) {
        n_constraints_ = 2;
    } else if (type_ == t_tangent && c1 == 195 && c2 == 195 && !n1->same_direction_class(n2) && meet) {
        n_constraints_ = 2;
    }
}

int KLN3_d_node::n_angular_constraints()
{
    if (!dimension_data())
        return n_constraints() - n_positional_constraints();
    const int c = n_constraints_ < 0 ? n_constraints() : n_constraints_;
    switch (type_) {
    case t_distance:
    case t_coincident:
    case t_tangent: {
        const int x = cone_partner_kind();
        if (x == KLN3_GT_LINE || x == KLN3_GT_CYLINDER || x == KLN3_GT_CONE)
            return c > 1 ? 1 : 0;
        if (x == KLN3_GT_PLANE)
            return n_constraints() == 2 ? 1 : 0;
        return 0;
    }
    case t_angle:
    case t_perpendicular:
    case 127:
        return 1;
    case t_parallel:
        return 2;
    case t_dependence: {
        KLN3_g_node* n2 = goth();
        return n2 && directed_kind(n2) ? 1 : 0;
    }
    case t_equal_direction:
        return c;
    case t_symmetric:
    case 125: {
        KLN3_g_node* o1 = original_node(active());
        return o1 && o1->geometry() ? o1->geometry()->n_angular_dofs(KLN3_ALIAS_NONE) : 0;
    }
    default:
        return 0;
    }
}

int KLN3_d_node::n_positional_constraints()
{
    if (!dimension_data())
        return purely_angular() ? 0 : n_constraints();
    const int c = n_constraints_ < 0 ? n_constraints() : n_constraints_;
    switch (type_) {
    case t_distance:
    case t_coincident:
    case t_tangent: {
        const int x = cone_partner_kind();
        if (x == KLN3_GT_LINE || x == KLN3_GT_CYLINDER || x == KLN3_GT_CONE)
            return c > 1 ? c - 1 : c;
        if (x == KLN3_GT_PLANE)
            return 1;
        return c;
    }
    case t_concentric:
    case t_equal_parameter:
    case t_curve_length:
    case t_coincident_with_spine:
    case 100:
    case 101:
    case 102:
    case 105:
    case 106:
        return c;
    case t_dependence:
        return 1;
    case t_symmetric:
    case 125: {
        KLN3_g_node* o1 = original_node(active());
        return o1 && o1->geometry() ? o1->geometry()->n_positional_dofs(KLN3_ALIAS_NONE) : 0;
    }
    case t_coincident_around_spine:
    case 115:
        return 3;
    case t_surface_normal:
        return n_constraints();
    default:
        return 0;
    }
}

// The kind the other end is dimensioned to when one end is dimensioned to
// a cone (the first end tested first); -1 without a cone end.
int KLN3_d_node::cone_partner_kind()
{
    KLN3_h_node* h1 = active();
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h1 ? h1->other() : nullptr);
    if (!o1 || !o2)
        return -1;
    if (dimensioned_to(o1) == KLN3_GT_CONE)
        return dimensioned_to(o2);
    if (dimensioned_to(o2) == KLN3_GT_CONE)
        return dimensioned_to(o1);
    return -1;
}

int KLN3_d_node::n_centre_constraints(KLN3_g_node* g)
{
    const int n = n_positional_constraints();
    if (n == 0 || !g || !g->geometry())
        return 0;
    return g->geometry()->alias_type(KLN3_ALIAS_CENTRE) == dimensioned_to(g) ? n : 0;
}

int KLN3_d_node::n_planar_constraints(KLN3_g_node* g)
{
    return n_positional_constraints() != 0 && dimensioned_to(g) == KLN3_GT_PLANE ? 1 : 0;
}

bool KLN3_d_node::includes_angular()
{
    if (!dimension_data())
        return type() == t_angle || type() == t_parallel || type() == t_perpendicular;
    if (type_ == t_dependence)
        return true;
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (type_ == 124)
        return h2 && (h1->applies_to() & 1) != 0 && (h2->applies_to() & 1) != 0;
    if (type_ == t_equal_direction && n_constraints() == 0)
        return n_pnode_constraints() > 0;
    return n_angular_constraints() > 0;
}

bool KLN3_d_node::includes_positional()
{
    if (!dimension_data())
        return true;
    if (type_ == t_dependence)
        return true;
    if (resolving_directions_only(this))
        return false;
    return n_positional_constraints() > 0;
}

bool KLN3_d_node::purely_angular()
{
    if (!dimension_data())
        return angular_ >= 0 ? angular_ == 1 : type_ == t_angle || type_ == t_parallel || type_ == t_perpendicular;
    if (type_ == t_dependence)
        return false;
    if (type_ == 124)
        return resolving_directions_only(this);
    return n_angular_constraints() == n_constraints();
}

bool KLN3_d_node::purely_positional()
{
    if (!dimension_data())
        return positional_;
    if (type_ == t_dependence)
        return false;
    if (resolving_directions_only(this))
        return false;
    return n_positional_constraints() == n_constraints();
}

bool KLN3_d_node::translation_invariant(const KLN3_vec_3d& t)
{
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (type_ == t_dependence || (!directed_kind(n1) && !directed_kind(n2)))
        return false;
    if (purely_angular())
        return true;
    if (!includes_positional())
        return false;
    auto& g3 = static_cast<KLN3_g3_globals&>(globals());
    const double acc = g3.g3_unshared() ? g3.g3_unshared()->linear_accuracy : globals().resabs();
    for (KLN3_g_node* n : {n1, n2})
        if (of_kind(n, {KLN3_GT_PLANE}))
            return std::fabs(n->geometry()->direction().vec_3d() % t) < acc;
    for (KLN3_g_node* n : {n1, n2})
        if (of_kind(n, {KLN3_GT_LINE, KLN3_GT_CYLINDER}))
            return (n->geometry()->direction().vec_3d() * t).length() < acc;
    return false;
}

bool KLN3_d_node::directional_component()
{
    // The spline constraint kinds carry their required vectors; until they
    // exist only the first-derivative kinds have a direction.
    if (!spline_constraint())
        return false;
    return type_ == 107 || type_ == 109;
}

// ---- Rigidity relations ----

bool KLN3_d_node::between_fixed()
{
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (!h2)
        return false;
    const bool ends = fixed_not_dragged(h1->basic_gnode()) && fixed_not_dragged(h2->basic_gnode());
    if (directed_distance(nullptr, nullptr) == KLN3_PARALLEL_TO_GEOM) {
        KLN3_dir_3d d;
        KLN3_g_node* g = nullptr;
        directed_distance(&d, &g);
        return ends && fixed_not_dragged(g);
    }
    return ends;
}

bool KLN3_d_node::between_fixed(bool strict)
{
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (h3_node() && h3_node()->geometry_node() && h3_node()->geometry_node()->fixed_type(false) < 3)
        return false;
    if (!n1 || !n2 || n1->fixed_type(false) == 8 || n2->fixed_type(false) == 8)
        return false;
    if (strict)
        return fixed_not_dragged(n1) && fixed_not_dragged(n2);
    return n1->fixed_type(false) > 2 && n2->fixed_type(false) > 2;
}

bool KLN3_d_node::between_rigid()
{
    return between_fixed() || inside_set(false) != nullptr;
}

bool KLN3_d_node::between_eff_fixed()
{
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    return n2 && ((n1 && n1->fixed_type(false) == 6) || n2->fixed_type(false) == 6);
}

bool KLN3_d_node::from_between_fixed()
{
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (!h2 || !original_node(h2) || !h1->geometry_node() || !h2->geometry_node())
        return false;
    return fixed_not_dragged(h1->geometry_node()->original()) && fixed_not_dragged(h2->geometry_node()->original());
}

bool KLN3_d_node::original_ends_between_not_free()
{
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (h3_node() && h3_node()->geometry_node() && h3_node()->geometry_node()->fixed_type(false) < 3)
        return false;
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h2);
    if (!h2 || !h2->geometry_node() || !o1 || !o2)
        return false;
    const int f1 = o1->fixed_type(false);
    const int f2 = o2->fixed_type(false);
    return f1 > 2 && f2 > 2 && f1 != 8 && f2 != 8;
}

bool KLN3_d_node::other_ends_fixed(int end)
{
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    KLN3_basic_g_node* e1 = h1 ? h1->basic_gnode() : nullptr;
    KLN3_basic_g_node* e2 = h2 ? h2->basic_gnode() : nullptr;
    KLN3_basic_g_node* e3 = h3_node() ? h3_node()->basic_gnode() : nullptr;
    bool ok = true;
    if (end != 1)
        ok = ok && fixed_not_dragged(e1);
    if (end != 2)
        ok = ok && fixed_not_dragged(e2);
    if (end != 3 && e3)
        ok = ok && fixed_not_dragged(e3);
    if (ok && end != 3 && directed_distance(nullptr, nullptr) == KLN3_PARALLEL_TO_GEOM) {
        KLN3_dir_3d d;
        KLN3_g_node* g = nullptr;
        directed_distance(&d, &g);
        ok = fixed_not_dragged(g);
    }
    return ok;
}

bool KLN3_d_node::was_between_fixed()
{
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (!h2 || !h2->geometry_node())
        return false;
    if (h3_node() && h3_node()->geometry_node() && h3_node()->geometry_node()->fixed_type(false) < 3)
        return false;
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h2);
    return o1 && o2 && o1->fixed_status() == 7 && o2->fixed_status() == 7 && o1->fixed_type(false) != 8 &&
           o2->fixed_type(false) != 8;
}

bool KLN3_d_node::was_between_rigid(bool by_status)
{
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h2);
    if (!gact() || !goth() || !o1 || !o2 || o1->fixed_type(false) == 8 || o2->fixed_type(false) == 8)
        return false;
    KLN3_set_g_node* s1 = o1->original_application_set();
    KLN3_set_g_node* s2 = o2->original_application_set();
    const bool one_set = s1 && s1 == s2;
    if (by_status) {
        auto fixed = [](KLN3_g_node* o, KLN3_set_g_node* s) {
            return o->fixed_status() == 7 || (s && s->fixed_status() == 7);
        };
        return one_set || (fixed(o1, s1) && fixed(o2, s2));
    }
    return (fixed_not_dragged(o1) && fixed_not_dragged(o2)) || one_set;
}

bool KLN3_d_node::still_between_rigid(bool strict)
{
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!n2 || !n1 || n1->fixed_type(false) == 8 || n2->fixed_type(false) == 8)
        return false;
    return between_fixed(strict) || still_inside_set() != nullptr;
}

bool KLN3_d_node::superset_was_between_rigid()
{
    KLN3_h_node* h1 = active();
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h1 ? h1->other() : nullptr);
    if (!o1 || !o2 || o1->fixed_type(false) == 8 || o2->fixed_type(false) == 8)
        return false;
    return (fixed_not_dragged(o1) && fixed_not_dragged(o2)) || (o1->set() && o1->set() == o2->set());
}

KLN3_set_g_node* KLN3_d_node::inside_set(bool flag)
{
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!n1 || !n2 || hes_node())
        return nullptr;
    KLN3_g_node* third = nullptr;
    if (h3_node()) {
        third = h3_node()->geometry_node();
        if (!third)
            return nullptr;
    }
    const KLN3_directed_type dt = directed_distance(nullptr, nullptr);
    if (dt == KLN3_FIXED_DIRECTION)
        return nullptr;
    KLN3_set_g_node* s = n1->set(flag);
    if (dt == KLN3_PARALLEL_TO_GEOM) {
        KLN3_dir_3d d;
        KLN3_g_node* g = nullptr;
        directed_distance(&d, &g);
        return g && s && s == n2->set(flag) && s == g->set(flag) ? s : nullptr;
    }
    if (s != n2->set(flag))
        return nullptr;
    if (third && third->set(flag) != s)
        return nullptr;
    return s;
}

KLN3_set_g_node* KLN3_d_node::still_inside_set()
{
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!n1 || !n2 || !n1->still_in_set() || !n2->still_in_set())
        return nullptr;
    KLN3_g_node* third = nullptr;
    if (h3_node()) {
        third = h3_node()->geometry_node();
        if (!third)
            return nullptr;
    }
    const KLN3_directed_type dt = directed_distance(nullptr, nullptr);
    if (dt == KLN3_FIXED_DIRECTION)
        return nullptr;
    KLN3_set_g_node* s = n1->set();
    if (dt == KLN3_PARALLEL_TO_GEOM) {
        KLN3_dir_3d d;
        KLN3_g_node* g = nullptr;
        directed_distance(&d, &g);
        return g && g->still_in_set() && s == n2->set() && s == g->set() ? s : nullptr;
    }
    if (s != n2->set() || (third && third->set() != s))
        return nullptr;
    return s;
}

KLN3_set_g_node* KLN3_d_node::was_inside_set()
{
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (!h2 || !h2->geometry_node() || renormalised())
        return nullptr;
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h2);
    if (!o1 || !o2)
        return nullptr;
    const KLN3_directed_type dt = directed_distance(nullptr, nullptr);
    if (dt == KLN3_FIXED_DIRECTION)
        return nullptr;
    KLN3_set_g_node* s = o1->set();
    if (!s || s != o2->set())
        return nullptr;
    if (dt == KLN3_PARALLEL_TO_GEOM) {
        KLN3_dir_3d d;
        KLN3_g_node* g = nullptr;
        directed_distance(&d, &g);
        return g && g->set() == s ? s : nullptr;
    }
    return s;
}

bool KLN3_d_node::ignorable(bool flag)
{
    if (cf_of_variable_g() || (between_rigid() && valid_info_coi()))
        return false;
    if (inside_set(flag))
        return true;
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    KLN3_g_node* n1 = gact();
    if (!h2 || !n1 || n1->fixed_type(false) != 7 || n1->preference_fixed())
        return false;
    KLN3_basic_g_node* b2 = h2->basic_gnode();
    if (!b2 || b2->fixed_type(false) != 7)
        return false;
    if (KLN3_g_node* n2 = h2->geometry_node())
        if (n2->preference_fixed())
            return false;
    if (!h3_node())
        return true;
    KLN3_basic_g_node* b3 = h3_node()->basic_gnode();
    if (!b3)
        return true;
    KLN3_idimension_system* sys = globals().idimension_system();
    const bool perps_implied = sys && sys->imply_planar_angle_perpendiculars();
    if (angle_axis() && !perps_implied && !planar_angle_with_axis())
        return true;
    return b3->fixed_type(false) == 7 && (!b3->gnode() || !b3->gnode()->preference_fixed());
}

bool KLN3_d_node::info_coi()
{
    return between_rigid() && valid_info_coi();
}

bool KLN3_d_node::rigid()
{
    if (rigid_stored_)
        return rigid_;
    if (constraint())
        return true;
    if (cf_of_variable_g()) {
        KLN3_variable_g_node* v = variable_g();
        return v && v->fixed_type(false) > 2;
    }
    if (type_ == t_dependence)
        return false;
    KLN3_dimension_data* data = dimension_data();
    // A kind made without data that stored no answer is not rigid.
    if (!data)
        return false;
    if (!ignore())
        return data->dimension_rigid() == KLN3_DIMENSION_RIGID;
    return true;
}

bool KLN3_d_node::possible_occ_bond()
{
    return fixed_value(nullptr);
}

bool KLN3_d_node::all_ends_external()
{
    KLN3_h_node* h1 = active();
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h1 ? h1->other() : nullptr);
    if (!o1 || o1->system())
        return false;
    if (type_ != t_dependence && (!o2 || o2->system()))
        return false;
    return true;
}

bool KLN3_d_node::one_end_external()
{
    KLN3_h_node* h1 = active();
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h1 ? h1->other() : nullptr);
    return !((!o1 || o1->system()) && (!o2 || o2->system()));
}

bool KLN3_d_node::should_be_split()
{
    if (still_inside_set())
        return false;
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!angle_axis() || !n1 || !n2 || !n1->still_in_set() || !n2->still_in_set())
        return true;
    return !(n1->set() && n1->set() == n2->set());
}

// ---- Settling a dimension between rigidly known geometry ----

namespace {

KLN3_g_node* fixed_member_of(KLN3_type_class* c)
{
    KLN3_basic_g_node* m = c ? c->determine_fixed_member(false) : nullptr;
    return m ? m->gnode() : nullptr;
}

bool ordinary_kind(KLN3_g_node* g)
{
    return of_kind(g, {KLN3_GT_POINT, KLN3_GT_LINE, KLN3_GT_CIRCLE, KLN3_GT_PLANE, KLN3_GT_CYLINDER, KLN3_GT_SPHERE,
                       KLN3_GT_SWEEP_SURFACE, KLN3_GT_PARAMETRIC_CURVE, KLN3_GT_ELLIPSE, KLN3_GT_SPLINE_CURVE,
                       KLN3_GT_PARAMETRIC_SURFACE, KLN3_GT_TORUS, KLN3_GT_CONE, KLN3_GT_SPIN_SURFACE,
                       KLN3_GT_SPLINE_SURFACE, KLN3_GT_LINEAR_PATTERN, KLN3_GT_CIRCULAR_PATTERN});
}

// The transforms of the nodes moved for a trial, put back when the trial
// ends.
class saved_transforms {
public:
    void save(KLN3_g_node* g)
    {
        if (g && n_ < 3 && g->save_transform())
            nodes_[n_++] = g;
    }
    ~saved_transforms()
    {
        while (n_ > 0)
            nodes_[--n_]->restore_transform();
    }

private:
    KLN3_g_node* nodes_[3] = {};
    int n_ = 0;
};

constexpr KLN3_node_status status_between_fixed = 0;
constexpr KLN3_node_status status_not_resolvable = 3;
constexpr KLN3_node_status status_solved = 16;
// The component of a direction.
constexpr int direction_component = 1;

} // namespace

void KLN3_d_node::sack_between_rigid(KLN3_between_fixed_mode mode)
{
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (!h2 || !ordinary_kind(h2->geometry_node()) || status() == status_not_resolvable || (rope() && !rnv_d_node()))
        return;
    if (mode == KLN3_BETWEEN_FIXED_TEST && !active_active())
        return;
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h2);
    if (!o1 || !o2)
        return;
    KLN3_g_node* a = angle_axis();
    const int c1 = h1->original_applies_to();
    const int c2 = h2->original_applies_to();
    KLN3_type_class* T1 = o1->type_class(c1);
    KLN3_type_class* T2 = o2->type_class(c2);
    KLN3_type_class* Ta = a ? a->direction_class() : nullptr;
    if (!T1 || !T2 || T1->includes_contradiction() || T2->includes_contradiction() ||
        (Ta && Ta->includes_contradiction()))
        return;
    KLN3_g_node* F1 = fixed_member_of(T1);
    KLN3_g_node* F2 = fixed_member_of(T2);
    KLN3_g_node* Fa = fixed_member_of(Ta);

    // The positions the ends would take if they were solved from known
    // geometry.
    KLN3_g_node* t1 = nullptr;
    KLN3_g_node* t2 = nullptr;
    KLN3_g_node* ta = nullptr;
    bool fixed_settlement = false;
    if (F1 && F2 && (!a || Fa)) {
        if (fixed_not_dragged(o1) && fixed_not_dragged(o2) && (!a || fixed_not_dragged(a))) {
            if ((type_ == t_dependence || type_ == 124) && active_active()) {
                if (mode != KLN3_BETWEEN_FIXED_TEST) {
                    make_redundant();
                    set_status(status_between_fixed);
                }
                return;
            }
            t1 = o1;
            t2 = o2;
            ta = a;
        } else {
            if (equivalence_constraining() != 0)
                return;
            t1 = F1;
            t2 = F2;
            ta = Fa;
        }
        if (type_ != t_dependence && !fixed_value(nullptr))
            return;
        fixed_settlement = true;
    } else {
        if (!fixed_value(nullptr) || equivalence_constraining() != 0)
            return;
        if (T1 == T2) {
            t1 = t2 = T1->simplest_node(0);
        } else {
            KLN3_set_g_node* s = o1->set();
            if (s && s == o2->set() && (!a || a->set() == s))
                return;
            if (mode != KLN3_BETWEEN_FIXED_FROM_CLASSES)
                return;
            // Targets in a rigid set that holds both classes; the settlements
            // through the classes without their radius-like freedoms are not
            // taken here.
            KLN3_set_g_node* common = T1->common_set(T2, nullptr);
            if (!common || type_ == t_perpendicular)
                return;
            t1 = common->equivalent_in_set(o1, c1);
            t2 = common->equivalent_in_set(o2, c2);
        }
        ta = Fa;
    }
    if (!t1 || !t2 || (a && !ta))
        return;

    // The trial: move the ends onto their targets, test, put them back.
    KLN3_temp_break_node_rigidity unlocked(o1, o2, a);
    saved_transforms saved;
    if (a && a != o1 && a != o2)
        saved.save(a);
    saved.save(o1);
    saved.save(o2);
    bool free_sense = !alignable() || o1->parallel_aligned(o2) == 0;
    if (type_ == t_distance && (c1 == 129 || c2 == 129))
        free_sense = false;
    bool moved = true;
    if (o1 != t1 || o2 != t2) {
        moved = o1->transform_to_coincide(t1, KLN3_g_component(c1), free_sense) &&
                o2->transform_to_coincide(t2, KLN3_g_component(c2), free_sense);
        if (moved && a && a != ta)
            moved = a->transform_to_coincide(ta, KLN3_g_component(direction_component), a->parallel_aligned(ta) == 0);
    }
    if (!moved)
        return;

    if (satisfied(false)) {
        const KLN3_node_status settled = fixed_settlement ? status_between_fixed : status_solved;
        if (mode == KLN3_BETWEEN_FIXED_SETTLE) {
            if (active_active()) {
                make_redundant();
                set_status(settled);
            }
        } else if (mode != KLN3_BETWEEN_FIXED_TEST) {
            if (!fixed_settlement || (o1->fixed_type(false) > 2 && o2->fixed_type(false) > 2)) {
                if (active_active()) {
                    make_redundant();
                    set_status(settled);
                }
            } else {
                prune(status_solved, true);
            }
        }
    } else if (mode != KLN3_BETWEEN_FIXED_NO_OVER_DEFINED && (!a || a->parallel_aligned(Fa) != 0)) {
        // Over-defined: contradicts the known geometry.
        set_status(status_not_resolvable);
        o1->set_not_resolvable(status_not_resolvable);
        o2->set_not_resolvable(status_not_resolvable);
    }
}
