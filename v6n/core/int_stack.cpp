#include "v6n/core/int_stack.h"

#include "v6n/core/core_memory.h"

VZ_int_stack::VZ_int_stack() : current_(&first_), capacity_(min_size()), size_(0)
{
    first_.link = nullptr;
    first_.used = 0;
    first_.items = storage_;
}

// A heap chunk is two blocks: the chunk record from allocate and a counted
// array of ints from allocate_array.
VZ_int_stack_chunk* VZ_int_stack::new_chunk(int capacity)
{
    int* items = static_cast<int*>(V6N_core_allocate_counted_array(capacity, sizeof(int)));
    if (!items)
        return nullptr;
    auto* chunk = static_cast<VZ_int_stack_chunk*>(V6N_core_memory::singleton().allocate(sizeof(VZ_int_stack_chunk)));
    if (!chunk) {
        V6N_free_pod_array(items);
        return nullptr;
    }
    chunk->link = nullptr;
    chunk->used = 0;
    chunk->items = items;
    return chunk;
}

void VZ_int_stack::free_chunk(VZ_int_stack_chunk* chunk)
{
    V6N_free_pod_array(chunk->items);
    V6N_core_memory::singleton().deallocate(chunk);
}

void VZ_int_stack::push(int value)
{
    if (current_->used == capacity_) {
        const int grown = capacity_ * 2;
        VZ_int_stack_chunk* chunk = spare();
        first_.link = nullptr;
        if (!chunk)
            chunk = new_chunk(grown);
        if (!chunk)
            return;  // a host allocator gave nothing: the item is not added
        chunk->link = current_;
        chunk->used = 0;
        current_ = chunk;
        capacity_ = grown;
    }
    current_->items[current_->used] = value;
    ++current_->used;
    ++size_;
}

bool VZ_int_stack::pop(int* out)
{
    if (size_ == 0)
        return false;
    --size_;
    --current_->used;
    if (out)
        *out = current_->items[current_->used];
    if (current_->used == 0 && !is_first(current_)) {
        if (spare())
            free_chunk(spare());
        first_.link = current_;
        current_ = current_->link;
        capacity_ = current_->used;
    }
    return true;
}

bool VZ_int_stack::examine(int* out, int depth) const
{
    if (depth < 0 || depth >= size_)
        return false;
    const VZ_int_stack_chunk* chunk = current_;
    while (depth >= chunk->used) {
        depth -= chunk->used;
        chunk = chunk->link;
    }
    if (out)
        *out = chunk->items[chunk->used - 1 - depth];
    return true;
}

void VZ_int_stack::clear()
{
    if (spare()) {
        free_chunk(spare());
        first_.link = nullptr;
    }
    VZ_int_stack_chunk* chunk = current_;
    while (!is_first(chunk)) {
        VZ_int_stack_chunk* below = chunk->link;
        free_chunk(chunk);
        chunk = below;
    }
    current_ = &first_;
    first_.used = 0;
    capacity_ = min_size();
    size_ = 0;
}
