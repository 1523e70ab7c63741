// The diagnostic entry points (see backdoor.h).

#include "kln3/journal/backdoor.h"

#include "kln3/api/application_frustum.h"
#include "kln3/api/backdoor_option_names.h"
#include "kln3/api/facade_support.h"
#include "kln3/base/graph_piece.h"
#include "kln3/base/i_graph.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/version.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/base/abort_controller_factory.h"
#include "kln3/graph/abort_controller.h"
#include "kln3/graph/i_partition.h"
#include "kln3/journal/journal_file.h"
#include "kln3/journal/journaller.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/solve/set_g_node.h"
#include "kln3/solve/solver_factory.h"

#include <cstring>
#include <type_traits>

namespace {

// Process-wide settings, shared by every system and written without a lock.
int graph_pictures_level = 0;
int within_analyse = 0;
int solving_for_ylt_classic = 0;
int enable_motor_reference_sets = 1;

KLN3_implementation& implementation_of(KLN3_dimension_system* system)
{
    return *system->implementation();
}

KLN3_kln3_unshared_globals& switches_of(KLN3_dimension_system* system)
{
    return implementation_of(system).shared_settings;
}

bool backdoor_on(KLN3_dimension_system* system)
{
    return system && switches_of(system).backdoor_switch;
}

KLN3_idimension_system* internal_system_of(KLN3_dimension_system* system)
{
    return implementation_of(system).idimension_system();
}

KLN3_journal_file* journal_file_of(KLN3_dimension_system* system)
{
    KLN3_implementation& i = implementation_of(system);
    return i.base_globals_data.jfile(i.idimension_system());
}

// The record that a backdoor call was made, without arguments.
void journal_backdoor_function(KLN3_dimension_system* system)
{
    KLN3_public_call call(system, "KLN3_backdoor_function");
    if (call.journalling()) {
        KLN3_journalling& r = call.record();
        r << jendl;
        r << jendl;
    }
}

// A call recorded under its own name: a comment line, then the arguments
// before and after the effect.
class backdoor_record {
public:
    backdoor_record(KLN3_dimension_system* system, const char* name)
        : file_(journal_file_of(system)), call_(system, name)
    {
        if (file_ && call_.journalling())
            file_->write_comment("Backdoor call");
    }
    bool journalling() const { return call_.journalling(); }
    KLN3_journalling& record() { return call_.record(); }

private:
    KLN3_journal_file* file_;
    KLN3_public_call call_;
};

// Gives an unused node integer its tag: a tag once given stays.
void set_tag(KLN3_kln_globals& globals, KLN3_node* node, int value)
{
    if (!node)
        return;
    KLN3_reserve_ints(globals);
    if (node->int_value() == 0)
        node->set_int(value);
    KLN3_release_ints(globals);
}

template <typename Handle>
void tag_setter(KLN3_dimension_system* system, const char* name, Handle* handle, KLN3_node* node, int value)
{
    if (!backdoor_on(system))
        return;
    backdoor_record call(system, name);
    if (call.journalling())
        call.record() << jptr(handle) << value << jendl;
    set_tag(implementation_of(system).globals, node, value);
    if (call.journalling())
        call.record() << jptr(handle) << value << jendl;
}

// Sets a switch of the internal system through its setter.
void internal_switch(KLN3_dimension_system* system, int on, void (KLN3_idimension_system::*set)(bool))
{
    if (!backdoor_on(system))
        return;
    journal_backdoor_function(system);
    if (KLN3_idimension_system* s = internal_system_of(system))
        (s->*set)(on != 0);
}

int enquire_tag(KLN3_dimension_system* system)
{
    if (backdoor_on(system))
        journal_backdoor_function(system);
    return 0;
}

// The value of one bias kind (of one component, for a geometry) among the
// biases that the graph reports for a node.
template <typename Node>
KLN3_outcome enquire_bias(KLN3_dimension_system* system, Node* node, KLN3_bias bias,
                          const KLN3_bias_component* component, double* value)
{
    if (!backdoor_on(system))
        return KLN3_OUTCOME_INVALID_PARAMETERS;
    journal_backdoor_function(system);
    constexpr int most = 64;
    KLN3_bias biases[most];
    double values[most];
    KLN3_bias_component components[most];
    int n = 0;
    if constexpr (std::is_same_v<Node, KLN3_basic_g_node>)
        n = KLN3_api_of(system)->enquire_biases(node, most, biases, values, components);
    else
        n = KLN3_api_of(system)->enquire_biases(node, most, biases, values);
    for (int i = 0; i < n && i < most; ++i) {
        if (biases[i] != bias || (component && components[i] != *component))
            continue;
        if (value)
            *value = values[i];
        return KLN3_OUTCOME_SUCCEEDED;
    }
    return KLN3_OUTCOME_FAILED;
}

void write_raw_comment(KLN3_dimension_system* system, const char* text)
{
    if (!system || !journal_file_of(system))
        return;
    const KLN3_safe_file& f = implementation_of(system).base_globals_data.my_journaller()->my_sfile();
    if (!f.file || !f.write)
        return;
    static const char prefix[] = "# Analyse: ";
    f.write(prefix, 1, sizeof prefix - 1, f.file);
    if (text)
        f.write(text, 1, std::strlen(text), f.file);
    f.write("\n", 1, 1, f.file);
}

} // namespace

void KLN3_BD_set_option(KLN3_dimension_system* system, KLN3_BD_OPTION option, int value)
{
    if (!system)
        return;
    KLN3_public_call call(system, "KLN3_backdoor_set_option");
    if (call.journalling())
        boolean(call.record() << option, value) << jendl;
    KLN3_kln3_unshared_globals& s = switches_of(system);
    KLN3_g3_unshared_globals& g = implementation_of(system).geometry_data;
    const bool on = value != 0;
    switch (static_cast<int>(option)) {
    case 0: s.allow_splitting = on; break;
    case 1: s.solving_for_rnv = on; break;
    case 2: s.allow_super_sets = on; break;
    case 3: s.allow_effectively_fixed = on; break;
    case 4: s.allow_numerics = on; break;
    case 5: s.resolve_singular_subsystems = on; break;
    case 6: s.order_d_nodes = on; break;
    case 7: s.order_g_nodes = on; break;
    case 8: s.order_h_nodes = on; break;
    case 9: s.order_p_nodes = on; break;
    case 10: s.order_si_nodes = on; break;
    case 11: s.correct_sorting = on; break;
    case 12: s.allow_drag_nodes = on; break;
    case 13: s.splines_29 = on; break;
    case 14: g.infinite_cones = on; break;
    case 17: within_analyse = on ? 1 : 0; break;
    case 18: s.check_level_n_heap_order = on; break;
    case 19: s.correct_level_n_heap_order = on; break;
    case 20: s.correct_implied_set_geometries = on; break;
    case 21: g.correct_parameter_scaling = on; break;
    case 22: g.fix_spline_ends = on; break;
    case 23: g.use_rigid_length = on; break;
    default: break;  // 15, 16 and values outside the table change nothing
    }
    if (call.journalling())
        boolean(call.record() << option, value) << jendl;
}

void KLN3_backdoor(KLN3_dimension_system* system, int on)
{
    if (!system)
        return;
    journal_backdoor_function(system);
    switches_of(system).backdoor_switch = on != 0;
}

int KLN3_all_level_n_heap_checks_pass(KLN3_dimension_system* system)
{
    if (!system)
        return 0;
    journal_backdoor_function(system);
    return switches_of(system).level_n_heap_order_ok ? 1 : 0;
}

void KLN3_always_lcs_dragging(KLN3_dimension_system* system, int on)
{
    internal_switch(system, on, &KLN3_idimension_system::set_always_lcs_dragging);
}

void KLN3_drag_try_harder(KLN3_dimension_system* system, int on)
{
    internal_switch(system, on, &KLN3_idimension_system::set_drag_try_harder);
}

void KLN3_dragging_biases(KLN3_dimension_system* system, int on)
{
    internal_switch(system, on, &KLN3_idimension_system::set_dragging_biases);
}

void KLN3_dragging_beats_biases(KLN3_dimension_system* system, int on)
{
    internal_switch(system, on, &KLN3_idimension_system::set_dragging_beats_biases);
}

void KLN3_super_strong_biases(KLN3_dimension_system* system, int on)
{
    internal_switch(system, on, &KLN3_idimension_system::set_super_strong_biases);
}

void KLN3_try_harder_solving_biases(KLN3_dimension_system* system, int on)
{
    internal_switch(system, on, &KLN3_idimension_system::set_try_harder_solving_biases);
}

int KLN3_d_enquire_tag(KLN3_dimension_system* system, d_node*)
{
    return enquire_tag(system);
}

int KLN3_e_enquire_tag(KLN3_dimension_system* system, e_node*)
{
    return enquire_tag(system);
}

int KLN3_g_enquire_tag(KLN3_dimension_system* system, g_node*)
{
    return enquire_tag(system);
}

int KLN3_p_enquire_tag(KLN3_dimension_system* system, p_node*)
{
    return enquire_tag(system);
}

int KLN3_r_enquire_tag(KLN3_dimension_system* system, r_node*)
{
    return enquire_tag(system);
}

int KLN3_v_g_enquire_tag(KLN3_dimension_system* system, v_node*)
{
    return enquire_tag(system);
}

int KLN3_is_dormant(KLN3_dimension_system* system, d_node* node)
{
    KLN3_d_node* d = KLN3_node_of(node);
    return backdoor_on(system) && d && d->dormant() ? 1 : 0;
}

int KLN3_is_dormant(KLN3_dimension_system* system, e_node* node)
{
    KLN3_e_node* e = KLN3_node_of(node);
    return backdoor_on(system) && e && e->dormant() ? 1 : 0;
}

int KLN3_is_dormant(KLN3_dimension_system* system, r_node* node)
{
    KLN3_r_node* r = KLN3_node_of(node);
    return backdoor_on(system) && r && r->dormant() ? 1 : 0;
}

int KLN3_is_dormant(KLN3_dimension_system* system, g_node* node)
{
    KLN3_basic_g_node* g = KLN3_node_of(node);
    return backdoor_on(system) && g && g->dormant() ? 1 : 0;
}

int KLN3_dormant_in_set(KLN3_dimension_system* system, g_node* node)
{
    if (!backdoor_on(system))
        return 0;
    KLN3_g_node* g = geometry_node_of(node);
    const KLN3_si_node* membership = g ? g->si_node(true) : nullptr;
    return membership && membership->dormant() ? 1 : 0;
}

KLN3_outcome KLN3_enquire_bias_on_g(KLN3_dimension_system* system, g_node* node, KLN3_bias bias,
                                    KLN3_bias_component component, double* value)
{
    return enquire_bias(system, KLN3_node_of(node), bias, &component, value);
}

KLN3_outcome KLN3_enquire_bias_on_p(KLN3_dimension_system* system, p_node* node, KLN3_bias bias, double* value)
{
    return enquire_bias(system, KLN3_node_of(node), bias, nullptr, value);
}

KLN3_outcome KLN3_enquire_bias_on_v(KLN3_dimension_system* system, v_node* node, KLN3_bias bias, double* value)
{
    return enquire_bias(system, KLN3_node_of(node), bias, nullptr, value);
}

void KLN3_get_behaviour_version(KLN3_dimension_system* system, KLN3_version_info* info)
{
    if (!backdoor_on(system) || !info)
        return;
    if (KLN3_behaviour_versioning* v = implementation_of(system).base_globals_data.behaviour_versioning())
        *info = v->behaviour_version().convert_to_version_info();
}

void KLN3_set_behaviour_version_directly(KLN3_dimension_system* system, KLN3_version_info info)
{
    if (!backdoor_on(system))
        return;
    if (KLN3_behaviour_versioning* v = implementation_of(system).base_globals_data.behaviour_versioning())
        v->set_behaviour_version(KLN3_version(info));
}

int KLN3_graph_is_partitioned(KLN3_dimension_system* system)
{
    if (!backdoor_on(system))
        return 0;
    journal_backdoor_function(system);
    KLN3_i_entire_graph* graph = implementation_of(system).entire_graph();
    return graph && graph->partitioned() ? 1 : 0;
}

int KLN3_n_partitions(KLN3_dimension_system* system)
{
    if (!backdoor_on(system))
        return 0;
    journal_backdoor_function(system);
    KLN3_i_entire_graph* graph = implementation_of(system).entire_graph();
    return graph ? graph->n_partitions() : 0;
}

KLN3_outcome KLN3_partition_of_index(KLN3_dimension_system* system, std::size_t index, KLN3_i_graph_piece& piece)
{
    piece.clear();
    if (!backdoor_on(system))
        return KLN3_OUTCOME_FAILED;
    journal_backdoor_function(system);
    KLN3_i_entire_graph* graph = implementation_of(system).entire_graph();
    if (!graph || !graph->partitioned())
        return KLN3_OUTCOME_FAILED;
    const int n = graph->n_partitions();
    if (n <= 0 || index >= static_cast<std::size_t>(n))
        return KLN3_OUTCOME_INVALID_PARAMETERS;
    piece.set_partition_index(index);
    KLN3_const_vector_iterator it = graph->partition_iterator();
    for (std::size_t i = 0; i < index && it.more(); ++i)
        it.next();
    if (it.more() && it.current())
        it.current()->fill_graph_piece(&piece);
    return KLN3_OUTCOME_SUCCEEDED;
}

int KLN3_in_aborted_state(KLN3_dimension_system* system)
{
    if (!backdoor_on(system))
        return 0;
    journal_backdoor_function(system);
    KLN3_idimension_system* s = internal_system_of(system);
    return s && s->last_solve_was_aborted() ? 1 : 0;
}

KLN3_backdoor_user_aborted_call_log KLN3_user_aborted_call_log(KLN3_dimension_system* system)
{
    if (!backdoor_on(system))
        return KLN3_backdoor_user_aborted_call_log{};
    journal_backdoor_function(system);
    KLN3_idimension_system* s = internal_system_of(system);
    return s ? s->last_solve_aborted_call_log() : KLN3_backdoor_user_aborted_call_log{};
}

void KLN3_interp_computes(KLN3_dimension_system* system, int on)
{
    if (!system)
        return;
    backdoor_record call(system, "KLN3_interp_computes");
    if (call.journalling())
        call.record() << on << jendl;
    implementation_of(system).geometry_data.interp_computes = on != 0;
    if (call.journalling())
        call.record() << on << jendl;
}

void KLN3_set_journal_replay(KLN3_dimension_system* system, int on)
{
    if (system)
        implementation_of(system).geometry_data.journal_replay = on != 0;
}

void KLN3_process_debug_receive(KLN3_dimension_system* system, int a, int b)
{
    if (!backdoor_on(system))
        return;
    backdoor_record call(system, "KLN3_process_debug_receive");
    if (call.journalling())
        call.record() << a << b << jendl;
    if (KLN3_idimension_system* s = internal_system_of(system))
        s->process_debug_receive(a, b != 0);
    if (call.journalling())
        call.record() << a << b << jendl;
}

void KLN3_shuffle_lists(KLN3_dimension_system* system, int on)
{
    if (!backdoor_on(system))
        return;
    backdoor_record call(system, "KLN3_shuffle_lists");
    if (call.journalling())
        call.record() << on << jendl;
    if (KLN3_idimension_system* s = internal_system_of(system))
        s->shuffle_lists(on != 0);
    if (call.journalling())
        call.record() << on << jendl;
}

void KLN3_register_backdoor_frustum_functions(KLN3_dimension_system* system, KLN3_backdoor_frustum_functions* functions)
{
    if (!backdoor_on(system))
        return;
    journal_backdoor_function(system);
    if (auto* frustum = static_cast<KLN3_application_frustum*>(implementation_of(system).geometry_data.frustum))
        frustum->set_backdoor_functions(functions);
}

void KLN3_register_optional(KLN3_dimension_system* system, KLN3_register* r)
{
    if (!backdoor_on(system))
        return;
    journal_backdoor_function(system);
    if (KLN3_idimension_system* s = internal_system_of(system))
        s->register_optional(r);
}

void KLN3_set_last_chance_solving_limit(KLN3_dimension_system* system, int limit)
{
    if (!backdoor_on(system))
        return;
    journal_backdoor_function(system);
    if (KLN3_idimension_system* s = internal_system_of(system))
        if (KLN3_i_idimsys_abort_controller* c = s->abort_controller())
            c->set_last_chance_threshold_multiplier(limit);
}

void KLN3_set_abort_behaviour(KLN3_dimension_system* system, KLN3_backdoor_abort_behaviour behaviour)
{
    if (!backdoor_on(system))
        return;
    journal_backdoor_function(system);
    if (KLN3_idimension_system* s = internal_system_of(system))
        s->abort_controller_factory().set_last_chance_mode(static_cast<int>(behaviour));
}

void KLN3_set_next_tag_value(KLN3_dimension_system* system, int value)
{
    if (!backdoor_on(system))
        return;
    journal_backdoor_function(system);
    implementation_of(system).base_globals_data.set_next_tag(value);
}

void KLN3_start_new_tag_sequence(KLN3_dimension_system* system)
{
    if (!backdoor_on(system))
        return;
    if (KLN3_journal_file* f = journal_file_of(system))
        f->write_comment("Backdoor call");
    implementation_of(system).base_globals_data.set_next_tag(1);
}

void KLN3_set_g_int(KLN3_dimension_system* system, g_node* node, int value)
{
    tag_setter(system, "KLN3_set_g_int", node, KLN3_node_of(node), value);
}

void KLN3_set_d_int(KLN3_dimension_system* system, d_node* node, int value)
{
    tag_setter(system, "KLN3_set_d_int", node, KLN3_node_of(node), value);
}

void KLN3_set_e_int(KLN3_dimension_system* system, e_node* node, int value)
{
    tag_setter(system, "KLN3_set_e_int", node, KLN3_node_of(node), value);
}

void KLN3_set_p_int(KLN3_dimension_system* system, p_node* node, int value)
{
    tag_setter(system, "KLN3_set_p_int", node, KLN3_node_of(node), value);
}

void KLN3_set_r_int(KLN3_dimension_system* system, r_node* node, int value)
{
    tag_setter(system, "KLN3_set_r_int", node, KLN3_node_of(node), value);
}

void KLN3_set_v_int(KLN3_dimension_system* system, v_node* node, int value)
{
    tag_setter(system, "KLN3_set_v_int", node, KLN3_node_of(node), value);
}

void KLN3_set_ap_int(KLN3_dimension_system* system, g_node* node, int value)
{
    KLN3_g_node* g = backdoor_on(system) ? geometry_node_of(node) : nullptr;
    tag_setter(system, "KLN3_set_ap_int", node, g ? g->si_node(true) : nullptr, value);
}

void KLN3_set_h_int(KLN3_dimension_system* system, d_node* dimension, g_node* node, int value)
{
    KLN3_d_node* d = KLN3_node_of(dimension);
    if (!backdoor_on(system) || !d)
        return;
    backdoor_record call(system, "KLN3_set_h_int");
    if (call.journalling())
        call.record() << jptr(dimension) << jptr(node) << value << jendl;
    KLN3_g_node* g = geometry_node_of(node);
    KLN3_h_node* first = d->active();
    KLN3_h_node* other = d->second();
    KLN3_h_node* chosen = first && first->gnode() == g ? first : (other && other->gnode() == g ? other : nullptr);
    set_tag(implementation_of(system).globals, chosen, value);
    if (call.journalling())
        call.record() << jptr(dimension) << jptr(node) << value << jendl;
}

void KLN3_set_g_creation_number(KLN3_dimension_system* system, g_node* node, int number)
{
    if (!backdoor_on(system))
        return;
    backdoor_record call(system, "KLN3_set_g_creation_number");
    if (call.journalling())
        call.record() << jptr(node) << number << jendl;
    if (KLN3_g_node* g = geometry_node_of(node))
        g->set_creation_number(number);
    if (call.journalling())
        call.record() << jptr(node) << number << jendl;
}

void KLN3_change_constraint_pointer(KLN3_dimension_system* system, v_node* node, void* application)
{
    if (!backdoor_on(system))
        return;
    backdoor_record call(system, "KLN3_change_constraint_pointer");
    if (call.journalling())
        call.record() << jptr(node) << jptr(application) << jendl;
    // The handle stands for the host's variable node; its new host object
    // goes through the graph, like any change of host pointer.
    if (KLN3_variable_g_node* v = KLN3_node_of(node))
        KLN3_api_of(system)->change_app_pointer(v, application, nullptr);
    if (call.journalling())
        call.record() << jptr(node) << jptr(application) << jendl;
}

// Wobbling is a pass of the solve driver: the solver made for the system's
// one partition runs it, and is released when the call ends.
void KLN3_wobble_model(KLN3_dimension_system* system, const char* text)
{
    if (!backdoor_on(system))
        return;
    journal_backdoor_function(system);
    KLN3_idimension_system* s = internal_system_of(system);
    KLN3_i_solver_factory* factory = s ? s->solver_factory() : nullptr;
    KLN3_i_partition* partition = KLN3_idimension_system::unique_partition_of(system);
    if (!factory || !partition)
        return;
    KLN3_solver_ptr solver = factory->make_solver(implementation_of(system).globals, partition);
    if (solver)
        solver->wobble_model(text);
}

void KLN3_journal_comment(KLN3_dimension_system* system, const char* text)
{
    write_raw_comment(system, text);
}

void KLN3_journal_command_comment(KLN3_dimension_system* system, int command, const char* text)
{
    if (command == -1)
        write_raw_comment(system, "Accept");
    else if (command == -2)
        write_raw_comment(system, "Break");
    else if (command >= 0)
        write_raw_comment(system, text);
}

void KLN3_set_graph_pictures_level(int level)
{
    graph_pictures_level = level;
}

void KLN3_set_within_analyse(int value)
{
    within_analyse = value;
}

void KLN3_set_solving_for_ylt_classic(int value)
{
    solving_for_ylt_classic = value;
}

void KLN3_set_enable_motor_reference_sets(int value)
{
    enable_motor_reference_sets = value;
}

int KLN3_graph_pictures_level()
{
    return graph_pictures_level;
}

int KLN3_within_analyse()
{
    return within_analyse;
}

int KLN3_solving_for_ylt_classic_setting()
{
    return solving_for_ylt_classic;
}

int KLN3_enable_motor_reference_sets()
{
    return enable_motor_reference_sets;
}
