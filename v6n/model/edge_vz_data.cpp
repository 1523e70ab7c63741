// The hidden-line data an edge keeps for itself and per instance set.

#include "v6n/core/core_memory.h"
#include "v6n/core/keyed_table.h"
#include "v6n/hidden/edge_data.h"
#include "v6n/model/edge.h"

VZ_edge_data* V6N_edge::provide_vz_data()
{
    V6N_lock_guard guard(&vz_data_lock_);
    if (!vz_data_)
        vz_data_ = V6N_core_new<VZ_edge_data>();
    return vz_data_;
}

VZ_edge_data* V6N_edge::retrieve_stored_vz_data(V6N_instance_set* instance) const
{
    if (!instance)
        return vz_data_;
    VZ_edge_data* data = nullptr;
    if (vz_table_ && vz_table_->look(instance, &data))
        return data;
    return nullptr;
}

VZ_enter_leave* V6N_edge::get_self_occluded_data() const
{
    return vz_data_ ? vz_data_->self_occluded() : nullptr;
}
