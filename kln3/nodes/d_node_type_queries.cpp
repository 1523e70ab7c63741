// What kind of relation a dimension node is: logical constraint or valued
// dimension, which component of an end it is measured to, which
// coincidences it makes, how it excites the type classes of its ends; and
// the small free tests that live with the dimension node.

#include "kln3/analysis/equal_size.h"
#include "kln3/analysis/type_class.h"
#include "kln3/base/flag.h"
#include "kln3/geometry/geometry.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/solve/set_g_node.h"

namespace {

// Geometry types of the ends.
constexpr int point_type = 0;
constexpr int line_type = 1;
constexpr int circle_type = 2;
constexpr int plane_type = 4;
constexpr int cylinder_type = 5;
constexpr int sphere_type = 6;
constexpr int torus_type = 7;
constexpr int cone_type = 8;
constexpr int pcurve_type = 9;
constexpr int spline_type = 10;
constexpr int sweep_type = 12;
constexpr int spin_type = 13;
constexpr int psurface_type = 14;

// Circle, torus, cone and spin surface.
constexpr KLN3_geometry_type_bp circle_like = 0xe004u;

// An end's component bits, shifted down: 0 centre, 1 plane, 2 whole, 4
// reduced.
constexpr unsigned centre_bits = 0u;
constexpr unsigned plane_bits = 1u;
constexpr unsigned whole_bits = 2u;

int type_of(const KLN3_g_node* g)
{
    return g ? static_cast<int>(g->type()) : -1;
}

bool is_circle_like(const KLN3_g_node* g)
{
    return g && (g->type_bp() & circle_like) != 0;
}

// The logical constraint types.
bool constraint_type(int t)
{
    switch (t) {
    case 2: case 4: case 5: case 6: case 7: case 12: case 14: case 16: case 17: case 19: case 20: case 21:
    case 22: case 50: case 52: case 53: case 57: case 59: case 61: case 62: case 100: case 101: case 103:
    case 104: case 113: case 114: case 115: case 120: case 121: case 122: case 123: case 125: case 127:
    case 129: case 130: case 131: case 132:
        return true;
    default:
        return false;
    }
}

// The two ends' geometry types are a and b in either order.
bool pair_is(int t1, int t2, int a, int b)
{
    return (t1 == a && t2 == b) || (t1 == b && t2 == a);
}

} // namespace

// --- Ends and their components -------------------------------------------

namespace {

// The end of d that g belongs to: 0 the first, 1 the second, -1 none.
int end_of(KLN3_d_node* d, KLN3_g_node* g)
{
    KLN3_h_node* first = d->active();
    KLN3_h_node* second = first ? first->other() : nullptr;
    if (!g || !first || !second)
        return -1;
    if (first->geometry_node() == g)
        return 0;
    if (second->geometry_node() == g)
        return 1;
    if (first->original_geometry_node() == g)
        return 0;
    if (second->original_geometry_node() == g)
        return 1;
    return -1;
}

unsigned end_bits(KLN3_d_node* d, int end)
{
    const unsigned a = d->attributes();
    return end == 0 ? (a & 0x70000u) >> 16 : (a & 0x700000u) >> 20;
}

// The alias an end's bits stand for; other combinations are the whole.
KLN3_alias_type alias_of_bits(unsigned bits)
{
    switch (bits) {
    case centre_bits: return KLN3_ALIAS_CENTRE;
    case plane_bits: return KLN3_ALIAS_PLANE;
    case 4u: return KLN3_ALIAS_RIGID;
    default: return KLN3_ALIAS_NONE;
    }
}

} // namespace

bool KLN3_d_node::to_centre(KLN3_g_node* g)
{
    int end = end_of(this, g);
    if (end < 0 && g) {
        KLN3_g_node* g1 = gact();
        KLN3_g_node* g2 = goth();
        if (g1 && g1->true_identical(g))
            end = 0;
        else if (g2 && g2->true_identical(g))
            end = 1;
        else if (g1 && g1->same_centre(g))
            end = 0;
        else if (g2 && g2->same_centre(g))
            end = 1;
    }
    if (end < 0)
        return false;
    const unsigned bits = end_bits(this, end);
    return bits == centre_bits || (bits == plane_bits && type_of(g) == plane_type);
}

bool KLN3_d_node::to_exterior(KLN3_g_node* g)
{
    const int end = end_of(this, g);
    return end >= 0 && end_bits(this, end) == whole_bits;
}

bool KLN3_d_node::to_plane(KLN3_g_node* g)
{
    if (!g || !g->has_a_plane(false))
        return false;
    const int end = end_of(this, g);
    return end >= 0 && end_bits(this, end) == plane_bits;
}

// --- Kind predicates ----------------------------------------------------------

bool KLN3_d_node::constraint()
{
    // A kind may declare itself a constraint whatever its type.
    return constraint_ || (!minimum() && !rnv_minimum() && constraint_type(type_));
}

bool KLN3_d_node::reflexive()
{
    return constraint() && type_ != 5;
}

bool KLN3_d_node::a_dependence_to_interp_var_gnode()
{
    KLN3_h_node* second = active() ? active()->other() : nullptr;
    KLN3_basic_g_node* b = second ? second->basic_gnode() : nullptr;
    return type_ == 15 && b && b->interp_var_gnode() != nullptr;
}

bool KLN3_d_node::coincident_or_concentric()
{
    return type_ == 2 || type_ == 6 || type_ == 52 || implied_coincident_around_spine(true);
}

bool KLN3_d_node::incidence()
{
    return coincident() || concentric() || type_ == 52 || type_ == 53 || implied_coincident_around_spine(true);
}

bool KLN3_d_node::circle_circle_coi()
{
    return type_ == 6 && type_of(gact()) == circle_type && type_of(goth()) == circle_type;
}

bool KLN3_d_node::equivalent_circle_circle_coi()
{
    return type_ == 6 && is_circle_like(gact()) && is_circle_like(goth());
}

bool KLN3_d_node::in_parallel_with_equivalent_circle_circle_coi()
{
    if (equivalent_circle_circle_coi())
        return false;
    KLN3_g_node* g1 = gact();
    KLN3_g_node* g2 = goth();
    if (!is_circle_like(g1) || !is_circle_like(g2))
        return false;
    KLN3_node_list* list = g1->h_list();
    int left = g1->n_active();
    for (KLN3_node_iter it(list); it.cur() && left > 0; it.next(), --left) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        KLN3_h_node* other = h->other();
        if (other && other->geometry_node() == g2 && h->dimension_node() && h->dimension_node()->coincident())
            return true;
    }
    return false;
}

bool KLN3_d_node::cone_cone_coincident()
{
    return (attributes() & 0x1u) != 0 && !minimum() && type_of(gact()) == cone_type;
}

bool KLN3_d_node::effective_coi()
{
    if (type_ != 6)
        return false;
    const int t1 = type_of(gact());
    const int t2 = type_of(goth());
    return pair_is(t1, t2, line_type, sphere_type) || pair_is(t1, t2, line_type, circle_type) ||
           pair_is(t1, t2, plane_type, cylinder_type) || pair_is(t1, t2, plane_type, sphere_type) ||
           pair_is(t1, t2, cylinder_type, sphere_type);
}

bool KLN3_d_node::planar_coincident()
{
    KLN3_h_node* first = active();
    KLN3_h_node* second = first ? first->other() : nullptr;
    if (!second || !coincident() || type_of(gact()) == plane_type || type_of(goth()) == plane_type)
        return false;
    return first->applies_to() == 129 && second->applies_to() == 129;
}

bool KLN3_d_node::coplanar()
{
    if (type_ == 101)
        return true;
    KLN3_g_node* g1 = gact();
    KLN3_g_node* g2 = goth();
    return type_ == 100 && g1 && g2 && dimensioned_to(g1) == line_type && dimensioned_to(g2) == line_type;
}

bool KLN3_d_node::same_radius()
{
    KLN3_g_node* g1 = gact();
    KLN3_g_node* g2 = goth();
    if (type_ != 6 || !g1 || !g2 || !g1->radial() || !g2->radial())
        return false;
    return !pair_is(type_of(g1), type_of(g2), circle_type, sphere_type);
}

bool KLN3_d_node::offset_centre()
{
    KLN3_g_node* g1 = gact();
    KLN3_g_node* g2 = goth();
    return type_ == 102 && g1 && g2 && g1->same_centre_type(g2);
}

bool KLN3_d_node::distanced()
{
    KLN3_h_node* first = active();
    KLN3_h_node* second = first ? first->other() : nullptr;
    if (!second || (first->applies_to() & 0x80) == 0 || (second->applies_to() & 0x80) == 0)
        return false;
    return ((attributes() & 0x1u) != 0 && !minimum()) || (a_distance() && rigid()) ||
           (type_ == 4 && inside_set(false) != nullptr);
}

bool KLN3_d_node::distanced_for_ylt()
{
    if (type_of(gact()) != plane_type || type_of(goth()) != plane_type)
        return false;
    return ((attributes() & 0x1u) != 0 && !minimum()) || a_distance();
}

bool KLN3_d_node::can_be_chain_distance()
{
    if (!globals().settings().point_order_on_curve() || (type_ != 0 && type_ != 7))
        return false;
    KLN3_h_node* first = active();
    KLN3_h_node* second = first ? first->other() : nullptr;
    if (!second)
        return false;
    const auto chainable = [](int code) {
        return code == 32 || code == 34 || code == 65 || code == 67 || code == 195;
    };
    return chainable(first->applies_to()) && chainable(second->applies_to());
}

bool KLN3_d_node::moved_curved_end_coi_or_tan()
{
    if (type_ != 0 && type_ != 6 && type_ != 7)
        return false;
    KLN3_h_node* ends[2] = {active(), active() ? active()->other() : nullptr};
    if (!ends[1])
        return false;
    const auto orig = [](KLN3_g_node* g) { return g ? g->original() : nullptr; };
    bool moved[2];
    bool any = false;
    for (int i = 0; i < 2; ++i) {
        KLN3_g_node* now = orig(ends[i]->geometry_node());
        KLN3_g_node* was = orig(ends[i]->original_geometry_node());
        moved[i] = now != was;
        if (!(now && was && now->true_identical(was)))
            any = true;
    }
    if (!any)
        return false;
    const auto curved_type = [](int t) { return t == cylinder_type || t == sphere_type || t == circle_type; };
    for (int i = 0; i < 2; ++i) {
        if (!moved[i])
            continue;
        KLN3_g_node* g = ends[i]->geometry_node();
        KLN3_geometry* geometry = g ? g->geometry() : nullptr;
        bool curved = geometry && curved_type(static_cast<int>(geometry->alias_type(alias_of_bits(end_bits(this, i)))));
        if (!curved) {
            const int code = ends[i]->original_applies_to();
            curved = code == 67 || code == 34 || code == 195;
        }
        if (curved)
            return true;
    }
    return false;
}

bool KLN3_d_node::am_i(KLN3_bond_type kind)
{
    const bool whole_identity = (attributes() & 0x1u) != 0 && !minimum();
    const bool same_centre_bond = (attributes() & 0x2u) != 0 && !minimum();
    switch (static_cast<int>(kind)) {
    case 0: case 5: case 6: case 7: case 8: return whole_identity;
    case 1: return same_centre_bond;
    case 2: return type_ == 4;
    case 3: {
        KLN3_g_node* g1 = gact();
        if (same_centre_bond && g1 && (g1->type_bp() & 0x3bu) != 0)
            return true;
        return whole_identity;
    }
    case 4: return whole_identity || type_ == 53;
    default: return false;
    }
}

// --- Comparisons ----------------------------------------------------------------

bool KLN3_d_node::same_type(const KLN3_d_node* other)
{
    auto* o = const_cast<KLN3_d_node*>(other);
    if (!o)
        return false;
    if ((coincident() && o->coincident()) || (concentric() && o->concentric()) || (coplanar() && o->coplanar()))
        return true;
    return type_ == o->type_;
}

bool KLN3_d_node::same_type(int t)
{
    if ((t == 6 && coincident()) || (t == 2 && concentric()) || (t == 101 && coplanar()))
        return true;
    return t == type_;
}

bool KLN3_d_node::equivalent_to_type(int t)
{
    if (same_type(t))
        return true;
    return (type_ == 7 && (t == 100 || t == 0)) || (type_ == 0 && t == 7);
}

bool KLN3_d_node::special_constraint(KLN3_g_node* a, KLN3_g_node* b)
{
    if (type_ == 125 || type_ == 52 || type_ == 53 || implied_coincident_around_spine(true))
        return true;
    if (!coincident() || !a || !b)
        return false;
    const int tb = type_of(b);
    switch (type_of(a)) {
    case line_type: return tb == cone_type;
    case circle_type:
        return tb == plane_type || tb == sphere_type || tb == torus_type || tb == cone_type || tb == spin_type;
    case plane_type:
    case sphere_type:
    case torus_type:
    case spin_type: return tb == circle_type;
    case cone_type: return tb == line_type || tb == circle_type;
    case sweep_type: return tb == sweep_type;
    default: return false;
    }
}

// --- Excitation -------------------------------------------------------------------

bool KLN3_d_node::exciting()
{
    if (type_ == 124 || type_ == 15 || ignore() || cf_of_variable_g() || rigid())
        return false;
    return equal_size() == nullptr;
}

int KLN3_d_node::excitation_int(int tt)
{
    if (dormant())
        return 0;
    if (exciting())
        return 6;
    if (KLN3_equal_size* e = equal_size()) {
        int out[2] = {0, 0};
        if (e->type_class_excitation(out, tt) <= 0)
            return 3;
        return out[1] == 2 ? 4 : out[1] == 4 ? 6 : 3;
    }
    KLN3_h_node* first = active();
    KLN3_h_node* second = first ? first->other() : nullptr;
    KLN3_g_node* g1 = first ? first->geometry_node() : nullptr;
    KLN3_g_node* g2 = second ? second->geometry_node() : nullptr;
    if (!g1 || !g2)
        return 3;
    KLN3_type_class* c1 = g1->type_class(first->applies_to(), tt);
    KLN3_type_class* c2 = g2->type_class(second->applies_to(), tt);
    if (!c1 || !c2)
        return 3;
    const int s1 = c1->fc_state();
    const int s2 = c2->fc_state();
    if (equivalence_constraining() != 0)
        return s1 == 1 || s1 == 2 ? 6 : s1 == 3 ? 4 : 3;
    if (s1 == 3 || s2 == 3)
        return 4;
    if ((s1 == 1 || s1 == 2) && (s2 == 1 || s2 == 2))
        return 6;
    return 3;
}

bool KLN3_d_node::defining_equal_size()
{
    KLN3_equal_size* e = equal_size();
    if (!e)
        return false;
    if (between_rigid())
        return true;
    return hes_node() != nullptr && hes_node() == e->defining();
}

// --- Free tests --------------------------------------------------------------------

int KLN3_merge_constrained_states(int s, int t)
{
    switch (s) {
    case 0: return t;
    case 1:
        if (t == 2)
            return 2;
        return t == 3 || t == 4 || t == 5 ? 5 : 1;
    case 2:
    case 4: return t == 2 || t == 3 || t == 4 || t == 5 ? 5 : s;
    case 3: return t == 1 || t == 2 || t == 4 || t == 5 ? 5 : 3;
    default: return s;
    }
}

bool KLN3_info_coi_types(KLN3_geometry_type first, KLN3_geometry_type second)
{
    const int f = static_cast<int>(first);
    return (f == point_type || f == circle_type || f == pcurve_type || f == spline_type) &&
           static_cast<int>(second) == psurface_type;
}

bool KLN3_centres_coincide(KLN3_kln3_globals& globals, KLN3_g_node* g1, KLN3_g_node* g2)
{
    if (!g1 || !g2)
        return false;
    // Held by one rigid set with their centres at one place.
    KLN3_set_g_node* s1 = g1->still_in_set() ? g1->set() : nullptr;
    if (s1 && g2->still_in_set() && g2->set() == s1) {
        KLN3_geometry* a = g1->geometry();
        KLN3_geometry* b = g2->geometry();
        if (a && b && a->coincident(KLN3_ALIAS_CENTRE, b, KLN3_ALIAS_CENTRE))
            return true;
    }
    // A concentric bond among the centre bonds of both.
    KLN3_h_node_stack bonds1;
    KLN3_h_node_stack bonds2;
    g1->store_bonds(g1->g_comp_centre(), &bonds1, nullptr, static_cast<KLN3_g_node_stack*>(nullptr));
    g2->store_bonds(g2->g_comp_centre(), &bonds2, nullptr, static_cast<KLN3_g_node_stack*>(nullptr));
    KLN3_auto_flag mark(globals);
    for (KLN3_h_node* h : bonds1)
        if (KLN3_d_node* d = h ? h->dimension_node() : nullptr)
            d->set_flag(mark);
    bool found = false;
    for (KLN3_h_node* h : bonds2) {
        KLN3_d_node* d = h ? h->dimension_node() : nullptr;
        if (d && d->flag(mark) && d->concentric()) {
            found = true;
            break;
        }
    }
    for (KLN3_h_node* h : bonds1)
        if (KLN3_d_node* d = h ? h->dimension_node() : nullptr)
            d->reset_flag(mark);
    return found;
}
