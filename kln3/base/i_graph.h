#ifndef KLN3_BASE_I_GRAPH_H
#define KLN3_BASE_I_GRAPH_H

// The pure interfaces through which the solver sees its model graph: the
// operations common to the whole graph and to one partition (KLN3_i_graph),
// those of the whole graph only (KLN3_i_entire_graph), the view that the
// partitioner splits (KLN3_i_proto_graph), one independently solvable
// partition (KLN3_i_partition) and the solver's globals
// (KLN3_i_solver_globals). They hold no data; the graph and partition
// classes implement them.
//
// Only the operations used so far are declared, in the order the
// interfaces keep; the interfaces grow with the graph.

#include "common/utility/managed_ptr.h"
#include "kln3/graph/i_g3_graph.h"
#include "kln3/include/kln3_export.h"

#include <cstddef>

// The sizes of the graph's text buffers of the checksum and signature lines.
constexpr std::size_t KLN3_checksum_text_size = 300;
constexpr std::size_t KLN3_signature_text_size = 300;
constexpr std::size_t KLN3_solve_signature_text_size = 400;

class KLN3_cached_data;
class KLN3_checksum_data;
class KLN3_d_node;
class KLN3_direction_alignment_table;
class KLN3_directions_table;
class KLN3_g_node;
class KLN3_h_node;
class KLN3_identities_table;
class KLN3_perpendicular_table;
class KLN3_same_centres_table;
class KLN3_types_table;
class KLN3_types_tables;
class KLN3_e_node;
class KLN3_i_partition;
class KLN3_node_list;
class KLN3_r_node;
class KLN3_set_g_node;

class KLN3_API KLN3_i_graph : public KLN3_i_g3_graph {
public:
    KLN3_i_graph() = default;
    KLN3_i_graph(const KLN3_i_graph& other) : KLN3_i_g3_graph(other) {}
    KLN3_i_graph& operator=(const KLN3_i_graph&) { return *this; }
    ~KLN3_i_graph() override {}

    // Refreshes the cached host data; true when anything changed.
    virtual bool update_cache(bool a, bool b, bool c) = 0;
    virtual bool cache_locking_disabled() = 0;
    virtual bool initialised() = 0;
    virtual bool computed() = 0;
    // The number of such nodes; when out is given, up to n of them (and
    // their host pointers when app is given) are written.
    virtual int list_d_nodes(int n, KLN3_d_node** out, void** app) = 0;
    virtual int list_r_nodes(int n, KLN3_r_node** out, void** app) = 0;
    virtual int list_e_nodes(int n, KLN3_e_node** out, void** app) = 0;
    // A new checksum record of the graph's current geometry (the caller
    // owns it).
    virtual KLN3_checksum_data* checksum() = 0;
};

// Walks the graph's partitions in order.
class KLN3_API KLN3_const_vector_iterator {
public:
    using element = Orvane::kln3::utility::v1::managed_ptr<KLN3_i_partition>;

    KLN3_const_vector_iterator(const element* first, const element* end) : at_(first), end_(end) {}

    bool more() const { return at_ != end_; }
    KLN3_i_partition* current() const { return at_->get(); }
    void next() { ++at_; }

private:
    const element* at_;
    const element* end_;
};

class KLN3_API KLN3_i_entire_graph : public KLN3_i_graph {
public:
    KLN3_i_entire_graph() = default;
    KLN3_i_entire_graph(const KLN3_i_entire_graph& other) : KLN3_i_graph(other) {}
    KLN3_i_entire_graph& operator=(const KLN3_i_entire_graph&) { return *this; }
    ~KLN3_i_entire_graph() override {}

    virtual KLN3_const_vector_iterator partition_iterator() = 0;
    virtual int n_partitions() = 0;
    // The rigid set of p3 mode, or null.
    virtual KLN3_set_g_node* world_set() = 0;
    // The texts of the last model checksum and of the three signatures,
    // writable (up to their buffer sizes above) and read-only.
    virtual char* checksum_string() = 0;
    virtual const char* checksum_string() const = 0;
    virtual char* g_signature_string() = 0;
    virtual const char* g_signature_string() const = 0;
    virtual char* d_signature_string() = 0;
    virtual const char* d_signature_string() const = 0;
    virtual char* solve_signature_string() = 0;
    virtual const char* solve_signature_string() const = 0;
};

class KLN3_API KLN3_i_proto_graph {
public:
    KLN3_i_proto_graph() = default;
    KLN3_i_proto_graph(const KLN3_i_proto_graph&) {}
    KLN3_i_proto_graph& operator=(const KLN3_i_proto_graph&) { return *this; }
    virtual ~KLN3_i_proto_graph() {}
};

class KLN3_API KLN3_i_partition : public KLN3_i_graph, public KLN3_i_proto_graph {
public:
    KLN3_i_partition() = default;
    KLN3_i_partition(const KLN3_i_partition& other) : KLN3_i_graph(other), KLN3_i_proto_graph(other) {}
    KLN3_i_partition& operator=(const KLN3_i_partition&) { return *this; }
    ~KLN3_i_partition() override {}

    // The node lists of the partition.
    virtual KLN3_node_list* unknown_list() = 0;
    virtual KLN3_node_list* resolved_list() = 0;
    virtual KLN3_node_list* unresolved_list() = 0;
    virtual KLN3_node_list* unresolvable_list() = 0;
    virtual KLN3_node_list* ignore_list() = 0;
    virtual KLN3_node_list* dormant_list() = 0;
    virtual KLN3_node_list* dimension_list() = 0;
    virtual KLN3_node_list* pruned_dimension_list() = 0;
    virtual KLN3_node_list* equation_list() = 0;
    virtual KLN3_node_list* radius_list() = 0;
    // A further list of basic geometry nodes, or null.
    virtual KLN3_node_list* auxiliary_g_node_list() = 0;

    // Services read by the type classes and the implied classes. The base
    // answers as a partition that keeps none of these tables.
    //
    // The evaluate-state bits: 1 pre-processing, 8 the parallel replacement
    // pass, 0x20 the same-centre replacement pass, 0x1000 resolving
    // geometries, 0x2000 preparing a new graph, 0x10000 first-order
    // analysis, 0x20000 a further state.
    virtual int evaluate_state() const { return 0; }
    virtual void set_evaluate_state(int state) { (void)state; }
    // The partition's state is resolved.
    virtual bool resolved() const { return false; }
    // The types tables of a family, or null.
    virtual KLN3_types_tables* types_tables(int family) { (void)family; return nullptr; }
    virtual void set_types_tables(int family, KLN3_types_tables* t) { (void)family, (void)t; }
    // The system allows type classes.
    virtual bool type_classes_allowed() const { return true; }
    virtual KLN3_directions_table* directions_table() { return nullptr; }
    virtual KLN3_same_centres_table* same_centres_table() { return nullptr; }
    virtual KLN3_perpendicular_table* perpendicular_table() { return nullptr; }
    virtual KLN3_identities_table* identities_table() { return nullptr; }
    // The direction-alignment table of a family (families 0, 1 and 2).
    virtual KLN3_direction_alignment_table* direction_alignment_table(int family)
    {
        (void)family;
        return nullptr;
    }
    // Marks the partition over-defined.
    virtual void set_overdefined() {}
    virtual bool overdefined() const { return false; }
    // The dimension lies in the partition's info dimension list.
    virtual bool in_info_dimension_list(KLN3_d_node* d) { (void)d; return false; }
    // The lists into which new constraints go.
    virtual KLN3_node_list* main_dimension_list() { return dimension_list(); }
    virtual KLN3_node_list* second_dimension_list() { return nullptr; }
    // The index of a dimension among the partition's defining dimensions
    // (-1 when none), and the defining offsets of an index.
    virtual int defining_index(KLN3_d_node* d) { (void)d; return -1; }
    virtual double defining_offset(int index, bool angular) { (void)index, (void)angular; return 0.0; }
    // The partition's index of its nodes by type, or null.
    virtual KLN3_cached_data* cached_data() { return nullptr; }
    // Whether the cached data holds geometry nodes of a type, or dimension
    // references of a kind.
    virtual bool any_g_nodes_exist(int geometry_type) { (void)geometry_type; return false; }
    virtual bool any_d_nodes_exist(int dimension_type) { (void)dimension_type; return false; }

    bool pre_processing() const { return (evaluate_state() & 0x1) != 0; }
    bool replacing_to_parallel() const { return (evaluate_state() & 0x8) != 0; }
    bool replacing_to_same_centre() const { return (evaluate_state() & 0x20) != 0; }
    bool resolving_geometries() const { return (evaluate_state() & 0x1000) != 0; }
    bool preparing_new_graph() const { return (evaluate_state() & 0x2000) != 0; }
    bool first_order_analysis() const { return (evaluate_state() & 0x10000) != 0; }
    bool in_state_20000() const { return (evaluate_state() & 0x20000) != 0; }
    // The partition's types tables are active and the system allows type
    // classes.
    bool keeps_type_classes();
    // The partition's table of a code in a family, or null.
    KLN3_types_table* types_table(int code, int family);
    // Makes a dimension of a type (5 perpendicular, 6 coincident, 7
    // tangent) between two geometries when it holds geometrically; its first
    // end, or null.
    KLN3_h_node* constrain_between(int type, KLN3_g_node* g1, int alias1, int code1, KLN3_g_node* g2, int alias2,
                                   int code2);
};

class KLN3_API KLN3_i_solver_globals {
public:
    KLN3_i_solver_globals() = default;
    KLN3_i_solver_globals(const KLN3_i_solver_globals&) {}
    KLN3_i_solver_globals& operator=(const KLN3_i_solver_globals&) { return *this; }
    virtual ~KLN3_i_solver_globals() {}
};

#endif
