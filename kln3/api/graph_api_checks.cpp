// Whether a dimension may be added between two geometries: the rules by the
// kinds at its ends, the components the host chooses, the help-point rule
// of each end, and the public check of a prospective dimension.

#include "kln3/api/base_frustum.h"
#include "kln3/api/dimension_checks.h"
#include "kln3/api/graph_api.h"
#include "kln3/api/ylt_callbacks.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/dimension_end.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/node_support.h"

namespace dc = KLN3_dimension_codes;

namespace {

KLN3_application_geometry* host_geometry(KLN3_basic_g_node* node)
{
    return static_cast<KLN3_application_geometry*>(node->application_pointer());
}

KLN3_application_dimension* host_dimension(void* dimension)
{
    return static_cast<KLN3_application_dimension*>(dimension);
}

bool a_pattern(KLN3_geometry_type t)
{
    return t == KLN3_GT_LINEAR_PATTERN || t == KLN3_GT_CIRCULAR_PATTERN;
}

// Nodes whose geometry has a radius-like size.
bool radial(KLN3_geometry_type t)
{
    switch (t) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_ELLIPSE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE:
        return true;
    default:
        return false;
    }
}

// The number of parameters of a node: its own count, or that of its kind
// (one for curves, two for free-form surfaces).
int parameter_count(KLN3_basic_g_node* node)
{
    if (node->n_parameters(false) > 0)
        return node->n_parameters(false);
    switch (node->type()) {
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
        return 1;
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SPIN_SURFACE:
    case KLN3_GT_PARAMETRIC_SURFACE:
    case KLN3_GT_SPLINE_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
        return 2;
    default:
        return 0;
    }
}

// The classes of the ends of the equal-derivative family.
enum derivative_end { end_ellipse, end_parametric, end_circle, end_directed, end_refused };

derivative_end derivative_class(KLN3_g_node* node)
{
    const KLN3_geometry_type t = node->type();
    if (t == KLN3_GT_ELLIPSE)
        return end_ellipse;
    if (t == KLN3_GT_PARAMETRIC_CURVE || t == KLN3_GT_SPLINE_CURVE)
        return end_parametric;
    if (t == KLN3_GT_CIRCLE)
        return end_circle;
    if (KLN3_directed(node))
        return end_directed;
    return end_refused;
}

bool equal_derivative_valid(KLN3_g_node* g1, KLN3_g_node* g2, int type)
{
    const derivative_end a = derivative_class(g1);
    const derivative_end b = derivative_class(g2);
    if (a == end_refused || b == end_refused)
        return false;
    const auto any = [&](derivative_end e) { return a == e || b == e; };
    if (!any(end_parametric) && !any(end_ellipse))
        return false;
    if (any(end_directed))
        return type == dc::equal_direction || type == dc::equal_curvature_vector;
    if (any(end_circle)) {
        const derivative_end other = a == end_circle ? b : a;
        return type == dc::equal_direction || (type == dc::equal_curvature && other == end_parametric) ||
               type == dc::equal_curvature_vector || type == dc::equal_curvature_direction;
    }
    if (any(end_ellipse))
        return type != dc::equal_first_derivative && type != dc::equal_second_derivative;
    return true;
}

bool free_form_surface(KLN3_geometry_type t)
{
    return t == KLN3_GT_SWEEP_SURFACE || t == KLN3_GT_SPIN_SURFACE || t == KLN3_GT_PARAMETRIC_SURFACE ||
           t == KLN3_GT_SPLINE_SURFACE || t == KLN3_GT_SWEEP_SPLINE_SURFACE;
}

bool one_is(KLN3_geometry_type a, KLN3_geometry_type b, KLN3_geometry_type x, KLN3_geometry_type y)
{
    return (a == x && b == y) || (a == y && b == x);
}

} // namespace

int KLN3_base_frustum::pair_dimension_type(KLN3_application_dimension* dimension, KLN3_g_node* g1, KLN3_g_node* g2)
{
    const auto pattern_with_reference = [](KLN3_g_node* g) {
        return g && a_pattern(g->type()) && g->pattern_ref_node() != nullptr;
    };
    if (pattern_with_reference(g1) && pattern_with_reference(g2))
        return dc::equal_pattern_value;
    return static_cast<int>(dimension_type(dimension));
}

bool KLN3_base_frustum::dimension_end_component(KLN3_application_dimension* dimension, int type,
                                                KLN3_basic_g_node* node, int* component)
{
    const KLN3_geometry_type t = node->type();
    const ::dimension_type dt = static_cast<::dimension_type>(type);
    int implied = -1;
    if (KLN3_default_constrained_component(dt, t, &implied)) {
        *component = implied;
        return true;
    }
    if (!KLN3_component_asked_for_type(t)) {
        *component = -1;
        return true;
    }
    const int answer = static_cast<int>(dimension_to_component(dimension, host_geometry(node)));
    if (!KLN3_component_valid_for_type(t, answer) || !KLN3_component_valid_for_dimension(dt, t, answer))
        return false;
    *component = answer;
    return true;
}

bool KLN3_dimension_point_valid(KLN3_kln3_globals& g, void* dimension, KLN3_g_node* node, KLN3_g_node* other,
                                KLN3_geometry_type kind, KLN3_geometry_type other_kind, int type,
                                KLN3_base_frustum* frustum)
{
    (void)other;
    int status = KLN3_dimension_point_status(kind, static_cast<dimension_type>(type), other_kind);
    if (status == KLN3_IF_DIMENSION_POINT_NOT_ASKED)
        return true;
    // The host is asked through the table that owns the geometry.
    KLN3_base_frustum* f = KLN3_frustum_or_system(node->frustum() ? node->frustum() : frustum, g);
    if (!f)
        return false;
    if (status == KLN3_IF_DIMENSION_POINT_PARAMETER) {
        double parameter = 0.0;
        const int answer = static_cast<int>(f->ellipse_dimension_parameter(host_dimension(dimension),
                                                                           host_geometry(node), &parameter));
        if (answer == KLN3_ELLIPSE_PARAMETER_PARAMETER)
            return true;
        if (answer != KLN3_ELLIPSE_PARAMETER_VECTOR)
            return false;
        status = 1;
    }
    KLN3_vec_3d point;
    const int reply = static_cast<int>(f->dimension_point(&point, host_dimension(dimension), host_geometry(node)));
    if (reply < KLN3_DIM_TO_HELP_POINT || reply > KLN3_DIM_TO_INTERNAL_HELP_POINT)
        return false;
    switch (status) {
    case 1:
        return reply == KLN3_DIM_TO_HELP_POINT;
    case 2:
        return true;
    default:
        return reply != KLN3_DIM_TO_CENTRE;
    }
}

bool KLN3_dimension_valid_between(KLN3_kln3_globals& g, void* dimension, KLN3_g_node* g1, KLN3_g_node* g2, int type,
                                  int* component1, int* component2, int* radius_kind1, int* radius_kind2,
                                  KLN3_base_frustum* frustum)
{
    if (!dimension || !g1 || !g2 || !KLN3_dimensionable(g1) || !KLN3_dimensionable(g2) || g1 == g2)
        return false;
    *component1 = -1;
    *component2 = -1;
    KLN3_base_frustum* f = KLN3_frustum_or_system(frustum, g);
    if (!f)
        return false;
    KLN3_application_dimension* d = host_dimension(dimension);
    const KLN3_geometry_type t1 = g1->type();
    const KLN3_geometry_type t2 = g2->type();
    const auto ask_components = [&]() {
        return f->dimension_end_component(d, type, g1, component1) &&
               f->dimension_end_component(d, type, g2, component2);
    };
    bool valid = false;
    switch (type) {
    case dc::distance:
        valid = t1 != KLN3_GT_LINEAR_PATTERN && t2 != KLN3_GT_LINEAR_PATTERN && ask_components();
        break;
    case dc::angle:
        if (KLN3_directed(g1) && KLN3_directed(g2)) {
            KLN3_g_node* axis = f->angle_axis(d);
            valid = !axis || KLN3_directed(axis);
        }
        break;
    case dc::concentric:
        valid = KLN3_kind_centred(t1) && KLN3_kind_centred(t2) && t1 != KLN3_GT_ELLIPSE && t2 != KLN3_GT_ELLIPSE &&
                t1 != KLN3_GT_LINEAR_PATTERN && t2 != KLN3_GT_LINEAR_PATTERN;
        break;
    case dc::parallel:
    case dc::perpendicular:
        valid = KLN3_directed(g1) && KLN3_directed(g2);
        break;
    case dc::coincident: {
        if (!ask_components())
            break;
        const KLN3_geometry_type k1 = KLN3_end_kind(t1, *component1);
        const KLN3_geometry_type k2 = KLN3_end_kind(t2, *component2);
        if (k1 == KLN3_GT_LINEAR_PATTERN || k2 == KLN3_GT_LINEAR_PATTERN)
            break;
        if (k1 == KLN3_GT_POINT || k2 == KLN3_GT_POINT ||
            (t1 == KLN3_GT_SPLINE_CURVE && t2 == KLN3_GT_SPLINE_CURVE)) {
            valid = true;
        } else if (k1 == k2) {
            valid = KLN3_kind_analytic(t1);
        } else if ((k1 == KLN3_GT_CIRCULAR_PATTERN && g1->pattern_ref_node()) ||
                   (k2 == KLN3_GT_CIRCULAR_PATTERN && g2->pattern_ref_node())) {
            valid = false;
        } else if (one_is(k1, k2, KLN3_GT_LINE, KLN3_GT_CIRCULAR_PATTERN)) {
            valid = true;
        } else if (KLN3_kind_curve_like(k1) && KLN3_kind_surface_like(k2)) {
            valid = KLN3_coincident_curve_on_surface_valid(k1, k2, g1);
        } else if (KLN3_kind_curve_like(k2) && KLN3_kind_surface_like(k1)) {
            valid = KLN3_coincident_curve_on_surface_valid(k2, k1, g2);
        }
        break;
    }
    case dc::tangent: {
        if (!ask_components())
            break;
        const KLN3_geometry_type k1 = KLN3_end_kind(t1, *component1);
        const KLN3_geometry_type k2 = KLN3_end_kind(t2, *component2);
        const auto tangent_kind = [](KLN3_geometry_type k) {
            return (k >= KLN3_GT_LINE && k <= KLN3_GT_SWEEP_SPLINE_SURFACE) || k == KLN3_GT_CIRCULAR_PATTERN;
        };
        const auto line_or_plane = [](KLN3_geometry_type k) { return k == KLN3_GT_LINE || k == KLN3_GT_PLANE; };
        valid = tangent_kind(k1) && tangent_kind(k2) && !(line_or_plane(k1) && line_or_plane(k2));
        break;
    }
    case dc::equal_radius: {
        if (!radial(t1) || !radial(t2))
            break;
        valid = true;
        int* kinds[2] = {radius_kind1, radius_kind2};
        KLN3_g_node* ends[2] = {g1, g2};
        for (int i = 0; i < 2 && valid; ++i) {
            const KLN3_geometry_type t = ends[i]->type();
            int kind = KLN3_RADIUS;
            if (t == KLN3_GT_TORUS || t == KLN3_GT_ELLIPSE) {
                kind = static_cast<int>(f->equal_radius_type(d, host_geometry(ends[i])));
                if (t == KLN3_GT_TORUS && kind == KLN3_RADIUS)
                    kind = KLN3_MAJOR_RADIUS;
            }
            if (t != KLN3_GT_ELLIPSE && !ends[i]->radius_type_valid(kind))
                valid = false;
            *kinds[i] = kind;
        }
        break;
    }
    case dc::dependence:
        valid = t1 != KLN3_GT_SPLINE_CURVE && t2 != KLN3_GT_SPLINE_CURVE && !KLN3_kind_analytic(t1) &&
                parameter_count(g1) >= 1;
        break;
    case dc::equal_direction:
    case dc::equal_curvature:
    case dc::equal_first_derivative:
    case dc::equal_second_derivative:
    case dc::equal_curvature_vector:
    case dc::equal_curvature_direction:
        valid = equal_derivative_valid(g1, g2, type);
        break;
    case dc::coincident_around_spine:
        valid = one_is(t1, t2, KLN3_GT_TORUS, KLN3_GT_CIRCLE);
        break;
    case dc::coincident_with_spine:
        valid = ask_components() && one_is(t1, t2, KLN3_GT_TORUS, KLN3_GT_CIRCLE);
        break;
    case dc::equal_half_angle:
        valid = t1 == KLN3_GT_CONE && t2 == KLN3_GT_CONE;
        break;
    case dc::surface_normal: {
        if (!ask_components())
            break;
        const KLN3_geometry_type k1 = KLN3_end_kind(t1, *component1);
        const KLN3_geometry_type k2 = KLN3_end_kind(t2, *component2);
        valid = (free_form_surface(k1) && k2 == KLN3_GT_LINE) || (free_form_surface(k2) && k1 == KLN3_GT_LINE);
        break;
    }
    case dc::equal_pattern_value:
        valid = a_pattern(t1) && a_pattern(t2);
        break;
    default:
        valid = false;
        break;
    }
    if (!valid)
        return false;
    KLN3_idimension_system* s = g.idimension_system();
    if (s && s->solving_for_ylt())
        return true;
    const KLN3_geometry_type k1 = KLN3_end_kind(t1, *component1);
    const KLN3_geometry_type k2 = KLN3_end_kind(t2, *component2);
    return KLN3_dimension_point_valid(g, dimension, g1, g2, k1, k2, type, frustum) &&
           KLN3_dimension_point_valid(g, dimension, g2, g1, k2, k1, type, frustum);
}

KLN3_check_result KLN3_graph_api::check(void* dimension, KLN3_g_node* g1, KLN3_g_node* g2)
{
    if (!g1 || !g2 || !dimension)
        return KLN3_CHECK_UNKNOWN;
    KLN3_base_frustum* f = system_frustum();
    if (!f)
        return KLN3_CHECK_UNKNOWN;
    const int type = static_cast<int>(f->dimension_type(host_dimension(dimension)));
    g1->update_cache(false, false);
    g2->update_cache(false, false);
    for (KLN3_g_node* g : {g1, g2})
        if (KLN3_i_partition* p = g->partition())
            p->set_cache_update_status(10);
    int c1 = -1, c2 = -1, r1 = KLN3_RADIUS, r2 = KLN3_RADIUS;
    if (!KLN3_dimension_valid_between(globals(), dimension, g1, g2, type, &c1, &c2, &r1, &r2, nullptr))
        return KLN3_CHECK_NOT_POSSIBLE;
    return dnode_check(dimension, type, g1, g2, c1, c2, r1, r2, nullptr);
}

// The trial evaluation measures the prospective dimension in the current
// solution and in its jiggled second solution. The answers that need no
// measurement are given here; where a measurement would decide, the answer
// is unknown, since the computed solutions carry no jiggled second solution
// to measure in.
KLN3_check_result KLN3_graph_api::dnode_check(void* dimension, int type, KLN3_g_node* g1, KLN3_g_node* g2,
                                              int component1, int component2, int radius_kind1, int radius_kind2,
                                              KLN3_base_frustum* frustum)
{
    (void)component1, (void)component2, (void)radius_kind1, (void)radius_kind2;
    switch (type) {
    case dc::equal_direction:
    case dc::equal_curvature:
    case dc::equal_first_derivative:
    case dc::equal_second_derivative:
    case dc::equal_curvature_vector:
    case dc::surface_normal:
    case dc::equal_curvature_direction:
        return KLN3_CHECK_UNKNOWN;
    default:
        break;
    }
    KLN3_base_frustum* f = KLN3_frustum_or_system(frustum, globals());
    KLN3_g_node* referred = nullptr;
    if (f && type == dc::distance) {
        KLN3_dir_3d direction;
        KLN3_g_node* reference = nullptr;
        if (f->directed_distance(host_dimension(dimension), &direction, &reference) == KLN3_PARALLEL_TO_GEOM)
            referred = reference;
    } else if (f && type == dc::angle) {
        referred = f->angle_axis(host_dimension(dimension));
    }
    KLN3_i_partition* p = g1->partition();
    if (g2->partition() != p || (referred && referred->partition() != p))
        return KLN3_CHECK_UNKNOWN;
    if (g1 == g2)
        return KLN3_CHECK_NOT_POSSIBLE;
    KLN3_idimension_system* s = idim_sys();
    const bool for_ylt = s && s->solving_for_ylt();
    if (!graph()->computed() && !for_ylt)
        return KLN3_CHECK_NOT_EVALUATED;
    const auto computed = [](KLN3_g_node* g) {
        const KLN3_g_node_status st = g->current_output_status();
        return st == KLN3_G_WELL_DEFINED || st == KLN3_G_UNDER_DEFINED;
    };
    if (!graph()->do_jiggled_compute() || !computed(g1) || !computed(g2))
        return KLN3_CHECK_NOT_EVALUATED;
    // Neither end carries a jiggled solution.
    return KLN3_CHECK_UNKNOWN;
}
