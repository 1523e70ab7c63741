#include "kln3/graph/evaluate_strategy.h"

#include "kln3/analysis/undoable_transform.h"
#include "kln3/base/globals.h"
#include "kln3/base/idimension_system.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/graph/abort_controller.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/solve/set_g_node.h"

// Soft references.

KLN3_soft_reference_map::KLN3_soft_reference_map(KLN3_i_entire_graph* graph, int n, KLN3_basic_g_node** nodes)
{
    for (KLN3_const_vector_iterator it = graph->partition_iterator(); it.more(); it.next()) {
        index_[it.current()] = groups_.size();
        groups_.emplace_back();
    }
    for (int i = 0; nodes && i < n; ++i) {
        if (!nodes[i])
            continue;
        const auto found = index_.find(nodes[i]->partition());
        if (found != index_.end())
            groups_[found->second].push_back(nodes[i]);
    }
}

const std::vector<KLN3_basic_g_node*>& KLN3_soft_reference_map::nodes_of(const KLN3_i_partition* partition) const
{
    const auto found = index_.find(partition);
    return found == index_.end() ? none_ : groups_[found->second];
}

// No library-wide solving setting asks for a change of the solving mode in
// this library, so the override changes nothing and has nothing to put back.
KLN3_evaluation_mode_override::KLN3_evaluation_mode_override(KLN3_idimension_system* system) : system_(system) {}

KLN3_evaluation_mode_override::~KLN3_evaluation_mode_override()
{
    (void)system_;
}

// The template of start and finish.

KLN3_i_named_evaluate_strategy::KLN3_i_named_evaluate_strategy(KLN3_i_entire_graph* graph,
                                                               KLN3_idimension_system* system, const char* name)
    : graph_(graph), system_(system), name_(name ? name : "")
{
}

KLN3_i_entire_graph* KLN3_i_named_evaluate_strategy::start()
{
    system_->reset_abort_statistics();
    prepare_partitioning(graph_);
    if (collapse_partitions_first())
        graph_->collapse_partitions();  // the holder goes at once
    set_cache_mode(graph_);
    transmit_to_journal(graph_, false);
    KLN3_i_entire_graph* g = partitioned_graph(graph_);
    collect_soft_references(g);
    return g;
}

void KLN3_i_named_evaluate_strategy::finish(KLN3_i_entire_graph* graph)
{
    output_results(graph);
    graph->calculate_rigid_constraint_balance();
    transmit_to_journal(graph, true);
}

void KLN3_i_named_evaluate_strategy::prepare_partitioning(KLN3_i_entire_graph*) {}

void KLN3_i_named_evaluate_strategy::set_cache_mode(KLN3_i_entire_graph* graph)
{
    const bool keep = graph->drag_computed_or_undone();
    graph->update_cache(keep, keep, !keep);
    graph->set_cache_update_status(4);
}

void KLN3_i_named_evaluate_strategy::transmit_to_journal(KLN3_i_entire_graph* graph, bool at_end)
{
    if (at_end)
        system_->xmit_into_journal(KLN3_XMIT_END_DYN_EVAL, false, solve_type() == KLN3_INCREMENTAL, false);
    else
        system_->xmit_into_journal(KLN3_XMIT_START_DYN_EVAL, true, graph->drag_computed_or_undone(), false);
}

void KLN3_i_named_evaluate_strategy::collect_soft_references(KLN3_i_entire_graph*) {}

void KLN3_i_named_evaluate_strategy::output_results(KLN3_i_entire_graph* graph)
{
    if (!system_->solving_for_ylt()) {
        system_->calculate_checksum(system_->entry_function(), true);
        system_->calculate_signatures(system_->entry_function());
    }
    graph->output(graph->was_undone() ? KLN3_UNDO_TO_INITIAL : KLN3_UNDO_TO_PREVIOUS);
}

// Evaluation through soft references.

KLN3_i_soft_reference_evaluate_strategy::KLN3_i_soft_reference_evaluate_strategy(
    KLN3_i_entire_graph* graph, KLN3_idimension_system* system, const char* name, KLN3_evaluate_mode mode, int n,
    KLN3_basic_g_node** nodes)
    : KLN3_i_named_evaluate_strategy(graph, system, name), mode_(mode), count_(n), nodes_(nodes),
      mode_override_(new KLN3_evaluation_mode_override(system))
{
}

KLN3_i_soft_reference_evaluate_strategy::~KLN3_i_soft_reference_evaluate_strategy()
{
    delete soft_references_;
    delete mode_override_;
}

void KLN3_i_soft_reference_evaluate_strategy::collect_soft_references(KLN3_i_entire_graph* graph)
{
    delete soft_references_;
    soft_references_ = new KLN3_soft_reference_map(graph, count_, nodes_);
}

int KLN3_i_soft_reference_evaluate_strategy::nodes_of(const KLN3_i_partition* partition, KLN3_basic_g_node*** nodes)
{
    *nodes = nullptr;
    if (!soft_references_)
        return 0;
    const std::vector<KLN3_basic_g_node*>& group = soft_references_->nodes_of(partition);
    if (!group.empty())
        *nodes = const_cast<KLN3_basic_g_node**>(group.data());
    return static_cast<int>(group.size());
}

KLN3_evaluate_strategy::KLN3_evaluate_strategy(KLN3_i_entire_graph* graph, KLN3_idimension_system* system,
                                               KLN3_evaluate_mode mode, int n, KLN3_basic_g_node** nodes)
    : KLN3_i_soft_reference_evaluate_strategy(graph, system, "KLN3_evaluate_strategy::evaluate", mode, n, nodes)
{
}

KLN3_i_entire_graph* KLN3_evaluate_strategy::start()
{
    system()->abort_controller()->reset();
    return KLN3_i_soft_reference_evaluate_strategy::start();
}

void KLN3_evaluate_strategy::evaluate_partition(KLN3_partition_ptr& partition)
{
    KLN3_basic_g_node** nodes = nullptr;
    const int n = nodes_of(partition.get(), &nodes);
    partition->evaluate(mode(), n, nodes);
}

void KLN3_evaluate_strategy::prepare_partitioning(KLN3_i_entire_graph* graph)
{
    graph->enable_partitioning();
}

void KLN3_evaluate_strategy::set_cache_mode(KLN3_i_entire_graph* graph)
{
    graph->update_cache(false, false, true);
    graph->set_cache_update_status(2);
}

void KLN3_evaluate_strategy::transmit_to_journal(KLN3_i_entire_graph*, bool at_end)
{
    if (at_end)
        system()->xmit_into_journal(KLN3_XMIT_END_EVAL, false, false, false);
    else
        system()->xmit_into_journal(KLN3_XMIT_START_EVAL, true, false, false);
}

KLN3_i_entire_graph* KLN3_evaluate_strategy::partitioned_graph(KLN3_i_entire_graph* graph)
{
    graph->create_partitions();
    return graph;
}

KLN3_re_evaluate_strategy::KLN3_re_evaluate_strategy(KLN3_i_entire_graph* graph, KLN3_idimension_system* system,
                                                     bool first, KLN3_evaluate_mode mode, int n,
                                                     KLN3_basic_g_node** nodes)
    : KLN3_i_soft_reference_evaluate_strategy(graph, system, "KLN3_evaluate_strategy::re_evaluate", mode, n, nodes),
      first_(first)
{
}

KLN3_i_entire_graph* KLN3_re_evaluate_strategy::start()
{
    system()->abort_controller()->reset();
    return KLN3_i_soft_reference_evaluate_strategy::start();
}

void KLN3_re_evaluate_strategy::prepare_partitioning(KLN3_i_entire_graph* graph)
{
    std::vector<KLN3_g_node*> geometry(count() > 0 ? static_cast<std::size_t>(count()) : 0, nullptr);
    for (int i = 0; nodes() && i < count(); ++i)
        geometry[static_cast<std::size_t>(i)] = nodes()[i] ? nodes()[i]->gnode() : nullptr;
    reinitialise_ = !graph->equivalent_soft_references(count(), geometry.empty() ? nullptr : geometry.data());
    for (KLN3_const_vector_iterator it = graph->partition_iterator(); !reinitialise_ && it.more(); it.next())
        reinitialise_ = it.current()->evaluate_mode() != mode();
    reinitialise_ = reinitialise_ || graph->half_cocked();
    if (reinitialise_)
        graph->initialise(false);
    keep_cache_ = !graph->initialised() && !graph->raw();
}

void KLN3_re_evaluate_strategy::set_cache_mode(KLN3_i_entire_graph* graph)
{
    graph->update_cache(keep_cache_, keep_cache_, !keep_cache_);
    graph->set_cache_update_status(2);
}

void KLN3_re_evaluate_strategy::transmit_to_journal(KLN3_i_entire_graph* graph, bool at_end)
{
    if (at_end) {
        system()->xmit_into_journal(KLN3_XMIT_END_RE_EVAL, false, started_incremental_, false);
        return;
    }
    started_incremental_ = graph->computed() || graph->drag_computed();
    system()->xmit_into_journal(KLN3_XMIT_START_RE_EVAL, true, started_incremental_, false);
}

KLN3_i_entire_graph* KLN3_re_evaluate_strategy::partitioned_graph(KLN3_i_entire_graph* graph)
{
    graph->create_partitions();
    return graph;
}

void KLN3_re_evaluate_strategy::evaluate_partition(KLN3_partition_ptr& partition)
{
    KLN3_basic_g_node** nodes = nullptr;
    const int n = nodes_of(partition.get(), &nodes);
    if (partition->re_evaluate(first_, mode(), n, nodes) == KLN3_FULL)
        result_ = KLN3_FULL;
}

// Drags.

KLN3_drag_bias_scope::KLN3_drag_bias_scope(KLN3_kln_globals& globals, bool dragging_biases)
    : globals_(&globals), recorded_(globals.settings().apply_biases()), changed_(!dragging_biases)
{
    if (changed_)
        globals.set_apply_biases(0);
}

KLN3_drag_bias_scope::~KLN3_drag_bias_scope()
{
    if (changed_)
        globals_->set_apply_biases(recorded_);
}

KLN3_i_drag_strategy::KLN3_i_drag_strategy(KLN3_i_entire_graph* graph, KLN3_idimension_system* system,
                                           const char* name, KLN3_drag_mode mode, void* extra,
                                           KLN3_drag_result* result)
    : KLN3_i_named_evaluate_strategy(graph, system, name),
      bias_scope_(new KLN3_drag_bias_scope(system->globals(), system->dragging_biases())), mode_(mode),
      extra_(extra), result_(result)
{
    if (result_)
        *result_ = KLN3_DRAG_SUCCEEDED;
}

void KLN3_i_drag_strategy::evaluate_partition(KLN3_partition_ptr& partition)
{
    const std::pair<KLN3_solve_type, KLN3_drag_result> outcome = drag_partition(*partition);
    if (result_ && outcome.second == KLN3_DRAG_FAILED)
        *result_ = KLN3_DRAG_FAILED;
    if (outcome.first == KLN3_FULL)
        solve_type_ = KLN3_FULL;
}

KLN3_null_drag_strategy::KLN3_null_drag_strategy(KLN3_i_entire_graph* graph, KLN3_idimension_system* system,
                                                 const char* name, const char* label, KLN3_drag_result* result)
    : KLN3_i_named_evaluate_strategy(graph, system, name)
{
    system->set_entry_function(label);
    if (result)
        *result = KLN3_DRAG_FAILED;
}

void KLN3_null_drag_strategy::transmit_to_journal(KLN3_i_entire_graph*, bool at_end)
{
    if (at_end)
        system()->xmit_into_journal(KLN3_XMIT_END_DYN_EVAL, false, false, false);
}

void KLN3_null_drag_strategy::evaluate_partition(KLN3_partition_ptr& partition)
{
    KLN3_set_transform_switch(system()->globals(), KLN3_AT_NORMAL);
    partition->set_ever_evaluated();
    partition->zero_node_ints();
    if (KLN3_idimsys_g3_unshared_globals* i = system()->globals().idimsys_g3_unshared())
        i->moving_geometry = false;
}

KLN3_i_drag_by_transform_strategy::KLN3_i_drag_by_transform_strategy(
    KLN3_i_entire_graph* graph, KLN3_idimension_system* system, const char* name, std::vector<KLN3_g_node*> nodes,
    std::vector<KLN3_drag_transformation> transformations, KLN3_drag_mode mode, KLN3_drag_option option,
    KLN3_drag_result* result)
    : KLN3_i_drag_strategy(graph, system, name, mode, nullptr, result), nodes_(std::move(nodes)),
      transformations_(std::move(transformations)), option_(option)
{
}

KLN3_drag_by_transform_strategy::KLN3_drag_by_transform_strategy(KLN3_i_entire_graph* graph,
                                                                 KLN3_idimension_system* system,
                                                                 std::vector<KLN3_g_node*> nodes,
                                                                 double (*transform)[4],
                                                                 KLN3_drag_transformation transformation,
                                                                 KLN3_drag_mode mode, KLN3_drag_option option,
                                                                 KLN3_drag_result* result)
    : KLN3_i_drag_by_transform_strategy(graph, system, "KLN3_evaluate_strategy::drag_by_transform", std::move(nodes),
                                        {}, mode, option, result),
      transform_(transform), transformation_(transformation)
{
}

std::pair<KLN3_solve_type, KLN3_drag_result> KLN3_drag_by_transform_strategy::drag_partition(
    KLN3_i_partition& partition)
{
    KLN3_drag_result result = KLN3_DRAG_SUCCEEDED;
    const KLN3_solve_type type =
        partition.dynamic_evaluate(static_cast<int>(nodes_.size()), nodes_.empty() ? nullptr : nodes_.data(),
                                   transform_, &result, transformation_, mode(), option_);
    return {type, result};
}

KLN3_drag_by_transform_multiple_with_radius_strategy::KLN3_drag_by_transform_multiple_with_radius_strategy(
    KLN3_i_entire_graph* graph, KLN3_idimension_system* system, const char* name, const char* label,
    std::vector<KLN3_g_node*> nodes, std::vector<KLN3_g_node*> partners, std::vector<double (*)[4]> transforms,
    std::vector<double> radii, std::vector<KLN3_drag_transformation> transformations, KLN3_drag_mode mode,
    KLN3_drag_option option, KLN3_drag_result* result)
    : KLN3_i_drag_by_transform_strategy(graph, system, name, std::move(nodes), std::move(transformations), mode,
                                        option, result),
      radii_(std::move(radii)), transforms_(std::move(transforms)), partners_(std::move(partners))
{
    system->set_entry_function(label);
}

std::pair<KLN3_solve_type, KLN3_drag_result> KLN3_drag_by_transform_multiple_with_radius_strategy::drag_partition(
    KLN3_i_partition& partition)
{
    KLN3_drag_result result = KLN3_DRAG_SUCCEEDED;
    const KLN3_solve_type type = partition.dynamic_evaluate(
        static_cast<int>(nodes_.size()), nodes_.empty() ? nullptr : nodes_.data(), static_cast<int>(partners_.size()),
        partners_.empty() ? nullptr : partners_.data(), transforms_.empty() ? nullptr : transforms_.data(),
        radii_.empty() ? nullptr : radii_.data(), &result,
        transformations_.empty() ? nullptr : transformations_.data(), mode(), option_);
    return {type, result};
}

KLN3_drag_relative_strategy::KLN3_drag_relative_strategy(KLN3_i_entire_graph* graph, KLN3_idimension_system* system,
                                                         int n, KLN3_g_node** sets, KLN3_g_node** references,
                                                         double* values, KLN3_p_node** parameter_nodes,
                                                         double* parameter_values,
                                                         KLN3_drag_transformation* transformations,
                                                         KLN3_drag_option* options, KLN3_drag_result* result,
                                                         KLN3_drag_mode mode)
    : KLN3_i_drag_strategy(graph, system, "KLN3_evaluate_strategy::drag_relative", mode, options, result), n_(n),
      sets_(sets), references_(references), values_(values), parameter_nodes_(parameter_nodes),
      parameter_values_(parameter_values), transformations_(transformations)
{
}

std::pair<KLN3_solve_type, KLN3_drag_result> KLN3_drag_relative_strategy::drag_partition(KLN3_i_partition& partition)
{
    KLN3_drag_result result = KLN3_DRAG_SUCCEEDED;
    const KLN3_solve_type type = partition.dynamic_evaluate(
        n_, sets_, references_, values_, parameter_nodes_, parameter_values_, transformations_,
        static_cast<KLN3_drag_option*>(extra()), &result, mode());
    return {type, result};
}

KLN3_drag_by_ray_strategy::KLN3_drag_by_ray_strategy(KLN3_i_entire_graph* graph, KLN3_idimension_system* system,
                                                     KLN3_g_node* node, double* point, double* direction,
                                                     KLN3_drag_mode mode, KLN3_drag_option option,
                                                     KLN3_drag_result* result)
    : KLN3_i_drag_strategy(graph, system, "KLN3_evaluate_strategy::drag_by_ray", mode, nullptr, result), node_(node),
      point_(point), direction_(direction), option_(option)
{
}

std::pair<KLN3_solve_type, KLN3_drag_result> KLN3_drag_by_ray_strategy::drag_partition(KLN3_i_partition& partition)
{
    KLN3_drag_result result = KLN3_DRAG_SUCCEEDED;
    const KLN3_solve_type type = partition.dynamic_evaluate(node_, point_, direction_, &result, mode(), option_);
    return {type, result};
}

KLN3_drag_by_ray_multiple_strategy::KLN3_drag_by_ray_multiple_strategy(KLN3_i_entire_graph* graph,
                                                                       KLN3_idimension_system* system, int n,
                                                                       KLN3_g_node** nodes, double* points,
                                                                       double* directions, KLN3_drag_mode mode,
                                                                       KLN3_drag_option option,
                                                                       KLN3_drag_result* result)
    : KLN3_i_drag_strategy(graph, system, "KLN3_evaluate_strategy::drag_by_ray_multiple", mode, nullptr, result),
      n_(n), nodes_(nodes), points_(points), directions_(directions), option_(option)
{
}

std::pair<KLN3_solve_type, KLN3_drag_result> KLN3_drag_by_ray_multiple_strategy::drag_partition(
    KLN3_i_partition& partition)
{
    KLN3_drag_result result = KLN3_DRAG_SUCCEEDED;
    const KLN3_solve_type type =
        partition.dynamic_evaluate(n_, nodes_, points_, directions_, &result, mode(), option_);
    return {type, result};
}

// Pinning.

namespace {

template <typename Action>
void for_each_geometry_list_node(KLN3_i_entire_graph* graph, Action action)
{
    for (KLN3_const_vector_iterator it = graph->partition_iterator(); it.more(); it.next()) {
        KLN3_i_partition* p = it.current();
        for (KLN3_g_node_list* list :
             {p->unknown_list(), p->resolved_list(), p->unresolved_list(), p->unresolvable_list(), p->dormant_list()})
            for (KLN3_node_iter node(list); node.cur(); node.next())
                action(static_cast<KLN3_basic_g_node*>(node.cur()));
    }
}

} // namespace

KLN3_pinned_drag_strategy_decorator::KLN3_pinned_drag_strategy_decorator(KLN3_i_evaluate_strategy* wrapped,
                                                                         KLN3_i_entire_graph* graph,
                                                                         KLN3_idimension_system* system,
                                                                         const std::vector<KLN3_g_node*>& pinned)
    : KLN3_i_evaluate_strategy_decorator(wrapped), graph_(graph), system_(system), pinned_(pinned),
      needs_initialise_(!graph->pinned_nodes_equivalent_to(pinned)), dragging_biases_(system->dragging_biases()),
      dragging_beats_biases_(system->dragging_beats_biases()),
      try_harder_solving_biases_(system->try_harder_solving_biases()),
      super_strong_biases_(system->super_strong_biases())
{
    graph->store_pinned_nodes(pinned_);
    system->globals().set_apply_biases(1);
    system->set_dragging_biases(true);
    system->set_dragging_beats_biases(true);
    system->set_try_harder_solving_biases(false);
    system->set_super_strong_biases(true);
    for_each_geometry_list_node(graph, [](KLN3_basic_g_node* node) { node->use_pinned_biases(); });
    double weight = 1.0;
    for (auto it = pinned_.rbegin(); it != pinned_.rend(); ++it, weight += 1.0) {
        KLN3_g_node* node = *it;
        if (!node)
            continue;
        node->set_being_pinned(true);
        if (KLN3_set_g_node* set = node->set_gnode())
            set->add_user_bias(KLN3_RES_BIAS_STRONG, weight);
        else
            node->add_user_bias(KLN3_RES_BIAS_STRONG, weight, 0);
    }
}

KLN3_pinned_drag_strategy_decorator::~KLN3_pinned_drag_strategy_decorator()
{
    for (KLN3_g_node* node : pinned_) {
        if (!node)
            continue;
        node->remove_resolve_bias(KLN3_RES_BIAS_WEAK);
        node->set_being_pinned(false);
    }
    system_->set_dragging_biases(dragging_biases_);
    system_->set_dragging_beats_biases(dragging_beats_biases_);
    system_->set_try_harder_solving_biases(try_harder_solving_biases_);
    system_->set_super_strong_biases(super_strong_biases_);
    for_each_geometry_list_node(graph_, [](KLN3_basic_g_node* node) { node->use_user_biases(); });
}

// Initialising the graph forgets its pinned nodes; they are stored again,
// so that the next drag with the same pinned nodes needs no new start.
KLN3_i_entire_graph* KLN3_pinned_drag_strategy_decorator::start()
{
    if (needs_initialise_) {
        system_->initialise(false, false);
        graph_->store_pinned_nodes(pinned_);
    }
    return KLN3_i_evaluate_strategy_decorator::start();
}
