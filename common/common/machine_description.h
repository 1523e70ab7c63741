#ifndef ORVANE_COMMON_COMMON_MACHINE_DESCRIPTION_H
#define ORVANE_COMMON_COMMON_MACHINE_DESCRIPTION_H

// What the machine reports about itself, gathered when the record is made,
// and the block of comment lines that journal headers write from it:
// processor, processor frequency, the tool chain that built the library,
// floating-point control word, fused multiply-add, operating system and
// memory.

#include "common/common_export.h"

#include <string>

namespace Orvane::ORVANE_LIB::common::v1 {

class ORVANE_COMMON_API KLN_machine_description {
public:
    KLN_machine_description();

    // "#\n", one "# <name>: <value>\n" line per known item, "#\n".
    std::string text() const;

    std::string cpu;
    bool cpu_known = false;
    double cpu_frequency_ghz = 0.0;
    std::string platform;
    unsigned int control_word = 0;
    bool control_word_known = false;
    bool fma_enabled = false;
    bool fma_asked = false;
    std::string os;
    bool os_known = false;
    std::string memory;
    bool memory_known = false;
};

} // namespace Orvane::ORVANE_LIB::common::v1

#endif
