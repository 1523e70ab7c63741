#ifndef V6N_CORE_JOURNAL_ENTRY_H
#define V6N_CORE_JOURNAL_ENTRY_H

// The value writers of the engine's journal: stream operators for scalars,
// texts and pointers, the manipulators that shape an entry's lines, and the
// writers of vectors, transforms, arrays, flags and flag sets. Every writer
// takes the entry first and returns it, so that writes chain; with no file
// they write nothing.
//
// Scalar tokens: ints in decimal; doubles with 20 significant digits; a text
// unchanged; a pointer as "%" and sixteen upper-case hexadecimal digits, or
// "NULL".

#include <sstream>

#include "v6n/core/core_memory.h"
#include "v6n/debug/journal.h"
#include "v6n_enums.h"
#include "v6n_export.h"

using VZ_JOURNAL_manipulator = VZ_JOURNAL& (*)(VZ_JOURNAL&);

V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, char value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, int value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, unsigned int value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, double value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const char* text);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const void* pointer);
// Applies the manipulator (taking the elapsed time first when it is due).
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, VZ_JOURNAL_manipulator manipulator);

// Ends the current line.
V6N_API VZ_JOURNAL& jendl(VZ_JOURNAL& journal);
// Writes ") :" and marks the result, so that jendl adds no ")".
V6N_API VZ_JOURNAL& returning(VZ_JOURNAL& journal);
// Writes "&" and joins the next token to it (an out-parameter's value).
V6N_API VZ_JOURNAL& address(VZ_JOURNAL& journal);
// Joins the next token to the one before it.
V6N_API VZ_JOURNAL& no_space(VZ_JOURNAL& journal);
V6N_API VZ_JOURNAL& no_separator(VZ_JOURNAL& journal);

// "TRUE" for 1, "FALSE" for 0, any other value as an integer.
V6N_API VZ_JOURNAL& V6N_boolean(VZ_JOURNAL& journal, int value);
// "NULL", or "&" joined to the boolean of the pointed value.
V6N_API VZ_JOURNAL& boolean_contents(VZ_JOURNAL& journal, const int* value);
// A character literal, with backslash escapes.
V6N_API VZ_JOURNAL& quote(VZ_JOURNAL& journal, char value);
// "NULL", or a double-quoted string with backslash escapes.
V6N_API VZ_JOURNAL& quote(VZ_JOURNAL& journal, const char* text);
// "NULL", or "[", three doubles, "]".
V6N_API VZ_JOURNAL& vector3(VZ_JOURNAL& journal, const double* v);
// "NULL", or "[", four rows of "[", four doubles, "]", then "]" (row by row).
V6N_API VZ_JOURNAL& transform44(VZ_JOURNAL& journal, const double* m);
// "NULL", or "[", the values, "]".
V6N_API VZ_JOURNAL& write_double_array(VZ_JOURNAL& journal, const double* values, int count);
V6N_API VZ_JOURNAL& write_int_array(VZ_JOURNAL& journal, const int* values, int count);
// "ERROR->" then the value (or pointer) as a token of its own.
V6N_API VZ_JOURNAL& enum_error(VZ_JOURNAL& journal, int value);
V6N_API VZ_JOURNAL& pointer_error(VZ_JOURNAL& journal, const void* pointer);
// Flag sets: "[", the names of the set bits joined by "|", "]".
V6N_API VZ_JOURNAL& jx_options(VZ_JOURNAL& journal, unsigned value);
V6N_API VZ_JOURNAL& journal_options(VZ_JOURNAL& journal, unsigned value);
V6N_API VZ_JOURNAL& md_bspline_discontinuity_enquiry(VZ_JOURNAL& journal, unsigned value);

// The name of a value of one of seven enumerations, or null.
V6N_API const char* VZ_enum_to_string(V6N_DEBUG_MESSAGE_TYPE value);
V6N_API const char* VZ_enum_to_string(V6N_COINCIDENT_OCCLUSION_MODE value);
V6N_API const char* VZ_enum_to_string(V6N_COLLISION_OPTIONS value);
V6N_API const char* VZ_enum_to_string(V6N_CURVE_SIMPLIFICATION value);
V6N_API const char* VZ_enum_to_string(V6N_GLOBAL_OUTLINE_MODE value);
V6N_API const char* VZ_enum_to_string(V6N_JOURNAL_OPTIONS value);
V6N_API const char* VZ_enum_to_string(V6N_SURFACE_SIMPLIFICATION value);

// Writes `value` into the stream and returns everything it holds so far.
V6N_API V6N_string stream_int_text(V6N_ostringstream& stream, int value);

#endif
