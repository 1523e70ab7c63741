#ifndef V6N_MODEL_SET_H
#define V6N_MODEL_SET_H

// A set: the engine's body, a collection of faces, free (wire) edges and
// vertices whose geometry the host supplies. It is also an instance set
// whose defining set is itself.

#include "v6n/core/mutex.h"
#include "v6n/model/instance_set.h"
#include "v6n/model/typed_stacks.h"
#include "v6n_export.h"

class V6N_facetted_face;

class V6N_API V6N_set : public V6N_instance_set {
public:
    V6N_set(V6N_AG* ap, int tag, VZ_world* world, V6N_primitive* original);

    ~V6N_set() override;
    V6N_primitive_type identify() const override;
    bool am_i_a(V6N_primitive_type type) const override;
    VZ_transform3* frustum_transform() const override;
    void create_vertices() override;
    V6N_instance_set* actual_set() override;

    V6N_face_stack* get_faces() { return &faces_; }
    V6N_edge_stack* get_edges() { return &free_edges_; }
    V6N_vertex_stack* get_vertices() { return &vertices_; }
    V6N_vertex_stack* get_external_vertices() { return &external_vertices_; }
    void add_vertex(V6N_vertex* v) { vertices_.push(v); }

    // The instance this set stands in for, or null.
    V6N_instance_set* instance_set() const { return instance_set_; }
    void set_instance_set(V6N_instance_set* instance) { instance_set_ = instance; }
    // Null for an ordinary set, the set itself for a reference set, the
    // reference set for a replica.
    V6N_set* copy_set() const { return copy_set_; }
    void set_copy_set(V6N_set* set) { copy_set_ = set; }
    // 0 ordinary, 1 reference set, 2 replica.
    int type() const;

    // The facetted face that stands for the whole set, and the closedness
    // the host reported for its facets.
    V6N_facetted_face* netface() const { return netface_; }
    void set_netface(V6N_facetted_face* face) { netface_ = face; }
    bool get_frep_closed() const { return frep_closed_; }
    void set_frep_closed(bool closed) { frep_closed_ = closed; }

    void lock_create_verts() { vertex_lock_.lock(); }
    void release_create_verts() { vertex_lock_.unlock(); }
    // Pops and deletes every external vertex.
    void delete_external_vertices();

private:
    V6N_face_stack faces_;
    V6N_edge_stack free_edges_;
    V6N_vertex_stack vertices_;
    V6N_vertex_stack external_vertices_;
    V6N_instance_set* instance_set_ = nullptr;
    V6N_set* copy_set_ = nullptr;
    V6N_facetted_face* netface_ = nullptr;
    bool frep_closed_ = false;
    V6N_mutex vertex_lock_;
};

#endif
