#ifndef KLN2_EVALUATE_S_NODE_H
#define KLN2_EVALUATE_S_NODE_H

// The status-carrying node: every node of the 2D graph that the evaluation
// gives a solve status (geometry, dimension, value, parameter and equation
// nodes) keeps its current status and two saved copies of it, the copy taken
// before an evaluation and the copy of the last checkpoint, so that an
// evaluation can be taken back.

#include "kln2/nodes/node.h"

#include <cstdint>

class KLN2_node_info_cache;

// The node-info caches of the two snapshot modes that hold a node.
struct KLN2_info_cache_links {
    KLN2_node_info_cache* caches[2] = {nullptr, nullptr};
};

class KLN2_s_node : public KLN2_node {
public:
    // Status codes of every status-carrying node.
    static constexpr int NON_ALGEBRAIC = 0;
    static constexpr int UNRESOLVED = 1;
    static constexpr int NOT_RESOLVABLE = 2;
    static constexpr int OVER_DEF = 3;
    static constexpr int BETWEEN_FIXED = 4;
    static constexpr int BETWEEN_SET_MEMBERS = 5;
    static constexpr int NOT_CONSISTENT_DIMENSIONS = 6;
    static constexpr int NOT_CONSISTENT_OTHER = 7;
    static constexpr int NOT_CONSISTENT_UNKNOWN = 8;
    static constexpr int NOT_CHANGED = 9;
    static constexpr int RESOLVED = 10;
    static constexpr int WELL_DEF = 11;
    static constexpr int UNDER_DEF = 12;
    static constexpr int PRUNED = 13;
    static constexpr int REDUNDANT = 14;
    static constexpr int UNKNOWN = 15;

    // Status UNKNOWN, both saved statuses UNKNOWN, no cache links.
    KLN2_s_node(KLN2_node_list* list, KLN2_manager_globals* context, KLN2_node* before);
    explicit KLN2_s_node(KLN2_manager_globals* context);
    // Frees the cache-link record.
    ~KLN2_s_node() override;

    // Stores the code as the status.
    void set_status(int code, int flag) override;

    // Both saved statuses take the status.
    void take_checkpoint_status(bool flag);

    std::int32_t status = UNKNOWN;
    std::int32_t pre_eval_status = UNKNOWN;
    std::int32_t checkpoint_status = UNKNOWN;
    KLN2_info_cache_links* info_cache_links = nullptr;
};

#endif
