#ifndef TESTS_KLN3_API_API_FIXTURE_H
#define TESTS_KLN3_API_API_FIXTURE_H

// A test host with a system, and its journal written to a host stream that
// the tests read back line by line (pointers and timings normalised).

#include "kln3/api/application_frustum.h"
#include "kln3/graph/implementation.h"
#include "kln3/journal/journal_capture.h"
#include "kln3/test_host.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// The lines of a journal text with pointers and timings normalised and the
// journal's wrapping of long lines (a blank, a backslash and a line break,
// then the indentation) undone.
inline std::vector<std::string> journal_lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    bool continued = false;
    for (std::string l; std::getline(in, l);) {
        if (continued)
            out.back() += l.substr(std::min(l.size(), l.find_first_not_of(' ')));
        else
            out.push_back(l);
        continued = !out.back().empty() && out.back().back() == '\\';
        if (continued)
            out.back().pop_back();
    }
    for (std::string& l : out)
        l = normalised(l);
    return out;
}

// The same lines joined with line ends.
inline std::string journal_text(const std::string& text)
{
    std::string out;
    for (const std::string& l : journal_lines(text))
        out += l + "\n";
    return out;
}

struct api_fixture : ::testing::Test {
    // The system writes its last record into the stream: it goes first.
    ~api_fixture() override
    {
        KLN3_delete_dimension_system(host.system);
        host.system = nullptr;
    }

    kln3_test::test_host host;
    KLN3_dimension_system* system = host.make_system();
    host_stream stream;
    KLN3_file file{stream.file(), std::fwrite, std::fflush};

    KLN3_application_frustum& frustum()
    {
        return *static_cast<KLN3_application_frustum*>(system->implementation()->geometry_data.frustum);
    }
    KLN3_kln3_globals& globals() { return system->implementation()->globals; }

    // Starts journalling into the stream (options: on, plus the given ones).
    void start_journal(unsigned int options = 0)
    {
        ASSERT_EQ(KLN3_journal_by_ptr(system, &file, KLN3_JOU_OPT_ON | options, 0), 1);
        header_end = stream.text().size();
    }
    // The journal lines written since start_journal returned.
    std::vector<std::string> lines() const { return journal_lines(stream.text().substr(header_end)); }

    std::size_t header_end = 0;
};

#endif
