#ifndef V6N_CORE_JOURNAL_FILE_H
#define V6N_CORE_JOURNAL_FILE_H

// The open journal of an engine world: where its entries go, how they are
// numbered and how lines from several threads are kept whole.

#include <cstddef>

#include "v6n_export.h"
#include "v6n_records.h"

class V6N_mutex;
class VZ_JOURNAL;
struct V6N_tls_key;

// The engine's copy of a journal file: handle, write and flush. The
// assembly-motion library builds one from its own file record when it
// shares its journal with the engine.
struct V6N_API V6N_safe_file {
    using write_function = std::size_t (*)(const void* data, std::size_t size, std::size_t count, void* handle);
    using flush_function = int (*)(void* handle);

    V6N_safe_file() : handle(nullptr), write(nullptr), flush(nullptr) {}
    V6N_safe_file(void* h, write_function w, flush_function f) : handle(h), write(w), flush(f) {}

    // The standard buffered-file write and flush, for a handle that is a FILE*.
    static std::size_t standard_write(const void* data, std::size_t size, std::size_t count, void* handle);
    static int standard_flush(void* handle);

    void* handle;
    write_function write;
    flush_function flush;
};

// A per-thread value: the task a thread is running, so that its journal
// entries name it. Without a system slot it holds nothing.
class V6N_API V6N_tls_slot {
public:
    V6N_tls_slot();
    ~V6N_tls_slot();
    V6N_tls_slot(const V6N_tls_slot&) = delete;
    V6N_tls_slot& operator=(const V6N_tls_slot&) = delete;

    void set(const void* value);
    const void* get() const;

private:
    V6N_tls_key* key_;
};

// The fixed buffer through which every journal line passes. A line longer
// than the buffer is cut into physical lines of at most capacity - 1
// characters, each cut ending with a backslash, preferably just after a blank
// in the second half of the buffer.
class V6N_API journal_line_buffer {
public:
    static constexpr int default_capacity = 256;

    journal_line_buffer(const V6N_safe_file& file, int capacity);
    ~journal_line_buffer();
    journal_line_buffer(const journal_line_buffer&) = delete;
    journal_line_buffer& operator=(const journal_line_buffer&) = delete;

    void write(const char* text, std::size_t length);
    // Writes the characters held and flushes the file.
    void flush();

    int used() const { return used_; }
    const char* text() const { return text_; }

private:
    void emit(const char* data, std::size_t length);

    void* handle_;
    V6N_safe_file::write_function write_;
    V6N_safe_file::flush_function flush_;
    int capacity_;
    char* text_;  // capacity + 1 characters, a counted core-memory array
    int used_;
};

// An open journal: entry counter, nesting count of live entry records, the
// separator flag, the entry owning the line being written, the task slot,
// the line buffer and its two locks.
class V6N_API V6N_journal_file {
public:
    // Points the counter at `counter`, or at the process-wide counter when
    // none is given.
    V6N_journal_file(const V6N_safe_file& file, int* counter);
    ~V6N_journal_file();
    V6N_journal_file(const V6N_journal_file&) = delete;
    V6N_journal_file& operator=(const V6N_journal_file&) = delete;

    void lock_nesting();
    void release_nesting();

    // The process-wide entry counter: 0 at load, never reset.
    static int* process_counter();

    int* counter;
    int nesting;
    int separator;
    VZ_JOURNAL* line_owner;
    V6N_tls_slot task_slot;
    journal_line_buffer* line_buffer;
    V6N_mutex* line_lock;
    V6N_mutex* nesting_lock;
};

#endif
