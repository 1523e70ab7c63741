#include "v6n/model/model_access.h"

#include "v6n/hidden/cvec.h"
#include "v6n/model/primitive.h"

// The model's primitives give their end points, placement, host object and
// box so far, but not yet their curve: where they do not, these are the
// answers of a geometry without a model object. The primitives replace
// them with their own members as they grow.

VZ_transform3* V6N_model_transform(V6N_edge* edge)
{
    return edge ? edge->my_transform() : nullptr;
}

VZ_transform3* V6N_model_transform(V6N_face* face)
{
    return face ? face->my_transform() : nullptr;
}

VZ_transform3* V6N_model_transform(V6N_vertex*)
{
    return nullptr;
}

V6N_AG* V6N_model_ap(V6N_edge* edge)
{
    return edge ? edge->get_ap() : nullptr;
}

V6N_AG* V6N_model_ap(V6N_face* face)
{
    return face ? face->get_ap() : nullptr;
}

V6N_AG* V6N_model_ap(V6N_vertex*)
{
    return nullptr;
}

VZ_box3* V6N_model_box(V6N_edge* edge)
{
    return edge ? edge->my_box() : nullptr;
}

VZ_box3* V6N_model_box(V6N_face* face)
{
    return face ? face->my_box() : nullptr;
}

VZ_box3* V6N_model_box(V6N_vertex*)
{
    return nullptr;
}

bool V6N_model_edge_has_curve(V6N_edge*, const VZ_curve*)
{
    return false;
}

VZ_cvec V6N_model_edge_start_cvec(V6N_edge* edge)
{
    return edge ? edge->start_cvec() : VZ_cvec();
}

VZ_cvec V6N_model_edge_end_cvec(V6N_edge* edge)
{
    return edge ? edge->end_cvec() : VZ_cvec();
}

double V6N_model_edge_start_t(V6N_edge* edge)
{
    if (!edge)
        return VZ_cvec::unset_t;
    VZ_cvec start = edge->start_cvec();
    start.prepare_t();
    return start.t();
}

double V6N_model_edge_end_t(V6N_edge* edge)
{
    if (!edge)
        return VZ_cvec::unset_t;
    VZ_cvec end = edge->end_cvec();
    end.prepare_t();
    return end.t();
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
