#include "kln3/graph/graph.h"

#include "kln3/analysis/undoable_transform.h"
#include "kln3/api/base_frustum.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/timer.h"
#include "kln3/geometry/geometry.h"
#include "kln3/graph/checksum_data.h"
#include "kln3/graph/evaluate_strategy.h"
#include "kln3/graph/partition.h"
#include "kln3/graph/partitioner.h"
#include "kln3/nodes/g_node.h"
#include "kln3/place/current_accuracy.h"
#include "kln3/solve/set_g_node.h"

#include <map>

namespace {

// Whether the host asks that a geometry it adds be dormant at once.
bool host_makes_dormant_during_add(KLN3_base_frustum* frustum, KLN3_application_geometry* geometry)
{
    return frustum && frustum->make_dormant_during_add(KLN3_G_NODE, geometry) != 0;
}

} // namespace

// P3 mode.

void KLN3_p3_mode_holder::activate()
{
    if (world_set_)
        return;
    globals_->set_p3_mode(true);
    if (KLN3_idimension_system* system = globals_->idimension_system())
        system->initialise();
    auto* unknown = graph_->unique_partition()->unknown_list();
    world_set_ = new KLN3_set_g_node(*globals_, nullptr, unknown, nullptr, KLN3_GT_SET, true, nullptr);
}

void KLN3_p3_mode_holder::deactivate()
{
    if (!world_set_)
        return;
    globals_->set_p3_mode(false);
    if (KLN3_idimension_system* system = globals_->idimension_system())
        system->initialise();
    KLN3_set_g_node* world = world_set_;
    world_set_ = nullptr;
    world->erase();
}

// The graph.

KLN3_graph::KLN3_graph(KLN3_kln3_globals& globals)
    : globals_(&globals), p3_mode_(globals, this), box_(globals.resolutions(), false)
{
    partitions_.emplace_back(new KLN3_partition(globals, this));
}

KLN3_graph::~KLN3_graph()
{
    // The world set belongs to partition 0 and goes with its nodes.
    partitions_.clear();
}

KLN3_i_partition* KLN3_graph::new_partition()
{
    return new KLN3_partition(*globals_, this);
}

template <typename Test>
bool KLN3_graph::any(Test test)
{
    for (partition_ptr& p : partitions_)
        if (test(*p))
            return true;
    return false;
}

template <typename Test>
bool KLN3_graph::all(Test test)
{
    for (partition_ptr& p : partitions_)
        if (!test(*p))
            return false;
    return true;
}

template <typename Count>
int KLN3_graph::sum(Count count)
{
    int total = 0;
    for (partition_ptr& p : partitions_)
        total += count(*p);
    return total;
}

template <typename Node, typename List>
int KLN3_graph::list(int n, Node** nodes, void** app, List list_of)
{
    int remaining = n;
    int total = 0;
    for (partition_ptr& p : partitions_) {
        const int c = list_of(*p, remaining, nodes, app);
        total += c;
        remaining -= c;
        if (remaining < 0) {
            // The arrays are full: later partitions are only counted.
            nodes = nullptr;
            app = nullptr;
            remaining = 0;
        } else {
            if (nodes)
                nodes += c;
            if (app)
                app += c;
        }
    }
    return total;
}

template <typename Node>
std::vector<std::vector<Node*>> KLN3_graph::group_by_partition(int n, Node** nodes)
{
    std::map<const KLN3_i_partition*, std::size_t> index;
    for (std::size_t i = 0; i < partitions_.size(); ++i)
        index[partitions_[i].get()] = i;
    std::vector<std::vector<Node*>> groups(partitions_.size());
    for (int i = 0; nodes && i < n; ++i) {
        if (!nodes[i])
            continue;
        const auto it = index.find(nodes[i]->partition());
        if (it != index.end())
            groups[it->second].push_back(nodes[i]);
    }
    return groups;
}

KLN3_solve_type KLN3_graph::next_re_evaluate_type(int n, KLN3_basic_g_node** nodes, KLN3_evaluate_mode mode)
{
    std::vector<std::vector<KLN3_basic_g_node*>> groups = group_by_partition(n, nodes);
    KLN3_solve_type answer = KLN3_INCREMENTAL;
    for (std::size_t i = 0; i < partitions_.size(); ++i) {
        std::vector<KLN3_basic_g_node*>& g = groups[i];
        answer = partitions_[i]->next_re_evaluate_type(static_cast<int>(g.size()), g.empty() ? nullptr : g.data(),
                                                       mode);
        if (answer == KLN3_FULL)
            break;
    }
    calculate_rigid_constraint_balance();
    return answer;
}

bool KLN3_graph::equivalent_soft_references(int n, KLN3_g_node** nodes)
{
    std::vector<std::vector<KLN3_g_node*>> groups = group_by_partition(n, nodes);
    for (std::size_t i = 0; i < partitions_.size(); ++i) {
        std::vector<KLN3_g_node*>& g = groups[i];
        if (!partitions_[i]->equivalent_soft_references(static_cast<int>(g.size()), g.empty() ? nullptr : g.data()))
            return false;
    }
    return true;
}

void KLN3_graph::undo_evaluation(KLN3_undo_mode mode)
{
    if (raw() || !ever_evaluated() || half_cocked())
        return;
    update_cache(false, false, false);
    set_cache_update_status(6);
    if (mode == KLN3_UNDO_TO_PREVIOUS && (undone() || drag_undone()))
        return;
    for (partition_ptr& p : partitions_)
        p->undo_evaluation(mode);
    output(mode);
}

bool KLN3_graph::model_satisfied(KLN3_v_node_stack* unsatisfied, KLN3_v_node_stack* rigid, KLN3_v_node_stack* third)
{
    // Every partition is asked, so that the stacks collect across them.
    bool satisfied = true;
    for (partition_ptr& p : partitions_)
        satisfied = p->model_satisfied(unsatisfied, rigid, third) && satisfied;
    return satisfied;
}

void KLN3_graph::remove_all_solving_biases(int kind)
{
    initialise(false);
    for (partition_ptr& p : partitions_)
        p->remove_all_solving_biases(kind);
}

bool KLN3_graph::contains(const KLN3_v_node* node)
{
    return any([node](KLN3_i_partition& p) { return p.contains(node); });
}

bool KLN3_graph::contains(const KLN3_basic_g_node* node)
{
    return any([node](KLN3_i_partition& p) { return p.contains(node); });
}

bool KLN3_graph::update_cache(bool a, bool b, bool c)
{
    bool changed = false;
    for (partition_ptr& p : partitions_)
        changed = p->update_cache(a, b, c) || changed;
    return changed;
}

void KLN3_graph::set_cache_update_status(KLN3_cache_update_status status)
{
    for (partition_ptr& p : partitions_)
        p->set_cache_update_status(status);
}

KLN3_geometry_box* KLN3_graph::geometry_box()
{
    box_.clear();
    for (partition_ptr& p : partitions_)
        if (KLN3_geometry_box* b = p->geometry_box())
            box_.add(*b);
    return &box_;
}

KLN3_consbal_status KLN3_graph::constraint_balance(int* first, int* second, int* third)
{
    *first = *second = *third = 0;
    int a = 0;
    int b = 0;
    int result = KLN3_CONSBAL_COMPLETED;
    bool incomplete = false;
    for (partition_ptr& p : partitions_) {
        int x = 0, y = 0, z = 0;
        const KLN3_consbal_status r = p->constraint_balance(&x, &y, &z);
        a += x;
        b += y;
        if (r == KLN3_CONSBAL_NOT_EVALUATED) {
            result = KLN3_CONSBAL_NOT_EVALUATED;
            break;
        }
        incomplete = incomplete || r == KLN3_CONSBAL_INCOMPLETE;
        result = incomplete ? KLN3_CONSBAL_INCOMPLETE : KLN3_CONSBAL_COMPLETED;
    }
    *first = a;
    if (result == KLN3_CONSBAL_COMPLETED) {
        *second = b;
        if (a != 0 || b != 0)
            *third = rigid_constraint_balance_;
    } else if (result == KLN3_CONSBAL_INCOMPLETE) {
        if (a != 0)
            *third = rigid_constraint_balance_;
    }
    return static_cast<KLN3_consbal_status>(result);
}

KLN3_rnv_rigid_set_list* KLN3_graph::rnv_rigid_set_list()
{
    return unique_partition()->rnv_rigid_set_list();
}

KLN3_g_node* KLN3_graph::find_transform_substitute(KLN3_g_node* node)
{
    for (partition_ptr& p : partitions_) {
        KLN3_g_node* s = p->find_transform_substitute(node);
        if (s != node)
            return s;
    }
    return node;
}

bool KLN3_graph::check_graph()
{
    return all([](KLN3_i_partition& p) { return p.check_graph(); });
}

void KLN3_graph::reset_flag(KLN3_flag& flag)
{
    for (partition_ptr& p : partitions_)
        p->reset_flag(flag);
}

bool KLN3_graph::ever_evaluated()
{
    return any([](KLN3_i_partition& p) { return p.ever_evaluated(); });
}

void KLN3_graph::toggle_statuses(KLN3_undo_mode mode)
{
    for (partition_ptr& p : partitions_)
        p->toggle_statuses(mode);
}

void KLN3_graph::toggle_with_start()
{
    for (partition_ptr& p : partitions_)
        p->toggle_with_start();
}

void KLN3_graph::toggle_with_inter()
{
    for (partition_ptr& p : partitions_)
        p->toggle_with_inter();
}

bool KLN3_graph::was_undone() { return all([](KLN3_i_partition& p) { return p.was_undone(); }); }
bool KLN3_graph::undone() { return all([](KLN3_i_partition& p) { return p.undone(); }); }
bool KLN3_graph::drag_undone() { return all([](KLN3_i_partition& p) { return p.drag_undone(); }); }
bool KLN3_graph::drag_computed_or_undone()
{
    return all([](KLN3_i_partition& p) { return p.drag_computed_or_undone(); });
}
bool KLN3_graph::at_previous() { return all([](KLN3_i_partition& p) { return p.at_previous(); }); }
bool KLN3_graph::raw() { return any([](KLN3_i_partition& p) { return p.raw(); }); }
bool KLN3_graph::half_cocked() { return any([](KLN3_i_partition& p) { return p.half_cocked(); }); }
bool KLN3_graph::initialised() { return all([](KLN3_i_partition& p) { return p.initialised(); }); }
bool KLN3_graph::prepared() { return all([](KLN3_i_partition& p) { return p.prepared(); }); }
bool KLN3_graph::pre_processed() { return all([](KLN3_i_partition& p) { return p.pre_processed(); }); }
bool KLN3_graph::resolved() { return all([](KLN3_i_partition& p) { return p.resolved(); }); }
bool KLN3_graph::computed() { return all([](KLN3_i_partition& p) { return p.computed(); }); }
bool KLN3_graph::drag_computed() { return all([](KLN3_i_partition& p) { return p.drag_computed(); }); }

int KLN3_graph::list_g_nodes(int n, KLN3_basic_g_node** nodes, void** app)
{
    return list(n, nodes, app, [](KLN3_i_partition& p, int c, KLN3_basic_g_node** o, void** a) {
        return p.list_g_nodes(c, o, a);
    });
}

int KLN3_graph::list_d_nodes(int n, KLN3_d_node** nodes, void** app)
{
    return list(n, nodes, app,
                [](KLN3_i_partition& p, int c, KLN3_d_node** o, void** a) { return p.list_d_nodes(c, o, a); });
}

int KLN3_graph::list_r_nodes(int n, KLN3_r_node** nodes, void** app)
{
    return list(n, nodes, app,
                [](KLN3_i_partition& p, int c, KLN3_r_node** o, void** a) { return p.list_r_nodes(c, o, a); });
}

int KLN3_graph::list_v_nodes(int n, KLN3_variable_g_node** nodes, void** app)
{
    return list(n, nodes, app, [](KLN3_i_partition& p, int c, KLN3_variable_g_node** o, void** a) {
        return p.list_v_nodes(c, o, a);
    });
}

int KLN3_graph::list_e_nodes(int n, KLN3_e_node** nodes, void** app)
{
    return list(n, nodes, app,
                [](KLN3_i_partition& p, int c, KLN3_e_node** o, void** a) { return p.list_e_nodes(c, o, a); });
}

int KLN3_graph::list_p_nodes(int n, KLN3_p_node** nodes, void** app)
{
    return list(n, nodes, app,
                [](KLN3_i_partition& p, int c, KLN3_p_node** o, void** a) { return p.list_p_nodes(c, o, a); });
}

int KLN3_graph::list_passive_g_nodes(int n, KLN3_g_node** nodes, void** app)
{
    return list(n, nodes, app, [](KLN3_i_partition& p, int c, KLN3_g_node** o, void** a) {
        return p.list_passive_g_nodes(c, o, a);
    });
}

int KLN3_graph::list_biased_g_nodes(int kind, int n, KLN3_g_node** nodes, void** app)
{
    return list(n, nodes, app, [kind](KLN3_i_partition& p, int c, KLN3_g_node** o, void** a) {
        return p.list_biased_g_nodes(kind, c, o, a);
    });
}

int KLN3_graph::list_biased_p_nodes(int kind, int n, KLN3_p_node** nodes, void** app)
{
    return list(n, nodes, app, [kind](KLN3_i_partition& p, int c, KLN3_p_node** o, void** a) {
        return p.list_biased_p_nodes(kind, c, o, a);
    });
}

int KLN3_graph::list_biased_v_nodes(int kind, int n, KLN3_variable_g_node** nodes, void** app)
{
    return list(n, nodes, app, [kind](KLN3_i_partition& p, int c, KLN3_variable_g_node** o, void** a) {
        return p.list_biased_v_nodes(kind, c, o, a);
    });
}

bool KLN3_graph::do_jiggled_compute()
{
    return all([](KLN3_i_partition& p) { return p.do_jiggled_compute(); });
}

bool KLN3_graph::resolved_or_better()
{
    return all([](KLN3_i_partition& p) { return p.resolved_or_better(); });
}

void KLN3_graph::initialise(bool force)
{
    clear_pinned_nodes();
    for (partition_ptr& p : partitions_)
        p->initialise(force);
}

void KLN3_graph::reset_transforms()
{
    for (partition_ptr& p : partitions_)
        p->reset_transforms();
}

KLN3_transform_signature* KLN3_graph::output_transforms()
{
    transform_signature_.clear();
    for (partition_ptr& p : partitions_)
        if (KLN3_transform_signature* s = p->output_transforms())
            transform_signature_ += *s;
    return &transform_signature_;
}

void KLN3_graph::output_statuses(KLN3_undo_mode mode)
{
    for (partition_ptr& p : partitions_)
        p->output_statuses(mode);
}

int KLN3_graph::n_not_resolvable_subdiagrams()
{
    return sum([](KLN3_i_partition& p) { return p.n_not_resolvable_subdiagrams(); });
}

int KLN3_graph::degree_of_singularity()
{
    return sum([](KLN3_i_partition& p) { return p.degree_of_singularity(); });
}

int KLN3_graph::degree_of_unexcited_singularity()
{
    return sum([](KLN3_i_partition& p) { return p.degree_of_unexcited_singularity(); });
}

bool KLN3_graph::dragging() { return any([](KLN3_i_partition& p) { return p.dragging(); }); }
bool KLN3_graph::move_and_eval_type() { return any([](KLN3_i_partition& p) { return p.move_and_eval_type(); }); }
bool KLN3_graph::partial_or_re_evaluation()
{
    return any([](KLN3_i_partition& p) { return p.partial_or_re_evaluation(); });
}
bool KLN3_graph::first_compute() { return any([](KLN3_i_partition& p) { return p.first_compute(); }); }
bool KLN3_graph::full_drag_evaluate() { return any([](KLN3_i_partition& p) { return p.full_drag_evaluate(); }); }
bool KLN3_graph::full_evaluate() { return any([](KLN3_i_partition& p) { return p.full_evaluate(); }); }
bool KLN3_graph::partial_evaluate() { return any([](KLN3_i_partition& p) { return p.partial_evaluate(); }); }

KLN3_evaluation_exit_reason KLN3_graph::reason_for_exit()
{
    KLN3_evaluation_exit_reason result = 0;
    for (partition_ptr& p : partitions_) {
        const KLN3_evaluation_exit_reason r = p->reason_for_exit();
        if (r == 2)
            result = 2;
        else if (r == 1 && result == 0)
            result = 1;
    }
    return result;
}

bool KLN3_graph::early_kln_termination()
{
    return any([](KLN3_i_partition& p) { return p.early_kln_termination(); });
}

bool KLN3_graph::overdefined()
{
    return any([](KLN3_i_partition& p) { return p.overdefined(); });
}

int KLN3_graph::n_overdefined_regions()
{
    return sum([](KLN3_i_partition& p) { return p.n_overdefined_regions(); });
}

KLN3_od_region* KLN3_graph::overdefined_region(int index)
{
    if (index < 0)
        return nullptr;
    for (partition_ptr& p : partitions_) {
        const int n = p->n_overdefined_regions();
        if (index < n)
            return p->overdefined_region(index);
        index -= n;
    }
    return nullptr;
}

bool KLN3_graph::transform_classes_calculated()
{
    return any([](KLN3_i_partition& p) { return p.transform_classes_calculated(); });
}

int KLN3_graph::number_of_bounded_dims()
{
    return sum([](KLN3_i_partition& p) { return p.number_of_bounded_dims(); });
}

KLN3_solve_signature* KLN3_graph::solve_signature()
{
    solve_signature_.reset();
    for (partition_ptr& p : partitions_)
        if (KLN3_solve_signature* s = p->solve_signature())
            solve_signature_.combine(*s);
    return &solve_signature_;
}

KLN3_g_signature_data* KLN3_graph::g_signature()
{
    auto* total = new KLN3_g_signature_data;
    for (partition_ptr& p : partitions_) {
        KLN3_g_signature_data* s = p->g_signature();
        if (s)
            total->add(*s);
        delete s;
    }
    return total;
}

KLN3_d_signature_data* KLN3_graph::d_signature()
{
    auto* total = new KLN3_d_signature_data;
    for (partition_ptr& p : partitions_) {
        KLN3_d_signature_data* s = p->d_signature();
        if (s)
            total->add(*s);
        delete s;
    }
    return total;
}

KLN3_checksum_data* KLN3_graph::checksum()
{
    auto* total = new KLN3_checksum_data(*globals_);
    for (partition_ptr& p : partitions_) {
        KLN3_checksum_data* s = p->checksum();
        if (s)
            *total += *s;
        delete s;
    }
    return total;
}

// Runs the strategy over the partitions of the graph its start answers;
// the partitions are held for the run, so that none goes away under it.
void KLN3_graph::evaluate(KLN3_evaluate_strategy_ptr& strategy)
{
    KLN3_experiment experiment(strategy->name());
    KLN3_i_entire_graph* graph = strategy->start();
    std::vector<partition_ptr> run;
    for (KLN3_const_vector_iterator it = graph->partition_iterator(); it.more(); it.next())
        run.push_back(it.current_ptr());
    for (partition_ptr& p : run)
        strategy->evaluate_partition(p);
    strategy->finish(graph);
}

KLN3_const_vector_iterator KLN3_graph::partition_iterator()
{
    return KLN3_const_vector_iterator(partitions_.data(), partitions_.data() + partitions_.size());
}

bool KLN3_graph::partitioning_blocked()
{
    KLN3_idimension_system* s = system();
    return blocked_ || (s && s->partitioning_blocked_by_active_process()) || !globals_->settings().partitioning_active();
}

void KLN3_graph::create_partitions()
{
    KLN3_experiment experiment("KLN3_graph::create_partitions");
    if (partitioning_blocked() || partitioned_)
        return;
    mark_as_partitioned();
    KLN3_idimension_system* s = system();
    if (s)
        s->initialise();
    KLN3_i_proto_graph& view = *unique_partition();
    if (view.size() < min_partition_size || !view.partitionable())
        return;
    if (s)
        s->debug_plot(1, "Before Partitioning");
    std::vector<KLN3_proto_graph_ptr> pieces;
    {
        KLN3_partitioner partitioner(view);
        partitioner.partition(pieces);
    }
    if (pieces.size() <= 1)
        return;
    int big = 0;
    for (KLN3_proto_graph_ptr& piece : pieces)
        if (piece->size() >= min_partition_size)
            ++big;
    if (big < 2)
        return;
    // A first piece that starts at fixed geometry (the fixed geometry no
    // piece uses) stays in the unique partition, whatever its size.
    std::size_t start = 0;
    bool big_stayed = false;
    if (pieces[0]->size() >= 1) {
        KLN3_vertex_iterator_ptr first = pieces[0]->vertices();
        first->first();
        if (!first->done() && *first->current() && (*first->current())->fixed_for_partitioning()) {
            start = 1;
            big_stayed = true;
        }
    }
    std::vector<KLN3_i_proto_graph*> small;
    for (std::size_t i = start; i < pieces.size(); ++i) {
        KLN3_i_proto_graph& piece = *pieces[i];
        if (piece.size() < min_partition_size) {
            small.push_back(&piece);
            continue;
        }
        if (big_stayed) {
            KLN3_i_partition* p = new_partition();
            partitions_.emplace_back(p);
            p->absorb_proto_graph(piece, KLN3_vertex_map_ptr(new KLN3_vertex_to_vertex_map));
        }
        big_stayed = true;
    }
    if (!small.empty() && big_stayed) {
        KLN3_i_partition* p = new_partition();
        partitions_.emplace_back(p);
        const KLN3_vertex_map_ptr map(new KLN3_vertex_to_vertex_map);
        for (auto it = small.rbegin(); it != small.rend(); ++it)
            p->absorb_proto_graph(**it, map);
    }
}

namespace {

// Moves the nodes that a partition still holds into the lists of the same
// name of another, so that merging never loses a node; the copies made
// while partitioning stay, to go with their partition.
void move_remaining_nodes(KLN3_i_partition& from, KLN3_i_partition& to)
{
    const auto move = [](KLN3_node_list* a, KLN3_node_list* b) {
        std::vector<KLN3_node*> keep;
        for (KLN3_node_iter it(a); it.cur(); it.next())
            keep.push_back(it.cur());
        for (KLN3_node* n : keep) {
            auto* g = dynamic_cast<KLN3_basic_g_node*>(n);
            if (!g || !g->created_in_partitioning())
                n->move_to_list(b, b->head());
        }
    };
    move(from.unknown_list(), to.unknown_list());
    move(from.resolved_list(), to.resolved_list());
    move(from.unresolved_list(), to.unresolved_list());
    move(from.unresolvable_list(), to.unresolvable_list());
    move(from.ignore_list(), to.ignore_list());
    move(from.dormant_list(), to.dormant_list());
    move(from.dimension_list(), to.dimension_list());
    move(from.info_dimension_list(), to.info_dimension_list());
    move(from.ignore_dimension_list(), to.ignore_dimension_list());
    move(from.pruned_dimension_list(), to.pruned_dimension_list());
    move(from.dormant_d_list(), to.dormant_d_list());
    move(from.equation_list(), to.equation_list());
    move(from.dormant_e_list(), to.dormant_e_list());
    move(from.radius_list(), to.radius_list());
    move(from.dormant_r_list(), to.dormant_r_list());
}

} // namespace

KLN3_active_partition_holder_ptr KLN3_graph::collapse_partitions()
{
    unmark_as_partitioned();
    KLN3_idimension_system* s = system();
    if (partitions_.size() > 1) {
        if (s)
            s->initialise();
        partition_ptr first = partitions_[0];
        const KLN3_vertex_map_ptr map(new KLN3_vertex_to_vertex_map);
        for (std::size_t i = 1; i < partitions_.size(); ++i) {
            first->absorb_proto_graph(*partitions_[i], map);
            move_remaining_nodes(*partitions_[i], *first);
        }
        partitions_.resize(1);
    }
    if (!s)
        return KLN3_active_partition_holder_ptr();
    return s->set_active_partition(partitions_[0].get());
}

void KLN3_graph::disable_partitioning_until_next_full_evaluate()
{
    partitioned_ = false;
    blocked_ = true;
}

KLN3_g_node* KLN3_graph::add_application_g_node(KLN3_geometry_type type, KLN3_application_geometry* geometry,
                                                KLN3_base_frustum* frustum)
{
    KLN3_g_node_list* list = unique_partition()->unknown_list();
    KLN3_g_node* node = nullptr;
    KLN3_set_g_node* set = nullptr;
    if (type == KLN3_GT_SET) {
        set = new KLN3_set_g_node(*globals_, geometry, list, nullptr, type, true, frustum);
        node = set;
    } else if (type == KLN3_GT_LINEAR_PATTERN || type == KLN3_GT_CIRCULAR_PATTERN) {
        node = new KLN3_g_node(*globals_, geometry, list, type, nullptr, false, true, frustum);
        node->update_cache(true, true);
    } else {
        node = new KLN3_g_node(*globals_, geometry, list, type, nullptr, true, true, frustum);
    }
    if (KLN3_idimension_system* s = system()) {
        s->freedom_added(node);
        if (set)
            s->constraint_added(set);
    }
    if (host_makes_dormant_during_add(frustum, geometry))
        node->make_dormant_during_add();
    return node;
}

void KLN3_graph::output_solve_signature()
{
    if (KLN3_idimension_system* s = system())
        solve_signature()->output(s->solve_signature_output_function());
}

void KLN3_graph::output_transform_signature(const KLN3_transform_signature* signature)
{
    if (KLN3_idimension_system* s = system())
        signature->output(s->transform_signature_output_function());
}

void KLN3_graph::output(KLN3_undo_mode mode)
{
    if (half_cocked())
        return;
    KLN3_idimension_system* s = system();
    if (s && (s->solving_for_ylt() || s->output_suppressed()))
        return;
    output_solve_signature();
    output_transform_signature(output_transforms());
    output_statuses(mode);
    KLN3_set_transform_switch(*globals_, KLN3_AT_NONE);
}

void KLN3_graph::calculate_rigid_constraint_balance()
{
    // The balance of rigid constraints comes with the alignment analysis
    // of rigid transforms; until then no rigid constraint is counted.
    rigid_constraint_balance_ = 0;
}

// Rigid sets that ended the evaluation with the same rigid transform share a
// class number; sets that did not move have class 0.
void KLN3_graph::calculate_transform_classes()
{
    if (transform_classes_calculated() || !(computed() || drag_computed()))
        return;
    KLN3_auto_flag mark(*globals_);
    std::vector<KLN3_set_g_node*> sets;
    for (partition_ptr& p : partitions_)
        // Rigid sets are not geometries: the list is walked node by node.
        for (KLN3_node_iter it(p->resolved_list()); it.cur(); it.next())
            if (auto* n = dynamic_cast<KLN3_basic_g_node*>(it.cur()); n && n->type() == KLN3_GT_SET)
                if (KLN3_set_g_node* s = n->set_gnode())
                    sets.push_back(s);
    const auto transform_of = [](KLN3_set_g_node* s) -> const KLN3_transform_3d* {
        return s->geometry() ? s->geometry()->transform() : nullptr;
    };
    const auto unmoved = [this, &transform_of](KLN3_set_g_node* s) {
        if (s->fixed_not_dragged())
            return true;
        const KLN3_transform_3d* t = transform_of(s);
        return !t || (t->rotation().am_i_identity_rotation(*globals_, false, KLN3_current_accuracy()) &&
                      t->am_i_identity_translation(*globals_, false, KLN3_current_accuracy()));
    };
    for (KLN3_set_g_node* s : sets) {
        if (s->system() || s->flag(mark))
            continue;
        if (unmoved(s)) {
            s->set_transform_class_number(0);
            s->set_flag(mark);
        }
    }
    int k = 1;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        KLN3_set_g_node* s = sets[i];
        if (s->system() || s->flag(mark))
            continue;
        s->set_flag(mark);
        std::vector<KLN3_set_g_node*> group{s};
        const KLN3_transform_3d* ts = transform_of(s);
        for (std::size_t j = i + 1; j < sets.size(); ++j) {
            KLN3_set_g_node* t = sets[j];
            if (t->system() || t->flag(mark))
                continue;
            const KLN3_transform_3d* tt = transform_of(t);
            if (ts && tt && ts->am_i_identical(*globals_, tt, false)) {
                t->set_flag(mark);
                group.push_back(t);
            }
        }
        for (KLN3_set_g_node* member : group)
            member->set_transform_class_number(k);
        ++k;
    }
    for (partition_ptr& p : partitions_) {
        for (KLN3_node_iter it(p->resolved_list()); it.cur(); it.next())
            it.cur()->reset_flag(mark);
        p->set_transform_classes_calculated();
    }
}

void KLN3_graph::store_pinned_nodes(const std::vector<KLN3_g_node*>& nodes)
{
    if (&nodes != &pinned_)
        pinned_ = nodes;
}
