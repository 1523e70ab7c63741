#include "kln3/graph/graph.h"

#include "kln3/graph/checksum_data.h"
#include "kln3/graph/partition.h"

KLN3_graph::KLN3_graph(KLN3_kln3_globals& globals) : globals_(globals)
{
    partitions_.emplace_back(new KLN3_partition(globals));
}

KLN3_graph::~KLN3_graph() = default;

bool KLN3_graph::update_cache(bool a, bool b, bool c)
{
    bool changed = false;
    for (partition_ptr& p : partitions_)
        changed = p->update_cache(a, b, c) || changed;
    return changed;
}

bool KLN3_graph::initialised()
{
    for (partition_ptr& p : partitions_)
        if (!p->initialised())
            return false;
    return true;
}

bool KLN3_graph::computed()
{
    for (partition_ptr& p : partitions_)
        if (!p->computed())
            return false;
    return true;
}

int KLN3_graph::list_d_nodes(int n, KLN3_d_node** out, void** app)
{
    int count = 0;
    for (partition_ptr& p : partitions_) {
        const int room = n > count ? n - count : 0;
        count += p->list_d_nodes(room, room && out ? out + count : nullptr, room && app ? app + count : nullptr);
    }
    return count;
}

int KLN3_graph::list_r_nodes(int n, KLN3_r_node** out, void** app)
{
    int count = 0;
    for (partition_ptr& p : partitions_) {
        const int room = n > count ? n - count : 0;
        count += p->list_r_nodes(room, room && out ? out + count : nullptr, room && app ? app + count : nullptr);
    }
    return count;
}

int KLN3_graph::list_e_nodes(int n, KLN3_e_node** out, void** app)
{
    int count = 0;
    for (partition_ptr& p : partitions_) {
        const int room = n > count ? n - count : 0;
        count += p->list_e_nodes(room, room && out ? out + count : nullptr, room && app ? app + count : nullptr);
    }
    return count;
}

KLN3_checksum_data* KLN3_graph::checksum()
{
    return new KLN3_checksum_data(globals_);
}

KLN3_const_vector_iterator KLN3_graph::partition_iterator()
{
    return KLN3_const_vector_iterator(partitions_.data(), partitions_.data() + partitions_.size());
}
