#ifndef TESTS_V6N_JOURNAL_CAPTURE_H
#define TESTS_V6N_JOURNAL_CAPTURE_H

// A journal file in memory: its write function appends to a string, so tests
// can read the journal's exact text. Addresses and elapsed times vary from
// run to run; normalised() replaces them with "%PTR" and "(T)".

#include <mutex>
#include <regex>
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
        static const std::regex pointer("%[0-9A-F]{16}");
        // The elapsed seconds follow the closing bracket or the result.
        static const std::regex elapsed(R"((\)( : \S+)?) \( [-+0-9.e]+ \)\n)");
        return std::regex_replace(std::regex_replace(s, pointer, "%PTR"), elapsed, "$1 (T)\n");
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
