#ifndef V6N_MOTION_RNV_DATA_H
#define V6N_MOTION_RNV_DATA_H

// The records that the assembly-motion side (V6N_RNV_data) and the
// assembly-constraint side (V6N_YLT_data) attach to model primitives. Both
// families point back to their primitive; the primitive owns its record and
// frees it through release(), which destroys it and returns it to the core
// memory. Slots 2 to 7 answer the record as one of its kinds (geometry,
// vertex, edge, face, set, instance set), or null when it is not of that
// kind. What the records hold beyond their tables and lists belongs to the
// assembly libraries; this is the part the model creates and destroys.

#include "v6n/core/keyed_table.h"
#include "v6n/core/list.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n_export.h"

class V6N_primitive;
class V6N_edge;
class V6N_vertex;
class V6N_face;

// A circular list of edges; its destructor empties it.
class V6N_API V6N_edge_list : public VZ_list {
public:
    V6N_edge_list() = default;
    ~V6N_edge_list() override;
    V6N_edge_list(const V6N_edge_list&) = delete;
    V6N_edge_list& operator=(const V6N_edge_list&) = delete;

    // Appends an edge (a node in core memory).
    void add(V6N_edge* edge);
    bool contains(const V6N_edge* edge) const;
    // Removes every node.
    void clear();
};

class V6N_API V6N_edge_list_node : public VZ_listnode {
public:
    V6N_edge_list_node(VZ_list* list, V6N_edge* e) : VZ_listnode(list, list->head), edge(e) {}
    V6N_edge* edge;
};

#define V6N_DECLARE_DATA_FAMILY(PREFIX)                                                           \
    class PREFIX##_geometry_data;                                                                 \
    class PREFIX##_vertex_data;                                                                   \
    class PREFIX##_edge_data;                                                                     \
    class PREFIX##_face_data;                                                                     \
    class PREFIX##_set_data;                                                                      \
    class PREFIX##_instance_set_data;                                                             \
    class V6N_API PREFIX##_data {                                                                 \
    public:                                                                                       \
        explicit PREFIX##_data(V6N_primitive* primitive) : primitive_(primitive) {}              \
        virtual ~PREFIX##_data();                                                                 \
        /* Destroys the record and returns it to the core memory. */                              \
        virtual void release();                                                                   \
        virtual PREFIX##_geometry_data* geometry_data() { return nullptr; }                      \
        virtual PREFIX##_vertex_data* vertex_data() { return nullptr; }                          \
        virtual PREFIX##_edge_data* edge_data() { return nullptr; }                              \
        virtual PREFIX##_face_data* face_data() { return nullptr; }                              \
        virtual PREFIX##_set_data* set_data() { return nullptr; }                                \
        virtual PREFIX##_instance_set_data* instance_set_data() { return nullptr; }              \
        PREFIX##_data(const PREFIX##_data&) = delete;                                             \
        PREFIX##_data& operator=(const PREFIX##_data&) = delete;                                  \
        V6N_primitive* primitive() const { return primitive_; }                                   \
                                                                                                  \
    private:                                                                                      \
        V6N_primitive* primitive_;                                                                \
    };

V6N_DECLARE_DATA_FAMILY(V6N_RNV)
V6N_DECLARE_DATA_FAMILY(V6N_YLT)
#undef V6N_DECLARE_DATA_FAMILY

// The motion side: one geometry table per record.
class V6N_API V6N_RNV_geometry_data : public V6N_RNV_data {
public:
    explicit V6N_RNV_geometry_data(V6N_primitive* p) : V6N_RNV_data(p) {}
    V6N_RNV_geometry_data* geometry_data() override { return this; }
    V6N_YLT_geometry_table geometries;
    // The record's flag word (bit 0 the first flag), copied onto a replica's
    // record with the loop data and the vertices.
    unsigned flags = 0;
};

class V6N_API V6N_RNV_vertex_data : public V6N_RNV_geometry_data {
public:
    explicit V6N_RNV_vertex_data(V6N_primitive* p) : V6N_RNV_geometry_data(p) {}
    V6N_RNV_vertex_data* vertex_data() override { return this; }
    V6N_edge_list edges;
    // The face whose apex the vertex is, null otherwise.
    V6N_face* face = nullptr;
};

// An edge's record holds the vertices of its ends; the ones the edge made
// for itself are owned and deleted with the record.
class V6N_API V6N_RNV_edge_data : public V6N_RNV_geometry_data {
public:
    explicit V6N_RNV_edge_data(V6N_primitive* p) : V6N_RNV_geometry_data(p) {}
    ~V6N_RNV_edge_data() override;
    V6N_RNV_edge_data* edge_data() override { return this; }

    V6N_primitive* start_vertex = nullptr;
    V6N_primitive* end_vertex = nullptr;
    bool owns_start_vertex = false;
    bool owns_end_vertex = false;
    // Forgets the vertices without deleting them.
    void clear_vertices();
};

class V6N_API V6N_RNV_face_data : public V6N_RNV_geometry_data {
public:
    explicit V6N_RNV_face_data(V6N_primitive* p) : V6N_RNV_geometry_data(p) {}
    V6N_RNV_face_data* face_data() override { return this; }
    V6N_edge_list edges;
};

class V6N_API V6N_RNV_instance_set_data : public V6N_RNV_geometry_data {
public:
    explicit V6N_RNV_instance_set_data(V6N_primitive* p) : V6N_RNV_geometry_data(p) {}
    V6N_RNV_instance_set_data* instance_set_data() override { return this; }
    VZ_transform3 transform;
};

class V6N_API V6N_RNV_set_data : public V6N_RNV_instance_set_data {
public:
    explicit V6N_RNV_set_data(V6N_primitive* p) : V6N_RNV_instance_set_data(p) {}
    V6N_RNV_set_data* set_data() override { return this; }
    // The motion side wants the set's vertices made.
    bool wants_vertices = false;
};

// The constraint side: two geometry tables per record.
class V6N_API V6N_YLT_geometry_data : public V6N_YLT_data {
public:
    explicit V6N_YLT_geometry_data(V6N_primitive* p) : V6N_YLT_data(p) {}
    V6N_YLT_geometry_data* geometry_data() override { return this; }
    V6N_YLT_geometry_table geometries;
    V6N_YLT_geometry_table second_geometries;
};

class V6N_API V6N_YLT_vertex_data : public V6N_YLT_geometry_data {
public:
    explicit V6N_YLT_vertex_data(V6N_primitive* p) : V6N_YLT_geometry_data(p) {}
    V6N_YLT_vertex_data* vertex_data() override { return this; }
    V6N_edge_list edges;
};

class V6N_API V6N_YLT_edge_data : public V6N_YLT_geometry_data {
public:
    explicit V6N_YLT_edge_data(V6N_primitive* p) : V6N_YLT_geometry_data(p) {}
    V6N_YLT_edge_data* edge_data() override { return this; }
};

class V6N_API V6N_YLT_face_data : public V6N_YLT_geometry_data {
public:
    explicit V6N_YLT_face_data(V6N_primitive* p) : V6N_YLT_geometry_data(p) {}
    V6N_YLT_face_data* face_data() override { return this; }
    V6N_edge_list edges;
};

class V6N_API V6N_YLT_instance_set_data : public V6N_YLT_geometry_data {
public:
    explicit V6N_YLT_instance_set_data(V6N_primitive* p) : V6N_YLT_geometry_data(p) {}
    V6N_YLT_instance_set_data* instance_set_data() override { return this; }
    VZ_transform3 transform;
};

class V6N_API V6N_YLT_set_data : public V6N_YLT_instance_set_data {
public:
    explicit V6N_YLT_set_data(V6N_primitive* p) : V6N_YLT_instance_set_data(p) {}
    V6N_YLT_set_data* set_data() override { return this; }
};

// The record of a primitive's kind (vertex, edge, face, set, instance set,
// asked in that order), from the core memory; null for other kinds.
V6N_API V6N_RNV_data* V6N_make_rnv_data(V6N_primitive* primitive);
V6N_API V6N_YLT_data* V6N_make_ylt_data(V6N_primitive* primitive);

#endif
