#ifndef V6N_CORE_JOU_DATA_IMPL_H
#define V6N_CORE_JOU_DATA_IMPL_H

// The journalling state of one engine world: whether a journal is open, on
// which file and for which option bits, and the operations that open it (by
// file name, on a host's file object, or on a file shared with the 3D solver
// and the assembly-motion library) and close it with a footer.

#include <cstddef>

#include "v6n/core/journal_file.h"
#include "v6n_export.h"
#include "v6n_records.h"

class V6N_WORLD;

class V6N_API V6N_JOU_DATA_impl {
public:
    // 0 no journal; 1 a file this object opened by name (and closes);
    // 2 a file owned by the host or another library (never closed here).
    enum { mode_none = 0, mode_own_file = 1, mode_shared_file = 2 };

    explicit V6N_JOU_DATA_impl(V6N_WORLD* world);
    // Closes the journal; no footer is written.
    ~V6N_JOU_DATA_impl();
    V6N_JOU_DATA_impl(const V6N_JOU_DATA_impl&) = delete;
    V6N_JOU_DATA_impl& operator=(const V6N_JOU_DATA_impl&) = delete;

    // Opens a journal on a file created (truncated) by name; false when the
    // file cannot be created.
    bool start_journalling(const char* name, int options);
    // Writes its entry and the footer, and closes the journal.
    bool stop_journalling();
    // Opens a journal on the host's file when the flags have bit 1 and the
    // file a handle; otherwise closes the journal in progress.
    bool journal_by_ptr(const V6N_FILE* file, unsigned flags, int value);

    // Attach to (and detach from) the journal file of another library, which
    // numbers its entries with its own counter and writes the header itself.
    bool start_journalling_for_rnv(const V6N_safe_file& file, int* counter);
    bool start_journalling_for_ylt(const V6N_safe_file& file, int* counter);
    bool already_journalling_for_rnv(const V6N_safe_file& file) const;
    bool already_journalling_for_ylt(const V6N_safe_file& file) const;
    void stop_journalling_for_rnv();
    void stop_journalling_for_ylt();

    // The journal file for entries of `mask` (1 public calls, 2 host
    // callbacks), or whenever one is open when `force` is set; else null.
    V6N_journal_file* jfile(const int& mask, bool force) const;
    bool is_journalling_on() const { return journal_file_ != nullptr; }

    void journal_header();
    void journal_footer();
    void flush();
    void raw_write(const char* text);
    void raw_write(const char* data, std::size_t length);

    bool info_journal() const { return info_journal_; }
    void set_info_journal(bool on) { info_journal_ = on; }

    int mode() const { return mode_; }
    unsigned options() const { return options_; }
    V6N_WORLD* world() const { return world_; }

private:
    void stop();
    void open_file_object(int* counter);

    int mode_;
    V6N_safe_file file_;
    V6N_journal_file* journal_file_;
    unsigned options_;
    V6N_WORLD* world_;
    bool info_journal_;
};

#endif
