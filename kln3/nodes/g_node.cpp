#include "kln3/nodes/g_node.h"

#include "kln3/api/hrnv_node_list.h"
#include "kln3/api/rnv_data.h"
#include "kln3/solve/set_g_node.h"

KLN3_g_node::~KLN3_g_node()
{
    KLN3_rnv_data* data = rnv_data_;
    rnv_data_ = nullptr;
    KLN3_rnv_data::erase(data);
}

KLN3_rnv_data* KLN3_g_node::rnv_data()
{
    if (!rnv_data_) {
        if (set_gnode())
            rnv_data_ = new KLN3_rnv_set_g_node_data(kln3_globals());
        else
            rnv_data_ = new KLN3_rnv_g_node_data;
    }
    return rnv_data_;
}

void KLN3_g_node::verify_hrnv_list()
{
    KLN3_rnv_g_data* data = rnv_data()->g_data();
    if (!data->hrnv_node_list())
        data->set_hrnv_node_list(new KLN3_hrnv_node_list(this));
}

RNV_ds_node* KLN3_set_g_node::ds_node()
{
    return rnv_data()->set_g_node_data()->ds_node();
}

void KLN3_set_g_node::set_ds_node(RNV_ds_node* node)
{
    rnv_data()->set_g_node_data()->set_ds_node(node);
}
