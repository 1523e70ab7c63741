#ifndef KLN3_BASE_GRAPH_PIECE_H
#define KLN3_BASE_GRAPH_PIECE_H

// A host object that receives the host pointers of the nodes of one
// partition. The partition enquiries clear it, give it the partition index
// and then let the partition add its nodes.

#include "kln3/include/kln3_export.h"

#include <cstddef>

class KLN3_API KLN3_i_graph_piece {
public:
    virtual void clear() = 0;
    virtual void add_geometry(void* application_pointer) = 0;
    virtual void add_dimension(void* application_pointer) = 0;
    virtual void add_radius(void* application_pointer) = 0;
    virtual void add_parameter(void* application_pointer) = 0;
    virtual void add_variable(void* application_pointer) = 0;
    virtual void add_equation(void* application_pointer) = 0;
    virtual void set_partition_index(std::size_t index) = 0;

protected:
    KLN3_i_graph_piece() = default;
    KLN3_i_graph_piece(const KLN3_i_graph_piece&) = default;
    KLN3_i_graph_piece& operator=(const KLN3_i_graph_piece&) = default;
    ~KLN3_i_graph_piece() = default;
};

#endif
