#ifndef KLN3_GRAPH_CHECKSUM_DATA_H
#define KLN3_GRAPH_CHECKSUM_DATA_H

// The checksum of a model: sums over the nodes of the model that condense
// its current geometry into one line of text, so that two runs (or a run
// and a journal replay) can be compared. Each partition sums its own nodes;
// the graph adds the partitions' sums together.

#include "kln3/base/globals.h"
#include "kln3/base/vec_3d.h"
#include "kln3/include/kln3_export.h"

#include <cstddef>

class KLN3_node_list;

class KLN3_API KLN3_checksum_data : public KLN3_GLOBALS_ACCESSOR {
public:
    explicit KLN3_checksum_data(KLN3_kln3_globals& g);
    virtual ~KLN3_checksum_data() = default;

    // The kind, the resolutions, the count and the sums (variables' sum
    // left out), comma-separated, written into at most size characters.
    virtual void write_text(char* buffer, std::size_t size) const;

    // Adds the other's count and sums; the kind and resolutions stay.
    KLN3_checksum_data& operator+=(const KLN3_checksum_data& other);

    int kind = 1;
    double linear_resolution;
    double angular_resolution;
    double angular_resolution_again;
    int count = 0;
    KLN3_vec_3d position_sum{0.0, 0.0, 0.0};
    KLN3_vec_3d direction_sum{0.0, 0.0, 0.0};
    double size_sum = 0.0;
    double angle_sum = 0.0;
    double parameter_sum = 0.0;
    double variable_sum = 0.0;
};

// The nodes of a geometry-node list that count in a checksum (made by the
// host, not by the system nor while partitioning, and not dormant) add
// themselves; of a value-node list, those not made by the system and not
// dormant (which add nothing themselves, as value nodes).
KLN3_API void KLN3_add_g_nodes_to_checksum(const KLN3_node_list* list, KLN3_checksum_data* data);
KLN3_API void KLN3_add_v_nodes_to_checksum(const KLN3_node_list* list, KLN3_checksum_data* data);

// The checksum of one partition: a new record (the caller's) to which its
// resolved, unresolved and unknown geometry-node lists and its dimension
// list are added, in that order.
KLN3_API KLN3_checksum_data* KLN3_partition_checksum(KLN3_kln3_globals& g, const KLN3_node_list* resolved,
                                                     const KLN3_node_list* unresolved,
                                                     const KLN3_node_list* unknown,
                                                     const KLN3_node_list* dimensions);

#endif
