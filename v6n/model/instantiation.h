#ifndef V6N_MODEL_INSTANTIATION_H
#define V6N_MODEL_INSTANTIATION_H

// Instantiation puts a copy of a reference set in an instance's placement
// for the duration of one piece of work and takes it back afterwards.
//
// V6N_instantiation_scope, the full form, borrows a copy (the reference set
// itself or a replica), moves it into the instance's placement, makes it the
// instance's defining set and, when asked, swaps the instance's cached
// hidden-line data in and out. Scopes nest: only the first opening and the
// last closing per instance do the work, under the instance's instantiation
// mutex.
//
// V6N_lightweight_instantiation moves a given set's geometry into an
// instance's placement and back, without borrowing a copy, swapping data or
// changing the defining set.

#include "v6n/geometry/transforms/transform3.h"
#include "v6n_export.h"

class V6N_instance_set;
class V6N_set;
class V6N_edge;

class V6N_API V6N_instantiation_scope {
public:
    V6N_instantiation_scope(V6N_instance_set* instance, bool restore_data);
    ~V6N_instantiation_scope();
    V6N_instantiation_scope(const V6N_instantiation_scope&) = delete;
    V6N_instantiation_scope& operator=(const V6N_instantiation_scope&) = delete;

    V6N_instance_set* instance() const { return instance_; }
    bool restore_data() const { return restore_data_; }

private:
    V6N_instance_set* instance_;
    bool restore_data_;
};

class V6N_API V6N_lightweight_instantiation {
public:
    // With a null set the instance's defining set is taken; nothing happens
    // for a null instance or one that is its own defining set.
    V6N_lightweight_instantiation(V6N_instance_set* instance, V6N_set* set);
    ~V6N_lightweight_instantiation() { unset(); }
    V6N_lightweight_instantiation(const V6N_lightweight_instantiation&) = default;
    V6N_lightweight_instantiation& operator=(const V6N_lightweight_instantiation&) = default;

    V6N_set* set() const { return set_; }
    V6N_instance_set* instance() const { return instance_; }
    bool is_set() const { return is_set_; }

private:
    // Moves the set into the instance's placement, unless the instance is
    // already placed by a scope or another lightweight instantiation.
    void place();
    // Puts the saved transforms back.
    void unset();

    V6N_set* set_;
    V6N_instance_set* instance_;
    VZ_transform3 saved_my_;
    VZ_transform3 saved_frustum_;
    bool is_set_;
};

// A lightweight instantiation of the set that carries a silhouette's face,
// for the instance the silhouette was found for; null when the edge is no
// such silhouette or its face belongs to an ordinary set. The caller
// deletes it (V6N_core_delete).
V6N_API void V6N_new_silhouette_instantiation(V6N_edge* edge, V6N_lightweight_instantiation** out);

#endif
