#include "kln2/nodes/soft_reference_frame.h"

#include "kln2/geometry/geometry.h"
#include "kln2/geometry/transform_matching.h"
#include "kln2/nodes/g_node.h"
#include "kln2/nodes/shape_copy.h"

#include <memory>

namespace {

// The transform with both scalar offsets 0.
void copy_without_offsets(KLN2_transform_2d& out, const KLN2_transform_2d& t) {
    out = t;
    out.offset_1 = 0.0;
    out.offset_2 = 0.0;
}

} // namespace

void KLN2_soft_reference_frame::add(KLN2_g_node* node, const KLN2_transform_2d* transform) {
    if (complete || node == nullptr)
        return;
    if (!has_first) {
        first = node;
        has_first = true;
        if (transform != nullptr)
            copy_without_offsets(first_transform, *transform);
        complete = node->freedom_count == 3;
        return;
    }
    // A node that coincides with the first adds nothing.
    const KLN2_geometry* g = node->full_geometry();
    const KLN2_geometry* f = first->full_geometry();
    if (node->status == KLN2_s_node::RESOLVED && first->status == KLN2_s_node::RESOLVED) {
        if (node->shares_coincidence_class(first))
            return;
    } else if (g != nullptr && f != nullptr &&
               g->coincides_with(f, nullptr, node->manager_globals->res_linear, node->manager_globals->res_angular)) {
        return;
    }
    const int t = node->geometry_type();
    if (t == 0 || t == 1 || t == 2 || t == 10) {
        second = node;
        if (transform != nullptr)
            copy_without_offsets(second_transform, *transform);
        complete = true;
    } else if ((t >= 3 && t <= 9) || t == 16 || t == 17) {
        complete = true;
    } else if (t == 22 && node->is_held()) {
        complete = true;
    }
}

void KLN2_soft_reference_frame::take_transforms(int count, KLN2_g_node* const* nodes,
                                                const KLN2_transform_2d* transforms) {
    for (int i = 0; i < count; ++i) {
        if (nodes[i] == first && first != nullptr)
            first_transform = transforms[i];
    }
    for (int i = 0; i < count; ++i) {
        if (nodes[i] == second && second != nullptr)
            second_transform = transforms[i];
    }
}

bool KLN2_soft_reference_frame::frame_transform(KLN2_transform_2d& out, int mode) const {
    if (first == nullptr)
        return false;
    const KLN2_geometry* g1 = first->full_geometry();
    std::unique_ptr<KLN2_geometry> moved_1(KLN2_current_shape_copy(g1, &first_transform));
    if (moved_1 == nullptr)
        return false;
    std::unique_ptr<KLN2_geometry> moved_2;
    const KLN2_geometry* g2 = second != nullptr ? second->full_geometry() : nullptr;
    if (g2 != nullptr && !(g1->geometry_class() != 0 && g2->geometry_class() != 0)) {
        moved_2.reset(KLN2_current_shape_copy(g2, &second_transform));
    }
    return KLN2_match_transform(out, g1, moved_1.get(), moved_2 != nullptr ? g2 : nullptr, moved_2.get(),
                                mode != 0);
}
