#include "v6n/debug/checksum.h"

#include <cstdio>

V6N_checksum::~V6N_checksum() = default;

std::string V6N_checksum::open_block() const
{
    return std::string("[") + name_ + " start ";
}

std::string V6N_checksum::close_block()
{
    return " end]";
}

void V6N_checksum::append_group(std::string& text, const std::vector<std::string>& values)
{
    text += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ' ';
        text += values[i];
    }
    text += ']';
}

std::string V6N_checksum::format(int value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

std::string V6N_checksum::format(double value)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

std::vector<std::string> V6N_checksum::pieces(const std::string& text)
{
    std::vector<std::string> out;
    std::string current;
    auto flush = [&]() {
        if (current.find_first_not_of(" \t\r\n") != std::string::npos)
            out.push_back(current);
        current.clear();
    };
    for (const char c : text) {
        if (c == '[' || c == ']')
            flush();
        else
            current += c;
    }
    flush();
    return out;
}
