#ifndef V6N_MOTION_COLLISION_RESULTS_H
#define V6N_MOTION_COLLISION_RESULTS_H

// The primitives found colliding, as the engine hands them to the
// assembly-motion library: each with its instance set and the position of
// the collision.

#include "v6n/core/stack.h"
#include "v6n/geometry/points/vec_and_parameters.h"
#include "v6n/model/typed_stacks.h"
#include "v6n_export.h"

class V6N_instance_set;
class V6N_primitive;
class VZ_world;

class V6N_API V6N_RNV_collision_item {
public:
    V6N_RNV_collision_item() = default;
    V6N_RNV_collision_item(V6N_primitive* primitive, V6N_instance_set* set, const VZ_vec_and_parameters& position)
        : primitive(primitive), instance_set(set), position(position)
    {
    }

    V6N_primitive* primitive = nullptr;
    V6N_instance_set* instance_set = nullptr;
    VZ_vec_and_parameters position;
};

class V6N_RNV_collision_item_stack : public VZ_typed_stack<V6N_RNV_collision_item> {};
class V6N_vec_and_parameters_stack : public VZ_typed_stack<VZ_vec_and_parameters> {};

class V6N_API V6N_RNV_collision_results {
public:
    // count items from the entries of the three stacks, in the order they
    // were pushed. Fewer when a stack is shorter or memory runs out.
    V6N_RNV_collision_results(int count, const V6N_primitive_stack& primitives, const V6N_instance_set_stack& sets,
                              const V6N_vec_and_parameters_stack& positions);
    V6N_RNV_collision_results(const V6N_RNV_collision_results& other);
    V6N_RNV_collision_results& operator=(const V6N_RNV_collision_results& other);
    ~V6N_RNV_collision_results();

    int n_colliding() const { return count_; }
    // Item i (0 <= i < n_colliding(), not checked).
    V6N_RNV_collision_item* item(int i) const { return items_ + i; }
    // The number of distinct instance sets among the items; no mark stays
    // on them.
    int n_colliding_sets(VZ_world* world) const;

private:
    // A new array of n default items, copied from source when given.
    void make_items(int n, const V6N_RNV_collision_item* source);

    int count_ = 0;
    V6N_RNV_collision_item* items_ = nullptr;
};

#endif
