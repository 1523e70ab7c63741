#include "kln3/graph/partition.h"

#include "kln3/graph/checksum_data.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/r_node.h"

namespace {

void erase_all(KLN3_node_list& list)
{
    while (KLN3_node* n = list.head())
        n->erase();
}

// The number of nodes of a list; when out is given, up to n of them.
template <typename T>
int list_nodes(KLN3_node_list& list, int n, T** out)
{
    int count = 0;
    for (KLN3_node_iter it(&list); it.cur(); it.next()) {
        if (out && count < n)
            out[count] = static_cast<T*>(it.cur());
        ++count;
    }
    return count;
}

} // namespace

KLN3_partition::KLN3_partition(KLN3_kln3_globals& globals) : globals_(globals) {}

KLN3_partition::~KLN3_partition()
{
    // Dimensions before the geometries they join.
    for (KLN3_node_list* list : {&radii_, &equations_, &pruned_dimensions_, &dimensions_, &dormant_, &ignore_,
                                 &unresolvable_, &unresolved_, &resolved_, &unknown_})
        erase_all(*list);
}

bool KLN3_partition::update_cache(bool, bool, bool)
{
    return false;
}

int KLN3_partition::list_d_nodes(int n, KLN3_d_node** out, void**)
{
    return list_nodes(dimensions_, n, out);
}

int KLN3_partition::list_r_nodes(int n, KLN3_r_node** out, void**)
{
    return list_nodes(radii_, n, out);
}

int KLN3_partition::list_e_nodes(int n, KLN3_e_node** out, void**)
{
    return list_nodes(equations_, n, out);
}

KLN3_checksum_data* KLN3_partition::checksum()
{
    return new KLN3_checksum_data(globals_);
}
