#include "kln3/graph/evaluation_helpers.h"

#include "kln3/geometry/geometry.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/nodes/g_node.h"
#include "kln3/solve/set_g_node.h"

#include <algorithm>

// The depth manager.

void KLN3_depth_manager::initialise(KLN3_node_list* list)
{
    reset();
    if (!list)
        return;
    int graphs = 0, depth = 0;
    for (KLN3_g_node_iter it(list); it.cur(); it.next()) {
        graphs = std::max(graphs, it.cur()->graph_num());
        depth = std::max(depth, it.cur()->depth_from_root());
    }
    if (depth < 1)
        return;
    n_graphs_ = graphs;
    max_depth_ = depth;
    counts_ = new int*[static_cast<std::size_t>(graphs)];
    limits_ = new int[static_cast<std::size_t>(graphs)];
    for (int g = 0; g < graphs; ++g) {
        counts_[g] = new int[static_cast<std::size_t>(depth + 1)]();
        limits_[g] = depth;
    }
    initialised_ = true;
    for (KLN3_g_node_iter it(list); it.cur(); it.next()) {
        const int g = it.cur()->graph_num();
        const int d = it.cur()->depth_from_root();
        if (g > 0 && d > 0)
            ++counts_[g - 1][d];
    }
    for (int g = 0; g < graphs; ++g)
        for (int j = 1; j < depth; ++j)
            if (counts_[g][j] == 0) {
                limits_[g] = j;
                break;
            }
}

void KLN3_depth_manager::add_depth(int depth, int graph)
{
    if (initialised_ && depth >= 1 && depth <= max_depth_ && graph >= 1 && graph <= n_graphs_)
        ++counts_[graph - 1][depth];
}

bool KLN3_depth_manager::remove_depth(int depth, int graph)
{
    if (!initialised_ || depth < 1 || depth > max_depth_ || graph < 1 || graph > n_graphs_)
        return false;
    int& count = counts_[graph - 1][depth];
    --count;
    if (depth < limits_[graph - 1] && depth != 1 && count == 0) {
        limits_[graph - 1] = depth;
        return true;
    }
    return false;
}

bool KLN3_depth_manager::ignore_depth(const KLN3_basic_g_node* node) const
{
    const int depth = node->depth_from_root();
    const int graph = node->graph_num();
    if (depth < 0 || graph < 1 || graph > n_graphs_)
        return true;
    return depth > limits_[graph - 1];
}

void KLN3_depth_manager::reset()
{
    for (int g = 0; g < n_graphs_; ++g)
        delete[] counts_[g];
    delete[] counts_;
    delete[] limits_;
    counts_ = nullptr;
    limits_ = nullptr;
    n_graphs_ = 0;
    max_depth_ = 0;
    initialised_ = false;
}

// The transform snapshot.

KLN3_transform_snapshot::KLN3_transform_snapshot(KLN3_g3_globals& globals, KLN3_g_node* node)
    : globals_(globals), geometry_(nullptr)
{
    if (!node)
        return;
    KLN3_g_node* owner = node->original_application_set();
    geometry_ = owner ? owner->geometry() : node->geometry();
    if (!geometry_)
        return;
    read(normal_, KLN3_AT_NORMAL);
    read(jiggled_, KLN3_AT_JIGGLED);
}

KLN3_transform_snapshot::~KLN3_transform_snapshot()
{
    if (!geometry_)
        return;
    write(normal_, KLN3_AT_NORMAL);
    write(jiggled_, KLN3_AT_JIGGLED);
}

void KLN3_transform_snapshot::read(state& s, KLN3_at_status status)
{
    KLN3_temp_apply_transforms applied(globals_, status);
    if (const KLN3_transform_3d* t = geometry_->transform()) {
        s.has_transform = true;
        s.transform = *t;
    }
    for (int i = 0; i < 2; ++i)
        if (const double* o = geometry_->intf_offset(i)) {
            s.has_offset[i] = true;
            s.offset[i] = *o;
        }
}

void KLN3_transform_snapshot::write(const state& s, KLN3_at_status status)
{
    KLN3_temp_apply_transforms applied(globals_, status);
    if (s.has_transform)
        geometry_->set_transform(&s.transform);
    for (int i = 0; i < 2; ++i)
        if (s.has_offset[i])
            geometry_->set_intf_offset(s.offset[i], i);
}
