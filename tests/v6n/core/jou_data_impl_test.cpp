#include "v6n/core/jou_data_impl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "v6n/core/journal_entry.h"
#include "v6n/debug/jou_data.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/vz.h"
#include "v6n/journal_capture.h"
#include "v6n/model/base.h"
#include "v6n/model/misc.h"

namespace {

// The name of the entry a line belongs to: the word before " (" after the
// number and the optional object; empty for a comment line of the header.
std::string entry_name(const std::string& line)
{
    std::size_t at = line.find_first_not_of(" #");
    if (at == std::string::npos || line[at] < '0' || line[at] > '9')
        return "";
    at = line.find(' ', at);
    if (line.compare(at, 9, " %PTR -> ") == 0)
        at += 8;
    const std::size_t end = line.find(" (", at + 1);
    return end == std::string::npos ? "" : line.substr(at + 1, end - at - 1);
}

// Whether `text` holds a line starting with `prefix`.
bool has_line_starting(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0 || text.find("\n" + prefix) != std::string::npos;
}

class JournalControl : public ::testing::Test {
protected:
    JournalControl() : base(nullptr), world(base.world()->vzworld()), state(world->jou_data()->impl()) {}
    V6N_FILE host_file() { return capture.host_file(); }
    int count(const std::string& what) const
    {
        int n = 0;
        for (std::size_t at = capture.text.find(what); at != std::string::npos; at = capture.text.find(what, at + 1))
            ++n;
        return n;
    }
    // The dummy entries of the header, by name, in order.
    std::vector<std::string> dummy_entries() const
    {
        std::vector<std::string> names;
        bool inside = false;
        for (const auto& line : capture.lines()) {
            if (line == "# V6N: start of dummy journal output")
                inside = true;
            else if (line == "# V6N: end of dummy journal output")
                inside = false;
            const std::string name = entry_name(line);
            if (inside && !name.empty() && (names.empty() || names.back() != name))
                names.push_back(name);
        }
        return names;
    }

    journal_capture capture;
    V6N_BASE base;
    VZ_world* world;
    V6N_JOU_DATA_impl* state;
};

TEST_F(JournalControl, FileSelectionByMask)
{
    EXPECT_EQ(state->jfile(1, false), nullptr);
    EXPECT_EQ(state->jfile(0, true), nullptr);
    V6N_FILE file = host_file();
    EXPECT_TRUE(state->journal_by_ptr(&file, 1, 0));
    EXPECT_NE(state->jfile(1, false), nullptr);
    EXPECT_EQ(state->jfile(2, false), nullptr);
    EXPECT_NE(state->jfile(0, true), nullptr);
    EXPECT_EQ(state->mode(), V6N_JOU_DATA_impl::mode_shared_file);
    EXPECT_TRUE(state->journal_by_ptr(&file, 5, 0));
    EXPECT_EQ(state->options(), 7u) << "bit 4 brings bit 2 with it";
    EXPECT_NE(state->jfile(2, false), nullptr);
}

TEST_F(JournalControl, NullFileClosesAfterItsOwnEntry)
{
    V6N_FILE file = host_file();
    state->journal_by_ptr(&file, 1, 7);
    capture.text.clear();
    EXPECT_TRUE(state->journal_by_ptr(nullptr, 1, 7));
    EXPECT_EQ(state->jfile(0, true), nullptr);
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("-> V6N_MISC__journal_by_ptr ( NULL [ V6N_JOU_OPT_ON ] 7 )"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("( NULL [ V6N_JOU_OPT_ON ] 7 ) : V6N_OUTCOME_OK (T)"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], "# V6N: end of journal file.");
    EXPECT_EQ(lines[3], "");
    // With nothing open, closing again writes nothing.
    capture.text.clear();
    V6N_FILE no_handle = {nullptr, nullptr, nullptr};
    EXPECT_TRUE(state->journal_by_ptr(&no_handle, 3, 0));
    EXPECT_TRUE(capture.text.empty());
}

TEST_F(JournalControl, StoppingTwiceWritesOneFooter)
{
    V6N_FILE file = host_file();
    state->journal_by_ptr(&file, 1, 0);
    EXPECT_EQ(base.misc()->stop_journalling(), V6N_OUTCOME_OK);
    EXPECT_EQ(base.misc()->stop_journalling(), V6N_OUTCOME_OK);
    EXPECT_EQ(count("# V6N: end of journal file."), 1);
    EXPECT_EQ(count("V6N_MISC__stop_journalling ( )\n"), 1);
    EXPECT_EQ(count("V6N_MISC__stop_journalling ( ) : V6N_OUTCOME_OK"), 1);
}

TEST_F(JournalControl, NumberingContinuesAcrossJournals)
{
    V6N_FILE file = host_file();
    state->journal_by_ptr(&file, 1, 0);
    const int first = *state->jfile(1, false)->counter;
    state->stop_journalling();
    state->journal_by_ptr(&file, 1, 0);
    EXPECT_GT(*state->jfile(1, false)->counter, first);
}

TEST_F(JournalControl, SharedFileUsesTheSharersCounter)
{
    int counter = 100;
    const V6N_safe_file file = capture.safe_file();
    EXPECT_FALSE(state->already_journalling_for_rnv(file));
    EXPECT_TRUE(state->start_journalling_for_rnv(file, &counter));
    EXPECT_TRUE(state->already_journalling_for_rnv(file));
    EXPECT_TRUE(capture.text.empty()) << "the sharer writes the header";
    EXPECT_EQ(state->options(), 3u);
    {
        VZ_JOURNAL j(state->jfile(2, false), "X", nullptr, false);
        j << jendl;
    }
    EXPECT_EQ(counter, 101);
    state->set_info_journal(true);
    state->stop_journalling_for_rnv();
    EXPECT_FALSE(state->info_journal());
    EXPECT_EQ(count("# V6N: end of journal file."), 1);
    EXPECT_FALSE(state->already_journalling_for_rnv(file)) << "mode 0 even for an equal handle";
}

TEST_F(JournalControl, StartByNameWritesHeaderAndItsEntry)
{
    const std::string path = ::testing::TempDir() + "v6n_core_journal_test.jou";
    EXPECT_EQ(base.misc()->start_journalling(path.c_str(), 1), V6N_OUTCOME_OK);
    EXPECT_EQ(state->mode(), V6N_JOU_DATA_impl::mode_own_file);
    EXPECT_EQ(base.misc()->stop_journalling(), V6N_OUTCOME_OK);
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    capture.text = all.str();
    EXPECT_EQ(capture.text.rfind("# V6N: Journal file. ", 0), 0u);
    EXPECT_NE(capture.text.find("# V6N: Version 55.2.0\n"), std::string::npos);
    EXPECT_NE(capture.normalised().find("-> V6N_MISC__start_journalling ( \"" + path + "\" 1 ) : V6N_OUTCOME_OK (T)"),
              std::string::npos);
    std::remove(path.c_str());

    EXPECT_EQ(base.misc()->start_journalling("/nonexistent-dir/x/y.jou", 1), V6N_OUTCOME_ERROR);
    EXPECT_EQ(state->mode(), V6N_JOU_DATA_impl::mode_none);
}

// Reads back a journal written by name.
std::string read_file(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST_F(JournalControl, CallbacksOnlyJournalHasHeaderButNoDummyEntries)
{
    const std::string path = ::testing::TempDir() + "v6n_core_header_test.jou";
    ASSERT_TRUE(state->start_journalling(path.c_str(), 2));
    state->stop_journalling();
    capture.text = read_file(path);
    std::remove(path.c_str());
    const std::string& header = capture.text;
    EXPECT_EQ(header.rfind("# V6N: Journal file. ", 0), 0u);
    // The build stamp: "Mmm dd yyyy hh:mm:ss".
    const std::size_t stamp = header.find("# V6N: Build date/time ");
    ASSERT_NE(stamp, std::string::npos);
    const std::string when = header.substr(stamp + 23, header.find('\n', stamp) - stamp - 23);
    ASSERT_EQ(when.size(), 20u) << when;
    EXPECT_EQ(when[11], ' ');
    EXPECT_EQ(when[14], ':');
    EXPECT_EQ(when[17], ':');
    // The machine block, between two lines "#", in its order.
    const std::size_t block = header.find("\n#\n");
    ASSERT_NE(block, std::string::npos);
    const std::size_t block_end = header.find("\n#\n", block + 2);
    ASSERT_NE(block_end, std::string::npos);
    const std::string machine = header.substr(block + 3, block_end - block - 2);
    std::size_t last = 0;
    for (const char* key : {"# CPU: ", "# Platform: ", "# MXCSR: 0x", "# FMA3: ", "# OS: ", "# Memory: Physical Total "}) {
        const std::size_t at = machine.find(key);
        if (at == std::string::npos) {
            EXPECT_STRNE(key, "# Platform: ") << "the platform line is always written";
            continue;
        }
        EXPECT_GE(at, last) << key;
        last = at;
    }
    EXPECT_EQ(header.find("Windows"), std::string::npos);
    EXPECT_NE(header.find("# V6N: start of dummy journal output\n# V6N: end of dummy journal output\n\n"),
              std::string::npos);
    EXPECT_TRUE(dummy_entries().empty());
    // The entry of the call that opened the journal is written whatever the bits.
    EXPECT_NE(header.find("V6N_MISC__start_journalling ( \"" + path + "\" 2 )"), std::string::npos);
}

TEST_F(JournalControl, DummyEntriesOfAPlainEngine)
{
    V6N_FILE file = host_file();
    state->journal_by_ptr(&file, 1, 0);
    EXPECT_EQ(dummy_entries(),
              (std::vector<std::string>{"V6N_BASE__constructor", "V6N_MD__constructor",
                                        "V6N_MD__register_frustum_functions", "V6N_MISC__constructor",
                                        "V6N_MISC__register_frustum_functions", "V6N_GU__constructor",
                                        "V6N_GU__register_frustum_functions", "V6N_DEB__constructor",
                                        "V6N_MD__set_resolution"}))
        << "a new world checks host data at level 1, the default: no entry for it";
    EXPECT_NE(capture.normalised().find("V6N_MD__set_resolution ( 9.9999999999999995475e-07 999.99999999999988631 ) : V6N_OUTCOME_OK"),
              std::string::npos);
    // The constructor form: the argument on both lines, no result marker.
    EXPECT_NE(capture.normalised().find("-> V6N_DEB__constructor ( %PTR ) (T)\n"), std::string::npos);
    // The first live entry follows the last dummy number.
    const auto lines = capture.lines();
    std::string last_dummy_number;
    for (const auto& line : lines)
        if (line.find("V6N_MD__set_resolution") != std::string::npos)
            last_dummy_number = line.substr(0, line.find(' '));
    ASSERT_FALSE(last_dummy_number.empty());
    EXPECT_NE(capture.text.find(std::to_string(std::stoi(last_dummy_number) + 1) + " %"), std::string::npos)
        << "the entry of journal_by_ptr itself";
}

TEST_F(JournalControl, SettingsThatDifferFromDefaultsAreReplayed)
{
    V6N_VZ hidden(base.world());
    base.world()->set_vz(&hidden);
    world->settings().silhouette_angular_tolerance = 0.5;
    world->settings().occlusion = true;
    world->settings().crossing_wires = -1;
    world->settings().added_entity_count = 3;
    base.misc()->set_application_data_checking(1);
    V6N_FILE file = host_file();
    state->set_info_journal(true);
    state->journal_by_ptr(&file, 1, 0);
    base.world()->set_vz(nullptr);
    const auto names = dummy_entries();
    auto has = [&](const char* name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    EXPECT_TRUE(has("V6N_VZ__constructor"));
    EXPECT_TRUE(has("V6N_VZ__register_frustum_functions"));
    EXPECT_TRUE(has("V6N_VZ__set_view"));
    EXPECT_TRUE(has("V6N_VZ__set_occlusion"));
    EXPECT_TRUE(has("V6N_VZ__set_silhouette_tolerance"));
    EXPECT_TRUE(has("V6N_VZ__set_crossing_wires"));
    EXPECT_FALSE(has("V6N_VZ__set_tolerant_algorithm")) << "on by default";
    EXPECT_FALSE(has("V6N_MISC__set_application_data_checking")) << "level 1";
    EXPECT_NE(capture.text.find("# V6N: Warning - geometry already added to V6N!\n"), std::string::npos);
    const std::string text = capture.normalised();
    EXPECT_NE(text.find("V6N_VZ__set_silhouette_tolerance ( 0 0.5 ) : V6N_OUTCOME_OK"), std::string::npos);
    EXPECT_NE(text.find("V6N_VZ__set_crossing_wires ( -1 NULL NULL )"), std::string::npos);
    // The information entry closes the header: a comment line of its own.
    const std::size_t info = text.find(" -> V6N_info ( )\n\n");
    ASSERT_NE(info, std::string::npos) << text;
    const std::size_t line_start = text.rfind('\n', info) + 1;
    EXPECT_EQ(text.substr(line_start, 2), " #");
    EXPECT_TRUE(has_line_starting(text, text.substr(line_start, 3)));
}

} // namespace
