#ifndef ORVANE_COMMON_COMMON_ENV_VARIABLE_H
#define ORVANE_COMMON_COMMON_ENV_VARIABLE_H

// Lookup of an environment variable, read once when the object is made,
// either as an integer or as text, with a default for an unset variable.

#include "common/common_export.h"

#include <string>

namespace Orvane::ORVANE_LIB::common::v1 {

class ORVANE_COMMON_API env_variable {
public:
    // The integer the variable's text starts with (optional blanks, an
    // optional sign, then decimal digits, as "%d" scanning accepts them);
    // dflt when the variable is unset, starts otherwise, or does not fit an int.
    env_variable(const char* name, int dflt);

    // The variable's text when it is set, otherwise dflt (null stays null).
    env_variable(const char* name, const char* dflt);

    int value() const { return int_value_; }
    const char* text() const { return has_text_ ? text_.c_str() : nullptr; }

    // Parses text as the integer form does; false when it holds no integer.
    static bool parse_int(const char* text, int* out);

private:
    int int_value_ = 0;
    bool has_text_ = false;
    std::string text_;
};

} // namespace Orvane::ORVANE_LIB::common::v1

#endif
