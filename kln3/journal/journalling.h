#ifndef KLN3_JOURNAL_JOURNALLING_H
#define KLN3_JOURNAL_JOURNALLING_H

// The record of one journalled call and the operators that turn values into
// journal text. A journalled call writes a call line before its work and a
// result line after it, both through one record:
//
//     KLN3_journalling r(name, object, journaller->next_line(), file);
//     KLN3_journal_nesting nested(file);
//     r << a << b << jendl;                       // the call line
//     ... the work ...
//     r << a << b << returning << result << jendl; // the result line
//
// A line is a sequence of tokens separated by single blanks: the indentation
// of the nesting glued to the line number, the object and "->", the function
// name, "(", the arguments, ")" (or ") :" and the results), and on the
// result line the seconds the work took in parentheses. A record without a
// file writes nothing and touches no file.
//
// The file's line lock is held from a line's first token to its end; a
// record destroyed with its line still open (an exception left the call)
// ends the line and releases the lock.

#include "kln3/include/kln3_export.h"

#include <cstddef>

class KLN3_help_point;
class KLN3_journal_file;

class KLN3_API KLN3_journalling {
public:
    enum state_value {
        STATE_FRESH = 0,
        STATE_BETWEEN_LINES = 1,
        STATE_STARTING_LINE = 2,
        STATE_ARGUMENTS = 3,
        STATE_RESULTS = 4
    };

    KLN3_journalling(const char* function, const void* object, int line, KLN3_journal_file* file,
                     bool commented = false);
    ~KLN3_journalling();
    KLN3_journalling(const KLN3_journalling&) = delete;
    KLN3_journalling& operator=(const KLN3_journalling&) = delete;

    // Starts a line under the file's line lock; called by the first token.
    KLN3_journalling& begin_line();
    // Appends one token, with a blank before it when one is pending.
    KLN3_journalling& write_token(const char* text, std::size_t length);
    KLN3_journalling& write_token(const char* text);
    // Appends a token directly after the previous one.
    KLN3_journalling& write_glued(const char* text, std::size_t length);
    KLN3_journalling& write_glued(const char* text);

    // Replaces a timestamp by the seconds elapsed since it, once.
    void measure_elapsed_time();

    const char* function_name() const { return function_; }
    const void* object() const { return object_; }
    int line_number() const { return line_; }
    int state() const { return state_; }
    bool commented() const { return commented_; }
    KLN3_journal_file* file() const { return file_; }
    double time() const { return time_; }
    bool time_measured() const { return time_measured_; }

    // Used by the manipulators.
    void set_state(int s) { state_ = s; }
    void end_line();

private:
    bool line_open() const { return file_ && state_ >= STATE_STARTING_LINE; }

    const char* function_;
    const void* object_;
    int line_;
    int state_ = STATE_FRESH;
    bool commented_;
    KLN3_journal_file* file_;
    double time_ = 0.0;
    bool time_measured_ = false;
};

// Arrays written as one bracketed list (characters: one quoted string of
// count bytes, NUL bytes included).
struct jarray_int {
    const int* data;
    int count;
};
struct jarray_double {
    const double* data;
    int count;
};
struct jarray_void_cptr {
    const void* const* data;
    int count;
};
struct jarray_char_cptr {
    const char* data;
    int count;
};

using KLN3_journal_manipulator = KLN3_journalling& (*)(KLN3_journalling&);

KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, int value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, unsigned int value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, double value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, char value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, const char* value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, const void* value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, jarray_int value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, jarray_double value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, jarray_void_cptr value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, jarray_char_cptr value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_journal_manipulator m);
// "{", then for the vector, the parameter and the surface parameters in
// turn a flag (1 or 0) and, when set, the values; then "}".
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_help_point& hp);

// Ends the line.
KLN3_API KLN3_journalling& jendl(KLN3_journalling& r);
// Writes ") :" before the results.
KLN3_API KLN3_journalling& returning(KLN3_journalling& r);
// Glues the next token to the previous one.
KLN3_API KLN3_journalling& no_space(KLN3_journalling& r);

// 0 "FALSE", 1 "TRUE", anything else as a number.
KLN3_API KLN3_journalling& boolean(KLN3_journalling& r, int value);
// "NULL", or "&" glued to the pointed-to value.
KLN3_API KLN3_journalling& boolean_contents(KLN3_journalling& r, const int* value);
KLN3_API KLN3_journalling& contents(KLN3_journalling& r, const int* value);
KLN3_API KLN3_journalling& contents(KLN3_journalling& r, const double* value);
KLN3_API KLN3_journalling& contents(KLN3_journalling& r, void** value);
// A character or a string in C quoting.
KLN3_API KLN3_journalling& quote(KLN3_journalling& r, char value);
KLN3_API KLN3_journalling& quote(KLN3_journalling& r, const char* value);
// "ERROR->" and the bad value as a separate token.
KLN3_API KLN3_journalling& enum_error(KLN3_journalling& r, int value);
KLN3_API KLN3_journalling& pointer_error(KLN3_journalling& r, const void* value);
// "&(" and 2, 3 or 6 doubles, then ")"; "NULL" for a null pointer.
KLN3_API KLN3_journalling& vector2(KLN3_journalling& r, const double* v);
KLN3_API KLN3_journalling& vector3(KLN3_journalling& r, const double* v);
KLN3_API KLN3_journalling& vector6(KLN3_journalling& r, const double* v);
// A 3x3 or 4x4 matrix read row by row, as bracketed rows in brackets.
KLN3_API KLN3_journalling& transform2(KLN3_journalling& r, const double* m);
KLN3_API KLN3_journalling& transform3(KLN3_journalling& r, const double* m);

// A pointer as a percent sign and 16 upper-case hexadecimal digits (17
// characters and a terminating NUL), independent of the platform's "%p".
KLN3_API void KLN3_format_pointer(const void* p, char out[18]);

#endif
