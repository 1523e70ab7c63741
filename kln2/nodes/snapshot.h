#ifndef KLN2_NODES_SNAPSHOT_H
#define KLN2_NODES_SNAPSHOT_H

// Snapshots of the solving state of a system's nodes, which the profile
// library asks for around trial solves: one node-info cache per node copies
// the node's statuses and, by node kind, the fields that an evaluation
// changes, so that they can be put back or applied again later. A node
// knows the caches that hold it (one per snapshot mode) and detaches itself
// from them when it is deleted; a cache deleted first detaches itself from
// its node.

#include "kln2/evaluate/s_node.h"

#include "common/stl/stack.h"

#include <cstdint>

class KLN2_snapshot;
class KLN2_g_node;
class KLN2_v_node;
class KLN2_p_node;

class KLN2_node_info_cache {
public:
    // Registers itself with the node for the snapshot's mode when that link
    // is free, and copies the node's status and checkpoint status.
    KLN2_node_info_cache(KLN2_s_node* node, KLN2_snapshot* snapshot, void* data);
    KLN2_node_info_cache(const KLN2_node_info_cache&) = delete;
    KLN2_node_info_cache& operator=(const KLN2_node_info_cache&) = delete;
    // Clears the node's link to this cache when the node is still known.
    virtual ~KLN2_node_info_cache();
    // Puts the copies back as the node's saved state; false once the node
    // is gone.
    virtual bool restore() = 0;
    // Applies the copies as the node's current state; false once the node
    // is gone.
    virtual bool reapply(int a, int b) = 0;
    // Takes the node's current state into the second copies.
    virtual void refresh() = 0;

    KLN2_s_node* node;
    KLN2_snapshot* snapshot;
    std::int32_t status = 15;
    std::int32_t checkpoint_status = 15;
    void* data;
};

class KLN2_g_node_info_cache : public KLN2_node_info_cache {
public:
    KLN2_g_node_info_cache(KLN2_g_node* node, KLN2_snapshot* snapshot, void* data);
    bool restore() override;
    bool reapply(int a, int b) override;
    void refresh() override;
    // fixing_code, checkpoint_fixing_code, fix_flags, checkpoint_fix_flags.
    std::int32_t copies[4] = {0, 0, 0, 0};
};

class KLN2_v_node_info_cache : public KLN2_node_info_cache {
public:
    KLN2_v_node_info_cache(KLN2_v_node* node, KLN2_snapshot* snapshot, void* data);
    bool restore() override;
    bool reapply(int a, int b) override;
    void refresh() override;
    // The value state and its saved copy.
    std::int32_t copies[2] = {0, 0};
};

class KLN2_p_node_info_cache : public KLN2_node_info_cache {
public:
    KLN2_p_node_info_cache(KLN2_p_node* node, KLN2_snapshot* snapshot, void* data);
    bool restore() override;
    bool reapply(int a, int b) override;
    void refresh() override;
    std::int32_t copies[2] = {0, 0};
};

class KLN2_snapshot {
public:
    explicit KLN2_snapshot(bool mode) : mode(mode) {}
    KLN2_snapshot(const KLN2_snapshot&) = delete;
    KLN2_snapshot& operator=(const KLN2_snapshot&) = delete;
    ~KLN2_snapshot() { delete_items(); }

    // Makes the node's cache by kind; false for a node already in a
    // snapshot of this mode and for kinds without a cache.
    bool add_node(KLN2_s_node* node, void* data);
    bool refresh_all();
    bool restore_all();
    bool reapply_all(int a = 0, int b = 0);
    // Deletes every cache.
    void delete_items();
    int count() const { return caches_.size(); }
    int index() const { return mode ? 1 : 0; }

    bool mode;

private:
    Orvane::kln2::zq_stl::v1::X1::stack<KLN2_node_info_cache*, 128> caches_;
};

// Joins a node made while its system has an active snapshot to it.
void KLN2_link_to_active_snapshot(KLN2_g_node* node);

#endif
