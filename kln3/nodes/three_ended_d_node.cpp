#include "kln3/nodes/three_ended_d_node.h"

KLN3_three_ended_d_node::KLN3_three_ended_d_node(KLN3_kln3_globals& g, void* application, KLN3_basic_g_node* end1,
                                                 KLN3_basic_g_node* end2, KLN3_g_node* end3, int c1, int c2,
                                                 KLN3_node_list* list, int type, KLN3_base_frustum* frustum)
    : KLN3_d_node(g, application, end1, end2, c1, c2, list, type, frustum), original_third_application_gnode_(end3)
{
}

KLN3_three_ended_d_node::KLN3_three_ended_d_node(KLN3_kln3_globals& g, KLN3_d_node* model, KLN3_g_node* end1,
                                                 KLN3_g_node* end2, KLN3_g_node* end3, KLN3_node_list* list)
    : KLN3_d_node(g, model, end1, end2, list), original_third_application_gnode_(end3)
{
}

KLN3_three_ended_d_node::KLN3_three_ended_d_node(KLN3_kln3_globals& g, KLN3_internal_dimension* dimension,
                                                 KLN3_g_node* end1, KLN3_g_node* end2, KLN3_g_node* end3,
                                                 KLN3_node_list* list)
    : KLN3_d_node(g, dimension, end1, end2, list), original_third_application_gnode_(end3)
{
}
