#ifndef TESTS_KLN3_JOURNAL_JOURNAL_CAPTURE_H
#define TESTS_KLN3_JOURNAL_JOURNAL_CAPTURE_H

// A host stream whose text the tests read back, and the normalisations that
// make journal text comparable: pointers and timings differ from run to run.

#include "kln3/journal/journal_file.h"

#include <cstdio>
#include <cctype>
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

// Whether the text at `at` reads as a build stamp "Mmm dd yyyy hh:mm:ss".
inline bool build_stamp_at(const std::string& text, std::size_t at)
{
    static const char form[] = "Aaa #9 9999 99:99:99";  // A upper, a lower, # blank or digit, 9 digit
    for (std::size_t k = 0; form[k]; ++k) {
        if (at + k >= text.size())
            return false;
        const unsigned char c = static_cast<unsigned char>(text[at + k]);
        const char f = form[k];
        const bool ok = f == 'A'   ? std::isupper(c) != 0
                        : f == 'a' ? std::islower(c) != 0
                        : f == '9' ? std::isdigit(c) != 0
                        : f == '#' ? (c == ' ' || std::isdigit(c) != 0)
                                   : c == static_cast<unsigned char>(f);
        if (!ok)
            return false;
    }
    return true;
}

inline std::size_t build_stamp_length()
{
    return sizeof "Aaa #9 9999 99:99:99" - 1;
}

// Pointers become "%PTR" and measured seconds "( T )".
inline std::string normalised(const std::string& text)
{
    const auto hex16 = [&](std::size_t at) {
        if (at + 16 > text.size())
            return false;
        for (std::size_t k = 0; k < 16; ++k) {
            const char c = text[at + k];
            if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
                return false;
        }
        return true;
    };
    // "( <digits>.<7 digits> )": the length of the match, or 0.
    const auto seconds = [&](std::size_t at) -> std::size_t {
        if (text.compare(at, 2, "( ") != 0)
            return 0;
        std::size_t k = at + 2;
        const std::size_t first = k;
        while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])))
            ++k;
        if (k == first || k >= text.size() || text[k] != '.')
            return 0;
        ++k;
        for (int d = 0; d < 7; ++d, ++k)
            if (k >= text.size() || !std::isdigit(static_cast<unsigned char>(text[k])))
                return 0;
        return text.compare(k, 2, " )") == 0 ? k + 2 - at : 0;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '%' && hex16(i + 1)) {
            out += "%PTR";
            i += 17;
        } else if (const std::size_t n = seconds(i)) {
            out += "( T )";
            i += n;
        } else {
            out += text[i++];
        }
    }
    return out;
}

#endif
