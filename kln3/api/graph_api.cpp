#include "kln3/api/graph_api.h"

#include "kln3/api/rnv_callbacks.h"
#include "kln3/api/ylt_callbacks.h"
#include "kln3/base/globals.h"
#include "kln3/base/idimension_system.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/graph/evaluate_strategy_factory.h"
#include "kln3/graph/i_partition.h"

KLN3_graph_api::KLN3_graph_api(KLN3_kln3_globals& globals, KLN3_i_entire_graph* graph)
    : graph_(graph), globals_(&globals), strategy_factory_(new KLN3_evaluate_strategy_factory(graph, globals))
{
}

KLN3_graph_api::~KLN3_graph_api()
{
    delete strategy_factory_;
}

KLN3_idimension_system* KLN3_graph_api::idim_sys() const
{
    return globals_->idimension_system();
}

KLN3_ylt_callbacks& KLN3_graph_api::ylt_callbacks() const
{
    return globals_->ylt_callbacks();
}

KLN3_rnv_callbacks& KLN3_graph_api::rnv_callbacks() const
{
    return globals_->rnv_callbacks();
}

KLN3_i_solver_factory* KLN3_graph_api::get_solver_factory() const
{
    KLN3_idimension_system* s = idim_sys();
    return s ? s->solver_factory() : nullptr;
}

KLN3_i_partition* KLN3_graph_api::unique_partition() const
{
    return graph_->unique_partition();
}

Orvane::kln3::utility::v1::managed_ptr<KLN3_active_partition_holder> KLN3_graph_api::collapse_partitions() const
{
    return graph_->collapse_partitions();
}

KLN3_base_frustum* KLN3_graph_api::system_frustum() const
{
    KLN3_g3_unshared_globals* g3 = globals_->g3_unshared();
    return g3 ? g3->frustum : nullptr;
}
