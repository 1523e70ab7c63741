#include "kln3/nodes/copy_g_node.h"

#include "kln3/geometry/geometry.h"

KLN3_copy_g_node::KLN3_copy_g_node(KLN3_node_list* list, KLN3_g_node* node, KLN3_geometry* geometry)
    : KLN3_g_node(node->kln3_globals(), list, geometry)
{
    set_original(node);
    set_move(node->find_move());
}

KLN3_copy_g_node::KLN3_copy_g_node(KLN3_basic_g_node_list* list, KLN3_g_node* node, bool update_now)
    : KLN3_g_node(node->kln3_globals(), node->application_geometry(), list, node->type(), nullptr, update_now, true,
                  node->geometry() ? node->geometry()->frustum() : nullptr)
{
    set_original(node);
    set_move(node->find_move());
}

KLN3_temp_save_transforms::KLN3_temp_save_transforms(const KLN3_g_node_stack& nodes) : nodes_(nodes)
{
    for (int i = 0; i < nodes_.size(); ++i) {
        if (!nodes_[static_cast<std::uint64_t>(i)])
            break;
        nodes_[static_cast<std::uint64_t>(i)]->save_transform();
    }
}

KLN3_temp_save_transforms::~KLN3_temp_save_transforms()
{
    for (int i = 0; i < nodes_.size(); ++i) {
        if (!nodes_[static_cast<std::uint64_t>(i)])
            break;
        nodes_[static_cast<std::uint64_t>(i)]->restore_transform();
    }
}
