#ifndef KLN3_JOURNAL_JOURNAL_FILE_H
#define KLN3_JOURNAL_JOURNAL_FILE_H

// The files that journals are written to. A KLN3_safe_file is a stream with
// the write and flush functions to use on it (the host may give its own). A
// KLN3_journal_file writes one journal through a 100-character line buffer
// that wraps long lines; it keeps the separator state of the current line,
// the nesting counter of journalled calls in progress and two re-entrant
// locks: the line lock, held from the first token of a record line to its
// end, and the nesting lock around the counter. Several journal files may
// write through one host FILE, each with its own buffer and locks.

#include "common/common/mutex.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

#include <cstddef>
#include <cstdio>
#include <istream>

class KLN3_journaller;
class KLN3_journalling;

using KLN3_write_function = std::size_t (*)(const void* data, std::size_t size, std::size_t count, std::FILE* file);
using KLN3_flush_function = int (*)(std::FILE* file);


struct KLN3_API KLN3_safe_file {
    // No stream; the standard write and flush.
    KLN3_safe_file();
    // Opens the path with the given mode (no stream when that fails).
    KLN3_safe_file(const char* path, const char* mode);
    KLN3_safe_file(std::FILE* f, KLN3_write_function w, KLN3_flush_function fl);
    explicit KLN3_safe_file(const KLN3_file& host) : KLN3_safe_file(host.file, host.write, host.flush) {}

    std::FILE* file;
    KLN3_write_function write;
    KLN3_flush_function flush;
};

// The buffer through which every journal write goes. Text reaches the stream
// when a caller flushes and when a line that does not fit is broken: the
// break goes after a blank in the second half of the buffer (or after
// position width - 3 when there is none), followed by a backslash and a
// newline, and the rest moves to the front behind the line's prefix.
class KLN3_API KLN3_line_buffer {
public:
    static constexpr std::size_t default_width = 100;

    explicit KLN3_line_buffer(const KLN3_safe_file& f);
    ~KLN3_line_buffer();
    KLN3_line_buffer(const KLN3_line_buffer&) = delete;
    KLN3_line_buffer& operator=(const KLN3_line_buffer&) = delete;

    // Appends length characters; prefix (or null) starts the buffer when it
    // is empty and every continuation line of a break.
    void write(const char* text, std::size_t length, const char* prefix = nullptr);
    // Writes the held characters to the stream and flushes it.
    void flush();

    std::size_t length() const { return length_; }
    std::size_t width() const { return width_; }
    const char* text() const { return buffer_; }

private:
    void put(const char* text, std::size_t n);

    std::FILE* file_;
    KLN3_write_function write_;
    KLN3_flush_function flush_;
    std::size_t width_;
    char* buffer_;
    std::size_t length_ = 0;
};

// The moments at which a transmit of the model is embedded in a journal;
// each names its block and selects the counter that numbers it.
enum KLN3_xmit_in_jou {
    KLN3_XMIT_START_EVAL = 0,
    KLN3_XMIT_END_EVAL = 1,
    KLN3_XMIT_START_RE_EVAL = 2,
    KLN3_XMIT_END_RE_EVAL = 3,
    KLN3_XMIT_START_MOVE_EVAL = 4,
    KLN3_XMIT_END_MOVE_EVAL = 5,
    KLN3_XMIT_START_DYN_EVAL = 6,
    KLN3_XMIT_END_DYN_EVAL = 7,
    KLN3_XMIT_START_JOURNAL = 8,
    KLN3_XMIT_RNV_START = 9,
    KLN3_XMIT_RNV_CONTINUE = 10,
    KLN3_XMIT_RNV_END = 11,
    KLN3_XMIT_YLT_CONTINUE = 12,
    KLN3_XMIT_START_ADD_BONDS = 13,
    KLN3_XMIT_END_ADD_BONDS = 14,
    KLN3_XMIT_START_ADD_DESIRED = 15,
    KLN3_XMIT_END_ADD_DESIRED = 16,
    KLN3_XMIT_YLT_START_AUTODEFINE = 17,
    KLN3_XMIT_YLT_END_AUTODEFINE = 18,
    KLN3_XMIT_START_YLT_SOLVE = 19,
    KLN3_XMIT_END_YLT_SOLVE = 20,
    KLN3_XMIT_END_YLT_FIND_REL = 21,
    KLN3_XMIT_ADD_BONDS_DATA = 22,
    KLN3_XMIT_HWK_START_AUTODEFINE = 23,
    KLN3_XMIT_HWK_END_AUTODEFINE = 24,
    KLN3_XMIT_START_CONFIGURE_MODEL = 25,
    KLN3_XMIT_END_CONFIGURE_MODEL = 26
};

class KLN3_API KLN3_journal_file {
public:
    // The name (or null) is copied.
    KLN3_journal_file(const KLN3_safe_file& f, KLN3_journaller* owner, const char* name);
    // Writes out what the buffer holds; does not close the stream.
    ~KLN3_journal_file();
    KLN3_journal_file(const KLN3_journal_file&) = delete;
    KLN3_journal_file& operator=(const KLN3_journal_file&) = delete;

    void increment_nesting();
    void decrement_nesting();
    // Read under the nesting lock: other threads may be changing it.
    int nesting() const;

    void lock_file_for_line_write() { line_lock_.lock(); }
    void unlock_file_for_line_write() { line_lock_.unlock(); }

    // These writes take no lock and leave the separator alone; each flushes.
    void write_blank();
    void write_comment(const char* text);
    void write_comment(const char* name, const char* text);
    void write_warning(const char* name, const char* text);
    // Embeds the transmit text between "#XMIT START" and "#XMIT END" lines,
    // numbered by the owner's transmit counters.
    void write_xmit(KLN3_xmit_in_jou event, std::istream& text);

    const char* file_name() const { return name_; }

    // The state a record line is written with.
    bool separator_pending() const { return separator_ != 0; }
    void set_separator_pending(bool on) { separator_ = on ? 1 : 0; }
    KLN3_journalling* current_record() const { return current_; }
    void set_current_record(KLN3_journalling* r) { current_ = r; }
    KLN3_line_buffer& line_buffer() { return *buffer_; }
    KLN3_journaller* journaller() const { return journaller_; }

    // The blanks before a line at the current nesting: none below 2, then
    // four per level beyond the first, at most sixteen.
    static const char* indentation(int nesting);

private:
    void write_text(const char* text, const char* prefix = nullptr);

    int nesting_ = 0;
    int separator_ = 1;
    KLN3_journalling* current_ = nullptr;
    KLN3_journaller* journaller_;
    char* name_;
    KLN3_line_buffer* buffer_;
    Orvane::kln3::common::v1::recursive_mutex line_lock_;
    mutable Orvane::kln3::common::v1::recursive_mutex nesting_lock_;
};

// Raises the nesting counter of a journal file (none: nothing) for its
// lifetime, so that the counter comes down on every path out of a
// journalled call, exceptions included.
class KLN3_API KLN3_journal_nesting {
public:
    explicit KLN3_journal_nesting(KLN3_journal_file* f) : file_(f)
    {
        if (file_)
            file_->increment_nesting();
    }
    ~KLN3_journal_nesting()
    {
        if (file_)
            file_->decrement_nesting();
    }
    KLN3_journal_nesting(const KLN3_journal_nesting&) = delete;
    KLN3_journal_nesting& operator=(const KLN3_journal_nesting&) = delete;

private:
    KLN3_journal_file* file_;
};

#endif
