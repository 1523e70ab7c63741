#ifndef KLN3_BASE_I_GRAPH_H
#define KLN3_BASE_I_GRAPH_H

// The pure interfaces through which the solver sees its model graph:
// KLN3_i_graph, which continues KLN3_i_g3_graph (what the geometry code asks
// of the active graph) with the operations common to the whole graph and to
// one partition (the whole graph answers them by combining its partitions'
// answers), and KLN3_i_entire_graph (those of the whole graph only), with
// the solver's globals (KLN3_i_solver_globals). One partition's interface,
// KLN3_i_partition, continues KLN3_i_graph in kln3/graph/i_partition.h.
//
// The order of the operations is an interface between deliverables: the
// assembly library reaches graphs and partitions only through it.

#include "common/stl/stack.h"
#include "common/utility/managed_ptr.h"
#include "kln3/analysis/tt_type.h"
#include "kln3/base/geometry_type.h"
#include "kln3/graph/i_g3_graph.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

#include <cstddef>
#include <vector>

// The sizes of the graph's text buffers of the checksum and signature lines.
constexpr std::size_t KLN3_checksum_text_size = 300;
constexpr std::size_t KLN3_signature_text_size = 300;
constexpr std::size_t KLN3_solve_signature_text_size = 400;

class KLN3_active_partition_holder;
class KLN3_application_geometry;
class KLN3_base_frustum;
class KLN3_basic_g_node;
class KLN3_cached_data;
class KLN3_checksum_data;
class KLN3_d_node;
class KLN3_d_signature_data;
class KLN3_e_node;
class KLN3_flag;
class KLN3_g_node;
class KLN3_g_signature_data;
class KLN3_geometry_box;
class KLN3_i_evaluate_strategy;
class KLN3_i_partition;
class KLN3_od_region;
class KLN3_p_node;
class KLN3_r_node;
class KLN3_rnv_rigid_set_list;
class KLN3_set_g_node;
class KLN3_solve_signature;
class KLN3_transform_signature;
class KLN3_v_node;
class KLN3_variable_g_node;

// How far the cached host data of a graph is known to be current (set
// after every refresh: 2 evaluate, 4 drag, 6 undo, 7 satisfaction check,
// 10 enquiry).
typedef int KLN3_cache_update_status;
// Why an evaluation ended early: 0 it did not; otherwise 1 or 2, 2 the
// more serious (the whole graph reports the most serious of its partitions).
typedef int KLN3_evaluation_exit_reason;

using KLN3_v_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_v_node*, 128>;

class KLN3_API KLN3_i_graph : public KLN3_i_g3_graph {
public:
    KLN3_i_graph() = default;
    KLN3_i_graph(const KLN3_i_graph& other) : KLN3_i_g3_graph(other) {}
    KLN3_i_graph& operator=(const KLN3_i_graph&) { return *this; }
    ~KLN3_i_graph() override {}

    // The kind of evaluation the next re-evaluation with these nodes needs.
    virtual KLN3_solve_type next_re_evaluate_type(int n, KLN3_basic_g_node** nodes, KLN3_evaluate_mode mode) = 0;
    // Undoes the last evaluation, restoring the previous transforms.
    virtual void undo_evaluation(KLN3_undo_mode mode) = 0;
    // Whether every constraint holds; the stacks, when given, collect the
    // unsatisfied nodes, those between rigid parts, and the third kind.
    virtual bool model_satisfied(KLN3_v_node_stack* unsatisfied, KLN3_v_node_stack* rigid,
                                 KLN3_v_node_stack* third) = 0;
    virtual void remove_all_solving_biases(int kind) = 0;
    virtual bool contains(const KLN3_v_node* node) = 0;
    virtual bool contains(const KLN3_basic_g_node* node) = 0;
    virtual bool equivalent_soft_references(int n, KLN3_g_node** nodes) = 0;
    // Refreshes the cached host data; true when anything changed.
    virtual bool update_cache(bool a, bool b, bool c) = 0;
    virtual bool cache_locking_disabled() = 0;
    virtual void set_cache_update_status(KLN3_cache_update_status status) = 0;
    virtual KLN3_geometry_box* geometry_box() = 0;
    // The rigid set of p3 mode, or null.
    virtual KLN3_set_g_node* world_set() = 0;
    virtual KLN3_consbal_status constraint_balance(int* first, int* second, int* third) = 0;
    virtual KLN3_rnv_rigid_set_list* rnv_rigid_set_list() = 0;
    virtual KLN3_g_node* find_transform_substitute(KLN3_g_node* node) = 0;
    virtual bool check_graph() = 0;
    virtual void reset_flag(KLN3_flag& flag) = 0;
    virtual bool ever_evaluated() = 0;
    virtual void toggle_statuses(KLN3_undo_mode mode) = 0;
    virtual void toggle_with_start() = 0;
    virtual void toggle_with_inter() = 0;
    // The evaluation states.
    virtual bool was_undone() = 0;
    virtual bool undone() = 0;
    virtual bool drag_undone() = 0;
    virtual bool drag_computed_or_undone() = 0;
    virtual bool at_previous() = 0;
    virtual bool raw() = 0;
    virtual bool half_cocked() = 0;
    virtual bool initialised() = 0;
    virtual bool prepared() = 0;
    virtual bool pre_processed() = 0;
    virtual bool resolved() = 0;
    virtual bool computed() = 0;
    virtual bool drag_computed() = 0;
    // The number of such nodes; up to n of them are written to nodes and
    // their host pointers to app (either may be null).
    virtual int list_g_nodes(int n, KLN3_basic_g_node** nodes, void** app) = 0;
    virtual int list_d_nodes(int n, KLN3_d_node** nodes, void** app) = 0;
    virtual int list_r_nodes(int n, KLN3_r_node** nodes, void** app) = 0;
    virtual int list_v_nodes(int n, KLN3_variable_g_node** nodes, void** app) = 0;
    virtual int list_e_nodes(int n, KLN3_e_node** nodes, void** app) = 0;
    virtual int list_p_nodes(int n, KLN3_p_node** nodes, void** app) = 0;
    virtual int list_passive_g_nodes(int n, KLN3_g_node** nodes, void** app) = 0;
    virtual int list_biased_g_nodes(int kind, int n, KLN3_g_node** nodes, void** app) = 0;
    virtual int list_biased_p_nodes(int kind, int n, KLN3_p_node** nodes, void** app) = 0;
    virtual int list_biased_v_nodes(int kind, int n, KLN3_variable_g_node** nodes, void** app) = 0;
    virtual bool do_jiggled_compute() = 0;
    virtual bool resolved_or_better() = 0;
    virtual void initialise(bool force) = 0;
    virtual void reset_transforms() = 0;
    // Sends the changed transforms, values and help points to the host and
    // returns their counts.
    virtual KLN3_transform_signature* output_transforms() = 0;
    virtual void output_statuses(KLN3_undo_mode mode) = 0;
    virtual int n_not_resolvable_subdiagrams() = 0;
    virtual int degree_of_singularity() = 0;
    virtual int degree_of_unexcited_singularity() = 0;
    // The kind of the last evaluation.
    virtual bool dragging() = 0;
    virtual bool move_and_eval_type() = 0;
    virtual bool partial_or_re_evaluation() = 0;
    virtual bool first_compute() = 0;
    virtual bool full_drag_evaluate() = 0;
    virtual bool full_evaluate() = 0;
    virtual bool partial_evaluate() = 0;
    virtual KLN3_evaluation_exit_reason reason_for_exit() = 0;
    virtual bool early_kln_termination() = 0;
    virtual bool overdefined() = 0;
    virtual int n_overdefined_regions() = 0;
    virtual KLN3_od_region* overdefined_region(int index) = 0;
    virtual bool transform_classes_calculated() = 0;
    virtual int number_of_bounded_dims() = 0;
    virtual KLN3_solve_signature* solve_signature() = 0;
    // New records (the caller owns them).
    virtual KLN3_g_signature_data* g_signature() = 0;
    virtual KLN3_d_signature_data* d_signature() = 0;
    virtual KLN3_checksum_data* checksum() = 0;
};

// Walks the graph's partitions in order.
class KLN3_API KLN3_const_vector_iterator {
public:
    using element = Orvane::kln3::utility::v1::managed_ptr<KLN3_i_partition>;

    KLN3_const_vector_iterator(const element* first, const element* end) : at_(first), end_(end) {}

    bool more() const { return at_ != end_; }
    KLN3_i_partition* current() const { return at_->get(); }
    // The owner of the current partition, as the strategies receive it.
    const element& current_ptr() const { return *at_; }
    void next() { ++at_; }

private:
    const element* at_;
    const element* end_;
};

using KLN3_evaluate_strategy_ptr = Orvane::kln3::utility::v1::managed_ptr<KLN3_i_evaluate_strategy>;
using KLN3_active_partition_holder_ptr = Orvane::kln3::utility::v1::managed_ptr<KLN3_active_partition_holder>;

class KLN3_API KLN3_i_entire_graph : public KLN3_i_graph {
public:
    KLN3_i_entire_graph() = default;
    KLN3_i_entire_graph(const KLN3_i_entire_graph& other) : KLN3_i_graph(other) {}
    KLN3_i_entire_graph& operator=(const KLN3_i_entire_graph&) { return *this; }
    ~KLN3_i_entire_graph() override {}

    // Runs the strategy: its start, its step for every partition in order,
    // its finish.
    virtual void evaluate(KLN3_evaluate_strategy_ptr& strategy) = 0;
    virtual KLN3_i_partition* unique_partition() = 0;
    virtual KLN3_const_vector_iterator partition_iterator() = 0;
    // Splits the graph into independently solvable partitions, when allowed.
    virtual void create_partitions() = 0;
    // Merges the partitions into one and makes it active until the last
    // owner of the holder lets it go.
    virtual KLN3_active_partition_holder_ptr collapse_partitions() = 0;
    virtual bool partitioned() = 0;
    virtual int n_partitions() = 0;
    virtual void enable_partitioning() = 0;
    virtual void disable_partitioning_until_next_full_evaluate() = 0;
    virtual KLN3_g_node* add_application_g_node(KLN3_geometry_type type, KLN3_application_geometry* geometry,
                                                KLN3_base_frustum* frustum) = 0;
    // Hands statuses, transforms and values back to the host.
    virtual void output(KLN3_undo_mode mode) = 0;
    virtual void calculate_rigid_constraint_balance() = 0;
    virtual void calculate_transform_classes() = 0;
    virtual void activate_p3_mode() = 0;
    virtual void deactivate_p3_mode() = 0;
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
    // The nodes pinned by the drag in progress.
    virtual bool pinned_nodes_equivalent_to(const std::vector<KLN3_g_node*>& nodes) = 0;
    virtual void store_pinned_nodes(const std::vector<KLN3_g_node*>& nodes) = 0;
    virtual void clear_pinned_nodes() = 0;
};

class KLN3_API KLN3_i_solver_globals {
public:
    KLN3_i_solver_globals() = default;
    KLN3_i_solver_globals(const KLN3_i_solver_globals&) {}
    KLN3_i_solver_globals& operator=(const KLN3_i_solver_globals&) { return *this; }
    virtual ~KLN3_i_solver_globals() {}
};

#endif
