#ifndef KLN3_API_PLATFORM_INFO_H
#define KLN3_API_PLATFORM_INFO_H

// What a journal says about the machine it was written on, so that a run
// can be compared with a run elsewhere: the processor, the toolchain that
// built the library, the floating-point control word, whether fused
// multiply-add is available, the operating system and the memory. The
// journal header writes the report text unchanged after its version and
// build lines.

#include "kln3/include/kln3_export.h"

#include <cstdint>

class KLN3_API KLN3_platform_info {
public:
    static constexpr int line_size = 128;

    // Probes the machine.
    KLN3_platform_info();
    KLN3_platform_info(const KLN3_platform_info&) = delete;
    KLN3_platform_info& operator=(const KLN3_platform_info&) = delete;

    // Fills the machine members; always true.
    bool query_machine();
    // The report: "#", the known lines ("# CPU: ", "# Platform: ",
    // "# _controlfp: 0x", "# FMA3: ", "# OS: ", "# Memory: "), "#", each
    // line ending in a line feed. Valid while the object lives.
    const char* journal_text();

    const char* cpu_name() const { return cpu_name_; }
    const char* platform_text() const { return platform_text_; }
    const char* os_text() const { return os_text_; }
    const char* memory_text() const { return memory_text_; }
    bool cpu_known() const { return cpu_known_; }
    bool os_known() const { return os_known_; }
    bool memory_known() const { return memory_known_; }

private:
    const char* compiler_vendor_ = "Unknown";
    const char* compiler_name_ = "Unknown";
    char compiler_version_[line_size] = "Unknown";
    char platform_text_[3 * line_size] = {};
    bool cpu_known_ = false;
    char cpu_name_[line_size] = "Unknown";
    char os_text_[line_size] = {};
    bool os_known_ = false;
    char memory_text_[line_size] = {};
    bool memory_known_ = false;
    std::uint32_t control_word_ = 0;
    bool control_word_known_ = false;
    bool fma3_known_ = false;
    bool fma3_enabled_ = false;
    char report_[24 * line_size] = {};
};

#endif
