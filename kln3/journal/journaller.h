#ifndef KLN3_JOURNAL_JOURNALLER_H
#define KLN3_JOURNAL_JOURNALLER_H

// The owner of a system's journal. Each system's unshared globals make one
// when the system is made and destroy it with the system. A journaller opens,
// shares and closes one journal file; its users are callers (opaque
// pointers, normally the internal dimension system), and only a registered
// caller gets the journal file. Two systems share one journal only through a
// host stream: each journaller then writes through the one FILE with a
// journal file, buffer and locks of its own.
//
// A name this journaller has opened before is appended to when opened again;
// any other name is created empty.

#include "common/stl/stack.h"
#include "kln3/include/kln3_export.h"
#include "kln3/journal/journal_file.h"

#include <atomic>

// The counters that number the transmit blocks embedded in a journal. The
// next_ accessors advance their counter and return the new value; the
// current_ accessors return it unchanged.
class KLN3_API KLN3_write_xmit_data {
public:
    int next_eval_num() { return ++eval_num_; }
    int next_re_eval_num() { return ++re_eval_num_; }
    int next_dyn_eval_num() { return ++dyn_eval_num_; }
    int next_move_eval_num() { return ++move_eval_num_; }
    int next_start_jou_num() { return ++start_jou_num_; }
    int next_rnv_xmit() { return ++rnv_xmit_; }
    int next_ylt_xmit() { return ++ylt_xmit_; }
    int next_hwk_xmit() { return ++hwk_xmit_; }
    int current_eval_num() const { return eval_num_; }
    int current_re_eval_num() const { return re_eval_num_; }
    int current_dyn_eval_num() const { return dyn_eval_num_; }
    int current_move_eval_num() const { return move_eval_num_; }
    int current_ylt_xmit() const { return ylt_xmit_; }
    int current_hwk_xmit() const { return hwk_xmit_; }

private:
    int eval_num_ = 0;
    int re_eval_num_ = 0;
    int dyn_eval_num_ = 0;
    int move_eval_num_ = 0;
    int start_jou_num_ = 0;
    int rnv_xmit_ = 0;
    int ylt_xmit_ = 0;
    int hwk_xmit_ = 0;
};

class KLN3_API KLN3_journaller {
public:
    // The name given to a journal opened on a host stream.
    static constexpr const char* external_file_name = "*** KLN3 EXTERNAL FILE ***";

    KLN3_journaller();
    ~KLN3_journaller();
    KLN3_journaller(const KLN3_journaller&) = delete;
    KLN3_journaller& operator=(const KLN3_journaller&) = delete;

    // Registers the caller; keeps a journal already open on this path,
    // otherwise closes any open journal and opens the path. True when a
    // journal is open afterwards.
    bool start_journalling(const char* path, void* caller);
    // The same on a host stream (never closed by the journaller); fails for
    // a stream without FILE.
    bool start_journalling(const KLN3_safe_file& f, void* caller);
    // False for an unknown caller. While a journal is open the caller is
    // removed, and the journal closes with its last caller.
    bool end_journalling(void* caller);
    // Adds a caller to the open journal; false when none is open or the
    // caller is registered already.
    bool join_journaller(void* caller);
    bool already_journalling(const KLN3_safe_file& f, void* caller) const;
    bool already_opened(const char* name) const;

    KLN3_journal_file* my_jfile(void* caller) const;
    const KLN3_safe_file& my_sfile() const { return safe_file_; }
    const char* file_name() const { return file_name_; }
    int open_mode() const { return open_mode_; }

    // Closes the journal and forgets every caller and every opened name.
    bool wipe_memory();
    // Writes the text straight to the stream, bypassing the journal file.
    void write_string(const char* text);

    // The call counter, shared by every public call and host callback of
    // the system. Atomic: the host may run the solver's tasks (each a
    // public call) on several threads at once.
    int next_line() { return line_.fetch_add(1, std::memory_order_relaxed) + 1; }
    int last_line() const { return line_.load(std::memory_order_relaxed); }
    std::atomic<int>* line_pointer() { return &line_; }

    // Whether host callbacks are journalled.
    bool frust_journal() const { return frust_journal_; }
    void set_frust_journal(bool on) { frust_journal_ = on; }

    KLN3_write_xmit_data* write_xmit_data() { return &xmit_data_; }

private:
    using name_stack = Orvane::kln3::zq_stl::v1::X1::stack<char*, 128>;
    using caller_stack = Orvane::kln3::zq_stl::v1::X1::stack<void*, 128>;

    bool already_journalling(void* caller) const;
    bool open_journal_file(const char* path);
    bool close_journal_file();
    void record_caller(void* caller);
    void remove_caller(void* caller);
    void record_file_name(const char* name);
    void set_file_name(const char* name);
    void forget_names();
    bool consistent() const;

    int open_mode_ = 0;  // 0 none, 1 opened by name (owned FILE), 2 host stream
    KLN3_safe_file safe_file_;
    KLN3_journal_file* journal_file_ = nullptr;
    char* file_name_ = nullptr;
    name_stack opened_names_;
    caller_stack callers_;
    bool frust_journal_ = true;
    std::atomic<int> line_{-1};
    KLN3_write_xmit_data xmit_data_;
};

#endif
