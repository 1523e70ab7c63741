#ifndef TESTS_KLN3_BASE_GRAPH_FAKES_H
#define TESTS_KLN3_BASE_GRAPH_FAKES_H

// Stand-ins for the model graph: partitions that hold plain node lists and
// a whole graph over them that lists its dimension, radius and equation
// nodes from vectors and keeps its checksum and signature texts. With the
// system fixture they make an internal dimension system that journals and
// transmits.

#include "kln3/base/i_graph.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/node.h"
#include "kln3/graph/checksum_data.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/r_node.h"
#include "system_fixture.h"

#include <algorithm>
#include <cstring>
#include <vector>

class fake_partition : public KLN3_i_partition {
public:
    KLN3_tt_type tt_type() const override { return tt; }
    void set_tt_type(KLN3_tt_type t) override { tt = t; }
    KLN3_internal_geometry_reason internal_geometry_watermark() const override
    {
        return static_cast<KLN3_internal_geometry_reason>(0);
    }
    KLN3_tt_type tt = static_cast<KLN3_tt_type>(0);

    bool update_cache(bool, bool, bool) override { return false; }
    bool cache_locking_disabled() override { return false; }
    bool initialised() override { return true; }
    bool computed() override { return false; }
    int list_d_nodes(int, KLN3_d_node**, void**) override { return 0; }
    int list_r_nodes(int, KLN3_r_node**, void**) override { return 0; }
    int list_e_nodes(int, KLN3_e_node**, void**) override { return 0; }
    KLN3_checksum_data* checksum() override { return nullptr; }

    KLN3_node_list* unknown_list() override { return &unknown; }
    KLN3_node_list* resolved_list() override { return &resolved; }
    KLN3_node_list* unresolved_list() override { return &unresolved; }
    KLN3_node_list* unresolvable_list() override { return &unresolvable; }
    KLN3_node_list* ignore_list() override { return &ignore; }
    KLN3_node_list* dormant_list() override { return &dormant; }
    KLN3_node_list* dimension_list() override { return &dimensions; }
    KLN3_node_list* pruned_dimension_list() override { return &pruned_dimensions; }
    KLN3_node_list* equation_list() override { return &equations; }
    KLN3_node_list* radius_list() override { return &radii; }
    KLN3_node_list* auxiliary_g_node_list() override { return auxiliary; }

    KLN3_node_list unknown, resolved, unresolved, unresolvable, ignore, dormant;
    KLN3_node_list dimensions, pruned_dimensions, equations, radii;
    KLN3_node_list* auxiliary = nullptr;
};

class fake_graph : public KLN3_i_entire_graph {
public:
    KLN3_tt_type tt_type() const override { return tt; }
    void set_tt_type(KLN3_tt_type t) override { tt = t; }
    KLN3_internal_geometry_reason internal_geometry_watermark() const override
    {
        return static_cast<KLN3_internal_geometry_reason>(0);
    }
    KLN3_tt_type tt = static_cast<KLN3_tt_type>(0);

    using partition_ptr = Orvane::kln3::utility::v1::managed_ptr<KLN3_i_partition>;

    explicit fake_graph(KLN3_kln3_globals& g) : globals_(g) { add_partition(); }

    fake_partition* add_partition()
    {
        auto* p = new fake_partition;
        partitions.emplace_back(p);
        return p;
    }
    fake_partition* partition(int i) const { return static_cast<fake_partition*>(partitions[i].get()); }

    bool update_cache(bool, bool, bool) override
    {
        ++cache_updates;
        return false;
    }
    bool cache_locking_disabled() override { return false; }
    bool initialised() override { return is_initialised; }
    bool computed() override { return is_computed; }
    int list_d_nodes(int n, KLN3_d_node** out, void**) override { return list(d_nodes, n, out); }
    int list_r_nodes(int n, KLN3_r_node** out, void**) override { return list(r_nodes, n, out); }
    int list_e_nodes(int n, KLN3_e_node** out, void**) override { return list(e_nodes, n, out); }
    KLN3_checksum_data* checksum() override
    {
        auto* c = new KLN3_checksum_data(globals_);
        c->count = checksum_count;
        return c;
    }

    KLN3_const_vector_iterator partition_iterator() override
    {
        return KLN3_const_vector_iterator(partitions.data(), partitions.data() + partitions.size());
    }
    int n_partitions() override { return static_cast<int>(partitions.size()); }
    KLN3_set_g_node* world_set() override { return world; }
    char* checksum_string() override { return checksum_text; }
    const char* checksum_string() const override { return checksum_text; }
    char* g_signature_string() override { return g_text; }
    const char* g_signature_string() const override { return g_text; }
    char* d_signature_string() override { return d_text; }
    const char* d_signature_string() const override { return d_text; }
    char* solve_signature_string() override { return solve_text; }
    const char* solve_signature_string() const override { return solve_text; }

    std::vector<partition_ptr> partitions;
    std::vector<KLN3_d_node*> d_nodes;
    std::vector<KLN3_r_node*> r_nodes;
    std::vector<KLN3_e_node*> e_nodes;
    bool is_initialised = false;
    bool is_computed = false;
    int cache_updates = 0;
    int checksum_count = 0;
    KLN3_set_g_node* world = nullptr;
    char checksum_text[KLN3_checksum_text_size] = "";
    char g_text[KLN3_signature_text_size] = "LABEL KLN_G_SIGNATURE: 1,0";
    char d_text[KLN3_signature_text_size] = "LABEL KLN_D_SIGNATURE: 1,0";
    char solve_text[KLN3_solve_signature_text_size] = "LABEL KLN_SOLVE_SIGNATURE: 7,0";

private:
    template <typename T>
    static int list(const std::vector<T*>& nodes, int n, T** out)
    {
        if (out)
            std::copy_n(nodes.begin(), std::min<int>(n, static_cast<int>(nodes.size())), out);
        return static_cast<int>(nodes.size());
    }

    KLN3_kln3_globals& globals_;
};

// A system fixture with a graph and an internal dimension system installed
// where the globals find it.
struct graph_system : test_system {
    graph_system() { system = &idim; }
    ~graph_system()
    {
        if (system == &idim)
            system = nullptr;
    }

    fake_graph graph{globals};
    int product = 0;
    KLN3_idimension_system idim{globals, &graph, 1e-8, 1000.0, &product};
};

// Erases every node left in a list (the lists do not own their nodes).
inline void erase_all(KLN3_node_list& list)
{
    while (list.head())
        list.head()->erase();
}

#endif
