#ifndef KLN2_UTIL_JOURNAL_FILE_H
#define KLN2_UTIL_JOURNAL_FILE_H

#include "kln2_export.h"

#include "common/common/mutex.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The file layer under the journal entry writer: a runtime stream with the
// write and flush functions to use on it, the line buffer that breaks
// over-long lines with a continuation mark, and the journal file with its
// nesting depth, token separator state and two locks.

class QTW_journal;

// A stream together with the functions that write and flush it. A host that
// opens the journal with its own runtime hands in that runtime's functions,
// so the library never calls a foreign stream with its own functions.
class KLN2_API QTW_safe_file {
public:
    using write_function = std::size_t (*)(const void*, std::size_t, std::size_t, std::FILE*);
    using flush_function = int (*)(std::FILE*);
    using close_function = int (*)(std::FILE*);

    QTW_safe_file() = default;
    void set(std::FILE* stream, write_function write_fn, flush_function flush_fn) {
        stream_ = stream;
        write_ = write_fn;
        flush_ = flush_fn;
    }
    // Nothing is written or flushed without a stream and its function.
    std::size_t write(const void* p, std::size_t size, std::size_t count) const;
    int flush() const;
    int close(close_function close_fn) const;
    void nullify() { stream_ = nullptr; }
    std::FILE* stream() const { return stream_; }

    bool operator==(const QTW_safe_file& other) const { return stream_ == other.stream_; }
    bool operator!=(const QTW_safe_file& other) const { return stream_ != other.stream_; }
    bool operator==(const std::FILE* stream) const { return stream_ == stream; }
    bool operator!=(const std::FILE* stream) const { return stream_ != stream; }

private:
    std::FILE* stream_ = nullptr;
    write_function write_ = nullptr;
    flush_function flush_ = nullptr;
};

// Buffers one line and breaks it, with a backslash and a newline, when it
// would grow beyond the width. In comment mode every physical line starts
// with '#' (continuations with "# "). Nothing reaches the stream until a line
// is broken or the buffer is emptied.
class KLN2_API QTW_line_wrapper {
public:
    QTW_line_wrapper(QTW_safe_file* file, std::uint64_t width, bool flush);
    ~QTW_line_wrapper();
    QTW_line_wrapper(const QTW_line_wrapper&) = delete;
    QTW_line_wrapper& operator=(const QTW_line_wrapper&) = delete;

    void write(const char* data, std::size_t n);
    // Writes the buffered characters, then flushes the stream when the flush
    // flag is set.
    void flush();
    void set_comment(bool on) { comment_ = on; }
    bool is_comment() const { return comment_ != 0; }
    QTW_safe_file* my_file() const { return file_; }

private:
    void append(const char* data, std::size_t n);
    void break_line();

    QTW_safe_file* file_;   // borrowed
    std::uint64_t width_;
    char* buffer_;          // width_ bytes, owned
    std::uint64_t length_ = 0;
    unsigned char flush_;
    unsigned char comment_ = 0;
};

// The kind of a transmit block embedded in the journal: each start kind and
// its end kind share one process-wide sequence counter.
enum QTW_xmit_in_jou : int {
    QTW_XMIT_START_EVAL = 0,
    QTW_XMIT_END_EVAL = 1,
    QTW_XMIT_START_RE_EVAL = 2,
    QTW_XMIT_END_RE_EVAL = 3,
    QTW_XMIT_START_MOVE_EVAL = 4,
    QTW_XMIT_END_MOVE_EVAL = 5,
    QTW_XMIT_START_DYN_EVAL = 6,
    QTW_XMIT_END_DYN_EVAL = 7,
    QTW_XMIT_START_JOURNAL = 8,
    QTW_XMIT_START_AUTO_CON = 9,
    QTW_XMIT_END_AUTO_CON = 10,
    QTW_XMIT_START_AUTO_DIM = 11,
    QTW_XMIT_END_AUTO_DIM = 12,
    QTW_XMIT_START_TXB_CREATE_OFFSET = 13,
    QTW_XMIT_END_TXB_CREATE_OFFSET = 14,
    QTW_XMIT_START_TXB_EDGE_APPROX = 15,
    QTW_XMIT_END_TXB_EDGE_APPROX = 16,
    QTW_XMIT_START_TXB_LOOP_FROM_SUBLOOP = 17,
    QTW_XMIT_END_TXB_LOOP_FROM_SUBLOOP = 18,
    QTW_XMIT_START_TXB_CREATE_ENCLOSING_LOOP = 19,
    QTW_XMIT_END_TXB_CREATE_ENCLOSING_LOOP = 20
};

// One journal file. Several threads, and both the solver and the profile
// library, may write entries into it: the line lock is held by the writing
// thread for a whole line, and the nesting lock around every change of the
// nesting count. The stream is not owned.
class KLN2_API QTW_journal_file {
public:
    // Width of a journal line, continuation backslash and newline included.
    static constexpr std::uint64_t line_width = 120;

    QTW_journal_file(QTW_safe_file* file, bool flush);

    virtual void write_comment(const char* text);
    virtual void write_xmit(int kind, std::FILE* stream);
    virtual void write_line(const char* data, std::size_t n);
    virtual void flush();
    // Writes the buffered rest of a line; does not close the stream. Virtual,
    // since journal files are deleted through this base.
    virtual ~QTW_journal_file();

    QTW_journal_file(const QTW_journal_file&) = delete;
    QTW_journal_file& operator=(const QTW_journal_file&) = delete;

    void increment_nesting();
    void decrement_nesting();
    int nesting() const { return nesting_; }
    void lock_file_for_line_write() { line_lock_.lock(); }
    void unlock_file_for_line_write() { line_lock_.unlock(); }

    bool separator_flag() const { return separator_ != 0; }
    void set_separator_flag(bool on) { separator_ = on ? 1 : 0; }
    QTW_journal* current_entry() const { return current_entry_; }
    void set_current_entry(QTW_journal* entry) { current_entry_ = entry; }
    QTW_line_wrapper* line_wrapper() const { return wrapper_; }

    // True when the line wrapper writes to that stream.
    bool operator==(const std::FILE* stream) const;

    // The indentation of a line written at a nesting depth: none up to 1,
    // then four spaces per level up to sixteen.
    static const char* indentation(int nesting);

protected:
    QTW_journal_file();

private:
    void write_piece(const char* text);

    std::int32_t nesting_ = 0;
    std::int32_t separator_ = 1;
    QTW_journal* current_entry_ = nullptr;
    QTW_line_wrapper* wrapper_ = nullptr;
    Orvane::kln2::common::v1::recursive_mutex line_lock_;
    Orvane::kln2::common::v1::recursive_mutex nesting_lock_;
};

// A journal file that writes nothing: entries still take their line numbers
// and locks.
class KLN2_API QTW_null_journal_file : public QTW_journal_file {
public:
    QTW_null_journal_file() = default;
    void write_comment(const char*) override {}
    void write_xmit(int, std::FILE*) override {}
    void write_line(const char*, std::size_t) override {}
    void flush() override {}
    virtual int last_line() { return 0; }
};

#endif
