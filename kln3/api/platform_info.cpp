#include "kln3/api/platform_info.h"

#include "platform/platform.h"

#include <cstdio>
#include <cstring>

KLN3_platform_info::KLN3_platform_info()
{
#if defined(__clang__)
    compiler_vendor_ = "LLVM";
    compiler_name_ = "Clang";
    std::snprintf(compiler_version_, sizeof compiler_version_, "%d.%d.%d", __clang_major__, __clang_minor__,
                  __clang_patchlevel__);
#elif defined(__GNUC__)
    compiler_vendor_ = "GNU";
    compiler_name_ = "GCC";
    std::snprintf(compiler_version_, sizeof compiler_version_, "%d.%d.%d", __GNUC__, __GNUC_MINOR__,
                  __GNUC_PATCHLEVEL__);
#endif
    query_machine();
    std::snprintf(platform_text_, sizeof platform_text_, "%s %s %s", compiler_vendor_, compiler_name_,
                  compiler_version_);
}

bool KLN3_platform_info::query_machine()
{
    const Orvane::kln3::platform::machine_description m = Orvane::kln3::platform::describe_machine();
    std::snprintf(cpu_name_, sizeof cpu_name_, "%s", m.cpu_brand_known ? m.cpu_brand.c_str() : "");
    cpu_known_ = true;
    control_word_ = m.fp_control_word;
    control_word_known_ = m.fp_control_word_known;
    fma3_enabled_ = m.fma_enabled;
    fma3_known_ = true;
    if (m.os_known) {
        std::snprintf(os_text_, sizeof os_text_, "%s", m.os_name.c_str());
        os_known_ = true;
    }
    if (m.memory_known) {
        std::snprintf(memory_text_, sizeof memory_text_, "Physical Total %dMB, Free %dMB",
                      static_cast<int>(m.physical_total_bytes >> 20), static_cast<int>(m.physical_free_bytes >> 20));
        memory_known_ = true;
    } else {
        std::snprintf(memory_text_, sizeof memory_text_, "Failed to retrieve information");
    }
    return true;
}

const char* KLN3_platform_info::journal_text()
{
    report_[0] = '\0';
    // Room for the longest line: a label and a text of line_size.
    char line[4 * line_size];
    const auto append = [&] { std::strncat(report_, line, sizeof report_ - std::strlen(report_) - 1); };
    std::snprintf(line, sizeof line, "#\n");
    append();
    if (cpu_known_) {
        std::snprintf(line, sizeof line, "# CPU: %s\n", cpu_name_);
        append();
    }
    std::snprintf(line, sizeof line, "# Platform: %s\n", platform_text_);
    append();
    if (control_word_known_) {
        std::snprintf(line, sizeof line, "# _controlfp: 0x%x\n", static_cast<unsigned>(control_word_));
        append();
    }
    if (fma3_known_) {
        std::snprintf(line, sizeof line, "# FMA3: %s\n", fma3_enabled_ ? "enabled" : "disabled");
        append();
    }
    if (os_known_) {
        std::snprintf(line, sizeof line, "# OS: %s\n", os_text_);
        append();
    }
    if (memory_known_) {
        std::snprintf(line, sizeof line, "# Memory: %s\n", memory_text_);
        append();
    }
    std::snprintf(line, sizeof line, "#\n");
    append();
    return report_;
}
