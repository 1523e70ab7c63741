#ifndef KLN2_UTIL_JOURNAL_H
#define KLN2_UTIL_JOURNAL_H

#include "kln2_export.h"

#include <cstddef>
#include <cstdint>

class QTW_journal_file;
class QTW_journaller;
class QTW_string;

// Views of an array for journalling.
struct KLN2_API jarray_double {
    jarray_double(const double* p, std::int32_t n) : data(p), count(n) {}
    const double* data;
    std::int32_t count;
};

struct KLN2_API jarray_int {
    jarray_int(const int* p, std::int32_t n) : data(p), count(n) {}
    const int* data;
    std::int32_t count;
};

struct KLN2_API jarray_void_cptr {
    jarray_void_cptr(const void* const* p, std::int32_t n) : data(p), count(n) {}
    const void* const* data;
    std::int32_t count;
};

// Writes one journal entry: the call line before a journalled operation
// and the result line after it, both with the entry's line number. Values
// become space-separated tokens; the first token of a line writes the line's
// header (indentation by nesting, line number, object, name, "("); `endl`
// ends the line and, on an entry's second line, appends the seconds the
// operation took. The entry holds its file's line lock from the first token
// of a line to its end; an entry destroyed with a line still open ends that
// line and releases the lock, so an early exit cannot leave the file locked.
class KLN2_API QTW_journal {
public:
    enum line_state {
        STATE_NEW = 0,
        STATE_BETWEEN_LINES = 1,
        STATE_HEADER = 2,
        STATE_LINE_OPEN = 3,
        STATE_RESULT_OPEN = 4,
        STATE_COMMENTED_OPEN = 5
    };

    using manipulator = QTW_journal& (*)(QTW_journal&);

    QTW_journal(QTW_journaller* journaller, void* caller, const char* name, const void* object);
    QTW_journal(QTW_journaller* journaller, void* caller, bool on, const char* name,
                const void* object);
    ~QTW_journal();
    QTW_journal(const QTW_journal&) = delete;
    QTW_journal& operator=(const QTW_journal&) = delete;

    bool on() const { return file_ != nullptr; }
    bool good() const { return file_ != nullptr; }
    operator void*() const;
    bool operator!() const { return file_ == nullptr; }
    bool fail() const { return file_ == nullptr; }
    bool is_comment() const;
    void flush();

    // Writes one token.
    void write(const char* text, std::size_t n);
    // Opens a commented status line ("#de", line number, ":", object, name).
    void begin_commented_entry();

    int line() const { return line_; }
    int state() const { return state_; }
    QTW_journal_file* file() const { return file_; }

    static QTW_string format_double(double value);
    static const char* double_format_string() { return "%.17g"; }

    // Manipulator: the next token follows the previous one without a space.
    static QTW_journal& clear_file_flag(QTW_journal& j);

private:
    friend KLN2_API QTW_journal& returning(QTW_journal& j);
    friend KLN2_API QTW_journal& endl(QTW_journal& j);

    void begin_entry();
    void take_line_lock();
    void release_line_lock();
    void write_text(const char* text);

    QTW_journal_file* file_ = nullptr;
    const char* name_;
    const void* object_;
    std::int32_t line_ = -1;
    std::int32_t state_ = STATE_NEW;
    double start_time_ = 0.0;
    unsigned char timing_ = 0;
    bool line_locked_ = false;  // this entry holds the file's line lock
};

KLN2_API QTW_journal& operator<<(QTW_journal& j, const QTW_string& s);
KLN2_API QTW_journal& operator<<(QTW_journal& j, const char* s);
KLN2_API QTW_journal& operator<<(QTW_journal& j, char c);
KLN2_API QTW_journal& operator<<(QTW_journal& j, int v);
KLN2_API QTW_journal& operator<<(QTW_journal& j, unsigned int v);
KLN2_API QTW_journal& operator<<(QTW_journal& j, double v);
KLN2_API QTW_journal& operator<<(QTW_journal& j, const void* p);
KLN2_API QTW_journal& operator<<(QTW_journal& j, QTW_journal::manipulator m);
KLN2_API QTW_journal& operator<<(QTW_journal& j, const jarray_double& a);
KLN2_API QTW_journal& operator<<(QTW_journal& j, const jarray_int& a);
KLN2_API QTW_journal& operator<<(QTW_journal& j, const jarray_void_cptr& a);

// "FALSE" for 0, "TRUE" for 1, the number otherwise.
KLN2_API QTW_journal& boolean(QTW_journal& j, int v);
// A character or a text in quotes, with control and quoting characters
// escaped by a backslash.
KLN2_API QTW_journal& quote(QTW_journal& j, char c);
KLN2_API QTW_journal& quote(QTW_journal& j, const char* s);
// "&" and the value pointed at, glued: &5.
KLN2_API QTW_journal& contents(QTW_journal& j, const int* p);
KLN2_API QTW_journal& contents(QTW_journal& j, const double* p);
KLN2_API QTW_journal& contents(QTW_journal& j, void* const* p);
// "&(", the values, ")".
KLN2_API QTW_journal& vector2(QTW_journal& j, const double* v);
KLN2_API QTW_journal& vector3(QTW_journal& j, const double* v);
KLN2_API QTW_journal& vector6(QTW_journal& j, const double* v);
// Bracketed rows of a 3 x 3 or 4 x 4 matrix given row after row.
KLN2_API QTW_journal& transform2(QTW_journal& j, const double* m);
KLN2_API QTW_journal& transform3(QTW_journal& j, const double* m);
KLN2_API QTW_journal& pointer_error(QTW_journal& j, const void* p);
KLN2_API QTW_journal& enum_error(QTW_journal& j, int v);
// Manipulators: the rest of the line is a comment line; the answer follows;
// end of line.
KLN2_API QTW_journal& comment(QTW_journal& j);
KLN2_API QTW_journal& returning(QTW_journal& j);
KLN2_API QTW_journal& endl(QTW_journal& j);

#endif
