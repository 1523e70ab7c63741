#ifndef ORVANE_COMMON_EXPORT_H
#define ORVANE_COMMON_EXPORT_H

// common/ is compiled into each solver library under that library's own
// namespace: ORVANE_LIB names it (kln3 or kln2), so one source gives
// Orvane::kln3::... in kln3lib and Orvane::kln2::... in kln2lib.
#ifndef ORVANE_LIB
#error "ORVANE_LIB must name the library that common/ is compiled into"
#endif

// The common components are used across deliverables (the profile library
// uses kln2lib's random generator and mutex), so they are exported.
#define ORVANE_COMMON_API __attribute__((visibility("default")))

#endif
