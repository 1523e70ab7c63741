#ifndef KLN3_BASE_V_NODE_LIST_H
#define KLN3_BASE_V_NODE_LIST_H

// The lists of value nodes (dimension, equation and radius nodes) of a
// partition, bound to the solver's globals and knowing the partition that
// owns them.

#include "kln3/base/globals.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

class KLN3_i_partition;
class KLN3_v_node;

class KLN3_API KLN3_v_node_list : public KLN3_node_list, public KLN3_GLOBALS_ACCESSOR {
public:
    KLN3_v_node_list(KLN3_kln3_globals& g, KLN3_i_partition* owner, const char* name)
        : KLN3_node_list(name), KLN3_GLOBALS_ACCESSOR(g), owner_(owner)
    {
    }
    KLN3_v_node_list(const KLN3_v_node_list&) = default;
    KLN3_v_node_list& operator=(const KLN3_v_node_list&) = default;

    KLN3_i_partition* owner() const { return owner_; }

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
