#ifndef KLN2_UTIL_JOURNALLER_H
#define KLN2_UTIL_JOURNALLER_H

#include "kln2_export.h"

#include "common/stl/stack.h"
#include "kln2/util/journal_file.h"

#include <atomic>
#include <cstdio>

class QTW_string;

// The owner of a journal: opens the journal file (or adopts a stream that
// the host opened), remembers which callers journal into it, hands every
// journalled entry the file and a line number, and closes the file when the
// last caller stops. A caller is an untyped pointer that identifies one
// journalling client. A path reused within the life of one journaller is
// appended to; a new path starts a new file.
class KLN2_API QTW_journaller {
public:
    // The current file name of a journal written to a host's stream.
    static constexpr const char* external_file_name = "*** QTW EXTERNAL FILE ***";

    QTW_journaller();
    ~QTW_journaller();
    QTW_journaller(const QTW_journaller&) = delete;
    QTW_journaller& operator=(const QTW_journaller&) = delete;

    // Journals into the file at path (an empty path: a journal that writes
    // nothing). False when the file cannot be opened.
    bool start_journalling(const char* path, void* caller, bool flush);
    // Journals into a stream that the host opened; it is never closed here.
    bool start_journalling(const QTW_safe_file& file, void* caller, bool flush);
    bool join_journaller(void* caller);
    bool end_journalling(void* caller);

    // The journal file for a recorded caller, otherwise null.
    QTW_journal_file* my_jfile(void* caller) const;

    bool already_opened(const char* path) const;
    bool already_opened(void* caller, const char* path) const;
    bool already_opened(void* caller, const std::FILE* stream) const;

    // Line numbers count from 0 for the life of the journaller.
    int next_line();
    int last_line() const { return last_line_.load(); }

    // Writes the text straight to the stream, bypassing the line wrapper.
    void write_string(const QTW_string& text);
    void write_string(const char* text);

    // Closes the journal and forgets every caller and file name.
    bool wipe_memory();

private:
    bool already_journalling(void* caller) const;
    bool close_journal_file();
    bool open_journal_file(const char* path, bool flush);
    void record_caller(void* caller);
    void remove_caller(void* caller);
    void record_file_name(const char* path);
    void set_file_name(const char* name);
    bool consistent() const;

    QTW_safe_file stream_;
    QTW_journal_file* journal_file_ = nullptr;  // owned
    char* file_name_ = nullptr;                 // owned
    unsigned char external_ = 0;
    unsigned char flush_ = 0;
    // Entries of several threads take line numbers at once.
    std::atomic<int> last_line_{-1};
    Orvane::kln2::zq_stl::v1::X1::stack<char*, 128> file_names_;  // owned copies
    Orvane::kln2::zq_stl::v1::X1::stack<void*, 128> callers_;
};

#endif
