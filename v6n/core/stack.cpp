#include "v6n/core/stack.h"

#include "v6n/core/core_memory.h"

namespace {

// The deepest a stack of ints can go: capacities double from 16, so 32 heap
// chunks hold more entries than an int can count.
constexpr int max_heap_chunks = 32;

} // namespace

VZ_stack::VZ_stack() : current_(&first_.head), capacity_(first_capacity), size_(0), spare_(nullptr)
{
    first_.head.link = nullptr;
    first_.head.used = 0;
}

VZ_stack::VZ_stack(const VZ_stack& other) : VZ_stack()
{
    copy_from(other);
}

VZ_stack& VZ_stack::operator=(const VZ_stack& other)
{
    if (&other != this)
        copy_from(other);
    return *this;
}

// A heap chunk of capacity c is a counted array of 16 + 8c bytes, so its count
// word holds its byte length.
VZ_stack_chunk* VZ_stack::new_chunk(int capacity)
{
    const std::uint64_t bytes = sizeof(VZ_stack_chunk) + sizeof(void*) * static_cast<std::uint64_t>(capacity);
    auto* chunk = static_cast<VZ_stack_chunk*>(V6N_core_allocate_counted_array(bytes, 1));
    if (chunk) {
        chunk->link = nullptr;
        chunk->used = 0;
    }
    return chunk;
}

void VZ_stack::free_chunk(VZ_stack_chunk* chunk)
{
    V6N_free_pod_array(chunk);
}

int VZ_stack::capacity_of(const VZ_stack_chunk* chunk)
{
    return static_cast<int>((V6N_counted_array_count(chunk) - sizeof(VZ_stack_chunk)) / sizeof(void*));
}

void VZ_stack::push(void* entry)
{
    if (current_->used == capacity_) {
        const int grown = capacity_ * 2;
        VZ_stack_chunk* chunk = spare_;
        spare_ = nullptr;
        if (!chunk)
            chunk = new_chunk(grown);
        if (!chunk)
            return;  // a host allocator gave nothing: the entry is not added
        chunk->link = current_;
        chunk->used = 0;
        current_ = chunk;
        capacity_ = grown;
    }
    current_->entries()[current_->used] = entry;
    ++current_->used;
    ++size_;
}

void VZ_stack::retire_top()
{
    if (spare_)
        free_chunk(spare_);
    spare_ = current_;
    current_ = current_->link;
    capacity_ = current_->used;
}

bool VZ_stack::pop(void** out)
{
    if (size_ == 0)
        return false;
    --size_;
    --current_->used;
    if (out)
        *out = current_->entries()[current_->used];
    if (current_->used == 0 && !is_first(current_))
        retire_top();
    return true;
}

void VZ_stack::popn(int count)
{
    size_ -= count;
    while (count >= current_->used && !is_first(current_)) {
        count -= current_->used;
        current_->used = 0;
        retire_top();
    }
    current_->used -= count;
}

bool VZ_stack::examine(void** out, int depth) const
{
    if (depth < 0 || depth >= size_)
        return false;
    VZ_stack_chunk* chunk = current_;
    while (depth >= chunk->used) {
        depth -= chunk->used;
        chunk = chunk->link;
    }
    if (out)
        *out = chunk->entries()[chunk->used - 1 - depth];
    return true;
}

bool VZ_stack::replace(void* entry, int depth)
{
    if (depth < 0 || depth >= size_)
        return false;
    VZ_stack_chunk* chunk = current_;
    while (depth >= chunk->used) {
        depth -= chunk->used;
        chunk = chunk->link;
    }
    chunk->entries()[chunk->used - 1 - depth] = entry;
    return true;
}

bool VZ_stack::remove(void* entry)
{
    // Look for the topmost occurrence first, so that a stack without the
    // entry is left untouched.
    bool found = false;
    for (VZ_stack_chunk* chunk = current_; chunk && !found; chunk = chunk->link) {
        void** entries = chunk->entries();
        for (int i = chunk->used - 1; i >= 0; --i) {
            if (entries[i] == entry) {
                found = true;
                break;
            }
        }
        if (is_first(chunk))
            break;
    }
    if (!found)
        return false;

    // Shift every entry above it one place towards the bottom: walking from
    // the top down, each position takes the entry of the position above it
    // until the position that held `entry` has been overwritten. The top
    // position is left empty and goes as by pop.
    void* carried = nullptr;
    for (VZ_stack_chunk* chunk = current_;; chunk = chunk->link) {
        void** entries = chunk->entries();
        for (int i = chunk->used - 1; i >= 0; --i) {
            void* held = entries[i];
            entries[i] = carried;
            carried = held;
            if (held == entry) {
                pop(nullptr);
                return true;
            }
        }
    }
}

void VZ_stack::clear()
{
    if (spare_) {
        free_chunk(spare_);
        spare_ = nullptr;
    }
    VZ_stack_chunk* chunk = current_;
    while (!is_first(chunk)) {
        VZ_stack_chunk* below = chunk->link;
        free_chunk(chunk);
        chunk = below;
    }
    current_ = &first_.head;
    first_.head.used = 0;
    capacity_ = first_capacity;
    size_ = 0;
}

void VZ_stack::copy_from(const VZ_stack& other)
{
    // This stack's heap chunks, bottom-up, kept for reuse.
    VZ_stack_chunk* old[max_heap_chunks];
    int old_count = 0;
    for (VZ_stack_chunk* chunk = current_; !is_first(chunk); chunk = chunk->link)
        old[old_count++] = chunk;
    for (int i = 0; i < old_count / 2; ++i) {
        VZ_stack_chunk* t = old[i];
        old[i] = old[old_count - 1 - i];
        old[old_count - 1 - i] = t;
    }
    bool reused[max_heap_chunks] = {};

    capacity_ = other.capacity_;
    size_ = other.size_;
    first_.head.used = other.first_.head.used;
    for (int i = 0; i < other.first_.head.used; ++i)
        first_.entries[i] = other.first_.entries[i];
    if (spare_) {
        free_chunk(spare_);
        spare_ = nullptr;
    }
    current_ = &first_.head;

    // The other stack's heap chunks, bottom-up.
    const VZ_stack_chunk* theirs[max_heap_chunks];
    int their_count = 0;
    for (const VZ_stack_chunk* chunk = other.current_; !other.is_first(chunk); chunk = chunk->link)
        theirs[their_count++] = chunk;

    int largest_reused = 0;
    for (int k = their_count - 1; k >= 0; --k) {
        const VZ_stack_chunk* source = theirs[k];
        const int capacity = capacity_of(source);
        VZ_stack_chunk* target = nullptr;
        for (int i = 0; i < old_count; ++i) {
            if (!reused[i] && capacity_of(old[i]) == capacity) {
                target = old[i];
                reused[i] = true;
                if (capacity > largest_reused)
                    largest_reused = capacity;
                break;
            }
        }
        if (!target)
            target = new_chunk(capacity);
        if (!target)
            break;  // a host allocator gave nothing: the copy stops here
        VZ_stack_chunk* src = const_cast<VZ_stack_chunk*>(source);
        for (int i = 0; i < source->used; ++i)
            target->entries()[i] = src->entries()[i];
        target->used = source->used;
        target->link = current_;
        current_ = target;
    }

    // Of the old chunks left over (all above the largest reused one), the
    // one that would come next becomes the spare; the others are freed.
    for (int i = 0; i < old_count; ++i) {
        if (reused[i])
            continue;
        if (largest_reused > 0 && capacity_of(old[i]) == 2 * largest_reused && !spare_) {
            spare_ = old[i];
            spare_->used = 0;
            spare_->link = current_;
        } else {
            free_chunk(old[i]);
        }
    }
}

void** VZ_stack_iter::end_marker()
{
    static void* marker = nullptr;
    return &marker;
}

void VZ_stack_iter::first()
{
    if (!stack_ || stack_->empty()) {
        chunk_ = nullptr;
        at_ = end_marker();
        return;
    }
    chunk_ = stack_->current_;
    at_ = chunk_->entries() + chunk_->used - 1;
}

void VZ_stack_iter::next()
{
    if (at_ == end_marker())
        return;
    if (at_ > chunk_->entries()) {
        --at_;
        return;
    }
    if (stack_->is_first(chunk_)) {
        chunk_ = nullptr;
        at_ = end_marker();
        return;
    }
    chunk_ = chunk_->link;
    at_ = chunk_->entries() + chunk_->used - 1;
}

VZ_stack_chunk_cursor::VZ_stack_chunk_cursor(VZ_stack* stack)
    : first(nullptr), end(nullptr), top_(stack->current_), chunk_(nullptr)
{
    if (stack->empty())
        return;
    for (VZ_stack_chunk* chunk = top_; !stack->is_first(chunk); chunk = chunk->link)
        queued_.push(chunk);
    chunk_ = &stack->first_.head;
    first = chunk_->entries();
    end = first + chunk_->used;
}

void VZ_stack_chunk_cursor::next_chunk()
{
    VZ_stack_chunk* chunk = nullptr;
    if (!queued_.pop(&chunk)) {
        chunk_ = nullptr;
        first = end = nullptr;
        return;
    }
    chunk_ = chunk;
    first = chunk->entries();
    end = first + chunk->used;
}

int VZ_stack_chunk_cursor::remaining()
{
    if (!chunk_)
        return 0;
    int count = static_cast<int>(end - first);
    VZ_stack_chunk* chunk = nullptr;
    while (queued_.pop(&chunk))
        count += chunk->used;
    return count;
}
