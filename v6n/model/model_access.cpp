#include "v6n/model/model_access.h"

#include "v6n/hidden/cvec.h"

// The model's vertices, edges and faces do not exist yet, so no geometry can
// be attached to one and every model object reached here is null: these
// answers are those of a geometry without a model object. The model's
// primitives replace them with their own members.

VZ_transform3* V6N_model_transform(V6N_edge*)
{
    return nullptr;
}

VZ_transform3* V6N_model_transform(V6N_face*)
{
    return nullptr;
}

VZ_transform3* V6N_model_transform(V6N_vertex*)
{
    return nullptr;
}

V6N_AG* V6N_model_ap(V6N_edge*)
{
    return nullptr;
}

V6N_AG* V6N_model_ap(V6N_face*)
{
    return nullptr;
}

V6N_AG* V6N_model_ap(V6N_vertex*)
{
    return nullptr;
}

VZ_box3* V6N_model_box(V6N_edge*)
{
    return nullptr;
}

VZ_box3* V6N_model_box(V6N_face*)
{
    return nullptr;
}

VZ_box3* V6N_model_box(V6N_vertex*)
{
    return nullptr;
}

bool V6N_model_edge_has_curve(V6N_edge*, const VZ_curve*)
{
    return false;
}

VZ_cvec V6N_model_edge_start_cvec(V6N_edge*)
{
    return VZ_cvec();
}

VZ_cvec V6N_model_edge_end_cvec(V6N_edge*)
{
    return VZ_cvec();
}

double V6N_model_edge_start_t(V6N_edge*)
{
    return VZ_cvec::unset_t;
}

double V6N_model_edge_end_t(V6N_edge*)
{
    return VZ_cvec::unset_t;
}

double V6N_model_edge_tolerance(V6N_edge*, VZ_cvec*, double fallback)
{
    return fallback;
}

void V6N_model_reparameterise_generic_edge_ends(V6N_edge*) {}

VZ_curve* V6N_model_primitive_curve(V6N_primitive*)
{
    return nullptr;
}

VZ_surface* V6N_model_primitive_surface(V6N_primitive*)
{
    return nullptr;
}
