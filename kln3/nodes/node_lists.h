#ifndef KLN3_NODES_NODE_LISTS_H
#define KLN3_NODES_NODE_LISTS_H

// The lists of graph nodes bound to the solver's globals: basic geometry
// nodes, the geometry nodes of a partition and the value nodes (dimension,
// equation and radius nodes) of a partition. Every list of basic geometry
// nodes leads to its graph list, the geometry-node list of a partition that
// its nodes belong to; a geometry-node list is its own graph list and knows
// the partition that owns it, and so does a value-node list. A node's
// partition is found through the list that holds it. Copies name the same
// nodes (the base copy) and assign the globals through their accessor.

#include "kln3/base/globals.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

class KLN3_basic_g_node;
class KLN3_checksum_data;
class KLN3_g_node;
class KLN3_g_node_list;
class KLN3_i_partition;
class KLN3_v_node;

class KLN3_API KLN3_basic_g_node_list : public KLN3_node_list, public KLN3_GLOBALS_ACCESSOR {
public:
    KLN3_basic_g_node_list(KLN3_kln3_globals& g, const char* name) : KLN3_node_list(name), KLN3_GLOBALS_ACCESSOR(g) {}
    KLN3_basic_g_node_list(const KLN3_basic_g_node_list&) = default;
    KLN3_basic_g_node_list& operator=(const KLN3_basic_g_node_list&) = default;

    // A list of the directions of a rigid set.
    virtual bool dir_list() { return false; }
    // The partition's geometry-node list that this list's nodes belong to.
    virtual KLN3_g_node_list* graph_list() = 0;

    KLN3_basic_g_node* head() const;

    // For every node of the list: its status to the host, and the record
    // and restoration of the status output before an evaluation.
    void output_statuses(KLN3_undo_mode mode);
    void record_previous_output_statuses();
    void restore_previous_output_statuses();
};

class KLN3_API KLN3_g_node_list : public KLN3_basic_g_node_list {
public:
    KLN3_g_node_list(KLN3_kln3_globals& g, KLN3_i_partition* owner, const char* name)
        : KLN3_basic_g_node_list(g, name), owner_(owner)
    {
    }
    KLN3_g_node_list(const KLN3_g_node_list&) = default;
    KLN3_g_node_list& operator=(const KLN3_g_node_list&) = default;

    KLN3_g_node_list* graph_list() override { return this; }
    // Every node made by the host (not by the system, not while
    // partitioning, with an application pointer) that is not dormant adds
    // itself to the checksum.
    void add_to_checksum(KLN3_checksum_data* data) const;

    KLN3_i_partition* owner() const { return owner_; }

private:
    KLN3_i_partition* owner_;
};

class KLN3_API KLN3_v_node_list : public KLN3_node_list, public KLN3_GLOBALS_ACCESSOR {
public:
    KLN3_v_node_list(KLN3_kln3_globals& g, KLN3_i_partition* owner, const char* name)
        : KLN3_node_list(name), KLN3_GLOBALS_ACCESSOR(g), owner_(owner)
    {
    }
    KLN3_v_node_list(const KLN3_v_node_list&) = default;
    KLN3_v_node_list& operator=(const KLN3_v_node_list&) = default;

    KLN3_i_partition* owner() const { return owner_; }
    KLN3_v_node* head() const;
    // Every node not made by the system and not dormant adds itself.
    void add_to_checksum(KLN3_checksum_data* data) const;

    // For every node of the list: its status to the host, and the record
    // and restoration of the status output before an evaluation.
    void output_statuses(KLN3_undo_mode mode);
    void record_previous_output_statuses();
    void restore_previous_output_statuses();

private:
    KLN3_i_partition* owner_;
};

class KLN3_API KLN3_d_node_list : public KLN3_v_node_list {
public:
    using KLN3_v_node_list::KLN3_v_node_list;
};

class KLN3_API KLN3_e_node_list : public KLN3_v_node_list {
public:
    using KLN3_v_node_list::KLN3_v_node_list;
};

class KLN3_API KLN3_r_node_list : public KLN3_v_node_list {
public:
    using KLN3_v_node_list::KLN3_v_node_list;
};

#endif
