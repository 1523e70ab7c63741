// The components of a geometry node: which parts of its geometry a relation
// can act on, and how a component code maps to an alias of the geometry.

#include "kln3/base/g_component.h"
#include "kln3/geometry/geometry.h"
#include "kln3/nodes/equivalence_bonds.h"
#include "kln3/nodes/relation_support.h"

namespace {

int component_of(KLN3_geometry_type type, const KLN3_geometry* g)
{
    return KLN3_g_component(type, g).value();
}

} // namespace

int KLN3_g_node::g_comp_active()
{
    return component_of(type(), geometry());
}

int KLN3_g_node::g_comp()
{
    return g_comp_active();
}

int KLN3_g_node::g_comp(KLN3_alias_type alias)
{
    if (alias == KLN3_ALIAS_DIRECTION)
        return 1;
    KLN3_geometry* g = geometry();
    if (!g)
        return 0;
    return component_of(g->alias_type(alias), g);
}

int KLN3_g_node::g_comp(const KLN3_resolvable_component& component)
{
    const int code = component.value();
    const int alias = canonical_alias_type();
    if (alias == KLN3_ALIAS_DIRECTION)
        return code & 1;
    KLN3_geometry* g = geometry();
    if (!g)
        return 0;
    return code & component_of(g->alias_type(static_cast<KLN3_alias_type>(alias)), g);
}

int KLN3_g_node::g_comp_centre()
{
    KLN3_geometry* g = geometry();
    return g ? component_of(g->centre_alias(), g) : 0;
}

int KLN3_g_node::g_comp_centre_equiv()
{
    return g_comp_centre() & ~1;
}

int KLN3_g_node::g_comp_if()
{
    switch (static_cast<int>(type())) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE: return 2;
    case KLN3_GT_TORUS: return 6;
    case KLN3_GT_CONE: return 8;
    case KLN3_GT_LINEAR_PATTERN:
    case KLN3_GT_CIRCULAR_PATTERN: return 16;
    default: return 0;
    }
}

int KLN3_g_node::g_comp_rigid()
{
    switch (static_cast<int>(type())) {
    case KLN3_GT_POINT:
    case KLN3_GT_SPHERE: return 32;
    case KLN3_GT_LINE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_CIRCULAR_PATTERN: return 65;
    case KLN3_GT_CIRCLE:
    case KLN3_GT_TORUS: return 193;
    case KLN3_GT_PLANE: return 129;
    case KLN3_GT_CONE: return 321;
    case KLN3_GT_LINEAR_PATTERN: return 1;
    default: {
        KLN3_geometry* g = geometry();
        return g ? component_of(g->rigid_alias(), g) & ~(2 | 4 | 8 | 16) : 0;
    }
    }
}

int KLN3_g_node::g_comp_what_alias(int code)
{
    // A code that names no alias of its own is replaced by the first sub
    // class that holds it, and looked up again; the number of sub classes
    // bounds the replacements.
    for (int round = 0; round <= n_sub_classes(); ++round) {
        switch (code) {
        case 1: return KLN3_ALIAS_DIRECTION;
        case 32: case 64: case 65: return KLN3_ALIAS_CENTRE;
        case 128: case 129: return KLN3_ALIAS_PLANE;
        case 192: case 193: case 194: case 195: return KLN3_ALIAS_RIGID;
        case 2: case 16: case 17: case 34: case 66: case 67: case 81: case 198: case 199: case 256: case 320:
        case 321: case 328: case 329: case 513: case 1089: case 2048: case 2176: case 2177: case 4096:
        case 4289: case 8192: case 8193: case 0x8000: case 0xc000:
            return KLN3_ALIAS_NONE;
        default: break;
        }
        if ((code & g_comp()) == 0)
            return KLN3_ALIAS_NONE;
        int replacement = 0;
        for (int i = 0; i < n_sub_classes(); ++i) {
            const int s = sub_class(i);
            if ((code & ~s) == 0) {
                replacement = s;
                break;
            }
        }
        if (replacement == 0 || replacement == code)
            return KLN3_ALIAS_NONE;
        code = replacement;
    }
    return KLN3_ALIAS_NONE;
}

int KLN3_g_node::sub_class_g_comp(int code)
{
    switch (code) {
    case 2: case 4: case 8: case 16: return g_comp();
    case 64: return 65;
    case 66: return 67;
    case 128: case 129: return type() == KLN3_GT_CONE ? 329 : 129;
    case 192: case 193: case 194:
        return type() == KLN3_GT_TORUS ? 199 : type() == KLN3_GT_CONE ? 329 : 195;
    case 198: return 199;
    case 256: case 264: case 320: case 321: case 328: return 329;
    case 512: return 513;
    case 1024: return 1089;
    case 2176: case 2177: return 2048;
    case 4096: return 4289;
    default: return code;
    }
}

int KLN3_g_node::constrained_component()
{
    constexpr KLN3_geometry_type_bp known = KLN3_kinds::analytic | KLN3_kinds::curve | KLN3_kinds::surface |
                                            KLN3_kinds::lpattern | KLN3_kinds::cpattern;
    if (type() == KLN3_GT_RELATIVE_TRANSFORM || !KLN3_kinds::is(this, known))
        return g_comp();
    if (still_in_set())
        return g_comp_rigid();
    if (KLN3_kinds::is(this, KLN3_kinds::circle | KLN3_kinds::torus | KLN3_kinds::cone | KLN3_kinds::spin |
                                 KLN3_kinds::ellipse)) {
        // Only the centre is constrained while every bond is an angle or
        // addresses the node's centre.
        for (KLN3_h_node* h = KLN3_first_bond(this); h; h = KLN3_next_bond(this, h)) {
            KLN3_d_node* d = h->dimension_node();
            if (!d || (!d->an_angle() && d->to_alias_type(this) != KLN3_ALIAS_CENTRE))
                return g_comp_rigid();
        }
        return g_comp_centre();
    }
    return g_comp_rigid();
}

void KLN3_g_node::update_constrained_component()
{
    g_comp_constrained_ = constrained_component();
}

int KLN3_g_node::canonical_alias_type()
{
    if (type() == KLN3_GT_UNKNOWN)
        return KLN3_ALIAS_NONE;
    if (type() == KLN3_GT_PLANE)
        return KLN3_ALIAS_PLANE;
    const int whole = g_comp();
    if (whole == g_comp_rigid())
        return KLN3_ALIAS_RIGID;
    if (whole == g_comp_centre())
        return KLN3_ALIAS_CENTRE;
    return KLN3_ALIAS_NONE;
}

KLN3_alias_type KLN3_alias_intersection(KLN3_alias_type a, KLN3_alias_type b)
{
    if (a == KLN3_ALIAS_PLANE || b == KLN3_ALIAS_PLANE)
        return KLN3_ALIAS_PLANE;
    if (a == KLN3_ALIAS_CENTRE || b == KLN3_ALIAS_CENTRE)
        return KLN3_ALIAS_CENTRE;
    if (a == KLN3_ALIAS_RIGID || b == KLN3_ALIAS_RIGID)
        return KLN3_ALIAS_RIGID;
    return KLN3_ALIAS_NONE;
}

bool KLN3_equivalence_valid_between(KLN3_g_node* g1, int c1, KLN3_g_node* g2, int c2, int* t)
{
    if (!g1 || !g2 || !t)
        return false;
    const bool whole1 = c1 == g1->g_comp();
    const bool whole2 = c2 == g2->g_comp();
    switch (*t) {
    case 1: case 4: case 5:
        return true;
    case 0: case 7:
        return whole1 && whole2;
    case 2:
        if (!KLN3_kinds::is(g1, KLN3_kinds::analytic) || !KLN3_kinds::is(g2, KLN3_kinds::analytic))
            return false;
        if ((whole1 && whole2) || (c1 == 129 && g1->type() != KLN3_GT_PLANE) ||
            (c2 == 129 && g2->type() != KLN3_GT_PLANE))
            *t = 6;
        return true;
    case 6:
        if (whole1 && whole2)
            return true;
        if (c1 == g1->g_comp_centre() && c2 == g2->g_comp_centre()) {
            *t = 2;
            return true;
        }
        return false;
    case 101:
        return KLN3_kinds::is(g1, KLN3_kinds::axial) && KLN3_kinds::is(g2, KLN3_kinds::axial);
    case 100:
        if (g1->g_comp() == g1->g_comp_centre() && g2->g_comp() == g2->g_comp_centre())
            return true;
        if (c1 == 195 && g1->type() == KLN3_GT_CIRCLE)
            return whole2;
        if (c2 == 195 && g2->type() == KLN3_GT_CIRCLE)
            return whole1;
        return false;
    case 52: case 53:
        return (g1->type() == KLN3_GT_TORUS && g2->type() == KLN3_GT_CIRCLE) ||
               (g1->type() == KLN3_GT_CIRCLE && g2->type() == KLN3_GT_TORUS);
    default:
        return false;
    }
}
