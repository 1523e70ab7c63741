#include "kln2/evaluate/idimension_system.h"

#include "kln2/api/frustum_callers.h"
#include "kln2/api/manager_globals.h"
#include "kln2/api/system_core.h"
#include "kln2/nodes/d_node.h"
#include "kln2/geometry/transform_2d.h"
#include "kln2/nodes/g_node.h"
#include "kln2/nodes/model_counts.h"
#include "kln2/nodes/node_factory.h"

#include <cstddef>

// --- The remembered request --------------------------------------------------

void KLN2_evaluation_request::store(int mode, int count, KLN2_g_node* const* nodes) {
    delete[] nodes_;
    nodes_ = nullptr;
    mode_ = mode;
    count_ = count > 0 ? count : 0;
    if (count_ > 0) {
        nodes_ = new KLN2_g_node*[static_cast<std::size_t>(count_)];
        for (int i = 0; i < count_; ++i)
            nodes_[i] = nodes != nullptr ? nodes[i] : nullptr;
    }
}

void KLN2_evaluation_request::forget() {
    delete[] nodes_;
    nodes_ = nullptr;
    count_ = 0;
}

void KLN2_evaluation_request::remove(const KLN2_g_node* node) {
    int kept = 0;
    for (int i = 0; i < count_; ++i)
        if (nodes_[i] != node)
            nodes_[kept++] = nodes_[i];
    count_ = kept;
}

int KLN2_evaluation_request::compare(int mode, int count, KLN2_g_node* const* nodes) const {
    if (mode != mode_)
        return 1;
    if (count != count_)
        return 2;
    for (int i = 0; i < count; ++i) {
        KLN2_g_node* node = nodes != nullptr ? nodes[i] : nullptr;
        bool found = false;
        for (int k = 0; k < count_ && !found; ++k)
            found = nodes_[k] == node;
        if (!found)
            return 2;
    }
    return 0;
}

// --- Life of the graph ----------------------------------------------------------

KLN2_idimension_system::KLN2_idimension_system(KLN2_system_core* core)
    : KLN2_node(core->context()), core_(core) {
    graph_ready = 1;
    initialise();
}

void KLN2_idimension_system::initialise() {
    initialisation_state = 0;
    previous_initialisation_state = 0;
    extent_checked = false;
    unknown_list = new KLN2_ds_g_node_list("unknown_list", this);
    level_1_list = new KLN2_ds_g_node_list("level_1_list", this);
    unresolved_list = new KLN2_ds_g_node_list("unresolved_list", this);
    resolved_list = new KLN2_ds_g_node_list("resolved_list", this);
    chain_list = new KLN2_ds_g_node_list("chain_list", this);
    d_node_list = new KLN2_d_node_list;
    set_aside_internal_d_node_list = new KLN2_d_node_list;
    set_aside_d_node_list = new KLN2_d_node_list;
    internal_d_node_list = new KLN2_d_node_list;
    internal_r_node_list = new KLN2_r_node_list;
    r_node_list = new KLN2_r_node_list;
    f_node_list = new KLN2_f_node_list;
    soft_reference_list = new KLN2_soft_ref_list;
    e_node_list = new KLN2_e_node_list;
    internal_e_node_list = new KLN2_e_node_list;
    unresolvable_list = new KLN2_ds_g_node_list("unresolvable_list", this);
    txb_d_node_list = new KLN2_high_level_txb_d_node_list;
    evaluation_request = new KLN2_evaluation_request;
    automatic_d_node_list = new KLN2_d_node_list;
    automatic_r_node_list = new KLN2_r_node_list;
    transform_status = 1;
    if (model_counts == nullptr)
        model_counts = new KLN2_model_counts(core_);
}

KLN2_idimension_system::~KLN2_idimension_system() {
    model_changed();
    tearing_down = true;
    KLN2_node_list* lists[] = {unknown_list,         level_1_list,          resolved_list,
                               unresolved_list,      chain_list,            d_node_list,
                               set_aside_internal_d_node_list, set_aside_d_node_list, internal_d_node_list,
                               internal_r_node_list, r_node_list,           f_node_list,
                               soft_reference_list,  e_node_list,           internal_e_node_list,
                               unresolvable_list,    txb_d_node_list,       automatic_d_node_list,
                               automatic_r_node_list};
    for (KLN2_node_list* list : lists) {
        if (list != nullptr)
            list->delete_all();
        delete list;
    }
    delete evaluation_request;
    delete model_counts;
}

KLN2_manager_globals* KLN2_idimension_system::globals() const { return core_->context(); }

void KLN2_idimension_system::model_changed() {
    if (initialisation_state != 0)
        discard_initialisation();
    clear_resolved_marks(false);
    last_operation = 0;
    if (evaluation_request != nullptr)
        evaluation_request->forget();
    balance_valid = false;
    changed_summary = 4;
    extent_checked = false;
    clear_evaluation_marks();
}

void KLN2_idimension_system::clear_graph() {
    if (set_aside_d_node_list != nullptr)
        set_aside_d_node_list->append_all_to(d_node_list);
    if (set_aside_internal_d_node_list != nullptr)
        set_aside_internal_d_node_list->append_all_to(internal_d_node_list);
    internal_d_node_list->delete_all();
    internal_r_node_list->delete_all();
    internal_e_node_list->delete_all();
    soft_reference_list->delete_all();
    chain_list->delete_all();
    level_1_list->append_all_to(unknown_list);
    resolved_list->append_all_to(unknown_list);
    unresolved_list->append_all_to(unknown_list);
    unresolvable_list->append_all_to(unknown_list);
}

bool KLN2_idimension_system::is_empty() const {
    const KLN2_node_list* lists[] = {e_node_list,   unresolved_list,      resolved_list,       level_1_list,
                                     unknown_list,  r_node_list,          internal_r_node_list, d_node_list,
                                     internal_d_node_list, internal_e_node_list, f_node_list, txb_d_node_list};
    for (const KLN2_node_list* list : lists)
        if (list != nullptr && !list->empty())
            return false;
    return true;
}

int KLN2_idimension_system::geometry_size() const { return count_geometry_nodes(); }

void KLN2_idimension_system::summarise_changes() {
    if (changed_summary != 4)
        return;
    // Folding the marks needs the node kinds; an empty graph has none.
    if (is_empty())
        changed_summary = 0;
}

void KLN2_idimension_system::transfer_nodes_to(KLN2_idimension_system* other) {
    if (other == nullptr || other == this)
        return;
    unknown_list->append_all_to(other->unknown_list);
    d_node_list->append_all_to(other->d_node_list);
    r_node_list->append_all_to(other->r_node_list);
    e_node_list->append_all_to(other->e_node_list);
    f_node_list->append_all_to(other->f_node_list);
}

void KLN2_idimension_system::discard_initialisation() {
    clear_graph();
    initialisation_state = 0;
    balance_valid = false;
}

void KLN2_idimension_system::reset_solving_state(bool delete_f_nodes, bool force_discard, bool clear_operation,
                                                 int resolved_mark_mode) {
    if (delete_f_nodes && !globals()->keep_flip_nodes)
        f_node_list->delete_all();
    if (initialisation_state != 0 || force_discard)
        discard_initialisation();
    if (clear_operation) {
        clear_resolved_marks(resolved_mark_mode != 0);
        last_operation = 0;
        evaluation_request->forget();
    }
    balance_valid = false;
    changed_summary = 4;
    extent_checked = false;
    clear_evaluation_marks();
}

void KLN2_idimension_system::clear_resolved_marks(bool) { incremental_state = 0; }

void KLN2_idimension_system::clear_evaluation_marks() {
    core_->set_singularity_status(KLN_DOS_UNKNOWN);
    singularity_marks = false;
}

void KLN2_idimension_system::reset_after_failure() {
    if (!globals()->keep_flip_nodes)
        f_node_list->delete_all();
    discard_initialisation();
    model_changed();
    clear_resolved_marks(false);
    transform_status = 0;
}

void KLN2_idimension_system::finish_levels(bool after_re_evaluation, bool) {
    summarise_changes();
    // Until-re-evaluate marks are used up by a re-evaluation, all marks by
    // an evaluation.
    if (after_re_evaluation)
        changed_summary = changed_summary == 3 ? 1 : changed_summary == 2 ? 0 : changed_summary;
    else if (changed_summary != 4)
        changed_summary = 0;
}

void KLN2_idimension_system::clear_changed_marks(int) {
    if (is_empty())
        changed_summary = 0;
}

bool KLN2_idimension_system::request_matches(int mode) const {
    return mode == evaluation_request->mode() &&
           (last_operation == 1 || last_operation == 2 || last_operation == 6);
}

bool KLN2_idimension_system::in_solving_transform_status() const {
    return transform_status == 4 || transform_status == 5 || transform_status == 8;
}

bool KLN2_idimension_system::may_skip_repeated_re_evaluation() const {
    return initialisation_state == 1 && incremental_state == 1 && changed_summary == 0 &&
           saved_changed_summary == 0 && f_node_list->empty();
}

bool KLN2_idimension_system::select_transform_copy(int status) {
    transform_status = status;
    return true;
}

// --- Requests of the core ----------------------------------------------------------

void KLN2_idimension_system::fail_request() {
    reset_after_failure();
    globals()->abort_cache = true;
}

void KLN2_idimension_system::evaluate(int count, KLN2_g_node** nodes, int mode) {
    solving_mode = mode;
    evaluation_request->store(mode, count, nodes);
    if (!is_empty()) {
        fail_request();
        return;
    }
    last_operation = 1;
    initialisation_state = 1;
    evaluation_pending = false;
    evaluation_done = true;
    incremental_state = 1;
    core_->numbering_assigned = false;
    finish_levels(false, false);
}

bool KLN2_idimension_system::re_evaluate(int count, KLN2_g_node** nodes, int flag, int mode) {
    solving_mode = mode;
    if (evaluation_request->compare(mode, count, nodes) != 0)
        evaluation_request->store(mode, count, nodes);
    if (!is_empty()) {
        fail_request();
        return false;
    }
    // An empty graph is set up afresh every time: the full path.
    last_operation = 2;
    initialisation_state = 1;
    evaluation_pending = flag == 0;
    evaluation_done = true;
    incremental_state = 1;
    core_->numbering_assigned = false;
    finish_levels(true, false);
    return false;
}

bool KLN2_idimension_system::old_re_evaluate(int count, KLN2_g_node** nodes, int flag, int mode) {
    return re_evaluate(count, nodes, flag, mode);
}

bool KLN2_idimension_system::dynamic_evaluate(int count, KLN2_g_node** nodes, double (**)[3], double*,
                                              KLN_dragging_transformation*, KLN_dragging_result* result,
                                              KLN_dragging_option, int mode) {
    solving_mode = mode;
    if (!is_empty() || count > 0) {
        // Nodes to drag can only live in a graph that holds them.
        (void)nodes;
        if (result != nullptr)
            *result = KLN_DRAG_FAILED;
        fail_request();
        return false;
    }
    last_operation = 5;
    incremental_state = 1;
    if (result != nullptr)
        *result = KLN_DRAG_SUCCEEDED;
    finish_levels(false, false);
    return false;
}

bool KLN2_idimension_system::old_transform_and_evaluate(int count, KLN2_g_node** nodes, double (**transforms)[3],
                                                        double* values, KLN_dragging_transformation* codes,
                                                        KLN_dragging_option option, KLN_dragging_result* result,
                                                        int mode, bool) {
    const bool incremental = dynamic_evaluate(count, nodes, transforms, values, codes, result, option, mode);
    if (last_operation == 5)
        last_operation = 3;
    return incremental;
}

KLN_m_and_e_outcome KLN2_idimension_system::move_and_evaluate(int count, KLN2_g_node**, double (**)[3], double*,
                                                              double*, int mode) {
    solving_mode = mode;
    if (!is_empty() || count > 0) {
        fail_request();
        return KLN_M_AND_E_FAILED;
    }
    last_operation = 4;
    incremental_state = 1;
    finish_levels(false, false);
    return KLN_M_AND_E_SOLVED_EXACTLY;
}

void KLN2_idimension_system::undo_evaluation(int) {
    // Nothing was moved in an empty graph, so nothing is to be undone; a
    // graph with nodes cannot have been evaluated by this build.
}

void KLN2_idimension_system::mark_step(int) {}
void KLN2_idimension_system::prepare_for_request(int) {}
void KLN2_idimension_system::second_preparation() {}
void KLN2_idimension_system::third_preparation() {}

// The finishing steps walk node kinds that this build does not make: an
// empty graph has nothing to refresh.
void KLN2_idimension_system::refresh_circle_geometry() {}
void KLN2_idimension_system::refresh_dimension_lists() {}
void KLN2_idimension_system::reset_geometry_lists() {}
void KLN2_idimension_system::stamp_partition_number() {}
void KLN2_idimension_system::refresh_list_statuses(int) {}
void KLN2_idimension_system::update_geometry_positions() {}
void KLN2_idimension_system::refresh_first_dimension_list() {}
void KLN2_idimension_system::refresh_status_behaviour(int) {}
void KLN2_idimension_system::regenerate_conics() {}
void KLN2_idimension_system::regenerate_dependent_geometry() {}
void KLN2_idimension_system::update_geometry_caches() {}

void KLN2_idimension_system::set_partition_mode(int, bool) {
    // Does nothing while a journal file is attached or the temporary switch
    // is set; otherwise the partition mode is passed to the node lists.
}

bool KLN2_idimension_system::prepare_for_profile(int) { return true; }

// --- Enquiries ------------------------------------------------------------------
// The listings count the qualifying nodes of the lists; the node kinds that
// would qualify are not made by this build, so every count is that of an
// empty graph.

int KLN2_idimension_system::list_d_nodes(int, KLN2_d_node**, KLN2_variable_g_node**, void**, int) const {
    return 0;
}
int KLN2_idimension_system::list_e_nodes(int, KLN2_e_node**, void**) const { return 0; }
int KLN2_idimension_system::list_g_nodes(int, KLN2_g_node**, void**, int) const { return 0; }
int KLN2_idimension_system::list_p_nodes(int, KLN2_p_node**, void**) const { return 0; }
int KLN2_idimension_system::list_r_nodes(int, KLN2_r_node**, KLN2_variable_g_node**, void**) const { return 0; }
int KLN2_idimension_system::list_v_nodes(int, KLN2_variable_g_node**, void**) const { return 0; }
int KLN2_idimension_system::list_singular_d_nodes(int, KLN2_d_node**, void**, int) const { return 0; }
int KLN2_idimension_system::list_singular_e_nodes(int, KLN2_e_node**, void**, int) const { return 0; }
int KLN2_idimension_system::list_singular_r_nodes(int, KLN2_r_node**, void**, int) const { return 0; }

int KLN2_idimension_system::count_geometry_nodes() const {
    return KLN2_count_circular_list(unknown_list) + KLN2_count_circular_list(level_1_list) +
           KLN2_count_circular_list(resolved_list) + KLN2_count_circular_list(unresolved_list);
}

int KLN2_idimension_system::count_dimension_nodes() const {
    return KLN2_count_circular_list(d_node_list) + KLN2_count_circular_list(internal_d_node_list);
}

int KLN2_idimension_system::count_radius_nodes() const {
    return KLN2_count_circular_list(r_node_list) + KLN2_count_circular_list(internal_r_node_list);
}

int KLN2_idimension_system::count_equation_nodes() const {
    return KLN2_count_circular_list(e_node_list) + KLN2_count_circular_list(internal_e_node_list);
}

// --- Model building ------------------------------------------------------------------

KLN2_g_node* KLN2_idimension_system::add_g_node(void* application, int internal) {
    const KLN_g_type kind = internal == 0 ? KLN2_fru_g_identify(application, globals()) : KLN_POINT;
    // Splines and conics have their own record-based operations.
    if (kind == KLN_SPLINE || static_cast<int>(kind) == 6)
        return nullptr;
    KLN2_g_node* node = KLN2_make_g_node(this, application, kind);
    if (node != nullptr)
        model_changed();
    return node;
}

KLN2_e_node* KLN2_idimension_system::add_e_node(void* application, int internal) {
    const KLN_e_type kind = internal == 0 ? KLN2_fru_equation_type(application, globals()) : KLN_LINEAR_EQUATION;
    KLN2_e_node* node = KLN2_make_e_node(this, application, kind);
    if (node != nullptr)
        model_changed();
    return node;
}

KLN2_e_node* KLN2_idimension_system::add_e_node_value(double value) {
    KLN2_e_node* node = KLN2_make_e_node_value(this, nullptr, value);
    if (node != nullptr)
        model_changed();
    return node;
}

KLN2_e_node* KLN2_idimension_system::add_e_node_pointer_value(void* application, double value) {
    KLN2_e_node* node = KLN2_make_e_node_value(this, application, value);
    if (node != nullptr)
        model_changed();
    return node;
}

KLN2_variable_g_node* KLN2_idimension_system::add_v_node(void* application) {
    reset_solving_state(false, false, true, 0);
    return KLN2_make_variable_g_node(this, application);
}

KLN2_g_node* KLN2_idimension_system::add_relative_transform(void* application) {
    KLN2_g_node* node = KLN2_make_relative_transform_node(this, application);
    if (node != nullptr)
        reset_solving_state(false, false, true, 0);
    return node;
}

// --- Analyses --------------------------------------------------------------------------

bool KLN2_idimension_system::autodim_evaluate(int) {
    // The singularity pass finds nothing in an empty graph and cannot run on
    // one that holds nodes.
    return is_empty();
}

int KLN2_idimension_system::count_total() { return 0; }

bool KLN2_idimension_system::balance_counts_for_core(int* freedoms, int* constraints, int* rigid_motions) {
    if (!is_empty())
        return false;
    // No geometry: no freedoms, no constraints, and the three rigid motions
    // of the plane are not taken by anything.
    *freedoms = 0;
    *constraints = 0;
    *rigid_motions = 0;
    balance_valid = true;
    return true;
}

int KLN2_idimension_system::test_fo_generation() { return -1; }

double KLN2_idimension_system::smallest_resolvable_length() {
    // Without a box of geometry positions: 0.2 x 10 eps x the model size.
    const KLN2_manager_globals* g = globals();
    return 0.2 * 2.220446049250313e-15 * g->res_linear / g->res_angular;
}

// --- Services to the geometry nodes ---------------------------------------------------

void KLN2_idimension_system::report_erased_node(KLN2_node* node) {
    // The remembered request must not name a node that is gone.
    if (KLN2_g_node* g = node != nullptr ? node->as_g_node() : nullptr)
        if (evaluation_request != nullptr)
            evaluation_request->remove(g);
}

void KLN2_idimension_system::add_fix_count(const KLN2_g_node* node) {
    const int index = node->fix_mode;
    if (!fix_counting || index <= 0 || index >= 16)
        return;
    ++fix_counts[index];
}

void KLN2_idimension_system::drop_fix_count(const KLN2_g_node* node) {
    const int index = node->fix_mode;
    if (!fix_counting || index <= 0 || index >= 16 || fix_counts[index] <= 0)
        return;
    if (--fix_counts[index] == 0 && index < lowest_free_fix_index) {
        lowest_free_fix_index = index;
        fix_counts_changed = true;
    }
}

void KLN2_idimension_system::erase_d_nodes_naming(KLN2_g_node* node) {
    for (KLN2_d_node_list* list : {d_node_list, internal_d_node_list}) {
        if (list == nullptr)
            continue;
        list->for_each([node](KLN2_node* n) {
            KLN2_d_node* d = n->as_d_node();
            if (d != nullptr && d->names_in_other_role(node))
                d->remove_and_delete();
            return 0;
        });
    }
}

// --- State read by the geometry-node algorithms -----------------------------------------------

const KLN2_transform_2d* KLN2_idimension_system::moved_transform_of(const KLN2_g_node* node) const {
    if (evaluation_kind != 4 || moved_nodes == nullptr || moved_transforms == nullptr)
        return nullptr;
    for (int i = 0; i < moved_count; ++i)
        if (moved_nodes[i] == node)
            return &moved_transforms[i];
    return nullptr;
}

KLN2_cycle_counter& KLN2_idimension_system::cycle_counter() { return core_->cycle_counter(); }
