#include "kln3/api/graph_api.h"

KLN3_graph_api::KLN3_graph_api(KLN3_kln3_globals& globals, KLN3_i_entire_graph* graph)
    : graph_(graph), globals_(&globals)
{
}

KLN3_graph_api::~KLN3_graph_api() = default;

// The model operations below refuse every request: no node is made and no
// analysis runs.
KLN3_dof_result_status KLN3_graph_api::calculate_dof(KLN3_set_g_node*, KLN3_dof_information*)
{
    return KLN3_DOF_NOT_EVALUATED;
}

KLN3_g_node* KLN3_graph_api::add_g(void*, KLN3_base_frustum*)
{
    return nullptr;
}

KLN3_d_node* KLN3_graph_api::add_d(void*, KLN3_g_node*, KLN3_g_node*, KLN3_basic_g_node*, KLN3_base_frustum*)
{
    return nullptr;
}
