#include "kln2/nodes/set_g_node.h"

KLN2_set_g_node::KLN2_set_g_node(void* host_geometry, KLN2_node_list* list, int geometry_type,
                                 KLN2_model_counts* global_data, KLN2_manager_globals* manager_globals,
                                 bool keep_given)
    : KLN2_g_node(host_geometry, list, geometry_type, global_data, manager_globals, keep_given),
      members_(new KLN2_set_g_node_list(this)) {}

KLN2_set_g_node::~KLN2_set_g_node() {
    members_->delete_all();
    delete members_;
    members_ = nullptr;
}

void KLN2_set_g_node::count_free_members() {
    free_members = 0;
    frozen_members = 0;
    members_->for_each([this](KLN2_node* node) {
        KLN2_g_node* g = node->as_g_node();
        if (g != nullptr && g->fixed_state == 2)
            ++free_members;
        else if (g != nullptr && g->fixed_state == 1)
            ++frozen_members;
        return 0;
    });
}
