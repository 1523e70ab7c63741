#include "v6n/core/platform_description.h"

#include <cstdio>

#include "platform/platform.h"

V6N_platform_description::V6N_platform_description()
    : tool_maker("Unknown"),
      tool_name("Unknown"),
      tool_version("Unknown"),
      has_cpu_name(false),
      cpu_name("Unknown"),
      has_os(false),
      has_memory(false),
      has_fma3_state(false),
      fma3_enabled(false),
      cpu_frequency(-1.0),
      control_word(0),
      has_control_word(false)
{
#if defined(__clang__)
    tool_maker = "LLVM";
    tool_name = "Clang";
    tool_version = __clang_version__;
#elif defined(__GNUC__)
    tool_maker = "GNU";
    tool_name = "GCC";
    tool_version = __VERSION__;
#endif
    probe();
    platform = tool_maker + " " + tool_name + " " + tool_version;
}

void V6N_platform_description::probe()
{
    const auto machine = Orvane::ORVANE_LIB::platform::describe_machine();
    if (machine.cpu_brand_known) {
        cpu_name = machine.cpu_brand.c_str();
        has_cpu_name = true;
    }
    if (machine.fp_control_word_known) {
        control_word = machine.fp_control_word;
        has_control_word = true;
        fma3_enabled = machine.fma_enabled;
        has_fma3_state = true;
    }
    if (machine.os_known) {
        os = machine.os_name.c_str();
        has_os = true;
    }
    if (machine.memory_known) {
        char text[96];
        std::snprintf(text, sizeof text, "Physical Total %lluMB, Free %lluMB",
                      static_cast<unsigned long long>(machine.physical_total_bytes >> 20),
                      static_cast<unsigned long long>(machine.physical_free_bytes >> 20));
        memory = text;
        has_memory = true;
    }
}

const V6N_string& V6N_platform_description::text()
{
    text_ = "#\n";
    if (has_cpu_name)
        text_ += "# CPU: " + cpu_name + "\n";
    text_ += "# Platform: " + platform + "\n";
    if (has_control_word) {
        char word[32];
        std::snprintf(word, sizeof word, "%x", control_word);
        text_ += V6N_string("# MXCSR: 0x") + word + "\n";
    }
    if (has_fma3_state)
        text_ += V6N_string("# FMA3: ") + (fma3_enabled ? "enabled" : "disabled") + "\n";
    if (has_os)
        text_ += "# OS: " + os + "\n";
    if (has_memory)
        text_ += "# Memory: " + memory + "\n";
    text_ += "#\n";
    return text_;
}
