#include "kln3/base/drag_checks.h"

#include "kln3/base/flag.h"
#include "kln3/base/globals.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/p_node.h"

#include <algorithm>

namespace {

// The half-bond code of a coincidence that applies to the help point.
constexpr int applies_to_help_point = 32;

bool a_pattern(const KLN3_g_node* g)
{
    return g->type() == KLN3_GT_LINEAR_PATTERN || g->type() == KLN3_GT_CIRCULAR_PATTERN;
}

// Whether a size change fits the geometry: circles, cylinders and spheres
// change their radius, tori either radius, cones their half angle.
bool size_fits(const KLN3_g_node* g, int t)
{
    switch (g->type()) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE: return t == KLN3_DT_RADIUS;
    case KLN3_GT_TORUS: return t == KLN3_DT_RADIUS || t == KLN3_DT_MINOR_RADIUS;
    case KLN3_GT_CONE: return t == KLN3_DT_HALF_ANGLE;
    default: return false;
    }
}

// A dimension between the reference curve and the dragged set that carries
// the parameter node: its half-bond is on the curve, its other end in the
// set, and it is a distance, a tangency or a coincidence at the help point.
bool parameter_node_fits(KLN3_p_node* p, KLN3_g_node* curve, KLN3_g_node* set)
{
    KLN3_h_node* h = p->h_node();
    if (!h || h->gnode() != curve || !h->dimension_node())
        return false;
    const KLN3_h_node* other = h->other();
    KLN3_g_node* end = other ? other->gnode() : nullptr;
    if (!end || end->original_application_set() != set->set_gnode())
        return false;
    const int type = h->dimension_node()->type();
    return type == KLN3_dimension_types::distance || type == KLN3_dimension_types::tangent ||
           (type == KLN3_dimension_types::coincident && h->calculate_applies_to() == applies_to_help_point);
}

} // namespace

bool KLN3_rigid_drag_type(int t)
{
    return t == KLN3_DT_TRANSLATION || t == KLN3_DT_AXIAL_ROTATION || t == KLN3_DT_GENERAL;
}

bool KLN3_size_drag_type(int t)
{
    return t == KLN3_DT_RADIUS || t == KLN3_DT_MINOR_RADIUS || t == KLN3_DT_HALF_ANGLE;
}

KLN3_drag_transformation KLN3_first_rigid_drag_type(const KLN3_drag_transformations& t)
{
    for (KLN3_drag_transformation x : t)
        if (KLN3_rigid_drag_type(x))
            return x;
    return KLN3_DT_GENERAL;
}

bool KLN3_has_size_drag(const KLN3_drag_transformations& t)
{
    return std::any_of(t.begin(), t.end(), KLN3_size_drag_type);
}

int KLN3_count_rigid_drag_types(const KLN3_drag_transformations& t)
{
    return static_cast<int>(std::count_if(t.begin(), t.end(), KLN3_rigid_drag_type));
}

bool KLN3_single_axial_rotation_drag(const KLN3_drag_transformations& t)
{
    return !KLN3_has_size_drag(t) && KLN3_count_rigid_drag_types(t) == 1 &&
           KLN3_first_rigid_drag_type(t) == KLN3_DT_AXIAL_ROTATION;
}

bool KLN3_single_translation_or_general_drag(const KLN3_drag_transformations& t)
{
    if (KLN3_has_size_drag(t) || KLN3_count_rigid_drag_types(t) != 1)
        return false;
    const KLN3_drag_transformation r = KLN3_first_rigid_drag_type(t);
    return r == KLN3_DT_TRANSLATION || r == KLN3_DT_GENERAL;
}

bool KLN3_ray_drag_nodes_valid(int n, KLN3_g_node* const* nodes)
{
    if (n <= 0 || !nodes)
        return false;
    for (int i = 0; i < n; ++i) {
        KLN3_g_node* g = nodes[i];
        if (!g || g->a_surface() || (a_pattern(g) && g->pattern_ref_node()) || g->n_parameters(false) > 0 || g->pg() ||
            g->type() == KLN3_GT_LINEAR_PATTERN || g->array_pattern_gnode())
            return false;
    }
    return true;
}

bool KLN3_do_not_move_conflict(const std::vector<KLN3_g_node*>& nodes, const KLN3_drag_transformations& t)
{
    const std::size_t n = std::min(nodes.size(), t.size());
    KLN3_g_node* first = nullptr;
    for (std::size_t i = 0; i < n && !first; ++i)
        first = nodes[i];
    if (!first)
        return false;
    KLN3_flagged<KLN3_g_node*> pinned(first->globals());
    for (std::size_t i = 0; i < n; ++i)
        if (nodes[i] && t[i] == KLN3_DT_DO_NOT_MOVE)
            pinned.add(nodes[i]);
    for (std::size_t i = 0; i < n; ++i)
        if (nodes[i] && t[i] != KLN3_DT_DO_NOT_MOVE && pinned.contains(nodes[i]))
            return true;
    return false;
}

bool KLN3_drag_nodes_valid(const std::vector<KLN3_g_node*>& nodes, const KLN3_drag_transformations& t)
{
    if (nodes.empty() || !nodes[0] || t.size() < nodes.size())
        return false;
    int rigid = -1;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        KLN3_g_node* g = nodes[i];
        if (!g || g->pg() || (a_pattern(g) && g->pattern_ref_node()) || g->array_pattern_gnode() ||
            (g->type() == KLN3_GT_LINEAR_PATTERN && t[i] == KLN3_DT_TRANSLATION))
            return false;
        if (KLN3_size_drag_type(t[i]) && !size_fits(g, t[i]))
            return false;
    }
    for (KLN3_drag_transformation x : t) {
        if (!KLN3_rigid_drag_type(x))
            continue;
        if (rigid >= 0 && x != rigid)
            return false;
        rigid = x;
    }
    return !KLN3_do_not_move_conflict(nodes, t);
}

bool KLN3_drag_nodes_valid_for_type(const std::vector<KLN3_g_node*>& nodes, KLN3_drag_transformation t)
{
    return KLN3_drag_nodes_valid(nodes, KLN3_drag_transformations(nodes.size(), t));
}

bool KLN3_multiple_drag_valid(const std::vector<KLN3_g_node*>& nodes, int transform_count,
                              const std::vector<double>& values, const KLN3_drag_transformations& t, int mode)
{
    if (!values.empty()) {
        if (nodes.empty())
            return false;
        // A radius below the linear resolution cannot be honoured.
        const double resolution = nodes[0] ? nodes[0]->globals().resabs() : 0.0;
        for (std::size_t i = 0; i < nodes.size() && i < t.size(); ++i)
            if ((t[i] == KLN3_DT_RADIUS || t[i] == KLN3_DT_MINOR_RADIUS) && (i >= values.size() || resolution > values[i]))
                return false;
    }
    if (!nodes.empty() && transform_count != static_cast<int>(nodes.size())) {
        const std::size_t n = std::min(nodes.size(), t.size());
        if (std::find(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(n), KLN3_DT_AXIAL_ROTATION) != t.begin() + n)
            return false;
    }
    if (mode == 1 && (KLN3_has_size_drag(t) || KLN3_count_rigid_drag_types(t) != 1))
        return false;
    return KLN3_drag_nodes_valid(nodes, t);
}

bool KLN3_relative_drag_valid(int n, KLN3_g_node* const* dragged, KLN3_g_node* const* references,
                              KLN3_p_node* const* parameter_nodes, const double* parameters,
                              const KLN3_drag_transformation* t)
{
    if (n <= 0 || !dragged || !references || !t)
        return false;
    for (int i = 0; i < n; ++i) {
        KLN3_g_node* set = dragged[i];
        KLN3_g_node* reference = references[i];
        if (!set || !reference || !set->set_gnode() || set->pg())
            return false;
        if (t[i] == KLN3_DT_TRANSLATION || t[i] == KLN3_DT_AXIAL_ROTATION) {
            if (!reference->directed())
                return false;
        } else if (t[i] == KLN3_DT_ALONG_CURVE) {
            if (!reference->a_pcurve() ||
                !(reference->rigid() || reference->original_application_set() || reference->fixed_not_dragged()))
                return false;
            KLN3_p_node* p = parameter_nodes ? parameter_nodes[i] : nullptr;
            if (p) {
                if (!parameter_node_fits(p, reference, set))
                    return false;
            } else if (parameters) {
                double low = 0.0, high = 0.0;
                if (reference->parametric_limits(&low, &high) == KLN3_PARAMETRIC_BOUNDED &&
                    !(parameters[i] >= low && parameters[i] <= high))
                    return false;
            } else {
                return false;
            }
        }
    }
    return true;
}
