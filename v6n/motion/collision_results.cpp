#include "v6n/motion/collision_results.h"

#include <cstdint>

#include "v6n/core/core_memory.h"
#include "v6n/model/flag.h"
#include "v6n/model/instance_set.h"

namespace {

// Entry i counted from the bottom of the stack (the first pushed).
template <class T>
T* pushed_entry(const VZ_typed_stack<T>& stack, int i)
{
    T* entry = nullptr;
    stack.examine(&entry, stack.size() - 1 - i);
    return entry;
}

}  // namespace

V6N_RNV_collision_results::V6N_RNV_collision_results(int count, const V6N_primitive_stack& primitives,
                                                     const V6N_instance_set_stack& sets,
                                                     const V6N_vec_and_parameters_stack& positions)
{
    int n = count;
    if (n > primitives.size())
        n = primitives.size();
    if (n > sets.size())
        n = sets.size();
    if (n > positions.size())
        n = positions.size();
    make_items(n < 0 ? 0 : n, nullptr);
    for (int i = 0; i < count_; ++i) {
        const VZ_vec_and_parameters* position = pushed_entry(positions, i);
        items_[i] = V6N_RNV_collision_item(pushed_entry(primitives, i), pushed_entry(sets, i),
                                           position ? *position : VZ_vec_and_parameters());
    }
}

V6N_RNV_collision_results::V6N_RNV_collision_results(const V6N_RNV_collision_results& other)
{
    make_items(other.count_, other.items_);
}

V6N_RNV_collision_results& V6N_RNV_collision_results::operator=(const V6N_RNV_collision_results& other)
{
    if (this == &other)
        return *this;
    V6N_core_delete_array(items_);
    items_ = nullptr;
    count_ = 0;
    make_items(other.count_, other.items_);
    return *this;
}

V6N_RNV_collision_results::~V6N_RNV_collision_results()
{
    V6N_core_delete_array(items_);
}

void V6N_RNV_collision_results::make_items(int n, const V6N_RNV_collision_item* source)
{
    items_ = n > 0 ? V6N_core_new_array<V6N_RNV_collision_item>(static_cast<std::uint64_t>(n)) : nullptr;
    count_ = items_ ? n : 0;
    if (source)
        for (int i = 0; i < count_; ++i)
            items_[i] = source[i];
}

int V6N_RNV_collision_results::n_colliding_sets(VZ_world* world) const
{
    V6N_flag mark(world);
    int sets = 0;
    for (int i = 0; i < count_; ++i) {
        V6N_instance_set* s = items_[i].instance_set;
        if (s && !s->flag(mark)) {
            s->set_flag(mark);
            ++sets;
        }
    }
    for (int i = 0; i < count_; ++i)
        if (items_[i].instance_set)
            items_[i].instance_set->reset_flag(mark);
    return sets;
}
