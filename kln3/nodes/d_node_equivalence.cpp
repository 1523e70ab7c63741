// Equivalence bonds: what each half-bond applies to, and whether a dimension
// makes its two ends one geometry in a component.

#include "kln3/base/g_component.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/relation_support.h"
#include "kln3/nodes/star_node.h"

namespace {

int component_for(int type, KLN3_g_node* g)
{
    return KLN3_g_component(static_cast<KLN3_geometry_type>(type), g ? g->geometry() : nullptr).value();
}

bool both(KLN3_g_node* a, KLN3_g_node* b, KLN3_geometry_type_bp group)
{
    return KLN3_kinds::is(a, group) && KLN3_kinds::is(b, group);
}

bool both_of_type(KLN3_g_node* a, KLN3_g_node* b, KLN3_geometry_type t)
{
    return a && b && a->type() == t && b->type() == t;
}

} // namespace

// What a half-bond applies to.

int KLN3_h_node::calculate_applies_to()
{
    KLN3_g_node* g = geometry_node();
    KLN3_d_node* d = dimension_node();
    if (!g || !d)
        return 0;
    if (d->an_angle())
        return 1;
    if (d->type() == 124)
        if (KLN3_dimension_data* data = d->dimension_data())
            if (data->alias_type_of(true) == KLN3_ALIAS_DIRECTION || data->alias_type_of(false) == KLN3_ALIAS_DIRECTION)
                return 1;
    if (g->type() != static_cast<KLN3_geometry_type>(27))
        if (KLN3_star_d_node* s = d->star_d_node())
            return s->active_applies_to();
    return component_for(d->dimensioned_to(g), g);
}

int KLN3_h_node::original_applies_to()
{
    if (original_applies_to_ != 0)
        return original_applies_to_;
    KLN3_d_node* d = dimension_node();
    if (!d)
        return 0;
    int code;
    if (d->an_angle())
        code = 1;
    else if (d->star_node())
        code = first_half_bond() ? d->active_applies_to() : 0;
    else {
        KLN3_g_node* g = original_geometry_node();
        code = g ? component_for(d->dimensioned_to(g), g) : 0;
    }
    original_applies_to_ = code;
    return code;
}

int KLN3_h_node::dim_to()
{
    KLN3_g_node* g = geometry_node();
    return g ? g->dim_to(applies_to()) : 0;
}

int KLN3_d_node::active_applies_to()
{
    KLN3_h_node* h = active();
    return h ? h->applies_to() : 0;
}

int KLN3_d_node::dimensioned_to(KLN3_g_node* g)
{
    if (!g)
        return KLN3_GT_UNKNOWN;
    KLN3_geometry* geometry = g->geometry();
    if (!geometry)
        return g->type();
    // Whole-geometry ends of anything but an angle act as the node's
    // canonical alias.
    int alias = to_alias_type(g);
    if (alias == KLN3_ALIAS_NONE && effective_type() != 1)
        alias = g->canonical_alias_type();
    return geometry->alias_type(static_cast<KLN3_alias_type>(alias));
}

// Relations implied by the attribute word.

bool KLN3_d_node::same_centre()
{
    return (attributes() & 0x2u) != 0 && !minimum();
}

bool KLN3_d_node::coincident()
{
    return (type() == 6 || (attributes() & 0x80u) != 0) && !minimum() && !rnv_minimum();
}

bool KLN3_d_node::concentric()
{
    return (type() == 2 || (attributes() & 0x80u) != 0) && !minimum() && !rnv_minimum();
}

// The equivalence tests.

bool KLN3_d_node::includes_equivalence(int code)
{
    if (type() == 15)
        return false;
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    KLN3_g_node* g1 = h1 ? h1->geometry_node() : nullptr;
    KLN3_g_node* g2 = h2 ? h2->geometry_node() : nullptr;
    switch (code) {
    case 1:
        return both(g1, g2, KLN3_kinds::direction_bearing) && type() == 4;
    case 2:
        return identity();
    case 32:
        return same_centre();
    case 34:
        return (concentric() && both_of_type(g1, g2, KLN3_GT_SPHERE) && g1->equal_radius(g2)) || identity();
    case 64: case 65:
        return same_centre() || (concentric() && both(g1, g2, KLN3_kinds::axial));
    case 66: case 67:
        return (concentric() && both_of_type(g1, g2, KLN3_GT_CYLINDER) && g1->equal_radius(g2)) || identity();
    case 128: case 129:
        return type() == 53 || identity();
    case 192: case 193:
        return both(g1, g2, KLN3_kinds::circular) && identity() && g1->same_line_class(g2);
    case 194: case 195:
        return type() == 53 ||
               (both(g1, g2, KLN3_kinds::circular) && coincident() && g1->same_circle_class(g2));
    case 198: case 199:
        return both_of_type(g1, g2, KLN3_GT_TORUS) && (identity() || (coincident() && g1->same_torus_class(g2)));
    case 256: case 321: case 328: case 329: case 512: case 513: case 1024: case 1089: case 2048: case 2176:
    case 2177: case 4096: case 4289: case 8192: case 8193:
        return identity();
    default:
        return false;
    }
}

bool KLN3_d_node::correct_includes_equivalence(int code)
{
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    KLN3_g_node* g1 = h1 ? h1->geometry_node() : nullptr;
    KLN3_g_node* g2 = h2 ? h2->geometry_node() : nullptr;
    if (!g1 || !g2)
        return false;
    const int a = h1->applies_to();
    const int b = h2->applies_to();
    if (code == 2048 && (a & b) == 2048 && identity())
        return true;
    if (a != b)
        return false;
    switch (code) {
    case 1:
        return type() == 4;
    case 2:
        return identity();
    case 32:
        return (identity() || same_centre()) && KLN3_kinds::is(g1, KLN3_kinds::centred_pair);
    case 34:
        return (concentric() && both_of_type(g1, g2, KLN3_GT_SPHERE) && g1->equal_radius(g2)) || identity();
    case 64: case 65:
        return both(g1, g2, KLN3_kinds::axial) && (same_centre() || concentric());
    case 66: case 67:
        return (concentric() && both_of_type(g1, g2, KLN3_GT_CYLINDER) && g1->equal_radius(g2)) || identity();
    case 128: case 129: {
        if (type() == 53 || (coincident() && (a == 128 || a == 129)))
            return true;
        KLN3_i_partition* p = g1->partition();
        return p && p->preprocessing() && identity() && g1->has_a_plane(false);
    }
    case 192: case 193:
        return both(g1, g2, KLN3_kinds::circular) && coincident() && a == 129 && g1->same_line_class(g2) &&
               g1->same_plane_class(g2);
    case 194: case 195:
        return type() == 53 || (both(g1, g2, KLN3_kinds::circular) && coincident() &&
                                (identity() || (a == 129 && g1->same_circle_class(g2))));
    case 198: case 199:
        return both_of_type(g1, g2, KLN3_GT_TORUS) &&
               (identity() || (coincident() && a == 129 && g1->same_torus_class(g2)));
    case 256: case 264: case 321: case 328: case 329: case 512: case 513: case 1024: case 1089: case 2048:
    case 2176: case 2177: case 4096: case 4289: case 8192: case 8193:
        return identity();
    default:
        return false;
    }
}

bool KLN3_d_node::includes_rnv_equivalence(int code)
{
    if (code != 129)
        return correct_includes_equivalence(code);
    if (identity())
        return true;
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    return type() == 0 && h2 && both_of_type(h1->geometry_node(), h2->geometry_node(), KLN3_GT_PLANE);
}

bool KLN3_d_node::equivalence()
{
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    KLN3_g_node* g1 = h1 ? h1->geometry_node() : nullptr;
    KLN3_g_node* g2 = h2 ? h2->geometry_node() : nullptr;
    if (!g1)
        return false;
    switch (static_cast<int>(g1->type())) {
    case KLN3_GT_POINT:
    case KLN3_GT_LINE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
        return same_centre() && g2 && g1->geometry() && g2->geometry() &&
               g1->geometry()->centre_alias() == g2->geometry()->centre_alias();
    case KLN3_GT_CIRCLE:
    case KLN3_GT_PLANE:
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE:
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SPIN_SURFACE:
        return identity();
    default:
        return false;
    }
}

int KLN3_d_node::equivalence_constraining()
{
    if (spline_constraint() || type() == 15)
        return 0;
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    KLN3_g_node* g1 = h1 ? h1->geometry_node() : nullptr;
    KLN3_g_node* g2 = h2 ? h2->geometry_node() : nullptr;
    if (!g1 || !g2)
        return 0;
    const int a1 = h1->original_applies_to();
    const int a2 = h2->original_applies_to();
    const int ab = a1 & a2;
    const int t1 = dimensioned_to(g1);
    const int t2 = dimensioned_to(g2);
    int e = 0;
    if (coincident() && t1 == t2 && (t1 == KLN3_GT_CONE || t1 == KLN3_GT_SPIN_SURFACE))
        e = t1 == KLN3_GT_CONE ? 256 : 1024;
    else if (type() == 4)
        e = 1;
    else if (same_centre())
        e = g1->g_comp_centre();
    else if (identity())
        e = ab;
    else if (type() == 53)
        e = 129;
    else if (coincident() && ab == 2048 && a1 != a2)
        e = ab;
    else if (coincident() && a1 == a2 && ab != 1)
        e = ab;
    else if (concentric() && ab != 1)
        e = ab;
    else if (g1->g_comp_centre() == g2->g_comp_centre() && concentric() && ab == g1->g_comp_centre())
        e = ab;
    if (type() != 4)
        e &= ~1;
    if (e != 0 && !correct_includes_equivalence(e))
        return 0;
    return e;
}

bool KLN3_d_node::unbreakable_parallel()
{
    return implied_parallel() && same_centre();
}

void KLN3_star_d_node::join_end_to_star(KLN3_kln_globals& g, KLN3_g_node* end)
{
    auto* h1 = new KLN3_h_node(g, end->h_list(), this, end);
    auto* h2 = new KLN3_h_node(g, star_->h_list(), this, star_);
    h1->move_to_tail();
    h2->move_to_tail();
    h1->set_gnode(end);
    h2->set_gnode(star_);
    h1->set_other(h2);
    h2->set_other(h1);
    set_active(h1);
}

void KLN3_star_d_node::erase_star_join()
{
    if (KLN3_h_node* first = active()) {
        KLN3_h_node* second = first->other();
        set_active(nullptr);
        if (second)
            second->erase();
        first->erase();
    }
}
