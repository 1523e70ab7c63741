#ifndef KLN3_GRAPH_EVALUATE_STRATEGY_H
#define KLN3_GRAPH_EVALUATE_STRATEGY_H

// What one public evaluation call does to the model graph: how the graph is
// prepared, what is done to each partition, what is output afterwards and
// what the call answers. The graph runs a strategy by calling its start
// (which answers the graph whose partitions are to be run), its
// per-partition step for each partition in order, and its finish.
//
// Full evaluation and re-evaluation work through soft references (the
// caller's nodes, grouped by partition). The drags (by one transform, by a
// transform per node, relative to reference nodes, along one ray, along
// several rays) run on a single merged partition; a drag request that
// cannot be carried out becomes the null drag, which moves nothing and
// reports failure. A decorator pins nodes with biases for a drag.
//
// Strategies are made for one call and belong to the reference-counted
// owner that the factory returns; construction changes state that
// destruction restores.

#include "common/utility/managed_ptr.h"
#include "kln3/base/i_graph.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

#include <map>
#include <string>
#include <vector>

class KLN3_g_node;
class KLN3_idimension_system;
class KLN3_kln_globals;
class KLN3_p_node;

using KLN3_partition_ptr = Orvane::kln3::utility::v1::managed_ptr<KLN3_i_partition>;

class KLN3_API KLN3_i_evaluate_strategy {
public:
    virtual ~KLN3_i_evaluate_strategy() = default;
    // Prepares the graph and answers the graph whose partitions are run.
    virtual KLN3_i_entire_graph* start() = 0;
    virtual void evaluate_partition(KLN3_partition_ptr& partition) = 0;
    virtual void finish(KLN3_i_entire_graph* graph) = 0;
    virtual KLN3_solve_type solve_type() = 0;
    // The label of the evaluation's timing experiment.
    virtual const char* name() = 0;
};

// Marks of the strategies that evaluate, and of the ray drags.
class KLN3_API KLN3_i_valid_evaluate_strategy {
protected:
    ~KLN3_i_valid_evaluate_strategy() = default;
};

class KLN3_API KLN3_i_drag_by_ray_strategy {
protected:
    ~KLN3_i_drag_by_ray_strategy() = default;
};

// The caller's nodes that lie in each partition of the graph, in the order
// given; nodes in no partition of the graph are dropped.
class KLN3_API KLN3_soft_reference_map {
public:
    KLN3_soft_reference_map(KLN3_i_entire_graph* graph, int n, KLN3_basic_g_node** nodes);

    // The partition's nodes (empty for a partition the map does not know).
    const std::vector<KLN3_basic_g_node*>& nodes_of(const KLN3_i_partition* partition) const;

private:
    std::map<const KLN3_i_partition*, std::size_t> index_;
    std::vector<std::vector<KLN3_basic_g_node*>> groups_;
    std::vector<KLN3_basic_g_node*> none_;
};

// Switches the solving mode and globals flags that the library-wide solving
// settings ask for, for the length of one evaluation call, and puts back
// exactly what it changed.
class KLN3_API KLN3_evaluation_mode_override {
public:
    explicit KLN3_evaluation_mode_override(KLN3_idimension_system* system);
    ~KLN3_evaluation_mode_override();
    KLN3_evaluation_mode_override(const KLN3_evaluation_mode_override&) = delete;
    KLN3_evaluation_mode_override& operator=(const KLN3_evaluation_mode_override&) = delete;

private:
    KLN3_idimension_system* system_;
};

// A strategy with its graph, its system and its name, whose start and
// finish are built from the template steps below.
class KLN3_API KLN3_i_named_evaluate_strategy : public KLN3_i_evaluate_strategy {
public:
    KLN3_i_named_evaluate_strategy(KLN3_i_entire_graph* graph, KLN3_idimension_system* system, const char* name);

    KLN3_i_entire_graph* start() override;
    void finish(KLN3_i_entire_graph* graph) override;
    const char* name() override { return name_.c_str(); }

    KLN3_i_entire_graph* graph() const { return graph_; }
    KLN3_idimension_system* system() const { return system_; }

protected:
    virtual void prepare_partitioning(KLN3_i_entire_graph* graph);
    virtual bool collapse_partitions_first() { return true; }
    // The drags' cache mode: the cache is kept while the graph is drag
    // computed or undone.
    virtual void set_cache_mode(KLN3_i_entire_graph* graph);
    virtual void transmit_to_journal(KLN3_i_entire_graph* graph, bool at_end);
    virtual KLN3_i_entire_graph* partitioned_graph(KLN3_i_entire_graph* graph) { return graph; }
    virtual void collect_soft_references(KLN3_i_entire_graph* graph);
    // Checksum and signature lines, then the output to the host.
    virtual void output_results(KLN3_i_entire_graph* graph);

private:
    KLN3_i_entire_graph* graph_;
    KLN3_idimension_system* system_;
    std::string name_;
};

// Full evaluation and re-evaluation: the caller's nodes, by partition.
class KLN3_API KLN3_i_soft_reference_evaluate_strategy : public KLN3_i_valid_evaluate_strategy,
                                                         public KLN3_i_named_evaluate_strategy {
public:
    KLN3_i_soft_reference_evaluate_strategy(KLN3_i_entire_graph* graph, KLN3_idimension_system* system,
                                            const char* name, KLN3_evaluate_mode mode, int n,
                                            KLN3_basic_g_node** nodes);
    ~KLN3_i_soft_reference_evaluate_strategy() override;

    KLN3_evaluate_mode mode() const { return mode_; }
    int count() const { return count_; }
    KLN3_basic_g_node** nodes() const { return nodes_; }

protected:
    void collect_soft_references(KLN3_i_entire_graph* graph) override;
    // The partition's nodes, as a count and an array (null when none).
    int nodes_of(const KLN3_i_partition* partition, KLN3_basic_g_node*** nodes);

private:
    KLN3_evaluate_mode mode_;
    int count_;
    KLN3_basic_g_node** nodes_;
    KLN3_soft_reference_map* soft_references_ = nullptr;
    KLN3_evaluation_mode_override* mode_override_;
};

class KLN3_API KLN3_evaluate_strategy : public KLN3_i_soft_reference_evaluate_strategy {
public:
    KLN3_evaluate_strategy(KLN3_i_entire_graph* graph, KLN3_idimension_system* system, KLN3_evaluate_mode mode,
                           int n, KLN3_basic_g_node** nodes);

    KLN3_i_entire_graph* start() override;
    void evaluate_partition(KLN3_partition_ptr& partition) override;
    KLN3_solve_type solve_type() override { return KLN3_FULL; }

protected:
    void prepare_partitioning(KLN3_i_entire_graph* graph) override;
    void set_cache_mode(KLN3_i_entire_graph* graph) override;
    void transmit_to_journal(KLN3_i_entire_graph* graph, bool at_end) override;
    KLN3_i_entire_graph* partitioned_graph(KLN3_i_entire_graph* graph) override;
};

class KLN3_API KLN3_re_evaluate_strategy : public KLN3_i_soft_reference_evaluate_strategy {
public:
    KLN3_re_evaluate_strategy(KLN3_i_entire_graph* graph, KLN3_idimension_system* system, bool first,
                              KLN3_evaluate_mode mode, int n, KLN3_basic_g_node** nodes);

    KLN3_i_entire_graph* start() override;
    void evaluate_partition(KLN3_partition_ptr& partition) override;
    // Incremental only when every partition re-evaluated incrementally.
    KLN3_solve_type solve_type() override { return result_; }

    bool reinitialise() const { return reinitialise_; }
    bool keep_cache() const { return keep_cache_; }

protected:
    // Re-initialises the graph when the soft references, the modes of the
    // partitions' last evaluations or a half-cocked graph ask for it.
    void prepare_partitioning(KLN3_i_entire_graph* graph) override;
    bool collapse_partitions_first() override { return reinitialise_; }
    void set_cache_mode(KLN3_i_entire_graph* graph) override;
    void transmit_to_journal(KLN3_i_entire_graph* graph, bool at_end) override;
    KLN3_i_entire_graph* partitioned_graph(KLN3_i_entire_graph* graph) override;

private:
    bool first_;
    KLN3_solve_type result_ = KLN3_INCREMENTAL;
    bool reinitialise_ = false;
    bool keep_cache_ = false;
    bool started_incremental_ = true;
};

// The apply-biases setting of the globals, switched off for a drag unless
// the system drags with biases, and put back when the last owner lets go.
class KLN3_API KLN3_drag_bias_scope {
public:
    KLN3_drag_bias_scope(KLN3_kln_globals& globals, bool dragging_biases);
    ~KLN3_drag_bias_scope();
    KLN3_drag_bias_scope(const KLN3_drag_bias_scope&) = delete;
    KLN3_drag_bias_scope& operator=(const KLN3_drag_bias_scope&) = delete;

private:
    KLN3_kln_globals* globals_;
    int recorded_;
    bool changed_;
};

class KLN3_API KLN3_i_drag_strategy : public KLN3_i_valid_evaluate_strategy, public KLN3_i_named_evaluate_strategy {
public:
    // Writes KLN3_DRAG_SUCCEEDED to the caller's result, when given.
    KLN3_i_drag_strategy(KLN3_i_entire_graph* graph, KLN3_idimension_system* system, const char* name,
                         KLN3_drag_mode mode, void* extra, KLN3_drag_result* result);

    // Runs the drag on the partition; a failure or a full solve in one
    // partition survives the others.
    void evaluate_partition(KLN3_partition_ptr& partition) override;
    KLN3_solve_type solve_type() override { return solve_type_; }

    KLN3_drag_mode mode() const { return mode_; }
    void* extra() const { return extra_; }

protected:
    // The solve type and the drag result of the drag on one partition.
    virtual std::pair<KLN3_solve_type, KLN3_drag_result> drag_partition(KLN3_i_partition& partition) = 0;

private:
    Orvane::kln3::utility::v1::managed_ptr<KLN3_drag_bias_scope> bias_scope_;
    KLN3_drag_mode mode_;
    void* extra_;
    KLN3_solve_type solve_type_ = KLN3_INCREMENTAL;
    KLN3_drag_result* result_;
};

// A drag request that cannot be carried out: nothing moves, nothing is
// output, the call reports KLN3_DRAG_FAILED and a full solve.
class KLN3_API KLN3_null_drag_strategy : public KLN3_i_named_evaluate_strategy {
public:
    KLN3_null_drag_strategy(KLN3_i_entire_graph* graph, KLN3_idimension_system* system, const char* name,
                            const char* label, KLN3_drag_result* result);

    void evaluate_partition(KLN3_partition_ptr& partition) override;
    KLN3_solve_type solve_type() override { return KLN3_FULL; }

protected:
    void set_cache_mode(KLN3_i_entire_graph*) override {}
    void transmit_to_journal(KLN3_i_entire_graph* graph, bool at_end) override;
    void output_results(KLN3_i_entire_graph*) override {}
};

class KLN3_API KLN3_i_drag_by_transform_strategy : public KLN3_i_drag_strategy {
public:
    KLN3_i_drag_by_transform_strategy(KLN3_i_entire_graph* graph, KLN3_idimension_system* system, const char* name,
                                      std::vector<KLN3_g_node*> nodes,
                                      std::vector<KLN3_drag_transformation> transformations, KLN3_drag_mode mode,
                                      KLN3_drag_option option, KLN3_drag_result* result);

    const std::vector<KLN3_g_node*>& nodes() const { return nodes_; }
    const std::vector<KLN3_drag_transformation>& transformations() const { return transformations_; }
    KLN3_drag_option option() const { return option_; }

protected:
    std::vector<KLN3_g_node*> nodes_;
    std::vector<KLN3_drag_transformation> transformations_;
    KLN3_drag_option option_;
};

class KLN3_API KLN3_drag_by_transform_strategy : public KLN3_i_drag_by_transform_strategy {
public:
    KLN3_drag_by_transform_strategy(KLN3_i_entire_graph* graph, KLN3_idimension_system* system,
                                    std::vector<KLN3_g_node*> nodes, double (*transform)[4],
                                    KLN3_drag_transformation transformation, KLN3_drag_mode mode,
                                    KLN3_drag_option option, KLN3_drag_result* result);

    double (*transform() const)[4] { return transform_; }
    KLN3_drag_transformation transformation() const { return transformation_; }

protected:
    std::pair<KLN3_solve_type, KLN3_drag_result> drag_partition(KLN3_i_partition& partition) override;

private:
    double (*transform_)[4];
    KLN3_drag_transformation transformation_;
};

class KLN3_API KLN3_drag_by_transform_multiple_with_radius_strategy : public KLN3_i_drag_by_transform_strategy {
public:
    // Sets the system's entry-function label to the label given.
    KLN3_drag_by_transform_multiple_with_radius_strategy(
        KLN3_i_entire_graph* graph, KLN3_idimension_system* system, const char* name, const char* label,
        std::vector<KLN3_g_node*> nodes, std::vector<KLN3_g_node*> partners,
        std::vector<double (*)[4]> transforms, std::vector<double> radii,
        std::vector<KLN3_drag_transformation> transformations, KLN3_drag_mode mode, KLN3_drag_option option,
        KLN3_drag_result* result);

    const std::vector<KLN3_g_node*>& partners() const { return partners_; }
    const std::vector<double (*)[4]>& transforms() const { return transforms_; }
    const std::vector<double>& radii() const { return radii_; }

protected:
    std::pair<KLN3_solve_type, KLN3_drag_result> drag_partition(KLN3_i_partition& partition) override;

private:
    std::vector<double> radii_;
    std::vector<double (*)[4]> transforms_;
    std::vector<KLN3_g_node*> partners_;
};

class KLN3_API KLN3_drag_relative_strategy : public KLN3_i_drag_strategy {
public:
    KLN3_drag_relative_strategy(KLN3_i_entire_graph* graph, KLN3_idimension_system* system, int n,
                                KLN3_g_node** sets, KLN3_g_node** references, double* values,
                                KLN3_p_node** parameter_nodes, double* parameter_values,
                                KLN3_drag_transformation* transformations, KLN3_drag_option* options,
                                KLN3_drag_result* result, KLN3_drag_mode mode);

protected:
    std::pair<KLN3_solve_type, KLN3_drag_result> drag_partition(KLN3_i_partition& partition) override;

private:
    int n_;
    KLN3_g_node** sets_;
    KLN3_g_node** references_;
    double* values_;
    KLN3_p_node** parameter_nodes_;
    double* parameter_values_;
    KLN3_drag_transformation* transformations_;
};

class KLN3_API KLN3_drag_by_ray_strategy : public KLN3_i_drag_by_ray_strategy, public KLN3_i_drag_strategy {
public:
    KLN3_drag_by_ray_strategy(KLN3_i_entire_graph* graph, KLN3_idimension_system* system, KLN3_g_node* node,
                              double* point, double* direction, KLN3_drag_mode mode, KLN3_drag_option option,
                              KLN3_drag_result* result);

    KLN3_g_node* node() const { return node_; }

protected:
    std::pair<KLN3_solve_type, KLN3_drag_result> drag_partition(KLN3_i_partition& partition) override;

private:
    KLN3_g_node* node_;
    double* point_;
    double* direction_;
    KLN3_drag_option option_;
};

class KLN3_API KLN3_drag_by_ray_multiple_strategy : public KLN3_i_drag_by_ray_strategy, public KLN3_i_drag_strategy {
public:
    KLN3_drag_by_ray_multiple_strategy(KLN3_i_entire_graph* graph, KLN3_idimension_system* system, int n,
                                       KLN3_g_node** nodes, double* points, double* directions, KLN3_drag_mode mode,
                                       KLN3_drag_option option, KLN3_drag_result* result);

protected:
    std::pair<KLN3_solve_type, KLN3_drag_result> drag_partition(KLN3_i_partition& partition) override;

private:
    int n_;
    KLN3_g_node** nodes_;
    double* points_;
    double* directions_;
    KLN3_drag_option option_;
};

// Wraps a strategy it owns and passes every operation on.
class KLN3_API KLN3_i_evaluate_strategy_decorator : public KLN3_i_evaluate_strategy {
public:
    explicit KLN3_i_evaluate_strategy_decorator(KLN3_i_evaluate_strategy* wrapped) : wrapped_(wrapped) {}
    ~KLN3_i_evaluate_strategy_decorator() override { delete wrapped_; }
    KLN3_i_evaluate_strategy_decorator(const KLN3_i_evaluate_strategy_decorator&) = delete;
    KLN3_i_evaluate_strategy_decorator& operator=(const KLN3_i_evaluate_strategy_decorator&) = delete;

    KLN3_i_entire_graph* start() override { return wrapped_->start(); }
    void evaluate_partition(KLN3_partition_ptr& partition) override { wrapped_->evaluate_partition(partition); }
    void finish(KLN3_i_entire_graph* graph) override { wrapped_->finish(graph); }
    KLN3_solve_type solve_type() override { return wrapped_->solve_type(); }
    const char* name() override { return wrapped_->name(); }

    KLN3_i_evaluate_strategy* wrapped() const { return wrapped_; }

private:
    KLN3_i_evaluate_strategy* wrapped_;
};

// Pins nodes for the length of a drag: every node of the graph switches to
// its pinned biases, and each pinned node gets a strong user bias, the
// first the largest (the number of pinned nodes), the last 1. Everything is
// put back when the decorator is deleted.
class KLN3_API KLN3_pinned_drag_strategy_decorator : public KLN3_i_evaluate_strategy_decorator {
public:
    KLN3_pinned_drag_strategy_decorator(KLN3_i_evaluate_strategy* wrapped, KLN3_i_entire_graph* graph,
                                        KLN3_idimension_system* system, const std::vector<KLN3_g_node*>& pinned);
    ~KLN3_pinned_drag_strategy_decorator() override;

    // Re-initialises the system first when the pinned nodes changed since
    // the last drag.
    KLN3_i_entire_graph* start() override;

    const std::vector<KLN3_g_node*>& pinned() const { return pinned_; }
    bool needs_initialise() const { return needs_initialise_; }

private:
    KLN3_i_entire_graph* graph_;
    KLN3_idimension_system* system_;
    std::vector<KLN3_g_node*> pinned_;
    bool needs_initialise_;
    bool dragging_biases_;
    bool dragging_beats_biases_;
    bool try_harder_solving_biases_;
    bool super_strong_biases_;
};

#endif
