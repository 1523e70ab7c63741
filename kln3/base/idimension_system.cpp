#include "kln3/base/idimension_system.h"

#include "kln3/analysis/foa_processor.h"
#include "kln3/analysis/undoable_transform.h"
#include "kln3/api/base_frustum.h"
#include "kln3/api/task_manager.h"
#include "kln3/base/abort_controller_factory.h"
#include "kln3/base/globals.h"
#include "kln3/base/solver_stage.h"
#include "kln3/base/timer.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/geometry_box.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/graph/abort_controller.h"
#include "kln3/graph/checksum_data.h"
#include "kln3/graph/event_timer.h"
#include "kln3/graph/i_partition.h"
#include "kln3/graph/idimsys_implementation.h"
#include "kln3/graph/implementation.h"
#include "kln3/graph/signatures.h"
#include "kln3/include/kln3_dimension_system.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/solve/globals_solver_stage.h"
#include "kln3/solve/set_g_node.h"
#include "kln3/solve/solver_factory.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void set_active_graph(KLN3_kln3_globals& globals, KLN3_i_g3_graph* graph)
{
    if (KLN3_idimsys_g3_unshared_globals* i = globals.idimsys_g3_unshared())
        i->set_active_g3_graph(graph);
}

} // namespace

KLN3_idimension_system::KLN3_idimension_system(KLN3_kln3_globals& globals, KLN3_i_entire_graph* graph,
                                               double linear_resolution, double model_size, void* product)
    : entire_graph_(graph), jou_interface_(&globals, graph), transmit_(this, graph), globals_(&globals),
      product_pointer_(product), event_timer_(new KLN3_event_timer)
{
    current_solver_stage_ = new KLN3_globals_solver_stage(globals);
    set_active_graph(globals, graph);
    solver_factory_ = new KLN3_solver_factory;
    KLN3_g3_unshared_globals* g3 = globals.g3_unshared();
    abort_controller_factory_ = new KLN3_abort_controller_factory(
        g3 ? &g3->frustum : nullptr, g3 ? &g3->application : nullptr, current_solver_stage_, this, event_timer_);
    globals.set_resolutions(linear_resolution, model_size);
    if (g3)
        globals.set_linear_accuracy_from_resolutions();
    KLN3_set_transform_switch(globals, KLN3_AT_NONE);
}

KLN3_idimension_system::~KLN3_idimension_system()
{
    for (KLN3_foa_processor*& p : foa_processors_) {
        delete p;
        p = nullptr;
    }
    delete current_solver_stage_;
    delete event_timer_;
    delete abort_controller_;
    delete abort_controller_factory_;
    delete solver_factory_;
    KLN3_idimension_system** slot = globals_->system_slot();
    if (slot && *slot == this)
        *slot = nullptr;
}

KLN3_idimension_system* KLN3_idimension_system::idim_sys_of(const KLN3_dimension_system* ds)
{
    return ds && ds->implementation() ? ds->implementation()->idimension_system() : nullptr;
}

KLN3_kln3_globals* KLN3_idimension_system::globals_of(const KLN3_dimension_system* ds)
{
    return ds && ds->implementation() ? &ds->implementation()->globals : nullptr;
}

KLN3_i_entire_graph* KLN3_idimension_system::entire_graph_of(const KLN3_dimension_system* ds)
{
    return ds && ds->implementation() ? ds->implementation()->entire_graph() : nullptr;
}

KLN3_i_partition* KLN3_idimension_system::unique_partition_of(const KLN3_dimension_system* ds)
{
    KLN3_i_entire_graph* graph = entire_graph_of(ds);
    return graph ? graph->unique_partition() : nullptr;
}

KLN3_i_abort_frustum* KLN3_idimension_system::ylt_kln_abort_frustum()
{
    return ylt_frustum_;
}

KLN3_i_partition* KLN3_idimension_system::working_partition() const
{
    if (active_partition_)
        return active_partition_;
    return entire_graph_ ? entire_graph_->unique_partition() : nullptr;
}

// Initialisation.

bool KLN3_idimension_system::initialised(bool unused, bool force)
{
    (void)unused;
    if (force || !initialised_)
        return false;
    if (active_partition_)
        return active_partition_->initialised();
    return entire_graph_ && entire_graph_->initialised();
}

void KLN3_idimension_system::initialise(bool unused, bool force)
{
    KLN3_experiment experiment("KLN3_idimension_system::initialise");
    if (initialised(unused, force) || !allow_reset_)
        return;
    delete_incremental_foa_data();
    delete foa_processors_[foa_mode_index_];
    foa_processors_[foa_mode_index_] = nullptr;
    ylt_abort_numerics_ = false;
    abort_controller()->reset();
    if (active_partition_)
        active_partition_->initialise(force);
    else if (entire_graph_)
        entire_graph_->initialise(force);
    initialised_ = true;
}

// The graph and the active partition.

void KLN3_idimension_system::set_entire_graph(KLN3_i_entire_graph* g)
{
    if (g == entire_graph_)
        return;
    // The mark is cleared first, so that it ends cleared whatever the new
    // graph's state.
    initialised_ = false;
    entire_graph_ = g;
    active_partition_ = nullptr;
    set_active_graph(*globals_, g);
}

void KLN3_idimension_system::new_active_partition(KLN3_i_partition* p)
{
    active_partition_ = p;
    KLN3_i_graph* graph = p ? static_cast<KLN3_i_graph*>(p) : static_cast<KLN3_i_graph*>(entire_graph_);
    set_active_graph(*globals_, graph);
    initialised_ = initialised_ && graph && graph->initialised();
}

KLN3_active_partition_holder_ptr KLN3_idimension_system::set_active_partition(KLN3_i_partition* p)
{
    const bool changed = p != active_partition_;
    if (changed)
        new_active_partition(p);
    return KLN3_active_partition_holder_ptr(new KLN3_active_partition_holder(this, changed));
}

void KLN3_idimension_system::unset_active_partition()
{
    new_active_partition(nullptr);
}

KLN3_active_partition_holder::~KLN3_active_partition_holder()
{
    if (release_ && system_)
        system_->unset_active_partition();
}

// Solving modes.

void KLN3_idimension_system::set_solving_mode(KLN3_drag_mode mode)
{
    switch (mode) {
    case KLN3_DRAG_MINIMUM_MOVE: solving_mode_ = KLN3_SOLVING_MODE_MINIMUM_MOVE; break;
    case KLN3_DRAG_MAXIMUM_MOVE: solving_mode_ = KLN3_SOLVING_MODE_MAXIMUM_MOVE; break;
    case KLN3_DRAG_NO_PROPAGATION: solving_mode_ = KLN3_SOLVING_MODE_NO_PROPAGATION; break;
    case KLN3_DRAG_RELAXATION: solving_mode_ = KLN3_SOLVING_MODE_RELAXATION; break;
    default: break;
    }
}

void KLN3_idimension_system::set_solving_mode(KLN3_evaluate_mode mode)
{
    switch (mode) {
    case KLN3_EVALUATE_STANDARD: solving_mode_ = KLN3_SOLVING_MODE_STANDARD; break;
    case KLN3_EVALUATE_RELAXATION: solving_mode_ = KLN3_SOLVING_MODE_RELAXATION; break;
    case KLN3_EVALUATE_NO_PROPAGATION: solving_mode_ = KLN3_SOLVING_MODE_NO_PROPAGATION; break;
    default: break;
    }
}

void KLN3_idimension_system::set_solving_mode(KLN3_move_eval_mode mode)
{
    switch (mode) {
    case KLN3_MOVE_EVAL_STANDARD: solving_mode_ = KLN3_SOLVING_MODE_STANDARD; break;
    case KLN3_MOVE_EVAL_RELAXATION: solving_mode_ = KLN3_SOLVING_MODE_RELAXATION; break;
    case KLN3_MOVE_EVAL_MINIMUM_MOVE: solving_mode_ = KLN3_SOLVING_MODE_MINIMUM_MOVE; break;
    default: break;
    }
}

KLN3_evaluate_mode KLN3_idimension_system::evaluate_mode() const
{
    switch (solving_mode_) {
    case KLN3_SOLVING_MODE_RELAXATION: return KLN3_EVALUATE_RELAXATION;
    case KLN3_SOLVING_MODE_NO_PROPAGATION: return KLN3_EVALUATE_NO_PROPAGATION;
    default: return KLN3_EVALUATE_STANDARD;
    }
}

bool KLN3_idimension_system::rigid_positioning_mode() const
{
    return solving_mode_ != KLN3_SOLVING_MODE_MINIMUM_MOVE && solving_mode_ != KLN3_SOLVING_MODE_NO_PROPAGATION &&
           solving_mode_ != KLN3_SOLVING_MODE_FOR_RNV;
}

bool KLN3_idimension_system::solving_for_rnv() const
{
    const KLN3_kln3_unshared_globals* shared = globals_->shared_settings();
    return solving_mode_ == KLN3_SOLVING_MODE_FOR_RNV || (shared && shared->solving_for_rnv);
}

void KLN3_idimension_system::set_solving_for_ylt(KLN3_solving_for_YLT v)
{
    const KLN3_solving_for_YLT previous = ylt_solving_;
    ylt_solving_ = v;
    if (v != previous && (v == KLN3_SOLVING_FOR_YLT_CLASSIC || previous == KLN3_SOLVING_FOR_YLT_CLASSIC))
        update_abort_controller();
}

// Abort control.

KLN3_i_idimsys_abort_controller* KLN3_idimension_system::abort_controller()
{
    if (!abort_controller_)
        abort_controller_ = abort_controller_factory_->create_idimsys_abort_controller();
    return abort_controller_;
}

void KLN3_idimension_system::update_abort_controller()
{
    delete abort_controller_;
    abort_controller_ = nullptr;
    abort_controller_ = abort_controller_factory_->create_idimsys_abort_controller();
}

void KLN3_idimension_system::reset_abort_statistics()
{
    last_solve_aborted_ = false;
    aborted_call_log_ = {};
}

void KLN3_idimension_system::update_abort_statistics(KLN3_i_idimsys_abort_controller& c)
{
    const KLN3_backdoor_user_aborted_call_log log = c.get_aborted_call_log();
    aborted_call_log_.abort += log.abort;
    aborted_call_log_.overdefined_any += log.overdefined_any;
    aborted_call_log_.overdefined_regions += log.overdefined_regions;
    aborted_call_log_.numerical_size += log.numerical_size;
    aborted_call_log_.solve_size += log.solve_size;
    aborted_call_log_.status_calc_size += log.status_calc_size;
    if (last_solve_aborted_)
        return;
    KLN3_i_last_chance_abort_controller* last_chance =
        abort_controller_factory_->create_last_chance_abort_controller(&c);
    if (c.aborted() || c.intensive_aborted())
        last_solve_aborted_ = true;
    else
        last_solve_aborted_ = last_chance && last_chance->last_chance_aborted();
    delete last_chance;
}

// Options and resolutions.

void KLN3_idimension_system::set_option(KLN3_option option)
{
    globals_->set_option(option);
}

KLN3_set_option_return KLN3_idimension_system::set_option2(int key, int value)
{
    return globals_->set_option2(key, value);
}

KLN3_set_option_return KLN3_idimension_system::option_state(int key, int* value) const
{
    return globals_->option_state(key, value);
}

KLN3_set_option_return KLN3_idimension_system::option_default(int key, int* value) const
{
    return globals_->option_default(key, value);
}

KLN3_outcome KLN3_idimension_system::set_application_data_checking(int mode)
{
    return globals_->set_application_data_checking(mode);
}

const KLN3_resolutions* KLN3_idimension_system::resolutions() const
{
    return globals_->resolutions();
}

void KLN3_idimension_system::get_resolution(double* linear, double* size) const
{
    const KLN3_resolutions* r = resolutions();
    if (linear)
        *linear = r->linear_resolution;
    if (size)
        *size = r->linear_resolution / r->angular_resolution;
}

void KLN3_idimension_system::set_resolution(double linear, double size)
{
    initialise();
    globals_->set_resolutions(linear, size);
    if (globals_->g3_unshared())
        globals_->set_linear_accuracy_from_resolutions();
}

// A graph can be measured when it keeps types tables (a graph without them
// was never prepared for solving, and its box says nothing).
double KLN3_idimension_system::get_tmp_resabs_for_huge_box()
{
    const KLN3_resolutions* r = resolutions();
    const double linear = r->linear_resolution;
    const double angular = r->angular_resolution;
    KLN3_i_graph* graph = nullptr;
    if (active_partition_) {
        if (active_partition_->current_types_tables())
            graph = active_partition_;
    } else if (entire_graph_) {
        bool all_tables = entire_graph_->n_partitions() > 0;
        for (KLN3_const_vector_iterator it = entire_graph_->partition_iterator(); it.more(); it.next())
            all_tables = all_tables && it.current()->current_types_tables();
        if (all_tables)
            graph = entire_graph_;
    }
    if (!graph)
        return linear;
    const KLN3_geometry_box* box = graph->geometry_box();
    const double s = 100.0 * (box ? box->max_side() : 0.0);
    return linear < s && s < linear / angular ? angular * s : linear;
}

void KLN3_idimension_system::set_entry_function(const char* name)
{
    std::snprintf(entry_function_, sizeof entry_function_, "%s", name ? name : "");
}

// Output.

void KLN3_idimension_system::output_solve_signature(const KLN3_solve_signature* signature)
{
    if (signature)
        signature->output(solve_signature_output_);
}

void KLN3_idimension_system::output_transforms()
{
    if (entire_graph_)
        entire_graph_->output_transforms()->output(transform_signature_output_);
}

void KLN3_idimension_system::output(KLN3_undo_mode mode)
{
    if (solving_for_ylt() || output_suppressed())
        return;
    if (entire_graph_) {
        output_solve_signature(entire_graph_->solve_signature());
        output_transforms();
    }
    if (KLN3_i_partition* p = working_partition()) {
        for (KLN3_g_node_list* list : {p->unknown_list(), p->resolved_list(), p->unresolved_list(), p->ignore_list()})
            list->output_statuses(mode);
        for (KLN3_v_node_list* list :
             {static_cast<KLN3_v_node_list*>(p->dimension_list()),
              static_cast<KLN3_v_node_list*>(p->pruned_dimension_list()),
              static_cast<KLN3_v_node_list*>(p->equation_list()), static_cast<KLN3_v_node_list*>(p->radius_list()),
              static_cast<KLN3_v_node_list*>(p->ignore_dimension_list())})
            list->output_statuses(mode);
    }
    KLN3_set_transform_switch(*globals_, KLN3_AT_NONE);
}

void KLN3_idimension_system::record_previous_output_statuses(KLN3_i_partition* p)
{
    if (!p)
        return;
    for (KLN3_g_node_list* list : {p->unknown_list(), p->resolved_list(), p->unresolved_list()})
        list->record_previous_output_statuses();
    for (KLN3_v_node_list* list :
         {static_cast<KLN3_v_node_list*>(p->dimension_list()), static_cast<KLN3_v_node_list*>(p->equation_list()),
          static_cast<KLN3_v_node_list*>(p->radius_list())})
        list->record_previous_output_statuses();
}

void KLN3_idimension_system::restore_previous_output_statuses(KLN3_i_partition* p)
{
    if (!p)
        return;
    for (KLN3_g_node_list* list : {p->unknown_list(), p->resolved_list(), p->unresolved_list()})
        list->restore_previous_output_statuses();
    for (KLN3_v_node_list* list :
         {static_cast<KLN3_v_node_list*>(p->dimension_list()), static_cast<KLN3_v_node_list*>(p->equation_list()),
          static_cast<KLN3_v_node_list*>(p->radius_list())})
        list->restore_previous_output_statuses();
}

void KLN3_idimension_system::register_optional(const KLN3_register* r)
{
    solve_signature_output_ = r ? r->solve_signature_output : nullptr;
    transform_signature_output_ = r ? r->transform_signature_output : nullptr;
    if (KLN3_idimsys_kln3_unshared_globals* u = globals_->idimsys_kln3_unshared()) {
        u->timer.clock = r ? r->timer_clock : nullptr;
        u->timer.solver_output = r ? r->timer_solver_output : nullptr;
        u->timer.assembly_output = r ? r->timer_assembly_output : nullptr;
    }
}

void KLN3_idimension_system::calculate_checksum(const char* label, bool print)
{
    if (!entire_graph_)
        return;
    KLN3_checksum_data* data = entire_graph_->checksum();
    char text[KLN3_checksum_text_size] = {};
    if (data)
        data->write_text(text, sizeof text);
    delete data;
    char* line = entire_graph_->checksum_string();
    std::snprintf(line, KLN3_checksum_text_size, "%s KLN_CHECKSUM: %s", label ? label : "", text);
    if (print && printf_signatures()) {
        std::printf("%s\n", line);
        std::fflush(stdout);
    }
}

void KLN3_idimension_system::calculate_signatures(const char* label)
{
    if (!entire_graph_)
        return;
    const char* tag = label ? label : "";
    char text[KLN3_solve_signature_text_size] = {};
    KLN3_g_signature_data* g = entire_graph_->g_signature();
    std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", g->word(0), g->word(1), g->word(2),
                  g->word(3), g->word(4), g->word(8), g->word(9), g->word(10), g->word(5), g->word(6), g->word(7),
                  g->word(11));
    delete g;
    std::snprintf(entire_graph_->g_signature_string(), KLN3_signature_text_size, "%s KLN_G_SIGNATURE: %s", tag,
                  text);
    KLN3_d_signature_data* d = entire_graph_->d_signature();
    std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", d->word(0), d->word(1), d->word(2),
                  d->word(3), d->word(7), d->word(8), d->word(9), d->word(4), d->word(10), d->word(11), d->word(5),
                  d->word(6));
    delete d;
    std::snprintf(entire_graph_->d_signature_string(), KLN3_signature_text_size, "%s KLN_D_SIGNATURE: %s", tag,
                  text);
    const KLN3_solve_signature* s = entire_graph_->solve_signature();
    int at = 0;
    for (int i = 0; i < KLN3_solve_signature::n_words; ++i)
        at += std::snprintf(text + at, sizeof text - static_cast<std::size_t>(at), i ? ",%d" : "%d", s->word(i));
    std::snprintf(entire_graph_->solve_signature_string(), KLN3_solve_signature_text_size,
                  "%s KLN_SOLVE_SIGNATURE: %s", tag, text);
    if (printf_signatures()) {
        std::printf("%s\n%s\n%s\n", entire_graph_->g_signature_string(), entire_graph_->d_signature_string(),
                    entire_graph_->solve_signature_string());
        std::fflush(stdout);
    }
}

// Graph upkeep.

bool KLN3_idimension_system::all_nodes_resolved()
{
    KLN3_i_partition* p = working_partition();
    if (!p || !p->unknown_list()->empty())
        return false;
    for (KLN3_node_iter it(p->unresolved_list()); it.cur(); it.next()) {
        KLN3_g_node* g = static_cast<KLN3_basic_g_node*>(it.cur())->gnode();
        if (!g || !g->ladder_class())
            return false;
    }
    return true;
}

bool KLN3_idimension_system::resolve_singular_subsystems() const
{
    const KLN3_kln3_unshared_globals* shared = globals_->shared_settings();
    return !solving_for_foa_ && (!shared || shared->resolve_singular_subsystems) && resolve_singular_subsystems_;
}

void KLN3_idimension_system::increment_available_stack(int n)
{
    available_stack_ += n;
    if (available_stack_ < 0)
        stack_overflow_ = true;
}

bool KLN3_idimension_system::make_dormant_in_set(void* application)
{
    KLN3_base_frustum* frustum = solving_for_ylt() ? ylt_frustum_ : nullptr;
    if (!frustum) {
        const KLN3_g3_unshared_globals* g3 = globals_->g3_unshared();
        frustum = g3 ? g3->frustum : nullptr;
    }
    return frustum && frustum->make_dormant_in_set(application) != 0;
}

// Reads nothing of the system: the host may run tasks on threads of its
// own while the solver waits in the host's task runner.
KLN3_task_outcome KLN3_idimension_system::run_single_task(void* task, int index)
{
    if (!task)
        return KLN3_TASK_OUTCOME_INVALID;
    return static_cast<KLN3_int_task_manager*>(task)->run_task(index);
}

// Graph services.

bool KLN3_idimension_system::model_satisfied(v_node_stack* unsatisfied, v_node_stack* rigid, v_node_stack* third)
{
    KLN3_temp_apply_transforms applied(*globals_, KLN3_AT_ENQUIRY);
    KLN3_i_partition* p = working_partition();
    if (!p)
        return false;
    p->reset_transforms();
    if (third)
        model_satisfied_update_cache(rigid == nullptr);
    bool all_satisfied = true;
    // Each failure either ends the walk (nothing collects them) or is kept.
    const auto failed = [&](KLN3_v_node* node) {
        if (!unsatisfied)
            return true;
        unsatisfied->push(node);
        all_satisfied = false;
        return false;
    };
    for (KLN3_v_node_list* list : {static_cast<KLN3_v_node_list*>(p->dimension_list()),
                                   static_cast<KLN3_v_node_list*>(p->pruned_dimension_list())})
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            auto* node = static_cast<KLN3_v_node*>(it.cur());
            if (!node->user())
                continue;
            node->set_roots();
            if (rigid && node->between_rigid())
                rigid->push(node);
            else if (!node->satisfied(false) && failed(node))
                return false;
        }
    for (KLN3_node_iter it(p->equation_list()); it.cur(); it.next()) {
        auto* node = static_cast<KLN3_e_node*>(it.cur());
        if (!node->user() || node->bounded_dimension_inequality())
            continue;
        if (rigid && node->between_rigid())
            rigid->push(node);
        else if (!node->satisfied(false) && failed(node))
            return false;
    }
    for (KLN3_node_iter it(p->radius_list()); it.cur(); it.next()) {
        auto* node = static_cast<KLN3_v_node*>(it.cur());
        if (!node->user())
            continue;
        if (rigid && node->between_rigid())
            rigid->push(node);
        else if (!node->satisfied(false) && failed(node))
            return false;
    }
    return all_satisfied;
}

void KLN3_idimension_system::model_satisfied_update_cache(bool flag)
{
    KLN3_i_partition* p = working_partition();
    if (!p)
        return;
    std::vector<KLN3_v_node*> made_visible;
    if (flag) {
        for (KLN3_node_list* list : {static_cast<KLN3_node_list*>(p->dimension_list()),
                                     static_cast<KLN3_node_list*>(p->pruned_dimension_list()),
                                     static_cast<KLN3_node_list*>(p->equation_list()),
                                     static_cast<KLN3_node_list*>(p->radius_list())})
            for (KLN3_node_iter it(list); it.cur(); it.next()) {
                auto* node = static_cast<KLN3_v_node*>(it.cur());
                if (node->ignore()) {
                    node->set_ignore(false);
                    made_visible.push_back(node);
                }
            }
    }
    p->update_cache(false, false, p->cache_locking_disabled());
    p->set_cache_update_status(7);
    for (KLN3_v_node* node : made_visible)
        node->set_ignore(true);
}

// Counts (and, within the capacity, lists) the basic geometry nodes of the
// partitions that the host can see: not made by the system or by
// partitioning, in the asked partition, and with host geometry when asked.
int KLN3_idimension_system::list_basic_g_nodes(int n, KLN3_basic_g_node** out, bool with_host_geometry, int partition)
{
    if (!entire_graph_)
        return 0;
    const KLN3_set_g_node* world = entire_graph_->world_set();
    int count = 0;
    const auto visit = [&](KLN3_node_list* list, bool partition_tests) {
        if (!list)
            return;
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            auto* node = static_cast<KLN3_basic_g_node*>(it.cur());
            if (node->system() || node == world)
                continue;
            if (partition_tests &&
                (node->created_in_partitioning() || (node->partition_number() != 0 && partition != 0 &&
                                                     node->partition_number() != partition)))
                continue;
            if (with_host_geometry && node->gnode() && !node->application_pointer())
                continue;
            if (out && count < n)
                out[count] = node;
            ++count;
        }
    };
    for (KLN3_const_vector_iterator p = entire_graph_->partition_iterator(); p.more(); p.next()) {
        KLN3_i_partition* part = p.current();
        for (KLN3_node_list* list : {part->unknown_list(), part->resolved_list(), part->unresolved_list(),
                                     part->unresolvable_list(), part->dormant_list()})
            visit(list, true);
        visit(part->auxiliary_g_node_list(), false);
    }
    return count;
}

// Reading a transmitted model back. The nodes that came from the file carry
// their 1-based position in it as their scratch integer, the others 0.

namespace {

std::vector<KLN3_node*> nodes_of(KLN3_node_list* list)
{
    std::vector<KLN3_node*> all;
    for (KLN3_node_iter it(list); it.cur(); it.next())
        all.push_back(it.cur());
    return all;
}

void reverse_list(KLN3_node_list* list)
{
    for (KLN3_node* node : nodes_of(list))
        node->move_to_head();
}

// The nodes that carry positions move to the front in ascending position
// (the first node of each position), the others follow in their order; a
// list without positions is reversed. Every scratch integer ends at 0.
void sort_by_position(KLN3_node_list* list)
{
    if (!list || list->empty())
        return;
    const std::vector<KLN3_node*> all = nodes_of(list);
    int largest = 0;
    for (KLN3_node* node : all)
        largest = std::max(largest, node->int_value());
    if (largest == 0) {
        reverse_list(list);
        return;
    }
    std::vector<KLN3_node*> at(static_cast<std::size_t>(largest) + 1, nullptr);
    for (KLN3_node* node : all) {
        const int position = node->int_value();
        if (position > 0 && !at[static_cast<std::size_t>(position)])
            at[static_cast<std::size_t>(position)] = node;
    }
    for (KLN3_node* node : all)
        node->reset_int();
    for (int position = largest; position >= 1; --position)
        if (KLN3_node* node = at[static_cast<std::size_t>(position)])
            node->move_to_head();
}

// The half-bonds of a dimension, the first end's and its partner.
void for_each_half_bond(KLN3_d_node* d, void (*f)(KLN3_h_node*))
{
    if (KLN3_h_node* h = d->active()) {
        f(h);
        if (h->other())
            f(h->other());
    }
}

} // namespace

void KLN3_idimension_system::process_debug_receive(int version, bool flag)
{
    KLN3_active_partition_holder_ptr holder =
        set_active_partition(entire_graph_ ? entire_graph_->unique_partition() : nullptr);
    KLN3_i_partition* p = active_partition_;
    if (!p)
        return;
    initialise();
    KLN3_reserve_ints(*globals_);
    if (version > 170)
        set_creation_numbers_from_171();
    else
        set_creation_numbers_from_100();
    if (version >= 139)
        order_lists_from_139(version, flag);
    else if (version < 132)
        order_lists_from_100(version);
    else
        order_lists_from_132(version);
    KLN3_release_ints(*globals_);
    globals_->release_all_flags();
    KLN3_reserve_ints(*globals_);
    for (KLN3_g_node_list* list : {p->unknown_list(), p->dormant_list(), p->resolved_list(), p->unresolved_list()})
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            it.cur()->zero();
            if (KLN3_g_node* g = static_cast<KLN3_basic_g_node*>(it.cur())->gnode())
                if (KLN3_si_node* member = g->si_node(true))
                    member->zero();
        }
    for (KLN3_node_list* list :
         {static_cast<KLN3_node_list*>(p->dimension_list()), static_cast<KLN3_node_list*>(p->dormant_d_list())})
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            it.cur()->zero();
            for_each_half_bond(static_cast<KLN3_d_node*>(it.cur()), [](KLN3_h_node* h) { h->zero(); });
        }
    for (KLN3_node_list* list :
         {static_cast<KLN3_node_list*>(p->radius_list()), static_cast<KLN3_node_list*>(p->dormant_r_list()),
          static_cast<KLN3_node_list*>(p->equation_list()), static_cast<KLN3_node_list*>(p->dormant_e_list())})
        for (KLN3_node_iter it(list); it.cur(); it.next())
            it.cur()->zero();
    KLN3_release_ints(*globals_);
}

void KLN3_idimension_system::order_lists_from_100(int version)
{
    (void)version;
    KLN3_i_partition* p = working_partition();
    reverse_list(p->unknown_list());
    reverse_list(p->dimension_list());
    reverse_list(p->radius_list());
}

void KLN3_idimension_system::order_lists_from_132(int version)
{
    (void)version;
    KLN3_i_partition* p = working_partition();
    KLN3_g_node_list* unknown = p->unknown_list();
    KLN3_node_list aside_world;
    KLN3_node_list aside_plane;
    KLN3_set_g_node* world = globals_->settings().p3_mode_active() ? entire_graph_->world_set() : nullptr;
    if (world && world->owner() == unknown)
        world->move_to_list(&aside_world, nullptr);
    // A single plane that the host did not transmit and that nothing
    // constrains is the one the host adds itself: it keeps its place last.
    KLN3_node* plane = nullptr;
    int planes = 0;
    for (KLN3_node_iter it(unknown); it.cur(); it.next()) {
        auto* node = static_cast<KLN3_basic_g_node*>(it.cur());
        if (node->type() == KLN3_GT_PLANE && node->int_value() == 0 && node->h_list()->empty()) {
            plane = node;
            ++planes;
        }
    }
    if (planes == 1)
        plane->move_to_list(&aside_plane, nullptr);
    else
        plane = nullptr;
    sort_by_position(unknown);
    sort_by_position(p->dimension_list());
    sort_by_position(p->radius_list());
    for (KLN3_node_iter it(unknown); it.cur(); it.next())
        sort_by_position(static_cast<KLN3_basic_g_node*>(it.cur())->h_list());
    for (KLN3_node_iter it(p->dimension_list()); it.cur(); it.next())
        for_each_half_bond(static_cast<KLN3_d_node*>(it.cur()), [](KLN3_h_node* h) {
            if (h->int_value() == -1)
                h->set_int(0);
        });
    if (plane)
        plane->move_to_list(unknown, unknown->head());
    if (world && world->owner() == &aside_world)
        world->move_to_list(unknown, unknown->head());
}

void KLN3_idimension_system::order_lists_from_139(int version, bool flag)
{
    (void)version, (void)flag;
    KLN3_i_partition* p = working_partition();
    KLN3_g_node_list* unknown = p->unknown_list();
    KLN3_node_list aside_world;
    KLN3_set_g_node* world = globals_->settings().p3_mode_active() ? entire_graph_->world_set() : nullptr;
    if (world && world->owner() == unknown)
        world->move_to_list(&aside_world, nullptr);
    for (KLN3_g_node_list* list : {unknown, p->dormant_list()}) {
        sort_by_position(list);
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            auto* node = static_cast<KLN3_basic_g_node*>(it.cur());
            sort_by_position(node->h_list());
            sort_by_position(node->pruned_list());
            if (KLN3_set_g_node* set = node->set_gnode()) {
                sort_by_position(set->sinodes());
                sort_by_position(set->dormant_sinodes());
            }
        }
    }
    for (KLN3_node_list* list :
         {static_cast<KLN3_node_list*>(p->dimension_list()), static_cast<KLN3_node_list*>(p->dormant_d_list()),
          static_cast<KLN3_node_list*>(p->radius_list()), static_cast<KLN3_node_list*>(p->dormant_r_list()),
          static_cast<KLN3_node_list*>(p->equation_list()), static_cast<KLN3_node_list*>(p->dormant_e_list())})
        sort_by_position(list);
    if (world && world->owner() == &aside_world)
        world->move_to_list(unknown, unknown->head());
}

namespace {

// The smallest and largest creation numbers of the transmitted nodes of a
// list (false when there is none).
bool file_range(KLN3_node_list* list, int* low, int* high)
{
    bool any = false;
    for (KLN3_node_iter it(list); it.cur(); it.next()) {
        if (it.cur()->int_value() == 0)
            continue;
        const int c = it.cur()->creation_number();
        *low = any ? std::min(*low, c) : c;
        *high = any ? std::max(*high, c) : c;
        any = true;
    }
    return any;
}

} // namespace

// Reverses the order of the creation numbers within the range of the
// transmitted nodes.
void KLN3_idimension_system::set_creation_numbers_from_100()
{
    KLN3_g_node_list* unknown = working_partition()->unknown_list();
    int a = 0, b = 0;
    if (!file_range(unknown, &a, &b))
        return;
    for (KLN3_node_iter it(unknown); it.cur(); it.next()) {
        const int c = it.cur()->creation_number();
        if (c >= a && c <= b)
            it.cur()->set_creation_number(a + b - c);
    }
}

// Moves the transmitted nodes' creation numbers past every other node's, in
// their own order, and raises the counter past them.
void KLN3_idimension_system::set_creation_numbers_from_171()
{
    KLN3_g_node_list* unknown = working_partition()->unknown_list();
    int a = 0, b = 0;
    if (!file_range(unknown, &a, &b))
        return;
    int u = INT_MIN;
    for (KLN3_node_iter it(unknown); it.cur(); it.next())
        if (it.cur()->int_value() == 0)
            u = std::max(u, it.cur()->creation_number());
    if (u != INT_MIN) {
        const int d = u - a + 1;
        if (d > 0) {
            for (KLN3_node_iter it(unknown); it.cur(); it.next())
                if (it.cur()->int_value() != 0)
                    it.cur()->set_creation_number(it.cur()->creation_number() + d);
            b += d;
        }
    }
    if (last_creation_number_ < b)
        last_creation_number_ = b;
}

void KLN3_idimension_system::shuffle_lists(bool renumber)
{
    if (!entire_graph_)
        return;
    KLN3_active_partition_holder_ptr holder = entire_graph_->collapse_partitions();
    initialise();
    KLN3_i_partition* p = working_partition();
    for (KLN3_node_list* list :
         {static_cast<KLN3_node_list*>(p->unknown_list()), static_cast<KLN3_node_list*>(p->dimension_list()),
          static_cast<KLN3_node_list*>(p->radius_list()), static_cast<KLN3_node_list*>(p->equation_list())})
        list->shuffle(*globals_, renumber);
    shuffle_h_lists();
    shuffle_si_lists();
}

void KLN3_idimension_system::shuffle_h_lists()
{
    for (KLN3_node_iter it(working_partition()->unknown_list()); it.cur(); it.next())
        static_cast<KLN3_basic_g_node*>(it.cur())->h_list()->shuffle(*globals_, false);
}

void KLN3_idimension_system::shuffle_si_lists()
{
    for (KLN3_node_iter it(working_partition()->unknown_list()); it.cur(); it.next())
        if (KLN3_set_g_node* set = static_cast<KLN3_basic_g_node*>(it.cur())->set_gnode())
            set->sinodes()->shuffle(*globals_, false);
}
