#ifndef TESTS_V6N_JOURNAL_CAPTURE_H
#define TESTS_V6N_JOURNAL_CAPTURE_H

// A journal file in memory: its write function appends to a string, so tests
// can read the journal's exact text. Addresses and elapsed times vary from
// run to run; normalised() replaces them with "%PTR" and "(T)".

#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "v6n/core/journal_file.h"
#include "v6n_records.h"

struct journal_capture {
    std::string text;
    int writes = 0;
    int flushes = 0;
    std::mutex guard;

    static std::size_t write(const void* data, std::size_t size, std::size_t count, void* handle)
    {
        auto* self = static_cast<journal_capture*>(handle);
        std::lock_guard<std::mutex> lock(self->guard);
        self->text.append(static_cast<const char*>(data), size * count);
        ++self->writes;
        return count;
    }
    static int flush(void* handle)
    {
        ++static_cast<journal_capture*>(handle)->flushes;
        return 0;
    }

    V6N_safe_file safe_file() { return V6N_safe_file(this, write, flush); }
    V6N_FILE host_file() { return V6N_FILE{this, write, flush}; }

    static std::string normalise(const std::string& s)
    {
        std::string out;
        std::size_t line_start = 0;
        while (line_start < s.size()) {
            std::size_t line_end = s.find('\n', line_start);
            const bool has_newline = line_end != std::string::npos;
            if (!has_newline)
                line_end = s.size();
            out += normalise_line(s.substr(line_start, line_end - line_start));
            if (has_newline)
                out += '\n';
            line_start = line_end + 1;
        }
        return out;
    }

    // One line: "%" and sixteen upper-case hex digits become "%PTR"; the
    // elapsed seconds that follow the closing bracket or the result become
    // "(T)".
    static std::string normalise_line(const std::string& line)
    {
        std::string out;
        for (std::size_t k = 0; k < line.size(); ++k) {
            if (line[k] == '%' && k + 16 < line.size() + 0 && is_hex16(line, k + 1)) {
                out += "%PTR";
                k += 16;
            } else {
                out += line[k];
            }
        }
        const std::size_t open = out.rfind(" ( ");
        if (open == std::string::npos || out.size() < 2 || out.compare(out.size() - 2, 2, " )") != 0)
            return out;
        const std::string number = out.substr(open + 3, out.size() - 2 - (open + 3));
        if (number.empty() || number.find_first_not_of("-+0123456789.e") != std::string::npos)
            return out;
        bool after_result = open > 0 && out[open - 1] == ')';
        if (!after_result) {
            const std::size_t token = out.rfind(' ', open - 1);
            after_result = token != std::string::npos && token >= 3 && out.compare(token - 3, 3, ") :") == 0;
        }
        return after_result ? out.substr(0, open) + " (T)" : out;
    }

    static bool is_hex16(const std::string& s, std::size_t at)
    {
        if (at + 16 > s.size())
            return false;
        for (std::size_t k = at; k < at + 16; ++k)
            if (!((s[k] >= '0' && s[k] <= '9') || (s[k] >= 'A' && s[k] <= 'F')))
                return false;
        return true;
    }

    std::string normalised() const { return normalise(text); }

    // The journal with long lines joined again: a cut is a backslash and a
    // newline after the first part.
    std::string joined() const
    {
        std::string whole;
        for (std::size_t k = 0; k < text.size(); ++k) {
            if (text[k] == '\\' && k + 1 < text.size() && text[k + 1] == '\n') {
                ++k;
                continue;
            }
            whole += text[k];
        }
        return normalise(whole);
    }

    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        std::istringstream in(joined());
        std::string line;
        while (std::getline(in, line))
            out.push_back(line);
        return out;
    }
};

#endif
