#ifndef V6N_MOTION_RNV_DATA_H
#define V6N_MOTION_RNV_DATA_H

// The records that the assembly-motion side (V6N_RNV_data) and the
// assembly-constraint side (V6N_YLT_data) attach to model primitives: for a
// vertex the list of edges that meet at it and the face it is an apex of;
// for an edge its start and end vertices; for a face its loop list; for
// sets and instance sets a placement. Both families point back to their
// primitive; the primitive owns its record, makes it on first use and frees
// it through release(), which destroys the record and returns its block to
// the engine allocator. Slots 2 to 7 answer the record as one of its kinds
// (geometry, vertex, edge, face, set, instance set), or null. What the
// records mean beyond this belongs to the assembly libraries.

#include "v6n/core/keyed_table.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n_export.h"

class V6N_primitive;
class V6N_edge;
class V6N_face;
class V6N_vertex;

// One node of an edge list: the edge it names and the next node.
struct V6N_edge_list_node {
    V6N_edge* edge;
    V6N_edge_list_node* next;
};

// A circular singly linked list of edges. A walk starts at the head and
// follows the next links until it reaches the head again or a null link.
// The destructor empties it.
class V6N_API V6N_edge_list {
public:
    V6N_edge_list() = default;
    ~V6N_edge_list() { clear(); }
    V6N_edge_list(const V6N_edge_list&) = delete;
    V6N_edge_list& operator=(const V6N_edge_list&) = delete;

    V6N_edge_list_node* head() const { return head_; }
    bool empty() const { return head_ == nullptr; }
    int count() const;
    // Appends a node for the edge at the end of the ring.
    void add(V6N_edge* edge);
    // True when a node names the edge.
    bool contains(const V6N_edge* edge) const;
    void clear();

private:
    V6N_edge_list_node* head_ = nullptr;
    V6N_edge_list_node* tail_ = nullptr;
};

// One entry of a face's loop list: the loop data naming one edge.
struct V6N_loop_entry {
    V6N_edge* edge;
    int loop;
    int position;
    V6N_loop_entry* next;
};

#define V6N_DECLARE_DATA_FAMILY(PREFIX)                                                    \
    class PREFIX##_geometry_data;                                                          \
    class PREFIX##_vertex_data;                                                            \
    class PREFIX##_edge_data;                                                              \
    class PREFIX##_face_data;                                                              \
    class PREFIX##_set_data;                                                               \
    class PREFIX##_instance_set_data;                                                      \
    class V6N_API PREFIX##_data {                                                          \
    public:                                                                                \
        explicit PREFIX##_data(V6N_primitive* primitive = nullptr) : primitive_(primitive) {} \
        virtual ~PREFIX##_data();                                                          \
        /* Destroys the record and returns its block to the core memory. */               \
        virtual void release();                                                            \
        virtual PREFIX##_geometry_data* geometry_data() { return nullptr; }               \
        virtual PREFIX##_vertex_data* vertex_data() { return nullptr; }                   \
        virtual PREFIX##_edge_data* edge_data() { return nullptr; }                       \
        virtual PREFIX##_face_data* face_data() { return nullptr; }                       \
        virtual PREFIX##_set_data* set_data() { return nullptr; }                         \
        virtual PREFIX##_instance_set_data* instance_set_data() { return nullptr; }       \
        PREFIX##_data(const PREFIX##_data&) = delete;                                      \
        PREFIX##_data& operator=(const PREFIX##_data&) = delete;                           \
        V6N_primitive* primitive() const { return primitive_; }                            \
        /* The record's flag word; bit 0 is the first flag. */                             \
        unsigned flags = 0;                                                                \
                                                                                           \
    private:                                                                               \
        V6N_primitive* primitive_;                                                         \
    };

V6N_DECLARE_DATA_FAMILY(V6N_RNV)
V6N_DECLARE_DATA_FAMILY(V6N_YLT)
#undef V6N_DECLARE_DATA_FAMILY

// The motion side: one geometry table per record.
class V6N_API V6N_RNV_geometry_data : public V6N_RNV_data {
public:
    explicit V6N_RNV_geometry_data(V6N_primitive* p = nullptr) : V6N_RNV_data(p) {}
    V6N_RNV_geometry_data* geometry_data() override { return this; }
    V6N_YLT_geometry_table geometries;
};

class V6N_API V6N_RNV_vertex_data : public V6N_RNV_geometry_data {
public:
    explicit V6N_RNV_vertex_data(V6N_primitive* p = nullptr) : V6N_RNV_geometry_data(p) {}
    V6N_RNV_vertex_data* vertex_data() override { return this; }

    V6N_edge_list* get_edge_list() { return &edges_; }
    V6N_face* get_face_data() const { return face_; }
    void set_face_data(V6N_face* face) { face_ = face; }

private:
    V6N_edge_list edges_;
    V6N_face* face_ = nullptr;
};

class V6N_API V6N_RNV_edge_data : public V6N_RNV_geometry_data {
public:
    explicit V6N_RNV_edge_data(V6N_primitive* p = nullptr) : V6N_RNV_geometry_data(p) {}
    V6N_RNV_edge_data* edge_data() override { return this; }

    V6N_vertex* start_vertex = nullptr;
    V6N_vertex* end_vertex = nullptr;
};

class V6N_API V6N_RNV_face_data : public V6N_RNV_geometry_data {
public:
    explicit V6N_RNV_face_data(V6N_primitive* p = nullptr) : V6N_RNV_geometry_data(p) {}
    ~V6N_RNV_face_data() override;
    V6N_RNV_face_data* face_data() override { return this; }

    // The first entry of the ring of loop entries, or null.
    V6N_loop_entry* get_loop_list() const { return loops_; }
    // Adds an entry made from the loop data at the end of the ring.
    void add_loop_entry(V6N_edge* edge, int loop, int position);
    V6N_edge_list* get_edge_list() { return &edges_; }

private:
    V6N_loop_entry* loops_ = nullptr;
    V6N_edge_list edges_;
};

class V6N_API V6N_RNV_instance_set_data : public V6N_RNV_geometry_data {
public:
    explicit V6N_RNV_instance_set_data(V6N_primitive* p = nullptr) : V6N_RNV_geometry_data(p) {}
    V6N_RNV_instance_set_data* instance_set_data() override { return this; }
    VZ_transform3 transform;
};

class V6N_API V6N_RNV_set_data : public V6N_RNV_instance_set_data {
public:
    explicit V6N_RNV_set_data(V6N_primitive* p = nullptr) : V6N_RNV_instance_set_data(p) {}
    V6N_RNV_set_data* set_data() override { return this; }
    // The motion side wants the set's vertices made.
    bool wants_vertices = false;
};

// The constraint side: two geometry tables per record.
class V6N_API V6N_YLT_geometry_data : public V6N_YLT_data {
public:
    explicit V6N_YLT_geometry_data(V6N_primitive* p = nullptr) : V6N_YLT_data(p) {}
    V6N_YLT_geometry_data* geometry_data() override { return this; }
    V6N_YLT_geometry_table geometries;
    V6N_YLT_geometry_table second_geometries;
};

class V6N_API V6N_YLT_vertex_data : public V6N_YLT_geometry_data {
public:
    explicit V6N_YLT_vertex_data(V6N_primitive* p = nullptr) : V6N_YLT_geometry_data(p) {}
    V6N_YLT_vertex_data* vertex_data() override { return this; }
    V6N_edge_list edges;
};

class V6N_API V6N_YLT_edge_data : public V6N_YLT_geometry_data {
public:
    explicit V6N_YLT_edge_data(V6N_primitive* p = nullptr) : V6N_YLT_geometry_data(p) {}
    V6N_YLT_edge_data* edge_data() override { return this; }
};

class V6N_API V6N_YLT_face_data : public V6N_YLT_geometry_data {
public:
    explicit V6N_YLT_face_data(V6N_primitive* p = nullptr) : V6N_YLT_geometry_data(p) {}
    V6N_YLT_face_data* face_data() override { return this; }
    V6N_edge_list edges;
};

class V6N_API V6N_YLT_instance_set_data : public V6N_YLT_geometry_data {
public:
    explicit V6N_YLT_instance_set_data(V6N_primitive* p = nullptr) : V6N_YLT_geometry_data(p) {}
    V6N_YLT_instance_set_data* instance_set_data() override { return this; }
    VZ_transform3 transform;
};

class V6N_API V6N_YLT_set_data : public V6N_YLT_instance_set_data {
public:
    explicit V6N_YLT_set_data(V6N_primitive* p = nullptr) : V6N_YLT_instance_set_data(p) {}
    V6N_YLT_set_data* set_data() override { return this; }
};

// The record of a primitive's kind (vertex, edge, face, set, instance set,
// asked in that order), from the core memory; null for other kinds.
V6N_API V6N_RNV_data* V6N_make_rnv_data(V6N_primitive* primitive);
V6N_API V6N_YLT_data* V6N_make_ylt_data(V6N_primitive* primitive);

#endif
