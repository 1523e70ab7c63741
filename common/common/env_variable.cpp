#include "common/common/env_variable.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace Orvane::ORVANE_LIB::common::v1 {

bool env_variable::parse_int(const char* text, int* out)
{
    if (!text)
        return false;
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    const char* digits = (*p == '+' || *p == '-') ? p + 1 : p;
    if (!std::isdigit(static_cast<unsigned char>(*digits)))
        return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(p, &end, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return false;
    *out = static_cast<int>(value);
    return true;
}

env_variable::env_variable(const char* name, int dflt) : int_value_(dflt)
{
    int parsed = 0;
    if (name && parse_int(std::getenv(name), &parsed))
        int_value_ = parsed;
}

env_variable::env_variable(const char* name, const char* dflt)
{
    // Keep a copy: the environment may change while the object lives.
    const char* found = name ? std::getenv(name) : nullptr;
    const char* chosen = found ? found : dflt;
    if (chosen) {
        text_ = chosen;
        has_text_ = true;
    }
}

} // namespace Orvane::ORVANE_LIB::common::v1
