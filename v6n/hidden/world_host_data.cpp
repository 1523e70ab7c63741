// Faces, edges and vertices from host data, and their moves into sets.

#include "v6n/geometry/world.h"
#include "v6n/model/set.h"

V6N_OUTCOME VZ_world::add_vertex(V6N_AG*, V6N_vertex** out)
{
    *out = nullptr;
    return V6N_OUTCOME_NOT_INSTALLED;
}

V6N_OUTCOME VZ_world::add_edge(V6N_AG*, V6N_edge** out, V6N_EDGE_TYPE, bool)
{
    *out = nullptr;
    return V6N_OUTCOME_NOT_INSTALLED;
}

V6N_OUTCOME VZ_world::add_face(V6N_AG*, V6N_face** out, V6N_FACE_TYPE)
{
    *out = nullptr;
    return V6N_OUTCOME_NOT_INSTALLED;
}

V6N_OUTCOME VZ_world::add_edge_to_face(V6N_edge*, V6N_face*, V6N_EDGE_FACE_SENSE, int, int)
{
    return V6N_OUTCOME_NOT_INSTALLED;
}

V6N_OUTCOME VZ_world::add_face_to_set(V6N_face*, V6N_set* set)
{
    if (set->is_group())
        return V6N_OUTCOME_UNEXPECTED_ENTITY;
    return V6N_OUTCOME_NOT_INSTALLED;
}

V6N_OUTCOME VZ_world::move_to_set(V6N_primitive* primitive, V6N_set* set)
{
    mark_results_changed();
    if (set)
        set->mark_imprint_changed();
    if (primitive->am_i_a(V6N_PRIMITIVE_TYPE_INSTANCE_SET)) {
        move_instance_to_group(static_cast<V6N_instance_set*>(primitive), set);
        return V6N_OUTCOME_OK;
    }
    if (!primitive->am_i_a(V6N_PRIMITIVE_TYPE_VERTEX) && !primitive->am_i_a(V6N_PRIMITIVE_TYPE_EDGE) &&
        !primitive->am_i_a(V6N_PRIMITIVE_TYPE_FACE))
        return V6N_OUTCOME_UNEXPECTED_ENTITY;
    if (!set)
        return V6N_OUTCOME_ERROR;
    return V6N_OUTCOME_NOT_INSTALLED;
}
