// The diagnostic entry points of kln2lib.

#include "kln2_backdoor.h"

#include "kln2/api/call_frame.h"
#include "kln2/api/enum_to_string.h"
#include "kln2/api/journal_values.h"
#include "kln2/api/manager_globals.h"
#include "kln2/api/print_warning.h"
#include "kln2/api/solve_statuses.h"
#include "kln2/api/system_core.h"
#include "kln2/evaluate/idimension_system.h"
#include "kln2/util/journal_file.h"
#include "kln2/util/journaller.h"
#include "kln2/util/string.h"

#include <atomic>
#include <vector>

// --- The diagnostic stream ------------------------------------------------------

namespace {

std::atomic<bool> errors_to_stdout{false};

} // namespace

std::FILE* KLN2_diagnostic_stream() { return errors_to_stdout ? stdout : stderr; }

void KLN2_set_diagnostic_stream_stdout(bool on) { errors_to_stdout = on; }

void KLN2_print_warning(const char* text) {
    std::FILE* stream = KLN2_diagnostic_stream();
    std::fprintf(stream, "*** WARNING - %s ***\n", text != nullptr ? text : "");
    std::fflush(stream);
}

namespace {

KLN2_system_core* core_of(void* system) {
    return system != nullptr ? *static_cast<KLN2_system_core**>(system) : nullptr;
}

// The journalled frame of an entry point that changes solver behaviour: the
// comment "Backdoor call", a call line with the system and the arguments,
// the effect, and the same line again.
template <class F, class... A>
void backdoor_call(void* system, const char* name, F effect, const A&... args) {
    KLN2_system_core* core = core_of(system);
    if (core == nullptr)
        return;
    KLN2_manager_globals* context = core->context();
    KLN2_application_pointer_guard guard(context->application_pointer());
    QTW_journal j(context->journaller(), context, name, system);
    if (j.on()) {
        j.file()->write_comment("Backdoor call");
        j << static_cast<const void*>(system);
        ((j << args), ...);
        j << endl;
    }
    effect(core, context);
    if (j.on()) {
        j << static_cast<const void*>(system);
        ((j << args), ...);
        j << endl;
    }
}

// A switch of the context's diagnostic switches, set from an int argument.
#define KLN2_SWITCH(export_name, member)                                                                         \
    void export_name(void* system, int on) {                                                                     \
        backdoor_call(                                                                                           \
            system, #export_name,                                                                                \
            [&](KLN2_system_core*, KLN2_manager_globals* context) { context->diagnostics.member = on != 0; }, on); \
    }

// Every node-graph system of the core, in the ring's order.
template <class F>
void for_each_system(KLN2_system_core* core, F f) {
    for (KLN2_idimension_system* s = core->first_system(); s != nullptr; s = core->next_system(s))
        f(s);
}

// The lists that the work-integer walks visit: the geometry list and the
// three further node lists of a partition.
template <class F>
void for_each_walked_list(KLN2_idimension_system* s, F f) {
    f(s->unknown_list);
    f(s->d_node_list);
    f(s->r_node_list);
    f(s->e_node_list);
}

std::vector<KLN2_node*> nodes_of(const KLN2_node_list* list) {
    std::vector<KLN2_node*> nodes;
    KLN2_node* head = list->head();
    for (KLN2_node* n = head; n != nullptr;) {
        nodes.push_back(n);
        n = n->next();
        if (n == head)
            break;
    }
    return nodes;
}

// Moves the nodes with a positive work integer to the front in ascending
// order (of equal integers the first in list order), the others keeping
// their order behind them; every work integer becomes 0.
void order_by_work_values(KLN2_node_list* list) {
    std::vector<KLN2_node*> nodes = nodes_of(list);
    std::vector<KLN2_node*> ordered;
    std::vector<KLN2_node*> rest;
    std::vector<KLN2_node*> positive;
    for (KLN2_node* n : nodes)
        (n->work_value > 0 ? positive : rest).push_back(n);
    // A stable insertion keeps the first of equal integers first.
    for (KLN2_node* n : positive) {
        std::size_t at = ordered.size();
        while (at > 0 && ordered[at - 1]->work_value > n->work_value)
            --at;
        ordered.insert(ordered.begin() + static_cast<std::ptrdiff_t>(at), n);
    }
    ordered.insert(ordered.end(), rest.begin(), rest.end());
    for (KLN2_node* n : ordered) {
        n->move_to_list(nullptr, nullptr);
        n->work_value = 0;
    }
    for (KLN2_node* n : ordered) {
        n->move_to_list(list, nullptr);
        n->move_to_list_tail();
    }
}

// Fisher-Yates with the context's generator; with `numbers` the work
// integers are also exchanged between randomly chosen pairs.
void shuffle(KLN2_node_list* list, Orvane::kln2::common::v1::random_generator& random, bool numbers) {
    std::vector<KLN2_node*> nodes = nodes_of(list);
    const int n = static_cast<int>(nodes.size());
    if (n < 2)
        return;
    for (int i = n - 1; i > 0; --i) {
        const int k = static_cast<int>(random.random_double() * (i + 1)) % (i + 1);
        std::swap(nodes[static_cast<std::size_t>(i)], nodes[static_cast<std::size_t>(k)]);
    }
    if (numbers) {
        for (int i = 0; i < n; ++i) {
            const int k = static_cast<int>(random.random_double() * n) % n;
            std::swap(nodes[static_cast<std::size_t>(i)]->work_value, nodes[static_cast<std::size_t>(k)]->work_value);
        }
    }
    for (KLN2_node* node : nodes)
        node->move_to_list(nullptr, nullptr);
    for (KLN2_node* node : nodes) {
        node->move_to_list(list, nullptr);
        node->move_to_list_tail();
    }
}

} // namespace

// --- Names and strings -----------------------------------------------------------

const char* KLN2_bd_enum_to_string(KLN2_abort_test_type value) { return KLN2_enum_to_string(value); }
const char* KLN2_bd_enum_to_string(KLN_m_and_e_outcome value) { return KLN2_enum_to_string(value); }
const char* KLN2_bd_enum_to_string(KLN_node_type value) { return KLN2_enum_to_string(value); }
const char* KLN2_bd_enum_to_string(d_node_status value) { return KLN2_enum_to_string(value); }

int KLN2_diff_solve_statuses(void* system, const QTW_string& first, const QTW_string& second, int* count,
                             int* const numbers, QTW_string& message, QTW_string& differences) {
    KLN2_system_core* core = core_of(system);
    if (core == nullptr || core->context()->statistics() == nullptr)
        return 0;
    KLN2_application_pointer_guard guard(core->context()->application_pointer());
    return core->context()->statistics()->diff(first, second, count, numbers, message, differences);
}

QTW_string* KLN2_get_internal_string() { return new QTW_string; }

void KLN2_erase_internal_string(QTW_string* text) { delete text; }

bool KLN2_solve_statuses_entry_string(void* system, int index, QTW_string& text) {
    KLN2_system_core* core = core_of(system);
    if (core == nullptr || core->context()->statistics() == nullptr)
        return false;
    KLN2_application_pointer_guard guard(core->context()->application_pointer());
    return core->context()->statistics()->entry_name(index, text);
}

bool KLN2_solve_statuses_output(void* system, QTW_string& text) {
    KLN2_system_core* core = core_of(system);
    if (core == nullptr)
        return false;
    KLN2_application_pointer_guard guard(core->context()->application_pointer());
    return core->context()->solve_statuses_output(text);
}

extern "C" {

int KLN2_available() { return 1; }

int KLN2_unit_tests(void* system) {
    KLN2_system_core* core = core_of(system);
    if (core != nullptr) {
        KLN2_application_pointer_guard guard(core->context()->application_pointer());
    }
    return 1;
}

// --- Switches ------------------------------------------------------------------------

KLN2_SWITCH(KLN2_allow_num_occ, num_occ_allowed)
KLN2_SWITCH(KLN2_partition_solve_sigs, partition_solve_signatures)
KLN2_SWITCH(KLN2_pre_resolve_on, pre_resolve)
KLN2_SWITCH(KLN2_preprocess_rigid_dimensions, preprocess_rigid_dimensions)
KLN2_SWITCH(KLN2_set_all_numerical, all_numerical)
KLN2_SWITCH(KLN2_set_compute_singular, compute_singular)
KLN2_SWITCH(KLN2_set_curve_length_scaling, curve_length_scaling)
KLN2_SWITCH(KLN2_set_do_splitting, splitting)
KLN2_SWITCH(KLN2_set_force_min_dist_drag, force_min_dist_drag)
KLN2_SWITCH(KLN2_set_maintain_dependee_constraints, maintain_dependee_constraints)
KLN2_SWITCH(KLN2_set_no_tform_prop, no_transform_propagation)
KLN2_SWITCH(KLN2_set_order_by_creation, order_by_creation)
KLN2_SWITCH(KLN2_set_order_kln, order_kln)
KLN2_SWITCH(KLN2_set_reparameterisation_allowed, reparameterisation_allowed)
KLN2_SWITCH(KLN2_set_splines_450, splines_450)
KLN2_SWITCH(KLN2_set_verify_derivatives, verify_derivatives)

#undef KLN2_SWITCH

void KLN2_set_movement_of_failing_geometries(void* system, int on) {
    backdoor_call(
        system, "KLN2_set_movement_of_failing_geometries",
        [&](KLN2_system_core* core, KLN2_manager_globals* context) {
            context->diagnostics.movement_of_failing_geometries = on != 0;
            core->set_failing_geometry_movement(on != 0);
        },
        on);
}

void KLN2_disable_partitioning(void* system) {
    backdoor_call(system, "KLN2_disable_partitioning",
                  [](KLN2_system_core*, KLN2_manager_globals* context) { context->diagnostics.partitioning = false; });
}

void KLN2_enable_partitioning(void* system) {
    backdoor_call(system, "KLN2_enable_partitioning",
                  [](KLN2_system_core*, KLN2_manager_globals* context) { context->diagnostics.partitioning = true; });
}

void KLN2_please_check_constraints(void* system) {
    backdoor_call(system, "KLN2_please_check_constraints", [](KLN2_system_core*, KLN2_manager_globals* context) {
        context->diagnostics.check_constraints = true;
    });
}

void KLN2_prevent_low_s_index_resolves(void* system, int on) {
    // The lines show only the system.
    backdoor_call(system, "KLN2_prevent_low_s_index_resolves",
                  [&](KLN2_system_core*, KLN2_manager_globals* context) {
                      context->diagnostics.prevent_low_s_index_resolves = on == 1;
                  });
}

void KLN2_toggle_simplex_for_inequalities(void* system) {
    backdoor_call(system, "KLN2_toggle_simplex_for_inequalities",
                  [](KLN2_system_core*, KLN2_manager_globals* context) {
                      context->diagnostics.simplex_for_inequalities = !context->diagnostics.simplex_for_inequalities;
                  });
}

int KLN2_set_max_partition_size(void* system, int size) {
    KLN2_system_core* core = core_of(system);
    if (core == nullptr)
        return -1;
    KLN2_manager_globals* context = core->context();
    KLN2_application_pointer_guard guard(context->application_pointer());
    QTW_journal j(context->journaller(), context, "KLN2_set_max_partition_size", system);
    if (j.on()) {
        j.file()->write_comment("Backdoor call");
        j << static_cast<const void*>(system) << size << endl;
    }
    const int previous = context->diagnostics.max_partition_size;
    context->diagnostics.max_partition_size = size;
    if (j.on())
        j << static_cast<const void*>(system) << size << returning << previous << endl;
    return previous;
}

void KLN2_set_graph_pictures_level(void* system, int level) {
    KLN2_system_core* core = core_of(system);
    if (core == nullptr)
        return;
    KLN2_application_pointer_guard guard(core->context()->application_pointer());
    core->context()->diagnostics.graph_pictures_level = level;
}

int KLN2_get_graph_pictures_level(void* system) {
    KLN2_system_core* core = core_of(system);
    if (core == nullptr)
        return 0;
    KLN2_application_pointer_guard guard(core->context()->application_pointer());
    return core->context()->diagnostics.graph_pictures_level;
}

void KLN2_set_journal_replay(void* system, int on) {
    KLN2_system_core* core = core_of(system);
    if (core == nullptr)
        return;
    KLN2_application_pointer_guard guard(core->context()->application_pointer());
    core->context()->diagnostics.journal_replay = on != 0;
}

void KLN2_set_force_dnodes_to_be_satisfied(void*, int) {}

// --- Context settings ------------------------------------------------------------------

void KLN2_set_force_abort(void* system, KLN2_abort_test_type type) {
    backdoor_call(
        system, "KLN2_set_force_abort",
        [&](KLN2_system_core*, KLN2_manager_globals* context) { context->set_forced_abort(type); }, type);
}

void KLN2_set_lapack_cutoff(void* system, int cutoff) {
    backdoor_call(
        system, "KLN2_set_lapack_cutoff",
        [&](KLN2_system_core*, KLN2_manager_globals* context) { context->set_lapack_cutoff(cutoff); }, cutoff);
}

void KLN2_set_timing(void* system, QTW_timing_mgr* manager) {
    backdoor_call(
        system, "KLN2_set_timing",
        [&](KLN2_system_core*, KLN2_manager_globals* context) { context->set_timing_manager(manager); },
        static_cast<const void*>(manager));
}

void KLN2_seed_randomiser(void* system, unsigned int seed) {
    backdoor_call(
        system, "KLN2_seed_randomiser",
        [&](KLN2_system_core*, KLN2_manager_globals* context) { context->random().set_seed(seed); }, seed);
}

void KLN2_reset_journalling(void* system) {
    KLN2_system_core* core = core_of(system);
    if (core == nullptr)
        return;
    KLN2_application_pointer_guard guard(core->context()->application_pointer());
    core->context()->journaller()->wipe_memory();
}

void KLN2_reset_tag(void* system) {
    backdoor_call(system, "KLN2_reset_tag", [](KLN2_system_core*, KLN2_manager_globals*) {});
}

void KLN2_send_errors_to_stdout(void* system, int on) {
    KLN2_system_core* core = core_of(system);
    if (core != nullptr) {
        KLN2_application_pointer_guard guard(core->context()->application_pointer());
        KLN2_set_diagnostic_stream_stdout(on != 0);
    } else {
        KLN2_set_diagnostic_stream_stdout(on != 0);
    }
}

// --- Work integers -------------------------------------------------------------------------
// A node handle can only name a node of some system's core; no node kind is
// part of this build, so the node forms read 0 and change nothing.

int KLN2_d_int(d_node*) { return 0; }
int KLN2_e_int(e_node*) { return 0; }
int KLN2_g_int(g_node*) { return 0; }
int KLN2_r_int(r_node*) { return 0; }
int KLN2_h_int(d_node*, g_node*) { return 0; }
int KLN2_hr_int(r_node*) { return 0; }
void KLN2_set_d_int(d_node*, int) {}
void KLN2_set_e_int(e_node*, int) {}
void KLN2_set_g_int(g_node*, int) {}
void KLN2_set_r_int(r_node*, int) {}
void KLN2_set_h_int(d_node*, g_node*, int) {}
void KLN2_set_hr_int(r_node*, int) {}

void KLN2_order_lists(void* system) {
    backdoor_call(system, "KLN2_order_lists", [](KLN2_system_core* core, KLN2_manager_globals*) {
        for_each_system(core, [](KLN2_idimension_system* s) { for_each_walked_list(s, order_by_work_values); });
    });
}

void KLN2_reset_ints(void* system) {
    backdoor_call(system, "KLN2_reset_ints", [](KLN2_system_core* core, KLN2_manager_globals*) {
        for_each_system(core, [](KLN2_idimension_system* s) {
            for_each_walked_list(s, [](KLN2_node_list* list) { list->clear_work_values(); });
        });
    });
}

void KLN2_set_ints(void* system) {
    backdoor_call(system, "KLN2_set_ints", [](KLN2_system_core* core, KLN2_manager_globals*) {
        for_each_system(core, [](KLN2_idimension_system* s) {
            for_each_walked_list(s, [](KLN2_node_list* list) { list->number_nodes(0); });
        });
    });
}

void KLN2_shuffle_lists(void* system, int also_numbers) {
    backdoor_call(
        system, "KLN2_shuffle_lists",
        [&](KLN2_system_core* core, KLN2_manager_globals* context) {
            for_each_system(core, [&](KLN2_idimension_system* s) {
                s->reset_solving_state(false, false, true, 0);
                for_each_walked_list(s, [&](KLN2_node_list* list) { shuffle(list, context->random(), also_numbers != 0); });
            });
        },
        also_numbers);
}

// --- Partitions -------------------------------------------------------------------------------

int KLN2_number_of_partitions(void* system) {
    KLN2_system_core* core = core_of(system);
    if (core == nullptr)
        return 0;
    KLN2_application_pointer_guard guard(core->context()->application_pointer());
    int holding = 0;
    for_each_system(core, [&](KLN2_idimension_system* s) { holding += s->has_pending_nodes() ? 0 : 1; });
    return holding;
}

int KLN2_my_partition(g_node*, void*** pointers) {
    // The geometries of the node's partition: a handle names no node here.
    if (pointers != nullptr)
        *pointers = nullptr;
    return 0;
}

int KLN2_get_part_d_of_node(void*, void**, void**) { return 0; }
int KLN2_get_part_e_of_node(void*, void**, void**) { return 0; }
int KLN2_get_part_g_of_node(void*, void**, void**) { return 0; }
int KLN2_get_part_r_of_node(void*, void**, void**) { return 0; }
int KLN2_get_part_v_of_node(void*, void**, void**) { return 0; }

int KLN2_partition_tag(g_node*, int** tags, int* count) {
    if (tags != nullptr)
        *tags = nullptr;
    if (count != nullptr)
        *count = 0;
    return 0;
}

int* KLN2_test_FO_generation(void* system) {
    KLN2_system_core* core = core_of(system);
    if (core == nullptr)
        return nullptr;
    KLN2_manager_globals* context = core->context();
    KLN2_application_pointer_guard guard(context->application_pointer());
    QTW_journal j(context->journaller(), context, "KLN2_test_FO_generation", system);
    if (j.on()) {
        j.file()->write_comment("Backdoor call");
        j << static_cast<const void*>(system) << endl;
    }
    const int partitions = core->system_count();
    int* codes = new int[static_cast<std::size_t>(partitions) + 1];
    codes[0] = partitions + 1;
    int i = 1;
    for_each_system(core, [&](KLN2_idimension_system* s) { codes[i++] = s->test_fo_generation(); });
    if (j.on())
        j << static_cast<const void*>(system) << returning << jarray_int(codes, codes[0]) << endl;
    return codes;
}

// --- Forced failures, equations, patterns and tags ----------------------------------------------

int KLN2_force_fail(g_node*) { return 0; }
void KLN2_set_force_fail(g_node*, int) {}
int KLN2_get_equation_implicit_rigidity(e_node*) { return 0; }
KLN_e_type KLN2_get_equation_type(e_node*) { return KLN_LINEAR_EQUATION; }

double KLN2_pattern_value(g_node*) {
    // Not a pattern geometry of this core (0.0, also for a null node).
    return 0.0;
}

void KLN2_patt2d_values(g_node*, double*, double*) {}

int KLN2_collection_tag(void*) { return 0; }
int KLN2_help_tag(d_node*, g_node*, g_node*) { return 0; }
int KLN2_tag(void*) { return 0; }

int KLN2_used_lc_solving(void* system) {
    KLN2_system_core* core = core_of(system);
    if (core == nullptr)
        return 0;
    KLN2_application_pointer_guard guard(core->context()->application_pointer());
    return core->context()->get_counter(11) != 0 ? 1 : 0;
}

int KLN2_used_num_occ(void* system) {
    KLN2_system_core* core = core_of(system);
    if (core == nullptr)
        return 0;
    KLN2_application_pointer_guard guard(core->context()->application_pointer());
    return core->context()->get_counter(10) != 0 ? 1 : 0;
}

const KLN2_rigidity_analyser_kln* KLN2_set_analyse_rigidity(const g_node* node,
                                                            const KLN2_rigidity_analyser_app* analyser) {
    // The analyser is made on the core of the node's partition; a handle
    // names no node of a partition here.
    (void)node;
    (void)analyser;
    return nullptr;
}

void KLN2_set_inspect_geometry_positioning(void*, KLN2_positioner*) {}

} // extern "C"
