#ifndef KLN2_TESTS_API_API_FIXTURE_H
#define KLN2_TESTS_API_API_FIXTURE_H

// A 2D system made through the flat functions for a test host, with its
// journal in a temporary file whose text can be read back with the pointers
// the test names replaced by labels.

#include "kln2/api/manager_globals.h"
#include "kln2/api/system_core.h"
#include "kln2/host/test_host.h"
#include "kln2/util/journal_file.h"
#include "kln2_dimension_system.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kln2_test {

inline std::string pointer_text(const void* p) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%%%016llX", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p)));
    return buf;
}

// A temporary file name, removed at the end of the scope.
class temp_file {
public:
    temp_file() {
        char name[] = "/tmp/kln2_api_XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd >= 0)
            ::close(fd);
        path_ = name;
    }
    ~temp_file() { std::remove(path_.c_str()); }
    temp_file(const temp_file&) = delete;
    temp_file& operator=(const temp_file&) = delete;
    const char* path() const { return path_.c_str(); }
    std::string text() const {
        std::ifstream in(path_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::string path_;
};

// The system core behind a handle: the handle's first word.
inline KLN2_system_core* core_of(dimension_system* s) { return *reinterpret_cast<KLN2_system_core**>(s); }

class api_system {
public:
    explicit api_system(bool register_table = true) {
        system = KLN_dimension_system3(1e-8, 1000.0, host.application());
        if (register_table) {
            KLN_frustum_functions table = host.table();
            KLN_register_frustum_functions(system, &table);
        }
        label(system, "SYS");
    }
    ~api_system() { KLN_delete_dimension_system(system); }
    api_system(const api_system&) = delete;
    api_system& operator=(const api_system&) = delete;

    KLN2_system_core* core() const { return core_of(system); }
    KLN2_manager_globals* context() const { return core()->context(); }

    // Starts journalling into the temporary file with the given options.
    bool start_journal(unsigned int options = KLN_JOU_OPT_ON, int samples = 0) {
        return KLN_journal_by_name(system, journal.path(), options, samples) == 1;
    }
    void stop_journal() { KLN_journal_by_name(system, journal.path(), KLN_JOU_OPT_OFF, 0); }

    void label(const void* p, const std::string& name) { labels_.emplace_back(pointer_text(p), name); }

    // The journal text so far, labels applied.
    std::string journal_text() {
        if (QTW_journal_file* file = context()->journal_file())
            file->flush();
        std::string t = journal.text();
        for (const auto& [token, name] : labels_)
            for (std::size_t at = t.find(token); at != std::string::npos; at = t.find(token, at + name.size()))
                t.replace(at, token.size(), name);
        return t;
    }

    // The journal text with every broken line joined again.
    std::string joined_text() {
        std::string text = journal_text();
        for (std::size_t at = text.find("\\\n"); at != std::string::npos; at = text.find("\\\n", at))
            text.erase(at, 2);
        return text;
    }

    // The lines of the journal text from the first line that contains
    // `marker` on, with broken lines joined again and without the elapsed
    // times at their ends.
    std::vector<std::string> lines_from(const std::string& marker) {
        const std::string text = joined_text();
        std::vector<std::string> lines;
        std::stringstream s(text);
        std::string line;
        bool on = false;
        while (std::getline(s, line)) {
            if (!on && line.find(marker) == std::string::npos)
                continue;
            on = true;
            lines.push_back(without_time(line));
        }
        return lines;
    }

    // A line without a trailing elapsed time " (<digits>.<digits>)".
    static std::string without_time(const std::string& line) {
        const std::size_t open = line.rfind(" (");
        if (open == std::string::npos || line.empty() || line.back() != ')')
            return line;
        const std::string inner = line.substr(open + 2, line.size() - open - 3);
        const std::size_t dot = inner.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == inner.size())
            return line;
        for (std::size_t i = 0; i < inner.size(); ++i)
            if (i != dot && (inner[i] < '0' || inner[i] > '9'))
                return line;
        return line.substr(0, open);
    }

    test_host host;
    temp_file journal;
    dimension_system* system = nullptr;

private:
    std::vector<std::pair<std::string, std::string>> labels_;
};

} // namespace kln2_test

#endif
