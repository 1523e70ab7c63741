#ifndef KLN2_TESTS_HOST_JOURNAL_CAPTURE_H
#define KLN2_TESTS_HOST_JOURNAL_CAPTURE_H

// Journals a solver context into a temporary file for the length of a test
// and hands back the text, with the pointers it names replaced by labels so
// that expected lines can be written out in full. Header only.

#include "kln2/api/manager_globals.h"
#include "kln2/util/journaller.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kln2_test {

// The journal's pointer token: a percent sign and 16 upper-case hex digits.
inline std::string pointer_token(const void* p) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%%%016llX",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p)));
    return buf;
}

class journal_capture {
public:
    explicit journal_capture(KLN2_manager_globals* context) : context_(context) {
        char name[] = "/tmp/kln2_journal_XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd >= 0)
            ::close(fd);
        path_ = name;
        context_->journaller()->start_journalling(path_.c_str(), context_, true);
    }
    ~journal_capture() {
        stop();
        std::remove(path_.c_str());
    }
    journal_capture(const journal_capture&) = delete;
    journal_capture& operator=(const journal_capture&) = delete;

    // Names a pointer: its token is replaced by the label in `text()`.
    void label(const void* p, const std::string& name) { labels_.emplace_back(pointer_token(p), name); }

    void stop() {
        if (!stopped_)
            context_->journaller()->end_journalling(context_);
        stopped_ = true;
    }

    // The text written so far, labels applied.
    std::string text() {
        if (QTW_journal_file* file = context_->journal_file())
            file->flush();
        std::ifstream in(path_);
        std::stringstream s;
        s << in.rdbuf();
        std::string t = s.str();
        for (const auto& [token, name] : labels_) {
            for (std::size_t at = t.find(token); at != std::string::npos; at = t.find(token, at))
                t.replace(at, token.size(), name);
        }
        return t;
    }

    // The lines written so far, labels applied, lines broken by the
    // journal's line wrapping joined again, times "(0.000012)" cut.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        std::stringstream s(text());
        for (std::string line; std::getline(s, line);) {
            std::string more;
            while (!line.empty() && line.back() == '\\' && std::getline(s, more))
                line = line.substr(0, line.size() - 1) + more;
            const std::size_t open = line.rfind(" (");
            if (open != std::string::npos && line.size() > open + 2 && line.back() == ')' &&
                line.find_first_not_of("0123456789.", open + 2) == line.size() - 1)
                line.erase(open);
            out.push_back(line);
        }
        return out;
    }

private:
    KLN2_manager_globals* context_;
    std::string path_;
    bool stopped_ = false;
    std::vector<std::pair<std::string, std::string>> labels_;
};

} // namespace kln2_test

#endif
