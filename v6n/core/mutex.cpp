#include "v6n/core/mutex.h"

#include <new>

#include "platform/platform.h"
#include "v6n/core/core_memory.h"
#include "v6n/core/static_mutex.h"

struct V6N_critical_section : Orvane::ORVANE_LIB::platform::critical_section {};

V6N_static_mutex V6N_pair_list_lock;
V6N_static_mutex V6N_timer_lock;

V6N_mutex::V6N_mutex() : section_(nullptr)
{
    void* block = V6N_core_memory::singleton().allocate(sizeof(V6N_critical_section));
    if (block)
        section_ = ::new (block) V6N_critical_section();
}

V6N_mutex::~V6N_mutex()
{
    if (!section_)
        return;
    section_->~V6N_critical_section();
    V6N_core_memory::singleton().deallocate(section_);
}

void V6N_mutex::lock()
{
    if (section_)
        section_->enter();
}

void V6N_mutex::unlock()
{
    if (section_)
        section_->leave();
}

V6N_mutex* V6N_lock_guard::create_mutex()
{
    return V6N_core_new<V6N_mutex>();
}

void V6N_lock_guard::destroy_mutex(V6N_mutex* mutex)
{
    V6N_core_delete(mutex);
}
