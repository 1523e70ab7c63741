#ifndef KLN2_API_FRAMED_CALL_H
#define KLN2_API_FRAMED_CALL_H

// The common shape of most public operations: a call line with the
// arguments, the work, and an exit line with the arguments again and the
// result after the return marker. Node handles and other pointers are
// written as pointer tokens; wrappers select the other writers.

#include "kln2/api/call_frame.h"
#include "kln2/api/journal_values.h"

#include <type_traits>

class dimension_system;

// A text written between quotes.
struct quoted_text {
    const char* text;
};
// An int written as "TRUE", "FALSE" or its number.
struct truth {
    int value;
};

inline QTW_journal& operator<<(QTW_journal& j, const quoted_text& q) { return quote(j, q.text); }
inline QTW_journal& operator<<(QTW_journal& j, truth t) { return boolean(j, t.value); }

template <class T>
auto token(const T& value) {
    if constexpr (std::is_pointer_v<T>)
        return static_cast<const void*>(value);
    else
        return value;
}

template <class... A>
void write_tokens(QTW_journal& j, const A&... args) {
    ((j << token(args)), ...);
}

// A framed operation with a result; `as_truth` writes an int result as a
// truth value.
template <class R, class F, class... A>
R framed(KLN2_system_core* core, const dimension_system* handle, const char* name, bool as_truth, F work,
         const A&... args) {
    KLN2_call_frame f(core, handle, name);
    QTW_journal& j = f.journal();
    if (f.on()) {
        write_tokens(j, args...);
        j << endl;
    }
    const R result = work();
    if (f.on()) {
        write_tokens(j, args...);
        j << returning;
        if constexpr (std::is_same_v<R, int>) {
            if (as_truth)
                boolean(j, result);
            else
                j << result;
        } else {
            j << token(result);
        }
        j << endl;
    }
    return result;
}

// A framed operation without a result.
template <class F, class... A>
void framed_void(KLN2_system_core* core, const dimension_system* handle, const char* name, F work,
                 const A&... args) {
    KLN2_call_frame f(core, handle, name);
    QTW_journal& j = f.journal();
    if (f.on()) {
        write_tokens(j, args...);
        j << endl;
    }
    work();
    if (f.on()) {
        write_tokens(j, args...);
        j << endl;
    }
}

#endif
