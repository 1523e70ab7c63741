// The topology queries of sets that reach into their faces and edges.

#include "v6n/core/core_memory.h"
#include "v6n/core/keyed_table.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/world.h"
#include "v6n/model/set.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/topology_bridge.h"

namespace {

// Visits the entries of a typed stack from the first pushed to the last.
template <class Stack, class Visit>
void oldest_first(Stack& stack, Visit visit)
{
    for (int i = stack.size() - 1; i >= 0; --i) {
        void* entry = nullptr;
        stack.implementation().examine(&entry, i);
        visit(entry);
    }
}

template <class Stack>
int append(Stack& from, V6N_edge_stack* out)
{
    if (out)
        oldest_first(from, [&](void* e) { out->push(static_cast<V6N_edge*>(e)); });
    return from.size();
}

} // namespace

void V6N_set::fill_cached_fin_edges()
{
    if (!cached_fin_edges_.empty())
        return;
    oldest_first(faces_, [&](void* f) {
        V6N_face_sarc_edges(static_cast<V6N_face*>(f), &cached_fin_edges_, true, false, true);
    });
}

int V6N_set::get_edges(V6N_edge_stack* out, bool fin_edges, bool prop_edges, bool silhouette_edges, bool free_edges,
                       bool all_prop_edges, V6N_instance_set* instance)
{
    const int n = cached_fin_edges_.size();
    VZ_world* world = get_world();
    const bool remove_interpenetrations =
        instance && prop_edges && world && !world->get_interpenetration_edges()->empty();
    const bool restore_interpenetrations = instance && prop_edges && instance->contains_interpenetrations();
    const bool use_stored = instance && (silhouette_edges || restore_interpenetrations);
    V6N_edge_stack props, silhouettes;
    if ((fin_edges && n == 0) || prop_edges || silhouette_edges) {
        oldest_first(faces_, [&](void* entry) {
            V6N_face* face = static_cast<V6N_face*>(entry);
            if (remove_interpenetrations)
                V6N_face_remove_interpenetrations(face);
            if (use_stored) {
                V6N_face_retrieve_stored_vz_data(face, instance);
                if (restore_interpenetrations)
                    V6N_face_restore_interpenetrations(face, instance);
            }
            if (fin_edges && n == 0)
                V6N_face_sarc_edges(face, &cached_fin_edges_, true, false, true);
            if (prop_edges) {
                V6N_edge_stack face_props;
                V6N_face_sarc_edges(face, &face_props, false, true, true);
                oldest_first(face_props, [&](void* e) {
                    V6N_edge* edge = static_cast<V6N_edge*>(e);
                    if (all_prop_edges || static_cast<V6N_primitive*>(edge)->owning_set())
                        props.push(edge);
                });
            }
            if (silhouette_edges)
                V6N_face_silhouette_edges(face, &silhouettes);
        });
    }
    int count = 0;
    if (free_edges)
        count += append(free_edges_, out);
    count += append(silhouettes, out);
    count += append(props, out);
    if (fin_edges)
        count += append(cached_fin_edges_, out);
    return count;
}

int V6N_set::get_lone_fins(V6N_edge_stack* out)
{
    fill_cached_fin_edges();
    int count = 0;
    oldest_first(cached_fin_edges_, [&](void* e) {
        V6N_edge* edge = static_cast<V6N_edge*>(e);
        if (!V6N_edge_is_lone_fin(edge))
            return;
        ++count;
        if (out)
            out->push(edge);
    });
    return count;
}

bool V6N_set::light_analytics_only()
{
    if (faces_.empty())
        return false;
    for (int i = 0; i < faces_.size(); ++i) {
        V6N_face* f = nullptr;
        faces_.examine(&f, i);
        if (!V6N_face_light_analytics_only(f))
            return false;
    }
    return true;
}

bool V6N_set::is_solid()
{
    V6N_lock_guard guard(&solid_mutex_);
    if (solid_state_ == V6N_SET_ANSWER_UNKNOWN) {
        solid_state_ = V6N_SET_ANSWER_YES;
        for (int i = faces_.size() - 1; i >= 0; --i) {
            V6N_face* f = nullptr;
            faces_.examine(&f, i);
            if (V6N_face_sense_unknown(f)) {
                solid_state_ = V6N_SET_ANSWER_NO;
                break;
            }
        }
        if (solid_state_ == V6N_SET_ANSWER_YES && !free_edges_.empty())
            solid_state_ = V6N_SET_ANSWER_NO;
    }
    return solid_state_ == V6N_SET_ANSWER_YES;
}

bool V6N_set::ray_intersection(const VZ_ray3& ray, bool& hit, V6N_face_stack* hit_faces, VZ_stack* parameters,
                               double* start, V6N_face_stack* crossed_faces)
{
    hit = false;
    double a = start ? *start : 0.0;
    bool all_answered = true;
    VZ_res_calculation calc(get_res());
    oldest_first(faces_, [&](void* entry) {
        V6N_face* face = static_cast<V6N_face*>(entry);
        bool crossed = false;
        VZ_vec3 point;
        double u = 0.0, v = 0.0;
        if (!V6N_face_ray_through(face, ray, &crossed, &point, &u, &v)) {
            all_answered = false;
            return;
        }
        if (!crossed)
            return;
        if (crossed_faces)
            crossed_faces->push(face);
        const double t = (point - ray.point()).dot(ray.direction());
        const int hint = V6N_face_visibility_hint(face, instance_set() ? instance_set() : this);
        if (t > a && (hint == V6N_FACE_VISIBILITY_HINT_HIDDEN_INTERIOR || hint == V6N_FACE_VISIBILITY_HINT_HIDDEN)) {
            hit = true;
            if (hit_faces)
                hit_faces->push(face);
            if (parameters) {
                double* stored = V6N_core_new<double>(t);
                if (stored)
                    parameters->push(stored);
            }
        } else if (t > a) {
            a = t;
        }
    });
    if (start)
        *start = a;
    return all_answered;
}

void V6N_set::create_vertices()
{
    fill_cached_fin_edges();
    oldest_first(cached_fin_edges_, [](void* e) { static_cast<V6N_edge*>(e)->create_vertices(); });
    oldest_first(free_edges_, [](void* e) { static_cast<V6N_edge*>(e)->create_vertices(); });
}

void V6N_set_fill_pair_table(V6N_set* set, V6N_primitive_table* table)
{
    auto enter = [table](V6N_primitive* p) {
        V6N_primitive* original = p->original_primitive();
        if (!table->look(original, nullptr))
            table->insert(original, p);
    };
    oldest_first(*set->get_faces(), [&](void* entry) {
        V6N_face* face = static_cast<V6N_face*>(entry);
        enter(face);
        V6N_edge_stack edges;
        V6N_face_sarc_edges(face, &edges, true, true, false);
        oldest_first(edges, [&](void* e) { enter(static_cast<V6N_edge*>(e)); });
    });
    oldest_first(*set->get_edges(), [&](void* e) { enter(static_cast<V6N_edge*>(e)); });
}
