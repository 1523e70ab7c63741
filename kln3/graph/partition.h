#ifndef KLN3_GRAPH_PARTITION_H
#define KLN3_GRAPH_PARTITION_H

// One independently solvable part of the model graph: the lists that hold
// its geometry, dimension, equation and radius nodes. A new graph has one
// partition, which holds every node; the partition owns the nodes in its
// lists and erases those still there when it goes.

#include "kln3/base/i_graph.h"
#include "kln3/geometry/internal_geometry.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_kln3_globals;

class KLN3_API KLN3_partition : public KLN3_i_partition {
public:
    explicit KLN3_partition(KLN3_kln3_globals& globals);
    ~KLN3_partition() override;
    KLN3_partition(const KLN3_partition&) = delete;
    KLN3_partition& operator=(const KLN3_partition&) = delete;

    KLN3_tt_type tt_type() const override { return tt_type_; }
    void set_tt_type(KLN3_tt_type t) override { tt_type_ = t; }
    KLN3_internal_geometry_reason internal_geometry_watermark() const override { return watermark_; }

    bool update_cache(bool a, bool b, bool c) override;
    bool cache_locking_disabled() override { return false; }
    bool initialised() override { return false; }
    bool computed() override { return false; }
    int list_d_nodes(int n, KLN3_d_node** out, void** app) override;
    int list_r_nodes(int n, KLN3_r_node** out, void** app) override;
    int list_e_nodes(int n, KLN3_e_node** out, void** app) override;
    KLN3_checksum_data* checksum() override;

    KLN3_node_list* unknown_list() override { return &unknown_; }
    KLN3_node_list* resolved_list() override { return &resolved_; }
    KLN3_node_list* unresolved_list() override { return &unresolved_; }
    KLN3_node_list* unresolvable_list() override { return &unresolvable_; }
    KLN3_node_list* ignore_list() override { return &ignore_; }
    KLN3_node_list* dormant_list() override { return &dormant_; }
    KLN3_node_list* dimension_list() override { return &dimensions_; }
    KLN3_node_list* pruned_dimension_list() override { return &pruned_dimensions_; }
    KLN3_node_list* equation_list() override { return &equations_; }
    KLN3_node_list* radius_list() override { return &radii_; }
    KLN3_node_list* auxiliary_g_node_list() override { return nullptr; }
    int evaluate_state() const override { return evaluate_state_; }
    void set_evaluate_state(int state) override { evaluate_state_ = state; }

private:
    KLN3_kln3_globals& globals_;
    KLN3_tt_type tt_type_ = static_cast<KLN3_tt_type>(0);
    KLN3_internal_geometry_reason watermark_ = static_cast<KLN3_internal_geometry_reason>(0);
    KLN3_node_list unknown_, resolved_, unresolved_, unresolvable_, ignore_, dormant_;
    KLN3_node_list dimensions_, pruned_dimensions_, equations_, radii_;
    int evaluate_state_ = 0;
};

#endif
