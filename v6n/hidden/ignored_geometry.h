#ifndef V6N_HIDDEN_IGNORED_GEOMETRY_H
#define V6N_HIDDEN_IGNORED_GEOMETRY_H

// What the hidden-line computation of one instance set leaves out: faces
// of other instance sets and whole instance sets, as the host set them.

#include "v6n/model/typed_stacks.h"
#include "v6n_export.h"

class V6N_API V6N_ignored_geometry {
public:
    V6N_ignored_geometry() = default;
    V6N_ignored_geometry(const V6N_ignored_geometry&) = delete;
    V6N_ignored_geometry& operator=(const V6N_ignored_geometry&) = delete;

    // Replaces the ignored faces (each with the instance set it is seen in).
    void set_faces(int count, V6N_instance_set** instances, V6N_face** faces);
    // Replaces the ignored instance sets.
    void set_sets(int count, V6N_instance_set** instances);

    bool ignores_face(const V6N_face* face, const V6N_instance_set* instance) const;
    bool ignores_set(const V6N_instance_set* instance) const;
    int n_faces() const { return faces_.size(); }
    int n_sets() const { return sets_.size(); }
    bool empty() const { return faces_.empty() && sets_.empty(); }

    // Writes the record to the transmit file; there is nothing to write
    // while no transmit writer is attached to the world.
    void xmit() {}

private:
    V6N_face_stack faces_;
    V6N_instance_set_stack face_instances_;
    V6N_instance_set_stack sets_;
};

#endif
