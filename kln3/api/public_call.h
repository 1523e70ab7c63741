#ifndef KLN3_API_PUBLIC_CALL_H
#define KLN3_API_PUBLIC_CALL_H

// The frame of a public call. Made on the stack at the start of every
// member of KLN3_dimension_system: it takes the next number of the
// system's call counter (shared with the host-callback wrappers, so that
// the numbers also count the calls made before a journal was attached),
// builds the call's journal record on the system's journal file, if any,
// and raises the file's nesting depth for the life of the call, so that
// the host callbacks made meanwhile are indented one level deeper. With no
// journal the frame costs one counter increment: nothing is formatted and
// no lock is taken.
//
// The members write the entry line (the arguments) and the exit line (the
// arguments again, then "returning" and the result) through record(),
// only while journalling() is true.

#include "kln3/journal/journal_file.h"
#include "kln3/journal/journalling.h"

class KLN3_dimension_system;
class KLN3_implementation;
class KLN3_idimension_system;

class KLN3_public_call {
public:
    KLN3_public_call(const KLN3_dimension_system* system, const char* name);
    KLN3_public_call(const KLN3_public_call&) = delete;
    KLN3_public_call& operator=(const KLN3_public_call&) = delete;

    KLN3_journalling& record() { return record_; }
    bool journalling() const { return file_ != nullptr; }
    int call_number() const { return record_.line_number(); }

private:
    KLN3_journal_file* file_;
    KLN3_journalling record_;
    KLN3_journal_nesting nesting_;
};

#endif
