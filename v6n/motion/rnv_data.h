#ifndef V6N_MOTION_RNV_DATA_H
#define V6N_MOTION_RNV_DATA_H

// The records that the assembly-motion side attaches to model primitives:
// for a vertex the list of edges that meet at it and the face it is an apex
// of; for an edge its start and end vertices; for a face its loop list.
// A primitive makes its record on first use (V6N_primitive::rnv_data) and
// releases it through release(), which destroys the record and returns its
// block to the engine allocator.

#include "v6n_export.h"

class V6N_edge;
class V6N_face;
class V6N_vertex;
class V6N_RNV_vertex_data;
class V6N_RNV_edge_data;
class V6N_RNV_face_data;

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

class V6N_API V6N_RNV_data {
public:
    V6N_RNV_data() = default;
    virtual ~V6N_RNV_data() {}
    V6N_RNV_data(const V6N_RNV_data&) = delete;
    V6N_RNV_data& operator=(const V6N_RNV_data&) = delete;

    // Destroys the record and returns its block to the engine allocator.
    virtual void release();
    virtual V6N_RNV_vertex_data* vertex_data() { return nullptr; }
    virtual V6N_RNV_edge_data* edge_data() { return nullptr; }
    virtual V6N_RNV_face_data* face_data() { return nullptr; }

    // The record's flag word; bit 0 is the first flag.
    unsigned flags = 0;
};

class V6N_API V6N_RNV_vertex_data : public V6N_RNV_data {
public:
    V6N_RNV_vertex_data* vertex_data() override { return this; }

    V6N_edge_list* get_edge_list() { return &edges_; }
    V6N_face* get_face_data() const { return face_; }
    void set_face_data(V6N_face* face) { face_ = face; }

private:
    V6N_edge_list edges_;
    V6N_face* face_ = nullptr;
};

class V6N_API V6N_RNV_edge_data : public V6N_RNV_data {
public:
    V6N_RNV_edge_data* edge_data() override { return this; }

    V6N_vertex* start_vertex = nullptr;
    V6N_vertex* end_vertex = nullptr;
};

// One entry of a face's loop list: the loop data naming one edge.
struct V6N_loop_entry {
    V6N_edge* edge;
    int loop;
    int position;
    V6N_loop_entry* next;
};

class V6N_API V6N_RNV_face_data : public V6N_RNV_data {
public:
    V6N_RNV_face_data() = default;
    ~V6N_RNV_face_data() override;
    V6N_RNV_face_data* face_data() override { return this; }

    // The first entry of the ring of loop entries, or null.
    V6N_loop_entry* get_loop_list() const { return loops_; }
    // Adds an entry made from the loop data at the end of the ring.
    void add_loop_entry(V6N_edge* edge, int loop, int position);

private:
    V6N_loop_entry* loops_ = nullptr;
};

#endif
