#include "kln2/api/group_tests.h"

#include "kln2/geometry/geometry.h"

#include <cmath>

namespace {

const KLN2_geometry* geometry_of(const KLN2_g_node* node) {
    return node != nullptr ? node->full_geometry() : nullptr;
}

} // namespace

bool KLN2_group_all_perpendicular_to_first(const KLN2_node_group& group) {
    if (group.count <= 0)
        return true;
    const KLN2_g_node* first = group.nodes[0];
    const KLN2_geometry* g0 = geometry_of(first);
    if (g0 == nullptr)
        return false;
    const double linear = first->manager_globals->res_linear;
    const double angular = first->manager_globals->res_angular;
    // The first member is not compared with itself: no geometry is
    // perpendicular to itself.
    for (int i = 1; i < group.count; ++i) {
        const KLN2_geometry* g = geometry_of(group.nodes[i]);
        if (g == nullptr || !g->is_perpendicular_to(g0, linear, angular))
            return false;
    }
    return true;
}

bool KLN2_group_all_coincide_with_first(const KLN2_node_group& group, QTW_vec2* position) {
    if (group.count <= 0)
        return true;
    const KLN2_g_node* first = group.nodes[0];
    const KLN2_geometry* g0 = geometry_of(first);
    if (g0 == nullptr)
        return false;
    if (position != nullptr)
        *position = g0->position();
    const double linear = first->manager_globals->res_linear;
    const double angular = first->manager_globals->res_angular;
    for (int i = 1; i < group.count; ++i) {
        const KLN2_geometry* g = geometry_of(group.nodes[i]);
        double distance = 0.0;
        if (g == nullptr || !g->coincides_with(g0, &distance, linear, angular))
            return false;
    }
    return true;
}

bool KLN2_group_aligned_across(const KLN2_node_group& group, const QTW_vec2& direction) {
    if (group.count < 2)
        return false;
    const KLN2_g_node* first = group.nodes[0];
    const KLN2_geometry* g0 = geometry_of(first);
    if (g0 == nullptr)
        return false;
    const double linear = first->manager_globals->res_linear;
    const QTW_vec2 origin = g0->point_position(true);
    for (int i = 1; i < group.count; ++i) {
        const KLN2_geometry* g = geometry_of(group.nodes[i]);
        if (g == nullptr)
            return false;
        const QTW_vec2 p = g->point_position(true);
        const double along = (p.x - origin.x) * direction.x + (p.y - origin.y) * direction.y;
        if (std::fabs(along) > linear)
            return false;
    }
    return true;
}

void KLN2_sort_node_by_kind(KLN2_g_node_stack* buckets, KLN2_g_node* node, double tolerance) {
    const int type = node->geometry_type();
    int bucket = 3;
    if (type == 0) {
        bucket = 0;
    } else if (type == 1) {
        bucket = 1;
    } else if (type == 2 || type == 10) {
        const KLN2_geometry* g = node->full_geometry();
        const double radius = g != nullptr ? g->circle_radius(true) : 0.0;
        bucket = radius < tolerance ? 0 : 2;
    }
    buckets[bucket].push(node);
}

KLN2_freedom_count& KLN2_freedom_count::subtract(const KLN2_freedom_count& other) {
    for (int i = 0; i < 3; ++i)
        counts[i] -= other.counts[i];
    return *this;
}
