#include "v6n/core/journal_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "v6n/core/core_memory.h"
#include "v6n/core/journal_enums.h"
#include "v6n/core/journal_file.h"
#include "v6n/core/journal_records.h"
#include "v6n/journal_capture.h"

namespace {

class JournalEntry : public ::testing::Test {
protected:
    void SetUp() override { file = V6N_core_new<V6N_journal_file>(capture.safe_file(), &counter); }
    void TearDown() override { V6N_core_delete(file); }

    // The tokens one writer produces, on a line of their own.
    template <class Write>
    std::string tokens(Write write)
    {
        capture.text.clear();
        {
            VZ_JOURNAL j(file, nullptr, nullptr, false);
            write(j);
            j << jendl;
        }
        std::string line = capture.text;
        return line.substr(0, line.size() - 1);  // without the newline
    }

    journal_capture capture;
    int counter = 0;
    V6N_journal_file* file = nullptr;
    int object = 0;
};

TEST_F(JournalEntry, CallAndResultLinesShareOneNumber)
{
    counter = 41;
    {
        VZ_JOURNAL j(file, "V6N_MD__set_facet_tolerance", &object, false);
        j << 0.25 << jendl;
        j << 0.25 << returning << V6N_OUTCOME_OK << jendl;
        EXPECT_EQ(j.current_tag_number(), 42);
    }
    EXPECT_EQ(capture.normalised(),
              "42 %PTR -> V6N_MD__set_facet_tolerance ( 0.25 )\n"
              "42 %PTR -> V6N_MD__set_facet_tolerance ( 0.25 ) : V6N_OUTCOME_OK (T)\n");
    EXPECT_EQ(counter, 42);
    EXPECT_EQ(file->nesting, 0);
}

TEST_F(JournalEntry, ResultLineWithoutReturningClosesBracketThenTime)
{
    {
        VZ_JOURNAL j(file, "V6N_BASE__constructor", &object, false);
        j << static_cast<const void*>(nullptr) << jendl;
        j << static_cast<const void*>(nullptr) << jendl;
    }
    EXPECT_EQ(capture.normalised(),
              "1 %PTR -> V6N_BASE__constructor ( NULL )\n"
              "1 %PTR -> V6N_BASE__constructor ( NULL ) (T)\n");
}

TEST_F(JournalEntry, NestedEntriesAreIndentedUpToSixteenBlanks)
{
    std::vector<VZ_JOURNAL*> open;
    for (int depth = 1; depth <= 6; ++depth) {
        auto* j = new VZ_JOURNAL(file, "N", nullptr, false);
        *j << depth << jendl;
        open.push_back(j);
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        delete *it;
    EXPECT_EQ(file->nesting, 0);
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "1 N ( 1 )");
    EXPECT_EQ(lines[1], "    2 N ( 2 )");
    EXPECT_EQ(lines[2], "        3 N ( 3 )");
    EXPECT_EQ(lines[4], "                5 N ( 5 )");
    EXPECT_EQ(lines[5], "                6 N ( 6 )");
}

TEST_F(JournalEntry, CommentEntryAndTaskPrefix)
{
    {
        VZ_JOURNAL j(file, "V6N_info", &object, true);
        j << jendl;
    }
    int task = 0;
    {
        VZ_JOURNAL j(file, "V6N_MISCF_abort", nullptr, false);
        j.set_current_task(&task);
        j << jendl;
        j.set_current_task(nullptr);
    }
    EXPECT_EQ(capture.normalised(),
              " #1 %PTR -> V6N_info ( )\n"
              "2 %PTR -> V6N_MISCF_abort ( )\n");
}

TEST_F(JournalEntry, NullFileWritesNothing)
{
    VZ_JOURNAL j(nullptr, "V6N_X", &object, false);
    j << 1 << "text" << 2.0 << jendl;
    quote(j, "q");
    vector3(j, nullptr);
    j.comment("a", "b");
    j.application_error_message(nullptr, "m", 1);
    EXPECT_EQ(j.fail(), 1);
    EXPECT_EQ(j.good(), 0);
    EXPECT_EQ(static_cast<void*>(j), nullptr);
    EXPECT_TRUE(capture.text.empty());
    EXPECT_EQ(counter, 0);
}

TEST_F(JournalEntry, ScalarAndValueForms)
{
    EXPECT_EQ(tokens([](VZ_JOURNAL& j) { j << 0.1; }), " 0.10000000000000000555");
    EXPECT_EQ(tokens([](VZ_JOURNAL& j) { j << -7 << 7u << 'c' << static_cast<const char*>(nullptr); }),
              " -7 7 c NULL");
    EXPECT_EQ(tokens([](VZ_JOURNAL& j) { V6N_boolean(V6N_boolean(V6N_boolean(j, 1), 0), 2); }), " TRUE FALSE 2");
    int yes = 1;
    EXPECT_EQ(tokens([&](VZ_JOURNAL& j) { boolean_contents(boolean_contents(j, &yes), nullptr); }), " &TRUE NULL");
    EXPECT_EQ(tokens([](VZ_JOURNAL& j) { j << reinterpret_cast<const void*>(std::uintptr_t{0xABCDEF}); }),
              " %0000000000ABCDEF");
    const double v[3] = {1, 2.5, -3};
    EXPECT_EQ(tokens([&](VZ_JOURNAL& j) { vector3(vector3(j, v), nullptr); }), " [ 1 2.5 -3 ] NULL");
    double m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = i;
    EXPECT_EQ(tokens([&](VZ_JOURNAL& j) { transform44(j, m); }),
              " [ [ 0 1 2 3 ] [ 4 5 6 7 ] [ 8 9 10 11 ] [ 12 13 14 15 ] ]");
    const int ints[2] = {4, -5};
    EXPECT_EQ(tokens([&](VZ_JOURNAL& j) { write_int_array(write_double_array(j, v, 2), ints, 2); }),
              " [ 1 2.5 ] [ 4 -5 ]");
    EXPECT_EQ(tokens([](VZ_JOURNAL& j) { j << 1 << address << 2 << no_space << 3; }), " 1 &23");
    EXPECT_EQ(tokens([](VZ_JOURNAL& j) { enum_error(j, -2); }), " ERROR-> -2");
    const double d = 2.5;
    EXPECT_EQ(tokens([&](VZ_JOURNAL& j) { j.write_pointed_value(&d).write_pointed_value(static_cast<const double*>(nullptr)); }),
              " &2.5 NULL");
}

TEST_F(JournalEntry, QuotingEscapes)
{
    EXPECT_EQ(tokens([](VZ_JOURNAL& j) { quote(j, "a\"b?c"); }), R"( "a\"b\?c")");
    EXPECT_EQ(tokens([](VZ_JOURNAL& j) { quote(j, ""); }), R"( "")");
    EXPECT_EQ(tokens([](VZ_JOURNAL& j) { quote(j, "t\tn\n\\'\x7f\xe9"); }), " \"t\\tn\\n\\\\\\'\x7f\xe9\"");
    EXPECT_EQ(tokens([](VZ_JOURNAL& j) { quote(quote(j, 'x'), '\n'); }), R"( 'x' '\n')");
    EXPECT_EQ(tokens([](VZ_JOURNAL& j) { quote(j, static_cast<const char*>(nullptr)); }), " NULL");
}

TEST_F(JournalEntry, FlagSets)
{
    EXPECT_EQ(tokens([](VZ_JOURNAL& j) { journal_options(j, 0); }), " [ V6N_JOU_OPT_OFF ]");
    EXPECT_EQ(tokens([](VZ_JOURNAL& j) { jx_options(j, 0); }), " [ ]");
    EXPECT_EQ(tokens([](VZ_JOURNAL& j) { jx_options(j, 5); }),
              " [ V6N_COLL_OPT_CONTACT_IS_COLLISION | V6N_COLL_OPT_FIND_CONTACTS ]");
    EXPECT_EQ(tokens([](VZ_JOURNAL& j) { jx_options(j, 32); }), " [ ERROR-> 32 ]");
    EXPECT_EQ(tokens([](VZ_JOURNAL& j) { journal_options(j, 19); }),
              " [ V6N_JOU_OPT_ON | V6N_JOU_OPT_XMIT | V6N_JOU_OPT_SHOW_UNREGISTERED_FUNCTIONS ]");
    EXPECT_EQ(tokens([](VZ_JOURNAL& j) { md_bspline_discontinuity_enquiry(j, 3); }),
              " [ V6N_BSPLINE_DISCONTINUITY_ENQUIRY_SURFACES | ERROR-> 2 ]");
    EXPECT_STREQ(VZ_enum_to_string(V6N_JOU_OPT_XMIT_START), "V6N_JOU_OPT_XMIT_START");
    EXPECT_EQ(VZ_enum_to_string(static_cast<V6N_COLLISION_OPTIONS>(3)), nullptr);
    EXPECT_EQ(VZ_enum_to_string(static_cast<V6N_DEBUG_MESSAGE_TYPE>(1)), nullptr);
}

TEST_F(JournalEntry, EnumerationNames)
{
    EXPECT_EQ(tokens([](VZ_JOURNAL& j) { j << V6N_OUTCOME_NOT_INSTALLED << static_cast<V6N_OUTCOME>(9); }),
              " V6N_OUTCOME_NOT_INSTALLED ERROR-> 9");
    EXPECT_EQ(tokens([](VZ_JOURNAL& j) { j << V6N_EDGE_FACE_SENSE_RIGHT_SIDED << static_cast<V6N_EDGE_FACE_SENSE>(-2); }),
              " V6N_EDGE_FACE_SENSE_RIGHT_SIDED ERROR-> -2");
    EXPECT_EQ(tokens([](VZ_JOURNAL& j) {
                  j << static_cast<V6N_COLLISION_OPTIONS>(12) << V6N_COLL_OPT_CONTACT_IS_COLLISION_COP;
              }),
              " ERROR-> 12 V6N_COLL_OPT_CONTACT_IS_COLLISION_COP");
    EXPECT_EQ(tokens([](VZ_JOURNAL& j) {
                  j << static_cast<V6N_MULTIPOINT_CLAP_VERSION>(0) << static_cast<V6N_DEBUG_MESSAGE_TYPE>(1)
                    << V6N_DEB_EXTREMUM_minimum_approach;
              }),
              " ERROR-> 0 ERROR-> 1 V6N_DEB_EXTREMUM_minimum_approach");
    const V6N_FACE_TYPE type = V6N_FACE_TYPE_TORUS;
    EXPECT_EQ(tokens([&](VZ_JOURNAL& j) { j.write_pointed_value(&type); }), " &V6N_FACE_TYPE_TORUS");
}

TEST_F(JournalEntry, WarningAndInformationBlocks)
{
    counter = 10;
    VZ_JOURNAL j(file, "X", nullptr, false);
    j.application_error_message(file, "three calls", 3);
    EXPECT_EQ(capture.text, "### WARNING (calls 8 to 10): \n### three calls\n");
    capture.text.clear();
    j.application_error_message(file, "one", 1);
    j.application_error_message(file, "none", 0);
    EXPECT_EQ(capture.text, "### WARNING (call 10): \n### one\n\n### WARNING: none\n");
    capture.text.clear();
    j.application_info_message(file, "later", 1);
    EXPECT_TRUE(capture.text.empty()) << "information waits for the next flush";
    file->line_buffer->flush();
    EXPECT_EQ(capture.text, "### INFO (call 10): \n### later\n");
    capture.text.clear();
    j << 1;  // a line of this entry is open: messages are dropped
    j.application_error_message(file, "dropped", 1);
    j << jendl;
    EXPECT_EQ(capture.normalised(), "11 X ( 1 )\n");
    capture.text.clear();
    EXPECT_TRUE(j.comment("note", "more"));
    EXPECT_EQ(capture.text, "# note more\n");
}

TEST_F(JournalEntry, LongLinesAreCutWithBackslashes)
{
    const std::string word(600, 'w');
    {
        VZ_JOURNAL j(file, nullptr, nullptr, false);
        no_space(j);
        j.write(word.data(), word.size());
        file->separator = 0;
        j << jendl;
    }
    // An entry without a name writes no prefix and no closing bracket.
    const std::string expect = word.substr(0, 254) + "\\\n" + word.substr(254, 254) + "\\\n" + word.substr(508) + "\n";
    EXPECT_EQ(capture.text, expect);

    // With blanks, a line is cut just after the last blank in the buffer's
    // second half.
    capture.text.clear();
    {
        VZ_JOURNAL j(file, nullptr, nullptr, false);
        for (int i = 0; i < 60; ++i)
            j << "word";
        j << jendl;
    }
    const std::string text = capture.text;
    const auto cut = text.find("\\\n");
    ASSERT_NE(cut, std::string::npos);
    // " word" repeated: the last blank at or below index 253 is at 250.
    EXPECT_EQ(cut, 251u);
    EXPECT_EQ(text[cut - 1], ' ');
}

TEST_F(JournalEntry, LinesOfThreadsNeverInterleave)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this, t] {
            for (int i = 0; i < 200; ++i) {
                VZ_JOURNAL j(file, "T", nullptr, false);
                j << t << t << t << t << jendl;
            }
        });
    for (auto& t : threads)
        t.join();
    // Every line is whole: "<n> T ( d d d d )" with one digit repeated.
    int count = 0;
    for (const auto& line : capture.lines()) {
        const std::size_t name = line.find(" T ( ");
        ASSERT_NE(name, std::string::npos) << line;
        const std::string tail = line.substr(name + 5);
        ASSERT_EQ(tail.size(), 9u) << line;
        EXPECT_TRUE(tail[0] == tail[2] && tail[0] == tail[4] && tail[0] == tail[6] && tail.substr(7) == " )") << line;
        ++count;
    }
    EXPECT_EQ(count, 800);
    EXPECT_EQ(counter, 800);
    EXPECT_EQ(file->nesting, 0);
}

TEST_F(JournalEntry, AssignmentMovesTheFileNotTheCount)
{
    VZ_JOURNAL a(file, "A", nullptr, false);
    EXPECT_EQ(file->nesting, 1);
    {
        VZ_JOURNAL b(file, "B", nullptr, false);
        EXPECT_EQ(file->nesting, 2);
        b = a;
        EXPECT_EQ(file->nesting, 2);
    }
    EXPECT_EQ(file->nesting, 1);
}

TEST_F(JournalEntry, RecordGroups)
{
    V6N_BSPLINE_CURVE_INFO info = {3, 4, 0, 8, 0, 0, 0};
    EXPECT_EQ(tokens([&](VZ_JOURNAL& j) { j.write_pointed_value(&info); }), " &{ 3 4 0 8 0 FALSE FALSE }");
    EXPECT_EQ(tokens([&](VZ_JOURNAL& j) { j.write_pointed_value(static_cast<const V6N_BSPLINE_CURVE_INFO*>(nullptr)); }),
              " NULL");
    double cps[12] = {0, 0, 0, 1, 0, 0, 2, 1, 0, 3, 1, 1};
    double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    V6N_BSPLINE_CURVE_DATA data = {cps, nullptr, knots, nullptr};
    EXPECT_EQ(tokens([&](VZ_JOURNAL& j) { write_info_and_data(j, &info, &data); }),
              " &{ 3 4 0 8 0 FALSE FALSE } &{ [ 0 0 0 1 0 0 2 1 0 3 1 1 ] NULL [ 0 0 0 0 1 1 1 1 ] NULL }");

    double points[6] = {1, 2, 3, 4, 5, 6};
    float floats[6] = {0.5f, 1, 2, 3, 4, 5};
    double distances[2] = {7, 8};
    int outcomes[2] = {1, 0};
    V6N_MULTIPOINT_CLAP_DATA multi = {1, 2, points, floats, distances, 9.5, outcomes};
    const std::string in = journal_capture::normalise(tokens([&](VZ_JOURNAL& j) { j << &multi; }));
    EXPECT_EQ(in, " { V6N_MULTIPOINT_CLAP_VERSION_1 2 [ 1 2 3 4 5 6 ] [ 0.5 1 2 3 4 5 ] %PTR 9.5 %PTR }");
    const std::string out = journal_capture::normalise(tokens([&](VZ_JOURNAL& j) { j << multi; }));
    EXPECT_EQ(out, " &{ V6N_MULTIPOINT_CLAP_VERSION_1 2 %PTR %PTR [ 7 8 ] 9.5 [ 1 0 ] }");

    V6N_DEB_CLAP_DATA clap = {nullptr, nullptr, -1, 2, 1, {1, 2, 3}, 1, 0, 0.5, 0};
    EXPECT_EQ(tokens([&](VZ_JOURNAL& j) { j << clap; }),
              " { NULL NULL -1 V6N_DEB_SETS_CHECK_ONLY_PAIR 1 [ 1 2 3 ] TRUE FALSE 0.5 0 }");
    clap.sets_check = 7;
    EXPECT_EQ(tokens([&](VZ_JOURNAL& j) { j << clap; }), " { NULL NULL -1 1 [ 1 2 3 ] TRUE FALSE 0.5 0 }");

    V6N_OUTLINE_LOOP_INFO loop = {3, 1, 0, -1, 4, 0.25};
    EXPECT_EQ(tokens([&](VZ_JOURNAL& j) { j << loop; }), " { 3 1 0 -1 V6N_LOOP_STATUS_CLOSED_WITH_GAPS 0.25 }");
    V6N_DEB_STATISTICS_REQUEST request = {1, 0, 0.5, 2, 10};
    EXPECT_EQ(tokens([&](VZ_JOURNAL& j) { j.write_pointed_value(&request); }), " &{ TRUE FALSE 0.5 2 10 }");
    const double point[3] = {1, 0, 0};
    EXPECT_EQ(tokens([&](VZ_JOURNAL& j) { write_rnv_clap_data(j, nullptr, nullptr, 1, 2, point, 1, 0, 0.5, 0); }),
              " { NULL NULL 1 0 2 [ 1 0 0 ] TRUE FALSE 0.5 0 }");
}

TEST_F(JournalEntry, StreamIntText)
{
    V6N_ostringstream stream;
    stream << "tag ";
    EXPECT_EQ(stream_int_text(stream, 12), "tag 12");
    EXPECT_EQ(stream_int_text(stream, 3), "tag 123");
}

} // namespace
