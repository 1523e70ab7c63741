#include "common/common/machine_description.h"

#include "platform/platform.h"

#include <cstdio>

namespace Orvane::ORVANE_LIB::common::v1 {

namespace {

std::string tool_chain() {
#if defined(__clang__)
    return std::string("LLVM Clang ") + __clang_version__;
#elif defined(__GNUC__)
    return std::string("GNU GCC ") + __VERSION__;
#else
    return "Unknown";
#endif
}

} // namespace

KLN_machine_description::KLN_machine_description() : platform(tool_chain()) {
    const platform::machine_description machine = platform::describe_machine();
    if (machine.cpu_brand_known) {
        cpu = machine.cpu_brand;
        cpu_known = true;
    }
    if (machine.fp_control_word_known) {
        control_word = machine.fp_control_word;
        control_word_known = true;
        fma_enabled = machine.fma_enabled;
        fma_asked = true;
    }
    if (machine.os_known) {
        os = machine.os_name;
        os_known = true;
    }
    if (machine.memory_known) {
        char text[96];
        std::snprintf(text, sizeof text, "Physical Total %lluMB, Free %lluMB",
                      static_cast<unsigned long long>(machine.physical_total_bytes >> 20),
                      static_cast<unsigned long long>(machine.physical_free_bytes >> 20));
        memory = text;
        memory_known = true;
    }
}

std::string KLN_machine_description::text() const {
    char line[64];
    std::string t = "#\n";
    if (cpu_known)
        t += "# CPU: " + cpu + "\n";
    if (cpu_frequency_ghz > 0.0) {
        std::snprintf(line, sizeof line, "# CPU frequency: %.2fGHz\n", cpu_frequency_ghz);
        t += line;
    }
    t += "# Platform: " + platform + "\n";
    if (control_word_known) {
        std::snprintf(line, sizeof line, "# _controlfp: 0x%x\n", control_word);
        t += line;
    }
    if (fma_asked)
        t += std::string("# FMA3: ") + (fma_enabled ? "enabled" : "disabled") + "\n";
    if (os_known)
        t += "# OS: " + os + "\n";
    if (memory_known)
        t += "# Memory: " + memory + "\n";
    t += "#\n";
    return t;
}

} // namespace Orvane::ORVANE_LIB::common::v1
