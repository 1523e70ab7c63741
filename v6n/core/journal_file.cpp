#include "v6n/core/journal_file.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "v6n/core/core_memory.h"
#include "v6n/core/mutex.h"

struct V6N_tls_key : Orvane::ORVANE_LIB::platform::tls_slot {};

std::size_t V6N_safe_file::standard_write(const void* data, std::size_t size, std::size_t count, void* handle)
{
    return std::fwrite(data, size, count, static_cast<std::FILE*>(handle));
}

int V6N_safe_file::standard_flush(void* handle)
{
    return std::fflush(static_cast<std::FILE*>(handle));
}

V6N_tls_slot::V6N_tls_slot() : key_(V6N_core_new<V6N_tls_key>())
{
    if (key_ && !key_->valid()) {
        V6N_core_delete(key_);
        key_ = nullptr;
    }
    set(nullptr);
}

V6N_tls_slot::~V6N_tls_slot()
{
    V6N_core_delete(key_);
}

void V6N_tls_slot::set(const void* value)
{
    if (key_)
        key_->set(const_cast<void*>(value));
}

const void* V6N_tls_slot::get() const
{
    return key_ ? key_->get() : nullptr;
}

journal_line_buffer::journal_line_buffer(const V6N_safe_file& file, int capacity)
    : handle_(file.handle),
      write_(file.write),
      flush_(file.flush),
      capacity_(capacity),
      text_(static_cast<char*>(V6N_core_allocate_counted_array(static_cast<std::uint64_t>(capacity) + 1, 1))),
      used_(0)
{
}

journal_line_buffer::~journal_line_buffer()
{
    V6N_free_pod_array(text_);
}

void journal_line_buffer::emit(const char* data, std::size_t length)
{
    if (handle_ && write_ && length)
        write_(data, 1, length, handle_);
}

void journal_line_buffer::write(const char* text, std::size_t length)
{
    if (!text_)
        return;
    if (length == 1 && used_ < capacity_) {
        text_[used_++] = text[0];
        return;
    }
    while (length > 0) {
        const std::size_t room = static_cast<std::size_t>(capacity_ - used_);
        if (length <= room) {
            std::memcpy(text_ + used_, text, length);
            used_ += static_cast<int>(length);
            return;
        }
        std::memcpy(text_ + used_, text, room);
        used_ = capacity_;
        text += room;
        length -= room;

        // Break the full buffer: just after the last blank between the middle
        // and capacity - 3, or else after capacity - 2 characters.
        int first_part = capacity_ - 2;
        for (int i = capacity_ - 3; i >= capacity_ / 2; --i) {
            if (std::isspace(static_cast<unsigned char>(text_[i]))) {
                first_part = i + 1;
                break;
            }
        }
        emit(text_, static_cast<std::size_t>(first_part));
        emit("\\\n", 2);
        std::memmove(text_, text_ + first_part, static_cast<std::size_t>(capacity_ - first_part));
        used_ = capacity_ - first_part;
    }
}

void journal_line_buffer::flush()
{
    if (!text_ || used_ == 0)
        return;
    text_[used_] = '\0';
    emit(text_, static_cast<std::size_t>(used_));
    used_ = 0;
    if (handle_ && flush_)
        flush_(handle_);
}

int* V6N_journal_file::process_counter()
{
    static int counter = 0;
    return &counter;
}

V6N_journal_file::V6N_journal_file(const V6N_safe_file& file, int* given_counter)
    : counter(given_counter ? given_counter : process_counter()),
      nesting(0),
      separator(1),
      line_owner(nullptr),
      line_buffer(V6N_core_new<journal_line_buffer>(file, journal_line_buffer::default_capacity)),
      line_lock(V6N_core_new<V6N_mutex>()),
      nesting_lock(V6N_core_new<V6N_mutex>())
{
}

V6N_journal_file::~V6N_journal_file()
{
    if (line_buffer)
        line_buffer->flush();
    V6N_core_delete(line_buffer);
    V6N_core_delete(line_lock);
    V6N_core_delete(nesting_lock);
}

void V6N_journal_file::lock_nesting()
{
    if (nesting_lock)
        nesting_lock->lock();
}

void V6N_journal_file::release_nesting()
{
    if (nesting_lock)
        nesting_lock->unlock();
}
