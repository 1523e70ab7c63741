#ifndef KLN3_GRAPH_GRAPH_H
#define KLN3_GRAPH_GRAPH_H

// The whole model graph of one 3D dimension system. It owns the partitions
// (partition 0 is the unique, default working partition) and presents the
// whole model through one interface: each whole-graph query asks every
// partition and combines the answers by a fixed rule (all, any, sum), and
// each whole-graph action is passed to every partition in order. On top of
// that it runs an evaluation strategy over the partitions, hands results
// back to the host, undoes evaluations, splits the graph into partitions and
// merges them, numbers the transform classes of rigid sets, and keeps the
// pinned nodes of a drag, the world set of p3 mode and the texts of the
// checksum and signature lines.
//
// The graph reaches the internal dimension system through the globals; the
// system does not exist while the dimension system is being built, and the
// operations that run then (partitioning and its blocking test) skip the
// steps that need it.

#include "kln3/base/globals.h"
#include "kln3/base/i_graph.h"
#include "kln3/geometry/geometry_box.h"
#include "kln3/graph/i_partition.h"
#include "kln3/graph/signatures.h"

#include <vector>

class KLN3_graph;
class KLN3_idimension_system;

// The world set of p3 mode: one fixed rigid set in the unique partition that
// holds every geometry which belongs to no other set.
class KLN3_API KLN3_p3_mode_holder {
public:
    KLN3_p3_mode_holder(KLN3_kln3_globals& globals, KLN3_graph* graph) : globals_(&globals), graph_(graph) {}
    KLN3_p3_mode_holder(const KLN3_p3_mode_holder&) = delete;
    KLN3_p3_mode_holder& operator=(const KLN3_p3_mode_holder&) = delete;

    // Switches p3 mode on and makes the world set (nothing when it exists).
    void activate();
    // Switches p3 mode off and erases the world set (nothing without one).
    void deactivate();
    KLN3_set_g_node* world_set() const { return world_set_; }

private:
    KLN3_set_g_node* world_set_ = nullptr;
    KLN3_kln3_globals* globals_;
    KLN3_graph* graph_;
};

class KLN3_API KLN3_graph : public KLN3_i_entire_graph {
public:
    using partition_ptr = Orvane::kln3::utility::v1::managed_ptr<KLN3_i_partition>;

    // Pieces of fewer nodes than this are never given a partition of their
    // own, and a partition of fewer nodes is never split.
    static constexpr int min_partition_size = 16;

    // A graph of one empty partition.
    explicit KLN3_graph(KLN3_kln3_globals& globals);
    ~KLN3_graph() override;
    KLN3_graph(const KLN3_graph&) = delete;
    KLN3_graph& operator=(const KLN3_graph&) = delete;

    KLN3_tt_type tt_type() const override { return tt_type_; }
    void set_tt_type(KLN3_tt_type t) override { tt_type_ = t; }
    KLN3_internal_geometry_reason internal_geometry_watermark() const override
    {
        return static_cast<KLN3_internal_geometry_reason>(0);
    }

    KLN3_solve_type next_re_evaluate_type(int n, KLN3_basic_g_node** nodes, KLN3_evaluate_mode mode) override;
    void undo_evaluation(KLN3_undo_mode mode) override;
    bool model_satisfied(KLN3_v_node_stack* unsatisfied, KLN3_v_node_stack* rigid, KLN3_v_node_stack* third) override;
    void remove_all_solving_biases(int kind) override;
    bool contains(const KLN3_v_node* node) override;
    bool contains(const KLN3_basic_g_node* node) override;
    bool equivalent_soft_references(int n, KLN3_g_node** nodes) override;
    bool update_cache(bool a, bool b, bool c) override;
    bool cache_locking_disabled() override { return initialised() || raw(); }
    void set_cache_update_status(KLN3_cache_update_status status) override;
    KLN3_geometry_box* geometry_box() override;
    KLN3_set_g_node* world_set() override { return p3_mode_.world_set(); }
    KLN3_consbal_status constraint_balance(int* first, int* second, int* third) override;
    KLN3_rnv_rigid_set_list* rnv_rigid_set_list() override;
    KLN3_g_node* find_transform_substitute(KLN3_g_node* node) override;
    bool check_graph() override;
    void reset_flag(KLN3_flag& flag) override;
    bool ever_evaluated() override;
    void toggle_statuses(KLN3_undo_mode mode) override;
    void toggle_with_start() override;
    void toggle_with_inter() override;
    bool was_undone() override;
    bool undone() override;
    bool drag_undone() override;
    bool drag_computed_or_undone() override;
    bool at_previous() override;
    bool raw() override;
    bool half_cocked() override;
    bool initialised() override;
    bool prepared() override;
    bool pre_processed() override;
    bool resolved() override;
    bool computed() override;
    bool drag_computed() override;
    int list_g_nodes(int n, KLN3_basic_g_node** nodes, void** app) override;
    int list_d_nodes(int n, KLN3_d_node** nodes, void** app) override;
    int list_r_nodes(int n, KLN3_r_node** nodes, void** app) override;
    int list_v_nodes(int n, KLN3_variable_g_node** nodes, void** app) override;
    int list_e_nodes(int n, KLN3_e_node** nodes, void** app) override;
    int list_p_nodes(int n, KLN3_p_node** nodes, void** app) override;
    int list_passive_g_nodes(int n, KLN3_g_node** nodes, void** app) override;
    int list_biased_g_nodes(int kind, int n, KLN3_g_node** nodes, void** app) override;
    int list_biased_p_nodes(int kind, int n, KLN3_p_node** nodes, void** app) override;
    int list_biased_v_nodes(int kind, int n, KLN3_variable_g_node** nodes, void** app) override;
    bool do_jiggled_compute() override;
    bool resolved_or_better() override;
    void initialise(bool force) override;
    void reset_transforms() override;
    KLN3_transform_signature* output_transforms() override;
    void output_statuses(KLN3_undo_mode mode) override;
    int n_not_resolvable_subdiagrams() override;
    int degree_of_singularity() override;
    int degree_of_unexcited_singularity() override;
    bool dragging() override;
    bool move_and_eval_type() override;
    bool partial_or_re_evaluation() override;
    bool first_compute() override;
    bool full_drag_evaluate() override;
    bool full_evaluate() override;
    bool partial_evaluate() override;
    KLN3_evaluation_exit_reason reason_for_exit() override;
    bool early_kln_termination() override;
    bool overdefined() override;
    int n_overdefined_regions() override;
    KLN3_od_region* overdefined_region(int index) override;
    bool transform_classes_calculated() override;
    int number_of_bounded_dims() override;
    KLN3_solve_signature* solve_signature() override;
    KLN3_g_signature_data* g_signature() override;
    KLN3_d_signature_data* d_signature() override;
    KLN3_checksum_data* checksum() override;

    void evaluate(KLN3_evaluate_strategy_ptr& strategy) override;
    KLN3_i_partition* unique_partition() override { return default_application_working_partition(); }
    KLN3_const_vector_iterator partition_iterator() override;
    void create_partitions() override;
    KLN3_active_partition_holder_ptr collapse_partitions() override;
    bool partitioned() override { return partitioned_; }
    int n_partitions() override { return static_cast<int>(partitions_.size()); }
    void enable_partitioning() override { blocked_ = false; }
    void disable_partitioning_until_next_full_evaluate() override;
    KLN3_g_node* add_application_g_node(KLN3_geometry_type type, KLN3_application_geometry* geometry,
                                        KLN3_base_frustum* frustum) override;
    void output(KLN3_undo_mode mode) override;
    void calculate_rigid_constraint_balance() override;
    void calculate_transform_classes() override;
    void activate_p3_mode() override { p3_mode_.activate(); }
    void deactivate_p3_mode() override { p3_mode_.deactivate(); }
    char* checksum_string() override { return checksum_text_; }
    const char* checksum_string() const override { return checksum_text_; }
    char* g_signature_string() override { return g_signature_text_; }
    const char* g_signature_string() const override { return g_signature_text_; }
    char* d_signature_string() override { return d_signature_text_; }
    const char* d_signature_string() const override { return d_signature_text_; }
    char* solve_signature_string() override { return solve_signature_text_; }
    const char* solve_signature_string() const override { return solve_signature_text_; }
    bool pinned_nodes_equivalent_to(const std::vector<KLN3_g_node*>& nodes) override { return pinned_ == nodes; }
    void store_pinned_nodes(const std::vector<KLN3_g_node*>& nodes) override;
    void clear_pinned_nodes() override { pinned_.clear(); }

    KLN3_kln3_globals& globals() const { return *globals_; }
    int rigid_constraint_balance() const { return rigid_constraint_balance_; }
    const std::vector<KLN3_g_node*>& pinned_nodes() const { return pinned_; }

protected:
    // A new partition for a piece split off the unique partition.
    virtual KLN3_i_partition* new_partition();
    std::vector<partition_ptr>& partitions() { return partitions_; }

private:
    KLN3_i_partition* default_application_working_partition() { return partitions_[0].get(); }
    bool partitioning_blocked();
    void mark_as_partitioned() { partitioned_ = true; }
    void unmark_as_partitioned() { partitioned_ = false; }
    void output_solve_signature();
    void output_transform_signature(const KLN3_transform_signature* signature);
    KLN3_idimension_system* system() const { return globals_->idimension_system(); }

    // Any partition answers true (asked in order, stopping at the first).
    template <typename Test>
    bool any(Test test);
    // Every partition answers true (asked in order, stopping at the first
    // false).
    template <typename Test>
    bool all(Test test);
    template <typename Count>
    int sum(Count count);
    // The listing rule: each partition lists into what remains of the
    // capacity; the total counts the nodes of the whole graph.
    template <typename Node, typename List>
    int list(int n, Node** nodes, void** app, List list_of);
    // The given nodes grouped by partition, in graph order; null entries and
    // nodes of other graphs are dropped.
    template <typename Node>
    std::vector<std::vector<Node*>> group_by_partition(int n, Node** nodes);

    KLN3_kln3_globals* globals_;
    std::vector<partition_ptr> partitions_;
    KLN3_p3_mode_holder p3_mode_;
    KLN3_geometry_box box_;
    KLN3_tt_type tt_type_ = static_cast<KLN3_tt_type>(0);
    std::vector<KLN3_g_node*> pinned_;
    int rigid_constraint_balance_ = 0;
    KLN3_solve_signature solve_signature_;
    KLN3_transform_signature transform_signature_;
    char checksum_text_[KLN3_checksum_text_size] = "";
    char g_signature_text_[KLN3_signature_text_size] = "";
    char d_signature_text_[KLN3_signature_text_size] = "";
    char solve_signature_text_[KLN3_solve_signature_text_size] = "";
    bool partitioned_ = false;
    bool blocked_ = false;
};

#endif
