// The spline node and the checks that read the nodes a spline is built
// from.

#include "kln2/nodes/spline_g_node.h"

#include "kln2/geometry/geometry.h"
#include "kln2/nodes/d_node.h"
#include "kln2_types.h"

namespace {

// The same node, one coincidence class, or a coincident bond between them.
bool coincident(KLN2_g_node* a, KLN2_g_node* b) {
    if (a == nullptr || b == nullptr)
        return false;
    return a == b || a->shares_coincidence_class(b) || a->is_coincident_with(b, nullptr, nullptr);
}

} // namespace

KLN2_spline_g_node::KLN2_spline_g_node(KLN2_geometry* spline, KLN2_node_list* list, KLN2_model_counts* global_data,
                                       KLN2_manager_globals* manager_globals)
    : KLN2_g_node(spline, list, 5, global_data, manager_globals, true) {}

bool KLN2_spline_g_node::control_point_index(KLN2_g_node* node, int* out) {
    for (std::size_t i = 0; i < control_points_.size(); ++i)
        if (control_points_[i] == node) {
            if (out != nullptr)
                *out = static_cast<int>(i);
            return true;
        }
    if (out != nullptr)
        *out = -1;
    return false;
}

bool KLN2_spline_g_node::interpolation_point_index(KLN2_g_node* node, bool by_class, int* out) {
    for (std::size_t i = 0; i < conditions_.size(); ++i) {
        KLN2_g_node* n = conditions_[i].node;
        if (n == node || (by_class && node != nullptr && n != nullptr && n->shares_coincidence_class(node))) {
            if (out != nullptr)
                *out = static_cast<int>(i);
            return true;
        }
    }
    if (out != nullptr)
        *out = -1;
    return false;
}

int KLN2_spline_g_node::n_items(const KLN2_spline_g_node* other) const {
    return static_cast<int>(uses_conditions(other) ? conditions_.size() : control_points_.size());
}

KLN2_g_node* KLN2_spline_g_node::item_node(int i, const KLN2_interp_condition** out_condition,
                                           const KLN2_spline_g_node* other, bool) const {
    if (out_condition != nullptr)
        *out_condition = nullptr;
    if (i < 0 || i >= n_items(other))
        return nullptr;
    const std::size_t k = static_cast<std::size_t>(i);
    if (!uses_conditions(other))
        return control_points_[k];
    if (out_condition != nullptr)
        *out_condition = &conditions_[k];
    return conditions_[k].node;
}

bool KLN2_spline_g_node::is_clamped_at(int index, double t) const {
    const KLN2_geometry* curve = full_geometry();
    if (curve == nullptr)
        return false;
    const int order = curve->spline_order();
    for (int i = 1; i <= order - 1; ++i)
        if (!curve->parameters_equivalent(curve->spline_knot(index + i), t))
            return false;
    return true;
}

bool KLN2_g_node::spline_end_on(KLN2_g_node* node) {
    KLN2_spline_g_node* spline = as_spline_node();
    const KLN2_geometry* curve = full_geometry();
    if (spline == nullptr || curve == nullptr || node == nullptr)
        return false;
    double upper = 0.0;
    double lower = 0.0;
    if (!curve->parametric_limits(&upper, &lower))
        return false;
    if (coincident(spline->item_node(0, nullptr, nullptr, false), node) &&
        coincident(spline->item_node(1, nullptr, nullptr, false), node) && spline->is_clamped_at(0, lower))
        return true;
    const int n = spline->n_items(nullptr);
    return coincident(spline->item_node(n - 1, nullptr, nullptr, false), node) &&
           coincident(spline->item_node(n - 2, nullptr, nullptr, false), node) && spline->is_clamped_at(n, upper);
}

bool KLN2_splines_mirror_about(KLN2_g_node* spline1, KLN2_g_node* spline2, KLN2_g_node* axis) {
    KLN2_spline_g_node* s1 = spline1 != nullptr ? spline1->as_spline_node() : nullptr;
    KLN2_spline_g_node* s2 = spline2 != nullptr ? spline2->as_spline_node() : nullptr;
    if (s1 == nullptr || s2 == nullptr || axis == nullptr)
        return false;
    const int n = s1->n_items(s2);
    if (n != s2->n_items(s1))
        return false;
    for (int i = 0; i < n; ++i) {
        const KLN2_interp_condition* c1 = nullptr;
        const KLN2_interp_condition* c2 = nullptr;
        KLN2_g_node* a = s1->item_node(i, &c1, s2, false);
        KLN2_g_node* b = s2->item_node(i, &c2, s1, false);
        if (c1 != nullptr && (c2 == nullptr || c1->itype() != c2->itype()))
            return false;
        if (a == nullptr || b == nullptr)
            continue;
        const bool on_axis = a->shares_coincidence_class(b) && a->is_self_symmetric_about(axis, nullptr, nullptr);
        if (!on_axis && !a->has_v_node_with(b, axis))
            return false;
    }
    return true;
}
