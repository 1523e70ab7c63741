#ifndef V6N_DEBUG_JOURNAL_H
#define V6N_DEBUG_JOURNAL_H

// VZ_JOURNAL: one entry of the engine's API journal. A journalled operation
// makes one on its stack with the journal file its option mask selects,
// streams the call's arguments into it (the call line), does its work, streams
// the arguments again with the outputs, the result marker and the result (the
// result line), and lets it go. Made with a null file it writes nothing.
//
// A line reads: the indentation by nesting, the entry number, the object's
// address and "->", the running task's address and "->", the name, "(", the
// tokens with one blank before each, ")", on the result line the elapsed
// seconds in parentheses, and a newline.

#include <cstddef>

#include "v6n_export.h"
#include "v6n_records.h"

class V6N_journal_file;

class V6N_API VZ_JOURNAL {
public:
    // With a file, raises its nesting count by one under its nesting lock.
    VZ_JOURNAL(V6N_journal_file* file, const char* name, const void* object, bool comment);
    // With a file, lowers its nesting count the same way. Writes nothing.
    ~VZ_JOURNAL();
    VZ_JOURNAL(const VZ_JOURNAL&) = delete;
    // Copies every member, the file included; no nesting count changes.
    VZ_JOURNAL& operator=(const VZ_JOURNAL& other);

    int fail() const { return file_ ? 0 : 1; }
    int operator!() const { return fail(); }
    int good() const { return file_ ? 1 : 0; }
    int current_tag_number() const { return number_; }
    operator void*() const { return file_; }
    V6N_journal_file* file() const { return file_; }

    // Names `task` in every entry the calling thread writes to this file.
    void set_current_task(const void* task);

    // Appends one token: a blank first unless the separator is suppressed.
    // The first token of a line writes the line's prefix.
    VZ_JOURNAL& write(const char* text, std::size_t length);
    VZ_JOURNAL& write(const char* text);

    // Writes "# ", the text and, when given, a blank and `more` as a line of
    // its own, straight to the buffer; returns true.
    bool comment(const char* text, const char* more);

    // A warning or information block for the last entry(ies) begun; only
    // while no line of this entry is open.
    VZ_JOURNAL& application_error_message(V6N_journal_file* file, const char* message, int count);
    VZ_JOURNAL& application_info_message(V6N_journal_file* file, const char* message, int count);

    // Pointed values: "NULL" for null, else "&" joined to the value.
    VZ_JOURNAL& write_pointed_value(const int* p);
    VZ_JOURNAL& write_pointed_value(const double* p);
    VZ_JOURNAL& write_pointed_value(V6N_NODE* const* p);
    VZ_JOURNAL& write_pointed_value(const V6N_DEB_CLAP_DATA* p);
    VZ_JOURNAL& write_pointed_value(const enum V6N_DEB_CONTAINMENT_STATUS* p);
    VZ_JOURNAL& write_pointed_value(const enum V6N_DEB_DEBUG_VECTOR_OPT* p);
    VZ_JOURNAL& write_pointed_value(const V6N_DEB_STATISTICS_REQUEST* p);
    VZ_JOURNAL& write_pointed_value(const V6N_BSPLINE_CURVE_INFO* p);
    VZ_JOURNAL& write_pointed_value(const V6N_BSPLINE_SURFACE_INFO* p);
    VZ_JOURNAL& write_pointed_value(const V6N_POLYLINE_INFO* p);
    VZ_JOURNAL& write_pointed_value(const V6N_HELICAL_SWEEP_DATA* p);
    VZ_JOURNAL& write_pointed_value(const V6N_FILE* p);
    VZ_JOURNAL& write_pointed_value(const struct V6N_JXF_register* p);
    VZ_JOURNAL& write_pointed_value(const struct V6N_GUF_register* p);
    VZ_JOURNAL& write_pointed_value(const struct V6N_VZF_register* p);
    VZ_JOURNAL& write_pointed_value(const struct V6N_INF_register* p);
    VZ_JOURNAL& write_pointed_value(const struct V6N_MDF_register* p);
    VZ_JOURNAL& write_pointed_value(const struct V6N_MISCF_register* p);
    VZ_JOURNAL& write_pointed_value(const enum V6N_EDGE_TYPE* p);
    VZ_JOURNAL& write_pointed_value(const enum V6N_FACE_TYPE* p);
    VZ_JOURNAL& write_pointed_value(const enum V6N_FACE_VISIBILITY_HINT* p);
    VZ_JOURNAL& write_pointed_value(const enum V6N_FACE_VISIBILITY_STATUS* p);
    VZ_JOURNAL& write_pointed_value(const enum V6N_F_FACE_SENSE* p);
    VZ_JOURNAL& write_pointed_value(const enum V6N_F_ISOPAR_TYPE* p);
    VZ_JOURNAL& write_pointed_value(const enum V6N_F_SPINE_CURVE_TYPE* p);
    VZ_JOURNAL& write_pointed_value(const enum V6N_SET_VISIBILITY_STATUS* p);
    VZ_JOURNAL& write_pointed_value(const enum V6N_TOLERANCE_TYPE* p);
    VZ_JOURNAL& write_pointed_value(const enum V6N_TOLERANT_EDGE_EVALUATION_TYPE* p);

    // Used by the manipulators.
    void end_line();             // jendl
    void mark_returning();       // returning
    void suppress_separator();   // no_space
    // Takes the elapsed time since the last line ended, when it is due.
    void take_time();

private:
    bool info() const { return comment_; }
    void begin_entry();
    // "&" with the separator suppressed after it: the next token joins it.
    void write_address_mark();
    void write_message(V6N_journal_file* file, const char* kind, const char* message, int count);

    V6N_journal_file* file_;
    const char* name_;
    const void* object_;
    int number_;
    int state_;  // 0 fresh, 1 numbered between lines, 2 prefix, 3 written, 4 result marker
    bool comment_;
    double time_;
    bool measured_;
    bool armed_;
};

#endif
