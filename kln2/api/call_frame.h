#ifndef KLN2_API_CALL_FRAME_H
#define KLN2_API_CALL_FRAME_H

// The frame in which every public call of a 2D system runs: the system's
// application pointer made current for the call, an optional timing
// experiment named after the call, and the call's journal entry.
//
// The journal entry raises its file's nesting counter when it is made and
// lowers it when it ends, so a call made by the host directly writes its
// lines at nesting 1 (no indentation) and the host callbacks it causes one
// level deeper; the frame itself leaves the counter alone.

#include "kln2/util/journal.h"
#include "kln2/util/timing_mgr.h"

class KLN2_system_core;

// Saves KLN_application_pointer, sets it for a scope and restores it.
class KLN2_application_pointer_guard {
public:
    explicit KLN2_application_pointer_guard(void* application);
    ~KLN2_application_pointer_guard();
    KLN2_application_pointer_guard(const KLN2_application_pointer_guard&) = delete;
    KLN2_application_pointer_guard& operator=(const KLN2_application_pointer_guard&) = delete;

private:
    void* saved_;
};

class KLN2_call_frame {
public:
    static constexpr int untimed = -1;

    // `name` is the entry name (a static text); `object` the handle written
    // after the line number. `level` is the experiment level of a timed call
    // or `untimed`; `guard` false leaves the application pointer alone.
    KLN2_call_frame(KLN2_system_core* core, const void* object, const char* name, int level = untimed,
                    bool guard = true);
    ~KLN2_call_frame() = default;
    KLN2_call_frame(const KLN2_call_frame&) = delete;
    KLN2_call_frame& operator=(const KLN2_call_frame&) = delete;

    // Whether the call is journalled.
    bool on() const { return entry_.on(); }
    QTW_journal& journal() { return entry_; }

private:
    class optional_guard {
    public:
        optional_guard(bool active, void* application);
        ~optional_guard();
        optional_guard(const optional_guard&) = delete;
        optional_guard& operator=(const optional_guard&) = delete;

    private:
        bool active_;
        void* saved_;
    };

    // Made in this order and ended in the reverse: the journal entry closes
    // first, then the experiment, then the guard restores the pointer.
    optional_guard guard_;
    QTW_experiment experiment_;
    QTW_journal entry_;
};

#endif
