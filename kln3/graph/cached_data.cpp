#include "kln3/graph/cached_data.h"

namespace {

void destroy(KLN3_node_list*& list)
{
    if (!list)
        return;
    while (KLN3_node* n = list->head())
        n->erase();
    delete list;
    list = nullptr;
}

} // namespace

KLN3_cached_data::~KLN3_cached_data()
{
    for (KLN3_node_list*& list : g_lists_)
        destroy(list);
    for (KLN3_node_list*& list : d_lists_)
        destroy(list);
}

int KLN3_cached_data::g_slot(int geometry_type)
{
    // Points to sets (0 to 17), relative transforms and patterns (19 to 21),
    // vectors (23), ladder classes (24), 26, stars (27) and array patterns
    // (29) keep lists; 18, 22, 25, 28 and 30 onwards do not.
    if (geometry_type < 0 || geometry_type >= n_g_slots)
        return -1;
    switch (geometry_type) {
    case 18:
    case 22:
    case 25:
    case 28:
        return -1;
    default:
        return geometry_type;
    }
}

int KLN3_cached_data::d_slot(int dimension_type)
{
    if (dimension_type >= 100 && dimension_type <= 115)
        return dimension_type;
    if (dimension_type >= 118 && dimension_type <= 125)
        return dimension_type;
    switch (dimension_type) {
    case 0: case 1: case 2: case 4: case 5: case 6: case 7: case 12: case 14: case 15: case 16: case 17:
    case 19: case 20: case 21: case 22: case 25: case 50: case 52: case 53: case 57: case 59: case 61:
    case 62: case 127: case 129: case 131: case 132:
        return dimension_type;
    case 130:
        return 129;
    default:
        return -1;
    }
}

KLN3_node_list* KLN3_cached_data::g_node_ref_list(int geometry_type)
{
    const int slot = g_slot(geometry_type);
    if (slot < 0)
        return nullptr;
    if (!g_lists_[slot])
        g_lists_[slot] = new KLN3_node_list("ref_bg_node_list");
    return g_lists_[slot];
}

KLN3_node_list* KLN3_cached_data::d_node_ref_list(int dimension_type)
{
    const int slot = d_slot(dimension_type);
    if (slot < 0)
        return nullptr;
    if (!d_lists_[slot])
        d_lists_[slot] = new KLN3_node_list("ref_v_node_list");
    return d_lists_[slot];
}

int KLN3_cached_data::number_of_g_nodes(int geometry_type) const
{
    const int slot = g_slot(geometry_type);
    return slot >= 0 && g_lists_[slot] ? g_lists_[slot]->count() : 0;
}

int KLN3_cached_data::number_of_d_nodes(int dimension_type) const
{
    const int slot = d_slot(dimension_type);
    return slot >= 0 && d_lists_[slot] ? d_lists_[slot]->count() : 0;
}
