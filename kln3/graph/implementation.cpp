#include "kln3/graph/implementation.h"

#include "kln3/api/graph_api.h"
#include "kln3/graph/graph.h"

KLN3_implementation::KLN3_implementation()
    : globals(this), graph_(new KLN3_graph(globals)), graph_api_(new KLN3_graph_api(globals, graph_))
{
}

KLN3_implementation::~KLN3_implementation()
{
    delete_graph();
}

void KLN3_implementation::replace_graph_api(KLN3_graph_api* api)
{
    if (owns_graph_api_)
        delete graph_api_;
    owns_graph_api_ = false;
    graph_api_ = api;
}

void KLN3_implementation::delete_graph()
{
    if (owns_graph_api_)
        delete graph_api_;
    graph_api_ = nullptr;
    delete graph_;
    graph_ = nullptr;
}

KLN3_d_node_status KLN3_kln_globals::public_d_status(KLN3_d_node_status status) const
{
    const int version = settings().version_number();
    switch (status) {
    case KLN3_D_NOT_CONSISTENT_DIMENSIONS:
    case KLN3_D_NOT_CONSISTENT_OTHER:
    case KLN3_D_NOT_CONSISTENT_UNKNOWN:
        return version == 0 ? KLN3_D_NOT_CONSISTENT : status;
    case KLN3_D_BETWEEN_SET_MEMBERS:
    case KLN3_D_BETWEEN_FIXED:
    case KLN3_D_NOT_SOLVED:
        return version == 0 || version == 1 ? KLN3_D_NOT_CHANGED : status;
    default:
        return status;
    }
}
