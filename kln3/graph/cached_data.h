#ifndef KLN3_GRAPH_CACHED_DATA_H
#define KLN3_GRAPH_CACHED_DATA_H

// What a partition knows about its own nodes without scanning its graph:
// one reference list per geometry type and one per dimension type. A node
// is counted by the reference node it keeps in the list of its type; a
// list is made on its first request and owned here.
//
// Only the reference lists and the questions asked of them so far are
// declared; the counters and the reference node kinds grow with the nodes
// that register themselves.

#include "kln3/base/globals.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_i_graph;

class KLN3_API KLN3_cached_data {
public:
    KLN3_cached_data(KLN3_kln3_globals& globals, KLN3_i_graph* owner) : globals_(&globals), owner_(owner) {}
    // Destroys every list that was made (and the reference nodes in it).
    ~KLN3_cached_data();
    KLN3_cached_data(const KLN3_cached_data&) = delete;
    KLN3_cached_data& operator=(const KLN3_cached_data&) = delete;

    // The reference list of a geometry type, made when missing; null for a
    // type that keeps no list.
    KLN3_node_list* g_node_ref_list(int geometry_type);
    // The reference list of a dimension type, made when missing; null for a
    // type that keeps no list. Types 129 and 130 share one list.
    KLN3_node_list* d_node_ref_list(int dimension_type);

    // Counts of the lists; asking never makes a list.
    int number_of_g_nodes(int geometry_type) const;
    int number_of_d_nodes(int dimension_type) const;
    bool any_g_nodes_exist(int geometry_type) const { return number_of_g_nodes(geometry_type) > 0; }
    bool any_d_nodes_exist(int dimension_type) const { return number_of_d_nodes(dimension_type) > 0; }

    KLN3_i_graph* owner() const { return owner_; }
    KLN3_kln3_globals& globals() const { return *globals_; }

    // The slot of a type's list, or -1 when the type keeps none.
    static int g_slot(int geometry_type);
    static int d_slot(int dimension_type);

private:
    static constexpr int n_g_slots = 30;
    static constexpr int n_d_slots = 133;

    KLN3_kln3_globals* globals_;
    KLN3_i_graph* owner_;
    KLN3_node_list* g_lists_[n_g_slots] = {};
    KLN3_node_list* d_lists_[n_d_slots] = {};
};

#endif
