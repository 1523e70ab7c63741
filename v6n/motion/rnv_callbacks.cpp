#include "v6n/motion/rnv_callbacks.h"

int V6N_RNV_call_erased(const V6N_RNV_callbacks& table, V6N_AG* erased)
{
    return table.erased ? table.erased(table.application, erased) : 3;
}

int V6N_RNV_call_erased_all(const V6N_RNV_callbacks& table)
{
    return table.erased_all ? table.erased_all(table.application) : 3;
}

void V6N_RNV_call_placement(const V6N_RNV_callbacks& table, V6N_NODE* node, VZ_transform3* t)
{
    if (table.placement)
        table.placement(node, t);
}

void V6N_RNV_call_set_unloaded(const V6N_RNV_callbacks& table, V6N_NODE* set)
{
    if (table.set_unloaded)
        table.set_unloaded(table.application, set);
}

void V6N_RNV_call_set_loaded(const V6N_RNV_callbacks& table, V6N_NODE* set)
{
    if (table.set_loaded)
        table.set_loaded(table.application, set);
}

bool V6N_RNV_call_ignores_collision(const V6N_RNV_callbacks& table, V6N_instance_set* instance)
{
    return table.ignores_collision ? table.ignores_collision(instance) : false;
}

bool V6N_RNV_call_skip_pair(const V6N_RNV_callbacks& table, void* a, void* b, void* c, void* d)
{
    return table.skip_pair ? table.skip_pair(a, b, c, d) : false;
}

int V6N_RNV_call_touching_boundary(const V6N_RNV_callbacks& table, void* a, void* b, void* c, void* d)
{
    return table.touching_boundary ? table.touching_boundary(a, b, c, d) : 0;
}

int V6N_RNV_call_tangent_neighbour(const V6N_RNV_callbacks& table, void* a, void* b, void* c, void* d)
{
    return table.tangent_neighbour ? table.tangent_neighbour(a, b, c, d) : 0;
}

int V6N_YLT_call_erased(const V6N_YLT_callbacks& table, V6N_AG* erased)
{
    return table.erased ? table.erased(table.application, erased) : 3;
}

int V6N_YLT_call_erased_all(const V6N_YLT_callbacks& table)
{
    return table.erased_all ? table.erased_all(table.application) : 3;
}

void V6N_YLT_call_set_unloaded(const V6N_YLT_callbacks& table, V6N_NODE* set)
{
    if (table.set_unloaded)
        table.set_unloaded(table.application, set);
}

void V6N_YLT_call_set_loaded(const V6N_YLT_callbacks& table, V6N_NODE* set)
{
    if (table.set_loaded)
        table.set_loaded(table.application, set);
}

void V6N_YLT_call_set_changed(const V6N_YLT_callbacks& table, V6N_NODE* set, const double (*transform)[4])
{
    if (table.set_changed)
        table.set_changed(table.application, set, transform);
}

void V6N_YLT_call_data_erased(const V6N_YLT_callbacks& table, V6N_NODE* node)
{
    if (table.data_erased)
        table.data_erased(table.application, node);
}
