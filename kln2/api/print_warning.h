#ifndef KLN2_API_PRINT_WARNING_H
#define KLN2_API_PRINT_WARNING_H

// The process-wide diagnostic stream of kln2lib: the standard error stream
// until a test harness switches it to standard output.

#include <cstdio>

// Writes "*** WARNING - <text> ***" and a newline, then flushes.
void KLN2_print_warning(const char* text);

// The stream in use, and the switch between the two.
std::FILE* KLN2_diagnostic_stream();
void KLN2_set_diagnostic_stream_stdout(bool on);

#endif
