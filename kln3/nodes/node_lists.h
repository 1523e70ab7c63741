#ifndef KLN3_NODES_NODE_LISTS_H
#define KLN3_NODES_NODE_LISTS_H

// The lists of graph nodes that know the solver's globals: basic geometry
// nodes, the geometry nodes of a partition and the value nodes of a
// partition. Copies name the same nodes (the base copy) and assign the
// globals through their accessor.

#include "kln3/base/globals.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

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

    // Whether the list holds direction nodes only.
    virtual bool dir_list() { return false; }
    // The geometry-node list the nodes belong to.
    virtual KLN3_g_node_list* graph_list() = 0;

    KLN3_basic_g_node* head() const;
};

class KLN3_API KLN3_g_node_list : public KLN3_basic_g_node_list {
public:
    KLN3_g_node_list(KLN3_kln3_globals& g, KLN3_i_partition* owner, const char* name)
        : KLN3_basic_g_node_list(g, name), m_owner(owner)
    {
    }
    KLN3_g_node_list(const KLN3_g_node_list&) = default;
    KLN3_g_node_list& operator=(const KLN3_g_node_list&) = default;

    KLN3_g_node_list* graph_list() override { return this; }
    KLN3_i_partition* owner() const { return m_owner; }
    KLN3_g_node* head() const;
    // Every node made by the host (not by the system, not while
    // partitioning, with an application pointer) that is not dormant adds
    // itself to the checksum.
    void add_to_checksum(KLN3_checksum_data* data) const;

private:
    KLN3_i_partition* m_owner;
};

class KLN3_API KLN3_v_node_list : public KLN3_node_list, public KLN3_GLOBALS_ACCESSOR {
public:
    KLN3_v_node_list(KLN3_kln3_globals& g, KLN3_i_partition* owner, const char* name)
        : KLN3_node_list(name), KLN3_GLOBALS_ACCESSOR(g), m_owner(owner)
    {
    }
    KLN3_v_node_list(const KLN3_v_node_list&) = default;
    KLN3_v_node_list& operator=(const KLN3_v_node_list&) = default;

    KLN3_i_partition* owner() const { return m_owner; }
    KLN3_v_node* head() const;
    // Every node not made by the system and not dormant adds itself.
    void add_to_checksum(KLN3_checksum_data* data) const;

private:
    KLN3_i_partition* m_owner;
};

#endif
