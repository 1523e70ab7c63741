#ifndef V6N_CORE_PLATFORM_DESCRIPTION_H
#define V6N_CORE_PLATFORM_DESCRIPTION_H

// The description of the machine and of the build that opens every engine
// journal: the tool chain, the processor, the floating-point control state,
// the operating system and the memory. A field the machine cannot tell is
// left out of the rendered block.

#include "v6n/core/core_memory.h"
#include "v6n_export.h"

class V6N_API V6N_platform_description {
public:
    // Sets the defaults and the tool-chain words, probes the machine and
    // composes the platform text.
    V6N_platform_description();

    // Probes the processor, the floating-point state, the system and memory.
    void probe();
    // The block: a line "#", then "# CPU: ", "# Platform: ", "# MXCSR: 0x",
    // "# FMA3: ", "# OS: " and "# Memory: " lines for the fields known, then
    // a line "#".
    const V6N_string& text();

    V6N_string tool_maker;
    V6N_string tool_name;
    V6N_string tool_version;
    V6N_string platform;
    bool has_cpu_name;
    V6N_string cpu_name;
    V6N_string os;
    bool has_os;
    V6N_string memory;
    bool has_memory;
    bool has_fma3_state;
    bool fma3_enabled;
    double cpu_frequency;  // never probed: stays -1
    unsigned control_word;
    bool has_control_word;

private:
    V6N_string text_;
};

#endif
