#include "v6n/core/core_memory.h"


#include "platform/platform.h"

namespace {

using Orvane::ORVANE_LIB::platform::critical_section;

// The default functions: the standard global allocation, which retries
// through the installed new-handler and raises std::bad_alloc when memory
// stays short, and the release that matches it. A block from operator new
// must go back through operator delete, never through free.
void* default_allocate(std::size_t bytes)
{
    return ::operator new(bytes);
}

void default_deallocate(void* block)
{
    ::operator delete(block);
}

} // namespace

// Held while the four function slots are written.
static critical_section& V6N_core_memory_functions_lock()
{
    static critical_section lock;
    return lock;
}

// Held while the nesting count changes. Always taken before the functions lock.
static critical_section& V6N_core_memory_nesting_lock()
{
    static critical_section lock;
    return lock;
}

V6N_core_memory& V6N_core_memory::singleton()
{
    static V6N_core_memory instance;
    return instance;
}

V6N_core_memory::V6N_core_memory()
    : allocate_(default_allocate),
      deallocate_(default_deallocate),
      allocate_array_(default_allocate),
      deallocate_array_(default_deallocate),
      nesting_(0)
{
    default_memory_functions();
}

void V6N_core_memory::default_memory_functions()
{
    critical_section& lock = V6N_core_memory_functions_lock();
    lock.enter();
    allocate_ = default_allocate;
    allocate_array_ = default_allocate;
    deallocate_ = default_deallocate;
    deallocate_array_ = default_deallocate;
    lock.leave();
}

void V6N_core_memory::default_memory_functions_unless_replaced()
{
    critical_section& nesting = V6N_core_memory_nesting_lock();
    nesting.enter();
    if (nesting_ == 0)
        default_memory_functions();
    nesting.leave();
}

void V6N_core_memory::set_memory_functions(const V6N_MEMORY_FUNCTIONS& functions)
{
    critical_section& nesting = V6N_core_memory_nesting_lock();
    critical_section& slots = V6N_core_memory_functions_lock();
    nesting.enter();
    slots.enter();
    ++nesting_;
    if (functions.allocate)
        allocate_ = functions.allocate;
    if (functions.allocate_array)
        allocate_array_ = functions.allocate_array;
    if (functions.deallocate)
        deallocate_ = functions.deallocate;
    if (functions.deallocate_array)
        deallocate_array_ = functions.deallocate_array;
    slots.leave();
    nesting.leave();
}

void V6N_core_memory::reset_memory_functions()
{
    critical_section& nesting = V6N_core_memory_nesting_lock();
    nesting.enter();
    if (nesting_ > 0)
        --nesting_;
    if (nesting_ == 0)
        default_memory_functions();
    nesting.leave();
}

void V6N_core_memory_placement_delete(void* block, const V6N_core_memory& memory)
{
    memory.deallocate(block);
}

void* V6N_core_allocate_counted_array(std::uint64_t count, std::size_t element_size)
{
    const std::size_t bytes = V6N_counted_array_header + count * element_size;
    void* block = V6N_core_memory::singleton().allocate_array(bytes);
    if (!block)
        return nullptr;
    std::memcpy(block, &count, sizeof(count));
    return static_cast<char*>(block) + V6N_counted_array_header;
}

void V6N_free_pod_array(void* elements)
{
    if (!elements)
        return;
    V6N_core_memory::singleton().deallocate_array(static_cast<char*>(elements) -
                                                  V6N_counted_array_header);
}

void V6N_core_free_array_block(const void* /*owner*/, void* block)
{
    if (block)
        V6N_core_memory::singleton().deallocate_array(block);
}
