#include "kln3/journal/journal_file.h"

#include "journal_capture.h"
#include "kln3/journal/journaller.h"
#include "kln3/journal/journalling.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// Joins wrapped lines back: drops every backslash-newline break.
std::string unwrapped(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        else
            out += text[i];
    }
    return out;
}

// Parses "<indent><line> KLN3_call ( <t> <i> )" or the same result line with
// ") : 1 ( <seconds> )"; false for any other form.
bool parse_call_line(const std::string& l, int* line, int* t, int* i)
{
    std::size_t at = l.find_first_not_of(' ');
    const std::size_t indent = at;
    if (at == std::string::npos || indent % 4 != 0 || indent > 16)
        return false;
    char tail[64] = {};
    if (std::sscanf(l.c_str() + at, "%d KLN3_call ( %d %d %63[^\n]", line, t, i, tail) != 4)
        return false;
    const std::string rest = tail;
    if (rest == ")")
        return true;
    double seconds = 0.0;
    char close = 0;
    return std::sscanf(rest.c_str(), ") : 1 ( %lf %c", &seconds, &close) == 2 && close == ')' &&
           rest.size() > 15 && rest.find('.') == rest.size() - 10;
}

TEST(LineBuffer, LongLineBreaksAfterABlankInTheSecondHalf)
{
    host_stream s;
    KLN3_line_buffer b(s.safe_file());
    std::string line;
    for (int i = 0; line.size() < 300; ++i)
        line += "word" + std::to_string(i) + " ";
    line += "\n";
    b.write(line.data(), line.size());
    b.flush();

    const std::string out = s.text();
    EXPECT_EQ(unwrapped(out), line);
    const std::vector<std::string> lines = lines_of(out);
    ASSERT_GE(lines.size(), 4u);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& l = lines[i];
        ASSERT_FALSE(l.empty());
        EXPECT_EQ(l.back(), '\\');
        EXPECT_LE(l.size() + 1, 100u);  // the newline included
        EXPECT_GE(l.size(), 52u);       // the break is in the second half
        EXPECT_EQ(l[l.size() - 2], ' ') << l;
    }
}

TEST(LineBuffer, WithoutBlankTheBreakFollowsThe98thCharacter)
{
    host_stream s;
    KLN3_line_buffer b(s.safe_file());
    const std::string line = std::string(250, 'x') + "\n";
    b.write(line.data(), line.size());
    b.flush();
    const std::vector<std::string> lines = lines_of(s.text());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(98, 'x') + "\\");
    EXPECT_EQ(lines[1], std::string(98, 'x') + "\\");
    EXPECT_EQ(lines[2], std::string(54, 'x'));
}

TEST(LineBuffer, LineOfExactlyTheWidthWrapsOnlyForItsNewline)
{
    host_stream s;
    KLN3_line_buffer b(s.safe_file());
    const std::string line = std::string(60, 'a') + " " + std::string(39, 'b');  // 100 characters
    b.write(line.data(), line.size());
    EXPECT_EQ(s.text(), "");  // nothing reaches the stream before a flush or a break
    b.write("\n", 1);
    b.flush();
    EXPECT_EQ(s.text(), std::string(60, 'a') + " \\\n" + std::string(39, 'b') + "\n");
}

class JournalFileTest : public ::testing::Test {
protected:
    host_stream stream;
    KLN3_journaller journaller;
    KLN3_journal_file file{stream.safe_file(), &journaller, "name.jou"};
};

TEST_F(JournalFileTest, CommentsBlankLinesAndWarnings)
{
    EXPECT_STREQ(file.file_name(), "name.jou");
    file.write_comment("KLN3: start of dummy journal output");
    file.increment_nesting();
    file.increment_nesting();
    file.write_comment("DIAGNOSTIC", "KLN3 EVALUATE KLN_CHECKSUM: 1,2");
    file.write_comment("DIAGNOSTIC", nullptr);
    file.decrement_nesting();
    file.decrement_nesting();
    file.write_blank();
    file.write_warning("KLN3", "Splines 29 is on");
    EXPECT_EQ(stream.text(), "# KLN3: start of dummy journal output\n"
                             "    #DIAGNOSTIC KLN3 EVALUATE KLN_CHECKSUM: 1,2\n"
                             "\n"
                             "### KLN3: Splines 29 is on\n");
}

TEST_F(JournalFileTest, LongWarningContinuesOnWarningLines)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "part" + std::to_string(i) + " ";
    file.write_warning("KLN3", text.c_str());
    const std::vector<std::string> lines = lines_of(stream.text());
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind("### ", 0), 0u) << lines[i];
        std::string body = lines[i].substr(4);
        if (i + 1 < lines.size()) {
            ASSERT_EQ(body.back(), '\\');
            body.pop_back();
        }
        joined += body;
    }
    EXPECT_EQ(joined, "KLN3: " + text);
}

TEST_F(JournalFileTest, TransmitBlocksAreNumberedAndNeverWrapped)
{
    const std::string long_line(250, 'z');
    std::stringstream xmit;
    xmit << "CLASS DISPLAY_LIST 0 \n" << long_line << "\n# end of data\n";

    file.write_xmit(KLN3_XMIT_START_EVAL, xmit);
    file.write_xmit(KLN3_XMIT_START_EVAL, xmit);
    file.write_xmit(KLN3_XMIT_START_EVAL, xmit);
    file.write_xmit(KLN3_XMIT_END_EVAL, xmit);  // the number of its start block

    const std::string block_body = "CLASS DISPLAY_LIST 0 \n" + long_line + "\n# end of data\n#XMIT END\n\n";
    EXPECT_EQ(stream.text(), "\n#XMIT START start_eval_1\n" + block_body + "\n#XMIT START start_eval_2\n" +
                                 block_body + "\n#XMIT START start_eval_3\n" + block_body +
                                 "\n#XMIT START end_eval_3\n" + block_body);
}

TEST_F(JournalFileTest, EventsTakeTheirNamesAndCounters)
{
    struct Case {
        KLN3_xmit_in_jou event;
        const char* head;
    };
    const Case cases[] = {
        {KLN3_XMIT_START_RE_EVAL, "start_re_eval_1"},
        {KLN3_XMIT_END_RE_EVAL, "end_re_eval_1"},
        {KLN3_XMIT_START_DYN_EVAL, "start_dyn_eval_1"},
        {KLN3_XMIT_END_DYN_EVAL, "end_dyn_eval_1"},
        {KLN3_XMIT_START_MOVE_EVAL, "start_move_eval_1"},
        {KLN3_XMIT_END_MOVE_EVAL, "end_move_eval_1"},
        {KLN3_XMIT_START_JOURNAL, "start_journal_1"},
        {KLN3_XMIT_RNV_START, "rnv_start_1"},
        {KLN3_XMIT_RNV_CONTINUE, "rnv_continue_2"},
        {KLN3_XMIT_RNV_END, "rnv_end_3"},
        {KLN3_XMIT_YLT_CONTINUE, "ylt_continue_1"},
        {KLN3_XMIT_START_ADD_BONDS, "start_add_bonds_2"},
        {KLN3_XMIT_END_ADD_BONDS, "end_add_bonds_2"},
        {KLN3_XMIT_END_YLT_FIND_REL, "end_ylt_find_rel_3"},
        {KLN3_XMIT_HWK_START_AUTODEFINE, "start_autodefine_1"},
        {KLN3_XMIT_HWK_END_AUTODEFINE, "end_autodefine_1"},
        {KLN3_XMIT_START_CONFIGURE_MODEL, "start_configure_model_2"},
        {KLN3_XMIT_END_CONFIGURE_MODEL, "end_configure_model_2"},
    };
    for (const Case& c : cases) {
        host_stream s;
        KLN3_journal_file f(s.safe_file(), &journaller, nullptr);
        std::stringstream empty;
        f.write_xmit(c.event, empty);
        EXPECT_EQ(s.text(), std::string("\n#XMIT START ") + c.head + "\n#XMIT END\n\n") << c.head;
    }
}

// Threads journal calls into one file at once: the nesting counter must come
// back to zero, and every line must come out whole.
TEST_F(JournalFileTest, NestingCounterAndLinesUnderThreads)
{
    constexpr int threads = 8;
    constexpr int calls = 200;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([this, t] {
            for (int i = 0; i < calls; ++i) {
                KLN3_journalling r("KLN3_call", nullptr, t * 1000 + i, &file);
                KLN3_journal_nesting nested(&file);
                r << t << i << jendl;
                r << t << i << returning << 1 << jendl;
            }
        });
    }
    for (std::thread& w : workers)
        w.join();
    EXPECT_EQ(file.nesting(), 0);

    const std::vector<std::string> lines = lines_of(stream.text());
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 * threads * calls));
    for (const std::string& l : lines) {
        int line = 0, t = 0, i = 0;
        ASSERT_TRUE(parse_call_line(l, &line, &t, &i)) << l;
        EXPECT_EQ(line, t * 1000 + i) << l;
    }
}

} // namespace
