#include "kln3/api/dimension_checks.h"

#include "kln3/nodes/g_node.h"

namespace {

bool one_of(KLN3_geometry_type t, std::initializer_list<KLN3_geometry_type> kinds)
{
    for (KLN3_geometry_type k : kinds)
        if (t == k)
            return true;
    return false;
}

} // namespace

bool KLN3_kind_dimensionable(KLN3_geometry_type t)
{
    return (t >= KLN3_GT_POINT && t <= KLN3_GT_SWEEP_SPLINE_SURFACE && t != KLN3_GT_ISO_PARAMETRIC_CURVE) ||
           t == KLN3_GT_LINEAR_PATTERN || t == KLN3_GT_CIRCULAR_PATTERN;
}

bool KLN3_kind_directed(KLN3_geometry_type t, bool planar)
{
    if (t == KLN3_GT_PARAMETRIC_CURVE || t == KLN3_GT_SPLINE_CURVE)
        return planar;
    return one_of(t, {KLN3_GT_LINE, KLN3_GT_CIRCLE, KLN3_GT_ELLIPSE, KLN3_GT_PLANE, KLN3_GT_CYLINDER,
                      KLN3_GT_TORUS, KLN3_GT_CONE, KLN3_GT_SWEEP_SURFACE, KLN3_GT_SWEEP_SPLINE_SURFACE,
                      KLN3_GT_SPIN_SURFACE, KLN3_GT_LINEAR_PATTERN, KLN3_GT_CIRCULAR_PATTERN});
}

bool KLN3_kind_centred(KLN3_geometry_type t)
{
    return one_of(t, {KLN3_GT_POINT, KLN3_GT_LINE, KLN3_GT_CIRCLE, KLN3_GT_ELLIPSE, KLN3_GT_CYLINDER,
                      KLN3_GT_SPHERE, KLN3_GT_TORUS, KLN3_GT_CONE, KLN3_GT_SPIN_SURFACE,
                      KLN3_GT_CIRCULAR_PATTERN});
}

bool KLN3_kind_analytic(KLN3_geometry_type t)
{
    return one_of(t, {KLN3_GT_POINT, KLN3_GT_LINE, KLN3_GT_CIRCLE, KLN3_GT_PLANE, KLN3_GT_CYLINDER,
                      KLN3_GT_SPHERE, KLN3_GT_TORUS, KLN3_GT_CONE, KLN3_GT_LINEAR_PATTERN,
                      KLN3_GT_CIRCULAR_PATTERN});
}

bool KLN3_kind_symmetric_capable(KLN3_geometry_type t)
{
    return KLN3_kind_analytic(t) && t != KLN3_GT_LINEAR_PATTERN;
}

bool KLN3_kind_curve_like(KLN3_geometry_type t)
{
    return one_of(t, {KLN3_GT_LINE, KLN3_GT_CIRCLE, KLN3_GT_ELLIPSE, KLN3_GT_PARAMETRIC_CURVE,
                      KLN3_GT_SPLINE_CURVE, KLN3_GT_CIRCULAR_PATTERN, KLN3_GT_ISO_PARAMETRIC_CURVE});
}

bool KLN3_kind_surface_like(KLN3_geometry_type t)
{
    return one_of(t, {KLN3_GT_PLANE, KLN3_GT_CYLINDER, KLN3_GT_SPHERE, KLN3_GT_TORUS, KLN3_GT_CONE,
                      KLN3_GT_SWEEP_SURFACE, KLN3_GT_SPIN_SURFACE, KLN3_GT_PARAMETRIC_SURFACE,
                      KLN3_GT_SPLINE_SURFACE, KLN3_GT_SWEEP_SPLINE_SURFACE});
}

bool KLN3_kind_free_form(KLN3_geometry_type t)
{
    return one_of(t, {KLN3_GT_PARAMETRIC_CURVE, KLN3_GT_SPLINE_CURVE, KLN3_GT_SWEEP_SURFACE,
                      KLN3_GT_SPIN_SURFACE, KLN3_GT_PARAMETRIC_SURFACE, KLN3_GT_SPLINE_SURFACE,
                      KLN3_GT_SWEEP_SPLINE_SURFACE});
}

bool KLN3_planar(const KLN3_basic_g_node* node)
{
    return (node->type_bp() & (KLN3_planar_pcurve_bit | KLN3_planar_spline_curve_bit)) != 0;
}

bool KLN3_dimensionable(const KLN3_basic_g_node* node)
{
    return node && KLN3_kind_dimensionable(node->type());
}

bool KLN3_directed(const KLN3_basic_g_node* node)
{
    return node && KLN3_kind_directed(node->type(), KLN3_planar(node));
}

bool KLN3_reports_pattern(KLN3_basic_g_node* node)
{
    return node && (node->type() == KLN3_GT_LINEAR_PATTERN || node->type() == KLN3_GT_CIRCULAR_PATTERN ||
                    node->array_pattern_gnode() != nullptr);
}

KLN3_geometry_type KLN3_end_kind(KLN3_geometry_type own, int component)
{
    switch (component) {
    case 2:  // centre point
    case 6:  // apex
        return KLN3_GT_POINT;
    case 3:  // axis
        return KLN3_GT_LINE;
    case 4:  // plane
        return KLN3_GT_PLANE;
    case 5:  // spine
        return KLN3_GT_CIRCLE;
    default:
        return own;
    }
}

bool KLN3_coincident_curve_on_surface_valid(KLN3_geometry_type curve_kind, KLN3_geometry_type surface_kind,
                                            const KLN3_basic_g_node* curve_node)
{
    switch (curve_kind) {
    case KLN3_GT_LINE:
    case KLN3_GT_CIRCULAR_PATTERN:
        return one_of(surface_kind, {KLN3_GT_PLANE, KLN3_GT_CYLINDER, KLN3_GT_CONE, KLN3_GT_SWEEP_SURFACE,
                                     KLN3_GT_SWEEP_SPLINE_SURFACE});
    case KLN3_GT_CIRCLE:
        return one_of(surface_kind, {KLN3_GT_PLANE, KLN3_GT_CYLINDER, KLN3_GT_SPHERE, KLN3_GT_TORUS,
                                     KLN3_GT_CONE, KLN3_GT_SPIN_SURFACE});
    case KLN3_GT_ELLIPSE:
        return surface_kind == KLN3_GT_PLANE;
    case KLN3_GT_PARAMETRIC_CURVE:
        return surface_kind == KLN3_GT_PLANE && curve_node &&
               (curve_node->type_bp() & KLN3_planar_pcurve_bit) != 0;
    case KLN3_GT_SPLINE_CURVE:
        return surface_kind == KLN3_GT_PLANE && curve_node &&
               (curve_node->type_bp() & KLN3_planar_spline_curve_bit) != 0;
    default:
        return false;
    }
}

bool KLN3_three_ended_dimension_valid(void* dimension, KLN3_basic_g_node* g1, KLN3_basic_g_node* g2,
                                      KLN3_basic_g_node* third, int type)
{
    namespace dc = KLN3_dimension_codes;
    if (!dimension || !g1 || !g2 || !third || !KLN3_dimensionable(g1) || !KLN3_dimensionable(g2) || g1 == g2 ||
        g1 == third || g2 == third)
        return false;
    KLN3_basic_g_node* third_g = third->gnode();
    const KLN3_geometry_type k1 = g1->type();
    const KLN3_geometry_type k2 = g2->type();
    const auto common_tail = [&]() { return k1 == k2 && !KLN3_kind_free_form(k1); };
    switch (type) {
    case dc::midpoint:
        return third_g && KLN3_dimensionable(third_g) && k1 == KLN3_GT_POINT && k2 == KLN3_GT_POINT &&
               third_g->type() == KLN3_GT_POINT;
    case dc::symmetric:
        return third_g && KLN3_dimensionable(third_g) && third_g->type() == KLN3_GT_PLANE && k1 == k2 &&
               KLN3_kind_symmetric_capable(k1);
    case dc::angle_planar:
        return KLN3_directed(g1) && KLN3_directed(g2) && KLN3_directed(third_g);
    case dc::patterned:
        return k1 == k2 && (k1 == KLN3_GT_POINT || k1 == KLN3_GT_LINE || k1 == KLN3_GT_PLANE) &&
               KLN3_reports_pattern(third);
    case dc::pattern_reference:
        return third_g &&
               (third_g->type() == KLN3_GT_LINEAR_PATTERN || third_g->type() == KLN3_GT_CIRCULAR_PATTERN) &&
               common_tail();
    case dc::relative_transform_reference:
        return third_g && third_g->type() == KLN3_GT_RELATIVE_TRANSFORM && common_tail();
    default:
        return false;
    }
}
