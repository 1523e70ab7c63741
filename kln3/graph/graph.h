#ifndef KLN3_GRAPH_GRAPH_H
#define KLN3_GRAPH_GRAPH_H

// The model graph of one 3D dimension system: it owns the partitions, which
// own the nodes, and keeps the texts of the last checksum and signatures.
// The whole-graph queries combine the answers of the partitions.

#include "kln3/base/i_graph.h"
#include "kln3/geometry/internal_geometry.h"
#include "kln3/include/kln3_export.h"

#include <vector>

class KLN3_kln3_globals;

class KLN3_API KLN3_graph : public KLN3_i_entire_graph {
public:
    using partition_ptr = Orvane::kln3::utility::v1::managed_ptr<KLN3_i_partition>;

    // A graph of one empty partition.
    explicit KLN3_graph(KLN3_kln3_globals& globals);
    ~KLN3_graph() override;
    KLN3_graph(const KLN3_graph&) = delete;
    KLN3_graph& operator=(const KLN3_graph&) = delete;

    KLN3_tt_type tt_type() const override { return tt_type_; }
    void set_tt_type(KLN3_tt_type t) override { tt_type_ = t; }
    KLN3_internal_geometry_reason internal_geometry_watermark() const override { return watermark_; }

    bool update_cache(bool a, bool b, bool c) override;
    bool cache_locking_disabled() override { return false; }
    bool initialised() override;
    bool computed() override;
    int list_d_nodes(int n, KLN3_d_node** out, void** app) override;
    int list_r_nodes(int n, KLN3_r_node** out, void** app) override;
    int list_e_nodes(int n, KLN3_e_node** out, void** app) override;
    KLN3_checksum_data* checksum() override;

    KLN3_const_vector_iterator partition_iterator() override;
    int n_partitions() override { return static_cast<int>(partitions_.size()); }
    KLN3_set_g_node* world_set() override { return nullptr; }
    char* checksum_string() override { return checksum_text_; }
    const char* checksum_string() const override { return checksum_text_; }
    char* g_signature_string() override { return g_signature_text_; }
    const char* g_signature_string() const override { return g_signature_text_; }
    char* d_signature_string() override { return d_signature_text_; }
    const char* d_signature_string() const override { return d_signature_text_; }
    char* solve_signature_string() override { return solve_signature_text_; }
    const char* solve_signature_string() const override { return solve_signature_text_; }

    // The partition in which new nodes are made (the graph is one
    // partition while it is changed).
    KLN3_i_partition* unique_partition() const { return partitions_.front().get(); }

private:
    KLN3_kln3_globals& globals_;
    KLN3_tt_type tt_type_ = static_cast<KLN3_tt_type>(0);
    KLN3_internal_geometry_reason watermark_ = static_cast<KLN3_internal_geometry_reason>(0);
    std::vector<partition_ptr> partitions_;
    char checksum_text_[KLN3_checksum_text_size] = {};
    char g_signature_text_[KLN3_signature_text_size] = {};
    char d_signature_text_[KLN3_signature_text_size] = {};
    char solve_signature_text_[KLN3_solve_signature_text_size] = {};
};

#endif
