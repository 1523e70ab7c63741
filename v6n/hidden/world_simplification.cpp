// Simplifying model primitives again when the simplification modes changed:
// a generic edge or face that the current mode allows to simplify is
// replaced by its analytic twin, and a simplified one whose mode is now off
// by a generic twin built from its simplification record. The twin takes
// over the primitive's arcs, set, list places and host handle, so that the
// host sees no change; the old primitive is deleted.

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/gencurve.h"
#include "v6n/geometry/freeform/freeform_surface.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/world.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/generic_face.h"
#include "v6n/model/host_simplification.h"
#include "v6n/model/sarc.h"
#include "v6n/model/set.h"

namespace {

bool curves_on(const VZ_world* world)
{
    const int mode = world->curve_simplification();
    return mode == V6N_CURVE_SIMPLIFICATION_LINEARLY_SCALED || mode == V6N_CURVE_SIMPLIFICATION_ALL;
}

// The host handles: the twin answers to the old primitive's handle.
void swap_handles(V6N_primitive* old, V6N_primitive* twin)
{
    V6N_node_int* a = old->get_v6n_node_int();
    V6N_node_int* b = twin->get_v6n_node_int();
    old->set_v6n_node_int(b);
    twin->set_v6n_node_int(a);
    if (a)
        a->primitive = twin;
    if (b)
        b->primitive = old;
}

template <class Stack, class T>
void replace_in(Stack* stack, T* old, T* twin)
{
    for (int i = 0; i < stack->size(); ++i) {
        T* entry = nullptr;
        stack->examine(&entry, i);
        if (entry == old) {
            stack->replace(twin, i);
            return;
        }
    }
}

void replace_in_all(VZ_world* world, V6N_primitive* old, V6N_primitive* twin)
{
    replace_in(world->get_all(), old, twin);
}

// The generic twin of a simplified edge: a host curve over the recorded
// parameter range, its ends at the edge's end points.
V6N_edge* generic_edge_twin(VZ_world* world, V6N_edge* edge, const _V6N_edge_simplification_data& record)
{
    if (record.original_type != VZ_GEOMETRY_GENCURVE)
        return nullptr;
    VZ_gencurve* curve = V6N_core_new<VZ_gencurve>(world, record.start_parameter, record.end_parameter);
    if (!curve)
        return nullptr;
    VZ_cvec a(curve, edge->local_start_cvec().pvec());
    a.t(record.start_parameter);
    VZ_cvec b(curve, edge->local_end_cvec().pvec());
    b.t(record.end_parameter);
    V6N_generic_edge* twin = V6N_core_new<V6N_generic_edge>(edge->get_ap(), edge->get_tag(), curve, &a, &b, world,
                                                            nullptr);
    if (!twin) {
        V6N_core_delete(curve);
        return nullptr;
    }
    twin->copy_tolerant_vertex_data(*edge);
    return twin;
}

// Moves the edge's arcs, set and list places to the twin.
void replace_edge(VZ_world* world, V6N_edge* old, V6N_edge* twin)
{
    V6N_set* set = old->set();
    V6N_sarc* first = old->first_sarc();
    const bool analytic = twin->is_hierarchically_analytic();
    twin->get_edge_data_from(old);
    twin->set_set_without_transform(set);
    if (first) {
        V6N_sarc* s = first;
        do {
            s->set_edge(twin);
            if (!analytic && s->face()) {
                s->face()->set_hierarchically_analytic(false);
                if (s->face()->set())
                    s->face()->set()->set_hierarchically_analytic(false);
            }
            s = s->next_at_edge();
        } while (s && s != first);
    } else if (set) {
        replace_in(set->get_edges(), old, twin);
        if (!analytic)
            set->set_hierarchically_analytic(false);
    }
    old->remove_sarcs();
    replace_in(world->get_all_edges(), old, twin);
    replace_in_all(world, old, twin);
    twin->repair_vertex_references(old);
    twin->repair_loop_references(old);
    swap_handles(old, twin);
    if (set && first) {
        const bool was_generic = !old->is_hierarchically_analytic();
        if (analytic && was_generic)
            set->remove_generic_fin_edge();
        else if (!analytic && !was_generic)
            set->add_generic_fin_edge();
    }
}

}  // namespace

bool VZ_world::simplify_edge(V6N_edge** edge)
{
    V6N_edge* old = edge ? *edge : nullptr;
    if (!old)
        return false;
    V6N_edge* result = old;
    bool replaced = false;
    _V6N_edge_simplification_data record{};
    if (old->get_simplification_data(record)) {
        result = generic_edge_twin(this, old, record);
        if (!result)
            return false;
        replaced = true;
    }
    VZ_geometry* g = result->geometry();
    if (!g || g->analytic()) {
        if (replaced)
            V6N_core_delete(result);
        return false;
    }
    if (curves_on(this) && g->identify() == VZ_GEOMETRY_GENCURVE) {
        VZ_cvec start = result->local_start_cvec();
        VZ_cvec end = result->local_end_cvec();
        V6N_edge* simplified = result;
        bool fit = false;
        if (V6N_simplify_generic_edge(&simplified, this, &start, &end, &fit, replaced)) {
            simplified->set_simplification_data(VZ_GEOMETRY_GENCURVE, start.t(), end.t(), fit);
            result = simplified;
        }
    }
    if (result == old)
        return false;
    replace_edge(this, old, result);
    V6N_core_delete(old);
    *edge = result;
    return true;
}

bool VZ_world::simplify_face(V6N_face** face)
{
    V6N_face* old = face ? *face : nullptr;
    if (!old)
        return false;
    V6N_face* result = old;
    bool replaced = false;
    _V6N_face_simplification_data record{};
    if (old->get_simplification_data(record)) {
        if (record.original_type != VZ_GEOMETRY_GENSURFACE)
            return false;
        VZ_gensurface* surface = V6N_core_new<VZ_gensurface>(old->get_ap(), this);
        if (!surface)
            return false;
        result = V6N_core_new<V6N_generic_face>(old->get_ap(), old->get_tag(), surface, this, nullptr);
        if (!result) {
            V6N_core_delete(surface);
            return false;
        }
        replaced = true;
        result->get_sense_data_from(old);
    }
    VZ_surface* s = result->surface();
    if (!s || s->analytic()) {
        if (replaced)
            V6N_core_delete(result);
        return false;
    }
    if (surface_simplification() == V6N_SURFACE_SIMPLIFICATION_ON && s->identify() == VZ_GEOMETRY_GENSURFACE) {
        V6N_face* simplified = result;
        bool same = true;
        if (V6N_simplify_generic_face(&simplified, this, &same, replaced)) {
            simplified->set_simplification_data(VZ_GEOMETRY_GENSURFACE, same);
            simplified->get_sense_data_from(old);
            result = simplified;
        }
    }
    if (result == old)
        return false;
    // The arcs move to the twin; a fin's sense turns over when the two
    // surfaces run opposite ways.
    const bool flip = old->get_simp_reversed() != result->get_simp_reversed();
    V6N_fin* fin = nullptr;
    V6N_fin_stack moved;
    while (old->get_fins()->pop(&fin))
        moved.push(fin);
    while (moved.pop(&fin)) {
        fin->erase_split_data_of_instances();
        fin->set_face(result);
        if (flip)
            fin->set_sense(-fin->raw_sense());
        fin->remove_clips();
        result->add_fin(fin);
    }
    V6N_prop* prop = nullptr;
    V6N_prop_stack props;
    while (old->get_props()->pop(&prop))
        props.push(prop);
    while (props.pop(&prop)) {
        prop->set_face(result);
        result->add_prop(prop);
    }
    old->clear_vbs(true);
    V6N_set* set = old->set();
    result->set_set_without_transform(set);
    if (set) {
        replace_in(set->get_faces(), old, result);
        const bool analytic = result->surface() && result->surface()->analytic();
        if (analytic && replaced == false)
            set->remove_generic_face();
        else if (!analytic)
            set->add_generic_face();
        if (!VZ_transform3::is_identity(set->my_transform()) && result->surface()) {
            VZ_transform3 inverse(VZ_transform3::uninitialise);
            inverse.set_inverse(set->my_transform());
            result->surface()->transform(&inverse);
        }
    }
    replace_in(get_all_faces(), old, result);
    replace_in_all(this, old, result);
    swap_handles(old, result);
    if (set && !result->is_hierarchically_analytic())
        set->set_hierarchically_analytic(false);
    V6N_core_delete(old);
    *face = result;
    return true;
}
