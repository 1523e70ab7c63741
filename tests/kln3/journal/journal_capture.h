#ifndef TESTS_KLN3_JOURNAL_JOURNAL_CAPTURE_H
#define TESTS_KLN3_JOURNAL_JOURNAL_CAPTURE_H

// A host stream whose text the tests read back, and the normalisations that
// make journal text comparable: pointers and timings differ from run to run.

#include "kln3/journal/journal_file.h"

#include <cstdio>
#include <regex>
#include <string>

// A temporary file used as the host's journal stream.
class host_stream {
public:
    host_stream() : file_(std::tmpfile()) {}
    ~host_stream()
    {
        if (file_)
            std::fclose(file_);
    }
    host_stream(const host_stream&) = delete;
    host_stream& operator=(const host_stream&) = delete;

    std::FILE* file() const { return file_; }
    KLN3_safe_file safe_file() const { return KLN3_safe_file(file_, std::fwrite, std::fflush); }

    // Everything written so far.
    std::string text() const
    {
        std::fflush(file_);
        const long end = std::ftell(file_);
        std::string all(static_cast<std::size_t>(end > 0 ? end : 0), '\0');
        std::rewind(file_);
        const std::size_t n = std::fread(all.data(), 1, all.size(), file_);
        all.resize(n);
        std::fseek(file_, 0, SEEK_END);
        return all;
    }

private:
    std::FILE* file_;
};

inline std::string read_file(const std::string& path)
{
    std::string all;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char chunk[4096];
        std::size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
            all.append(chunk, n);
        std::fclose(f);
    }
    return all;
}

// Pointers become "%PTR" and measured seconds "( T )".
inline std::string normalised(const std::string& text)
{
    static const std::regex pointer("%[0-9A-F]{16}");
    static const std::regex seconds("\\( [0-9]+\\.[0-9]{7} \\)");
    return std::regex_replace(std::regex_replace(text, pointer, "%PTR"), seconds, "( T )");
}

#endif
