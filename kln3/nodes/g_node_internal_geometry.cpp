#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_geometry.h"
#include "kln3/nodes/g_node.h"

void KLN3_g_node::internal_geometry_deleter::operator()(KLN3_internal_geometry* g) const
{
    delete g;
}

void KLN3_g_node::adopt_internal_geometry()
{
    KLN3_internal_geometry* internal = geometry_ ? geometry_->internal() : nullptr;
    if (internal && owned_internal_.get() != internal)
        owned_internal_.reset(internal);
}
