#ifndef KLN3_JOURNAL_BUILD_STAMP_H
#define KLN3_JOURNAL_BUILD_STAMP_H

// The date ("Mmm dd yyyy") and time of day ("hh:mm:ss") at which the library
// was built, as journal and transmit headers print them.

const char* KLN3_build_date();
const char* KLN3_build_time();

#endif
