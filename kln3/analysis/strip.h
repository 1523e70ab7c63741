#ifndef KLN3_ANALYSIS_STRIP_H
#define KLN3_ANALYSIS_STRIP_H

// The strip of a partition: the relations that the pre-processing passes
// decide between pairs of geometry nodes while they run (identities,
// parallels, common centres) are handed to it and kept, in the order they
// came, for the strip's own analysis of the partition.

#include "kln3/include/kln3_export.h"

#include <vector>

class KLN3_g_node;
class KLN3_i_partition;
class KLN3_kln3_globals;

class KLN3_API KLN3_strip {
public:
    enum relation_kind { identity = 0, parallel = 1, same_centre = 2 };
    struct relation {
        relation_kind kind;
        KLN3_g_node* first;
        KLN3_g_node* second;
        int alignment;
    };

    KLN3_strip(KLN3_kln3_globals& g, KLN3_i_partition* partition, void* workspace, void* extra);
    KLN3_strip(const KLN3_strip&) = delete;
    KLN3_strip& operator=(const KLN3_strip&) = delete;

    void add_identity(KLN3_g_node* a, KLN3_g_node* b, void* extra, bool flag);
    void add_parallel(KLN3_g_node* a, KLN3_g_node* b, int alignment, bool flag, void* extra1, void* extra2);
    void add_same_centre(KLN3_g_node* a, KLN3_g_node* b, void* extra);

    KLN3_i_partition* partition() const { return partition_; }
    const std::vector<relation>& relations() const { return relations_; }

private:
    KLN3_kln3_globals& globals_;
    KLN3_i_partition* partition_;
    std::vector<relation> relations_;
};

#endif
