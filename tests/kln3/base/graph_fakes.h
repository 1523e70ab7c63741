#ifndef TESTS_KLN3_BASE_GRAPH_FAKES_H
#define TESTS_KLN3_BASE_GRAPH_FAKES_H

// The model graph with a few answers scripted: partitions that name their
// lists for the tests, and a whole graph whose state, listed value nodes
// and checksum count the test sets. With the system fixture they make an
// internal dimension system that journals and transmits.

#include "kln3/base/i_graph.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/node.h"
#include "kln3/graph/checksum_data.h"
#include "kln3/graph/graph.h"
#include "kln3/graph/partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/r_node.h"
#include "system_fixture.h"

#include <algorithm>
#include <cstring>
#include <vector>

class fake_partition : public KLN3_partition {
public:
    fake_partition(KLN3_kln3_globals& g, KLN3_graph* graph) : KLN3_partition(g, graph) {}

    KLN3_checksum_data* checksum() override { return nullptr; }

    KLN3_node_list& unknown = *unknown_list();
    KLN3_node_list& resolved = *resolved_list();
    KLN3_node_list& unresolved = *unresolved_list();
    KLN3_node_list& unresolvable = *unresolvable_list();
    KLN3_node_list& ignore = *ignore_list();
    KLN3_node_list& dormant = *dormant_list();
    KLN3_node_list& dimensions = *dimension_list();
    KLN3_node_list& pruned_dimensions = *pruned_dimension_list();
    KLN3_node_list& equations = *equation_list();
    KLN3_node_list& radii = *radius_list();
};

class fake_graph : public KLN3_graph {
public:
    explicit fake_graph(KLN3_kln3_globals& g) : KLN3_graph(g), globals_(g)
    {
        partitions()[0] = partition_ptr(new fake_partition(g, this));
    }

    fake_partition* add_partition()
    {
        auto* p = new fake_partition(globals_, this);
        partitions().emplace_back(p);
        return p;
    }
    fake_partition* partition(int i) { return static_cast<fake_partition*>(partitions()[i].get()); }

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
    KLN3_set_g_node* world_set() override { return world; }

    std::vector<KLN3_d_node*> d_nodes;
    std::vector<KLN3_r_node*> r_nodes;
    std::vector<KLN3_e_node*> e_nodes;
    bool is_initialised = false;
    bool is_computed = false;
    int cache_updates = 0;
    int checksum_count = 0;
    KLN3_set_g_node* world = nullptr;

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
// where the globals find it; the signature lines start with a label.
struct graph_system : test_system {
    graph_system()
    {
        std::strcpy(graph.g_signature_string(), "LABEL KLN_G_SIGNATURE: 1,0");
        std::strcpy(graph.d_signature_string(), "LABEL KLN_D_SIGNATURE: 1,0");
        std::strcpy(graph.solve_signature_string(), "LABEL KLN_SOLVE_SIGNATURE: 7,0");
        system = &idim;
    }
    ~graph_system()
    {
        if (system == &idim)
            system = nullptr;
    }

    fake_graph graph{globals};
    int product = 0;
    KLN3_idimension_system idim{globals, &graph, 1e-8, 1000.0, &product};
};

// Erases every node left in a list.
inline void erase_all(KLN3_node_list& list)
{
    while (list.head())
        list.head()->erase();
}

#endif
