// Mirror images about an axis: nodes that are their own image, and pairs
// joined as images by symmetry member bonds.

#include "kln2/nodes/d_node.h"
#include "kln2/nodes/g_node.h"

namespace {

bool in_class(const KLN2_g_node* a, const KLN2_g_node* b) {
    return a != nullptr && b != nullptr && (a == b || a->shares_coincidence_class(b));
}

// A point that lies on the axis: itself, or the point connected to a
// circle-like node.
KLN2_g_node* point_on_axis(KLN2_g_node* point, KLN2_g_node* axis) {
    if (point == nullptr || point->geometry_type() != 0)
        return nullptr;
    return in_class(point, axis) || point->is_coincident_with(axis, nullptr, nullptr) ? point : nullptr;
}

} // namespace

bool KLN2_g_node::is_self_symmetric_about(KLN2_g_node* axis, KLN2_flag*, KLN2_g_node** out) {
    if (out != nullptr)
        *out = nullptr;
    if (axis == nullptr)
        return false;
    KLN2_g_node* found = nullptr;
    switch (geometry_type()) {
    case 1: return is_perpendicular_class_with(axis) || in_class(this, axis);
    case 0: found = point_on_axis(this, axis); break;
    case 3:
        if (!(is_parallel_class_with(axis) || is_perpendicular_class_with(axis)))
            return false;
        found = point_on_axis(find_connected_point(false), axis);
        break;
    case 2:
    case 10: found = point_on_axis(find_connected_point(false), axis); break;
    default: return false;
    }
    if (out != nullptr)
        *out = found;
    return found != nullptr;
}

bool KLN2_g_node::has_v_node_with(KLN2_g_node* other, KLN2_g_node* axis) {
    if (other == nullptr || axis == nullptr || shares_coincidence_class(other) || shares_coincidence_class(axis))
        return false;
    KLN2_h_node_stack members;
    collect_bonds_of_type(37, &members, nullptr);
    for (int i = members.size() - 1; i >= 0; --i) {
        KLN2_h_node* e = members[static_cast<std::uint64_t>(i)];
        if (in_class(e->far_node(), other) && in_class(e->d_node()->named_line_node(), axis))
            return true;
    }
    return false;
}
