#ifndef V6N_MOTION_RNV_CALLBACKS_H
#define V6N_MOTION_RNV_CALLBACKS_H

// The world's table of fourteen callbacks that the assembly-motion library
// supplies when it attaches itself to an engine. The engine calls an entry
// only through a guard that tests it first, except where the library must
// have filled it.

// Entry 10: opens a timed section (section name, where to store the start
// time, level); non-zero when the section is opened.
using V6N_RNV_timing_start_function = int (*)(const char* name, double* start, int level);
// Entry 11: closes the innermost timed section with its elapsed time.
using V6N_RNV_timing_end_function = void (*)(double elapsed);
// The entries whose calling forms belong to the assembly-motion interface.
using V6N_RNV_generic_function = void (*)();

struct V6N_RNV_callbacks {
    void* application;  // the table's own application pointer
    V6N_RNV_generic_function entry_0;
    V6N_RNV_generic_function entry_1;
    V6N_RNV_generic_function entry_2;
    V6N_RNV_generic_function entry_3;
    V6N_RNV_generic_function entry_4;
    V6N_RNV_generic_function entry_5;
    V6N_RNV_generic_function entry_6;
    V6N_RNV_generic_function entry_7;
    V6N_RNV_generic_function entry_8;
    V6N_RNV_generic_function entry_9;
    V6N_RNV_timing_start_function timing_start;  // entry 10
    V6N_RNV_timing_end_function timing_end;      // entry 11
    V6N_RNV_generic_function entry_12;
    V6N_RNV_generic_function entry_13;
};

#endif
