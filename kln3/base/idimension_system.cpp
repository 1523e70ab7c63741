#include "kln3/base/idimension_system.h"

#include "kln3/analysis/undoable_transform.h"
#include "kln3/analysis/foa_processor.h"
#include "kln3/base/abort_controller_factory.h"
#include "kln3/api/base_frustum.h"
#include "kln3/base/globals.h"
#include "kln3/base/i_graph.h"
#include "kln3/base/solver_stage.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/graph/abort_controller.h"
#include "kln3/graph/checksum_data.h"
#include "kln3/graph/event_timer.h"
#include "kln3/nodes/g_node.h"
#include "kln3/solve/set_g_node.h"
#include "kln3/solve/solver_factory.h"

#include <cstdio>
#include <cstring>

KLN3_idimension_system::KLN3_idimension_system(KLN3_kln3_globals& globals, KLN3_i_entire_graph* graph,
                                               double linear_resolution, double model_size, void* product)
    : entire_graph_(graph), jou_interface_(&globals, graph), transmit_(this, graph), globals_(&globals),
      product_pointer_(product), event_timer_(new KLN3_event_timer)
{
    KLN3_g3_unshared_globals* g3 = globals.g3_unshared();
    abort_controller_factory_ = new KLN3_abort_controller_factory(
        g3 ? &g3->frustum : nullptr, g3 ? &g3->application : nullptr, current_solver_stage_, this, event_timer_);
    if (KLN3_idimsys_g3_unshared_globals* i = globals.idimsys_g3_unshared())
        i->set_active_g3_graph(graph);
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

KLN3_i_abort_frustum* KLN3_idimension_system::ylt_kln_abort_frustum()
{
    return ylt_frustum_;
}

const KLN3_resolutions* KLN3_idimension_system::resolutions() const
{
    return globals_->resolutions();
}

KLN3_i_idimsys_abort_controller* KLN3_idimension_system::abort_controller()
{
    if (!abort_controller_)
        abort_controller_ = abort_controller_factory_->create_idimsys_abort_controller();
    return abort_controller_;
}

void KLN3_idimension_system::set_entry_function(const char* name)
{
    std::snprintf(entry_function_, sizeof entry_function_, "%s", name ? name : "");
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
            if (partition_tests && (node->created_in_partitioning() ||
                                    (node->partition() != 0 && partition != 0 && node->partition() != partition)))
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

void KLN3_idimension_system::calculate_checksum(const char* label, bool print)
{
    (void)print;  // this system does not print its signature lines
    if (!entire_graph_)
        return;
    KLN3_checksum_data* data = entire_graph_->checksum();
    char text[256] = {};
    if (data)
        data->write_text(text, sizeof text);
    delete data;
    if (char* line = entire_graph_->checksum_string())
        std::snprintf(line, KLN3_checksum_text_size, "%s KLN_CHECKSUM: %s", label ? label : "", text);
}

KLN3_active_partition_holder::~KLN3_active_partition_holder()
{
    if (!release_ || !system_)
        return;
    // The entire graph is active again; it keeps the system's initialised
    // mark only when it is initialised itself.
    const bool was_initialised = system_->initialised_mark();
    system_->set_active_partition_pointer(nullptr);
    KLN3_i_entire_graph* graph = system_->entire_graph();
    if (KLN3_idimsys_g3_unshared_globals* i = system_->globals().idimsys_g3_unshared())
        i->set_active_g3_graph(graph);
    if (was_initialised && !(graph && graph->initialised()))
        system_->unmark_as_initialised();
}
